#include "client/screens/popups/shop_side_popups.h"

#include <algorithm>
#include <memory>

#include "client/core/log/localization.h"
#include "client/core/native/native_dialogs.h"
#include "client/core/native/string_utility.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_config.h"
#include "client/net/api/api_services.h"
#include "client/core/util/action_extensions.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/screens/loading_views.h"
#include "client/screens/popups/web_view_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popup_builder.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/run_reset_value.h"
#include "sdk/webview/web_view.h"

namespace Ludra::Popups {
namespace {

using namespace PopupLayout;

struct Settings {
  engine::Hook<int32_t()> stones;
  StoneShopPopup::Services stoneShop;
};
Settings& S() {
  static engine::RunResetValue<Settings> s;
  return *s;
}

template <class T>
engine::GameObject* BuildSimpleKind(const std::string& path) {
  return BuildSimplePopupTemplate<T>(path, {.height = 600, .titleY = 170, .textY = 40, .textHeight = 160, .buttonY = -160});
}

template <class T>
engine::GameObject* BuildPlain(const std::string& path) {
  T* popup = nullptr;
  engine::Transform* inner = nullptr;
  return BuildFrame<T>(path, 700, true, popup, inner);
}

}  // namespace

void StonePurchaseConfirmPopup::Initialize(ShortageType type, const std::string& titleText) {
  type_ = type;
  SetTitleText(titleText);
  engine::Ref<StonePurchaseConfirmPopup> self = this;
  SetOkButton([self] {
    if (self) Zel::Common::SafeCall(self->OnButtonClickedListener);
  });
}

void StonePurchaseConfirmPopup::SetStoneCountText(int32_t paidStoneCount, int32_t freeStoneCount, int32_t consumeCount) {
  const bool total = type_ == ShortageType::TotalStone;
  havingText_ = Localization::Get(kPaidLabelKey) + ":" + Zel::Common::StringUtility::Get3digitSeparatorString(paidStoneCount) +
                "  " + Localization::Get(kFreeLabelKey) + ":" +
                Zel::Common::StringUtility::Get3digitSeparatorString(freeStoneCount);
  consumeText_ = Zel::Common::StringUtility::Get3digitSeparatorString(consumeCount);
  havingLabel_ = Localization::Get(total ? "HavingText" : "HavingPaidText");
  shortageMessage_ = Localization::Get(total ? "StonePurchaseConfirmPopupTotalStoneShortageMessage"
                                             : "StonePurchaseConfirmPopupPaidStoneShortageMessage");
  consumeLabel_ = Localization::Get(total ? "ConsumeText" : "ConsumePaidText");
  SetText(shortageMessage_ + "\n" + havingLabel_ + " " + havingText_ + "\n" + consumeLabel_ + " " + consumeText_);
}

auto StoneShopPopup::StoneCountSource() -> engine::Hook<int32_t()>& { return S().stones; }

void StoneShopPopup::Initialize() {
  stoneAtOpening_ = StoneCountSource() ? StoneCountSource()() : -1;
  buyLimitedStone_ = false;
  listAsked_ = false;
}

bool StoneShopPopup::IsSameStoneCount() const { return (StoneCountSource() ? StoneCountSource()() : -1) == stoneAtOpening_; }

StoneShopPopup::Services& StoneShopPopup::Hooks() { return S().stoneShop; }

namespace {
void StoneShopLog(const std::string& text) { engine::Debug::Log("stone shop: " + text); }
}  // namespace

void StoneShopPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  // Only the first opening asks; showing again over a closed popup keeps the list.
  if (listAsked_) return;
  listAsked_ = true;
  RequestStoneList();
}

void StoneShopPopup::RequestStoneList() {
  if (isRequesting_ || !Hooks().requestStoneList) return;
  isRequesting_ = true;
  engine::Ref<StoneShopPopup> self = this;
  StartCoroutine([](engine::Ref<StoneShopPopup> self) -> engine::Steps {
    engine::Steps request = StoneShopPopup::Hooks().requestStoneList([self](std::vector<ShopPackageInfo> list) {
      if (StoneShopPopup* p = self.get()) p->SetStoneList(std::move(list));
    });
    co_yield request;
    if (StoneShopPopup* p = self.get()) p->isRequesting_ = false;
  }(self));
}

