/*
 * Plays a store's billing service inside the process: it creates transactions, keeps them in a
 * JSON ledger until they are confirmed and reports them to a listener with signed receipts. A
 * set-up reads the ledger, charges deferred entries that are due and rebuilds the pending list; a
 * purchase adds an entry, saves it and posts the delivery; confirming marks it consumed. The run's
 * state sits in S(), while the ledger, script, key path and prices are plain statics. A purchase
 * fails until a set-up has succeeded, and answers go out through the engine's Post.
 */
#include "sdk/purchase/purchase_store.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <cstring>
#include <cstdlib>
#include <csignal>
#include <boost/json.hpp>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace sdk::purchase {
namespace {
struct PendingEntry {
  Receipt receipt;
  std::string payload;
};
// The state of one engine run. `pending` and `payloads` are parallel lists, so each insert, erase
// and clear must touch both.
struct State {
  bool initialized = false;
  std::vector<std::string> products;
  // Used by one Purchase call, which puts it back to Success.
  PurchaseResult next = PurchaseResult::Success;
  std::optional<ScriptedPurchase> nextPurchase;  // before the purchase script's next line
  // Used by one Setup call, which puts it back to Succeed.
  InitializeOutcome initializeOutcome = InitializeOutcome::Succeed;
  InitializationFailureReason initializeReason = InitializationFailureReason::PurchasingUnavailable;
  StoreListenerCallbacks listener;
  // The last number given to a transaction id; loading a ledger can raise it but not lower it.
  int serial = 0;
  std::vector<Receipt> pending;
  std::vector<std::string> payloads;  // beside `pending`, same order
  std::vector<std::string> records;
  std::optional<PurchaseFailureDescription> lastFailure;
};
// The run-reset wrapper sets this state apart from the plain statics below, which last as long as
// the process.
State& S() {
  static engine::RunResetValue<State> s;
  return *s;
}

// The ledger's folder outlives engine runs (a charge outlives the process); empty: no ledger.
std::string& LedgerDirectory() {
  static std::string dir;
  return dir;
}
std::string LedgerPath() { return (std::filesystem::path(LedgerDirectory()) / "ledger.json").string(); }

struct LedgerEntry {
  // Entries stay in the ledger after they are consumed; only those in state purchased go into the
  // pending list on a load.
  std::string id, product, payload, state;  // state: deferred, purchased or consumed
  int64_t time = 0;                         // milliseconds since the epoch
  std::string token;                        // the purchase token of the receipt
  int64_t due = 0;                          // a deferred charge: when it becomes purchased (ms)
};
struct Ledger {
  int serial = 0;
  std::vector<LedgerEntry> entries;
};
Ledger& L() {
  static Ledger l;
  return l;
}

// Declared early because LoadLedger calls it, while its definition needs SaveLedger.
void ChargeDueDeferred();

// Reads the ledger into the pending list; false (logged, the file left as it is) when it does not read.
bool LoadLedger() {
  // Without a folder there is nothing to read, which counts as success and leaves the pending list
  // in memory as it is.
  if (LedgerDirectory().empty()) return true;
  // Filled completely before it replaces L(), so a file that breaks off halfway changes nothing in
  // memory.
  Ledger fresh;
  std::ifstream in(LedgerPath(), std::ios::binary);
  if (in) {
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(text.str(), ec);
    // A missing key or a value of the wrong type throws from at() or the as_ calls, so one bad
    // entry refuses the whole ledger.
    try {
      if (ec) throw std::runtime_error(ec.message());
      const auto& o = v.as_object();
      fresh.serial = static_cast<int>(o.at("serial").as_int64());
      for (const auto& e : o.at("transactions").as_array()) {
        const auto& t = e.as_object();
        // The one optional field: an entry without it gets 0.
        const auto* due = t.if_contains("due");
        fresh.entries.push_back({std::string(t.at("id").as_string()), std::string(t.at("product").as_string()),
                                 std::string(t.at("payload").as_string()), std::string(t.at("state").as_string()),
                                 t.at("time").as_int64(), std::string(t.at("token").as_string()), due ? due->as_int64() : 0});
      }
    } catch (const std::exception&) {
      engine::Debug::LogError("sdk purchase: the ledger does not read; left as it is");
      return false;
    }
  }
  L() = std::move(fresh);
  // Takes the larger number so an id is not given twice: with 3 in memory and 7 in the file, the
  // next transaction is tx-8.
  S().serial = std::max(S().serial, L().serial);
  // Must run before the pending list is rebuilt, so a deferred charge that is due now is delivered
  // by this same set-up.
  ChargeDueDeferred();
  // Cleared first because each set-up loads again; otherwise every unconfirmed charge would be
  // listed twice.
  S().pending.clear();
  S().payloads.clear();
  for (const auto& e : L().entries) {
    if (e.state != "purchased") continue;
    S().pending.push_back(Receipt{e.product, e.id});
    S().payloads.push_back(e.payload);
  }
  return true;
}

// Written before the callback that reports the change: a purchase is charged exactly when its
// record says purchased.
void SaveLedger() {
  if (LedgerDirectory().empty()) return;
  boost::json::array list;
  for (const auto& e : L().entries)
    list.push_back(boost::json::object{{"id", e.id},
                                       {"product", e.product},
                                       {"payload", e.payload},
                                       {"state", e.state},
                                       {"time", e.time},
                                       {"token", e.token},
                                       {"due", e.due}});
  boost::json::object root{{"serial", L().serial}, {"transactions", std::move(list)}};
  std::string error;
  if (!engine::WriteFileAtomically(LedgerPath(), boost::json::serialize(root), &error))
    engine::Debug::LogError("sdk purchase: the ledger could not be written: " + error);
}

engine::Hook<void(const std::string&)>& StoreObserver() {
  static engine::Hook<void(const std::string&)> observer;
  return observer;
}

// What the store did, with ids only: kept in the records and told to the observer.
void StoreNote(const std::string& what) {
  // The record is added before the observer hears of it, so an observer that reads the records
  // finds the new line. The observer runs inside the store call, ahead of the callback posted for
  // the same event.
  S().records.push_back(what);
  if (StoreObserver()) StoreObserver()(what);
}

engine::Hook<int64_t()>& WallClockSlot() {
  static engine::Hook<int64_t()> clock;
  return clock;
}

// A clock put into the hook must also count milliseconds since the epoch, because its values are
// stored in the ledger and compared with due times from earlier runs.
int64_t LedgerNowMs() {
  if (WallClockSlot()) return WallClockSlot()();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A deferred charge whose time came is charged now (the ledger says purchased, so it is reported
// at the next set-up like any unconfirmed charge).
void ChargeDueDeferred() {
  // Read once, so all entries are judged against the same moment.
  const int64_t now = LedgerNowMs();
  bool changed = false;
  for (auto& e : L().entries)
    if (e.state == "deferred" && e.due <= now) {
      e.state = "purchased";
      // Replaces the time of the request, so the receipt carries the time of the charge.
      e.time = now;
      changed = true;
      StoreNote("deferred " + e.id + " -> purchased");
    }
  // One write covers all the changes, and a load that charges nothing leaves the file untouched.
  if (changed) SaveLedger();
}

// The purchase script of the run's file: kept across engine runs (read before the first).
std::vector<ScriptedPurchase>& PurchaseScript() {
  static std::vector<ScriptedPurchase> script;
  return script;
}

// Turns 16 random bytes into 32 lower-case hex digits, two per byte: 0xA7 becomes "a7". It throws
// when the generator fails, so no token is made from unfilled bytes.
std::string NewPurchaseToken() {
  unsigned char bytes[16];
  if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("sdk purchase: no random bytes for a token");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// The signing key of the receipts (an Ed25519 private key in PEM); kept across engine runs.
std::string& SigningKeyPath() {
  static std::string path;
  return path;
}

std::string Base64Of(const std::string& bytes) {
  // Base64 makes four characters for each group of up to three bytes, and EVP_EncodeBlock adds a
  // terminating zero, hence the + 1. A 64-byte signature needs 4 x 22 + 1 = 89.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size()));
  // The returned count leaves out the terminating zero, so this cuts it off: 89 becomes 88.
  out.resize(static_cast<size_t>(n));
  return out;
}

using SigningKey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
// The Ed25519 private key of a PEM file; null when the file does not read or holds no such key.
SigningKey ReadSigningKey(const std::string& path) {
  SigningKey none(nullptr, &EVP_PKEY_free);
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_file(path.c_str(), "r"), &BIO_free);
  if (!bio) return none;
  SigningKey key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
  // Other key types are refused here because SignDocument signs without naming a digest, as
  // Ed25519 needs.
  if (!key || EVP_PKEY_get_id(key.get()) != EVP_PKEY_ED25519) return none;
  return key;
}

// Base64 of the Ed25519 signature over the document; empty without a key (or when it does not read).
std::string SignDocument(const std::string& document) {
  if (SigningKeyPath().empty()) return "";
  // The file is read again for each signature, so a key replaced on disk counts from the next
  // receipt on.
  SigningKey key = ReadSigningKey(SigningKeyPath());
  if (!key) return "";
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  size_t length = 0;
  // The digest stays null because Ed25519 does its own hashing; naming one makes the call fail.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1) return "";
  const auto* data = reinterpret_cast<const unsigned char*>(document.data());
  // The first call has no output buffer and only asks for the length; the second one signs. Both
  // take the whole document at once, since Ed25519 has no piecewise signing.
  if (EVP_DigestSign(ctx.get(), nullptr, &length, data, document.size()) != 1) return "";
  std::string signature(length, '\0');
  if (EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, data, document.size()) != 1)
    return "";
  signature.resize(length);
  return Base64Of(signature);
}

// The store's catalogue holds every product any set-up listed in this run (a product stays on
// sale with the store whatever a later set-up asks for).
void AddToCatalogue(const std::vector<std::string>& ids) {
  // An id already listed is skipped, so repeated set-ups with the same products do not grow the
  // list.
  for (const auto& id : ids)
    if (std::find(S().products.begin(), S().products.end(), id) == S().products.end()) S().products.push_back(id);
}

bool IsKnownProduct(const std::string& productId) {
  return std::find(S().products.begin(), S().products.end(), productId) != S().products.end();
}

// Makes a charge: the receipt, its payload and the ledger entry are added together. Callers check
// beforehand that the product is known and that a charge is wanted.
Receipt NewPendingTransaction(const std::string& productId, const std::string& payload) {
  // Incremented before use, so the first id of an empty store is tx-1.
  Receipt receipt{productId, "tx-" + std::to_string(++S().serial)};
  S().pending.push_back(receipt);
  S().payloads.push_back(payload);
  // Copied over because SaveLedger writes the ledger's own serial; left behind, a later run could
  // give the same id again.
  L().serial = S().serial;
  L().entries.push_back({receipt.transactionId, productId, payload, "purchased", LedgerNowMs(), NewPurchaseToken()});
  // Saved before the return, so the callbacks that callers post afterwards report a charge already
  // written.
  SaveLedger();
  return receipt;
}

// The receipt document of a pending transaction, as the listener face reports it.
// The store's receipt of a transaction: {Store, TransactionID, Payload}, the payload being
// {json, signature}: the purchase document and Base64 of its Ed25519 signature.
std::string StoreReceiptJson(const Receipt& r) {
  // Stays null when the ledger holds no such id; the document then has time 0 and an empty token
  // and payload.
  const LedgerEntry* entry = nullptr;
  for (const auto& e : L().entries)
    if (e.id == r.transactionId) entry = &e;
  boost::json::object document{{"orderId", r.transactionId},
                               {"productId", r.productId},
                               {"purchaseTime", entry ? entry->time : 0},
                               {"purchaseToken", entry ? entry->token : std::string()},
                               {"developerPayload", entry ? entry->payload : std::string()}};
  // Serialized once, and this same string is both signed and embedded. Serializing again for
  // either use could change the bytes and break the signature.
  std::string json = boost::json::serialize(document);
  // The layers are nested as text: a reader parses the receipt, then its Payload, then the json
  // inside, and checks the signature against that inner text before parsing it.
  boost::json::object payload{{"json", json}, {"signature", SignDocument(json)}};
  boost::json::object receipt{
      {"Store", "LudraStore"}, {"TransactionID", r.transactionId}, {"Payload", boost::json::serialize(payload)}};
  return boost::json::serialize(receipt);
}

// Builds and signs the receipt anew at each call, so it uses the key set at that moment.
StoreProduct ProductOf(const Receipt& r) { return StoreProduct{r.productId, r.transactionId, StoreReceiptJson(r), true}; }

}  // namespace

namespace {

// The frame stop: from the first step reached, a frame count; the process dies when it runs out,
// wherever the flow is then (in a request, a write, a popup), after the last step it passed.
struct PurchaseFrameStop {
  int64_t frames = -1;  // the count asked for; -1: none
  // -1 until the first step is passed, which starts the count.
  int64_t startFrame = -1;
  std::string lastStep;
};

PurchaseFrameStop& PurchaseFrameStopState() {
  // Parsed at the first use and kept, so a later change of the environment has no effect.
  static PurchaseFrameStop stop = [] {
    PurchaseFrameStop s;
    const char* text = std::getenv("LUDRA_PURCHASE_STOP_FRAME");
    if (!text || !*text) return s;
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    // Text left after the number, as in "12x", or a negative count is reported and leaves the stop
    // switched off.
    if (*end || n < 0) {
      std::cerr << "LUDRA_PURCHASE_STOP_FRAME needs a whole number of frames, not \"" << text << "\"" << std::endl;
      return s;
    }
    s.frames = n;
    return s;
  }();
  return stop;
}

// Posts itself again until the count has run out, so it goes on checking while the purchase flow
// waits elsewhere.
void PurchaseFrameStopTick() {
  PurchaseFrameStop& stop = PurchaseFrameStopState();
  // Counted from the first step: started at frame 120 with a count of 5, it stops at frame 125.
  const int64_t passed = engine::Time::frameCount() - stop.startFrame;
  if (passed >= stop.frames) {
    // std::endl flushes here, and it has to: SIGKILL ends the process without flushing streams or
    // running destructors.
    std::cout << "see: sdk purchase stopped at frame " << stop.frames << " after " << stop.lastStep << std::endl;
    std::raise(SIGKILL);
  }
  engine::Engine::Current().Post(PurchaseFrameStopTick);
}

}  // namespace

// Serves two independent stops: one by frame count, which starts at the first step passed, and one
// at a named step. With neither variable set it does nothing.
void PurchaseStopPoint(const char* step) {
  if (PurchaseFrameStop& stop = PurchaseFrameStopState(); stop.frames >= 0) {
    // Each step passed is told with its frame in the count, so a run that is not stopped (or is
    // stopped late) shows how many frames the flow takes.
    if (stop.startFrame < 0) {
      // Later steps find the start already set, so only one chain of ticks is ever posted.
      stop.startFrame = engine::Time::frameCount();
      engine::Engine::Current().Post(PurchaseFrameStopTick);
    }
    stop.lastStep = step;
    std::cout << "see: sdk purchase passed " << step << " at frame " << engine::Time::frameCount() - stop.startFrame << std::endl;
  }
  // Read once per process; the step name must match exactly.
  static const char* const stopAt = std::getenv("LUDRA_PURCHASE_STOP_AT");
  if (!stopAt || std::strcmp(stopAt, step) != 0) return;
  std::cout << "see: sdk purchase stopped at " << step << std::endl;
  std::raise(SIGKILL);
}

// The simple face of the store, with a callback per call and no listener. It answers false when
// the ledger does not read, and purchases then fail until a later set-up succeeds.
void PurchaseStore::Initialize(std::vector<std::string> productIds, std::function<void(bool)> done) {
  bool read = LoadLedger();
  S().initialized = read;
  AddToCatalogue(productIds);
  StoreNote("initialize " + std::to_string(S().products.size()));
  engine::Engine::Current().Post([done, read] {
    if (done) done(read);
  });
}
bool PurchaseStore::IsInitialized() { return S().initialized; }
void PurchaseStore::SetNextResult(PurchaseResult result) { S().next = result; }

void PurchaseStore::Purchase(const std::string& productId, std::function<void(PurchaseResult, const Receipt&)> done) {
  PurchaseResult result = S().next;
  // Put back before the checks, so an attempt refused for an unknown product uses up the prepared
  // result too.
  S().next = PurchaseResult::Success;
  if (!S().initialized || !IsKnownProduct(productId)) result = PurchaseResult::Failed;
  Receipt receipt{productId, ""};
  // Only a success creates a transaction; with any other result the receipt keeps an empty
  // transaction id.
  if (result == PurchaseResult::Success) receipt = NewPendingTransaction(productId, "");
  StoreNote("purchase " + productId + " -> " + std::to_string(static_cast<int32_t>(result)));
  engine::Engine::Current().Post([done, result, receipt] {
    if (done) done(result, receipt);
  });
}

// Confirms a charge: it leaves the pending list and its ledger entry becomes consumed, so later
// set-ups do not deliver it again. An id that is not pending changes nothing and leaves only the
// note.
void PurchaseStore::Finish(const std::string& transactionId) {
  auto& p = S().pending;
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i].transactionId != transactionId) continue;
    p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
    // Same index as the receipt just erased, which keeps the two lists in step.
    S().payloads.erase(S().payloads.begin() + static_cast<std::ptrdiff_t>(i));
    for (auto& e : L().entries)
      if (e.id == transactionId) e.state = "consumed";
    SaveLedger();
    // The erase has shifted the list, and an id occurs once, so the search ends here.
    break;
  }
  StoreNote("finish " + transactionId);
}
const std::vector<Receipt>& PurchaseStore::Pending() { return S().pending; }
const std::vector<std::string>& PurchaseStore::Records() { return S().records; }

