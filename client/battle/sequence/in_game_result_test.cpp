/*
 * Tests what follows a battle's end: the choice of the next screen, the model over the quest end
 * answer, and whole solo battles played against a loopback server. The first tests call the
 * decision and model code directly with hand-made inputs. The fixture tests build a battle model
 * whose result screens only record their calls, play it until it names a next screen, then compare
 * the model, the recorded calls and the reloaded save. Scripted answers and save changes have to
 * come before Play, because Play runs the battle to its end before it returns.
 */
#include <gtest/gtest.h>

#include "client/battle/rules/battle_info.h"
#include "client/battle/rules/in_game_random.h"
#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/in_game_result_direction.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/battle/sequence/in_game_result_presenter.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/user/in_game_save.h"
#include "client/data/master/tables/master_tables.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/local_save_data.h"
#include "engine/game_object.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

// The chapter a save holds, read without the first read's default (on a copy).
int32_t ResultHeldChapter(QuestSelectSaveData save) {
  save.IsFirstChapterGet = false;
  return save.ChapterId();
}

// ---- the first clear's moves ----

// Chapter 3 of part 1 (id 30), its last story; chapters 2 and 4..5 of the same part with the
// start dates a case gives.
InGameMainClearRoute LastEpisodeOfChapter3(int64_t chapter3Start, int64_t chapter4Start, int64_t chapter5Start) {
  // The episode and story numbers equal their last numbers, so the route as built ends its
  // chapter. A case that wants an earlier outcome lowers one of them on its own copy.
  InGameMainClearRoute r;
  r.EpisodeNo = 5;
  r.LastEpisodeNo = 5;
  r.StoryNo = 4;
  r.LastStoryNo = 4;
  r.ChapterId = 30;
  r.ChapterNo = 3;
  r.ChapterStartDate = chapter3Start;
  // Each row is a chapter's id, its number and its start date. Chapter 5 stands before chapter 4
  // on purpose: picking the next chapter by list position would give 50 where the cases expect 40.
  r.PartChapters = {{20, 2, 0}, {30, 3, chapter3Start}, {50, 5, chapter5Start}, {40, 4, chapter4Start}};
  return r;
}

// Walks the decision from the narrowest move to the widest: stay in the episodes, go to the
// stories, then go to the next chapter. The episode place is judged before the story place, and
// the chapters' start dates matter only when both are the last.
TEST(BattleSequenceResultFirstClear, MainQuestMovesByTheClearedEpisodesPlaceInItsPart) {
  // Start dates are compared with this value, and the bound is inclusive: 500 and 1000 count as
  // started, 5000 does not. With chapter 4 at 900 and chapter 5 at 100 both have started, and the
  // lower number still wins over the earlier date.
  const int64_t now = 1000;
  auto notLastEpisode = LastEpisodeOfChapter3(0, 0, 0);
  notLastEpisode.EpisodeNo = 4;  // the story's last at this difficulty is 5
  auto notLastStory = LastEpisodeOfChapter3(0, 0, 0);
  notLastStory.StoryNo = 3;
  struct Case {
    const char* name;
    InGameMainClearRoute route;
    bool firstClear;
    InGameExitScreen screen;
    std::optional<int32_t> chapter, autoFrom;
  } cases[] = {
      {"repeat clear", LastEpisodeOfChapter3(0, 500, 0), false, InGameExitScreen::QuestEpisodeSelectScreen, {}, {}},
      {"not the story's last episode", notLastEpisode, true, InGameExitScreen::QuestEpisodeSelectScreen, {}, {}},
      {"not the chapter's last story", notLastStory, true, InGameExitScreen::QuestStorySelectScreen, {}, {}},
      {"chapter 4 started", LastEpisodeOfChapter3(0, 500, 5000), true, InGameExitScreen::QuestChapterSelectScreen, 40, 30},
      {"chapters 4 and 5 started", LastEpisodeOfChapter3(0, 900, 100), true, InGameExitScreen::QuestChapterSelectScreen, 40, 30},
      {"chapter 4 starts now", LastEpisodeOfChapter3(0, now, 5000), true, InGameExitScreen::QuestChapterSelectScreen, 40, 30},
      {"no later chapter started", LastEpisodeOfChapter3(0, 5000, 6000), true, InGameExitScreen::QuestStorySelectScreen, 30, {}},
      {"the cleared chapter not started yet",
       LastEpisodeOfChapter3(2000, 500, 0),
       true,
       InGameExitScreen::QuestStorySelectScreen,
       30,
       {}},
      {"unknown episode", InGameMainClearRoute{}, true, InGameExitScreen::QuestEpisodeSelectScreen, {}, {}},
  };
  for (const auto& c : cases) {
    // The time is passed in rather than read from a clock, so the start date cases give the same
    // result on every run.
    auto m = InGameNextScreen::TransitionMainQuest(7, c.route, c.firstClear, now);
    EXPECT_EQ(m.Screen, c.screen) << c.name;
    // These are optionals, so a case with {} demands that the field was left unset. A stored 0
    // would fail, which matters because a set value is an order to change the saved chapter.
    EXPECT_EQ(m.SaveChapterId, c.chapter) << c.name;
    EXPECT_EQ(m.AutoMoveFromChapterId, c.autoFrom) << c.name;
  }
  // The story id given as the first argument must come back as the one to select, or the episode
  // screen would not know which story's episodes to show.
  EXPECT_EQ(InGameNextScreen::TransitionMainQuest(7, notLastEpisode, true, now).SelectingStoryId, 7);
}

