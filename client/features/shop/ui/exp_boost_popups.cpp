/*
 * Shows the player's experience boosts in a popup with a use tab and a purchase tab, and sends the
 * use or purchase after a second popup has confirmed it. The server's boost list is joined with
 * the master rows and kept by the boost popup; the open tab takes a copy, makes an icon for each
 * entry and shows the details of the one selected by index. When a request is answered, a callback
 * passed along from popup to tab to confirmation fetches the list again and refreshes the numbers
 * in place. The templates have to be registered before either popup is opened.
 */
#include "client/features/shop/ui/exp_boost_popups.h"

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/features/shop/ui/product_cells.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// A label that is not set is skipped, so the callers need no check of their own.
void BoostText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

// Points a copy's references at its own objects instead of the template's. A reference field added
// to the class needs its line here, or the copy goes on writing to the template.
void ExpBoostCommonConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_button);
  // Pointers to the members are used because `Remap` has to change the fields themselves, not
  // copies of them.
  for (auto* t : {&_title, &_subTitle, &_sentence}) map.Remap(*t);
}

// Hours and minutes without a date, such as 9:05, so an end after midnight is shown by its time
// alone.
std::string ExpBoostCommonConfirmPopup::ShortTime(const Zel::Common::DateTime& time) { return time.ToString("H:mm"); }

// Sets the titles and the button for one of the two uses. The sentence, `ShopPackageId` and
// `FinshedAction` are separate and have to be filled in by the opener before the player can tap.
void ExpBoostCommonConfirmPopup::Initialize(ExpBoostPopupType type) {
  const bool purchase = type == ExpBoostPopupType::Purchase;
  BoostText(_title, Localization::Get(purchase ? kPurchaseTitleKey : kConsumeTitleKey));
  BoostText(_subTitle, Localization::Get(purchase ? kPurchaseSubTitleKey : kConsumeSubTitleKey));
  if (!_button) return;
  // Without this a second `Initialize` would leave two listeners, and one tap would send two
  // requests.
  _button->onClick.RemoveAllListeners();
  // The listener holds a reference it can test, so a click handled after the popup is gone does
  // nothing.
  engine::Ref<ExpBoostCommonConfirmPopup> self = this;
  _button->AddClickListener([self, type] {
    if (self) self->OnButtonClicked(type);
  });
}

// The text's arguments are the name, the price and the number that can still be bought, in that
// order. Both numbers are grouped in threes.
void ExpBoostCommonConfirmPopup::SetPurchaseSentenseText(const std::string& itemName, int32_t stones, int32_t purchasable) {
  BoostText(_sentence,
            Localization::Format(kPurchaseTextKey, itemName, Zel::Common::StringUtility::Get3digitSeparatorString(stones),
                                 Zel::Common::StringUtility::Get3digitSeparatorString(purchasable)));
}

void ExpBoostCommonConfirmPopup::SetConsumeSentenseText(const std::string& itemName, const Zel::Common::DateTime& end) {
  BoostText(_sentence, Localization::Format(kConsumeTextKey, itemName, ShortTime(end)));
}

// Sends the request and closes at once, without waiting for the answer. `ShopPackageId` carries
// the boost's `boost_item_id` for a purchase as well as for a use, because both openers fill it
// that way.
void ExpBoostCommonConfirmPopup::OnButtonClicked(ExpBoostPopupType type) {
  if (_button) _button->SetOnClickedSystemSe(SeDefine::System::SummonsButton);
  // The request outlives the popup: it runs on the popup manager's behaviour, not on this popup.
  std::function<void()> finished = FinshedAction;
  // The callbacks capture the copy `finished` and not the popup, since the popup may be gone when
  // the answer comes. The purchase callback ignores its result arguments, so the list is refreshed
  // whatever they report.
  engine::Steps request =
      type == ExpBoostPopupType::Purchase
          ? ShopApiClient::RequestShopBuyExpBoostItemEnumerator(
                ShopPackageId,
                [finished](bool, int32_t, const std::optional<ResponseShopBuyPlayerExpBoost>&) {
                  Zel::Common::SafeCall(finished);
                })
          : ShopApiClient::RequestUseExpBoostEnumerator(
                ShopPackageId, [finished](const ResponseShopUsePlayerExpBoost&) { Zel::Common::SafeCall(finished); });
  if (auto* runner = LudraPopupManager::Instance()) runner->StartCoroutine(std::move(request));
  Close();
}

