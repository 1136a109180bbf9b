// The result root's flow: the page table by mode (equal to what the recording stand-in records),
// the next buttons pressed as a player would, the back key before and at the next button, a skip
// with no page, and the level-crossing gauge fill.
#include <gtest/gtest.h>

#include "client/battle/hud/result/in_game_result_presenter.h"
#include "client/battle/hud/result/in_game_reward_result.h"
#include "client/battle/treasure/treasure_box.h"
#include "client/battle/input/in_game_mode.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/battle/presentation/directions/in_game_quest_clear_title.h"
#include "client/core/app/device_managers.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/ui/framework/widgets/gauges.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_test_util.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

// A concrete behaviour with no logic, on which the tests start their coroutines.
class ResultFlowTestRunner : public engine::MonoBehaviour {};

// Wraps an empty response, so the stage alone decides which pages come. It serves the co-op stages
// too.
std::shared_ptr<QuestEndResultModel> SoloResult(InGameResultStage stage) {
  return std::make_shared<QuestEndResultModel>(std::make_shared<ResponseQuestendModel>(ResponseQuestend{}), stage);
}

// Runs the real result root on a canvas. MakeRoot prepares a root with its result, and PlayThrough
// plays it to the end while pressing the next buttons.
class BattleResultFlow : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    Install();  // the player page reads the level tables
    InGameResultTemplates::Register();
    canvas = engine::testing::MakeCanvas("Canvas");
    runner = engine::GameObject::Create("Runner")->AddComponent<ResultFlowTestRunner>();
  }
  InGameResultPresenter* MakeRoot(std::shared_ptr<QuestEndResultModel> result) {
    auto* root =
        engine::InstantiateTemplate(InGameResultTemplates::Root, canvas->transform())->GetComponent<InGameResultPresenter>();
    // The clear title's image comes from a bundle these tests do not publish.
    root->questClearTitlePrefab.clear();
    root->Initialize(11, 1234);
    // The result has to be in the model before BehaviourEnumerator starts, because the pages are
    // chosen from it.
    root->Model().SetRequestQuestEndModel(std::move(result));
    return root;
  }
  // Plays the results, pressing each page's next button once it shows; the pages' object names.
  std::vector<std::string> PlayThrough(InGameResultPresenter* root) {
    std::vector<std::string> pages;
    engine::Coroutine run = runner->StartCoroutine(root->BehaviourEnumerator(true));
    // At most 2,000 ticks of 0.02 s, 40 s of game time; a routine that hangs ends the loop and
    // fails the check below.
    for (int i = 0; i < 2000 && run.IsRunning(); ++i) {
      world_->Tick(0.02);
      // Read again on each tick, because the root replaces the page and has none in between. A
      // page whose button stayed active after the tap would be listed twice, so the lists also
      // show that one press is enough.
      auto* page = root->performanceBase.get();
      if (page && page->View->IsNextButtonActive()) {
        pages.push_back(page->gameObject()->name());
        engine::InputSimulator::Tap(page->View->NextButton->gameObject());
      }
    }
    EXPECT_FALSE(run.IsRunning());
    return pages;
  }

  engine::Canvas* canvas = nullptr;
  ResultFlowTestRunner* runner = nullptr;
};

TEST_F(BattleResultFlow, ThePagesFollowTheModeAsTheRecordingStandInRecordsThem) {
  struct Case {
    const char* name;
    std::shared_ptr<QuestEndResultModel> result;
    std::vector<std::string> objects;
  };
  // In the stage, the third value marks co-op and the fourth tells the host from a guest. A guest
  // gets no player page, co-op adds the friend page, and a world raid has its own response type
  // and a single reward page.
  const std::vector<Case> cases{
      {"single", SoloResult({1, InGameMode::Single, false, true, 11}), {"InGamePlayerResult", "InGameRewardResult"}},
      {"host",
       SoloResult({1, InGameMode::Multi, true, true, 11}),
       {"InGamePlayerResult", "InGameRewardResult", "InGameFriendResult"}},
      {"guest", SoloResult({1, InGameMode::Multi, true, false, 11}), {"InGameRewardResult", "InGameFriendResult"}},
      {"world raid",
       std::make_shared<QuestEndResultModel>(std::make_shared<ResponseWorldRaidQuestendModel>(ResponseRaidEnd{}),
                                             InGameResultStage{71, InGameMode::WorldRaid, false, true, 1}),
       {"InGameWorldRaidRewardResult"}},
  };
  for (const Case& c : cases) {
    auto* root = MakeRoot(c.result);
    EXPECT_EQ(PlayThrough(root), c.objects) << c.name;
    EXPECT_EQ(root->PanelsShown(), RecordingResultPresenter::Panels(*c.result)) << c.name;
    EXPECT_FALSE(root->performanceBase) << c.name << ": every page destroyed";
    engine::Object::Destroy(root->gameObject());
    world_->Tick();
  }
}

