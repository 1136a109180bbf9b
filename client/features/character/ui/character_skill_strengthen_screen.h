#pragma once
// The skill strengthen screen (`CharacterSkillStrengthenScreen`, 13): one character's skills, each
// fed skill upgrade materials through the strengthen popup ("/unit/skillupgrade") or, at its
// level cap, limit broken through the limit-break popup ("/unit/skilllimitbreak"). The list
// screen hands it the character and the characters it pages through, wrapping at both ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/character/ui/skill_strengthen_cells.h"
#include "client/features/character/ui/skill_strengthen_param.h"
#include "client/data/user/skill_limit_break_conditions.h"
#include "client/features/character/skill_strengthen_screen_model.h"
#include "client/features/character/skill_strengthen_selection.h"
#include "client/net/messages/unit.records.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/character/character_hand_over.h"
#include "client/screens/common/character/character_image_presenter.h"
#include "client/screens/common/character/need_material_icon.h"
#include "client/screens/common/character/strengthen_material.h"
#include "client/screens/common/character/strengthen_stage_effect.h"
#include "client/screens/common/status/status_board.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/ui/framework/widgets/gestures.h"
#include "client/ui/framework/widgets/ludra_button.h"

namespace Ludra {

// The strengthen popup: the S, M and L skill upgrade materials of one skill, the preview, OK.
class CharacterSkillStrengthenPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "CharacterSkillStrengthenPopup";
  CharacterSkillStrengthenPopup() = default;
  CharacterSkillStrengthenPopup(const CharacterSkillStrengthenPopup& o)
      : LudraPopupBase(o), UseMaterialS(o.UseMaterialS), UseMaterialM(o.UseMaterialM), UseMaterialL(o.UseMaterialL),
        _okButton(o._okButton), _getRouteButton(o._getRouteButton), _paramPresenter(o._paramPresenter) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<UseMaterialIconPresenter> UseMaterialS, UseMaterialM, UseMaterialL;
  engine::Ref<LudraButton> _okButton, _getRouteButton;
  // The preview of the chosen materials.
  engine::Ref<CharacterSkillStrengthenParamPresenter> _paramPresenter;
  std::function<void(const SkillInfoModel&, engine::Vector3, CharacterSkillStrengthenPopup*)> OnOkButtonClickedListener;
  engine::Vector3 GatherTargetPosition;

  void InitializeUseMaterial(const SkillInfoModel& skill);
  // After an icon's count changed: the choice follows it, or the icon takes the piece back.
  void OnClickCount(int32_t materialId);
  int32_t GetUseMoney() const { return selection_ ? selection_->GetUseMoney() : 0; }
  std::vector<UnitSkillUpgradeMaterialInfo> GetUseUpgradeMaterialInfo() const;
  const SkillStrengthenMaterialSelection* Selection() const { return selection_ ? &*selection_ : nullptr; }
  void SetOkButtonInteractable(bool on);
  void SetGetRouteDescriptionButtonInteractable(bool on);
  // Whether a size is chosen, and where its icon stands (the flights start there).
  bool IsUseMaterialS() const { return UseMaterialS && UseMaterialS->UseCount() != 0; }
  bool IsUseMaterialM() const { return UseMaterialM && UseMaterialM->UseCount() != 0; }
  bool IsUseMaterialL() const { return UseMaterialL && UseMaterialL->UseCount() != 0; }
  engine::Vector3 PositionUseMaterialS() const { return PositionOf(UseMaterialS); }
  engine::Vector3 PositionUseMaterialM() const { return PositionOf(UseMaterialM); }
  engine::Vector3 PositionUseMaterialL() const { return PositionOf(UseMaterialL); }
  static int32_t GetHaveMaterialCount(int32_t materialId) {
    return SkillStrengthenMaterialSelection::GetHaveMaterialCount(materialId);
  }
  static int32_t GetMaterialId(const std::vector<MasterUnitSkillUpgradeMaterial>& rows, int32_t size) {
    return SkillStrengthenMaterialSelection::GetMaterialId(rows, size);
  }
  static constexpr float popupCloseFadeTime = 0.5f;
  // The popup fades out (its main canvas group, when it has one) in `popupCloseFadeTime`, then
  // closes.
  void ClosePopup();