// ---- the tabs ----

void ExpBoostViewBase::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_itemNameText);
  map.Remap(_itemDescriptionText);
  map.Remap(_expBoostIconScrollView);
  map.Remap(_currentItemIcon);
}

// The selected entry, or null for an empty list or an index outside it. The pointer leads into
// `_itemList` and is valid until `Initialize` or `UpdateView` replaces the list.
const PlayerExpBoostInfo* ExpBoostViewBase::Current() const {
  if (_currentIconIndex < 0 || static_cast<size_t>(_currentIconIndex) >= _itemList.size()) return nullptr;
  return &_itemList[static_cast<size_t>(_currentIconIndex)];
}

void ExpBoostInfoIcon::RemapReferences(const engine::CloneMap& map) {
  IconBase::RemapReferences(map);
  map.Remap(_usableMumText);
  map.Remap(_consumeValueText);
}

void ExpBoostInfoIcon::SetUsableNum(int32_t count) {
  if (_usableMumText) _usableMumText->SetText(kUsableNumPrefix + std::to_string(count));
}

void ExpBoostInfoIcon::SetConsumeValue(int32_t value) {
  if (_consumeValueText) _consumeValueText->SetText(std::to_string(value));
}

void ExpBoostInfoIcon::SetExpBoostIconState(const std::string& spriteName) {
  if (iconImage) iconImage->SetSpriteName(spriteName);
}

namespace {

// The purchase tab shows the price, the use tab the number held. An entry without a shop row shows
// 0 as its price. The icon's other label is not touched.
void ExpBoostShowNumber(ExpBoostInfoIcon* icon, const PlayerExpBoostInfo& info, ExpBoostPopupType type) {
  if (type == ExpBoostPopupType::Purchase)
    icon->SetConsumeValue(info.MasterShopPackageInfo ? info.MasterShopPackageInfo->price : 0);
  else
    icon->SetUsableNum(info.PlayerItemInfo.Count);
}

}  // namespace

void ExpBoostIconScrollView::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(iconBase);
  map.Remap(Content);
  map.Remap(scrollRect);
  for (auto& icon : iconList) map.Remap(icon);
}

void ExpBoostIconScrollView::DestroyIcons() {
  // The icons of before leave the row at once (their destruction waits for the frame's end).
  for (auto& icon : iconList)
    if (engine::GameObject* g = icon.get()) {
      // A destroyed object stays under its parent until the frame ends. Taking it out first keeps
      // old icons from standing among the new ones made in the same frame.
      g->transform()->SetParent(nullptr, false);
      engine::Object::Destroy(g);
    }
  iconList.clear();
}

// Fixes how many icons `CreatIcon` will make, so it has to be called before it.
void ExpBoostIconScrollView::Initialize(int32_t count) {
  DestroyIcons();
  iconNum = count;
}

