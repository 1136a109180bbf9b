/*
 * Runs the merchant's daily shop tab: a row of products to buy, with a material mixer sharing the
 * same screen. During initialize the merchant's lineup becomes a list of shared cell-data objects,
 * and the same pointers go to the presenter's list, the scroll list and the purchase callbacks. A
 * tap on a product passes a money check, a confirm popup, the buy request and a completion popup,
 * and the response reorders the list and writes the lineup back to the merchant data. The mixer's
 * buttons are decided in a callback that the mixer gets during move-in. Popups and cells are made
 * from templates looked up by key, so the registration here has to run before they are created.
 */
#include "client/features/shop/ui/daily_shop_screen.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/features/shop/ui/mixer_popups.h"
#include "client/protocol/clients/shop_api_client.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/see_line.h"
#include "client/screens/shop_entry.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popups/scroll_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

namespace {

// The list is as wide as four cells (4 x 320 = 1280) and one cell high, so products form a single
// row.
constexpr float kDailyProductCellWidth = 320.0f, kDailyProductCellHeight = 360.0f, kDailyProductListWidth = 1280.0f;
// Rewards with this SendType are named in the purchase-complete popup; the others are left out of
// its text.
constexpr int32_t kDailyShopSendToPresentBox = 1;

void DailyShopText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// Clears whatever listeners the button has, including ones added elsewhere, before adding the new
// one. An empty action leaves the button with no listener.
void DailyShopReplaceClick(const engine::Ref<LudraColorTintButton>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  if (action) button->AddClickListener(std::move(action));
}

void DailyShopShowButton(const engine::Ref<LudraColorTintButton>& button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

// ---- the merchants' motions ----

std::optional<CubismMotionPresets::Pair> CubismMotionPresets::Find(int32_t characterId) {
  // In each pair, first is the pose used for the opening and the confirmation voice, and second
  // starts the other voices. An id outside the table, such as the -1 that stands for no model,
  // gives nullopt, and the callers handle that themselves.
  switch (characterId) {
    case 16: return Pair{{1, 62, 21}, {3, 62, 21}};
    case 17: return Pair{{3, 32, 51}, {1, 32, 51}};
    case 18: return Pair{{3, 22, 21}, {1, 22, 21}};
    case 19: return Pair{{1, 12, 11}, {3, 12, 11}};
    case 20: return Pair{{1, 22, 21}, {2, 22, 21}};
    case 21: return Pair{{2, -1, -1}, {1, -1, -1}};
    case 10: return Pair{{2, 12, 11}, {3, 12, 11}};
    default: return std::nullopt;
  }
}

// ---- the confirmation ----

void ItemDailyPurchaseConfirmPopup::RemapReferences(const engine::CloneMap& map) {
  // The base class remaps its own references first. A child reference added to this popup has to
  // be added here too, or a clone would go on pointing into the object it was copied from.
  LudraPopupBase::RemapReferences(map);
  for (auto* g : {&_oneProductView, &_manyProductView, &_goldIcon, &_vipDiscountImage}) map.Remap(*g);
  map.Remap(_iconRoot);
  map.Remap(_itemIcon);
  for (auto* t : {&_oneProductDescription, &_haveCount, &_buyCount, &_manyProductDescription, &_goldPriceText}) map.Remap(*t);
  map.Remap(_okButton);
}

void ItemDailyPurchaseConfirmPopup::OnAwake() {
  LudraPopupBase::OnAwake();
  if (_goldIcon) _goldIcon->SetActive(false);
  if (_okButton) _okButton->AddClickListener(this, &ItemDailyPurchaseConfirmPopup::OnOkButtonClicked);
}

// Drops the listener added in OnAwake before the base class finalizes, so the button no longer
// calls into this popup.
void ItemDailyPurchaseConfirmPopup::OnFinalize() {
  if (_okButton) _okButton->onClick.RemoveAllListeners();
  LudraPopupBase::OnFinalize();
}

// Fills the view for a product that holds one item. When the item has no asset key the icon is
// left as it was, while the texts are still set.
void ItemDailyPurchaseConfirmPopup::SetOneProduct(int32_t itemType, int32_t itemId, int32_t count) {
  ChangeProductView(true);
  // The item's own icon, as every item icon finds it: the mixer's keys name no stone icon.
  if (_itemIcon)
    if (auto key = ItemInfoUtility::GetItemAssetkey(itemType, itemId)) _itemIcon->LoadAsset(*key);
  const std::string name = ItemInfoUtility::GetItemName(itemType, itemId);
  DailyShopText(_oneProductDescription, Localization::Format(kOneProductDescriptionKey, name));
  // Read from the player model when the popup is filled, so it is the amount held before this
  // purchase.
  const int64_t held = PlayerManager::PlayerModel().GetHaveCount(static_cast<ItemType>(itemType), itemId);
  DailyShopText(_haveCount, Zel::Common::StringUtility::Get3digitSeparatorString(held));
  DailyShopText(_buyCount, Localization::Format(kBuyCountKey, name, count));
}

// The description comes ready made from the caller, one item per line, so nothing is looked up
// here.
void ItemDailyPurchaseConfirmPopup::SetManyProduct(const std::string& description) {
  ChangeProductView(false);
  DailyShopText(_manyProductDescription, description);
}

// Shows one view and hides the other in the same call, so the two never overlap even though they
// fill the same rectangle.
void ItemDailyPurchaseConfirmPopup::ChangeProductView(bool isOneProduct) {
  if (_oneProductView) _oneProductView->SetActive(isOneProduct);
  if (_manyProductView) _manyProductView->SetActive(!isOneProduct);
}

void ItemDailyPurchaseConfirmPopup::SetPrice(const std::string& text) { DailyShopText(_goldPriceText, text); }

// Both views are moved because this method does not know which one is showing. With isActive false
// their positions stay as they are and just the discount image is hidden.
void ItemDailyPurchaseConfirmPopup::SetVipDiscountView(bool isActive) {
  if (isActive)
    for (auto* v : {&_oneProductView, &_manyProductView})
      if (*v) (*v)->transform()->SetLocalPosition(OneProductVipDiscountPosition);
  if (_vipDiscountImage) _vipDiscountImage->SetActive(isActive);
}

// The purchase event runs before Close, so the request is started while the popup and its captured
// data still exist.
void ItemDailyPurchaseConfirmPopup::OnOkButtonClicked() {
  Zel::Common::SafeCall(OnPurchaseEvent);
  Close();
}

// Registers builder functions under their keys. This has to run before the confirm or completion
// popup is first created, since both are asked for by PrefabPath.
void RegisterDailyShopPopupTemplates() {
  using namespace PopupLayout;
  engine::Templates::Register(DailyProductShopCellTemplate, [] { return CreateDailyProductShopCell(nullptr)->gameObject(); });
  // The purchase-complete popups of the shop (the daily shop's and the store's): a title, a
  // scrolling text and OK. A layout registered by the shared popups first stays.
  if (!engine::Templates::Has(Popups::LudraScrollPopup::PrefabPath))
    engine::Templates::Register(Popups::LudraScrollPopup::PrefabPath, [] {
      Popups::LudraScrollPopup* p = nullptr;
      engine::Transform* inner = nullptr;
      // BuildFrame sets p and inner by reference; both are null before this call and are used
      // without a check after it. The builder returns the root, not the popup component.
      engine::GameObject* root = BuildFrame<Popups::LudraScrollPopup>(Popups::LudraScrollPopup::PrefabPath, 700, false, p, inner);
      p->_titleText = MakeRect("Title", inner, {0, 180}, {500, 50})->AddComponent<LudraTextMeshProText>();
      p->_text = MakeRect("Text", inner, {0, 20}, {500, 260})->AddComponent<LudraTextMeshProText>();
      engine::GameObject* ok = MakeRect("OkButton", inner, {0, -180}, {237.4f, 60});
      ok->AddComponent<engine::Image>();
      p->_okButton = ok->AddComponent<LudraColorTintButton>();
      return root;
    });
  engine::Templates::Register(ItemDailyPurchaseConfirmPopup::PrefabPath, [] {
    ItemDailyPurchaseConfirmPopup* p = nullptr;
    engine::Transform* inner = nullptr;
    engine::GameObject* root =
        BuildFrame<ItemDailyPurchaseConfirmPopup>(ItemDailyPurchaseConfirmPopup::PrefabPath, 700, true, p, inner);
    // The one-product and many-product views take the same 600 x 300 area at the centre of the
    // frame. SetOneProduct or SetManyProduct must therefore be called to leave just one visible.
    p->_oneProductView = MakeRect("OneProductView", inner, {}, {600, 300});
    p->_iconRoot = MakeRect("IconRoot", p->_oneProductView->transform(), {-200, 60}, {120, 120})->transform();
    // The image sits on the icon root itself, so _iconRoot and _itemIcon belong to the same game
    // object.
    p->_itemIcon = p->_iconRoot->gameObject()->AddComponent<LudraImageCustom>();
    p->_oneProductDescription = MakeText("Description", p->_oneProductView->transform(), {80, 90}, {400, 40});
    p->_haveCount = MakeText("HaveCount", p->_oneProductView->transform(), {80, 40}, {400, 40});
    p->_buyCount = MakeText("BuyCount", p->_oneProductView->transform(), {80, -10}, {400, 40});
    p->_manyProductView = MakeRect("ManyProductView", inner, {}, {600, 300});
    p->_manyProductDescription = MakeText("Description", p->_manyProductView->transform(), {0, 40}, {560, 200});
    p->_goldIcon = MakeRect("GoldIcon", inner, {-80, -150}, {40, 40});
    p->_goldPriceText = MakeText("Price", inner, {40, -150}, {200, 40});
    p->_vipDiscountImage = MakeRect("VipDiscount", inner, {0, -100}, {120, 30});
    // Starts hidden, and appears when SetVipDiscountView is called with true.
    p->_vipDiscountImage->SetActive(false);
    engine::GameObject* ok = MakeRect("OkButton", inner, {0, -230}, {237.4f, 60});
    ok->AddComponent<engine::Image>();
    p->_okButton = ok->AddComponent<LudraColorTintButton>();
    return root;
  });
}

// ---- the product list ----

void DailyShopProductScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  // Must point at the clone's own product cell, because OnAwake takes a non-null member as already
  // made and creates nothing.
  map.Remap(_productCell);
}

void DailyShopProductScrollViewCell::OnAwake() {
  Base::OnAwake();
  // A cell cloned from one that made its product cell has the clone of it already.
  if (_productCell || _productCellPrefab.empty()) return;
  // The product cell is created as a child of this scroll cell. If the template gives nothing,
  // _productCell stays null and the methods below skip it.
  if (engine::GameObject* g = engine::InstantiateTemplate(_productCellPrefab, transform()))
    _productCell = g->GetComponent<DailyProductShopCellPresenter>();
}

// Runs when the list fills a cell and again when UpdateScrollViewData refreshes one. The object
// name gets the SortId appended, so the product with SortId 3 is found as kCellName followed by 3.
void DailyShopProductScrollViewCell::SetupData(const std::shared_ptr<DailyShopProductCellData>& data) {
  Base::SetupData(data);
  if (data) gameObject()->SetName(kCellName + std::to_string(data->MerchantLineupInfoData.SortId));
  if (_productCell) _productCell->Initialize(data);
}

void DailyShopProductScrollViewCell::SetActiveCell(bool isActive) {
  Base::SetActiveCell(isActive);
  // Takes the SortId off the name again, so an inactive cell does not look like the product it
  // last showed.
  if (!isActive) gameObject()->SetName(kCellName);
}

// Gives the PackId of the shown product, or 0 when there is no product cell, no model or no data
// yet. This is not the SortId that CellOf searches by.
int32_t DailyShopProductScrollViewCell::ProductId() const {
  if (!_productCell || !_productCell->Model()) return 0;
  const auto& data = _productCell->Model()->ProductData.Value();
  return data ? data->MerchantLineupInfoData.PackId : 0;
}

void DailyShopProductScrollPresenter::Activate(std::vector<std::shared_ptr<DailyShopProductCellData>> list) {
  if (ScrollView) ScrollView->Activate(std::move(list));
}

void DailyShopProductScrollPresenter::ActivateKeepingPosition(std::vector<std::shared_ptr<DailyShopProductCellData>> list) {
  if (!ScrollView) return;
  // Read before Activate, since filling the list can move the scroll. The position is a fraction
  // of the scroll range, so it marks the same place as long as the number of products is
  // unchanged, as it is when a purchase just moves one to the end.
  const float position = ScrollView->horizontalNormalizedPosition();
  ScrollView->Activate(std::move(list));
  ScrollView->SetHorizontalNormalizedPosition(position);
}

// Looks through the shown cells only, so a product scrolled out of view gives nullptr even though
// it is in the list.
DailyShopProductScrollViewCell* DailyShopProductScrollPresenter::CellOf(int32_t sortId) const {
  if (!ScrollView) return nullptr;
  // The first test covers a cell that has no data set, the second a null data pointer.
  for (DailyShopProductScrollViewCell* c : ScrollView->ShownCells())
    if (c->CellData && *c->CellData && (*c->CellData)->MerchantLineupInfoData.SortId == sortId) return c;
  return nullptr;
}

// Refreshes the one visible cell with the same SortId and does nothing if it is out of view. The
// list held by the scroll view is not replaced.
void DailyShopProductScrollPresenter::UpdateScrollViewData(const std::shared_ptr<DailyShopProductCellData>& data) {
  if (!data) return;
  if (DailyShopProductScrollViewCell* c = CellOf(data->MerchantLineupInfoData.SortId)) c->SetupData(data);
}

// ---- the view ----

void DailyShopScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  for (auto* g : {&_productRoot, &_mixerRoot, &_frontRoot}) map.Remap(*g);
  for (auto* b : {&_productButton, &_mixerButton, &_materialSellButton}) map.Remap(*b);
  map.Remap(_changeProductTime);
  map.Remap(_title);
}