void PurchaseStore::Setup(std::vector<std::string> productIds, StoreListenerCallbacks callbacks) {
  // Stored even if the set-up fails or gets no answer; posted steps look the listener up when they
  // run, so the latest one gets the call.
  S().listener = std::move(callbacks);
  StoreNote("setup " + std::to_string(productIds.size()));
  InitializeOutcome outcome = S().initializeOutcome;
  InitializationFailureReason reason = S().initializeReason;
  // Put back before the early return below, so a set-up tried again after no answer goes through
  // normally.
  S().initializeOutcome = InitializeOutcome::Succeed;
  if (outcome == InitializeOutcome::NoAnswer) return;
  // A ledger that does not read fails the set-up: charges it holds must not be forgotten.
  bool read = LoadLedger();
  if (!read) {
    outcome = InitializeOutcome::Fail;
    reason = static_cast<InitializationFailureReason>(5);
  }
  engine::Engine::Current().Post([outcome, reason, ids = std::move(productIds)]() mutable {
    // A copy, so a callback that starts another set-up does not replace the functions while they
    // run.
    StoreListenerCallbacks cb = S().listener;
    if (outcome == InitializeOutcome::Fail) {
      if (cb.onInitializeFailed) cb.onInitializeFailed(reason);
      return;
    }
    // Set before onInitialized, so a purchase started from inside that callback is accepted.
    S().initialized = true;
    AddToCatalogue(ids);
    if (cb.onInitialized) cb.onInitialized();
    // Transactions paid and not confirmed are delivered again, oldest first.
    std::vector<Receipt> pending = S().pending;
    for (const auto& r : pending)
      if (cb.processPurchase) cb.processPurchase(ProductOf(r));
  });
}

