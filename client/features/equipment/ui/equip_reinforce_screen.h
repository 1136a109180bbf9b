#pragma once
// The reinforce screen (`EquipReinforceScreen`, 15): one base, the player's other pieces as
// materials, the gold cost and the reinforce button, the two alerts, "/equipment/upgrade" and the
// result played in five steps. The preview's arithmetic is the model's; this screen keeps the
// flow: which pieces can be picked, what the button may do, and where the base list stands.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/equipment/equip_reinforce_board_rules.h"
#include "client/features/equipment/equip_reinforce_model.h"
#include "client/features/equipment/ui/equip_icon_grid_list.h"
#include "client/features/equipment/ui/equip_reinforce_base_panel.h"
#include "client/net/messages/unit.records.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/character/strengthen_stage_effect.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/sort/sort_menu_tab.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/gestures.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/rx/rx.h"
#include "engine/ui/text.h"

namespace Ludra {

// The alert before a reinforcement: the OK button runs the listener, then closes.
class EquipReinforceAlertPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "EquipReinforceAlertPopup";
  EquipReinforceAlertPopup() = default;
  EquipReinforceAlertPopup(const EquipReinforceAlertPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Text> titleText, sentenceText;
  engine::Ref<LudraColorTintButton> okButton;
  std::function<void()> OnOkButtonClickedListener;
  void SetTitleText(const std::string& s);
  void SetText(const std::string& s);
  using LudraPopupBase::Initialize;
  void Initialize();
};

// One material cell: its icon, the row it shows and its grey-out.
class EquipReinforceIconScrollViewCell : public EquipIconGridCell<EquipReinforceIconCellData> {
 public:
  std::function<void(EquipReinforceIconScrollViewCell*)> OnButtonClickedListener, OnButtonLongPressedListener;
};

// The material list: one cell per piece, made afresh on each build.
class EquipReinforceIconScrollView : public EquipIconGridList<EquipReinforceIconScrollViewCell> {
 public:
  static constexpr const char* NotFoundKey = "Equip_NotFound";
  EquipReinforceIconScrollView() = default;
  EquipReinforceIconScrollView(const EquipReinforceIconScrollView&) = default;
  // (cost, base, preview) after every change of the selection.
  std::function<void(int32_t, std::shared_ptr<EquipmentInfoModel>, std::shared_ptr<EquipmentInfoModel>)> OnAddCostGoldListener;
  std::function<void(EquipReinforceIconScrollViewCell*)> OnCellButtonLongPressedListener;
  engine::Ref<EquipReinforceDirector> equipReinforceDirector;

  void Activate(const std::vector<std::shared_ptr<EquipReinforceIconCellData>>& rows);
  // Each cell's selection frame, grey-out and limit-break mark from the director's selection.
  void RefreshCells();
  void OnCellButtonClicked(EquipReinforceIconScrollViewCell* cell);
  // The grey-out rule of a cell given whether the preview stands at the base's present cap.
  static bool IsGrayout(const EquipReinforceIconCellData& data, const EquipReinforceScreenModel& model, bool selected,
                        bool isLevelCap);
  // A limit-break material: the preview is below its maximum and the piece is of the base's equipment.
  static bool IsLimitBreakMaterial(const EquipReinforceIconCellData& data, const EquipReinforceScreenModel& model);
  void ReportCost();

 protected:
  const EquipmentInfoModel* PieceOf(const EquipReinforceIconScrollViewCell& cell) const override {
    return cell.Data ? cell.Data->PlayerEquipDataModel.get() : nullptr;
  }
  void OnGridCellClicked(EquipReinforceIconScrollViewCell* cell) override { OnCellButtonClicked(cell); }
  void OnGridCellLongPressed(EquipReinforceIconScrollViewCell* cell) override {
    if (OnCellButtonLongPressedListener) OnCellButtonLongPressedListener(cell);
  }

 private:
  void SetupCell(EquipReinforceIconScrollViewCell* cell);
};

class EquipReinforceScreenView : public LudraScreenView {
 public:
  static constexpr const char* SelectMessageKey = "EquipReinforce_SelectMessage";
  EquipReinforceScreenView() = default;
  EquipReinforceScreenView(const EquipReinforceScreenView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<engine::Text> goldCost, equipSelectMessage, currentPossessionText, maxPossessionText;
  engine::Ref<LudraColorTintButton> ReinforceButton, leftEquipChangeButton, rightEquipChangeButton;
  engine::Ref<LudraImageCustom> reinforceButtonImage;
  std::string SortMenuTabPrefab = SortMenuTabPresenter::PrefabPath;
  engine::Ref<engine::Transform> SortMenuTabRoot;
  engine::Ref<EquipReinforceIconScrollView> ScrollView;
  // The animated frame behind the base panel.
  engine::Ref<FrameBackgroundView> frameBackgroundView;
  // Flicks on the base's picture change the base as the buttons do.
  engine::Ref<FlickImageDetector> flickImageDetector;

  void Initialize();
  // The cost with separators; red and the button off when the gold is short.
  void SetCost(int32_t cost, int64_t money);
  void SetReinforceButtonActive(bool active);
  bool IsReinforceButtonActive() const { return reinforceActive_; }
  void SetPossession(int32_t current, int32_t max);
  void SetChangeButtonsActive(bool active);
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();

 private:
  bool reinforceActive_ = false;
};

class EquipReinforceScreenPresenter : public LudraScreenPresenter, public IEquipSelectSaveDataReceiver {
 public:
  // The gather flights: at most this many, each this much later than the one before.
  static constexpr int32_t MaxGatherEffects = 6;
  static constexpr float GatherAddTime = 0.15f;

