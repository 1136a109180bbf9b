#pragma once
// The icon behaviours that show characters, items and their marks. Every reference is set in the
// icon's template; a missing one is skipped. Each kind records the asset key of the image it last
// asked for (`IconAssetKey`), which is what reward lists and tests compare.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/screens/common/icons/guild_emblem.h"
#include "client/screens/common/icons/plate_rank.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/tint_buttons.h"

namespace Ludra {

struct MasterUnit;
struct UnitSortKeys;
struct EquipmentInfoModel;
class LimitedEventPartyBonusModel;

// The texts and sprite names of the icons.
struct IconTexts {
  static constexpr const char* CountFormatKey = "Icon_CountFormat";          // "×{0}"
  static constexpr const char* LevelFormatKey = "Icon_LevelFormat";          // "Lv.{0}"
  static constexpr const char* BonusFormatKey = "Icon_BonusFormat";          // "+{0}%"
  static constexpr const char* LimitTimeFormatKey = "Icon_LimitTimeFormat";  // "{0} {1}"
  static constexpr const char* LimitTimeLabelKey = "Icon_LimitTimeLabel";
  static constexpr const char* ParameterLabelPrefix = "Icon_Parameter_";               // + sort type value
  static constexpr const char* EquipParameterFormatKey = "Icon_EquipParameterFormat";  // "{0} {1}": label, value
  // The localised format filled with one value; the plain value while the text is missing.
  static std::string Fill(const char* key, int64_t value);
  static std::string RarityFrameName(int32_t rarity) { return "icon_frame_rarity_" + std::to_string(rarity); }
  static std::string UnitTypeSpriteName(int32_t unitType) { return "icon_type_" + std::to_string(unitType) + "_0"; }
  static std::string RoleTypeSpriteName(int32_t role, bool isEnemy) {
    return std::string(isEnemy ? "icon_role_enemy_" : "icon_role_") + std::to_string(role);
  }
  static std::string TribeSpriteName(int32_t tribe) { return "icon_tribe_" + std::to_string(tribe); }
  static std::string StoryCompleteSign(bool isClear) { return isClear ? "story_complete_sign" : "story_not_clear_sign"; }
};

class IconBase : public Zel::Common::MonoBase {
 public:
  enum class IconSize : int32_t { S = 0, M = 1, L = 2 };
  static constexpr float INIT_SIZE = 150.0f;

  bool iconButtonInteractable = true;
  engine::Ref<LudraColorTintButton> iconButton;
  engine::Ref<LudraImageCustom> iconBaseImage, iconImage, frameImage, selectFreame;
  bool isSelect = false;
  engine::Ref<engine::GameObject> grayoutMask;
  std::function<void(IconBase*)> OnIconButtonClickedListener, OnIconButtonLongPressListener, OnIconButtonDownListener,
      OnIconButtonUpListener;

  void RemapReferences(const engine::CloneMap& map) override;
  void Awake() override;
  // Rebinds the four button events, shows the icon image and clears the grey-out.
  virtual void Initialize();

  void SetOverlay(bool grayout, bool isDeactiveButtonOnGrayout);
  void SetSelectFrame(bool select);
  bool SwitchSelectFrame();
  bool IsSelect() const { return isSelect; }
  bool IsActiveSelectFreame() const;
  void SetIconBaseActivity(bool active);
  void SetFrameActivity(bool active);
  void SetIconImageActive(bool active);
  void SetEnableButton(bool enable);
  bool IconButtonInteractable() const { return iconButtonInteractable; }
  void SetIconButtonInteractable(bool v);
  engine::GameObject* GrayoutMask() const { return grayoutMask.get(); }
  engine::Transform* IconButtonTransform() const { return iconButton ? iconButton->transform() : nullptr; }

  // S 0.613, M 0.8, L 1.0; any other value 0.
  static float GetIconSizeScale(IconSize size);
  void SetSize(IconSize size) { SetSize(GetIconSizeScale(size)); }
  void SetSize(float scale) { SetScale(scale, scale, scale); }
  void SetScale(float x, float y, float z);
  void SetRealSize(float pixels) { SetSize(pixels / INIT_SIZE); }

  // The key of the image last asked for (empty before any).
  const std::string& IconAssetKey() const { return iconAssetKey_; }

 protected:
  virtual void OnIconButtonClicked();
  virtual void OnIconButtonLongPress();
  virtual void OnIconButtonDown();
  virtual void OnIconButtonUp();
  // Loads `key` into the icon image; none logs and leaves the image as it is. `endAction` learns
  // whether the picture arrived.
  void LoadIconImage(const std::optional<std::string>& key, engine::GameObject* dependant = nullptr, int32_t weight = 0,
                     std::function<void(bool)> endAction = nullptr);

