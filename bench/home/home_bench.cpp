// A later home entry from another screen (its top data answered in process: three located
// characters, six drop items, five banners and the merchant) against the screen system's plain
// cross-fading move to an empty screen, side by side in one run, on the manual clock: the main
// thread's CPU time of each and their ratio (the home entry should cost at most 10 times the
// plain move). The frames the entry waits for its top answer are counted and left out of its
// time. A second line times the first entry from the title with its 2 s camera zoom.
// The located characters are real 3D characters: the characters' test fixture publishes two models
// (with their motion clips, faces, timelines, effects and the circle shadow) as bundles on the
// resource fixture's server, and home loads them as it loads a device's downloads; the counter
// characters says how many stood in home after the entry. The pictures home and the screens show
// (the background's two textures, the five banners, the screens' backdrop) are pictures in the
// world's resources folder, and the background's and backdrop's effects are templates, as the
// home tests' assets are. Pinned to three cores of a machine shared by eight builds (load ≈34),
// medians of five: the later entry 3.14 ms against 0.36 ms, 8.7× (1.63 ms, 5.1×, while nothing
// loaded); the first entry 13.9 ms of CPU.
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/characters3d/character/testing/character3d_fixture.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/home/home_seams.h"
#include "client/features/home/my_page_scene.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/story/player/story_templates.h"
#include "client/features/home/my_page_screen_presenter.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

using namespace Ludra;

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class PlainScreen : public LudraScreenPresenter {
 public:
  ScreenName name = ScreenName::None;
  ScreenName GetScreenName() const override { return name; }
};

void RegisterPlain(ScreenName n) {
  engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
    auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
    auto* s = go->AddComponent<PlainScreen>();
    s->name = n;
    s->_view = go->AddComponent<LudraScreenView>();
    return go;
  });
}

ResponseMypageTop BenchTop() {
  ResponseMypageTop top;
  std::vector<LocateCharacterInfo> located;
  for (int32_t unit : {101, 102, 103}) {
    LocateCharacterInfo c;
    c.UnitId = unit;
    c.Type = 1;
    c.Status = 1;
    located.push_back(c);
  }
  top.LocateInfo = located;
  std::vector<MypageDropItemInfo> drops;
  for (int32_t i = 1; i <= 6; ++i) {
    MypageDropItemInfo d;
    d.Id = i;
    d.Rarity = 1 + i % 3;
    d.DropType = 1;
    drops.push_back(d);
  }
  top.MypageDropItemList = drops;
  std::vector<BannerInfo> banners;
  for (int32_t i = 1; i <= 5; ++i) {
    BannerInfo b;
    b.BannerId = i;
    b.LinkType = 1;
    b.LinkValue = "1";
    b.ImageName = "banner_" + std::to_string(i);
    b.EndTime = 2000000000;
    banners.push_back(b);
  }
  top.BannerList = banners;
  MerchantInfo merchant;
  merchant.MerchantCharacterId = 1002;
  top.MerchantInfo = merchant;
  return top;
}

