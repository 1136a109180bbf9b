// A 5,000-row story script from its bytes to cut blocks (read with the version row, every row
// made into its command, the list cut into blocks), side by side with CsvToList of the same
// bytes. The script mixes the stage commands (whose cells are read at parse time), messages,
// choices, labels and jumps. The whole read should cost at most three times the CSV reading
// alone: compare the two lines of one run (BM_StoryScriptToBlocks5000Rows / BM_CsvToList5000Rows).
//
// Beside it, 5,000 commands that end at once (labels and system waits) played from the
// engine's start to its end in one frame, against parsing the same rows into those commands;
// playing should cost at most twice the parse (BM_StoryPlay5000InstantCommands /
// BM_StoryParse5000InstantCommands).
//
// And one frame of the story's main window typing a three-line message (the story UI set up as a
// scene's start sets it up, the saved speed Fast), against setting the same share of the same
// text on a bare engine::RichText of the label's size each frame: at most 1.5 times
// (BM_StoryMainWindowFrame3Lines / BM_BareRichTextFrame3Lines).
#include <benchmark/benchmark.h>

#include <string>

#include "client/core/util/csv_utility.h"
#include "client/data/user/local_save_data.h"
#include "client/story/testing/story_text_testing.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/zel_adventure_command_parser.h"
#include "client/story/script/zel_adventure_engine.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"
#include "tools/story/story_script_builder.h"

namespace {
using namespace Zel::Adventure;

class BenchPlayer : public Zel_IAdventureManager {
 public:
  Zel_AdventureEngine* Engine() override { return &engine_; }

 private:
  Zel_AdventureEngine engine_;
};

const std::string& Script() {
  static const std::string text = [] {
    Ludra::StoryScriptBuilder b;
    b.Version(1);
    int rows = 0;
    for (int i = 0; rows < 5000; ++i) {
      std::string n = std::to_string(i % 50);
      b.Label("scene" + std::to_string(i))
          .Command("BackgroundLoad", {{"Arg1", n}, {"Arg2", "0"}})
          .Command("BackGroundVisible", {{"Time", "0.5"}, {"Arg1", n}, {"Arg2", "0"}, {"Arg3", "on"}})
          .Command("MessageName", {{"Text", "Ria"}})
          .Command("Message", {{"Text", "Line " + std::to_string(i) + ", with a comma and \"quotes\"."}})
          .Command("StillLoad", {{"Arg1", "1"}, {"Arg2", n}, {"Position", "[0,0]"}})
          .Command("StillVisible", {{"Time", "0.25"}, {"Arg1", "1"}, {"Arg2", "on"}})
          .Command("PictureVisible",
                   {{"Time", "1"}, {"Arg1", n}, {"Arg2", "0"}, {"Arg3", "1,1,1"}, {"Arg4", "56"}, {"Position", "0,0,0"}})
          .Command("Select", {{"Text", "Left"}})
          .Command("Select", {{"Text", "Right"}})
          .Jump("scene" + std::to_string(i));
      rows += 11;
    }
    return b.Build();
  }();
  return text;
}

void BM_StoryScriptToBlocks5000Rows(benchmark::State& state) {
  engine::TestWorld world;
  BenchPlayer player;
  size_t blocks = 0, commands = 0;
  for (auto _ : state) {
    LudraAdventureResourceLoader loader;
    AdventureRowList rows = loader.ParseStringData(Script(), "");
    LudraAdventureCommandParser parser(&player);
    AdventureCommandList list = parser.Parse(rows);
    blocks = Zel_AdventureEngine::GetCommandBlockList(&player, list).size();
    commands = list.size();
  }
  state.counters["commands"] = static_cast<double>(commands);
  state.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_StoryScriptToBlocks5000Rows)->Unit(benchmark::kMillisecond);

void BM_CsvToList5000Rows(benchmark::State& state) {
  size_t records = 0;
  for (auto _ : state) records = Zel::Common::CsvUtility::CsvToList(Script()).size();
  state.counters["records"] = static_cast<double>(records);
}
BENCHMARK(BM_CsvToList5000Rows)->Unit(benchmark::kMillisecond);

const AdventureRowList& InstantRows() {
  static const AdventureRowList rows = [] {
    Ludra::StoryScriptBuilder b;
    // Framework commands that need only the engine (a jump would wait for the next frame).
    for (int i = 0; i < 1250; ++i) b.Label("step" + std::to_string(i)).Command("Block").Command("Block").Command("Block");
    LudraAdventureResourceLoader loader;
    return loader.ParseStringData(b.Build(), "");
  }();
  return rows;
}

void BM_StoryParse5000InstantCommands(benchmark::State& state) {
  engine::TestWorld world;
  BenchPlayer player;
  size_t commands = 0;
  for (auto _ : state) {
    LudraAdventureCommandParser parser(&player);
    commands = parser.Parse(InstantRows()).size();
  }
  state.counters["commands"] = static_cast<double>(commands);
}
BENCHMARK(BM_StoryParse5000InstantCommands)->Unit(benchmark::kMillisecond);

void BM_StoryPlay5000InstantCommands(benchmark::State& state) {
  engine::TestWorld world;
  BenchPlayer player;
  size_t steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    LudraAdventureCommandParser parser(&player);
    AdventureCommandList list = parser.Parse(InstantRows());
    state.ResumeTiming();
    engine::Steps run = player.Engine()->Start(&player, std::move(list));
    steps = 0;
    while (run.MoveNext()) ++steps;
    if (player.Engine()->IsPlaying()) state.SkipWithError("the instant commands did not end in one frame");
  }
  state.counters["frames"] = static_cast<double>(steps + 1);
}
BENCHMARK(BM_StoryPlay5000InstantCommands)->Unit(benchmark::kMillisecond);

