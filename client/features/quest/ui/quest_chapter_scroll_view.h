#pragma once
// The row of main-quest chapters the chapter select shows: one cell per chapter with its number
// in kanji numerals and its title set vertically, the chosen chapter marked. A row wider than
// the view starts at its end, so the newest chapter is in view.
#include <cstdint>
#include <functional>
#include <string>

#include "client/ui/framework/scroll/ludra_scroll_view.h"
#include "client/ui/framework/text/vertical_text.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/steps.h"

namespace Ludra {

struct QuestChapterScrollViewCellData {
  int32_t ChapterId = 0;
  int32_t ChapterNo = 0;
  std::string ChapterTitle;
  bool IsSelectChapter = false;
};

class QuestChapterScrollViewCell : public ScrollView::LudraScrollViewCell<QuestChapterScrollViewCellData> {
  using Base = ScrollView::LudraScrollViewCell<QuestChapterScrollViewCellData>;

 public:
  static constexpr const char* kChapterCountKey = "Quest_ChapterCount";
  QuestChapterScrollViewCell() = default;
  QuestChapterScrollViewCell(const QuestChapterScrollViewCell& o)
      : Base(o), _chapterCount(o._chapterCount), _chapterTitle(o._chapterTitle),
        _chapterCountLayoutElement(o._chapterCountLayoutElement), _chapterTitleLayoutElement(o._chapterTitleLayoutElement),
        _chapterSelectButton(o._chapterSelectButton), _chapterSelect(o._chapterSelect) {}
  void RemapReferences(const engine::CloneMap& map) override {
    Base::RemapReferences(map);
    map.Remap(_chapterCount);
    map.Remap(_chapterTitle);
    map.Remap(_chapterCountLayoutElement);
    map.Remap(_chapterTitleLayoutElement);
    map.Remap(_chapterSelectButton);
    map.Remap(_chapterSelect);
  }

  engine::Ref<LudraVerticalTextMeshPro> _chapterCount, _chapterTitle;
  // The engine has no layout elements: the texts' rectangles take the preferred height.
  engine::Ref<engine::RectTransform> _chapterCountLayoutElement, _chapterTitleLayoutElement;
  engine::Ref<LudraColorTintButton> _chapterSelectButton;
  engine::Ref<engine::GameObject> _chapterSelect;
  std::function<void(const QuestChapterScrollViewCellData&)> ChapterSelectButtonListener;

  void OnAwake() override;
  void SetupData(const QuestChapterScrollViewCellData& data) override;
  void OnChapterSelectButton();
  // A frame later (the vertical pass has laid the texts out), each text's rectangle takes the
  // width of its vertical text as its height.
  engine::Steps PreferredAdjustSize();
  const std::string& ShownCount() const { return shownCount_; }

 private:
  std::string shownCount_;
  engine::Coroutine adjust_;
};

class QuestChapterScrollView : public ScrollView::LudraScrollView<QuestChapterScrollViewCell, QuestChapterScrollViewCellData> {
  using Base = ScrollView::LudraScrollView<QuestChapterScrollViewCell, QuestChapterScrollViewCellData>;

 public:
  QuestChapterScrollView() = default;
  QuestChapterScrollView(const QuestChapterScrollView& o) : Base(o) {}
  std::function<void(const QuestChapterScrollViewCellData&)> ChapterSelectButtonListener;

  // Always from scroll group 0, no end fit, not first, whatever the caller passes; then the
  // row's end.
  void Activate(DataList dataList, int32_t currentNoGroup = 0, bool isEndFit = false, bool isFirst = false) override;
  using Base::Activate;
  void JumpToLast();
  // The shown cell holding a chapter's data; null when none does.
  QuestChapterScrollViewCell* FindCell(int32_t chapterId) const;
  void Awake() override;
};

class QuestChapterScrollPresenter : public engine::MonoBehaviour {
 public:
  QuestChapterScrollPresenter() = default;
  QuestChapterScrollPresenter(const QuestChapterScrollPresenter& o) : engine::MonoBehaviour(o), ScrollView(o.ScrollView) {}
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(ScrollView); }
  engine::Ref<QuestChapterScrollView> ScrollView;
};

}  // namespace Ludra
