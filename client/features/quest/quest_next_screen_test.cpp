/*
 * Fights a small main-quest battle to its clear and checks which side then makes the screen
 * change. The fixture adds the story's master row and scripts the server's answer to the quest
 * end; Fight builds the model, starts the battle and ticks until the next screen is decided. The
 * two tests differ in whether InstallQuest is called before Fight. With it the real transition
 * manager arrives at the episode select, and without it the battle screen only reports a plain
 * move.
 */
#include "client/features/quest/quest_next_screen.h"

#include <gtest/gtest.h>

#include "client/battle/rules/in_game_random.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/battle/sequence/in_game_result_presenter.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/master/tables/story_master.h"
#include "client/features/quest/quest_install.h"
#include "client/features/quest/ui/quest_episode_select_screen.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "engine/game_object.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {

namespace {

using namespace battle_testing;

// A main-quest battle of story 7 fought to its clear on the battle screen's wiring, the end
// answered by the loopback server as a repeat clear.
class QuestNextScreenAfterBattle : public SoloBattleFixture {
 protected:
  // The row joins `extra` before the base SetUp runs, so that it is there when the base prepares
  // its data. Its location and situation are what the first test finds again in the background
  // path.
  void SetUp() override {
    extra.push_back(TableOf<MasterMainStory>(
        {{{"main_story_id", "7"}, {"main_chapter_id", "10"}, {"location", "30"}, {"situation", "2"}, {"start_date", "1"}}}));
    SoloBattleFixture::SetUp();
    StartBattleTestServer(server);
    testserver::ScriptedResponse s;
    // The record has the same FirstClearTime, 50, before and after, so the quest was already
    // cleared and this counts as a repeat. A 0 in the first record would describe a first clear
    // instead.
    s.response =
        R"({"BeforeMainEpisodeInfo":{"MainEpisodeId":11,"FirstClearTime":50},"AfterMainEpisodeInfo":{"MainEpisodeId":11,"FirstClearTime":50}})";
    server.Script("/quest/end", s);
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the server first, then the base fixture it was
    // started on.
    StopBattleTestServer(server);
    SoloBattleFixture::TearDown();
  }
  // Fights the battle; the screen's plain move is recorded in `plainMoves`.
  void Fight() {
    model = std::make_shared<InGameBattleModel>();
    model->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
        InGameCommandInputModel::PlayerUnitList{Player(1, 5000), Player(2, 5000), Player(3, 5000)});
    model->Waves = {{{{1, 1, 1, 0, 0}}}};
    model->ReportToServer = true;
    model->Token = "T-9";
    // These values have to fit the rest of the fixture: episode 11 is the one in the scripted
    // answer and story 7 is the added master row.
    model->QuestType = 1;
    model->EpisodeId = 11;
    model->StoryId = 7;
    model->Seams.IngameResultTemplate = [this] { return std::make_shared<RecordingResultPresenter>(results); };
    // A fixed seed makes the battle's random draws the same on every run.
    InGameRandomSingleton::Instance()->SetUp(1);
    presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    // The last argument is the plain move. It only records the screen number, so an entry in
    // `plainMoves` means that the battle screen was left to move by itself.
    InGameScreenBattle::Initialize(presenter, RecordingInGameSeams(std::make_shared<SeamRecorder>()), model,
                                   [this](int32_t screen) { plainMoves.push_back(screen); });
    InGameSoloBattle::Start(presenter);
    // Waits for the decision only. With the quest area installed the transition may still be under
    // way when Fight returns, which is why the first test goes on ticking.
    ASSERT_TRUE(testserver::TickUntil(
        *world_, [&] { return model->NextScreen.has_value(); }, 20));
    engine::Object::DestroyImmediate(presenter->gameObject());
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }

  testserver::LoopbackServer server;
  std::shared_ptr<SeamRecorder> results = std::make_shared<SeamRecorder>();
  std::shared_ptr<InGameBattleModel> model;
  InGameProgressBasePresenter* presenter = nullptr;
  std::vector<int32_t> plainMoves;
};

// InstallQuest comes before Fight, because the move is made during the battle's end and the quest
// area must be in place by then.
TEST_F(QuestNextScreenAfterBattle, QuestNextScreenInstalledTheClearedMainQuestArrivesAtItsEpisodeSelectSetUp) {
  InstallQuest();
  Fight();
  EXPECT_TRUE(plainMoves.empty()) << "the quest area made the move";
  QuestEpisodeSelectScreenPresenter* screen = nullptr;
  ASSERT_TRUE(testserver::TickUntil(
      *world_,
      [&] {
        // The cast gives null while another screen is current. Waiting for IsScreenChanging to
        // turn false as well means the checks below see the screen after the transition and its
        // set-up.
        screen = dynamic_cast<QuestEpisodeSelectScreenPresenter*>(M()->CurrentScreen());
        return screen && !M()->IsScreenChanging();
      },
      30));
  // The battle screen is discarded, not kept to come back to, under the black loading.
  EXPECT_FALSE(M()->FindStackScreen(ScreenName::InGameScreen));
  ASSERT_TRUE(UIRootManager::Exist() && UIRootManager::Instance()->GetLoadingPresenter());
  EXPECT_EQ(UIRootManager::Instance()->GetLoadingPresenter()->Model()->LoadingType(), LoadingConst::Type::Black);
  // The arrival set-up: story 7's scene background (location 30, situation 2) and the story.
  EXPECT_EQ(screen->BackgroundPath(), "adv/bg/bg_30_2");
  EXPECT_EQ(screen->EpisodeModel()->SelectingStoryId(), 7);
}

TEST_F(QuestNextScreenAfterBattle, QuestNextScreenNotInstalledTheBattleScreenMovesPlainly) {
  Fight();
  // Comparing the whole vector checks the target and also that there was exactly one move.
  EXPECT_EQ(plainMoves, std::vector<int32_t>{static_cast<int32_t>(InGameExitScreen::QuestEpisodeSelectScreen)});
  ASSERT_TRUE(model->NextMove);
  EXPECT_EQ(model->NextMove->SelectingStoryId, 7);
}

}  // namespace

}  // namespace Ludra
