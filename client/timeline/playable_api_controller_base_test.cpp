#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/timeline/playable_api_controller_base.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

// The controller reading its clips from a resources folder written by the test.
class Character3dPlayableControllerInApp : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("ludra-inapp-clips-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    Write("motion/a/unit_walk.anim", R"({"name":"walk","length":1,"curves":[]})");
    Write("motion/b.anim", R"({"length":0.5})");
    Write("motion/broken.anim", R"({"length":"long"})");
    Write("motion/readme.txt", "not a clip");
    Write("other/run.anim", R"({"name":"run","length":1})");
    engine::EngineOptions o;
    o.resources_folder = folder_.string();
    world_ = std::make_unique<engine::TestWorld>(o);
  }
  void TearDown() override {
    world_.reset();
    std::filesystem::remove_all(folder_);
  }
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::path p = folder_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::filesystem::path folder_;
  std::unique_ptr<engine::TestWorld> world_;
};

TEST_F(Character3dPlayableControllerInApp, LoadsEveryClipBelowThePathInItsFirstStep) {
  engine::GameObject* go = engine::GameObject::Create("Unit");
  auto* animator = go->AddComponent<engine::Animator>();
  auto* controller = go->AddComponent<PlayableApiControllerBase>();
  controller->Initialize(animator);
  controller->ClipList.push_back(std::make_shared<engine::AnimationClip>("stale"));

  controller->StartCoroutine(controller->LoadAnimationClipInAppEnumerator("motion"));

  // Path order; the nameless clip is named after its file; the broken one is logged and left out;
  // neither the text file nor a clip of another folder is taken; the old list is replaced.
  std::vector<std::string> names;
  for (const auto& c : controller->ClipList) names.push_back(c->name());
  EXPECT_EQ(names, (std::vector<std::string>{"walk", "b"}));
  EXPECT_TRUE(world_->LogContains("cannot read the animation clip motion/broken.anim"));
  EXPECT_FLOAT_EQ(controller->ClipList[1]->length(), 0.5f);

  controller->Play("b");
  EXPECT_FLOAT_EQ(controller->PlayingAnimationLength, 0.5f);
  EXPECT_TRUE(controller->IsPlaying());

  // A path with nothing below it empties the list.
  controller->StartCoroutine(controller->LoadAnimationClipInAppEnumerator("missing"));
  EXPECT_TRUE(controller->ClipList.empty());
}

}  // namespace
}  // namespace Ludra
