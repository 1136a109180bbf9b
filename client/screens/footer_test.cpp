#include <gtest/gtest.h>

#include <string>

#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/screen_setting.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "engine/resources.h"
#include "engine/test_world.h"

using namespace Ludra;

namespace {

class PlainScreen : public LudraScreenPresenter {
 public:
  ScreenName name = ScreenName::None;
  ScreenName GetScreenName() const override { return name; }
};

class FooterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int v = 1; v <= 73; ++v) {
      auto n = static_cast<ScreenName>(v);
      engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
        auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
        go->AddComponent<PlainScreen>()->name = n;
        return go;
      });
    }
  }
  void TearDown() override {
    for (int v = 1; v <= 73; ++v) engine::Templates::Unregister(std::string(ScreenNameText(static_cast<ScreenName>(v))));
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  NewFooterPresenter* F() { return UIRootManager::Instance()->GetFooterPresenter(); }
  void Settle() {
    ASSERT_TRUE(world.TickUntil([&] { return !M()->IsScreenChanging(); }, 600));
    world.Ticks(2);
  }
  void Move(ScreenName n) {
    ASSERT_EQ(M()->MoveScreen(n), TransitionRequestResult::Accepted);
    Settle();
  }
  engine::TestWorld world;
};

TEST_F(FooterTest, ButtonsMoveToTheirScreensWithTheFootersLoadingType) {
  using B = NewFooterPresenter::Button;
  using L = LoadingConst::Type;
  struct Case {
    B button;
    ScreenName from, to;
    L loading;
  };
  const Case cases[] = {
      {B::Home, ScreenName::PresentBoxScreen, ScreenName::MyPageScreen, L::Black},
      {B::Character, ScreenName::MyPageScreen, ScreenName::CharacterTopScreen, L::None},
      {B::Equipment, ScreenName::FriendScreen, ScreenName::EquipTopScreen, L::Black},
      {B::Present, ScreenName::FriendScreen, ScreenName::PresentBoxScreen, L::None},
      {B::Friend, ScreenName::PresentBoxScreen, ScreenName::FriendScreen, L::None},
      {B::Mission, ScreenName::MyPageScreen, ScreenName::MissionScreen, L::None},
      {B::Setting, ScreenName::FriendScreen, ScreenName::ConfigTopScreen, L::Black},
      {B::Investigation, ScreenName::MyPageScreen, ScreenName::InvestigationTop, L::Black},
      {B::Shop, ScreenName::MyPageScreen, ScreenName::CommonShopScreen, L::None},
      {B::Gacha, ScreenName::FriendScreen, ScreenName::GachaScreen, L::Black},
      {B::Item, ScreenName::MyPageScreen, ScreenName::BelongingsScreen, L::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ScreenNameText(c.to));
    ASSERT_EQ(M()->DisposeMoveScreen(c.from), TransitionRequestResult::Accepted);
    Settle();
    const auto& m = NewFooterPresenter::ButtonMoveTable().at(c.button);
    EXPECT_EQ(m.screen, c.to);
    EXPECT_EQ(m.loading.value_or(NewFooterPresenter::GetTransitionLoadingType()), c.loading);
    EXPECT_EQ(F()->OnButtonClicked(c.button), TransitionRequestResult::Accepted);
    Settle();
    EXPECT_EQ(M()->CurrentScreenName(), c.to);
  }
  // Tapping the button of the screen shown moves to a new instance of it.
  ScreenPresenterBase* before = M()->CurrentScreen();
  EXPECT_EQ(F()->OnButtonClicked(B::Item), TransitionRequestResult::Accepted);
  Settle();
  EXPECT_NE(M()->CurrentScreen(), before);
}

TEST_F(FooterTest, MenuButtonShowsAndHidesExceptOnTheHomeHeaderAndLeavingHidesIt) {
  Move(ScreenName::PresentBoxScreen);
  HeaderPresenter* header = UIRootManager::Instance()->GetHeaderPresenter();
  EXPECT_FALSE(F()->IsFooterActive());
  header->OnMenuButtonClicked();
  world.Ticks(20);
  EXPECT_TRUE(F()->IsFooterActive());
  EXPECT_FLOAT_EQ(F()->Alpha(), 1.0f);
  header->OnMenuButtonClicked();
  world.Ticks(20);
  EXPECT_FALSE(F()->IsFooterActive());

  header->OnMenuButtonClicked();
  world.Ticks(20);
  Move(ScreenName::FriendScreen);  // the leaving screen hides it
  EXPECT_FALSE(F()->IsFooterActive());

  Move(ScreenName::MyPageScreen);
  header->OnMenuButtonClicked();  // the home screen drives the footer itself
  world.Ticks(20);
  EXPECT_FALSE(F()->IsFooterActive());
  UIRootManager::Instance()->DisplayFooterMenu(true);
  EXPECT_TRUE(F()->IsFooterActive());
  EXPECT_TRUE(header->Model()->IsMenuButtonOn());
}

