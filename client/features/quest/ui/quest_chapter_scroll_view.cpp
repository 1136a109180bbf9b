/*
 * Fills the cells of the chapter row and positions it. Activate binds the data, hands the row's
 * click listener to each cell and then jumps to the end. A click goes from the cell's button
 * through that listener, carrying the cell's own data. The listener is copied during Activate, so
 * it has to be set on the row beforehand.
 */
#include "client/features/quest/ui/quest_chapter_scroll_view.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "engine/application.h"
#include "engine/game_object.h"

namespace Ludra {

void QuestChapterScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_chapterSelectButton) return;
  engine::Ref<QuestChapterScrollViewCell> self = this;
  _chapterSelectButton->AddClickListener([self] {
    if (self) self->OnChapterSelectButton();
  });
}

void QuestChapterScrollViewCell::SetupData(const QuestChapterScrollViewCellData& data) {
  Base::SetupData(data);
  if (_chapterSelect) _chapterSelect->SetActive(data.IsSelectChapter);
  shownCount_ = Localization::Format(kChapterCountKey, Zel::Common::StringUtility::NumToKanjiNum(data.ChapterNo));
  if (_chapterCount) _chapterCount->SetVerticalText(shownCount_);
  if (_chapterTitle) _chapterTitle->SetVerticalText(data.ChapterTitle);
  // A pooled cell set up again drops its earlier pending adjustment.
  if (adjust_.IsRunning()) StopCoroutine(adjust_);
  // A cell set up while inactive starts no adjustment, and its text rectangles keep their size.
  if (this->gameObject()->activeInHierarchy()) adjust_ = StartCoroutine(PreferredAdjustSize());
}

void QuestChapterScrollViewCell::OnChapterSelectButton() {
  if (ChapterSelectButtonListener && CellData) ChapterSelectButtonListener(*CellData);
}

engine::Steps QuestChapterScrollViewCell::PreferredAdjustSize() {
  co_yield engine::NextFrame{};
  auto fit = [](engine::RectTransform* rect, LudraVerticalTextMeshPro* text) {
    if (!rect || !text) return;
    engine::Vector2 size = rect->sizeDelta();
    size.y = text->GetAdjustSize().x;
    rect->SetSizeDelta(size);
  };
  fit(_chapterCountLayoutElement.get(), _chapterCount.get());
  fit(_chapterTitleLayoutElement.get(), _chapterTitle.get());
}

void QuestChapterScrollView::Awake() {
  if (!engine::Application::isPlaying()) return;
  Base::Awake();
}

void QuestChapterScrollView::Activate(DataList dataList, int32_t, bool, bool) {
  Base::Activate(std::move(dataList), 0, false, false);
  for (QuestChapterScrollViewCell* cell : CellList())
    if (cell) cell->ChapterSelectButtonListener = ChapterSelectButtonListener;
  JumpToLast();
}

void QuestChapterScrollView::JumpToLast() {
  engine::RectTransform* c = content();
  if (!c) return;
  const float viewWidth = ViewSize().x, contentWidth = c->sizeDelta().x;
  if (contentWidth <= viewWidth) return;
  // The offset is negative and moves the content left: a view of 1600 and a content of 2000 give x
  // = -400. Rows that fit have already returned above, since for them the offset would be zero or
  // positive.
  SetScrollPosition({viewWidth - contentWidth, c->localPosition().y}, true);
}

QuestChapterScrollViewCell* QuestChapterScrollView::FindCell(int32_t chapterId) const {
  // A pooled cell out of use may still hold old data, hence the active test before the id is
  // compared.
  for (QuestChapterScrollViewCell* cell : CellList())
    if (cell && cell->IsActiveCell() && cell->CellData && cell->CellData->ChapterId == chapterId) return cell;
  return nullptr;
}

}  // namespace Ludra
