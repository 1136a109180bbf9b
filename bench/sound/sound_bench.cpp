// The sound manager's per-frame cost at its limits: 20 sound effects, 5 voices and 2 BGMs (one
// fading) polled every frame, ended sound effects replaced as they finish. Measured: one whole
// engine frame (the stand-in's update, the manager's poll, tweens), read against an empty frame.
// Target: the sound's share (the difference) under 50 µs a frame.
// Measured (shared machine, default build, 10k frames): 57-65 µs a frame against 0.07 µs empty.
// A profile puts over 85 % of it in the sound stand-in's frame hook, which walks every
// playback ever started (ended ones stay in its map), so the figure grows with the run; the
// manager's own poll (UpdateList) is about 0.5 %.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "client/sound/ludra_sound_manager.h"
#include "engine/test_world.h"

namespace {

void BM_SoundFrameAtTheLimits(benchmark::State& state) {
  engine::TestWorld w;
  const std::string dir = w.dataDir();
  sdk::sound::SoundSystem::SetFolder(dir);
  std::vector<sdk::sound::CueInfo> cues;
  std::string table;
  for (int i = 1; i <= 40; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "se_ing_%03d", i);
    cues.push_back({name, 200 + 10 * i, 48000, false});
    table += std::string("se_bench,") + name + "\n";
  }
  cues.push_back({"voice_type_ingame_win_0101_03", 600000, 48000, false});
  cues.push_back({"bgm_0002", 600000, 48000, false});
  cues.push_back({"bgm_0003", 600000, 48000, false});
  table += "se_bench,voice_type_ingame_win_0101_03\nse_bench,bgm_0002\nse_bench,bgm_0003\n";
  for (std::string key : {"sound/se/ingame/se_bench", "sound/voice/type/se_bench", "sound/bgm/outgame/se_bench"}) {
    std::filesystem::create_directories(std::filesystem::path(dir + "/" + key).parent_path());
    sdk::sound::WriteCueSheetFile(dir + "/" + key + ".acb", cues);
  }
  Ludra::Sound::CueSheetRegistrar::LocalFilePathResolver() = [dir](const std::string& k) -> std::optional<std::string> {
    return dir + "/" + k;
  };
  auto* m = Ludra::LudraSoundManager::Instance();
  m->SetCueSheetDictionary(Ludra::LudraSoundManager::ParseCueSheetTable(table));
  m->PlayBgm(Ludra::BgmDefine::Bgm::MyPage);
  w.Tick();
  m->PlayBgm(Ludra::BgmDefine::Bgm::Battle, Ludra::BgmPlayOption{0.5f, 600, 0, 1, true});
  for (int i = 0; i < 5; ++i) m->Core().PlayVoice("voice_type_ingame_win_0101_03", nullptr, nullptr, 1, false, 100);
  int next = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    while (m->Core().SeSourceList().size() < 20) {
      m->PlaySeInGame(static_cast<Ludra::SeDefine::InGame>(1 + next % 40));
      ++next;
    }
    w.Tick();
    ++frames;
  }
  state.counters["se_started"] = static_cast<double>(next);
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_SoundFrameAtTheLimits)->Unit(benchmark::kMicrosecond);

// The same engine frame with no sound at all, to read the sound's own share against.
void BM_EmptyFrame(benchmark::State& state) {
  engine::TestWorld w;
  for (auto _ : state) w.Tick();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