TEST_F(FooterTest, BadgesShowNinetyNinePlusAndTheMissionMarkOnlyOnTheHomeScreen) {
  NotiView* present = F()->PresentNoti();
  struct Case {
    int count;
    const char* text;
  };
  for (Case c : {Case{99, "99"}, Case{100, "99+"}, Case{5, "5"}}) {
    F()->Model()->SetPresentNotiCount(c.count);
    EXPECT_EQ(present->Text(), c.text);
    EXPECT_TRUE(present->IsNotiActive());
  }
  present->SetNumber(100, false);
  EXPECT_EQ(present->Text(), "100");
  F()->Model()->SetPresentNotiCount(0);
  EXPECT_FALSE(present->IsNotiActive());

  Move(ScreenName::MyPageScreen);
  F()->SetMissionNotiIconViewActive(true);
  Move(ScreenName::PresentBoxScreen);
  EXPECT_FALSE(F()->IsMissionNotiIconViewActive());
  F()->SetMissionNotiIconViewActive(true);
  Move(ScreenName::MyPageScreen);
  EXPECT_TRUE(F()->IsMissionNotiIconViewActive());
}

}  // namespace

namespace {

TEST_F(FooterTest, LinkTypesMoveToTheirScreensAndUnknownOnesOnlyLog) {
  std::vector<std::pair<int32_t, ScreenName>> setUps;
  std::vector<bool> multi;
  ScreenSettingRepository::LinkTypeSetUpHook() = [&](int32_t t, ScreenPresenterBase* p) {
    setUps.push_back({t, p ? p->GetScreenName() : ScreenName::None});
  };
  ScreenSettingRepository::QuestMultiHook() = [&](bool v) { multi.push_back(v); };
  struct Case {
    int32_t link;
    ScreenName to;
    bool setUp, back;
  };
  using S = ScreenName;
  const Case cases[] = {
      {1, S::CharacterTopScreen, false, false}, {3, S::GachaScreen, true, false},
      {7, S::QuestStorySelectScreen, false, false}, {13, S::MultiLobbyScreen, false, false},
      {15, S::MyPageScreen, true, true},      {17, S::ConfigTopScreen, true, true},
      {18, S::CommonShopScreen, true, false}, {22, S::GachaScreen, false, false},
      {24, S::InvestigationTop, false, false}, {25, S::CommonShopScreen, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    setUps.clear();
    ASSERT_EQ(ScreenSettingRepository::DisposeMoveScreenByLinkType(c.link), TransitionRequestResult::Accepted);
    EXPECT_EQ(M()->IsBackTransition(), c.back);
    Settle();
    EXPECT_EQ(M()->CurrentScreenName(), c.to);
    EXPECT_EQ(setUps.size(), c.setUp ? 1u : 0u);
    if (c.setUp && !setUps.empty()) {
      EXPECT_EQ(setUps[0], std::make_pair(c.link, c.to));
    }
  }
  EXPECT_EQ(multi, (std::vector<bool>{false, true}));
  for (int32_t bad : {0, 26, -1}) {
    EXPECT_EQ(ScreenSettingRepository::DisposeMoveScreenByLinkType(bad), TransitionRequestResult::Refused);
    EXPECT_TRUE(world.LogContains("unknown link type " + std::to_string(bad)));
  }
  EXPECT_EQ(ScreenSettingRepository::DisposeMoveScreenByLinkType(16), TransitionRequestResult::Refused);
  ScreenSettingRepository::MypageTopRequestHook() = [](std::function<void(bool)> done) { done(true); };
  EXPECT_EQ(ScreenSettingRepository::DisposeMoveScreenByLinkType(16), TransitionRequestResult::Accepted);
  Settle();
  EXPECT_EQ(M()->CurrentScreenName(), S::CommonShopScreen);
}

}  // namespace
