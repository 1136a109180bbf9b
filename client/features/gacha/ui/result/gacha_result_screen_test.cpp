// The gacha result screen frame-stepped on a logged-in client: the badges of each drawn item, the
// draw-again button (none for a daily gacha, the discount panel filled either way), the counter of
// what the draw used, the fixed-count appeal, and the follow-up popups queued once per draw.
#include "client/features/gacha/ui/result/gacha_result_screen.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popups/reward_popup_services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "client/core/log/localization.h"
#include "client/data/master/tables/config.records.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/gacha/gacha_install.h"
#include "client/features/gacha/rules/gacha_utility.h"
#include "client/features/gacha/ui/popups/gacha_bonus_get_popup.h"
#include "client/features/gacha/ui/screen/gacha_screen.h"
#include "client/protocol/clients/testing/login_scenario.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/common/equipment/equip_hand_over.h"
#include "client/screens/common/gacha/gacha_result_model.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/ui_query.h"
#include "testserver/endpoint_answers.h"
#include "tools/content/content_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test processes running side by side apart, while every call
// within one process gives the same path, so the files written for the server and the folder
// handed over at tear-down agree.
fs::path GachaResultRoot() { return fs::temp_directory_path() / ("gacha-result-" + std::to_string(::getpid())); }

// These rows are used twice, written to disk for the test server and passed to the client's login,
// so both sides know the same ids. The tests lean on the rarities: 2001 is a four-star unit, 2005
// and 2006 are five-star, and 101 is the one piece of equipment.
std::vector<mdbuild::MasterTable> GachaResultTables() {
  using master_testing::TableOf;
  return {TableOf<MasterEquipment>({{{"equipment_id", "101"}, {"name", "Sword"}, {"type", "1"}, {"rarity", "3"}}}),
          TableOf<MasterUnit>(
              {{{"unit_id", "2001"}, {"name", "Aria"}, {"character_id", "20"}, {"variation_id", "2001"}, {"rarity", "4"}},
               {{"unit_id", "2005"}, {"name", "Vela"}, {"character_id", "21"}, {"variation_id", "2005"}, {"rarity", "5"}},
               {{"unit_id", "2006"}, {"name", "Rune"}, {"character_id", "22"}, {"variation_id", "2006"}, {"rarity", "5"}}}),
          // The review is asked for after a five-star character on every platform.
          TableOf<MasterReviewLead>({{{"review_lead_id", "3"}, {"os_type", "3"}}})};
}

// Called in the argument of the base class constructor, so the folder, the tables and the login
// answer exist before the scenario that reads them is built. The step goes into the answer twice,
// at the top level and inside the player info.
testserver::ServerOptions GachaResultOptions(int32_t tutorialStep) {
  fs::create_directories(GachaResultRoot());
  content::WriteServerTables(GachaResultTables(), GachaResultRoot().string());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement. The
  // amounts return in the counter test: 50 paid and 1320 free stones show as "1,370", the friend
  // points as "1,500", the tickets as "2". The three copies of equipment 101 have levels 5, 2 and
  // 2, which makes "b" the first of the lowest.
  std::ofstream(GachaResultRoot() / "login.json") << R"({"TutorialStep":)" << tutorialStep << R"(,"PlayerInfo":{"TutorialStep":)"
                                                  << tutorialStep << R"(,"FriendPoint":1500},"StoneInfo":{"Paid":50,"Free":1320},
            "GachaTicketList":[{"GachaTicketId":1,"Count":2}],"PartyList":[],"EquipmentList":[
              {"PlayerEquipmentId":"a","EquipmentId":101,"Level":5,"Exp":0,"LimitBreak":1,"ProtectFlg":0,"GetTime":1},
              {"PlayerEquipmentId":"b","EquipmentId":101,"Level":2,"Exp":0,"LimitBreak":1,"ProtectFlg":0,"GetTime":2},
              {"PlayerEquipmentId":"c","EquipmentId":101,"Level":2,"Exp":0,"LimitBreak":1,"ProtectFlg":0,"GetTime":3}]})";
  testserver::ServerOptions o;
  o.root = GachaResultRoot().string();
  return o;
}

// The information screen as its receiver: what the result screen handed over.
class GachaResultRecordingEquipInfo : public LudraScreenPresenter, public IEquipInformationReceiver {
 public:
  ScreenName GetScreenName() const override { return ScreenName::EquipInfoScreen; }
  // Keeps the equipment alive through the shared pointer, but takes just the size from the list,
  // whose pointer is not kept. A null list counts as 0.
  void SetPlayerEquipDataModel(std::shared_ptr<EquipmentInfoModel> equipment, const EquipmentModelList* list) override {
    shown = std::move(equipment);
    listSize = list ? list->size() : 0;
  }
  void SetEquipChangeEnabled(bool enabled) override { changeEnabled = enabled; }
  void SetProtectIconActive(bool active) override { protectIcon = active; }
  void SetBackScreenSelectSaveData(std::any) override {}
  std::shared_ptr<EquipmentInfoModel> shown;
  size_t listSize = 0;
  // Both start as true so that a later false proves the result screen really called the setters.
  // Starting at false, the checks would pass without any call.
  bool changeEnabled = true, protectIcon = true;
};

