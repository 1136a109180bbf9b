/*
 * Drives the VIP membership popup, its trial counterpart and a privilege list cell, and builds
 * both popup templates in code. OpenVipConfirmPopup requests the shop data first and creates the
 * membership popup from the response, while the trial popup is filled from player data and leads
 * to the membership popup through its buy button. After a store purchase the membership popup
 * requests the shop data again and redraws itself through Init. Both popups switch between an
 * appeal view and a card view. RegisterVipPopupTemplates has to run before either popup is created
 * from its prefab path.
 */
#include "client/features/shop/ui/vip_popups.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/boot/purchase/ludra_iap_manager.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/features/shop/ui/shop_package_purchase.h"
#include "client/net/api/server_error_popups.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

constexpr const char* kNoPrivilegeLog = "MasterVipPrivilege list Count : 0";
// Cast once here because the privilege rows are compared by number.
constexpr int32_t kSpecialPresent = static_cast<int32_t>(VipPresentType::Special);
// Privilege base whose rows give the trial card its daily present count.
constexpr int32_t kTrialPrivilegeBase = 1;
constexpr const char* kVipBuyTextKey = "ShopPurchaseText";

// A hook that was not set counts as closed: the trial popup then does not open and Init hides the
// stamina block of a member.
bool VipFeatureOpen() {
  auto& open = PlayerDataAccessorHooks::VipFeatureOpen();
  return open && open();
}

// Used by the help button and by OpenVipConfirmPopup, so both pick the same tutorial for the same
// feature state.
int32_t VipHelpTutorial() {
  return VipFeatureOpen() ? VipPurchaseConfirmPopup::kVip170Tutorial : VipPurchaseConfirmPopup::kVipTutorial;
}

// Any label may be null and is then skipped. Month and day are padded to two digits, so 5 March
// gives "03" and "05".
void ShowDate(int32_t unixTime, engine::Text* year, engine::Text* month, engine::Text* day) {
  const auto date = ServerTimeUtility::ConvertToDateTime(unixTime);
  char buf[8];
  if (year) year->SetText(std::to_string(date.Year()));
  std::snprintf(buf, sizeof buf, "%02d", date.Month());
  if (month) month->SetText(buf);
  std::snprintf(buf, sizeof buf, "%02d", date.Day());
  if (day) day->SetText(buf);
}

// Whole days from now to `limit` (negative once it passed).
double DaysLeft(int32_t limit) {
  return (ServerTimeUtility::ConvertToDateTime(limit) - ServerTimeUtility::GetCurrentDateTime()).TotalDays();
}

// An unknown rank gives an empty text, which Init takes as the sign to hide the stamina block. The
// %g format drops trailing zeros, so a product of 1.50 reads "1.5".
std::string StaminaRateText(int32_t rank) {
  auto row = ShopMasterRepository::GetMasterVipRank(rank);
  if (!row) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", row->stamina_max_rate * ShopLayoutPositions::VipRankStaminaRate);
  return buf;
}

// Switches the object that carries the component. An empty reference is ignored, so callers need
// no check of their own.
template <class T>
void Shown(const engine::Ref<T>& ref, bool shown) {
  if (ref) ref->gameObject()->SetActive(shown);
}
// Wins over the template for a GameObject reference, because a non-template overload is preferred
// on an equal match; it switches the object itself.
void Shown(const engine::Ref<engine::GameObject>& ref, bool shown) {
  if (ref) ref->SetActive(shown);
}

}  // namespace

// ---- the purchase popup -----------------------------------------------------------------------

void VipPurchaseConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  // Points the references of a cloned popup at the clone's own parts. A reference field added to
  // the class needs a line here too, or the clone would go on changing the template's object.
  LudraPopupBase::RemapReferences(map);
  map.Remap(_root);
  map.Remap(_vipPurchaseDateObject);
  map.Remap(_vipPurchaseDateHyphen);
  map.Remap(_staminaRootObj);
  map.Remap(_vipBuyButton);
  map.Remap(_settlementButton);
  map.Remap(_tutorialBtn);
  map.Remap(_vipCardImage);
  map.Remap(_vipAppealImage);
  map.Remap(_vipPrice);
  map.Remap(_vipBuyText);
  map.Remap(_everyDayPresent);
  map.Remap(_vipPurchaseDateYearText);
  map.Remap(_vipPurchaseDateMonthText);
  map.Remap(_vipPurchaseDateDayText);
  map.Remap(_vipLimitTimeText);
  map.Remap(_staminaRate);
  // The lists hold plain structs, so each reference inside an entry is remapped on its own.
  for (auto& d : _vipRankLevelDataList) {
    map.Remap(d.Root);
    for (auto& l : d.VipRankLevelList) map.Remap(l);
  }
  for (auto& b : _bonusDayPresentList) {
    map.Remap(b.CountText);
    map.Remap(b.DayText);
    map.Remap(b.CompleteImage);
  }
  for (auto& o : _effectLoader._effectObjects) map.Remap(o._effectPrefab);
}

