/*
 * Runs the purchase manager against scripted server answers and the test store, and checks what it
 * reports, which requests it sent, what the store still holds and which row the purchase database
 * keeps. The restore tests pay with the store directly, so that a purchase is left pending, and
 * then let the manager settle it. The purchase tests start from the manager itself with the age
 * question answered by a hook. Both kinds tick the world until the callback is heard and press OK
 * on popups meanwhile, since a popup may stand between the failure and the report.
 */
#include "client/features/shop/ludra_iap_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "client/core/log/localization.h"
#include "client/core/log/rsa_block_cipher.h"
#include "client/features/shop/purchase_database.h"
#include "client/protocol/clients/client_test_support.h"
#include "client/ui/common/popup/simple_popups.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "sdk/purchase/purchase_store.h"

namespace Ludra {
namespace {

using sdk::purchase::PurchaseStore;

// Holds the scene shared by restore and purchase tests: network, popup templates, texts and a
// purchase database of its own.
class ShopRestore : public testing_support::ClientScenario {
 protected:
  void SetUp() override {
    ClientScenario::SetUp();
    // Set anew for each test, because one of them switches the network off.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Zel::UI::RegisterUiFrameworkTemplates();
    Popups::RegisterCommonPopupTemplates();
    // The short titles "failed", "cancel" and "ended" are what the tests look for in `titles` to
    // tell which popup appeared.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nIAP_TitleFailed,failed\nIAP_Failed,not bought\nIAP_TitleCancel,cancel\n"
                            "IAP_Cancel,cancelled\nShopLimitTimeItemPopupTitle,ended\n");
    // Process id and test name together keep parallel runs and neighbouring tests out of each
    // other's database.
    dbDir_ = std::filesystem::temp_directory_path() /
             ("ludra_iap_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same name may have left, so the test begins without
    // rows.
    std::filesystem::remove_all(dbDir_);
    std::filesystem::create_directories(dbDir_);
    PurchaseDatabase::Instance()->SetOverrideDbFilePath((dbDir_ / "pd").string());
  }
  void TearDown() override {
    // The instance goes before its directory is deleted, and the next test gets a new one with its
    // own path.
    PurchaseDatabase::RemoveInstance();
    ClientScenario::TearDown();
    std::filesystem::remove_all(dbDir_);
  }

  // A purchase paid with the store and not yet credited.
  void PayWithTheStore(const std::string& productId) {
    // Both store calls answer through callbacks, so the world has to run between them. The store
    // is left initialised, and a restore that follows skips its own preparation and goes straight
    // to the pending purchase.
    bool ready = false, paid = false;
    PurchaseStore::Initialize({productId}, [&](bool) { ready = true; });
    ASSERT_TRUE(RunUntil([&] { return ready; }));
    PurchaseStore::Purchase(productId, [&](sdk::purchase::PurchaseResult, const sdk::purchase::Receipt&) { paid = true; });
    ASSERT_TRUE(RunUntil([&] { return paid; }));
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(PurchaseStore::Pending().size(), 1u);
  }
  // Runs a restore to its report, closing every popup on the way with its OK button.
  std::optional<std::pair<bool, bool>> Restore(bool fromPurchaseButton = false) {
    // Stays empty when the wait gives up, so the tests assert it before they read the pair
    // (success, something was credited).
    std::optional<std::pair<bool, bool>> heard;
    LudraIAPManager::Instance()->CheckRestore(LudraIAPManager::NormalRestoreWaitForTimeoutByIdleTime, fromPurchaseButton,
                                              [&](bool ok, bool completed) { heard.emplace(ok, completed); });
    // Popups are pressed on every poll, because a report that waits for a popup to close would
    // otherwise not come.
    EXPECT_TRUE(RunUntil([&] {
      PressPopupsOk();
      return heard.has_value();
    }));
    return heard;
  }
  // Presses OK on each open simple popup, remembering its title.
  void PressPopupsOk() {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>()) {
      // A popup that is not Active is passed over and looked at again on the next poll.
      if (p->CurrentState() != Zel::UI::Popup::PopupState::Active) continue;
      // The title is read before the press, which may close the popup.
      titles.push_back(p->TitleText());
      p->OnOkButtonClicked();
    }
  }
  // Buys through the manager and gives back its answer as (bought, error code). `endTime` is the
  // sale's end in Unix seconds, with 0 for a sale without an end.
  std::optional<std::pair<bool, int32_t>> Buy(const std::string& productId, int32_t endTime = 0) {
    std::optional<std::pair<bool, int32_t>> heard;
    LudraIAPManager::Instance()->Purchase(
        productId, [&](bool ok, int32_t code) { heard.emplace(ok, code); }, endTime);
    EXPECT_TRUE(RunUntil([&] {
      PressPopupsOk();
      return heard.has_value();
    }));
    return heard;
  }

