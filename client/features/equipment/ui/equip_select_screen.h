#pragma once
// The equipment select screen (`EquipSelectScreen`, 23): the equipment one slot of the party under
// edit is to wear. It lists every piece, shows the slot's unit with the status the choice would
// give, and hands the choice to the party edit on the decision; it sends no request. Pieces worn
// by another slot of the same party are grey and take no tap.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/features/equipment/ui/equip_icon_grid_list.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/common/character/character_image_presenter.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/sort/sort_menu_tab.h"
#include "client/screens/common/status/status_board.h"
#include "client/ui/framework/widgets/frame_background_view.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/ui/text.h"

namespace Ludra {

class EquipScreenMultiFlag : public ScreenModelBase {
 public:
  bool IsMulti = false;  // the party is edited for a co-op quest
};

struct EquipSelectIconCellData {
  explicit EquipSelectIconCellData(std::shared_ptr<EquipmentInfoModel> model) : PlayerEquipDataModel(std::move(model)) {}
  std::shared_ptr<::Ludra::EquipmentInfoModel> PlayerEquipDataModel;  // the piece
  bool IsEditTarget = false;                                          // the edited slot wears it now
  bool IsEdit = false;                                                // some slot of the edited party wears it
  bool IsSelect = false;                                              // the current choice
  int32_t SortType = 0;

  void SetSortType(int32_t v) { SortType = v; }
  void SetIsEdit(bool v) { IsEdit = v; }
  void SetIsEditTarget(bool v) { IsEditTarget = v; }
  void SetIsSelect(bool v) { IsSelect = v; }
  // Worn by another slot of the edited party: grey, no tap.
  bool IsBlocked() const { return IsEdit && !IsEditTarget; }
  static std::vector<std::shared_ptr<EquipSelectIconCellData>> CreateScrollViewCellDataList(
      const std::vector<std::shared_ptr<::Ludra::EquipmentInfoModel>>& models);
};

class EquipSelectIconScrollViewCell : public EquipIconGridCell<EquipSelectIconCellData> {
 public:
  void SetupData();
};

// The list: one cell per entry, made afresh on each activation.
class EquipSelectIconScrollView : public EquipIconGridList<EquipSelectIconScrollViewCell> {
 public:
  static constexpr const char* NotFoundKey = "Equip_NotFound";
  EquipSelectIconScrollView() = default;
  EquipSelectIconScrollView(const EquipSelectIconScrollView&) = default;
  std::function<void(EquipSelectIconScrollViewCell*)> OnIconClickedListener, OnIconLongPressedListener;

  void Activate(const std::vector<std::shared_ptr<EquipSelectIconCellData>>& rows);
  void RefreshCells();

 protected:
  const EquipmentInfoModel* PieceOf(const EquipSelectIconScrollViewCell& cell) const override {
    return cell.Data ? cell.Data->PlayerEquipDataModel.get() : nullptr;
  }
  void OnGridCellClicked(EquipSelectIconScrollViewCell* cell) override {
    if (OnIconClickedListener) OnIconClickedListener(cell);
  }
  void OnGridCellLongPressed(EquipSelectIconScrollViewCell* cell) override {
    if (OnIconLongPressedListener) OnIconLongPressedListener(cell);
  }
};

class EquipSelectScreenView : public LudraScreenView {
 public:
  static constexpr const char* TitleKey = "EquipSelect_Title";
  EquipSelectScreenView() = default;
  EquipSelectScreenView(const EquipSelectScreenView&) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  engine::Ref<EquipSelectIconScrollView> ScrollView;
  engine::Ref<LudraColorTintButton> DecisionButton;
  engine::Ref<engine::Text> equipNameText, equipPassiveSkillInfoText, equipSelectTitleText;
  // The board: the unit's values with the choice's added, its level, luck, limit breaks, gauge,
  // type and role.
  engine::Ref<StatusBoardPresenter> StatusBoard;
  // The gauge as last drawn.
  float ShownExpRatio = 0;
  engine::Ref<FrameBackgroundView> frameBackgroundView;
  // The slot's unit, made from its template under its root the first time it is needed.
  std::string characterImagePrefab = CharacterImagePresenter::PrefabPath;
  engine::Ref<engine::Transform> characterImageRoot, unitEffectRoot;
  engine::Ref<CharacterImagePresenter> characterImagePresenter;
  engine::Ref<engine::Transform> infoIconRoot;
  engine::Ref<EquipIcon> infoIcon;
  std::string equipIconPrefab;
  std::string SortMenuTabPrefab = SortMenuTabPresenter::PrefabPath;
  engine::Ref<engine::Transform> SortMenuTabRoot;

  void Initialize();
  // Nothing without a unit.
  void UpdateView(const UnitModel* unit, const EquipmentInfoModel* equipment, bool isLeader);
  void LoadCharacterImage(int32_t unitId);
  // Makes the unit effect (units above three stars have one) and calls `callback` when done.
  engine::Steps CreateUnitEffectEnumerator(std::function<void()> callback);
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  void SetActiveUnitEffect(bool isActive);
};

class EquipSelectScreenPresenter : public LudraScreenPresenter,
                                   public IEquipSelectSaveDataReceiver,
                                   public IEquipSelectScreenOpener {
 public:
  ScreenName GetScreenName() const override { return ScreenName::EquipSelectScreen; }
  std::unique_ptr<ScreenModelBase> CreateModel() override { return std::make_unique<EquipScreenMultiFlag>(); }
  EquipScreenMultiFlag* MultiFlag() const { return dynamic_cast<EquipScreenMultiFlag*>(Model()); }
  EquipSelectScreenView* SelectView() const { return dynamic_cast<EquipSelectScreenView*>(_view.get()); }
  BackgroundId GetBackgroundId() const override;

  engine::Steps OnInitialize() override;
  engine::Steps OnPrepareInEnumerator() override;
  engine::Steps OnInEnumerator() override;
  engine::Steps OnOutEnumerator() override;

  // From the party screens, before the screen prepares: the edited slot's equipment becomes the
  // first choice again.
  void ResetScreen() override;
  void SetIsMulti(bool isMulti) override;
  void SetEquipSelectSaveData(std::shared_ptr<EquipSelectIconCellData> data);
  void ReceiveEquipSelectSaveData(const std::any& data, bool isMulti) override;
  void OnEquipSortSettingDataChanged(const SortSetting& setting);
  void OnCellIconButtonClicked(EquipSelectIconScrollViewCell* cell);
  void OnCellIconButtonLongPressed(EquipSelectIconScrollViewCell* cell);
  void OnDecisionButtonClicked();
  void OnBackScreen() override;

  const std::shared_ptr<EquipSelectIconCellData>& Selected() const { return selectedIconCellData_; }
  const std::vector<std::shared_ptr<EquipSelectIconCellData>>& Entries() const { return entries_; }
  SortMenuTabPresenter* SortMenuTab() const { return sortMenuTabPresenter_.get(); }

 private:
  void UpdateBoard();
  void Select(std::shared_ptr<EquipSelectIconCellData> entry);

  std::shared_ptr<EquipSelectIconCellData> selectedIconCellData_;
  std::vector<std::shared_ptr<EquipSelectIconCellData>> entries_;
  engine::Ref<SortMenuTabPresenter> sortMenuTabPresenter_;
  bool isFirstScrollViewActivate_ = true;
};

void RegisterEquipSelectScreenTemplate();

}  // namespace Ludra