TEST_F(BattleResultFlow, TheBackKeyWaitsForTheNextButtonAndThenLeavesThePageLikeATap) {
  // The lock is set first so that its release can be seen; the routine has to let go of it as it
  // starts, before any tick.
  LudraSleepManager::Instance()->SetNeverSleepActive(LudraSleepManager::SleepType::InGamePlaying, true);
  auto* root = MakeRoot(SoloResult({1, InGameMode::Single, false, true, 11}));
  root->AndroidBack();          // no page yet: nothing
  root->OnSkipButtonClicked();  // the same for a skip (its handler alone: no page, no button yet)
  engine::Coroutine run = runner->StartCoroutine(root->BehaviourEnumerator(true));
  EXPECT_FALSE(LudraSleepManager::Instance()->IsNeverSleepActive(LudraSleepManager::SleepType::InGamePlaying))
      << "the screen may sleep again once the results show";
  world_->Tick(0.02);
  auto* first = root->performanceBase.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->PanelName(), "PlayerResult");
  EXPECT_TRUE(root->View()->IsSkipButtonActive()) << "the player page's groups are still showing";
  // The back key has two meanings: before the next button shows it skips, and once it shows it
  // leaves the page. The same page must therefore still be there ten ticks later.
  root->AndroidBack();  // before the next button: a skip, the page stays
  world_->Ticks(10, 0.02);
  EXPECT_EQ(root->performanceBase.get(), first);
  EXPECT_FALSE(root->View()->IsSkipButtonActive()) << "the skip ended the show routine, which hides the skip button";
  ASSERT_TRUE(world_->TickUntil([&] { return first->View->IsNextButtonActive(); }, 100, 0.02));
  root->AndroidBack();  // at the next button: as a tap
  ASSERT_TRUE(world_->TickUntil([&] { return root->performanceBase && root->performanceBase.get() != first; }, 100, 0.02));
  EXPECT_EQ(root->performanceBase->PanelName(), "RewardResult");
  ASSERT_TRUE(world_->TickUntil([&] { return root->performanceBase->View->IsNextButtonActive(); }, 300, 0.02));
  root->AndroidBack();
  EXPECT_TRUE(world_->TickUntil([&] { return !run.IsRunning(); }, 200, 0.02));
}

TEST_F(BattleResultFlow, AGaugeFromThreeAtHalfToFiveAtOneFifthFillsThreeSegmentsWithTwoLevelUps) {
  auto* go = engine::GameObject::CreateUI("InGameResultGauge", canvas->transform());
  auto* gauge = go->AddComponent<LudraGaugeViewBase>();
  // The loop goes over the addresses of the two slider fields, so each gets a slider of its own.
  for (auto* slider : {&gauge->_upGaugeSlider, &gauge->_currentGaugeSlider})
    *slider = engine::GameObject::CreateUI("slider", go->transform())->AddComponent<engine::Slider>();
  auto* view = go->AddComponent<InGameResultGaugeView>();
  view->gaugeView = gauge;
  view->SetDefalutGaugeValue(0.5f);
  LudraSoundManager::ClearRecordedSystemSe();
  std::vector<int32_t> levels;
  // The callback receives each level as it is reached, here 4 and then 5, and not the starting
  // level 3.
  auto fill = InGameResultLevelCrossingFill(*view, 3, 0.5f, 5, 0.2f, [&](int32_t level) { levels.push_back(level); });
  auto up = [&] { return gauge->_upGaugeSlider->value(); };
  // Linear segments of 0.5 s: 0.5 -> 1, 0 -> 1, 0 -> 0.2.
  struct Step {
    float at, value;
    std::vector<int32_t> levels;
  };
  float now = 0;
  // Halfway through each segment: 0.25 s gives 0.75, 0.75 s gives 0.5 and 1.25 s gives 0.1. At 1.6
  // s the fill, 1.5 s long, is over and rests at 0.2.
  for (const Step& s : {Step{0.25f, 0.75f, {}}, Step{0.75f, 0.5f, {4}}, Step{1.25f, 0.1f, {4, 5}}, Step{1.6f, 0.2f, {4, 5}}}) {
    // The times are absolute, so only the difference is ticked: 0.25 to 0.75 is 50 ticks. Adding
    // 0.5 rounds to the nearest tick, as the cast alone would cut 34.99 down to 34.
    world_->Ticks(static_cast<int>((s.at - now) * 100 + 0.5f), 0.01);
    now = s.at;
    // A full segment moves 0.02 per tick of 0.01 s, so the tolerance allows for being one tick
    // off.
    EXPECT_NEAR(up(), s.value, 0.021f) << "at " << s.at;
    EXPECT_EQ(levels, s.levels) << "at " << s.at;
  }
  EXPECT_TRUE(fill.IsComplete());
  size_t levelUps = 0;
  for (const auto& r : LudraSoundManager::RecordedSystemSe()) levelUps += r.se == SeDefine::System::CharacterLevelUp;
  EXPECT_EQ(levelUps, 2u);
}

