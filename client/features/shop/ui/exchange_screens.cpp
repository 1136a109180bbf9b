/*
 * Runs the shop's exchange tab: a list of open exchanges, the item list of the one tapped, and a
 * popup that asks how many to take. The tab hands the chosen exchange and its event ids to the
 * item list's presenter, which requests the player's records, builds the cells and fades them in.
 * Confirming the popup sends the exchange, shows the reward, plays the follow-ups and loads the
 * list again. The tab and the list refer to each other, and the active state of the list's object
 * is what tells the tab that the list is shown. Steps and callbacks that may outlast their owner
 * hold an engine::Ref and test it before going on.
 */
#include "client/features/shop/ui/exchange_screens.h"

#include "client/core/log/localization.h"
#include "client/core/native/string_utility.h"
#include "client/core/log/debug_log.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/player_manager.h"
#include "client/features/shop/ui/mixer_popups.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/features/shop/rules/shop_rules.h"
#include "client/portraits/portrait_character.h"
#include "client/portraits/portrait_character_manager.h"
#include "client/protocol/clients/exchange_api_clients.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/background_manager.h"
#include "client/screens/parallel_steps.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/shop_entry.h"
#include "client/screens/ui_root_manager.h"
#include "client/resources/files/download_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "client/screens/common/items/item_info_utility.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "client/ui/framework/scroll/scroll_list_template.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/random.h"

namespace Ludra {

namespace {

// The parts inside the cells are 10 lower than this, 160 and 120, partly written as plain numbers
// in the layout below, so a new height has to be carried over there too.
constexpr float kExchangeTopCellHeight = 170.0f, kExchangeItemCellHeight = 130.0f;

// Text parts are optional in a layout; a missing one is skipped.
void ExchangeText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// Switched on before a screen change and off in its end callback. A path that switches it on must
// also switch it off, including the paths that find no transition manager.
void ExchangeModal(bool on) {
  if (LudraModalManager::Exist()) LudraModalManager::Instance()->SetActiveModal(ExtensionModalType::TransitionScreen, on);
}

void ExchangeStopVoices() {
  if (auto* sound = LudraSoundManager::Instance()) sound->StopAllVoice();
}

// The navigator of the exchange tab and of its item list: character 11 at the exchange position.
NavigatorTalkData ExchangeNavigatorTalk() {
  CubismCharacterPlacement character;
  character.CharacterId = 11;
  character.VariationId = 1;
  character.CubismCharacterPosition = {ShopLayoutPositions::ExchangeScreenCubismCharacterPosition.x,
                                       ShopLayoutPositions::ExchangeScreenCubismCharacterPosition.y};
  return NavigatorTalkData(character, NavigatorMotionIdSet(1, -1, -1, false), CharacterBalloonData{}, CubismMotionSet(1, -1, -1));
}

LudraColorTintButton* ExchangeButtonOn(engine::GameObject* g) {
  g->AddComponent<engine::Image>();
  return g->AddComponent<LudraColorTintButton>();
}

}  // namespace

// ---- the cells ----

void ExchangeTopScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  // References to parts of the cloned object go through the map. A new reference field needs its
  // line here as well, or a clone would keep pointing at the template's part.
  Base::RemapReferences(map);
  map.Remap(button);
  for (auto* t : {&exchangeNameText, &timeText, &exchangeItemCountText}) map.Remap(*t);
  map.Remap(backgroundImage);
  map.Remap(exchangeItemImage);
}

std::string ExchangeTopScrollViewCell::TimeLimitText(const Zel::Common::DateTime& end) {
  // Month, day, hour and minute are passed in this order for the localized text; the year is not
  // shown. The item list's header uses the same function, so both screens word the end alike.
  return Localization::Format(kTimeLimitKey, end.Month(), end.Day(), end.Hour(), end.Minute());
}

void ExchangeTopScrollViewCell::SetActiveCell(bool isActive) {
  Base::SetActiveCell(isActive);
  // Drops the id that SetupData appended, so that an idle cell is not found under the name of an
  // exchange it no longer shows.
  if (!isActive) gameObject()->SetName(kCellName);
}

void ExchangeTopScrollViewCell::SetupData(const std::shared_ptr<ExchangeTopScrollViewCellData>& data) {
  Base::SetupData(data);
  _data = data;
  // A cell without data keeps its former texts and listener; only the stored data is cleared.
  if (!_data) return;
  gameObject()->SetName(kCellName + std::to_string(_data->MasterMedalExchangeModel.MedalExchangeId()));
  const MedalExchangeModel& m = _data->MasterMedalExchangeModel;
  ExchangeText(exchangeNameText, m.Name());
  ExchangeText(timeText, TimeLimitText(m.EndDate()));
  ExchangeText(exchangeItemCountText, std::to_string(m.ExchangeItemCount()));
  if (exchangeItemImage) exchangeItemImage->LoadAsset(ResourcePathUtility::GetExchangeItemImage(m.MedalId()));
  if (backgroundImage) backgroundImage->LoadAsset(ResourcePathUtility::GetExchangeBgImage(m.BgId()));
  if (button) {
    // A cell can be set up more than once, and without this a tap would call the listener once for
    // each setup.
    button->onClick.RemoveAllListeners();
    engine::Ref<ExchangeTopScrollViewCell> self = this;
    button->AddClickListener([self] {
      // The listener is looked up at the tap, not at setup, so it may be set or replaced after the
      // cell was filled.
      if (self && self->OnButtonClickedListener) self->OnButtonClickedListener(self.get());
    });
  }
}

void ExchangeItemListScrollViewCell::RemapReferences(const engine::CloneMap& map) {
  Base::RemapReferences(map);
  map.Remap(button);
  for (auto* t : {&itemNameText, &itemDetailText, &itemCountText, &remainCountText, &remainCountMaxText, &overlayText})
    map.Remap(*t);
  map.Remap(exchangeItemImage);
  for (auto* g : {&soldoutImage, &grayoutImage, &remainCountRootObj}) map.Remap(*g);
}

void ExchangeItemListScrollViewCell::GrayOut() {
  // May run twice for one cell, once for a sold-out or expired item and once for the overlay; the
  // second run changes nothing.
  if (grayoutImage) grayoutImage->SetActive(true);
  if (button) button->SetInteractable(false);
}

void ExchangeItemListScrollViewCell::SetActiveCell(bool isActive) {
  Base::SetActiveCell(isActive);
  if (!isActive) gameObject()->SetName(kCellName);
}

