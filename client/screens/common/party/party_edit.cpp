/*
 * Edits a party on a working copy and keeps the original beside it for comparison. Screens call
 * the static operations, which find the current presenter and write to its state. The presenter
 * subscribes to that state: a new working copy updates the background mask, and a chosen unit or
 * piece of equipment is put into the slot recorded as the swap source. That source must be
 * recorded before the choice. The recommended formation scores the player's units, fills up to
 * four places by role and publishes the result as the new working copy. EndEditParty discards the
 * whole state.
 */
#include "client/screens/common/party/party_edit.h"

#include <algorithm>
#include <cmath>

#include "client/core/log/debug_log.h"
#include "client/data/user/data_manager.h"
#include "client/screens/background_manager.h"
#include "client/screens/ludra_scene_manager.h"

namespace Ludra {
using Zel::Common::DebugLog;

namespace {

// Returns null after logging an error when there is no presenter; the operations built on it then
// do nothing or return an empty answer.
std::shared_ptr<PartyEditManagePresenter> PartyEditCurrentPresenter() {
  auto* manager = LudraScreenManager::Instance();
  auto presenter = manager ? manager->PartyEditManagePresenter() : nullptr;
  if (!presenter) DebugLog::LogError("PartyEditSwapModel: no party edit manager is installed");
  return presenter;
}

std::shared_ptr<PartyEditState> PartyEditCurrentState() {
  auto presenter = PartyEditCurrentPresenter();
  return presenter ? presenter->Model() : nullptr;
}

// The working copy's slot at the swap source, or none.
std::optional<PartySlotInfoModel> PartyEditSourceSlot() {
  auto state = PartyEditCurrentState();
  if (!state || !state->EditPartySwapSource() || !state->EditingPartyInfo().Value()) return std::nullopt;
  const PartyModel working(state->EditingPartyInfo().Value());
  const int32_t index = state->EditPartySwapSource()->PartySlotIndex();
  const auto& slots = working.PartySlotInfoList();
  // The index was stored by a screen and the working copy may have been replaced since, so it is
  // checked against the present slots.
  if (index < 0 || index >= static_cast<int32_t>(slots.size())) return std::nullopt;
  return PartySlotInfoModel(slots[static_cast<size_t>(index)], index);
}

bool PartyEditMaskShown() {
  auto* bg = BackgroundManager::Instance();
  return bg && bg->IsMask();
}

void PartyEditSetMask(bool shown) {
  if (auto* bg = BackgroundManager::Instance()) bg->SetMask(shown);
}

}  // namespace

// ---- the state -----------------------------------------------------------------------------

void PartyEditState::SetEditingPartyInfo(const PartyInfo* p) {
  // Callers pass the address of a local or of their own argument, so the party is copied into a
  // new object that outlives the call. Null clears the working copy.
  _editingPartyInfo.SetValueAndForceNotify(p ? std::make_shared<PartyInfo>(*p) : nullptr);
}

// The new value wins in either case; passing none clears the source without an error.
void PartyEditState::SetEditPartySwapSourceInfo(std::optional<PartySlotRef> source) {
  if (source && _editPartySwapSource)
    DebugLog::LogError("PartyEditState: a swap source was recorded while another was held; the new one is used");
  _editPartySwapSource = source;
}

// ---- the manager ---------------------------------------------------------------------------

void PartyEditManagePresenter::Initialize() {
  // The order matters: subscriptions to the old state go first, then the fresh state is made, and
  // Bind attaches to that one. Unsaved edits, the comparison party and the swap source are lost
  // with the old state.
  subscriptions_.Clear();
  model_ = std::make_shared<PartyEditState>();
  Bind();
}

void PartyEditManagePresenter::Bind() {
  subscriptions_.Add(model_->EditingPartyInfo().Subscribe([this](const std::shared_ptr<PartyInfo>& p) {
    if (p) OnEditPartyInfoChanged(*p);
  }));
  subscriptions_.Add(model_->SwapDestinationUnitInfoModel().Subscribe([this](const std::shared_ptr<UnitModel>& u) {
    if (u) OnSetSwapDestinationUnitInfoModel(*u);
  }));
  // Null equipment is passed on, because it means that the slot is to be emptied; a null party or
  // unit is ignored above.
  subscriptions_.Add(model_->SwapDestinationEquipInfoModel().Subscribe(
      [this](const std::shared_ptr<EquipmentInfoModel>& e) { OnSetSwapDestinationEquipInfoModelSet(e); }));
}

// Keeps the mask up exactly while the working copy differs from the party being compared against.
// With no such party they count as different, so the mask goes up. The mask is touched just when
// its state has to change.
void PartyEditManagePresenter::OnEditPartyInfoChanged(const PartyInfo& party) {
  const bool mask = PartyEditMaskShown();
  const auto& target = model_->EditTargetPartyInfo();
  const bool equal = target && PartyUtility::IsEqualParty(party, *target);
  if (!mask && !equal) PartyEditSetMask(true);
  if (mask && equal) PartyEditSetMask(false);
}

void PartyEditManagePresenter::OnSetSwapDestinationUnitInfoModel(const UnitModel& unit) {
  const auto& source = model_->EditPartySwapSource();
  const auto& working = model_->EditingPartyInfo().Value();
  if (!source || !working) {
    DebugLog::LogError("PartyEditManagePresenter: a unit was chosen without a slot to put it in");
    return;
  }
  // Changes go into a copy, so a return below leaves the stored party as it was, and subscribers
  // are told once, with the finished party.
  PartyInfo party = *working;
  auto& slots = party.PartySlotInfoList;
  const int32_t index = source->PartySlotIndex();
  if (!slots || index < 0 || index >= static_cast<int32_t>(slots->size())) {
    DebugLog::LogError("PartyEditManagePresenter: the swap source slot " + std::to_string(index) + " is not in the party");
    return;
  }
  auto& target = (*slots)[static_cast<size_t>(index)];
  // With slots A+x and B+y and slot 0 as the source, choosing B gives B+y and A+x, while choosing
  // a new unit C gives C+x and B+y. Choosing A finds the source slot itself, and the swap changes
  // nothing.
  auto found = std::find_if(slots->begin(), slots->end(), [&](const PartySlotInfo& s) { return s.UnitId == unit.UnitId; });
  if (found != slots->end()) {
    // The unit is in the party already: it changes places with the slot's unit, each with its equipment.
    std::swap(target.UnitId, found->UnitId);
    std::swap(target.PlayerEquipmentId, found->PlayerEquipmentId);
  } else {
    target.UnitId = unit.UnitId;  // the new unit takes over the slot's equipment
  }
  model_->SetEditingPartyInfo(&party);
}

// Replaces the equipment of the source slot and leaves its unit alone; no equipment is stored as
// an empty id. Unlike the unit handler, it returns without an error entry when there is no slot to
// fill.
void PartyEditManagePresenter::OnSetSwapDestinationEquipInfoModelSet(const std::shared_ptr<EquipmentInfoModel>& equip) {
  const auto& source = model_->EditPartySwapSource();
  const auto& working = model_->EditingPartyInfo().Value();
  if (!source || !working) return;
  PartyInfo party = *working;
  const int32_t index = source->PartySlotIndex();
  if (!party.PartySlotInfoList || index < 0 || index >= static_cast<int32_t>(party.PartySlotInfoList->size())) return;
  (*party.PartySlotInfoList)[static_cast<size_t>(index)].PlayerEquipmentId = equip ? equip->UniqueEquipId() : std::string();
  model_->SetEditingPartyInfo(&party);
}

// ---- the recommended formation ---------------------------------------------------------------

AutoEditUnitModel::AutoEditUnitModel(const Ludra::UnitInfo& info) : _model(std::make_shared<UnitModel>(info)) {}

float AutoEditUnitModel::BasicValue() const {
  // Speed counts five times: Hp 1000, Offense 200, Defense 100 and Speed 50 give 1000 + 200 + 100
  // + 250 = 1550.
  const int32_t sum = _model->Hp + _model->Offense + _model->Defense + 5 * _model->Speed;
  return static_cast<float>(sum);
}

// The rarity and role factors multiply. A healer (role 4) of rarity 5 with a basic value of 1000
// scores 1000 * 1.2 * 1.6 = 1920, while an attacker of rarity 3 stays at 1000.
float AutoEditUnitModel::TotalValue() const {
  float v = BasicValue();
  if (Rarity() == 5)
    v = v * 1.2f;
  else if (Rarity() == 4)
    v = v * 1.1f;
  if (Role() == 4)
    v = v * 1.6f;
  else if (Role() == 3)
    v = v * 1.5f;
  return v;
}

// Sets the slot order, not who is picked: a higher number stands further forward. An unknown role
// gets 0 and sorts behind the healers. The sort calls this per comparison, so one such unit can
// log its error several times.
int32_t AutoEditUnitModel::Priority() const {
  switch (Role()) {
    case 1: return 4;  // attacker
    case 2: return 3;  // enhancer
    case 3: return 2;  // tank
    case 4: return 1;  // healer
    default:
      DebugLog::LogError("AutoEditUnitModel: unit " + std::to_string(UnitId()) + " has no known role (" + std::to_string(Role()) +
                         ")");
      return 0;
  }
}

// Turns each unit's total into a score relative to the player's own units: 50 is the mean and each
// standard deviation is worth 10 points. Totals of 1000 and 2000 have mean 1500 and deviation 500,
// so they score 40 and 60. It takes separate passes, because the mean must be known before the
// spread, and the spread before a score.
std::vector<AutoEditUnitModel> PartyEditManagePresenter::CreateAutoEditUnitModelList() {
  std::vector<AutoEditUnitModel> list;
  const auto& player = DataManager::PlayerData();
  if (player)
    for (const auto& info : player->UnitList) list.emplace_back(info);
  if (list.empty()) return list;  // no mean to form
  const float count = static_cast<float>(list.size());
  float sum = 0;
  for (const auto& c : list) sum += c.TotalValue();
  const float avg = sum / count;
  float squares = 0;
  for (auto& c : list) {
    const float diff = c.TotalValue() - avg;
    c.DiffSquareNum = diff * diff;
    squares += c.DiffSquareNum;
  }
  const float sd = sqrtf(squares / count);
  for (auto& c : list) {
    const float total = c.TotalValue();
    // Avoids dividing by zero when the totals do not differ, as with a single unit. The 50 given
    // here still passes the "at least 50" test of the formation rules.
    if (sd == 0 || total == avg) {
      c.Deviation = 50;
      continue;
    }
    const float d = std::fabs(total - avg) * 10.0f / sd;
    c.Deviation = total > avg ? 50 + d : 50 - d;
  }
  return list;
}

namespace {

using PartyEditPick = std::function<bool(const AutoEditUnitModel&)>;

// The first candidate of the highest deviation that `keep` accepts; none when it accepts none.
std::optional<size_t> PartyEditHighest(const std::vector<AutoEditUnitModel>& c, const PartyEditPick& keep) {
  std::optional<size_t> best;
  // The strict comparison keeps the earlier unit on a tie.
  for (size_t i = 0; i < c.size(); ++i)
    if (keep(c[i]) && (!best || c[i].Deviation > c[*best].Deviation)) best = i;
  return best;
}

// The tutorial's pick: the highest rarity, then level, then the first in list order.
std::optional<size_t> PartyEditTutorialHighest(const std::vector<AutoEditUnitModel>& c) {
  std::optional<size_t> best;
  for (size_t i = 0; i < c.size(); ++i) {
    if (!best) {
      best = i;
      continue;
    }
    const auto& a = c[i];
    const auto& b = c[*best];
    // Level counts just between equal rarities: rarity 5 at level 1 beats rarity 4 at level 80.
    if (a.Rarity() > b.Rarity() || (a.Rarity() == b.Rarity() && a.UnitInfo().Level > b.UnitInfo().Level)) best = i;
  }
  return best;
}

}  // namespace

void PartyEditManagePresenter::AutoEdit(const PartyInfo& editPartyInfo, std::function<void()> callback) {
  RunAutoEdit(editPartyInfo, false, std::move(callback));
}

void PartyEditManagePresenter::TutorialAutoEdit(const PartyInfo& editPartyInfo, std::function<void()> callback) {
  RunAutoEdit(editPartyInfo, true, std::move(callback));
}

void PartyEditManagePresenter::RunAutoEdit(const PartyInfo& editPartyInfo, bool tutorial, std::function<void()> callback) {
  // An existing comparison party is kept, so running this after other edits still compares with
  // the party as it was before them.
  if (!model_->EditTargetPartyInfo()) model_->SetEditTargetPartyInfo(std::make_shared<PartyInfo>(editPartyInfo));
  PartyInfo result = editPartyInfo;
  // Empties the slots but keeps the party's other fields, such as its name and number.
  result.PartySlotInfoList.emplace();

  auto candidates = CreateAutoEditUnitModelList();
  const auto atLeast50 = [](const AutoEditUnitModel& u) { return u.Deviation >= 50; };
  const auto nonHealer = [](const AutoEditUnitModel& u) { return u.Role() != 4; };
  const auto any = [](const AutoEditUnitModel&) { return true; };
  struct Rule {
    PartyEditPick first, fallback;
  };
  // The places are filled in this order: healer, attacker, attacker or enhancer, tank. Each first
  // choice needs a score of 50 or more; failing that, the best unit the fallback accepts is taken.
  // Later fallbacks refuse healers, so at most one healer is picked outside the tutorial. The
  // tutorial ignores these conditions and uses just the number of places.
  const Rule rules[4] = {
      {[&](const AutoEditUnitModel& u) { return u.Role() == 4 && atLeast50(u); }, any},
      {[&](const AutoEditUnitModel& u) { return u.Role() == 1 && atLeast50(u); }, nonHealer},
      {[&](const AutoEditUnitModel& u) { return (u.Role() == 1 || u.Role() == 2) && atLeast50(u); }, nonHealer},
      {[&](const AutoEditUnitModel& u) { return u.Role() == 3 && atLeast50(u); }, nonHealer},
  };
  std::vector<AutoEditUnitModel> picks;
  for (const auto& rule : rules) {
    std::optional<size_t> pick;
    if (tutorial) {
      pick = PartyEditTutorialHighest(candidates);
    } else {
      pick = PartyEditHighest(candidates, rule.first);
      if (!pick) pick = PartyEditHighest(candidates, rule.fallback);
    }
    if (!pick) continue;  // no candidate left for this place: the slot stays empty
    // The pick is copied out before the erase below shifts the candidates and makes its index
    // meaningless.
    picks.push_back(candidates[*pick]);
    const int32_t character = picks.back().CharacterId();
    // Removes the other units of the same character too, so a character cannot fill two places.
    std::erase_if(candidates, [&](const AutoEditUnitModel& u) { return u.CharacterId() == character; });
  }

  // Picking order is not slot order. Outside the tutorial, a healer, attacker, enhancer and tank
  // end up as attacker, enhancer, tank, healer, and the first one takes slot 0, the leader's. The
  // tutorial puts rarity and level ahead of role. The unit id settles what is still equal.
  std::stable_sort(picks.begin(), picks.end(), [tutorial](const AutoEditUnitModel& a, const AutoEditUnitModel& b) {
    if (tutorial) {
      if (a.Rarity() != b.Rarity()) return a.Rarity() > b.Rarity();
      if (a.UnitInfo().Level != b.UnitInfo().Level) return a.UnitInfo().Level > b.UnitInfo().Level;
    }
    if (a.Priority() != b.Priority()) return a.Priority() > b.Priority();
    if (a.Deviation != b.Deviation) return a.Deviation > b.Deviation;
    return a.UnitId() < b.UnitId();
  });

  const PartyModel before(std::make_shared<PartyInfo>(editPartyInfo));
  // Equipment follows its unit: a pick that was already in the party keeps what it had, even in
  // another slot, and a newcomer starts with none. Equipment of units that drop out is not handed
  // on.
  for (const auto& pick : picks) {
    PartySlotInfo slot;
    slot.UnitId = pick.UnitId();
    slot.PlayerEquipmentId = std::string();
    for (const auto& old : before.PartySlotInfoList())
      if (old.UnitId == pick.UnitId()) {
        slot.PlayerEquipmentId = old.PlayerEquipmentId.value_or("");
        break;
      }
    result.PartySlotInfoList->push_back(slot);
  }
  // Fills the list to its full length with empty slots, marked by unit id 0, so they come after
  // the picks. With no candidates the whole party is blank, and it is still published.
  while (result.PartySlotInfoList->size() < static_cast<size_t>(PartyConstants::PartyUnitMaxCount)) {
    PartySlotInfo empty;
    empty.UnitId = 0;
    empty.PlayerEquipmentId = std::string();
    result.PartySlotInfoList->push_back(empty);
  }
  model_->SetEditingPartyInfo(&result);
  // Runs after the working copy is stored, so the callback can read the new formation.
  if (callback) callback();
}

// ---- the static operations of the screens -------------------------------------------------------

void PartyEditSwapModel::SetEditPartyNameInfo(const PartyInfo& partyInfo, const std::string& name) {
  // The new working copy is built from the argument, not from the stored one, so the caller must
  // pass the party with its current slot edits or they are lost. If no comparison party is held,
  // the argument becomes it under its old name.
  auto state = PartyEditCurrentState();
  if (!state) return;
  if (!state->EditTargetPartyInfo()) state->SetEditTargetPartyInfo(std::make_shared<PartyInfo>(partyInfo));
  PartyInfo renamed = partyInfo;
  renamed.PartyName = name;
  state->SetEditingPartyInfo(&renamed);
}

void PartyEditSwapModel::SetEditPartySwapSourceInfo(const PartyInfo& partyInfo, int32_t slotIndex) {
  auto state = PartyEditCurrentState();
  if (!state) return;
  const auto& target = state->EditTargetPartyInfo();
  // Coming back with the same party number keeps the first original, so earlier edits still count
  // as changes; another number starts a new comparison.
  if (!target || target->PartyNo != partyInfo.PartyNo) state->SetEditTargetPartyInfo(std::make_shared<PartyInfo>(partyInfo));
  // The working copy is stored before the source, so a slot index is not recorded against the
  // previous party.
  state->SetEditingPartyInfo(&partyInfo);
  state->SetEditPartySwapSourceInfo(PartySlotRef(partyInfo.PartyNo, slotIndex));
}

// Setting the value is what triggers the change: the presenter's subscription puts the unit into
// the source slot. Without a recorded source the party stays as it is and an error is logged.
void PartyEditSwapModel::SetSwapDestinationUnitInfoModel(std::shared_ptr<UnitModel> unit) {
  if (auto state = PartyEditCurrentState()) state->SetSwapDestinationUnitInfoModel(std::move(unit));
}

void PartyEditSwapModel::SetSwapDestinationEquipInfoModel(std::shared_ptr<EquipmentInfoModel> equip) {
  if (auto state = PartyEditCurrentState()) state->SetSwapDestinationEquipInfoModel(std::move(equip));
}

std::shared_ptr<UnitModel> PartyEditSwapModel::GetEditPartySwapSourceUnitInfoModel() {
  auto slot = PartyEditSourceSlot();
  return slot ? slot->UnitInfoModel() : nullptr;
}

std::shared_ptr<EquipmentInfoModel> PartyEditSwapModel::GetEditPartySwapSourceEquipInfoModel() {
  auto slot = PartyEditSourceSlot();
  return slot ? slot->EquipmentInfoModel() : nullptr;
}

bool PartyEditSwapModel::IsLeaderEditPartySwapSourceUnit() {
  auto state = PartyEditCurrentState();
  return state && state->EditPartySwapSource() && state->EditPartySwapSource()->PartySlotIndex() == 0;
}

// False also means that there is no working copy, so it does not prove that a party is complete.
bool PartyEditSwapModel::IsBlankEditingParty() {
  auto state = PartyEditCurrentState();
  const auto& working = state ? state->EditingPartyInfo().Value() : nullptr;
  return working && PartyUtility::HasBlankSlot(*working);
}

void PartyEditSwapModel::EndEditParty() {
  // The mask is lowered by hand because the presenter ignores a null party; dropping the working
  // copy would not lower it.
  if (PartyEditMaskShown()) PartyEditSetMask(false);
  if (auto presenter = PartyEditCurrentPresenter()) presenter->Initialize();
}

void PartyEditSwapModel::AutoEdit(const PartyInfo& partyInfo, std::function<void()> callback) {
  auto presenter = PartyEditCurrentPresenter();
  if (!presenter) return;
  if (TutorialStateHelper::IsTutorialPlaying())
    presenter->TutorialAutoEdit(partyInfo, std::move(callback));
  else
    presenter->AutoEdit(partyInfo, std::move(callback));
}

// Connects party editing to the screen manager and to readers of the edited party. Both functions
// capture nothing, and the reader looks up the manager when it is called. It does so directly, so
// asking without a presenter gives null and no error entry.
void InstallPartyEdit() {
  LudraScreenManager::PartyEditManagePresenterFactory() = [] { return std::make_shared<PartyEditManagePresenter>(); };
  PartyEditSwapModel::EditPartyReader() = []() -> std::shared_ptr<PartyModel> {
    auto* manager = LudraScreenManager::Instance();
    auto presenter = manager ? manager->PartyEditManagePresenter() : nullptr;
    if (!presenter) return nullptr;
    const auto& working = presenter->Model()->EditingPartyInfo().Value();
    return working ? std::make_shared<PartyModel>(working) : nullptr;
  };
}

}  // namespace Ludra