// Builds one copy of an item that earns no badge and no follow-up by itself, unless it is a
// five-star character. A test then sets the single field it is about. Type 2 is a character, type
// 3 equipment, and type 4 serves as a kind with no information screen.
GachaItemInfo GachaResultItem(int32_t type, int32_t id) {
  // A server sends 0 for every flag it does not set.
  GachaItemInfo i{};
  i.UnitLimitBreakCrystalId = i.TotalBeforeOverDriveLevel = i.TotalUpOverDriveLevel = i.TotalBeforeLuck = i.TotalUpLuck = 0;
  i.IsSpecialFrame = 0;
  i.ItemType = type;
  i.ItemId = id;
  i.Count = 1;
  return i;
}

// The discount fields mean one left out of three, so two are used and the panel is expected to
// light two of its three counters. In these tests option 0 is a plain gacha, 1 a daily one and 2 a
// step-up.
GachaButtonInfo GachaResultButton(int32_t option, int32_t consumeType) {
  GachaButtonInfo b{};
  b.GachaId = 110;
  b.Option = option;
  b.OneTapSummonTimes = 10;
  b.ConsumeType = consumeType;
  b.ConsumeValue = 300;
  b.DiscountNumber = 1;
  b.DiscountTotalNumber = 3;
  return b;
}

// Runs the real screen on a client logged in to the test server. A test fills the result store,
// moves to the screen and ticks the world until the move has ended, then reads the presenter and
// its widgets directly.
class GachaResultTest : public testing_support::LoginScenario {
 protected:
  // The tutorial fixtures below pass an earlier step, which reaches the client through the login
  // answer and changes what the same screen shows.
  explicit GachaResultTest(int32_t tutorialStep = 1000) : LoginScenario(GachaResultOptions(tutorialStep)) {}
  std::unique_ptr<engine::TestWorld> MakeWorld() override { return std::make_unique<Zel::UI::testing::GameWorld>(); }
  // The server gets its answers before the client starts, since the login below already sends
  // requests. A failed login ends this function and gtest then skips the test body, so no test
  // runs on a client that is not logged in.
  void SetUp() override {
    testserver::InstallEndpointAnswers(server);
    ClientScenario::SetUp();
    ASSERT_TRUE(LogIn(GachaResultTables()));
    // The text holds plain placeholders without any markup. The size tags that the badge test
    // expects around both numbers are therefore added by the screen and not by the translation.
    Localization::LoadTable("English", "Key,English\nGachaResult_FixedDrawAppeal,{0} draws: rarity {1} for sure\n");
    InstallGacha();
    world->Tick();
  }
  // The result store is a singleton that outlives the test. Without this reset the next test would
  // start with this one's draw and its mark that the popups were queued.
  void TearDown() override {
    GachaResultModel::Instance() = GachaResultModel();
    TearDownLoggedIn(GachaResultRoot());
  }
  // Saves a draw as the gacha screen would leave it and enters the result screen. `button` is the
  // one the draw was made with, while the draw-again button comes from the response's own
  // RetryButtonInfo. Callers check the result for null, because the cast fails as long as another
  // screen is current.
  GachaResultScreenPresenter* Enter(const ResponseGachaSummon& response, GachaButtonInfo button) {
    GachaInfo gacha{};
    gacha.SeriesId = 7;
    GachaResultModel::Instance().Save(std::make_shared<const GachaInfoModel>(gacha),
                                      std::make_shared<const GachaButtonInfoModel>(button, 7), response);
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GachaResultScreen, {.dispose = true});
    GachaResultScreenPresenter* screen = nullptr;
    // Being the current screen is not enough: the move must also have ended, as the screen still
    // does part of its work in the steps around the move. The pointer is looked up again on each
    // pass.
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<GachaResultScreenPresenter*>(m->CurrentScreen());
      return screen && !m->IsScreenChanging();
    });
    return screen;
  }
};