void ExchangeItemListScrollViewCell::SetupData(const std::shared_ptr<ExchangeItemListScrollViewCellData>& data) {
  Base::SetupData(data);
  _data = data;
  if (_data) gameObject()->SetName(kCellName + std::to_string(_data->MasterMedalExchangeLineupModel.MedalExchangeLineupId()));
  // The states that only some items have are reset first, because the cell may have shown another
  // item before. Without this a gray or sold-out look would carry over.
  if (grayoutImage) grayoutImage->SetActive(false);
  if (button) button->SetInteractable(true);
  if (soldoutImage) soldoutImage->SetActive(false);
  if (remainCountRootObj) remainCountRootObj->SetActive(false);
  if (overlayText) overlayText->gameObject()->SetActive(false);
  if (!_data) return;
  const MedalExchangeLineupModel& lineup = _data->MasterMedalExchangeLineupModel;
  ExchangeText(itemNameText, lineup.ItemName());
  ExchangeText(itemDetailText, lineup.ItemDescription());
  ExchangeText(itemCountText, std::to_string(lineup.NeedCount()));
  // The colour is the sole sign of too few medals here: the button stays active, and the tap then
  // opens the popup that explains the shortage.
  if (itemCountText) itemCountText->SetColor(lineup.IsExchangeable() ? kHeldColor : kShortColor);
  if (exchangeItemImage && lineup.MedalExchange())
    exchangeItemImage->LoadAsset(ResourcePathUtility::GetExchangeItemImage(lineup.MedalExchange()->MedalId()));
  // Without a limit the remaining count would come out as 0 or below, for example -4 after four
  // exchanges, so the whole block stays hidden.
  if (_data->HasLimitCount()) {
    if (remainCountRootObj) remainCountRootObj->SetActive(true);
    ExchangeText(remainCountText, std::to_string(_data->RemainCount()));
    ExchangeText(remainCountMaxText, std::to_string(_data->LimitCount()));
    if (soldoutImage) soldoutImage->SetActive(_data->IsSoldout());
  }
  // Covers sold-out and expired items. A held achievement or a unit at its maximum is not part of
  // CanExchange, so those are grayed out with their overlay below.
  if (!_data->CanExchange()) GrayOut();
  // At most one overlay applies, as an item is either an achievement or a unit; null means that
  // there is nothing to say.
  const char* overlay = lineup.IsGotAchievement()                                   ? kGotAchievementKey
                        : lineup.IsRewardTypeUnit() && !lineup.IsExchangeableUnit() ? kDisableCharacterKey
                                                                                    : nullptr;
  if (overlay) {
    GrayOut();
    if (overlayText) {
      overlayText->gameObject()->SetActive(true);
      overlayText->SetText(Localization::Get(overlay));
    }
  }
  if (button) {
    // As in the top list's cells, the former listener goes first so that one tap counts once.
    button->onClick.RemoveAllListeners();
    engine::Ref<ExchangeItemListScrollViewCell> self = this;
    button->AddClickListener([self] {
      if (self && self->OnButtonClickedListener) self->OnButtonClickedListener(self.get());
    });
  }
}

// ---- the item list ----

void ExchangeItemListScreenPresenter::RemapReferences(const engine::CloneMap& map) {
  LudraScreenPresenter::RemapReferences(map);
  // The tab and its list point at each other, so both ends are remapped; otherwise a cloned list
  // would return to the template's tab.
  map.Remap(exchangeTopScreenPresenter);
}

void ExchangeItemListScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(ScrollView);
  for (auto* t : {&itemcountText, &exchangeNameText, &timeText}) map.Remap(*t);
  map.Remap(exchangeItemImage);
  map.Remap(listCanvsGroup);
  map.Remap(frameBackgroundView);
}

void ExchangeItemListScreenView::OnEnable() {
  LudraScreenView::OnEnable();
  // The list starts unseen on each activation and is brought in by ShowEnumerator, after the frame
  // has opened.
  SetListAlpha(0.0f);
}

void ExchangeItemListScreenView::OnDestroy() {
  // The fade works on the view's canvas group, so it is ended before the view goes.
  if (_listFade.IsActive()) _listFade.Kill();
  LudraScreenView::OnDestroy();
}

void ExchangeItemListScreenView::SetListAlpha(float alpha) {
  // A fade still running would overwrite the new value at its next step.
  if (_listFade.IsActive()) _listFade.Kill();
  if (listCanvsGroup) listCanvsGroup->SetAlpha(alpha);
}

// Works in two stages, the frame first and then the list's opacity, so that the items do not
// appear outside a frame that is still opening. A layout without a frame goes straight to the
// fade.
engine::Steps ExchangeItemListScreenView::ShowEnumerator() {
  gameObject()->SetActive(true);
  if (FrameBackgroundView* frame = frameBackgroundView.get()) {
    engine::Steps open = frame->ShowEnumerator();
    co_yield open;
  }
  if (!listCanvsGroup) co_return;
  SetListAlpha(0.0f);
  // Kept in a member so that SetListAlpha and OnDestroy can end it from outside.
  _listFade = engine::tween::Fade(listCanvsGroup.get(), 1.0f, fadeSpeed).SetTarget(this);
  engine::tween::Tween fade = _listFade;
  // The wait ends when the fade is finished or killed, so cutting the fade short does not leave
  // this step hanging.
  engine::WaitUntil faded{[fade] { return !fade.IsActive(); }};
  co_yield faded;
}

engine::Steps ExchangeItemListScreenView::HideEnumerator() {
  if (FrameBackgroundView* frame = frameBackgroundView.get()) {
    engine::Steps close = frame->HideEnumerator();
    co_yield close;
  }
  // Comes last, because the frame's closing would not be seen on an inactive object.
  gameObject()->SetActive(false);
}

// SetData can be called before the screen has its model. The data then goes into a pending one,
// which OnPrepareInEnumerator moves over when the real model exists.
ExchangeItemListScreenModel& ExchangeItemListScreenPresenter::EarlyModel() {
  if (auto* m = ListModel()) return *m;
  if (!_pending) _pending.emplace();
  return *_pending;
}

void ExchangeItemListScreenPresenter::SetData(const MedalExchangeModel& exchange, int32_t eventId, int32_t adventId) {
  auto& m = EarlyModel();
  // The exchange is copied, so the item list does not depend on the cell or the top list it came
  // from.
  m.MasterMedalExchangeModel = exchange;
  m.SetEventId(eventId);
  m.SetAdventId(adventId);
}

// Told apart from the other overload by its number of ids: two are event and advent, one is raid.
void ExchangeItemListScreenPresenter::SetData(const MedalExchangeModel& exchange, int32_t raidId) {
  auto& m = EarlyModel();
  m.MasterMedalExchangeModel = exchange;
  m.SetRaidId(raidId);
}

engine::Steps ExchangeItemListScreenPresenter::OnPrepareInEnumerator() {
  // Done before the base's preparation, so that the steps after it already find the chosen
  // exchange in the model. The pending model is cleared so that it is not applied a second time.
  if (_pending && ListModel()) {
    *ListModel() = std::move(*_pending);
    _pending.reset();
  }
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
  auto* m = ListModel();
  // Without an exchange the header keeps what it showed before.
  if (!m || !m->MasterMedalExchangeModel) co_return;
  const MedalExchangeModel& exchange = *m->MasterMedalExchangeModel;
  ExchangeItemListScreenView* v = View();
  if (!v) co_return;
  // The header is filled here from the player's data and the master row; the lineup records are
  // requested later, in OnInEnumerator.
  ExchangeText(v->itemcountText, std::to_string(exchange.ExchangeItemCount()));
  ExchangeText(v->exchangeNameText, exchange.Name());
  ExchangeText(v->timeText, ExchangeTopScrollViewCell::TimeLimitText(exchange.EndDate()));
  if (v->exchangeItemImage) v->exchangeItemImage->LoadAsset(ResourcePathUtility::GetExchangeItemImage(exchange.MedalId()));
}

engine::Steps ExchangeItemListScreenPresenter::OnInitialize() {
  // Brought in again while its last hide still runs: that hide must not take the new stay down.
  if (_hide.IsRunning()) StopCoroutine(_hide);
  _hide = {};
  // Cleared together with the stopped hide, or the next OnDisable would take the list for one that
  // is still closing and switch it off.
  _hiding = false;
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  if (ExchangeItemListScreenView* v = View(); v && v->frameBackgroundView) v->frameBackgroundView->Initialize();
}