// These three setters replace CanvasGroups rather than add to it. The presenter calls one of them
// before the base class's prepare or out steps, so that those steps find the right groups.
void DailyShopScreenView::AddAllCanvasGroups() { CanvasGroups = {_productRoot, _mixerRoot, _frontRoot}; }
void DailyShopScreenView::AddMixerCanvasGroups() { CanvasGroups = {_frontRoot, _mixerRoot}; }
void DailyShopScreenView::AddProductCanvasGroup() { CanvasGroups = {_frontRoot, _productRoot}; }

// Writes the same localized title to the screen's own text and to the header. Without a header
// just the screen's text changes.
void DailyShopScreenView::ChangeTitle(const std::string& key, HeaderSetting::HeaderTypeEnum headerType) {
  const std::string title = Localization::Get(key);
  DailyShopText(_title, title);
  HeaderSetting setting;
  setting.SetHeaderType(headerType);
  setting.SetHeaderTitle(title);
  if (HeaderPresenter* header = UIRootManager::HeaderOrNull()) header->SwitchHeader(setting);
}

// Completes the running fade instead of abandoning it, so both roots stand at their end values
// before the opposite fade begins.
void DailyShopScreenView::StopRootAnimation(engine::tween::Sequence& sequence) {
  if (sequence.IsActive()) sequence.Complete();
}

