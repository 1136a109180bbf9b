// Bytes as a story script: the first line is the block id to read (empty: the whole script),
// the rest the script. It is read with the version row and blocks, parsed with the game's
// keyword table, cut into blocks and played on the stage for a bounded number of frames with a
// tap every second frame (taps also answer choices). Assets load nothing: the resource manager's
// file lists are empty. Seeds: ludra-fuzz-seeds' story/ (scripts written by StoryScriptBuilder
// and the demo scripts); dictionary fuzz/story.dict (keywords, marks, tags), added by itself
// when the command line names none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "client/resources/manager/asset_bundle.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/story_script_error.h"
#include "client/story/script/zel_adventure_command_parser.h"
#include "client/story/script/zel_adventure_engine.h"
#include "client/story/script/zel_adventure_position_manager.h"
#include "client/story/stage/ludra_adventure_graphic_manager.h"
#include "client/story/stage/stage_player.h"
#include "client/story/stage/ludra_adventure_stage_layout.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"

namespace {
using namespace Zel::Adventure;
using namespace Zel::ResourceControl;

class NoServerFiles : public Zel_ServerFileManagerBase {
 public:
  ServerAssetPtr GetData(const std::string&) override { return nullptr; }
  bool InsertData(const ServerAssetPtr&) override { return false; }
  bool UpdateData(const ServerAssetPtr&) override { return false; }
};

class NoLocalFiles : public Zel_LocalFileManagerBase {
 public:
  LocalAssetPtr GetData(const std::string&) override { return nullptr; }
  bool InsertData(const LocalAssetPtr&) override { return false; }
  bool UpdateData(const LocalAssetPtr&) override { return false; }
  bool RemoveData(const std::string&) override { return false; }
  std::string GetFilePath(const std::string&) override { return {}; }
  std::string GetFileNameBy(const std::string&) override { return {}; }
};

class NoFilesLogic : public Zel_ResourceManagerLogicBase {
 public:
  NoFilesLogic() {
    SetIsServerFileManagerReady(true);
    SetIsLocalFileManagerReady(true);
  }
  Zel_ServerFileManagerBase* ServerFileManager() override { return &server; }
  Zel_LocalFileManagerBase* LocalFileManager() override { return &local; }
  // Nothing is listed, so nothing is fetched or opened; both answer at once.
  engine::Steps GetServerFileAndUpdateLocalAssetData(ServerAssetPtr, std::string, QuePtr, DownloadProgressHandler) override {
    co_return;
  }
  engine::Steps GetAssetBundleCreateRequest(std::string, std::string,
                                            std::function<void(std::shared_ptr<AssetBundleCreateRequest>)> cb) override {
    cb(nullptr);
    co_return;
  }
  NoServerFiles server;
  NoLocalFiles local;
};

constexpr int kFrames = 240;

engine::TestWorld* world = nullptr;
LudraAdventureGraphicManager* stage = nullptr;
std::vector<std::string> arguments;
std::vector<char*> argumentPointers;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The dictionary, unless the command line names one (libFuzzer reads its flags after this).
  bool hasDict = false;
  for (int i = 0; i < *argc; ++i) hasDict = hasDict || std::strncmp((*argv)[i], "-dict=", 6) == 0;
  if (!hasDict) {
    for (int i = 0; i < *argc; ++i) arguments.emplace_back((*argv)[i]);
    arguments.insert(arguments.begin() + 1, std::string("-dict=") + LUDRA_STORY_DICT);
    for (auto& a : arguments) argumentPointers.push_back(a.data());
    argumentPointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = argumentPointers.data();
  }
  world = new engine::TestWorld(engine::EngineOptions{});
  Zel_ResourceManager::Instance()->Initialize(std::make_shared<NoFilesLogic>());
  world->Tick();
  engine::GameObject* canvas = engine::GameObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>();
  stage = LudraAdventureStageLayout::Build(canvas->transform());
  std::atexit([] { delete world; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  size_t newline = input.find('\n');
  std::string blockId = newline == std::string::npos ? std::string() : input.substr(0, newline);
  std::string script = newline == std::string::npos ? input : input.substr(newline + 1);

  StagePlayer player(stage);
  stage->SetUp(&player);
  AdventureRowList rows;
  StoryScriptProblems problems;
  try {
    LudraAdventureResourceLoader loader;
    rows = loader.ParseStringData(script, blockId, &problems);
  } catch (const StoryScriptError&) {
    return 0;  // a malformed version row fails the load
  }
  LudraAdventureCommandParser parser(&player);
  AdventureCommandList commands = parser.Parse(rows, &problems);
  engine::Steps run = player.Engine()->Start(&player, commands);
  bool running = run.MoveNext();
  for (int frame = 0; running && frame < kFrames; ++frame) {
    world->Tick(0.25);
    if (frame % 2 == 1)
      if (const auto& block = player.Engine()->CurrentCommandBlock()) block->Input();
    running = run.MoveNext();
  }
  stage->SetUp(nullptr);
  world->ClearLogs();  // the run keeps every console line; script problems are many
  return 0;
}