void ExchangeItemListScreenPresenter::OnDisable() {
  // A hide cut short (the tab left while the frame closed) still ends with the list gone, so the
  // tab's next visit does not find its list shown.
  if (_hiding) {
    // Cleared before the object is switched off, so that a further OnDisable has nothing left to
    // finish.
    _hiding = false;
    gameObject()->SetActive(false);
  }
  LudraScreenPresenter::OnDisable();
}

engine::Steps ExchangeItemListScreenPresenter::OnInEnumerator() {
  // The lineup's voices move the navigator: the list comes in once the character is there.
  engine::WaitUntil character{[this] { return !HasNavigatorData() || GetCubismCharacterManagePresenter() != nullptr; }};
  co_yield character;
  ExchangeItemListScreenView* v = View();
  // The cells are filled in during the steps below, before the frame opens; transparent, they are
  // not seen early.
  if (v) v->SetListAlpha(0.0f);
  std::vector<TimedSteps> parts;
  parts.push_back({0, LudraScreenPresenter::OnInEnumerator()});
  // The records are requested alongside the base's entry and not after it, so the screen waits for
  // the slower of the two and not for their sum.
  parts.push_back({0, UpdateLineupCellListEnumerator(false)});
  engine::Steps both = RunParallel(this, std::move(parts));
  co_yield both;
  if (!v) co_return;
  // Shown only after both parts are through, when the cells are in place.
  engine::Steps show = v->ShowEnumerator();
  co_yield show;
}

engine::Steps ExchangeItemListScreenPresenter::OnOutEnumerator() {
  std::vector<TimedSteps> parts;
  parts.push_back({0, LudraScreenPresenter::OnOutEnumerator()});
  // The frame closes while the base leaves. The view's part ends by switching the object off, so
  // nothing has to be hidden afterwards.
  if (ExchangeItemListScreenView* v = View()) parts.push_back({0, v->HideEnumerator()});
  engine::Steps all = RunParallel(this, std::move(parts));
  co_yield all;
}

std::optional<NavigatorTalkData> ExchangeItemListScreenPresenter::GetCubismCharacterInitialParametor() {
  return ExchangeNavigatorTalk();
}

// Fetches the player's exchange counts, rebuilds the cells from them and shows them. Entering the
// screen, closing the expiry popup and finishing an exchange all go through here, so order,
// sold-out state and remaining counts are worked out in one place.
engine::Steps ExchangeItemListScreenPresenter::UpdateLineupCellListEnumerator(bool keepScrollPosition) {
  auto* m = ListModel();
  // Nothing is requested before an exchange is chosen.
  if (!m || !m->MasterMedalExchangeModel) co_return;
  engine::Ref<ExchangeItemListScreenPresenter> self = this;
  engine::Steps request = MedalExchangeApi::RequestMedalExchangelineupEnumerator(
      m->MasterMedalExchangeModel->MedalExchangeId(), [self](const ResponseMedalExchangelineup& response) {
        if (auto* model = self ? self->ListModel() : nullptr)
          model->MedalExchangeLineupList = response.MedalExchangeLineupList.value_or(std::vector<MedalExchangelineupInfo>{});
      });
  co_yield request;
  // The presenter may have gone while the request ran; nothing of it may be touched before this
  // test.
  if (!self) co_return;
  m = ListModel();
  // The cells are made anew instead of being changed, since one exchange can move an item from the
  // available group to the unavailable one.
  _cells = ExchangeItemListScrollViewCellData::CreateExchangeItemListScrollViewCellData(*m->MasterMedalExchangeModel,
                                                                                        m->MedalExchangeLineupList);
  ExchangeItemListScreenView* v = View();
  if (!v || !v->ScrollView) co_return;
  // After an exchange the list stays where the player had scrolled it.
  const float position = v->ScrollView->verticalNormalizedPosition();
  // Refills the list, which is why the position was read before this call and is set again after
  // it.
  ShowCells();
  if (keepScrollPosition) v->ScrollView->SetVerticalNormalizedPosition(position);
}

void ExchangeItemListScreenPresenter::ShowCells() {
  ExchangeItemListScreenView* v = View();
  if (!v || !v->ScrollView) return;
  engine::Ref<ExchangeItemListScreenPresenter> self = this;
  // An assignment replaces the former listener, so showing the cells repeatedly does not multiply
  // the taps.
  v->ScrollView->OnAnyCellButtonClickedListener = [self](ExchangeItemListScrollViewCell* c) {
    if (self) self->OnAnyCellButtonClicked(c);
  };
  v->ScrollView->Activate(_cells);
}

// Looks through the cells on display, not through the whole lineup, so an item that has no cell at
// the moment gives null.
ExchangeItemListScrollViewCell* ExchangeItemListScreenPresenter::CellOf(int32_t lineupId) const {
  ExchangeItemListScreenView* v = View();
  if (!v || !v->ScrollView) return nullptr;
  for (auto* c : v->ScrollView->ShownCells())
    if (c->Data() && c->Data()->MasterMedalExchangeLineupModel.MedalExchangeLineupId() == lineupId) return c;
  return nullptr;
}

// The checks run from shortage through expiry to the count popup, and the first that applies ends
// the tap. Sold-out items and units at their maximum are not tested here, since SetupData has made
// their buttons inactive.
void ExchangeItemListScreenPresenter::OnAnyCellButtonClicked(ExchangeItemListScrollViewCell* cell) {
  if (!cell || !cell->Data()) return;
  const auto* m = ListModel();
  if (!m || !m->MasterMedalExchangeModel) return;
  const MedalExchangeModel& exchange = *m->MasterMedalExchangeModel;
  // A shared copy, because the list may be rebuilt or the cell given another item while the popup
  // is open; the lineup reference below stays valid through it.
  const auto data = cell->Data();
  const MedalExchangeLineupModel& lineup = data->MasterMedalExchangeLineupModel;
  engine::Ref<ExchangeItemListScreenPresenter> self = this;
  // One exchange must be affordable: 30 medals against a need of 31 ends here, 30 against 30 goes
  // on.
  if (exchange.ExchangeItemCount() < lineup.NeedCount()) {
    // Formatted now and captured as plain text, so that the popup does not refer back to the
    // model.
    const std::string text = Localization::Format(kShortageKey, exchange.ExchangeItemName());
    auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([text](Popups::LudraSimplePopup* p) {
      p->SetTitleText(Localization::Get(kDisableTitleKey));
      p->SetText(text);
    });
    if (popup) popup->Open();
    return;
  }
  // The cell was grayed out by the clock at its setup, so an item can expire while its button is
  // still active. The date is tested again at the tap, and closing the popup loads the list
  // afresh, from its top.
  if (lineup.IsRewardLimitedTimeExpired()) {
    auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([self](Popups::LudraSimplePopup* p) {
      p->SetTitleText(Localization::Get(kDisableTitleKey));
      p->SetText(Localization::Get(kExpiredKey));
      p->SetDestroyedAction([self] {
        if (self) self->StartCoroutine(self->UpdateLineupCellListEnumerator(false));
      });
    });
    if (popup) popup->Open();
    return;
  }
  const int32_t lineupId = lineup.MedalExchangeLineupId();
  const CubismMotionSet start(2, -1, -1), end(1, -1, -1);
  PlayCubismCharacterVoice(start, end, VoiceDefine::SysemPrefix::Shop,
                           engine::Random::Range(ShopLayoutPositions::ShopItemClickVoiceSuffixRangeMin,
                                                 ShopLayoutPositions::ShopItemClickVoiceSuffixRangeMax));
  auto* popup = LudraPopupManager::CreateOncePopup<ExchangeItemChangePopup>(
      ExchangeItemChangePopup::PrefabPath, [self, data, lineupId](ExchangeItemChangePopup* p) {
        // Computes the limits that the confirm handler reads later to tell whether the item is
        // used up.
        p->Initialize(data->MasterMedalExchangeLineupModel, data->MedalExchangelineupInfoModel);
        p->SetExchangeAction([self, lineupId](int32_t count, bool soldOut) {
          // Started on the presenter and not on the popup, because the popup closes itself before
          // it calls this action.
          if (self) self->StartCoroutine(self->ExchangeDecideEnumerator(lineupId, count, soldOut));
        });
      });
  if (popup) popup->Open();
}

