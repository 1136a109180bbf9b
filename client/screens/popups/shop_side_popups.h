#pragma once
// The popups the header, the footer and the screens open around the shop and the web pages: the
// stone shortage confirmation and the stone shop it leads to, the web-view popup, and the store
// review question. Each is a single-use popup of the popup manager.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/net/messages/gacha_shop.records.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "engine/steps.h"
#include "engine/ui/text.h"
#include "sdk/webview/web_view.h"
#include "engine/hook.h"

namespace Ludra::Popups {

class StonePurchaseConfirmPopup : public LudraSimplePopup {
 public:
  enum class ShortageType : int32_t { TotalStone = 0, PaidStone = 1 };
  static constexpr const char* PrefabPath = "StonePurchaseConfirmPopup";
  static constexpr const char* kPaidLabelKey = "ColorPaidText";
  static constexpr const char* kFreeLabelKey = "ColorFreeText";

  using LudraSimplePopup::Initialize;
  // Keeps the shortage type, sets the title and wires the purchase button.
  void Initialize(ShortageType type, const std::string& titleText);
  // The held paid and free stones ("{0}:{1}  {2}:{3}"), the count to consume and the texts of
  // the shortage type.
  void SetStoneCountText(int32_t paidStoneCount, int32_t freeStoneCount, int32_t consumeCount);
  // Run by the purchase button (the popup closes after it).
  std::function<void()> OnButtonClickedListener;

  ShortageType Type() const { return type_; }
  const std::string& HavingLabel() const { return havingLabel_; }
  const std::string& HavingText() const { return havingText_; }
  const std::string& ShortageMessage() const { return shortageMessage_; }
  const std::string& ConsumeLabel() const { return consumeLabel_; }
  const std::string& ConsumeText() const { return consumeText_; }

 private:
  ShortageType type_ = ShortageType::TotalStone;
  std::string havingLabel_, havingText_, shortageMessage_, consumeLabel_, consumeText_;
};

// The stone packs of a stone list, one button each, and the one purchase at a time their buttons
// start. The stone shop popup and the shop's stone tab list the packs through it.
class StonePackListing {
 public:
  static constexpr float PackCellHeight = 90.0f;
  using PurchaseEnded = std::function<void(bool purchased)>;
  using Purchase = std::function<void(const ShopPackageInfo&, PurchaseEnded ended)>;

  // Replaces the listed packs and, under `root` (none: the list only), their cells
  // ("StonePack<id>", top to bottom, with "Name", "Price" and "Limit" texts); a cell's button calls
  // `tapped` with the pack's id and cannot be pressed for a sold-out pack.
  void SetList(std::vector<ShopPackageInfo> list, engine::Transform* root, std::function<void(int32_t)> tapped);
  const std::vector<ShopPackageInfo>& List() const { return list_; }
  // Hands a listed pack that is not sold out to `purchase`, unless a purchase runs (each refusal
  // logged). `ended` runs once with the pack when the purchase reports its end; a second report
  // is dropped. False when nothing started.
  bool StartPurchase(int32_t shopPackageId, const Purchase& purchase,
                     std::function<void(const ShopPackageInfo&, bool purchased)> ended);
  // The owner's acknowledgement of the end reported through `ended`: the buttons take taps again.
  void EndPurchase() { isPurchasing_ = false; }
  bool IsPurchasing() const { return isPurchasing_; }

  // The texts of a pack's cell: its price in the local format, and the purchases left of a
  // limited pack ("{0}/{1}" of "StoneShopLimitBuy"; empty without a limit).
  static std::string PriceText(const ShopPackageInfo& pack);
  static std::string LimitText(const ShopPackageInfo& pack);
  static bool IsSoldOut(const ShopPackageInfo& pack) { return pack.LimitBuy > 0 && pack.LimitBuyRemain <= 0; }

