#include "tools/story/story_play.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/player/story_observer.h"
#include "client/story/player/story_templates.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/time.h"
#include "sdk/sound/sound.h"
#include "tools/mdbuild/master_file_builder.h"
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

// content.json's resource list, as `ludra-content` reads it.
struct ContentResources {
  struct Resource {
    std::string key, file, zip, bundle;
    std::vector<std::string> keys;  // several keys served alike
    ENGINE_RECORD(Resource, key, file, zip, bundle, keys)
  };
  std::vector<Resource> resources;
  ENGINE_RECORD(ContentResources, resources)
};

// A path of content.json that stays inside the folder, or none.
std::optional<fs::path> Inside(const fs::path& root, const std::string& relative) {
  fs::path rel = fs::path(relative).lexically_normal();
  if (relative.empty() || rel.is_absolute() || *rel.begin() == "..") return std::nullopt;
  return root / rel;
}

// Serves a content folder (one with content.json) under its keys, as the game would find them
// after a download: a raw or zipped file is the file at its key; a bundle folder is opened from
// memory, its picture at the key (the picture's own extension added) and its template entry a
// template registered at the key, built from the bundle when first asked for (so the component
// types its document names are installed by then, as the game installs them before it loads).
// Everything is found the frame it is asked for, as the built-in folder finds it.
class ContentAssets {
 public:
  bool Stage(const fs::path& root, const fs::path& staging, std::string* error) {
    auto text = ReadFile((root / "content.json").string());
    ContentResources content;
    if (!text || !engine::json::TryFromJson(*text, content, error)) return false;
    for (const auto& r : content.resources) {
      const std::string& source = !r.file.empty() ? r.file : !r.zip.empty() ? r.zip : r.bundle;
      // What the content build draws or writes itself (pictures, documents) is no story's.
      if (source.empty()) continue;
      for (const std::string& key : r.keys.empty() ? std::vector<std::string>{r.key} : r.keys)
        if (!StageResource(root, staging, r, key, source, error)) return false;
    }
    return StageMaster(root / "master", error);
  }
  // The cue-sheet table, as the wake-up hands it to the sound manager, once the staged files are
  // there (a content folder without one leaves every downloaded cue unknown).
  void InstallCueSheets(const fs::path& staging) const {
    auto csv = ReadFile((staging / LudraSoundManager::CueSheetAssetKey).string());
    if (auto* sound = LudraSoundManager::Instance(); sound && csv)
      sound->SetCueSheetDictionary(LudraSoundManager::ParseCueSheetTable(*csv));
  }
  ~ContentAssets() {
    for (const auto& key : registered_) engine::Templates::Unregister(key);
  }

 private:
  bool StageResource(const fs::path& root, const fs::path& staging, const ContentResources::Resource& r, const std::string& key,
                     const std::string& source, std::string* error) {
    auto target = Inside(staging, key);
    if (!target) {
      *error = "a key outside the asset tree: " + key;
      return false;
    }
    auto from = Inside(root, source);
    if (!from) {
      *error = "a path outside the folder: " + source;
      return false;
    }
    std::error_code ec;
    fs::create_directories(target->parent_path(), ec);
    if (r.bundle.empty()) {
      fs::copy_file(*from, *target, fs::copy_options::overwrite_existing, ec);
    } else {
      ec.clear();
      if (!StageBundle(*from, *target, key, error)) return false;
    }
    if (ec) {
      *error = source + ": " + ec.message();
      return false;
    }
    return true;
  }
  bool StageBundle(const fs::path& folder, const fs::path& target, const std::string& key, std::string* error) {
    using namespace Zel::ResourceControl;
    std::shared_ptr<AssetBundle> bundle;
    try {
      bundle = AssetBundle::LoadFromMemoryAsync(BundleBuilder::FromFolder(folder.string()).BuildZip())->assetBundle;
    } catch (const std::exception& e) {
      *error = e.what();
      return false;
    }
    if (!bundle) {
      *error = "not a bundle: " + folder.string();
      return false;
    }
    // The asset a key names is the one of its last segment's name.
    const std::string name = fs::path(key).filename().string();
    const BundleAssetRecord* record = bundle->manifest().Find(name);
    if (!record) return true;  // nothing of that name: the key loads nothing, as in the game
    if (record->type == "template") {
      const std::string factory = record->templateName.empty() ? record->name : record->templateName;
      engine::Templates::Register(key, [bundle, name, factory]() -> engine::GameObject* {
        if (!engine::Templates::Has(factory)) bundle->LoadAssetAsync(name, &IsAnyAsset);
        return engine::Templates::Has(factory) ? engine::InstantiateTemplate(factory) : nullptr;
      });
      registered_.push_back(key);
      bundles_.push_back(bundle);
      return true;
    }
    for (const char* ext : {".png", ".jpg", ".jpeg"}) {
      fs::path picture = folder / (name + ext);
      if (fs::exists(picture)) {
        std::error_code ec;
        fs::copy_file(picture, target.string() + ext, fs::copy_options::overwrite_existing, ec);
        if (ec) *error = picture.string() + ": " + ec.message();
        return !ec;
      }
    }
    return true;
  }