const std::string kThreeLines =
    "The tide came in slowly over the shore\nand the gulls rose against the grey sky\nwhile the boat "
    "waited for the morning.";
constexpr double kFrame60 = 1.0 / 60;

void BM_StoryMainWindowFrame3Lines(benchmark::State& state) {
  Ludra::testing::StoryTextWorld w;
  Ludra::LudraLocalSaveManager::LocalData().SettingData.SetAdvMessageSpeedType(0);
  w.SetUpUI();
  auto* window = w.Main();
  window->SetText(kThreeLines);
  int64_t messages = 1;
  for (auto _ : state) {
    if (window->IsShowAllText()) {
      window->SetText(kThreeLines);
      ++messages;
    }
    w.world().Tick(kFrame60);
  }
  state.counters["messages"] = static_cast<double>(messages);
}
BENCHMARK(BM_StoryMainWindowFrame3Lines)->Unit(benchmark::kMicrosecond);

void BM_BareRichTextFrame3Lines(benchmark::State& state) {
  // The label the window types into, measured once, so the bare text has its size and font size.
  float fontSize = 0;
  engine::Vector2 size;
  {
    Ludra::testing::StoryTextWorld w;
    w.SetUpUI();
    fontSize = w.Main()->messageText->fontSize();
    size = w.Main()->messageText->gameObject()->rectTransform()->sizeDelta();
  }
  engine::TestWorld world;
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  auto* text = engine::testing::MakeRect("Text", canvas->transform(), {}, size)->AddComponent<engine::RichText>();
  text->SetFontSize(fontSize);
  // Fast types 16 characters a second.
  double shown = 0;
  for (auto _ : state) {
    shown += 16 * kFrame60;
    if (shown > static_cast<double>(kThreeLines.size())) shown = 0;
    text->SetText(kThreeLines.substr(0, static_cast<size_t>(shown)));
    world.Tick(kFrame60);
  }
}
BENCHMARK(BM_BareRichTextFrame3Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