 private:
  std::vector<ShopPackageInfo> list_;
  bool isPurchasing_ = false;
};

// The stone packs on sale, one button each. Opening records the stone count and asks for the
// stone list; a pack's button hands the pack to the purchase, and a purchase that went through
// asks for the list again (purchases left change). The shop area lends the request and the
// purchase (`Services`, reset each engine run); without them the popup lists nothing.
class StoneShopPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "StoneShopPopup";
  static constexpr float PackCellHeight = StonePackListing::PackCellHeight;
  using StoneListCallback = std::function<void(std::vector<ShopPackageInfo>)>;
  using PurchaseEnded = StonePackListing::PurchaseEnded;
  struct Services {
    // Asks for the stone packs on sale; calls back only with an answer.
    engine::Hook<engine::Steps(StoneListCallback)> requestStoneList;
    // Buys one pack; `ended` runs exactly once, also when the player backs out.
    engine::Hook<StonePackListing::Purchase> purchase;
  };
  static Services& Hooks();
  // The player's stone count now (the user data installs it; reset each engine run).
  static engine::Hook<int32_t()>& StoneCountSource();

  StoneShopPopup() = default;
  StoneShopPopup(const StoneShopPopup&) = default;
  void RemapReferences(const engine::CloneMap& map) override {
    LudraPopupBase::RemapReferences(map);
    map.Remap(_packListRoot);
  }
  engine::Ref<engine::Transform> _packListRoot;

  using LudraPopupBase::Initialize;
  // Records the stone count before any purchase.
  void Initialize();
  // A limited stone product was bought while it was open.
  bool BuyLimitedStone() const { return buyLimitedStone_; }
  void SetBuyLimitedStone(bool v) { buyLimitedStone_ = v; }
  bool IsSameStoneCount() const;
  // Runs after each purchase that went through (an opener shows the new stone count).
  std::function<void()> OnBuyApRecoveredItemListner;

  // Replaces the listed packs and their buttons ("StonePack<id>", top to bottom).
  void SetStoneList(std::vector<ShopPackageInfo> list);
  const std::vector<ShopPackageInfo>& StoneList() const { return listing_.List(); }
  // Asks for the list again; ignored while a request runs.
  void RequestStoneList();
  bool IsRequestingStoneList() const { return isRequesting_; }
  // A pack's button: ignored while a purchase runs, for a sold-out pack or one not listed.
  void OnPackButtonClicked(int32_t shopPackageId);
  bool IsPurchasing() const { return listing_.IsPurchasing(); }
  static std::string PriceText(const ShopPackageInfo& pack) { return StonePackListing::PriceText(pack); }
  static std::string LimitText(const ShopPackageInfo& pack) { return StonePackListing::LimitText(pack); }
  static bool IsSoldOut(const ShopPackageInfo& pack) { return StonePackListing::IsSoldOut(pack); }

 protected:
  void OnOpenBefore() override;

 private:
  void OnPurchaseEnded(const ShopPackageInfo& pack, bool purchased);
  int32_t stoneAtOpening_ = -1;
  bool buyLimitedStone_ = false;
  bool isRequesting_ = false, listAsked_ = false;
  StonePackListing listing_;
};

