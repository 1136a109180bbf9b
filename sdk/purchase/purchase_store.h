#pragma once
// Stand-in for the in-app purchase store: a catalogue of products, purchases that succeed, are
// cancelled or declined as a test scripts them, and transactions left pending until the game
// confirms them. Two faces: the plain one (Initialize, Purchase, Finish) and the store-listener
// one a purchase framework drives (Setup, InitiatePurchase, ConfirmPendingPurchase), whose
// answers come on a later frame through the listener's callbacks. Records every call; resets at
// the start of every engine run, except the ledger of charges (below).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include "engine/hook.h"

namespace sdk::purchase {

enum class PurchaseResult : int32_t { Success = 0, Cancelled = 1, Failed = 2 };

struct Receipt {
  std::string productId;
  std::string transactionId;
};

// Why the store could not be set up (the store's own numbering).
enum class InitializationFailureReason : int32_t {
  PurchasingUnavailable = 0,
  NoProductsAvailable = 1,
  AppNotKnown = 2,
};

// Why a purchase failed (the store's own numbering, 0..7).
enum class PurchaseFailureReason : int32_t {
  PurchasingUnavailable = 0,
  ExistingPurchasePending = 1,
  ProductUnavailable = 2,
  SignatureInvalid = 3,
  UserCancelled = 4,
  PaymentDeclined = 5,
  DuplicateTransaction = 6,
  Unknown = 7,
};

// One product as the store reports a transaction of it.
struct StoreProduct {
  std::string definitionId;   // the store product id
  std::string transactionId;  // empty for a failure before any transaction
  std::string receipt;        // the store's receipt document (JSON); empty without a transaction
  bool availableToPurchase = true;
};

struct PurchaseFailureDescription {
  std::string productId;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string message;
};

// What the store calls on its listener; each runs on a frame after the call that caused it.
struct StoreListenerCallbacks {
  std::function<void()> onInitialized;
  std::function<void(InitializationFailureReason)> onInitializeFailed;
  std::function<void(const StoreProduct&)> processPurchase;
  std::function<void(const StoreProduct&, PurchaseFailureReason)> onPurchaseFailed;
};

// How the next set-up answers.
enum class InitializeOutcome : int32_t { Succeed = 0, Fail = 1, NoAnswer = 2 };
// How the next purchase answers.
// Deferred: refused at once (reason 1), charged a number of seconds later on the device's wall
// clock, then reported at the next set-up like any unconfirmed charge.
enum class PurchaseOutcome : int32_t { Ok = 0, Cancel = 1, Decline = 2, NoAnswer = 3, NoNetwork = 4, Deferred = 5 };
struct ScriptedPurchase {
  PurchaseOutcome outcome = PurchaseOutcome::Ok;
  int32_t deferSeconds = 0;  // Deferred only
};

// A product of the store's catalogue: its price as the store writes it (a decimal, "120" or
// "1.99") and the ISO currency code.
struct ProductMetadata {
  std::string localizedPrice;
  std::string isoCurrencyCode;
};

// The crash test's stop: when the environment's LUDRA_PURCHASE_STOP_AT names `step`, the
// process prints "sdk purchase stopped at <step>" and is killed there (SIGKILL), as a device that
// dies at that moment. With LUDRA_PURCHASE_STOP_FRAME=N instead, the first step reached starts a
// count of frames and the process is killed N frames later, wherever the flow is then ("sdk
// purchase stopped at frame N after <the last step passed>"); each step passed meanwhile prints
// "sdk purchase passed <step> at frame <k>". Without either variable (every ordinary run) it
// does nothing.
void PurchaseStopPoint(const char* step);

class PurchaseStore {
 public:
  static void Initialize(std::vector<std::string> productIds, std::function<void(bool)> done);
  static bool IsInitialized();
  // The answer the next purchase gets (default: success).
  static void SetNextResult(PurchaseResult result);
  // Answers in the next frame; a success leaves the receipt pending until `Finish`.
  static void Purchase(const std::string& productId, std::function<void(PurchaseResult, const Receipt&)> done);
  static void Finish(const std::string& transactionId);
  static const std::vector<Receipt>& Pending();
  static const std::vector<std::string>& Records();

