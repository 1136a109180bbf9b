// One 60 fps frame of the cinema director's manual stepping (two 0.016 s grid evaluations) of a
// direction with 8 bound battle units x 6 battle-family tracks of 5 clips, against the engine
// director evaluating a timeline of the same shape twice with empty behaviours, the way
// bench/timeline builds its directors. Target: the direction step within 2x the baseline.
//
// The units are the field's real 3D units (the example battle's models, tools/battle/example) of a
// 4-vs-4 solo battle run to its first command wait with the real presentation; the direction is
// played on the battle's own director.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/battle_presentation/presentation_bench_world.h"
#include "client/battle/presentation/directions/cinema_director_seam.h"
#include "client/battle/presentation/install_battle_presentation.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/wiring/battle_presentation_field.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/director/cinema_director.h"
#include "client/battle/playables/character_motion_playables.h"
#include "client/battle/playables/character_small_playables.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace {

using namespace Ludra;

// BattleWorld's wave lists four enemies and BM_CutSceneDirectionStep skips unless both sides field
// exactly this many units, so a change here needs the wave, and the party behind it, to follow.
constexpr int kSideUnits = 4;
constexpr int kTracksPerUnit = 6;
constexpr int kClips = 5;
// Five clips of 2 s put the end of every track at 10 s, the length both benchmarks wrap at.
constexpr double kClipSeconds = 2.0;
constexpr double kStep = 1.0 / 60;
constexpr int32_t kExamplePlayerVariation = 10010101;  // the example's player model

// Six battle-family tracks, each of kClips back-to-back clips, in one unit group.
void AddUnitGroup(engine::TimelineAsset& t, const std::string& group) {
  auto g = std::make_shared<engine::GroupTrack>();
  g->SetName(group);
  // Calls makeClip once per slot, so each clip is its own object; clip c starts at c * 2.0 s,
  // giving starts at 0, 2, 4, 6 and 8 s.
  auto add = [&](std::shared_ptr<engine::TrackAsset> track, auto makeClip) {
    for (int c = 0; c < kClips; ++c) track->AddClip(makeClip(c), c * kClipSeconds, kClipSeconds);
    g->AddChild(track);
  };
  add(std::make_shared<Character3dFacePlayableTrack>(), [](int c) {
    auto clip = std::make_shared<Character3dFacePlayableClip>();
    // Odd clips carry the attack face. The untimed check in BM_CutSceneDirectionStep counts on
    // this: clip 1 covers 2 s to 4 s, and that is where it looks for F02_Attack.
    clip->FaceType = c % 2 ? static_cast<int32_t>(FaceType::F02_Attack) : static_cast<int32_t>(FaceType::F00_Default);
    return clip;
  });
  add(std::make_shared<Character3dShadowCastTrack>(), [](int c) {
    auto clip = std::make_shared<Character3dShadowCastClip>();
    clip->_shadowCastEnabled = c % 2 == 0;
    return clip;
  });
  add(std::make_shared<Character3dBuiltInParticleStopTrack>(),
      [](int) { return std::make_shared<Character3dBuiltInParticleStopClip>(); });
  add(std::make_shared<Character3dSharderParamClipPlayableTrack>(),
      [](int) { return std::make_shared<Character3dSharderParamClipPlayableClip>(); });
  add(std::make_shared<Character3dMotionPlayableTrack>(), [](int) {
    auto clip = std::make_shared<Character3dMotionPlayableClip>();
    clip->MotionType = static_cast<int32_t>(MotionEnum::Idle);
    return clip;
  });
  add(std::make_shared<Character3dClipAnimationPlayableTrack>(), [](int) {
    auto clip = std::make_shared<Character3dClipAnimationPlayableClip>();
    // The animation has no curves, so its length is set by hand to fill the 2 s slot.
    clip->AnimationClip = std::make_shared<engine::AnimationClip>("bench_pose");
    clip->AnimationClip->SetLength(static_cast<float>(kClipSeconds));
    return clip;
  });
  t.AddRootTrack(g);
}