// A web page in a popup: a title, the page in the popup's web-view rectangle, a loading
// indicator while a page loads, and the back key (back in the page's history first).
class WebViewPopup : public LudraPopupBase {
 public:
  static constexpr const char* PrefabPath = "WebViewPopup";
  using MessageAction = std::function<void(const sdk::webview::PageMessage&, WebViewPopup*)>;
  // Makes, sets up and opens the popup; `onMessageReceived` gets the page's messages,
  // `onDestroyed` runs once the popup is gone.
  static WebViewPopup* CreatePopup(const std::string& title, const std::string& url, MessageAction onMessageReceived,
                                   std::function<void()> onDestroyed, bool skipEncode = false);
  static WebViewPopup* CreatePopup(const std::string& title, const std::string& url,
                                   std::function<void()> onDestroyed = nullptr) {
    return CreatePopup(title, url, nullptr, std::move(onDestroyed));
  }
  void SetTitle(const std::string& title);
  void SetUrl(const std::string& url) { url_ = url; }
  void SetSkipEncoding(bool skip) { skipEncoding_ = skip; }
  const std::string& Title() const { return title_; }
  const std::string& Url() const { return url_; }
  // Each replaces the web view manager's listener of its kind.
  void SetOnMessageReceived(std::function<void(const sdk::webview::PageMessage&)> action);
  void SetOnPageStarted(std::function<void(const std::string&)> action);
  void SetOnPageFinished(std::function<void(int32_t, const std::string&)> action);
  void SetOnPageErrorReceived(std::function<void(int32_t, const std::string&)> action);
  void SetOnAndroidBack(std::function<void()> action);
  void HideLoading();
  bool IsShowLoading() const { return isShowLoading_; }
  // The platform back key on the page: back in its history when it has one, else the popup's own.
  using LudraPopupBase::AndroidBack;
  void AndroidBack(bool webViewCanGoBack);
  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::RectTransform> _webViewRect;
  void RemapReferences(const engine::CloneMap& map) override {
    LudraPopupBase::RemapReferences(map);
    map.Remap(_titleText);
    map.Remap(_webViewRect);
  }

 protected:
  void OnInitializeBegin() override;
  void OnOpenBefore() override;
  engine::Steps OnOpenPopupComplete() override;
  void OnCloseBefore() override;

 private:
  std::string title_, url_;
  bool skipEncoding_ = false;
  bool isShowLoading_ = false;
};

// Asks for a store review: OK goes to the store page, No to the help.
class StoreReviewPopup : public LudraSimplePopupBase {
 public:
  void SetEvents(std::function<void()> googlePlayCallback, std::function<void()> helpCallback);
};

// The addresses of the game's web pages, built anew at every call from the current settings
// (`WebPageUrlConfig`), the host the server handed out and the player's code.
struct ServiceUrlTable {
  // The static-page base, the path, and the OS name as a query value when there is one.
  static std::string ConvertToStaticWebViewUrl(const std::string& path, const std::string& osString);
  // With a handed-out host: https:// + host + suffix + path; otherwise the API-page base + path.
  static std::string ConvertToApiServerUrl(const std::string& path);
  // The query part that names the player ("player_code=" and the escaped code).
  static std::string PlayerCodeUrl();
  static std::string GetOsString();
  static std::string PaymentUrl();
  static std::string ServiceUrl();
  static std::string HelpUrl();
  static std::string HelpQAUrl();
  static std::string VipTrialUrl();
  static std::string InformationTopUrl();
  static std::string ConvertToInformationDetailUrl(const std::string& informationId);
  static std::string ConvertToGachaProvidingUrl(int32_t gachaId);
  static std::string PublisherPrivacyPolicyUrl();
  static std::string OfficialSiteUrl();
};

// The shared openers of these popups.
struct ShopSidePopupOpeners {
  static constexpr const char* kTermsTitleKey = "TermsOfServiceTitle";
  static constexpr const char* kPrivacyTitleKey = "PrivacyPolicyTitle";
  static void OpenStonePurchaseConfirmPopup(StonePurchaseConfirmPopup::ShortageType type, const std::string& titleText,
                                            int32_t paidStone, int32_t freeStone, int32_t consumeteStone);
  static StoneShopPopup* OpenStoneShopPopup(std::function<void(StoneShopPopup*)> prepared = nullptr);
  // Drawn above every normal popup.
  static void OpenTermsServicePopup();
  static void OpenPrivacyPolicyPopup();
  static void OpenStoreReviewPopup(std::function<void()> googlePlayCallback, std::function<void()> helpCallback,
                                   std::function<void()> destroyedCallback);
};

// Registers the templates of the popups above.
void RegisterShopSidePopupTemplates();

}  // namespace Ludra::Popups