void PurchaseStore::SetInitializeOutcome(InitializeOutcome outcome, InitializationFailureReason reason) {
  S().initializeOutcome = outcome;
  S().initializeReason = reason;
}

// Holds a single step that goes ahead of the script; a second call before the next purchase
// replaces the first.
void PurchaseStore::ScriptNextPurchase(PurchaseOutcome outcome, int32_t deferSeconds) {
  S().nextPurchase = ScriptedPurchase{outcome, deferSeconds};
}

// Reads one outcome per line, skipping blank lines and those whose first word starts with '#'. The
// current script is replaced only when the whole file is accepted, so an error leaves it in force.
bool PurchaseStore::LoadPurchaseScript(const std::string& path, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::ifstream in(path);
  if (!in) return fail("cannot read " + path);
  static const std::map<std::string, PurchaseOutcome> kWords = {{"ok", PurchaseOutcome::Ok},
                                                                {"cancel", PurchaseOutcome::Cancel},
                                                                {"decline", PurchaseOutcome::Decline},
                                                                {"no-answer", PurchaseOutcome::NoAnswer},
                                                                {"no-network", PurchaseOutcome::NoNetwork}};
  std::vector<ScriptedPurchase> script;
  std::string line;
  // Counts skipped lines as well, so the number in an error matches the file.
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string word, rest;
    if (!(words >> word) || word[0] == '#') continue;
    ScriptedPurchase step;
    if (word == "deferred") {
      long long seconds = -1;
      // The limit of 365 days is 31,536,000 seconds, which fits the 32-bit field it is cast to.
      if (!(words >> seconds) || seconds < 0 || seconds > 86400 * 365)
        return fail("line " + std::to_string(number) + ": \"deferred\" needs whole seconds");
      step = {PurchaseOutcome::Deferred, static_cast<int32_t>(seconds)};
    } else if (auto it = kWords.find(word); it != kWords.end()) {
      step.outcome = it->second;
    } else {
      return fail("line " + std::to_string(number) + ": unknown outcome \"" + word + "\"");
    }
    // Also catches what the number left behind: for "deferred 1.5" the 1 is read and ".5" is
    // refused here.
    if (words >> rest) return fail("line " + std::to_string(number) + ": more than one outcome");
    script.push_back(step);
  }
  PurchaseScript() = std::move(script);
  return true;
}