// A reward's send type when it went to the present box.
constexpr int32_t kExchangeSendTypePresentBox = 1;

// Carries one confirmed exchange to its end, strictly in order: request, reward popup, follow-ups
// for characters, voice, download for a new unit, list refresh. The presenter is tested again
// after the waits, as the player may have left in between.
engine::Steps ExchangeItemListScreenPresenter::ExchangeDecideEnumerator(int32_t lineupId, int32_t count, bool soldOut) {
  engine::Ref<ExchangeItemListScreenPresenter> self = this;
  // Shared with the callback, so that a late answer has somewhere to go even if this step has
  // ended. It stays empty when the request brings no answer, and the exchange then ends without a
  // popup or a refresh.
  auto answer = std::make_shared<std::optional<ResponseMedalExchange>>();
  engine::Steps request = MedalExchangeApi::RequestMedalExchangeEnumerator(
      lineupId, count, [answer](const ResponseMedalExchange& r) { *answer = r; });
  co_yield request;
  if (!self || !*answer) co_return;
  const ResponseMedalExchange& got = **answer;
  if (const auto* m = ListModel(); m && m->MasterMedalExchangeModel && View())
    ExchangeText(View()->itemcountText, std::to_string(m->MasterMedalExchangeModel->ExchangeItemCount()));

  // What was received, until its popup is gone.
  const RewardInfoModel reward = got.RewardInfo ? RewardInfoModel(*got.RewardInfo) : RewardInfoModel();
  // Set by the popup when it is destroyed, or at once when no popup service is installed; the wait
  // below would otherwise have no end in that case.
  auto shown = std::make_shared<bool>(false);
  if (auto& open = RewardPopupServices::Open()) {
    RewardPopupServices::Request r;
    r.title = Localization::Get(kItemExchangeTitleKey);
    r.item = reward;
    r.text = Localization::Format(kItemExchangeTextKey, ItemInfoUtility::GetItemName(reward.ItemType, reward.ItemId));
    r.sentToPresentBox = reward.SendType == kExchangeSendTypePresentBox;
    r.destroyed = [shown] { *shown = true; };
    open(std::move(r));
  } else {
    Zel::Common::DebugLog::LogError("ExchangeItemList: no reward popup is installed; the received item is not shown");
    *shown = true;
  }
  engine::WaitUntil popupGone{[shown] { return *shown; }};
  co_yield popupGone;
  if (!self) co_return;

  // The follow-ups of new characters and their growth.
  if (auto& after = RewardPopupServices::AfterProcess()) {
    // The queue is a local of this step, so the step must not go on before the queue reports its
    // end; leaving the block earlier would destroy it while its commands play.
    PopupCommandQueue queue(this);
    // Lists missing from the answer are passed as empty ones.
    after(queue, got.AddCharacterIdList.value_or(std::vector<int32_t>{}),
          got.UpOverDriveLevelList.value_or(std::vector<UpOverDriveLevelInfo>{}),
          got.OverDriveLevelOverUnitIdList.value_or(std::vector<int32_t>{}), got.UpLuckList.value_or(std::vector<UpLuckInfo>{}),
          got.GetUnitLimitBreakCrystalList.value_or(std::vector<GetUnitLimitBreakCrystalInfo>{}), std::string());
    auto played = std::make_shared<bool>(false);
    queue.Play([played](bool) { *played = true; });
    engine::WaitUntil queueDone{[played] { return *played; }};
    co_yield queueDone;
    if (!self) co_return;
  }

  const CubismMotionSet start(2, -1, -1), end(1, -1, -1);
  PlayCubismCharacterVoice(start, end, VoiceDefine::SysemPrefix::Shop,
                           engine::Random::Range(ShopLayoutPositions::ShopItemPurchaseVoiceSuffixRangeMin,
                                                 ShopLayoutPositions::ShopItemPurchaseVoiceSuffixRangeMax));
  // A unit received brings its character's voices.
  if (reward.ItemType == static_cast<int32_t>(ItemType::Unit))
    if (auto unit = MasterUnitAccessor::GetUnit(reward.ItemId)) {
      // The list refresh waits for this download. A unit without a master row has no voice keys to
      // ask for and skips it.
      engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(
          SoundAssetNaming::GetVoiceTypeAssetKeyList(unit->character_id, unit->voice_type), [](int32_t) {});
      co_yield download;
      if (!self) co_return;
    }
  // An exchange that used up the entry starts the list from its top again.
  engine::Steps refresh = UpdateLineupCellListEnumerator(!soldOut);
  co_yield refresh;
}

// Closes the list and brings the tab's top list back. It reports the press as handled on all its
// paths, so the tab does not also leave for another screen.
bool ExchangeItemListScreenPresenter::HeaderBackEvent() {
  if (UIRootManager::Exist()) UIRootManager::Instance()->DisplayFooterMenu(false);
  // The frame closes and the view's object goes inactive at its end.
  ExchangeItemListScreenView* v = View();
  // The closing needs an object that is active together with its parents to run on; otherwise the
  // list is switched off without it.
  if (v && gameObject()->activeInHierarchy()) {
    // Two closings at once would both end by switching the object off, the older one perhaps after
    // the list was opened again.
    if (_hide.IsRunning()) StopCoroutine(_hide);
    // Set before the closing starts, so that OnDisable can finish it if the tab is left midway.
    _hiding = true;
    _hide = StartCoroutine(v->HideEnumerator());
  } else {
    gameObject()->SetActive(false);
  }
  ExchangeModal(true);
  ExchangeTopScreenPresenter* top = exchangeTopScreenPresenter.get();
  if (!top || !LudraTransitionScreenManager::Exist()) {
    // No screen change will run, so no end callback will switch the modal off.
    ExchangeModal(false);
    return true;
  }
  // No data is passed to the tab, since its model still holds the ids it had; OnBackScreen, by
  // contrast, hands them back.
  LudraTransitionScreenManager::Instance()->InScreenChange<ExchangeTopScreenPresenter>(top, nullptr,
                                                                                       [] { ExchangeModal(false); });
  return true;
}

void ExchangeItemListScreenPresenter::OnBackScreen() {
  ExchangeTopScreenPresenter* top = exchangeTopScreenPresenter.get();
  const auto* m = ListModel();
  if (!top || !m || !LudraTransitionScreenManager::Exist()) return;
  // Copied out, because the callback runs later and must not depend on this screen's model.
  const int32_t eventId = m->EventId, adventId = m->AdventId, raidId = m->RaidId;
  engine::Ref<ExchangeItemListScreenPresenter> self = this;
  LudraTransitionScreenManager::Instance()->InScreenChange<ExchangeTopScreenPresenter>(
      top,
      [eventId, adventId, raidId](ExchangeTopScreenPresenter* t) {
        auto* tm = t ? t->TopModel() : nullptr;
        if (!tm) return;
        // A raid id takes precedence over the event and advent ids, the same choice the tab makes
        // when it opens the list.
        if (raidId != 0) {
          tm->SetRaidId(raidId);
        } else {
          tm->SetEventId(eventId);
          tm->SetAdventId(adventId);
        }
      },
      [self] {
        // The list goes only when the change is over, so it stays visible until the top list has
        // come in.
        if (self) self->gameObject()->SetActive(false);
      });
}