// Makes both roots invisible and untouchable while their objects stay active. The front root, with
// the title and buttons, is not affected.
void DailyShopScreenView::HideRoots() {
  for (auto* g : {&_productRoot, &_mixerRoot})
    if (*g) {
      (*g)->SetAlpha(0.0f);
      (*g)->SetBlocksRaycasts(false);
    }
}

// Switches at once, without a fade. It is used after the product list has been filled or rebuilt,
// and it also undoes HideRoots for the root that is to be shown.
void DailyShopScreenView::SetInitView(bool isMixer) {
  engine::CanvasGroup* shown = isMixer ? _mixerRoot.get() : _productRoot.get();
  engine::CanvasGroup* hidden = isMixer ? _productRoot.get() : _mixerRoot.get();
  if (shown) {
    shown->SetAlpha(1.0f);
    shown->SetBlocksRaycasts(true);
  }
  if (hidden) {
    hidden->SetAlpha(0.0f);
    hidden->SetBlocksRaycasts(false);
  }
}

// Crossfades two roots and does nothing unless both exist. The sequence is stored in the caller's
// member through running, which lets the opposite Show method complete it later.
void DailyShopScreenView::PlayRootAnimation(engine::CanvasGroup* showRoot, engine::CanvasGroup* hideRoot,
                                            engine::tween::Sequence& running) {
  if (!showRoot || !hideRoot) return;
  showRoot->SetBlocksRaycasts(true);
  // The callback runs after the fade, when the group may already be destroyed, so it holds a Ref
  // and checks it.
  engine::Ref<engine::CanvasGroup> hide = hideRoot;
  running = engine::tween::Tweens::NewSequence();
  running.Append(engine::tween::Fade(showRoot, 1.0f, rootAnimationTime));
  // Join makes the fade-out run alongside the fade-in. The callback appended after them comes once
  // both are done, so the root being hidden still takes touches until then.
  running.Join(engine::tween::Fade(hideRoot, 0.0f, rootAnimationTime));
  running.AppendCallback([hide] {
    if (hide) hide->SetBlocksRaycasts(false);
  });
}