// The last two rows reuse the inputs of the first one, which leads to the character story screen,
// and change only the returned or guest flag. They show that a resumed battle and a co-op guest
// are settled before any first clear rule is looked at.
TEST(BattleSequenceResultFirstClear, CharacterAndMarathonFirstClearsAndTheRulesBeforeThem) {
  struct Case {
    const char* name;
    int32_t questType;
    bool firstClear, lastCharacterEpisode, savedEvent, outOfTerm, nextStory, returned, guest;
    InGameExitScreen screen;
    bool clearsEvent;
  } cases[] = {
      {"character last episode", 11, true, true, false, false, false, false, false, InGameExitScreen::CharacterStoryScreen,
       false},
      {"character last, repeat", 11, false, true, false, false, false, false, false, InGameExitScreen::CharacterEpisodeScreen,
       false},
      {"character not last", 11, true, false, false, false, false, false, false, InGameExitScreen::CharacterEpisodeScreen, false},
      {"marathon nothing saved", 31, true, false, false, false, true, false, false, InGameExitScreen::MarathonEventTopScreen,
       false},
      {"marathon after its term", 31, true, false, true, true, true, false, false, InGameExitScreen::MarathonEventTopScreen,
       true},
      {"marathon story's last, next story", 31, true, false, true, false, true, false, false,
       InGameExitScreen::MarathonEventStorySelectScreen, false},
      {"marathon repeat", 31, false, false, true, false, true, false, false, InGameExitScreen::MarathonEventEpisodeSelectScreen,
       false},
      {"resumed first clear", 11, true, true, false, false, false, true, false, InGameExitScreen::MyPageScreen, false},
      {"guest first clear", 11, true, true, false, false, false, false, true, InGameExitScreen::MultiLobbyScreen, false},
  };
  for (const auto& c : cases) {
    // A new input for each case keeps flags of an earlier row from leaking into the next.
    InGameNextScreenInput in;
    in.QuestType = c.questType;
    in.IsFirstClear = c.firstClear;
    in.IsLastCharacterEpisode = c.lastCharacterEpisode;
    in.HasSavedMarathonEvent = c.savedEvent;
    in.SavedMarathonEventOutOfTerm = c.outOfTerm;
    in.MarathonLastEpisodeWithNextStory = c.nextStory;
    in.IsReturned = c.returned;
    // A guest is a player in multi mode who is not the host, so both fields come from the one
    // flag. The other rows are single mode with the player as host.
    in.IsMultiMode = c.guest;
    in.IsHost = !c.guest;
    auto m = InGameNextScreen::Decide(in);
    EXPECT_EQ(m.Screen, c.screen) << c.name;
    // Only a saved event past its term is to be cleared. The row with nothing saved is out of term
    // as well, yet expects no clearing.
    EXPECT_EQ(m.ClearSavedMarathonEvent, c.clearsEvent) << c.name;
  }
}