// ---- the count popup ----

void ExchangeItemChangePopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  for (auto* b : {&okBtn, &plusBtn, &minusBtn}) map.Remap(*b);
  for (auto* t : {&pupupDescriptionText, &exchangeCountText, &remainCountText, &haveValueCountText, &consumedValueCountText,
                  &unitPossessedText, &haveExchangeItemCountText, &unitOverdriveLvMaxWarnText})
    map.Remap(*t);
  map.Remap(iconRootTransform);
  map.Remap(iconImage);
  for (auto* g : {&unitPossessedInfoRoot, &itemPossessedInfoRoot, &remainCountTextRootObj}) map.Remap(*g);
  map.Remap(topPartsTransform);
}

void ExchangeItemChangePopup::OnAwake() {
  LudraPopupBase::OnAwake();
  // The laid-out position is remembered before UpdateView first moves the icon, since UpdateView
  // returns to it when there is a limit.
  if (iconRootTransform) iconRootPosition = iconRootTransform->localPosition();
  SetUnitOverdriveLvMaxWarnTextActive(false);
}

void ExchangeItemChangePopup::SetUnitOverdriveLvMaxWarnTextActive(bool active) {
  if (unitOverdriveLvMaxWarnText) unitOverdriveLvMaxWarnText->gameObject()->SetActive(active);
  if (topPartsTransform) {
    // The height alone changes: the block above is shifted to leave room for the warning line.
    engine::Vector3 p = topPartsTransform->localPosition();
    p.y = active ? kTopWithWarningY : kTopY;
    topPartsTransform->SetLocalPosition(p);
  }
}

// Fills the popup for one item: reward and possession first, then the medals and limits, then the
// buttons. UpdateView comes last because it reads the limits and amounts set before it.
void ExchangeItemChangePopup::Initialize(const MedalExchangeLineupModel& model, const ExchangeItemCountModel& count) {
  const auto& exchange = model.MedalExchange();
  ExchangeText(pupupDescriptionText, Localization::Get(kSelectTextKey));
  if (iconImage) iconImage->LoadAsset(DailyShopMixerRewardCell::IconAssetKey(model.RewardType(), model.RewardId(), true));
  const bool unit = model.IsRewardTypeUnit();
  if (unit) {
    auto owned = PlayerManager::PlayerModel().GetUnitInfoModel(model.RewardId());
    // A unit shows the luck of the owned copy, or the text for a unit not owned; other rewards
    // show how many the player has.
    ExchangeText(unitPossessedText,
                 owned ? Localization::Format(kUnitPossessedKey, owned->Luck) : Localization::Get(kUnitUnpossessedKey));
  } else {
    ExchangeText(haveExchangeItemCountText,
                 Zel::Common::StringUtility::Get3digitSeparatorString(
                     PlayerManager::PlayerModel().GetHaveCount(static_cast<ItemType>(model.RewardType()), model.RewardId())));
  }
  if (unitPossessedInfoRoot) unitPossessedInfoRoot->SetActive(unit);
  if (itemPossessedInfoRoot) itemPossessedInfoRoot->SetActive(!unit);
  oneChangeNeedCount = model.NeedCount();
  // Without a master row for the exchange the player counts as holding no medals for it.
  exchangeItemCount = exchange ? exchange->ExchangeItemCount() : 0;
  ExchangeCountInput in;
  in.medalsHeld = exchangeItemCount;
  in.needCount = oneChangeNeedCount;
  in.limitCount = model.LimitCount();
  in.exchangedCount = count.Count();
  if (unit) {
    // Duplicates of these units give no limit-break crystal once at the maximum overdrive level.
    if (!model.IsUnitOverdrivelvMaxToCrystal()) SetUnitOverdriveLvMaxWarnTextActive(true);
    // Besides medals and the item's limit, a unit is capped by the steps it can still take. A unit
    // not owned with 4 overdrive and 5 luck steps left allows 6. Other rewards leave the cap
    // unset.
    in.unitCap = model.RemainExchangeableUnitCount();
  }
  // Worked out once when the popup opens; the buttons, the repeat and the sold-out test all read
  // this result.
  _limits = ComputeExchangeCountLimits(in);
  engine::Ref<ExchangeItemChangePopup> self = this;
  // Clears a button's three events and sets them anew, so that a second Initialize does not make
  // one tap count twice. The OK button is not bound here but in SetExchangeAction.
  auto bind = [](const engine::Ref<LudraColorTintButton>& b, std::function<void()> click, std::function<void()> hold,
                 std::function<void()> up) {
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onLongPress.RemoveAllListeners();
    b->onPointerUp.RemoveAllListeners();
    b->AddClickListener(std::move(click));
    b->AddLongPressListener(std::move(hold));
    b->AddPushReleaseListener(std::move(up));
  };
  // Wraps a method so that it is called through a reference that is tested first; a press or
  // release arriving after the popup is gone does nothing.
  auto call = [self](void (ExchangeItemChangePopup::*f)()) {
    return [self, f] {
      if (self) (self.get()->*f)();
    };
  };
  bind(plusBtn, call(&ExchangeItemChangePopup::OnPlusButtonEvent), call(&ExchangeItemChangePopup::OnPlusButtonLongEvent),
       call(&ExchangeItemChangePopup::OnPlusMinusButtonUp));
  bind(minusBtn, call(&ExchangeItemChangePopup::OnMinusButtonEvent), call(&ExchangeItemChangePopup::OnMinusButtonLongEvent),
       call(&ExchangeItemChangePopup::OnPlusMinusButtonUp));
  UpdateView();
}

void ExchangeItemChangePopup::SetExchangeAction(std::function<void(int32_t, bool)> action) {
  if (!okBtn) return;
  engine::Ref<ExchangeItemChangePopup> self = this;
  // Adds to the button's listeners without clearing them, so it is meant to be called once per
  // popup.
  okBtn->AddClickListener([self, action] {
    if (!self) return;
    // The count and the sold-out flag are read before Close, as the popup should not be relied on
    // afterwards.
    const int32_t count = self->exchangeCount;
    const bool soldOut = IsExchangeSoldOut(self->_limits, count);
    self->Close();
    if (action) action(count, soldOut);
  });
}

// Redraws whatever depends on the count and keeps the count in its range: plus goes inactive at
// the maximum and minus at 1. The click handlers do no test of their own, so each change of the
// count must be followed by this call.
void ExchangeItemChangePopup::UpdateView() {
  if (plusBtn) plusBtn->SetInteractable(exchangeCount < _limits.exchangeMax);
  if (minusBtn) minusBtn->SetInteractable(exchangeCount > 1);
  if (okBtn) okBtn->SetInteractable(exchangeCount > 0);
  ExchangeText(exchangeCountText, std::to_string(exchangeCount));
  if (remainCountTextRootObj) remainCountTextRootObj->SetActive(_limits.isLimitCount);
  if (_limits.isLimitCount)
    ExchangeText(remainCountText, Localization::Format(kFrameCountKey, exchangeCount, _limits.exchangeLimitRemainMax));
  // With a limit the icon stands at its laid-out place beside the remaining count; without one
  // that text is hidden and the icon moves to the middle, x = 0.
  if (iconRootTransform)
    iconRootTransform->SetLocalPosition(_limits.isLimitCount ? iconRootPosition
                                                             : engine::Vector3{0, iconRootPosition.y, iconRootPosition.z});
  ExchangeText(haveValueCountText, std::to_string(exchangeItemCount));
  // Widened before multiplying: a need of 100000 taken 30000 times is 3000000000, more than 32
  // signed bits hold.
  ExchangeText(consumedValueCountText, std::to_string(static_cast<int64_t>(oneChangeNeedCount) * exchangeCount));
}