// Gives every item one cause for a badge and checks all five badges on all five icons, so a badge
// that also reacts to a neighbouring field is caught as well as one that stays hidden.
TEST_F(GachaResultTest, GachaResultBadgesOfEachItem) {
  ResponseGachaSummon r{};
  std::vector<GachaItemInfo> items(5, GachaResultItem(3, 101));
  items[0].IsNew = 1;
  items[1] = GachaResultItem(2, 2001);
  // The levels before and gained are both set, here 1 and 2. The gain makes the badge, and it also
  // queues the one help page counted at the end.
  items[1].TotalBeforeOverDriveLevel = 1, items[1].TotalUpOverDriveLevel = 2;
  items[2].TotalBeforeLuck = 3, items[2].TotalUpLuck = 4;  // not new, still the luck badge
  items[3].UnitLimitBreakCrystalId = 9;
  items[4].IsSpecialFrame = 1;
  r.GachaResult = items;
  r.RetryButtonInfo = GachaResultButton(0, 1);
  // The count fills the first placeholder of the appeal line and the rarity the second, giving "10
  // draws: rarity 5 for sure" once the size tags are left out.
  r.FixedCount = 10, r.FixedNumber = 5;
  auto* screen = Enter(r, GachaResultButton(0, 1));
  ASSERT_NE(screen, nullptr);
  // Fatal on purpose, because the loop below indexes five icons.
  ASSERT_EQ(screen->Icons().size(), 5u);
  struct Expect {
    bool isNew, overdrive, luck, crystal, special;
  } expect[] = {{true, false, false, false, false},
                {false, true, false, false, false},
                {false, false, true, false, false},
                {false, false, false, true, false},
                {false, false, false, false, true}};
  for (size_t i = 0; i < 5; ++i) {
    const GachaResultItemIcon& icon = *screen->Icons()[i];
    ASSERT_TRUE(icon.badges) << i;
    EXPECT_EQ(icon.badges->_newText->gameObject()->activeSelf(), expect[i].isNew) << i;
    EXPECT_EQ(icon.badges->_overdriveLevelUpText->gameObject()->activeSelf(), expect[i].overdrive) << i;
    EXPECT_EQ(icon.badges->_luckRoot->activeSelf(), expect[i].luck) << i;
    EXPECT_EQ(icon.badges->_obtainCrystalText->gameObject()->activeSelf(), expect[i].crystal) << i;
    // Unlike the badges, which are always there and get switched on or off, the special frame is a
    // reference that stays empty on an icon without one. So the check is on the reference and not
    // on an active state.
    EXPECT_EQ(static_cast<bool>(icon.specialFrame), expect[i].special) << i;
  }
  EXPECT_EQ(screen->Icons()[1]->nameText->text(), "Aria");
  // Siblings are drawn in index order, so index 0 puts the frame under the rest of the icon. Added
  // last without being moved, it would cover the name and the button.
  EXPECT_EQ(screen->Icons()[4]->specialFrame->transform()->GetSiblingIndex(), 0) << "behind the icon";
  EXPECT_EQ(screen->ScreenView()->_fixedDrawAppealText->text(), "<size=40>10</size> draws: rarity <size=40>5</size> for sure");
  // The overdrive level up queues its help page; the store remembers the popups were queued.
  EXPECT_EQ(screen->QueuedPopupCount(), 1u);
  EXPECT_TRUE(GachaResultModel::Instance().IsOpenGachaResultPopup);
}

// Runs five draws through one login and enters the screen anew for each. The counter follows what
// the draw consumes and the button follows the option, so the daily row has no button but still
// shows the stones.
TEST_F(GachaResultTest, GachaResultDrawAgainButtonAndCounterByCost) {
  struct Case {
    const char* what;
    int32_t option, consumeType;
    bool button;
    GachaCurrencyCounterKind counter;
    std::string shown;
    // Defaults to false, so a row has to name it just where the step panel is expected.
    bool stepPanel = false;
  } cases[] = {
      {"stones", 0, 1, true, GachaCurrencyCounterKind::Stone, "1,370"},
      {"a daily gacha: no button", 1, 2, false, GachaCurrencyCounterKind::Stone, "1,370"},
      {"friend points", 0, 20, true, GachaCurrencyCounterKind::FriendPoint, "1,500"},
      {"bronze tickets", 0, 10, true, GachaCurrencyCounterKind::GachaTicket, "2"},
      {"a step-up with an appeal line: the step panel", 2, 1, true, GachaCurrencyCounterKind::Stone, "1,370", true},
  };
  for (const Case& c : cases) {
    ResponseGachaSummon r{};
    r.GachaResult = std::vector<GachaItemInfo>{GachaResultItem(3, 101)};
    r.RetryButtonInfo = GachaResultButton(c.option, c.consumeType);
    // Step and appeal text are set in every row, also where no step panel may appear. This shows
    // that the option decides about the panel, not the mere presence of the text.
    r.RetryButtonInfo->Step = 2;
    r.RetryButtonInfo->AppealText = std::string("SSR up");
    auto* screen = Enter(r, GachaResultButton(c.option, c.consumeType));
    ASSERT_NE(screen, nullptr) << c.what;
    EXPECT_EQ(screen->_stepStateView->gameObject()->activeSelf(), c.stepPanel) << c.what;
    if (c.stepPanel) {
      EXPECT_EQ(screen->_stepStateView->_appealLabel->text(), "SSR up");
    }
    EXPECT_EQ(screen->RetryButton() != nullptr, c.button) << c.what;
    // One of three discounts left: the panel shows three counters, the two used lit.
    DiscountInfoView* panel = screen->ScreenView()->_discountInfoView.get();
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << c.what;
    std::vector<bool> lights;
    // Collects the lights from left to right. With 1 of 3 left, 3 - 1 = 2 are used, which gives
    // true, true, false.
    for (const auto& counter : panel->Counters()) lights.push_back(counter->IsLightActive());
    EXPECT_EQ(lights, (std::vector<bool>{true, true, false})) << c.what;
    EXPECT_EQ(screen->ShownCounter(), c.counter) << c.what;
    auto* v = screen->ScreenView();
    engine::GameObject* counter = nullptr;
    engine::Text* text = nullptr;
    if (c.counter == GachaCurrencyCounterKind::Stone)
      counter = v->HavingStone->gameObject(), text = v->HavingStone->view->stoneNumText.get();
    if (c.counter == GachaCurrencyCounterKind::FriendPoint)
      counter = v->HavingFriendPoint->gameObject(), text = v->HavingFriendPoint->view->friendPointText.get();
    if (c.counter == GachaCurrencyCounterKind::GachaTicket)
      counter = v->HavingGachaTicket->gameObject(), text = v->HavingGachaTicket->view->havingTicketNumText.get();
    // Also stops a row whose counter kind matches none of the three branches above, before the
    // null pointers are used.
    ASSERT_TRUE(counter && text) << c.what;
    EXPECT_TRUE(counter->activeSelf()) << c.what;
    // Adds up the active flags as 0 or 1. Checking the expected counter alone would miss a second
    // one left visible beside it.
    int shown = 0;
    for (engine::Component* p :
         {static_cast<engine::Component*>(v->HavingStone.get()), static_cast<engine::Component*>(v->HavingFriendPoint.get()),
          static_cast<engine::Component*>(v->HavingGachaTicket.get())})
      shown += p->gameObject()->activeSelf();
    EXPECT_EQ(shown, 1) << c.what;
    EXPECT_EQ(text->text(), c.shown) << c.what;
    EXPECT_EQ(screen->ScreenView()->_fixedDrawAppealText->text(), "") << "no fixed count";
    // The icons and the draw-again button are made at run time, so the back button has to end up
    // behind them in sibling order. With four children its index must be 3, and it is then drawn
    // on top.
    EXPECT_EQ(screen->ScreenView()->BackButton->transform()->GetSiblingIndex(),
              screen->ScreenView()->BackButton->transform()->parent()->childCount() - 1)
        << "the back button last";
  }
}