 protected:
  void OnAwake() override;

 private:
  UseMaterialIconPresenter* IconOf(int32_t materialId) const;
  engine::Vector3 PositionOf(const engine::Ref<UseMaterialIconPresenter>& icon) const;
  std::optional<SkillInfoModel> skill_;
  std::optional<SkillStrengthenMaterialSelection> selection_;
};

// The limit-break popup: what the skill's next limit break pays (up to three materials and
// gold) and the bonus it gives; OK while it can be paid. OK plays the light balls over the popup,
// fades it out and only then hands the skill and its conditions to the screen.
class CharacterSkillLimitBreakPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "CharacterSkillLimitBreakPopup";
  // The kind of item the get-route popup shows for a skill limit-break material.
  static constexpr int32_t GetRouteItemType = 14;
  CharacterSkillLimitBreakPopup() = default;
  CharacterSkillLimitBreakPopup(const CharacterSkillLimitBreakPopup& o);
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _okButton;
  engine::Ref<engine::CanvasGroup> _popupMainCanvasGroup;
  engine::Ref<LudraTextMeshProText> _needMoneyText, _limitBreakBonusText;
  engine::Ref<LudraImageCustom> _limitBreakBonusIcon;
  // The slot roots (shown only for a material with a master row) and the icons' parents.
  engine::Ref<engine::GameObject> _needMaterialParentS, _needMaterialParentM, _needMaterialParentL;
  engine::Ref<engine::Transform> _needMaterialIconParentS, _needMaterialIconParentM, _needMaterialIconParentL;
  engine::Ref<LudraButton> _needMaterialSGetRouteDescriptionButton, _needMaterialMGetRouteDescriptionButton,
      _needMaterialLGetRouteDescriptionButton;
  std::string _needMaterialIconPrefab = NeedMaterialIcon::PrefabPath;
  // Where the light balls of the start appear, in order.
  std::vector<engine::Ref<engine::Transform>> _limitBreakEffectRoot;
  float _limitBreakEffectPlayWait = 0.2f;
  float _limitBreakPopupCloseWaitTime = 0.4f;
  float _popupCloseFadeTime = 0.2f;

  // One icon under each icon parent, made as the popup wakes.
  engine::Ref<NeedMaterialIcon> NeedMaterialS, NeedMaterialM, NeedMaterialL;
  std::function<void(const SkillInfoModel&, const SkillLimitBreakConditionsModel&)> OnOkButtonClickedListener;
  std::optional<SkillInfoModel> UnitSkillDataModel;
  SkillLimitBreakConditionsModel SkillConditionsModel;
  // From OK until the popup closes: the back key does nothing.
  bool IsLimitBreak = false;

  // The skill, its conditions at its own limit-break count, the three materials (a material
  // without a master row is hidden and never short), the money and the bonus.
  void Fill(const SkillInfoModel& skill);
  // No shown icon is short of its material.
  bool IsItemCondition() const;
  void SetOkButtonInteractable(bool on);
  // The cost grouped by three, in the caution colour when the player cannot pay it; a payable
  // OK stays so only when the money suffices.
  void SetNeedMoney(int32_t value);
  void SetLimitBreakBonus(const std::string& typeText, int32_t value);
  void SetLimitBreakBonusIcon(int32_t type);
  // Small and Middle their own slot; any other size the large one.
  void SetActivityIcon(MaterialSize size, bool active);
  NeedMaterialIcon* NeedMaterial(MaterialSize size) const;
  bool OkInteractable() const { return _okButton && _okButton->interactable(); }
  void AndroidBack() override;

  struct ShownTexts {
    std::string NeedMoney, LimitBreakBonus, LimitBreakBonusIcon;
    bool NeedMoneyCaution = false;
  };
  const ShownTexts& Shown() const { return shown_; }

 protected:
  void OnAwake() override;

 private:
  void OnOkButtonClicked();
  engine::Steps LimitBreakStartEnumerator();
  static void SetCommonModal(bool on);
  ShownTexts shown_;
};