// Makes `iconNum` copies of the template in a row and reports a click by the icon's index. The
// index matches the entry in `list`, which is how the tab finds the boost that was clicked.
void ExpBoostIconScrollView::CreatIcon(const std::vector<PlayerExpBoostInfo>& list, ExpBoostPopupType type,
                                       std::function<void(int32_t)> onClick) {
  if (!iconBase || !Content) return;
  // The template is kept inactive. It is switched on while being copied so that the copies start
  // out active, and off again at the end.
  iconBase->SetActive(true);
  DestroyIcons();
  engine::RectTransform* templateRect = iconBase->rectTransform();
  const float width = templateRect->sizeDelta().x;
  const engine::Vector3 start = templateRect->localPosition();
  // The icons share one callback instead of each holding a copy of it.
  auto shared = std::make_shared<std::function<void(int32_t)>>(std::move(onClick));
  // The first place depends on the template's position, the number of icons, their width and the
  // spacing. The height and depth are the template's own.
  engine::Vector3 at{ExpBoostRules::FirstIconX(start.x, iconNum, width, iconSpacing), start.y, start.z};
  for (int32_t i = 0; i < iconNum; ++i) {
    engine::GameObject* copy = engine::Instantiate(iconBase.get(), Content.get());
    // The first copy stays at the starting place and each later one moves on by a width and a gap:
    // with 140 and 20 the offsets are 0, 160 and 320.
    if (i > 0) at.x += width + iconSpacing;
    copy->transform()->SetLocalPosition(at);
    copy->transform()->SetLocalScale({1, 1, 1});
    iconList.emplace_back(copy);
    // A template that lacks the component still works, because the copy then gets one.
    auto* icon = copy->GetComponent<ExpBoostInfoIcon>();
    if (!icon) icon = copy->AddComponent<ExpBoostInfoIcon>();
    icon->Initialize();
    // `i` is captured by value, so each icon keeps its own index after the loop has moved on.
    icon->OnIconButtonClickedListener = [shared, i](IconBase*) {
      if (*shared) (*shared)(i);
    };
    // `iconNum` was set separately and may exceed the list; an icon beyond its end is made but
    // gets no number.
    if (static_cast<size_t>(i) < list.size()) ExpBoostShowNumber(icon, list[static_cast<size_t>(i)], type);
  }
  engine::Vector2 size = Content->sizeDelta();
  size.x = static_cast<float>(iconNum) * width;
  Content->SetSizeDelta(size);
  iconBase->SetActive(false);
  // A rebuilt row starts at its left end, whatever the earlier scroll position was.
  if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(0);
}

// Rewrites the numbers on the existing icons and leaves their places and the scroll position
// alone. It stops at the shortest of the three counts and neither adds nor removes icons; that
// takes `Initialize` and `CreatIcon`.
void ExpBoostIconScrollView::UpdateView(const std::vector<PlayerExpBoostInfo>& list, ExpBoostPopupType type) {
  for (int32_t i = 0; i < iconNum && static_cast<size_t>(i) < iconList.size() && static_cast<size_t>(i) < list.size(); ++i)
    if (engine::GameObject* g = iconList[static_cast<size_t>(i)].get())
      if (auto* icon = g->GetComponent<ExpBoostInfoIcon>()) ExpBoostShowNumber(icon, list[static_cast<size_t>(i)], type);
}

// Collects the label in use on each live icon: the price on the purchase tab, the number held on
// the use tab. The result follows the row's order.
std::vector<engine::Text*> ExpBoostViewBase::IconNumbers() const {
  std::vector<engine::Text*> out;
  if (!_expBoostIconScrollView) return out;
  for (const auto& g : _expBoostIconScrollView->iconList)
    if (g)
      if (auto* icon = g->GetComponent<ExpBoostInfoIcon>())
        out.push_back(Type() == ExpBoostPopupType::Purchase ? icon->_consumeValueText.get() : icon->_usableMumText.get());
  return out;
}

// Builds the tab from scratch: new icons, selection back on the first entry, details and button.
// An empty list gives a row without icons, and the detail labels keep their earlier text.
void ExpBoostViewBase::Initialize(const std::vector<PlayerExpBoostInfo>& list) {
  _itemList = list;
  if (ExpBoostIconScrollView* row = _expBoostIconScrollView.get()) {
    row->Initialize(static_cast<int32_t>(list.size()));
    engine::Ref<ExpBoostViewBase> self = this;
    row->CreatIcon(list, Type(), [self](int32_t i) {
      if (self) self->ClickIcon(i);
    });
    row->currentIconIndex = 0;
  }
  _currentIconIndex = 0;
  ShowPlayerExpBoostInfo(0);
  // The old listeners go first, because the tab is initialized again each time it is opened and
  // the clicks would otherwise add up.
  if (auto& b = Button()) {
    b->onClick.RemoveAllListeners();
    engine::Ref<ExpBoostViewBase> self = this;
    b->AddClickListener([self] {
      if (self) self->OnButton();
    });
  }
}

