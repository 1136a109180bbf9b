#pragma once
// Frame-stepped story scenes for the command tests: the framework's ready manager from its
// template, its parts set up as a scene begins, a script parsed from text and played by the
// engine on the manager, frames of a fixed length, taps through the story input.
#include <memory>
#include <string>

#include "client/story/framework/zel_adventure_manager.h"
#include "client/story/player/story_templates.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/zel_adventure_command_parser.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"

namespace Zel::Adventure::testing {

class StoryCommandWorld {
 public:
  static constexpr double kFrame = 0.125;

  StoryCommandWorld() {
    Ludra::RegisterStoryTemplates();
    engine::GameObject* root = engine::InstantiateTemplate(std::string(Zel_AdventureManagerStandard::PrefabPath));
    manager = root->GetComponent<Zel_AdventureManager>();
    manager->AdventureObject()->SetActive(true);
    manager->UIManager()->SetUp(manager);
    manager->InputManager()->SetUp(manager);
    manager->GraphicManager()->SetUp(manager);
    manager->ColorMaskManager()->SetUp(manager);
    world.Tick(kFrame);  // frames from here on have their fixed length
  }

  // Parses `script` (a header row, then command rows) and starts playing it now; with
  // `gameKeywords` through the game's parser (its rows first, then the framework's).
  void Play(const std::string& script, bool gameKeywords = false) {
    AdventureRowList rows = Zel_AdventureCsvParser::ParseStringData(script);
    if (gameKeywords) {
      LudraAdventureCommandParser parser(manager);
      commands = parser.Parse(rows);
    } else {
      commands = manager->CommandParser()->Parse(rows);
    }
    running = std::make_shared<bool>(true);
    engine::Steps run = manager->Engine()->Start(manager, commands);
    manager->StartCoroutine(Played(run, running));
  }
  bool Running() const { return running && *running; }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Tick(kFrame);
  }
  // Frames ticked until the scene ends (at most `max`; max + 1 when it did not).
  int TicksToEnd(int max = 400) {
    for (int i = 1; i <= max; ++i) {
      Tick();
      if (!Running()) return i;
    }
    return max + 1;
  }
  void Tap() { manager->InputManager()->InputNext(); }

  engine::TestWorld world;
  Zel_AdventureManager* manager = nullptr;
  AdventureCommandList commands;

 private:
  static engine::Steps Played(engine::Steps run, std::shared_ptr<bool> running) {
    while (run.MoveNext()) co_yield engine::NextFrame{};
    *running = false;
  }
  std::shared_ptr<bool> running;
};

}  // namespace Zel::Adventure::testing
