/*
 * Drives the purchase manager and its store listener against a scripted store, frame by frame, and
 * checks what the game side gets told. A recording manager turns the framework's callbacks into
 * entries of a list; the tests read that list, the manager's process state and the store's own
 * records. A typical test initialises, buys, waits for a new entry and then calls FinishPurchase,
 * which is what frees the framework for the next purchase. Store answers come on later frames, so
 * they are awaited by ticking the test world. Tests about the listener's own refusals call it
 * directly, without the manager.
 */
#include "client/boot/purchase/iap/zel_iap_manager_base.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/test_world.h"

namespace Zel::IAP {
namespace {

using sdk::purchase::PurchaseStore;

// A game manager that records what the framework hands it.
class RecordingIapManager : public Zel_IAPManagerBase<RecordingIapManager> {
 public:
  // The meaning of value depends on what, so the two are read together: 2 is UserCanceled in a
  // "fail" entry but StartPurchase in a "network" entry.
  struct Heard {
    std::string what;  // "complete", "fail", "network", "timeout"
    std::string productId, transactionId;
    int32_t value = 0;  // the result, timing or restore flag
  };
  std::vector<Heard> heard;
  // Public so that a test can change what GetProductIdList returns between two calls of
  // Initialize.
  std::vector<std::string> catalogue{"stone-120", "stone-600", "stone-1200"};

