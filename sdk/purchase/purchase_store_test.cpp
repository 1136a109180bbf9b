/*
 * Drives the purchase store through both its faces, calling it inside an engine::TestWorld and
 * ticking a frame so that queued answers reach the callbacks. Those callbacks write into locals of
 * the test, which are compared with the expected order of events. The ledger folder, signing key,
 * wall clock, purchase script and catalogue belong to the store, not to a world, so they outlast
 * one. Tests that set the folder, key, clock or catalogue put them back at their end, or the next
 * test in the process would inherit them. Several worlds in one test stand for successive engine
 * runs.
 */
#include "sdk/purchase/purchase_store.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <boost/json.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/application.h"
#include "engine/test_world.h"

using namespace sdk::purchase;

TEST(SdkPurchase, ScriptedResultsAndPendingReceipts) {
  engine::TestWorld w;
  std::optional<PurchaseResult> last;
  Receipt receipt;
  // Buys one product through the plain face and runs the frame that answers it. Clearing `last`
  // first matters: a result left from the previous purchase would hide both an answer given too
  // early and one that never came.
  auto buy = [&](const std::string& id) {
    last.reset();
    PurchaseStore::Purchase(id, [&](PurchaseResult r, const Receipt& rc) { last = r, receipt = rc; });
    EXPECT_FALSE(last.has_value()) << "answers in the next frame";
    w.Tick();
  };
  buy("gem_100");
  EXPECT_EQ(last, PurchaseResult::Failed) << "nothing sells before the store is initialised";

  // An optional tells "not answered yet" from an answer of false.
  std::optional<bool> ready;
  PurchaseStore::Initialize({"gem_100", "gem_500"}, [&](bool ok) { ready = ok; });
  w.Tick();
  EXPECT_EQ(ready, true);

  buy("gem_100");
  EXPECT_EQ(last, PurchaseResult::Success);
  ASSERT_EQ(PurchaseStore::Pending().size(), 1u);
  EXPECT_EQ(PurchaseStore::Pending()[0].transactionId, receipt.transactionId);

  // Taken by the next purchase alone: the first gem_500 below is cancelled, the second succeeds
  // without any further scripting.
  PurchaseStore::SetNextResult(PurchaseResult::Cancelled);
  buy("gem_500");
  EXPECT_EQ(last, PurchaseResult::Cancelled);
  buy("gem_500");
  EXPECT_EQ(last, PurchaseResult::Success) << "a scripted result applies to one purchase";
  buy("unknown");
  EXPECT_EQ(last, PurchaseResult::Failed);
  // The two successes, gem_100 and the second gem_500, are pending; the cancelled, the unknown and
  // the early purchase left no transaction behind.
  EXPECT_EQ(PurchaseStore::Pending().size(), 2u);

  PurchaseStore::Finish(PurchaseStore::Pending()[0].transactionId);
  ASSERT_EQ(PurchaseStore::Pending().size(), 1u);
  EXPECT_EQ(PurchaseStore::Pending()[0].productId, "gem_500");
}

