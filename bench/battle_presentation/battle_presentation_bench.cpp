// The battle field's frame cost. `BM_FieldIdleFrame4v4`: one frame of an idle field of four party
// units and four enemies, as the command wait shows it (gauges, icon grids, target cursors
// looping, the units' tracking UI, the looping command-wait camera clip, a barrier loop at each
// party unit, the render pass); `BM_FieldPlainFrame4v4`: the engine's plain frame of the same
// element count (as many renderers, UI graphics, particle systems and tracking objects, the same
// clip on a bare animator, as many plain tweens); `BM_FieldEmptyFrame`: an empty engine frame.
// `BM_FieldSetUp8Units` sets the eight units up through the unit presenter beside
// `BM_FieldLoad8UnitAssets`, which loads their assets alone. The assets are the example battle's
// (tools/battle/example/assets) with the demo content's battle bundles it lacks (the camera clips,
// the target cursors' effects), entered as downloaded, so every load takes the game's path.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "bench/battle_presentation/presentation_bench_world.h"
#include "client/battle/presentation/camera/battle_camera_rig.h"
#include "client/battle/presentation/camera/in_game_common_camera.h"
#include "client/battle/presentation/effects/barrier_effect.h"
#include "client/battle/presentation/install_battle_presentation.h"
#include "client/battle/presentation/stage/in_game_canvas.h"
#include "client/battle/presentation/units/effect_unit_furniture.h"
#include "client/battle/presentation/units/hud_unit_furniture.h"
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/timeline/playable_api_controller_base.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/anim/animator.h"
#include "engine/camera/camera.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/render/renderers.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "tools/battle/battle_assets.h"
#include "tools/mdbuild/master_file_builder.h"
#include "client/battle/sequence/testing/recording_seams.h"
#include "client/battle/presentation/testing/recording_unit_furniture.h"

namespace {

using namespace Ludra;
namespace fs = std::filesystem;

constexpr int32_t kPlayerVariation = 10010101;
constexpr const char* kCameraClip = "ing_cam_mot_cmd_def_loop";

// Ticks until `done`, giving the loaders' worker threads real time between frames.
bool Until(engine::TestWorld& world, const std::function<bool()>& done, int maxFrames = 5000) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    world.Tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return done();
}

void Run(engine::TestWorld& world, engine::MonoBehaviour* host, engine::Steps steps) {
  engine::Coroutine c = host->StartCoroutine(std::move(steps));
  Until(world, [&] { return !c.IsRunning(); });
}

// The battle scene's director questions answered from the marker table.
class MarkerDirector : public RecordingCinemaDirector {
 public:
  explicit MarkerDirector(InGameUnitTransformInfo* info)
      : RecordingCinemaDirector(std::make_shared<SeamRecorder>()), info_(info) {}
  engine::Transform* GetEnemyDefaultTransform(int32_t index, int32_t count) override {
    return info_->GetEnemyDefaultTransform(index, count);
  }

 private:
  InGameUnitTransformInfo* info_;
};

// The example's master and assets in a fresh data folder.
void InstallExample() { bench_presentation::InstallBattleExample(LUDRA_BATTLE_EXAMPLE_DIR, LUDRA_DEMO_CONTENT); }

UnitList Players() {
  UnitList list;
  for (int i = 0; i < 4; ++i) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = 101 + i;
    m->UnitName = "Unit" + std::to_string(i);
    m->Hp = 4000;
    m->Offense = m->Defense = m->Speed = m->HateLimit = 100;
    m->OverdriveLevel = 1;
    m->VariationId = kPlayerVariation;
    m->ModelSize = 2;
    auto p = PlayerBattleDataModel::Create(true, true, i == 0, "P1", m, nullptr, 0, 0, {});
    p->SetCurrentHp(4000);
    list.push_back(p);
  }
  return list;
}

UnitList Enemies() {
  UnitList list;
  for (int i = 0; i < 4; ++i) {
    EnemyBattleDataModel::EnemyInfo info;
    info.EnemyId = 1;
    info.Position = i + 1;
    auto e = EnemyBattleDataModel::Create(info, {}, 1, false);
    e->SetCurrentHp(e->HpLimit());
    list.push_back(e);
  }
  return list;
}

