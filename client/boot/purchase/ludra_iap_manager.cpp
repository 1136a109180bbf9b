#include "client/boot/purchase/ludra_iap_manager.h"

#include <charconv>
#include <memory>
#include <optional>

#include <boost/json.hpp>

#include "client/core/log/localization.h"
#include "client/core/log/rsa_block_cipher.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/string_format.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/boot/purchase/purchase_database.h"
#include "client/platform/attribution_tracker.h"
#include "client/protocol/clients/purchase_api_client.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/screens/loading_views.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/scroll_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {

using Zel::IAP::PendingProduct;
using Zel::IAP::Zel_IAPResult;
using Zel::IAP::Zel_IAPTimeoutTiming;

// The update's result code for data the server refuses for good.
constexpr int32_t kIapUpdateRefusedCode = 2102;

std::string IapText(const std::string& key) { return Localization::Get(key); }

// A popup in front with one OK button; `closed` runs once however it closes.
void OpenIapPopup(const std::string& titleKey, const std::string& text, std::function<void()> closed) {
  auto once = std::make_shared<std::function<void()>>(std::move(closed));
  auto run = [once] {
    auto f = std::move(*once);
    *once = nullptr;
    Zel::Common::SafeCall(f);
  };
  // The purchase's modal layer lies above every popup and would take the popup's taps; the popup
  // blocks what lies behind it by itself, and every caller ends or goes on after it closes.
  if (LudraModalManager::Exist()) LudraModalManager::Instance()->SetActiveModal(ExtensionModalType::IAP, false);
  // Without a popup (no template) the flow must still end: the caller's callback runs once.
  if (!CommonPopupUtility::OpenSystemPopup(IapText(titleKey), text, nullptr, true, run)) run();
}

// The store's purchase document and its signature, from the receipt's payload {json, signature}.
struct StoreReceiptReader {
  std::string json, signature;
  static StoreReceiptReader Read(const Zel::IAP::StoreReceipt& receipt);
};
StoreReceiptReader StoreReceiptReader::Read(const Zel::IAP::StoreReceipt& receipt) {
  StoreReceiptReader out;
  boost::system::error_code ec;
  boost::json::value v = boost::json::parse(receipt.Payload, ec);
  if (ec || !v.is_object()) return out;
  const auto& o = v.as_object();
  if (const auto* j = o.if_contains("json"); j && j->is_string()) out.json = std::string(j->as_string());
  if (const auto* s = o.if_contains("signature"); s && s->is_string()) out.signature = std::string(s->as_string());
  return out;
}

std::string RewardLines(const std::vector<RewardInfo>& rewards, bool presentBoxOnly) {
  std::string out;
  for (const auto& r : rewards) {
    if (presentBoxOnly && r.SendType != 1) continue;
    out += "\n" + ItemInfoUtility::GetItemName(r.ItemType, r.ItemId);
  }
  return out;
}

void OpenIapScrollPopup(const std::string& title, const std::string& text, std::function<void()> ended) {
  auto* popup = LudraPopupManager::CreateOncePopup<Popups::LudraScrollPopup>(Popups::LudraScrollPopup::PrefabPath,
                                                                             [title, text](Popups::LudraScrollPopup* p) {
                                                                               p->SetTitleText(title);
                                                                               p->SetText(text);
                                                                             });
  if (!popup) {
    Zel::Common::SafeCall(ended);
    return;
  }
  auto once = std::make_shared<std::function<void()>>(std::move(ended));
  popup->closedEvent.Add([once] {
    auto f = std::move(*once);
    *once = nullptr;
    Zel::Common::SafeCall(f);
  });
  popup->Open();
}

// Registers a purchase with the server and keeps its transaction id on the device; the id is
// empty when the answer carried none (or no answer came).
engine::Steps RegisterPurchaseEnumerator(std::string productId, std::shared_ptr<std::string> transactionId) {
  sdk::purchase::PurchaseStopPoint("before-register");
  engine::Steps reg = PurchaseApiClient::RequestPurchaseAndroidregisterEnumerator(
      productId,
      [transactionId](const ResponsePurchaseAndroidregister& r) { *transactionId = r.PurchaseTransactionId.value_or(""); });
  co_yield reg;
  sdk::purchase::PurchaseStopPoint("registered");
  if (transactionId->empty()) co_return;
  PurchaseDatabase::Instance()->CreateData(productId, *transactionId);
  sdk::purchase::PurchaseStopPoint("pd-row");
}