void PurchaseStore::SetPurchaseScript(std::vector<ScriptedPurchase> script) { PurchaseScript() = std::move(script); }

auto PurchaseStore::WallClock() -> engine::Hook<int64_t()>& { return WallClockSlot(); }

// Takes the next scripted step, tries the refusals in a fixed order and charges only if none
// applies. The order decides which reason is told: a store not set up comes before the network,
// then an unknown product, then an earlier unfinished purchase, then the scripted outcome.
void PurchaseStore::InitiatePurchase(const std::string& productId, const std::string& payload) {
  ScriptedPurchase step;
  // The step is taken before any check, so a refused attempt uses one up as well.
  if (S().nextPurchase) {
    step = *S().nextPurchase;
    S().nextPurchase.reset();
  } else if (!PurchaseScript().empty()) {
    step = PurchaseScript().front();
    PurchaseScript().erase(PurchaseScript().begin());
  }
  const PurchaseOutcome outcome = step.outcome;
  // A deferred charge is not in the pending list, so the ledger is searched for it; otherwise the
  // same product could be bought again while its payment is open.
  const bool deferredUnconsumed = std::any_of(L().entries.begin(), L().entries.end(), [&](const LedgerEntry& e) {
    return e.product == productId && e.state == "deferred";
  });
  std::optional<PurchaseFailureReason> failure;
  if (!S().initialized) {
    failure = PurchaseFailureReason::PurchasingUnavailable;
  } else if (outcome == PurchaseOutcome::NoNetwork ||
             engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) {
    // The store cannot be reached: nothing is charged.
    StoreNote("purchase " + productId + " -> no network");
    failure = PurchaseFailureReason::PurchasingUnavailable;
  } else if (!IsKnownProduct(productId)) {
    failure = PurchaseFailureReason::ProductUnavailable;
  } else if (deferredUnconsumed ||
             std::any_of(S().pending.begin(), S().pending.end(), [&](const Receipt& r) { return r.productId == productId; })) {
    failure = PurchaseFailureReason::ExistingPurchasePending;
  } else if (outcome == PurchaseOutcome::Deferred) {
    // Waiting for the payment: refused for now, charged when its time comes.
    const std::string id = "tx-" + std::to_string(++S().serial);
    L().serial = S().serial;
    const int64_t now = LedgerNowMs();
    // Widened to 64 bits before multiplying: a year of seconds times 1000 is 31,536,000,000 and
    // would overflow 32 bits.
    L().entries.push_back({id, productId, payload, "deferred", now, NewPurchaseToken(), now + int64_t{step.deferSeconds} * 1000});
    SaveLedger();
    StoreNote("purchase " + productId + " -> deferred " + id);
    // The listener hears the same reason as for a purchase already pending; the payload and id
    // wait in the ledger.
    failure = PurchaseFailureReason::ExistingPurchasePending;
  } else if (outcome == PurchaseOutcome::Cancel) {
    failure = PurchaseFailureReason::UserCancelled;
  } else if (outcome == PurchaseOutcome::Decline) {
    failure = PurchaseFailureReason::PaymentDeclined;
  } else if (outcome == PurchaseOutcome::NoAnswer) {
    StoreNote("purchase " + productId + " -> no answer");
    // Nothing is charged or posted, and the last failure stays as it was.
    return;
  }
  if (failure) {
    StoreNote("purchase " + productId + " -> failed " + std::to_string(static_cast<int32_t>(*failure)));
    // Set before the callback is posted, so a failure handler can already read the description.
    S().lastFailure = PurchaseFailureDescription{productId, *failure, "scripted"};
    engine::Engine::Current().Post([productId, reason = *failure] {
      StoreListenerCallbacks cb = S().listener;
      if (cb.onPurchaseFailed) cb.onPurchaseFailed(StoreProduct{productId, "", "", true}, reason);
    });
    return;
  }
  // Reached only when no refusal applied, so the product is known and has no open transaction.
  Receipt receipt = NewPendingTransaction(productId, payload);
  StoreNote("purchase " + productId + " -> " + receipt.transactionId);
  // Lies between the saved charge and its delivery: with a ledger folder set, a process stopped
  // here leaves a purchased entry that the next set-up delivers.
  PurchaseStopPoint("charged");
  engine::Engine::Current().Post([receipt] {
    StoreListenerCallbacks cb = S().listener;
    if (cb.processPurchase) cb.processPurchase(ProductOf(receipt));
  });
}