struct Field {
  engine::TestWorld world;
  std::unique_ptr<MarkerDirector> director;
  InGame3dUnitPresenter* presenter = nullptr;
  InGameCommonCameraPresenter* camera = nullptr;
  engine::Transform* unitParent = nullptr;
  UnitList players, enemies;
  std::function<void()> replay;

  Field() {
    InstallExample();
    auto* info = engine::InstantiateTemplate(InGameUnitTransformInfo::TemplatePath)->GetComponent<InGameUnitTransformInfo>();
    director = std::make_unique<MarkerDirector>(info);
    engine::GameObject* uiCameraObject = engine::GameObject::Create("InGameUiCamera");
    auto* uiCamera = uiCameraObject->AddComponent<engine::Camera>();
    auto* canvas = engine::InstantiateTemplate(InGameCanvas::TemplatePath)->GetComponent<InGameCanvas>();
    canvas->SetCamera(uiCamera);
    canvas->Initialize();
    InGameUnitCanvas units;
    units.Character3dUiRoot = canvas->Character3dUiRoot.get();
    units.CanvasRectTransform = canvas->CanvasRectTransform.get();
    units.Canvas = canvas->transform();
    unitParent = engine::GameObject::Create("Units")->transform();
    presenter = engine::InstantiateTemplate(InGame3dUnitPresenter::TemplatePath)->GetComponent<InGame3dUnitPresenter>();
    presenter->Initialize(director.get());
    presenter->SetField(unitParent, units, director->MainCamera());
    presenter->SetFurnitureFactory(std::make_shared<HudUnitFurnitureFactory>(std::make_shared<EffectUnitFurnitureFactory>(
        std::make_shared<RecordingUnitFurnitureFactory>(std::make_shared<SeamRecorder>()))));
    SetUpUnits();
    // The command wait: gauges, icons and tracking UI in, the enemies' cursors looping.
    Run(world, presenter, presenter->FadeViewUnitUiEnumerator(true, 0));
    Run(world, presenter, presenter->FadeHpSpGaugeEnumerator(true, 0));
    Run(world, presenter, presenter->FadeBuffDebuffStatusEnumerator(true, 0));
    for (auto* e : presenter->EnemyOrderList())
      if (e->TargetCursorPresenter) e->TargetCursorPresenter->StartLoopAnimation();
    // A barrier loop at each party unit.
    const auto magic = std::make_shared<UnitStatusData>(
        UnitStatusType::Advantage, static_cast<int32_t>(SkillEnum::AdvantageType::NoEffectMagic), 0.0f, 3, 0, 0, 0, 0, 0);
    for (auto* p : presenter->PlayerOrderList())
      if (p->BarrierEffectPresenter) p->BarrierEffectPresenter->UpdateBarrierViewStatus({magic});
    Until(world, [&] {
      for (auto* p : presenter->PlayerOrderList()) {
        auto* view = p->transform()->Find("BarrierEffect")->gameObject()->GetComponent<BarrierEffectView>();
        if (view->CurrentBarrierType() != SkillEnum::AdvantageType::NoEffectMagic) return false;
      }
      return true;
    });
    // The command wait's camera clip, played again at each end.
    engine::GameObject* rig = engine::InstantiateTemplate(BattleCameraRig::TemplatePath);
    camera = rig->GetComponent<InGameCommonCameraPresenter>();
    camera->Initialize(BattleCameraRig::MainCamera(rig));
    Run(world, camera, camera->LoadInGameCommonAnimationClipEnumerator());
    replay = [this] { camera->PlayInGameCommonCamera(kCameraClip, false, [this] { replay(); }); };
    replay();
    world.Ticks(2);
  }
  void SetUpUnits() {
    players = Players();
    enemies = Enemies();
    std::shared_ptr<IInGame3dUnitPresenter> seam = presenter->SeamHandle();
    engine::Coroutine a = presenter->StartCoroutine(seam->CreatePlayerUnitsEnumerator(players));
    engine::Coroutine b = presenter->StartCoroutine(seam->CreateEnemyUnitsEnumerator(enemies, 1));
    Until(world, [&] { return !a.IsRunning() && !b.IsRunning(); });
    presenter->RegistCharacterToDirector();
  }
};

