#pragma once
// A fixture portrait: character 25, variation 1, described by template documents (the model with
// three parameters, a part and three drawables, and its container with five motion clips)
// registered under the keys the portraits load, with the character master row giving its size.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "client/portraits/portrait_character_manager.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/anim/animation_clip.h"
#include "engine/resources.h"
#include "engine/template_document.h"

namespace Ludra::portrait_testing {

// The model: root at (5, 9) with parameters ParamBody (-10..10), ParamEyeOpen (0..1, default 1),
// ParamMouthOpen (0..1); drawables D_face (order 2, unlit), Emotion (order 1, mask; first vertex
// (30, 120)) and D_arm (order 3, an instanced multiply material), plus `extraDrawable` when given.
inline std::string ModelDocument(const std::string& extraDrawable = "") {
  return std::string(R"J({"format":"ludra-template","version":1,"root":{"name":"Model","position":{"x":5,"y":9,"z":0},
  "components":[
    {"type":"PortraitModel","fields":{"parameters":[{"id":"ParamBody","minimum":-10,"maximum":10},
       {"id":"ParamEyeOpen","minimum":0,"maximum":1,"defaultValue":1},{"id":"ParamMouthOpen","minimum":0,"maximum":1}],
       "parts":[{"id":"PartHead"}]}},
    {"type":"PortraitRenderController","fields":{}}],
  "children":[
    {"name":"D_face","components":[{"type":"PortraitDrawable","fields":{"id":"D_face","partId":"PartHead","renderOrder":2,
        "vertexPositions":[{"x":-10,"y":0,"z":0},{"x":10,"y":40,"z":0}]}},
      {"type":"PortraitDrawableRenderer","fields":{"materials":[{"name":"material/character2d/unlit"}]}}]},
    {"name":"Emotion","components":[{"type":"PortraitDrawable","fields":{"id":"Emotion","renderOrder":1,
        "vertexPositions":[{"x":30,"y":120,"z":0},{"x":0,"y":0,"z":0}]}},
      {"type":"PortraitDrawableRenderer","fields":{"materials":[{"name":"material/character2d/mask"}]}}]},
    {"name":"D_arm","components":[{"type":"PortraitDrawable","fields":{"id":"D_arm","renderOrder":3}},
      {"type":"PortraitDrawableRenderer","fields":{"materials":[{"name":"material/character2d/unlit_multiply (Instance)"}]}}]})J") +
         extraDrawable + "]}}";
}

inline std::string ContainerDocument(const std::string& model) {
  return R"({"format":"ludra-template","version":1,"root":{"name":"Pack","components":[{"type":"LudraCubismContainer",
  "fields":{"PrefabObj":")" +
         model + R"(","AnimationClipList":["body_101","body_102","eye_11","mouth_11","mouth_12"]}}]}})";
}

// Runs step sequences for a test.
class StepRunner : public engine::MonoBehaviour {};

class PortraitFixture : public master_testing::MasterFixture {
 protected:
  // A 1000 x 750 screen: narrower than the 1334 x 750 reference.
  engine::EngineOptions Options() override {
    engine::EngineOptions o;
    o.screen_width = 1000;
    o.screen_height = 750;
    return o;
  }
  void SetUp() override {
    MasterFixture::SetUp();
    InstallSizes({{25, 1}});
    InstallPortraitComponentTypes();
    // body_101: ParamBody 0 -> 10 over a second; body_102: -5 for half a second; eye_11: eyes shut;
    // mouth_11: mouth shut, mouth_12: opening over a second.
    clips["body_101"] = Clip("body_101", "ParamBody", engine::AnimationCurve::Linear(0, 0, 1, 10));
    clips["body_102"] = Clip("body_102", "ParamBody", engine::AnimationCurve::Constant(0, 0.5f, -5));
    clips["eye_11"] = Clip("eye_11", "ParamEyeOpen", engine::AnimationCurve::Constant(0, 1, 0));
    clips["mouth_11"] = Clip("mouth_11", "ParamMouthOpen", engine::AnimationCurve::Constant(0, 1, 0));
    clips["mouth_12"] = Clip("mouth_12", "ParamMouthOpen", engine::AnimationCurve::Linear(0, 0, 1, 1));
  }
  void TearDown() override {
    for (const std::string& k : registered) engine::Templates::Unregister(k);
    MasterFixture::TearDown();
  }
  static std::shared_ptr<engine::AnimationClip> Clip(const std::string& name, const std::string& parameter,
                                                     engine::AnimationCurve curve) {
    auto c = std::make_shared<engine::AnimationClip>(name);
    c->SetCurve("", std::string(sdk::portrait::Model::kParameterPrefix) + parameter, std::move(curve));
    return c;
  }
  void Register(const std::string& key, const std::string& document) {
    std::string error;
    auto doc = engine::TemplateDocument::Parse(
        document,
        [this](const std::string& name, std::type_index type) -> std::shared_ptr<void> {
          if (type == typeid(engine::AnimationClip)) return clips.count(name) ? clips[name] : nullptr;
          if (type == typeid(engine::TemplateRef)) return std::make_shared<engine::TemplateRef>(engine::TemplateRef{name});
          return nullptr;
        },
        &error);
    ASSERT_TRUE(doc) << error;
    engine::TemplateDocument::RegisterFactory(key, doc);
    registered.push_back(key);
  }
  // The portrait of a character and variation (the fixture model), and its master row's size
  // (0: no row).
  void InstallPortrait(int32_t characterId, int32_t variationId, const std::string& extraDrawable = "") {
    const std::string model = "model_" + std::to_string(characterId) + "_" + std::to_string(variationId);
    Register(model, ModelDocument(extraDrawable));
    Register(ResourcePathUtility::GetAdvChrPack(characterId, variationId), ContainerDocument(model));
  }
  void InstallSizes(const std::vector<std::pair<int32_t, int32_t>>& characterSizes) {
    std::vector<master_testing::Row> rows;
    for (auto [id, size] : characterSizes)
      rows.push_back({{"character_id", std::to_string(id)}, {"cubism_size", std::to_string(size)}});
    Install({master_testing::TableOf<MasterCharacter>(rows)});
  }
  // Loads a portrait under `parent` through the loading utility and waits for it.
  CharacterCubismPresenter* Load(engine::Transform* parent, int32_t characterId, int32_t variationId, bool isAspectRatio,
                                 int* calls = nullptr) {
    auto got = std::make_shared<engine::Ref<CharacterCubismPresenter>>();
    auto count = std::make_shared<int>(0);
    Run(CubismCharacterUtility::LoadCubismCharacter(parent, characterId, variationId, isAspectRatio,
                                                    [got, count](CharacterCubismPresenter* p) {
                                                      *got = p;
                                                      ++*count;
                                                    }));
    EXPECT_TRUE(world_->TickUntil([&] { return *count > 0; }, 30));
    world_->Ticks(3);
    if (calls) *calls = *count;
    return got->get();
  }
  engine::Coroutine Run(engine::Steps steps) {
    if (!runner) runner = engine::GameObject::Create("Runner")->AddComponent<StepRunner>();
    return runner->StartCoroutine(std::move(steps));
  }
  std::map<std::string, std::shared_ptr<engine::AnimationClip>> clips;
  std::vector<std::string> registered;
  engine::Ref<StepRunner> runner;
};

inline float Parameter(const sdk::portrait::Model* m, const std::string& id) {
  for (const auto& [name, value] : m->record().parameters)
    if (name == id) return value;
  return -1000;
}

}  // namespace Ludra::portrait_testing