// "{type}  {PlusValue of the value, grouped by three}": the bonus of a skill limit break.
std::string SkillLimitBreakBonusText(const std::string& typeText, int32_t value);

// After a skill limit break: the level cap before and after and the bonus gained; OK closes it.
class CharacterSkillLimitBreakResultPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "CharacterSkillLimitBreakResultPopup";
  static constexpr const char* BeforeLevelMaxKey = "Level_max_text";
  static constexpr const char* AfterLevelMaxKey = "Level_s";
  static constexpr const char* PlusValueKey = "PlusValue";
  CharacterSkillLimitBreakResultPopup() = default;
  CharacterSkillLimitBreakResultPopup(const CharacterSkillLimitBreakResultPopup& o)
      : LudraPopupBase(o), _okButton(o._okButton), _beforeLevelMax(o._beforeLevelMax), _afterLevelMax(o._afterLevelMax),
        _bonusText(o._bonusText) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<LudraButton> _okButton;
  engine::Ref<engine::Text> _beforeLevelMax, _afterLevelMax, _bonusText;

  void SetBeforeLevelMaxText(int32_t level);
  void SetAfterLevelMaxText(int32_t level);
  // "{type}  {PlusValue of the value, grouped by three}".
  void SetBonusText(const std::string& typeText, int32_t value);

 protected:
  void OnAwake() override;
};

class CharacterSkillStrengthenScreenView : public LudraScreenView {
 public:
  CharacterSkillStrengthenScreenView() = default;
  CharacterSkillStrengthenScreenView(const CharacterSkillStrengthenScreenView& o)
      : LudraScreenView(o), _frameBackground(o._frameBackground), _characterImageRoot(o._characterImageRoot),
        _unitEffectRoot(o._unitEffectRoot), StatusBoard(o.StatusBoard), _characterImage(o._characterImage),
        _detailButton(o._detailButton), _leftButton(o._leftButton), _rightButton(o._rightButton),
        _flickDetector(o._flickDetector), _scrollPresenter(o._scrollPresenter) {}
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<FrameBackgroundView> _frameBackground;
  std::string _characterImagePrefab = CharacterImagePresenter::PrefabPath;
  engine::Ref<engine::Transform> _characterImageRoot, _unitEffectRoot;
  engine::Ref<StatusBoardPresenter> StatusBoard;
  engine::Ref<CharacterImagePresenter> _characterImage;
  engine::Ref<LudraButton> _detailButton, _leftButton, _rightButton;
  engine::Ref<FlickImageDetector> _flickDetector;
  // The skill cells.
  engine::Ref<CharacterSkillStrengthenScrollPresenter> _scrollPresenter;

  void Initialize();
  void SetCharacter(const UnitModel& unit);
  void SetChangeButtonsActive(bool active);
};

class CharacterSkillStrengthenScreenPresenter : public LudraScreenPresenter, public ICharacterUnitListReceiver {
 public:
  ScreenName GetScreenName() const override { return ScreenName::CharacterSkillStrengthenScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<CharacterSkillStrengthenScreenModel>(); }
  CharacterSkillStrengthenScreenModel* ScreenModel() const { return dynamic_cast<CharacterSkillStrengthenScreenModel*>(Model()); }
  CharacterSkillStrengthenScreenView* View() const { return dynamic_cast<CharacterSkillStrengthenScreenView*>(_view.get()); }

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  void AndroidBack() override;
  void OnBackScreen() override;
  std::function<void()> GetTutorialBtnClickedEvent() override;