void VipPurchaseConfirmPopup::Awake() {
  LudraPopupBase::Awake();
  if (_vipBuyText) _vipBuyText->SetText(Localization::Get(kVipBuyTextKey));
  // The listeners hold a Ref and test it before use, because a callback can arrive after the popup
  // was destroyed.
  engine::Ref<VipPurchaseConfirmPopup> self(this);
  if (_settlementButton) {
    _settlementButton->onClick.RemoveAllListeners();
    _settlementButton->onClick.AddListener([self] {
      Popups::WebViewPopup::CreatePopup(Localization::Get(kSettlementTitleKey), Popups::ServiceUrlTable::PaymentUrl(), [self] {
        if (self) Shown(self->_root, true);
      });
    });
  }
  const auto& player = DataManager::PlayerData();
  // An unassigned record leaves _vipInfo empty, which the other methods read as no membership:
  // current class 0, next class 1.
  if (player && player->VipInfo.IsAssigned()) _vipInfo = player->VipInfo;
  // The root is hidden on close only when the flag is set, which OnBuyButtonClicked does before it
  // turns to the store. The callbacks after the purchase show the root again.
  closedEvent.Add([self] {
    if (self && self->_hideRootOnClose) Shown(self->_root, false);
  });
}

// Empty while no limit has been stored, and negative once the stored limit has passed.
std::optional<Zel::Common::TimeSpan> VipPurchaseConfirmPopup::VipLImitTimeSpan() const {
  if (!_vipLimitTime) return std::nullopt;
  return ServerTimeUtility::ConvertToDateTime(*_vipLimitTime) - ServerTimeUtility::GetCurrentDateTime();
}

// A missing limit counts as ended, just like one in the past, so a player who never joined gets
// the appeal view. A limit of exactly now still counts as running.
bool VipPurchaseConfirmPopup::IsVipLimit() const {
  auto span = VipLImitTimeSpan();
  return !span || span->TotalDays() < 0;
}

// Capped at MaxClass, so a player at the top is offered that same class again. Without a record
// the answer is 1.
int32_t VipPurchaseConfirmPopup::NextVipClass() const {
  return _vipInfo ? std::min(_vipInfo->VipClass + 1, VipStatusHelper::MaxClass) : 1;
}

