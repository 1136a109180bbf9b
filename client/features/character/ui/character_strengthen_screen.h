#pragma once
// The character strengthen screen (`CharacterStrengthenScreen`, 11): a unit levelled with upgrade
// materials for gold ("/unit/upgrade") and, at its current cap, limit broken with materials or a
// crystal ("/unit/limitbreak"). The strengthen list hands it the unit and the units it may step
// through; the prediction shows on the status board while materials are chosen.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/character/rules/character_strengthen_rules.h"
#include "client/net/messages/inventory.records.h"
#include "client/net/messages/unit.records.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/features/character/ui/character_limit_break.h"
#include "client/screens/common/character/character_hand_over.h"
#include "client/screens/common/character/character_image_presenter.h"
#include "client/screens/common/character/need_material_icon.h"
#include "client/screens/common/character/strengthen_material.h"
#include "client/screens/common/character/strengthen_stage_effect.h"
#include "client/screens/common/character/upgrade_status_board.h"
#include "client/screens/common/status/status_board.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/ui/framework/widgets/gestures.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

// One needed material of the limit-break panel: need and held counts, short when held < need.
struct NeedMaterialIconData {
  int32_t MaterialId = 0;
  int32_t NeedCount = 0;
  int32_t HaveCount = 0;
  std::string ImagePath;
  bool IsShortage() const { return HaveCount < NeedCount; }
};

// What the limit-break panel shows for a unit, and what each kind of limit break pays.
struct CharacterLimitBreakPanel {
  std::vector<NeedMaterialIconData> Materials;  // material 1 always, 2 and 3 when named
  std::vector<bool> GetRouteButtons;            // S, M, L: shown when the id is not 0
  int32_t CrystalId = 0;
  int32_t CrystalCount = 0;
  int32_t Money = 0;
  bool MoneyShort = false;
  bool RebirthEnabled = false;  // gold suffices and no material short
  bool SpecialEnabled = false;  // gold suffices and a crystal held
  std::string CrystalSprite;

  static CharacterLimitBreakPanel For(const UnitModel& unit);
  // The cost handed to the request: the conditions' materials (normal) or one crystal (special).
  std::vector<UnitLimitBreakMaterialInfo> NormalMaterials() const;
  std::vector<UnitLimitBreakCrystalInfo> SpecialCrystals() const;
};