  // ---- the store-listener face ----
  // Sets the catalogue up for `callbacks`; answers on the next frame as scripted (default:
  // success). After a success every pending transaction is reported again through
  // processPurchase, oldest first, so a purchase the game did not confirm is never lost.
  static void Setup(std::vector<std::string> productIds, StoreListenerCallbacks callbacks);
  static void SetInitializeOutcome(InitializeOutcome outcome,
                                   InitializationFailureReason reason = InitializationFailureReason::PurchasingUnavailable);
  // Buys one product; on the next frame processPurchase (a new pending transaction) or
  // onPurchaseFailed: not set up or no network (0: the application reports no reachability, or
  // the scripted no-network), a product with a pending transaction (1), an unknown product (2),
  // or the scripted cancel (4) or decline (5). A scripted no-answer says nothing.
  static void InitiatePurchase(const std::string& productId, const std::string& payload);
  // The outcome of the next purchase only (default: ok); before the purchase script's next line.
  static void ScriptNextPurchase(PurchaseOutcome outcome, int32_t deferSeconds = 0);
  // The purchase script: one outcome per purchase in order, then ok. The file has one per line:
  // "ok", "cancel", "decline", "no-answer", "no-network" or "deferred N" (N whole seconds);
  // blank lines and lines starting with "#" are skipped. A file that does not read changes
  // nothing and gives false with the line at fault. Kept across engine runs.
  static bool LoadPurchaseScript(const std::string& path, std::string* error = nullptr);
  static void SetPurchaseScript(std::vector<ScriptedPurchase> script);
  // The device's wall clock in milliseconds since the epoch (default: the system clock), which
  // deferred charges wait on; tests move it instead of waiting. Kept across engine runs.
  static engine::Hook<int64_t()>& WallClock();
  // Consumes a pending transaction; nothing for an unknown one.
  static void ConfirmPendingPurchase(const std::string& transactionId);
  static std::optional<PurchaseFailureDescription> LastPurchaseFailureDescription();

  // Told each record as it is made (ids only, never a receipt); kept across engine runs.
  static engine::Hook<void(const std::string&)>& Observer();

  // The Ed25519 private key (PEM) that signs the receipts' purchase documents; empty (the
  // default) leaves the signature empty. Kept across engine runs. A file that holds no Ed25519
  // private key is refused (false, the reason in `error`) and the key stays as it was.
  static bool SetSigningKeyFile(std::string pemPath, std::string* error = nullptr);
  // The receipt document of a pending transaction (what processPurchase reports); empty for an
  // unknown one.
  static std::string ReceiptOf(const std::string& transactionId);

  // ---- the catalogue ----
  // Reads the catalogue file: {"currency": ISO code, "products": [{"productId", "price"}]}, the
  // price a decimal written as a string or a number. A file that does not read changes nothing
  // and gives false with the reason. Kept across engine runs.
  static bool LoadCatalogue(const std::string& path, std::string* error = nullptr);
  static void SetCatalogue(std::map<std::string, ProductMetadata> products);
  // None for a product the catalogue lacks.
  static std::optional<ProductMetadata> Metadata(const std::string& productId);

  // ---- the ledger ----
  // The folder of the ledger (ledger.json): every transaction (id, product, payload, state
  // deferred -> purchased -> consumed, time), written atomically before the callback that reports the
  // change, read at every set-up, so an unconfirmed charge outlives the process and every engine
  // run. Kept across engine runs; empty (the default) keeps the transactions in memory only. A
  // ledger that does not read fails the set-up with reason 5 (logged), the file left untouched.
  static void SetLedgerDirectory(std::string directory);
  static const std::string& LedgerDirectoryPath();
};

}  // namespace sdk::purchase