// Redraws the popup from the player data and the response. It runs when the popup is created and
// again after a purchase, so it reads the player data anew and does not rely on the copy made in
// Awake.
void VipPurchaseConfirmPopup::Init(const ResponseShopVip& response) {
  const auto& player = DataManager::PlayerData();
  _vipInfo.reset();
  if (player && player->VipInfo.IsAssigned()) _vipInfo = player->VipInfo;
  if (_vipInfo) {
    ShowDate(_vipInfo->PurchaseDate, _vipPurchaseDateYearText.get(), _vipPurchaseDateMonthText.get(),
             _vipPurchaseDateDayText.get());
    // Has to be stored before IsVipLimit is asked below, which works from this field.
    _vipLimitTime = _vipInfo->LimitTime;
    // A closed feature gives the same empty text as an unknown rank, so one test hides the stamina
    // block for both.
    const std::string rate = VipFeatureOpen() ? StaminaRateText(VipStatusHelper::GetVipRank(_vipInfo->VipClass)) : std::string();
    Shown(_staminaRootObj, !rate.empty());
    if (_staminaRate && !rate.empty()) _staminaRate->SetText(rate);
  }
  // Taken once and used for the whole redraw: the view, the privilege base, the received marks and
  // the class drawn.
  const bool ended = IsVipLimit();
  const int32_t currentClass = _vipInfo ? _vipInfo->VipClass : 0;
  // A running membership shows its days left with the fraction cut off, so 12.7 reads 12. The span
  // has a value in that branch, because IsVipLimit returns true without one.
  if (ended)
    LoadVipAppealImage(currentClass);
  else if (_vipLimitTimeText)
    _vipLimitTimeText->SetText(std::to_string(static_cast<int64_t>(VipLImitTimeSpan()->TotalDays())));
  ChangePurchaseView(ended);
  // Kept for OnBuyButtonClicked, which finds the store product by this id.
  _packageId = response.ShopPackageId;
  if (_vipPrice) _vipPrice->SetText(Localization::Price(response.Price));

  // The whole || chain is the condition. A member whose limit lies ahead reads the rows of the own
  // VipBaseId; a player without a record, with class 0 or with a passed limit reads those of the
  // base the response names for the next purchase.
  const int32_t baseId = !_vipInfo || _vipInfo->VipClass == 0 || ended ? response.NextVipBaseId : _vipInfo->VipBaseId;
  auto rows = MasterVipPrivilegeRepository::GetVipPrivilege(baseId);
  // Without privilege rows the redraw stops here, before the buttons are wired and the rank is
  // drawn.
  if (!rows || rows->empty()) {
    Zel::Common::DebugLog::LogError(kNoPrivilegeLog);
    return;
  }
  // The first row supplies the daily count, and the check above guarantees that it exists.
  if (_everyDayPresent) _everyDayPresent->SetText(std::to_string(rows->front().count));
  // Counts special rows only, so the slots fill without gaps: for the rows daily, special, special
  // the slots 0 and 1 are used. Special rows beyond the last slot are left out.
  size_t slot = 0;
  for (const auto& row : *rows) {
    if (row.present_type != kSpecialPresent) continue;
    if (slot >= _bonusDayPresentList.size()) break;
    auto& b = _bonusDayPresentList[slot++];
    if (b.CountText) b.CountText->SetText(std::to_string(row.count));
    if (b.DayText) b.DayText->SetText(std::to_string(row.login_count));
    // With 10 logins, a row asking for 7 is marked complete and one asking for 14 is not. Once the
    // membership has ended no row is marked, whatever the login count.
    Shown(b.CompleteImage, _vipInfo && _vipInfo->LoginCount >= row.login_count && !ended);
  }
  SetEvent();
  // Without a running membership the rank display previews the class that comes next, so an ended
  // class 4 draws class 5. A running one draws the class held.
  UpdateView(currentClass == 0 || ended ? NextVipClass() : currentClass);
}

void VipPurchaseConfirmPopup::SetEvent() {
  engine::Ref<VipPurchaseConfirmPopup> self(this);
  if (_vipBuyButton) {
    // Init can run several times on one popup. Without this removal the listeners would pile up
    // and one press would start several purchases.
    _vipBuyButton->onClick.RemoveAllListeners();
    _vipBuyButton->onClick.AddListener([self] {
      if (self) self->OnBuyButtonClicked();
    });
  }
  if (_tutorialBtn) {
    _tutorialBtn->onClick.RemoveAllListeners();
    _tutorialBtn->onClick.AddListener([self] {
      TutorialStateHelper::OpenPersonalTutorial(VipHelpTutorial(), [self] {
        if (self) Shown(self->_root, true);
      });
    });
  }
}

// Splits the class into its two parts: the rank picks the card and the visible rank object, the
// level the number of marks shown in it.
void VipPurchaseConfirmPopup::UpdateView(int32_t vipClass) {
  const int32_t rank = VipStatusHelper::GetVipRank(vipClass), level = VipStatusHelper::GetVipLevel(vipClass);
  SetVipRank(rank);
  SetVipRankLevel(rank, level);
}

void VipPurchaseConfirmPopup::SetVipRank(int32_t rank) {
  _cardPath = ResourcePathUtility::GetVipCard(rank);
  if (_vipCardImage) _vipCardImage->LoadAsset(_cardPath);
}

// Ranks count from 1 while the list starts at 0. Rank 2 with level 2 shows the second root with
// marks 0 and 1 on and mark 2 off. The marks of other ranks are left alone, since their root is
// hidden.
void VipPurchaseConfirmPopup::SetVipRankLevel(int32_t rank, int32_t level) {
  for (size_t i = 0; i < _vipRankLevelDataList.size(); ++i) {
    auto& entry = _vipRankLevelDataList[i];
    const bool shown = static_cast<int32_t>(i + 1) == rank;
    Shown(entry.Root, shown);
    if (!shown) continue;
    for (size_t j = 0; j < entry.VipRankLevelList.size(); ++j) Shown(entry.VipRankLevelList[j], static_cast<int32_t>(j) < level);
  }
}