TEST(SdkPurchase, ListenerFaceFailsWithTheStoresReasonsAndRedeliversPending) {
  engine::TestWorld w;
  // One list for all four callbacks, so the comparison checks the order between kinds of event and
  // not just their number. It is declared before the callbacks that refer to it.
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

  // Bought before any listener is given, yet its failure (reason 0) is heard: the answer goes out
  // on the frame, by which time the Setup below has supplied `cb`.
  PurchaseStore::InitiatePurchase("gem_100", "");
  // Applies to one set-up: the Setup after the tick is not scripted again and succeeds.
  PurchaseStore::SetInitializeOutcome(InitializeOutcome::Fail, InitializationFailureReason::AppNotKnown);
  PurchaseStore::Setup({"gem_100", "gem_500"}, cb);
  EXPECT_TRUE(heard.empty()) << "answers come on a later frame";
  w.Tick();
  PurchaseStore::Setup({"gem_100", "gem_500"}, cb);
  w.Tick();
  PurchaseStore::InitiatePurchase("gem_100", "p1");
  // Refused with reason 1 although no frame has run since the purchase above, so a transaction
  // counts as pending from the call itself, not from its report.
  PurchaseStore::InitiatePurchase("gem_100", "p2");  // its first transaction is still pending
  PurchaseStore::InitiatePurchase("gem_999", "");
  // An outcome is bound to a purchase when InitiatePurchase is called. That is why three different
  // outcomes can be scripted in a row before the single tick that delivers their answers.
  PurchaseStore::ScriptNextPurchase(PurchaseOutcome::Cancel);
  PurchaseStore::InitiatePurchase("gem_500", "");
  PurchaseStore::ScriptNextPurchase(PurchaseOutcome::Decline);
  PurchaseStore::InitiatePurchase("gem_500", "");
  PurchaseStore::ScriptNextPurchase(PurchaseOutcome::NoAnswer);
  PurchaseStore::InitiatePurchase("gem_500", "");
  w.Tick();
  // Nine calls, two set-ups and seven purchases, give eight entries in call order; the missing one
  // is the last gem_500, scripted to give no answer.
  EXPECT_EQ(heard, (std::vector<std::string>{"failed gem_100 0", "init-failed 2", "initialized", "process gem_100 tx-1",
                                             "failed gem_100 1", "failed gem_999 2", "failed gem_500 4", "failed gem_500 5"}));
  heard.clear();

  // A second set-up reports the unconfirmed transaction again; a confirmed one is gone.
  PurchaseStore::Setup({"gem_100", "gem_500"}, cb);
  w.Tick();
  EXPECT_EQ(heard, (std::vector<std::string>{"initialized", "process gem_100 tx-1"}));
  PurchaseStore::ConfirmPendingPurchase("tx-1");
  // Checked without a tick: confirming takes effect at once, unlike the calls that answer through
  // the listener.
  EXPECT_TRUE(PurchaseStore::Pending().empty());
  heard.clear();
  PurchaseStore::Setup({"gem_100"}, cb);
  w.Tick();
  EXPECT_EQ(heard, std::vector<std::string>{"initialized"});
  heard.clear();

  // No network, scripted or reported by the application, charges nothing and fails with 0.
  PurchaseStore::ScriptNextPurchase(PurchaseOutcome::NoNetwork);
  PurchaseStore::InitiatePurchase("gem_100", "");
  // Reachability is read when the purchase is made: it is restored before the tick, and gem_500
  // still fails with 0.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  PurchaseStore::InitiatePurchase("gem_500", "");
  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
  w.Tick();
  EXPECT_EQ(heard, (std::vector<std::string>{"failed gem_100 0", "failed gem_500 0"}));
  EXPECT_TRUE(PurchaseStore::Pending().empty());
}