void ExchangeItemChangePopup::OnPlusButtonEvent() {
  // Relies on the button being inactive at the maximum.
  ++exchangeCount;
  UpdateView();
}

void ExchangeItemChangePopup::OnMinusButtonEvent() {
  --exchangeCount;
  UpdateView();
}

void ExchangeItemChangePopup::OnPlusButtonLongEvent() {
  // Set before the repeat starts, because its loop runs only while the flag is up; releasing the
  // button takes it down.
  isLongPress = true;
  StartCoroutine(Repeat(1));
}

void ExchangeItemChangePopup::OnMinusButtonLongEvent() {
  isLongPress = true;
  StartCoroutine(Repeat(-1));
}

void ExchangeItemChangePopup::OnPlusMinusButtonUp() { isLongPress = false; }

// Moves the count by one per interval while the button is held. From 3 with a maximum of 5, the
// first round goes to 4 in silence, and the second taps, goes to 5 and ends the repeat.
engine::Steps ExchangeItemChangePopup::Repeat(int32_t direction) {
  engine::Ref<ExchangeItemChangePopup> self = this;
  int32_t remembered = exchangeCount;
  // The reference is tested first, since the popup may be closed during the wait and its flag must
  // then not be read.
  while (self && isLongPress) {
    // The first step is silent (the click already sounded); every later one taps.
    if (exchangeCount != remembered) {
      if (auto* sound = LudraSoundManager::Instance()) sound->PlaySeSystem(SeDefine::System::Tap);
      remembered = exchangeCount;
    }
    exchangeCount += direction;
    UpdateView();
    // Tested right after the step, so the count cannot run past either end. The flag is cleared
    // here because the finger may still be down.
    if ((direction > 0 && exchangeCount >= _limits.exchangeMax) || (direction < 0 && exchangeCount <= 1)) {
      isLongPress = false;
      // The button turned inactive while held, so it is put back to its size here instead of
      // waiting for the release.
      if (auto& b = direction > 0 ? plusBtn : minusBtn) b->ReturnOriginalSize(false);
    }
    engine::WaitForSeconds wait{kRepeatInterval};
    co_yield wait;
  }
}

void RegisterExchangePopupTemplates() {
  using namespace PopupLayout;
  // The popup is described in code and registered under its path, the same path by which the item
  // list creates it.
  engine::Templates::Register(ExchangeItemChangePopup::PrefabPath, [] {
    ExchangeItemChangePopup* p = nullptr;
    engine::Transform* inner = nullptr;
    // Fills in both the popup component and the inner transform, which the parts below are
    // attached to.
    engine::GameObject* root = BuildFrame<ExchangeItemChangePopup>(ExchangeItemChangePopup::PrefabPath, 800, true, p, inner);
    auto button = [&](const char* name, engine::Vector2 pos, engine::Vector2 size) {
      return ExchangeButtonOn(MakeRect(name, inner, pos, size));
    };
    p->topPartsTransform = MakeRect("TopParts", inner, {0, 214}, {600, 120})->rectTransform();
    p->pupupDescriptionText = MakeText("Description", p->topPartsTransform->transform(), {}, {560, 40});
    // Attached to the inner frame and not to the top parts, so it stays in place when those are
    // shifted to make room for it.
    p->unitOverdriveLvMaxWarnText = MakeText("Warning", inner, {0, 170}, {560, 40});
    // This place, left of the middle, is the one OnAwake remembers.
    p->iconRootTransform = MakeRect("IconRoot", inner, {-200, 90}, {120, 120})->transform();
    p->iconImage = p->iconRootTransform->gameObject()->AddComponent<LudraImageCustom>();
    p->unitPossessedInfoRoot = MakeRect("UnitPossessed", inner, {100, 90}, {300, 40});
    p->unitPossessedText = MakeText("Text", p->unitPossessedInfoRoot->transform(), {}, {300, 40});
    // Lies in the same spot as the unit's block, as Initialize shows just one of the two.
    p->itemPossessedInfoRoot = MakeRect("ItemPossessed", inner, {100, 90}, {300, 40});
    p->haveExchangeItemCountText = MakeText("Text", p->itemPossessedInfoRoot->transform(), {}, {300, 40});
    p->remainCountTextRootObj = MakeRect("RemainCount", inner, {200, 90}, {200, 40});
    p->remainCountText = MakeText("Text", p->remainCountTextRootObj->transform(), {}, {200, 40});
    p->minusBtn = button("MinusButton", {-150, 0}, {80, 80});
    p->exchangeCountText = MakeText("Count", inner, {}, {120, 60});
    p->plusBtn = button("PlusButton", {150, 0}, {80, 80});
    p->haveValueCountText = MakeText("Have", inner, {-100, -80}, {160, 40});
    p->consumedValueCountText = MakeText("Consumed", inner, {100, -80}, {160, 40});
    p->okBtn = button("OkButton", {0, -200}, {237.4f, 60});
    return root;
  });
}

// ---- the exchange tab ----

void ExchangeTopScreenPresenter::RemapReferences(const engine::CloneMap& map) {
  ShopTabScreenBase::RemapReferences(map);
  map.Remap(exchangeItemListScreenPresenter);
}

void ExchangeTopScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(ScrollView);
  map.Remap(scrollCanvasGroup);
}

void ExchangeTopScreenView::Awake() {
  LudraScreenView::Awake();
  // The list stays unseen until OnPrepareInEnumerator has filled it.
  EnableScrollView(false);
}

void ExchangeTopScreenView::EnableScrollView(bool enable) {
  // Changes the opacity and leaves the object active, so that cells can be filled while the list
  // is not seen.
  if (scrollCanvasGroup) scrollCanvasGroup->SetAlpha(enable ? 1.0f : 0.0f);
}

void ExchangeTopScreenView::Initialize(std::function<void(ExchangeTopScrollViewCell*)> listener) {
  if (ScrollView) ScrollView->OnAnyCellButtonClickedListener = std::move(listener);
}

const std::string& ExchangeTopScreenPresenter::BackgroundPath() {
  // Kept in a member because a reference is returned; the text behind it is rewritten at the next
  // call.
  _backgroundPath = BackgroundPathUtility::GetBackgroundImagePath(BackgroundId::Shop);
  return _backgroundPath;
}

bool ExchangeTopScreenPresenter::IsItemListShown() const {
  // Asks for the object's own state, so the list still counts as shown when the tab around it is
  // inactive.
  return exchangeItemListScreenPresenter && exchangeItemListScreenPresenter->gameObject()->activeSelf();
}

void ExchangeTopScreenPresenter::EnableScrollView(bool enable) {
  if (ExchangeTopScreenView* v = View()) v->EnableScrollView(enable);
}