// Builds groups Player1 to Player4, then Enemy1 to Enemy4; the numbering starts at 1. That makes 8
// groups x 6 tracks x 5 clips = 240 clips.
std::shared_ptr<engine::TimelineAsset> DirectionTimeline() {
  auto t = std::make_shared<engine::TimelineAsset>();
  t->SetName("ing_bench_direction");
  for (int i = 1; i <= kSideUnits; ++i) AddUnitGroup(*t, "Player" + std::to_string(i));
  for (int i = 1; i <= kSideUnits; ++i) AddUnitGroup(*t, "Enemy" + std::to_string(i));
  return t;
}

// Runs a battle up to its command wait and hands out its director. The world is declared first, so
// it exists before the constructor body creates game objects and is destroyed after the seam.
struct BattleWorld {
  engine::TestWorld world;
  std::shared_ptr<CinemaDirectorSeam> seam;
  InGameProgressBasePresenter* presenter = nullptr;

  BattleWorld() {
    bench_presentation::InstallBattleExample(LUDRA_BATTLE_EXAMPLE_DIR);
    // A fixed seed, so that each run starts from the same random state.
    InGameRandomSingleton::Instance()->SetUp(1);
    auto model = std::make_shared<InGameBattleModel>();
    model->Party = bench_presentation::BenchParty();
    // Party entries of another type than PlayerBattleDataModel fail the cast and keep their model.
    for (const auto& unit : *model->Party)
      if (auto player = std::dynamic_pointer_cast<PlayerBattleDataModel>(unit)) {
        player->Unit()->VariationId = kExamplePlayerVariation;
        player->Unit()->ModelSize = 2;
      }
    model->Waves = {{{{1, 1, 1, 0, 0}, {1, 1, 2, 0, 0}, {1, 1, 3, 0, 0}, {1, 1, 4, 0, 0}}}};
    // An empty writer, so a snapshot the battle hands over is dropped.
    model->Seams.WriteSnapshot = [](const Ludra::InGameSnapshot&) {};
    InGameSeams seams = MakeRealBattlePresentationSeams(RecordingInGameSeams(std::make_shared<SeamRecorder>()));
    // The cast gives null when the director seam is of another type; Director() then returns null
    // and the benchmark skips with an error.
    seam = std::dynamic_pointer_cast<CinemaDirectorSeam>(seams.Director);
    presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    InGameSoloBattle::Initialize(presenter, seams, model);
    InGameSoloBattle::Start(presenter);
    // The tick limit keeps a stalled battle from hanging the run. The constructor returns normally
    // either way, so the caller has to check what it got.
    for (int n = 0; presenter->BaseModel().CurrentProgress() != Progress::CommandWait && n < 100000; ++n) world.Tick();
  }
  CinemaDirector* Director() const { return seam ? seam->Director() : nullptr; }
};