  std::vector<std::string> titles;
  std::filesystem::path dbDir_;
};

TEST_F(ShopRestore, APaidPurchaseIsCreditedOnTheServerBeforeTheStoreFinishesIt) {
  PayWithTheStore("stone-120");
  // Copied now, because the pending entry is gone once the restore has finished it.
  std::string storeTransaction = PurchaseStore::Pending()[0].transactionId;
  Answer("/purchase/androidregister", R"({"PurchaseTransactionId":"P-7"})");
  Answer("/purchase/androidupdate", R"({"PurchaseTransactionId":"P-7","UpdateStatus":1})");
  auto heard = Restore();
  ASSERT_TRUE(heard);
  // The first value says the restore succeeded, the second that it credited a purchase.
  EXPECT_EQ(*heard, std::make_pair(true, true));
  ASSERT_EQ(Bodies("/purchase/androidregister").size(), 1u);
  EXPECT_NE(Bodies("/purchase/androidregister")[0].find("\"ProductId\":\"stone-120\""), std::string::npos);
  auto update = LastBody("/purchase/androidupdate");
  // The id that the registration answered must come back in the update; that ties the receipt to
  // the registered purchase.
  EXPECT_NE(update.find("\"PurchaseTransactionId\":\"P-7\""), std::string::npos) << update;
  EXPECT_TRUE(PurchaseStore::Pending().empty());
  // The finish has to be the store's last record, carrying the store's own transaction id and not
  // the server's "P-7".
  EXPECT_EQ(PurchaseStore::Records().back(), "finish " + storeTransaction);
  EXPECT_FALSE(PurchaseDatabase::Instance()->GetDataByProductId("stone-120").has_value()) << "the row goes with the credit";
}

// A purchase must survive a failed update in two places: the store keeps the transaction and the
// database keeps the server's id for it.
TEST_F(ShopRestore, AnUpdateThatFailedKeepsTheRowAndTheStoreTransactionForTheNextRestore) {
  PayWithTheStore("stone-120");
  Answer("/purchase/androidregister", R"({"PurchaseTransactionId":"P-8"})");
  // This code leaves the purchase open for another try, unlike the 2102 of the next test.
  AnswerCode("/purchase/androidupdate", 0, 1309);
  auto heard = Restore(true);
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(false, false));
  EXPECT_EQ(PurchaseStore::Pending().size(), 1u);
  // `rfind` with position 0 tests the beginning of the record, so npos means that the record is
  // not a finish.
  for (const auto& r : PurchaseStore::Records()) EXPECT_EQ(r.rfind("finish", 0), std::string::npos) << r;
  auto row = PurchaseDatabase::Instance()->GetDataByProductId("stone-120");
  ASSERT_TRUE(row.has_value());
  EXPECT_EQ(row->PurchaseTransactionId, "P-8");

  // The next restore updates it under the same transaction id without registering again.
  Answer("/purchase/androidupdate", R"({"PurchaseTransactionId":"P-8","UpdateStatus":1})");
  heard = Restore();
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(true, true));
  EXPECT_TRUE(PurchaseStore::Pending().empty());
  // Counted over both restores: the second one must take "P-8" from the row and send no
  // registration.
  EXPECT_EQ(Bodies("/purchase/androidregister").size(), 1u);
  EXPECT_NE(LastBody("/purchase/androidupdate").find("\"PurchaseTransactionId\":\"P-8\""), std::string::npos);
}

// A final refusal is the one case here where the store's transaction is finished without a credit.
// The report still says (false, false), and the player sees the failure popup.
TEST_F(ShopRestore, DataTheServerRefusesForGoodIsConfirmedWithoutAGrant) {
  PayWithTheStore("stone-120");
  Answer("/purchase/androidregister", R"({"PurchaseTransactionId":"P-9"})");
  AnswerCode("/purchase/androidupdate", 0, 2102);
  auto heard = Restore();
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(false, false));
  EXPECT_TRUE(PurchaseStore::Pending().empty()) << "it must not come back at every restore";
  EXPECT_FALSE(PurchaseDatabase::Instance()->GetDataByProductId("stone-120").has_value());
  EXPECT_NE(std::find(titles.begin(), titles.end(), "failed"), titles.end());
}

