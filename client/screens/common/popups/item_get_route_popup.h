#pragma once
// The popup that tells where an item, or a family of materials, is obtained. Its only action is
// closing; it offers no route to another screen.
#include <cstdint>
#include <string>
#include <vector>

#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

class ItemGetRouteDescriptionPopup : public LudraPopupBase {
 public:
  static constexpr const char* ItemGetRouteDescriptionPopupPath = "ItemGetRouteDescriptionPopup";
  static constexpr float InnerShowAreaOffsetY = 207;
  static constexpr float InnerShowAreaHeight = 369;
  static constexpr float IconSize = 150;
  static constexpr float UnderIconSpace = 28;
  static constexpr float ItemNameAndUnderlineHeight = 42;

  engine::Ref<LudraTextMeshProText> titleText, itemNameText, sentenceText;
  engine::Ref<LudraButton> button;
  engine::Ref<engine::Transform> itemIconParentTransform, itemDetailRootTransform;
  engine::Ref<ItemIcon> itemIconPrefab;  // a live, inactive template

  using LudraPopupBase::Initialize;
  // The button closes; the title is set.
  void Initialize();
  // The route of one item: the first row of that id and type (the item's own name when the row
  // has none), and its icon with the count.
  void SetItemInfo(int32_t id, int32_t type, int32_t count);
  // The route of a material family: the first row of the type, and for unit and skill upgrade
  // materials one icon per material with the count the player holds.
  void SetItemInfo(int32_t type);
  void Update() override;

  const std::vector<engine::Ref<ItemIcon>>& Icons() const { return icons_; }
  const std::string& Name() const { return name_; }
  const std::string& Text() const { return text_; }

 protected:
  void OnFinalize() override;

 private:
  void ClearIcons();
  ItemIcon* AddIcon(int32_t type, int32_t id, int32_t count);
  void Show(const std::string& name, const std::string& text);
  std::vector<engine::Ref<ItemIcon>> icons_;
  std::string name_, text_;
  int64_t buttonToken_ = 0;
  bool wired_ = false;
};

struct ItemGetRouteUtility {
  static ItemGetRouteDescriptionPopup* OpenItemGetRouteDescriptionPopup(int32_t itemId, int32_t itemType, int32_t itemCount);
  static ItemGetRouteDescriptionPopup* OpenUnitUpgradeMaterialGetRouteDescriptionPopup();
  static ItemGetRouteDescriptionPopup* OpenUnitSkillUpgradeMaterialGetRouteDescriptionPopup();
};
// The name the party and character screens open the get-route popups by.
using GetRouteDescriptionPopupOpener = ItemGetRouteUtility;

}  // namespace Ludra