// The draw has an overdrive gain from 0 to 1, which queues the help page on a first visit, as the
// next test shows with its four-star draw. The count of 0 here therefore comes from the store's
// mark and not from the draw.
TEST_F(GachaResultTest, GachaResultFollowUpPopupsOnlyOncePerDraw) {
  ResponseGachaSummon r{};
  GachaItemInfo up = GachaResultItem(2, 2001);
  up.TotalBeforeOverDriveLevel = 0, up.TotalUpOverDriveLevel = 1;
  r.GachaResult = std::vector<GachaItemInfo>{up};
  // Coming back from an information screen: the store says this draw's popups were queued.
  GachaResultModel::Instance().SetIsOpenGachaResultPopup(true);
  // The store is filled field by field and no button model is set, unlike in Enter, so the screen
  // must be able to build its icons from the response alone.
  GachaInfo gacha{};
  GachaResultModel::Instance().GachaInfoModel = std::make_shared<const GachaInfoModel>(gacha);
  GachaResultModel::Instance().ResponseGachaSummon = r;
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GachaResultScreen, {.dispose = true});
  GachaResultScreenPresenter* screen = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    screen = dynamic_cast<GachaResultScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
    return screen && !LudraTransitionScreenManager::Instance()->IsScreenChanging();
  }));
  EXPECT_EQ(screen->Icons().size(), 1u) << "the same icons";
  EXPECT_EQ(screen->QueuedPopupCount(), 0u);
  EXPECT_FALSE(screen->IsResponceGachaSummonSetted()) << "no day check on that visit";
}

// The closeness release first, then the overdrive help, the bonus and one review request.
class GachaResultRecordingRelease : public PopupCommandBase {
 public:
  // The vector belongs to the test and is only borrowed here, so it has to outlive the command.
  explicit GachaResultRecordingRelease(std::vector<int32_t>* ran) : ran_(ran) {}
  std::vector<int32_t> ids;
  engine::Steps Execute(std::function<void()> openEvent) override {
    *ran_ = ids;
    // An empty std::function throws when it is called, so the callback is tested first.
    if (openEvent) openEvent();
    // Nothing is awaited, but this keyword is what makes the function a coroutine. Without it the
    // body would have to return a Steps object itself.
    co_return;
  }

 private:
  std::vector<int32_t>* ran_;
};

