// One frame of a busy story stage: 8 loaded characters greying and scaling, 10 effects of 100
// particles fading, a colour-mask wipe, all through the story managers (each frame their
// sequences stepped as a command block steps them), against the same portrait presenters, particle
// systems and material tweens driven directly. The managers should cost at most 1.5 times the
// bare drive: compare the two lines of one run (BM_StoryBusyStageFrame / BM_BareBusyStageFrame).
// Both scenes hold the same stage layout and their tweens the same targets, so only the driving
// (the managers' sequences stepped each frame) differs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "client/portraits/portrait_character_manager.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/story/stage/ludra_adventure_color_mask_manager.h"
#include "client/story/stage/ludra_adventure_effect_manager.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_portrait_character_manager.h"
#include "client/story/stage/ludra_adventure_stage_layout.h"
#include "client/story/stage/stage_player.h"
#include "engine/game_object.h"
#include "engine/particles/particles.h"
#include "engine/render/renderers.h"
#include "engine/resources.h"
#include "engine/template_document.h"
#include "engine/test_world.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_test_util.h"

namespace {
using namespace Zel::Adventure;
// Characters take the ids 3 to 10 (3 + i) in the master rows, the registered packs and both
// benchmarks, so this count drives all of them together.
constexpr int kCharacters = 8;
constexpr int kEffects = 10;
constexpr double kFrame = 1.0 / 60;

// Two drawables under one model: D_face belongs to PartHead, D_arm names no part, and their render
// orders differ (2 and 3).
const char* kModel = R"J({"format":"ludra-template","version":1,"root":{"name":"Model","components":[
  {"type":"PortraitModel","fields":{"parameters":[{"id":"ParamBody","minimum":-10,"maximum":10}],"parts":[{"id":"PartHead"}]}},
  {"type":"PortraitRenderController","fields":{}}],
  "children":[{"name":"D_face","components":[{"type":"PortraitDrawable","fields":{"id":"D_face","partId":"PartHead","renderOrder":2}},
      {"type":"PortraitDrawableRenderer","fields":{"materials":[{"name":"material/character2d/unlit"}]}}]},
    {"name":"D_arm","components":[{"type":"PortraitDrawable","fields":{"id":"D_arm","renderOrder":3}},
      {"type":"PortraitDrawableRenderer","fields":{"materials":[{"name":"material/character2d/unlit"}]}}]}]}})J";
// PrefabObj has to equal the key World registers kModel under; the pack reaches its model only by
// that name.
const char* kPack =
    R"({"format":"ludra-template","version":1,"root":{"name":"Pack","components":[{"type":"LudraCubismContainer",
  "fields":{"PrefabObj":"bench_model","AnimationClipList":[]}}]}})";

// Parses a template and files it under `key`. The callback resolves the names a document mentions:
// a template reference becomes a TemplateRef carrying the name, so "bench_model" can be looked up
// by key later, and any other asset type resolves to null.
void Register(const std::string& key, const std::string& document) {
  auto doc =
      engine::TemplateDocument::Parse(document, [](const std::string& name, std::type_index type) -> std::shared_ptr<void> {
        if (type == typeid(engine::TemplateRef)) return std::make_shared<engine::TemplateRef>(engine::TemplateRef{name});
        return nullptr;
      });
  engine::TemplateDocument::RegisterFactory(key, doc);
}

// Effect 5: a looping system of 100 particles with an additive and a premultiplied renderer.
engine::GameObject* MakeEffect() {
  engine::GameObject* root = engine::GameObject::Create("Effect");
  auto* ps = root->AddComponent<engine::ParticleSystem>();
  // Room for exactly the 100 particles that both benchmarks emit by hand. The emission rate below
  // is zero, so those calls are the only source, and a lifetime of 100 seconds spans 6,000 frames
  // of kFrame.
  ps->main.maxParticles = 100;
  ps->main.startLifetime = engine::MinMaxCurve(100);
  ps->emission.rateOverTime = 0;
  // The order of the two children matters to the bare benchmark: it takes the materials in pairs
  // and fades the first by alpha alone, the second by all four channels.
  for (int mode : {1, 4}) {
    engine::GameObject* child = engine::GameObject::Create("Mode" + std::to_string(mode), root->transform());
    auto* r = child->AddComponent<engine::ParticleSystemRenderer>();
    auto m = engine::Material::Create("Bench/Particle", "bench");
    m->SetColor("_TintColor", engine::Color{1, 0.8f, 0.5f, 0.7f});
    m->SetFloat("_BlendMode", static_cast<float>(mode));
    r->SetSharedMaterial(m);
  }
  return root;
}