void DailyShopScreenView::ShowProduct() {
  // Without this, a mixer fade still under way would drive the same two groups in the opposite
  // direction.
  StopRootAnimation(_mixerRootAnimation);
  PlayRootAnimation(_productRoot.get(), _mixerRoot.get(), _productRootAnimation);
}

void DailyShopScreenView::ShowMixer() {
  StopRootAnimation(_productRootAnimation);
  PlayRootAnimation(_mixerRoot.get(), _productRoot.get(), _mixerRootAnimation);
}

// Writes the remaining time once per call; there is no timer here to count it down. With 2 hours 5
// minutes left it shows the hours text followed by the minutes text, with 45 minutes left just the
// minutes, and a nonzero limit already passed shows 0 minutes.
void DailyShopScreenView::SetLimitTime(int32_t limitTime) {
  if (limitTime != 0 && ServerTimeUtility::CheckOverCurrentTime(limitTime)) {
    DailyShopText(_changeProductTime, Localization::Format(kMinutesKey, 0));
    return;
  }
  const Zel::Common::TimeSpan span = ServerTimeUtility::ConvertToDateTime(limitTime) - ServerTimeUtility::GetCurrentDateTime();
  if (span.Hours() > 0)
    DailyShopText(_changeProductTime,
                  Localization::Format(kHoursKey, span.Hours()) + Localization::Format(kMinutesKey, span.Minutes()));
  else
    DailyShopText(_changeProductTime, Localization::Format(kMinutesKey, span.Minutes()));
}

// ---- the presenter ----

int32_t DailyShopScreenPresenter::MerchantCharacterId() const {
  const auto* model = DailyModel();
  // -1 matches no entry in the motion table, so a missing model ends up as a merchant without
  // motions.
  return model ? model->MerchantInfoData.MerchantCharacterId : -1;
}

void DailyShopScreenPresenter::SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) {
  ShopTabScreenBase::SetAPIData(response, context);
  // Kept because the move-in step reads the recycle mixer list from this response.
  _responseShopTopnew = response;
  IsMixer = false;
}

// While IsMixer is false the mixer's state is not looked at. Otherwise the tab is at its top only
// when the mixer is missing or in its Top state.
bool DailyShopScreenPresenter::IsTopScreen() {
  return !IsMixer || !_dailyShopMixerView || _dailyShopMixerView->CurrentState == DailyShopMixerView::State::Top;
}

// Returns true when the step back was taken inside the tab: from Select to the mixer list, or from
// Recycle to the products. In the other states, or without a mixer, it returns false. The footer
// menu is hidden in either case.
bool DailyShopScreenPresenter::HeaderBackEvent() {
  if (UIRootManager::Exist()) UIRootManager::Instance()->DisplayFooterMenu(false);
  if (!_dailyShopMixerView) return false;
  engine::Ref<DailyShopMixerView> mixer = _dailyShopMixerView;
  switch (_dailyShopMixerView->CurrentState) {
    case DailyShopMixerView::State::Select:
      mixer->CanvasFade([mixer] {
        if (mixer) mixer->SetMixerList();
      });
      return true;
    case DailyShopMixerView::State::Recycle: ShowProductAction(); return true;
    default: return false;
  }
}

// The returned function reads _tutorialNo when it is clicked, not when it is made, so one button
// follows the switch between products and mixer.
std::function<void()> DailyShopScreenPresenter::GetTutorialBtnClickedEvent() {
  engine::Ref<DailyShopScreenPresenter> self = this;
  return [self] {
    if (self) TutorialStateHelper::OpenPersonalTutorial(self->_tutorialNo);
  };
}

std::optional<NavigatorTalkData> DailyShopScreenPresenter::GetCubismCharacterInitialParametor() {
  const int32_t id = MerchantCharacterId();
  auto pair = CubismMotionPresets::Find(id);
  // A merchant without preset motions gives no navigator data at all, rather than a character with
  // empty motions.
  if (!pair) return std::nullopt;
  CubismCharacterPlacement character;
  character.CharacterId = id;
  character.VariationId = 1;
  character.CubismCharacterPosition = {ShopLayoutPositions::CubismCharacterPosition.x,
                                       ShopLayoutPositions::CubismCharacterPosition.y};
  const CubismMotionSet& first = pair->first;
  return NavigatorTalkData(character, NavigatorMotionIdSet(first.BodyMotionId, first.EyeMotionId, first.MouthMotionId, false),
                           CharacterBalloonData{}, CubismMotionSet{});
}