  // The master tables of the folder as the installed master file (the stage reads characters'
  // size classes there; a run without a master file reads as a broken one).
  static bool StageMaster(const fs::path& folder, std::string* error) {
    if (!fs::is_directory(folder)) return true;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder))
      if (e.is_regular_file() && (e.path().extension() == ".csv" || e.path().extension() == ".json")) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    try {
      std::vector<mdbuild::MasterTable> tables;
      for (const auto& f : files) tables.push_back(mdbuild::ReadTable(f.string()));
      mdbuild::WriteMasterFile(tables, MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    } catch (const std::exception& e) {
      *error = e.what();
      return false;
    }
    return true;
  }

  std::vector<std::shared_ptr<Zel::ResourceControl::AssetBundle>> bundles_;
  std::vector<std::string> registered_;
};

}  // namespace

int PlayStory(const StoryPlayOptions& options, std::ostream& out) {
  auto script = ReadFile(options.file);
  if (!script) {
    std::cerr << "ludra-story: cannot read " << options.file << "\n";
    return 1;
  }
  Staging staging;
  const bool content = !options.assetsDir.empty() && fs::exists(fs::path(options.assetsDir) / "content.json");
  if (!options.assetsDir.empty() && !content) {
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
  ContentAssets contentAssets;
  if (content) {
    std::string error;
    if (!contentAssets.Stage(options.assetsDir, staging.dir, &error)) {
      std::cerr << "ludra-story: cannot read " << options.assetsDir << ": " << error << "\n";
      return 1;
    }
    contentAssets.InstallCueSheets(staging.dir);
  }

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

  // A limit beyond what the frame counter holds is no limit (a cast of it would be undefined).
  const double frameLimit = std::ceil(options.seconds / options.frameTime);
  const int64_t maxFrames = frameLimit < 9.0e18 ? static_cast<int64_t>(frameLimit) : INT64_MAX;
  size_t choiceIndex = 0;
  bool choiceSeen = false;
  int64_t framesRun = 0;
  while (!ended && framesRun < maxFrames) {
    world.Tick(options.frameTime);
    ++framesRun;
    hear();
    if (ended) break;
    // A shown choice is taken in the frame after the one it appeared in.
    Zel::Adventure::Zel_AdventureSelectionManagerBase* selection =
        manager->UIManager() ? manager->UIManager()->AdventureSelectionManager() : nullptr;
    const bool shown = selection && !selection->ViewSelectionList().empty() && !selection->IsShowTaskPending();
    if (shown && choiceSeen) {
      int32_t pick = options.choices.empty() ? 0 : options.choices[std::min(choiceIndex, options.choices.size() - 1)];
      ++choiceIndex;
      // An index beyond the choices takes the last one.
      selection->Select(std::min(static_cast<size_t>(std::max(pick, 0)), selection->ViewSelectionList().size() - 1));
      choiceSeen = false;
    } else {
      choiceSeen = shown;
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