// Carries no behaviour of its own; the bare side needs some MonoBehaviour to start its loading
// coroutines on.
class Runner : public engine::MonoBehaviour {};

struct World {
  // Prepares what both benchmarks load: master rows, portrait types, model, packs, shader and
  // effect. The `world` member is constructed before this body runs, so the canvas at the end
  // already has a world to stand in.
  World() {
    Ludra::MasterDataEnvironment::Reset();
    std::vector<Ludra::master_testing::Row> rows;
    for (int i = 0; i < kCharacters; ++i) rows.push_back({{"character_id", std::to_string(3 + i)}, {"cubism_size", "2"}});
    // Written with the path and cipher key that the client's own database classes give, after the
    // reset above and before any character is loaded.
    Ludra::mdbuild::WriteMasterFile({Ludra::master_testing::TableOf<Ludra::MasterCharacter>(rows)},
                                    Ludra::MasterDataDatabase::MasterDbFilePath(), Ludra::CryptDatabaseSettings::CipherKey());
    Ludra::InstallPortraitComponentTypes();
    Register("bench_model", kModel);
    // One pack document serves all eight characters; only the path differs. The 1 here is the same
    // second number that the load rows (Arg2) and the bare loader pass.
    for (int i = 0; i < kCharacters; ++i) Register(Ludra::ResourcePathUtility::GetAdvChrPack(3 + i, 1), kPack);
    engine::Shader::Register("Bench/Particle");
    engine::Templates::Register(Ludra::ResourcePathUtility::GetAdvEffectPrefab(5), MakeEffect);
    canvas = engine::testing::MakeCanvas("Canvas");
  }
  // Master data is reset at both ends, so the rows written here do not carry over into the next
  // benchmark of the process.
  ~World() { Ludra::MasterDataEnvironment::Reset(); }
  // Asks `done` before each tick and stops after 600 frames, 10 seconds of engine time. `done` may
  // do work itself: the character loads advance their sequence inside it, giving one step and then
  // one tick per round.
  void Until(const std::function<bool()>& done) {
    for (int i = 0; i < 600 && !done(); ++i) world.Tick(kFrame);
  }
  engine::TestWorld world;
  engine::Canvas* canvas = nullptr;
};

// Builds a command row from name and value pairs, split into two parallel lists whose indexes must
// stay matched.
std::shared_ptr<Zel_AdventureUniversalData> Row(std::vector<std::pair<std::string, std::string>> cells) {
  std::vector<std::string> keys, values;
  for (auto& [k, v] : cells) {
    keys.push_back(k);
    values.push_back(v);
  }
  return std::make_shared<Zel_AdventureUniversalData>("row_1", keys, values);
}

// A sequence started again whenever it has ended, stepped once a frame.
struct Looping {
  std::function<engine::Steps()> make;
  engine::Steps current;
  // An empty or finished sequence is replaced and takes its first step in the same call, so no
  // frame passes idle between two runs. The default-constructed `current` takes the same path on
  // the first call.
  void Step() {
    if (!current.Valid() || !current.MoveNext()) {
      current = make();
      current.MoveNext();
    }
  }
};