void ExchangeTopScreenPresenter::SetAPIData(const ResponseShopTopnew& response, ScreenModelBase* context) {
  ShopTabScreenBase::SetAPIData(response, context);
  // Null when the tab is entered from a context of another kind or from none; the model's ids then
  // stay as they are.
  auto* from = dynamic_cast<ExchangeTopScreenModel*>(context);
  auto* model = TopModel();
  if (from && model) {
    // Only the first id set, in this order, is taken.
    if (from->EventId() != 0)
      model->SetEventId(from->EventId());
    else if (from->AdventId() != 0)
      model->SetAdventId(from->AdventId());
    else if (from->RaidId() != 0)
      model->SetRaidId(from->RaidId());
  }
  // Hides what an earlier visit left in the list until the cells are made anew.
  EnableScrollView(false);
}

void ExchangeTopScreenPresenter::SameTabButtonEvent() {
  // Tapping the tab's own button while the item list is open leads back to the top list.
  if (IsItemListShown()) exchangeItemListScreenPresenter->HeaderBackEvent();
}

engine::Steps ExchangeTopScreenPresenter::OnInitialize() {
  engine::Steps base = ShopTabScreenBase::OnInitialize();
  co_yield base;
}

engine::Steps ExchangeTopScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = ShopTabScreenBase::OnPrepareInEnumerator();
  co_yield base;
  // Filled while still transparent and revealed by the next line, so that old cells do not flash
  // up.
  ShowCells();
  EnableScrollView(true);
}

void ExchangeTopScreenPresenter::ShowCells() {
  ExchangeTopScreenView* v = View();
  if (!v || !v->ScrollView) return;
  engine::Ref<ExchangeTopScreenPresenter> self = this;
  v->Initialize([self](ExchangeTopScrollViewCell* c) {
    if (self) self->OnAnyCellButtonClicked(c);
  });
  // Built from the master and the clock at each showing, so exchanges that opened or ended since
  // the last visit are taken into account.
  v->ScrollView->Activate(ExchangeTopScrollViewCellData::CreateExchangeTopScrollViewCellData());
}

ExchangeTopScrollViewCell* ExchangeTopScreenPresenter::CellOf(int32_t medalExchangeId) const {
  ExchangeTopScreenView* v = View();
  if (!v || !v->ScrollView) return nullptr;
  for (auto* c : v->ScrollView->ShownCells())
    if (c->Data() && c->Data()->MasterMedalExchangeModel.MedalExchangeId() == medalExchangeId) return c;
  return nullptr;
}

engine::Steps ExchangeTopScreenPresenter::OnInEnumerator() {
  // The welcome voice moves and lip-syncs the navigator, who arrives some frames after its show
  // began (the tab has no fade to wait for): the voice waits for the character.
  engine::WaitUntil character{[this] { return !HasNavigatorData() || GetCubismCharacterManagePresenter() != nullptr; }};
  co_yield character;
  // The navigator the tab hid when it was last left stands again, with the tab's fade: a
  // portrait kept from that visit is shown as it was left, hidden.
  if (CharacterCubismManagePresenter* m = GetCubismCharacterManagePresenter(); m && m->Character() && m->Character()->View()) {
    CharacterCubismView* view = m->Character()->View();
    // Hidden means either a lowered opacity or a loaded view that is inactive. A view still
    // loading at full opacity is left alone.
    if (view->GetOpacity() < 1.0f || (view->IsLoaded() && !view->IsActive())) {
      engine::Ref<ExchangeTopScreenPresenter> self = this;
      engine::Steps show = m->Character()->ShowEnumerator(GetCubismCharacterFadeDuration());
      co_yield show;
      if (!self) co_return;
    }
  }
  // Greets once per visit to the tab: the flag stays up while the player goes to the item list and
  // back, and ChangeScreenPromiseCall takes it down.
  if (!isInitialize) {
    const CubismMotionSet start(2, -1, -1), end(1, -1, -1);
    PlayCubismCharacterVoice(start, end, VoiceDefine::SysemPrefix::Shop, ShopLayoutPositions::ShopInVoiceSuffix);
    isInitialize = true;
  }
  engine::Steps base = ShopTabScreenBase::OnInEnumerator();
  co_yield base;
}

std::optional<NavigatorTalkData> ExchangeTopScreenPresenter::GetCubismCharacterInitialParametor() {
  return ExchangeNavigatorTalk();
}

void ExchangeTopScreenPresenter::OnAnyCellButtonClicked(ExchangeTopScrollViewCell* cell) { InItemListScreen(cell); }

// Opens the item list for a tapped exchange. The modal covers the whole change and is switched off
// at its end, so a second tap does not start another one.
void ExchangeTopScreenPresenter::InItemListScreen(ExchangeTopScrollViewCell* cell) {
  if (!cell || !cell->Data() || !exchangeItemListScreenPresenter) return;
  ExchangeModal(true);
  // Copied, because the cell can be given other data before the change hands it over.
  const MedalExchangeModel exchange = cell->Data()->MasterMedalExchangeModel;
  const auto* model = TopModel();
  const int32_t eventId = model ? model->EventId() : 0, adventId = model ? model->AdventId() : 0,
                raidId = model ? model->RaidId() : 0;
  engine::Ref<ExchangeTopScreenPresenter> self = this;
  // Shared by both ways in: the transition manager calls it with the list, or it is called
  // directly when there is no manager. It also hides the top list, which the item list replaces.
  auto send = [self, exchange, eventId, adventId, raidId](ExchangeItemListScreenPresenter* list) {
    if (!list) return;
    if (raidId != 0)
      list->SetData(exchange, raidId);
    else
      list->SetData(exchange, eventId, adventId);
    if (self) self->EnableScrollView(false);
  };
  ExchangeItemListScreenPresenter* list = exchangeItemListScreenPresenter.get();
  // Activated before the change starts, since the list's steps need an active object; from here on
  // IsItemListShown is true.
  list->gameObject()->SetActive(true);
  if (!LudraTransitionScreenManager::Exist()) {
    send(list);
    ExchangeModal(false);
    return;
  }
  LudraTransitionScreenManager::Instance()->InScreenChange<ExchangeItemListScreenPresenter>(list, send,
                                                                                            [] { ExchangeModal(false); });
}

engine::Steps ExchangeTopScreenPresenter::ChangeScreenPromiseCall() {
  // Makes the welcome voice play again at the next visit.
  isInitialize = false;
  ExchangeStopVoices();
  // Closes the item list first, while the tab is still active and the frame can run its closing.
  // If the tab goes inactive before that ends, the list's OnDisable finishes it.
  if (IsItemListShown()) exchangeItemListScreenPresenter->HeaderBackEvent();
  EnableScrollView(false);
  // The navigator leaves with the tab; with the tab's fade of no length it is hidden at once.
  if (CharacterCubismManagePresenter* m = GetCubismCharacterManagePresenter(); m && m->Character()) {
    engine::Ref<ExchangeTopScreenPresenter> self = this;
    engine::Steps hide = m->Character()->HideEnumerator(GetCubismCharacterFadeDuration());
    co_yield hide;
    if (!self) co_return;
  }
  engine::Steps base = ShopTabScreenBase::ChangeScreenPromiseCall();
  co_yield base;
}