// Counts what one draw queues when every cause is present, then what is left when only the
// overdrive gain remains. The four are one release for both characters, one help page, one bonus
// and one review.
TEST_F(GachaResultTest, GachaResultFollowUpsQueueTheClosenessReleaseFirstAndOneReviewForFiveStars) {
  std::vector<int32_t> released;
  // Replaces the release popup by a command that notes its ids when it runs, not when it is made.
  // A filled `released` thus proves that the queue reached the command, beyond having counted it.
  FriendshipReleaseServices::Command() = [&](const std::vector<int32_t>& ids) -> std::shared_ptr<PopupCommandBase> {
    auto c = std::make_shared<GachaResultRecordingRelease>(&released);
    c->ids = ids;
    return c;
  };
  ResponseGachaSummon r{};
  GachaItemInfo up = GachaResultItem(2, 2005);
  up.TotalBeforeOverDriveLevel = 0, up.TotalUpOverDriveLevel = 1;
  r.GachaResult = std::vector<GachaItemInfo>{up, GachaResultItem(2, 2006), GachaResultItem(3, 101)};
  // These are the character ids of units 2005 and 2006 in the tables above, not their unit ids.
  r.AddCharacterIdList = std::vector<int32_t>{21, 22};
  r.BonusMessage = "A bonus for ten draws";
  r.BonusRewardList = std::vector<std::string>{"Gold Bar"};
  auto* screen = Enter(r, GachaResultButton(0, 1));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->QueuedPopupCount(), 4u) << "release, overdrive help, bonus and one review for two five-star characters";
  // Nobody closes a popup in this test. The bonus and the review hold the queue until they are
  // closed, as the tests below show, so the release can run here just because it stands before
  // them.
  EXPECT_TRUE(RunUntil([&] { return !released.empty(); }));
  EXPECT_EQ(released, (std::vector<int32_t>{21, 22}));

  // Four stars, no release and no bonus: nothing but the overdrive help.
  ResponseGachaSummon four{};
  GachaItemInfo aria = GachaResultItem(2, 2001);
  aria.TotalBeforeOverDriveLevel = 0, aria.TotalUpOverDriveLevel = 1;
  four.GachaResult = std::vector<GachaItemInfo>{aria};
  four.AddCharacterIdList = std::vector<int32_t>{};
  // The first visit marked its popups as queued. Without clearing the mark, the second draw would
  // be taken for a return to the same one and would queue nothing.
  GachaResultModel::Instance().SetIsOpenGachaResultPopup(false);
  screen = Enter(four, GachaResultButton(0, 1));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->QueuedPopupCount(), 1u);
  FriendshipReleaseServices::Command() = nullptr;
}

TEST_F(GachaResultTest, GachaResultBonusPopupListsTheBonusItems) {
  // The height does not grow by one fixed step per name: from none to one it adds 36, from one to
  // three it adds 60.
  EXPECT_FLOAT_EQ(GachaBonusGetScrollView::GetBonusTextHeight(1), 213.5f);
  EXPECT_FLOAT_EQ(GachaBonusGetScrollView::GetBonusTextHeight(3), 273.5f);
  EXPECT_FLOAT_EQ(GachaBonusGetScrollView::GetBonusTextHeight(0), 177.5f);
  // Two names still give the one-name height, since the message and all its names are packed into
  // a single cell and this size does not look at how many names that cell holds.
  EXPECT_FLOAT_EQ(GachaBonusGetScrollView::GetMaxCellSize(GachaBonusGetModel::CreateBonusGetScrollViewCellData("m", {"a", "b"})),
                  213.5f)
      << "one cell";
  // An empty message queues no bonus popup, whatever the list.
  ResponseGachaSummon quiet{};
  quiet.GachaResult = std::vector<GachaItemInfo>{GachaResultItem(3, 101)};
  quiet.BonusMessage = "";
  quiet.BonusRewardList = std::vector<std::string>{"Gold Bar"};
  auto* screen = Enter(quiet, GachaResultButton(0, 1));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->QueuedPopupCount(), 0u);

  // Copied from the quiet draw, so the message and the longer list are all that differ, and the
  // one popup now queued is the bonus.
  ResponseGachaSummon r = quiet;
  r.BonusMessage = "A bonus for ten draws";
  r.BonusRewardList = std::vector<std::string>{"Gold Bar", "Reinforce Ore", "Aegis"};
  screen = Enter(r, GachaResultButton(0, 1));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->QueuedPopupCount(), 1u);
  auto* popup = Zel::UI::testing::WaitActivePopup<GachaBonusGetPopup>(*world);
  ASSERT_NE(popup, nullptr);
  // The list shows its one cell, as long as three names need.
  ASSERT_TRUE(RunUntil([&] { return popup->scrollView && popup->scrollView->GetCellByIndex(0) != nullptr; }));
  GachaBonusGetScrollViewCell* cell = popup->scrollView->GetCellByIndex(0);
  EXPECT_EQ(cell->bonusGetInfoText->text(), "A bonus for ten draws");
  // Every name ends with a line break, the last one too.
  EXPECT_EQ(cell->bonusText->text(), "Gold Bar\nReinforce Ore\nAegis\n");
  // Three names, so this equals GetBonusTextHeight(3). The popup passes it on to the cell, whose
  // rectangle is checked below, while the scroll view's own size stays at the one-name 213.5.
  EXPECT_FLOAT_EQ(popup->CellHeight(), 273.5f);
  EXPECT_FLOAT_EQ(popup->scrollView->GetMaxCellSize(), 213.5f) << "one cell";
  EXPECT_FLOAT_EQ(cell->gameObject()->rectTransform()->sizeDelta().y, 273.5f);
  EXPECT_FALSE(screen->IsResponceGachaSummonSetted()) << "the queue waits for the popup";
  engine::Ref<GachaResultScreenPresenter> ref(screen);
  // Closing the popup lets the queue run out, and only then does the screen report its popups as
  // ended. The checks before and after the tap together pin down that order.
  EXPECT_TRUE(engine::testing::Tap(popup->button));
  ASSERT_TRUE(RunUntil([&] { return ref && ref->IsResponceGachaSummonSetted(); }));
}

