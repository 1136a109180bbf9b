/*
 * Carries a button press from a cell up to the screen. The cell's button calls the cell's own
 * listener, which Activate points at the list, and the list hands the cell to the listener the
 * screen has set. Activate must therefore run before a press can reach the screen. The presenter
 * leaves showing and hiding to its frame and finishes at once without one.
 */
#include "client/screens/common/menu/common_menu_scroll_view.h"

#include "engine/application.h"

namespace Ludra {

void CommonMenuScrollViewCell::OnAwake() {
  Base::OnAwake();
  if (!_button) return;
  engine::Ref<CommonMenuScrollViewCell> self = this;
  _button->AddClickListener([self] {
    if (self && self->OnClickedListener) self->OnClickedListener(self.get());
  });
}

void CommonMenuScrollViewCell::SetupData(const CommonMenuCellData& data) {
  Base::SetupData(data);
  shownTitle_ = data.Title;
  if (_text) _text->SetText(data.Title);
}

void CommonMenuScrollView::Awake() {
  if (!engine::Application::isPlaying()) return;
  Base::Awake();
}

void CommonMenuScrollView::Activate(DataList dataList, int32_t, bool, bool) {
  // The base call comes first, because the loop below reaches just the cells that CellList() holds
  // at that moment. Assigning the listener replaces the earlier one, so activating again does not
  // report a press twice.
  Base::Activate(std::move(dataList), 0, false, false);
  engine::Ref<CommonMenuScrollView> self = this;
  for (CommonMenuScrollViewCell* cell : CellList()) {
    if (!cell) continue;
    cell->OnClickedListener = [self](CommonMenuScrollViewCell* c) {
      if (self) self->OnButtonClicked(c);
    };
  }
}

void CommonMenuScrollView::OnButtonClicked(CommonMenuScrollViewCell* cell) {
  if (OnAnyCellClickedListener) OnAnyCellClickedListener(cell);
}

void CommonMenuScrollView::SetScaleScrollBar(engine::Vector3 setScale) {
  if (engine::Scrollbar* h = horizontalScrollbar()) h->transform()->SetLocalScale(setScale);
  if (engine::Scrollbar* v = verticalScrollbar()) v->transform()->SetLocalScale(setScale);
}

void CommonMenuScrollViewPresenter::Initialize() {
  if (_frameBackgroundView) _frameBackgroundView->Initialize();
}

engine::Steps CommonMenuScrollViewPresenter::ShowEnumerator() {
  if (!_frameBackgroundView) co_return;
  engine::Steps show = _frameBackgroundView->ShowEnumerator();
  co_yield show;
}

engine::Steps CommonMenuScrollViewPresenter::HideEnumerator() {
  if (!_frameBackgroundView) co_return;
  engine::Steps hide = _frameBackgroundView->HideEnumerator();
  co_yield hide;
}

}  // namespace Ludra