// The limit-break confirmation: what the normal (materials) or special (one crystal) limit break
// costs and what the player holds; OK hands the cost back to the strengthen screen.
class CharacterRebirthConfirmPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "CharacterRebirthConfirmPopup";
  CharacterRebirthConfirmPopup() = default;
  CharacterRebirthConfirmPopup(const CharacterRebirthConfirmPopup& o)
      : LudraPopupBase(o), _okButton(o._okButton), _titleText(o._titleText), _descriptionText(o._descriptionText),
        _moneyText(o._moneyText), _needMaterialIconPrefab(o._needMaterialIconPrefab), _materialSlots(o._materialSlots),
        _limitBreakEffectRoots(o._limitBreakEffectRoots), limitBreakEffectPlayWait(o.limitBreakEffectPlayWait) {}
  void RemapReferences(const engine::CloneMap& map) override;

  // The three material slots, left to right, each the parent of at most one needed-material icon.
  enum class MaterialSlot : int32_t { Left = 0, Center = 1, Right = 2 };
  static constexpr size_t MaterialSlotCount = 3;

  engine::Ref<LudraButton> _okButton;
  engine::Ref<LudraTextMeshProText> _titleText, _descriptionText, _moneyText;
  std::string _needMaterialIconPrefab = NeedMaterialIcon::PrefabPath;
  std::array<engine::Ref<engine::GameObject>, MaterialSlotCount> _materialSlots;
  std::function<void()> OnOkButtonClickedListener;
  std::function<void(int32_t, std::vector<UnitLimitBreakMaterialInfo>, std::vector<UnitLimitBreakCrystalInfo>)>
      OnLimitBreakButton;
  // Where the light balls appear, in order, and the seconds between them.
  std::vector<engine::Ref<engine::Transform>> _limitBreakEffectRoots;
  float limitBreakEffectPlayWait = 0.2f;
  // Called once the last light ball has started.
  std::function<void()> OnStartLimitBreak;
  // The light balls, one a root (`MaterialLightBall` each); a start effect that does not load
  // leaves them unseen but keeps their sounds and timing.
  void PlayLimitBreakEffect();
  // The back key closes it only while the event system is on and no light ball has loaded.
  void AndroidBack() override;

  void SetTitleText(const std::string& text);
  void SetDescriptionText(const std::string& text);
  void SetViewNormalLimitBreak(const UnitModel& unit);
  void SetViewSpecialLimitBreak(const UnitModel& unit);
  int32_t UseLimitBreakMoney() const { return panel_.Money; }
  bool IsUseCrystal() const { return useCrystal_; }
  // The slots shown: the materials (normal) or the crystal with need 1 (special).
  const std::vector<NeedMaterialIconData>& Slots() const { return slots_; }
  // The icon in a slot; null while the slot is hidden.
  NeedMaterialIcon* SlotIcon(MaterialSlot slot) const { return slotIcons_[static_cast<size_t>(slot)].get(); }
  bool IsSlotShown(MaterialSlot slot) const;
  struct ShownTexts {
    std::string Title, Description, Money;
  };
  const ShownTexts& Shown() const { return shown_; }

 protected:
  void OnAwake() override;

 private:
  void OnOkButtonClicked();
  engine::Steps PlayLimitBreakEffectEnumerator();
  // Shows each slot with its material, or hides it for none.
  void ShowSlots(const std::array<std::optional<NeedMaterialIconData>, MaterialSlotCount>& slots);
  engine::Ref<engine::GameObject> _limitBreakStartPrefab;
  CharacterLimitBreakPanel panel_;
  bool useCrystal_ = false;
  std::vector<NeedMaterialIconData> slots_;
  std::array<engine::Ref<NeedMaterialIcon>, MaterialSlotCount> slotIcons_;
  ShownTexts shown_;
};

class CharacterStrengthenScreenView : public LudraScreenView {
 public:
  static constexpr const char* StrengthenTitleKey = "CharacterStrengthen_StrengthenTitle";
  static constexpr const char* LimitBreakTitleKey = "CharacterStrengthen_LimitBreakTitle";
  static constexpr const char* CrystalCountFormat = "CharacterStrengthen_CrystalCount";
  static constexpr const char* LimitBreakHintKey = "CharacterInformation_LimitBreakHint";
  // The kind of item the get-route popup shows for a unit limit-break material.
  static constexpr int32_t LimitBreakMaterialItemType = 11;

