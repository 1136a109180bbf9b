// One frame of 20 loaded 3D characters against the engine's raw evaluation of the same clips:
//   - BM_Characters20Frame: 20 fixture characters (packed by the bundle tool, loaded through the
//     resource layer), each playing its loop motion through the motion controller, blending two
//     faces with a factor that changes every frame and keeping two rotation-locked effects
//     listed; the frame includes the shader controller's late update;
//   - BM_RawClips20Animators: the same 20 idle clips played on 20 animators straight through
//     their playable graphs (clip playable into the animation output), nothing else.
// Both measure one engine frame at 60 fps.
//
// Figures (pinned to two cores of a shared machine, medians of five): 4.9 us against 1.7 us,
// about 2.9x; before the face blend set its factor through the float's place, the presenter's
// late update rested while its director plays nothing and animators looked at their source's
// kind once per source, 5.4 against 1.9 us (both sides fell: the raw side shares the pose
// code); before locked effects were placed again only where something moved, a blend of the
// same faces set only its factor and behaviours took only the frame phases they have work in,
// 11.2 against 2.1 us, about 5x (and before animators applied a clip's or a cross-fade's values
// without building the blend's maps each frame, 13.1-14.0 against 4.3-4.8 us). The raw side runs
// the same graphs and pose code, so what they save goes off both sides; what remains of the
// characters' frame over it is their own work: their animators' mixers, the effects' lock, the
// face blend's factor, the directors and the few behaviours with per-frame work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "client/characters3d/character/character3d_base_presenter.h"
#include "client/characters3d/character/testing/character3d_fixture.h"
#include "client/core/app/zel_plain_singleton.h"
#include "engine/anim/animation_playables.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace {

using namespace Ludra;
constexpr int kCount = 20;
constexpr int32_t kModel = 10010101;

struct Characters {
  engine::TestWorld world;
  std::unique_ptr<character3d_testing::Character3dFixture> fixture;
  std::vector<Character3dBasePresenter*> presenters;

  Characters() {
    character3d_testing::Character3dFixture::InstallMaster();
    fixture = std::make_unique<character3d_testing::Character3dFixture>(world.dataDir());
    fixture->PublishModel({});
    fixture->PublishEffects();
    int loaded = 0;
    for (int i = 0; i < kCount; ++i) {
      auto* go = engine::GameObject::Create("Character" + std::to_string(i));
      go->transform()->SetPosition({static_cast<float>(i), 0, 0});
      auto* view = go->AddComponent<Character3dBaseView>();
      auto* p = go->AddComponent<Character3dBasePresenter>();
      p->_view = view;
      p->Initialize();
      p->StartCoroutine(p->Load3dModelEnumerator(kModel, false, [&loaded] { ++loaded; }));
      presenters.push_back(p);
    }
    for (int f = 0; f < 5000 && loaded < kCount; ++f) {
      world.Tick(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    if (loaded < kCount) throw std::runtime_error("the fixture characters did not load");
    Character3dEffectSetting::EffectOption locked;
    locked.IsRotateLock = true;
    for (auto* p : presenters) {
      p->PlayMotion(MotionEnum::Idle, false, nullptr);
      p->PlayEffect(EffectType::Skill, 12, 3, EmissionPoint::Body, locked);
      p->PlayEffect(EffectType::Skill, 12, 3, EmissionPoint::Head, locked);
    }
    for (int f = 0; f < 600; ++f) {
      bool all = true;
      for (auto* p : presenters) all = all && p->PlayingEffectCount() == 2;
      if (all) break;
      world.Tick(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    for (auto* p : presenters)
      if (p->PlayingEffectCount() != 2) throw std::runtime_error("the fixture effects did not load");
  }
  ~Characters() { Zel::Common::Zel_SingletonBase::RemoveAllSingleton(); }
};

void BM_Characters20Frame(benchmark::State& state) {
  Characters s;
  int frame = 0;
  for (auto _ : state) {
    const float factor = static_cast<float>(frame++ % 60) / 60.0f;
    for (auto* p : s.presenters) p->BlendFace(FaceType::F02_Attack, FaceType::F03_Damage, factor);
    s.world.Tick(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Characters20Frame)->Unit(benchmark::kMicrosecond);

void BM_RawClips20Animators(benchmark::State& state) {
  engine::TestWorld world;
  // The fixture's idle: one curve on the skeleton root, one second long.
  auto clip = std::make_shared<engine::AnimationClip>("unit_mot_100101_1012");
  clip->SetCurve("bone_root", "localPosition.x", engine::AnimationCurve::Linear(0, 0, 1, 1));
  clip->SetLength(1.0f);
  std::vector<engine::AnimationClipPlayable> playables;
  for (int i = 0; i < kCount; ++i) {
    auto* go = engine::GameObject::Create("Raw" + std::to_string(i));
    engine::GameObject::Create("bone_root", go->transform());
    auto* animator = go->AddComponent<engine::Animator>();
    engine::PlayableGraph graph = animator->playableGraph();
    auto playable = engine::AnimationClipPlayable::Create(graph, clip);
    graph.GetOutput(0).SetSourcePlayable(playable);
    graph.Play();
    playables.push_back(playable);
  }
  world.Tick(1.0 / 60);
  for (auto _ : state) {
    world.Tick(1.0 / 60);
    // Loops as the characters' idles do.
    for (auto& p : playables)
      if (p.GetTime() >= 1.0) p.SetTime(0);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_RawClips20Animators)->Unit(benchmark::kMicrosecond);

}  // namespace
