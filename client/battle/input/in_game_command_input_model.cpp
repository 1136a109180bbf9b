/*
 * Holds the state of choosing commands for a party: the units, the index of the unit being
 * commanded, and separate lists of received, current and previous commands. Registered and
 * CancelMyCommandData build a fresh list instead of editing the old one, so whoever still holds
 * the old list sees no change. The refresh methods turn the finished round's commands into the
 * previous list and start the others empty. The Switch methods move the index, mostly by walking
 * it over units that Commandable turns down.
 */
#include "client/battle/input/in_game_command_input_model.h"

#include <algorithm>

#include "client/core/log/logger_manager.h"

namespace Ludra {

InGameCommandInputModel::InGameCommandInputModel(const InGameCommandInputInitializeParam& param)
    : mode_(param.Mode), isTutorialMode_(param.IsTutorialMode),
      unitList_(param.UnitList ? param.UnitList : std::make_shared<PlayerUnitList>()), received_(Empty()), current_(Empty()),
      prev_(Empty()) {
  // Each unit under my control starts with an attack as its previous command; the units of others
  // get none here.
  for (const auto& u : *unitList_)
    if (u->IsMyControlUnit) PrevCommandRegister(std::make_shared<InGameCommandData>(u, CommandMode::Attack));
}

// The index is not checked here; CurrentUnit answers null for one out of range. The walks below
// come through here at every step, so prevUnitIndex_ is the last index stepped on: going from 0
// over a fallen unit at 1 to 2 leaves it at 1.
void InGameCommandInputModel::SetCurrentUnitIndex(int32_t i) {
  prevUnitIndex_ = currentUnitIndex_;
  currentUnitIndex_ = i;
}

// Returns a new list with at most one command for the given command's unit, the new one at the
// end: [A, B] with a new A gives [B, A]. Commands without BattleData match nothing and are kept. A
// null list counts as empty.
InGameCommandInputModel::CommandList InGameCommandInputModel::Registered(const CommandList& list, const CommandPtr& command) {
  auto next = Empty();
  if (list)
    for (const auto& c : *list)
      if (!(c->BattleData && command->BattleData && c->BattleData->UniqueUnitId() == command->BattleData->UniqueUnitId()))
        next->push_back(c);
  next->push_back(command);
  return next;
}

bool InGameCommandInputModel::HasCommandOf(const CommandList& list, const BaseUnitBattleDataModel& unit) {
  if (!list) return false;
  return std::any_of(list->begin(), list->end(),
                     [&](const CommandPtr& c) { return c->BattleData && c->BattleData->UniqueUnitId() == unit.UniqueUnitId(); });
}

std::shared_ptr<PlayerBattleDataModel> InGameCommandInputModel::CurrentUnit() const {
  if (currentUnitIndex_ < 0 || currentUnitIndex_ >= UnitCount()) return nullptr;
  return (*unitList_)[currentUnitIndex_];
}

namespace {
// Keeps the order of the unit list, which the index searches below rely on.
template <class Pred>
InGameCommandInputModel::PlayerUnitList Filter(const InGameCommandInputModel::PlayerUnitList& all, Pred pred) {
  InGameCommandInputModel::PlayerUnitList out;
  for (const auto& u : all)
    if (pred(*u)) out.push_back(u);
  return out;
}
}  // namespace

InGameCommandInputModel::PlayerUnitList InGameCommandInputModel::MyUnitList() const {
  return Filter(*unitList_, [](const PlayerBattleDataModel& u) { return u.IsMyControlUnit; });
}
InGameCommandInputModel::PlayerUnitList InGameCommandInputModel::OtherUnitList() const {
  return Filter(*unitList_, [](const PlayerBattleDataModel& u) { return !u.IsMyControlUnit; });
}
InGameCommandInputModel::PlayerUnitList InGameCommandInputModel::ArriveUnitList() const {
  return Filter(*unitList_, [](const PlayerBattleDataModel& u) { return !u.IsDeadOrKnockedOut(); });
}
InGameCommandInputModel::PlayerUnitList InGameCommandInputModel::MyDeadOrKnockedOutUnitList() const {
  return Filter(*unitList_, [](const PlayerBattleDataModel& u) { return u.IsMyControlUnit && u.IsDeadOrKnockedOut(); });
}
// Uncontrollable units are not left out, so one without a command is still listed although
// Commandable refuses it.
InGameCommandInputModel::PlayerUnitList InGameCommandInputModel::UnselectMyUnitList() const {
  return Filter(*unitList_, [this](const PlayerBattleDataModel& u) {
    return u.IsMyControlUnit && !u.IsDeadOrKnockedOut() && !HasCommandOf(current_, u);
  });
}
InGameCommandInputModel::PlayerUnitList InGameCommandInputModel::UnselectOtherUnitList() const {
  return Filter(*unitList_, [this](const PlayerBattleDataModel& u) {
    return !u.IsMyControlUnit && !u.IsDeadOrKnockedOut() && !HasCommandOf(current_, u);
  });
}

// Turns the units back into positions in the full list, since the current index counts partners'
// units too. The result is in ascending order.
std::vector<int32_t> InGameCommandInputModel::UnselectMyIndexList() const {
  std::vector<int32_t> out;
  for (const auto& u : UnselectMyUnitList())
    for (int32_t i = 0; i < UnitCount(); ++i)
      if ((*unitList_)[i]->UniqueUnitId() == u->UniqueUnitId()) {
        out.push_back(i);
        break;
      }
  return out;
}

// The index must be in range; callers check it first.
bool InGameCommandInputModel::Commandable(int32_t index) const {
  const auto& u = (*unitList_)[index];
  return u->IsMyControlUnit && !u->IsDeadOrKnockedOut() && !u->IsUncontrollable();
}

int32_t InGameCommandInputModel::FirstUnitIndex() const {
  for (int32_t i = 0; i < UnitCount(); ++i)
    if (Commandable(i)) return i;
  return -1;
}
int32_t InGameCommandInputModel::LastUnitIndex() const {
  for (int32_t i = UnitCount() - 1; i >= 0; --i)
    if (Commandable(i)) return i;
  return -1;
}

// Also true when none of the units is mine, as there is then nobody to wait for.
bool InGameCommandInputModel::IsAllMyUnitUncontrollbale() const {
  return std::all_of(unitList_->begin(), unitList_->end(),
                     [](const auto& u) { return !u->IsMyControlUnit || u->IsDead() || u->IsUncontrollable(); });
}

// True if a unit other than the current one is still standing, whoever controls it. With the index
// out of range, any standing unit will do.
bool InGameCommandInputModel::IsBuddyExit() const {
  auto current = CurrentUnit();
  for (const auto& u : ArriveUnitList())
    if (u != current) return true;
  return false;
}

std::vector<CommandPtr> InGameCommandInputModel::CurrentMyUnitCommandList() const {
  std::vector<CommandPtr> out;
  for (const auto& c : *current_) {
    if (!c->BattleData || c->BattleData->GetUnitSide() != UnitSide::Player) continue;
    const auto* p = c->BattleData->CastToPlayer();
    if (p && p->IsMyControlUnit) out.push_back(c);
  }
  return out;
}

// Keeps only the commands marked as others'; the rest go, including those registered for my
// uncontrollable units.
void InGameCommandInputModel::CancelMyCommandData() {
  auto next = Empty();
  for (const auto& c : *current_)
    if (c->IsOthersCommand) next->push_back(c);
  current_ = next;
}

// The command is made without a mode. It also goes into the current list for a unit of mine, so
// that IsMyUnitCommandSelected counts the unit as done instead of waiting for input it cannot
// take.
void InGameCommandInputModel::RegisterUncontrollable(const std::shared_ptr<PlayerBattleDataModel>& unit) {
  PrevCommandRegister(std::make_shared<InGameCommandData>(unit));
  if (unit->IsMyControlUnit) CurrentCommandRegister(std::make_shared<InGameCommandData>(unit));
}

// Matches by object, not by id, and gives back the pointer in its player type, which
// RegisterUncontrollable needs.
std::shared_ptr<PlayerBattleDataModel> InGameCommandInputModel::FindPlayer(const UnitPtr& unit) const {
  for (const auto& u : *unitList_)
    if (u == unit) return u;
  return nullptr;
}

// Carries the current commands over into the previous list for the next round. Say A has a normal
// command, B one of another type, and C, a unit of mine, is uncontrollable: the previous list gets
// A's command, an attack for B and C's modeless command, and the current list holds only C's.
void InGameCommandInputModel::RefreshCommandList() {
  // The old list is held here because current_ is replaced next and is filled again inside the
  // loop.
  auto old = current_;
  received_ = Empty();
  current_ = Empty();
  prev_ = Empty();
  // With no commands to carry over, only the uncontrollable units are given one.
  if (!old || old->empty()) {
    for (const auto& u : *unitList_)
      if (u->IsUncontrollable()) RegisterUncontrollable(u);
    return;
  }
  for (const auto& c : *old) {
    const auto& unit = c->BattleData;
    if (!unit) continue;
    if (unit->GetUnitSide() == UnitSide::Enemy) {
      PrevCommandRegister(c);
    } else if (unit->IsUncontrollable()) {
      auto player = FindPlayer(unit);
      if (player) {
        RegisterUncontrollable(player);
      } else {
        // The unit acted but is not in the unit list, so the two steps of RegisterUncontrollable
        // are repeated here with the pointer at hand.
        PrevCommandRegister(std::make_shared<InGameCommandData>(unit));
        const auto* p = unit->CastToPlayer();
        if (p && p->IsMyControlUnit) CurrentCommandRegister(std::make_shared<InGameCommandData>(unit));
      }
    } else if (c->CommandType != CommandTypeEnum::Normal) {
      // Only normal commands are carried over as they are; any other type falls back to an attack.
      PrevCommandRegister(std::make_shared<InGameCommandData>(unit, CommandMode::Attack));
    } else {
      PrevCommandRegister(c);
    }
  }
}

// Starts over without looking at the old commands. Unlike the constructor, it gives a previous
// command to every unit in the list, not just to mine.
void InGameCommandInputModel::RefreshPrevCommandToAttack() {
  if (received_ && !received_->empty())
    LudraLoggerManager::LogWarning("InGameCommandInputModel",
                                   "RefreshPrevCommandToAttack: received commands dropped after a wipe-out");
  received_ = Empty();
  current_ = Empty();
  prev_ = Empty();
  for (const auto& u : *unitList_) {
    if (u->IsUncontrollable())
      RegisterUncontrollable(u);
    else
      PrevCommandRegister(std::make_shared<InGameCommandData>(u, CommandMode::Attack));
  }
}

// Dead units and those of others are not waited for, so a party with no living unit of mine counts
// as selected.
bool InGameCommandInputModel::IsMyUnitCommandSelected() const {
  return std::all_of(unitList_->begin(), unitList_->end(),
                     [this](const auto& u) { return !u->IsMyControlUnit || u->IsDead() || HasCommandOf(current_, *u); });
}

void InGameCommandInputModel::SwitchFirstIndex() {
  int32_t first = FirstUnitIndex();
  if (first != -1) SetCurrentUnitIndex(first);
}

void InGameCommandInputModel::SwitchNextIndex() {
  const int32_t last = LastUnitIndex();
  if (last == -1) return;
  while (currentUnitIndex_ != last) {
    if (currentUnitIndex_ + 1 >= UnitCount()) break;
    SetCurrentUnitIndex(currentUnitIndex_ + 1);
    // A co-op partner's unit is stepped over as a fallen one is: it is never mine to command.
    if (Commandable(currentUnitIndex_)) return;
    // Reached when the walk began beyond the last commandable unit: nothing further on can match,
    // so it goes on to the wrap.
    if (currentUnitIndex_ > last) break;
  }
  SetCurrentUnitIndex(FirstUnitIndex());
}

// The mirror of SwitchNextIndex: it walks down and wraps from the first commandable unit to the
// last.
void InGameCommandInputModel::SwitchPrevIndex() {
  const int32_t first = FirstUnitIndex();
  if (first == -1) return;
  while (currentUnitIndex_ != first) {
    if (currentUnitIndex_ - 1 < 0) break;
    SetCurrentUnitIndex(currentUnitIndex_ - 1);
    if (Commandable(currentUnitIndex_)) return;
    if (currentUnitIndex_ < first) break;
  }
  SetCurrentUnitIndex(LastUnitIndex());
}

void InGameCommandInputModel::SwitchToUnselectIndex() {
  // Each pass either stops or moves by one; a unit that needs a command but can never be made
  // current (uncontrollable without its command) would otherwise keep the walk going forever.
  const int32_t bound = 2 * UnitCount() + 2;
  for (int32_t pass = 0; pass < bound; ++pass) {
    if (IsMyUnitCommandSelected()) return;
    auto unselected = UnselectMyIndexList();
    // Steps forward while a unit without a command lies ahead, otherwise starts again from 0. With
    // units 0 to 2 all mine and only 0 lacking a command, index 2 goes to 0 and stops there.
    bool later = std::any_of(unselected.begin(), unselected.end(), [this](int32_t i) { return i > currentUnitIndex_; });
    SetCurrentUnitIndex(later ? currentUnitIndex_ + 1 : 0);
    if (currentUnitIndex_ >= UnitCount()) {
      SetCurrentUnitIndex(0);
      continue;
    }
    const auto& u = (*unitList_)[currentUnitIndex_];
    if (Commandable(currentUnitIndex_) && !HasCommandOf(current_, *u)) return;
    const int32_t last = LastUnitIndex();
    // Past the last commandable unit the search gives up and rests on the first commandable one,
    // even if that one already has its command.
    if (currentUnitIndex_ > last) {
      if (last != -1) SetCurrentUnitIndex(FirstUnitIndex());
      return;
    }
  }
}

// Jumps straight to the given unit. Null, fallen or unknown units leave the index alone, but a
// partner's unit is accepted, since Commandable is not asked.
void InGameCommandInputModel::SwitchIndexWithUnit(const UnitPtr& unit) {
  if (!unit || unit->IsDeadOrKnockedOut()) return;
  for (int32_t i = 0; i < UnitCount(); ++i)
    if ((*unitList_)[i]->UniqueUnitId() == unit->UniqueUnitId()) {
      SetCurrentUnitIndex(i);
      return;
    }
}

}  // namespace Ludra
