// Bytes as the stored value of the battle record row, read back as a resume reads it and, when
// they read, applied to a small battle that then decides one turn. The row goes through the
// save record's own reader in memory (the save files' checks have their own tests), so an input
// costs no file and a run leaves nothing behind. Seeds: ludra-fuzz-seeds' battle/ (the stored
// rows of a battle played turn by turn).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/save/in_game_snapshot.h"
#include "client/data/user/in_game_save_records.records.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/test_world.h"
#include "fuzz/battle_fixture.h"
#include "sdk/keystore/keystore.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace {

using namespace Ludra;

engine::TestWorld* world = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  world = new engine::TestWorld(engine::EngineOptions{});
  // The world's data folder (the master file) goes when the run ends.
  std::atexit([] { delete world; });
  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  fuzzing::WriteExampleMaster();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string value(reinterpret_cast<const char*>(data), size);
  // As a resume reads it: the row into the save record, the record into the battle's types.
  InGameSnapshot snapshot;
  try {
    auto stored = engine::json::FromJson<InGameReturnSaveData>(value);
    snapshot = InGameSnapshotStore::Decode(engine::json::ToJson(stored));
  } catch (const engine::json::JsonError&) {
    return 0;
  }
  snapshot.PersonalData.ShouldReturn = true;
  auto model = fuzzing::ExampleBattle();
  model->ReturnSnapshot = snapshot;
  model->IsTutorial = true;  // nothing written back
  InGameRandomSingleton::Instance()->SetUp(1);
  auto* object = engine::GameObject::Create("InGameProgressPresenter");
  auto* presenter = object->AddComponent<InGameProgressBasePresenter>();
  InGameSoloBattle::Initialize(presenter, RecordingInGameSeams(std::make_shared<SeamRecorder>()), model);
  InGameSoloBattle::Start(presenter);
  world->TickUntil([&] { return !model->Turns.empty() || !model->Result.empty(); }, 200);
  engine::Object::DestroyImmediate(object);
  return 0;
}