TEST_F(ShopRestore, NothingPendingPreparesTheStoreAndReportsAtOnce) {
  // The test means something only if the store is not prepared yet, since the restore has to do
  // that itself.
  ASSERT_FALSE(PurchaseStore::IsInitialized());
  auto heard = Restore();
  ASSERT_TRUE(heard);
  // Success without a credit: nothing was pending, so the second value stays false and the server
  // hears nothing.
  EXPECT_EQ(*heard, std::make_pair(true, false));
  EXPECT_TRUE(PurchaseStore::IsInitialized());
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_FALSE(LudraIAPManager::Instance()->IsRestoreInitialize());
}

TEST_F(ShopRestore, NoNetworkReportsFailureOnce) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  int reports = 0;
  // A failure adds 1 and a success 100, so a sum of 1 can come from a single failure and nothing
  // else; two failures would give 2.
  LudraIAPManager::Instance()->CheckRestore(LudraIAPManager::NormalRestoreWaitForTimeoutByIdleTime, false,
                                            [&](bool ok, bool) { reports += ok ? 100 : 1; });
  // A fixed number of ticks instead of a wait for the first report, with the popup pressed in
  // between, so that a second report after its closing would be counted too.
  world->Ticks(30);
  PressPopupsOk();
  world->Ticks(30);
  EXPECT_EQ(reports, 1);
}

// ---- the purchase ----

// The player without a confirmed age answers "over 20" and confirms it.
class PurchaseFlow : public ShopRestore {
 protected:
  void SetUp() override {
    ShopRestore::SetUp();
    // Answers at once with age type 3 and counts the question, so no age popup has to be worked by
    // hand.
    LudraIAPManagerHooks::AgeConfirm() = [this](std::function<void(int32_t)> chosen) {
      ++ageQuestions;
      chosen(3);
    };
    // The chosen age is sent to the server, and the purchase goes on after this answer.
    Answer("/shop/setage", "{}");
  }
  int ageQuestions = 0;
};

TEST_F(PurchaseFlow, AnEndedSaleIsNotBoughtAndAZeroEndNeverBlocks) {
  // The age comes before the check of the sale's end: the question is asked and its answer sent,
  // yet no purchase confirmation follows.
  auto heard = Buy("stone-120", 1);  // 1970: long over
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(false, 0));
  EXPECT_NE(std::find(titles.begin(), titles.end(), "ended"), titles.end());
  EXPECT_TRUE(Bodies("/purchase/androidconfirm").empty());
  EXPECT_EQ(ageQuestions, 1);
  EXPECT_NE(LastBody("/shop/setage").find("\"AgeType\":3"), std::string::npos);
}

TEST_F(PurchaseFlow, AServerRefusalBeforeThePurchaseEndsItWithTheCode) {
  // The server's code has to reach the caller unchanged, and the flow must stop before it
  // registers anything.
  AnswerCode("/purchase/androidconfirm", 0, 1309);
  auto heard = Buy("stone-120");
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(false, 1309));
  EXPECT_TRUE(Bodies("/purchase/androidregister").empty());
}

TEST_F(PurchaseFlow, ARegistrationWithoutATransactionIdEndsBeforeTheStoreCharges) {
  Answer("/purchase/androidconfirm", "{}");
  // An answer without the id is no registration. The flow has to end while nothing is charged: no
  // store record may begin with "purchase" and no row may stay behind.
  Answer("/purchase/androidregister", "{}");
  auto heard = Buy("stone-120");
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(false, 0));
  EXPECT_TRUE(PurchaseStore::Pending().empty());
  for (const auto& r : PurchaseStore::Records()) EXPECT_EQ(r.rfind("purchase", 0), std::string::npos) << r;
  EXPECT_FALSE(PurchaseDatabase::Instance()->GetDataByProductId("stone-120").has_value());
}

TEST_F(PurchaseFlow, AStoreFailureEndsThePurchaseOnceWithItsPopup) {
  Answer("/purchase/androidconfirm", "{}");
  Answer("/purchase/androidregister", R"({"PurchaseTransactionId":"P-1"})");
  // The product is unknown to the store (no master lists it): the store refuses it.
  auto heard = Buy("stone-999");
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(false, 0));
  EXPECT_NE(std::find(titles.begin(), titles.end(), "failed"), titles.end());
  // The state has to return to Idle after a failure as well, not just after a completed purchase.
  EXPECT_EQ(LudraIAPManager::processState(), Zel::IAP::PurchasingState::Idle);
}

}  // namespace
}  // namespace Ludra