  void SetUnitInfoModel(std::shared_ptr<UnitModel> unit, CharacterUnitList unitList) override;
  void UnitChangeButtonAction(int32_t step);
  void OnDetailButtonClicked();
  void OnStrengthenButtonClicked(const SkillInfoModel& skill, engine::Vector3 position);
  void OnLimitBreakButtonClicked(const SkillInfoModel& skill);
  void OnStartStrengthenClicked(const SkillInfoModel& skill, engine::Vector3 target, CharacterSkillStrengthenPopup* popup);
  void OnStartLimitBreakClicked(const SkillInfoModel& skill, const SkillLimitBreakConditionsModel& conditions);

  // The cells shown (one per skill the rarity allows) and the one of the last answer.
  const std::vector<SkillStrengthenListCellData>& CellDataList() const { return cells_; }
  std::optional<size_t> SelectSkillStrengthenCell() const { return selectedCell_; }
  bool IsDetailView() const { return detailView_; }
  bool IsRequesting() const { return requesting_; }
  CharacterSkillStrengthenPopup* OpenStrengthenPopup() const { return openPopup_.get(); }
  CharacterSkillLimitBreakPopup* OpenLimitBreakPopup() const { return openLimitBreakPopup_.get(); }
  // From the answer to the header's return: flights, count-up, result effect, mark effect.
  bool IsEffectPlaying() const { return effectPlaying_; }

  void RemapReferences(const engine::CloneMap& map) override {
    LudraScreenPresenter::RemapReferences(map);
    map.Remap(_stageEffectPresenter);
  }
  // The flights of the materials into the skill's cell, the skip screen and the result effects;
  // without one the answer's result is shown at once.
  engine::Ref<CharacterSkillStrengthenStageEffectPresenter> _stageEffectPresenter;

 protected:
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;

 private:
  void BuildCells();
  // The cells show the rows again.
  void RedrawCells();
  void SelectCell(int32_t skillNo);
  void SkillLimitBreakTutorialCheck();
  void OnUpgradeSuccess(const ResponseUnitSkillUpgrade& response, CharacterSkillStrengthenPopup* popup);
  void OnLimitBreakSuccess(const ResponseUnitSkillLimitBreak& response, const SkillLimitBreakConditionsModel& conditions);
  CharacterSkillStrengthenViewCell* SelectedViewCell() const;
  // The count-up of the selected cell after the flights; a cell scrolled out shows the result.
  void StartExpAnimation();
  void ShowUpgradeResult();
  void EndEffects();
  // The bonus stat's text on the status board and the cell's level cap glow (types 1-4: HP,
  // offense, defense, speed; any other type only the cell).
  void SetEmission(int32_t bonusType, bool on);
  void FinishLimitBreak(SkillLimitBreakConditionsModel conditions);
  void SendUpgrade(const SkillInfoModel& skill, engine::Vector3 target, CharacterSkillStrengthenPopup* popup);
  engine::Steps PageEnumerator();
  static void SetHeaderEnabled(bool enabled);

  std::vector<SkillStrengthenListCellData> cells_;
  std::optional<size_t> selectedCell_;
  bool detailView_ = false;
  bool requesting_ = false;
  bool upgradeSucceeded_ = false;
  bool effectPlaying_ = false;
  bool upgradeResultShown_ = false;
  // The chosen sizes' icon positions, remembered as the upgrade is sent.
  std::vector<std::pair<SkillGatherMaterialTypes::MaterialType, engine::Vector3>> gatherStarts_;
  engine::Vector3 gatherTarget_;
  engine::Ref<CharacterSkillStrengthenPopup> openPopup_;
  engine::Ref<CharacterSkillLimitBreakPopup> openLimitBreakPopup_;
};

void RegisterCharacterSkillStrengthenScreenTemplates();

}  // namespace Ludra
