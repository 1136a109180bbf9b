/*
 * Drives the purchase manager from its public calls to its callbacks, with a store and a server
 * whose answers the tests choose, and checks what the player, the server, the store and the
 * device's purchase rows are left with. The fixtures build on one another: the first runs restores
 * with hand-written answers, the next adds an answered age question, and the last adds endpoint
 * answers, a master file and signed receipts. A test first sets up answers or a paid purchase,
 * then starts a run that ticks until the callback is heard, pressing popups on the way. Manager,
 * store and database are shared instances reached through static calls, so set-up must come before
 * the run and be undone after it.
 */
#include "client/boot/purchase/ludra_iap_manager.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <filesystem>
#include <optional>

#include "client/core/log/localization.h"
#include "client/core/log/rsa_block_cipher.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/boot/purchase/purchase_database.h"
#include "client/platform/attribution_tracker.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "sdk/purchase/purchase_store.h"
#include "sdk/tracking/attribution_tracking.h"
#include "testserver/endpoint_answers.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using sdk::purchase::PurchaseStore;

// Base fixture for runs that may find a paid purchase. Its helpers wait on conditions rather than
// a fixed number of ticks, since a run passes through coroutines, requests and popups before it
// reports.
class ShopRestore : public testing_support::ClientScenario {
 protected:
  void SetUp() override {
    ClientScenario::SetUp();
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Zel::UI::RegisterUiFrameworkTemplates();
    Popups::RegisterCommonPopupTemplates();
    // PressPopupsOk records these translated titles, so the tests tell a failure ("failed") from a
    // cancel ("cancel") or an ended sale ("ended") by comparing them.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nIAP_TitleFailed,failed\nIAP_Failed,not bought\nIAP_TitleCancel,cancel\n"
                            "IAP_Cancel,cancelled\nShopLimitTimeItemPopupTitle,ended\n");
    // The process id and the test name make the directory distinct, so test processes running side
    // by side do not share purchase rows.
    dbDir_ = std::filesystem::temp_directory_path() /
             ("ludra_iap_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an aborted run with the same process id and test name may have left behind.
    std::filesystem::remove_all(dbDir_);
    std::filesystem::create_directories(dbDir_);
    PurchaseDatabase::Instance()->SetOverrideDbFilePath((dbDir_ / "pd").string());
  }
  void TearDown() override {
    // The database instance goes before its directory is deleted, so the next test starts with a
    // new instance and sets its own path.
    PurchaseDatabase::RemoveInstance();
    ClientScenario::TearDown();
    std::filesystem::remove_all(dbDir_);
  }

  // A purchase paid with the store and not yet credited.
  void PayWithTheStore(const std::string& productId) {
    // Pays through the store directly, past the manager, so no PurchaseDatabase row is written. A
    // later restore therefore has to register the purchase before it can send the update.
    bool ready = false, paid = false;
    PurchaseStore::Initialize({productId}, [&](bool) { ready = true; });
    ASSERT_TRUE(RunUntil([&] { return ready; }));
    PurchaseStore::Purchase(productId, [&](sdk::purchase::PurchaseResult, const sdk::purchase::Receipt&) { paid = true; });
    ASSERT_TRUE(RunUntil([&] { return paid; }));
    ASSERT_EQ(PurchaseStore::Pending().size(), 1u);
  }
  // Runs a restore to its report, closing every popup on the way with its OK button.
  std::optional<std::pair<bool, bool>> Restore(bool fromPurchaseButton = false) {
    std::optional<std::pair<bool, bool>> heard;
    LudraIAPManager::Instance()->CheckRestore(LudraIAPManager::NormalRestoreWaitForTimeoutByIdleTime, fromPurchaseButton,
                                              [&](bool ok, bool completed) { heard.emplace(ok, completed); });
    // Popups are pressed inside the wait condition because a failed run reports from its popup's
    // closing callback; without the presses the report would not come.
    EXPECT_TRUE(RunUntil([&] {
      PressPopupsOk();
      return heard.has_value();
    }));
    return heard;
  }
  // Presses OK on each open simple popup, remembering its title.
  void PressPopupsOk() {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>()) {
      // A popup in another state is passed over and looked at again on the next call.
      if (p->CurrentState() != Zel::UI::Popup::PopupState::Active) continue;
      titles.push_back(p->TitleText());
      // Sampled before the tap, because the callbacks that run on closing can raise or lower the
      // modal layer themselves.
      modalAtPopups.push_back(LudraModalManager::Exist() && LudraModalManager::Instance()->IsActiveModalFromModalType(
                                                                static_cast<int32_t>(ExtensionModalType::IAP)));
      EXPECT_TRUE(engine::testing::Tap(p->_okButton));
    }
  }
  // Starts a purchase and returns what its callback heard. The default `endTime` of 0 means the
  // product has no end of sale, so the sale check is skipped.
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
  std::vector<bool> modalAtPopups;  // whether the purchase's modal layer was up at each popup
  std::filesystem::path dbDir_;
};