std::string StonePackListing::PriceText(const ShopPackageInfo& pack) { return Localization::Price(pack.Price); }

std::string StonePackListing::LimitText(const ShopPackageInfo& pack) {
  if (pack.LimitBuy <= 0) return {};
  return Localization::Format("StoneShopLimitBuy", std::max(0, pack.LimitBuyRemain), pack.LimitBuy);
}

void StonePackListing::SetList(std::vector<ShopPackageInfo> list, engine::Transform* root, std::function<void(int32_t)> tapped) {
  list_ = std::move(list);
  if (!root) return;
  // The old cells leave the list at once (their objects go at the end of the frame).
  for (int32_t i = root->childCount() - 1; i >= 0; --i) {
    engine::Transform* old = root->GetChild(i);
    old->SetParent(nullptr, false);
    engine::Object::Destroy(old->gameObject());
  }
  float y = 0;
  for (const ShopPackageInfo& pack : list_) {
    engine::GameObject* cell =
        PopupLayout::MakeRect("StonePack" + std::to_string(pack.ShopPackageId), root, {0, y}, {500, PackCellHeight - 10});
    cell->AddComponent<engine::Image>();
    auto* button = cell->AddComponent<LudraButton>();
    button->SetInteractable(!IsSoldOut(pack));
    const int32_t id = pack.ShopPackageId;
    button->AddClickListener([tapped, id] { Zel::Common::SafeCall(tapped, id); });
    PopupLayout::MakeText("Name", cell->transform(), {-100, 0}, {280, 60})->SetText(pack.Name.value_or(""));
    PopupLayout::MakeText("Price", cell->transform(), {170, 0}, {160, 60})->SetText(PriceText(pack));
    PopupLayout::MakeText("Limit", cell->transform(), {170, -30}, {160, 30})->SetText(LimitText(pack));
    y -= PackCellHeight;
  }
}

bool StonePackListing::StartPurchase(int32_t shopPackageId, const Purchase& purchase,
                                     std::function<void(const ShopPackageInfo&, bool)> ended) {
  if (isPurchasing_) {
    StoneShopLog("pack " + std::to_string(shopPackageId) + " ignored: a purchase runs");
    return false;
  }
  auto it = std::find_if(list_.begin(), list_.end(), [&](const ShopPackageInfo& p) { return p.ShopPackageId == shopPackageId; });
  if (it == list_.end() || IsSoldOut(*it)) {
    StoneShopLog("pack " + std::to_string(shopPackageId) + (it == list_.end() ? " not listed" : " sold out"));
    return false;
  }
  if (!purchase) {
    StoneShopLog("no purchase installed");
    return false;
  }
  isPurchasing_ = true;
  ShopPackageInfo pack = *it;
  // The shared flag keeps a second report of the purchase from ending a later one.
  auto reported = std::make_shared<bool>(false);
  purchase(pack, [pack, reported, ended](bool purchased) {
    if (*reported) return;
    *reported = true;
    Zel::Common::SafeCall(ended, pack, purchased);
  });
  return true;
}

void StoneShopPopup::SetStoneList(std::vector<ShopPackageInfo> list) {
  engine::Ref<StoneShopPopup> self = this;
  listing_.SetList(std::move(list), _packListRoot.get(), [self](int32_t id) {
    if (StoneShopPopup* p = self.get()) p->OnPackButtonClicked(id);
  });
}

void StoneShopPopup::OnPackButtonClicked(int32_t shopPackageId) {
  engine::Ref<StoneShopPopup> self = this;
  listing_.StartPurchase(shopPackageId, Hooks().purchase, [self](const ShopPackageInfo& pack, bool purchased) {
    if (StoneShopPopup* p = self.get()) p->OnPurchaseEnded(pack, purchased);
  });
}

