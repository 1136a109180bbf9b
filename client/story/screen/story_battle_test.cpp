// A solo battle's first clear with a story after it, on the battle sequence's fixture: the
// battle moves to the story screen, the story plays there and the battle then moves on as its
// clear end does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_result_presenter.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/master/tables/master_tables.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "client/story/player/story_observer.h"
#include "client/story/player/story_templates.h"
#include "client/battle/sequence/in_game_stage_initialize.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "tools/story/story_script_builder.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

using namespace battle_testing;
using master_testing::TableOf;

// Main episode 11 (part 1, chapter 3, story 1, episode 1) has a story after its battle.
class StoryScreenBattle : public SoloBattleFixture {
 protected:
  engine::EngineOptions Options() override {
    engine::EngineOptions o;
    o.resources_folder = dir_.string();
    return o;
  }
  void SetUp() override {
    std::filesystem::create_directories(dir_ / "scenario/main");
    StoryScriptBuilder b;
    b.Command("Wait", {{"Time", "0.5"}});
    std::ofstream(dir_ / "scenario/main/main_01_03_001_01_after.csv") << b.Build();
    SoloBattleFixture::SetUp();
    extra.push_back(TableOf<MasterMainPart>({{{"main_part_id", "1"}, {"start_date", "0"}}}));
    extra.push_back(TableOf<MasterMainChapter>(
        {{{"main_chapter_id", "30"}, {"main_part_id", "1"}, {"chapter_no", "3"}, {"start_date", "0"}}}));
    extra.push_back(
        TableOf<MasterMainStory>({{{"main_story_id", "7"}, {"main_chapter_id", "30"}, {"story_no", "1"}, {"start_date", "0"}}}));
    extra.push_back(TableOf<MasterMainEpisode>({{{"main_episode_id", "11"},
                                                 {"main_story_id", "7"},
                                                 {"episode_no", "1"},
                                                 {"difficulty", "1"},
                                                 {"after_adv", "1"},
                                                 {"start_date", "0"}}}));
    InstallBattleMaster();
    StartBattleTestServer(server);
    RegisterStoryTemplates();
    AdventureScreenPresenter::RegisterTemplate();
    testserver::ScriptedResponse end;
    end.response =
        R"({"BeforeMainEpisodeInfo":{"MainEpisodeId":11,"FirstClearTime":0},"AfterMainEpisodeInfo":{"MainEpisodeId":11,"FirstClearTime":100}})";
    server.Script("/quest/end", end);
    StorySee::Install(&seeLog);
  }
  void TearDown() override {
    StopBattleTestServer(server);
    SoloBattleFixture::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  // The battle the battle screen would make (its hooks told of it), ending with moves of the
  // screen system: the story screen for real, other screens only recorded.
  std::shared_ptr<InGameBattleModel> Battle() {
    auto m = std::make_shared<InGameBattleModel>();
    m->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
        InGameCommandInputModel::PlayerUnitList{Player(1, 5000), Player(2, 5000), Player(3, 5000)});
    m->Waves = {{{{1, 1, 1, 0, 0}}}};
    m->ReportToServer = true;
    m->Token = "T-9";
    m->QuestType = 1;
    m->EpisodeId = 11;
    m->StoryId = 7;
    m->Seams.IngameResultTemplate = [] { return std::make_shared<RecordingResultPresenter>(std::make_shared<SeamRecorder>()); };
    InGameScreenBattle::CreatedHook()(*m);
    m->Seams.MoveScreen = [this](InGameExitScreen s) {
      moves.push_back(s);
      if (s == InGameExitScreen::AdventureScreen)
        LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::AdventureScreen,
                                                             {.dispose = true, .loading = LoadingConst::Type::Black});
    };
    return m;
  }
  void Fight(const std::shared_ptr<InGameBattleModel>& m) {
    InGameRandomSingleton::Instance()->SetUp(1);
    auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    InGameSoloBattle::Initialize(presenter, RecordingInGameSeams(std::make_shared<SeamRecorder>()), m);
    InGameSoloBattle::Start(presenter);
    EXPECT_TRUE(testserver::TickUntil(
        *world_, [&] { return m->NextScreen.has_value() && *m->NextScreen != InGameExitScreen::AdventureScreen; }, 30));
    engine::Object::DestroyImmediate(presenter->gameObject());
  }

  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("ludra_story_battle_" + std::to_string(::getpid()));
  testserver::LoopbackServer server;
  std::vector<InGameExitScreen> moves;
  std::vector<std::string> seen;
  StorySeeLog seeLog{[this](const std::string& line) { seen.push_back(line); }};
};

// The story player a scene left behind does not stay into the battle: the stage initialise's
// singleton removal takes it.
TEST_F(StoryScreenBattle, TheStagesSingletonRemovalTakesTheStoryPlayer) {
  ASSERT_TRUE(LudraAdventureManager::Instance());
  ASSERT_TRUE(LudraAdventureManager::Exist());
  InGameStageInitializeSteps::DestroySingleton();
  world_->Tick();
  EXPECT_FALSE(LudraAdventureManager::Exist());
  InGameStageInitializeSteps::DestroySingleton();  // none left: nothing to do
  world_->Tick();
  EXPECT_FALSE(LudraAdventureManager::Exist());
}

TEST_F(StoryScreenBattle, AFirstClearPlaysItsStoryOnTheStoryScreenThenMovesOn) {
  auto m = Battle();
  Fight(m);
  EXPECT_TRUE(m->IsFirstClear);
  EXPECT_EQ(m->ScenarioName, "scenario/main/main_01_03_001_01_after");
  ASSERT_TRUE(m->NextMove);
  EXPECT_EQ(moves, (std::vector<InGameExitScreen>{InGameExitScreen::AdventureScreen, m->NextMove->Screen}));
  // The story screen allows the skip button for its scene.
  EXPECT_EQ(seen, (std::vector<std::string>{"see: skip on", "see: skip off", "see: story end"}));
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::AdventureScreen);
}

// The start's story skip (the battle screen copies it from the start record) is kept in the
// battle's resume save, and the quest end reads it back from there: the first clear then goes
// straight on without the story screen.
TEST_F(StoryScreenBattle, ASavedSkipGoesStraightOnAfterTheFirstClear) {
  auto m = Battle();
  m->IsAdvSkip = true;
  Fight(m);
  EXPECT_TRUE(m->IsFirstClear);
  EXPECT_TRUE(m->IsAdvSkip);
  ASSERT_TRUE(m->NextMove);
  EXPECT_EQ(moves, (std::vector<InGameExitScreen>{m->NextMove->Screen}));
  EXPECT_TRUE(seen.empty());
  EXPECT_NE(LudraTransitionScreenManager::Instance()->CurrentScreenName(), ScreenName::AdventureScreen);
}

}  // namespace
}  // namespace Ludra
