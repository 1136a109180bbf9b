#include "client/features/shop/ludra_iap_manager.h"

#include <gtest/gtest.h>

#include <optional>

#include "client/core/log/rsa_block_cipher.h"
#include "client/protocol/clients/client_test_support.h"
#include "sdk/purchase/purchase_store.h"

namespace Ludra {
namespace {

using sdk::purchase::PurchaseStore;

class ShopRestore : public testing_support::ClientScenario {
 protected:
  // A purchase paid with the store and not yet credited.
  void PayWithTheStore(const std::string& productId) {
    bool ready = false, paid = false;
    PurchaseStore::Initialize({productId}, [&](bool) { ready = true; });
    ASSERT_TRUE(RunUntil([&] { return ready; }));
    PurchaseStore::Purchase(productId, [&](sdk::purchase::PurchaseResult, const sdk::purchase::Receipt&) { paid = true; });
    ASSERT_TRUE(RunUntil([&] { return paid; }));
    ASSERT_EQ(PurchaseStore::Pending().size(), 1u);
  }
  // Runs a restore to its report.
  std::optional<std::pair<bool, bool>> Restore(bool fromPurchaseButton = false) {
    std::optional<std::pair<bool, bool>> heard;
    LudraIAPManager::Instance()->CheckRestore(LudraIAPManager::NormalRestoreWaitForTimeoutByIdleTime, fromPurchaseButton,
                                              [&](bool ok, bool completed) { heard.emplace(ok, completed); });
    EXPECT_TRUE(RunUntil([&] { return heard.has_value(); }));
    return heard;
  }
};

TEST_F(ShopRestore, APaidPurchaseIsCreditedOnTheServerBeforeTheStoreFinishesIt) {
  PayWithTheStore("stone-120");
  std::string storeTransaction = PurchaseStore::Pending()[0].transactionId;
  Answer("/purchase/androidregister", R"({"PurchaseTransactionId":"P-7"})");
  Answer("/purchase/androidupdate", R"({"PurchaseTransactionId":"P-7","UpdateStatus":1})");
  auto heard = Restore();
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(true, true));
  ASSERT_EQ(Bodies("/purchase/androidregister").size(), 1u);
  EXPECT_NE(Bodies("/purchase/androidregister")[0].find("\"ProductId\":\"stone-120\""), std::string::npos);
  auto update = LastBody("/purchase/androidupdate");
  EXPECT_NE(update.find("\"PurchaseTransactionId\":\"P-7\""), std::string::npos) << update;
  std::string json = R"({"orderId":")" + storeTransaction + R"(","productId":"stone-120"})";
  EXPECT_NE(update.find(Zel::Common::ToBase64(std::vector<uint8_t>(json.begin(), json.end()))), std::string::npos) << update;
  EXPECT_TRUE(PurchaseStore::Pending().empty());
  EXPECT_EQ(PurchaseStore::Records().back(), "finish " + storeTransaction);
}

TEST_F(ShopRestore, APurchaseTheServerDidNotCreditStaysWithTheStore) {
  PayWithTheStore("stone-120");
  Answer("/purchase/androidregister", R"({"PurchaseTransactionId":"P-8"})");
  AnswerCode("/purchase/androidupdate", 0, 2102);
  auto heard = Restore(true);
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(false, false));
  EXPECT_EQ(PurchaseStore::Pending().size(), 1u);
  for (const auto& r : PurchaseStore::Records()) EXPECT_EQ(r.rfind("finish", 0), std::string::npos) << r;
  // The next restore takes it again.
  Answer("/purchase/androidregister", R"({"PurchaseTransactionId":"P-9"})");
  Answer("/purchase/androidupdate", R"({"PurchaseTransactionId":"P-9","UpdateStatus":1})");
  heard = Restore();
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(true, true));
  EXPECT_TRUE(PurchaseStore::Pending().empty());
}

TEST_F(ShopRestore, NothingPendingPreparesTheStoreAndReportsAtOnce) {
  ASSERT_FALSE(PurchaseStore::IsInitialized());
  auto heard = Restore();
  ASSERT_TRUE(heard);
  EXPECT_EQ(*heard, std::make_pair(true, false));
  EXPECT_TRUE(PurchaseStore::IsInitialized());
  EXPECT_TRUE(server.Requests().empty());
  EXPECT_FALSE(LudraIAPManager::Instance()->IsRestoreInitialize());
}

}  // namespace
}  // namespace Ludra