void DailyShopScreenPresenter::UpdateCubismCharaActionAnim(int32_t charaId, VoiceDefine::SysemPrefix voicePrefix,
                                                           int32_t voiceSuffix) {
  auto pair = CubismMotionPresets::Find(charaId);
  if (!pair) {
    PlayCubismCharacterVoice(std::nullopt, CubismMotionSet{}, voicePrefix, voiceSuffix);
    return;
  }
  // For character 16, Dailyshop_03 passes {1, 62, 21} as both sets, while Dailyshop_02 starts with
  // {3, 62, 21} and passes {1, 62, 21} second.
  const CubismMotionSet& start = voicePrefix == VoiceDefine::SysemPrefix::Dailyshop_03 ? pair->first : pair->second;
  PlayCubismCharacterVoice(start, pair->first, voicePrefix, voiceSuffix);
}

engine::Steps DailyShopScreenPresenter::OnInitialize() {
  // The roots are hidden first so that nothing shows before the products are ready.
  // SetMerchantInfoData, at the end, makes the right one visible again through SetInitView.
  if (DailyShopScreenView* v = View()) v->HideRoots();
  if (_dailyShopMixerView) _dailyShopMixerView->Init();
  engine::Steps base = ShopTabScreenBase::OnInitialize();
  co_yield base;
  auto& merchant = ShopEntryServices::Get().merchantInfo;
  // The service may be unset or return null. An empty MerchantInfo is used then, which clears the
  // list instead of leaving old products in it.
  const MerchantInfo* info = merchant ? merchant() : nullptr;
  SetMerchantInfoData(info ? *info : MerchantInfo{});
}

engine::Steps DailyShopScreenPresenter::OnPrepareInEnumerator() {
  if (IsMixer && _dailyShopMixerView) _dailyShopMixerView->SetMixerList();
  // The choice leaves out the root that is not shown, and it has to be made before the base
  // class's prepare steps run.
  if (DailyShopScreenView* v = View()) IsMixer ? v->AddMixerCanvasGroups() : v->AddProductCanvasGroup();
  engine::Steps base = ShopTabScreenBase::OnPrepareInEnumerator();
  co_yield base;
}

engine::Steps DailyShopScreenPresenter::OnMoveInEnumerator() {
  if (_dailyShopMixerView) {
    engine::Ref<DailyShopScreenPresenter> self = this;
    // A copy of the response's list; a missing response or a missing list both become an empty
    // one, so the request is still made.
    const std::vector<RecycleMixerInfo> list =
        _responseShopTopnew ? _responseShopTopnew->RecycleMixerList.value_or(std::vector<RecycleMixerInfo>{})
                            : std::vector<RecycleMixerInfo>{};
    // SetEvent is left to this callback because it asks the mixer what can be recycled. Without a
    // mixer view it is not called from here, and the three buttons stay hidden as they were built.
    _dailyShopMixerView->RequestRecycleMixerList(list, [self] {
      if (self) self->SetEvent();
    });
  }
  engine::Steps base = ShopTabScreenBase::OnMoveInEnumerator();
  co_yield base;
}

engine::Steps DailyShopScreenPresenter::OnInEnumerator() {
  // The greeting starts before the base class's steps, so the merchant speaks while the screen is
  // still coming in. The character id also serves as the voice suffix.
  UpdateCubismCharaActionAnim(MerchantCharacterId(), VoiceDefine::SysemPrefix::Dailyshop_01, MerchantCharacterId());
  engine::Steps base = ShopTabScreenBase::OnInEnumerator();
  co_yield base;
  // Home greets the player back from the merchant's shop.
  LudraLocalSaveManager::LocalData().MyPageSaveData.SetIsTransitionMerchantShop(true);
  // Saved right after the flag is set, so that it does not exist in memory alone.
  LudraLocalSaveManager::SaveLocalData();
}

engine::Steps DailyShopScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = ShopTabScreenBase::OnMoveEndEnumerator();
  co_yield base;
  // Runs after the base steps, so the tutorial does not open while the screen is still moving.
  TutorialStateHelper::ExecutePersonalTutorial(kMerchantTutorial);
}

engine::Steps DailyShopScreenPresenter::OnOutEnumerator() {
  // The player may have switched between products and mixer since the move-in, so both roots are
  // handed to the base class's out steps.
  if (DailyShopScreenView* v = View()) v->AddAllCanvasGroups();
  engine::Steps base = ShopTabScreenBase::OnOutEnumerator();
  co_yield base;
}

// Clears the tab before a screen change: voices stop, both roots vanish, and the base steps
// follow. With a character on screen they wait kCubismCharacterFadeDuration first; without one
// there is no wait.
engine::Steps DailyShopScreenPresenter::ChangeScreenPromiseCall() {
  if (auto* sound = LudraSoundManager::Instance()) sound->StopAllVoice();
  if (DailyShopScreenView* v = View()) v->HideRoots();
  if (HasNavigatorData()) {
    const double until = engine::Engine::Current().clock().Now() + kCubismCharacterFadeDuration;
    engine::WaitUntil faded{[until] { return engine::Engine::Current().clock().Now() >= until; }};
    co_yield faded;
  }
  engine::Steps base = ShopTabScreenBase::ChangeScreenPromiseCall();
  co_yield base;
}