 private:
  std::string iconAssetKey_;
  int64_t clickToken_ = 0, longPressToken_ = 0, downToken_ = 0, upToken_ = 0;
};

class CountIconBase : public IconBase {
 public:
  engine::Ref<LudraTextMeshProText> countText;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetCount(int32_t n);
  void SetCountActivity(bool active);
  // The factory's rule: the count is written and shown only above 1.
  void ShowCount(int32_t n);
};

class CharacterIcon : public CountIconBase {
 public:
  engine::Ref<LudraTextMeshProText> levelText, parameterText, luckValueText, bonusText;
  engine::Ref<engine::GameObject> parameterRoot, luckRootObj, bonusRootObject, inPossessionObject;
  engine::Ref<LudraImageCustom> rarityFrame, editImage, overlapImage, elementFrameImage, commonFrameImage, iconBase,
      bonusBackgroundImage, bonusImage;
  engine::Ref<class SetRoleIcon> roleIcon;
  int32_t IconImageLoadWeight = 0;

  void RemapReferences(const engine::CloneMap& map) override;
  void Initialize() override;
  void Update() override;
  // False (logged with the id) when the unit has no master row; nothing is loaded then.
  bool SetupCharacterIconImageByUnitId(int32_t unitId, engine::GameObject* dependantObject = nullptr);
  void SetupCharacterIconImageByUnit(const MasterUnit& unit, engine::GameObject* dependantObject = nullptr);
  void SetLevel(int32_t level);
  void SetRarity(int32_t rarity);
  void SetLuck(int32_t luck);
  // The sorts Hp, Offense, Defense, Speed (bonus-added status) and Luck show their label and the
  // value in groups of three digits; any other sort hides the root. Callers pass
  // `unit_sort_detail::ReadKeys(model)` of the sorter.
  void SetParameterText(int32_t sortType, const UnitSortKeys& unit);
  void SetBonusActive(bool active, int32_t value);

  void SetCommonFrameImageActive(bool a) { Show(commonFrameImage, a); }
  void SetEditOverlayActive(bool a) { Show(editImage, a); }
  void SetOverlapOverlayActive(bool a) { Show(overlapImage, a); }
  void SetLuckRootActive(bool a) { engine::SetObjectActive(luckRootObj.get(), a); }
  void SetLevelTextActive(bool a) { Show(levelText, a); }
  void SetParametorRootActive(bool a) { engine::SetObjectActive(parameterRoot.get(), a); }
  void SetInPossessionActive(bool a) { engine::SetObjectActive(inPossessionObject.get(), a); }
  void SetRarityFrameImageActive(bool a) { Show(rarityFrame, a); }
  void SetElementFrameImageActive(bool a) { Show(elementFrameImage, a); }
  void SetIconBaseImageActive(bool a) { Show(iconBase, a); }
  void SetElementImageActive(bool a);
  void SetRayCastActive(bool a) {
    if (iconImage) iconImage->SetRaycastTarget(a);
  }

 private:
  template <class R>
  static void Show(R& ref, bool active) {
    engine::SetObjectActive(ref.get(), active);
  }
  engine::Color bonusColor_ = engine::Color::white();
};

// An equipment icon: image by id, rarity frame and level, like a character's.
// Registers the character icon's template under its path (the icon lists make their icons from it).
void RegisterCharacterIconTemplate();

// An equipment's small icon: its picture (an empty picture until it arrives), rarity frame,
// level, an optional stat line, and marks for protection, use, limit break, event bonus and
// possession. It only shows what its owner sets.
class EquipIcon : public CountIconBase {
 public:
  engine::Ref<LudraTextMeshProText> levelText, parameterText, limitBreakText, bonusText;
  engine::Ref<engine::GameObject> parameterRoot, bonusRootObject, inPossessionObject;
  engine::Ref<LudraImageCustom> rarityFrame, lockImage, editImage, emptyImage, bonusBackgroundImage, bonusImage;
  int32_t IconImageLoadWeight = 0;

  void RemapReferences(const engine::CloneMap& map) override;
  void Initialize() override;
  void Update() override;
  // The picture at `ResourcePathUtility::GetEquipIcon`; the empty picture stays unless it arrives.
  void LoadEquipImage(int32_t equipmentId, engine::GameObject* dependantObject = nullptr);
  void SetIconEmpty(bool empty);
  void SetRarity(int32_t rarity);
  void SetLevel(int32_t level);
  // The stat line of the sorts Hp, Offense, Defense and Speed (the current level's value in
  // groups of three digits); any other sort hides it.
  void SwitchItemInfo(int32_t sortType, const EquipmentInfoModel& equipment);
  // The event bonus badge, blinking with every icon's; none hides it.
  void SetBonusActive(const LimitedEventPartyBonusModel* bonus);

  void SetRarityFrameActive(bool a) { Show(rarityFrame, a); }
  void SetLevelTextActive(bool a) { Show(levelText, a); }
  void SetEditOverlayActive(bool a) { Show(editImage, a); }
  void SetLimitBreakOverlayActive(bool a) { Show(limitBreakText, a); }
  void SetIconLockActive(bool a) { Show(lockImage, a); }
  void SetParameterRootActive(bool a) { engine::SetObjectActive(parameterRoot.get(), a); }
  void SetInPossessionActive(bool a) { engine::SetObjectActive(inPossessionObject.get(), a); }