  CharacterStrengthenScreenView() = default;
  CharacterStrengthenScreenView(const CharacterStrengthenScreenView& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<FrameBackgroundView> _frameBackgroundView;
  std::string _characterImagePresenterPrefab = CharacterImagePresenter::PrefabPath;
  engine::Ref<engine::Transform> _characterImageRoot, _unitEffectRoot;
  engine::Ref<LudraButton> _applyStrengthenButton, _applyRebirthButton, _useSpecialMaterialButton;
  engine::Ref<engine::GameObject> _tabStrengthenView, _tabRebirthView;
  engine::Ref<LudraTextMeshProText> _needGold, _needLimitBreakGold, _crystalCount, _nextExpText;
  engine::Ref<UpgradeStatusBoardPresenter> StatusBoard;
  engine::Ref<CharacterImagePresenter> _characterImagePresenter;
  engine::Ref<CharacterStrengthenMaterialScrollPresenter> _materialScroll;
  engine::Ref<LudraButton> _strengthenMaterialGetRouteDescriptionButton;
  // Where each limit-break material is found: shown for a named material only.
  engine::Ref<LudraButton> _limitBreakMaterialSGetRouteDescriptionButton, _limitBreakMaterialMGetRouteDescriptionButton,
      _limitBreakMaterialLGetRouteDescriptionButton;
  engine::Ref<LudraButton> _leftUnitChangeButton, _rightUnitChangeButton;
  engine::Ref<FlickImageDetector> _flickDetector;
  std::string _needMaterialIconPrefab = NeedMaterialIcon::PrefabPath;
  engine::Ref<engine::Transform> _materialParentS, _materialParentM, _materialParentL;
  engine::Ref<engine::Transform> _characterOverLimitRoot;
  // The cut of the latest limit break.
  engine::Ref<CharacterLimitBreakPresenter> CharacterOverLimit;

  std::function<void()> OnApplyStrengthenButtonClickedListener, OnApplyRebirthButtonClickedListener,
      OnUseSpecialMaterialButtonClickedListener, OnStrengthenMaterialGetRouteDescriptionButtonClickedListener,
      OnLimitBreakMaterialSGetRouteDescriptionButtonClickedListener,
      OnLimitBreakMaterialMGetRouteDescriptionButtonClickedListener,
      OnLimitBreakMaterialLGetRouteDescriptionButtonClickedListener;

  // What the panels last showed.
  struct ShownState {
    CharacterStrengthenViewType Panel = CharacterStrengthenViewType::Strengthen;
    std::string NeedGold, NextExp, LimitBreakGold, CrystalCount;
    bool NeedGoldCaution = false, LimitBreakGoldCaution = false;
    int32_t AddLevel = 0, AddLevelMax = 0;
    bool AddLevelHighlighted = false, AddTextsShown = false;
    float ExpRatio = 0, UpExpRatio = 0;
    std::optional<CharacterLimitBreakPanel> LimitBreak;
  };
  const ShownState& Shown() const { return shown_; }

  void Initialize();
  void ChangeView(CharacterStrengthenViewType type);
  void SetStrengthenButtonActivity(bool isActive, bool isChangeColor);
  void SetNeedGold(int64_t gold);
  void SetStatusBoard(const UnitModel& unit, bool isUpdateLimitBreak);
  // The unit's status with its limit-break marks.
  void SetCharacterView(const UnitModel& unit) { SetStatusBoard(unit, true); }
  void InitializeStatusBoard(const UnitModel& unit);
  void SetAddLevelupStatusBoard(const UnitModel& unit, int32_t level);
  void SetPredictionLevelupStatusBoard(const UnitModel& unit, int32_t level, int64_t nextExp, float expRate);
  void SetExpRatio(float ratio);
  void SetUpExpRatio(float ratio);
  void SetAddTextActive(bool active);
  void InitializeLimitBreak(const UnitModel& unit);
  void LoadCharacterImage(const UnitModel& unit);
  engine::Steps CreateUnitEffectEnumerator(std::function<void()> callback);
  void SetActiveUnitEffect(bool active);
  void SetChangeButtonsActive(bool active);
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  static constexpr float MaterialAnimationColorTime = 0.2f;
  // The flash's colour (white unless the asset sets another).
  engine::Color _materialAnimationColor = engine::Color::white();
  // The character image's material tweens to the flash colour, then to black (0.2 s each), then
  // `onComplete`; at once without the image or its material.
  void StartCharaImgMaterialColorAnimation(std::function<void()> onComplete);
  // A new cut under the limit-break root with the unit's voice, then `onComplete`; without its
  // template the error is logged and `onComplete` gets none.
  void LoadLimitBreak(const UnitModel& unit, std::function<void(CharacterLimitBreakPresenter*)> onComplete);
  // The needed-material icons of the limit-break panel now shown (S, M, L parents in order).
  const std::vector<engine::Ref<NeedMaterialIcon>>& NeedMaterialIcons() const { return _needMaterialIcon; }
  // A needed-material icon made under `parent` with its image and counts; null without its
  // template.
  NeedMaterialIcon* CreateMaterialIcon(engine::Transform* parent, const std::string& imagePath, int32_t needCount,
                                       int32_t haveCount);
  // The held count of a limit-break material (or crystal) record; 0 when the player holds none.
  template <class Info>
  static int32_t SafeGetLimitBreakMaterialCount(const Info* info) {
    return info ? info->Count : 0;
  }

 private:
  void SetNextExp(const std::string& text);
  void ShowNeedMaterialIcons(const CharacterLimitBreakPanel& panel);
  ShownState shown_;
  std::vector<engine::Ref<NeedMaterialIcon>> _needMaterialIcon;
};

class CharacterStrengthenScreenPresenter : public LudraScreenPresenter, public ICharacterUnitListReceiver {
 public:
  static constexpr float EffectAddTime = 0.15f;
  static constexpr const char* LimitBreakTitleKey = "CharacterStrengthen_Popup_LimitBreakTitle";
  static constexpr const char* LimitBreakDescriptionKey = "CharacterStrengthen_LimitBreakDescription";
  static constexpr const char* LimitBreakTitleSpKey = "CharacterStrengthen_Popup_LimitBreakTitle_Sp";
  static constexpr const char* LimitBreakDescriptionSpKey = "CharacterStrengthen_LimitBreakDescription_Sp";

