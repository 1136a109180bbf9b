// The friend result page: a friend's trust gauge filling to the true-friend mark, a member at the
// maximum from the start, a member who is not a friend with a request button that only an answered
// application disables, members beyond the cells, the trust-maximum popup not waited for and the
// closeness help waited for.
#include <gtest/gtest.h>

#include "client/battle/input/in_game_mode.h"
#include "client/battle/hud/result/in_game_friend_result.h"
#include "client/battle/sequence/in_game_questend_models.h"
#include "client/battle/sequence/in_game_result_models.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/ui/framework/widgets/gauges.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

// Needed only as the behaviour on which the page's coroutine runs, as the root would run it in the
// game.
class FriendResultTestRunner : public engine::MonoBehaviour {};

// Makes a member with its trust points before and after the quest. In these tests the statuses 1
// and 4 count as friends and 0 does not.
OtherMemberInfo FriendResultMember(int32_t no, const char* code, int32_t status, int32_t before, int32_t after) {
  OtherMemberInfo m;
  m.PlayerNo = no;
  m.PlayerCode = code;
  m.PlayerName = std::string("member ") + code;
  m.Status = status;
  Friendly f;
  f.BeforePoint = before;
  f.AfterPoint = after;
  m.FriendlyInfo = f;
  return m;
}

// Puts recorders in place of the three popups, so a test sees what was opened and decides itself
// when a popup ends or how it is answered.
class BattleResultFriend : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // The trust maximum is 200.
    Install({master_testing::TableOf<MasterConfig>({{{"config_id", "3"}, {"param", "200"}}})});
    GameConfigRepository::CacheClear();  // the cache outlives an engine run
    PlayerInfo info;
    info.TutorialStep = 1000;
    ApiSetInfo set;
    set.PlayerInfo = info;
    DataManager::MutablePlayerData().UpdateBySetInfo(set);
    // Notes the help's number and keeps its end callback without calling it; the page then stays
    // waiting until a test calls tutorialEnded.
    TutorialStateHelper::PersonalTutorialOpener() = [this](int32_t no, int32_t, bool, bool, std::function<void()> ended,
                                                           std::function<void()>) {
      tutorials.push_back(no);
      tutorialEnded = std::move(ended);
    };
    // This hook is given no end callback, so the page has nothing to wait for once the popup has
    // been opened.
    InGameFriendResultPresenter::FriendTrustMaxOpener() = [this](const std::vector<std::string>& names, int32_t count) {
      trustMax.push_back({names, count});
    };
    // Keeps the answer callback, so a test can report the application as answered or as failed.
    InGameResultFriendGroupPresenter::FriendRequestOpener() = [this](const OtherMemberInfo& m, std::function<void(bool)> done) {
      requested.push_back(m.PlayerCode.value_or(""));
      requestDone = std::move(done);
    };
    // MakePage instantiates the root and the page by template name, so they have to be registered
    // first.
    InGameResultTemplates::Register();
    canvas = engine::testing::MakeCanvas("Canvas");
    runner = engine::GameObject::Create("Runner")->AddComponent<FriendResultTestRunner>();
  }
  void TearDown() override {
    // The hooks are static and their lambdas hold this fixture's address; left in place, they
    // would be called into a destroyed fixture by a later test.
    TutorialStateHelper::PersonalTutorialOpener() = nullptr;
    InGameFriendResultPresenter::FriendTrustMaxOpener() = nullptr;
    InGameResultFriendGroupPresenter::FriendRequestOpener() = nullptr;
    MasterFixture::TearDown();
  }
  // A friend rising 100 -> 200 (the maximum), one already at 250, one not a friend, and a fourth
  // member for whom the template has no cell.
  std::shared_ptr<QuestEndResultModel> Result(bool withTrustMax) {
    // With the maximum of 200 the gauges start at 100 / 200 = 0.5 for AAA, which rises to 1, and
    // at full for BBB, whose 250 is already past the maximum.
    ResponseMultiquestEnd r;
    r.OtherMemberList =
        std::vector<OtherMemberInfo>{FriendResultMember(2, "AAA", 1, 100, 200), FriendResultMember(3, "BBB", 4, 250, 260),
                                     FriendResultMember(4, "CCC", 0, 0, 0), FriendResultMember(5, "DDD", 1, 0, 10)};
    // Without this the name list stays unset, the case in which no trust-maximum popup may open.
    if (withTrustMax) {
      r.FriendlyMaxPlayerNameList = std::vector<std::string>{"member AAA"};
      r.FriendlyMaxCount = 1;
    }
    return std::make_shared<QuestEndResultModel>(std::make_shared<ResponseMultiquestEndModel>(r),
                                                 InGameResultStage{1, InGameMode::Multi, true, true, 11});
  }
  // Builds the result root and puts the friend page into its performance area. Initialize already
  // starts the cells' gauge fills, so their time runs from here and not from the start of
  // BehaviourEnunerator.
  InGameFriendResultPresenter* MakePage(std::shared_ptr<QuestEndResultModel> result) {
    auto* root =
        engine::InstantiateTemplate(InGameResultTemplates::Root, canvas->transform())->GetComponent<InGameResultPresenter>();
    root->Initialize(11, 0);
    auto* page = engine::InstantiateTemplate(InGameResultTemplates::FriendResult, root->View()->InGameResultPerformanceRoot.get())
                     ->GetComponent<InGameFriendResultPresenter>();
    page->Root = root;
    page->Initialize(std::move(result), 0);
    // Ties the page to the root; a tap on the root's skip button then reaches the page's fills.
    root->performanceBase = page;
    return page;
  }
  InGameResultFriendUnitInfoView& Cell(InGameFriendResultPresenter* page, size_t i) {
    return *page->friendGroupPresenter->friendUnitInfoList[i]->view;
  }
  // The value of the rising slider, from 0 for no trust to 1 for the maximum.
  static float Up(InGameResultFriendUnitInfoView& v) { return v.InGameResultGaugeView_->gaugeView->_upGaugeSlider->value(); }

  engine::Canvas* canvas = nullptr;
  FriendResultTestRunner* runner = nullptr;
  std::vector<int32_t> tutorials;
  std::function<void()> tutorialEnded;
  std::vector<std::pair<std::vector<std::string>, int32_t>> trustMax;
  std::vector<std::string> requested;
  std::function<void(bool)> requestDone;
};