// The review depends on a character's rarity in the master table. The second draw holds two copies
// of five-star unit 2005 with a four-star between them, and still one request is queued.
TEST_F(GachaResultTest, GachaResultARarity5CharacterQueuesOneStoreReview) {
  // A rarity 4 character and a piece of equipment ask for no review.
  ResponseGachaSummon plain{};
  plain.GachaResult = std::vector<GachaItemInfo>{GachaResultItem(2, 2001), GachaResultItem(3, 101)};
  auto* screen = Enter(plain, GachaResultButton(0, 1));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->QueuedPopupCount(), 0u);

  // The review popup is built from a registered template, so this has to come before the draw that
  // opens it. The plain draw above queues no popup and does not need it.
  Popups::RegisterShopSidePopupTemplates();
  ResponseGachaSummon r{};
  r.GachaResult = std::vector<GachaItemInfo>{GachaResultItem(2, 2005), GachaResultItem(2, 2001), GachaResultItem(2, 2005)};
  GachaResultModel::Instance().SetIsOpenGachaResultPopup(false);
  screen = Enter(r, GachaResultButton(0, 1));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->QueuedPopupCount(), 1u) << "one review however many rarity 5 characters";
  auto* prompt = Zel::UI::testing::WaitActivePopup<Popups::StoreReviewPopup>(*world);
  ASSERT_NE(prompt, nullptr);
  EXPECT_FALSE(screen->IsResponceGachaSummonSetted()) << "the queue waits for the review";
  engine::Ref<GachaResultScreenPresenter> ref(screen);
  prompt->Close();
  ASSERT_TRUE(RunUntil([&] { return ref && ref->IsResponceGachaSummonSetted(); }));
}

TEST_F(GachaResultTest, GachaResultEquipmentOpensItsLowestLevelCopyAndThePopupsStayDone) {
  const std::string name(ScreenNameText(ScreenName::EquipInfoScreen));
  // Registers the recorder under the name of the information screen, so that the result screen's
  // ordinary move builds it instead. The name is captured by value because the builder is kept and
  // run later, when the move happens.
  engine::Templates::Register(name, [name] {
    LudraScreenView* view = nullptr;
    return BuildScreenTemplateRoot<GachaResultRecordingEquipInfo>(name, view);
  });
  ResponseGachaSummon r{};
  r.GachaResult = std::vector<GachaItemInfo>{GachaResultItem(4, 1), GachaResultItem(3, 101)};
  auto* screen = Enter(r, GachaResultButton(0, 1));
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->Icons().size(), 2u);
  ASSERT_TRUE(GachaResultModel::Instance().IsOpenGachaResultPopup);
  // Another kind of item opens nothing.
  EXPECT_TRUE(engine::testing::Tap(screen->Icons()[0]->iconButton));
  // Gives a move that the tap might have started the chance to show before the current screen is
  // compared.
  world->Tick();
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->CurrentScreen(), screen);

  engine::Vector2 at;
  // Finds a point where a touch really lands on the button, as an object lying over the icon would
  // otherwise take the press. The first icon was tapped and this one is held, so both ways into
  // the detail action are used.
  ASSERT_TRUE(engine::testing::TapReaches(screen->Icons()[1]->iconButton->gameObject(), at));
  engine::InputSimulator::Hold(at.x, at.y, 0.6f);
  GachaResultRecordingEquipInfo* info = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    info = dynamic_cast<GachaResultRecordingEquipInfo*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
    return info && !LudraTransitionScreenManager::Instance()->IsScreenChanging();
  }));
  // Fatal, because the next line reads through the pointer. The copies "b" and "c" are both at
  // level 2, and "b" comes first in the login answer.
  ASSERT_NE(info->shown, nullptr);
  EXPECT_EQ(info->shown->UniqueEquipId(), "b") << "the lowest level, the first among equals";
  EXPECT_EQ(info->listSize, 3u) << "every piece held";
  EXPECT_FALSE(info->changeEnabled);
  EXPECT_FALSE(info->protectIcon);
  EXPECT_TRUE(GachaResultModel::Instance().IsOpenGachaResultPopup) << "coming back replays no popup";
}