void BM_StoryBusyStageFrame(benchmark::State& state) {
  World w;
  LudraAdventureGraphicManager* graphic = LudraAdventureStageLayout::Build(w.canvas->transform());
  LudraAdventureColorMaskManager* mask = LudraAdventureStageLayout::BuildColorMask(w.canvas->transform());
  // The player is built from the graphic manager and then handed to both managers, before either
  // is asked to load or play anything.
  StagePlayer player(graphic);
  graphic->SetUp(&player);
  mask->SetUp(&player);
  auto* characters = graphic->CubismCharacterManager();
  auto* effects = graphic->EffectManager();
  // Keeps the rows alive for the whole run, since the managers receive them dereferenced. Being
  // declared before `loops`, it is also destroyed after the sequences.
  std::vector<std::shared_ptr<Zel_AdventureUniversalData>> rows;
  std::vector<Looping> loops;
  for (int i = 0; i < kCharacters; ++i) {
    auto load = Row({{"Arg1", std::to_string(3 + i)}, {"Arg2", "1"}, {"Arg3", "0"}, {"Position", "[0,0]"}});
    Looping l{[characters, load] { return characters->Load(*load); }, {}};
    // Step creates the load and takes its first step; from then on MoveNext is called directly,
    // because another Step after the end would start the load again.
    l.Step();
    w.Until([&] { return !l.current.MoveNext(); });
    for (const char* on : {"on", "off"}) {
      rows.push_back(Row({{"Arg1", std::to_string(3 + i)}, {"Arg2", "1"}, {"Arg3", "0"}, {"Arg4", on}, {"Time", "1"}}));
    }
    // The last two rows pushed are "on" and then "off". The pointers are copied, so later growth
    // of `rows` does not disturb them.
    auto grey = rows[rows.size() - 2], back = rows.back();
    // The flag lives on the heap because the closure is copied into a std::function and cannot
    // change its own captures. It is flipped before use, so the first run greys and the second
    // restores.
    auto flip = std::make_shared<bool>(false);
    loops.push_back({[characters, grey, back, flip] {
                       *flip = !*flip;
                       return characters->SetGrayoutEnumerator(*flip ? *grey : *back);
                     },
                     {}});
    // 120 and 100 correspond to the 1.2 and 1.0 of the bare scale tween, and Time 1 to its
    // duration of one second, about 60 frames.
    auto big = Row({{"Arg1", std::to_string(3 + i)}, {"Arg2", "1"}, {"Arg3", "0"}, {"Arg4", "120"}, {"Time", "1"}});
    auto small = Row({{"Arg1", std::to_string(3 + i)}, {"Arg2", "1"}, {"Arg3", "0"}, {"Arg4", "100"}, {"Time", "1"}});
    rows.push_back(big);
    rows.push_back(small);
    auto flipScale = std::make_shared<bool>(false);
    loops.push_back({[characters, big, small, flipScale] {
                       *flipScale = !*flipScale;
                       return characters->SetScaleEnumerator(*flipScale ? *big : *small);
                     },
                     {}});
  }
  for (int i = 0; i < kEffects; ++i) {
    // All ten rows name effect 5, the one World registers; Arg2 differs from row to row to tell
    // the instances apart.
    auto play = Row({{"Arg1", "5"}, {"Arg2", std::to_string(i)}, {"Arg3", "Middle"}, {"Position", "[0,0]"}});
    rows.push_back(play);
    // Steps the load to its end with a tick between steps; Play and the view lookup below depend
    // on it having finished.
    engine::Steps load = effects->Load(*play);
    while (load.MoveNext()) w.world.Tick(kFrame);
    effects->Play(*play);
    LudraAdventureEffectView* view = effects->GetView(*play, false);
    view->EffectObject()->GetComponent<engine::ParticleSystem>()->Emit(100);
    engine::Ref<LudraAdventureEffectView> ref(view);
    auto flip = std::make_shared<bool>(false);
    // Starts with a hide, since the effect is visible after Play, matching the bare tween's first
    // run from 1 to 0.
    loops.push_back({[ref, flip] {
                       *flip = !*flip;
                       return *flip ? ref->HideEnumerator(1) : ref->ShowEnumerator(1);
                     },
                     {}});
  }
  auto wipeFlip = std::make_shared<bool>(false);
  loops.push_back({[mask, wipeFlip] {
                     *wipeFlip = !*wipeFlip;
                     return mask->PlayDirectionEnumerator(1, engine::Color{0, 0, 0, 1}, 1, 2, *wipeFlip ? 0 : 1);
                   },
                   {}});
  for (auto _ : state) {
    // 27 sequences: 8 greys, 8 scales, 10 fades and 1 wipe. They are stepped before the tick, so
    // whatever a step starts is in place when the frame runs.
    for (Looping& l : loops) l.Step();
    w.world.Tick(kFrame);
  }
}
BENCHMARK(BM_StoryBusyStageFrame)->Unit(benchmark::kMicrosecond);

