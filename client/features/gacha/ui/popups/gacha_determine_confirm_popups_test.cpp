// The draw confirmations, frame-stepped: values with separators, the period checked at the
// press, and the shortage paths.
#include "client/features/gacha/ui/popups/gacha_determine_confirm_popups.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/features/gacha/testing/gacha_test_records.h"
#include "client/features/gacha/ui/popups/gacha_link_popup.h"
#include "client/features/gacha/ui/popups/gacha_popup_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/footer_view.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// The server time the tests start from. The banner table depends on it: it lies between 1700000000
// and 1900000000, so banner 15 is in its period while 16 and 17 are past theirs. A new value has
// to stay in that range.
constexpr int32_t kGachaConfirmNow = 1773111600;

// Gives each test a fresh world, the popup templates, a small text table and a fixed clock. The
// world belongs to the fixture, but the rest is global state, which is why TearDown clears part of
// it by hand.
class GachaConfirmPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    // Besides the confirmations, the tests meet the simple popup used for notices and the stone
    // purchase popup, so those templates are registered as well.
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    RegisterGachaDetermineConfirmPopupTemplates();
    // The keys must match the header's constants letter for letter. The sentences expected below
    // are made from these rows: "Use a {0}?" with "silver ticket" becomes "Use a silver ticket?".
    Localization::LoadTable(
        "English",
        "Key,English\nGacha_ConsumeStoneConfirm,Draw {0} with stones?\n"
        "Gacha_FreeStoneCosumePriorityComment,Free stones first\nGacha_ConsumTicketConfirm,Use a {0}?\n"
        "Ticket_Silver,silver ticket\nGacha_ExpireNotifyTitle,Ended\nGacha_ConsumEventTicketConfirm,Use {0} for {1}?\n");
    // Setting a time takes two steps, the source and then UpdateLocalTime; the expiry test moves
    // the clock in the same way.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kGachaConfirmNow; };
    ServerTimeUtility::UpdateLocalTime();
    world.Tick();
  }
  void TearDown() override {
    // The time source, the player data and the singletons outlive the fixture object and would
    // otherwise carry over into the next test.
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
  }
  // Steps the world up to 200 times by 0.05 until a popup of type T is Active, so one that is
  // still opening does not count. The result is null if none gets there, so callers assert it
  // before use. If several are active, the last one found is returned.
  template <class T>
  T* WaitActive() {
    T* found = nullptr;
    world.TickUntil(
        [&] {
          for (T* p : engine::FindObjectsOfType<T>())
            if (p->CurrentState() == PopupState::Active) found = p;
          return found != nullptr;
        },
        200, 0.05);
    return found;
  }
  // Waits until no object of type T is left, which is stricter than waiting for a closed state.
  // Pointers to such a popup must not be used after this succeeds.
  template <class T>
  bool WaitNone() {
    return world.TickUntil([] { return engine::FindObjectsOfType<T>().empty(); }, 200, 0.05);
  }
  // The tests pass 0 and 0 for a gacha without limits; the stone test shows that a draw goes
  // through with it.
  static GachaInfoModel GachaWithPeriod(int32_t start, int32_t end) {
    GachaInfo g;
    g.SeriesId = 1;
    g.Type = 1;
    g.StartTime = start;
    g.EndTime = end;
    return GachaInfoModel(g);
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(GachaConfirmPopupTest, StoneConfirmationShowsTheValuesAndDrawsWithinThePeriod) {
  GachaButtonInfo record = gacha_testing::ButtonRecord(1, 300);
  record.OneTapSummonTimes = 10;
  GachaButtonInfoModel button(record, 1);
  int draws = 0;
  // The check is written by hand as step, amount held and cost, so this test covers the popup and
  // not the decision that leads to it.
  GachaDrawCheck check{GachaDrawStep::StoneConfirm, 3500, 300};
  // The call hands back the step it acted on.
  EXPECT_EQ(GachaPopupUtility::OpenDrawConfirmation(check, button, GachaWithPeriod(0, 0), [&] { ++draws; }),
            GachaDrawStep::StoneConfirm);
  auto* p = WaitActive<FreeStoneGachaDetermineConfirmPopup>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->_havingValueText->text(), "3,500");
  EXPECT_EQ(p->_consumeValueText->text(), "300");
  EXPECT_EQ(p->_consumedValueText->text(), "3,200");
  EXPECT_EQ(p->_sentenceText->text(), "Draw 10 with stones?\n\n<color=#f9375b>Free stones first</color>");
  EXPECT_TRUE(engine::testing::Tap(p->_button));
  // No tick lies between the tap and this line, so the draw has to start within the press itself
  // and not after the closing.
  EXPECT_EQ(draws, 1);
  // Read before WaitNone, while p still points to a living popup.
  EXPECT_EQ(p->_button->ClickedSystemSe(), SeDefine::System::SummonsButton);
  EXPECT_TRUE(WaitNone<FreeStoneGachaDetermineConfirmPopup>());
}