// Refreshes after a use or a purchase. The index is kept, so a player who bought the third boost
// still sees the third one, with its new numbers.
void ExpBoostViewBase::UpdateView(const std::vector<PlayerExpBoostInfo>& list) {
  _itemList = list;
  if (_expBoostIconScrollView) _expBoostIconScrollView->UpdateView(_itemList, Type());
  ShowPlayerExpBoostInfo(_currentIconIndex);
}

// The index is stored here and in the icon row, and the two have to agree. An entry without its
// master row changes the index but leaves the old details on show.
void ExpBoostViewBase::ShowPlayerExpBoostInfo(int32_t index) {
  _currentIconIndex = index;
  if (_expBoostIconScrollView) _expBoostIconScrollView->currentIconIndex = index;
  const PlayerExpBoostInfo* info = Current();
  if (!info || !info->MaterItemInfo) return;
  BoostText(_itemNameText, info->MaterItemInfo->name);
  BoostText(_itemDescriptionText, Zel::Common::StringUtility::ConvertNewLine(info->MaterItemInfo->description));
  if (_currentItemIcon)
    _currentItemIcon->SetSpriteName(ExpBoostItemSpriteName + std::to_string(info->MaterItemInfo->boost_item_id));
  // The rest differs between the tabs: the use button in one, the remaining number and the price
  // in the other.
  ShowDetail(*info);
}

// A boost the player does not hold has its use button hidden. The purchase tab keeps its button
// visible and only disables it.
void UseExpBoostView::ShowDetail(const PlayerExpBoostInfo& info) {
  if (_useButton) _useButton->gameObject()->SetActive(info.PlayerItemInfo.Count > 0);
}

void UseExpBoostView::OnButton() {
  const PlayerExpBoostInfo* info = Current();
  if (!info || !info->MaterItemInfo) return;
  OpenExpBoostUseConfirm(*info->MaterItemInfo, Localization::Get(kRunningTitleKey), FinshedAction);
}

// One boost runs at a time: while one is active the player gets a notice with its end time, and
// neither the confirmation nor `finished` follows.
void OpenExpBoostUseConfirm(const MasterPlayerBoostItem& row, const std::string& runningTitle, std::function<void()> finished) {
  const PlayerDataAccessor& player = PlayerManager::PlayerModel();
  if (player.IsExpBoosting()) {
    const auto end = ServerTimeUtility::ConvertToDateTime(static_cast<int32_t>(player.ExpBoostExpireTime()));
    CommonPopupUtility::OpenSystemPopup(
        runningTitle, Localization::Format(UseExpBoostView::kRunningTextKey, ExpBoostCommonConfirmPopup::ShortTime(end)));
    return;
  }
  // The end is worked out from the current time when the popup is made, using the length for the
  // player's VIP state. The text does not move on while the popup stays open.
  const auto end =
      ServerTimeUtility::GetEndTime(ExpBoostRules::Duration(ShopIsEitherVip(), row.limit_time_nomal, row.limit_time_vip));
  // Copies for the setup lambda, so it does not depend on the row that was passed in.
  const std::string name = row.name;
  const int32_t id = row.boost_item_id;
  auto* popup = LudraPopupManager::CreateOncePopup<ExpBoostCommonConfirmPopup>(
      ExpBoostCommonConfirmPopup::PrefabPath, [name, end, id, finished](ExpBoostCommonConfirmPopup* p) {
        p->Initialize(ExpBoostPopupType::Consume);
        p->SetConsumeSentenseText(name, end);
        p->ShopPackageId = id;
        p->FinshedAction = finished;
      });
  if (popup) popup->Open();
}