// Picture and hyphen form one set, card and purchase date the other. The template places both sets
// at the same positions, so they have to be switched together and in opposite directions.
void VipPurchaseConfirmPopup::ChangePurchaseView(bool showAppeal) {
  Shown(_vipAppealImage, showAppeal);
  Shown(_vipPurchaseDateHyphen, showAppeal);
  Shown(_vipCardImage, !showAppeal);
  Shown(_vipPurchaseDateObject, !showAppeal);
}

// The picture advertises the class on offer, not the one held: class 0 loads the picture of class
// 1, class 3 that of class 4, and MaxClass stays where it is.
void VipPurchaseConfirmPopup::LoadVipAppealImage(int32_t vipClass) {
  const int32_t next = vipClass <= 0 ? 1 : std::min(vipClass + 1, VipStatusHelper::MaxClass);
  _appealPath = ResourcePathUtility::GetVipBuy(VipStatusHelper::GetVipRank(next), VipStatusHelper::GetVipLevel(next));
  if (_vipAppealImage) _vipAppealImage->LoadAsset(_appealPath);
}

// Only a class that opens a rank has a text, with a key of its own for the first one. For a class
// in between the result is empty and PlayClassUp shows nothing.
std::optional<std::string> VipPurchaseConfirmPopup::ClassUpTextKey(int32_t vipClass) {
  switch (static_cast<VipClass>(vipClass)) {
    case VipClass::Bronze1: return std::string(kVipGetKey);
    // The first class of each higher rank.
    case VipClass::Silver1:
    case VipClass::Gold1:
    case VipClass::Platinum1:
    case VipClass::Black1: return std::string(kVipRankUpKey);
    default: return std::nullopt;
  }
}

// Works on the loader it is given, so the trial popup can use it with its own. A missing effect is
// logged and reported as false, and the caller's flow goes on.
bool VipPurchaseConfirmPopup::PlayUpgradeEffect(const OutGameEffectLoader& loader, const std::string& text) {
  OutGameEffectData data(OutGameEffectConst::EffectType::Gradeup);
  data.UpgradeEffectData.emplace(text, true, true);
  if (loader.CreateEffect(data)) return true;
  Zel::Common::DebugLog::LogWarning("VIP: no upgrade effect for \"" + text + "\"");
  return false;
}

void VipPurchaseConfirmPopup::PlayClassUp(int32_t vipClass) {
  auto key = ClassUpTextKey(vipClass);
  if (!key) return;
  _lastEffectText = Localization::Get(*key);
  PlayUpgradeEffect(_effectLoader, _lastEffectText);
}

void VipPurchaseConfirmPopup::OnBuyButtonClicked() {
  _hideRootOnClose = true;
  auto product = ShopMasterRepository::GetProductId(_packageId);
  // A package without a store product ends with a warning; the popup stays as it is and no request
  // is sent.
  if (!product || product->product_id.empty()) {
    Zel::Common::DebugLog::LogWarning("VIP: the package " + std::to_string(_packageId) + " has no store product");
    return;
  }
  engine::Ref<VipPurchaseConfirmPopup> self(this);
  // The shop data is requested again whether or not the purchase succeeded, so the popup is
  // redrawn in both cases; success decides only about the effect.
  LudraIAPManager::Instance()->Purchase(
      product->product_id,
      [self](bool success, int32_t) {
        // The store can answer after the popup is gone, and the coroutine below needs a living
        // popup to run on.
        if (!self) return;
        self->StartCoroutine(ShopApiClient::RequestShopVipEnumerator(
            [self, success](const ResponseShopVip& response) {
              if (!self) return;
              Shown(self->_root, true);
              // Holds only until Init, which calls this again with the state it has just worked
              // out.
              self->ChangePurchaseView(true);
              self->Init(response);
              // The class is read from the player model when the response arrives, not remembered
              // from the moment of the press.
              if (success) self->PlayClassUp(PlayerManager::PlayerModel().VipClass());
            },
            [self](int32_t code) {
              // On this path the root comes back through the error popup's callback, since Init
              // does not run.
              ServerErrorPopups::OpenResultCodePopup(code, [self] {
                if (self) Shown(self->_root, true);
              });
            }));
      },
      0);
}

