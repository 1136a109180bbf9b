/*
 * Tests the header strip from its settings table and model up to the texts and taps of a running
 * screen. The tests of the running strip share a fixture that registers small fake screens, moves
 * between them through the transition manager, and lets the header read the player's values from
 * an optional that the test edits. A test sets that optional or a service hook, ticks the world so
 * the header polls and its views catch up, then reads the header or taps a button. Hooks and
 * values must therefore be in place before the tick or tap that uses them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/core/log/localization.h"

#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/header_setting.h"
#include "client/screens/ludra_screen_view.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/ui_root_manager.h"
#include "engine/application.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/input.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tap_reach.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

using namespace Ludra;
using HType = HeaderSetting::HeaderTypeEnum;

namespace {

// Samples each of the four header types the table uses, then the two kinds of missing data: a
// title that is empty or absent, and a screen with no entry.
TEST(HeaderSettings, TableTypesTitlesAndAMissingEntry) {
  engine::TestWorld world;
  const auto& t = HeaderSettingConst::HeaderSettingDictionary();
  // 8 screens without a header, 1 home, 1 raid, 2 with an empty title and 60 with a localised one
  // make 72. Adding a screen to the table means raising this number, and the 60 in the next test
  // if it has its own title.
  EXPECT_EQ(t.size(), 72u);
  struct Case {
    ScreenName screen;
    HType type;
  };
  for (Case c : {Case{ScreenName::TitleScreen, HType::None}, Case{ScreenName::MovieScreen, HType::None},
                 Case{ScreenName::MyPageScreen, HType::MyPage}, Case{ScreenName::RaidEventTopScreen, HType::Raid},
                 Case{ScreenName::GuildMissionScreen, HType::TitleAndBackButton},
                 Case{ScreenName::PresentBoxScreen, HType::TitleAndBackButton}})
    EXPECT_EQ(HeaderSettingConst::GetHeaderSetting(c.screen)->HeaderType(), c.type) << ScreenNameText(c.screen);
  // An empty title and no title are different states: the first is an optional holding "", the
  // second is nullopt, as for the home screen below.
  auto extra = HeaderSettingConst::GetHeaderSetting(ScreenName::ExtraQuestTopScreen);
  ASSERT_TRUE(extra->HeaderTitle().has_value());
  EXPECT_EQ(*extra->HeaderTitle(), "");
  EXPECT_FALSE(HeaderSettingConst::GetHeaderSetting(ScreenName::MyPageScreen)->HeaderTitle().has_value());

  // This screen has no entry, so the lookup falls back to a new None setting on each call. The
  // differing pointers show that the fallback is neither cached nor shared.
  auto a = HeaderSettingConst::GetHeaderSetting(ScreenName::RaidEventExchangeScreen);
  auto b = HeaderSettingConst::GetHeaderSetting(ScreenName::RaidEventExchangeScreen);
  EXPECT_EQ(a->HeaderType(), HType::None);
  EXPECT_NE(a.get(), b.get());
  EXPECT_TRUE(world.LogContains("RaidEventExchangeScreen has no header setting"));
}

// The titles are keys of the screens' names, built at run time, so the table's check of the keys
// in the sources cannot see them: every screen whose header shows its own title has one in the
// built-in table, in both languages.
TEST(HeaderSettings, EveryScreenTitleOfTheTableHasItsTextInTheBuiltInTable) {
  engine::TestWorld world;
  // The table is read from the source tree through a path given at build time, so the test checks
  // the file itself. Binary mode keeps its bytes and line ends unchanged.
  std::ifstream in(std::string(LUDRA_SOURCE_DIR) + "/app/Resources/Localization.csv", std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream table;
  table << in.rdbuf();
  for (const char* language : {"Japanese", "English"}) {
    Localization::LoadTable(language, table.str());
    size_t titled = 0;
    // The dictionary serves here only for its screens and types. Its stored titles are fixed when
    // it is first built and would not follow the language loaded in this loop, so the text is
    // looked up afresh by key.
    for (const auto& [screen, setting] : HeaderSettingConst::HeaderSettingDictionary()) {
      // These two build their header at run time; the table gives them an empty title.
      if (setting->HeaderType() != HType::TitleAndBackButton || screen == ScreenName::ExtraQuestTopScreen ||
          screen == ScreenName::DailyQuestScreen)
        continue;
      ++titled;
      EXPECT_FALSE(Localization::Get(HeaderSettingConst::TitleKey(screen)).empty())
          << language << ": " << HeaderSettingConst::TitleKey(screen);
    }
    // Guards the loop against passing because it skipped everything: 72 entries less 8 None, 1
    // home, 1 raid and the 2 skipped by name leave 60.
    EXPECT_EQ(titled, 60u);
  }
  // Ends on an English table with a heading row and no entries, in place of the full game texts.
  Localization::LoadTable("English", "Key,English\n");
}

// Works on a bare model with no header or engine world, so what it sees comes from the setters and
// the reactive properties alone.
TEST(HeaderModelTest, ChangeOnlyPublishingAchievementFloorAndClear) {
  HeaderModel m;
  int published = 0;
  auto sub = m._currentStamina.Subscribe([&](const int32_t&) { ++published; });
  m.SetCurrentStamina(30);
  m.SetCurrentStamina(30);
  EXPECT_EQ(published, 2);  // the first value at subscription, then one change
  // 5 is taken; 0 and -3 fail the `id > 0` test in the setter, so 5 stays.
  m.SetAchievementId(5);
  m.SetAchievementId(0);
  m.SetAchievementId(-3);
  EXPECT_EQ(m._achievementId.Value(), 5);
  m.SetHeaderType(HType::MyPage);
  // The first call leaves None as the previous type; the second copies the current MyPage into it
  // although the type does not change. Setting the same type twice thus loses the type before it.
  m.SetHeaderType(HType::MyPage);
  EXPECT_EQ(m.PrevHeaderType, HType::MyPage);
  // These three are moved off their defaults so the reset can be told apart: it restores the
  // enabled flag but leaves the menu state and the next move's type as set here.
  m.SetMenuButtonOn(true);
  m.NextMoveHeaderType = HType::Raid;
  m.HeaderBtnEnabled = false;
  m.ClearData();
  // The achievement id is back at -1 although its setter refuses such a value, because the reset
  // writes to the property directly.
  EXPECT_EQ(m.HeaderType(), HType::None);
  EXPECT_EQ(m._currentStamina.Value(), -1);
  EXPECT_EQ(m._achievementId.Value(), -1);
  EXPECT_TRUE(m.HeaderBtnEnabled);
  EXPECT_TRUE(m.IsMenuButtonOn());
  EXPECT_EQ(m.NextMoveHeaderType, HType::Raid);
  // Ends the subscription while the counter its callback refers to still exists.
  sub.Dispose();
}

class TitledScreen : public LudraScreenPresenter, public IHeaderBackEvent {
 public:
  ScreenName name = ScreenName::None;
  bool consumeBack = false;
  int backs = 0;
  ScreenName GetScreenName() const override { return name; }
  // Uses the screen's own name as the title instead of the settings table, so the titles tests
  // expect do not depend on the loaded language.
  std::shared_ptr<HeaderSetting> GetHeaderSetting() const override {
    if (name == ScreenName::MyPageScreen) return HeaderSetting::CreateMyPageHeaderSetting();
    return HeaderSetting::CreateTitleAndBackButtonHeaderSetting(std::string(ScreenNameText(name)));
  }
  bool HeaderBackEvent() override { return consumeBack; }
  void OnBackScreen() override { ++backs; }
};

// Runs the header inside a test world with three registered screens. `values` starts as nullopt,
// which is the state before login; a test fills it to play a logged-in user.
class HeaderMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder runs later, when a move needs the screen, so it captures the name by value. It
    // sets `name` right after adding the component, since the header and title are chosen from it.
    for (ScreenName n : kScreens)
      engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
        auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
        go->AddComponent<TitledScreen>()->name = n;
        return go;
      });
    // Captures the fixture and returns a copy of `values` at each poll, so an edit in a test
    // reaches the header at its next update without a further call.
    HeaderPresenter::PlayerValuesSource() = [this] { return values; };
  }
  void TearDown() override {
    // The builders are taken out by the same names they were put in under, so later tests do not
    // find them.
    for (ScreenName n : kScreens) engine::Templates::Unregister(std::string(ScreenNameText(n)));
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  HeaderPresenter* H() { return UIRootManager::Instance()->GetHeaderPresenter(); }
  // Makes a whole move: the request must be accepted and end within 600 ticks. The two extra ticks
  // give the header time to poll and its views time to follow. An ASSERT that fails in here ends
  // this helper, not the test that called it.
  void Move(ScreenName n) {
    ASSERT_EQ(M()->MoveScreen(n), TransitionRequestResult::Accepted);
    ASSERT_TRUE(world.TickUntil([&] { return !M()->IsScreenChanging(); }, 600));
    world.Ticks(2);
  }
  static constexpr ScreenName kScreens[] = {ScreenName::MyPageScreen, ScreenName::PresentBoxScreen, ScreenName::FriendScreen};
  engine::TestWorld world;
  std::optional<HeaderPlayerValues> values;
};

// Both screens have the same header type, so the strip must not fade or slide between them
// although its title changes. The first move, from home to a titled screen, shows that the blocks
// do swap when the type differs.
TEST_F(HeaderMoveTest, AMoveBetweenTwoTitledScreensKeepsTheHeaderStillButChangesTheTitle) {
  Move(ScreenName::MyPageScreen);
  EXPECT_TRUE(H()->IsHeaderActive());
  EXPECT_TRUE(H()->IsMyPageBlockActive());
  Move(ScreenName::PresentBoxScreen);
  EXPECT_TRUE(H()->IsTitleAndBackBlockActive());
  EXPECT_FALSE(H()->IsMyPageBlockActive());
  EXPECT_EQ(H()->TitleText(), "PresentBoxScreen");
  EXPECT_FLOAT_EQ(H()->MainAlpha(), 1.0f);

  // Starts this move by hand instead of with `Move`, because the strip has to be looked at after
  // each tick; a check at the end would miss a fade that had already finished.
  ASSERT_EQ(M()->MoveScreen(ScreenName::FriendScreen), TransitionRequestResult::Accepted);
  bool moved = false;
  while (M()->IsScreenChanging()) {
    world.Tick();
    if (H()->MainAlpha() < 1.0f || H()->UiRootY() != 0.0f) moved = true;
  }
  EXPECT_FALSE(moved);
  EXPECT_EQ(H()->TitleText(), "FriendScreen");
  EXPECT_TRUE(H()->IsHeaderActive());
}

// Follows one set of values through the poll: absent, partly recovered, unchanged, full and
// unknown.
TEST_F(HeaderMoveTest, PollingFillsTheStaminaBlockOnlyWithPlayerInfo) {
  Move(ScreenName::MyPageScreen);
  world.Ticks(2);
  EXPECT_EQ(H()->StaminaText(), "");  // no player info: untouched
  values = HeaderPlayerValues{};
  // 125 seconds are 2 minutes and 5 seconds, hence "02:05" below. 20 of 50 is below the maximum,
  // so the recovery time is shown.
  values->stamina = 20, values->staminaMax = 50, values->staminaUpRemainTime = 125, values->money = 1234567;
  values->stone = 10, values->level = 7, values->achievementId = 3, values->playerName = "P";
  world.Ticks(1);
  EXPECT_TRUE(H()->IsStaminaBlockActive());
  EXPECT_EQ(H()->StaminaText(), "20");
  EXPECT_EQ(H()->StaminaTimeText(), "02:05");
  EXPECT_TRUE(H()->IsStaminaTimeTextActive());
  EXPECT_EQ(H()->MoneyText(), "1,234,567");
  EXPECT_EQ(H()->Model()->_playerName.Value(), "P");
  // The header still polls on each of the three ticks; the count stays the same because a reactive
  // property drops a value equal to the one it holds.
  int published = H()->PublishCount();
  world.Ticks(3);
  EXPECT_EQ(H()->PublishCount(), published);  // unchanged values publish nothing
  // At 50 of 50 the time text is hidden and its last value kept: the new 1 second would read
  // "00:01" if it were still written.
  values->stamina = 50, values->staminaUpRemainTime = 1;
  world.Ticks(1);
  EXPECT_FALSE(H()->IsStaminaTimeTextActive());
  EXPECT_EQ(H()->StaminaTimeText(), "02:05");  // not updated at full stamina
  // -1 stands for a value not yet known, so the whole block is hidden rather than showing a
  // number.
  values->stamina = -1;
  world.Ticks(1);
  EXPECT_FALSE(H()->IsStaminaBlockActive());
}

// The same button is tapped twice, at 10 of 50 and at 50 of 50. The counters show which popup each
// tap opened and that it did not open the other.
TEST_F(HeaderMoveTest, StaminaButtonAtFullStaminaOpensTheSystemPopupNotTheRecoveryOne) {
  Move(ScreenName::PresentBoxScreen);
  int recovery = 0;
  std::vector<std::string> system;
  HeaderPresenter::Services().staminaRecovery = [&](std::function<void(bool)> destroyed) {
    ++recovery;
    // The argument says whether the stone count is the same as at opening; false has to reach
    // `OnStoneChanged`, which is counted once below.
    destroyed(false);  // the stones changed while it was open
  };
  int stoneChanged = 0;
  H()->OnStoneChanged = [&] { ++stoneChanged; };
  HeaderPresenter::SystemPopupHook() = [&](const std::string& t, const std::string&, std::function<void()>) {
    system.push_back(t);
  };
  values = HeaderPlayerValues{};
  values->stamina = 10, values->staminaMax = 50, values->staminaUpRemainTime = 3;
  world.Ticks(1);
  EXPECT_TRUE(engine::testing::Tap(H()->View()->StaminaButton));
  EXPECT_EQ(recovery, 1);
  EXPECT_EQ(stoneChanged, 1);
  EXPECT_TRUE(system.empty());
  values->stamina = 50;
  world.Ticks(1);
  EXPECT_TRUE(engine::testing::Tap(H()->View()->StaminaButton));
  EXPECT_EQ(recovery, 1);
  EXPECT_EQ(system.size(), 1u);
}

// The screen is asked through `HeaderBackEvent` before anything moves. True ends the matter and
// `OnBackScreen` is not called; false lets the same tap go on to it.
TEST_F(HeaderMoveTest, BackButtonAsksTheScreenFirst) {
  Move(ScreenName::PresentBoxScreen);
  auto* screen = static_cast<TitledScreen*>(M()->CurrentScreen());
  screen->consumeBack = true;
  EXPECT_TRUE(engine::testing::Tap(H()->View()->TitleAndBackView->BackButton));
  EXPECT_EQ(screen->backs, 0);
  screen->consumeBack = false;
  EXPECT_TRUE(engine::testing::Tap(H()->View()->TitleAndBackView->BackButton));
  EXPECT_EQ(screen->backs, 1);
}

// Three taps give on, off and on, so the menu is open when the move starts. The move must then
// close both the menu and its overlay.
TEST_F(HeaderMoveTest, MenuButtonTogglesAndTellsTheFooterAndEveryMoveClosesIt) {
  Move(ScreenName::PresentBoxScreen);
  std::vector<bool> footer;
  H()->OnMenuButtonFooterListener = [&](bool on) { footer.push_back(on); };
  EXPECT_TRUE(engine::testing::Tap(H()->View()->MenuButton));
  EXPECT_TRUE(H()->Model()->IsMenuButtonOn());
  EXPECT_TRUE(H()->IsOverlayButtonActive());
  EXPECT_TRUE(engine::testing::Tap(H()->View()->MenuButton));
  EXPECT_TRUE(engine::testing::Tap(H()->View()->MenuButton));
  EXPECT_EQ(footer, (std::vector<bool>{true, false, true}));
  Move(ScreenName::FriendScreen);
  EXPECT_FALSE(H()->Model()->IsMenuButtonOn());
  EXPECT_FALSE(H()->IsOverlayButtonActive());
}

}  // namespace

namespace {

// Goes through the home block's parts one change at a time, with a tick after each so the poll
// picks it up.
TEST_F(HeaderMoveTest, HomeBlockShowsVipStateExperienceAchievementAndBoost) {
  // Each level up to 10 takes 200 experience and 10 is the highest; above that there is no row,
  // which lets the test reach the missing-row case.
  HeaderPresenter::Services().playerLevelRow = [](int32_t level) -> std::optional<HeaderLevelRow> {
    if (level > 10) return std::nullopt;
    return HeaderLevelRow{200, 10};
  };
  Move(ScreenName::MyPageScreen);
  values = HeaderPlayerValues{};
  values->stamina = 50, values->staminaMax = 50, values->money = 1, values->stone = 2;
  values->level = 5, values->exp = 50, values->achievementId = 7;
  values->isExpBoostOpen = true, values->isExpBoosting = true;
  world.Ticks(1);
  // 50 of the row's 200 gives 0.25.
  EXPECT_FLOAT_EQ(H()->ExpGaugeValue(), 0.25f);
  EXPECT_EQ(H()->LevelText(), "5");
  EXPECT_EQ(H()->AchievementImageKey(), ResourcePathUtility::GetAchievementIconPath(7));
  EXPECT_TRUE(H()->GetExpBoostIcon()->IsExpBoostIconActive());
  EXPECT_TRUE(H()->GetExpBoostIcon()->IsBoosting());
  ExpBoostIcon* boost = H()->GetExpBoostIcon();
  EXPECT_EQ(boost->_expBoostButtonImage->SpriteName(), "icon_exp_boost_on");
  EXPECT_TRUE(boost->_remainingTimeRoot->activeSelf()) << "the time left shows while boosting";
  values->isExpBoosting = false;
  world.Ticks(1);
  EXPECT_EQ(boost->_expBoostButtonImage->SpriteName(), "icon_exp_boost_off");
  EXPECT_FALSE(boost->_remainingTimeRoot->activeSelf());
  values->isExpBoostOpen = false;
  world.Ticks(1);
  EXPECT_FALSE(boost->_expBoostButton->gameObject()->activeSelf()) << "no boost item open: no button";
  // 51 of 200 would be 0.255, but level 10 equals the row's `MaxPlayerLevel`, so the gauge is full
  // whatever the experience.
  values->level = 10, values->exp = 51;  // the highest level fills the gauge
  world.Ticks(1);
  EXPECT_FLOAT_EQ(H()->ExpGaugeValue(), 1.0f);
  // With no row there is nothing to divide by, so the gauge keeps the 1.0 of the step before
  // instead of dropping to zero.
  values->level = 11, values->exp = 52;  // no row: the gauge stays
  world.Ticks(1);
  EXPECT_FLOAT_EQ(H()->ExpGaugeValue(), 1.0f);

  struct Case {
    std::optional<HeaderVipRecord> vip, trial;
    bool vip170Open;
    int32_t shownClass;
    bool shownVip;
  };
  // An active VIP gives the class shown; failing that, an active trial does, but only with the
  // feature open. Otherwise the class is 0 and no VIP is shown. In the second row VIP class 3 is
  // inactive and trial class 2 runs with the feature open, so 2 is shown.
  const Case cases[] = {
      {HeaderVipRecord{3, true}, std::nullopt, false, 3, true},
      {HeaderVipRecord{3, false}, HeaderVipRecord{2, true}, true, 2, true},
      {HeaderVipRecord{4, false}, HeaderVipRecord{2, true}, false, 0, false},  // trial feature not open
      {HeaderVipRecord{3, true}, HeaderVipRecord{2, true}, true, 3, true},     // VIP wins over the trial
      {std::nullopt, HeaderVipRecord{1, false}, true, 0, false},
  };
  for (const Case& c : cases) {
    values->vipInfo = c.vip, values->vipTrialInfo = c.trial, values->isVip170Open = c.vip170Open;
    // Takes either active state without looking at the feature flag. In the third row the stamina
    // symbol is therefore the VIP one although the badge shows class 0.
    values->isVip = (c.vip && c.vip->IsActive) || (c.trial && c.trial->IsActive);
    world.Ticks(1);
    EXPECT_EQ(H()->GetVipIcon()->VipClass(), c.shownClass);
    EXPECT_EQ(H()->GetVipIcon()->IsVipShown(), c.shownVip);
    EXPECT_EQ(H()->GetVipIcon()->GetScreenType(), VipIcon::ScreenType::MyPage);
    EXPECT_EQ(H()->StaminaSymbolSprite(), SpriteNameUtility::GetStaminaSymbolImage(values->isVip));
  }
}

// The badge can ask a service whether the feature is open, or be told by the polled values. The
// counter proves that neither the normal update nor the reset uses the service.
TEST_F(HeaderMoveTest, TheResetsClearSetsTheBadgeFromTheFeatureStateTheValuesBroughtWithoutAskingIt) {
  int asked = 0;
  VipIcon::Services().isVip170Open = [&asked] {
    ++asked;  // the master data's opening time, which may be gone while the title resets
    return true;
  };
  VipIcon::Services().isEitherVip = [] { return true; };
  Move(ScreenName::MyPageScreen);
  values = HeaderPlayerValues{};
  values->stamina = 50, values->staminaMax = 50, values->money = 1, values->stone = 2, values->level = 3;
  values->vipTrialInfo = HeaderVipRecord{2, true};
  values->isVip170Open = true;
  world.Ticks(1);
  EXPECT_EQ(H()->GetVipIcon()->VipClass(), 2);
  EXPECT_EQ(asked, 0);

  // The records the player data holds at the reset: a running VIP of class 5. The feature open
  // (as last brought), VIP: the class's badge with its stars.
  HeaderPresenter::Services().vipRecords = [] {
    return std::make_pair(std::optional<HeaderVipRecord>(HeaderVipRecord{5, true}), std::optional<HeaderVipRecord>());
  };
  // With no player values the poll has nothing to bring, so what the badge shows next comes from
  // the records given to the reset.
  values.reset();
  H()->ClearData();
  EXPECT_EQ(asked, 0) << "the clear asked the master data";
  EXPECT_EQ(H()->GetVipIcon()->VipClass(), 5);
  EXPECT_TRUE(H()->GetVipIcon()->IsVipShown());
  // Three classes share a badge, so class 5 is the second of the group 4 to 6 and has two stars.
  EXPECT_EQ(H()->GetVipIcon()->ShownStars(), 2);
  EXPECT_EQ(H()->Model()->_level.Value(), -1);
  EXPECT_EQ(H()->Model()->HeaderType(), HeaderSetting::HeaderTypeEnum::None);
}

// Covers two separate decisions on closing the stone shop: whether to report a change of stones,
// and whether to request the home top data.
TEST_F(HeaderMoveTest, StoneShopReportsChangesAndAskesForTheHomeTopOnlyWithTheSaleMark) {
  Move(ScreenName::PresentBoxScreen);
  std::function<void(bool, bool)> destroyed;
  // Keeps the close callback instead of calling it, so the test decides when the popup closes and
  // with which results.
  HeaderPresenter::Services().stoneShop = [&](std::function<void(bool, bool)> d) { destroyed = std::move(d); };
  int requests = 0;
  bool answer = true;
  // The answer comes a frame later, which is why the test ticks before it counts. `answered` is a
  // by-value parameter and is copied into the coroutine, but the captures stay in the lambda, so
  // the hook must hold it until the steps end.
  HeaderPresenter::Services().mypageTop = [&](std::function<void()> answered) -> engine::Steps {
    ++requests;
    co_yield engine::NextFrame{};
    if (answer) answered();
  };
  int changed = 0;
  H()->OnStoneChanged = [&] { ++changed; };
  struct Case {
    bool limited, same, saleMark;
    int changed, requests;
  };
  // A change is reported when a limited product was bought or the stones differ: the second row
  // has the first reason, the third row the second. Only the third row has the sale mark, and only
  // it makes a request.
  for (Case c : {Case{false, true, false, 0, 0}, Case{true, true, false, 1, 0}, Case{false, false, true, 1, 1}}) {
    changed = requests = 0;
    UIRootManager::Instance()->GetFooterPresenter()->View()->SetStoneSaleView(c.saleMark);
    EXPECT_TRUE(engine::testing::Tap(H()->View()->StoneButton));
    ASSERT_TRUE(destroyed);
    destroyed(c.limited, c.same);
    world.Ticks(3);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(requests, c.requests);
  }
  EXPECT_FALSE(world.LogContains(HeaderPresenter::kMypageTopNullError));
  // The sale mark is still on from the last row, so this close makes a request although nothing
  // was bought and the stones are the same. Without an answer the header logs the error, which the
  // line before showed to be absent so far.
  answer = false;
  EXPECT_TRUE(engine::testing::Tap(H()->View()->StoneButton));
  destroyed(false, true);
  world.Ticks(3);
  EXPECT_TRUE(world.LogContains(HeaderPresenter::kMypageTopNullError));
}

// Taps the badge in three states: a running trial with the feature open, the same trial with it
// closed, and a running VIP.
TEST_F(HeaderMoveTest, VipButtonRunsTheTrialTutorialOrTheVipConfirmation) {
  Move(ScreenName::MyPageScreen);
  std::vector<int32_t> tutorials;
  std::vector<bool> listened;
  int vipConfirms = 0;
  // Reports the end at once, so the step that follows the tutorial runs within the same tap.
  HeaderPresenter::Services().personalTutorial = [&](int32_t n, std::function<void()> ended) {
    tutorials.push_back(n);
    ended();
  };
  HeaderPresenter::Services().vipTrialPurchaseConfirm = [](std::function<void(bool)> onBuy) { onBuy(true); };
  HeaderPresenter::Services().vipConfirm = [&](std::function<void()> destroyed, std::function<void()> success) {
    ++vipConfirms;
    success();
    destroyed();
  };
  H()->OnVipButtonListener = [&](bool b) { listened.push_back(b); };
  values = HeaderPlayerValues{};
  values->stamina = 1, values->staminaMax = 1, values->level = 1;
  // The VIP is inactive and the trial runs, which leads to a tutorial: number 21 while the feature
  // is open, 15 after it is closed. The purchase hook answers true, and the listener hears true
  // for both taps.
  values->vipInfo = HeaderVipRecord{1, false}, values->vipTrialInfo = HeaderVipRecord{2, true};
  values->isVip170Open = true;
  world.Ticks(1);
  ASSERT_TRUE(engine::testing::Tap(H()->GetVipIcon()->_iconButton.get()));
  values->isVip170Open = false;
  world.Ticks(1);
  ASSERT_TRUE(engine::testing::Tap(H()->GetVipIcon()->_iconButton.get()));
  EXPECT_EQ(tutorials, (std::vector<int32_t>{HeaderPresenter::kVip170Tutorial, HeaderPresenter::kVipTutorial}));
  EXPECT_EQ(listened, (std::vector<bool>{true, true}));
  // With the VIP itself running, the tap opens the VIP confirmation instead. Its hook calls
  // success before destroyed, and the listener hears true and then false.
  values->vipInfo = HeaderVipRecord{1, true};
  world.Ticks(1);
  listened.clear();
  ASSERT_TRUE(engine::testing::Tap(H()->GetVipIcon()->_iconButton.get()));
  EXPECT_EQ(vipConfirms, 1);
  EXPECT_EQ(listened, (std::vector<bool>{true, false}));
}

// The sprite depends on the button's state and on where the next move leads. Towards a titled
// screen, on gives the on sprite; towards home the two are swapped, so on gives the off sprite and
// off gives the on sprite.
TEST_F(HeaderMoveTest, MenuSpritesSwapTowardsTheHomeScreen) {
  Move(ScreenName::PresentBoxScreen);
  H()->SetNextMoveHeaderType(ScreenName::FriendScreen);
  H()->SwitchMenuButtonImage(true);
  EXPECT_EQ(H()->MenuButtonSprite(), SpriteNameUtility::GetMenuOnSpriteName());
  H()->SetNextMoveHeaderType(ScreenName::MyPageScreen);
  H()->SwitchMenuButtonImage(true);
  EXPECT_EQ(H()->MenuButtonSprite(), SpriteNameUtility::GetMenuOffSpriteName());
  H()->SwitchMenuButtonImage(false);
  EXPECT_EQ(H()->MenuButtonSprite(), SpriteNameUtility::GetMenuOnSpriteName());
}

}  // namespace

namespace {

// The header's values on screen: texts drawn under the header and buttons taken by taps.
class ScreensHeaderViews : public HeaderMoveTest {
 protected:
  // Collects the texts a player could see: not empty, and with every parent active too. A text in
  // a hidden block is left out even if its own object is active.
  std::vector<std::string> Visible() {
    std::vector<std::string> out;
    for (engine::Text* t : H()->gameObject()->GetComponentsInChildren<engine::Text>())
      if (!t->text().empty() && t->gameObject()->activeInHierarchy()) out.push_back(t->text());
    return out;
  }
  // Compares whole texts, so looking for "7" is not satisfied by "1,234,567".
  bool Shows(const std::string& text) {
    for (const std::string& t : Visible())
      if (t == text) return true;
    return false;
  }
  // Starts from fresh defaults, so no VIP record, boost or experience is set unless a test adds
  // it.
  void GivePlayer() {
    values = HeaderPlayerValues{};
    values->stamina = 20, values->staminaMax = 50, values->staminaUpRemainTime = 125, values->money = 1234567;
    values->stone = 3000, values->level = 7, values->achievementId = 3, values->playerName = "Mira";
  }
};

TEST_F(ScreensHeaderViews, EachHeaderTypeShowsItsBlockAndTheStripTexts) {
  GivePlayer();
  Move(ScreenName::MyPageScreen);
  world.Ticks(2);
  // Current and maximum stamina are separate texts, so "20" and "50" are looked for one by one.
  for (const char* text : {"20", "50", "02:05", "1,234,567", "3,000", "Mira", "7"}) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(Shows(text));
  }
  EXPECT_TRUE(H()->View()->MyPageView->gameObject()->activeInHierarchy());
  EXPECT_FALSE(H()->View()->TitleAndBackView->gameObject()->activeInHierarchy());

  Move(ScreenName::PresentBoxScreen);
  EXPECT_TRUE(Shows("PresentBoxScreen"));
  EXPECT_FALSE(Shows("Mira"));  // the home block is hidden away from home
  EXPECT_TRUE(Shows("1,234,567"));
  EXPECT_TRUE(H()->View()->TitleAndBackView->BackButton->gameObject()->activeInHierarchy());

  values->stamina = 50;  // full: no recovery time
  world.Ticks(2);
  EXPECT_FALSE(Shows("02:05"));
  // The maximum is still 50 in the values, so "50" can vanish only because the block is hidden.
  // The stone count stays visible, which shows that it lies outside that block.
  values->stamina = -1;  // no stamina values: the stamina block goes
  world.Ticks(2);
  EXPECT_FALSE(Shows("50"));
  EXPECT_TRUE(Shows("3,000"));
}

// These taps go to a point on the screen and reach whatever lies on top there, so the test covers
// the layering as well as the handlers.
TEST_F(ScreensHeaderViews, TapsReachTheBackStaminaMenuAndAchievementHandlers) {
  GivePlayer();
  int recovery = 0, profile = 0;
  HeaderPresenter::Services().staminaRecovery = [&](std::function<void(bool)>) { ++recovery; };
  HeaderPresenter::Services().playerInformation = [&] { ++profile; };
  Move(ScreenName::PresentBoxScreen);
  auto* screen = static_cast<TitledScreen*>(M()->CurrentScreen());
  HeaderView* view = H()->View();

  ASSERT_TRUE(engine::InputSimulator::Tap(view->TitleAndBackView->BackButton->gameObject()));
  EXPECT_EQ(screen->backs, 1);
  ASSERT_TRUE(engine::InputSimulator::Tap(view->StaminaButton->gameObject()));
  EXPECT_EQ(recovery, 1);

  // The open menu lays its overlay over the strip: the next tap elsewhere only closes it.
  ASSERT_TRUE(engine::InputSimulator::Tap(view->MenuButton->gameObject()));
  EXPECT_TRUE(H()->Model()->IsMenuButtonOn());
  // The model changes with the tap, but the overlay's object follows in `LateUpdate`, so a tick is
  // needed before the view is checked.
  world.Ticks(1);
  EXPECT_TRUE(view->OverlayButton->gameObject()->activeInHierarchy());
  // It takes a touch anywhere outside the menu, out to the screen's sides.
  for (engine::Vector2 side : {engine::Vector2{5, 540}, engine::Vector2{1915, 540}}) {
    engine::GameObject* receiver = nullptr;
    // Looks at the topmost hit alone, then at the object that would handle a click on it:
    // something else lying over the overlay would make the check fail even if the overlay were
    // also hit.
    for (const engine::RaycastResult& hit : engine::EventSystem::Ensure()->RaycastAll(side))
      if (hit.gameObject) {
        receiver = engine::execute_events::GetEventHandler<engine::IPointerClickHandler>(hit.gameObject.get());
        break;
      }
    EXPECT_EQ(receiver, view->OverlayButton->gameObject()) << "at x " << side.x;
  }
  // Aimed at the stamina button but taken by the overlay above it: the menu closes and the
  // recovery count stays at 1.
  engine::InputSimulator::Tap(view->StaminaButton->gameObject());
  EXPECT_FALSE(H()->Model()->IsMenuButtonOn());
  EXPECT_EQ(recovery, 1);
  world.Ticks(1);
  EXPECT_FALSE(view->OverlayButton->gameObject()->activeInHierarchy());

  // Buttons switched off take no tap.
  H()->SetHeaderBtnEnabled(false);
  world.Ticks(1);
  engine::InputSimulator::Tap(view->TitleAndBackView->BackButton->gameObject());
  EXPECT_EQ(screen->backs, 1);
  // Switched on again, or the tap on the achievement button below would not be taken.
  H()->SetHeaderBtnEnabled(true);

  Move(ScreenName::MyPageScreen);
  ASSERT_TRUE(engine::InputSimulator::Tap(view->MyPageView->AchievementButton->gameObject()));
  EXPECT_EQ(profile, 1);
}

// A screen's content may run under the header's strip (a list's first row, a tall picture): the
// header's buttons still take their taps there, and the screen's control takes the rest.
TEST_F(ScreensHeaderViews, TheHeaderLiesOverAScreenWhoseContentRunsUnderIt) {
  // This screen is not among the fixture's three, so the test registers it itself and has to
  // remove it at the end.
  const std::string name(ScreenNameText(ScreenName::ConfigTopScreen));
  engine::Templates::Register(name, [name] {
    LudraScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<TitledScreen>(name, view);
    root->GetComponent<TitledScreen>()->name = ScreenName::ConfigTopScreen;
    engine::GameObject* under = engine::GameObject::CreateUI("UnderTheStrip", root->transform());
    // Covers the full 1920 by 1080 area with an image that takes touches, so the strip's buttons
    // can be reached only if the header lies above the screen.
    under->rectTransform()->SetSizeDelta({1920, 1080});
    under->AddComponent<engine::Button>()->SetTargetGraphic(under->AddComponent<engine::Image>());
    return root;
  });
  GivePlayer();
  Move(ScreenName::ConfigTopScreen);
  HeaderView* view = H()->View();
  for (engine::Component* button :
       std::initializer_list<engine::Component*>{view->TitleAndBackView->BackButton.get(), view->StaminaButton.get(),
                                                 view->StoneButton.get(), view->MenuButton.get()}) {
    const engine::TapReach reach = engine::CheckTapReach(button->gameObject());
    EXPECT_TRUE(reach) << reach.why;
  }
  engine::GameObject* screen = M()->CurrentScreen()->gameObject();
  engine::GameObject* underObject = screen->transform()->Find("UnderTheStrip")->gameObject();
  // The other half of the rule: the header must not block the whole screen, so the control below
  // still has to be reachable outside the strip.
  const engine::TapReach under = engine::CheckTapReach(underObject);
  EXPECT_TRUE(under) << under.why;
  // The screen lies where it lies without a camera: one world unit a pixel, centred on the screen,
  // also once the screen's size changes (a lower quality).
  EXPECT_EQ(screen->transform()->position(), (engine::Vector3{960, 540, 0}));
  // The centre moves from (960, 540) to half of 800 by 450, which is (400, 225). The taps are
  // checked again because the strip and the screen both have to follow the new size.
  engine::Screen::SetResolution(800, 450, false);
  world.Ticks(2);
  EXPECT_EQ(screen->transform()->position(), (engine::Vector3{400, 225, 0}));
  for (engine::Component* button : std::initializer_list<engine::Component*>{view->StaminaButton.get(), view->MenuButton.get()}) {
    const engine::TapReach reach = engine::CheckTapReach(button->gameObject());
    EXPECT_TRUE(reach) << reach.why;
  }
  const engine::TapReach smaller = engine::CheckTapReach(underObject);
  EXPECT_TRUE(smaller) << smaller.why;

  // The screen's camera goes with the screen.
  engine::Ref<engine::Camera> camera(screen->GetComponent<engine::Canvas>()->worldCamera());
  ASSERT_TRUE(camera);
  // A camera with lower depth draws first, so the UI camera's picture, with the header in it,
  // comes on top.
  EXPECT_LT(camera->depth, UIRootManager::Instance()->UICamera()->depth);
  engine::Object::Destroy(screen);
  world.Ticks(2);
  // The reference turns null once its camera is destroyed, so this shows that destroying the
  // screen's object took the camera with it.
  EXPECT_FALSE(camera);
  engine::Templates::Unregister(name);
}

TEST_F(ScreensHeaderViews, ATapOnTheVipBadgeReachesTheVipButtonHandler) {
  GivePlayer();
  int confirms = 0;
  HeaderPresenter::Services().vipConfirm = [&](std::function<void()>, std::function<void()>) { ++confirms; };
  Move(ScreenName::MyPageScreen);
  // The player has neither a VIP nor a trial record here, and the tap goes to the VIP
  // confirmation.
  ASSERT_TRUE(engine::InputSimulator::Tap(H()->GetVipIcon()->_iconButton->gameObject()));
  EXPECT_EQ(confirms, 1);
}

// The badge's forms: the own badge before and after the extended VIP feature opens, another
// player's, the trial's, classes without a badge, and the screens that move or hide the stars.
TEST(VipIcon, TheBadgeAndStarsFollowTheClassTheFeatureAndTheVipState) {
  engine::TestWorld world;
  struct Case {
    const char* name;
    bool open, either;
    int32_t vipClass;
    bool isVip;
    const char* badge;  // "" for none
    int32_t stars;
  };
  // Classes come in threes, each with a badge and one to three stars. Class 9 is (9-1)/3+1 = badge
  // 3 and (9-1)%3+1 = 3 stars; class 15 is badge 5 with 3 stars. 0 and 16 lie outside, and 200 is
  // the trial's own class.
  const Case cases[] = {
      {"before the feature: class and stars whatever the state", false, false, 4, false, "icon_vip_2", 1},
      {"open, VIP: class and stars", true, true, 9, true, "icon_vip_3", 3},
      {"open, on a trial only: the badge without stars", true, true, 8, false, "icon_vip_3", 0},
      {"open, neither: nothing", true, false, 8, true, "", 0},
      {"the trial's badge has no stars", false, false, 200, true, "icon_vip_trial", 0},
      {"class 0 has no badge", false, false, 0, true, "", 0},
      {"class 16 has no badge and no stars", false, false, 16, true, "", 0},
      {"Black3", false, false, 15, true, "icon_vip_5", 3},
  };
  // Each row gets a new icon, so no badge or star is left over from the row before. The hooks are
  // set first because the icon asks them for the feature and VIP state.
  for (const Case& c : cases) {
    VipIcon::Services().isVip170Open = [open = c.open] { return open; };
    VipIcon::Services().isEitherVip = [either = c.either] { return either; };
    auto* icon = engine::GameObject::CreateUI("VipIcon")->AddComponent<VipIcon>();
    icon->Initialize();
    icon->SetVipState(c.vipClass, c.isVip);
    EXPECT_EQ(icon->ShownBadge(), c.badge) << c.name;
    EXPECT_EQ(icon->ShownStars(), c.stars) << c.name;
    EXPECT_EQ(icon->_vipLevel3StarsBase[0]->enabled(), c.stars != 0) << c.name;
  }
  EXPECT_TRUE(world.LogContains("no level for the VIP class 16"));

  VipIcon::Services() = {};
  auto* own = engine::GameObject::CreateUI("Own")->AddComponent<VipIcon>();
  own->Initialize();
  // Given as level 2 with 3 stars, which makes class (2-1)*3+3 = 6.
  own->SetVipState(2, 3, true, false);
  EXPECT_EQ(own->VipClass(), 6) << "Silver3";
  EXPECT_EQ(own->ShownStars(), 3);
  auto* friendIcon = engine::GameObject::CreateUI("Friend")->AddComponent<VipIcon>();
  friendIcon->Initialize();
  VipIcon::Services().isVip170Open = [] { return true; };  // a friend's badge ignores the own state
  // Level 2 with 2 stars and no running VIP, marked as another player's. The badge appears without
  // stars, although the hook above says the feature is open.
  friendIcon->SetVipState(2, 2, false, true);
  EXPECT_TRUE(friendIcon->IsOtherPlayer());
  EXPECT_EQ(friendIcon->ShownBadge(), "icon_vip_2");
  EXPECT_EQ(friendIcon->ShownStars(), 0);

  auto* popup = engine::GameObject::CreateUI("Popup")->AddComponent<VipIcon>();
  popup->Initialize();
  popup->SetVipState(3, true);
  popup->SetScreenType(VipIcon::ScreenType::VipPurchasePopup);
  EXPECT_EQ(popup->ShownStars(), 0);
  EXPECT_FALSE(popup->_vipLevel3StarsBase[2]->gameObject()->activeSelf());
  // Placed under a canvas, unlike the icons above, because this one is tapped at the end.
  auto* room = engine::GameObject::CreateUI("Room", engine::testing::MakeCanvas("Canvas")->transform())->AddComponent<VipIcon>();
  room->Initialize();
  // The positions are read before the screen type is set, so the checks measure the shift itself:
  // the star and its base both go down by 10.
  const float y = room->_vipLevel3Stars[1]->rectTransform()->anchoredPosition().y;
  const float baseY = room->_vipLevel3StarsBase[1]->rectTransform()->anchoredPosition().y;
  room->SetScreenType(VipIcon::ScreenType::MultiRoomPlayerInformation);
  EXPECT_FLOAT_EQ(room->_vipLevel3StarsBase[1]->rectTransform()->anchoredPosition().y, baseY - 10);
  EXPECT_FLOAT_EQ(room->_vipLevel3Stars[1]->rectTransform()->anchoredPosition().y, y - 10);
  // This type neither moves the stars again nor undoes the earlier shift, so the offset stays at
  // 10.
  room->SetScreenType(VipIcon::ScreenType::PlayerInformation);
  EXPECT_FLOAT_EQ(room->_vipLevel3StarsBase[1]->rectTransform()->anchoredPosition().y, baseY - 10) << "no change";

  int clicks = 0;
  room->OnIconButtonListener = [&] { ++clicks; };
  EXPECT_TRUE(engine::testing::Tap(room->_iconButton));
  EXPECT_EQ(clicks, 1);
  room->SetButtonEnable(false);
  EXPECT_FALSE(room->_iconButton->enabled());
}

}  // namespace