// Without a shop row both the limit and the price count as 0.
void PurchaseExpBoostView::ShowDetail(const PlayerExpBoostInfo& info) {
  const int32_t limit = info.MasterShopPackageInfo ? info.MasterShopPackageInfo->limit_buy : 0;
  const int32_t purchasable = ExpBoostRules::Purchasable(limit, info.PlayerItemInfo.BuyCount);
  BoostText(_purchasableText, Localization::Format(kPurchasableKey, purchasable));
  BoostText(_purchaseButtonText, std::to_string(info.MasterShopPackageInfo ? info.MasterShopPackageInfo->price : 0));
  // When the limit is used up the button stays visible but cannot be tapped.
  if (_purchaseButton) _purchaseButton->SetInteractable(purchasable > 0);
}

void PurchaseExpBoostView::OnButton() {
  const PlayerExpBoostInfo* info = Current();
  // Both rows are needed from here on: the name and id come from the item, the price and limit
  // from the shop.
  if (!info || !info->MaterItemInfo || !info->MasterShopPackageInfo) return;
  const auto& player = DataManager::PlayerData();
  // Missing player data counts as no stones of either kind.
  const int32_t freeStones = player ? player->StoneInfo.Free : 0, paidStones = player ? player->StoneInfo.Paid : 0;
  const int32_t price = info->MasterShopPackageInfo->price;
  const int32_t purchasable = ExpBoostRules::Purchasable(info->MasterShopPackageInfo->limit_buy, info->PlayerItemInfo.BuyCount);
  // A shortage leads to the stone purchase instead of the confirmation. Mind the order of the
  // arguments: `Buy` takes free before paid, the opener below paid before free, and the compiler
  // cannot notice a swap of two integers.
  if (ExpBoostRules::Buy(freeStones, paidStones, price) == ExpBoostRules::BuyStep::StoneShortage) {
    Popups::ShopSidePopupOpeners::OpenStonePurchaseConfirmPopup(Popups::StonePurchaseConfirmPopup::ShortageType::TotalStone,
                                                                Localization::Get(kShortageTitleKey), paidStones, freeStones,
                                                                price);
    return;
  }
  // `info` points into the tab's list, which a refresh replaces, so the confirmation gets copies.
  const std::string name = info->MaterItemInfo->name;
  const int32_t id = info->MaterItemInfo->boost_item_id;
  auto finished = FinshedAction;
  auto* popup = LudraPopupManager::CreateOncePopup<ExpBoostCommonConfirmPopup>(
      ExpBoostCommonConfirmPopup::PrefabPath, [name, price, purchasable, id, finished](ExpBoostCommonConfirmPopup* p) {
        p->Initialize(ExpBoostPopupType::Purchase);
        p->SetPurchaseSentenseText(name, price, purchasable);
        p->ShopPackageId = id;
        p->FinshedAction = finished;
      });
  if (popup) popup->Open();
}

// ---- the boost popup ----

void ExpBoostConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  map.Remap(_useTab);
  map.Remap(_purchaseTab);
  map.Remap(_useItemRoot);
  map.Remap(_purchaseItemRoot);
  map.Remap(_useExpBoostView);
  map.Remap(_purchaseExpBoostView);
}

// The list has to be filled before `SetEvent`, which opens the tab straight away and builds its
// icons from it. Storing the day last switches on the check in `Update`.
void ExpBoostConfirmPopup::Initialize(const ResponseShopPlayerExpBoost& response, PopupType type) {
  _tabType = type;
  UpdatePlayerExpBoostList(response);
  SetEvent();
  _dayEnterPopup = ServerTimeUtility::GetCurrentDateTime().Day();
}

