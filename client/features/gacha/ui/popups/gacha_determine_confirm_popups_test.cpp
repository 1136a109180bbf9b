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
#include "client/features/gacha/ui/popups/gacha_popup_utility.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/ui/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_test_util.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

constexpr int32_t kGachaConfirmNow = 1773111600;

class GachaConfirmPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    RegisterGachaDetermineConfirmPopupTemplates();
    Localization::LoadTable(
        "English",
        "Key,English\nGacha_ConsumeStoneConfirm,Draw {0} with stones?\n"
        "Gacha_FreeStoneCosumePriorityComment,Free stones first\nGacha_ConsumTicketConfirm,Use a {0}?\n"
        "Ticket_Silver,silver ticket\nGacha_ExpireNotifyTitle,Ended\nGacha_ConsumEventTicketConfirm,Use {0} for {1}?\n");
    ServerTimeUtility::SetApiInfoTimeSource([] { return kGachaConfirmNow; });
    ServerTimeUtility::UpdateLocalTime();
    world.Tick();
  }
  void TearDown() override {
    ServerTimeUtility::SetApiInfoTimeSource(nullptr);
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
  }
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
  template <class T>
  bool WaitNone() {
    return world.TickUntil([] { return engine::FindObjectsOfType<T>().empty(); }, 200, 0.05);
  }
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
  GachaDrawCheck check{GachaDrawStep::StoneConfirm, 3500, 300};
  EXPECT_EQ(GachaPopupUtility::OpenDrawConfirmation(check, button, GachaWithPeriod(0, 0), [&] { ++draws; }),
            GachaDrawStep::StoneConfirm);
  auto* p = WaitActive<FreeStoneGachaDetermineConfirmPopup>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->_havingValueText->text(), "3,500");
  EXPECT_EQ(p->_consumeValueText->text(), "300");
  EXPECT_EQ(p->_consumedValueText->text(), "3,200");
  EXPECT_EQ(p->_sentenceText->text(), "Draw 10 with stones?\n\n<color=#f9375b>Free stones first</color>");
  p->OnButtonClicked();
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(p->_button->ClickedSystemSe(), SeDefine::System::SummonsButton);
  EXPECT_TRUE(WaitNone<FreeStoneGachaDetermineConfirmPopup>());
}

TEST_F(GachaConfirmPopupTest, AGachaThatEndedWhileOpenShowsTheExpiryNotice) {
  GachaButtonInfoModel button(gacha_testing::ButtonRecord(11, 1), 1);
  int draws = 0;
  GachaPopupUtility::OpenDrawConfirmation({GachaDrawStep::TicketConfirm, 1, 1}, button, GachaWithPeriod(0, kGachaConfirmNow + 60),
                                          [&] { ++draws; });
  auto* p = WaitActive<TicketGachaDetermineConfirmPopup>();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->_sentenceText->text(), "Use a silver ticket?");
  EXPECT_EQ(p->_consumedValueText->text(), "0") << "the exact cost leaves 0";
  // The period ends while the popup is open.
  ServerTimeUtility::SetApiInfoTimeSource([] { return kGachaConfirmNow + 61; });
  ServerTimeUtility::UpdateLocalTime();
  p->OnButtonClicked();
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(p->_button->ClickedSystemSe(), SeDefine::System::Ok);
  auto* notice = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_TRUE(notice);
  EXPECT_TRUE(WaitNone<TicketGachaDetermineConfirmPopup>());
}

TEST_F(GachaConfirmPopupTest, StoneShortagesOpenThePurchaseConfirmationOfTheirType) {
  auto& player = DataManager::MutablePlayerData();
  player.StoneInfo.Free = 1000;
  player.StoneInfo.Paid = 99;
  GachaButtonInfoModel paid(gacha_testing::ButtonRecord(2, 100), 1);
  GachaDrawCheck check = CheckGachaDraw(GachaButtonKind::Stone, paid, GachaDrawHoldings::Of(paid));
  ASSERT_EQ(check.step, GachaDrawStep::PaidStoneShortage);
  int draws = 0;
  GachaPopupUtility::OpenDrawConfirmation(check, paid, GachaWithPeriod(0, 0), [&] { ++draws; });
  auto* shortage = WaitActive<Popups::StonePurchaseConfirmPopup>();
  ASSERT_TRUE(shortage);
  EXPECT_EQ(shortage->Type(), Popups::StonePurchaseConfirmPopup::ShortageType::PaidStone);
  EXPECT_TRUE(engine::FindObjectsOfType<PaidStoneGachaDetermineConfirmPopup>().empty());
  EXPECT_EQ(draws, 0);
}

TEST_F(GachaConfirmPopupTest, AMissingEventTicketRowKeepsTheSentenceAndLogs) {
  MasterDataEnvironment::Reset();
  mdbuild::WriteMasterFile(
      {master_testing::TableOf<MasterEventGachaTicket>({{{"event_gacha_ticket_id", "1"}, {"name", "Star"}}})},
      MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
  auto* p = LudraPopupManager::CreateOncePopup<TicketGachaDetermineConfirmPopup>(TicketGachaDetermineConfirmPopup::PrefabPath);
  ASSERT_TRUE(p);
  p->_sentenceText->SetText("as drawn");
  world.ClearLogs();
  p->SetupSentenseText(77, 1);
  EXPECT_EQ(p->_sentenceText->text(), "as drawn");
  bool logged = false;
  for (const auto& e : world.logs()) logged |= e.type == engine::LogType::Error;
  EXPECT_TRUE(logged);
  p->SetupSentenseText(9);
  EXPECT_EQ(p->_sentenceText->text(), "as drawn") << "no ticket of id 9";
  p->SetupSentenseText(1, 10);
  EXPECT_EQ(p->_sentenceText->text(), "Use Star for 10?");
  MasterDataEnvironment::Reset();
}

}  // namespace
}  // namespace Ludra
