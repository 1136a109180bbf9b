// The local notifications' cost to a running game: the frames of a world holding the
// notification manager (three investigations out, a raid in its battle phase with four windows)
// and its once-a-second check run every frame, beside the frame of 10,000 empty behaviours and
// the empty world's frame of the same run, against which the manager's share is read.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/platform/local_push_manager.h"
#include "client/net/messages/investigation.records.h"
#include "client/net/messages/shared_record_services.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using Ludra::master_testing::Row;
using Ludra::master_testing::S;
using Ludra::master_testing::TableOf;

constexpr int32_t kPlatformBenchNow = 1'700'000'000;

// A world whose notification manager has every input of its check.
struct LocalPushBenchWorld {
  engine::TestWorld world;
  LocalPushBenchWorld() {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    Ludra::MasterDataEnvironment::Reset();
    std::vector<Row> opens;
    const std::vector<std::string> windows = {"00:00:00", "06:00:00", "12:00:00", "18:00:00"};
    for (size_t i = 0; i < windows.size(); ++i)
      opens.push_back({{"raid_open_mana_id", S(500 + static_cast<int>(i))},
                       {"raid_id", "1"},
                       {"open_id", S(i + 1)},
                       {"open_time", windows[i]},
                       {"close_time", "23:59:59"}});
    Ludra::mdbuild::WriteMasterFile(
        {TableOf<Ludra::MasterPlayerLevel>({{{"level", "5"}, {"stamina_max", "100"}, {"stamina_recover_time", "300"}}}),
         TableOf<Ludra::MasterRaidEvent>({{{"raid_id", "1"},
                                           {"raid_BP_recavery_time", "600"},
                                           {"raid_start_date", S(kPlatformBenchNow - 3600)},
                                           {"raid_end_date", S(kPlatformBenchNow + 86400 * 3)},
                                           {"raid_display_date", S(kPlatformBenchNow + 86400 * 4)}}}),
         TableOf<Ludra::MasterRaidOpen>(opens)},
        Ludra::MasterDataDatabase::MasterDbFilePath(), Ludra::CryptDatabaseSettings::CipherKey());
    Ludra::ServerTimeUtility::ApiInfoTimeSource() = [] { return kPlatformBenchNow; };
    Ludra::ServerTimeUtility::UpdateLocalTime();
    Ludra::SharedRecordServices::CurrentServerUnixTime() = [] { return int64_t{Ludra::ServerTimeUtility::GetCurrentUnixTime()}; };
    Ludra::MasterDataDatabase::SetIsReadyFlag(true);
    auto& p = Ludra::DataManager::MutablePlayerData();
    p.PlayerInfo.Level = 5;
    p.PlayerInfo.Stamina = 30;
    p.PlayerInfo.StaminaUpdateTime = kPlatformBenchNow;
    p.PlayerInfo.BP = 6;
    p.PlayerInfo.BPUpdateTime = kPlatformBenchNow;
    Ludra::ResponseInvestigationTop::SetInvestigationReturnTime({600, 1800, 3600});
    Ludra::LocalPushDefinition::SetRaidOpenLocalId(std::vector<int32_t>{500, 501, 502, 503});
    auto* manager = Ludra::LocalPushManager::Instance();
    manager->Initialize();
    manager->SetStaminaRecoveryPushSchedule();
    manager->SetAPRecoveryPushSchedule();
    manager->SetRaidStartPushSchedule();
    manager->SetRaidOpenPushSchedule();
    manager->SetInvestigationPushSchedule();
    world.Ticks(2);
  }
};

// The frame at 60 frames a second: the check runs about every sixtieth frame.
void BM_LocalPushManagerFrame(benchmark::State& state) {
  LocalPushBenchWorld w;
  for (auto _ : state) w.world.Tick();
}
BENCHMARK(BM_LocalPushManagerFrame)->Unit(benchmark::kMicrosecond);

// A frame of more than a second: every frame runs the five checks.
void BM_LocalPushManagerCheckEveryFrame(benchmark::State& state) {
  LocalPushBenchWorld w;
  engine::Time::SetMaximumDeltaTime(2.0f);  // a frame time is capped at a third of a second otherwise
  for (auto _ : state) w.world.Tick(1.05);
}
BENCHMARK(BM_LocalPushManagerCheckEveryFrame)->Unit(benchmark::kMicrosecond);

class PlatformBenchEmpty : public engine::MonoBehaviour {
 public:
  void Update() override {}
};

// As bench/screens measures it: the yardstick of a busy frame.
void BM_FrameWith10kBehaviours(benchmark::State& state) {
  engine::TestWorld w;
  for (int i = 0; i < 10000; ++i) engine::GameObject::Create("b")->AddComponent<PlatformBenchEmpty>();
  w.Ticks(2);
  for (auto _ : state) w.Tick();
}
BENCHMARK(BM_FrameWith10kBehaviours)->Unit(benchmark::kMicrosecond);

void BM_EmptyWorldFrame(benchmark::State& state) {
  engine::TestWorld w;
  w.Ticks(2);
  for (auto _ : state) w.Tick();
}
BENCHMARK(BM_EmptyWorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