// A response without a list is treated as an empty one. Each item is joined with its master row
// and its shop row, and these may be missing, which the tabs check. The player data takes the same
// list, so the rest of the client sees the new counts.
void ExpBoostConfirmPopup::UpdatePlayerExpBoostList(const ResponseShopPlayerExpBoost& response) {
  PlayerExpBoostInfoList.clear();
  const auto list = response.ShopExpBoostItemList.value_or(std::vector<ShopPlayerExpBoostItemInfo>{});
  for (const auto& item : list)
    PlayerExpBoostInfoList.push_back({item, item.GetExpBoostMasterInfo(), item.GetExpBoostShopInfo()});
  DataManager::MutablePlayerData().ExpBoostItemList = list;
}

void ExpBoostConfirmPopup::SetEvent() {
  engine::Ref<ExpBoostConfirmPopup> self = this;
  for (auto [tab, type] : {std::pair{_useTab, PopupType::Consume}, std::pair{_purchaseTab, PopupType::Purchase}}) {
    if (!tab) continue;
    tab->onClick.RemoveAllListeners();
    // `type = type` makes a capture of its own, since a structured binding cannot be captured
    // directly in C++17.
    tab->AddClickListener([self, type = type] {
      if (self) self->OnClickAction(type);
    });
  }
  // Opens the starting tab through the same path as a tap, which also builds its icons.
  OnClickAction(_tabType);
}

// Shows one root and hides the other, then rebuilds the tab from the popup's current list. A tab
// opened later therefore has fresh data, but its selection returns to the first entry.
void ExpBoostConfirmPopup::OnClickAction(PopupType type) {
  _tabType = type;
  const bool purchase = type == PopupType::Purchase;
  if (_useItemRoot) _useItemRoot->SetActive(!purchase);
  if (_purchaseItemRoot) _purchaseItemRoot->SetActive(purchase);
  // The button of the open tab is disabled, so it cannot be tapped again, and the other one is
  // enabled.
  if (_useTab) _useTab->SetInteractable(purchase);
  if (_purchaseTab) _purchaseTab->SetInteractable(!purchase);
  engine::Ref<ExpBoostConfirmPopup> self = this;
  // This callback travels through the tab to the confirmation and runs when the request is
  // answered. By then the boost popup may have been closed, hence the check.
  auto refresh = [self] {
    if (self) self->GetPlayerExpBoostItemInfo();
  };
  ExpBoostViewBase* view = purchase ? static_cast<ExpBoostViewBase*>(_purchaseExpBoostView.get())
                                    : static_cast<ExpBoostViewBase*>(_useExpBoostView.get());
  if (!view) return;
  view->Initialize(PlayerExpBoostInfoList);
  // Setting this after `Initialize` is early enough, because the tab reads it only when its button
  // is tapped.
  view->FinshedAction = refresh;
}

// Fetches the list again and updates the open tab without rebuilding it. The request runs on this
// popup, unlike the use and purchase requests, since its answer matters only while the popup
// exists.
void ExpBoostConfirmPopup::GetPlayerExpBoostItemInfo() {
  engine::Ref<ExpBoostConfirmPopup> self = this;
  StartCoroutine(ShopApiClient::RequestPlayerExpBoostsInfoEnumerator([self](const ResponseShopPlayerExpBoost& response) {
    if (!self) return;
    const auto list = response.ShopExpBoostItemList.value_or(std::vector<ShopPlayerExpBoostItemInfo>{});
    // True if at least one boost is held. Using up the last one turns it false here, without
    // another login.
    PlayerManager::PlayerModel().HasExpBoost =
        std::any_of(list.begin(), list.end(), [](const ShopPlayerExpBoostItemInfo& i) { return i.Count > 0; });
    self->UpdatePlayerExpBoostList(response);
    // The tab is looked up when the answer arrives. If the player has switched meanwhile, the one
    // now visible is updated, and the other is rebuilt from the new list when it is opened.
    ExpBoostViewBase* view = self->_tabType == PopupType::Purchase
                                 ? static_cast<ExpBoostViewBase*>(self->_purchaseExpBoostView.get())
                                 : static_cast<ExpBoostViewBase*>(self->_useExpBoostView.get());
    if (view) view->UpdateView(self->PlayerExpBoostInfoList);
  }));
}

