// Row parameters: which column each reader takes, colours, effect layers, view keys and the
// before-battle story of an episode.
#include <gtest/gtest.h>

#include "client/data/master/tables/story_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/story/commands/adventure_command_parameter_parser.h"
#include "client/story/script/story_script_error.h"
#include "engine/test_world.h"

namespace Zel::Adventure {
namespace {

using P = AdventureCommandParameterParser;

// \"X\" fills the Command column, so the first argument lands in Arg1. The resize pads missing
// columns with empty text and drops anything past Arg5: {\"1\", \"x\"} gives Arg1 \"1\", Arg2
// \"x\" and three empty columns.
Zel_AdventureUniversalData Row(std::vector<std::string> args) {
  std::vector<std::string> keys = {"Command", "Arg1", "Arg2", "Arg3", "Arg4", "Arg5"};
  args.insert(args.begin(), "X");
  args.resize(keys.size());
  return Zel_AdventureUniversalData("row_1", keys, args);
}

// Each column holds a different number, so a reader that took its neighbour's column would return
// the wrong one.
TEST(StoryParametersColumns, EachReaderTakesItsColumn) {
  auto row = Row({"11", "22", "33", "44", "55"});
  EXPECT_EQ(P::GetCubismCharacterId(row), 11);
  EXPECT_EQ(P::GetCubismVariationId(row), 22);
  EXPECT_EQ(P::GetCubismCharacterIndex(row), 33);
  EXPECT_EQ(P::GetCubismEmotionId(row), 44);
  EXPECT_EQ(P::GetBackgroundId(row), 11);
  EXPECT_EQ(P::GetBackgroundSituationId(row), 22);
  EXPECT_EQ(P::GetStillId(row), 22);  // Arg1 is the slot
  EXPECT_EQ(P::GetMovieId(row), 11);
  EXPECT_EQ(P::GetEffectId(row), 11);
  EXPECT_EQ(P::GetEffectIndex(row), 22);
  EXPECT_EQ(P::GetSceneStartEffectPrefabId(row), 11);
  EXPECT_EQ(P::GetPictureId(row), 11);
  // Sound keys and names come back exactly as written, spaces included, whereas the numeric
  // readers accept spaces around a number.
  auto sound = Row({" bank ", " cue_01 "});
  EXPECT_EQ(P::GetSoundAssetkey(sound), " bank ");
  EXPECT_EQ(P::GetSoundName(sound), " cue_01 ");
}

// One sign and surrounding spaces are accepted. 2147483647 is the largest 32-bit value; one more
// raises an error instead of wrapping round to a negative id.
TEST(StoryParametersColumns, IdsReadAsDecimalIntegersOrRaiseNamingTheColumn) {
  EXPECT_EQ(P::GetBackgroundId(Row({" -7 "})), -7);
  EXPECT_EQ(P::GetBackgroundId(Row({"+7"})), 7);
  EXPECT_EQ(P::GetBackgroundId(Row({"2147483647"})), 2147483647);
  for (const std::string bad : {"", "x", "1.5", "2147483648", "0x10", "1 2", "--1", "+-1", "++1"}) {
    try {
      // Arg1 is valid here, so the error can only come from Arg2 and has to name that column.
      P::GetBackgroundSituationId(Row({"1", bad}));
      ADD_FAILURE() << "no error for \"" << bad << "\"";
    } catch (const StoryScriptError& e) {
      EXPECT_EQ(e.Column(), "Arg2") << bad;
    }
  }
}

// Unlike the id readers, this one reports failure as an empty optional and leaves the choice of a
// default to its caller. \"1e39\" is refused because it exceeds the largest float, about 3.4e38,
// and \"0,5\" because only a point separates decimals.
TEST(StoryParametersNumbers, FiniteInvariantDecimals) {
  namespace N = AdventureNumberText;
  EXPECT_EQ(N::TryParseFloat(" 0.5 "), 0.5f);
  EXPECT_EQ(N::TryParseFloat("+2"), 2.0f);
  EXPECT_EQ(N::TryParseFloat("-1e1"), -10.0f);
  for (const std::string bad : {"", "0,5", "1.5s", "inf", "nan", "1e39", "+-1", "--1"})
    EXPECT_FALSE(N::TryParseFloat(bad).has_value()) << bad;
}

// Each part is divided by 255, so 51 gives 0.2 and 102 gives 0.4. With the wrong number of parts
// nothing is read; with four, reading stops at the first bad one and the rest stay 0.
TEST(StoryParametersColor, Cases) {
  struct Case {
    std::string text;
    bool ok;
    engine::Color color;
  };
  const std::vector<Case> cases = {
      {"0,0,0,255", true, {0, 0, 0, 1}},
      {" 255 , 0 ,51,  102 ", true, {1, 0, 0.2f, 0.4f}},
      {"", false, {0, 0, 0, 0}},
      {"255,255,255", false, {0, 0, 0, 0}},
      {"1,2,3,4,5", false, {0, 0, 0, 0}},
      {"255,x,0,0", false, {1, 0, 0, 0}},        // the earlier part keeps its value
      {"255,255,-1,255", false, {1, 1, 0, 0}},   // negative
      {"256,255,255,255", false, {0, 0, 0, 0}},  // above 255
      {"255,255,255,", false, {1, 1, 1, 0}},     // an empty part
  };
  for (const Case& c : cases) {
    // Starting from 9 shows that the parser writes all four channels even when it fails; one left
    // untouched would still read 9.
    engine::Color color{9, 9, 9, 9};
    EXPECT_EQ(P::ParseColor(c.text, color), c.ok) << c.text;
    EXPECT_FLOAT_EQ(color.r, c.color.r) << c.text;
    EXPECT_FLOAT_EQ(color.g, c.color.g) << c.text;
    EXPECT_FLOAT_EQ(color.b, c.color.b) << c.text;
    EXPECT_FLOAT_EQ(color.a, c.color.a) << c.text;
  }
}

TEST(StoryParametersEffectLayer, ThreeLayersElseFiveWithOneError) {
  engine::TestWorld world;
  EXPECT_EQ(P::GetEffectLayerOrder("Back"), 5);
  EXPECT_EQ(P::GetEffectLayerOrder("Middle"), 55);
  EXPECT_EQ(P::GetEffectLayerOrder("Front"), 82);
  EXPECT_FALSE(world.LogContains("effect layer"));
  EXPECT_EQ(P::GetEffectLayerOrder("front"), 5);  // exact
  EXPECT_EQ(P::GetEffectLayerOrder(""), 5);
  // The two unknown names above, \"front\" and the empty one, must log one error each. They fall
  // back to 5, the same order as \"Back\", so the log is the only sign of a wrong name.
  int errors = 0;
  for (const auto& l : world.logs())
    if (l.text.find("unknown effect layer") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 2);
}

class StoryParametersScenario : public Ludra::master_testing::MasterFixture {};

TEST_F(StoryParametersScenario, BeforeBattleStoryByQuestType) {
  using Ludra::master_testing::TableOf;
  Install({
      TableOf<Ludra::MasterMainChapter>({{{"main_chapter_id", "5"}, {"chapter_no", "2"}, {"main_part_id", "1"}}}),
      TableOf<Ludra::MasterMainStory>({{{"main_story_id", "50"}, {"main_chapter_id", "5"}, {"story_no", "3"}}}),
      TableOf<Ludra::MasterMainEpisode>(
          {{{"main_episode_id", "500"}, {"main_story_id", "50"}, {"episode_no", "4"}, {"before_adv", "1"}},
           {{"main_episode_id", "501"}, {"main_story_id", "50"}, {"episode_no", "5"}, {"before_adv", "0"}}}),
      TableOf<Ludra::MasterCharacterStory>({{{"character_story_id", "8"}, {"character_id", "1001"}, {"story_no", "2"}}}),
      TableOf<Ludra::MasterCharacterEpisode>(
          {{{"character_episode_id", "80"}, {"character_story_id", "8"}, {"episode_no", "1"}, {"before_adv", "1"}},
           {{"character_episode_id", "81"}, {"character_story_id", "8"}, {"episode_no", "2"}, {"before_adv", "0"}}}),
  });
  // Episode 500 has number 4 and leads to story 50 (number 3), then chapter 5 (number 2, part 1).
  // That gives 01_02_003_04, with the story number padded to three digits.
  EXPECT_EQ(P::GetScenarioName(1, 500), "scenario/main/main_01_02_003_04_before");
  // Episode 501 exists but has before_adv 0, and 999 has no row at all. Both give an empty name,
  // not an error.
  EXPECT_EQ(P::GetScenarioName(1, 501), "");
  EXPECT_EQ(P::GetScenarioName(1, 999), "");

  EXPECT_EQ(P::GetScenarioName(11, 80), "");  // no character story held by the screens
  // For quest type 11 the character story comes from this source. Story 8 is number 2 of character
  // 1001 and episode 80 is its number 1, hence chara_1001_02_01.
  AdventureScenarioSources::Current().CharacterStoryId = [] { return 8; };
  EXPECT_EQ(P::GetScenarioName(11, 80), "scenario/chara/chara_1001_02_01_before");
  EXPECT_EQ(P::GetScenarioName(11, 81), "");

  EXPECT_EQ(P::GetScenarioName(31, 0), "");
  AdventureScenarioSources::MarathonStory marathon{25, 1, 3, true};
  // The source holds `marathon` by reference, so clearing IsBeforeAdv below takes effect without
  // installing it again.
  AdventureScenarioSources::Current().MarathonEpisode = [&] { return marathon; };
  EXPECT_EQ(P::GetScenarioName(31, 12345), "scenario/event/event_0025_01_03_before");  // the id is not used
  marathon.IsBeforeAdv = false;
  EXPECT_EQ(P::GetScenarioName(31, 0), "");

  // Type 21 gives no name, even for ids that do have a story before battle under types 11 and 1.
  for (int episode : {0, 80, 500}) EXPECT_EQ(P::GetScenarioName(21, episode), "") << episode;
}

}  // namespace
}  // namespace Zel::Adventure
