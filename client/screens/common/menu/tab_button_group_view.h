#pragma once
// A row of tab buttons of which one is selected, each with an optional badge count, and the
// badge itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/screens/footer_presenter.h"
#include "client/screens/common/menu/tab_button_views.h"
#include "engine/steps.h"

namespace Ludra {

class TabButtonGroupView : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<TabButtonView>> _tabButtonViewList;      // in tab order
  std::vector<engine::Ref<engine::Transform>> _notiTransformList;  // one place per tab; may be empty
  std::function<void(int32_t)> OnTabButtonClickedListener;

  void RemapReferences(const engine::CloneMap& map) override;
  // Wires the tabs and, when there are badge places, makes one hidden badge per place.
  engine::Steps InitializeEnumerator(std::function<void(int32_t)> tabButtonClicked);
  void SetTabButtonActive(int32_t index);
  void SetTabButtonText(int32_t index, const std::string& text);
  void SetTabButtonDisenable(int32_t index, bool disenable);
  // Shown exactly when the count is above 0; nothing when the tab has no badge.
  void SetNotiCount(int32_t index, int32_t count);
  void OnTabButtonClicked(int32_t index);
  NotiView* Noti(int32_t index) const;

 private:
  TabButtonView* Tab(int32_t index) const;
  std::vector<engine::Ref<NotiView>> _notiViewList;
};

}  // namespace Ludra