// Watches for the change of the server's day while the popup is open, then shows the reset notice
// and fetches the list again.
void ExpBoostConfirmPopup::Update() {
  LudraPopupBase::Update();
  // Days of the month start at 1, so 0 means that `Initialize` has not run yet.
  if (_dayEnterPopup == 0) return;
  const int32_t day = ServerTimeUtility::GetCurrentDateTime().Day();
  // Compares for equality and not for a larger day, so the step from 31 to 1 counts as a change
  // too.
  if (day == _dayEnterPopup) return;
  // The new day is stored before the notice opens; otherwise each following frame would open
  // another one.
  _dayEnterPopup = day;
  engine::Ref<ExpBoostConfirmPopup> self = this;
  CommonPopupUtility::OpenSystemPopup(Localization::Get(kResetTitleKey), Localization::Get(kResetTextKey), [self] {
    if (self) self->GetPlayerExpBoostItemInfo();
  });
}

// The tutorial step comes first and the popup is opened from its callback. The list is requested
// before the popup is created, so the popup appears with its content, and the request runs on the
// popup manager because there is no popup yet to carry it.
void OpenExpBoostConfirmPopup(ExpBoostPopupType type) {
  TutorialStateHelper::ExecutePersonalTutorial(static_cast<int32_t>(PersonalTutorialNumber::ExpBoost), [type] {
    auto* runner = LudraPopupManager::Instance();
    if (!runner) return;
    runner->StartCoroutine(ShopApiClient::RequestPlayerExpBoostsInfoEnumerator([type](const ResponseShopPlayerExpBoost& r) {
      auto* popup = LudraPopupManager::CreateOncePopup<ExpBoostConfirmPopup>(ExpBoostConfirmPopup::PrefabPath,
                                                                             [r, type](ExpBoostConfirmPopup* p) {
                                                                               p->Initialize(r, type);
                                                                               // Closing it also takes the popup it was opened
                                                                               // over.
                                                                               p->SetClosedRealseStack(1);
                                                                             });
      if (popup) popup->Open();
    }));
  });
}