// ---- the quest end result ----

ResponseQuestend SoloAnswer() {
  // Fills both the main and the rotation episode data in one answer, so a test can tell which of
  // them the quest type selects. The clear times go from 0 to 100, which makes this a first clear
  // of episode 11.
  ResponseQuestend r;
  MainEpisodeInfo before, after;
  before.MainEpisodeId = after.MainEpisodeId = 11;
  before.FirstClearTime = 0;
  after.FirstClearTime = 100;
  r.BeforeMainEpisodeInfo = before;
  r.AfterMainEpisodeInfo = after;
  RotationEventEpisodeInfo rotation;
  rotation.RotationEventEpisodeId = 21;
  r.AfterRotationEventEpisodeInfo = rotation;
  r.IsRewardLimitOver = 2;
  return r;
}

TEST(BattleSequenceResultModel, EpisodeModelsFollowTheQuestTypeAndAreKept) {
  auto response = std::make_shared<ResponseQuestendModel>(SoloAnswer());
  QuestEndResultModel main(response, {1, InGameMode::Single, false, true, 11});
  auto before = main.BeforeEpisodeInfoModel();
  ASSERT_TRUE(before);
  // The pointers are compared, not the contents: a second call has to return the model built by
  // the first.
  EXPECT_EQ(before.get(), main.BeforeEpisodeInfoModel().get());
  EXPECT_EQ(before->Type(), EpisodeType::MainEpisode);
  // Cleared is derived from the first clear time: 0 before the battle reads as not cleared, 100
  // after it reads as cleared.
  EXPECT_FALSE(before->IsClear());
  EXPECT_TRUE(main.AfterEpisodeInfoModel()->IsClear());
  EXPECT_FALSE(main.IsRewardLimitOver());  // only 1 means over
  EXPECT_TRUE(main.IsPlayerResultPerformance());
  EXPECT_FALSE(main.IsFriendResultPerformance());

  // The same answer with quest type 22 has to yield the rotation episode 21, although the main
  // episode data is filled too.
  QuestEndResultModel daily(response, {22, InGameMode::Single, false, true, 21});
  EXPECT_EQ(daily.AfterEpisodeInfoModel()->Type(), EpisodeType::RotationEventEpisode);
  EXPECT_EQ(daily.AfterEpisodeInfoModel()->EpisodeId(), 21);

  // Quest types 71 and 41 have no episode model even though the answer carries main episode data,
  // so code using these getters must be ready for null.
  QuestEndResultModel raid(response, {71, InGameMode::Single, false, true, 1});
  EXPECT_EQ(raid.BeforeEpisodeInfoModel(), nullptr);
  EXPECT_EQ(raid.AfterEpisodeInfoModel(), nullptr);
  QuestEndResultModel unit(response, {41, InGameMode::Single, false, true, 1});
  EXPECT_EQ(unit.AfterEpisodeInfoModel(), nullptr);

  ResponseTutorialQuestend t;
  TutorialEpisodeInfo te;
  te.TutorialEpisodeId = 3;
  te.FirstClearTime = 5;
  t.AfterTutorialEpisodeInfo = te;
  // The quest type is 1, as for a main quest, so the Tutorial type checked below has to come from
  // the kind of answer and not from the quest type.
  QuestEndResultModel tutorial(std::make_shared<ResponseTutorialQuestendModel>(t), {1, InGameMode::Single, false, true, 3});
  EXPECT_EQ(tutorial.AfterEpisodeInfoModel()->Type(), EpisodeType::Tutorial);
  EXPECT_TRUE(tutorial.AfterEpisodeInfoModel()->IsClear());

  // In co-op the guest's panels are the reverse of the solo ones: no player result, but a friend
  // result after the rewards.
  QuestEndResultModel guest(response, {1, InGameMode::Multi, true, false, 11});
  EXPECT_FALSE(guest.IsPlayerResultPerformance());
  EXPECT_TRUE(guest.IsFriendResultPerformance());
  EXPECT_EQ(RecordingResultPresenter::Panels(guest), (std::vector<std::string>{"RewardResult", "FriendResult"}));
}