template <class T>
int Count() {
  return static_cast<int>(engine::FindObjectsOfType<T>().size());
}

struct Counts {
  int renderers = 0, graphics = 0, particles = 0, trackers = 0, tweens = 0;
};

Counts FieldCounts() {
  Field f;
  Counts c;
  c.renderers = Count<engine::Renderer>();
  c.graphics = Count<engine::Graphic>();
  c.particles = Count<engine::ParticleSystem>();
  c.trackers = Count<UiTrackingObject>();
  c.tweens = engine::tween::Tweens::PlayingCount();
  return c;
}

// A plain tracking object: its UI follows a 3D point on the screen each late update.
class PlainTracker : public engine::MonoBehaviour {
 public:
  engine::Transform* target = nullptr;
  engine::Camera* camera = nullptr;
  void LateUpdate() override {
    const engine::Vector3 p = camera->WorldToScreenPoint(target->position());
    gameObject()->rectTransform()->SetAnchoredPosition({p.x, p.y});
  }
};

struct PlainField {
  engine::TestWorld world;
  std::vector<engine::GameObject*> objects;
  PlainField(const Counts& c) {
    InstallExample();
    // The same camera clip on a bare animator, played again at each end; the camera rides on its
    // camera marker, so the tracked UI moves as the field's does.
    auto* rig = engine::GameObject::Create("Rig");
    rig->AddComponent<engine::Animator>();
    engine::GameObject* marker = engine::GameObject::Create("ReadCameraPos");
    marker->transform()->SetParent(rig->transform(), false);
    engine::GameObject::Create("ReadAim")->transform()->SetParent(rig->transform(), false);
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetParent(marker->transform(), false);
    auto* player = rig->AddComponent<PlayableApiControllerBase>();
    std::shared_ptr<engine::AnimationClip> clip;
    bool loaded = false;
    Zel::ResourceControl::ResourceLoadUtility::LoadAnimationClip(std::string("InGameCameraClip/Common/") + kCameraClip, rig,
                                                                 [&](Zel::ResourceControl::AnimationClip* a) {
                                                                   if (a) clip = a->clip;
                                                                   loaded = true;
                                                                 });
    Until(world, [&] { return loaded; });
    if (clip) {
      player->OnEndAnimationListener = [player](AnimationClipRef a) { player->Play(a, std::nullopt); };
      player->Play(clip, std::nullopt);
    }

    std::vector<engine::Transform*> points;
    for (int i = 0; i < c.renderers; ++i) {
      auto* go = engine::GameObject::Create("Renderer" + std::to_string(i));
      go->transform()->SetPosition({-2.4f + 0.6f * static_cast<float>(i % 9), 0, i % 2 ? 3.0f : -2.0f});
      go->AddComponent<engine::MeshRenderer>();
      points.push_back(go->transform());
    }
    for (int i = 0; i < c.particles; ++i) {
      auto* go = engine::GameObject::Create("Particles" + std::to_string(i));
      go->AddComponent<engine::ParticleSystem>()->Play();
    }
    // The graphics hang under the tracking objects, as the units' gauges and icons do.
    auto* canvasObject = engine::GameObject::CreateUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->rectTransform()->SetSizeDelta({1334, 750});
    std::vector<engine::Transform*> trackers;
    for (int i = 0; i < c.trackers; ++i) {
      auto* go = engine::GameObject::CreateUI("Tracker" + std::to_string(i), canvasObject->transform());
      auto* t = go->AddComponent<PlainTracker>();
      t->camera = camera;
      t->target = points.empty() ? camera->transform() : points[static_cast<size_t>(i) % points.size()];
      trackers.push_back(go->transform());
    }
    std::vector<engine::Image*> images;
    for (int i = 0; i < c.graphics; ++i) {
      engine::Transform* parent =
          trackers.empty() ? canvasObject->transform() : trackers[static_cast<size_t>(i) % trackers.size()];
      auto* go = engine::GameObject::CreateUI("Image" + std::to_string(i), parent);
      go->rectTransform()->SetSizeDelta({40, 12});
      go->rectTransform()->SetAnchoredPosition({static_cast<float>(i % 7) * 10.0f, static_cast<float>(i % 5) * 10.0f});
      images.push_back(go->AddComponent<engine::Image>());
    }
    for (int i = 0; i < c.tweens && !images.empty(); ++i)
      engine::tween::Fade(images[static_cast<size_t>(i) % images.size()], 0.2f, 0.4f).SetLoops(-1, engine::tween::LoopType::Yoyo);
    world.Ticks(2);
  }
};