void StoneShopPopup::OnPurchaseEnded(const ShopPackageInfo& pack, bool purchased) {
  listing_.EndPurchase();
  if (!purchased) return;
  if (pack.LimitBuy > 0) buyLimitedStone_ = true;
  if (OnBuyApRecoveredItemListner) OnBuyApRecoveredItemListner();
  RequestStoneList();
}

WebViewPopup* WebViewPopup::CreatePopup(const std::string& title, const std::string& url, MessageAction onMessageReceived,
                                        std::function<void()> onDestroyed, bool skipEncode) {
  WebViewPopup* popup = LudraPopupManager::CreateOncePopup<WebViewPopup>(PrefabPath, [=](WebViewPopup* p) {
    p->SetTitle(title);
    p->SetUrl(url);
    if (onMessageReceived) {
      engine::Ref<WebViewPopup> self = p;
      p->SetOnMessageReceived(
          [self, onMessageReceived](const sdk::webview::PageMessage& m) { onMessageReceived(m, self.get()); });
    }
    if (onDestroyed) p->SetDestroyedAction(onDestroyed);
    p->SetSkipEncoding(skipEncode);
  });
  if (popup) popup->Open();
  return popup;
}

void WebViewPopup::SetTitle(const std::string& title) {
  title_ = title;
  if (_titleText) _titleText->SetText(title);
}

namespace {
LudraWebViewManager* ShopSideWebViews() { return LudraWebViewManager::Instance(); }
}  // namespace

void WebViewPopup::SetOnMessageReceived(std::function<void(const sdk::webview::PageMessage&)> action) {
  if (auto* m = ShopSideWebViews()) m->OnMessageReceivedListener = std::move(action);
}
void WebViewPopup::SetOnPageStarted(std::function<void(const std::string&)> action) {
  if (auto* m = ShopSideWebViews()) m->OnPageStartedListener = std::move(action);
}
void WebViewPopup::SetOnPageFinished(std::function<void(int32_t, const std::string&)> action) {
  if (auto* m = ShopSideWebViews()) m->OnPageFinishedListener = std::move(action);
}
void WebViewPopup::SetOnPageErrorReceived(std::function<void(int32_t, const std::string&)> action) {
  if (auto* m = ShopSideWebViews()) m->OnPageErrorReceivedListener = std::move(action);
}
void WebViewPopup::SetOnAndroidBack(std::function<void()> action) {
  if (auto* m = ShopSideWebViews()) m->OnAndroidBackKeyListener = std::move(action);
}

void WebViewPopup::HideLoading() {
  if (UIRootManager::Exist() || !UIRootManager::isQuitting()) {
    if (auto* root = UIRootManager::Instance(); root && root->GetLoadingBarPresenter())
      root->GetLoadingBarPresenter()->HideLoading();
  }
  isShowLoading_ = false;
}

void WebViewPopup::AndroidBack(bool webViewCanGoBack) {
  if (webViewCanGoBack) return;
  LudraPopupBase::AndroidBack();
}

void WebViewPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  engine::Ref<WebViewPopup> self = this;
  SetOnPageStarted([self](const std::string&) {
    WebViewPopup* p = self.get();
    if (!p) return;
    if (auto* root = UIRootManager::Instance(); root && root->GetLoadingBarPresenter())
      root->GetLoadingBarPresenter()->ShowLoading();
    p->isShowLoading_ = true;
  });
  SetOnPageFinished([self](int32_t, const std::string&) {
    if (WebViewPopup* p = self.get()) p->HideLoading();
  });
  SetOnPageErrorReceived([self](int32_t, const std::string&) {
    if (WebViewPopup* p = self.get()) p->HideLoading();
  });
}

void WebViewPopup::OnOpenBefore() {
  LudraPopupBase::OnOpenBefore();
  engine::Ref<WebViewPopup> self = this;
  SetOnAndroidBack([self] {
    if (WebViewPopup* p = self.get()) p->AndroidBack(sdk::webview::WebView::CanGoBack());
  });
}