// Goes through the factory instead of MakeRoot, because the room's players are handed over there.
TEST_F(BattleResultFlow, TheRootMadeForACoopBattleHandsTheRoomsPlayersToTheLuckBonus) {
  RoomPlayerInfo room;
  room.PlayerCode = std::string("P200");
  auto handle = MakeInGameResultPresenter(canvas->transform(), {room});
  ASSERT_TRUE(handle);
  // The factory returns a handle, so the root itself is looked up in the scene to reach its
  // fields.
  auto* root = engine::FindObjectOfType<InGameResultPresenter>();
  ASSERT_NE(root, nullptr);
  root->questClearTitlePrefab.clear();
  handle->Initialize(11, 0);
  handle->Model().SetRequestQuestEndModel(SoloResult({1, InGameMode::Multi, true, true, 11}));
  engine::Coroutine run = runner->StartCoroutine(handle->BehaviourEnumerator(true));
  InGameRewardResultPresenter* reward = nullptr;
  // Earlier pages are tapped away, but the cast comes before the tap, so the reward page is left
  // standing for the checks below.
  for (int i = 0; i < 2000 && run.IsRunning() && !reward; ++i) {
    world_->Tick(0.02);
    auto* page = root->performanceBase.get();
    reward = dynamic_cast<InGameRewardResultPresenter*>(page);
    if (page && !reward && page->View->IsNextButtonActive()) engine::InputSimulator::Tap(page->View->NextButton->gameObject());
  }
  ASSERT_NE(reward, nullptr);
  const auto& players = reward->luckBonusGroupPresenter->RoomPlayerInfoList;
  ASSERT_EQ(players.size(), 1u);
  EXPECT_EQ(players[0].PlayerCode.value_or(""), "P200");
}

TEST_F(BattleResultFlow, AClearTitleWhoseImageFailsToLoadLetsTheResultsGoOn) {
  auto* root = MakeRoot(SoloResult({1, InGameMode::Single, false, true, 11}));
  // MakeRoot cleared the title's path; this test needs the title, so it is put back before the
  // routine starts.
  root->questClearTitlePrefab = InGameQuestClearTitleTemplate::TemplatePath;
  engine::Coroutine run = runner->StartCoroutine(root->BehaviourEnumerator(true));
  // The title already exists before the first tick, which leaves time to swap its image for one
  // that cannot be loaded.
  ASSERT_TRUE(root->questClearTitlePresenter);
  // The title's image is asked for and does not exist.
  root->questClearTitlePresenter->_view->_questClearImage->LoadAsset("ui/result/no_such_title", "no_such_title", "", nullptr);
  // Allows 6 s for the first page; a flow that waited for the image for good would run out of
  // ticks here.
  ASSERT_TRUE(world_->TickUntil([&] { return root->performanceBase.get() != nullptr; }, 300, 0.02))
      << "the results go on without the title";
  EXPECT_TRUE(world_->LogContains(InGameResultPresenter::kClearTitleFailed));
  for (int i = 0; i < 2000 && run.IsRunning(); ++i) {
    world_->Tick(0.02);
    if (auto* page = root->performanceBase.get(); page && page->View->IsNextButtonActive())
      engine::InputSimulator::Tap(page->View->NextButton->gameObject());
  }
  EXPECT_FALSE(run.IsRunning());
  EXPECT_FALSE(root->questClearTitlePresenter) << "the title goes with the results";
}

}  // namespace
}  // namespace Ludra