// Only rows whose first number is 25 add their third number to the total: 3 + 4 + 5 = 12. The 100
// and the 7 belong to other rows and stay out, while the differing second number of the defeat row
// does not exclude it.
TEST(BattleSequenceResultModel, WorldRaidCoinsCountMedalsOfAllThreeLists) {
  ResponseRaidEnd r;
  r.ParticipationRewardList = std::vector<RewardInfo>{{25, 1, 3, 0}, {2, 1, 100, 0}};
  r.ApRewardList = std::vector<RewardInfo>{{25, 1, 4, 0}};
  r.DefeatRewardList = std::vector<RewardInfo>{{25, 2, 5, 0}, {3, 1, 7, 0}};
  QuestEndResultModel m(std::make_shared<ResponseWorldRaidQuestendModel>(r), {71, InGameMode::WorldRaid, false, true, 1});
  EXPECT_EQ(m.WorldRaidTotalGotCoin(), 12);
  EXPECT_TRUE(m.HasWorldRaidDefeatReward());
  EXPECT_EQ(RecordingResultPresenter::Panels(m), (std::vector<std::string>{"RewardResult"}));
}

// ---- a solo clear through the loopback server ----

using namespace battle_testing;
using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// Main episode 11 is the only episode of story 7, the only story of chapter 3 (id 30) of part 1;
// chapter 4 (id 40) started long ago. The episode has a story after its battle.
class BattleSequenceResultClear : public SoloBattleFixture {
 protected:
  void SetUp() override {
    SoloBattleFixture::SetUp();
    // The extra rows are added before InstallBattleMaster, so the installed master data can
    // include them.
    extra.push_back(TableOf<MasterMainPart>({{{"main_part_id", "1"}, {"start_date", "0"}}}));
    // Both chapters have start dates far in the past, so clearing the only episode of chapter 30
    // has 40 as a started chapter to move to.
    extra.push_back(TableOf<MasterMainChapter>(
        {{{"main_chapter_id", "30"}, {"main_part_id", "1"}, {"chapter_no", "3"}, {"start_date", "0"}},
         {{"main_chapter_id", "40"}, {"main_part_id", "1"}, {"chapter_no", "4"}, {"start_date", "100"}}}));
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
    // The save outlives a single test, so the chapter and the review flag are put back to known
    // values and written out. A later 40 or true can then only come from the battle under test.
    LudraLocalSaveManager::LocalData().QuestSelectSaveData.SetChapterId(0);
    LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData.SetIsFirstClear(false);
    LudraLocalSaveManager::SaveLocalData();
  }
  void TearDown() override {
    StopBattleTestServer(server);
    SoloBattleFixture::TearDown();
  }
  // The time before the battle is fixed at 0, so the argument alone decides the outcome: 100 makes
  // a first clear, while 0 leaves the episode uncleared in both halves and the battle treats it as
  // no first clear.
  void AnswerQuestEnd(int32_t afterFirstClearTime) {
    testserver::ScriptedResponse s;
    s.response =
        R"({"BeforeMainEpisodeInfo":{"MainEpisodeId":11,"FirstClearTime":0},"AfterMainEpisodeInfo":{"MainEpisodeId":11,"FirstClearTime":)" +
        std::to_string(afterFirstClearTime) + "}}";
    server.Script("/quest/end", s);
  }
  // Builds a new model on every call, with a party strong enough to win its single wave. Its
  // callbacks capture the fixture, so the model must not be run after the fixture is gone.
  std::shared_ptr<InGameBattleModel> Model() {
    auto m = std::make_shared<InGameBattleModel>();
    m->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
        InGameCommandInputModel::PlayerUnitList{Player(1, 5000), Player(2, 5000), Player(3, 5000)});
    m->Waves = {{{{1, 1, 1, 0, 0}}}};
    m->ReportToServer = true;
    m->Token = "T-9";
    m->QuestType = 1;
    m->EpisodeId = 11;
    m->StoryId = 7;
    // Each presenter made here writes to the fixture's one recorder, so a test can read the calls
    // after the battle and its presenter object are finished.
    m->Seams.IngameResultTemplate = [this] { return std::make_shared<RecordingResultPresenter>(results); };
    // Always takes the last voice, which keeps the pick from varying between runs.
    m->Seams.PickWinVoiceIndex = [](int32_t count) { return count - 1; };
    // Counts the story instead of playing it, then makes the screen move itself. That move sets
    // the next screen Play is waiting for.
    m->Seams.PlayQuestEndAdventure = [this](InGameBattleModel& model) {
      ++stories;
      InGameStageClearDirectionBehaviour::MoveScreenOnInGameClearEnd(model, model.IsFirstClear);
    };
    return m;
  }
  // Runs one battle from start to finish. Initialize hands the model and seams to the presenter
  // and has to come before Start, and the ticking then drives the battle until a next screen is
  // set.
  void Play(const std::shared_ptr<InGameBattleModel>& m) {
    // A fixed seed makes the battle's random draws repeat from run to run.
    InGameRandomSingleton::Instance()->SetUp(1);
    auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
    InGameSoloBattle::Initialize(presenter, RecordingInGameSeams(std::make_shared<SeamRecorder>()), m);
    InGameSoloBattle::Start(presenter);
    // A timeout is reported with EXPECT rather than ASSERT, so the function still goes on to
    // destroy the presenter below.
    EXPECT_TRUE(testserver::TickUntil(
        *world_, [&] { return m->NextScreen.has_value(); }, 20));
    // Destroyed at once so a test that plays several battles does not start the next one with the
    // old presenter still in the world.
    engine::Object::DestroyImmediate(presenter->gameObject());
  }

  testserver::LoopbackServer server;
  std::shared_ptr<SeamRecorder> results = std::make_shared<SeamRecorder>();
  int stories = 0;
};

