/*
 * Runs the footer menu in a simulated engine world and checks what follows from taps, badge
 * counts, link types, raid states and quest messages. A shared fixture registers a bare screen
 * under each screen name, so moves run through the real transition manager without the content of
 * those screens. A typical test installs hooks that record their calls, moves to a screen, brings
 * the footer up, taps a button and ticks the world until the move has ended. Order matters
 * throughout: a button is tapped with the footer showing, and results that a frame update produces
 * are read only after a tick. Two tests, for the badge light and the mirror glint, build a world
 * of their own and need no screens.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/screen_setting.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/tap_test_util.h"

using namespace Ludra;

namespace {

// Screen with no content that reports whatever name its template gave it, which is all the
// transition manager and these tests read from it.
class PlainScreen : public LudraScreenPresenter {
 public:
  // Set by the template right after the component is added, so until then the screen reports
  // `None`.
  ScreenName name = ScreenName::None;
  ScreenName GetScreenName() const override { return name; }
};

// `world` is a member, so it is built before `SetUp` and destroyed after `TearDown`; templates are
// registered and removed while it exists.
class FooterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Covers the screen values 1 to 73; a test that moves to a screen numbered above that needs
    // this bound and the one in `TearDown` raised together.
    for (int v = 1; v <= 73; ++v) {
      auto n = static_cast<ScreenName>(v);
      // The factory runs later, when a move first needs the screen, so it captures `n` by value; a
      // reference to the loop's variable would dangle by then.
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
  // Waits up to 600 ticks for the running transition, then two more so that work done on the first
  // frames of the new screen is finished. A failed ASSERT in here leaves only this helper, not the
  // test that called it.
  void Settle() {
    ASSERT_TRUE(world.TickUntil([&] { return !M()->IsScreenChanging(); }, 600));
    world.Ticks(2);
  }
  // Requires the move to be accepted and returns with it finished. It suits setup steps; a test
  // that looks at a move while it is running calls `MoveScreen` or taps a button and settles by
  // itself.
  void Move(ScreenName n) {
    ASSERT_EQ(M()->MoveScreen(n), TransitionRequestResult::Accepted);
    Settle();
  }
  // Null when the view has no button of that name, so callers can assert on the result or on the
  // tap.
  engine::GameObject* ButtonObject(const char* name) {
    engine::Button* b = F()->View()->ButtonOf(name);
    return b ? b->gameObject() : nullptr;
  }
  // The footer as the player sees it: the menu button's on the other screens; on the home
  // screen (whose header has no menu) the home shows it itself.
  void ShowFooter() {
    // The home header is told apart by its model's type rather than by the screen name, because
    // that type decides whether the menu button works. On the other headers the button is a
    // toggle, so it is tapped only while the footer is hidden; a second tap would hide it again.
    HeaderPresenter* header = UIRootManager::HeaderOrNull();
    if (header && header->Model()->HeaderType() == HeaderSetting::HeaderTypeEnum::MyPage)
      F()->StartCoroutine(F()->ShowEnumerator(0.1f));
    else if (!F()->IsFooterActive())
      TapMenuButton();
    // 30 ticks are half a second at 60 per second, longer than the 0.1 s fade asked for above and
    // the 0.16 s of `ShowAlphaDuration`.
    world.Ticks(30);
    ASSERT_TRUE(F()->IsFooterActive());
  }
  // The header's menu button, which shows the footer or hides it.
  void TapMenuButton() {
    HeaderPresenter* header = UIRootManager::HeaderOrNull();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(engine::testing::Tap(header->View()->MenuButton));
  }
  engine::TestWorld world;
};

// Checks the table entry and the real tap for each move button. The tap proves the destination;
// the loading type is computed from the table in the way the presenter's `Move` describes.
TEST_F(FooterTest, ButtonsMoveToTheirScreensWithTheFootersLoadingType) {
  using B = NewFooterPresenter::Button;
  using L = LoadingConst::Type;
  struct Case {
    B button;
    const char* object;
    ScreenName from, to;
    L loading;
  };
  // The starting screens bring out both kinds of loading. Equipment from the friend screen gives
  // `Black`, the footer's own type away from home. Present from the same screen gives `None`, so
  // its entry has to name that type, and Investigation from the home screen gives `Black` where
  // the footer's own would be `None`.
  const Case cases[] = {
      {B::Home, "HomeButton", ScreenName::PresentBoxScreen, ScreenName::MyPageScreen, L::Black},
      {B::Character, "CharacterButton", ScreenName::MyPageScreen, ScreenName::CharacterTopScreen, L::None},
      {B::Equipment, "EquipmentButton", ScreenName::FriendScreen, ScreenName::EquipTopScreen, L::Black},
      {B::Present, "PresentButton", ScreenName::FriendScreen, ScreenName::PresentBoxScreen, L::None},
      {B::Friend, "FriendButton", ScreenName::PresentBoxScreen, ScreenName::FriendScreen, L::None},
      {B::Mission, "MissionButton", ScreenName::MyPageScreen, ScreenName::MissionScreen, L::None},
      {B::Setting, "SettingButton", ScreenName::FriendScreen, ScreenName::ConfigTopScreen, L::Black},
      {B::Investigation, "InvestigationButton", ScreenName::MyPageScreen, ScreenName::InvestigationTop, L::Black},
      {B::Shop, "ShopButton", ScreenName::MyPageScreen, ScreenName::CommonShopScreen, L::None},
      {B::Gacha, "GachaButton", ScreenName::FriendScreen, ScreenName::GachaScreen, L::Black},
      {B::Item, "ItemButton", ScreenName::MyPageScreen, ScreenName::BelongingsScreen, L::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ScreenNameText(c.to));
    // The start can be the screen already showing: the Present case ends on `PresentBoxScreen`,
    // where the Friend case begins. That move has to be accepted too.
    ASSERT_EQ(M()->MoveScreen(c.from, {.dispose = true}), TransitionRequestResult::Accepted);
    Settle();
    const auto& m = NewFooterPresenter::ButtonMoveTable().at(c.button);
    EXPECT_EQ(m.screen, c.to);
    // Read before the tap, while `c.from` is still the current screen, since the footer's own
    // loading type depends on where the player is.
    EXPECT_EQ(m.loading.value_or(NewFooterPresenter::GetTransitionLoadingType()), c.loading);
    ShowFooter();
    ASSERT_TRUE(engine::testing::Tap(ButtonObject(c.object)));
    Settle();
    EXPECT_EQ(M()->CurrentScreenName(), c.to);
  }
  // Tapping the button of the screen shown moves to a new instance of it.
  ScreenPresenterBase* before = M()->CurrentScreen();
  ShowFooter();
  ASSERT_TRUE(engine::testing::Tap(ButtonObject("ItemButton")));
  Settle();
  // Only the addresses are compared. `before` may point to a destroyed screen by now and must not
  // be dereferenced.
  EXPECT_NE(M()->CurrentScreen(), before);
}

// Covers the three ways the footer's visibility changes: the header's toggle, leaving a screen,
// and the home screen, which shows it through `DisplayFooterMenu`.
TEST_F(FooterTest, MenuButtonShowsAndHidesExceptOnTheHomeHeaderAndLeavingHidesIt) {
  Move(ScreenName::PresentBoxScreen);
  HeaderPresenter* header = UIRootManager::Instance()->GetHeaderPresenter();
  EXPECT_FALSE(F()->IsFooterActive());
  EXPECT_TRUE(engine::testing::Tap(header->View()->MenuButton));
  // 20 ticks are a third of a second, enough for the 0.16 s fade to end, so alpha can be compared
  // with exactly 1.
  world.Ticks(20);
  EXPECT_TRUE(F()->IsFooterActive());
  EXPECT_FLOAT_EQ(F()->Alpha(), 1.0f);
  EXPECT_TRUE(engine::testing::Tap(header->View()->MenuButton));
  world.Ticks(20);
  EXPECT_FALSE(F()->IsFooterActive());

  EXPECT_TRUE(engine::testing::Tap(header->View()->MenuButton));
  world.Ticks(20);
  Move(ScreenName::FriendScreen);  // the leaving screen hides it
  EXPECT_FALSE(F()->IsFooterActive());

  Move(ScreenName::MyPageScreen);
  EXPECT_TRUE(engine::testing::Tap(header->View()->MenuButton));  // the home screen drives the footer itself
  world.Ticks(20);
  EXPECT_FALSE(F()->IsFooterActive());
  // Takes effect within the call: the root is already on and the menu button's state already true
  // with no tick in between.
  UIRootManager::Instance()->DisplayFooterMenu(true);
  EXPECT_TRUE(F()->IsFooterActive());
  EXPECT_TRUE(header->Model()->IsMenuButtonOn());
}

// The present badge reacts inside the model's setter, so the checks on it need no tick. The
// mission mark depends on the screen shown and is checked across moves.
TEST_F(FooterTest, BadgesShowNinetyNinePlusAndTheMissionMarkOnlyOnTheHomeScreen) {
  NotiView* present = F()->PresentNoti();
  struct Case {
    int count;
    const char* text;
  };
  // 99 stays a plain number because only counts above 99 become "99+". The 5 after the 100 shows
  // that the text returns to a number once the count drops.
  for (Case c : {Case{99, "99"}, Case{100, "99+"}, Case{5, "5"}}) {
    F()->Model()->SetPresentNotiCount(c.count);
    EXPECT_EQ(present->Text(), c.text);
    EXPECT_TRUE(present->IsNotiActive());
  }
  // Without the plus option the same 100 is written out in full, past the model and straight on
  // the badge.
  present->SetNumber(100, false);
  EXPECT_EQ(present->Text(), "100");
  // A count of zero hides the badge instead of showing "0".
  F()->Model()->SetPresentNotiCount(0);
  EXPECT_FALSE(present->IsNotiActive());

  Move(ScreenName::MyPageScreen);
  F()->SetMissionNotiIconViewActive(true);
  // Leaving home turns the mark off even though it was set. It is then asked for again while away,
  // and after the return it has to be on.
  Move(ScreenName::PresentBoxScreen);
  EXPECT_FALSE(F()->IsMissionNotiIconViewActive());
  F()->SetMissionNotiIconViewActive(true);
  Move(ScreenName::MyPageScreen);
  EXPECT_TRUE(F()->IsMissionNotiIconViewActive());
}

}  // namespace

namespace {

// Each known link type is checked for its target, for whether the move counts as a back
// transition, and for whether the set-up hook runs with that type and the target screen.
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
  // Several types share a screen and differ in the set-up: 3 and 22 both open the gacha screen,
  // but only 3 calls the hook. 18 and 25 both open the shop with a set-up, so the type passed to
  // the hook is what tells them apart.
  const Case cases[] = {
      {1, S::CharacterTopScreen, false, false}, {3, S::GachaScreen, true, false},   {7, S::QuestStorySelectScreen, false, false},
      {13, S::MultiLobbyScreen, false, false},  {15, S::MyPageScreen, true, true},  {17, S::ConfigTopScreen, true, true},
      {18, S::CommonShopScreen, true, false},   {22, S::GachaScreen, false, false}, {24, S::InvestigationTop, false, false},
      {25, S::CommonShopScreen, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    // Cleared for each case so that the size below counts the calls of one link only. `multi` is
    // left to grow over the whole loop and is compared once after it.
    setUps.clear();
    ASSERT_EQ(ScreenSettingRepository::DisposeMoveScreenByLinkType(c.link), TransitionRequestResult::Accepted);
    // Asked between acceptance and `Settle`, so the answer concerns the move just started.
    EXPECT_EQ(M()->IsBackTransition(), c.back);
    Settle();
    EXPECT_EQ(M()->CurrentScreenName(), c.to);
    EXPECT_EQ(setUps.size(), c.setUp ? 1u : 0u);
    // The size check above does not stop the test when it fails, so the second condition keeps
    // `setUps[0]` from reading an empty vector.
    if (c.setUp && !setUps.empty()) {
      EXPECT_EQ(setUps[0], std::make_pair(c.link, c.to));
    }
  }
  // Only two of the ten cases report a multiplayer setting, first false and then true, in the
  // order of the table.
  EXPECT_EQ(multi, (std::vector<bool>{false, true}));
  // 0 and 26 lie just outside the range 1 to 25 that the table spans, and -1 covers negative
  // input. Each must be refused and logged with its number.
  for (int32_t bad : {0, 26, -1}) {
    EXPECT_EQ(ScreenSettingRepository::DisposeMoveScreenByLinkType(bad), TransitionRequestResult::Refused);
    EXPECT_TRUE(world.LogContains("unknown link type " + std::to_string(bad)));
  }
  // Type 16 depends on a request that must succeed first. With no request hook it is refused; once
  // the hook reports success within the call, the same type is accepted and leads to the shop.
  EXPECT_EQ(ScreenSettingRepository::DisposeMoveScreenByLinkType(16), TransitionRequestResult::Refused);
  ScreenSettingRepository::MypageTopRequestHook() = [](std::function<void(bool)> done) { done(true); };
  EXPECT_EQ(ScreenSettingRepository::DisposeMoveScreenByLinkType(16), TransitionRequestResult::Accepted);
  Settle();
  EXPECT_EQ(M()->CurrentScreenName(), S::CommonShopScreen);
}

}  // namespace

namespace {

using Raid = FooterRaidState;

// Changes the raid states between ticks and checks that the button, its neighbours, the AP icons
// and the pushes follow. The hooks read the locals by reference, so an edit to `raids` or `ap` is
// seen at the next tick.
TEST_F(FooterTest, RaidButtonFollowsTheHeldRaidEveryFrameWhileShown) {
  std::map<int32_t, Raid> raids = {{4, Raid{}}, {9, Raid{}}};
  std::vector<int32_t> selected;
  int startPushes = 0;
  std::vector<std::vector<int32_t>> openPushes;
  int32_t ap = 0;
  FooterServices& s = NewFooterPresenter::Services();
  s.raidEventIds = [] { return std::vector<int32_t>{4, 9}; };
  s.raidState = [&](int32_t id) { return raids[id]; };
  s.selectRaid = [&](int32_t id) { selected.push_back(id); };
  s.raidAp = [&] { return ap; };
  s.raidApFullRemainTime = [] { return int64_t{0}; };
  // Makes the notice ids traceable to their raid: raid 9 gives {90}.
  s.raidOpenIds = [](int32_t id) { return std::vector<int32_t>{id * 10}; };
  s.raidStartPush = [&] { ++startPushes; };
  s.raidOpenPush = [&](const std::vector<int32_t>& ids) { openPushes.push_back(ids); };
  Move(ScreenName::PresentBoxScreen);
  NewFooterView* v = F()->View();
  TapMenuButton();
  world.Ticks(3);
  // Neither raid is held yet, so the button is hidden and its neighbours sit in the layout without
  // a raid. The co-op position (58, 136) is compared again after the raid has ended.
  EXPECT_FALSE(v->IsRaidButtonShown());
  EXPECT_EQ(v->ButtonPosition("MultiButton"), (engine::Vector2{58, 136}));
  EXPECT_EQ(v->ButtonPosition("GuildButton"), (engine::Vector2{220, -251}));

  raids[9].Holding = true, raids[9].IsBattlePhase = true, raids[9].IsBattleOpen = true;
  // One hour ahead of the server's clock, so the battle time cannot run out during the test.
  raids[9].EndDateTime = ServerTimeUtility::GetCurrentUnixTime() + 3600;
  world.Ticks(3);
  EXPECT_EQ(F()->ShownRaidId(), 9);
  EXPECT_EQ(selected, (std::vector<int32_t>{9}));
  EXPECT_TRUE(v->IsRaidButtonShown());
  EXPECT_EQ(v->ButtonPosition("QuestButton"), (engine::Vector2{112, -173}));
  EXPECT_EQ(v->ButtonPosition("InvestigationButton"), (engine::Vector2{274, 256}));
  // Three frames have passed with the same state, yet each push was sent once: the footer reacts
  // to the raid's appearance, not to each frame on which it is held.
  EXPECT_EQ(startPushes, 1);
  EXPECT_EQ(openPushes, (std::vector<std::vector<int32_t>>{{90}}));
  EXPECT_EQ(v->ChangeMaterialType(), NewFooterView::RaidEventTextMaterialType::BattleTime);
  EXPECT_EQ(v->CoverRaidAp(), std::vector<bool>(6, true));  // AP 0: every cover shown
  ap = 6;
  // One frame is enough for the change from 0 to 6 AP to clear all six covers and switch the sixth
  // icon to its filled image.
  world.Ticks(1);
  EXPECT_EQ(v->CoverRaidAp(), std::vector<bool>(6, false));
  EXPECT_EQ(v->RaidApImages()[5], SpriteNameUtility::GetRaidApIconImage(true));
  EXPECT_FALSE(v->IsRaidApRecoveryShown());

  // In the result phase the raid is still held, so the button stays while its image gives way to
  // the limit text.
  raids[9].IsBattlePhase = false, raids[9].RaidPhase = Raid::Phase::Result;
  world.Ticks(2);
  EXPECT_FALSE(v->IsRaidImageShown());
  EXPECT_TRUE(v->IsRaidLimitTextShown());
  raids[9].IsBattlePhase = true;  // a new battle phase schedules the open notices again
  world.Ticks(1);
  EXPECT_EQ(openPushes.size(), 2u);
  // Assigning a fresh state clears `Holding` as well, so raid 9 is no longer a candidate; the
  // shown id returns to 0 and the buttons to their places without a raid.
  raids[9] = Raid{};
  raids[9].RaidPhase = Raid::Phase::End;
  world.Ticks(2);
  EXPECT_EQ(F()->ShownRaidId(), 0);
  EXPECT_FALSE(v->IsRaidButtonShown());
  EXPECT_EQ(v->ButtonPosition("MultiButton"), (engine::Vector2{58, 136}));

  // Holding and the battle phase are enough to be shown: raid 4 leaves `IsBattleOpen` false and
  // its end time at 0.
  raids[4].Holding = true, raids[4].IsBattlePhase = true;
  world.Ticks(2);
  EXPECT_EQ(F()->ShownRaidId(), 4);
  std::vector<int32_t> tutorials;
  // Ends the tutorial inside the call, so the move to the raid screen has already begun when the
  // tap returns, as the check without a tick shows.
  s.personalTutorial = [&](int32_t n, std::function<void()> ended) {
    tutorials.push_back(n);
    ended();
  };
  ShowFooter();
  ASSERT_TRUE(engine::testing::Tap(ButtonObject("RaidButton")));
  EXPECT_EQ(tutorials, (std::vector<int32_t>{NewFooterPresenter::kRaidMyPageTopTutorial}));
  EXPECT_TRUE(M()->IsScreenChanging());
  Settle();
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::RaidEventTopScreen);
}

// Three checks on the view: the shift of the layout when the home button goes, hiding a footer
// whose alpha is already 0, and the investigation lights for lists of different lengths.
TEST_F(FooterTest, HomeButtonOffsetHideOfAHiddenFooterAndLights) {
  Move(ScreenName::PresentBoxScreen);
  NewFooterView* v = F()->View();
  // A horizontal scale of 2 makes the gold line's correction differ from the background line's. To
  // lose 141 units on screen its own width must shrink by 141 / 2 = 70.5. The scale is set before
  // the starting widths are read.
  v->GoldLineRect()->SetLocalScale({2, 1, 1});
  const engine::Vector3 group = v->SubButtonGroupPosition();
  const float bg = v->BgLineWidth(), gold = v->GoldLineWidth();
  TapMenuButton();  // a titled header: the home button shows
  world.Ticks(30);
  EXPECT_TRUE(v->IsHomeButtonShown());
  EXPECT_FLOAT_EQ(v->SubButtonGroupPosition().x, group.x);
  EXPECT_EQ(v->UiRootPosition(), NewFooterView::kShowPosition);
  v->SetHomeButtonActive(false);
  // Without the home button the group and the right accessory move 141 units left and both lines
  // get shorter. Showing it again must restore the width exactly, so repeated switching does not
  // drift.
  EXPECT_FLOAT_EQ(v->SubButtonGroupPosition().x, group.x - 141);
  EXPECT_FLOAT_EQ(v->LineAccessoryRightPosition().x + 141, 0);
  EXPECT_FLOAT_EQ(v->BgLineWidth(), bg - 141);
  EXPECT_FLOAT_EQ(v->GoldLineWidth(), gold - 70.5f);
  v->SetHomeButtonActive(true);
  EXPECT_FLOAT_EQ(v->BgLineWidth(), bg);

  F()->SetFooterActive(false);
  v->SetRootActive(true);  // alpha 0 with the root on: a hide leaves the root as it is
  F()->StartCoroutine(F()->HideEnumerator());
  world.Ticks(30);
  EXPECT_TRUE(v->Root()->activeSelf());

  const std::string lock = SpriteNameUtility::GetInvestigationLightImage(3);
  struct Case {
    std::optional<std::vector<int32_t>> statuses;
    std::vector<std::string> lights;
  };
  // There are three lights whatever the list holds. A null info or an empty list gives three
  // `lock` images, {1, 2} leaves the third as `lock`, and of {0, 1, 2, 1} the fourth status is
  // dropped.
  const Case cases[] = {
      {std::nullopt, {lock, lock, lock}},
      {std::vector<int32_t>{}, {lock, lock, lock}},
      {std::vector<int32_t>{1, 2},
       {SpriteNameUtility::GetInvestigationLightImage(1), SpriteNameUtility::GetInvestigationLightImage(2), lock}},
      {std::vector<int32_t>{0, 1, 2, 1},
       {SpriteNameUtility::GetInvestigationLightImage(0), SpriteNameUtility::GetInvestigationLightImage(1),
        SpriteNameUtility::GetInvestigationLightImage(2)}},
  };
  for (const Case& c : cases) {
    FooterInvestigationInfo info;
    if (c.statuses) info.InvestigationStatusList = *c.statuses;
    // The missing list is passed as a null pointer, which is a different path from an info whose
    // list is empty; both must end in the same lights.
    F()->SetInvestigaitonInfo(c.statuses ? &info : nullptr);
    EXPECT_EQ(v->InvestigationLights(), c.lights);
  }
  EXPECT_TRUE(world.LogContains("investigation status list is empty"));
}

// The view asks `ValuesSource` for its values, so the test edits `values` and then either calls a
// setter or ticks, depending on which part refreshes by itself.
TEST_F(FooterTest, BannersBubbleAndRookieCounterFollowTheQuestMessages) {
  Move(ScreenName::PresentBoxScreen);
  NewFooterView* v = F()->View();
  const int64_t now = ServerTimeUtility::GetCurrentUnixTime();
  FooterViewValues values;
  // The third number is the end time. The entry with 6 is still running, but it comes after the
  // ended one with 5, and the entry of another type stands between them.
  values.questMessages = {{31, 5, now - 10}, {22, 0, now + 7200}, {31, 6, now + 600}};
  // 93907 seconds, which the counter must show as "26:5:7": hours go past 24 without turning into
  // days, and the parts are not padded with zeros.
  values.staminaBonusRemainSeconds = 26 * 3600 + 5 * 60 + 7;
  NewFooterView::ValuesSource() = [&] { return std::optional<FooterViewValues>(values); };
  std::vector<std::pair<int32_t, bool>> marathon;
  NewFooterView::MarathonEventTopHook() = [&](int32_t id, bool fromBanner) { marathon.emplace_back(id, fromBanner); };
  // Loads its own pattern so the expected label depends only on the three numbers, not on the
  // wording of the game's table.
  Localization::LoadTable("Japanese", "Key,Japanese\nFooterStaminaBonusCountDown,{0}:{1}:{2}\n");
  // The first marathon entry has ended: the bubble hides though a later one exists.
  v->SetEventInfo();
  EXPECT_FALSE(v->IsEventBubbleShown());
  // With the ended entry gone, the one with 6 is the first of its type, although the entry of type
  // 22 now leads the list. Its 6 then appears in the logo path and in the id given to the event
  // hook.
  values.questMessages.erase(values.questMessages.begin());
  v->SetEventInfo();
  EXPECT_TRUE(v->IsEventBubbleShown());
  EXPECT_EQ(v->EventLogoImage(), ResourcePathUtility::GetExtraQuestMarathonEventLogoPath(6));
  ShowFooter();
  ASSERT_TRUE(engine::testing::Tap(ButtonObject("EventSpeechBubbles")));
  // the bubble is a banner: the event top's back leads home
  EXPECT_EQ(marathon, (std::vector<std::pair<int32_t, bool>>{{6, true}}));
  v->SetStrengthenQuestText();
  EXPECT_TRUE(v->IsStrengthenQuestShown());
  // The rookie counter is refreshed by the frame update, so it needs a tick, unlike the bubble and
  // the strengthen text, which their setters change at once.
  world.Ticks(1);
  EXPECT_TRUE(v->IsStaminaBonusShown());
  EXPECT_EQ(v->StaminaBonusForRookieContDownTimeLabel(), "26:5:7");
  values.isTutorial = true;
  world.Ticks(1);
  EXPECT_FALSE(v->IsStaminaBonusShown());
}

// Keeps the callbacks given to the popups and the tutorial in locals, and calls them later as the
// player's choices. That lets the test look at the state between opening a popup and choosing from
// it.
TEST_F(FooterTest, NoticeQuestAndCoopEntries) {
  FooterServices& s = NewFooterPresenter::Services();
  FooterPlayerValues player;
  // Equal times are the edge case: an update at the very moment of the last opening still counts
  // as new.
  player.InformationUpdateTime = 100, player.LastOpenNoticePopupUnixTime = 100;
  s.playerValues = [&] { return std::optional<FooterPlayerValues>(player); };
  s.tutorialStep = [] { return 1000; };
  std::vector<std::string> pages;
  std::vector<int32_t> opened;
  s.openWebView = [&](const std::string& t, const std::string& url) { pages.push_back(t + "|" + url); };
  s.informationTopUrl = [] { return std::string("https://notice.example/top"); };
  s.noticeOpened = [&](int32_t t) { opened.push_back(t); };
  std::vector<std::pair<bool, int32_t>> stages;
  s.questStage = [&](bool multi, int32_t type) { stages.push_back({multi, type}); };
  std::function<void()> story, single, treasure, create, join;
  s.openQuestChoice = [&](auto a, auto b, auto c) { story = a, single = b, treasure = c; };
  s.openMultiChoice = [&](auto a, auto b) { create = a, join = b; };
  std::function<void()> tutorialEnded;
  s.personalTutorial = [&](int32_t, std::function<void()> ended) { tutorialEnded = ended; };
  Move(ScreenName::PresentBoxScreen);

  F()->SetInformationNotiActive();  // updated at or after the last opening: "new"
  EXPECT_TRUE(F()->Model()->IsNotiActive.Value());
  ShowFooter();
  ASSERT_TRUE(engine::testing::Tap(ButtonObject("NoticeButton")));
  EXPECT_EQ(pages,
            (std::vector<std::string>{Localization::Get(NewFooterPresenter::kNoticeTitleKey) + "|https://notice.example/top"}));
  ASSERT_EQ(opened.size(), 1u);
  // The tap itself clears the mark. `player` still holds 100 and 100, so evaluating it again would
  // have turned the mark back on.
  EXPECT_FALSE(F()->Model()->IsNotiActive.Value());

  ASSERT_EQ(M()->MoveScreen(ScreenName::QuestStorySelectScreen, {.dispose = true}), TransitionRequestResult::Accepted);
  Settle();
  ShowFooter();
  ASSERT_TRUE(engine::testing::Tap(ButtonObject("QuestButton")));
  story();  // the story select screen is showing: only the footer hides
  world.Ticks(30);
  EXPECT_FALSE(M()->IsScreenChanging());
  EXPECT_FALSE(F()->IsFooterActive());
  // Choosing the story while its screen is showing does not touch the quest stage, so the first
  // recorded stage comes from `single` below.
  EXPECT_TRUE(stages.empty());
  single();
  Settle();
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::ExtraQuestTopScreen);

  ShowFooter();
  ASSERT_TRUE(engine::testing::Tap(ButtonObject("MultiButton")));
  world.Ticks(3);
  EXPECT_FALSE(join);  // the popup waits for the tutorial
  tutorialEnded();
  world.Ticks(2);
  // Fatal on purpose, since calling an empty `std::function` throws.
  ASSERT_TRUE(join);
  join();
  Settle();
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::MultiLobbyScreen);
  // The single quest stored (false, 0), no multiplayer and no player type; joining a room stored
  // (true, 2), the guest.
  EXPECT_EQ(stages, (std::vector<std::pair<bool, int32_t>>{{false, 0}, {true, 2}}));

  // Step 910 is `kPartyUpdateStep`, at which the tap on the character button also advances the
  // tutorial, exactly once.
  s.tutorialStep = [] { return 910; };
  int events = 0;
  s.tutorialEvent = [&] { ++events; };
  ShowFooter();
  ASSERT_TRUE(engine::testing::Tap(ButtonObject("CharacterButton")));
  Settle();
  EXPECT_EQ(events, 1);
  // Same player values as in the first check, where the mark came on; only the tutorial step
  // differs, and any step below 1000 counts as being in the tutorial.
  F()->SetInformationNotiActive();
  EXPECT_FALSE(F()->Model()->IsNotiActive.Value());  // in the tutorial
}

}  // namespace

namespace {

// Uses a bare badge without a number text, so only the two rectangles drive it. Both are assigned
// before the first tick, when the light takes its first width.
TEST(NotiViewPulse, TheLightRestartsItsPulseOnlyWhenTheBackgroundWidthChanges) {
  engine::TestWorld world;
  engine::GameObject* root = engine::GameObject::CreateUI("Noti");
  auto* noti = root->AddComponent<NotiView>();
  noti->_backgroundImage = engine::GameObject::CreateUI("Bg", root->transform())->rectTransform();
  noti->_backgroundLightImage = engine::GameObject::CreateUI("Light", root->transform())->rectTransform();
  noti->_backgroundImage->SetSizeDelta({60, 40});
  noti->_backgroundLightImage->SetSizeDelta({10, 44});
  world.Ticks(5);
  // Five frames at an unchanged width start one pulse. The light's width becomes 60 + 25 = 85 and
  // its height of 44 is left alone.
  EXPECT_EQ(noti->PulseStarts(), 1);
  EXPECT_EQ(noti->_backgroundLightImage->sizeDelta(), (engine::Vector2{85, 44}));
  world.Ticks(20);  // half a pulse: the light shrinks towards 1 - 6 / 60
  const float x = noti->_backgroundLightImage->localScale().x;
  EXPECT_LT(x, 1.0f);
  EXPECT_GE(x, 0.9f);
  EXPECT_EQ(noti->PulseStarts(), 1);
  noti->_backgroundImage->SetSizeDelta({80, 40});  // a longer text
  world.Ticks(1);
  // One frame after the change the pulse has restarted and the light is 80 + 25 = 105 wide.
  EXPECT_EQ(noti->PulseStarts(), 2);
  EXPECT_EQ(noti->_backgroundLightImage->sizeDelta(), (engine::Vector2{105, 44}));
}

}  // namespace

namespace {

// Taps reach the footer's handlers through the event system, as a player's would.
class ScreensFooterButtons : public FooterTest {};

// Repeats the moves with pointer taps that the event system has to route to the button, so a
// button covered by another graphic fails here.
TEST_F(ScreensFooterButtons, TappingAMoveButtonMovesToItsScreen) {
  struct Case {
    const char* button;
    ScreenName to;
  };
  const Case cases[] = {
      {"HomeButton", ScreenName::MyPageScreen},        {"CharacterButton", ScreenName::CharacterTopScreen},
      {"EquipmentButton", ScreenName::EquipTopScreen}, {"PresentButton", ScreenName::PresentBoxScreen},
      {"FriendButton", ScreenName::FriendScreen},      {"MissionButton", ScreenName::MissionScreen},
      {"SettingButton", ScreenName::ConfigTopScreen},  {"InvestigationButton", ScreenName::InvestigationTop},
      {"ShopButton", ScreenName::CommonShopScreen},    {"GachaButton", ScreenName::GachaScreen},
      {"ItemButton", ScreenName::BelongingsScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // From a screen that is none of the targets, so every tap is a real move.
    Move(ScreenName::ExtraQuestTopScreen);
    ShowFooter();
    engine::GameObject* button = ButtonObject(c.button);
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<engine::Image>(), nullptr);
    ASSERT_TRUE(engine::InputSimulator::Tap(button));
    Settle();
    EXPECT_EQ(M()->CurrentScreenName(), c.to);
  }
}

// Checks that the four buttons outside the move table reach their own entries. The quest popup
// opens within the tap, while the co-op popup comes from a coroutine and needs a few ticks even
// though the tutorial ends at once.
TEST_F(ScreensFooterButtons, QuestCoopNoticeAndGuildTapsReachTheirEntries) {
  FooterServices& s = NewFooterPresenter::Services();
  s.tutorialStep = [] { return 1000; };
  int questChoices = 0, multiChoices = 0, pages = 0, guild = 0;
  s.openQuestChoice = [&](auto, auto, auto) { ++questChoices; };
  s.openMultiChoice = [&](auto, auto) { ++multiChoices; };
  s.personalTutorial = [](int32_t, std::function<void()> ended) { ended(); };
  s.openWebView = [&](const std::string&, const std::string&) { ++pages; };
  NewFooterPresenter::GuildButtonHook() = [&] { ++guild; };
  Move(ScreenName::PresentBoxScreen);
  ShowFooter();

  ASSERT_TRUE(engine::InputSimulator::Tap(ButtonObject("QuestButton")));
  EXPECT_EQ(questChoices, 1);
  ASSERT_TRUE(engine::InputSimulator::Tap(ButtonObject("MultiButton")));
  world.Ticks(3);
  EXPECT_EQ(multiChoices, 1);
  // Neither the player's values nor the page address is installed here, and the page is still
  // opened.
  ASSERT_TRUE(engine::InputSimulator::Tap(ButtonObject("NoticeButton")));
  EXPECT_EQ(pages, 1);
  ASSERT_TRUE(engine::InputSimulator::Tap(ButtonObject("GuildButton")));
  EXPECT_EQ(guild, 1);

  // A locked guild button takes no tap.
  F()->SetGuildButtonActive(false);
  // The tap's own result is ignored; the unchanged count is what shows that nothing reached the
  // handler.
  engine::InputSimulator::Tap(ButtonObject("GuildButton"));
  EXPECT_EQ(guild, 1);
  EXPECT_FALSE(M()->IsScreenChanging());
}

// Taps one fixed screen point in four situations: under a modal, under a popup, with the footer
// hidden and with it shown again.
TEST_F(ScreensFooterButtons, AHiddenFooterOrAnOpenModalTakesNoTap) {
  FooterServices& s = NewFooterPresenter::Services();
  int questChoices = 0;
  s.openQuestChoice = [&](auto, auto, auto) { ++questChoices; };
  Move(ScreenName::PresentBoxScreen);
  ShowFooter();
  engine::GameObject* quest = ButtonObject("QuestButton");
  engine::Vector2 point;
  // Taken while the button is visible, because the later taps must hit the same place even when
  // the button is hidden or covered.
  ASSERT_TRUE(engine::InputSimulator::ScreenPointOf(quest, point));

  UIRootManager::Instance()->SetActiveModal(true);
  engine::InputSimulator::Tap(point.x, point.y);
  EXPECT_EQ(questChoices, 0);
  // A popup command queue keeps the layer on while its popups play: a popup, drawn by the UI
  // camera on the popups' layer, still takes the tap at the same point.
  {
    engine::GameObject* popup = engine::GameObject::CreateUI("QueuedPopup");
    auto* canvas = popup->AddComponent<engine::Canvas>();
    canvas->SetSortingLayerName("Popup");
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(UIRootManager::Instance()->UICamera());
    popup->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* ok = engine::GameObject::CreateUI("OkButton", popup->transform());
    // The popup's button fills the whole popup, so it lies under `point` wherever the quest button
    // happens to be.
    engine::RectTransformUtility::StretchToParent(ok->rectTransform());
    ok->AddComponent<engine::Image>();
    int oks = 0;
    ok->AddComponent<LudraButton>()->AddClickListener([&oks] { ++oks; });
    world.Ticks(1);
    engine::InputSimulator::Tap(point.x, point.y);
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(questChoices, 0);
    // Destroyed at once, before `oks` goes out of scope, since its listener refers to that local,
    // and so that it no longer covers the point for the taps below.
    engine::Object::DestroyImmediate(popup);
  }
  UIRootManager::Instance()->SetActiveModal(false);

  TapMenuButton();
  world.Ticks(30);
  ASSERT_FALSE(F()->IsFooterActive());
  engine::InputSimulator::Tap(point.x, point.y);
  EXPECT_EQ(questChoices, 0);

  ShowFooter();
  // The same point now reaches the button, which shows that the zero counts above came from the
  // blocked state and not from a wrong position.
  engine::InputSimulator::Tap(point.x, point.y);
  EXPECT_EQ(questChoices, 1);
}

}  // namespace

// The glint swings the image's own copy of its material between 0 and the end value after the
// delay; the material the image had before (shared with other graphics) keeps no value.
TEST(FooterMirrorFade, TheImagesOwnMaterialSwingsFromZeroToTheEndAndBack) {
  // The ticks below run at 60 per second, and the arguments are the end value 0.8, 1 s for one way
  // and a delay of 0.5 s.
  engine::TestWorld world;
  auto* view = engine::GameObject::Create("Footer")->AddComponent<NewFooterView>();
  auto* image = engine::GameObject::CreateUI("Glint")->AddComponent<engine::Image>();
  // Kept in a shared pointer so that the earlier material can still be inspected after the image
  // has switched to its own copy.
  std::shared_ptr<engine::Material> shared = image->material();
  view->SetBattleButtonMirrorFade(image, 0.8f, 1.0f, 0.5f);
  std::shared_ptr<engine::Material> own = image->material();
  ASSERT_NE(own, shared);
  auto fade = [&] { return own->GetFloat("_Brightness_Fade"); };
  // 27 ticks are 0.45 s, just short of the delay, so the value is still 0.
  world.Ticks(27);  // within the delay
  EXPECT_FLOAT_EQ(fade(), 0.0f);
  // 60 ticks in all: 1 s minus the delay leaves half of the 1 s rise, and half of 0.8 is 0.4. The
  // tolerance of 0.06 allows for a few frames of difference in when the swing starts.
  world.Ticks(33);  // half of the way up
  EXPECT_NEAR(fade(), 0.4f, 0.06f);
  world.Ticks(30);  // at the end value
  EXPECT_NEAR(fade(), 0.8f, 0.06f);
  world.Ticks(30);  // half of the way back down
  EXPECT_NEAR(fade(), 0.4f, 0.06f);
  EXPECT_FALSE(shared->HasProperty("_Brightness_Fade"));
}