// ---- the trial popup --------------------------------------------------------------------------

void VipTrialPurchaseConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_everyDayPresent);
  map.Remap(_vipPurchaseDateYearText);
  map.Remap(_vipPurchaseDateMonthText);
  map.Remap(_vipPurchaseDateDayText);
  map.Remap(_vipLimitTimeText);
  map.Remap(_trialButtonText);
  map.Remap(_disableTrialButtonText);
  map.Remap(_staminaRate);
  map.Remap(_trialStartButton);
  map.Remap(_notesInfoButton);
  map.Remap(_buyButton);
  map.Remap(_appealImage);
  map.Remap(_trialCardImage);
  map.Remap(_trialButtonImage);
  // This is the rect of the start button's own object, yet it is a separate reference and needs
  // its own line.
  map.Remap(_trialButtonRect);
  for (auto& o : _effectLoader._effectObjects) map.Remap(o._effectPrefab);
}

void VipTrialPurchaseConfirmPopup::Awake() {
  LudraPopupBase::Awake();
  engine::Ref<VipTrialPurchaseConfirmPopup> self(this);
  // Replaces whatever listeners the button had, so a press runs one action; a button that is not
  // there is skipped.
  auto bind = [](engine::Ref<LudraColorTintButton>& button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
  };
  bind(_trialStartButton, [self] {
    if (self) self->OnTrialStartButtonClicked();
  });
  bind(_buyButton, [self] {
    if (self) self->OnBuyButtonClicked();
  });
  // Touches no member, so unlike the two actions above it needs no reference to the popup.
  bind(_notesInfoButton,
       [] { Popups::WebViewPopup::CreatePopup(Localization::Get(kHelpTitleKey), Popups::ServiceUrlTable::VipTrialUrl()); });
}

// True shows the trial card with the buy button, false the appeal picture with the start button.
// The template puts both buttons at one position, so exactly one of them may be active.
void VipTrialPurchaseConfirmPopup::ChangeView(bool isCard) {
  _isCard = isCard;
  Shown(_appealImage, !isCard);
  Shown(_trialStartButton, !isCard);
  Shown(_trialCardImage, isCard);
  Shown(_buyButton, isCard);
  const auto& player = DataManager::PlayerData();
  if (isCard) {
    // Dates, limit and rate below come with the trial record; without one the method logs and
    // stops.
    if (!player || !player->VipTrialInfo.IsAssigned()) {
      Zel::Common::DebugLog::LogError("おためし版VIPの情報がありません");
      return;
    }
    const VipTrialInfo& trial = player->VipTrialInfo;
    if (_trialCardImage) _trialCardImage->LoadAsset(ResourcePathUtility::GetShopVipTrialCardPath());
    ShowDate(trial.PurchaseDate, _vipPurchaseDateYearText.get(), _vipPurchaseDateMonthText.get(), _vipPurchaseDateDayText.get());
    _vipLimitTime = trial.LimitTime;
    // The cast drops the fraction, so 2.9 days left reads 2.
    if (_vipLimitTimeText) _vipLimitTimeText->SetText(std::to_string(static_cast<int64_t>(DaysLeft(trial.LimitTime))));
    // The trial card shows the stamina rate of the rank that Bronze1 belongs to.
    if (_staminaRate)
      _staminaRate->SetText(StaminaRateText(VipStatusHelper::GetVipRank(static_cast<int32_t>(VipClass::Bronze1))));
    auto rows = MasterVipPrivilegeRepository::GetVipPrivilege(kTrialPrivilegeBase);
    if (!rows || rows->empty())
      Zel::Common::DebugLog::LogError(kNoPrivilegeLog);
    else if (_everyDayPresent)
      _everyDayPresent->SetText(std::to_string(rows->front().count));
    return;
  }
  if (_appealImage) _appealImage->LoadAsset(ResourcePathUtility::GetShopVipTrialAppealPath());
  const auto& model = PlayerManager::PlayerModel();
  // The trial can be started only by a player with neither a membership nor a trial. For others
  // the button stays visible but disabled, and its text gives the reason.
  const bool open = !model.IsVip() && !model.IsVipTrial();
  if (_trialStartButton) _trialStartButton->SetInteractable(open);
  SetTrialButtonText(open);
}