// Follows a first clear through its whole chain: result panels, the after-battle story, the move
// from chapter 30 to 40, and the save. The presenter's first two calls and last two panels are
// checked, and whatever is recorded between them is left open.
TEST_F(BattleSequenceResultClear, AFirstClearShowsTheResultsPlaysTheStoryAndOpensTheNextChapter) {
  AnswerQuestEnd(100);
  auto m = Model();
  Play(m);
  EXPECT_EQ(m->Result, "clear");
  EXPECT_TRUE(m->IsFirstClear);
  EXPECT_FALSE(m->ScenarioName.empty());
  EXPECT_EQ(stories, 1);
  EXPECT_EQ(m->NextScreen, InGameExitScreen::QuestChapterSelectScreen);
  ASSERT_TRUE(m->NextMove);
  EXPECT_EQ(m->NextMove->AutoMoveFromChapterId, 30);
  const auto& calls = results->Calls();
  // Four entries are needed for the first two and last two to be different calls, and for the
  // index counted back from the end to stay in range.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "InGameResultPresenter.Initialize(11, " + std::to_string(m->PlayerSideTotalDamage()) + ")");
  EXPECT_EQ(calls[1], "InGameResultPresenter.BehaviourEnumerator(true)");
  EXPECT_EQ(calls[calls.size() - 2], "InGameResultPresenter.PlayerResult");
  EXPECT_EQ(calls.back(), "InGameResultPresenter.RewardResult");
  ASSERT_TRUE(m->ResultPresenter);
  // Checks that the result screens were given the very result the battle accepted, not another one
  // with equal contents.
  EXPECT_EQ(m->ResultPresenter->Model().RequestQuestEndModel(), m->Answers.QuestEndResult);
  // Reloading drops the values in memory, so the checks below prove that the battle wrote the save
  // and did not just change it.
  LudraLocalSaveManager::LoadLocalData();
  EXPECT_TRUE(LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData.IsFirstClear);
  EXPECT_EQ(ResultHeldChapter(LudraLocalSaveManager::LocalData().QuestSelectSaveData), 40);
}