// With no row on the device, UpdateEnumerator registers first and gets P-7, sends the update under
// it, then removes the row and finishes the transaction. UpdateStatus 1 is not the
// already-purchased value 2, so the result popup opens; closing it restores once more, finds
// nothing pending and reports (true, true).
TEST_F(ShopRestore, APaidPurchaseIsCreditedOnTheServerBeforeTheStoreFinishesIt) {
  PayWithTheStore("stone-120");
  // The transaction and its receipt are read now, since a credited purchase is no longer pending
  // afterwards.
  std::string storeTransaction = PurchaseStore::Pending()[0].transactionId;
  // The receipt is JSON nested in strings: Payload holds an object as text, and its `json` member
  // holds the purchase document as text again. Hence one parse for each level.
  auto receipt = boost::json::parse(PurchaseStore::ReceiptOf(storeTransaction)).as_object();
  auto payload = boost::json::parse(receipt.at("Payload").as_string()).as_object();
  std::string document(payload.at("json").as_string());
  std::string token(boost::json::parse(document).as_object().at("purchaseToken").as_string());
  Answer("/purchase/androidregister", R"({"PurchaseTransactionId":"P-7"})");
  Answer("/purchase/androidupdate", R"({"PurchaseTransactionId":"P-7","UpdateStatus":1})");
  auto heard = Restore();
  // Stops the test when no report came, since the next line dereferences the optional.
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(true, true));
  ASSERT_EQ(Bodies("/purchase/androidregister").size(), 1u);
  EXPECT_NE(Bodies("/purchase/androidregister")[0].find("\"ProductId\":\"stone-120\""), std::string::npos);
  auto update = LastBody("/purchase/androidupdate");
  EXPECT_NE(update.find("\"PurchaseTransactionId\":\"P-7\""), std::string::npos) << update;
  // The store's purchase document as its Base64, beside its signature (empty: no key here).
  std::string data = Zel::Common::ToBase64(std::vector<uint8_t>(document.begin(), document.end()));
  EXPECT_NE(update.find("\"PurchaseData\":\"" + data + "\""), std::string::npos) << update;
  EXPECT_NE(update.find("\"DataSignature\":\"\""), std::string::npos) << update;
  EXPECT_EQ(Logs().find(token), std::string::npos) << "no token in any log";
  EXPECT_EQ(Logs().find(data), std::string::npos) << "no purchase data in any log";
  EXPECT_TRUE(PurchaseStore::Pending().empty());
  EXPECT_EQ(PurchaseStore::Records().back(), "finish " + storeTransaction);
  EXPECT_FALSE(PurchaseDatabase::Instance()->GetDataByProductId("stone-120").has_value()) << "the row goes with the credit";
}

// Code 1309 is not the refusal code 2102, so the update counts as not credited: FinishPurchase
// gets an empty id and the row stays.
TEST_F(ShopRestore, AnUpdateThatFailedKeepsTheRowAndTheStoreTransactionForTheNextRestore) {
  PayWithTheStore("stone-120");
  Answer("/purchase/androidregister", R"({"PurchaseTransactionId":"P-8"})");
  AnswerCode("/purchase/androidupdate", 0, 1309);
  auto heard = Restore(true);
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(false, false));
  EXPECT_EQ(PurchaseStore::Pending().size(), 1u);
  // `rfind` with position 0 matches only at the start, so this checks that no record begins with
  // "finish".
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
  // The count covers both restores: the second found the row with P-8 and skipped registration.
  EXPECT_EQ(Bodies("/purchase/androidregister").size(), 1u);
  EXPECT_NE(LastBody("/purchase/androidupdate").find("\"PurchaseTransactionId\":\"P-8\""), std::string::npos);
}

// On 2102 the manager removes the row and finishes the store transaction, yet still reports
// (false, false) because nothing was credited.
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
  ASSERT_FALSE(PurchaseStore::IsInitialized());
  auto heard = Restore();
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(true, false));
  EXPECT_TRUE(PurchaseStore::IsInitialized());
  EXPECT_TRUE(server.Requests().empty());
  // Report clears the flag. If it stayed set, a later store timeout would be handled as one of a
  // restore.
  EXPECT_FALSE(LudraIAPManager::Instance()->IsRestoreInitialize());
}