void BM_FieldIdleFrame4v4(benchmark::State& state) {
  Field f;
  for (auto _ : state) f.world.Tick(1.0 / 60);
  state.counters["renderers"] = Count<engine::Renderer>();
  state.counters["graphics"] = Count<engine::Graphic>();
  state.counters["particles"] = Count<engine::ParticleSystem>();
  state.counters["trackers"] = Count<UiTrackingObject>();
  state.counters["tweens"] = engine::tween::Tweens::PlayingCount();
}
BENCHMARK(BM_FieldIdleFrame4v4)->Unit(benchmark::kMicrosecond);

void BM_FieldPlainFrame4v4(benchmark::State& state) {
  const Counts c = FieldCounts();
  PlainField p(c);
  for (auto _ : state) p.world.Tick(1.0 / 60);
  state.counters["renderers"] = c.renderers;
  state.counters["graphics"] = c.graphics;
  state.counters["particles"] = c.particles;
  state.counters["trackers"] = c.trackers;
  state.counters["tweens"] = c.tweens;
}
BENCHMARK(BM_FieldPlainFrame4v4)->Unit(benchmark::kMicrosecond);

void BM_FieldEmptyFrame(benchmark::State& state) {
  engine::TestWorld world;
  world.Ticks(2);
  for (auto _ : state) world.Tick(1.0 / 60);
}
BENCHMARK(BM_FieldEmptyFrame)->Unit(benchmark::kMicrosecond);

// Each iteration removes both sides and sets the eight units up again (the assets stay loaded in
// the resource manager's cache, as on a second wave).
void BM_FieldSetUp8Units(benchmark::State& state) {
  Field f;
  for (auto _ : state) {
    state.PauseTiming();
    f.presenter->DeleteAllSideUnit(UnitSide::Player);
    f.presenter->DeleteAllSideUnit(UnitSide::Enemy);
    f.world.Tick(1.0 / 60);
    state.ResumeTiming();
    f.SetUpUnits();
  }
}
BENCHMARK(BM_FieldSetUp8Units)->Unit(benchmark::kMillisecond);

// The same eight units' assets alone: each unit's model template and motion clips.
void BM_FieldLoad8UnitAssets(benchmark::State& state) {
  engine::TestWorld world;
  InstallExample();
  const int32_t enemyVariation = 10020101;
  std::vector<std::pair<std::string, bool>> keys;  // key, is a clip list
  for (int i = 0; i < 8; ++i) {
    const int32_t v = i < 4 ? kPlayerVariation : enemyVariation;
    keys.push_back({ResourcePathUtility::Get3dUnitPrefabPath(v), false});
    keys.push_back({ResourcePathUtility::Get3dUnitModelPath(v), true});
  }
  for (auto _ : state) {
    engine::GameObject* owner = engine::GameObject::Create("Loads");
    auto pending = std::make_shared<int>(static_cast<int>(keys.size()));
    for (const auto& [key, clips] : keys) {
      if (clips)
        Zel::ResourceControl::ResourceLoadUtility::LoadAnimationClips(
            key, owner, [pending](std::optional<std::vector<Zel::ResourceControl::AnimationClip*>>) { --*pending; });
      else
        Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(key, owner, [pending, owner](engine::GameObject* t) {
          if (t) engine::Instantiate(t, owner->transform());
          --*pending;
        });
    }
    Until(world, [&] { return *pending == 0; });
    state.PauseTiming();
    engine::Object::Destroy(owner);
    world.Tick(1.0 / 60);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FieldLoad8UnitAssets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
