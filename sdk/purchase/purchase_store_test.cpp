#include "sdk/purchase/purchase_store.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/test_world.h"

using namespace sdk::purchase;

TEST(SdkPurchase, ScriptedResultsAndPendingReceipts) {
  engine::TestWorld w;
  std::optional<PurchaseResult> last;
  Receipt receipt;
  auto buy = [&](const std::string& id) {
    last.reset();
    PurchaseStore::Purchase(id, [&](PurchaseResult r, const Receipt& rc) { last = r, receipt = rc; });
    EXPECT_FALSE(last.has_value()) << "answers in the next frame";
    w.Tick();
  };
  buy("gem_100");
  EXPECT_EQ(last, PurchaseResult::Failed) << "nothing sells before the store is initialised";

  std::optional<bool> ready;
  PurchaseStore::Initialize({"gem_100", "gem_500"}, [&](bool ok) { ready = ok; });
  w.Tick();
  EXPECT_EQ(ready, true);

  buy("gem_100");
  EXPECT_EQ(last, PurchaseResult::Success);
  ASSERT_EQ(PurchaseStore::Pending().size(), 1u);
  EXPECT_EQ(PurchaseStore::Pending()[0].transactionId, receipt.transactionId);

  PurchaseStore::SetNextResult(PurchaseResult::Cancelled);
  buy("gem_500");
  EXPECT_EQ(last, PurchaseResult::Cancelled);
  buy("gem_500");
  EXPECT_EQ(last, PurchaseResult::Success) << "a scripted result applies to one purchase";
  buy("unknown");
  EXPECT_EQ(last, PurchaseResult::Failed);
  EXPECT_EQ(PurchaseStore::Pending().size(), 2u);

  PurchaseStore::Finish(PurchaseStore::Pending()[0].transactionId);
  ASSERT_EQ(PurchaseStore::Pending().size(), 1u);
  EXPECT_EQ(PurchaseStore::Pending()[0].productId, "gem_500");
}

TEST(SdkPurchase, ListenerFaceFailsWithTheStoresReasonsAndRedeliversPending) {
  engine::TestWorld w;
  std::vector<std::string> heard;
  StoreListenerCallbacks cb;
  cb.onInitialized = [&] { heard.push_back("initialized"); };
  cb.onInitializeFailed = [&](InitializationFailureReason r) {
    heard.push_back("init-failed " + std::to_string(static_cast<int32_t>(r)));
  };
  cb.processPurchase = [&](const StoreProduct& p) { heard.push_back("process " + p.definitionId + " " + p.transactionId); };
  cb.onPurchaseFailed = [&](const StoreProduct& p, PurchaseFailureReason r) {
    heard.push_back("failed " + p.definitionId + " " + std::to_string(static_cast<int32_t>(r)));
  };

  PurchaseStore::InitiatePurchase("gem_100", "");
  PurchaseStore::SetInitializeOutcome(InitializeOutcome::Fail, InitializationFailureReason::AppNotKnown);
  PurchaseStore::Setup({"gem_100", "gem_500"}, cb);
  EXPECT_TRUE(heard.empty()) << "answers come on a later frame";
  w.Tick();
  PurchaseStore::Setup({"gem_100", "gem_500"}, cb);
  w.Tick();
  PurchaseStore::InitiatePurchase("gem_100", "p1");
  PurchaseStore::InitiatePurchase("gem_100", "p2");  // its first transaction is still pending
  PurchaseStore::InitiatePurchase("gem_999", "");
  PurchaseStore::ScriptNextPurchase(PurchaseOutcome::Cancel);
  PurchaseStore::InitiatePurchase("gem_500", "");
  PurchaseStore::ScriptNextPurchase(PurchaseOutcome::Decline);
  PurchaseStore::InitiatePurchase("gem_500", "");
  PurchaseStore::ScriptNextPurchase(PurchaseOutcome::NoAnswer);
  PurchaseStore::InitiatePurchase("gem_500", "");
  w.Tick();
  EXPECT_EQ(heard, (std::vector<std::string>{"failed gem_100 0", "init-failed 2", "initialized", "process gem_100 tx-1",
                                             "failed gem_100 1", "failed gem_999 2", "failed gem_500 4", "failed gem_500 5"}));
  heard.clear();

  // A second set-up reports the unconfirmed transaction again; a confirmed one is gone.
  PurchaseStore::Setup({"gem_100", "gem_500"}, cb);
  w.Tick();
  EXPECT_EQ(heard, (std::vector<std::string>{"initialized", "process gem_100 tx-1"}));
  PurchaseStore::ConfirmPendingPurchase("tx-1");
  EXPECT_TRUE(PurchaseStore::Pending().empty());
  heard.clear();
  PurchaseStore::Setup({"gem_100"}, cb);
  w.Tick();
  EXPECT_EQ(heard, std::vector<std::string>{"initialized"});
}