// First plays the timeline untimed to see that its tracks reach the units, then restarts it and
// times one manual step per iteration.
void BM_CutSceneDirectionStep(benchmark::State& state) {
  BattleWorld w;
  CinemaDirector* director = w.Director();
  if (!director || director->SortiePlayers().size() != kSideUnits || director->SortieEnemies().size() != kSideUnits) {
    state.SkipWithError("the battle did not reach its command wait with 4 + 4 units");
    return;
  }
  // The braced list copies both maps, but their entries are pointers, so the flag lands on the
  // battle's own units.
  for (const auto& side : {director->SortiePlayers(), director->SortieEnemies()})
    for (const auto& [index, unit] : side)
      if (unit) unit->DirectionState()->IsPlayDirection = true;
  auto timeline = DirectionTimeline();
  const double length = kClips * kClipSeconds;
  double played = 0;
  int64_t steps = 0;
  // Untimed check that the tracks act on the units: inside the second clips every unit shows the
  // attack face.
  director->PlayTimeLine(timeline);
  // Stops near 2.1 s; the extra 0.1 s is about six steps, which leaves the playhead clearly inside
  // the second clip.
  while (played < kClipSeconds + 0.1) {
    director->UpdateManualPlayableDirector(kStep);
    played += kStep;
  }
  // Reported as acting_units rather than enforced: 8 means every unit showed the face, and a lower
  // figure means the timing covers tracks that did not act on all units.
  int boundUnits = 0;
  for (const auto& side : {director->SortiePlayers(), director->SortieEnemies()})
    for (const auto& [index, unit] : side)
      if (unit && unit->CurrentFace() == FaceType::F02_Attack) ++boundUnits;
  // Back to time zero, so the timed loop and its count in `played` start together.
  director->StopTimeLine();
  played = 0;
  director->PlayTimeLine(timeline);
  for (auto _ : state) {
    // Restarts two steps before the end, after roughly 598 steps, so a timed step does not run
    // into the timeline's finish. The stop and replay stay outside the timing.
    if (played + 2 * kStep >= length) {
      state.PauseTiming();
      director->StopTimeLine();
      director->PlayTimeLine(timeline);
      played = 0;
      state.ResumeTiming();
    }
    director->UpdateManualPlayableDirector(kStep);
    played += kStep;
    ++steps;
  }
  state.counters["clips"] = 2 * kSideUnits * kTracksPerUnit * kClips;
  state.counters["steps"] = static_cast<double>(steps);
  state.counters["acting_units"] = boundUnits;
}
BENCHMARK(BM_CutSceneDirectionStep)->Unit(benchmark::kMicrosecond);

// Overrides nothing, so the baseline measures the engine's own evaluation and no behaviour work.
struct EmptyBehaviour : engine::PlayableBehaviour {};
struct EmptyClip : engine::PlayableAsset {
  engine::Playable CreatePlayable(engine::PlayableGraph g, engine::GameObject*) override {
    return engine::ScriptPlayable<EmptyBehaviour>::Create(g);
  }
};

// The same shape (8 groups x 6 tracks x 5 clips) on the engine director, evaluated at the two
// grid times a 60 fps frame holds.
void BM_CutSceneEngineDirectorBaseline(benchmark::State& state) {
  engine::TestWorld w;
  auto t = std::make_shared<engine::TimelineAsset>();
  t->SetName("bench_baseline");
  for (int u = 0; u < 2 * kSideUnits; ++u) {
    auto g = std::make_shared<engine::GroupTrack>();
    g->SetName("G" + std::to_string(u));
    for (int k = 0; k < kTracksPerUnit; ++k) {
      auto track = std::make_shared<engine::TrackAsset>();
      track->SetName("T" + std::to_string(k));
      for (int c = 0; c < kClips; ++c) track->AddClip(std::make_shared<EmptyClip>(), c * kClipSeconds, kClipSeconds);
      g->AddChild(track);
    }
    t->AddRootTrack(g);
  }
  auto* d = engine::GameObject::Create("d")->AddComponent<engine::PlayableDirector>();
  // Manual mode leaves evaluation to the explicit Evaluate calls below; this world is never
  // ticked.
  d->SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);
  d->Play(t, engine::DirectorWrapMode::None);
  const double length = kClips * kClipSeconds;
  double time = 0;
  for (auto _ : state) {
    for (int e = 0; e < 2; ++e) {
      time += 0.016;
      // Wraps by hand before the time is set, so the director is never evaluated at or past 10 s;
      // at 0.016 s each, that is about every 625 evaluations.
      if (time >= length) time = 0;
      d->SetTime(time);
      d->Evaluate();
    }
  }
  state.counters["clips"] = 2 * kSideUnits * kTracksPerUnit * kClips;
}
BENCHMARK(BM_CutSceneEngineDirectorBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