TEST_F(BattleResultFriend, FriendsFillToTheMarkOthersGetTheButtonAndTheHelpIsWaitedFor) {
  auto* page = MakePage(Result(true));
  ASSERT_EQ(page->friendGroupPresenter->friendUnitInfoList.size(), 3u);
  EXPECT_TRUE(world_->LogContains(InGameResultFriendGroupPresenter::kNoSlot)) << "the fourth member has no cell";
  auto& rising = Cell(page, 0);
  auto& atMax = Cell(page, 1);
  auto& stranger = Cell(page, 2);
  EXPECT_EQ(rising.playerText->text(), "2P");
  EXPECT_EQ(rising.playerName->text(), "member AAA");
  EXPECT_TRUE(rising.addFriendPoint->gameObject()->activeSelf());
  EXPECT_FALSE(rising.trueFriendIconObj->activeSelf());
  EXPECT_FALSE(rising.RequestButton->gameObject()->activeSelf());
  EXPECT_TRUE(atMax.trueFriendIconObj->activeSelf()) << "at the maximum from the start";
  EXPECT_FALSE(atMax.addFriendPoint->gameObject()->activeSelf());
  EXPECT_TRUE(stranger.RequestButton->gameObject()->activeSelf());
  EXPECT_FALSE(stranger.friendshipRootObj->activeSelf());
  // The gauges fill while the group slides in: 0.5 -> 1 in 0.5 s.
  world_->Ticks(25, 0.01);
  // After 25 frames, 0.25 s of the 0.5 s fill, the gauge is half-way from 0.5 to 1, thus at 0.75.
  // One frame moves it by 0.01, well inside the tolerance.
  EXPECT_NEAR(Up(rising), 0.75f, 0.03f);
  world_->Ticks(30, 0.01);
  EXPECT_TRUE(rising.trueFriendIconObj->activeSelf()) << "the mark at the fill's end";
  EXPECT_FALSE(rising.addFriendPoint->gameObject()->activeSelf());

  // The page's own run starts only now; the fills above have finished without it.
  engine::Coroutine run = runner->StartCoroutine(page->BehaviourEnunerator());
  ASSERT_TRUE(world_->TickUntil([&] { return !tutorials.empty(); }, 400, 0.01));
  EXPECT_EQ(tutorials, std::vector<int32_t>{8});
  ASSERT_EQ(trustMax.size(), 1u) << "opened, not waited for";
  EXPECT_EQ(trustMax[0].first, std::vector<std::string>{"member AAA"});
  EXPECT_EQ(trustMax[0].second, 1);
  // Another 0.3 s pass with the help still open, and the next button must not appear in that time.
  world_->Ticks(30, 0.01);
  EXPECT_FALSE(page->View->IsNextButtonActive()) << "the help is waited for";
  tutorialEnded();
  ASSERT_TRUE(world_->TickUntil([&] { return page->View->IsNextButtonActive(); }, 10, 0.01));
  engine::InputSimulator::Tap(page->View->NextButton->gameObject());
  EXPECT_TRUE(world_->TickUntil([&] { return !run.IsRunning(); }, 400, 0.01));
}

