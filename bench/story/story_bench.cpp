// A 5,000-row story script from its bytes to cut blocks (read with the version row, every row
// made into its command, the list cut into blocks), side by side with CsvToList of the same
// bytes. The script mixes the stage commands (whose cells are read at parse time), messages,
// choices, labels and jumps. The whole read should cost at most three times the CSV reading
// alone: compare the two lines of one run (BM_StoryScriptToBlocks5000Rows / BM_CsvToList5000Rows).
#include <benchmark/benchmark.h>

#include <string>

#include "client/core/util/csv_utility.h"
#include "client/story/script/ludra_adventure_resource_loader.h"
#include "client/story/script/zel_adventure_command_parser.h"
#include "client/story/script/zel_adventure_engine.h"
#include "engine/test_world.h"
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

}  // namespace