TEST(SdkPurchase, TheLedgerKeepsAnUnconfirmedChargeAcrossEngineRuns) {
  // The process id keeps test processes running side by side out of each other's folder. The
  // removal below matters too, since a ledger left from an earlier run would shift the transaction
  // ids expected here.
  auto dir = std::filesystem::temp_directory_path() / ("ludra_store_ledger_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  PurchaseStore::SetLedgerDirectory(dir.string());
  std::vector<std::string> processed;
  auto callbacks = [&] {
    StoreListenerCallbacks cb;
    cb.processPurchase = [&](const StoreProduct& p) { processed.push_back(p.definitionId + " " + p.transactionId); };
    return cb;
  };
  {
    // The enclosing block ends this world, and with it the engine run, before the next one starts.
    engine::TestWorld w;
    PurchaseStore::Setup({"gem_100", "gem_500"}, callbacks());
    w.Tick();
    PurchaseStore::InitiatePurchase("gem_100", "");
    PurchaseStore::InitiatePurchase("gem_500", "");
    // Written before the store reports it.
    std::ifstream ledger(dir / "ledger.json");
    // Read before the tick, so the file must already hold the charges while processPurchase has
    // not yet run.
    std::string text((std::istreambuf_iterator<char>(ledger)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"state\":\"purchased\""), std::string::npos) << text;
    w.Tick();
    // Leaves tx-2 (gem_500) as the one unconfirmed charge for the next run to find.
    PurchaseStore::ConfirmPendingPurchase("tx-1");
  }
  processed.clear();
  {
    engine::TestWorld w;
    EXPECT_TRUE(PurchaseStore::Pending().empty()) << "delivered after an initialise, not before";
    PurchaseStore::Setup({"gem_100", "gem_500"}, callbacks());
    w.Tick();
    EXPECT_EQ(processed, std::vector<std::string>{"gem_500 tx-2"});
    ASSERT_EQ(PurchaseStore::Pending().size(), 1u);
    // gem_100 can be bought again because tx-1 was consumed. The new id is tx-3, so numbering also
    // counts transactions that an earlier run made.
    PurchaseStore::InitiatePurchase("gem_100", "");  // ids go on from the ledger
    w.Tick();
    EXPECT_EQ(processed.back(), "gem_100 tx-3");
  }
  // A ledger that does not read fails the set-up and is left as it is.
  {
    // The block closes the stream, which puts the text on disk before the set-up below reads it.
    std::ofstream broken(dir / "ledger.json", std::ios::trunc);
    broken << "{not json";
  }
  {
    engine::TestWorld w;
    std::optional<int32_t> failed;
    StoreListenerCallbacks cb;
    cb.onInitializeFailed = [&](InitializationFailureReason r) { failed = static_cast<int32_t>(r); };
    PurchaseStore::Setup({"gem_100"}, cb);
    w.Tick();
    // Compared as a number because InitializationFailureReason has no enumerator for 5; its fixed
    // int32_t base lets it carry the value.
    EXPECT_EQ(failed, 5);
    std::ifstream ledger(dir / "ledger.json");
    std::string text((std::istreambuf_iterator<char>(ledger)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "{not json");
  }
  PurchaseStore::SetLedgerDirectory("");
  std::filesystem::remove_all(dir);
}

TEST(SdkPurchase, ReceiptsCarryTheSignedPurchaseDocument) {
  auto dir = std::filesystem::temp_directory_path() / ("ludra_store_sign_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string key = (dir / "store-signing.key").string(), pub = (dir / "store-signing.pub.pem").string();
  // Needs the openssl command on the path, with Ed25519 support; a non-zero status ends the test
  // here, before the store is given the key.
  ASSERT_EQ(std::system(("openssl genpkey -algorithm ed25519 -out " + key + " 2>/dev/null").c_str()), 0);
  ASSERT_EQ(std::system(("openssl pkey -in " + key + " -pubout -out " + pub + " 2>/dev/null").c_str()), 0);
  PurchaseStore::SetSigningKeyFile(key);
  engine::TestWorld w;
  std::string receipt;
  StoreListenerCallbacks cb;
  cb.processPurchase = [&](const StoreProduct& p) { receipt = p.receipt; };
  PurchaseStore::Setup({"gem_100"}, cb);
  w.Tick();
  PurchaseStore::InitiatePurchase("gem_100", "dev-1");
  w.Tick();
  ASSERT_FALSE(receipt.empty());
  EXPECT_EQ(PurchaseStore::ReceiptOf("tx-1"), receipt);

  // The receipt is JSON nested in strings: "Payload" is a string holding an object, whose "json"
  // is again a string holding the purchase document. Each level therefore needs its own parse.
  auto r = boost::json::parse(receipt).as_object();
  EXPECT_EQ(r.at("Store").as_string(), "LudraStore");
  EXPECT_EQ(r.at("TransactionID").as_string(), "tx-1");
  auto payload = boost::json::parse(r.at("Payload").as_string()).as_object();
  // Kept as the exact text, since the signature covers bytes; writing the parsed object out again
  // could change spacing or key order and fail the check.
  std::string document(payload.at("json").as_string());
  auto doc = boost::json::parse(document).as_object();
  EXPECT_EQ(doc.at("orderId").as_string(), "tx-1");
  EXPECT_EQ(doc.at("productId").as_string(), "gem_100");
  EXPECT_EQ(doc.at("developerPayload").as_string(), "dev-1");
  EXPECT_EQ(doc.at("purchaseToken").as_string().size(), 32u);
  // The bound also tells the unit: in milliseconds a present-day time is above 1.6 trillion, while
  // the same time in seconds is under two billion and would fail.
  EXPECT_GT(doc.at("purchaseTime").as_int64(), 1'600'000'000'000);

  // The public half verifies the signature with OpenSSL's own tool; a changed document fails.
  std::string signature(payload.at("signature").as_string());
  ASSERT_FALSE(signature.empty());
  {
    std::ofstream(dir / "doc") << document;
    std::ofstream(dir / "sig.b64") << signature << "\n";
    // One added space leaves the JSON's meaning unchanged, so a refusal shows that the bytes are
    // what is checked.
    std::ofstream(dir / "forged") << document << " ";
  }
  // An Ed25519 signature is 64 bytes, 88 characters in base64, here on a single line; -A makes
  // openssl read it as one line.
  ASSERT_EQ(std::system(("openssl base64 -d -A -in " + (dir / "sig.b64").string() + " -out " + (dir / "sig").string()).c_str()),
            0);
  // Gives the tool's exit status, 0 for a valid signature. -rawin passes the whole document, as
  // Ed25519 signs the message itself and not a digest made beforehand.
  auto verify = [&](const std::string& file) {
    return std::system(("openssl pkeyutl -verify -pubin -inkey " + pub + " -rawin -in " + (dir / file).string() + " -sigfile " +
                        (dir / "sig").string() + " >/dev/null 2>&1")
                           .c_str());
  };
  EXPECT_EQ(verify("doc"), 0);
  EXPECT_NE(verify("forged"), 0);
  PurchaseStore::SetSigningKeyFile("");
  std::filesystem::remove_all(dir);
}

namespace {

// A deferred purchase is refused at once, charged when the wall clock reaches its time, reported
// at the next set-up like any unconfirmed charge and confirmed once.
TEST(SdkPurchase, ADeferredPurchaseIsChargedWhenItsTimeComesAndDeliveredOnce) {
  auto dir = std::filesystem::temp_directory_path() / ("ludra_store_deferred_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  PurchaseStore::SetLedgerDirectory(dir.string());
  int64_t nowMs = 1'800'000'000'000;
  // The clock refers to `nowMs`, so assigning the variable moves the store's time. The hook
  // outlives this test's locals, hence its reset at the end.
  PurchaseStore::WallClock() = [&] { return nowMs; };
  std::vector<std::string> processed;
  std::vector<int32_t> failures;
  auto callbacks = [&] {
    StoreListenerCallbacks cb;
    cb.processPurchase = [&](const StoreProduct& p) { processed.push_back(p.definitionId + " " + p.transactionId); };
    cb.onPurchaseFailed = [&](const StoreProduct&, PurchaseFailureReason r) { failures.push_back(static_cast<int32_t>(r)); };
    return cb;
  };
  {
    engine::TestWorld w;
    PurchaseStore::Setup({"gem_100"}, callbacks());
    w.Tick();
    // Falls due at 1'800'000'030'000, 30 seconds after `nowMs`.
    PurchaseStore::ScriptNextPurchase(PurchaseOutcome::Deferred, 30);
    PurchaseStore::InitiatePurchase("gem_100", "");
    w.Tick();
    PurchaseStore::InitiatePurchase("gem_100", "");  // the deferred one is not consumed
    w.Tick();
    // The same reason twice from different causes: the first is the deferral's own refusal, the
    // second is refused because that transaction is still open.
    EXPECT_EQ(failures, (std::vector<int32_t>{1, 1}));
    EXPECT_TRUE(processed.empty());
  }
  // One millisecond before the due time and exactly on it: the first set-up must report nothing,
  // the second must deliver, so the limit is inclusive.
  for (int64_t later : {29'999, 30'000}) {
    engine::TestWorld w;
    nowMs = 1'800'000'000'000 + later;
    PurchaseStore::Setup({"gem_100"}, callbacks());
    w.Tick();
    if (later < 30'000) {
      EXPECT_TRUE(processed.empty()) << "not charged before its time";
    }
  }
  EXPECT_EQ(processed, std::vector<std::string>{"gem_100 tx-1"});
  {
    engine::TestWorld w;
    PurchaseStore::Setup({"gem_100"}, callbacks());
    w.Tick();
    EXPECT_EQ(processed.size(), 2u) << "unconfirmed: delivered again";
    PurchaseStore::ConfirmPendingPurchase("tx-1");
  }
  {
    engine::TestWorld w;
    PurchaseStore::Setup({"gem_100"}, callbacks());
    w.Tick();
    // The count stays at the two deliveries made before the confirmation, which shows that the
    // consumed state was read back from the ledger.
    EXPECT_EQ(processed.size(), 2u) << "confirmed: never again";
  }
  PurchaseStore::WallClock() = nullptr;
  PurchaseStore::SetLedgerDirectory("");
  std::filesystem::remove_all(dir);
}

// The purchase script: one outcome a purchase, then ok; a bad line refuses the whole file.
TEST(SdkPurchase, ThePurchaseScriptGivesEachPurchaseItsOutcomeInOrder) {
  const auto path = std::filesystem::temp_directory_path() / ("ludra_store_script_" + std::to_string(::getpid()));
  auto write = [&](const std::string& text) {
    std::ofstream(path, std::ios::trunc) << text;
    return path.string();
  };
  std::string error;
  // The first case opens with a valid line, so a good start does not save a file with a fault
  // further down.
  const std::pair<const char*, const char*> bad[] = {{"unknown word", "ok\nrefund\n"},
                                                     {"deferred without seconds", "deferred\n"},
                                                     {"two outcomes", "ok cancel\n"},
                                                     {"negative seconds", "deferred -1\n"}};
  for (const auto& [what, text] : bad) EXPECT_FALSE(PurchaseStore::LoadPurchaseScript(write(text), &error)) << what;
  // The comment and the blank line take no place in the sequence: this file holds two outcomes,
  // cancel and decline.
  ASSERT_TRUE(PurchaseStore::LoadPurchaseScript(write("# the first is cancelled\ncancel\n\ndecline\n"), &error)) << error;
  engine::TestWorld w;
  std::vector<int32_t> failures;
  std::vector<std::string> processed;
  StoreListenerCallbacks cb;
  cb.processPurchase = [&](const StoreProduct& p) { processed.push_back(p.definitionId); };
  cb.onPurchaseFailed = [&](const StoreProduct&, PurchaseFailureReason r) { failures.push_back(static_cast<int32_t>(r)); };
  PurchaseStore::Setup({"gem_100"}, cb);
  w.Tick();
  // Three purchases against two scripted outcomes: reasons 4 and 5, then the default success. The
  // same product can be retried because a failed purchase leaves nothing pending.
  for (int i = 0; i < 3; ++i) {
    PurchaseStore::InitiatePurchase("gem_100", "");
    w.Tick();
  }
  EXPECT_EQ(failures, (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(processed, std::vector<std::string>{"gem_100"}) << "then ok";
  std::filesystem::remove(path);
}

// The catalogue file gives each product its decimal price and the store's currency; a file that
// does not read keeps the catalogue read before.
TEST(SdkPurchase, TheCatalogueGivesPricesAndCurrencyAndABadFileChangesNothing) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("sdk-catalogue-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto write = [&](const char* name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned, and reusing a name replaces the old text.
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  };
  std::string error;
  // Covers both spellings of a price: "120" as a string and 480 as a number, which is handed back
  // as the text "480".
  ASSERT_TRUE(sdk::purchase::PurchaseStore::LoadCatalogue(
      write("good.json", R"({"currency":"JPY","products":[{"productId":"a","price":"120"},{"productId":"b","price":480}]})"),
      &error))
      << error;
  // Must stop the test on failure, since the lines below dereference the optional.
  ASSERT_TRUE(sdk::purchase::PurchaseStore::Metadata("a"));
  EXPECT_EQ(sdk::purchase::PurchaseStore::Metadata("a")->localizedPrice, "120");
  EXPECT_EQ(sdk::purchase::PurchaseStore::Metadata("b")->localizedPrice, "480");
  EXPECT_EQ(sdk::purchase::PurchaseStore::Metadata("b")->isoCurrencyCode, "JPY");
  EXPECT_FALSE(sdk::purchase::PurchaseStore::Metadata("c"));
  const std::pair<const char*, const char*> bad[] = {
      {"not json", "{"},
      {"no currency", R"({"products":[]})"},
      {"a price that is no decimal", R"({"currency":"JPY","products":[{"productId":"a","price":"1.2.3"}]})"},
      {"no product id", R"({"currency":"JPY","products":[{"price":"1"}]})"},
  };
  for (const auto& [what, text] : bad) {
    EXPECT_FALSE(sdk::purchase::PurchaseStore::LoadCatalogue(write("bad.json", text), &error)) << what;
    // Product "a" at "120" is the witness for each case: the empty product list would drop it and
    // the "1.2.3" entry would overwrite it if a refused file were applied even in part.
    EXPECT_EQ(sdk::purchase::PurchaseStore::Metadata("a")->localizedPrice, "120") << what;
  }
  EXPECT_FALSE(sdk::purchase::PurchaseStore::LoadCatalogue((dir / "missing.json").string(), &error));
  sdk::purchase::PurchaseStore::SetCatalogue({});
  fs::remove_all(dir);
}

}  // namespace