// The tutorial's summon (the player at step 700): its result has no back button, only the
// tutorial's own button, which leads back to the tutorial screen.
class GachaResultTutorialTest : public GachaResultTest {
 protected:
  // The step alone turns the screen to its tutorial form; the tables and the server setup are
  // those of the base fixture.
  GachaResultTutorialTest() : GachaResultTest(700) {}
  void SetUp() override {
    GachaResultTest::SetUp();
    // A stand-in tutorial screen: only where the button leads is under test here.
    engine::Templates::Register(std::string(ScreenNameText(ScreenName::TutorialScreen)), [] {
      // A canvas, a presenter and a bare view are enough for a screen that is merely moved to. The
      // nested presenter is declared further down, which works because member function bodies are
      // compiled as if the class were complete.
      engine::GameObject* root = engine::GameObject::CreateUI("TutorialScreen");
      root->AddComponent<engine::Canvas>();
      root->AddComponent<GachaResultTutorialStandIn>()->_view = root->AddComponent<LudraScreenView>();
      return root;
    });
  }
  void TearDown() override {
    engine::Templates::Unregister(std::string(ScreenNameText(ScreenName::TutorialScreen)));
    GachaResultTest::TearDown();
  }
  struct GachaResultTutorialStandIn : LudraScreenPresenter {
    ScreenName GetScreenName() const override { return ScreenName::TutorialScreen; }
  };
};

TEST_F(GachaResultTutorialTest, GachaResultTutorialSummonLeadsOnByItsOwnButton) {
  ResponseTutorialSummon r{};
  r.GachaResult = std::vector<GachaItemInfo>{GachaResultItem(3, 101)};
  // The tutorial's draw has its own place in the store and brings no gacha or button model, so
  // neither Save nor Enter is used.
  GachaResultModel::Instance().TutorialSummonSave(r);
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GachaResultScreen, {.dispose = true});
  GachaResultScreenPresenter* screen = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    screen = dynamic_cast<GachaResultScreenPresenter*>(LudraTransitionScreenManager::Instance()->CurrentScreen());
    return screen && !LudraTransitionScreenManager::Instance()->IsScreenChanging();
  }));
  ASSERT_EQ(screen->Icons().size(), 1u);
  EXPECT_EQ(screen->Icons()[0]->nameText->text(), "Sword");
  EXPECT_FALSE(screen->ScreenView()->BackButton->gameObject()->activeSelf());
  engine::GameObject* next = engine::FindUiObject("TutorialNextButton", false);
  ASSERT_NE(next, nullptr) << "the tutorial's button was made";
  auto* button = next->GetComponent<LudraButton>();
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(engine::testing::Tap(button));
  // Read straight after the tap without a tick, so this checks where the move is heading and not
  // that the screen has arrived.
  EXPECT_EQ(LudraTransitionScreenManager::Instance()->TransitionDistinationScreenName(), ScreenName::TutorialScreen);
}

// The tutorial's retry draw (step 900): the draw-again button asks first and draws for free, the
// back button asks whether to keep the draw and its OK sends the confirmation and goes home; the
// guide goes on at each of these moments.
class GachaResultRetryTest : public GachaResultTest {
 protected:
  GachaResultRetryTest() : GachaResultTest(900) {}
  void SetUp() override {
    GachaResultTest::SetUp();
    // The questions before a new draw and before keeping one are common popups, built from these
    // templates.
    Popups::RegisterCommonPopupTemplates();
    // Gives the back button's tutorial label a text, which the confirmation test reads back from
    // the screen.
    Localization::LoadTable("English", "Key,English\nTutorialRetryGachaConfirm,Keep this result\n");
    // A stand-in home: only that the confirmation leads there is under test here.
    engine::Templates::Register(std::string(ScreenNameText(ScreenName::MyPageScreen)), [] {
      engine::GameObject* root = engine::GameObject::CreateUI("MyPageScreen");
      root->AddComponent<engine::Canvas>();
      root->AddComponent<HomeStandIn>()->_view = root->AddComponent<LudraScreenView>();
      return root;
    });
  }
  void TearDown() override {
    engine::Templates::Unregister(std::string(ScreenNameText(ScreenName::MyPageScreen)));
    GachaResultTest::TearDown();
  }
  struct HomeStandIn : LudraScreenPresenter {
    ScreenName GetScreenName() const override { return ScreenName::MyPageScreen; }
  };
  // Enters the screen on a retry draw. The same response is stored twice, once converted to an
  // ordinary draw together with its gacha and button, and once in its tutorial form.
  GachaResultScreenPresenter* EnterRetryDraw() {
    ResponseTutorialTryRetryGacha r{};
    r.GachaResult = std::vector<GachaItemInfo>{GachaResultItem(3, 101)};
    GachaButtonInfo button = GachaResultButton(0, 1);
    // The guide's target is named after this id, so 101 here is what makes the first test expect
    // "GachaButton101".
    button.GachaId = 101;
    button.OneTapSummonTimes = 1;
    r.RetryButtonInfo = button;
    GachaInfo gacha{};
    gacha.SeriesId = 7;
    GachaResultModel& store = GachaResultModel::Instance();
    store.Save(std::make_shared<const GachaInfoModel>(gacha), std::make_shared<const GachaButtonInfoModel>(button, 7),
               GachaUtility::ConvertResponseGachaSummonFromTutorialList(r));
    store.TutorialTryRetryGacha(r);
    // The record of guide calls is static. Clearing it right before the move leaves just the calls
    // that entering the screen makes.
    TutorialStateHelper::GuideCalls().clear();
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::GachaResultScreen, {.dispose = true});
    GachaResultScreenPresenter* screen = nullptr;
    RunUntil([&] {
      auto* m = LudraTransitionScreenManager::Instance();
      screen = dynamic_cast<GachaResultScreenPresenter*>(m->CurrentScreen());
      return screen && !m->IsScreenChanging();
    });
    return screen;
  }
  // Waits for the question and returns null if none appears, which the callers check. It takes any
  // open popup of this type, so an earlier one has to be gone before it is called again.
  Popups::LudraSimpleDynamicFontPopup* OpenedQuestion() {
    Popups::LudraSimpleDynamicFontPopup* popup = nullptr;
    RunUntil([&] { return (popup = engine::FindObjectOfType<Popups::LudraSimpleDynamicFontPopup>()) != nullptr; });
    for (int i = 0; i < 60; ++i) world->Tick();  // its buttons answer once it has opened
    return popup;
  }
  // Searches all requests the server has recorded so far, not just the latest. "Not sent" must
  // therefore be checked before the step that sends, as a path once found stays found.
  bool Sent(const std::string& path) {
    for (const auto& r : server.Requests())
      if (r.path == path) return true;
    return false;
  }
};