 private:
  template <class R>
  static void Show(R& ref, bool active) {
    engine::SetObjectActive(ref.get(), active);
  }
  engine::Color bonusColor_ = engine::Color::white();
};

// Registers the equipment icon's template under its path (the equipment lists make their icons
// from it).
void RegisterEquipIconTemplate();

class ItemIcon : public CountIconBase {
 public:
  engine::Ref<LudraTextMeshProText> limitTimeText;
  engine::Ref<engine::GameObject> timeLimitedImage;
  bool isShowTimeLimitedImage = false;

  void RemapReferences(const engine::CloneMap& map) override;
  void Initialize() override;
  void LoadItemImage(int32_t type, int32_t id);
  // The mark shows on an event gacha ticket of limit type 2 and a stamina item of limit type 3.
  void SetTimeLimitedLabel(int32_t type, int32_t id);
  void SetLimitTimeText(int32_t limitUnixTime);
  void SetLimitTimeText(const std::string& text);
  void SetAtlasIcon(const std::string& containerPath, const std::string& spriteName);

 private:
  void ShowLimitText(bool shown);
};

class StoneIcon : public CountIconBase {
 public:
  void LoadItemImage(int32_t id);
};
class MedalIcon : public CountIconBase {
 public:
  void LoadMedalImage(int32_t id);
};
class MoneyIcon : public CountIconBase {
 public:
  void LoadImage();
};
// The friend point's image is fixed in its template.
class FriendPointIcon : public CountIconBase {};
// Guild emblem parts (a frame, a colour ribbon, a symbol), stamps, guild experience and guild
// points. Each kind shows only its own part; the others stay hidden.
class GuildIcon : public CountIconBase {
 public:
  engine::Ref<GuildEmblemRibbon> colorRibbon;
  engine::Ref<GuildEmblemSymbol> frame, symbol;
  std::vector<engine::Ref<engine::GameObject>> disableFrameObjects;

  void RemapReferences(const engine::CloneMap& map) override;
  // Item types 40 to 45; any other type leaves every part hidden.
  void LoadItemImage(int32_t itemType, int32_t itemId);
  void LoadAssetIcon(const std::string& key) { LoadIconImage(key); }
  void SetAtlasIcon(const std::string& containerPath, const std::string& spriteName);
  void SetDisableFrame();
  void ResizeIcon(const engine::Vector2& size);
};
class LimitedEventPointItemIcon : public IconBase {
 public:
  void LoadEventPointItemImage(int32_t id);
};
// A title's icon (ranking cells, profiles, and among item icons).
class AchievementIcon : public IconBase {
 public:
  static constexpr float ItemIconSide = 150.0f;
  // Binds the button as every icon does, clears the select frame and hides the base and frame
  // images (a caller that wants them shows them).
  void Initialize() override;
  // The icon of title `id`.
  void LoadAchievementImage(int32_t id);
  void SetActiveIconBaseImage(bool active) { SetIconBaseActivity(active); }
  void SetActiveFrameImage(bool active) { SetFrameActivity(active); }
  // Among item icons the title's icon stands 150 × 150.
  void SetupItemIconSize();
};
class SkillIcon : public IconBase {
 public:
  void LoadSkillImage() {}
};
class OverdriveIcon : public IconBase {
 public:
  void LoadOverdriveImage() {}
};

// A unit's type background and role (or tribe) mark.
class SetRoleIcon : public engine::MonoBehaviour {
 public:
  engine::Ref<LudraImageCustom> typeBgImage, roleMarkImage;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetIcon(const MasterUnit& unit);
  void SetUnitType(int32_t unitType);
  void SetRoleType(int32_t role, bool isEnemy);
  void SetTribe(int32_t tribe);
};

// A unit-type or role filter mark: white when selected, grey otherwise.
class UnitTypeIconView : public engine::MonoBehaviour {
 public:
  int32_t unitType = 0;
  bool isSelected = true;
  engine::Ref<LudraImageCustom> iconImage;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(iconImage); }
  void SetIsSelected(bool selected);
};
class RoleIconView : public UnitTypeIconView {
 public:
  int32_t roleType = 0;
};

// Rarity stars: `rare` copies of the hidden template star under the root.
class RealityStarIconView : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::GameObject> iconBase, root;
  void RemapReferences(const engine::CloneMap& map) override;
  void SetupActive(int32_t rare);
};

class CompleteSignGroupView : public engine::MonoBehaviour {
 public:
  std::vector<engine::Ref<LudraImageCustom>> completeSignImageList;
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(completeSignImageList); }
  void SetCompleteSignImage(bool isClear, int32_t index);
};

struct PlateRankImageHelper {
  static void SetPlateRankImage(LudraImageCustom* image, PlateRank rank);
};

}  // namespace Ludra