// Rebuilds the product list from scratch and stores the merchant data in the model, where the buy
// request later takes its date from. An expired limit opens a popup, but the list is still filled
// behind it.
void DailyShopScreenPresenter::SetMerchantInfoData(const MerchantInfo& merchantInfo) {
  _productListData.clear();
  if (auto* model = DailyModel()) model->MerchantInfoData = merchantInfo;
  DailyShopScreenView* v = View();
  if (v) v->SetLimitTime(merchantInfo.LimitTime);
  if (merchantInfo.LimitTime != 0 && ServerTimeUtility::CheckOverCurrentTime(merchantInfo.LimitTime)) {
    auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([](Popups::LudraSimplePopup* p) {
      p->SetTitleText(Localization::Get(kLimitTitleKey));
      p->SetText(Localization::Get(kLimitTextKey));
      p->SetOkButton(nullptr, Localization::Get(kToMypageKey));
      p->SetOkButtonFrameType(ButtonFrameType::Positive);
      p->SetCloseButtonActive(false);
      // The move home hangs on the popup's destruction rather than on the OK button, which gets no
      // action of its own.
      p->SetDestroyedAction([] {
        // Gone with the world (the game ending): no move.
        if (!LudraTransitionScreenManager::Exist() || LudraTransitionScreenManager::isQuitting()) return;
        LudraTransitionScreenManager::Instance()->MoveScreen(
            ScreenName::MyPageScreen, {.dispose = true, .loading = LoadingConst::Type::Black, .back = true});
      });
    });
    if (popup) popup->Open();
  }
  // The cell data are shared and may outlive this screen, so their callback holds a Ref and checks
  // it before use.
  engine::Ref<DailyShopScreenPresenter> self = this;
  auto onButton = [self](std::shared_ptr<DailyShopProductCellData> data) {
    if (self) self->OnPurchaseButtonClicked(std::move(data));
  };
  // Bought products go to the back, and both groups keep the lineup's order. If 1 and 3 of the
  // lineup 1, 2, 3, 4 are bought, the list becomes 2, 4, 1, 3.
  std::vector<std::shared_ptr<DailyShopProductCellData>> soldOut;
  for (const MerchantLineupInfo& entry : merchantInfo.LineupList.value_or(std::vector<MerchantLineupInfo>{})) {
    auto data = std::make_shared<DailyShopProductCellData>(entry, onButton);
    (entry.Purchased == 1 ? soldOut : _productListData).push_back(std::move(data));
  }
  _productListData.insert(_productListData.end(), soldOut.begin(), soldOut.end());
  if (_dailyShopProductScrollPresenter) _dailyShopProductScrollPresenter->Activate(_productListData);
  if (v) v->SetInitView(IsMixer);
}

// Gives nullptr for a product that is scrolled out of view, as CellOf does.
DailyProductShopCellPresenter* DailyShopScreenPresenter::ProductCellOf(int32_t sortId) const {
  DailyShopProductScrollViewCell* c =
      _dailyShopProductScrollPresenter ? _dailyShopProductScrollPresenter->CellOf(sortId) : nullptr;
  return c ? c->ProductCell() : nullptr;
}

// A VipPrice of 0 means there is no special price. With Price 1000 and VipPrice 800 a VIP pays 800
// and others 1000; with VipPrice 0 both pay 1000.
int32_t DailyShopScreenPresenter::PriceOf(const MerchantLineupInfo& lineup) {
  return ShopIsEitherVip() && lineup.VipPrice != 0 ? lineup.VipPrice : lineup.Price;
}

bool DailyShopScreenPresenter::IsEnoughMoney(const DailyShopProductCellData& data) {
  // Holding exactly the price is enough.
  return PlayerManager::PlayerModel().Money() >= PriceOf(data.MerchantLineupInfoData);
}

void DailyShopScreenPresenter::OnPurchaseButtonClicked(std::shared_ptr<DailyShopProductCellData> data) {
  if (!data) return;
  if (!IsEnoughMoney(*data)) {
    auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([](Popups::LudraSimplePopup* p) {
      p->SetTitleText(Localization::Get(kNotGoldTitleKey));
      p->SetText(Localization::Get(kNotGoldTextKey));
    });
    if (popup) popup->Open();
    return;
  }
  const MerchantLineupInfo& lineup = data->MerchantLineupInfoData;
  // The same condition as in PriceOf, so the discount image appears exactly when the price shown
  // is the VIP price.
  const bool vipPrice = ShopIsEitherVip() && lineup.VipPrice != 0;
  const std::string price = Zel::Common::StringUtility::Get3digitSeparatorString(PriceOf(lineup));
  engine::Ref<DailyShopScreenPresenter> self = this;
  auto* popup = LudraPopupManager::CreateOncePopup<ItemDailyPurchaseConfirmPopup>(
      ItemDailyPurchaseConfirmPopup::PrefabPath, [self, data, vipPrice, price](ItemDailyPurchaseConfirmPopup* p) {
        const auto items = data->MerchantLineupInfoData.ItemList.value_or(std::vector<ItemInfo>{});
        if (items.empty()) {
          engine::Debug::LogError("Not item list : 0");
          return;
        }
        // A pack of several items is listed one per line. An item with Count 3 is written with its
        // count, and one with Count 1 by its name alone.
        if (items.size() > 1) {
          std::string text;
          for (const ItemInfo& item : items) {
            const std::string name = ItemInfoUtility::GetItemName(item.ItemType, item.ItemId);
            if (!text.empty()) text += "\n";
            text += item.Count > 1 ? Localization::Format(kProductTitleCountKey, name, item.Count) : name;
          }
          p->SetManyProduct(text);
        } else {
          p->SetOneProduct(items[0].ItemType, items[0].ItemId, items[0].Count);
        }
        p->SetPrice(price);
        p->SetVipDiscountView(vipPrice);
        // Nothing is bought until OK raises this event. The lambda holds the data pointer, so the
        // product stays alive while the popup is open, even if the list is rebuilt meanwhile.
        p->OnPurchaseEvent = [self, data] {
          if (self) self->MerchantBuyApi(data);
        };
        // The confirmation voice starts while the popup is being set up, just before it opens.
        if (self)
          self->UpdateCubismCharaActionAnim(self->MerchantCharacterId(), VoiceDefine::SysemPrefix::Dailyshop_03,
                                            self->MerchantCharacterId());
      });
  if (popup) popup->Open();
}