// A home world: the master rows the cast reads, the home template, a plain screen to come from,
// and services that answer the top request a frame later (counting the frames it waits).
// The resources folder of the pictures home shows.
engine::EngineOptions HomeBenchAssets() {
  namespace rt = Zel::ResourceControl::testing;
  // One folder a run, removed when the program ends.
  struct Folder {
    std::filesystem::path path = std::filesystem::temp_directory_path() / ("ludra-home-bench-" + std::to_string(::getpid()));
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  static const Folder made;
  const std::filesystem::path& folder = made.path;
  std::filesystem::remove_all(folder);
  auto picture = [&](const std::string& key, int w, int h) {
    rt::WriteAll((folder / (key + ".png")).string(), rt::MakePng(w, h));
  };
  for (int variation : {1, 2}) picture(ResourcePathUtility::GetMyPageBackgroundTexturePath(1, variation), 256, 128);
  for (int i = 1; i <= 5; ++i) picture(ResourcePathUtility::GetMyPageBannerPath("banner_" + std::to_string(i)), 440, 130);
  // The two plain screens' backdrops.
  for (const char* id : {"06", "13"}) picture(std::string("bg/screen/bg_screen_") + id, 256, 144);
  for (const std::string& effect : {ResourcePathUtility::GetMyPageBackgroundEffectPath(1), std::string("bg/effect/bg_effect_06"),
                                    std::string("bg/effect/bg_effect_13")})
    if (!engine::Templates::Has(effect))
      engine::Templates::Register(effect, [effect] { return engine::GameObject::Create(effect.substr(effect.rfind('/') + 1)); });
  engine::EngineOptions o;
  o.resources_folder = folder.string();
  return o;
}

struct HomeWorld {
  HomeWorld() {
    using character3d_testing::Character3dFixture;
    MasterDataEnvironment::Reset();
    // Units 101 and 103 wear model 10010101 (character 1001's), 102 model 10020101 (1002's).
    std::vector<mdbuild::MasterTable> tables = {
        {"master_unit",
         {"unit_id", "character_id", "variation_id", "voice_type"},
         {{"101", "1001", "10010101", "1"}, {"102", "1002", "10020101", "1"}, {"103", "1001", "10010101", "1"}}},
        {"master_mypage_background",
         {"mypage_background_id", "background_id", "priority", "start_date", "end_date"},
         {{"1", "1", "1", "0", "2147483647"}}}};
    // The fixture's characters and motions; the characters with their default units, so that the
    // merchant (1002) has a unit to wear.
    for (auto& t : Character3dFixture::Tables()) tables.push_back(std::move(t));
    tables[2] = master_testing::TableOf<MasterCharacter>(
        {{{"character_id", "1001"}, {"name", "Ria"}, {"is_friendship", "1"}, {"death_type", "3"}, {"default_unit_id", "101"}},
         {{"character_id", "1002"}, {"name", "Gald"}, {"is_friendship", "0"}, {"death_type", "4"}, {"default_unit_id", "102"}}});
    mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    characters = std::make_unique<Character3dFixture>(world.dataDir());
    for (int32_t model : {10010101, 10020101}) {
      character3d_testing::FixtureModel m;
      m.modelId = model;
      m.motions = {{1012, 1.0f}, {1032, 2.0f}, {5050, 1.0f}};
      characters->PublishModel(m);
      characters->PublishTimelines(model, 3, 1.0);
    }
    characters->PublishEffects();
    characters->PublishCircleShadow();
    engine::Screen::SetResolution(1920, 1080, true);
    // Home's talk window is the story UI, as the game's start-up registers it.
    RegisterStoryTemplates();
    RegisterMyPageScreenTemplate();
    RegisterPlain(ScreenName::PresentBoxScreen);
    RegisterPlain(ScreenName::MissionScreen);
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.TutorialStep = 1000;
    p.PlayerInfo.Level = 1;
    auto& s = HomeServices::Get();
    s.requestTop = [this](std::function<void(const ResponseMypageTop*)> answered) -> engine::Steps {
      waiting = true;
      co_yield engine::NextFrame{};
      waiting = false;
      if (answered) answered(&top);
    };
    s.downloadAssets = [](std::vector<std::string>) -> engine::Steps { co_return; };
    s.checkRestore = [](std::function<void()> done) { done(); };
    s.noticePage = [](std::function<void()> closed) { closed(); };
    s.loginBonusPopup = [](const LoginBonusInfo&, std::function<void()> closed) { closed(); };
    s.personalTutorial = [](int32_t, std::function<void()> ended) { ended(); };
  }
  ~HomeWorld() { MasterDataEnvironment::Reset(); }
  // Moves to `to` and steps frames until the move has ended; the CPU time of the frames not
  // spent waiting for the top answer goes to `cpu`, every frame to `frames`, the waiting ones to
  // `waits`.
  void Move(ScreenName to, double& cpu, int64_t& frames, int64_t& waits) {
    auto* m = LudraTransitionScreenManager::Instance();
    double start = ThreadCpuSeconds();
    m->MoveScreen(to, {.dispose = true, .loading = LoadingConst::Type::Black});
    cpu += ThreadCpuSeconds() - start;
    for (int i = 0; i < 2000 && m->IsScreenChanging(); ++i) {
      const bool wait = waiting;
      start = ThreadCpuSeconds();
      world.Tick();
      const double spent = ThreadCpuSeconds() - start;
      ++frames;
      if (wait || waiting)
        ++waits;
      else
        cpu += spent;
    }
  }
  void Settle() {
    auto* m = LudraTransitionScreenManager::Instance();
    for (int i = 0; i < 2000 && m->IsScreenChanging(); ++i) world.Tick();
    world.Ticks(3);
  }
  // Home's characters standing (their models loaded).
  int StandingCharacters() const {
    auto* home = dynamic_cast<MyPageScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
    if (!home || !home->_myPage3dCharacterGeneratePresenter) return 0;
    int n = 0;
    for (const auto& c : home->_myPage3dCharacterGeneratePresenter->Characters()) n += c ? 1 : 0;
    return n;
  }
  engine::TestWorld world{HomeBenchAssets()};
  std::unique_ptr<character3d_testing::Character3dFixture> characters;
  ResponseMypageTop top = BenchTop();
  bool waiting = false;
};

void BM_LaterHomeEntryAgainstPlainMove(benchmark::State& state) {
  HomeWorld w;
  MyPageScreenPresenter::IsFirstCameraZoomEnd() = true;  // a later entry: no first zoom
  double homeCpu = 0, plainCpu = 0, ignoredCpu = 0;
  int64_t homeFrames = 0, homeWaits = 0, plainFrames = 0, plainWaits = 0, ignoredFrames = 0, ignoredWaits = 0, rounds = 0;
  int standing = 0;
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::PresentBoxScreen,
                                                       {.dispose = true, .loading = LoadingConst::Type::Black});
  w.Settle();
  for (auto _ : state) {
    w.Move(ScreenName::MyPageScreen, homeCpu, homeFrames, homeWaits);
    state.PauseTiming();
    standing = w.StandingCharacters();
    w.world.Ticks(3);
    w.Move(ScreenName::PresentBoxScreen, ignoredCpu, ignoredFrames, ignoredWaits);
    w.world.Ticks(3);
    state.ResumeTiming();
    w.Move(ScreenName::MissionScreen, plainCpu, plainFrames, plainWaits);
    state.PauseTiming();
    w.world.Ticks(3);
    w.Move(ScreenName::PresentBoxScreen, ignoredCpu, ignoredFrames, ignoredWaits);
    w.world.Ticks(3);
    state.ResumeTiming();
    ++rounds;
  }
  const double n = static_cast<double>(rounds);
  state.counters["home_cpu_ms"] = homeCpu * 1000 / n;
  state.counters["plain_cpu_ms"] = plainCpu * 1000 / n;
  state.counters["ratio"] = plainCpu > 0 ? homeCpu / plainCpu : 0;
  state.counters["home_frames"] = static_cast<double>(homeFrames) / n;
  state.counters["home_wait_frames"] = static_cast<double>(homeWaits) / n;
  state.counters["plain_frames"] = static_cast<double>(plainFrames) / n;
  state.counters["characters"] = standing;
}
BENCHMARK(BM_LaterHomeEntryAgainstPlainMove)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first entry after start-up, from the title's screen, with its 2 s camera zoom (the move
// and the zoom's frames to its end).
void BM_FirstHomeEntryWithItsZoom(benchmark::State& state) {
  double cpu = 0;
  int64_t frames = 0, waits = 0, rounds = 0;
  for (auto _ : state) {
    HomeWorld w;
    MyPageScreenPresenter::IsFirstCameraZoomEnd() = false;
    w.Move(ScreenName::MyPageScreen, cpu, frames, waits);
    double start = ThreadCpuSeconds();
    for (int i = 0; i < 600 && !MyPageScreenPresenter::IsFirstCameraZoomEnd(); ++i) {
      w.world.Tick();
      ++frames;
    }
    cpu += ThreadCpuSeconds() - start;
    ++rounds;
  }
  const double n = static_cast<double>(rounds);
  state.counters["cpu_ms"] = cpu * 1000 / n;
  state.counters["frames"] = static_cast<double>(frames) / n;
  state.counters["wait_frames"] = static_cast<double>(waits) / n;
}
BENCHMARK(BM_FirstHomeEntryWithItsZoom)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
