// A later home entry from another screen (its top data answered in process: three located
// characters, six drop items, five banners and the merchant) against the screen system's plain
// cross-fading move to an empty screen, side by side in one run, on the manual clock: the main
// thread's CPU time of each and their ratio (the home entry should cost at most 10 times the
// plain move). The frames the entry waits for its top answer are counted and left out of its
// time. A second line times the first entry from the title with its 2 s camera zoom.
#include <benchmark/benchmark.h>
#include <time.h>

#include <functional>
#include <string>
#include <vector>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/data_manager.h"
#include "client/features/home/home_seams.h"
#include "client/features/home/my_page_screen_presenter.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/application.h"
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
  merchant.MerchantCharacterId = 104;
  top.MerchantInfo = merchant;
  return top;
}

// A home world: the master rows the cast reads, the home template, a plain screen to come from,
// and services that answer the top request a frame later (counting the frames it waits).
struct HomeWorld {
  HomeWorld() {
    MasterDataEnvironment::Reset();
    mdbuild::WriteMasterFile({{"master_unit",
                               {"unit_id", "character_id", "variation_id", "voice_type"},
                               {{"101", "1", "1011", "1"}, {"102", "2", "1021", "1"}, {"103", "3", "1031", "1"}}},
                              {"master_mypage_background",
                               {"mypage_background_id", "background_id", "priority", "start_date", "end_date"},
                               {{"1", "1", "1", "0", "2147483647"}}}},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    engine::Screen::SetResolution(1920, 1080, true);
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
    m->DisposeMoveScreen(to, LoadingConst::Type::Black);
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
  engine::TestWorld world;
  ResponseMypageTop top = BenchTop();
  bool waiting = false;
};

void BM_LaterHomeEntryAgainstPlainMove(benchmark::State& state) {
  HomeWorld w;
  MyPageScreenPresenter::IsFirstCameraZoomEnd() = true;  // a later entry: no first zoom
  double homeCpu = 0, plainCpu = 0, ignoredCpu = 0;
  int64_t homeFrames = 0, homeWaits = 0, plainFrames = 0, plainWaits = 0, ignoredFrames = 0, ignoredWaits = 0, rounds = 0;
  LudraTransitionScreenManager::Instance()->DisposeMoveScreen(ScreenName::PresentBoxScreen, LoadingConst::Type::Black);
  w.Settle();
  for (auto _ : state) {
    w.Move(ScreenName::MyPageScreen, homeCpu, homeFrames, homeWaits);
    state.PauseTiming();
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