// Runs `request` to its end, then marks `done`.
engine::Steps IapRunThenMark(engine::Steps request, std::shared_ptr<bool> done) {
  co_yield request;
  *done = true;
}

}  // namespace

auto LudraIAPManagerHooks::AgeConfirm() -> engine::Hook<void(std::function<void(int32_t)>)>& {
  static engine::RunResetValue<engine::Hook<void(std::function<void(int32_t)>)>> v;
  return *v;
}
auto LudraIAPManagerHooks::ReloadToTitle() -> engine::Hook<void()>& {
  static engine::RunResetValue<engine::Hook<void()>> v;
  return *v;
}

const std::map<int32_t, std::string>& LudraIAPManager::AgeTypeTextDictionary() {
  static const std::map<int32_t, std::string> d{
      {1, "AgeConfirm_LessThan16ButtonText"}, {2, "AgeConfirm_16To19ButtonText"}, {3, "AgeConfirm_Over20ButtonText"}};
  return d;
}

std::vector<std::string> LudraIAPManager::ProductIdList() {
  std::vector<std::string> ids;
  // Before start-up has a current master in place there are no products to offer yet.
  if (!MasterDataDatabase::IsReadyFlag()) return ids;
  if (auto rows = ShopMasterRepository::GetAllShopGooglePlay())
    for (const auto& r : *rows) ids.push_back(r.product_id);
  return ids;
}

void LudraIAPManager::OnInitialize() { SetWaitForInitializeIAPTime(30000); }

void LudraIAPManager::OnInitialized() {
  engine::Debug::Log("IAP OnInitialized");
  Zel_IAPManagerBase::OnInitialized();
}

void LudraIAPManager::OnInitializeFailed(int32_t storeReason) {
  engine::Debug::Log("IAP OnInitializeFailed");
  Zel_IAPManagerBase::OnInitializeFailed(storeReason);
}

void LudraIAPManager::SetActiveModal(bool active) {
  // The UI root makes the modal manager; before it (or without it) there is no input to block.
  if (LudraModalManager::Exist()) LudraModalManager::Instance()->SetActiveModal(ExtensionModalType::IAP, active);
}

void LudraIAPManager::SetLoadingBarActive(bool active) {
  if (!UIRootManager::Exist()) return;
  if (auto* bar = UIRootManager::Instance()->GetLoadingBarPresenter()) active ? bar->ShowLoading() : bar->HideLoading();
}

void LudraIAPManager::SetWaitForTimeoutByIdleTime(int32_t ms) {
  Zel_IAPManagerBase::SetWaitForTimeoutByIdleTime(ms);
  lastWaitForTimeoutByIdleTime_ = ms;
}

void LudraIAPManager::EndPurchase(bool success, int32_t error) {
  auto callback = std::move(purchaseCallback_);
  purchaseCallback_ = nullptr;
  SetActiveModal(false);
  Zel::Common::SafeCall(callback, success, error);
}

// ---- purchase ----

void LudraIAPManager::Purchase(const std::string& productId, std::function<void(bool, int32_t)> purchaseCallback,
                               int32_t endTime) {
  isRestoreInitialize_ = false;
  onNoPendingProductCallback_ = nullptr;
  purchaseCallback_ = std::move(purchaseCallback);
  SetActiveModal(true);
  Initialize(
      [this, productId, endTime](bool ok) {
        if (!ok) {
          // Without a network the no-network popup has already taken the purchase's end.
          if (!HasNetworkReachability()) return;
          OpenIapPopup("IAP_TitleFailed", IapText("IAP_TimeoutError") + IapText("IAP_AndroidAddTimeoutError"),
                       [this] { EndPurchase(false, 0); });
          return;
        }
        StartCoroutine(BeforePurchaseEnumerator(productId, "", endTime));
      },
      false);
}

