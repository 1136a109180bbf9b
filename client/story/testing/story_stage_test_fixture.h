#pragma once
// A frame-stepped story stage for the character, effect, mask and action tests: the stage layout
// on a canvas, the game's colour mask and an input manager, a story player around them, the
// portrait fixture's master data and templates, and scripts parsed and played through the block
// runner as the story manager plays them (each Step one frame of `dt`).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/characters3d/testing/portrait_test_fixture.h"
#include "client/story/player/story_observer.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/zel_adventure_command_parser.h"
#include "client/story/script/zel_adventure_engine.h"
#include "client/story/stage/ludra_adventure_color_mask_manager.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/ludra_adventure_portrait_character_manager.h"
#include "client/story/stage/ludra_adventure_stage_layout.h"
#include "client/story/stage/stage_player.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_test_util.h"
#include "tools/story/story_script_builder.h"

namespace Zel::Adventure::testing {

class StageTestPlayer : public StagePlayer {
 public:
  using StagePlayer::StagePlayer;
  Zel_AdventureInputManagerBase* InputManager() override { return input; }
  Zel_AdventureColorMaskManagerBase* ColorMaskManager() override { return mask; }
  Zel_AdventureInputManagerBase* input = nullptr;
  Zel_AdventureColorMaskManagerBase* mask = nullptr;
};

class StoryStageFixture : public Ludra::portrait_testing::PortraitFixture {
 protected:
  void SetUp() override {
    PortraitFixture::SetUp();
    InstallSizes({{3, 1}, {25, 1}});
    canvas = engine::testing::MakeCanvas("Canvas");
    graphic = LudraAdventureStageLayout::Build(canvas->transform());
    player = std::make_unique<StageTestPlayer>(graphic);
    engine::GameObject* maskLayer = engine::GameObject::CreateUI("Mask", canvas->transform());
    mask = LudraAdventureStageLayout::BuildColorMask(maskLayer->transform());
    player->mask = mask;
    engine::GameObject* inputObject = engine::GameObject::CreateUI("Input", canvas->transform());
    input = inputObject->AddComponent<Zel_AdventureInputManager>();
    input->button = inputObject->AddComponent<engine::Button>();
    player->input = input;
    input->SetUp(player.get());
    mask->SetUp(player.get());
    graphic->SetUp(player.get());
    Ludra::StorySee::Install(&see);
  }
  void TearDown() override {
    Ludra::StorySee::Uninstall(&see);
    run = engine::Steps();
    commands.clear();
    player.reset();
    PortraitFixture::TearDown();
  }

  LudraAdventureCubismCharacterManager* Characters() const { return graphic->CubismCharacterManager(); }

  // Starts a scene of `script`; each Step is one frame of `dt`.
  void Start(const Ludra::StoryScriptBuilder& script) {
    LudraAdventureCommandParser parser(player.get());
    problems.clear();
    commands = parser.Parse(Zel_AdventureCsvParser::ParseStringData(script.Build()), &problems);
    run = player->Engine()->Start(player.get(), commands);
    running = run.MoveNext();
  }
  void Step() {
    world_->Tick(dt);
    ++frame;
    if (running) running = run.MoveNext();
  }
  // Steps until `done` (at most `limit` frames); the frames it took, -1 when it never was.
  int StepUntil(const std::function<bool()>& done, int limit = 600) {
    int frames = 0;
    while (!done()) {
      if (frames == limit) return -1;
      Step();
      ++frames;
    }
    return frames;
  }
  int PlayToEnd(const Ludra::StoryScriptBuilder& script, int limit = 600) {
    Start(script);
    return StepUntil([this] { return !running; }, limit);
  }
  // Runs a sequence by hand: once now, then once after each frame; the frames it took.
  int RunSteps(engine::Steps s, int limit = 600) {
    int frames = 0;
    if (!s.MoveNext()) return 0;
    while (frames < limit) {
      world_->Tick(dt);
      ++frames;
      if (!s.MoveNext()) return frames;
    }
    return -1;
  }
  // A row with the standard columns, cells by column name.
  static std::shared_ptr<Zel_AdventureUniversalData> Row(std::initializer_list<std::pair<const char*, std::string>> cells) {
    std::vector<std::string> keys, values;
    for (auto& [k, v] : cells) {
      keys.emplace_back(k);
      values.push_back(v);
    }
    return std::make_shared<Zel_AdventureUniversalData>("row_1", keys, values);
  }
  // Loads character (id, variation, index) through the manager and waits for its model.
  LudraAdventureCubismCharacterView* LoadCharacter(int32_t id, int32_t variation, int32_t index) {
    if (!installed.count({id, variation})) {
      InstallPortrait(id, variation);
      installed.insert({id, variation});
    }
    auto row = Row({{"Arg1", std::to_string(id)}, {"Arg2", std::to_string(variation)}, {"Arg3", std::to_string(index)}});
    EXPECT_GE(RunSteps(Characters()->Load(*row)), 0);
    return Characters()->GetCharacter(*row);
  }
  size_t ErrorCount() const {
    return static_cast<size_t>(std::count_if(world_->logs().begin(), world_->logs().end(),
                                             [](const auto& l) { return l.type == engine::LogType::Error; }));
  }

  double dt = 0.1;
  engine::Canvas* canvas = nullptr;
  LudraAdventureGraphicManager* graphic = nullptr;
  LudraAdventureColorMaskManager* mask = nullptr;
  Zel_AdventureInputManager* input = nullptr;
  std::unique_ptr<StageTestPlayer> player;
  std::set<std::pair<int32_t, int32_t>> installed;
  std::vector<std::string> lines;
  Ludra::StorySeeLog see{[this](const std::string& line) { lines.push_back(line); }};
  StoryScriptProblems problems;
  AdventureCommandList commands;
  engine::Steps run;
  bool running = false;
  int frame = 0;
};

}  // namespace Zel::Adventure::testing