void PurchaseStore::ConfirmPendingPurchase(const std::string& transactionId) { Finish(transactionId); }

std::optional<PurchaseFailureDescription> PurchaseStore::LastPurchaseFailureDescription() { return S().lastFailure; }

auto PurchaseStore::Observer() -> engine::Hook<void(const std::string&)>& { return StoreObserver(); }

// An empty path switches signing off, and receipts then carry an empty signature. Any other path
// is tried first, so a refused one leaves the earlier key in use.
bool PurchaseStore::SetSigningKeyFile(std::string pemPath, std::string* error) {
  if (!pemPath.empty() && !ReadSigningKey(pemPath)) {
    // OpenSSL keeps failures in a queue per thread; emptied here so that later calls do not find
    // this one.
    ERR_clear_error();
    if (error) *error = "not an Ed25519 private key in PEM";
    return false;
  }
  SigningKeyPath() = std::move(pemPath);
  return true;
}

namespace {
// Prices only. Whether a product can be bought depends on the ids given at set-up, not on this
// map.
std::map<std::string, ProductMetadata>& Catalogue() {
  static std::map<std::string, ProductMetadata> products;
  return products;
}
// A decimal price: digits with at most one point between digits.
bool IsDecimalPrice(const std::string& text) {
  // "4.99" and "5" pass; ".5", "5.", "1.2.3", "-1" and an empty text do not.
  size_t digits = 0, points = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      ++digits;
    } else if (text[i] == '.' && i > 0 && i + 1 < text.size() && points == 0) {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0;
}
}  // namespace