engine::Steps LudraIAPManager::BeforePurchaseEnumerator(std::string productId, std::string payload, int32_t endTime) {
  // 1. A purchase paid earlier and not credited goes first.
  if (HasPendingProducts()) {
    auto report = std::make_shared<std::optional<std::pair<bool, bool>>>();
    CheckRestore(NormalRestoreWaitForTimeoutByIdleTime, true, [report](bool ok, bool done) { report->emplace(ok, done); });
    engine::WaitUntil restored{[report] { return report->has_value(); }};
    co_yield restored;
    auto [ok, completed] = **report;
    if (!ok || completed) {
      // A credited restore ended the purchase with its popup; a failed one must end it too.
      EndPurchase(false, 0);
      co_return;
    }
    SetActiveModal(true);
  }

  // 2. The age question, when the player's age is not confirmed for this month.
  if (PlayerManager::PlayerModel().IsNeedAgeTypeCheck()) {
    int32_t age = AgeTypeNone;
    // The questions are popups the player answers: the modal layer above every popup goes while
    // they are open (each blocks what lies behind it by itself).
    SetActiveModal(false);
    while (true) {
      auto& ask = LudraIAPManagerHooks::AgeConfirm();
      if (!ask) {
        engine::Debug::LogError("IAP: no age confirmation is installed");
        EndPurchase(false, 0);
        co_return;
      }
      auto chosen = std::make_shared<std::optional<int32_t>>();
      ask([chosen](int32_t a) { *chosen = a; });
      engine::WaitUntil answered{[chosen] { return chosen->has_value(); }};
      co_yield answered;
      age = **chosen;
      auto text = AgeTypeTextDictionary().find(age);
      if (text == AgeTypeTextDictionary().end()) {
        EndPurchase(false, 0);
        co_return;
      }
      auto confirmed = std::make_shared<std::optional<bool>>();
      auto* popup = CommonPopupUtility::OpenSystemPopup(
          IapText("AgeConfirm_Title"),
          Zel::Common::StringFormatUtility::Fmt(IapText("AgeConfirm_ReConfirmText"), {IapText(text->second)}),
          [confirmed] { *confirmed = true; }, true,
          [confirmed] {
            if (!confirmed->has_value()) *confirmed = false;
          });
      if (!popup) *confirmed = true;
      engine::WaitUntil closed{[confirmed] { return confirmed->has_value(); }};
      co_yield closed;
      if (**confirmed) break;
    }
    SetActiveModal(true);
    auto set = std::make_shared<bool>(false);
    engine::Steps setAge = ShopApiClient::RequestShopSetAgeEnumerator(age, [set](const ResponseShopSetAge&) { *set = true; });
    co_yield setAge;
    if (!*set) {
      EndPurchase(false, 0);
      co_return;
    }
  }

  // 3. A product whose sale has ended is not bought.
  if (endTime != 0 && ServerTimeUtility::CheckOverCurrentTime(endTime)) {
    auto closed = std::make_shared<bool>(false);
    OpenIapPopup("ShopLimitTimeItemPopupTitle", IapText("ShopLimitTimeItemPopupDescription"), [closed] { *closed = true; });
    engine::WaitUntil gone{[closed] { return *closed; }};
    co_yield gone;
    EndPurchase(false, 0);
    co_return;
  }

  // 4. The server confirms the product can be bought.
  auto confirm = std::make_shared<std::optional<std::pair<bool, int32_t>>>();
  {
    engine::Steps c = PurchaseApiClient::RequestPurchaseAndroidconfirmEnumerator(
        productId, [confirm](bool ok, int32_t code) { confirm->emplace(ok, code); });
    co_yield c;
  }
  if (!confirm->has_value() || !(*confirm)->first) {
    EndPurchase(false, confirm->has_value() ? (*confirm)->second : 0);
    co_return;
  }

  // 5. Registration: the server's transaction id, kept on the device before the store charges.
  auto transactionId = std::make_shared<std::string>();
  {
    engine::Steps reg = RegisterPurchaseEnumerator(productId, transactionId);
    co_yield reg;
  }
  if (transactionId->empty()) {
    // Charging without an id would leave a paid purchase the server cannot match.
    engine::Debug::LogWarning("IAP: registration of " + productId + " gave no transaction id");
    EndPurchase(false, 0);
    co_return;
  }

  // 6. The store.
  EnablePurchaseCallback(true);
  SetWaitForTimeoutByIdleTime(BaseWaitForTimeoutByIdleTime);
  StartPurchase(productId, payload);
}

void LudraIAPManager::OnPurchaseComplete(const PendingProduct& product, Zel_IAPResult, bool isRestore) {
  SetActiveModal(false);
  if (isRestore) SetLoadingBarActive(false);
  EnablePurchaseCallback(false);
  StartCoroutine(UpdateEnumerator(product, isRestore));
}