TEST_F(ShopRestore, NoNetworkReportsFailureOnce) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  int reports = 0;
  // The sum tells the outcomes apart: a failure adds 1 and a success 100, so 2 would mean two
  // failures and 101 one of each. Both the initialise callback and the closing network popup can
  // lead to Report(false), which moves the callback out before calling it, so a second call finds
  // none.
  LudraIAPManager::Instance()->CheckRestore(LudraIAPManager::NormalRestoreWaitForTimeoutByIdleTime, false,
                                            [&](bool ok, bool) { reports += ok ? 100 : 1; });
  world->Ticks(30);
  PressPopupsOk();
  // Keeps running after the popup is pressed, so that a second report would still be counted.
  world->Ticks(30);
  EXPECT_EQ(reports, 1);
}

// ---- the purchase ----

// The player without a confirmed age answers "over 20" and confirms it.
class PurchaseFlow : public ShopRestore {
 protected:
  void SetUp() override {
    ShopRestore::SetUp();
    // Answers within the call itself, so the choice is there before the flow starts to wait for
    // it. 3 is a key of AgeTypeTextDictionary; the reconfirmation popup that follows is closed by
    // PressPopupsOk.
    LudraIAPManagerHooks::AgeConfirm() = [this](std::function<void(int32_t)> chosen) {
      ++ageQuestions;
      modalWhileAsked = IapModalUp();
      chosen(3);
    };
    // The flow needs an answer here but reads none of its fields; without one it would end with
    // (false, 0) before the server confirmation.
    Answer("/shop/setage", "{}");
  }
  static bool IapModalUp() {
    return LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(ExtensionModalType::IAP));
  }
  int ageQuestions = 0;
  // Empty until the question is asked, so a comparison with false also fails when it never was.
  std::optional<bool> modalWhileAsked;
};

// An end of 1 is non-zero and past, so the flow stops at the sale check. That check comes after
// the age step, which is why the age is asked and sent although nothing is bought.
TEST_F(PurchaseFlow, AnEndedSaleIsNotBoughtAndAZeroEndNeverBlocks) {
  auto heard = Buy("stone-120", 1);  // 1970: long over
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(false, 0));
  EXPECT_NE(std::find(titles.begin(), titles.end(), "ended"), titles.end());
  EXPECT_TRUE(Bodies("/purchase/androidconfirm").empty());
  EXPECT_EQ(ageQuestions, 1);
  EXPECT_NE(LastBody("/shop/setage").find("\"AgeType\":3"), std::string::npos);
  // The purchase's modal layer lies above every popup: it is down while a popup waits for the
  // player (the age question, the sale's end), or the popup could not be tapped.
  EXPECT_EQ(modalWhileAsked, false);
  EXPECT_EQ(modalAtPopups, std::vector<bool>(modalAtPopups.size(), false));
  // The comparison above would also hold for an empty list, so this makes sure a popup was seen.
  EXPECT_FALSE(modalAtPopups.empty());
}

// The server's code travels through EndPurchase to the callback, and the flow ends before
// registration.
TEST_F(PurchaseFlow, AServerRefusalBeforeThePurchaseEndsItWithTheCode) {
  AnswerCode("/purchase/androidconfirm", 0, 1309);
  auto heard = Buy("stone-120");
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(false, 1309));
  EXPECT_TRUE(Bodies("/purchase/androidregister").empty());
}

// An answer without PurchaseTransactionId gives an empty id, so RegisterPurchaseEnumerator returns
// before CreateData and the flow ends before StartPurchase.
TEST_F(PurchaseFlow, ARegistrationWithoutATransactionIdEndsBeforeTheStoreCharges) {
  Answer("/purchase/androidconfirm", "{}");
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
  // OnPurchaseFail finishes the transaction before it opens the popup, so the manager is not left
  // in the middle of a purchase.
  EXPECT_EQ(LudraIAPManager::processState(), Zel::IAP::PurchasingState::Idle);
}

