/*
 * Keeps a row of tabs and their badges in step by index. InitializeEnumerator hands each tab its
 * index and must be run to its end before clicks and badges work. A click then comes back through
 * OnTabButtonClicked, which updates the selection and tells the owner. Calls with an index that
 * has no tab or badge do nothing.
 */
#include "client/screens/common/menu/tab_button_group_view.h"

#include "engine/resources.h"

namespace Ludra {

void TabButtonGroupView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_tabButtonViewList);
  map.Remap(_notiTransformList);
}

TabButtonView* TabButtonGroupView::Tab(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(_tabButtonViewList.size())) return nullptr;
  return _tabButtonViewList[static_cast<size_t>(index)].get();
}

NotiView* TabButtonGroupView::Noti(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(_notiViewList.size())) return nullptr;
  return _notiViewList[static_cast<size_t>(index)].get();
}

engine::Steps TabButtonGroupView::InitializeEnumerator(std::function<void(int32_t)> tabButtonClicked) {
  for (size_t i = 0; i < _tabButtonViewList.size(); ++i)
    if (auto& tab = _tabButtonViewList[i])
      tab->Initialize(static_cast<int32_t>(i), [this](int32_t index) { OnTabButtonClicked(index); });
  OnTabButtonClickedListener = std::move(tabButtonClicked);
  if (_notiTransformList.empty()) co_return;
  // The badge template is an engine template: there is nothing to wait for once it exists.
  _notiViewList.clear();
  // An empty place still adds an empty entry, so badge indexes keep matching tab indexes: places
  // {set, none, set} give badges at 0 and 2.
  for (auto& place : _notiTransformList) {
    engine::GameObject* made = place ? engine::InstantiateTemplate(NotiView::PrefabPath, place.get()) : nullptr;
    _notiViewList.emplace_back(made ? made->GetComponent<NotiView>() : nullptr);
  }
  for (size_t i = 0; i < _notiViewList.size(); ++i) SetNotiCount(static_cast<int32_t>(i), 0);
}

// An index outside the row, such as -1, deselects all tabs. Initialization selects none, so the
// owner has to call this for a starting tab.
void TabButtonGroupView::SetTabButtonActive(int32_t index) {
  for (size_t i = 0; i < _tabButtonViewList.size(); ++i)
    if (auto& tab = _tabButtonViewList[i]) tab->SetSelecting(static_cast<int32_t>(i) == index);
}

void TabButtonGroupView::SetTabButtonText(int32_t index, const std::string& text) {
  if (auto* tab = Tab(index)) tab->SetText(text);
}

void TabButtonGroupView::SetTabButtonDisenable(int32_t index, bool disenable) {
  if (auto* tab = Tab(index)) tab->SetButtonDisenable(disenable);
}

void TabButtonGroupView::SetNotiCount(int32_t index, int32_t count) {
  NotiView* noti = Noti(index);
  if (!noti) return;
  noti->SetActive(count > 0);
  noti->SetNumber(count, true);
}

void TabButtonGroupView::OnTabButtonClicked(int32_t index) {
  // The selection changes first, so the listener already sees the new tab selected.
  SetTabButtonActive(index);
  if (OnTabButtonClickedListener) OnTabButtonClickedListener(index);
}

}  // namespace Ludra