engine::Steps LudraIAPManager::UpdateEnumerator(PendingProduct product, bool isRestore) {
  sdk::purchase::PurchaseStopPoint("processed");
  const std::string productId = product.productId;
  auto row = PurchaseDatabase::Instance()->GetDataByProductId(productId);
  if (!row || row->PurchaseTransactionId.empty()) {
    // Paid before its registration reached this device (or its row was lost): register again;
    // the server's once-per-order check keeps a second id from granting twice.
    auto transactionId = std::make_shared<std::string>();
    engine::Steps reg = RegisterPurchaseEnumerator(productId, transactionId);
    co_yield reg;
    row = PurchaseDatabase::Instance()->GetDataByProductId(productId);
  }

  struct Outcome {
    std::optional<ResponsePurchaseAndroidupdate> answer;
    std::optional<int32_t> code;
  };
  auto outcome = std::make_shared<Outcome>();
  if (row && !row->PurchaseTransactionId.empty()) {
    StoreReceiptReader proof = StoreReceiptReader::Read(product.receipt);
    const std::string& json = proof.json;
    engine::Steps update = PurchaseApiClient::RequestPurchaseAndroidupdateEnumerator(
        row->PurchaseTransactionId, Zel::Common::ToBase64(std::vector<uint8_t>(json.begin(), json.end())), proof.signature,
        [outcome](const ResponsePurchaseAndroidupdate& r) { outcome->answer = r; },
        [outcome](int32_t code) { outcome->code = code; });
    // Run beside this flow, so that the crash test can stop once the request is on its way and
    // before its answer is in.
    auto answered = std::make_shared<bool>(false);
    StartCoroutine(IapRunThenMark(std::move(update), answered));
    co_yield nullptr;
    sdk::purchase::PurchaseStopPoint("update-sent");
    engine::WaitUntil updated{[answered] { return *answered; }};
    co_yield updated;
  }

  if (!outcome->answer) {
    if (outcome->code == kIapUpdateRefusedCode) {
      // Refused for good: the transaction is confirmed without a grant so it stops coming back.
      engine::Debug::LogWarning("IAP: the server refused the purchase of " + productId + " (" +
                                std::to_string(kIapUpdateRefusedCode) + ")");
      PurchaseDatabase::Instance()->RemoveData(productId);
      FinishPurchase(product.transactionId);
    } else {
      // Not credited: the row and the store transaction stay for the next restore.
      engine::Debug::LogWarning("IAP: the purchase of " + productId + " was not credited");
      FinishPurchase("");
    }
    SetLoadingBarActive(false);
    OpenIapPopup("IAP_TitleFailed", IapText("IAP_Failed"), [this] { EndRunWithFailure(); });
    co_return;
  }

  sdk::purchase::PurchaseStopPoint("updated");
  const auto& answer = *outcome->answer;
  bool presentBox = answer.SendPresentBoxFlg == static_cast<int32_t>(SendPresentBoxType::LimitOverToPresentBox);
  bool alreadyPurchased = answer.UpdateStatus == 2;
  std::vector<RewardInfo> rewards = answer.RewardList.value_or(std::vector<RewardInfo>{});
  PurchaseDatabase::Instance()->RemoveData(productId);
  sdk::purchase::PurchaseStopPoint("row-deleted");
  FinishPurchase(product.transactionId);
  sdk::purchase::PurchaseStopPoint("confirmed");
  TrackConfirmedPurchase(product);

  auto end = [this, isRestore] {
    EndPurchase(true, 0);
    if (isRestore) Restore(lastWaitForTimeoutByIdleTime_);
  };
  if (alreadyPurchased) {
    end();
    co_return;
  }
  if (isRestore) {
    isRestorePurchaseComplete_ = true;
    CreateRestorePurchaseCompletePopup(rewards, isPurchaseButtonTapRestore_, end);
  } else {
    CreatePurchaseCompletePopup(presentBox, rewards, false, end);
  }
}

void LudraIAPManager::TrackConfirmedPurchase(const PendingProduct& product) {
  if (!product.hasProduct) return;
  // The revenue is the store's own price of the product; a product the store does not describe
  // is not reported (no amount to report).
  const auto metadata = sdk::purchase::PurchaseStore::Metadata(product.productId);
  if (!metadata) {
    engine::Debug::LogWarning("IAP: the store describes no price of " + product.productId + "; the purchase is not tracked");
    return;
  }
  double amount = 0;
  const std::string& price = metadata->localizedPrice;
  std::from_chars(price.data(), price.data() + price.size(), amount);
  AttributionTracker::TrackPurchaseEvent(product.productId, amount, product.transactionId, metadata->isoCurrencyCode);
}