// Goes back one level: from the item list to the top list, or from the top list to the event the
// player came from. False means that no such event is known and the press is left to the caller.
bool ExchangeTopScreenPresenter::HeaderBackEvent() {
  if (IsItemListShown()) return exchangeItemListScreenPresenter->HeaderBackEvent();
  auto* model = TopModel();
  if (!model) return false;
  if (model->EventId() != 0) {
    // The way to the event top is a function installed elsewhere. Without it the press is logged,
    // yet still counts as handled.
    auto& marathon = ShopEntryServices::Get().marathonEventTop;
    if (marathon)
      marathon(model->EventId());
    else
      engine::Debug::LogError("exchange: no way to the marathon event top is installed");
    ModelClear();
    return true;
  }
  // None stands for an unknown origin. The advent id is looked at before the raid id, in the same
  // order as in SetAPIData.
  ScreenName target = ScreenName::None;
  if (model->AdventId() != 0)
    target = ScreenName::AdventScreen;
  else if (model->RaidId() != 0)
    target = ScreenName::RaidEventTopScreen;
  if (target == ScreenName::None) return false;
  // The voices stop at the move's end, or at once when the move is refused.
  if (LudraTransitionScreenManager::Instance()->MoveScreen(
          target, {.dispose = true, .onMoveScreenEnd = [] { ExchangeStopVoices(); }}) == TransitionRequestResult::Refused)
    ExchangeStopVoices();
  ModelClear();
  return true;
}

void ExchangeTopScreenPresenter::ModelClear() {
  // The ids are what the model carries across tab changes; cleared, the tab starts afresh.
  if (auto* model = TopModel()) *model = ExchangeTopScreenModel{};
}

// ---- the tab's layout ----

ExchangeTopScreenPresenter* BuildExchangeTopTab(engine::GameObject* g) {
  using namespace PopupLayout;
  auto* tab = g->AddComponent<ExchangeTopScreenPresenter>();
  auto* view = g->AddComponent<ExchangeTopScreenView>();
  // The layout is built in code, so the links between presenter, view and parts are set by hand
  // here and below.
  tab->_view = view;
  {
    // The cell's parts are added between the begin and end calls; what is attached here is what
    // the copies of the cell will have.
    auto parts = ScrollView::BeginScrollListTemplate<ExchangeTopScrollViewCell>(
        MakeRect("ExchangeList", g->transform(), {200, -100}, {900, 800}), ExchangeTopScrollViewCell::kCellName,
        {900, kExchangeTopCellHeight});
    engine::GameObject* c = parts.cell->gameObject();
    auto* cell = parts.cell;
    cell->backgroundImage =
        MakeRect("Background", c->transform(), {}, {900, kExchangeTopCellHeight - 10})->AddComponent<LudraImageCustom>();
    cell->button = ExchangeButtonOn(MakeRect("Button", c->transform(), {}, {900, 160}));
    cell->exchangeNameText = MakeText("Name", c->transform(), {-150, 40}, {500, 40});
    cell->timeText = MakeText("Time", c->transform(), {-150, -20}, {500, 40});
    cell->exchangeItemImage = MakeRect("Medal", c->transform(), {250, 0}, {60, 60})->AddComponent<LudraImageCustom>();
    cell->exchangeItemCountText = MakeText("Count", c->transform(), {350, 0}, {120, 40});
    view->ScrollView = ScrollView::EndScrollListTemplate<ExchangeTopScrollView>(parts, false);
    view->scrollCanvasGroup = parts.listObject->AddComponent<engine::CanvasGroup>();
    // Needed here in addition to the call in Awake, which does nothing as long as the canvas group
    // is not set.
    view->EnableScrollView(false);
  }
  // A child of the tab's object, so the item list goes inactive together with the tab.
  engine::GameObject* listObject = MakeRect("ExchangeItemListScreen", g->transform(), {}, {1920, 920});
  auto* list = listObject->AddComponent<ExchangeItemListScreenPresenter>();
  // Presenter and view share one object: when the view switches it off after closing, the
  // presenter's OnDisable runs too.
  auto* listView = listObject->AddComponent<ExchangeItemListScreenView>();
  list->_view = listView;
  list->exchangeTopScreenPresenter = tab;
  {
    // The lineup's frame, behind the list (made first, so drawn first): its background opens in
    // width and height, its two edge parts in width, its inside fades in.
    engine::GameObject* frame = MakeRect("FrameBackground", listObject->transform(), {200, -100}, {940, 840});
    auto* f = frame->AddComponent<FrameBackgroundView>();
    f->_topCanvasGroup = frame->AddComponent<engine::CanvasGroup>();
    f->_backgroundRectTransform = MakeRect("Background", frame->transform(), {}, {940, 840})->rectTransform();
    // The two edge parts lie at 420 and -420, the upper and lower border of the frame's height of
    // 840.
    for (int i = 0; i < 2; ++i)
      MakeRect(std::string(FrameAnimation::kFramePartsPrefix) + std::to_string(i), frame->transform(),
               {0, i == 0 ? 420.0f : -420.0f}, {940, 12});
    f->_innerCanvasGroup = MakeRect("Inner", frame->transform(), {}, {900, 800})->AddComponent<engine::CanvasGroup>();
    listView->frameBackgroundView = f;
  }
  listView->exchangeNameText = MakeText("ExchangeName", listObject->transform(), {-500, 380}, {500, 40});
  listView->timeText = MakeText("Time", listObject->transform(), {100, 380}, {400, 40});
  listView->itemcountText = MakeText("ItemCount", listObject->transform(), {600, 380}, {200, 40});
  listView->exchangeItemImage =
      MakeRect("ExchangeItemImage", listObject->transform(), {480, 380}, {40, 40})->AddComponent<LudraImageCustom>();
  {
    auto parts = ScrollView::BeginScrollListTemplate<ExchangeItemListScrollViewCell>(
        MakeRect("ItemList", listObject->transform(), {200, -100}, {900, 800}), ExchangeItemListScrollViewCell::kCellName,
        {900, kExchangeItemCellHeight});
    // Named apart from g, the tab's own object, which is still needed as the parent of the list.
    engine::GameObject* g2 = parts.cell->gameObject();
    auto* cell = parts.cell;
    cell->button = ExchangeButtonOn(MakeRect("Button", g2->transform(), {}, {900, kExchangeItemCellHeight - 10}));
    cell->itemNameText = MakeText("Name", g2->transform(), {-150, 30}, {400, 40});
    cell->itemDetailText = MakeText("Detail", g2->transform(), {-150, -20}, {400, 40});
    cell->itemCountText = MakeText("NeedCount", g2->transform(), {300, 30}, {120, 40});
    cell->exchangeItemImage = MakeRect("Medal", g2->transform(), {220, 30}, {40, 40})->AddComponent<LudraImageCustom>();
    // The remaining count and its maximum hang below one root, so SetupData can show or hide both
    // with a single switch.
    cell->remainCountRootObj = MakeRect("RemainCount", g2->transform(), {300, -20}, {200, 40});
    cell->remainCountText = MakeText("Remain", cell->remainCountRootObj->transform(), {-40, 0}, {80, 40});
    cell->remainCountMaxText = MakeText("Max", cell->remainCountRootObj->transform(), {40, 0}, {80, 40});
    // The sold-out and gray covers and the overlay text are made last, so they are drawn over the
    // item's own parts, with the text on top.
    cell->soldoutImage = MakeRect("Soldout", g2->transform(), {}, {900, 120});
    cell->grayoutImage = MakeRect("Grayout", g2->transform(), {}, {900, 120});
    cell->overlayText = MakeText("Overlay", g2->transform(), {}, {600, 40});
    listView->ScrollView = ScrollView::EndScrollListTemplate<ExchangeItemListScrollView>(parts, false);
    // Separate from the frame's canvas groups, so that the list can fade in after the frame has
    // opened.
    listView->listCanvsGroup = parts.listObject->AddComponent<engine::CanvasGroup>();
  }
  // Must be off when the tab is built, as an active object would make the tab take the item list
  // for shown.
  listObject->SetActive(false);
  tab->exchangeItemListScreenPresenter = list;
  return tab;
}

}  // namespace Ludra