void BM_BareBusyStageFrame(benchmark::State& state) {
  World w;
  // The same stage objects stand in the scene (the frame's canvas walk meets them), unused.
  LudraAdventureStageLayout::Build(w.canvas->transform());
  LudraAdventureStageLayout::BuildColorMask(w.canvas->transform());
  engine::GameObject* stage = engine::GameObject::CreateUI("Stage", w.canvas->transform());
  std::vector<engine::Ref<Ludra::CharacterCubismPresenter>> presenters;
  auto* runner = stage->AddComponent<Runner>();
  for (int i = 0; i < kCharacters; ++i) {
    // A shared box, because the callback may deliver the presenter some frames after this
    // statement; the wait below ends once the reference inside is set.
    auto got = std::make_shared<engine::Ref<Ludra::CharacterCubismPresenter>>();
    runner->StartCoroutine(Ludra::CubismCharacterUtility::LoadCubismCharacter(
        stage->transform(), 3 + i, 1, false, [got](Ludra::CharacterCubismPresenter* p) { *got = p; }));
    w.Until([&] { return static_cast<bool>(*got); });
    presenters.push_back(*got);
  }
  std::vector<std::shared_ptr<engine::Material>> tints;
  std::vector<engine::Ref<engine::GameObject>> effectObjects;
  for (int i = 0; i < kEffects; ++i) {
    // Instantiated from the same resource path the effect manager's row leads to, so MakeEffect
    // builds the particles on both sides.
    engine::GameObject* effect =
        engine::Instantiate(engine::Resources::LoadTemplate(Ludra::ResourcePathUtility::GetAdvEffectPrefab(5)));
    effect->transform()->SetParent(stage->transform(), false);
    effect->GetComponent<engine::ParticleSystem>()->Emit(100);
    effectObjects.emplace_back(effect);
    // Adds two materials per effect in child order: effect i owns tints[2i] and tints[2i + 1],
    // which the pairing further down relies on.
    for (auto* r : effect->GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) tints.push_back(r->material());
  }
  engine::GameObject* maskObject = engine::GameObject::CreateUI("Mask", w.canvas->transform());
  auto* image = maskObject->AddComponent<engine::Image>();
  auto wipe = engine::Material::Create("Bench/Particle", "wipe");
  image->SetMaterial(wipe);

  // The same tweens, restarted when they end: grey and scale per character, an alpha per effect,
  // the wipe's value.
  std::vector<std::function<engine::tween::Tween()>> makers;
  for (auto& p : presenters) {
    auto flip = std::make_shared<bool>(false);
    // Captures the presenter reference by value, as the maker outlives this loop's `p`. The first
    // run goes from 1 to 0.5, the next one back.
    makers.push_back([p, flip] {
      *flip = !*flip;
      return engine::tween::FromTo(
                 *flip ? 1.0f : 0.5f, *flip ? 0.5f : 1.0f, [p](float v) { p->SetGrayout(v); }, 1)
          .SetTarget(static_cast<const engine::Object*>(p.get()));
    });
    auto flipScale = std::make_shared<bool>(false);
    makers.push_back([p, flipScale] {
      *flipScale = !*flipScale;
      return engine::tween::FromTo(
                 *flipScale ? 1.0f : 1.2f, *flipScale ? 1.2f : 1.0f, [p](float v) { p->Model()->SetScale(v); }, 1)
          .SetTarget(static_cast<const engine::Object*>(p.get()));
    });
  }
  for (size_t i = 0; i < tints.size(); i += 2) {
    auto a = tints[i], b = tints[i + 1];
    // Two materials per effect, so tints 6 and 7 belong to effect 3.
    engine::Ref<engine::GameObject> owner = effectObjects[i / 2];
    auto flip = std::make_shared<bool>(false);
    makers.push_back([a, b, flip, owner] {
      *flip = !*flip;
      return engine::tween::FromTo(
                 *flip ? 1.0f : 0.0f, *flip ? 0.0f : 1.0f,
                 [a, b](float v) {
                   // The first material fades by alpha only, the second by colour and alpha
                   // together. At v = 0.5 the first becomes (1, 0.8, 0.5, 0.35) and the second
                   // (0.5, 0.4, 0.25, 0.35).
                   a->SetColor("_TintColor", engine::Color{1, 0.8f, 0.5f, 0.7f * v});
                   b->SetColor("_TintColor", engine::Color{v, 0.8f * v, 0.5f * v, 0.7f * v});
                 },
                 1)
          .SetTarget(static_cast<const engine::Object*>(owner.get()));
    });
  }
  auto wipeFlip = std::make_shared<bool>(false);
  makers.push_back([wipe, wipeFlip] {
    *wipeFlip = !*wipeFlip;
    return engine::tween::FromTo(
               *wipeFlip ? 0.0f : 1.0f, *wipeFlip ? 1.0f : 0.0f, [wipe](float v) { wipe->SetFloat("_Value", v); }, 1)
        .SetTarget(static_cast<const void*>(wipe.get()));
  });
  // Default handles test false, so the first timed frame starts all 27 tweens, as many as the
  // other benchmark has sequences.
  std::vector<engine::tween::Tween> running(makers.size());
  for (auto _ : state) {
    // Ended tweens are replaced before the tick, the same order as the managers' side, so both
    // restart their work at the same point of a frame.
    for (size_t i = 0; i < makers.size(); ++i)
      if (!running[i] || !running[i].IsActive()) running[i] = makers[i]();
    w.world.Tick(kFrame);
  }
}
BENCHMARK(BM_BareBusyStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
