#pragma once
// The one party edit of the screens: the party as it was when the edit began, the working copy,
// the slot last touched (the swap source) and the unit or equipment chosen for it. The background
// mask is the only mark of an unsaved edit: it is shown while the working copy differs from the
// party as it began and hidden when they are equal again.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/screens/common/party/party_utility.h"
#include "engine/rx/disposable.h"

namespace Ludra {

class PartySlotRef {
 public:
  PartySlotRef(int32_t partyNo, int32_t partySlotIndex) : partyNo_(partyNo), partySlotIndex_(partySlotIndex) {}
  int32_t PartyNo() const { return partyNo_; }
  int32_t PartySlotIndex() const { return partySlotIndex_; }

 private:
  int32_t partyNo_;
  int32_t partySlotIndex_;
};

class PartyEditState {
 public:
  const std::shared_ptr<PartyInfo>& EditTargetPartyInfo() const { return _editTargetPartyInfo; }
  void SetEditTargetPartyInfo(std::shared_ptr<PartyInfo> info) { _editTargetPartyInfo = std::move(info); }

  const engine::rx::ReactiveProperty<std::shared_ptr<PartyInfo>>& EditingPartyInfo() const { return _editingPartyInfo; }
  // Stores a copy of `p` (none clears) and notifies, even when equal.
  void SetEditingPartyInfo(const PartyInfo* p);

  const std::optional<PartySlotRef>& EditPartySwapSource() const { return _editPartySwapSource; }
  // A second source while one is held is logged and used all the same; none clears quietly.
  void SetEditPartySwapSourceInfo(std::optional<PartySlotRef> source);

  const engine::rx::ReactiveProperty<std::shared_ptr<UnitModel>>& SwapDestinationUnitInfoModel() const {
    return _swapDestinationUnitInfoModel;
  }
  void SetSwapDestinationUnitInfoModel(std::shared_ptr<UnitModel> unit) {
    _swapDestinationUnitInfoModel.SetValueAndForceNotify(std::move(unit));
  }
  const engine::rx::ReactiveProperty<std::shared_ptr<EquipmentInfoModel>>& SwapDestinationEquipInfoModel() const {
    return _swapDestinationEquipInfoModel;
  }
  // None takes the slot's equipment off.
  void SetSwapDestinationEquipInfoModel(std::shared_ptr<EquipmentInfoModel> equip) {
    _swapDestinationEquipInfoModel.SetValueAndForceNotify(std::move(equip));
  }

  int32_t SelectedUnitId = 0;  // the unit whose equipment is being chosen

 private:
  std::shared_ptr<PartyInfo> _editTargetPartyInfo;
  engine::rx::ReactiveProperty<std::shared_ptr<PartyInfo>> _editingPartyInfo;
  std::optional<PartySlotRef> _editPartySwapSource;
  engine::rx::ReactiveProperty<std::shared_ptr<UnitModel>> _swapDestinationUnitInfoModel;
  engine::rx::ReactiveProperty<std::shared_ptr<EquipmentInfoModel>> _swapDestinationEquipInfoModel;
};

// One owned unit as the recommended formation weighs it.
class AutoEditUnitModel {
 public:
  explicit AutoEditUnitModel(const Ludra::UnitInfo& info);
  const Ludra::UnitInfo& UnitInfo() const { return _model->GetUnitInfo(); }
  int32_t UnitId() const { return _model->UnitId; }
  int32_t CharacterId() const { return _model->CharacterId; }
  const std::string& UnitName() const { return _model->UnitName; }
  int32_t Role() const { return _model->Role; }
  int32_t Rarity() const { return _model->Rarity; }
  // Hp + Offense + Defense + 5 × Speed, summed as integers.
  float BasicValue() const;
  // The basic value × 1.2 (five stars) or × 1.1 (four), then × 1.6 (healer) or × 1.5 (tank).
  float TotalValue() const;
  // Attacker 4, enhancer 3, tank 2, healer 1; another role is logged and gives 0.
  int32_t Priority() const;
  float DiffSquareNum = 0;
  float Deviation = 0;

 private:
  std::shared_ptr<UnitModel> _model;
};

class PartyEditManagePresenter {
 public:
  PartyEditManagePresenter() { Initialize(); }
  ~PartyEditManagePresenter() { subscriptions_.Dispose(); }
  PartyEditManagePresenter(const PartyEditManagePresenter&) = delete;
  PartyEditManagePresenter& operator=(const PartyEditManagePresenter&) = delete;

  const std::shared_ptr<PartyEditState>& Model() const { return model_; }
  // A fresh state: the edit, its target, source and destinations are dropped.
  void Initialize();
  void Bind();
  void SetEvent() {}

  // The recommended formation of `editPartyInfo` becomes the working copy.
  void AutoEdit(const PartyInfo& editPartyInfo, std::function<void()> callback);
  // The tutorial's: by rarity and level.
  void TutorialAutoEdit(const PartyInfo& editPartyInfo, std::function<void()> callback);
  // Every owned unit in list order, with its deviation (50 for all when they weigh the same).
  static std::vector<AutoEditUnitModel> CreateAutoEditUnitModelList();

 private:
  void OnEditPartyInfoChanged(const PartyInfo& party);
  void OnSetSwapDestinationUnitInfoModel(const UnitModel& unit);
  void OnSetSwapDestinationEquipInfoModelSet(const std::shared_ptr<EquipmentInfoModel>& equip);
  void RunAutoEdit(const PartyInfo& editPartyInfo, bool tutorial, std::function<void()> callback);

  std::shared_ptr<PartyEditState> model_;
  engine::rx::CompositeDisposable subscriptions_;
};

// The party edit's selection: the chosen party's index (-1 until one is chosen) and the party
// being edited (the record given, not a copy). The screens keep their selection in the edit
// state; nothing reads this yet.
class PartyEditSelectionModel {
 public:
  explicit PartyEditSelectionModel(std::shared_ptr<PartyInfo> party) : EditingPartyInfoModel(std::move(party)) {}
  int32_t SelectedPartyIndex = -1;
  PartyModel EditingPartyInfoModel;
};

// The view beside the edit manager; it has no behaviour of its own.
class PartyEditManageView {};

// Installs the edit manager's factory in the screen manager and the sorter's reader (once per run).
void InstallPartyEdit();

}  // namespace Ludra
