#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/data/master/testing/master_fixture.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/core/native/server_time_utility.h"
#include "client/features/home/home_seams.h"
#include "client/features/home/rules/home_rules.h"
#include "client/features/home/my_page_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

using namespace Ludra;

namespace {

// The home screen moved to on a recording set of services: every request, tutorial, popup and
// effect is written down and answered a frame later.
class HomeScreenTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // VIP classes 3 and 4 (ids 30, 40) and the top class 15.
    Install({{"master_vip_base",
              {"vip_base_id", "name", "vip_class", "vip_rank", "vip_level", "start_date", "end_date"},
              {{"30", "Silver", "3", "1", "1", "", ""},
               {"40", "Gold", "4", "1", "1", "", ""},
               {"150", "Crown", "15", "1", "1", "", ""}}}});
    engine::Screen::SetResolution(1920, 1080, true);
    RegisterMyPageScreenTemplate();
    auto& s = HomeServices::Get();
    s.updateTutorialStep = [this](int32_t step, std::function<void()> answered) -> engine::Steps {
      calls.push_back("update " + std::to_string(step));
      co_yield engine::NextFrame{};
      DataManager::MutablePlayerData().PlayerInfo.TutorialStep = step;
      if (answered) answered();
    };
    s.requestTop = [this](std::function<void(const ResponseMypageTop*)> answered) -> engine::Steps {
      calls.push_back("top");
      co_yield engine::NextFrame{};
      if (answered) answered(topFails ? nullptr : &top);
    };
    s.initGameTutorial = [this](int32_t step) { calls.push_back("game tutorial " + std::to_string(step)); };
    s.startGameTutorial = [this](int32_t step) { calls.push_back("start game tutorial " + std::to_string(step)); };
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
    s.simplePopup = [this](const std::string& title, const std::string& text, std::function<void()>,
                           std::function<void()> destroyed) {
      calls.push_back("popup " + title);
      announced = text;
      if (destroyed) destroyed();
    };
    s.vipChecked = [this](std::function<void()> answered) -> engine::Steps {
      calls.push_back("vip checked");
      co_yield engine::NextFrame{};
      if (answered) answered();
    };
  }

  void Player(int32_t step, int32_t level) {
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.TutorialStep = step;
    p.PlayerInfo.Level = level;
  }

  MyPageScreenPresenter* Home() {
    return dynamic_cast<MyPageScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
  }

  void Enter() {
    ASSERT_EQ(LudraTransitionScreenManager::Instance()->DisposeMoveScreen(ScreenName::MyPageScreen, LoadingConst::Type::Black),
              TransitionRequestResult::Accepted);
    ASSERT_TRUE(W().TickUntil([] { return !LudraTransitionScreenManager::Instance()->IsScreenChanging(); }, 1200));
    W().Ticks(3);
  }

  engine::TestWorld& W() { return *world_; }
  std::vector<std::string> calls;
  ResponseMypageTop top;
  bool topFails = false;
  std::string announced;
};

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

TEST_F(HomeScreenTest, HomeEntryAtTheGoalEffectStepSendsOneUpdateAndNoTopRequest) {
  Player(800, 1);
  Enter();
  ASSERT_NE(Home(), nullptr);
  EXPECT_EQ(calls, (std::vector<std::string>{"update 900", "game tutorial 900", "start game tutorial 900"}));
  // No chain runs in the tutorial: the scene takes no taps.
  EXPECT_FALSE(Home()->IsCharacterTap());
  EXPECT_FALSE(Home()->IsArrivalChainEnded());
}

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

TEST_F(HomeScreenTest, HomeEntryWithAFailedTopAnswerLogsAndGoesOn) {
  Player(1000, 1);
  topFails = true;
  Enter();
  ASSERT_NE(Home(), nullptr);
  EXPECT_TRUE(W().LogContains("ResponceMypageTop is null"));
  EXPECT_TRUE(Home()->_myPageDirector->LocatorCharacterList().empty());
  EXPECT_TRUE(Home()->IsArrivalChainEnded());
}

TEST_F(HomeScreenTest, HomeViewFirstEntryZoomsFrom55To40InTwoSeconds) {
  Player(1000, 1);
  ASSERT_EQ(LudraTransitionScreenManager::Instance()->DisposeMoveScreen(ScreenName::MyPageScreen, LoadingConst::Type::Black),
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
  ASSERT_EQ(LudraTransitionScreenManager::Instance()->DisposeMoveScreen(ScreenName::MyPageScreen, LoadingConst::Type::None),
            TransitionRequestResult::Accepted);
  W().Tick();
  ASSERT_NE(Home(), nullptr);
  EXPECT_FLOAT_EQ(Home()->_homeView->Camera3d->fieldOfView, 40.0f);
}

}  // namespace