// Against the loopback server's own answers, with a master that lists the store's products and
// receipts signed with the server's store key.
class PurchaseFlowOnTheServer : public PurchaseFlow {
 protected:
  void SetUp() override {
    PurchaseFlow::SetUp();
    state = testserver::InstallEndpointAnswers(server);
    // These rows are what ProductIdList returns, so they set which products the manager offers the
    // store and which rows a restore looks through.
    mdbuild::WriteMasterFile({{"master_shop_google_play",
                               {"shop_google_play_id", "shop_package_id", "product_id"},
                               {{"1", "10", "stone-120"}, {"2", "11", "stone-600"}}}},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // ProductIdList returns nothing until this flag is set, so the file is written first.
    MasterDataDatabase::SetIsReadyFlag(true);
    PurchaseStore::SetSigningKeyFile(server.StoreSigningKeyFile());
  }
  void TearDown() override {
    // The key file and the ready flag are set through static calls, not held by the fixture, so
    // they are put back here for the next test.
    PurchaseStore::SetSigningKeyFile("");
    MasterDataDatabase::SetIsReadyFlag(false);
    PurchaseFlow::TearDown();
  }
  // Counts the update requests the server received, not the grants it made; a refused update would
  // count too.
  int Granted() const {
    int n = 0;
    for (const auto& r : server.Requests())
      if (r.path == "/purchase/androidupdate") ++n;
    return n;
  }
  std::shared_ptr<testserver::EndpointAnswerState> state;
};

TEST_F(PurchaseFlowOnTheServer, APurchaseIsRegisteredChargedCreditedAndConsumed) {
  // Gives the store a price for the product. Without a description TrackConfirmedPurchase returns
  // before it reports any revenue; with it, the text "120" is parsed to 120.0.
  PurchaseStore::SetCatalogue({{"stone-120", {"120", "JPY"}}});
  // The event list may already hold earlier entries, so the test compares against its size before
  // the purchase.
  const size_t tracked = sdk::tracking::AttributionTracking::RevenueEvents().size();
  auto heard = Buy("stone-120");
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(true, 0));
  EXPECT_EQ(Bodies("/purchase/androidconfirm").size(), 1u);
  EXPECT_EQ(Bodies("/purchase/androidregister").size(), 1u);
  EXPECT_EQ(Granted(), 1);
  EXPECT_TRUE(PurchaseStore::Pending().empty()) << "consumed once credited";
  EXPECT_FALSE(PurchaseDatabase::Instance()->GetDataByProductId("stone-120").has_value());
  EXPECT_FALSE(LudraModalManager::Instance()->IsActiveModalFromModalType(static_cast<int32_t>(ExtensionModalType::IAP)));
  // The confirmed purchase is reported once, with the store's price and currency.
  const auto& events = sdk::tracking::AttributionTracking::RevenueEvents();
  ASSERT_EQ(events.size(), tracked + 1);
  EXPECT_DOUBLE_EQ(events.back().revenue, 120.0);
  EXPECT_EQ(events.back().currency, "JPY");
  EXPECT_EQ(events.back().eventToken, AttributionTracker::DefaultPurchaseEventToken()) << "a product the table lacks";
  EXPECT_FALSE(events.back().transactionId.empty());
  PurchaseStore::SetCatalogue({});
}

// The pending stone-600 is restored first, and its credit calls the purchase callback with (true,
// 0). The restore then reports (true, true), so the flow ends before the confirmation of
// stone-120; its own EndPurchase(false, 0) finds the callback already taken and changes nothing
// for the caller.
TEST_F(PurchaseFlowOnTheServer, APendingPurchaseIsFinishedFirstAndTheNewOneNotStarted) {
  PayWithTheStore("stone-600");
  auto heard = Buy("stone-120");
  ASSERT_TRUE(heard);
  EXPECT_EQ(heard->first, true);
  EXPECT_TRUE(Bodies("/purchase/androidconfirm").empty()) << "the new purchase did not start";
  EXPECT_EQ(Granted(), 1);
  EXPECT_TRUE(PurchaseStore::Pending().empty());
}

// Needs the master's product list, because the restore drops leftover rows by going through
// GetProductIdList. Nothing was credited, so the second flag stays false.
TEST_F(PurchaseFlowOnTheServer, ARegistrationTheStoreNeverChargedIsDroppedByTheNextRestore) {
  PurchaseDatabase::Instance()->CreateData("stone-120", "P-9");  // stopped before the store took it
  auto heard = Restore();
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(true, false));
  EXPECT_FALSE(PurchaseDatabase::Instance()->GetDataByProductId("stone-120").has_value());
  EXPECT_EQ(Granted(), 0);
}

// OnPurchaseFail finishes the store transaction but does not touch the PurchaseDatabase row, which
// is left for a later restore to drop.
TEST_F(PurchaseFlowOnTheServer, ACancelledPurchaseKeepsItsRowAndCreditsNothing) {
  PurchaseStore::Initialize({"stone-120", "stone-600"}, [](bool) {});
  world->Tick();
  // Applies to the next purchase, so it has to be set before Buy.
  PurchaseStore::ScriptNextPurchase(sdk::purchase::PurchaseOutcome::Cancel);
  auto heard = Buy("stone-120");
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(false, 0));
  EXPECT_NE(std::find(titles.begin(), titles.end(), "cancel"), titles.end());
  EXPECT_EQ(Granted(), 0);
  EXPECT_TRUE(PurchaseStore::Pending().empty());
}

}  // namespace
}  // namespace Ludra