// Builds the two popups in code. The fields set here are those that each class's `RemapReferences`
// carries over to a copy, so a new part has to be added in both places.
void RegisterExpBoostPopupTemplates() {
  using namespace PopupLayout;
  engine::Templates::Register(ExpBoostCommonConfirmPopup::PrefabPath, [] {
    ExpBoostCommonConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    // `BuildFrame` fills `p` with the popup component and `inner` with the transform that the
    // contents go under.
    engine::GameObject* root =
        BuildFrame<ExpBoostCommonConfirmPopup>(ExpBoostCommonConfirmPopup::PrefabPath, 600, true, p, inner);
    p->_title = MakeText("Title", inner, {0, 160}, {500, 50});
    p->_subTitle = MakeText("SubTitle", inner, {0, 100}, {500, 40});
    p->_sentence = MakeText("Sentence", inner, {0, 10}, {500, 120});
    engine::GameObject* b = MakeRect("Button", inner, {0, -130}, {237.4f, 60});
    b->AddComponent<engine::Image>();
    p->_button = b->AddComponent<LudraColorTintButton>();
    return root;
  });
  engine::Templates::Register(ExpBoostConfirmPopup::PrefabPath, [] {
    ExpBoostConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root = BuildFrame<ExpBoostConfirmPopup>(ExpBoostConfirmPopup::PrefabPath, 800, true, p, inner);
    // The image and the tint button sit on the same object, which is sized to the area that can be
    // tapped.
    auto button = [](const char* name, engine::Transform* parent, engine::Vector2 pos, engine::Vector2 size) {
      engine::GameObject* g = MakeRect(name, parent, pos, size);
      g->AddComponent<engine::Image>();
      return g->AddComponent<LudraColorTintButton>();
    };
    p->_useTab = button("UseTab", inner, {-130, 250}, {240, 60});
    p->_purchaseTab = button("PurchaseTab", inner, {130, 250}, {240, 60});
    // Builds the part that both tabs share. The view component must already be on its root,
    // because the parts are hung under `v->gameObject()`.
    auto view = [&](const char* name, auto* v) {
      engine::GameObject* g = v->gameObject();
      // The row shows three icons of 140 with 20 between; the template stands at the first place.
      engine::GameObject* row = MakeRect("IconScrollView", g->transform(), {0, 120}, {480, 140});
      auto* icons = row->AddComponent<ExpBoostIconScrollView>();
      engine::GameObject* content = MakeRect("Content", row->transform(), {}, {480, 140});
      icons->Content = content->rectTransform();
      // The leftmost of three places: a step is 140 + 20 = 160, so centres at -160, 0 and 160 fit
      // the row's width of 480.
      engine::GameObject* base = MakeRect("IconBase", content->transform(), {-160, 0}, {140, 140});
      auto* icon = base->AddComponent<ExpBoostInfoIcon>();
      base->AddComponent<engine::Image>();
      icon->iconButton = base->AddComponent<LudraColorTintButton>();
      icon->iconImage = MakeRect("IconImage", base->transform(), {}, {120, 120})->AddComponent<LudraImageCustom>();
      // The picture covers most of the button; without this it would take the touches meant for
      // the button beneath.
      icon->iconImage->SetRaycastTarget(false);
      // Both labels have the same place because a tab fills in one of them: the number held here,
      // the price in the one below.
      icon->_usableMumText = MakeText("UsableNum", base->transform(), {0, -50}, {140, 40});
      icon->_consumeValueText = MakeText("ConsumeValue", base->transform(), {0, -50}, {140, 40});
      icons->iconBase = base;
      icons->iconSpacing = 20;
      // Inactive from the start, so the template itself is not seen in the row.
      base->SetActive(false);
      v->_expBoostIconScrollView = icons;
      v->_itemNameText = MakeText("Name", g->transform(), {0, 20}, {500, 40});
      v->_itemDescriptionText = MakeText("Description", g->transform(), {0, -30}, {500, 60});
      v->_currentItemIcon = MakeRect("CurrentIcon", g->transform(), {-200, 20}, {80, 80})->AddComponent<LudraImageCustom>();
      (void)name;
    };
    // The two roots lie on the same spot with the same size, and `OnClickAction` keeps one of them
    // visible at a time.
    engine::GameObject* use = MakeRect("UseItemRoot", inner, {}, {600, 400});
    p->_useItemRoot = use;
    p->_useExpBoostView = use->AddComponent<UseExpBoostView>();
    view("Use", p->_useExpBoostView.get());
    p->_useExpBoostView->_useButton = button("UseButton", use->transform(), {0, -150}, {237.4f, 60});
    engine::GameObject* buy = MakeRect("PurchaseItemRoot", inner, {}, {600, 400});
    p->_purchaseItemRoot = buy;
    p->_purchaseExpBoostView = buy->AddComponent<PurchaseExpBoostView>();
    view("Purchase", p->_purchaseExpBoostView.get());
    p->_purchaseExpBoostView->_purchasableText = MakeText("Purchasable", buy->transform(), {0, -90}, {300, 40});
    p->_purchaseExpBoostView->_purchaseButton = button("PurchaseButton", buy->transform(), {0, -150}, {237.4f, 60});
    // The price is a child of the button and so moves and hides together with it.
    p->_purchaseExpBoostView->_purchaseButtonText =
        MakeText("Price", p->_purchaseExpBoostView->_purchaseButton->transform(), {}, {200, 40});
    return root;
  });
}

}  // namespace Ludra
