#pragma once
// The popup in which the player picks up to four units for one investigation and starts it: the
// list of the player's units with their investigation states, four party slots, the bonus count,
// the reward detail and the start (a confirmation, "/investigation/start", the started slot
// handed back to the top screen, the start effect, then the popup closes).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/features/investigation/investigation_detail_view.h"
#include "client/features/investigation/investigation_party_formation_model.h"
#include "client/features/investigation/investigation_start_effect.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_resource_manage_scroll_view.h"

namespace Ludra {

// One unit of the list ("Unit<UnitId>"), or a party slot.
class InvestigationCharacterListIconScrollViewCell
    : public ScrollView::LudraResourceManageScrollViewCell<InvestigationCharacterCellData> {
  using Base = ScrollView::LudraResourceManageScrollViewCell<InvestigationCharacterCellData>;

 public:
  InvestigationCharacterListIconScrollViewCell() = default;
  InvestigationCharacterListIconScrollViewCell(const InvestigationCharacterListIconScrollViewCell&) = default;
  engine::Ref<LudraButton> _button;
  engine::Ref<engine::GameObject> _tapGuard, _away, _inParty, _notCondition, _sameCharacter;
  std::function<void(InvestigationCharacterListIconScrollViewCell*)> OnClicked, OnLongPressed, OnReleased;
  void SetupData(const InvestigationCharacterCellData& data) override;
  // A party slot's light set-up: the unit only, no state marks.
  void MinimumSetupData(const InvestigationCharacterCellData& data) { CellData = data; }
  void UpdateInvestigationStateIcon();
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnAwake() override;
};

// The player's units in the engine's recycling list, five to a row and clipped to the list's
// rectangle, each with its investigation state; the popup gets the cells' taps through it.
class InvestigationPartyFormationCharaIconList
    : public ScrollView::LudraResourceManageScrollView<InvestigationCharacterListIconScrollViewCell,
                                                       InvestigationCharacterCellData> {
  using Base =
      ScrollView::LudraResourceManageScrollView<InvestigationCharacterListIconScrollViewCell, InvestigationCharacterCellData>;

 public:
  using Cell = InvestigationCharacterListIconScrollViewCell;
  using CellListener = std::function<void(Cell*)>;
  InvestigationPartyFormationCharaIconList() = default;
  InvestigationPartyFormationCharaIconList(const InvestigationPartyFormationCharaIconList& o) : Base(o) {}

  // The listeners cleared, the investigation's allowed units kept, the list filled for the
  // default sort (by level, highest first) until a sort report comes.
  void InitScrollListView(std::vector<int32_t> availableUnitIdList);
  // A sort report: the list rebuilt (fresh entries) and the selection put back by the update.
  void OnCharacterSortSettingDataChanged(const CharacterSortSettings& settings);
  void SelectEditCharacter(const UnitModel& unit, bool isEdit, bool isMaxSelect);
  // Every shown cell redrawn from its entry.
  void UpdateIconState();
  void SetOnClickedListener(CellListener l) { clicked_ = std::move(l); }
  void SetOnLongPressedListener(CellListener l) { longPressed_ = std::move(l); }
  void SetOnReleasedListener(CellListener l) { released_ = std::move(l); }
  void SetSelectIconViewUpdate(std::function<void()> update) { selectIconViewUpdate_ = std::move(update); }

  std::vector<InvestigationCharacterCellData> CurrentCellDataList;
  // The pooled cells showing a unit, in list order; the one of `unitId` (null when not shown).
  std::vector<Cell*> Cells() const;
  Cell* FindCell(int32_t unitId) const;

 protected:
  void SetTheContents(Cell* cell, int32_t index, const InvestigationCharacterCellData& data) override;

 private:
  std::vector<int32_t> availableUnitIdList_;
  CellListener clicked_, longPressed_, released_;
  std::function<void()> selectIconViewUpdate_;
};

// The popup's layout: the list, the buttons, the four slots, the texts and the start effect.
class InvestigationPartyFormationPopupView : public engine::MonoBehaviour {
 public:
  InvestigationPartyFormationPopupView() = default;
  InvestigationPartyFormationPopupView(const InvestigationPartyFormationPopupView&) = default;
  engine::Ref<InvestigationPartyFormationCharaIconList> _scrollView;
  engine::Ref<LudraButton> _startButton, _cancelButton, _rewardDetailButton;
  engine::Ref<engine::Text> _bonusText, _conditionText;
  engine::Ref<engine::GameObject> _unitStatus;
  std::vector<engine::Ref<InvestigationCharacterListIconScrollViewCell>> _slotIcons;
  engine::Ref<InvestigationStartEffect> _startEffect;
  bool IsInitialize = false;

  // The members in their slots (in choice order) and the bonus for them; a slot's tap hides it
  // and hands it to `remove`.
  void ShowSelectCharacters(const std::vector<InvestigationCharacterCellData>& members,
                            std::function<void(InvestigationCharacterListIconScrollViewCell*)> remove);
  void SelectedIconAllHide();
  void SetItemBonusCount(int32_t count);
  void SetConditionDescription(const std::string& text);
  // The unit's short status beside the pressed icon (a point of the popup's rectangle).
  void OpenUnitStatus(const UnitModel& unit, float x, float y);
  void HideUnitStatus();
  // Each replaces the button's listeners by one call of `action`.
  void SetStartButton(std::function<void()> action) { SetButton(_startButton.get(), std::move(action)); }
  void SetCancelButton(std::function<void()> action) { SetButton(_cancelButton.get(), std::move(action)); }
  void SetRewardDetailButton(std::function<void()> action) { SetButton(_rewardDetailButton.get(), std::move(action)); }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnDestroy() override { IsInitialize = false; }

 private:
  static void SetButton(LudraButton* button, std::function<void()> action);
};

class InvestigationPartyFormationPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "InvestigationPartyFormationPopup";
  static constexpr float CellSize = 120.0f;
  using StartedEvent = std::function<void(const InvestigationInfo&, InvestigationDetailView*)>;

  engine::Ref<InvestigationPartyFormationPopupView> _view;

  void SetupData(InvestigationDetailView* detail) { detail_ = detail; }
  void SetInvestigationStartedEvent(StartedEvent event) { started_ = std::move(event); }
  const InvestigationPartyFormationModel& Model() const { return model_; }
  const std::vector<InvestigationCharacterCellData>& CurrentCellDataList() const;
  InvestigationCharacterListIconScrollViewCell* CellOf(int32_t unitId) const;
  // A new sort of the list (the sort menu's report), the choice kept.
  void OnCharacterSortSettingDataChanged(const CharacterSortSettings& settings);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnOpenBefore() override;
  void OnDestroy() override;

 private:
  void OnCellTapped(InvestigationCharacterListIconScrollViewCell* cell);
  // After a rebuild: the chosen members' marks on the fresh entries, then every cell redrawn.
  void CellIconViewChangeToSortFilter();
  void OnSlotRemoved(InvestigationCharacterListIconScrollViewCell* slot);
  void OnStartButton();
  void OnRewardDetailButton();
  engine::Steps StartEnumerator();
  engine::Steps StartEffectEnumerator(std::vector<int32_t> variationIds);
  InvestigationInfo Info() const { return detail_ ? detail_->InfoData : InvestigationInfo{}; }

  engine::Ref<InvestigationDetailView> detail_;
  StartedEvent started_;
  InvestigationPartyFormationModel model_;
  bool starting_ = false;
};

void RegisterInvestigationPartyFormationPopupTemplate();

}  // namespace Ludra