TEST_F(GachaConfirmPopupTest, AGachaThatEndedWhileOpenShowsTheExpiryNotice) {
  GachaButtonInfoModel button(gacha_testing::ButtonRecord(11, 1), 1);
  int draws = 0;
  // The period ends 60 after the fixed time, so the gacha is still running when the popup opens.
  GachaPopupUtility::OpenDrawConfirmation({GachaDrawStep::TicketConfirm, 1, 1}, button, GachaWithPeriod(0, kGachaConfirmNow + 60),
                                          [&] { ++draws; });
  auto* p = WaitActive<TicketGachaDetermineConfirmPopup>();
  ASSERT_TRUE(p);
  // The sentence shows that this button was resolved to ticket id 2.
  EXPECT_EQ(p->_sentenceText->text(), "Use a silver ticket?");
  EXPECT_EQ(p->_consumedValueText->text(), "0") << "the exact cost leaves 0";
  // The period ends while the popup is open.
  ServerTimeUtility::ApiInfoTimeSource() = [] { return kGachaConfirmNow + 61; };
  // The clock now stands at 61 past the fixed time, one beyond the end, and the popup has not been
  // told; the check at the press has to notice it.
  ServerTimeUtility::UpdateLocalTime();
  EXPECT_TRUE(engine::testing::Tap(p->_button));
  EXPECT_EQ(draws, 0);
  // The OK sound shows that the expired branch was taken, beside the draw count staying at 0.
  EXPECT_EQ(p->_button->ClickedSystemSe(), SeDefine::System::Ok);
  // The expiry notice is a simple popup. It is awaited before the confirmation is gone, since the
  // press opens it first and closes afterwards.
  auto* notice = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_TRUE(notice);
  EXPECT_TRUE(WaitNone<TicketGachaDetermineConfirmPopup>());
}

TEST_F(GachaConfirmPopupTest, StoneShortagesOpenThePurchaseConfirmationOfTheirType) {
  auto& player = DataManager::MutablePlayerData();
  // Many free stones but 99 paid ones against a cost of 100: the step must be a paid shortage,
  // which proves that free stones do not fill the gap.
  player.StoneInfo.Free = 1000;
  player.StoneInfo.Paid = 99;
  GachaButtonInfoModel paid(gacha_testing::ButtonRecord(2, 100), 1);
  // Here the step comes from the real check on the player data, so the decision and the popup are
  // tested together.
  GachaDrawCheck check = CheckGachaDraw(GachaButtonKind::Stone, paid, GachaDrawHoldings::Of(paid));
  ASSERT_EQ(check.step, GachaDrawStep::PaidStoneShortage);
  int draws = 0;
  GachaPopupUtility::OpenDrawConfirmation(check, paid, GachaWithPeriod(0, 0), [&] { ++draws; });
  auto* shortage = WaitActive<Popups::StonePurchaseConfirmPopup>();
  ASSERT_TRUE(shortage);
  EXPECT_EQ(shortage->Type(), Popups::StonePurchaseConfirmPopup::ShortageType::PaidStone);
  // The shortage popup takes the place of the confirmation and does not come on top of it.
  EXPECT_TRUE(engine::FindObjectsOfType<PaidStoneGachaDetermineConfirmPopup>().empty());
  EXPECT_EQ(draws, 0);
}