  ScreenName GetScreenName() const override { return ScreenName::CharacterStrengthenScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<CharacterStrengthenScreenModel>(); }
  CharacterStrengthenScreenModel* ScreenModel() const { return dynamic_cast<CharacterStrengthenScreenModel*>(Model()); }
  CharacterStrengthenScreenView* View() const { return dynamic_cast<CharacterStrengthenScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  void AndroidBack() override;
  void OnBackScreen() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;

  void SetUnitInfoModel(std::shared_ptr<UnitModel> unitData, CharacterUnitList unitList) override;
  // The prediction after a count change of the material row.
  void OnClickCount(int32_t upgradeMaterialId);
  void OnApplyStrengthenButtonClicked();
  void OnApplyRebirthButtonClicked();
  void OnUseSpecialMaterialButtonClicked();
  void UnitChangeButtonAction(int32_t addIndex);
  void OnFlick(MoveDirection direction) {
    UnitChangeButtonAction(CharacterStrengthenRules::FlickStep(static_cast<int32_t>(direction)));
  }

  // The row of S, M and L materials of type 0 (a size not held: a model of its first master row with no pieces).
  std::vector<CharacterStrengthenMaterialCellData> CreateStrengthenMaterialListData();
  bool IsRequesting() const { return requesting_; }

  void RemapReferences(const engine::CloneMap& map) override {
    LudraScreenPresenter::RemapReferences(map);
    map.Remap(_stageEffectPresenter);
  }
  engine::Ref<StrengthenStageEffectPresenter> _stageEffectPresenter;
  // The curve sets of the small, middle and large materials' flights.
  BezierPathScriptableObject _effectBezierPath_s, _effectBezierPath_m, _effectBezierPath_l;
  // The code template's curve sets: three arcs over the screen, wider with `spread`.
  static BezierPathScriptableObject DemoBezierPath(float time, float spread);
  CharacterRebirthConfirmPopup* OpenRebirthPopup() const { return rebirthPopup_.get(); }

 protected:
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;

 private:
  engine::Steps PrepareUnitEnumerator();
  engine::Steps UpdateUnitEnumerator();
  void OnUpgradeSuccess(const ResponseUnitUpgrade& response);
  void OnExpProcessing(const ResponseUnitUpgrade& response);
  void OnExpSkip(const ResponseUnitUpgrade& response);
  void OnLevelUpResult(const ResponseUnitUpgrade& response);
  void OnResultClosed();
  void OpenRebirthConfirm(bool special);
  void ApiLimitBreak(int32_t useMoney, std::vector<UnitLimitBreakMaterialInfo> materials,
                     std::vector<UnitLimitBreakCrystalInfo> crystals, engine::Ref<CharacterRebirthConfirmPopup> popup);
  void StartBreakLimitEffect(engine::Ref<CharacterRebirthConfirmPopup> popup, const ResponseUnitLimitBreak& response);
  // The chain's end: the board and the panels on the new unit.
  void EndBreakLimitEffect();
  static void SetHeaderEnabled(bool enabled);
  static void SetCommonModal(bool active);

  std::vector<CharacterStrengthenMaterialCellData> _strengthenMaterialListData;
  bool requesting_ = false;
  bool upgradeSucceeded_ = false;
  engine::Ref<CharacterRebirthConfirmPopup> rebirthPopup_;
};

void RegisterCharacterStrengthenScreenTemplate();

}  // namespace Ludra