// The start button carries two labels at the same place, one for each state, so showing one always
// goes with hiding the other.
void VipTrialPurchaseConfirmPopup::SetTrialButtonText(bool interactable) {
  Shown(_trialButtonText, interactable);
  Shown(_disableTrialButtonText, !interactable);
  if (interactable) {
    if (_trialButtonText) _trialButtonText->SetText(Localization::Get(kStartKey));
    return;
  }
  // Membership is tested first, so a player who has both a membership and a trial reads the
  // membership text.
  if (_disableTrialButtonText)
    _disableTrialButtonText->SetText(Localization::Get(PlayerManager::PlayerModel().IsVip() ? kVipNowKey : kTrialNowKey));
  if (_trialButtonRect) _trialButtonRect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, DisableButtonHeight);
  if (_trialButtonImage) _trialButtonImage->SetSpriteName(SpriteNameUtility::GetNormalButtonSpriteName());
}

void VipTrialPurchaseConfirmPopup::OnTrialStartButtonClicked() {
  engine::Ref<VipTrialPurchaseConfirmPopup> self(this);
  // Shared with the request's callback, because the coroutine goes on after this method has
  // returned. It starts as false, so a refused request reads as unanswered.
  auto answered = std::make_shared<bool>(false);
  // The popup and the flag are passed as parameters, not captured: a coroutine copies its
  // parameters into its own frame, while captures would sit in the temporary lambda, which is gone
  // once this statement ends.
  StartCoroutine([](engine::Ref<VipTrialPurchaseConfirmPopup> self, std::shared_ptr<bool> answered) -> engine::Steps {
    // A refusal (the trial taken already, a membership running) is told to the player.
    engine::Steps request = ShopApiClient::RequestVipStartTrialEnumerator(
        [answered](const ResponseVipStartTrial&) { *answered = true; },
        [](int32_t code) { ServerErrorPopups::OpenResultCodePopup(code, nullptr); });
    // The test below relies on the nested request having run to its end at this point.
    co_yield request;
    if (!*answered) {
      Zel::Common::DebugLog::LogError("お試しVIPの購入に失敗しています");
      co_return;
    }
    // The popup may have been destroyed during the request; then only the effect and the redraw
    // are skipped.
    if (!self) co_return;
    VipPurchaseConfirmPopup::PlayUpgradeEffect(self->_effectLoader, Localization::Get(kTrialStartEffectKey));
    self->ChangeView(true);
  }(self, answered));
}

void VipTrialPurchaseConfirmPopup::OnBuyButtonClicked() {
  // Copied out of the member, because the callbacks may run after this popup is gone. The listener
  // gets true when the VIP shop data has arrived, and false when the membership popup is destroyed
  // or its request was refused and the message dismissed.
  auto listener = OnVipButtonListener;
  OpenVipDuplicatePopup([listener] {
    OpenVipConfirmPopup([listener] { Zel::Common::SafeCall(listener, false); },
                        [listener] { Zel::Common::SafeCall(listener, true); });
  });
}

// ---- opening ----------------------------------------------------------------------------------

void OpenVipConfirmPopup(std::function<void()> destroyed, std::function<void()> apiSuccess) {
  // The popup is created inside the response, so it opens already filled. The request runs on the
  // popup manager, since at this moment there is no membership popup to carry the coroutine.
  auto open = [destroyed, apiSuccess] {
    auto* runner = LudraPopupManager::Instance();
    if (!runner) return;
    runner->StartCoroutine(ShopApiClient::RequestShopVipEnumerator(
        [destroyed, apiSuccess](const ResponseShopVip& response) {
          // Comes before the popup is created, so the caller hears of the success first and of the
          // destroyed popup later.
          Zel::Common::SafeCall(apiSuccess);
          auto* popup = LudraPopupManager::CreateOncePopup<VipPurchaseConfirmPopup>(
              VipPurchaseConfirmPopup::PrefabPath, [response, destroyed](VipPurchaseConfirmPopup* p) {
                p->Init(response);
                p->SetDestroyedAction(destroyed);
                // Closing it also takes the popup it was opened over.
                p->SetClosedRealseStack(1);
              });
          if (popup) popup->Open();
        },
        // A refusal is told to the player; the caller hears the popup gone as it would the VIP one.
        [destroyed](int32_t code) { ServerErrorPopups::OpenResultCodePopup(code, destroyed); }));
  };
  // The request is not sent directly but handed to the tutorial helper as the step to follow.
  TutorialStateHelper::ExecutePersonalTutorial(VipHelpTutorial(), open);
}

