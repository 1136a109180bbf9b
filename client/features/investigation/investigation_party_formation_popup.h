#pragma once
// The popup in which the player picks up to four units for one investigation and starts it: the
// list of the player's units with their investigation states, four party slots, the bonus count,
// the reward detail and the start (a confirmation, "/investigation/start", the started slot
// handed back to the top screen, the start effect, then the popup closes).
#include <functional>
#include <memory>
#include <vector>

#include "client/features/investigation/investigation_detail_view.h"
#include "client/features/investigation/investigation_party_formation_model.h"
#include "client/features/investigation/investigation_start_effect.h"
#include "client/ui/framework/popup/ludra_popup_base.h"

namespace Ludra {

// One unit of the list ("Unit<UnitId>"), or a party slot.
class InvestigationCharacterListIconScrollViewCell : public engine::MonoBehaviour {
 public:
  engine::Ref<LudraButton> _button;
  engine::Ref<engine::GameObject> _tapGuard, _away, _inParty, _notCondition, _sameCharacter;
  std::optional<InvestigationCharacterCellData> Data;
  std::function<void(InvestigationCharacterListIconScrollViewCell*)> OnClicked;
  void SetupData(const InvestigationCharacterCellData& data);
  void UpdateInvestigationStateIcon();
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
};

class InvestigationPartyFormationPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "InvestigationPartyFormationPopup";
  static constexpr float CellSize = 120.0f;
  using StartedEvent = std::function<void(const InvestigationInfo&, InvestigationDetailView*)>;

  engine::Ref<LudraButton> _startButton, _rewardDetailButton;
  engine::Ref<engine::Text> _bonusText, _conditionText;
  engine::Ref<engine::RectTransform> _listContent;
  std::vector<engine::Ref<InvestigationCharacterListIconScrollViewCell>> _slotIcons;
  engine::Ref<InvestigationStartEffect> _startEffect;

  void SetupData(InvestigationDetailView* detail) { detail_ = detail; }
  void SetInvestigationStartedEvent(StartedEvent event) { started_ = std::move(event); }
  const InvestigationPartyFormationModel& Model() const { return model_; }
  const std::vector<InvestigationCharacterCellData>& CurrentCellDataList() const { return cells_; }
  InvestigationCharacterListIconScrollViewCell* CellOf(int32_t unitId) const;
  // A new sort of the list (the sort menu's report), the choice kept.
  void OnCharacterSortSettingDataChanged(const CharacterSortSettings& settings);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnOpenBefore() override;

 private:
  void OnCellTapped(InvestigationCharacterListIconScrollViewCell* cell);
  void ShowSelectCharacters();
  void RefreshCells();
  void OnStartButton();
  void OnRewardDetailButton();
  engine::Steps StartEnumerator();
  engine::Steps StartEffectEnumerator(std::vector<int32_t> variationIds);
  InvestigationInfo Info() const { return detail_ ? detail_->InfoData : InvestigationInfo{}; }

  engine::Ref<InvestigationDetailView> detail_;
  StartedEvent started_;
  InvestigationPartyFormationModel model_;
  std::vector<InvestigationCharacterCellData> cells_;
  std::vector<engine::Ref<InvestigationCharacterListIconScrollViewCell>> cellViews_;
  bool initialized_ = false, starting_ = false;
};

void RegisterInvestigationPartyFormationPopupTemplate();

}  // namespace Ludra