TEST_F(BattleResultFriend, OnlyAnAnsweredApplicationDisablesTheRequestButton) {
  auto* page = MakePage(Result(false));
  auto& stranger = Cell(page, 2);
  world_->Ticks(150, 0.01);  // the group has slid in
  struct Case {
    bool answered, interactableAfter;
  };
  // The failed application comes first because an answered one disables the button, after which a
  // second tap could no longer open the popup.
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    // Cleared before each tap, so the check below proves that this tap opened the popup and not
    // the one before.
    requestDone = nullptr;
    engine::InputSimulator::Tap(stranger.RequestButton->gameObject());
    world_->Tick(0.01);
    ASSERT_TRUE(requestDone) << "the request popup opens for " << c.answered;
    requestDone(c.answered);
    EXPECT_EQ(stranger.RequestButton->IsInteractable(), c.interactableAfter) << c.answered;
  }
  EXPECT_EQ(requested, (std::vector<std::string>{"CCC", "CCC"}));
}

TEST_F(BattleResultFriend, ASkipCompletesTheFillsAndNoTrustMaximumOpensWithoutNames) {
  auto* page = MakePage(Result(false));
  engine::Coroutine run = runner->StartCoroutine(page->BehaviourEnunerator());
  // Tapped before any tick, with the fills at their start: the jump to 1 and the mark can come
  // only from the skip.
  engine::InputSimulator::Tap(page->Root->View()->skipButton->gameObject());
  EXPECT_NEAR(Up(Cell(page, 0)), 1.0f, 1e-4);
  EXPECT_TRUE(Cell(page, 0).trueFriendIconObj->activeSelf());
  // Skipping shortens the animations alone; the help still opens afterwards and still has to be
  // closed.
  ASSERT_TRUE(world_->TickUntil([&] { return !tutorials.empty(); }, 400, 0.01));
  EXPECT_TRUE(trustMax.empty());
  tutorialEnded();
  ASSERT_TRUE(world_->TickUntil([&] { return page->View->IsNextButtonActive(); }, 10, 0.01));
  engine::InputSimulator::Tap(page->View->NextButton->gameObject());
  EXPECT_TRUE(world_->TickUntil([&] { return !run.IsRunning(); }, 400, 0.01));
}

}  // namespace
}  // namespace Ludra