engine::Steps WebViewPopup::OnOpenPopupComplete() {
  engine::Steps base = LudraPopupBase::OnOpenPopupComplete();
  co_yield base;
  if (auto* m = ShopSideWebViews())
    m->Open(_webViewRect ? _webViewRect.get() : gameObject()->rectTransform(), url_, skipEncoding_);
}

void WebViewPopup::OnCloseBefore() {
  LudraPopupBase::OnCloseBefore();
  if (LudraWebViewManager::Exist()) LudraWebViewManager::Instance()->Close();
  if (isShowLoading_) HideLoading();
}

void StoreReviewPopup::SetEvents(std::function<void()> googlePlayCallback, std::function<void()> helpCallback) {
  SetYesNoButton(std::move(googlePlayCallback), std::move(helpCallback));
}

namespace {
const WebPageUrlConfig& ServiceUrlConfig() { return WebPageUrlConfig::Current(); }

// A base and a path joined by exactly one "/".
std::string ServiceUrlJoin(std::string base, const std::string& path) {
  if (!base.empty() && base.back() != '/') base += '/';
  return base + (path.starts_with('/') ? path.substr(1) : path);
}

// A value from outside (a code, an id) is escaped so that it stays one query value.
std::string ServiceUrlQueryValue(const std::string& value) { return Zel::Common::Zel_MailComposeViewPlugin::EscapeURL(value); }
}  // namespace

std::string ServiceUrlTable::ConvertToStaticWebViewUrl(const std::string& path, const std::string& osString) {
  std::string url = ServiceUrlJoin(ServiceUrlConfig().StaticWevViewUrl_Release, path);
  if (osString.empty()) return url;
  // The OS goes into the query, before any fragment.
  const size_t hash = url.find('#');
  std::string fragment = hash == std::string::npos ? "" : url.substr(hash);
  if (hash != std::string::npos) url.resize(hash);
  url += (url.find('?') == std::string::npos ? "?os=" : "&os=") + ServiceUrlQueryValue(osString);
  return url + fragment;
}

std::string ServiceUrlTable::ConvertToApiServerUrl(const std::string& path) {
  const std::string& host = ApiServices::Session().GetServerData().ManageCheckHost;
  if (!host.empty()) return "https://" + host + ServiceUrlConfig().WevViewHostSuffix + path;
  return ServiceUrlJoin(ServiceUrlConfig().ApiServerUrl_Release, path);
}

std::string ServiceUrlTable::PlayerCodeUrl() {
  const auto& p = DataManager::PlayerData();
  return "player_code=" + ServiceUrlQueryValue(p ? p->PlayerCode.Get() : std::string());
}

std::string ServiceUrlTable::GetOsString() { return ServiceUrlConfig().OsString; }
std::string ServiceUrlTable::PaymentUrl() { return ConvertToStaticWebViewUrl(WebViewPaths::PaymentPath, GetOsString()); }
std::string ServiceUrlTable::ServiceUrl() { return ConvertToStaticWebViewUrl(WebViewPaths::ServicePath, GetOsString()); }
std::string ServiceUrlTable::HelpUrl() { return ConvertToStaticWebViewUrl(WebViewPaths::HelpPath, ""); }
std::string ServiceUrlTable::HelpQAUrl() { return ConvertToStaticWebViewUrl(WebViewPaths::HelpQAPath, ""); }
std::string ServiceUrlTable::VipTrialUrl() { return ConvertToStaticWebViewUrl(WebViewPaths::VipTrialPath, ""); }
std::string ServiceUrlTable::InformationTopUrl() {
  return ConvertToApiServerUrl(WebViewPaths::InformationTopPath) + "?" + PlayerCodeUrl();
}
std::string ServiceUrlTable::ConvertToInformationDetailUrl(const std::string& informationId) {
  return ConvertToApiServerUrl(WebViewPaths::InformationDetailPath) + "?id=" + ServiceUrlQueryValue(informationId) + "&" +
         PlayerCodeUrl();
}
std::string ServiceUrlTable::ConvertToGachaProvidingUrl(int32_t gachaId) {
  return ConvertToApiServerUrl(WebViewPaths::GachaProvidingPath) + "?gacha_id=" + std::to_string(gachaId) + "&" + PlayerCodeUrl();
}
std::string ServiceUrlTable::PublisherPrivacyPolicyUrl() { return ServiceUrlConfig().PublisherPrivacyPath; }
std::string ServiceUrlTable::OfficialSiteUrl() { return ServiceUrlConfig().OfficialSiteUrl; }

