#include "tools/story/story_play.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/player/story_observer.h"
#include "client/story/player/story_templates.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "sdk/sound/sound.h"
#include "tools/story/story_script_builder.h"

namespace fs = std::filesystem;

namespace Ludra {

namespace {

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A folder of its own for the world's built-in resources, removed at the end.
struct Staging {
  Staging() {
    static int serial = 0;
    dir = fs::temp_directory_path() / ("ludra-story-play-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    fs::create_directories(dir);
  }
  ~Staging() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

}  // namespace

int PlayStory(const StoryPlayOptions& options, std::ostream& out) {
  auto script = ReadFile(options.file);
  if (!script) {
    std::cerr << "ludra-story: cannot read " << options.file << "\n";
    return 1;
  }
  Staging staging;
  if (!options.assetsDir.empty()) {
    std::error_code ec;
    fs::copy(options.assetsDir, staging.dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec) {
      std::cerr << "ludra-story: cannot read " << options.assetsDir << ": " << ec.message() << "\n";
      return 1;
    }
  }
  const std::string key = "ludra_story_play/" + fs::path(options.file).filename().string();
  fs::create_directories(staging.dir / "ludra_story_play");
  std::ofstream(staging.dir / key, std::ios::binary) << *script;

  engine::EngineOptions engineOptions;
  engineOptions.resources_folder = staging.dir.string();
  engine::TestWorld world(engineOptions);
  sdk::sound::SoundSystem::SetFolder(staging.dir.string());
  Zel::UI::RegisterUiFrameworkTemplates();
  RegisterStoryTemplates();

  int64_t startFrame = engine::Time::frameCount();
  auto frame = [&] { return engine::Time::frameCount() - startFrame; };
  StorySeeLog seeLog([&](const std::string& line) { out << "[" << frame() << "] " << line << "\n"; });
  size_t heard = 0;
  auto hear = [&] {
    const auto& events = sdk::sound::SoundSystem::events();
    if (events.size() < heard) heard = 0;
    for (; heard < events.size(); ++heard)
      if (events[heard].kind == sdk::sound::EventKind::Start) out << "[" << frame() << "] hear: " << events[heard].cue << "\n";
  };

  LudraAdventureManager* manager = LudraAdventureManager::Instance();
  if (!manager) {
    std::cerr << "ludra-story: no story player\n";
    return 1;
  }
  manager->InitilizeAdventure(true, options.blockId, true);
  if (options.autoMode) manager->SetIsAutoFlag(true);
  bool ended = false;
  std::string error;
  manager->StartAdventure(key, [&](const std::string& e) {
    ended = true;
    error = e;
  });

  const int64_t maxFrames = static_cast<int64_t>(std::ceil(options.seconds / options.frameTime));
  size_t choiceIndex = 0;
  int64_t framesRun = 0;
  while (!ended && framesRun < maxFrames) {
    world.Tick(options.frameTime);
    ++framesRun;
    hear();
    if (ended) break;
    // A shown choice is taken in the frame after it appears.
    if (auto* ui = manager->UIManager())
      if (auto* selection = ui->AdventureSelectionManager();
          selection && !selection->ViewSelectionList().empty() && !selection->IsShowTaskPending()) {
        int32_t pick = options.choices.empty() ? 0 : options.choices[std::min(choiceIndex, options.choices.size() - 1)];
        ++choiceIndex;
        selection->Select(static_cast<size_t>(std::max(pick, 0)));
      }
    if (options.tapEvery > 0 && framesRun % options.tapEvery == 0)
      if (auto* input = manager->InputManager()) input->InputNext();
  }
  hear();
  if (!ended) {
    out << "[" << frame() << "] timeout\n";
    return 3;
  }
  out << "[" << frame() << "] ended\n";
  return error.empty() ? 0 : 1;
}

// ---- gen --------------------------------------------------------------------------------------

namespace {

const char* const kWords[] = {"morning", "the",   "gate",  "opens", "slowly", "\"wait\"", "someone", "calls,",
                              "again",   "light", "falls", "over",  "stone",  "and",      "river",   "quiet"};
const char* const kNames[] = {"Aria", "Bren", "Cato", "Dune", "Edda"};

}  // namespace

std::string GenerateStoryScript(int32_t commands, uint32_t seed) {
  std::mt19937 random(seed);
  auto pick = [&](uint32_t n) { return static_cast<uint32_t>(random() % n); };
  auto sentence = [&] {
    std::string s;
    uint32_t n = 3 + pick(8);
    for (uint32_t i = 0; i < n; ++i) s += (i ? " " : "") + std::string(kWords[pick(std::size(kWords))]);
    return s;
  };
  StoryScriptBuilder b;
  b.Version(1);
  int32_t written = 0;
  int32_t label = 0;
  // Forward targets only, so every generated script ends.
  auto nextLabel = [&] { return "l" + std::to_string(label + 1); };
  while (written < commands) {
    switch (pick(12)) {
      case 0:
      case 1:
      case 2:
        b.Command("MessageName", {{"Text", kNames[pick(std::size(kNames))]}});
        b.Command("Message", {{"Text", sentence()}});
        written += 2;
        break;
      case 3:
        b.Command("OverlayMessage", {{"Text", sentence()}});
        ++written;
        break;
      case 4:
        b.Command("BackgroundLoad", {{"Arg1", std::to_string(1 + pick(20))}, {"Arg2", std::to_string(1 + pick(3))}});
        ++written;
        break;
      case 5:
        b.Command("BGMPlay", {{"Arg1", "sound/bgm/adv/bgm_adv"}, {"Arg2", "bgm_adv_0" + std::to_string(1 + pick(5))}});
        ++written;
        break;
      case 6:
        b.Command("SEPlay", {{"Arg1", "sound/se/adv/se_adv"}, {"Arg2", "se_0" + std::to_string(1 + pick(9))}});
        ++written;
        break;
      case 7:
        b.Command("Wait", {{"Time", pick(2) ? "0.5" : "0.25"}});
        ++written;
        break;
      case 8:
        b.Command("Input");
        ++written;
        break;
      case 9: {  // two choices, the second skipping ahead to the next label
        b.Command("Select", {{"Text", sentence()}, {"Arg2", "a"}});
        b.Command("Select", {{"Text", sentence()}, {"Arg1", "*" + nextLabel()}, {"Arg2", "b"}});
        b.Command("Message", {{"Text", sentence()}});
        ++label;
        b.Label("l" + std::to_string(label));
        written += 4;
        break;
      }
      case 10:
        b.Jump(nextLabel());
        b.Command("Message", {{"Text", "skipped: " + sentence()}});
        ++label;
        b.Label("l" + std::to_string(label));
        written += 3;
        break;
      default:
        b.Command("StillLoad", {{"Arg1", std::to_string(pick(3))}, {"Arg2", std::to_string(1 + pick(10))}, {"Time", "0"}});
        b.Command("PictureVisible", {{"Arg1", std::to_string(1 + pick(10))},
                                     {"Arg2", "0"},
                                     {"Arg3", "1,1,1"},
                                     {"Arg4", "0"},
                                     {"Position", "0,0,0"},
                                     {"Time", "0.5"}});
        written += 2;
        break;
    }
  }
  return b.Build();
}

}  // namespace Ludra
