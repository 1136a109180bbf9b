#pragma once
// The popup in which the player picks up to four units for one investigation and starts it: the
// list of the player's units with their investigation states, four party slots, the bonus count,
// the reward detail and the start (a confirmation, "/investigation/start", the started slot
// handed back to the top screen, the start effect, then the popup closes).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/features/investigation/investigation_detail_view.h"
#include "client/features/investigation/investigation_party_formation_model.h"
#include "client/features/investigation/investigation_start_effect.h"
#include "client/screens/common/character/character_status_views.h"
#include "client/screens/common/icons/character_list_cell_icon.h"
#include "client/screens/common/sort/sort_menu_tab.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/scroll/ludra_resource_manage_scroll_view.h"

namespace Ludra {

// One unit of the list ("Unit<UnitId>"), or a party slot: the unit's character icon with the
// investigation's five state marks over it.
class InvestigationCharacterListIconScrollViewCell
    : public CharacterIconCellBase<ScrollView::LudraResourceManageScrollViewCell<InvestigationCharacterCellData>> {
  using Base = CharacterIconCellBase<ScrollView::LudraResourceManageScrollViewCell<InvestigationCharacterCellData>>;

 public:
  InvestigationCharacterListIconScrollViewCell() = default;
  InvestigationCharacterListIconScrollViewCell(const InvestigationCharacterListIconScrollViewCell& o)
      : Base(o), _tapGuard(o._tapGuard), _away(o._away), _inParty(o._inParty), _notCondition(o._notCondition),
        _sameCharacter(o._sameCharacter) {}
  engine::Ref<engine::GameObject> _tapGuard, _away, _inParty, _notCondition, _sameCharacter;
  std::function<void(InvestigationCharacterListIconScrollViewCell*)> OnClicked, OnLongPressed, OnReleased;
  // The icon (level, rarity, image, marks, the sorted value, grey-out, event bonus) and the state marks.
  void SetupData(const InvestigationCharacterCellData& data) override;
  // A party slot's light set-up: level, rarity and image only, no marks.
  void MinimumSetupData(const InvestigationCharacterCellData& data);
  void UpdateInvestigationStateIcon();
  void SetTapGuardActive(bool active) { SetStateActive(_tapGuard, active); }
  void SetInvestigationProcessActive(bool active) { SetStateActive(_away, active); }
  void SetInvestigationEditActive(bool active) { SetStateActive(_inParty, active); }
  void SetInvestigationNotConditionActive(bool active) { SetStateActive(_notCondition, active); }
  void SetInvestigationSameSelectActive(bool active) { SetStateActive(_sameCharacter, active); }
  // A greyed unit of the strengthen list (limit break and level at their maximum) and a unit
  // marked as another of an edited character take no tap; long presses and releases always pass.
  void OnIconButtonClicked() override;
  void OnIconButtonLongPressed() override;
  void OnIconButtonUp() override;
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // The icon sized to the cell.
  void OnAwake() override;
  bool IsIconFirst() const override { return true; }

 private:
  // Each mark is optional in the layout.
  static void SetStateActive(const engine::Ref<engine::GameObject>& state, bool active);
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
  InvestigationPartyFormationCharaIconList(const InvestigationPartyFormationCharaIconList& o)
      : Base(o), _sortMenuTab(o._sortMenuTab) {}

  // The listeners cleared, the investigation's allowed units kept, then the sort tab set up for
  // characters over this popup: it reports the settings kept on the device at once (the list is
  // built then) and again after every change by the player. Without a tab the list is built for
  // the default sort (by level, highest first).
  void InitScrollListView(std::vector<int32_t> availableUnitIdList);
  // A sort report: the list rebuilt (fresh entries; the not-found text for none) and the
  // selection put back by the update.
  void OnCharacterSortSettingDataChanged(const CharacterSortSettings& settings);
  void RemapReferences(const engine::CloneMap& map) override;
  bool IsNotFoundShown() const { return NotFoundView && NotFoundView->gameObject()->activeSelf(); }

  engine::Ref<SortMenuTabPresenter> _sortMenuTab;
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
  void OnHostAwake() override;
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
  engine::Ref<CharacterMiniStatusView> _unitStatus;
  // The rectangle the status view is placed in (its parent).
  engine::Ref<engine::RectTransform> _canvasRectTransform;
  // Where the list's sort tab is made at the first opening.
  engine::Ref<engine::Transform> _sortMenuTabRoot;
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
  // The unit's mini status at a point of the canvas rectangle: its corner at (x − 0.9 × width,
  // y + 0.5 × height) of the status view.
  void OpenUnitStatus(const UnitModel& unit, float x, float y);
  // The pointer's place in the canvas rectangle (through the canvas's camera); nullopt when it
  // misses the rectangle's plane.
  std::optional<engine::Vector2> PointerInCanvas(engine::Vector2 screenPoint) const;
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
