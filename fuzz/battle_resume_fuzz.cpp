// Bytes as the stored value of the battle record row, read back as a resume does and, when they
// read, applied to a small battle that then decides one turn. The battle is the simulator's
// example (its master tables built once at start-up).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/local_save_data.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using namespace Ludra;

engine::TestWorld* world = nullptr;

std::shared_ptr<PlayerBattleDataModel> Player(int32_t id, int32_t hp, int32_t speed, bool first) {
  auto m = std::make_shared<UnitModel>();
  m->UnitId = id;
  m->Hp = hp;
  m->Offense = 500;
  m->Defense = 250;
  m->Speed = speed;
  m->HateLimit = 100;
  m->OverdriveLevel = 1;
  return PlayerBattleDataModel::Create(true, true, first, "P1", m, nullptr, 0, 0, {});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  world = new engine::TestWorld(engine::EngineOptions{});
  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  std::vector<mdbuild::MasterTable> tables;
  for (const auto& e : std::filesystem::directory_iterator(LUDRA_EXAMPLE_MASTER_DIR)) tables.push_back(mdbuild::ReadTable(e.path().string()));
  mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string value(reinterpret_cast<const char*>(data), size);
  // Fresh files each time (the last input's row may not read), then the row is written as the
  // save layer writes it (after a read of both roots) and read afresh.
  LudraLocalInGameSaveManager::ForceDeleteSaveDataFile();
  LudraLocalInGameSaveManager::LocalData();
  LudraLocalInGameSaveManager::WorldRaidResumeData();
  LudraLocalInGameSaveManager::Instance()->WriteRows({{"_inGameReturnSaveData", value}});
  LudraLocalInGameSaveManager::RemoveInstance();
  InGameSnapshot snapshot;
  if (InGameSnapshotStore::Read(&snapshot) != InGameSnapshotReadOutcome::Read) {
    LudraLocalInGameSaveManager::RemoveInstance();
    return 0;
  }
  snapshot.PersonalData.ShouldReturn = true;
  auto model = std::make_shared<InGameBattleModel>();
  model->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
      InGameCommandInputModel::PlayerUnitList{Player(101, 4000, 120, true), Player(102, 5200, 95, false), Player(103, 3600, 140, false)});
  model->Waves = {{{{1, 1, 1, 1, 0}, {1, 1, 2, 0, 0}}, false}, {{{2, 1, 1, 2, 0}}, true}};
  model->ReturnSnapshot = snapshot;
  model->IsTutorial = true;  // nothing written back: each input starts from its own row
  InGameRandomSingleton::Instance()->SetUp(1);
  auto* object = engine::GameObject::Create("InGameProgressPresenter");
  auto* presenter = object->AddComponent<InGameProgressBasePresenter>();
  InGameSoloBattle::Initialize(presenter, InGameSeams::Recording(std::make_shared<SeamRecorder>()), model);
  InGameSoloBattle::Start(presenter);
  world->TickUntil([&] { return !model->Turns.empty() || !model->Result.empty(); }, 200);
  engine::Object::DestroyImmediate(object);
  LudraLocalInGameSaveManager::RemoveInstance();
  return 0;
}
