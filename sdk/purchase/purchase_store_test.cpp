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
