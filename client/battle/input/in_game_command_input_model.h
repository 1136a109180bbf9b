#pragma once
// What command input knows of one battle: the player-side units in party order, the unit being
// commanded, this turn's commands, last turn's commands (the defaults) and the partners' commands.
// Every change puts a new list in place, so a list taken earlier keeps its contents.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/input/in_game_mode.h"
#include "client/battle/rules/battle_result.h"

namespace Ludra {

// What command input starts a battle with: the battle's kind, the tutorial flag and the party.
struct InGameCommandInputInitializeParam {
  InGameMode Mode = InGameMode::Unknown;
  bool IsTutorialMode = false;
  std::shared_ptr<std::vector<std::shared_ptr<PlayerBattleDataModel>>> UnitList;
};

class InGameCommandInputModel {
 public:
  using PlayerUnitList = std::vector<std::shared_ptr<PlayerBattleDataModel>>;
  using CommandList = std::shared_ptr<std::vector<CommandPtr>>;

  explicit InGameCommandInputModel(const InGameCommandInputInitializeParam& param);

  // ---- plain properties ----
  InGameMode Mode() const { return mode_; }
  void SetMode(InGameMode m) { mode_ = m; }
  bool IsTutorialMode() const { return isTutorialMode_; }
  void SetIsTutorialMode(bool v) { isTutorialMode_ = v; }
  const std::shared_ptr<PlayerUnitList>& UnitList() const { return unitList_; }
  void SetUnitList(std::shared_ptr<PlayerUnitList> l) { unitList_ = std::move(l); }
  int32_t PrevUnitIndex() const { return prevUnitIndex_; }
  void SetPrevUnitIndex(int32_t i) { prevUnitIndex_ = i; }
  int32_t CurrentUnitIndex() const { return currentUnitIndex_; }
  // Remembers the old index in PrevUnitIndex first.
  void SetCurrentUnitIndex(int32_t i);
  const CommandList& CurrentCommandList() const { return current_; }
  void SetCurrentCommandList(CommandList l) { current_ = std::move(l); }
  const CommandList& PrevCommandList() const { return prev_; }
  void SetPrevCommandList(CommandList l) { prev_ = std::move(l); }
  const CommandList& ReceivedCommandList() const { return received_; }
  void SetReceivedCommandList(CommandList l) { received_ = std::move(l); }
  const UnitPtr& CurrentTargetCursorBattleData() const { return targetCursor_; }
  void SetCurrentTargetCursorBattleData(UnitPtr u) { targetCursor_ = std::move(u); }
  const std::string& OverdriveButtonClickViceCache() const { return overdriveVoice_; }
  void SetOverdriveButtonClickViceCache(std::string cue) { overdriveVoice_ = std::move(cue); }

  // ---- derived, computed on each read ----
  bool IsMultiMode() const { return mode_ == InGameMode::Multi; }
  std::shared_ptr<PlayerBattleDataModel> CurrentUnit() const;
  PlayerUnitList MyUnitList() const;
  PlayerUnitList OtherUnitList() const;
  PlayerUnitList ArriveUnitList() const;
  PlayerUnitList MyDeadOrKnockedOutUnitList() const;
  int32_t FirstUnitIndex() const;
  int32_t LastUnitIndex() const;
  bool IsAllMyUnitUncontrollbale() const;
  bool IsBuddyExit() const;
  std::vector<CommandPtr> CurrentMyUnitCommandList() const;
  PlayerUnitList UnselectMyUnitList() const;
  PlayerUnitList UnselectOtherUnitList() const;
  std::vector<int32_t> UnselectMyIndexList() const;

  // ---- operations ----
  void CurrentCommandRegister(const CommandPtr& command) { current_ = Registered(current_, command); }
  void PrevCommandRegister(const CommandPtr& command) { prev_ = Registered(prev_, command); }
  void ReceivedCommandRegister(const CommandPtr& command) { received_ = Registered(received_, command); }
  void CancelMyCommandData();
  void RefreshCommandList();
  void RefreshPrevCommandToAttack();
  bool IsMyUnitCommandSelected() const;
  void SwitchFirstIndex();
  void SwitchNextIndex();
  void SwitchPrevIndex();
  void SwitchToUnselectIndex();
  void SwitchIndexWithUnit(const UnitPtr& unit);

  // Whether the list holds a command of the unit (units compared by unique id).
  static bool HasCommandOf(const CommandList& list, const BaseUnitBattleDataModel& unit);

 private:
  static CommandList Registered(const CommandList& list, const CommandPtr& command);
  static CommandList Empty() { return std::make_shared<std::vector<CommandPtr>>(); }
  int32_t UnitCount() const { return unitList_ ? static_cast<int32_t>(unitList_->size()) : 0; }
  bool Commandable(int32_t index) const;
  void RegisterUncontrollable(const std::shared_ptr<PlayerBattleDataModel>& unit);
  std::shared_ptr<PlayerBattleDataModel> FindPlayer(const UnitPtr& unit) const;

  InGameMode mode_ = InGameMode::Unknown;
  bool isTutorialMode_ = false;
  int32_t prevUnitIndex_ = 0;
  int32_t currentUnitIndex_ = 0;
  std::shared_ptr<PlayerUnitList> unitList_;
  CommandList received_, current_, prev_;
  UnitPtr targetCursor_;
  std::string overdriveVoice_;
};

}  // namespace Ludra