TEST_F(GachaConfirmPopupTest, AMissingEventTicketRowKeepsTheSentenceAndLogs) {
  // Reset here and again at the end, so that this test sees no earlier master data and leaves none
  // of its own.
  MasterDataEnvironment::Reset();
  mdbuild::WriteMasterFile(
      {master_testing::TableOf<MasterEventGachaTicket>({{{"event_gacha_ticket_id", "1"}, {"name", "Star"}}})},
      MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  // The popup is created but not opened; the template alone provides the texts this test writes
  // to.
  auto* p = LudraPopupManager::CreateOncePopup<TicketGachaDetermineConfirmPopup>(TicketGachaDetermineConfirmPopup::PrefabPath);
  ASSERT_TRUE(p);
  // A marker text: if a failed lookup wrote anything, even an empty string, the comparison below
  // would fail.
  p->_sentenceText->SetText("as drawn");
  // Drops what the setup logged, so an error found below stems from the missing row.
  world.ClearLogs();
  p->SetupSentenseText(77, 1);
  EXPECT_EQ(p->_sentenceText->text(), "as drawn");
  bool logged = false;
  for (const auto& e : world.logs()) logged |= e.type == engine::LogType::Error;
  EXPECT_TRUE(logged);
  // One argument, so 9 is read as a ticket id, and it lies outside 1 to 3.
  p->SetupSentenseText(9);
  EXPECT_EQ(p->_sentenceText->text(), "as drawn") << "no ticket of id 9";
  // Two arguments, so 1 is an event ticket id and 10 the count. This success also shows that the
  // table is readable and that 77 failed for want of a row.
  p->SetupSentenseText(1, 10);
  EXPECT_EQ(p->_sentenceText->text(), "Use Star for 10?");
  MasterDataEnvironment::Reset();
}

// A series listing banners 12, a part that is not a number, 15, 16 and 17: 12 a shop banner in its
// period (priority 1), 15 an event banner in its period (priority 5), 16 a friend banner whose
// period has ended, 17 an event banner that has ended.
void GachaLinkInstallMaster() {
  using master_testing::TableOf;
  // Clears the master data of an earlier test before the new file is written.
  MasterDataEnvironment::Reset();
  mdbuild::WriteMasterFile(
      {TableOf<MasterGachaSeries>({{{"series_id", "1"}, {"banner_id", "12,x,15,16,17"}, {"link_text", "Get more<br>here"}},
                                   {{"series_id", "2"}, {"banner_id", ""}, {"link_text", "Nothing"}}}),
       TableOf<MasterBanner>({{{"banner_id", "12"},
                               {"priority", "1"},
                               {"link_type", "6"},
                               {"link_value", ""},
                               {"image_name", "shop"},
                               {"start_date", "0"},
                               {"end_date", "0"}},
                              {{"banner_id", "15"},
                               {"priority", "5"},
                               {"link_type", "5"},
                               {"link_value", "3001"},
                               {"image_name", "event"},
                               {"start_date", "1700000000"},
                               {"end_date", "1900000000"}},
                              {{"banner_id", "16"},
                               {"priority", "1"},
                               {"link_type", "14"},
                               {"link_value", ""},
                               {"image_name", "friend"},
                               {"start_date", "1600000000"},
                               {"end_date", "1700000000"}},
                              {{"banner_id", "17"},
                               {"priority", "9"},
                               {"link_type", "5"},
                               {"link_value", "3002"},
                               {"image_name", "old"},
                               {"start_date", "1600000000"},
                               {"end_date", "1700000000"}}})},
      MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
}

TEST_F(GachaConfirmPopupTest, TheLinkPopupListsTheSeriesBannersAndAnEventBannerLeadsToTheEvent) {
  GachaLinkInstallMaster();
  std::vector<int32_t> events;
  std::vector<bool> fromBanner;
  // The hook is global and captures two locals by reference, so it is taken off again below before
  // they go out of scope.
  NewFooterView::MarathonEventTopHook() = [&](int32_t id, bool banner) {
    events.push_back(id);
    fromBanner.push_back(banner);
  };
  // The no-ticket notice's get button opens the link popup above it.
  GachaButtonInfoModel ticket(gacha_testing::ButtonRecord(10, 1), 1);
  GachaPopupUtility::OpenNoneTicketNotifyPopup(ticket);
  auto* notice = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_TRUE(notice);
  // In this notice the simple popup's OK button serves as the get button.
  EXPECT_TRUE(engine::testing::Tap(notice->_okButton));
  auto* link = WaitActive<GachaLinkPopup>();
  ASSERT_TRUE(link);
  EXPECT_FALSE(engine::FindObjectsOfType<Popups::LudraSimplePopup>().empty()) << "the notice stays beneath";
  // The br tag in the series' link_text arrives as a line break.
  EXPECT_EQ(link->_descriptionText->text(), "Get more\nhere");
  // These are 12, 15 and 16. The part that is not a number is skipped and the ended event banner
  // 17 is left out, while the friend banner 16 is listed although its period is over.
  ASSERT_EQ(link->Banners().size(), 3u);
  EXPECT_TRUE(link->_scrollBanner->gameObject()->activeSelf());
  EXPECT_TRUE(link->_scrollBanner->vertical());
  // Higher priority comes first: 15 has priority 5, while 12 and 16 have 1.
  EXPECT_EQ(link->Banners()[0].object->name(), "Banner15");
  EXPECT_TRUE(engine::testing::Tap(link->Banners()[0].object->GetComponent<LudraButton>()));
  ASSERT_TRUE(WaitNone<GachaLinkPopup>());
  ASSERT_TRUE(WaitNone<Popups::LudraSimplePopup>()) << "the notice closes with the link popup";
  // The id is the link_value of banner 15, handed to the hook as a number.
  EXPECT_EQ(events, (std::vector<int32_t>{3001})) << "the move comes once the popup has closed";
  EXPECT_EQ(fromBanner, (std::vector<bool>{false})) << "the event's top leads back as from the quest lists";
  NewFooterView::MarathonEventTopHook() = nullptr;

  // A series without banners shows its words only.
  OpenGachaLinkPopup(2);
  // The first link popup is known to be gone by now, so the one found here must be that of series
  // 2.
  link = WaitActive<GachaLinkPopup>();
  ASSERT_TRUE(link);
  EXPECT_TRUE(link->Banners().empty());
  // With an empty banner_id the scroll area is hidden as a whole and not shown empty.
  EXPECT_FALSE(link->_scrollBanner->gameObject()->activeSelf());
  MasterDataEnvironment::Reset();
}

TEST_F(GachaConfirmPopupTest, AFriendPointShortageShowsThePointsHeldAndConfirmCloses) {
  auto& player = DataManager::MutablePlayerData();
  // 1500 points against a cost of 2000 lead to the shortage step.
  player.PlayerInfo.FriendPoint = 1500;
  // The table from SetUp has neither of these two keys.
  Localization::LoadTable("English", "Key,English\nGacha_FrindPointShortage,Not enough points\nHavingText,Held\n");
  GachaButtonInfoModel button(gacha_testing::ButtonRecord(20, 2000), 1);
  GachaDrawCheck check = CheckGachaDraw(GachaButtonKind::Friend, button, GachaDrawHoldings::Of(button));
  ASSERT_EQ(check.step, GachaDrawStep::FriendPointShortage);
  int draws = 0;
  GachaPopupUtility::OpenDrawConfirmation(check, button, GachaWithPeriod(0, 0), [&] { ++draws; });
  auto* notice = WaitActive<FriendPointShortageNotifyPopup>();
  ASSERT_TRUE(notice);
  // The same amount would read 1,500 in the value rows of a confirmation.
  EXPECT_EQ(notice->_friendPointText->text(), "1500") << "plain digits";
  EXPECT_EQ(notice->_sentenceText->text(), "Not enough points");
  EXPECT_EQ(notice->_havingText->text(), "Held");
  EXPECT_TRUE(engine::testing::Tap(notice->_button));
  ASSERT_TRUE(WaitNone<FriendPointShortageNotifyPopup>());
  // Confirming the notice just closes it; the draw callback handed in is not run.
  EXPECT_EQ(draws, 0);
}

TEST_F(GachaConfirmPopupTest, TheTicketConfirmationShowsTheTicketOrTheEventTicketImage) {
  auto* p = LudraPopupManager::CreateOncePopup<TicketGachaDetermineConfirmPopup>(TicketGachaDetermineConfirmPopup::PrefabPath);
  ASSERT_TRUE(p);
  // A plain number selects the overload for ticket ids, which hides the event ticket image.
  p->SetTicketImage(2);
  EXPECT_EQ(p->_ticketImageList[0]->SpriteName(), SpriteNameUtility::GetGachaTicket(2));
  EXPECT_FALSE(p->_eventTicketImageList[0]->gameObject()->activeSelf());
  // The wrapper selects the event ticket overload on the same popup, which now hides the ticket
  // image in turn.
  p->SetTicketImage(TicketGachaDetermineConfirmPopup::EventTicket{7});
  EXPECT_FALSE(p->_ticketImageList[0]->gameObject()->activeSelf());
  // Compared with the utility's own result, so the test does not fix the layout of the path.
  EXPECT_EQ(p->EventTicketIconPath, ResourcePathUtility::GetEventGachaTicketIconPath(7));
}

}  // namespace
}  // namespace Ludra