void LudraIAPManager::OnPurchaseFail(const PendingProduct& product, Zel_IAPResult result) {
  SetActiveModal(false);
  SetLoadingBarActive(false);
  EnablePurchaseCallback(false);
  FinishPurchase(product.transactionId);
  bool cancelled = result == Zel_IAPResult::IAPResult_UserCanceled;
  OpenIapPopup(cancelled ? "IAP_TitleCancel" : "IAP_TitleFailed", IapText(cancelled ? "IAP_Cancel" : "IAP_Failed"),
               [this] { EndRunWithFailure(); });
}

void LudraIAPManager::EndRunWithFailure() {
  bool restoring = isRestoreInitialize_;
  EndPurchase(false, 0);
  if (restoring) Report(false);
}

// ---- restore ----

void LudraIAPManager::CheckRestore(int32_t waitForTimeoutByIdleTime, bool isPurchaseButtonTapRestore,
                                   std::function<void(bool, bool)> onNoPendingProductCallback) {
  restoreTimeoutRetryCount_ = 0;
  isRestoreInitialize_ = true;
  isPurchaseButtonTapRestore_ = isPurchaseButtonTapRestore;
  isRestorePurchaseComplete_ = false;
  lastWaitForTimeoutByIdleTime_ = waitForTimeoutByIdleTime;
  SetActiveModal(true);
  onNoPendingProductCallback_ = std::move(onNoPendingProductCallback);
  Initialize(
      [this, waitForTimeoutByIdleTime](bool ok) {
        if (ok) {
          Restore(waitForTimeoutByIdleTime);
          return;
        }
        SetActiveModal(false);
        Report(false);
      },
      false);
}

void LudraIAPManager::Restore(int32_t waitForTimeoutByIdleTime) {
  SetActiveModal(true);
  SetLoadingBarActive(true);
  EnablePurchaseCallback(false);
  SetWaitForTimeoutByIdleTime(waitForTimeoutByIdleTime);
  StartRestore([this] {
    // Nothing is pending with the store any more: a row left behind (registered, never charged:
    // the purchase stopped before the store took it) is dropped, so it is not taken for a charge.
    for (const std::string& product : GetProductIdList())
      if (PurchaseDatabase::Instance()->GetDataByProductId(product)) {
        engine::Debug::LogWarning("IAP: the registration of " + product + " was never charged; its row is dropped");
        PurchaseDatabase::Instance()->RemoveData(product);
      }
    SetActiveModal(false);
    SetLoadingBarActive(false);
    Report(true);
  });
}

void LudraIAPManager::Report(bool success) {
  auto callback = std::move(onNoPendingProductCallback_);
  onNoPendingProductCallback_ = nullptr;
  isRestoreInitialize_ = false;
  Zel::Common::SafeCall(callback, success, isRestorePurchaseComplete_);
}

engine::Steps LudraIAPManager::SettlePendingEnumerator(int32_t waitForTimeoutByIdleTime) {
  LudraIAPManager* iap = Instance();
  if (!iap) co_return;
  auto restored = std::make_shared<bool>(false);
  iap->CheckRestore(waitForTimeoutByIdleTime, false, [restored](bool, bool) { *restored = true; });
  engine::WaitUntil settled{[restored] { return *restored; }};
  co_yield settled;
}

// ---- failures of the store ----

void LudraIAPManager::OnNoNetworkReachability(Zel::IAP::Zel_IAPNetworkErrorTiming) {
  SetActiveModal(false);
  SetLoadingBarActive(false);
  bool restoring = isRestoreInitialize_;
  OpenIapPopup("IAP_TitleNetworkError", IapText("IAP_NetworkError"), [this, restoring] {
    if (restoring) {
      Report(false);
    } else {
      EndPurchase(false, 0);
    }
  });
}