TEST_F(GachaResultRetryTest, GachaResultRetryDrawAgainAsksFirstThenDrawsForFree) {
  GachaResultScreenPresenter* screen = EnterRetryDraw();
  ASSERT_NE(screen, nullptr);
  // The guide points at the draw-again button, and goes on at the move's end.
  EXPECT_EQ(TutorialStateHelper::GuideCalls(), (std::vector<std::string>{"SetAnimationTarget GachaButton101", "OnNext"}));
  ASSERT_NE(screen->RetryButton(), nullptr);
  // Drops the calls made on entering, so the comparison at the end covers just the tap and the
  // draw that follows.
  TutorialStateHelper::GuideCalls().clear();
  ASSERT_TRUE(screen->RetryButton()->_view);
  EXPECT_TRUE(engine::testing::Tap(screen->RetryButton()->_view->Button));
  Popups::LudraSimpleDynamicFontPopup* question = OpenedQuestion();
  ASSERT_NE(question, nullptr) << "the draw again is asked first, with no stone check";
  // Checked while the question is still open: the tap alone must not draw. The request may follow
  // only after OK.
  EXPECT_FALSE(Sent("/tutorial/tryretrygacha"));
  EXPECT_TRUE(engine::testing::Tap(question->_okButton));
  ASSERT_TRUE(RunUntil([&] { return Sent("/tutorial/tryretrygacha"); }));
  ASSERT_TRUE(RunUntil([&] {
    return LudraTransitionScreenManager::Instance()->TransitionDistinationScreenName() == ScreenName::GachaPerformanceScreen;
  }));
  // The retry goes through the tutorial's own endpoint, and the ordinary summon request must not
  // be sent beside it.
  EXPECT_FALSE(Sent("/gacha/summon"));
  EXPECT_EQ(TutorialStateHelper::GuideCalls(), (std::vector<std::string>{"OnNext", "OnNext 2"}));
}

// Goes through the question twice on the same screen, first closing it and then accepting, which
// also shows that closing leaves the back button working.
TEST_F(GachaResultRetryTest, GachaResultRetryConfirmationKeepsTheDrawAndGoesHome) {
  GachaResultScreenPresenter* screen = EnterRetryDraw();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->ScreenView()->BackButtonText->text(), "Keep this result");
  TutorialStateHelper::GuideCalls().clear();
  // Closed: the guide goes back to the entry before the confirmation, nothing is sent.
  EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->BackButton));
  Popups::LudraSimpleDynamicFontPopup* question = OpenedQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(engine::testing::Tap(question->_closeButton));
  // The first question must be gone before the back button is tapped again, or OpenedQuestion
  // would return the old popup.
  ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<Popups::LudraSimpleDynamicFontPopup>() == nullptr; }));
  EXPECT_EQ(TutorialStateHelper::GuideCalls(), (std::vector<std::string>{"OnNext", "OnNext 4"}));
  EXPECT_FALSE(Sent("/tutorial/confirmretrygacha"));
  // OK: the confirmation, then home.
  EXPECT_TRUE(engine::testing::Tap(screen->ScreenView()->BackButton));
  // Fetched anew, since the pointer from the first round belongs to a popup that no longer exists.
  question = OpenedQuestion();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(engine::testing::Tap(question->_okButton));
  ASSERT_TRUE(RunUntil([&] { return Sent("/tutorial/confirmretrygacha"); }));
  // The wait for home comes after the wait for the request, so a screen that went home without
  // sending the confirmation would fail one step earlier.
  ASSERT_TRUE(RunUntil(
      [&] { return LudraTransitionScreenManager::Instance()->TransitionDistinationScreenName() == ScreenName::MyPageScreen; }));
}

}  // namespace
}  // namespace Ludra