// Sends the purchase and, when the response arrives, updates the list, the model and the home
// screen's merchant data, then opens the completion popup.
void DailyShopScreenPresenter::MerchantBuyApi(std::shared_ptr<DailyShopProductCellData> data) {
  const auto* model = DailyModel();
  if (!model || !data) return;
  engine::Ref<DailyShopScreenPresenter> self = this;
  // The request names the product by the merchant's date and the SortId; the price is not sent.
  StartCoroutine(ShopApiClient::RequestMerchantBuyEnumerator(
      model->MerchantInfoData.Date, data->MerchantLineupInfoData.SortId, [self, data](const ResponseMerchantBuy& response) {
        if (!self) return;
        auto& list = self->_productListData;
        // Compares pointers, which works because the tapped cell hands back the very object held
        // in the list. Buying 2 from the list 2, 4, 1 gives 4, 1, 2.
        std::erase(list, data);
        // Both flags are set before the list is activated again, so the cell is already drawn as
        // sold out.
        data->IsSoldOut = true;
        data->IsRecommend = false;
        list.push_back(data);
        if (self->_dailyShopProductScrollPresenter) self->_dailyShopProductScrollPresenter->ActivateKeepingPosition(list);
        // The home screen and a later visit see the purchase.
        std::vector<MerchantLineupInfo> lineup;
        for (const auto& d : list) {
          // Has to come before the copy on the next line, so that the saved lineup carries the
          // updated entry.
          d->UpdateBoughtMerchantLineupInfo();
          lineup.push_back(d->MerchantLineupInfoData);
        }
        // The lineup is stored in its new order, with the bought product last. The presenter's
        // model and the service's data each get a copy, since they are separate objects.
        if (auto* model = self->DailyModel()) model->MerchantInfoData.LineupList = lineup;
        if (auto& merchant = ShopEntryServices::Get().merchantInfo)
          if (MerchantInfo* home = merchant()) home->LineupList = lineup;
        if (DailyShopScreenView* v = self->View()) v->SetInitView(self->IsMixer);
        std::vector<RewardInfo> presentBox;
        for (const RewardInfo& r : response.RewardList.value_or(std::vector<RewardInfo>{}))
          if (r.SendType == kDailyShopSendToPresentBox) presentBox.push_back(r);
        // The thank-you voice is passed as the closing action, so it plays after the popup has
        // gone.
        self->CreatePurchaseCompletePopup(presentBox, [self] {
          if (self)
            self->UpdateCubismCharaActionAnim(self->MerchantCharacterId(), VoiceDefine::SysemPrefix::Dailyshop_02,
                                              self->MerchantCharacterId());
        });
      }));
}

// With no present-box rewards this is the completion text alone. With rewards A and B the
// present-box text, a blank line, and A and B on lines of their own follow it.
std::string DailyShopScreenPresenter::PurchaseCompleteText(const std::vector<RewardInfo>& presentBoxRewards) {
  std::string text = Localization::Get(kCompleteKey);
  if (!presentBoxRewards.empty()) text += Localization::Get(kCompleteToPresentBoxKey) + "\n\n";
  for (const RewardInfo& r : presentBoxRewards) text += ItemInfoUtility::GetItemName(r.ItemType, r.ItemId) + "\n";
  return text;
}

// Calls ended once the popup is destroyed, or at once if no popup could be created, so the step
// that follows is not lost.
void DailyShopScreenPresenter::CreatePurchaseCompletePopup(const std::vector<RewardInfo>& presentBoxRewards,
                                                           std::function<void()> ended) {
  const std::string text = PurchaseCompleteText(presentBoxRewards);
  auto* popup = LudraPopupManager::CreateOncePopup<Popups::LudraScrollPopup>(
      Popups::LudraScrollPopup::PrefabPath, [text, ended](Popups::LudraScrollPopup* p) {
        p->SetTitleText(Localization::Get(kCompleteTitleKey));
        p->SetText(text);
        p->SetDepthPriority(DepthPriority::Front);
        p->SetDestroyedAction(ended);
      });
  if (popup)
    popup->Open();
  else
    Zel::Common::SafeCall(ended);
}

void DailyShopScreenPresenter::ShowProductAction() {
  // Back to Top, so the next tap on the mixer button takes the fading path and the header's back
  // event no longer counts the tab as being in Recycle.
  if (_dailyShopMixerView) _dailyShopMixerView->CurrentState = DailyShopMixerView::State::Top;
  _tutorialNo = kMerchantTutorial;
  if (DailyShopScreenView* v = View()) v->ShowProduct();
}

void DailyShopScreenPresenter::ShowMixerAction(const std::string&) {
  // Just the tutorial number and the visible root change here; the callers fill the mixer's list
  // and so move its state.
  _tutorialNo = kMixerTutorial;
  if (DailyShopScreenView* v = View()) v->ShowMixer();
}