  ScreenName GetScreenName() const override { return ScreenName::EquipReinforceScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<EquipReinforceScreenModel>(); }
  EquipReinforceScreenModel* ScreenModel() const { return dynamic_cast<EquipReinforceScreenModel*>(Model()); }
  EquipReinforceScreenView* ScreenView() const { return dynamic_cast<EquipReinforceScreenView*>(_view.get()); }
  std::function<void()> GetTutorialBtnClickedEvent() override;

  void SetSelectedBaseEquipDataModel(std::shared_ptr<EquipmentInfoModel> data,
                                     std::vector<std::shared_ptr<EquipmentInfoModel>> equipmentList);
  void ResetScreen();
  // The selection the information screen hands back.
  void SetEquipSelectSaveData(const std::shared_ptr<EquipReinforceScreenModel>& data);
  void ReceiveEquipSelectSaveData(const std::any& data, bool isMulti) override;
  void ActivateScrollView(const SortSetting& setting);
  void EquipChangeButtonAction(int32_t n);
  // Towards the left the next base, towards the right the one before, up or down the same again.
  void OnFlick(MoveDirection direction);
  void OnReinforceButtonClicked();
  void OnBackScreen() override;
  void AndroidBack() override;

  // Idle: no request or result animation running.
  bool IsReinforcing() const { return reinforcing_; }
  // The gather flights of the last reinforcement: (path index, added flight time).
  const std::vector<std::pair<int32_t, float>>& GatherEffects() const { return gatherEffects_; }
  // The result steps run so far, by number (1–5), and the levels the gauge reported.
  const std::vector<int32_t>& RanEffectStates() const { return ranEffectStates_; }
  const std::vector<int32_t>& ReportedLevels() const { return reportedLevels_; }
  const std::shared_ptr<EquipmentInfoModel>& BeforeEquipmentInfoModel() const { return beforeEquipmentInfoModel_; }
  EquipReinforceIconScrollView* MaterialList() const { return ScreenView() ? ScreenView()->ScrollView.get() : nullptr; }
  SortMenuTabPresenter* SortMenuTab() const { return sortMenuTabPresenter_.get(); }
  // Names the rarity the high-rarity alert tests: the highest among the ordinary materials.
  static int32_t HighRarityOfMaterials(const EquipReinforceMaterialMap& materials);
  // The flight paths of the screen's code template.
  static std::vector<BezierPathScriptableObject> DemoBezierPaths();

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;

  // The gather and result effects; the base panel with its status board.
  engine::Ref<StrengthenStageEffectPresenter> stageEffectPresenter;
  engine::Ref<EquipReinforceSelectedBaseEquipPresenter> equipReinforceSelectedBaseEquipPresenter;
  // The flight paths of the gather effect, one for each of the first six materials.
  std::vector<BezierPathScriptableObject> effectBezierPathList;
  // The steps of the result animation, in their order.
  std::vector<std::function<void()>> EffectStateList;
  UpgradeStatusBoardPresenter* StatusBoard() const {
    return equipReinforceSelectedBaseEquipPresenter ? equipReinforceSelectedBaseEquipPresenter->StatusBoard() : nullptr;
  }

  bool IsNextEffectState = false;

 private:
  void OnAddCostGold(int32_t cost, std::shared_ptr<EquipmentInfoModel> base, std::shared_ptr<EquipmentInfoModel> preview);
  void OnCostGoldChanged(int32_t cost);
  void ShowPossession();
  void OpenAlert(const std::string& textKey, const std::string& text, std::function<void()> ok);
  void CheckHighRarityThenReinforce();
  void ReinforceExcute();
  engine::Steps ReinforceEnumerator();
  void OnUpgraded(const std::optional<UpgradeInfo>& info, int32_t successStatus, std::vector<std::string> materialIds);
  void PlayGatherEffect(const std::optional<UpgradeInfo>& info);
  engine::Steps ResultEnumerator();
  engine::Steps ChangeFrameEnumerator();
  void StartLimitBreakStep();
  void ExpProcessingStep();
  void OnExpSkip();
  void LevelUpResultStep();
  void LimitBreakEffectStep();
  void EffectFinishStep();
  // The panel's board of one piece (with `level` in place of its own).
  static EquipmentInfoModel AtLevel(const EquipmentInfoModel& model, int32_t level);
  void SetHeaderEnabled(bool enabled);
  void SetCommonModal(bool active);
  void OnLongPressed(EquipReinforceIconScrollViewCell* cell);
  bool LimitBreakHappened() const;

  engine::Ref<SortMenuTabPresenter> sortMenuTabPresenter_;
  engine::Ref<EquipReinforceDirector> equipReinforceDirector_;
  std::shared_ptr<EquipmentInfoModel> beforeEquipmentInfoModel_;
  std::shared_ptr<EquipmentInfoModel> newBase_;
  engine::rx::Disposable costDisposable_;
  std::vector<std::pair<int32_t, float>> gatherEffects_;
  std::vector<int32_t> ranEffectStates_, reportedLevels_;
  int32_t countCallOnExpProcessing = 0;
  bool reinforcing_ = false;
};

void RegisterEquipReinforceScreenTemplates();

}  // namespace Ludra