bool PurchaseStore::LoadCatalogue(const std::string& path, std::string* error) {
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot read " + path);
  std::stringstream text;
  text << in.rdbuf();
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(text.str(), ec);
  if (ec || !v.is_object()) return fail("not a JSON object");
  const auto& o = v.as_object();
  const auto* currency = o.if_contains("currency");
  const auto* products = o.if_contains("products");
  if (!currency || !currency->is_string() || !products || !products->is_array())
    return fail("needs \"currency\" (text) and \"products\" (a list)");
  // Collected apart, so a bad product later in the list leaves the current prices untouched.
  std::map<std::string, ProductMetadata> read;
  for (const auto& p : products->as_array()) {
    const auto* po = p.if_object();
    const auto* id = po ? po->if_contains("productId") : nullptr;
    const auto* price = po ? po->if_contains("price") : nullptr;
    if (!id || !id->is_string() || !price) return fail("a product needs \"productId\" and \"price\"");
    // Stays empty for a price written as a JSON fraction such as 4.99 without quotes, and the
    // check below then refuses it; fractions must come as text.
    std::string priceText;
    if (price->is_string())
      priceText = std::string(price->as_string());
    else if (price->is_int64())
      priceText = std::to_string(price->as_int64());
    if (!IsDecimalPrice(priceText)) return fail("the price of " + std::string(id->as_string()) + " is no decimal");
    // All products share the file's one currency, and a repeated id keeps its last price.
    read[std::string(id->as_string())] = ProductMetadata{priceText, std::string(currency->as_string())};
  }
  Catalogue() = std::move(read);
  return true;
}

void PurchaseStore::SetCatalogue(std::map<std::string, ProductMetadata> products) { Catalogue() = std::move(products); }

std::optional<ProductMetadata> PurchaseStore::Metadata(const std::string& productId) {
  auto it = Catalogue().find(productId);
  if (it == Catalogue().end()) return std::nullopt;
  return it->second;
}

// Covers pending transactions only: once confirmed, an id gives an empty text, as an unknown one
// does.
std::string PurchaseStore::ReceiptOf(const std::string& transactionId) {
  for (const auto& r : S().pending)
    if (r.transactionId == transactionId) return StoreReceiptJson(r);
  return "";
}

// Drops the ledger in memory so entries of the old folder are not saved into the new one. Nothing
// is read here; the next set-up loads the file.
void PurchaseStore::SetLedgerDirectory(std::string directory) {
  LedgerDirectory() = std::move(directory);
  L() = Ledger{};
}
const std::string& PurchaseStore::LedgerDirectoryPath() { return LedgerDirectory(); }

}  // namespace sdk::purchase