void LudraIAPManager::OnTimedOutWaitingIAPEnable(Zel_IAPTimeoutTiming timing) {
  std::string failure = GetLastPurchaseFailureDescription();
  std::string code = GetLastStoreSpecificpurchaseErrorCode();
  engine::Debug::Log("IAP Timeout timing=" + std::to_string(static_cast<int32_t>(timing)));
  engine::Debug::Log("IAP GetLastPurchaseFailureDescription=" + failure);
  engine::Debug::Log("IAP GetLastStoreSpecificpurchaseErrorCode=" + code);
  engine::Debug::LogError("OnTimedOutWaitingIAPEnable GetLastPurchaseFailureDescription=" + failure);
  engine::Debug::LogError("OnTimedOutWaitingIAPEnable GetLastStoreSpecificpurchaseErrorCode=" + code);
  SetActiveModal(false);
  SetLoadingBarActive(false);
  // The initialise's own callback has reported its failure already.
  if (timing == Zel_IAPTimeoutTiming::IAPTimeoutTiming_WaitForInitialize) return;
  if (timing == Zel_IAPTimeoutTiming::IAPTimeoutTiming_WaitForRestore || isRestoreInitialize_) {
    if (!isPurchaseButtonTapRestore_) {
      EndPurchase(false, 0);
      Report(false);
      return;
    }
    if (++restoreTimeoutRetryCount_ < TimeoutRetryCountMax) {
      Restore(lastWaitForTimeoutByIdleTime_);
      return;
    }
    auto* retry = CommonPopupUtility::CreateLudraSimplePopupS([this](Popups::LudraSimplePopup* p) {
      p->SetTitleText(IapText("IAP_TitleNetworkError"));
      p->SetText(IapText("PurchaseButtonTapRestoreRetryOver"));
      p->SetCloseButtonActive(false);
      p->SetYesNoButton(
          [this] {
            restoreTimeoutRetryCount_ = 0;
            Restore(lastWaitForTimeoutByIdleTime_);
          },
          [this] {
            EndPurchase(false, 0);
            Report(false);
            Zel::Common::SafeCall(LudraIAPManagerHooks::ReloadToTitle());
          },
          IapText("Retry"), IapText("ToTitle"));
    });
    if (retry) {
      retry->Open();
    } else {
      EndPurchase(false, 0);
      Report(false);
    }
    return;
  }
  OpenIapPopup("IAP_TitleFailed", IapText("IAP_TimeoutError") + IapText("IAP_AndroidAddTimeoutError"),
               [this] { EndPurchase(false, 0); });
}

// ---- popups ----

void LudraIAPManager::CreatePurchaseCompletePopup(bool isSendPresentBoxFlg, const std::vector<RewardInfo>& rewardList,
                                                  bool isRestore, std::function<void()> ended) {
  std::string text = IapText("IAP_PurchaseComplete");
  if (isSendPresentBoxFlg) text += "\n" + IapText("IAP_PurchaseCompleteToPresentBox") + "\n" + RewardLines(rewardList, true);
  if (isRestore) {
    text += "\n";
    if (isSendPresentBoxFlg) text += "\n" + IapText("IAP_PurchaseCompleteToRestorePresentBox");
    text += RewardLines(rewardList, false);
  }
  OpenIapScrollPopup(IapText("Purchase"), text, std::move(ended));
}

void LudraIAPManager::CreateRestorePurchaseCompletePopup(const std::vector<RewardInfo>& rewardList,
                                                         bool isPurchaseButtonTapRestore, std::function<void()> ended) {
  std::string title = IapText(isPurchaseButtonTapRestore ? "IAP_TitleCancel" : "IAP_TitleRestoreSuccess");
  std::string text = IapText(isPurchaseButtonTapRestore ? "IAP_PurchaseButtonTapRestoreComplete" : "IAP_RestoreOnlyComplete");
  OpenIapScrollPopup(title, text + RewardLines(rewardList, false), std::move(ended));
}

void LudraIAPManager::CreatePurchaseInterruptionPopupQuarn(std::function<void()> ended) {
  OpenIapPopup("StonePurchasePopupTitle", IapText("IAP_Cancel"), std::move(ended));
}
void LudraIAPManager::CreatePurchaseCancelPopupQuarn(std::function<void()> ended) {
  OpenIapPopup("StonePurchasePopupTitle", IapText("IAP_Failed"), std::move(ended));
}
void LudraIAPManager::CreatePurchaseErrorPopupQuarn(std::function<void()> ended) {
  OpenIapPopup("StonePurchasePopupTitle", IapText("IAP_NetworkError"), std::move(ended));
}

}  // namespace Ludra