// Shows the buttons that have a use and sets their actions. The product button is there to return
// from the mixer, so it appears as soon as recycling or selling is possible; with selling alone,
// the mixer button stays hidden.
void DailyShopScreenPresenter::SetEvent() {
  DailyShopScreenView* v = View();
  if (!v || !_dailyShopMixerView) return;
  const bool canRecycle = _dailyShopMixerView->CanRecycle();
  const bool canSell = DailyShopMixerView::CanSell();
  DailyShopShowButton(v->_productButton, canRecycle || canSell);
  DailyShopShowButton(v->_mixerButton, canRecycle);
  DailyShopShowButton(v->_materialSellButton, canSell);
  // Old listeners may remain on the buttons here, but all three have just been hidden.
  if (!canRecycle && !canSell) return;
  engine::Ref<DailyShopScreenPresenter> self = this;
  // Each move-in sets the actions again: they replace the former ones, so a second bring-in of
  // the tab does not run them twice.
  DailyShopReplaceClick(v->_mixerButton, [self] {
    TutorialStateHelper::ExecutePersonalTutorial(kMixerTutorial, [self] {
      // The tutorial may call back much later, so the screen and its mixer are checked again and
      // not taken from before the tap.
      if (!self || !self->_dailyShopMixerView) return;
      self->ShowMixerAction(std::string());
      engine::Ref<DailyShopMixerView> mixer = self->_dailyShopMixerView;
      // Already on the recycle list: it is refilled in place. From another state the change goes
      // through CanvasFade.
      if (mixer->CurrentState == DailyShopMixerView::State::Recycle) {
        mixer->SetMixerList();
        return;
      }
      mixer->CanvasFade([mixer] {
        if (mixer) mixer->SetMixerList();
      });
    });
  });
  // The same path as the mixer button, but it ends in the material sell list and skips the fade
  // when the state is already Sell.
  DailyShopReplaceClick(v->_materialSellButton, [self] {
    TutorialStateHelper::ExecutePersonalTutorial(kMixerTutorial, [self] {
      if (!self || !self->_dailyShopMixerView) return;
      self->ShowMixerAction(std::string());
      engine::Ref<DailyShopMixerView> mixer = self->_dailyShopMixerView;
      if (mixer->CurrentState == DailyShopMixerView::State::Sell) {
        mixer->SetMaterialSellList();
        return;
      }
      mixer->CanvasFade([mixer] {
        if (mixer) mixer->SetMaterialSellList();
      });
    });
  });
  DailyShopReplaceClick(v->_productButton, [self] {
    if (self) self->ShowProductAction();
  });
  // The mixer has no access to the merchant's motions, so the presenter lends it these two
  // actions. They use the same voices as a product purchase: 02 for the result and 03 for the
  // confirmation.
  _dailyShopMixerView->ResultCubismAction = [self] {
    if (self)
      self->UpdateCubismCharaActionAnim(self->MerchantCharacterId(), VoiceDefine::SysemPrefix::Dailyshop_02,
                                        self->MerchantCharacterId());
  };
  _dailyShopMixerView->ConfirmationCubismAction = [self] {
    if (self)
      self->UpdateCubismCharaActionAnim(self->MerchantCharacterId(), VoiceDefine::SysemPrefix::Dailyshop_03,
                                        self->MerchantCharacterId());
  };
}

// ---- the tab's layout ----

DailyShopScreenPresenter* BuildDailyShopTab(engine::GameObject* g) {
  using namespace PopupLayout;
  // Presenter and view sit on the same game object, and the presenter is linked to its view by
  // hand because no prefab does it.
  auto* tab = g->AddComponent<DailyShopScreenPresenter>();
  auto* view = g->AddComponent<DailyShopScreenView>();
  tab->_view = view;
  engine::GameObject* products = MakeRect("ProductRoot", g->transform(), {}, {1920, 920});
  view->_productRoot = products->AddComponent<engine::CanvasGroup>();
  auto parts = ScrollView::BeginScrollListTemplate<DailyShopProductScrollViewCell>(
      MakeRect("ProductList", products->transform(), {0, 40}, {kDailyProductListWidth, kDailyProductCellHeight}),
      DailyShopProductScrollViewCell::kCellName, {kDailyProductCellWidth, kDailyProductCellHeight});
  auto* scroll = ScrollView::EndScrollListTemplate<DailyShopProductScrollView>(parts, true);
  tab->_dailyShopProductScrollPresenter = products->AddComponent<DailyShopProductScrollPresenter>();
  // The presenter forwards its calls to this scroll view and ignores them while it is null.
  tab->_dailyShopProductScrollPresenter->ScrollView = scroll;
  view->_changeProductTime = MakeText("ChangeProductTime", products->transform(), {600, 380}, {300, 40});
  engine::GameObject* mixerRoot = MakeRect("MixerRoot", g->transform(), {}, {1920, 920});
  view->_mixerRoot = mixerRoot->AddComponent<engine::CanvasGroup>();
  // The title and the three buttons live here, apart from the product and mixer roots, so they
  // stay visible while those two fade into each other.
  engine::GameObject* front = MakeRect("FrontRoot", g->transform(), {}, {1920, 920});
  view->_frontRoot = front->AddComponent<engine::CanvasGroup>();
  view->_title = MakeText("Title", front->transform(), {-700, 380}, {300, 40});
  // The buttons stand 90 apart (200, 110, 20) and are 70 high, which leaves gaps of 20. They are
  // built inactive and wait for SetEvent to show them.
  auto button = [&](const char* name, float y) {
    engine::GameObject* b = MakeRect(name, front->transform(), {860, y}, {160, 70});
    b->AddComponent<engine::Image>();
    auto* tint = b->AddComponent<LudraColorTintButton>();
    b->SetActive(false);
    return tint;
  };
  view->_productButton = button("ProductButton", 200);
  view->_mixerButton = button("MixerButton", 110);
  view->_materialSellButton = button("MaterialSellButton", 20);
  // Needs both roots assigned, as it skips a null one. The tab then stays blank until SetInitView
  // is called.
  view->HideRoots();

  // Fills the mixer root, which is empty until now. The front root is passed along, so it has to
  // exist before this call.
  tab->_dailyShopMixerView = BuildDailyShopMixerView(mixerRoot->transform(), view->_frontRoot.get());
  return tab;
}

}  // namespace Ludra