 protected:
  void OnPurchaseComplete(const PendingProduct& p, Zel_IAPResult, bool isRestore) override {
    heard.push_back({"complete", p.productId, p.transactionId, isRestore ? 1 : 0});
  }
  void OnPurchaseFail(const PendingProduct& p, Zel_IAPResult result) override {
    heard.push_back({"fail", p.productId, p.transactionId, static_cast<int32_t>(result)});
  }
  void OnNoNetworkReachability(Zel_IAPNetworkErrorTiming timing) override {
    heard.push_back({"network", "", "", static_cast<int32_t>(timing)});
  }
  void OnTimedOutWaitingIAPEnable(Zel_IAPTimeoutTiming timing) override {
    heard.push_back({"timeout", "", "", static_cast<int32_t>(timing)});
  }
  std::vector<std::string> GetProductIdList() override { return catalogue; }
};

class IapFramework : public ::testing::Test {
 protected:
  // Runs before each test, so a test that switches the network off does not affect the next one.
  void SetUp() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  }
  // Looks the singleton up on every call instead of keeping a pointer, because a test may remove
  // the instance and go on with a new one.
  RecordingIapManager* Manager() { return RecordingIapManager::Instance(); }
  // Initialises and waits for the report.
  std::optional<bool> InitializeAndWait(bool forceUpdate = false, int frames = 600) {
    // Stays empty when no report comes within the frame limit, so a caller can tell silence from a
    // reported false.
    std::optional<bool> ok;
    Manager()->Initialize([&](bool r) { ok = r; }, forceUpdate);
    w_.TickUntil([&] { return ok.has_value(); }, frames);
    // An empty optional does not equal true, so purchase callbacks are enabled only after a
    // successful set-up. Tests that call Initialize on the manager themselves skip this step.
    if (ok == true) Manager()->EnablePurchaseCallback(true);
    return ok;
  }
  // Buys one product and waits until the framework handed the result over.
  void BuyAndWait(const std::string& productId) {
    // Taken before the start, so a result delivered inside StartPurchase counts too and older
    // entries need not be cleared.
    size_t before = Manager()->heard.size();
    Manager()->StartPurchase(productId, "");
    // A failed ASSERT returns from this helper only and the calling test carries on, so callers
    // that index heard check its size first.
    ASSERT_TRUE(w_.TickUntil([&] { return Manager()->heard.size() > before; }, 60));
  }
  int SetupCount() const {
    int n = 0;
    // With position 0, rfind can match only at the very start, which makes this a prefix test; the
    // comparison then adds 0 or 1.
    for (const auto& r : PurchaseStore::Records()) n += r.rfind("setup", 0) == 0;
    return n;
  }
  engine::TestWorld w_;
};

TEST_F(IapFramework, StoreFailureReasonsConvertToResultsAndSetUpReasons) {
  // The index is the store's reason and the entry the expected result: index 4 holds 2,
  // UserCanceled. Reasons 7 and 8 both give 11, since the conversion names only 0 to 6.
  const int32_t purchaseWant[] = {9, 6, 8, 10, 2, 7, 5, 11, 11};
  for (int32_t reason = 0; reason <= 8; ++reason)
    EXPECT_EQ(static_cast<int32_t>(ConvertFailureReasonToRQ(reason)), purchaseWant[reason]) << reason;
  EXPECT_EQ(ConvertFailureReasonToRQ(-1), Zel_IAPResult::IAPResult_Unknown);
  // Reasons 3 and 4 give 5 although the enum has members with those numbers: the conversion keeps
  // only 0 to 2.
  const int32_t setupWant[] = {0, 1, 2, 5, 5, 5, 5, 5};
  for (int32_t reason = 0; reason <= 7; ++reason)
    EXPECT_EQ(static_cast<int32_t>(ConvertFailureReason(reason)), setupWant[reason]) << reason;
}

TEST_F(IapFramework, TimeoutLimitsZeroNeverAndForceAtOnce) {
  EXPECT_FALSE(CheckDidTimeout(PurchaseTimeoutSetting::DISABLE_TIMEOUT_TIME, 1e12));
  EXPECT_TRUE(CheckDidTimeout(PurchaseTimeoutSetting::FORCE_TIMEOUT_TIME, 0));
  // The limit is inclusive: at 2999.9 ms the wait goes on, at 3000 ms it has expired.
  EXPECT_FALSE(CheckDidTimeout(3000, 2999.9));
  EXPECT_TRUE(CheckDidTimeout(3000, 3000));
}

TEST_F(IapFramework, InitializeOnceThenReportAtOnceEvenWhenForced) {
  EXPECT_EQ(InitializeAndWait(), true);
  EXPECT_EQ(RecordingIapManager::processState(), PurchasingState::Idle);
  EXPECT_TRUE(RecordingIapManager::IsPurchaseEnable());
  std::optional<bool> again;
  // The force flag brings no second set-up here, as the store is up and the catalogue unchanged.
  // The callback runs before Initialize returns, so no tick is needed before the check.
  Manager()->Initialize([&](bool r) { again = r; }, true);
  EXPECT_EQ(again, true) << "reported inside the call";
  EXPECT_EQ(SetupCount(), 1);
}

TEST_F(IapFramework, ASecondInitializeWaitsForTheFirst) {
  std::optional<bool> first, second;
  Manager()->Initialize([&](bool r) { first = r; }, false);
  // Called while the first set-up is still under way. Both callbacks have to fire, yet the store
  // may be set up only once.
  Manager()->Initialize([&](bool r) { second = r; }, false);
  ASSERT_TRUE(w_.TickUntil([&] { return first.has_value() && second.has_value(); }, 60));
  EXPECT_EQ(first, true);
  EXPECT_EQ(second, true);
  EXPECT_EQ(SetupCount(), 1);
}

TEST_F(IapFramework, OnlyANewCatalogueIdCountsAsADifference) {
  ASSERT_EQ(InitializeAndWait(), true);
  // Dropping stone-1200, which the store was set up with, is no difference; adding stone-5000
  // below is one.
  Manager()->catalogue = {"stone-120", "stone-600"};
  EXPECT_FALSE(Manager()->HasDifferenceInProductList());
  Manager()->catalogue = {"stone-120", "stone-600", "stone-1200", "stone-5000"};
  EXPECT_TRUE(Manager()->HasDifferenceInProductList());
}

// A store set up with an empty catalogue (before the master was there) is set up again once the
// catalogue has gained a product; an unchanged one is not.
TEST_F(IapFramework, AStoreSetUpBeforeItsProductsIsSetUpAgainOnceTheyCome) {
  Manager()->catalogue = {};
  // An empty catalogue still counts as a successful set-up when forced, so the later gain of a
  // product starts from an initialised store.
  ASSERT_EQ(InitializeAndWait(true), true);
  ASSERT_EQ(SetupCount(), 1);
  Manager()->catalogue = {"stone-120"};
  // No force flag is passed: the new product alone brings the second set-up.
  EXPECT_EQ(InitializeAndWait(), true);
  EXPECT_EQ(SetupCount(), 2);
  // The comparison now goes by the list of the second set-up, which is why the next call reports
  // at once.
  EXPECT_FALSE(Manager()->HasDifferenceInProductList());
  EXPECT_EQ(InitializeAndWait(), true);
  EXPECT_EQ(SetupCount(), 2) << "an unchanged catalogue is reported at once";
}

TEST_F(IapFramework, ASetUpFailureOrSilenceIsReportedOnceAndStartsOver) {
  RecordingIapManager* m = Manager();
  // Reasons 0 to 2 come back unchanged, while 7 is outside the kept range and becomes 5. All
  // rounds use the same manager, so they also show that a failed set-up can be followed by another
  // attempt.
  for (int32_t reason : {0, 1, 2, 7}) {
    m->heard.clear();
    PurchaseStore::SetInitializeOutcome(sdk::purchase::InitializeOutcome::Fail,
                                        static_cast<sdk::purchase::InitializationFailureReason>(reason));
    std::optional<bool> ok;
    m->Initialize([&](bool r) { ok = r; }, false);
    ASSERT_TRUE(w_.TickUntil([&] { return ok.has_value(); }, 60));
    EXPECT_EQ(ok, false);
    EXPECT_EQ(static_cast<int32_t>(m->LatestInitializeFailedReason()), reason <= 2 ? reason : 5);
    EXPECT_EQ(RecordingIapManager::processState(), PurchasingState::NotInitialized);
    // A failure is told twice over, by false to the callback and by a single entry here. The entry
    // is a time-out of the initialise wait even though the store did answer.
    ASSERT_EQ(m->heard.size(), 1u);
    EXPECT_EQ(m->heard[0].what, "timeout");
    EXPECT_EQ(m->heard[0].value, static_cast<int32_t>(Zel_IAPTimeoutTiming::IAPTimeoutTiming_WaitForInitialize));
  }
  // A store that never answers: false once the 5 s wait has passed.
  PurchaseStore::SetInitializeOutcome(sdk::purchase::InitializeOutcome::NoAnswer);
  std::optional<bool> ok;
  m->Initialize([&](bool r) { ok = r; }, false);
  // At 60 frames a second this is 4 s, still inside the wait; the 120 frames allowed below reach 6
  // s, so the two checks bracket the limit.
  w_.Ticks(60 * 4);
  EXPECT_FALSE(ok.has_value());
  ASSERT_TRUE(w_.TickUntil([&] { return ok.has_value(); }, 120));
  EXPECT_EQ(ok, false);
}

TEST_F(IapFramework, NoNetworkStartsNothing) {
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  std::optional<bool> ok;
  Manager()->Initialize([&](bool r) { ok = r; }, false);
  // No tick comes before these checks: the false report and both network entries are made inside
  // the calls themselves, and the store sees no set-up.
  EXPECT_EQ(ok, false);
  Manager()->StartPurchase("stone-120", "");
  ASSERT_EQ(Manager()->heard.size(), 2u);
  EXPECT_EQ(Manager()->heard[0].value, static_cast<int32_t>(Zel_IAPNetworkErrorTiming::IAPNetworkErrorTiming_Initialize));
  EXPECT_EQ(Manager()->heard[1].value, static_cast<int32_t>(Zel_IAPNetworkErrorTiming::IAPNetworkErrorTiming_StartPurchase));
  EXPECT_EQ(SetupCount(), 0);
}

TEST_F(IapFramework, APurchaseIsHandedOverAFrameLaterAndConsumedOnlyWhenFinished) {
  ASSERT_EQ(InitializeAndWait(), true);
  BuyAndWait("stone-120");
  ASSERT_EQ(Manager()->heard.size(), 1u);
  auto h = Manager()->heard[0];
  EXPECT_EQ(h.what, "complete");
  EXPECT_EQ(h.productId, "stone-120");
  EXPECT_EQ(h.value, 0) << "not a restore";
  EXPECT_EQ(RecordingIapManager::processState(), PurchasingState::WaitingForClientFinish);
  EXPECT_EQ(PurchaseStore::Pending().size(), 1u) << "nothing consumed before the game finishes";
  // Passing the id is what consumes the purchase: the pending entry goes and the store gets its
  // confirmation. An empty id would end the processing but leave the transaction pending.
  Manager()->FinishPurchase(h.transactionId);
  EXPECT_TRUE(PurchaseStore::Pending().empty());
  EXPECT_EQ(RecordingIapManager::processState(), PurchasingState::Idle);
}

TEST_F(IapFramework, CancelledDeclinedAndRefusedPurchasesFailWithTheirResults) {
  ASSERT_EQ(InitializeAndWait(), true);
  struct Case {
    sdk::purchase::PurchaseOutcome outcome;
    Zel_IAPResult want;
  };
  const Case cases[] = {{sdk::purchase::PurchaseOutcome::Cancel, Zel_IAPResult::IAPResult_UserCanceled},
                        {sdk::purchase::PurchaseOutcome::Decline, Zel_IAPResult::IAPResult_PaymentDeclined}};
  for (const auto& c : cases) {
    Manager()->heard.clear();
    PurchaseStore::ScriptNextPurchase(c.outcome);
    BuyAndWait("stone-600");
    ASSERT_EQ(Manager()->heard.size(), 1u);
    EXPECT_EQ(Manager()->heard[0].what, "fail");
    EXPECT_EQ(Manager()->heard[0].value, static_cast<int32_t>(c.want));
    EXPECT_EQ(Manager()->heard[0].transactionId, "") << "no pending product stands for a failure";
    // Still needed after a failure, because it ends the listener's processing. Without it the next
    // round would be refused with ExistingPurchasePending instead of reaching the store.
    Manager()->FinishPurchase("");
  }

  // A purchase the store never answers keeps the listener busy: a second start is refused with
  // ExistingPurchasePending and still ends (the state leaves Started).
  Manager()->heard.clear();
  PurchaseStore::ScriptNextPurchase(sdk::purchase::PurchaseOutcome::NoAnswer);
  Manager()->StartPurchase("stone-600", "");
  w_.Ticks(3);
  EXPECT_EQ(RecordingIapManager::processState(), PurchasingState::Started);
  BuyAndWait("stone-1200");
  ASSERT_EQ(Manager()->heard.size(), 1u);
  EXPECT_EQ(Manager()->heard[0].value, static_cast<int32_t>(Zel_IAPResult::IAPResult_ExistingPurchasePending));
  // A refused start also waits for the game's FinishPurchase, just as a completed purchase does.
  EXPECT_EQ(RecordingIapManager::processState(), PurchasingState::WaitingForClientFinish);
}

TEST_F(IapFramework, AListenerNotSetUpRefusesWithPurchasingUnavailable) {
  auto* listener = Zel_IAPStoreListener::Instance();
  std::vector<int32_t> results;
  listener->SetPurchaseFinishCallBack([&](const std::string&, Zel_IAPResult r) { results.push_back(static_cast<int32_t>(r)); });
  // Initialize is not called in this test, so the listener's first guard, the one on
  // isStoreInitialized, refuses the start.
  listener->StartPurchase("stone-120", "");
  // 9 is PurchasingUnavailable. It arrives inside the call and exactly once.
  EXPECT_EQ(results, std::vector<int32_t>{9});
  // A refusal must leave the busy flag alone, or a later start would be turned down as already
  // pending.
  EXPECT_FALSE(listener->IsPurchaseProcessing());
  EXPECT_TRUE(PurchaseStore::Pending().empty());
}

TEST_F(IapFramework, APurchaseEventWithoutATransactionIsIgnored) {
  auto* listener = Zel_IAPStoreListener::Instance();
  int calls = 0;
  listener->SetPurchaseFinishCallBack([&](const std::string&, Zel_IAPResult) { ++calls; });
  // Only the transaction id is empty. ProcessPurchase returns before it records anything or runs
  // the finish callback, whatever the other fields hold.
  listener->ProcessPurchase(sdk::purchase::StoreProduct{"stone-120", "", "{}", true});
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(listener->HasPendingProducts());
}

TEST_F(IapFramework, EachRestoreTakesOnePendingProductOldestFirst) {
  ASSERT_EQ(InitializeAndWait(), true);
  for (const char* id : {"stone-120", "stone-600", "stone-1200"}) {
    BuyAndWait(id);
    Manager()->FinishPurchase("");  // the listener leaves processing; the transaction stays pending
  }
  ASSERT_EQ(PurchaseStore::Pending().size(), 3u);
  ASSERT_EQ(Manager()->GetPendingProducts().size(), 3u);
  for (const char* id : {"stone-120", "stone-600", "stone-1200"}) {
    Manager()->heard.clear();
    bool none = false;
    Manager()->StartRestore([&] { none = true; });
    w_.Ticks(2);
    // The list was cleared just before, so one entry shows that a restore hands over a single
    // product and not all that are pending.
    ASSERT_EQ(Manager()->heard.size(), 1u) << id;
    EXPECT_EQ(Manager()->heard[0].productId, id);
    EXPECT_EQ(Manager()->heard[0].value, 1) << "a restore";
    // A restore is held in CheckPending, whereas a fresh purchase is held in
    // WaitingForClientFinish.
    EXPECT_EQ(RecordingIapManager::processState(), PurchasingState::CheckPending);
    // Confirming removes the oldest entry, which puts the next id at the front for the following
    // round.
    Manager()->FinishPurchase(Manager()->heard[0].transactionId);
    EXPECT_FALSE(none);
  }
  bool none = false;
  // With all three confirmed nothing is left to hand over, so this time the callback for an empty
  // list runs.
  Manager()->StartRestore([&] { none = true; });
  w_.Tick();
  EXPECT_TRUE(none);
  EXPECT_TRUE(PurchaseStore::Pending().empty());
}

TEST_F(IapFramework, PendingTransactionsAreReportedAgainBySetUp) {
  // Paid in an earlier set-up of the store, never confirmed: a new listener hears of it.
  ASSERT_EQ(InitializeAndWait(), true);
  BuyAndWait("stone-120");
  // Goes to the listener with an empty id, which ends the processing without confirming the
  // transaction.
  Zel_IAPStoreListener::Instance()->FinishPurchase("");
  // Removing both singletons discards the listener's own list, so the entry found below can only
  // have come from the store during the new set-up.
  Zel_IAPStoreListener::RemoveInstance();
  RecordingIapManager::RemoveInstance();
  EXPECT_EQ(InitializeAndWait(), true);
  auto pending = Manager()->GetPendingProducts();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].productId, "stone-120");
  EXPECT_EQ(pending[0].receipt.Store, "LudraStore");
  EXPECT_EQ(pending[0].receipt.TransactionID, pending[0].transactionId);
}

}  // namespace
}  // namespace Zel::IAP