void OpenVipTrialPurchaseConfirmPopup(bool isHeaderOpen, std::function<void(bool)> onBuyButton) {
  // With the feature closed nothing opens and onBuyButton is not called.
  if (!VipFeatureOpen()) return;
  auto* popup = LudraPopupManager::CreateOncePopup<VipTrialPurchaseConfirmPopup>(
      VipTrialPurchaseConfirmPopup::PrefabPath, [isHeaderOpen, onBuyButton](VipTrialPurchaseConfirmPopup* p) {
        // The flag goes straight in as isCard: true opens on the trial card, false on the appeal
        // with the start button.
        p->ChangeView(isHeaderOpen);
        p->SetOnVipButtonListener(onBuyButton);
      });
  if (popup) popup->Open();
}

void RegisterVipPopupTemplates() {
  using namespace PopupLayout;
  auto button = [](const char* name, engine::Transform* parent, engine::Vector2 pos) {
    engine::GameObject* g = MakeRect(name, parent, pos, {237.4f, 60});
    g->AddComponent<engine::Image>();
    return g->AddComponent<LudraColorTintButton>();
  };
  auto image = [](const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
    return MakeRect(name, parent, pos, size)->AddComponent<LudraImageCustom>();
  };
  // The builder is stored and may run after this function has returned, so it takes the two helper
  // lambdas by value.
  engine::Templates::Register(VipPurchaseConfirmPopup::PrefabPath, [button, image] {
    VipPurchaseConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<VipPurchaseConfirmPopup>(VipPurchaseConfirmPopup::PrefabPath, 900, true, p, inner);
    // The content hangs under this one object, so switching _root hides or shows all of it while
    // the frame stays.
    p->_root = MakeRect("Root", inner, {}, {600, 700});
    engine::Transform* r = p->_root->transform();
    p->_vipCardImage = image("VipCard", r, {0, 220}, {400, 200});
    p->_vipAppealImage = image("VipAppeal", r, {0, 220}, {400, 200});
    // The roots are added in rank order, because SetVipRankLevel matches index + 1 with the rank.
    for (int rank = 1; rank <= 5; ++rank) {
      VipPurchaseConfirmPopup::VipRankLeveData d;
      d.Root = MakeRect("Rank" + std::to_string(rank), r, {0, 100}, {300, 40});
      // The three marks stand at x -60, 0 and 60, in the order in which a rising level switches
      // them on.
      for (int level = 0; level < 3; ++level)
        d.VipRankLevelList.emplace_back(
            MakeRect("Level" + std::to_string(level), d.Root->transform(), {-60.0f + 60 * level, 0}, {40, 40}));
      p->_vipRankLevelDataList.push_back(std::move(d));
    }
    p->_everyDayPresent = MakeText("EveryDayPresent", r, {0, 40}, {300, 40});
    // Three slots at x -180, 0 and 180, so Init shows at most three special presents.
    for (int i = 0; i < 3; ++i) {
      VipPurchaseConfirmPopup::BonusDayPresentData b;
      engine::GameObject* slot = MakeRect("Bonus" + std::to_string(i), r, {-180.0f + 180 * i, -40}, {160, 80});
      b.CountText = MakeText("Count", slot->transform(), {0, 15}, {150, 30});
      b.DayText = MakeText("Day", slot->transform(), {0, -15}, {150, 30});
      b.CompleteImage = MakeRect("Complete", slot->transform(), {}, {160, 80});
      b.CompleteImage->SetActive(false);
      p->_bonusDayPresentList.push_back(std::move(b));
    }
    p->_vipPurchaseDateObject = MakeRect("PurchaseDate", r, {0, -110}, {400, 40});
    p->_vipPurchaseDateYearText = MakeText("Year", p->_vipPurchaseDateObject->transform(), {-100, 0}, {100, 40});
    p->_vipPurchaseDateMonthText = MakeText("Month", p->_vipPurchaseDateObject->transform(), {0, 0}, {60, 40});
    p->_vipPurchaseDateDayText = MakeText("Day", p->_vipPurchaseDateObject->transform(), {80, 0}, {60, 40});
    p->_vipPurchaseDateHyphen = MakeRect("PurchaseDateHyphen", r, {0, -110}, {400, 40});
    p->_vipLimitTimeText = MakeText("LimitTime", r, {0, -150}, {300, 40});
    p->_staminaRootObj = MakeRect("Stamina", r, {0, -190}, {300, 40});
    p->_staminaRate = MakeText("StaminaRate", p->_staminaRootObj->transform(), {}, {300, 40});
    p->_vipPrice = MakeText("Price", r, {0, -230}, {300, 40});
    p->_vipBuyButton = button("BuyButton", r, {0, -290});
    p->_vipBuyText = MakeText("BuyText", p->_vipBuyButton->transform(), {}, {200, 40});
    p->_settlementButton = button("SettlementButton", r, {-220, -340});
    p->_tutorialBtn = button("TutorialButton", r, {220, -340});
    OutGameEffectLoader::RegisterViewTemplates();
    // Stored under Gradeup, the type PlayUpgradeEffect asks for. The effect template hangs below
    // the popup's root, so it is cloned with the popup, and RemapReferences then points the entry
    // at the clone.
    p->_effectLoader._effectObjects.push_back({OutGameEffectConst::EffectType::Gradeup,
                                               OutGameEffectLoader::MakeEffectTemplate<OutGameUpgradeEffect>(root->transform())});
    return root;
  });
  engine::Templates::Register(VipTrialPurchaseConfirmPopup::PrefabPath, [button, image] {
    VipTrialPurchaseConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<VipTrialPurchaseConfirmPopup>(VipTrialPurchaseConfirmPopup::PrefabPath, 800, true, p, inner);
    // Picture and card share one place, and ChangeView shows one of them at a time.
    p->_appealImage = image("Appeal", inner, {0, 180}, {400, 200});
    p->_trialCardImage = image("TrialCard", inner, {0, 180}, {400, 200});
    p->_everyDayPresent = MakeText("EveryDayPresent", inner, {0, 40}, {300, 40});
    p->_vipPurchaseDateYearText = MakeText("Year", inner, {-100, -20}, {100, 40});
    p->_vipPurchaseDateMonthText = MakeText("Month", inner, {0, -20}, {60, 40});
    p->_vipPurchaseDateDayText = MakeText("Day", inner, {80, -20}, {60, 40});
    p->_vipLimitTimeText = MakeText("LimitTime", inner, {0, -60}, {300, 40});
    p->_staminaRate = MakeText("StaminaRate", inner, {0, -100}, {300, 40});
    p->_trialStartButton = button("TrialStartButton", inner, {0, -170});
    // Taken from the button itself, so the height set for the disabled state resizes the button
    // and not just its picture.
    p->_trialButtonRect = p->_trialStartButton->gameObject()->rectTransform();
    p->_trialButtonImage = image("TrialButtonImage", p->_trialStartButton->transform(), {}, {237.4f, 60});
    p->_trialButtonText = MakeText("TrialButtonText", p->_trialStartButton->transform(), {}, {200, 40});
    p->_disableTrialButtonText = MakeText("DisableTrialButtonText", p->_trialStartButton->transform(), {}, {200, 40});
    p->_buyButton = button("BuyButton", inner, {0, -170});
    p->_notesInfoButton = button("NotesButton", inner, {220, -240});
    OutGameEffectLoader::RegisterViewTemplates();
    p->_effectLoader._effectObjects.push_back({OutGameEffectConst::EffectType::Gradeup,
                                               OutGameEffectLoader::MakeEffectTemplate<OutGameUpgradeEffect>(root->transform())});
    return root;
  });
}

void VipPrivilegeScrollCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(_presetImage);
  map.Remap(_presetDays);
  map.Remap(_presetItem);
  map.Remap(_receivedMask);
}

// Fills the cell from one data entry. The mask is set for both outcomes, so a cell that is filled
// again does not keep the mask of its previous entry.
void VipPrivilegeScrollCell::SetupData(const VipPrivilegeCellData& data) {
  Base::SetupData(data);
  ItemInfoUtility::LoadItemAsset(_presetImage.get(), data.ItemType, data.ItemId);
  if (_presetDays) _presetDays->SetText(Localization::Format(kDaysFormatKey, data.PresentDays));
  if (_presetItem) _presetItem->SetText(Localization::Format(kCountFormatKey, data.PresentItemCount));
  if (_receivedMask) _receivedMask->SetActive(data.Isreceived);
}

}  // namespace Ludra
