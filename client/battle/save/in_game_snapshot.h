#pragma once
// The battle snapshot in the battle's own types. `InGameUnitSnapshot` makes a unit's stored entry
// from a live unit and gives it back (triggers last, once every unit of the battle exists);
// `InGameSnapshotStore` writes and reads the stored record through the in-game save, which keeps
// the unit entries as JSON: a read checks that they decode.
#include <optional>
#include <string>

#include "client/battle/rules/battle_return.h"
#include "client/battle/save/in_game_snapshot.records.h"

namespace Ludra {

struct InGameSnapshot {
  InGameSnapshotReturnData ReturnData;
  InGameSnapshotPersonalData PersonalData;
};

struct InGameUnitSnapshot {
  static InGameSavedPlayerData Create(const PlayerBattleDataModel& unit);
  static InGameSavedEnemyData Create(const EnemyBattleDataModel& unit);
  // Everything but the triggers.
  static void Apply(PlayerBattleDataModel& unit, const InGameSavedPlayerData& saved);
  static void Apply(EnemyBattleDataModel& unit, const InGameSavedEnemyData& saved);
  // Replaces the unit's triggers; the units they name are found among `players` and `enemies`.
  static void ApplyReturnTriggerData(BaseUnitBattleDataModel& unit, const InGameSavedSkillTriggerDataGroup& saved,
                                     const UnitList& players, const UnitList& enemies);
};

// How a read of the snapshot ended: only a row failing its check or content that does not decode
// (the unit entries included) is altered; any other failure leaves the data for a later try.
enum class InGameSnapshotReadOutcome { Read, Altered, Unreadable };

struct InGameSnapshotStore {
  // Makes `snapshot` the stored battle record (both roots replaced in one transaction, the world
  // raid record emptied). Nothing is written in the stored form that `Read` would not accept.
  static void Write(const InGameSnapshot& snapshot);
  // Reads both roots afresh and decodes the battle record into `out`.
  static InGameSnapshotReadOutcome Read(InGameSnapshot* out, std::string* message = nullptr);
  // The in-memory record in typed form (missing parts read as defaults); none when it does not
  // decode.
  static std::optional<InGameSnapshot> Current();
  static bool ShouldReturnInGame();
  // A battle given up or over: both files are replaced by fresh default records.
  static void Delete();
  // Decodes the stored JSON of the battle record (as the row holds it); throws
  // engine::json::JsonError when it does not decode.
  static InGameSnapshot Decode(const std::string& rowJson);
};

}  // namespace Ludra