// The result screens' assets are asked for with the accepted quest end's result, before the
// result screens show.
TEST_F(BattleSequenceResultClear, TheResultAssetsAreFetchedBeforeTheResultScreens) {
  AnswerQuestEnd(0);
  auto m = Model();
  // Kept only to compare addresses. The battle model's answers still hold the result after Play,
  // so the comparison is with a live object.
  const QuestEndResultModel* asked = nullptr;
  m->Seams.ResultAssetKeys = [&](const QuestEndResultModel& r) {
    asked = &r;
    // Goes into the same list as the presenter's calls, so being first in that list proves the
    // order.
    results->Record("ResultAssetKeys");
    return std::vector<std::string>{};
  };
  Play(m);
  EXPECT_EQ(m->Result, "clear");
  ASSERT_TRUE(m->Answers.QuestEndResult);
  EXPECT_EQ(asked, m->Answers.QuestEndResult.get());
  ASSERT_FALSE(results->Calls().empty());
  EXPECT_EQ(results->Calls().front(), "ResultAssetKeys");
}

TEST_F(BattleSequenceResultClear, ARepeatClearPlaysNoStoryAndReturnsToTheEpisodes) {
  AnswerQuestEnd(0);
  // Starts from true, so the false checked at the end shows that a repeat clear resets the flag.
  // Starting from false would pass even if nothing were written.
  LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData.SetIsFirstClear(true);
  LudraLocalSaveManager::SaveLocalData();
  auto m = Model();
  m->StoryId = 0;  // found from the episode's master row
  Play(m);
  EXPECT_EQ(m->Result, "clear");
  EXPECT_FALSE(m->IsFirstClear);
  EXPECT_EQ(stories, 0);
  EXPECT_EQ(m->NextScreen, InGameExitScreen::QuestEpisodeSelectScreen);
  ASSERT_TRUE(m->NextMove);
  EXPECT_EQ(m->NextMove->SelectingStoryId, 7);
  LudraLocalSaveManager::LoadLocalData();
  EXPECT_FALSE(LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData.IsFirstClear);
  EXPECT_EQ(ResultHeldChapter(LudraLocalSaveManager::LocalData().QuestSelectSaveData), 0);
}

// Plays two raids that end in different ways. Both count as "clear", and only the flag given to
// the result screens tells them apart: false for the beaten party, true when the turns run out.
TEST_F(BattleSequenceResultClear, WorldRaidEndsShowTheirResultsWithoutThePlayerPanel) {
  struct Case {
    // A party with 50 HP falls long before turn 30, while one with 500000 HP outlives a raid
    // limited to a single turn.
    const char* name;
    int32_t partyHp, finalTurn;
    const char* behaviour;
  } cases[] = {
      {"lost", 50, 30, "InGameResultPresenter.BehaviourEnumerator(false)"},
      {"out of turns", 500000, 1, "InGameResultPresenter.BehaviourEnumerator(true)"},
  };
  for (const auto& c : cases) {
    // The recorder and the log are shared by both cases. Without clearing them, the fixed index
    // and the log check below would read the first battle's entries.
    results->Clear();
    world_->ClearLogs();
    auto m = Model();
    m->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
        InGameCommandInputModel::PlayerUnitList{Player(1, c.partyHp), Player(2, c.partyHp), Player(3, c.partyHp)});
    m->Waves = {{{{2, 10, 1, 0, 0}}}};  // an enemy that outlasts the raid
    m->Mode = InGameMode::WorldRaid;
    m->QuestType = 71;
    m->WorldRaidFinalTurnCount = c.finalTurn;
    Play(m);
    EXPECT_EQ(m->Result, "clear") << c.name;
    ASSERT_GE(results->Calls().size(), 2u) << c.name;
    // Entry 0 is the Initialize call, so the flag is found in entry 1.
    EXPECT_EQ(results->Calls()[1], c.behaviour) << c.name;
    EXPECT_EQ(results->Calls().back(), "InGameResultPresenter.RewardResult") << c.name;
    EXPECT_FALSE(m->IsFirstClear) << c.name;  // a raid counts as cleared before
    // ...so its missing after-battle episode model is never asked for
    EXPECT_FALSE(world_->LogContains("no episode model")) << c.name;
    EXPECT_EQ(m->NextScreen, InGameExitScreen::RaidEventTopScreen) << c.name;
  }
}

}  // namespace
}  // namespace Ludra
