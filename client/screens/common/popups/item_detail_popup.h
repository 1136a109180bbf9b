#pragma once
// The item detail popup (icon, name, description, time limit and the item's use) and its model.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "client/data/user/item_models.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

// The detail popup's own item model: an item described by its type number and texts (icons and
// rewards hand these over without a model of their own).
class LudraDetailPopupIconModel : public ItemModelBase {
 public:
  LudraDetailPopupIconModel() = default;
  LudraDetailPopupIconModel(int32_t type, int32_t count, int32_t id, std::string description, std::string name, bool canUse,
                            int32_t limitTime);
  explicit LudraDetailPopupIconModel(const ItemModelBase& other);
  // Name and description from the item info; not usable.
  static std::shared_ptr<LudraDetailPopupIconModel> IconCreateDataConvert(const ItemIconData& data);
  static std::shared_ptr<LudraDetailPopupIconModel> IconCreateData(int32_t id, int32_t count, int32_t type);

  ItemType Type() const override { return static_cast<ItemType>(type_); }
  std::string Description() const override { return description_; }
  std::string Name() const override { return name_; }
  bool CanUse() const override { return canUse_; }

 private:
  int32_t type_ = 0;
  std::string description_, name_;
  bool canUse_ = false;
};

class ItemDetailPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "ItemDetailPopup";
  static constexpr float InnerShowAreaOffsetY = 207;
  static constexpr float InnerShowAreaHeight = 369;
  static constexpr float IconSize = 150;
  static constexpr float UnderIconSpace = 28;
  static constexpr float ItemNameAndUnderlineHeight = 42;
  static constexpr const char* PositiveButtonSprite = "common_btn_frame_positive";
  static constexpr const char* NormalButtonSprite = "common_btn_frame_normal";

  engine::Ref<LudraTextMeshProText> titleText, itemNameText, sentenceText, buttonText;
  engine::Ref<LudraButton> button;
  engine::Ref<LudraImageCustom> buttonImg;
  engine::Ref<engine::Transform> itemIconParentTransform, itemDetailRootTransform;
  engine::Ref<ItemIcon> itemIconPrefab;  // live, inactive templates
  engine::Ref<GuildIcon> guildIconPrefab;
  engine::Ref<engine::GameObject> farBg;
  std::function<void()> OnButtonClickedListener;
  std::function<void(int32_t)> OnUseItemListener;
  bool IsPrevPopupClose = true;

  // The use of each item kind that leads elsewhere (recovery popups, the gacha and investigation
  // screens, the boost confirm), filled by the screens that own those; a type without one does
  // nothing.
  using UseHandler = std::function<void(ItemDetailPopup&, const ItemModelBase&)>;
  static std::map<int32_t, UseHandler>& UseHandlers();
  // A stamina item's use by its master row's group (`MasterStaminaGroupId`: 1 stamina, the quest
  // area's recovery popup; 2 raid AP, the event area's); a group without one does nothing.
  static std::map<int32_t, UseHandler>& StaminaGroupUseHandlers();

  using LudraPopupBase::Initialize;
  void Initialize(std::shared_ptr<const ItemModelBase> model);
  void SetTitle(const std::string& text);
  void SetItemNameText(const std::string& text);
  void SetText(const std::string& text);  // written only when it changed
  void SetButtonText(const std::string& text);
  void SetButtonImage(bool isPositive);
  void Update() override;

  // The description, the limit line and the use or expiry line; a single space when empty.
  static std::string BuildDetailText(const ItemModelBase& model);
  // The detail root's local y for a text of this preferred height.
  static float DetailRootY(float textPreferredHeight) {
    return InnerShowAreaOffsetY -
           (InnerShowAreaHeight - (textPreferredHeight + IconSize + UnderIconSpace + ItemNameAndUnderlineHeight)) / 2;
  }
  CountIconBase* Icon() const { return icon_.get(); }
  const std::string& ShownText() const { return shownText_; }
  bool IsLimitTimeOverWhenInit() const { return isLimitTimeOverWhenInit; }

 protected:
  void OnAwake() override;
  void OnFinalize() override;
  engine::Steps OnOpenPopupBegin() override;
  engine::Steps OnClosePopupComplete() override;

 private:
  void UseItem();
  std::shared_ptr<const ItemModelBase> model;
  engine::Ref<CountIconBase> icon_;
  bool isLimitTimeOverWhenInit = false;
  std::string shownText_;
  int64_t buttonToken_ = 0;
};

}  // namespace Ludra
