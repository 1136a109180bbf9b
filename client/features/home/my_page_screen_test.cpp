/*
 * Runs the real home screen in a test world and checks its arrival chain, camera, characters,
 * talks, drop items, badges, banners, voices and backgrounds. A test sets the player and the `top`
 * answer, calls Enter() to move to home frame by frame, then compares the presenters' state and
 * the `calls` log, where replaced services write their names in order. The fixtures build on
 * HomeScreenTest, each adding the services or files its area needs. Master rows are taken during
 * SetUp, so a fixture whose tests choose their own rows leaves SetUp empty and runs the base one
 * later. Player data, local save and the service tables are reached through statics, so a case
 * that depends on a value sets it before entering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "client/characters3d/character/testing/character3d_fixture.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/core/native/server_time_utility.h"
#include "client/features/home/home_install.h"
#include "client/features/home/home_seams.h"
#include "client/features/home/my_page_friendship.h"
#include "client/screens/home_entry.h"
#include "client/screens/services/friendship_entry.h"
#include "client/features/home/rules/home_rules.h"
#include "client/features/home/my_page_screen_presenter.h"
#include "client/net/messages/investigation.records.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/render/renderers.h"
#include "client/core/log/localization.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/loading_views.h"
#include "client/screens/shop_entry.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "client/sound/sound_playback.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "sdk/sound/sound.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/application.h"
#include "engine/component_describer.h"
#include "engine/game_object.h"
#include "engine/ui/tap_reach.h"
#include "engine/test_world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "engine/ui/tap_test_util.h"

using namespace Ludra;

namespace {

// The home screen moved to on a recording set of services: every request, tutorial, popup and
// effect is written down and answered a frame later.
class HomeScreenTest : public master_testing::MasterFixture {
 protected:
  // The order counts: `backgrounds` and `navigators` are copied into the master tables by Install,
  // so a change to them after this has no effect on home. The services are replaced last, and a
  // test may replace one again between this and Enter().
  void SetUp() override {
    MasterFixture::SetUp();
    // VIP classes 3 and 4 (ids 30, 40) and the top class 15.
    Install(
        {{"master_vip_base",
          {"vip_base_id", "name", "vip_class", "vip_rank", "vip_level", "start_date", "end_date"},
          {{"30", "Silver", "3", "1", "1", "", ""},
           {"40", "Gold", "4", "1", "1", "", ""},
           {"150", "Crown", "15", "1", "1", "", ""}}},
         {"master_unit",
          {"unit_id", "character_id", "variation_id", "voice_type"},
          {{"101", "1", "10010101", "1"},
           {"102", "2", "10020101", "1"},
           {"103", "3", "10010101", "1"},
           {"104", "4", "10020101", "1"}}},
         // Character 1 has a friendship level talk from level 1; character 2 only a first talk
         // from level 5.
         {"master_conversation",
          {"conversation_id", "character_id", "script_path", "friendly_level_min", "priority", "condition_type",
           "condition_value1", "condition_value2", "start_date", "end_date"},
          {{"501", "1", "talk_501", "1", "1", "200", "", "", "", ""},
           {"601", "2", "talk_601", "5", "1", "1", "", "", "", ""},
           {"502", "1", "talk_502", "9", "1", "2", "", "", "", ""}}},
         // Closeness levels 2, 3 and 4 take 100, 120 and 150 points; 5 is the maximum.
         {"master_friendly_level", {"level", "point_max"}, {{"1", "50"}, {"2", "100"}, {"3", "120"}, {"4", "150"}, {"5", "0"}}},
         // 1001 and 1002 are the characters of the two 3D models.
         {"master_character",
          {"character_id", "name", "default_unit_id"},
          {{"1", "Aoi", "101"}, {"2", "Ren", "102"}, {"1001", "Ria", "101"}, {"1002", "Gald", "102"}}},
         {"master_mypage_background",
          {"mypage_background_id", "background_id", "priority", "start_date", "end_date"},
          backgrounds},
         {"master_navigator",
          {"navigator_id", "condition_type", "condition_value1", "condition_value2", "motion_id", "voice_no", "face_id"},
          navigators}});
    // Several tests project a world point to screen pixels and tap there, so the screen gets a
    // known size before home is built.
    engine::Screen::SetResolution(1920, 1080, true);
    RegisterMyPageScreenTemplate();
    auto& s = HomeServices::Get();
    // The step is written to the player data before `answered` runs, so whatever home does in that
    // callback already sees the new step. From step 990 the request is "update 1000", and the
    // player stands at 1000 when the callback comes.
    s.updateTutorialStep = [this](int32_t step, std::function<void()> answered) -> engine::Steps {
      calls.push_back("update " + std::to_string(step));
      co_yield engine::NextFrame{};
      DataManager::MutablePlayerData().PlayerInfo.TutorialStep = step;
      if (answered) answered();
    };
    // A failed request reaches home as a null answer. Otherwise home gets the address of the
    // fixture's own `top`, so what a test writes into it before a further Enter() is what that
    // entry receives.
    s.requestTop = [this](std::function<void(const ResponseMypageTop*)> answered) -> engine::Steps {
      calls.push_back("top");
      co_yield engine::NextFrame{};
      if (answered) answered(topFails ? nullptr : &top);
    };
    // Notes the keys and ends without waiting a frame; no file is fetched. Tests that need model
    // files publish them through PublishCharacters instead.
    s.downloadAssets = [this](std::vector<std::string> keys) -> engine::Steps {
      downloaded.insert(downloaded.end(), keys.begin(), keys.end());
      co_return;
    };
    s.initGameTutorial = [this](int32_t step) { calls.push_back("game tutorial " + std::to_string(step)); };
    s.startGameTutorial = [this](int32_t step) { calls.push_back("start game tutorial " + std::to_string(step)); };
    // Calls `ended` inside the same call, as do the effect, bonus, restore and notice replacements
    // below. A chain step waiting on one of them goes on at once, so the order of `calls` is the
    // order of the chain and not of some animation.
    s.personalTutorial = [this](int32_t n, std::function<void()> ended) {
      calls.push_back("tutorial " + std::to_string(n));
      if (ended) ended();
    };
    s.gradeupEffect = [this](const std::string& key, std::function<void()> done) {
      calls.push_back("effect " + key);
      if (done) done();
    };
    s.loginBonusPopup = [this](const LoginBonusInfo&, std::function<void()> closed) {
      calls.push_back("bonus");
      if (closed) closed();
    };
    s.checkRestore = [this](std::function<void()> done) {
      calls.push_back("restore");
      if (done) done();
    };
    s.noticePage = [this](std::function<void()> closed) {
      calls.push_back("notice");
      if (closed) closed();
    };
    // The unnamed third argument is a callback that is not run here. `destroyed` runs at once, as
    // if the popup had been opened and closed in one go, so code that waits for the popup to go
    // continues within the call.
    s.simplePopup = [this](const std::string& title, const std::string& text, std::function<void()>,
                           std::function<void()> destroyed) {
      calls.push_back("popup " + title);
      announced = text;
      if (destroyed) destroyed();
    };
    // Answers a frame after it is asked, like the top request, so a test that checks what follows
    // this answer has to run some frames first.
    s.vipChecked = [this](std::function<void()> answered) -> engine::Steps {
      calls.push_back("vip checked");
      co_yield engine::NextFrame{};
      if (answered) answered();
    };
  }

  // Writes just these two fields. VIP state, owned characters and guild notices keep what an
  // earlier case put there, so a loop of cases resets those itself.
  void Player(int32_t step, int32_t level) {
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.TutorialStep = step;
    p.PlayerInfo.Level = level;
  }

  // Null when the current screen is another one or there is none, since the cast fails. It is
  // looked up at each use because a move can put a new screen object in place of the one a test
  // has seen.
  MyPageScreenPresenter* Home() {
    return dynamic_cast<MyPageScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
  }

  // Moves to home, ticks until the transition has ended (at most 1200 frames), then runs three
  // more frames for answers that come a frame late. An ASSERT in a helper returns from the helper
  // alone, not from the test, so callers still check Home() for null before using it.
  void Enter() {
    engine::EventSystem::Ensure();
    ASSERT_EQ(LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MyPageScreen,
                                                                   {.dispose = true, .loading = LoadingConst::Type::Black}),
              TransitionRequestResult::Accepted);
    ASSERT_TRUE(Until([] { return !LudraTransitionScreenManager::Instance()->IsScreenChanging(); }, 1200));
    W().Ticks(3);
  }
  // Ticks until `done`, giving the resource layer's file copies a moment.
  bool Until(const std::function<bool()>& done, int maxFrames) {
    // The condition is asked before each tick, so one that already holds costs no frame and leaves
    // the world as it was.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      W().Tick();
      // Test frames run as fast as the machine allows, so a frame limit alone could be used up
      // before a file copy ends. The wait applies when models were published, and over 1200 frames
      // it adds 60 ms or a little more.
      if (fx_) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // Asked once more after the last tick, so a condition that comes true in the final allowed
    // frame still counts. With a limit of 0 this is a plain check.
    return done();
  }

  // The units' 3D models on the resource server: 10010101 (units 101, 103) and 10020101 (102,
  // 104), with the idle (2 s), tap (1 s) and a line's motion (1012, 1 s), and tap and home-idle
  // timelines of 1 s.
  void PublishCharacters() {
    // Needs the world's data folder, so it runs after SetUp, and before Enter(), since home loads
    // the models while it is being entered. Setting `fx_` also turns on the short sleeps in
    // Until().
    fx_ = std::make_unique<character3d_testing::Character3dFixture>(W().dataDir());
    for (int32_t model : {10010101, 10020101}) {
      character3d_testing::FixtureModel m;
      m.modelId = model;
      // Pairs of motion id and length in seconds. The lengths matter to the tests that count
      // frames: a tap reaction of 1 s gives taps back about 60 frames later.
      m.motions = {{1012, 1.0f}, {1032, 2.0f}, {5050, 1.0f}};
      fx_->PublishModel(m);
      fx_->PublishTimelines(model, 3, 1.0);
    }
    fx_->PublishEffects();
  }
  // The model fixture was built on the world's data folder, so it is released before the base
  // class takes the world down.
  void TearDown() override {
    fx_.reset();
    MasterFixture::TearDown();
  }
  // Where the fixture models' "EFF_Head" stands above the feet.
  static constexpr float kModelHeadHeight = 1.7f;
  // Null until PublishCharacters() has run. Without it home still makes its characters, but they
  // stand without a model.
  std::unique_ptr<character3d_testing::Character3dFixture> fx_;

  engine::TestWorld& W() { return *world_; }
  // The home backgrounds of the master file: one all the year by default.
  std::vector<std::vector<std::string>> backgrounds{{"1", "1", "1", "0", "2147483647"}};
  std::vector<std::vector<std::string>> navigators;  // none by default
  // One log for the replaced services together, which is what lets a single comparison check both
  // what was called and in which order. Tests clear it after entering when the arrival's own calls
  // are of no interest.
  std::vector<std::string> calls;
  // Filled in before Enter() and kept between entries. A loop over cases therefore overwrites each
  // field it varies, or the next case would inherit it.
  ResponseMypageTop top;
  bool topFails = false;
  std::string announced;
  std::vector<std::string> downloaded;
};

// Step 990 is the last one of the tutorial: home first sends 1000 and asks for the top answer
// after that. The chain then runs the clear effect, tutorial 17, the bonus title and popup, and
// the restore check. The bonus appears because `top` holds a LoginBonusInfo with a NormalBonus;
// entries without one go from the earlier steps straight to the restore.
TEST_F(HomeScreenTest, HomeEntryAfterTheTutorialSendsTheEndStepThenEffectTutorialBonusAndRestore) {
  Player(990, 1);
  top.LoginBonusInfo = LoginBonusInfo{};
  top.LoginBonusInfo->NormalBonus = LoginBonusNormalInfo{};
  Enter();
  ASSERT_NE(Home(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"update 1000", "top", "effect MyPageTutorialClearEffect", "tutorial 17",
                                             "effect LoginBonus_ReceivedEffectTitle", "bonus", "restore"}));
  EXPECT_TRUE(Home()->IsCharacterTap());
  EXPECT_TRUE(Home()->IsArrivalChainEnded());
}

// From step 800 home sends 900 and hands over to the game tutorial of that step. The top request
// is missing from the list on purpose of the check: the whole vector is compared, so an extra call
// fails the test as much as a lost one.
TEST_F(HomeScreenTest, HomeEntryAtTheGoalEffectStepSendsOneUpdateAndNoTopRequest) {
  Player(800, 1);
  Enter();
  ASSERT_NE(Home(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"update 900", "game tutorial 900", "start game tutorial 900"}));
  // No chain runs in the tutorial: the scene takes no taps.
  EXPECT_FALSE(Home()->IsCharacterTap());
  EXPECT_FALSE(Home()->IsArrivalChainEnded());
}

// Levels 19 and 20 stand on the two sides of the guild tutorial's limit. The only difference
// allowed between the lists is "tutorial 50", and it must come after the notice and before the
// restore.
TEST_F(HomeScreenTest, HomeArrivalRunsNoticeGuildTutorialFromLevelTwentyRestoreInOrder) {
  struct Case {
    int32_t level;
    std::vector<std::string> want;
  } cases[] = {
      {19, {"top", "notice", "restore"}},
      {20, {"top", "notice", "tutorial 50", "restore"}},
  };
  for (const auto& c : cases) {
    calls.clear();
    Player(1000, c.level);
    // The save outlives an entry, and the first case leaves the notice marked as shown. Both
    // fields go back to the state of a player who has not been here before, so the second case
    // gets its notice as well.
    LudraLocalSaveManager::LocalData().MyPageSaveData.SetIsOpenedNoticePopup(false);
    LudraLocalSaveManager::LocalData().MyPageSaveData.SetLastTransitionDateTime("0001-01-01 00:00:00");
    Enter();
    ASSERT_NE(Home(), nullptr);
    EXPECT_EQ(calls, c.want) << c.level;
    EXPECT_TRUE(Home()->IsArrivalChainEnded());
    // The notice is shown once; the save remembers it.
    EXPECT_TRUE(LudraLocalSaveManager::LocalData().MyPageSaveData.IsOpenedNoticePopup);
  }
}

TEST_F(HomeScreenTest, HomeArrivalRunsOtherAreasStepsBeforeTheStepTheyNameOrLast) {
  auto& steps = HomeServices::Get().arrivalSteps;
  // One before the restore whose `next` is called twice (the rest still runs once), one with no
  // place and one naming a step the chain does not hold: both just before taps go on.
  steps.push_back({"bonus calendar", MyPageScreenPresenter::kArrivalRestore, [this](std::function<void()> next) {
                     // The second call of `next` must change nothing. If it ran the rest of the
                     // chain again, "restore" and the steps after it would stand in `calls` twice
                     // and the comparison below would fail.
                     calls.push_back("bonus calendar");
                     next();
                     next();
                   }});
  steps.push_back({"last", "", [this](std::function<void()> next) {
                     calls.push_back("last");
                     next();
                   }});
  steps.push_back({"unknown place", "NoSuchStep", [this](std::function<void()> next) {
                     calls.push_back("unknown place");
                     next();
                   }});
  Player(1000, 1);
  LudraLocalSaveManager::LocalData().MyPageSaveData.SetIsOpenedNoticePopup(false);
  LudraLocalSaveManager::LocalData().MyPageSaveData.SetLastTransitionDateTime("0001-01-01 00:00:00");
  Enter();
  ASSERT_NE(Home(), nullptr);
  // "bonus calendar" stands directly before the restore it names. The two steps without a usable
  // place go to the end in the order they were added, after the restore and still before taps are
  // switched on.
  EXPECT_EQ(calls, (std::vector<std::string>{"top", "notice", "bonus calendar", "restore", "last", "unknown place"}));
  EXPECT_TRUE(Home()->IsArrivalChainEnded());
  EXPECT_TRUE(Home()->IsCharacterTap());
}

TEST_F(HomeScreenTest, HomeArrivalStepThatNeverEndsKeepsTapsOffAndAppliesAfterTheTutorialToo) {
  // The step takes `next` and never calls it, as a step does that leads away from home. It names
  // the login bonus as its place although `top` holds no bonus: the chain keeps that place all the
  // same, since "leaves" runs and the restore after it does not.
  HomeServices::Get().arrivalSteps.push_back(
      {"leaves", MyPageScreenPresenter::kArrivalLoginBonus, [this](std::function<void()>) { calls.push_back("leaves"); }});
  Player(990, 1);
  Enter();
  ASSERT_NE(Home(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"update 1000", "top", "effect MyPageTutorialClearEffect", "tutorial 17", "leaves"}));
  // Taps are switched on by the end of the chain, so a step that holds it leaves the characters
  // deaf. That keeps a player from starting a talk while something else is taking over the screen.
  EXPECT_FALSE(Home()->IsArrivalChainEnded());
  EXPECT_FALSE(Home()->IsCharacterTap());
}

// The back key asks for the title whenever home shows, its arrival chain still running too,
// but never in the tutorial or while a talk story is on the screen. (The handler is called as
// the back-key routes call it for the current screen.)
TEST_F(HomeScreenTest, HomeBackKeyAsksForTheTitleButInTheTutorialOrDuringATalkStory) {
  // Holds the chain open for the whole test, so that the first case really asks for the title
  // while the chain is still running.
  HomeServices::Get().arrivalSteps.push_back({"leaves", MyPageScreenPresenter::kArrivalLoginBonus, [](std::function<void()>) {}});
  Player(1000, 1);
  Enter();
  ASSERT_NE(Home(), nullptr);
  ASSERT_FALSE(Home()->IsArrivalChainEnded());
  // A story player whose screen object shows while a scene runs.
  auto* story = engine::GameObject::Create("LudraAdventureManager")->AddComponent<LudraAdventureManager>();
  engine::GameObject* storyScreen = engine::GameObject::Create("AdventureScreen");
  storyScreen->transform()->SetParent(story->transform());
  // The story counts as showing while this object is active, so switching the object on and off
  // below stands for a talk that begins and ends without playing one.
  story->adventureObject = storyScreen;
  struct Case {
    const char* what;
    int32_t step;
    bool storyShown;
    bool asks;
  } cases[] = {
      {"arrival chain running", 1000, false, true},
      {"talk story showing", 1000, true, false},
      {"tutorial", 500, false, false},
      {"story gone again", 1000, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    // The step is written straight into the player data after home has been entered, so one entry
    // serves the four cases. The last case repeats the state of the first to show that neither the
    // story nor the tutorial leaves anything behind.
    DataManager::MutablePlayerData().PlayerInfo.TutorialStep = c.step;
    storyScreen->SetActive(c.storyShown);
    Home()->AndroidBack();
    EXPECT_EQ(calls, c.asks ? std::vector<std::string>{"popup SystemTitlePopupTitle"} : std::vector<std::string>{});
  }
}

// The VIP record that has ended picks the text. Record 30 is class 3, the next class is 4, so
// "Gold" is announced. Record 150 is class 15, with no class above it, so it announces its own
// name, "Crown". The request "vip checked" follows the popup, and both come after the restore.
TEST_F(HomeScreenTest, HomeArrivalVipClassEndAnnouncesTheNextClassThenSendsVipChecked) {
  struct Case {
    int32_t vipBaseId;
    std::string announced;
  } cases[] = {{30, "Gold"}, {150, "Crown"}};
  for (const auto& c : cases) {
    calls.clear();
    announced.clear();
    Player(1000, 1);
    DataManager::MutablePlayerData().VipInfo.FlgPopup = 1;
    DataManager::MutablePlayerData().VipInfo.VipBaseId = c.vipBaseId;
    // The notice is marked as shown and the last visit is set to now, so the notice step stays out
    // of the chain and the list below holds just what the VIP end adds.
    LudraLocalSaveManager::LocalData().MyPageSaveData.SetIsOpenedNoticePopup(true);
    LudraLocalSaveManager::LocalData().MyPageSaveData.SetLastTransitionDateTime(
        HomeRules::FormatLastTransition(ServerTimeUtility::GetCurrentDateTime()));
    Enter();
    W().Ticks(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"top", "restore", "popup MyPageVipTimeOutTitle", "vip checked"}));
    EXPECT_TRUE(W().LogContains("home: VIP class end announces " + c.announced));
    EXPECT_TRUE(Home()->IsArrivalChainEnded());
  }
}

TEST_F(HomeScreenTest, HomeArrivalVipClassEndWithoutItsMasterRecordShowsNothingAndGoesOn) {
  Player(1000, 1);
  DataManager::MutablePlayerData().VipInfo.FlgPopup = 1;
  // No VIP row has the id 99. The step then shows no popup and sends no "vip checked" either, but
  // it must still pass on, or the player would be left on a home that takes no taps.
  DataManager::MutablePlayerData().VipInfo.VipBaseId = 99;
  LudraLocalSaveManager::LocalData().MyPageSaveData.SetIsOpenedNoticePopup(true);
  LudraLocalSaveManager::LocalData().MyPageSaveData.SetLastTransitionDateTime(
      HomeRules::FormatLastTransition(ServerTimeUtility::GetCurrentDateTime()));
  Enter();
  W().Ticks(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"top", "restore"}));
  EXPECT_TRUE(W().LogContains("VIP base record not found"));
  EXPECT_TRUE(Home()->IsArrivalChainEnded());
}

TEST_F(HomeScreenTest, HomeEntryHooksReturnFromTheMerchantToTheLeftTurnToTheCentreAndHandTheBackground) {
  // Fills the hooks through which the shop and other screens reach home. It is called here because
  // SetUp replaces services but does not install the home area's own.
  InstallHome();
  Player(1000, 10);
  Enter();
  MyPageScreenPresenter* home = Home();
  ASSERT_NE(home, nullptr);
  auto& shop = ShopEntryServices::Get();
  ASSERT_TRUE(shop.returnFromMerchant && shop.homeBackgroundId);
  EXPECT_EQ(shop.homeBackgroundId(), 1) << "the background in season";
  // The hook reads the model of the home on the screen at each call and not the season's row kept
  // from the entry: after this write it answers 4 although the master file holds background 1
  // alone.
  home->_myPage3dBackgroundPresenter->Model.BackgroundId = 4;
  EXPECT_EQ(shop.homeBackgroundId(), 4);
  // Set to the centre first so that the change to the left can be seen. The view point is a static
  // that the next home entry reads, not a field of the screen being left.
  MyPageScreenPresenter::NextViewPoint() = ViewPoint::Center;
  shop.returnFromMerchant(home);
  EXPECT_EQ(MyPageScreenPresenter::NextViewPoint(), ViewPoint::Left);
  auto* flag = dynamic_cast<DailyShopReturnFlag*>(home->Model());
  ASSERT_NE(flag, nullptr);
  EXPECT_TRUE(flag->IsReturnDailyShopFlag);
  // A caller that is not the home screen arrives as null after its cast, and the hook has to bear
  // that.
  shop.returnFromMerchant(nullptr);  // not the home screen: nothing

  // A screen leading home with the camera at the centre (the guild top's back).
  auto& entry = HomeEntryServices::Get();
  ASSERT_TRUE(entry.centerViewPoint);
  MyPageScreenPresenter::NextViewPoint() = ViewPoint::Right;
  entry.centerViewPoint(home);
  EXPECT_EQ(MyPageScreenPresenter::NextViewPoint(), ViewPoint::Center);
}

// A null answer is logged and treated as an answer without content: no character is placed, yet
// the chain still runs to its end. Without that a lost request would leave home without taps. The
// log text is matched as it is written in the program, spelling included.
TEST_F(HomeScreenTest, HomeEntryWithAFailedTopAnswerLogsAndGoesOn) {
  Player(1000, 1);
  topFails = true;
  Enter();
  ASSERT_NE(Home(), nullptr);
  EXPECT_TRUE(W().LogContains("ResponceMypageTop is null"));
  EXPECT_TRUE(Home()->_myPageDirector->LocatorCharacterList().empty());
  EXPECT_TRUE(Home()->IsArrivalChainEnded());
}

// Enter() is not used here, because it returns after the transition and a good part of the zoom
// would be over. The test makes the move itself and catches the camera in the first frame in which
// it has left 55.
TEST_F(HomeScreenTest, HomeViewFirstEntryZoomsFrom55To40InTwoSeconds) {
  Player(1000, 1);
  ASSERT_EQ(LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MyPageScreen,
                                                                 {.dispose = true, .loading = LoadingConst::Type::Black}),
            TransitionRequestResult::Accepted);
  engine::Camera* camera = nullptr;
  ASSERT_TRUE(W().TickUntil(
      [&] {
        auto* home = Home();
        if (!home || !home->_homeView) return false;
        camera = home->_homeView->Camera3d.get();
        return camera && camera->fieldOfView < 55.0f;  // InOutQuart leaves 55 within a frame or two
      },
      1200));
  // Starts at 1 because the frame that took the view below 55 belongs to the zoom already. Two
  // seconds at 60 frames a second are 120 frames; the tolerance of 2 covers the frames at the
  // start in which the easing has hardly moved.
  int frames = 1;
  // The tween's last frame sets the end value exactly.
  while (camera->fieldOfView != 40.0f && frames < 400) {
    W().Tick();
    ++frames;
  }
  EXPECT_NEAR(frames, 120, 2);
  ASSERT_TRUE(W().TickUntil([] { return !LudraTransitionScreenManager::Instance()->IsScreenChanging(); }, 600));
  EXPECT_TRUE(MyPageScreenPresenter::IsFirstCameraZoomEnd());
  // A later entry starts at the default and does not zoom.
  ASSERT_EQ(LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MyPageScreen, {.dispose = true}),
            TransitionRequestResult::Accepted);
  W().Tick();
  ASSERT_NE(Home(), nullptr);
  // Read one frame after the move is asked for. A zoom would still be close to 55 then, so 40
  // means that none was started.
  EXPECT_FLOAT_EQ(Home()->_homeView->Camera3d->fieldOfView, 40.0f);
}

// Builds one entry for `top.LocateInfo`. Status 1, the default, is a character whose talk has been
// heard; the talk tests pass 0 for one with something new to say. Types 1 and 2 give unit
// characters, type 3 gives the navigator, and 9 is used as a type home does not know.
LocateCharacterInfo Located(int32_t unit, int32_t type, int32_t status = 1) {
  LocateCharacterInfo c;
  c.UnitId = unit;
  c.Type = type;
  c.Status = status;
  return c;
}

// The index ties the lists together: entry i takes one of the places in locator set i. The test
// therefore looks for each character by its unit and then compares its position with set i alone,
// so a character standing in a neighbour's set fails.
TEST_F(HomeScreenTest, HomeCharacterEachLocatedCharacterStandsAtAPlaceOfItsOwnSet) {
  PublishCharacters();
  Player(1000, 1);
  // Three known kinds, one unknown kind (skipped, logged) and one beyond the four sets.
  top.LocateInfo = std::vector<LocateCharacterInfo>{Located(101, 1), Located(102, 2), Located(103, 1), Located(104, 9)};
  Enter();
  ASSERT_NE(Home(), nullptr);
  auto* generator = Home()->_myPage3dCharacterGeneratePresenter.get();
  const auto& sets = Home()->_myPage3dBackgroundPresenter->Model.LocatorSetList;
  ASSERT_EQ(sets.size(), 4u);
  EXPECT_EQ(Home()->_myPageDirector->CurrentBackgound.get(), Home()->_myPage3dBackgroundPresenter.get())
      << "the director holds the background the characters take their places from";
  const auto& list = Home()->_myPageDirector->LocatorCharacterList();
  auto characters = generator->Characters();
  int stood = 0;
  for (size_t i = 0; i < list.size() && i < sets.size(); ++i) {
    if (list[i].Type == 9) continue;
    // Matches the unit and leaves out a character still at the origin, which is where one stands
    // that has not been given a place.
    auto it = std::find_if(characters.begin(), characters.end(), [&](const auto& c) {
      auto* w = dynamic_cast<MyPageCharacterWithInfo*>(c.get());
      return w && w->Info().UnitId == list[i].UnitId && w->transform()->localPosition() != engine::Vector3{};
    });
    ASSERT_NE(it, characters.end()) << i;
    bool atOwnSet = false;
    // A set holds several possible places and the chosen one is the active object, so standing on
    // an inactive place of the right set does not count. The tolerance is there for float
    // rounding, not for being near.
    for (auto& l : sets[i]->locators)
      if (l->gameObject()->activeSelf() && (l->localPosition() - (*it)->transform()->localPosition()).magnitude() < 1e-5f)
        atOwnSet = true;
    EXPECT_TRUE(atOwnSet) << "character " << i;
    EXPECT_TRUE((*it)->IsMyPageCharacterTap);
    EXPECT_NEAR(MyPage3dCharacterBase::GetHeadPosition((*it)->gameObject()).y, kModelHeadHeight, 1e-4);
    // Each stands on a copy of the scene's 3D character, its model loaded.
    ASSERT_NE((*it)->Character3d(), nullptr);
    // The scene's own 3D character serves as a template. Were it used directly, the characters
    // would share one model, so each must have a copy that is not the template and that has loaded
    // a model of its own.
    EXPECT_NE((*it)->Character3d(), generator->_character3dTemplate.get());
    EXPECT_NE((*it)->Character3d()->RootCharacterObject(), nullptr);
    EXPECT_EQ((*it)->Character3d()->GetMotionTransition(MotionEnum::TapReaction), MotionEnum::HomeIdle);
    ++stood;
  }
  // The loop skips entries, so without this count it could pass having checked nothing. Five would
  // be wrong too: of the four entries the one with type 9 makes no character.
  EXPECT_EQ(stood, 3);
  // Voices of every located character but the navigator, before the scene is built.
  EXPECT_FALSE(downloaded.empty());
  EXPECT_TRUE(W().LogContains("unknown located character type 9"));
}

// Four sets take the entries 0 to 3; the fifth entry, index 4, finds no set, is logged under that
// index and is not made. Unit 101 appears twice, which shows that a repeated unit is no reason to
// drop an entry.
TEST_F(HomeScreenTest, HomeCharacterBeyondTheLocatorSetsIsLoggedAndNotMade) {
  Player(1000, 1);
  top.LocateInfo =
      std::vector<LocateCharacterInfo>{Located(101, 1), Located(102, 1), Located(103, 1), Located(104, 1), Located(101, 1)};
  Enter();
  EXPECT_EQ(Home()->_myPage3dCharacterGeneratePresenter->Characters().size(), 4u);
  EXPECT_TRUE(W().LogContains("no locator set for located character 4"));
}

TEST_F(HomeScreenTest, HomeCharacterHeadPositionWithoutAHeadLogsAndIsTheOrigin) {
  auto* go = engine::GameObject::Create("NoHead");
  // The object stands away from the origin so that the expected zero vector cannot be mistaken for
  // the object's own position.
  go->transform()->SetLocalPosition({1, 2, 3});
  EXPECT_EQ(MyPage3dCharacterBase::GetHeadPosition(go), engine::Vector3{});
  EXPECT_TRUE(W().LogContains("not found head"));
}

TEST_F(HomeScreenTest, HomeDropItemSixTakeEverySpotOnceAndMoreAreLogged) {
  Player(1000, 1);
  // One more item than there are spots. Ids run from 1 to 7 in the order of the list, so the item
  // left over is the one named 7 in the log.
  std::vector<MypageDropItemInfo> items(7);
  for (int i = 0; i < 7; ++i) items[i].Id = i + 1;
  top.MypageDropItemList = items;
  Enter();
  auto& placed = Home()->_myPageDropItemGeneratePresenter->_view->Items;
  ASSERT_EQ(placed.size(), 6u);
  std::vector<engine::Vector3> spots = MyPageDropItemGenerateView::Positions();
  for (auto& item : placed) {
    auto at = std::find(spots.begin(), spots.end(), item->transform()->localPosition());
    ASSERT_NE(at, spots.end());
    // Each match is taken out of the copy of the spots. Two items on one spot make the second
    // search fail, and an empty list at the end means that the six spots were used once each, in
    // whatever order home dealt them out.
    spots.erase(at);
  }
  EXPECT_TRUE(spots.empty());
  EXPECT_TRUE(W().LogContains("drop item 7 has no free position"));
  // The dump names each item.
  EXPECT_EQ(engine::DescribeComponent(*placed[0]), "MyPageDropItem(id=" + std::to_string(placed[0]->Info.Id) + " rarity=-1)");
}

TEST_F(HomeScreenTest, HomeTapCollectsOneDropItemAtATimeAndTheNextTapOnlyClears) {
  Player(1000, 1);
  std::vector<MypageDropItemInfo> items(2);
  items[0].Id = 11, items[0].DropType = 1;
  items[1].Id = 12, items[1].DropType = 1;
  top.MypageDropItemList = items;
  std::vector<int32_t> received;
  // Replaces the request with one that notes the id and answers a frame later with an empty reply.
  // The frame in between is the time in which the item has been tapped but not yet collected.
  HomeServices::Get().receiveDropItem = [&](int32_t id, int32_t, auto answered) -> engine::Steps {
    received.push_back(id);
    co_yield engine::NextFrame{};
    ResponseMypagedropitemReceive r;
    answered(&r);
  };
  Enter();
  ASSERT_TRUE(Home()->IsCharacterTap());
  // A copy of the list, not a reference to it, because collecting an item can change the list
  // while the test still needs the second entry.
  auto placed = Home()->_myPageDropItemGeneratePresenter->_view->Items;
  ASSERT_EQ(placed.size(), 2u);
  auto* camera = Home()->_homeView->Camera3d.get();
  auto tap = [&](engine::Ref<MyPageDropItem> item) {
    engine::Vector3 p = camera->WorldToScreenPoint(item->transform()->position());
    engine::InputSimulator::Tap(p.x, p.y);
    W().Ticks(3);
  };
  engine::Ref<MyPageDropItem> first = placed[0], second = placed[1];
  // Taken before the first tap and used for both later ones, so the second and third tap land on
  // the same pixel and differ only in what state the collection is in.
  engine::Vector3 secondAt = camera->WorldToScreenPoint(second->transform()->position());
  LudraSoundManager::ClearRecordedSystemSe();
  // The three taps in turn: the first requests item 11 and sounds, the second clears the finished
  // collection with neither request nor sound, and the third requests item 12. Collecting is one
  // item at a time, so a tap that follows a collection is not spent on the next item.
  tap(first);
  EXPECT_EQ(received, (std::vector<int32_t>{11}));
  auto taps = [] {
    const auto& played = LudraSoundManager::RecordedSystemSe();
    return std::count_if(played.begin(), played.end(), [](const auto& r) { return r.se == SeDefine::System::Tap; });
  };
  EXPECT_EQ(taps(), 1) << "a collecting tap sounds";
  EXPECT_FALSE(first);  // collected and gone
  // The next tap on the scene only clears the finished collection; the one after collects.
  engine::InputSimulator::Tap(secondAt.x, secondAt.y);
  W().Ticks(3);
  EXPECT_EQ(received, (std::vector<int32_t>{11}));
  EXPECT_EQ(taps(), 1) << "the clearing tap is silent";
  engine::InputSimulator::Tap(secondAt.x, secondAt.y);
  W().Ticks(3);
  EXPECT_EQ(received, (std::vector<int32_t>{11, 12}));
}

// The badge follows six notices and no others: five plain flags walked through below by member
// pointer, and the mission reward inside the optional MissionInfo. A null record means no badge.
// The level-up flag stays set in `n` throughout and must never light it by itself.
TEST(HomeBadge, GuildBadgeFollowsAnyOfItsSixNotices) {
  EXPECT_FALSE(HomeRules::GuildNoticeBadge(nullptr));
  LegionNotificationInfo n;
  EXPECT_FALSE(HomeRules::GuildNoticeBadge(&n));
  n.IsNotifyLevelUp = 1;  // not one of them
  EXPECT_FALSE(HomeRules::GuildNoticeBadge(&n));
  for (int32_t LegionNotificationInfo::*flag :
       {&LegionNotificationInfo::IsNotifyInvitation, &LegionNotificationInfo::IsNotifyApplyMember,
        &LegionNotificationInfo::IsNotifyApplyMemberAccept, &LegionNotificationInfo::IsNotifyBanish,
        &LegionNotificationInfo::IsNotifyDelete}) {
    LegionNotificationInfo one;
    one.*flag = 1;
    EXPECT_TRUE(HomeRules::GuildNoticeBadge(&one));
    one.*flag = 2;  // true exactly for 1
    EXPECT_FALSE(HomeRules::GuildNoticeBadge(&one));
  }
  // emplace() makes the optional record and returns it, so the sixth notice is set in one step.
  // `n` had no badge a moment ago, so the mission reward is what turns the answer to true.
  n.MissionInfo.emplace().IsNotifyMissionReward = 1;
  EXPECT_TRUE(HomeRules::GuildNoticeBadge(&n));
}

// Each badge has a source of its own: the gacha flag comes with the top answer, the guild notice
// from the player data and the unread chat from a footer service. The cases mix them so that a
// badge wired to the wrong source shows. Levels 19 and 20 lie on the two sides of the guild
// button's opening.
TEST_F(HomeScreenTest, HomeBadgeFooterFollowsTheTopAnswerAndThePlayer) {
  struct Case {
    int32_t level, newGacha;
    bool guildNotice, chatUnread;
    bool gachaBadge, guildOpen, guildBadge, chatBadge;
  } cases[] = {
      {19, 1, false, false, true, false, false, false},
      {20, 0, true, true, false, true, true, true},
      {30, 2, true, false, false, true, true, false},  // the gacha flag is true exactly for 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Player(1000, c.level);
    auto& info = DataManager::MutablePlayerData().PlayerInfo;
    // A new record for each case, so no flag from the case before remains set.
    info.LegionNotificationInfo = LegionNotificationInfo{};
    info.LegionNotificationInfo->IsNotifyBanish = c.guildNotice ? 1 : 0;
    NewFooterPresenter::Services().guildChatUnread = [&c] { return c.chatUnread; };
    top.NewGachaFlg = c.newGacha;
    Enter();
    auto* footer = UIRootManager::FooterOrNull();
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->View()->Badge("_gachaNotiIconView")->IsNotiActive(), c.gachaBadge);
    EXPECT_EQ(footer->View()->IsGuildButtonInteractable(), c.guildOpen);
    EXPECT_EQ(footer->IsGuildNotiIconViewActive(), c.guildBadge);
    EXPECT_EQ(footer->View()->Badge("_guildChatNotiIcon")->IsNotiActive(), c.chatBadge);
  }
}

// The summary's remaining seconds become the slots' return times (read by the units' return
// notices): 3600 s, now, 600 s.
TEST_F(HomeScreenTest, HomeBadgeInvestigationRemainingSecondsBecomeTheReturnTimes) {
  // The return times are kept by the class and not by a screen, so an earlier test's list is
  // emptied before the entry fills it.
  ResponseInvestigationTop::Clear();
  MypageInvestigationInfo summary;
  summary.InvestigationStatusList = std::vector<int32_t>{1, 2, 1};
  summary.InvestigationRemainSecondsList = std::vector<int32_t>{3600, 0, 600};
  top.InvestigationInfo = summary;
  Player(1000, 20);
  Enter();
  const auto times = ResponseInvestigationTop::InvestigationReturnTimeList();
  ASSERT_EQ(times.size(), 3u);
  // A remaining time of 0 means "returns now" and has to become a real time, not the value that
  // stands for no time at all. The differences are compared instead of the times themselves, so
  // the moment at which the answer arrived does not matter: 3600 - 0 and 600 - 0.
  ASSERT_NE(times[1], ResponseInvestigationTop::kMinTime);
  EXPECT_EQ(times[0] - times[1], 3600);
  EXPECT_EQ(times[2] - times[1], 600);
}

// The home camera on the entered home screen, driven frame by frame.
class HomeCameraTest : public HomeScreenTest {
 protected:
  // The pointers are valid for the home just entered and are not refreshed by a later move. The
  // log is emptied so that a tutorial started by the camera stands there alone.
  void EnterHome() {
    Player(1000, 1);
    Enter();
    ASSERT_NE(Home(), nullptr);
    controller = Home()->_myPageCameraController.get();
    ASSERT_NE(controller, nullptr);
    camera = Home()->_homeView->Camera3d->transform();
    calls.clear();
  }
  float Heading() const { return camera->eulerAngles().y; }
  MyPageCameraController* controller = nullptr;
  engine::Transform* camera = nullptr;
};

// The drag turns the view by 0.05 degrees a pixel, so 140 pixels are 7 degrees. The release is
// followed by 0.3 s of run-out, 0.1 s of pause and 0.8 s of settling, 1.2 s or 72 frames in all.
// The checks lie at 60 frames, inside the settling turn, and at 75, just after it.
TEST_F(HomeCameraTest, HomeCameraDragPast205TurnsToRightAndSettlesAt235AfterTheRelease) {
  EnterHome();
  camera->SetLocalEulerAngles({0, 200, 0});
  W().Tick();
  EXPECT_EQ(controller->CurrentViewPoint(), ViewPoint::Center);
  // 140 px to the left turn the heading by +7: 200 -> 207 crosses 205.
  controller->OnDragging({-140, 0});
  EXPECT_FALSE(controller->IsMoveCamera());
  W().Tick();
  EXPECT_NEAR(Heading(), 207, 1e-3);
  EXPECT_EQ(controller->CurrentViewPoint(), ViewPoint::Right);
  // The release is at the position of the last drag, so it adds no distance of its own; what turns
  // the view further is the speed of the last drag frame dying away.
  controller->OnEndDrag({-140, 0});
  // The turn goes on for 0.3 s as the drag's 140 px a frame die away (on to the 255 limit), a
  // 0.1 s pause, then the 0.8 s settling turn back to 235.
  W().Ticks(60);  // 1.0 s: still turning
  EXPECT_FALSE(controller->IsMoveCamera());
  EXPECT_GT(Heading(), 235);
  EXPECT_LE(Heading(), 255);
  W().Ticks(15);  // 1.25 s
  EXPECT_NEAR(Heading(), 235, 1e-3);
  EXPECT_TRUE(controller->IsMoveCamera());
  // The first settling on the tree side runs the tree tutorial.
  EXPECT_EQ(calls, (std::vector<std::string>{"tutorial 10"}));
}

// Shows that a limit holds the view instead of letting it swing back or build up a debt. Heading
// starts at 180 and goes 210, 240, then 255 instead of 270. Back at 30 a frame it needs five
// frames to reach 105, and the two frames left over push against the limit without effect.
TEST_F(HomeCameraTest, HomeCameraDragsNeverLeaveTheHeadingAndPitchLimits) {
  EnterHome();
  // 600 px a frame to the left are +30 of heading a frame: 210, 240, then held at 255.
  engine::Vector2 at{0, 0};
  // OnDragging takes the pointer's running position and not the step, so the helper adds the steps
  // up. The position is kept between the calls, as for a finger that stays down while it changes
  // direction.
  auto drag = [&](float dx, float dy, int frames) {
    for (int i = 0; i < frames; ++i) {
      at = {at.x + dx, at.y + dy};
      controller->OnDragging(at);
      W().Tick();
    }
  };
  drag(-600, 0, 3);
  EXPECT_NEAR(Heading(), 255, 1e-3);
  drag(600, 0, 7);  // -30 a frame: down to 105 and held there
  EXPECT_NEAR(Heading(), 105, 1e-3);
  // 200 px a frame upwards tilt by 10 a frame: held at 15 down, and at 325 (35 up) the other way.
  drag(0, 200, 3);
  EXPECT_NEAR(camera->localEulerAngles().x, 15, 1e-3);
  // Angles below zero are read as 360 minus their size. From 15 the pitch falls by 10 a frame to
  // -35, which reads 325, after five frames; the last two frames are held there.
  drag(0, -200, 7);
  EXPECT_NEAR(camera->localEulerAngles().x, 325, 1e-3);
}

TEST_F(HomeCameraTest, HomeCameraLookingUpSettlesThroughThreeSixtyAndArrowsWaitForTheTurn) {
  EnterHome();
  // A pitch of 340 is 20 degrees above level. The short way to level is up through 360; a plain
  // interpolation from 340 to 0 would swing the camera down through 180 instead.
  camera->SetLocalEulerAngles({340, 180, 0});
  controller->SetViewPoint(ViewPoint::Center);
  W().Ticks(24);  // 0.4 s of the 0.8 s turn
  const float pitch = camera->eulerAngles().x;
  EXPECT_TRUE(pitch > 340 && pitch < 360) << pitch;  // never down through 180
  W().Ticks(30);
  // The pitch may end as 0 or as 360, which is the same direction. Adding 360 and taking the
  // remainder turns both into 0.
  EXPECT_NEAR(std::fmod(camera->eulerAngles().x + 360, 360), 0, 1e-2);
  // An arrow starts a turn; another arrow during it is ignored.
  ASSERT_TRUE(engine::testing::Tap(Home()->_homeView->RightArrowButton.get()));
  EXPECT_EQ(controller->CurrentViewPoint(), ViewPoint::Right);
  W().Tick();
  // During the turn the left arrow may be hidden; the touch lands where it stands.
  engine::InputSimulator::Tap(Home()->_homeView->LeftArrowButton->gameObject());
  EXPECT_EQ(controller->CurrentViewPoint(), ViewPoint::Right);
  // 50 frames are a little over the 0.8 s of the turn. The view is at rest after them, which the
  // next arrow needs in order to be taken.
  W().Ticks(50);
  EXPECT_NEAR(Heading(), 235, 1e-3);
  ASSERT_TRUE(engine::testing::Tap(Home()->_homeView->LeftArrowButton.get()));
  EXPECT_EQ(controller->CurrentViewPoint(), ViewPoint::Center);
}

// The camera hides and shows the home UI around a drag, and the header menu does so too. The drag,
// its release and 120 frames of settling must not undo what the menu has hidden; closing the menu
// is what brings the UI back.
TEST_F(HomeCameraTest, HomeCameraUiHiddenByTheHeaderMenuStaysHiddenAfterADrag) {
  EnterHome();
  auto* header = UIRootManager::HeaderOrNull();
  ASSERT_NE(header, nullptr);
  auto* ui = Home()->_homeView->UiRootCanvasGroup.get();
  ASSERT_NEAR(ui->alpha(), 1, 1e-3);
  EXPECT_TRUE(engine::testing::Tap(header->View()->MenuButton));  // the menu opens: the home UI goes
  W().Ticks(60);
  EXPECT_NEAR(ui->alpha(), 0, 1e-3);
  controller->OnDragging({-100, 0});
  W().Tick();
  controller->OnEndDrag({-100, 0});
  W().Ticks(120);
  EXPECT_NEAR(ui->alpha(), 0, 1e-3);
  EXPECT_TRUE(engine::testing::Tap(header->View()->MenuButton));  // closed: it comes back
  W().Ticks(60);
  EXPECT_NEAR(ui->alpha(), 1, 1e-3);
}

// A talk story that ends while the player keeps the home UI hidden with the header menu leaves it
// hidden; with the menu closed the UI comes back. The director's talk events are raised here as
// the talk raises them.
TEST_F(HomeCameraTest, HomeCameraTalkEndLeavesTheUiHiddenByTheHeaderMenu) {
  EnterHome();
  auto* header = UIRootManager::HeaderOrNull();
  ASSERT_NE(header, nullptr);
  auto* ui = Home()->_homeView->UiRootCanvasGroup.get();
  // One talk from start to end, with a second after each event for the fade. It checks that the UI
  // is hidden during the talk, whichever way it was before; what it should be afterwards is left
  // to the caller.
  auto talk = [&] {
    Home()->_myPageDirector->OnTalkAdvStartListener();
    W().Ticks(60);
    EXPECT_NEAR(ui->alpha(), 0, 1e-3);
    Home()->_myPageDirector->OnTalkAdvEndListener();
    W().Ticks(60);
  };
  EXPECT_TRUE(engine::testing::Tap(header->View()->MenuButton));  // the menu opens: the home UI goes
  W().Ticks(60);
  talk();
  EXPECT_NEAR(ui->alpha(), 0, 1e-3);
  // The end of a talk gives taps back even while the UI stays hidden: the two are separate states,
  // and the menu holds on to the UI alone.
  EXPECT_TRUE(Home()->IsCharacterTap());
  EXPECT_TRUE(engine::testing::Tap(header->View()->MenuButton));  // closed: it comes back
  W().Ticks(60);
  EXPECT_NEAR(ui->alpha(), 1, 1e-3);
  talk();
  EXPECT_NEAR(ui->alpha(), 1, 1e-3);
}

// A drop item collected on its own screen: the answer's reward, by rarity and send type.
class HomeDropItemRewardTest : public HomeScreenTest {
 protected:
  // Uses real popups for the reward, while the simple popups remain recorded by the base fixture.
  // The texts are loaded as a small table so that the expected strings can be read off here.
  void SetUp() override {
    HomeScreenTest::SetUp();
    // The real small popups, for the reward popup.
    Zel::UI::RegisterUiFrameworkTemplates();
    // The template path is a static shared by the whole program, so TearDown sets it back for the
    // tests that follow.
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    Popups::RegisterCommonPopupTemplates();
    Localization::LoadTable("English",
                            "Key,English\nMyPageDropItemNameTitle,Got it\nMyPageDropItemNameText,{0} x{1}\n"
                            "MyPageDropItemFloatText_4,{0} gold\nMyPageDropItemFloatSeparator, x\n");
    // Like the base request, it answers a frame later, and with null when `fails` is set. The item
    // must be removed in both cases.
    HomeServices::Get().receiveDropItem = [this](int32_t id, int32_t, auto answered) -> engine::Steps {
      received.push_back(id);
      co_yield engine::NextFrame{};
      answered(fails ? nullptr : &answer);
    };
  }
  // One item of `rarity` placed at home.
  engine::Ref<MyPageDropItem> Place(int32_t rarity) {
    // The id 21 returns in the request log and in the name of the floating text,
    // "MyPageDropItemText_21". at(0) throws when home placed no item, so the test stops there
    // instead of using a reference to nothing.
    MypageDropItemInfo info;
    info.Id = 21, info.Rarity = rarity, info.DropType = 3;
    top.MypageDropItemList = std::vector<MypageDropItemInfo>{info};
    Player(1000, 1);
    Enter();
    return Home()->_myPageDropItemGeneratePresenter->_view->Items.at(0);
  }
  void TearDown() override {
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = "Zel_PopupStoringObject";
    HomeScreenTest::TearDown();
  }
  ResponseMypagedropitemReceive answer;
  bool fails = false;
  std::vector<int32_t> received;
};

// Rarity and answer choose one of four outcomes. A null answer gives the notice that the item has
// expired; send type 1 gives the notice that the reward went to the presents; otherwise rarity 1
// shows a floating text, and rarities 2 and 3 open the reward popup. The cases check that exactly
// one of them appears.
TEST_F(HomeDropItemRewardTest, HomeDropItemEachRarityShowsItsEffectAndItsReward) {
  struct Case {
    int32_t rarity, sendType;
    bool fails;
    std::string popup;  // the recorded simple popup, if any
    bool rewardPopup, floatingText;
  } cases[] = {
      {1, 0, false, "", false, true},
      {2, 1, false, "popup MyPageDropItemPresentTitle", false, false},
      {3, 1, false, "popup MyPageDropItemPresentTitle", false, false},
      {2, 0, false, "", true, false},
      {3, 0, false, "", true, false},
      {2, 0, true, "popup MyPageDropItemExpiredTitle", false, false},
  };
  for (const auto& c : cases) {
    // Packs the case into one number for the failure message: rarity 2 with send type 1 reads 210,
    // rarity 2 with a failed answer reads 201.
    SCOPED_TRACE(c.rarity * 100 + c.sendType * 10 + c.fails);
    calls.clear();
    received.clear();
    fails = c.fails;
    answer.Reward = RewardInfo(4, 0, 1234, c.sendType);
    engine::Ref<MyPageDropItem> item = Place(c.rarity);
    // The rarity's effect lies under the item.
    ASSERT_TRUE(item->_rarityEffect);
    EXPECT_EQ(item->_rarityEffect->name(), "eff_drop_item_" + std::to_string(c.rarity));
    // Place() has entered home and so filled the log again; it is emptied once more to leave the
    // calls of the tap alone.
    calls.clear();
    item->OnClickedAction();
    item->OnClickedAction();  // a second tap while the request runs does nothing
    W().Ticks(3);
    EXPECT_EQ(received, (std::vector<int32_t>{21}));
    EXPECT_FALSE(item);  // every answer, and none, removes it
    EXPECT_EQ(calls, c.popup.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.popup});
    auto* rewardPopup = engine::FindObjectOfType<MyPageDropItemRewardPopup>();
    EXPECT_EQ(rewardPopup != nullptr, c.rewardPopup);
    if (rewardPopup) {
      auto* popup = rewardPopup->gameObject()->GetComponent<Popups::LudraSimplePopup>();
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->TitleText(), "Got it");
      // The text is "{0} x{1}" with an empty name and the amount grouped in thousands: nothing,
      // then " x", then "1,234".
      EXPECT_EQ(popup->Text(), " x1,234");  // type 4 has no name record here
      // Destroyed at once and not at the end of the frame, so that the search by type in the next
      // case cannot find this popup.
      engine::Object::DestroyImmediate(rewardPopup->gameObject());
    }
    auto* text = W().Find("MyPageDropItemText_21");
    EXPECT_EQ(text != nullptr, c.floatingText);
    if (text) {
      EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "1,234 gold");
    }
  }
}

// Counts frames from the moment the text exists: 78 are 1.3 s and the rise is complete, 108 are
// 1.8 s and the text has nearly faded, 117 are 1.95 s and it still exists, 121 are one frame past
// 2.0 s and it is gone. The extra frame is there because the tweens start a tick after the text is
// made.
TEST_F(HomeDropItemRewardTest, HomeDropItemFloatingTextRises80In1Point3SecondsAndIsGoneAt2) {
  answer.Reward = RewardInfo(4, 0, 50, 0);
  engine::Ref<MyPageDropItem> item = Place(1);
  item->OnClickedAction();
  ASSERT_TRUE(W().TickUntil([&] { return W().Find("MyPageDropItemText_21") != nullptr; }, 10));
  engine::GameObject* obj = W().Find("MyPageDropItemText_21");
  // The raw pointer says nothing about whether the object still lives. This reference turns false
  // when the object is destroyed, which is how the end of the text is observed.
  engine::Ref<engine::GameObject> made(obj);
  auto* text = obj->GetComponent<engine::Text>();
  const float y0 = obj->rectTransform()->anchoredPosition().y;
  // The tweens start the frame after the text is made (the next tick); 78 frames are 1.3 s.
  W().Ticks(78);
  EXPECT_NEAR(obj->rectTransform()->anchoredPosition().y, y0 + 80, 0.01f);
  EXPECT_NEAR(text->color().a, 1.0f, 0.01f);  // the fade has not begun
  W().Ticks(30);                              // 1.8 s
  EXPECT_TRUE(made);
  EXPECT_LT(text->color().a, 0.1f);
  W().Ticks(9);  // 1.95 s
  EXPECT_TRUE(made);
  W().Ticks(4);  // 2.0 s and a frame
  EXPECT_FALSE(made);
}

// The banners of a top answer on the home screen, the server clock set by the test, the screens
// a banner leads to recording their arrival and the opened addresses written down.
class HomeBannerTest : public HomeScreenTest {
 protected:
  // Records its arrival.
  class BannerTarget : public LudraScreenPresenter {
   public:
    // Set by the template after the component is added, so one class can stand for each of the
    // four target screens.
    ScreenName name = ScreenName::None;
    ScreenName GetScreenName() const override { return name; }
    engine::Steps OnInitialize() override {
      // Read while the screen is being initialised, when the loading view of the move is still the
      // one the banner asked for. After the transition the type could no longer be told.
      auto* loading = UIRootManager::Instance()->GetLoadingPresenter();
      BannerArrivals().push_back({name, loading ? loading->Model()->LoadingType() : LoadingConst::Type::None});
      return LudraScreenPresenter::OnInitialize();
    }
    // The send parameter has run by now: the background the move is about to load.
    engine::Steps OnPrepareInEnumerator() override {
      BannerBackgrounds().push_back(BackgroundPath());
      return LudraScreenPresenter::OnPrepareInEnumerator();
    }
  };
  // Static because the target screens are built by templates and know nothing of the fixture. The
  // lists therefore outlive a test: SetUp empties the arrivals, and the link test empties both
  // lists before each case.
  static std::vector<std::pair<ScreenName, LoadingConst::Type>>& BannerArrivals() {
    static std::vector<std::pair<ScreenName, LoadingConst::Type>> v;
    return v;
  }
  static std::vector<std::string>& BannerBackgrounds() {
    static std::vector<std::string> v;
    return v;
  }
  // Opened addresses go into `opened` instead of to the system, so a link test can compare them
  // and nothing leaves the test.
  engine::EngineOptions Options() override {
    engine::EngineOptions o;
    o.url_opener = [this](const std::string& url) { opened.push_back(url); };
    return o;
  }
  void SetUp() override {
    HomeScreenTest::SetUp();
    BannerArrivals().clear();
    // 2027-03-10 12:00 in the server's zone.
    ServerTimeUtility::ApiInfoTimeSource() = [this] { return now; };
    ServerTimeUtility::UpdateLocalTime();
    Localization::LoadTable("English", "Key,English\nBannerEndTimeText,{0}/{1} {2}:{3:00}\n");
    // Each screen a banner can lead to gets a template under its own name, so the move finds
    // something to arrive at. `n` is captured by value because the templates are used long after
    // the loop has ended.
    for (ScreenName n : {ScreenName::ExtraQuestTopScreen, ScreenName::CommonShopScreen, ScreenName::MissionScreen,
                         ScreenName::RaidEventTopScreen})
      engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
        auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
        go->AddComponent<BannerTarget>()->name = n;
        return go;
      });
    NewFooterPresenter::Services().shopTargetTab = [this](ScreenPresenterBase*, ScreenName tab) { tabs.push_back(tab); };
    LudraSoundManager::ClearRecordedSystemSe();
  }
  void TearDown() override {
    // The source reads a member of this fixture, so it is taken away before the fixture goes.
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    HomeScreenTest::TearDown();
  }
  static BannerInfo Banner(int32_t id, int32_t linkType, std::string value, int32_t endTime, std::string image = "b") {
    BannerInfo b;
    b.BannerId = id, b.LinkType = linkType, b.LinkValue = std::move(value), b.ImageName = std::move(image);
    b.EndTime = endTime;
    return b;
  }
  MyPageBannerSlideView* Banners() { return Home()->_bannerSlideView.get(); }
  // The page in front right now. It is looked up again after each turn, since the page object of
  // the old index is not the one being shown any more.
  MyPageBannerSlideViewContents* Page() { return Banners()->GetSlideContentsByIndex(Banners()->GetCurrentIndex()); }
  size_t SlideSounds() const {
    size_t n = 0;
    // The comparison counts as 1 or 0, so the sum is the number of slide sounds among the recorded
    // ones.
    for (const auto& r : LudraSoundManager::RecordedSystemSe()) n += r.se == SeDefine::System::Slide;
    return n;
  }

  // 2027-03-10 03:00 UTC = 12:00 in the server's zone; the banners end on 2027-03-12 at 21:05 there.
  static constexpr int32_t kNow = 1804647600;
  // 205500 seconds after kNow, which is 2 days, 9 hours and 5 minutes: from the 10th at 12:00 to
  // the 12th at 21:05. The minute below ten shows whether the text pads it.
  static constexpr int32_t kEnd = 1804853100;
  std::vector<std::string> opened;
  std::vector<ScreenName> tabs;
  int32_t now = kNow;
};

// The notice of a banner whose period has ended has its title and text in the built-in table,
// in both languages.
// Every header and text the closeness level-up popup can choose is in the built-in table, in
// both languages, and the maximum-level and item texts show the name they are given.
TEST(HomeFriendship, EveryLevelUpPopupTextIsInTheBuiltInTable) {
  for (const char* language : {"Japanese", "English"}) {
    engine::TestWorld world;
    Localization::Load(language);
    // The four flags give 16 combinations for each language. Going through them all finds a key
    // that is chosen in one rare combination and has no text; the message names the language and
    // the key.
    for (bool isMax : {true, false})
      for (bool noRewards : {true, false})
        for (bool voice : {true, false})
          for (bool episode : {true, false}) {
            const auto keys = HomeRules::FriendshipLevelUpPopupTexts(isMax, noRewards, voice, episode);
            EXPECT_FALSE(Localization::Get(keys.headerKey).empty()) << language << " " << keys.headerKey;
            EXPECT_FALSE(Localization::Get(keys.textKey).empty()) << language << " " << keys.textKey;
          }
    // The text around the name differs between the languages, so the test looks just for the
    // inserted name. A text without its placeholder would drop the name and fail.
    EXPECT_NE(Localization::Format("MyPageFriendshipRewardCharacterFriendShipMax", "Aoi").find("Aoi"), std::string::npos);
    EXPECT_NE(Localization::Format("MyPageFriendshipRewardItem", "Gem").find("Gem"), std::string::npos);
  }
}

TEST(HomeBanner, TheEndedBannersNoticeHasItsTextsInTheBuiltInTable) {
  for (const char* language : {"Japanese", "English"}) {
    engine::TestWorld world;
    Localization::Load(language);
    EXPECT_FALSE(Localization::Get(MyPageBannerSlideViewContents::kTimeOutTitleKey).empty()) << language;
    EXPECT_FALSE(Localization::Get(MyPageBannerSlideViewContents::kTimeOutTextKey).empty()) << language;
  }
}

// The older frame needs both halves of the match: the table's id with another image, or the image
// with another id, gives the normal frame. For the date, 99 is before the end of 100 and shows it,
// 100 counts as ended, and a VIP trial shows none however long it still runs.
TEST(HomeBanner, LegacyFrameNeedsTheTablesIdAndImageAndEndDatesStopAtTheEnd) {
  using C = MyPageBannerSlideViewContents;
  EXPECT_TRUE(C::IsLegacyBanner(190712301, "vip/mypage_banner_viptrial"));
  EXPECT_TRUE(C::IsLegacyBanner(201125301, "extra/mypage_banner_ext_m_20112501"));
  EXPECT_FALSE(C::IsLegacyBanner(190712301, "vip/mypage_banner_vip"));  // the table's id, another image
  EXPECT_FALSE(C::IsLegacyBanner(1, "vip/mypage_banner_viptrial"));
  BannerInfo b;
  b.EndTime = 100;
  EXPECT_TRUE(C::ShowsEndDate(b, 99));
  EXPECT_FALSE(C::ShowsEndDate(b, 100));  // the end itself has passed
  b.LinkType = static_cast<int32_t>(C::LinkType::VipTrial);
  EXPECT_FALSE(C::ShowsEndDate(b, 0));
}

// The three banners differ in one thing each. The second ends as late as the first, so its missing
// date comes from its kind and not from the clock; the third ended a second before the present, so
// its missing date comes from the clock.
TEST_F(HomeBannerTest, HomeBannerPagesShowTheirImageFrameAndEndDateInTheServerZone) {
  Player(1000, 1);
  top.BannerList =
      std::vector<BannerInfo>{Banner(7, 4, "", kEnd, "extra/a"), Banner(190712301, 12, "", kEnd, "vip/mypage_banner_viptrial"),
                              Banner(9, 4, "", kNow - 1)};
  Enter();
  ASSERT_NE(Banners(), nullptr);
  ASSERT_TRUE(Banners()->gameObject()->activeInHierarchy());
  auto* page = Page();
  EXPECT_EQ(page->ImagePath(), "2d/mypage/banner/extra/a");
  EXPECT_EQ(page->_bannerImage->rectTransform()->sizeDelta(), (engine::Vector2{440, 130}));
  EXPECT_TRUE(page->_endDateText->gameObject()->activeSelf());
  // The end is 12:05 in UTC and 21:05 in the server's zone, so a date formatted in UTC or in the
  // machine's own zone would differ.
  EXPECT_EQ(page->_endDateText->text(), "3/12 21:05");
  EXPECT_EQ(page->_endDateText->rectTransform()->anchoredPosition().y, -4);
  // The legacy VIP trial banner: the older frame, never a date.
  Banners()->SetIndexPublic(1);
  page = Page();
  EXPECT_EQ(page->_bannerImage->rectTransform()->sizeDelta(), (engine::Vector2{440, 110}));
  EXPECT_FALSE(page->_endDateText->gameObject()->activeSelf());
  EXPECT_FALSE(page->_endDateBg->activeSelf());
  // An ended banner shows no date.
  Banners()->SetIndexPublic(2);
  EXPECT_FALSE(Page()->_endDateText->gameObject()->activeSelf());
}

// One page shows in the banner's frame; the pages laid out beside it for the slide take no touch
// (a touch beside the frame is home's).
TEST_F(HomeBannerTest, HomeBannerShowsOnePageAndClipsThePagesBesideIt) {
  Player(1000, 1);
  top.BannerList = std::vector<BannerInfo>{Banner(7, 4, "", kEnd, "extra/a"), Banner(8, 4, "", kEnd, "extra/b"),
                                           Banner(9, 4, "", kEnd, "extra/c")};
  Enter();
  ASSERT_NE(Banners(), nullptr);
  MyPageBannerSlideViewContents* shown = Page();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(engine::CheckTapReach(shown->_button->gameObject()));
  int beside = 0;
  // Pages that are hidden or have no button cannot be touched anyway and prove nothing, so they
  // are passed over and not counted.
  for (auto* page : Banners()->GetComponentsInChildren<MyPageBannerSlideViewContents>()) {
    if (page == shown || !page->_button || !page->_button->gameObject()->activeInHierarchy()) continue;
    ++beside;
    EXPECT_FALSE(engine::CheckTapReach(page->_button->gameObject())) << engine::TapPathOf(page->_button->gameObject());
  }
  // Without a page lying beside the shown one the loop would have checked nothing, and the
  // clipping would pass untested.
  EXPECT_GE(beside, 1);
}

// 0.25 is exact in binary, so 20 frames add up to exactly 5.0, which is not yet past 5 and must
// not turn; the 21st makes 5.25 and does. A comparison with "at least" would fail here by one
// frame.
TEST_F(HomeBannerTest, HomeBannerTurnsEveryFiveSecondsSilentlyAndASwipeRestartsTheTimer) {
  Player(1000, 1);
  top.BannerList = std::vector<BannerInfo>{Banner(1, 4, "", kEnd), Banner(2, 4, "", kEnd), Banner(3, 4, "", kEnd)};
  Enter();
  auto* view = Banners();
  // The timer runs from the answer on; a fresh list starts it again at the first page.
  view->CreateDataList(top.BannerList);
  ASSERT_EQ(view->GetCurrentIndex(), 0);
  // At 0.25 s frames the time must pass 5 s: 20 frames are exactly 5 s, the 21st turns.
  W().Ticks(20, 0.25);
  EXPECT_EQ(view->GetCurrentIndex(), 0);
  W().Ticks(1, 0.25);
  EXPECT_EQ(view->GetCurrentIndex(), 1);
  EXPECT_EQ(SlideSounds(), 0u);  // a timed turn is silent
  // A swipe after 3 s sounds and starts the 5 s again.
  W().Ticks(12, 0.25);
  // The end of a player's swipe. It sounds, unlike a timed turn, and sets the time back to 0, so
  // the page the player has just chosen is shown for a full 5 s. The 3 s gathered before it must
  // not count.
  view->SlideAfter();
  EXPECT_EQ(SlideSounds(), 1u);
  EXPECT_EQ(view->TimeSinceSlide(), 0.0f);
  const int32_t swiped = view->GetCurrentIndex();
  // 298 frames are 4.97 s, short of the turn; the four frames after them make 5.03 s. Exact
  // equality is avoided because sixtieths of a second do not add up exactly.
  W().Ticks(60 * 5 - 2);  // just under 5 s at 60 fps
  EXPECT_EQ(view->GetCurrentIndex(), swiped);
  W().Ticks(4);
  EXPECT_EQ(view->GetCurrentIndex(), swiped + 1);
  EXPECT_EQ(SlideSounds(), 1u);
}

TEST_F(HomeBannerTest, HomeBannerAloneNeverTurnsAndNoListHidesTheView) {
  Player(1000, 1);
  top.BannerList = std::vector<BannerInfo>{Banner(1, 4, "", kEnd)};
  Enter();
  // Twelve seconds would be enough for two turns. The time stays at 0 as well, so with a single
  // page the timer does not run at all instead of running without effect.
  W().Ticks(60 * 12);
  EXPECT_EQ(Banners()->GetCurrentIndex(), 0);
  EXPECT_EQ(Banners()->TimeSinceSlide(), 0.0f);
  // No list at all hides the whole view, so no empty frame is left on home.
  Banners()->CreateDataList(std::nullopt);
  EXPECT_FALSE(Banners()->gameObject()->activeSelf());
}

TEST_F(HomeBannerTest, HomeBannerEndedTapAsksForTheUpdateAndEntersHomeAgain) {
  Player(1000, 1);
  // The end lies exactly at the present, which counts as ended. The tap then leads neither to the
  // link's screen nor to nothing: it shows the notice and enters home again to fetch a fresh list.
  top.BannerList = std::vector<BannerInfo>{Banner(1, 4, "", kNow)};
  Enter();
  calls.clear();
  Page()->OnBannerClilked();
  ASSERT_TRUE(W().TickUntil([] { return !LudraTransitionScreenManager::Instance()->IsScreenChanging(); }, 1200));
  W().Ticks(3);
  // The popup, then the home screen entered again (its top request), never the extra quests.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[0], "popup Update");
  EXPECT_EQ(calls[1], "top");
  EXPECT_TRUE(BannerArrivals().empty());
}

// One row for each kind of link: the screen it moves to, if any, the loading view, the shop tab,
// if any, and the address opened, if any. Three links share the shop screen and differ in the tab
// and the background, so the tab is compared too. An empty `screen` means that home must stay
// where it is.
TEST_F(HomeBannerTest, HomeBannerLinksLeadToTheirScreensTabsAndPages) {
  using L = MyPageBannerSlideViewContents::LinkType;
  struct Case {
    L link;
    std::string value;
    std::optional<ScreenName> screen;
    LoadingConst::Type loading;
    std::optional<ScreenName> tab;
    std::string opened;
    // The background a shop tab is shown over: the exchange over common picture 3, the daily
    // shop and the mixer over the daily-shop picture of the home background in season (1).
    std::string background = {};
  } cases[] = {
      {L::Extra, "", ScreenName::ExtraQuestTopScreen, LoadingConst::Type::None, std::nullopt, ""},
      {L::ShopTop, "", ScreenName::CommonShopScreen, LoadingConst::Type::Black, std::nullopt, ""},
      {L::ExchangeTop, "", ScreenName::CommonShopScreen, LoadingConst::Type::Black, ScreenName::ExchangeTopScreen, "",
       "2d/background/bg_3"},
      {L::DailyShop, "", ScreenName::CommonShopScreen, LoadingConst::Type::Black, ScreenName::DailyShopScreen, "",
       "2d/shop/daily/bg_daily_shop_1"},
      {L::Mixer, "", ScreenName::CommonShopScreen, LoadingConst::Type::Black, ScreenName::RecycleMixerScreen, "",
       "2d/shop/daily/bg_daily_shop_1"},
      {L::Mission, "", ScreenName::MissionScreen, LoadingConst::Type::None, std::nullopt, ""},
      {L::Raid, "", ScreenName::RaidEventTopScreen, LoadingConst::Type::Black, std::nullopt, ""},
      {L::OutsideUrl, "https://example.com/news", std::nullopt, LoadingConst::Type::None, std::nullopt,
       "https://example.com/news"},
      // Only web addresses leave the game.
      {L::OutsideUrl, "file:///etc/passwd", std::nullopt, LoadingConst::Type::None, std::nullopt, ""},
      {L::None, "", std::nullopt, LoadingConst::Type::None, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.link));
    // The recorders collect across the loop, so they are emptied here; otherwise a link that leads
    // nowhere would seem to arrive at the screen of the case before.
    BannerArrivals().clear();
    BannerBackgrounds().clear();
    tabs.clear();
    opened.clear();
    Player(1000, 1);
    top.BannerList = std::vector<BannerInfo>{Banner(1, static_cast<int32_t>(c.link), c.value, kEnd)};
    Enter();
    Page()->OnBannerClilked();
    W().TickUntil([] { return !LudraTransitionScreenManager::Instance()->IsScreenChanging(); }, 1200);
    W().Ticks(3);
    if (c.screen) {
      ASSERT_EQ(BannerArrivals().size(), 1u);
      EXPECT_EQ(BannerArrivals()[0].first, *c.screen);
      EXPECT_EQ(BannerArrivals()[0].second, c.loading);
      if (c.tab) {
        // Checked for the tab links alone, as the others carry no expected background in the
        // table. at(0) throws if the screen was never prepared.
        EXPECT_EQ(BannerBackgrounds().at(0), c.background);
      }
    } else {
      EXPECT_TRUE(BannerArrivals().empty());
    }
    EXPECT_EQ(tabs, c.tab ? std::vector<ScreenName>{*c.tab} : std::vector<ScreenName>{});
    EXPECT_EQ(opened, c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened});
  }
}

TEST_F(HomeBannerTest, HomeBannerMarathonGoesSingleToItsOwnersEntryAndABadIdLogs) {
  std::vector<std::string> entries;
  HomeServices::Get().bannerEntry = [&](const BannerInfo& b) { entries.push_back(b.LinkValue.value_or("")); };
  Player(1000, 1);
  top.BannerList = std::vector<BannerInfo>{Banner(1, 5, "31", kEnd), Banner(2, 5, "x", kEnd)};
  Enter();
  // Sets the state of a player who hosted a multiplayer quest before. The banner must clear it, or
  // the event entered through it would be opened as a multiplayer one.
  QuestStageStorageModel::Instance().SetIsMulti(true);
  QuestStageStorageModel::Instance().SetMultiPlayerType(MultiPlayerType::Host);
  Page()->OnBannerClilked();
  EXPECT_EQ(entries, (std::vector<std::string>{"31"}));
  EXPECT_FALSE(QuestStageStorageModel::Instance().MultiQuestData().IsMulti);
  EXPECT_EQ(QuestStageStorageModel::Instance().MultiQuestData().MultiPlayerType, MultiPlayerType::None);
  Banners()->SetIndexPublic(1);
  // "x" cannot be read as an event id. The tap is logged and the entry is not called, so the count
  // stays at the one made for "31".
  Page()->OnBannerClilked();
  EXPECT_EQ(entries.size(), 1u);
  EXPECT_TRUE(W().LogContains("LinkValueのIDの指定が間違っています。\u3000EventId : x"));
}

// The tap stores its month, and the button stays hidden while the server's month is the same.
// Tapped in March it stores 3; at 23:59 on the 31st the month is still 3 and the button is hidden,
// and a minute later the month is 4 and it shows. The month is the one in the server's zone.
TEST_F(HomeBannerTest, HomeBadgeVipAppealTappedInMarchStaysHiddenUntilApril) {
  PlayerDataAccessorHooks::VipFeatureOpen() = [] { return true; };
  int confirms = 0;
  HeaderPresenter::Services().vipConfirm = [&](std::function<void()>, std::function<void()>) { ++confirms; };
  // -1 is no month, so it stands for a player who has not tapped the button yet.
  LudraLocalSaveManager::LocalData().LudraVipSaveData.SetTapMonth(-1);
  Player(1000, 1);
  Enter();
  auto* appeal = Home()->_homeView->VipAppealButton.get();
  EXPECT_TRUE(appeal->gameObject()->activeSelf());
  ASSERT_TRUE(engine::testing::Tap(appeal));
  EXPECT_FALSE(appeal->gameObject()->activeSelf());
  EXPECT_EQ(confirms, 1);  // not on a trial: the VIP popup
  EXPECT_EQ(LudraLocalSaveManager::LocalData().LudraVipSaveData.TapMonth, 3);
  struct Case {
    int32_t time;
    bool shown;
  } cases[] = {{1806505140, false}, {1806505200, true}};  // 03-31 23:59 and 04-01 00:00 in the server's zone
  for (const auto& c : cases) {
    now = c.time;
    ServerTimeUtility::UpdateLocalTime();
    Enter();
    EXPECT_EQ(Home()->_homeView->VipAppealButton->gameObject()->activeSelf(), c.shown) << c.time;
  }
}

}  // namespace

// ---- talk ----------------------------------------------------------------------------------------

class HomeTalkTest : public HomeScreenTest {
 protected:
  // Models come first because the taps have to hit a character's body. The talk services are then
  // replaced so that the test sets the pace: the conversation answers a frame later, and the story
  // does not end until the test calls the stored callback.
  void SetUp() override {
    HomeScreenTest::SetUp();
    PublishCharacters();
    auto& s = HomeServices::Get();
    s.characterConversation = [this](int32_t unit, int32_t id, auto answered) -> engine::Steps {
      calls.push_back("conversation " + std::to_string(unit) + " " + std::to_string(id));
      co_yield engine::NextFrame{};
      ResponseCharacterConversation r;
      r.ConversationId = id;
      answered(r);
    };
    s.talkStory = [this](const std::string& path, const std::string& block, std::function<void()> ended) {
      calls.push_back("story " + path + " " + block);
      storyEnded = std::move(ended);
    };
    CharacterInfo owned;
    // Closeness 1 is enough for talk 501, which starts at level 1, and too little for 502, which
    // starts at 9. Character 2 is not owned at all.
    owned.CharacterId = 1;
    owned.FriendlyLevel = 1;
    DataManager::MutablePlayerData().CharacterList = {owned};
    // The story's 2D characters: the set-up listener kept, the talk's character on the stage.
    s.talkInitializeListener = [this](std::function<void()> listener) { stageSetUp = std::move(listener); };
    // The position is filled in whether or not a character is returned. The portrait is given for
    // character 1 alone, and not before `onStage` is set, which stands for the scene having shown
    // it.
    s.talkPortrait = [this](int32_t characterId, engine::Vector3& position) -> engine::GameObject* {
      position = {-300, 20, 0};
      return characterId == 1 && onStage ? portrait.get() : nullptr;
    };
    portrait = engine::GameObject::Create("Portrait_1");
  }
  std::function<void()> stageSetUp;
  engine::Ref<engine::GameObject> portrait;
  bool onStage = false;  // the scene has shown the character
  // Searches the characters home has made for the one with this unit. Null when it was not made or
  // is of another kind, so tests assert it before tapping.
  MyPageLocatorCharacterPresenter* Character(int32_t unitId) {
    for (auto& c : Home()->_myPage3dCharacterGeneratePresenter->Characters())
      if (auto* l = dynamic_cast<MyPageLocatorCharacterPresenter*>(c.get()); l && l->Info().UnitId == unitId) return l;
    return nullptr;
  }
  // Aims half a unit above the character's position, which is at its feet, so that the tap hits
  // the body and not the floor. The three frames let the tap arrive and a request be answered.
  void TapOn(MyPage3dCharacterBase* c) {
    engine::Vector3 p = Home()->_homeView->Camera3d->WorldToScreenPoint(c->transform()->position() + engine::Vector3{0, 0.5f, 0});
    engine::InputSimulator::Tap(p.x, p.y);
    W().Ticks(3);
  }
  static bool Blocked() { return LudraTransitionScreenManager::Instance()->IsBlockTransition(); }
  std::function<void()> storyEnded;
};

// Follows one talk through its states. The tap picks 501 for unit 101, the story starts, and until
// it ends transitions are refused and home takes no taps. After the end the tap reaction plays,
// and taps come back when it has finished. The talk counts as heard from then on, so the same tap
// gives a reaction and no request.
TEST_F(HomeTalkTest, HomeTalkTapPlaysTheChosenConversationAndBlocksTransitionsUntilItsEnd) {
  Player(1000, 1);
  top.LocateInfo = std::vector<LocateCharacterInfo>{Located(101, 1, 0)};
  Enter();
  ASSERT_TRUE(Home()->IsCharacterTap());
  auto* c = Character(101);
  ASSERT_NE(c, nullptr);
  auto* icon = c->TalkPresenter->_view->TalkIcon();
  ASSERT_NE(icon, nullptr);  // something new to hear: the icon shows the friendship image
  EXPECT_TRUE(icon->gameObject()->activeSelf());
  EXPECT_EQ(icon->CurrentType, TalkIconType::Friendship);
  calls.clear();
  TapOn(c);
  EXPECT_EQ(calls, (std::vector<std::string>{"conversation 101 501",
                                             "story " + ResourcePathUtility::GetMyPageCharacterScenarioPath(1) + " talk_501"}));
  EXPECT_FALSE(icon->gameObject()->activeSelf());  // heard: the icon has gone for this visit
  EXPECT_TRUE(Blocked());
  EXPECT_FALSE(Home()->IsCharacterTap());
  // The block is checked from outside as well: a move asked for during the talk is turned down,
  // not queued, so home is still there when the talk ends.
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::CommonShopScreen,
                                                                 {.dispose = true, .loading = LoadingConst::Type::Black}),
            TransitionRequestResult::Refused);
  EXPECT_TRUE(UIRootManager::Instance()->IsActiveModal()) << "the talk's modal layer, until the scene starts";
  ASSERT_TRUE(storyEnded);
  storyEnded();  // a scene that ends without having started: its modal layer is still up
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(UIRootManager::Instance()->IsActiveModal());
  EXPECT_EQ(c->LastMotion, "TapReaction");  // the end-of-talk reaction, then taps again
  ASSERT_TRUE(W().TickUntil([&] { return c->IsMyPageCharacterTap && Home()->IsCharacterTap(); }, 200));
  EXPECT_EQ(c->LastMotion, "HomeIdle");
  // Heard now: a second tap is the tap reaction, no second conversation.
  calls.clear();
  TapOn(c);
  EXPECT_EQ(calls, std::vector<std::string>{});
  EXPECT_EQ(c->LastMotion, "TapReaction");
}

// The character is marked as having something new, but its one talk, 601, starts at closeness 5
// and cannot be chosen. The tap has blocked transitions and raised a modal layer by then, and both
// must be taken back, or the player would be stuck on home.
TEST_F(HomeTalkTest, HomeTalkWithoutAConversationReleasesTheBlockAndTakesTapsAgain) {
  Player(1000, 1);
  top.LocateInfo = std::vector<LocateCharacterInfo>{Located(102, 1, 0)};  // its one talk needs level 5
  Enter();
  auto* c = Character(102);
  ASSERT_NE(c, nullptr);
  calls.clear();
  TapOn(c);
  EXPECT_EQ(calls, std::vector<std::string>{});
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(UIRootManager::Instance()->IsActiveModal());
  EXPECT_TRUE(c->IsMyPageCharacterTap);
  EXPECT_TRUE(Home()->IsCharacterTap());
}

// With status 1 there is nothing new to hear, so no icon is made at all, rather than one being
// made and hidden, and a tap goes straight to the reaction.
TEST_F(HomeTalkTest, HomeTalkHeardCharacterHasNoIconAndAnswersWithTheTapReaction) {
  Player(1000, 1);
  top.LocateInfo = std::vector<LocateCharacterInfo>{Located(101, 1, 1)};
  Enter();
  auto* c = Character(101);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->TalkPresenter->_view->TalkIcon(), nullptr);
  calls.clear();
  TapOn(c);
  EXPECT_EQ(calls, std::vector<std::string>{});
  EXPECT_EQ(c->LastMotion, "TapReaction");
}

namespace {

// An empty screen under the shop's name, so that leaving home has somewhere to arrive.
class ShopStandIn : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::CommonShopScreen; }
};

// The home backgrounds over a resources folder of the test's own, holding each background's two
// texture pictures (variation 1 wide, 2 tall, so that they tell apart).
class HomeBackgroundTest : public HomeScreenTest {
 protected:
  // Each test sets its background rows first and then sets the fixture up.
  void SetUp() override {}
  engine::EngineOptions Options() override {
    // The process id in the name keeps test processes that run side by side out of each other's
    // folder. The folder is emptied first because a run that was broken off may have left files in
    // it.
    folder_ = std::filesystem::temp_directory_path() / ("home_bg_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder_);
    for (int background : {4, 7})
      for (int variation : {1, 2})
        Zel::ResourceControl::testing::WriteAll(
            (folder_ / (ResourcePathUtility::GetMyPageBackgroundTexturePath(background, variation) + ".png")).string(),
            Zel::ResourceControl::testing::MakePng(variation == 1 ? 32 * background : 8, variation == 1 ? 8 : 32 * background));
    Zel::ResourceControl::testing::WriteAll((folder_ / (ResourcePathUtility::GetMyPageBannerPath("banner_a") + ".png")).string(),
                                            Zel::ResourceControl::testing::MakePng(44, 13));
    engine::EngineOptions o;
    o.resources_folder = folder_.string();
    return o;
  }
  void TearDown() override {
    HomeScreenTest::TearDown();
    // The folder goes after the world, which may still read from it until then.
    std::filesystem::remove_all(folder_);
  }
  std::shared_ptr<engine::Material> BgMaterial(size_t i) {
    return Home()->_myPage3dBackgroundPresenter->View->_bgMaterialList.at(i);
  }
  std::filesystem::path folder_;
};

TEST_F(HomeBackgroundTest, HomeBackgroundTheHigherPriorityInSeasonGivesTexturesAndEffect) {
  // 4 in season at priority 2 over the all-year 1; 7 of priority 9 has ended.
  backgrounds = {{"1", "1", "1", "0", "2147483647"}, {"2", "4", "2", "0", "2147483647"}, {"3", "7", "9", "0", "1"}};
  engine::Templates::Register(ResourcePathUtility::GetMyPageBackgroundEffectPath(4),
                              [] { return engine::GameObject::Create("bg_effect_4"); });
  HomeScreenTest::SetUp();
  Player(1000, 1);
  Enter();
  ASSERT_NE(Home(), nullptr);
  MyPage3dBackgroundPresenter* bg = Home()->_myPage3dBackgroundPresenter.get();
  EXPECT_EQ(bg->Model.BackgroundId, 4);
  ASSERT_TRUE(BgMaterial(0)->mainTexture() && BgMaterial(1)->mainTexture());
  EXPECT_EQ(BgMaterial(0)->mainTexture()->width(), 128) << "variation 1 on the first material";
  EXPECT_EQ(BgMaterial(1)->mainTexture()->height(), 128) << "variation 2 on the second";
  ASSERT_TRUE(bg->Effect);
  EXPECT_EQ(bg->Effect->transform()->parent(), bg->transform());
  // The default model's two meshes draw with the two materials.
  auto meshes = bg->View->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true);
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0]->sharedMaterial(), BgMaterial(0));
  EXPECT_EQ(meshes[1]->sharedMaterial(), BgMaterial(1));

  // Finalising while home is still current keeps the textures; once another screen is current
  // they are cleared.
  bg->DestroyMaterial();
  EXPECT_TRUE(BgMaterial(0)->mainTexture());
  // The materials are held by the test itself, because after the move Home() is null and they
  // could not be reached through the screen any more.
  std::shared_ptr<engine::Material> first = BgMaterial(0), second = BgMaterial(1);
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::CommonShopScreen)), [] {
    auto* go = engine::GameObject::Create("CommonShopScreen");
    go->AddComponent<ShopStandIn>();
    return go;
  });
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::CommonShopScreen,
                                                       {.dispose = true, .loading = LoadingConst::Type::Black});
  ASSERT_TRUE(W().TickUntil([] { return !LudraTransitionScreenManager::Instance()->IsScreenChanging(); }, 1200));
  EXPECT_FALSE(first->mainTexture());
  EXPECT_FALSE(second->mainTexture());
  // Templates are registered for the whole program, so the effect is taken out again and later
  // tests do not find it.
  engine::Templates::Unregister(ResourcePathUtility::GetMyPageBackgroundEffectPath(4));
}

TEST_F(HomeBackgroundTest, HomeBackgroundNoneInSeasonIsLoggedAndTheDefaultModelStays) {
  // The one row there is ended long ago, so nothing is in season. The background id stays -1 and
  // the materials stay without a picture, while the two meshes of the default model remain and the
  // arrival still runs to its end.
  backgrounds = {{"3", "7", "9", "0", "1"}};
  HomeScreenTest::SetUp();
  Player(1000, 1);
  Enter();
  ASSERT_NE(Home(), nullptr);
  EXPECT_TRUE(W().LogContains("home: no background in season"));
  MyPage3dBackgroundPresenter* bg = Home()->_myPage3dBackgroundPresenter.get();
  EXPECT_EQ(bg->Model.BackgroundId, -1);
  EXPECT_FALSE(BgMaterial(0)->mainTexture());
  EXPECT_FALSE(bg->Effect);
  EXPECT_EQ(bg->View->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true).size(), 2u);
  EXPECT_TRUE(Home()->IsArrivalChainEnded());
}

}  // namespace

namespace {

// A talk whose answer reports a closeness gain for character 1.
class HomeFriendshipTest : public HomeTalkTest {
 protected:
  void SetUp() override {
    HomeTalkTest::SetUp();
    Localization::LoadTable("English",
                            "Key,English\nMyPageFriendshipPopupTitle,Closeness\nMyPageFriendshipHeaderText,Level up\n"
                            "MyPageFriendshipLevelUpText,{0} trusts you more\nMyPageFriendshipAddPointPrefix,+\n");
    // Replaces the request of the talk fixture with one whose answer carries `gains` too. The list
    // is read when the answer is made, so it has to be set before the tap.
    HomeServices::Get().characterConversation = [this](int32_t unit, int32_t id, auto answered) -> engine::Steps {
      calls.push_back("conversation " + std::to_string(unit) + " " + std::to_string(id));
      co_yield engine::NextFrame{};
      ResponseCharacterConversation r;
      r.ConversationId = id;
      r.UpCharacterFriendlyList = gains;
      answered(r);
    };
  }
  // Plays a talk to the end of its story scene, as the player has (level, point) afterwards.
  void TalkWithGain(int32_t level, int32_t point, int32_t add, int32_t up) {
    auto& owned = DataManager::MutablePlayerData().CharacterList.front();
    owned.FriendlyLevel = level;
    owned.FriendlyPoint = point;
    UpCharacterFriendlyInfo gain;
    gain.CharacterId = 1;
    gain.AddPoint = add;
    gain.UpLevel = up;
    gain.RewardList = std::vector<RewardInfo>{};
    gains = {gain};
    Player(1000, 1);
    top.LocateInfo = std::vector<LocateCharacterInfo>{Located(101, 1, 0)};
    Enter();
    character = Character(101);
    ASSERT_NE(character, nullptr);
    TapOn(character);
    ASSERT_TRUE(storyEnded && stageSetUp);
    stageSetUp();  // the scene's start: no character on the stage yet
    EXPECT_EQ(Talk()->Performance(), nullptr);
    onStage = true;
    storyEnded();
    // The order is the point here. The first set-up finds no character and makes no performance;
    // the second comes after the story's end, finds the portrait and moves it into the
    // performance, before the scene's characters are cleared away.
    stageSetUp();  // the set-up after the end, while the scene's characters still exist
  }
  MyPage3dCharacterTalkPresenter* Talk() { return character->TalkPresenter.get(); }
  // Null as long as no performance exists, which is before the story's end and again after the
  // talk is over.
  MyPageFriendshipPerformanceView* View() { return Talk()->Performance() ? Talk()->Performance()->_view.get() : nullptr; }
  std::vector<UpCharacterFriendlyInfo> gains;
  MyPageLocatorCharacterPresenter* character = nullptr;
};

TEST_F(HomeFriendshipTest, HomeFriendshipTwoLevelsFillTwiceThenToThePointsAfterAndThePopupNamesBothLevels) {
  // (2, 30) + 200 -> (4, 10): level 2 from 30 / 100 to full, level 3 full, level 4 to 10 / 150.
  TalkWithGain(4, 10, 200, 2);
  MyPageFriendshipPerformancePresenter* performance = Talk()->Performance();
  ASSERT_NE(performance, nullptr) << "the stage's set-up put the character into the performance";
  EXPECT_EQ(portrait->transform()->parent(), View()->_characterRoot.get());
  EXPECT_EQ(portrait->transform()->localPosition().x, -300);
  // Worked back from level 4 with 10 points: taking off 200 leaves -190, adding level 3's 120
  // gives -70, and adding level 2's 100 gives 30.
  EXPECT_EQ(performance->CurrentExp(), 30);
  EXPECT_EQ(View()->_addPointText->text(), "+200");
  EXPECT_EQ(View()->_maxExpText->text(), "100");
  EXPECT_TRUE(Blocked()) << "the talk lasts while the performance runs";
  // A quarter second into the first pass: 0.3 + 0.7 * 0.5.
  W().Ticks(15);
  // A pass lasts half a second, so after 15 frames it is half done: from 0.3 towards 1.0, half of
  // the missing 0.7 has been added. After 16 more frames the second pass has just begun.
  EXPECT_NEAR(View()->Width(), 0.65f, 1e-3);
  EXPECT_NEAR(View()->_currentGauge->fillAmount(), 0.3f, 1e-4) << "the current layer stays at the points before";
  W().Ticks(16);  // the second pass has begun, against level 3's 120
  EXPECT_EQ(View()->_maxExpText->text(), "120");
  EXPECT_LT(View()->Width(), 0.1f);
  ASSERT_TRUE(W().TickUntil([&] { return !View()->IsAnimating(); }, 200));
  EXPECT_EQ(View()->_maxExpText->text(), "150");
  EXPECT_NEAR(View()->Width(), 10.0f / 150.0f, 1e-4);
  // 10 of 150 points are 6.67 percent, and the text shows 6: a share of the level, rounded down,
  // and not the points themselves.
  EXPECT_EQ(View()->_currentExpText->text(), "6");
  ASSERT_TRUE(View()->_tapArea->gameObject()->activeSelf()) << "the end waits for a tap";

  EXPECT_TRUE(engine::testing::Tap(View()->_tapArea));
  EXPECT_FALSE(View()->_tapArea->gameObject()->activeSelf());
  MyPageFriendshipLevelUpPopup* popup = nullptr;
  ASSERT_TRUE(W().TickUntil([&] { return (popup = engine::FindObjectOfType<MyPageFriendshipLevelUpPopup>()) != nullptr; }, 60));
  EXPECT_EQ(popup->_titleText->text(), "Closeness");
  EXPECT_EQ(popup->_headerText->text(), "Level up");
  EXPECT_EQ(popup->_text->text(), "Aoi trusts you more");
  EXPECT_EQ(popup->_beforeLevelText->text(), "2");
  EXPECT_EQ(popup->_afterLevelText->text(), "4");
  EXPECT_TRUE(popup->_levelBlock->activeSelf());
  EXPECT_EQ(popup->IconUnitId, 101);
  EXPECT_TRUE(Blocked()) << "still talking while the popup is open";
  // Half a second for the popup to open before its button is tapped.
  W().Ticks(30);
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  // The talk ends with the popup and not with the gauge or the tap on it, so the block stays
  // through all three stages. The performance object is removed some frames after that, hence the
  // separate wait.
  ASSERT_TRUE(W().TickUntil([&] { return !Blocked(); }, 200)) << "closing the popup ends the talk";
  ASSERT_TRUE(W().TickUntil([&] { return !Talk()->Performance(); }, 30)) << "the performance goes";
  EXPECT_FALSE(Talk()->IsTalking());
}

TEST_F(HomeFriendshipTest, HomeFriendshipWithinALevelFillsOnceAndEndsAtTheTapWithoutPopup) {
  TalkWithGain(2, 80, 50, 0);  // 30 -> 80 of 100
  ASSERT_NE(View(), nullptr);
  EXPECT_NEAR(View()->Width(), 0.3f, 1e-4);
  EXPECT_EQ(View()->_currentExpText->text(), "30");
  ASSERT_TRUE(W().TickUntil([&] { return !View()->IsAnimating(); }, 100));
  EXPECT_NEAR(View()->Width(), 0.8f, 1e-4);
  EXPECT_EQ(View()->_currentExpText->text(), "80");
  EXPECT_TRUE(engine::testing::Tap(View()->_tapArea));
  // 20 frames are a third of a second, still inside the half second before the check. The talk
  // must not end early just because there will be no popup.
  W().Ticks(20);  // the level-up check comes half a second after the tap
  EXPECT_TRUE(Blocked());
  ASSERT_TRUE(W().TickUntil([&] { return !Blocked(); }, 60));
  EXPECT_EQ(engine::FindObjectOfType<MyPageFriendshipLevelUpPopup>(), nullptr);
}

// The maximum level has no points of its own (its row says 0), so the gauge uses the level below
// it. Before the gain the player had 150 - 30 = 120 points at level 4, which is 0.8 of the gauge,
// and it fills to 1.0 instead of starting again from empty.
TEST_F(HomeFriendshipTest, HomeFriendshipReachingTheMaximumRunsTheFinalGaugeToFullThenTheMaximumPopup) {
  Localization::LoadTable("English",
                          "Key,English\nMyPageFriendshipHeaderLevelMaxText,Top level\n"
                          "MyPageFriendshipRewardCharacterFriendShipMax,{0} trusts you fully\n");
  TalkWithGain(5, 0, 30, 1);  // (4, 120) + 30 -> the maximum 5: 120 of the level below's 150
  ASSERT_NE(View(), nullptr);
  EXPECT_NEAR(View()->Width(), 0.8f, 1e-4);
  EXPECT_NEAR(View()->_addGauge->fillAmount(), 0.0f, 1e-4) << "a final gauge has no gain layer";
  ASSERT_TRUE(W().TickUntil([&] { return !View()->IsAnimating(); }, 100));
  EXPECT_NEAR(View()->Width(), 1.0f, 1e-4);
  EXPECT_EQ(View()->_currentExpText->text(), "150");
  EXPECT_TRUE(engine::testing::Tap(View()->_tapArea));
  MyPageFriendshipLevelUpPopup* popup = nullptr;
  ASSERT_TRUE(W().TickUntil([&] { return (popup = engine::FindObjectOfType<MyPageFriendshipLevelUpPopup>()) != nullptr; }, 60));
  EXPECT_EQ(popup->_headerText->text(), "Top level");
  EXPECT_EQ(popup->_text->text(), "Aoi trusts you fully");
  // There is no next level to compare with, so the block with the two level numbers is hidden and
  // the text says it alone.
  EXPECT_FALSE(popup->_levelBlock->activeSelf());
}

// A gain is normally shown on the character from the story's stage. If the stage has none, the
// talk still has to finish: it waits a frame for the set-up, logs that there is no performance,
// and releases the block.
TEST_F(HomeFriendshipTest, HomeFriendshipGainWithoutTheCharacterOnTheStageStillEndsTheTalk) {
  HomeServices::Get().talkPortrait = [](int32_t, engine::Vector3&) -> engine::GameObject* { return nullptr; };
  TalkWithGain(2, 80, 50, 0);
  EXPECT_TRUE(Blocked()) << "the end waits a frame for the stage's set-up";
  EXPECT_EQ(Talk()->Performance(), nullptr);
  W().Ticks(2);
  EXPECT_FALSE(Blocked());
  EXPECT_FALSE(Talk()->IsTalking());
  EXPECT_TRUE(W().LogContains("no friendship performance for character 1"));
}

TEST_F(HomeFriendshipTest, HomeFriendshipNoPointsWithAFinalTalkToComeShowsTheAdviceWhichEndsTheTalk) {
  std::function<void()> finished;
  engine::GameObject* advised = nullptr;
  FriendshipEntry::AdviceHook() = [&](engine::Transform*, engine::GameObject* c, engine::Vector3, std::function<void()> done) {
    advised = c;
    finished = std::move(done);
  };
  // Without points there is no gauge to show. Talk 502 is still unheard, so the advice is shown
  // instead. It receives the portrait and a callback, and the talk lasts until that callback is
  // run.
  TalkWithGain(3, 40, 0, 0);  // nothing gained; talk 502 (a final talk) not heard yet
  EXPECT_EQ(advised, portrait.get());
  EXPECT_EQ(Talk()->Performance(), nullptr);
  EXPECT_TRUE(Blocked());
  ASSERT_TRUE(finished);
  finished();
  EXPECT_FALSE(Blocked());
}

}  // namespace

namespace {

// Taps on home characters with voices: a sound folder holding character 1's type voice sheet
// (tap slots 1 and 3 of voice type 1) and the navigator's sheet.
class HomeVoiceTest : public HomeTalkTest {
 protected:
  void SetUp() override {}
  // `savedBgm` is the player's setting from 0 to 100. The navigator lines go in before the base
  // SetUp, which copies them into the master table. Each test calls this itself because each needs
  // other values.
  void SetUpWith(int32_t savedBgm, std::vector<std::vector<std::string>> lines) {
    navigators = std::move(lines);
    HomeTalkTest::SetUp();
    const std::string dir = W().dataDir();
    sdk::sound::SoundSystem::SetFolder(dir + "/app");
    // Writes a cue sheet as the pair of files the sound layer expects: the sheet with its cues and
    // a stream file beside it, whose content is a placeholder. Folders are made first because the
    // keys contain slashes.
    auto sheet = [&](const std::string& key, const std::vector<sdk::sound::CueInfo>& cues) {
      std::filesystem::create_directories(std::filesystem::path(dir + "/dl/" + key).parent_path());
      sdk::sound::WriteCueSheetFile(dir + "/dl/" + key + ".acb", cues);
      std::ofstream(dir + "/dl/" + key + ".awb") << "stream";
    };
    sheet("sound/voice/type/voice_type_0001_01",
          {{"voice_type_mypage_tap_01_0001_01", 500, 48000, false}, {"voice_type_mypage_tap_03_0001_01", 500, 48000, false}});
    sheet("sound/voice/navigator/voice_navigator", {{"voice_navigator_mypage_007", 500, 48000, false}});
    // Maps a sheet's key to the path in the test folder without an ending, to which the sound code
    // can add that of either file.
    Sound::CueSheetRegistrar::LocalFilePathResolver() = [dir](const std::string& key) -> std::optional<std::string> {
      return dir + "/dl/" + key;
    };
    SoundAssetNaming::SettingVolumeSource() = [savedBgm](Sound::SoundCategory) { return savedBgm; };
    LudraSoundManager::Instance()->SetCueSheetDictionary(LudraSoundManager::ParseCueSheetTable(
        "voice_type_0001_01,voice_type_mypage_tap_01_0001_01\nvoice_type_0001_01,voice_type_mypage_tap_03_0001_01\n"
        "voice_navigator,voice_navigator_mypage_007\n"));
    // The setting is given in two forms: the source above hands it out as 0 to 100, the manager
    // takes 0 to 1, so 50 becomes 0.5. Both have to agree, or the volume restored after a voice
    // would not be the one from before.
    LudraSoundManager::Instance()->SetSettingBgmVolume(savedBgm / 100.0f);
    sdk::sound::SoundSystem::ClearEvents();
  }
  // The cues started since the events were last cleared, in order. Stops and other events are left
  // out, so the size of the list is the number of voices that began.
  static std::vector<std::string> VoiceStarts() {
    std::vector<std::string> out;
    for (const auto& e : sdk::sound::SoundSystem::events())
      if (e.kind == sdk::sound::EventKind::Start) out.push_back(e.cue);
    return out;
  }
  static float Bgm() { return LudraSoundManager::Instance()->SettingBgmVolume(); }
  MyPageNavigatorCharacterPresenter* Navigator() {
    for (auto& c : Home()->_myPage3dCharacterGeneratePresenter->Characters())
      if (auto* n = dynamic_cast<MyPageNavigatorCharacterPresenter*>(c.get())) return n;
    return nullptr;
  }
};

// A tap starts a voice and a motion that end at different times. The voice ends first and gives
// the music its volume back, 0.2 to 0.5; the motion ends later and gives back the taps. A tap
// during the reaction starts no second voice, and one after it does.
TEST_F(HomeVoiceTest, HomeCharacterTapVoiceLowersTheBgmWhileItPlaysAndIgnoresTapsUntilVoiceAndMotionEnd) {
  SetUpWith(50, {});
  Player(1000, 1);
  top.LocateInfo = std::vector<LocateCharacterInfo>{Located(101, 1, 1)};  // all heard: taps react
  Enter();
  auto* c = Character(101);
  ASSERT_NE(c, nullptr);
  // The list holds the slots that the downloaded sheet really has, 1 and 3. Slot 2 has no cue and
  // is left out, so a random choice cannot land on a silent one.
  EXPECT_EQ(c->TapVoiceList(), (std::vector<VoiceDefine::TypePrefix>{VoiceDefine::TypePrefix::Mypage_Tap_01,
                                                                     VoiceDefine::TypePrefix::Mypage_Tap_03}));
  EXPECT_EQ(sdk::sound::SoundSystem::GetCueSheet("voice_type_0001_01"), nullptr) << "the sheet the probe loaded is unloaded";
  TapOn(c);
  ASSERT_EQ(VoiceStarts().size(), 1u);
  EXPECT_TRUE(VoiceStarts()[0] == "voice_type_mypage_tap_01_0001_01" || VoiceStarts()[0] == "voice_type_mypage_tap_03_0001_01")
      << VoiceStarts()[0];
  EXPECT_FLOAT_EQ(Bgm(), 0.2f);
  EXPECT_EQ(c->LastMotion, "TapReaction");
  TapOn(c);  // during the reaction: not taken
  EXPECT_EQ(VoiceStarts().size(), 1u);
  ASSERT_TRUE(W().TickUntil([&] { return !c->IsPlayingVoice(); }, 120));
  EXPECT_FLOAT_EQ(Bgm(), 0.5f) << "the saved setting is back once the voice has ended";
  EXPECT_FALSE(c->IsMyPageCharacterTap) << "the motion still plays";
  ASSERT_TRUE(W().TickUntil([&] { return c->IsMyPageCharacterTap; }, 120));
  EXPECT_EQ(c->LastMotion, "HomeIdle");
  TapOn(c);  // taken again after the reaction
  EXPECT_EQ(VoiceStarts().size(), 2u);
}

// The music is lowered to 0.2 at most. A setting of 10 is 0.1 and already below that, so it stays:
// lowering must not make quiet music louder, and the end of the voice must not change it either.
TEST_F(HomeVoiceTest, HomeCharacterTapVoiceLeavesALowBgmSettingAlone) {
  SetUpWith(10, {});
  Player(1000, 1);
  top.LocateInfo = std::vector<LocateCharacterInfo>{Located(101, 1, 1)};
  Enter();
  auto* c = Character(101);
  ASSERT_NE(c, nullptr);
  TapOn(c);
  ASSERT_EQ(VoiceStarts().size(), 1u);
  EXPECT_FLOAT_EQ(Bgm(), 0.1f);
  ASSERT_TRUE(W().TickUntil([&] { return c->IsMyPageCharacterTap; }, 200));
  EXPECT_FLOAT_EQ(Bgm(), 0.1f);
}

TEST_F(HomeVoiceTest, HomeTapNavigatorSpeaksItsLineWithMotionAndFaceThenTheDefaultFace) {
  // The row asks for motion 1012, voice 7 and face 3. The voice number is padded to three digits
  // to give the cue voice_navigator_mypage_007, and the motion is one of those PublishCharacters
  // has put on the server.
  SetUpWith(50, {{"1", "300", "", "", "1012", "7", "3"}});
  Player(1000, 1);
  top.LocateInfo = std::vector<LocateCharacterInfo>{Located(102, 3)};
  Enter();
  auto* n = Navigator();
  ASSERT_NE(n, nullptr);
  ASSERT_TRUE(n->IsMyPageCharacterTap);
  TapOn(n);
  EXPECT_EQ(VoiceStarts(), (std::vector<std::string>{"voice_navigator_mypage_007"}));
  EXPECT_EQ(n->LastMotion, "Motion1012");
  EXPECT_EQ(n->Character3d()->CurrentFace(), static_cast<FaceType>(3));
  EXPECT_FLOAT_EQ(Bgm(), 0.2f);
  EXPECT_FALSE(n->IsMyPageCharacterTap);
  ASSERT_TRUE(W().TickUntil([&] { return n->IsMyPageCharacterTap; }, 200));
  // The face of the line lasts as long as the line does. When it is over the default face, the
  // idle motion and the music's volume are all back, together with the taps.
  EXPECT_EQ(n->Character3d()->CurrentFace(), FaceType::F00_Default);
  EXPECT_EQ(n->LastMotion, "HomeIdle");
  EXPECT_FLOAT_EQ(Bgm(), 0.5f);
}

TEST_F(HomeVoiceTest, HomeTapNavigatorWithoutALineLogsAndTakesTapsAgain) {
  // Only a line dated long ago: no candidate.
  SetUpWith(50, {{"1", "106", "2000-01-01 00:00:00", "2000-01-02 00:00:00", "1012", "7", "3"}});
  Player(1000, 1);
  top.LocateInfo = std::vector<LocateCharacterInfo>{Located(102, 3)};
  Enter();
  auto* n = Navigator();
  ASSERT_NE(n, nullptr);
  TapOn(n);
  EXPECT_TRUE(W().LogContains("home: navigator conversation master not found"));
  EXPECT_TRUE(VoiceStarts().empty());
  EXPECT_TRUE(n->IsMyPageCharacterTap);
}

}  // namespace

namespace {

// Uses the background fixture because that one has a resources folder with real pictures, the
// banner's among them. The width of 44 is that of the file written there, so the sprite shown is
// the file and no placeholder.
TEST_F(HomeBackgroundTest, HomeBannerPageShowsItsPicture) {
  HomeScreenTest::SetUp();
  Player(1000, 1);
  BannerInfo banner;
  banner.BannerId = 7;
  banner.LinkType = 1;
  banner.LinkValue = "1";
  banner.ImageName = "banner_a";
  banner.EndTime = 2000000000;
  top.BannerList = std::vector<BannerInfo>{banner};
  Enter();
  MyPageBannerSlideViewContents* page = nullptr;
  for (auto* p : engine::FindObjectsOfType<MyPageBannerSlideViewContents>(true))
    if (p->ImagePath() == ResourcePathUtility::GetMyPageBannerPath("banner_a")) page = p;
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(W().TickUntil([&] { return page->_bannerImage->sprite() != nullptr; }, 30));
  EXPECT_EQ(page->_bannerImage->sprite()->texture()->width(), 44);
  EXPECT_EQ(engine::DescribeComponent(*page), "MyPageBanner(id=7 link=1 image=banner_a)") << "as the dump lists it";
}

}  // namespace

namespace {

TEST_F(HomeScreenTest, HomeCharacterShadowFollowsTheBodysXAndZAtFrameEnd) {
  PublishCharacters();
  fx_->PublishCircleShadow();
  Player(1000, 1);
  top.LocateInfo = std::vector<LocateCharacterInfo>{Located(101, 2)};
  Enter();
  MyPage3dCharacterBase* c = nullptr;
  for (auto& made : Home()->_myPage3dCharacterGeneratePresenter->Characters()) c = made.get();
  ASSERT_NE(c, nullptr);
  // The shadow is loaded on its own and can come later than the character, so the test waits for
  // it before measuring.
  ASSERT_TRUE(Until([&] { return static_cast<bool>(c->Shadow); }, 300));
  ASSERT_TRUE(c->Body);
  const float height = c->Shadow->transform()->position().y;
  // The body steps aside and up (the idle motion moves it further in the frame): at the frame's
  // end the shadow stands under the body's x and z.
  const engine::Vector3 start = c->Shadow->transform()->position();
  const engine::Vector3 body = c->Body->transform()->position();
  // The step is 0.4 along x and 0.2 along z, about 0.45 on the floor, so the 0.2 asked for below
  // is well within it. The lift of 0.3 is there to show that the shadow does not rise with the
  // body.
  c->Body->transform()->SetPosition({body.x + 0.4f, body.y + 0.3f, body.z - 0.2f});
  W().Tick();
  // The body's position is read again after the tick, since the idle animation moves it in the
  // same frame. Comparing with the position set above would fail although the shadow is in its
  // right place.
  const engine::Vector3 now = c->Body->transform()->position();
  const engine::Vector3 at = c->Shadow->transform()->position();
  EXPECT_NEAR(at.x, now.x, 1e-4);
  EXPECT_NEAR(at.z, now.z, 1e-4);
  EXPECT_GT((at - start).magnitude(), 0.2f) << "it moved with the body";
  EXPECT_NEAR(at.y, height, 1e-4) << "the shadow keeps its own height";
}

}  // namespace

namespace {

// A unit character on its real 3D character: the home idle loops on the character's director;
// a tap's reaction is a looping timeline that ends after its first pass (its wrap counts as its
// end), so taps come back and the idle loops again.
TEST_F(HomeTalkTest, HomeCharacterUnitLoopsItsIdleAndItsTapReactionEndsAfterOnePass) {
  Player(1000, 1);
  top.LocateInfo = std::vector<LocateCharacterInfo>{Located(103, 2)};
  Enter();
  MyPage3dCharacterBase* c = nullptr;
  for (auto& made : Home()->_myPage3dCharacterGeneratePresenter->Characters()) c = made.get();
  ASSERT_NE(c, nullptr);
  Character3dOutGameWorldPresenter* character = c->Character3d();
  ASSERT_NE(character, nullptr);
  ASSERT_TRUE(Until([&] { return character->IsTimelinePlaying(); }, 300));
  EXPECT_EQ(character->PlayingTimelineMotion(), TimelineMotion::HomeIdle);
  EXPECT_TRUE(character->IsTimeLineLoop);
  W().Ticks(150);  // 2.5 passes of the 1 s idle: it loops on
  EXPECT_EQ(character->PlayingTimelineMotion(), TimelineMotion::HomeIdle);
  ASSERT_TRUE(c->IsMyPageCharacterTap);

  TapOn(c);
  EXPECT_FALSE(c->IsMyPageCharacterTap);
  ASSERT_TRUE(Until([&] { return character->PlayingTimelineMotion() == TimelineMotion::TapReaction; }, 60));
  // The loop flag belongs to the character and was set for the idle. Left on, it would have the
  // reaction start over at its end and taps would never come back.
  EXPECT_FALSE(character->IsTimeLineLoop) << "the idle's looping was stopped for the tap";
  int frames = 0;
  while (!c->IsMyPageCharacterTap && frames < 240) {
    W().Tick();
    ++frames;
  }
  ASSERT_TRUE(c->IsMyPageCharacterTap) << "the reaction ends";
  // The count starts after the frames used by the tap and by the wait for the reaction, so it
  // comes out a little under the full second. A second pass would give about 2.
  EXPECT_NEAR(frames / 60.0, 1.0, 0.2) << "after its first pass";
  EXPECT_EQ(character->PlayingTimelineMotion(), TimelineMotion::HomeIdle);
  EXPECT_TRUE(character->IsTimeLineLoop);
  EXPECT_EQ(c->LastMotion, "HomeIdle");
}

// Characters without a model (no asset on the server) still stand and answer: a motion or
// timeline that cannot play ends at once, so a tap never leaves the character deaf.
TEST_F(HomeScreenTest, HomeCharacterWithoutAModelAnswersATapAndTakesTapsAgain) {
  Player(1000, 1);
  top.LocateInfo = std::vector<LocateCharacterInfo>{Located(101, 1, 1)};
  Enter();
  MyPage3dCharacterBase* c = nullptr;
  for (auto& made : Home()->_myPage3dCharacterGeneratePresenter->Characters()) c = made.get();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Character3d()->RootCharacterObject(), nullptr);
  ASSERT_TRUE(c->IsMyPageCharacterTap);
  // Called directly instead of through a tap on the screen: without a model there is no body to
  // aim at.
  c->On3dCharacterClickedAction();
  ASSERT_TRUE(W().TickUntil([&] { return c->IsMyPageCharacterTap; }, 10));
  EXPECT_TRUE(W().LogContains("no timeline TapReaction: ended at once"));
}

// The merchant stands on the default unit of its character (Ren: unit 102, the second model).
TEST_F(HomeTalkTest, HomeCharacterMerchantTakesTheDefaultUnitOfItsCharacter) {
  Player(1000, 1);
  // Home makes the merchant from this record, apart from the located characters. Character 2 leads
  // to its default unit 102, and that unit to model 10020101, so the chain runs through two master
  // tables.
  top.MerchantInfo = MerchantInfo{};
  top.MerchantInfo->MerchantCharacterId = 2;
  Enter();
  auto* merchant = Home()->_myPage3dCharacterGeneratePresenter->_myPageMerchantCharacterPresenter.get();
  ASSERT_NE(merchant, nullptr);
  EXPECT_EQ(merchant->Model.CharacterId, 2);
  EXPECT_EQ(merchant->Model.VariationId, 10020101);
  ASSERT_NE(merchant->Character3d(), nullptr);
  EXPECT_NE(merchant->Character3d()->RootCharacterObject(), nullptr);
  EXPECT_TRUE(merchant->IsMyPageCharacterTap);
  EXPECT_EQ(merchant->transform()->localPosition(), MyPageMerchantCharacterPresenter::Position);
  // Its icon at the head: unread until the player has been to the daily shop through it.
  ASSERT_NE(merchant->TalkIcon.get(), nullptr);
  EXPECT_EQ(merchant->TalkIcon->CurrentType, TalkIconType::MerchantUnread);
  EXPECT_NEAR(merchant->TalkIcon->transform()->localPosition().y, kModelHeadHeight + MyPageTalkIcon::TalkIconPosition.y, 0.06);
  LudraLocalSaveManager::LocalData().MyPageSaveData.SetIsTransitionMerchantShop(true);
  // The icon does not follow the save by itself; it is chosen when this is called. The save was
  // changed after home had been entered, so the test asks for the choice again.
  merchant->SetTalkIconImage();
  EXPECT_EQ(merchant->TalkIcon->CurrentType, TalkIconType::MerchantReaded);
  EXPECT_EQ(merchant->TalkIcon->transform()->localScale(), MyPageTalkIcon::MerchantIconScale);
}

}  // namespace
