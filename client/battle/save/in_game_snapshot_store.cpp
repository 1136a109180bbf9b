/*
 * Moves the battle snapshot between its typed form and the in-game save, with JSON as the bridge.
 * Write converts the typed record and replaces the stored one; Read reloads the save first and
 * then decodes it, while Current decodes what is already in memory. Read and Current share Decode
 * and turn its JsonError into an outcome or an empty optional.
 */
#include "client/battle/save/in_game_snapshot.h"
#include "client/data/user/in_game_save.h"
#include "client/data/user/local_save_data.h"
#include "engine/json.h"
#include "engine/log.h"

namespace Ludra {

namespace {

InGameReturnSaveData Stored(const InGameSnapshot& s) {
  // The two forms share every key, so the typed record converts by value.
  InGameReturnSaveData out;
  // Both roots are filled even for a default snapshot. A conversion that throws does so before
  // Write reaches ReplaceSaveData, so the old record stays.
  engine::json::FromValue(engine::json::ToValue(s.ReturnData), out.ReturnData.emplace());
  engine::json::FromValue(engine::json::ToValue(s.PersonalData), out.ReturnPersonalData.emplace());
  return out;
}

}  // namespace

InGameSnapshot InGameSnapshotStore::Decode(const std::string& rowJson) {
  auto value = engine::json::Parse(rowJson);
  // {} decodes to a default snapshot, but [] must stop here, because get_object below needs an
  // object.
  if (!value.is_object()) throw engine::json::JsonError("JSON field '$': expected an object");
  InGameSnapshot out;
  const auto& o = value.get_object();
  if (auto* r = o.if_contains("_returnData")) engine::json::FromValue(*r, out.ReturnData, "$._returnData");
  if (auto* p = o.if_contains("_returnPersonalData")) engine::json::FromValue(*p, out.PersonalData, "$._returnPersonalData");
  return out;
}

void InGameSnapshotStore::Write(const InGameSnapshot& snapshot) {
  InGameSaveWriter::ReplaceSaveData(Stored(snapshot), std::nullopt);
}

InGameSnapshotReadOutcome InGameSnapshotStore::Read(InGameSnapshot* out, std::string* message) {
  switch (InGameSaveReader::LoadForResume(message)) {
    case InGameSaveReadOutcome::Altered: return InGameSnapshotReadOutcome::Altered;
    case InGameSaveReadOutcome::Unreadable: return InGameSnapshotReadOutcome::Unreadable;
    case InGameSaveReadOutcome::Read: break;
  }
  try {
    auto decoded = Decode(engine::json::ToJson(LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData));
    // Assigned only after the whole decode, so a failure leaves the caller's snapshot as it was; a
    // null out makes this a pure check.
    if (out) *out = std::move(decoded);
    return InGameSnapshotReadOutcome::Read;
  } catch (const engine::json::JsonError& e) {
    engine::Debug::LogError(std::string("InGameSaveData Load Error : ") + e.what());
    if (message) *message = e.what();
    return InGameSnapshotReadOutcome::Altered;
  }
}

std::optional<InGameSnapshot> InGameSnapshotStore::Current() {
  try {
    return Decode(engine::json::ToJson(LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData));
  } catch (const engine::json::JsonError&) {
    return std::nullopt;
  }
}

bool InGameSnapshotStore::ShouldReturnInGame() { return LudraLocalInGameSaveManager::ShouldReturnInGame(); }

void InGameSnapshotStore::Delete() { LudraLocalInGameSaveManager::DeleteSaveData(); }

}  // namespace Ludra