void ShopSidePopupOpeners::OpenStonePurchaseConfirmPopup(StonePurchaseConfirmPopup::ShortageType type,
                                                         const std::string& titleText, int32_t paidStone, int32_t freeStone,
                                                         int32_t consumeteStone) {
  auto* popup = LudraPopupManager::CreateOncePopup<StonePurchaseConfirmPopup>(
      StonePurchaseConfirmPopup::PrefabPath, [=](StonePurchaseConfirmPopup* p) {
        p->Initialize(type, titleText);
        p->SetStoneCountText(paidStone, freeStone, consumeteStone);
        p->OnButtonClickedListener = [] { OpenStoneShopPopup(); };
      });
  if (popup) popup->Open();
}

StoneShopPopup* ShopSidePopupOpeners::OpenStoneShopPopup(std::function<void(StoneShopPopup*)> prepared) {
  auto* popup = LudraPopupManager::CreateOncePopup<StoneShopPopup>(StoneShopPopup::PrefabPath, [prepared](StoneShopPopup* p) {
    p->Initialize();
    Zel::Common::SafeCall(prepared, p);
  });
  if (popup) popup->Open();
  return popup;
}

void ShopSidePopupOpeners::OpenTermsServicePopup() {
  auto* popup = LudraPopupManager::CreateOncePopup<WebViewPopup>(WebViewPopup::PrefabPath, [](WebViewPopup* p) {
    p->SetTitle(Localization::Get(kTermsTitleKey));
    p->SetDepthPriority(DepthPriority::Front);
    p->SetUrl(ServiceUrlTable::ServiceUrl());
  });
  if (popup) popup->Open();
}

void ShopSidePopupOpeners::OpenPrivacyPolicyPopup() {
  auto* popup = LudraPopupManager::CreateOncePopup<WebViewPopup>(WebViewPopup::PrefabPath, [](WebViewPopup* p) {
    p->SetTitle(Localization::Get(kPrivacyTitleKey));
    p->SetUrl(ServiceUrlTable::PublisherPrivacyPolicyUrl());
  });
  if (popup) popup->Open();
}

void ShopSidePopupOpeners::OpenStoreReviewPopup(std::function<void()> googlePlayCallback, std::function<void()> helpCallback,
                                                std::function<void()> destroyedCallback) {
  auto* popup =
      LudraPopupManager::CreateOncePopup<StoreReviewPopup>(AssetPathTable::GetStoreReviewPopupPrefab(), [=](StoreReviewPopup* p) {
        p->SetEvents(googlePlayCallback, helpCallback);
        p->SetDestroyedAction(destroyedCallback);
        p->SetDepthPriority(DepthPriority::Front);
      });
  if (popup) popup->Open();
}

void RegisterShopSidePopupTemplates() {
  engine::Templates::Register(StonePurchaseConfirmPopup::PrefabPath,
                              [] { return BuildSimpleKind<StonePurchaseConfirmPopup>(StonePurchaseConfirmPopup::PrefabPath); });
  engine::Templates::Register(AssetPathTable::GetStoreReviewPopupPrefab(),
                              [] { return BuildSimpleKind<StoreReviewPopup>(AssetPathTable::GetStoreReviewPopupPrefab()); });
  engine::Templates::Register(StoneShopPopup::PrefabPath, [] {
    StoneShopPopup* popup = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<StoneShopPopup>(StoneShopPopup::PrefabPath, 900, true, popup, inner);
    popup->_packListRoot = MakeRect("PackList", inner, {0, 250}, {500, 0})->transform();
    return root;
  });
  engine::Templates::Register(WebViewPopup::PrefabPath, [] { return BuildPlain<WebViewPopup>(WebViewPopup::PrefabPath); });
}

}  // namespace Ludra::Popups
