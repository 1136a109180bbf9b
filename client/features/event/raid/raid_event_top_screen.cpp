/*
 * Runs the raid event's top screen, where a presenter asks the server for the raid's standing,
 * keeps the answer in the model's Top and has the view draw it. Preparing fetches and draws, the
 * before-in step builds the 3D stage under a black panel, and the in step brings in the boss and
 * the opening popups. After that Update checks the raid's state every frame, and the out step
 * fades the screen away. Button handlers test busy_ and Top, so a tap during a request or before
 * an answer does little or nothing. The final function builds the object tree that these
 * references point into.
 */
#include "client/features/event/raid/raid_event_top_screen.h"

#include <algorithm>
#include <utility>

#include "client/battle/hud/unit/in_game_world_raid_boss_hp_gauge.h"
#include "client/core/app/input_helpers.h"
#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/data/master/tables/unit_master.h"
#include "client/features/event/raid/raid_ap_boost_popup.h"
#include "client/features/event/raid/raid_event_ranking_popup.h"
#include "client/features/event/raid/raid_event_reward_popup.h"
#include "client/features/event/raid/raid_event_reward_text_popup.h"
#include "client/features/event/raid/raid_event_stage_storage.h"
#include "client/features/event/raid/raid_event_unit_info_popup.h"
#include "client/protocol/clients/raid_event_api_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/see_line.h"
#include "client/screens/shop_entry.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

// A screen built from the template starts with references to the template's own objects, and the
// map swaps them for the copy's. A reference added to the view but missing here would keep
// pointing at the template. The nested _medal and _attackState parts need their own lines for the
// same reason.
void RaidEventTopScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  map.Remap(_apText);
  map.Remap(_rankText);
  map.Remap(_damageText);
  map.Remap(_stateText);
  map.Remap(_battleButton);
  map.Remap(_rankingButton);
  map.Remap(_rewardButton);
  map.Remap(_unitInfoButton);
  map.Remap(_exchangeButton);
  map.Remap(_changeButton);
  map.Remap(_tapCanvasCloseButton);
  map.Remap(_updateInfoButton);
  map.Remap(_uiGroup);
  map.Remap(_panelGroup);
  map.Remap(_tapGroup);
  map.Remap(_medal._self);
  map.Remap(_medal._icon);
  map.Remap(_medal._value);
  map.Remap(_attackState._textImage);
  map.Remap(_attackState._stateText);
  map.Remap(_dragDetector);
  map.Remap(_pinchDetector);
  map.Remap(_3dRootView);
  map.Remap(_apInfoView);
  map.Remap(_unitInfoView);
}

// TotalDamage is an optional string, so an answer without it is drawn as "0". The numbers are
// shown as they come, with no local arithmetic.
void RaidEventTopScreenView::SetTop(const ResponseRaidTop& top) {
  if (_apText) _apText->SetText(std::to_string(top.BP));
  if (_rankText) _rankText->SetText(std::to_string(top.Rank));
  if (_damageText) _damageText->SetText(top.TotalDamage.value_or("0"));
}

// Two separate texts show the state: the headline _stateText, set here, and the badge's text, set
// by the Draw method chosen below. Both read the same key for a given state.
void RaidEventTopScreenView::SetState(RaidAttackState state) {
  // The player reads the state's text; the see-log keeps the state's plain word.
  if (_stateText) _stateText->SetText(Localization::Get(StateTextKey(state)));
  switch (state) {
    case RaidAttackState::Fight: DrawFight(); break;
    case RaidAttackState::CoolTime: DrawCoolTime(); break;
    case RaidAttackState::End: DrawEnd(); break;
  }
}

// End leaves the switch and shares the final return, so a value outside the enum also reads as
// ended.
const char* RaidEventTopScreenView::StateTextKey(RaidAttackState state) {
  switch (state) {
    case RaidAttackState::Fight: return FightTextKey;
    case RaidAttackState::CoolTime: return CoolTimeTextKey;
    case RaidAttackState::End: break;
  }
  return EndTextKey;
}

// Shared drawing for the three states. Only a fight leaves the battle button open to taps, and the
// icon depends on the same flag, so cool time and end show the same icon and differ in text,
// material name and colour.
void RaidEventTopScreenView::DrawState(bool fight, const char* key, const char* material, engine::TextAnchor alignment,
                                       engine::Color color) {
  if (_battleButton) _battleButton->SetInteractable(fight);
  if (auto* icon = _attackState._textImage.get()) icon->SetSpriteName(SpriteNameUtility::GetRaidAttackIconImage(fight));
  _attackState.MaterialName = material;
  if (auto* text = _attackState._stateText.get()) {
    text->SetText(Localization::Get(key));
    text->SetAlignment(alignment);
    text->SetColor(color);
  }
}

void RaidEventTopScreenView::DrawFight() {
  DrawState(true, FightTextKey, FightMaterial, engine::TextAnchor::UpperCenter, engine::Color{1, 1, 1, 1});
}

void RaidEventTopScreenView::DrawCoolTime() {
  DrawState(false, CoolTimeTextKey, CoolTimeMaterial, engine::TextAnchor::MiddleCenter, engine::Color{1, 1, 1, 1});
}

// Differs from cool time in its text and material and in being drawn red (1, 0, 0) instead of
// white.
void RaidEventTopScreenView::DrawEnd() {
  DrawState(false, EndTextKey, EndMaterial, engine::TextAnchor::MiddleCenter, engine::Color{1, 0, 0, 1});
}

// A raid without an exchange hides the whole medal row and returns before the count or icon is
// looked up, so the id does not matter in that case.
void RaidEventTopScreenView::SetMedal(bool isExchange, int32_t id) {
  if (!isExchange) {
    if (auto* self = _medal._self.get()) self->SetActive(false);
    return;
  }
  Open(id);
}

// The count starts at 0 and stays there when there is no player data or the player holds none of
// this medal, so the row then reads "0" instead of vanishing. Should the list hold the id twice,
// the later entry wins.
void RaidEventTopScreenView::Open(int32_t id) {
  int32_t count = 0;
  if (const auto& player = DataManager::PlayerData())
    for (const Ludra::Medal& medal : player->MedalList)
      if (medal.MedalId == id) count = medal.Count;
  if (auto* self = _medal._self.get()) self->SetActive(true);
  if (auto* value = _medal._value.get()) value->SetText(std::to_string(count));
  if (auto* icon = _medal._icon.get()) icon->LoadAsset(ResourcePathUtility::GetExchangeItemImage(id));
}

namespace {
// A canvas group's alpha tween from where it stands; `then` when it ends.
engine::tween::Tween RaidTopFade(engine::CanvasGroup* group, float to, float seconds, std::function<void()> then = nullptr) {
  engine::tween::Tween t = engine::tween::Fade(group, to, seconds);
  // An empty `then` is not hooked up, because calling an empty std::function would throw when the
  // fade ends.
  if (then) t.OnComplete(std::move(then));
  return t;
}
}  // namespace

// The UI group and the tap group share _canvasAlphaTween, so a new fade of either one first brings
// the running one to its end. Overwriting the handle instead would leave two fades running with
// only the newer one reachable.
void RaidEventTopScreenView::CanvasAlphaTweenComplete() {
  if (_canvasAlphaTween.IsActive()) _canvasAlphaTween.Complete(true);
}

void RaidEventTopScreenView::ShowUIGroup() {
  engine::CanvasGroup* group = _uiGroup.get();
  if (!group) return;
  CanvasAlphaTweenComplete();
  // Must come after the earlier fade is completed: the end of a HideUIGroup fade switches this
  // same object off and would undo the activation.
  group->gameObject()->SetActive(true);
  _canvasAlphaTween = RaidTopFade(group, 1, _canvasActiveDuration);
}

void RaidEventTopScreenView::HideUIGroup() {
  engine::CanvasGroup* group = _uiGroup.get();
  if (!group) return;
  CanvasAlphaTweenComplete();
  // The callback keeps a checked reference instead of the raw pointer, since the screen may be
  // destroyed while the fade is still running.
  engine::Ref<engine::GameObject> object(group->gameObject());
  // The object is switched off at the end of the fade, not at its start, so the controls stay
  // visible while they fade.
  _canvasAlphaTween = RaidTopFade(group, 0, _canvasActiveDuration, [object] {
    if (auto* o = object.get()) o->SetActive(false);
  });
}

// The panel has its own tween, so it can fade in while the UI group fades out, as OnOutEnumerator
// needs. The running fade is killed, not completed, so a change of direction goes on from the
// current alpha without a jump.
void RaidEventTopScreenView::ShowPanelGroup() {
  engine::CanvasGroup* group = _panelGroup.get();
  if (!group) return;
  if (_panelTween.IsActive()) _panelTween.Kill();
  group->gameObject()->SetActive(true);
  _panelTween = RaidTopFade(group, 1, _canvasActiveDuration);
}

void RaidEventTopScreenView::HidePanelGroup() {
  engine::CanvasGroup* group = _panelGroup.get();
  if (!group) return;
  // Stops a fade-in that is still running, which would otherwise pull the alpha up while this one
  // pulls it down.
  if (_panelTween.IsActive()) _panelTween.Kill();
  engine::Ref<engine::GameObject> object(group->gameObject());
  _panelTween = RaidTopFade(group, 0, _canvasActiveDuration, [object] {
    if (auto* o = object.get()) o->SetActive(false);
  });
}

void RaidEventTopScreenView::ShowTapGroup() {
  engine::CanvasGroup* group = _tapGroup.get();
  if (!group) return;
  // OnChangeButtonClicked calls HideUIGroup just before this, and its fade sits in the same tween
  // slot. It is therefore finished here at once, and the tap group's sequence takes its place.
  CanvasAlphaTweenComplete();
  SetTapCanvasActive(true);
  // The tap area flashes up, then leaves the boss in view.
  engine::tween::Sequence seq = engine::tween::Tweens::NewSequence();
  // SetTapCanvasActive(true) has already put the alpha at 1, so this step holds it there for
  // _canvasActiveDuration before the next one lets it fade.
  seq.Append(engine::tween::Fade(group, 1, _canvasActiveDuration));
  seq.Append(engine::tween::Fade(group, 0, TapGroupHideDuration));
  _canvasAlphaTween = seq;
}

void RaidEventTopScreenView::HideTapGroup() {
  engine::CanvasGroup* group = _tapGroup.get();
  if (!group) return;
  CanvasAlphaTweenComplete();
  _canvasAlphaTween = RaidTopFade(group, 0, TapGroupHideDuration);
}

// A missing detector counts as no gesture, so a view without one still lets the tap through.
bool RaidEventTopScreenView::IsDragOrPinsh() const {
  return (_dragDetector && _dragDetector->IsDragging()) || (_pinchDetector && _pinchDetector->IsPinching());
}

// Changes the alpha alone and leaves the object and its button active. Whether a tap there counts
// is decided by _cameraViewMode in the presenter.
void RaidEventTopScreenView::SetTapCanvasActive(bool on) {
  if (auto* group = _tapGroup.get()) group->SetAlpha(on ? 1.0f : 0.0f);
}

// Fixed words for the log line, independent of the player's language, unlike StateTextKey. End and
// unknown values both give "end".
const char* RaidEventTopScreenPresenter::StateText(RaidAttackState state) {
  switch (state) {
    case RaidAttackState::Fight: return "fight";
    case RaidAttackState::CoolTime: return "cooltime";
    case RaidAttackState::End: break;
  }
  return "end";
}

// For raid 7 at rank 3 in a fight, with BP 5 and TotalDamage "1200", this gives "see: event raid 7
// rank 3 state fight ap 5 damage 1200". A missing damage is written as 0, as on the screen.
std::string RaidEventTopScreenPresenter::SeeLineOf(int32_t raidId, const ResponseRaidTop& top, RaidAttackState state) {
  return "see: event raid " + std::to_string(raidId) + " rank " + std::to_string(top.Rank) + " state " + StateText(state) +
         " ap " + std::to_string(top.BP) + " damage " + top.TotalDamage.value_or("0");
}

// Binds the buttons that need no server answer. The menu buttons wait for InitializedButton, which
// ShowTop calls once there is an answer to show.
engine::Steps RaidEventTopScreenPresenter::OnInitialize() {
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  auto* v = TopView();
  if (!v) co_return;
  // The listeners hold a checked reference, so one that fires after the presenter is gone does
  // nothing.
  engine::Ref<RaidEventTopScreenPresenter> self(this);
  if (v->_battleButton) {
    // The button stays off until the first answer has been drawn. From then on DrawState decides,
    // and opens it only for a fight.
    v->_battleButton->SetInteractable(false);
    v->_battleButton->AddClickListener([self] {
      if (self) self->OnBattleButtonClicked();
    });
  }
  if (v->_changeButton)
    v->_changeButton->AddClickListener([self] {
      if (self) self->OnChangeButtonClicked();
    });
  if (v->_tapCanvasCloseButton)
    v->_tapCanvasCloseButton->AddClickListener([self] {
      if (self) self->OnTapCanvasCloseButtonClicked();
    });
  if (auto* panel = v->_panelGroup.get()) {
    // The panel starts clear and inactive, so that the ShowPanelGroup call in BeforeInEnumerator
    // fades it in from 0.
    panel->SetAlpha(0);
    panel->gameObject()->SetActive(false);
  }
  v->SetTapCanvasActive(false);
}

// Reached through ShowTop on entry and again after each successful refresh. Clearing first keeps
// one listener per button; without it, a tap after one refresh would run its action twice.
void RaidEventTopScreenPresenter::InitializedButton() {
  auto* v = TopView();
  if (!v) return;
  engine::Ref<RaidEventTopScreenPresenter> self(this);
  const auto bind = [self](LudraButton* button, void (RaidEventTopScreenPresenter::*action)()) {
    if (!button) return;
    // A refresh binds the menu anew over the latest answer.
    button->onClick.RemoveAllListeners();
    button->AddClickListener([self, action] {
      if (auto* p = self.get()) (p->*action)();
    });
  };
  bind(v->_rewardButton.get(), &RaidEventTopScreenPresenter::OnRewardButtonClicked);
  bind(v->_rankingButton.get(), &RaidEventTopScreenPresenter::OnRankingButtonClicked);
  bind(v->_unitInfoButton.get(), &RaidEventTopScreenPresenter::OnBossInfoButtonClicked);
  bind(v->_exchangeButton.get(), &RaidEventTopScreenPresenter::OnExchangeButtonClicked);
}

// Without a current raid the header is still built, with an empty title.
std::shared_ptr<HeaderSetting> RaidEventTopScreenPresenter::GetHeaderSetting() const {
  const auto raid = RaidEventStageStorage::Instance().Master();
  return HeaderSetting::CreateRaidHeaderSetting(raid ? raid->raid_name : std::string());
}

// Lists the sound keys of both the screen's own track and the battle track, so the battle's music
// is asked for before the player leaves for it. Without a raid there is no list at all, which the
// caller can tell from an empty one.
std::optional<std::vector<std::string>> RaidEventTopScreenPresenter::GetPredownloadAssetkeyList() const {
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (!raid) return std::nullopt;
  std::vector<std::string> keys = SoundAssetNaming::GetBgmAssetKeyList(raid->bgm_no);
  for (std::string& key : SoundAssetNaming::GetBgmAssetKeyList(raid->battle_bgm_no)) keys.push_back(std::move(key));
  return keys;
}

// The popup id is read when the callback is made, not when the button is tapped, and is 0 when
// there is no raid.
std::function<void()> RaidEventTopScreenPresenter::GetTutorialBtnClickedEvent() {
  const auto raid = RaidEventStageStorage::Instance().Master();
  const int32_t id = raid ? raid->tutorial_popup_id : 0;
  return [id] { TutorialStateHelper::OpenPersonalTutorial(id); };
}

// The popup is filled from the answer the screen already holds, with no new request, so it shows
// the standing of the last refresh.
void RaidEventTopScreenPresenter::OnRewardButtonClicked() {
  auto* m = TopModel();
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (busy_ || !m || !m->Top || !raid) return;
  RaidEventRewardPopup::Open(*m->Top, *raid);
}

// Two requests run one after the other: a fresh top answer for rank and damage, then the boss's
// info. bossInfoAsked_ stays set until they are done, so repeated taps start no second pair. The
// fresh top stays local and does not replace the model's, so the screen behind the popup is
// unchanged.
void RaidEventTopScreenPresenter::OnBossInfoButtonClicked() {
  auto* m = TopModel();
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (busy_ || bossInfoAsked_ || !m || !m->Top || !raid) return;
  bossInfoAsked_ = true;
  engine::Ref<RaidEventTopScreenPresenter> self(this);
  // The lambda captures nothing and takes what it needs as parameters. Parameters are copied into
  // the coroutine's frame, while captures live in the lambda object, which is gone at the end of
  // this statement, before the coroutine resumes.
  StartCoroutine([](engine::Ref<RaidEventTopScreenPresenter> self, std::shared_ptr<const MasterRaidEvent> raid) -> engine::Steps {
    // The boss's damage and rank as they stand now, not as the screen last heard.
    std::optional<ResponseRaidTop> top;
    {
      engine::Steps request =
          RaidEventApiUtility::RequestLimitedEventRaidTopEnumerator([&top](const ResponseRaidTop& r) { top = r; });
      co_yield request;
    }
    // The presenter may have been destroyed during the request, and every step that ends a wait
    // has to test this before touching it.
    if (!self) co_return;
    // With no fresh rank the boss cannot be chosen, so the second request is skipped and the
    // button is released for another try.
    if (!top) {
      self->bossInfoAsked_ = false;
      co_return;
    }
    std::optional<ResponseRaidInfo> answer;
    {
      engine::Steps request =
          RaidEventApiUtility::RequestLimitedEventRaidInfoEnumerator([&answer](const ResponseRaidInfo& r) { answer = r; });
      co_yield request;
    }
    if (!self) co_return;
    // Released before the checks below, so a failed info request or a missing enemy row does not
    // leave the button dead.
    self->bossInfoAsked_ = false;
    // Uses the fresh rank: if the raid has moved on from rank 3 to 4 since the screen was drawn,
    // the popup describes the boss of rank 4.
    const auto manage = raid->EnemyManage(top->Rank);
    const auto enemy = manage ? EnemyMasterRepository::GetEnemy(manage->enemy1_id) : nullptr;
    if (!answer || !enemy) co_return;
    // The popup callback takes copies, so it does not depend on this coroutine's frame still
    // existing when it runs.
    const ResponseRaidInfo info = *answer;
    // Damage below zero is shown as 0: -5 becomes 0, while 250 stays 250.
    const int64_t damage = std::max<int64_t>(0, top->ReceivedDamage());
    const int32_t rank = top->Rank;
    LudraPopupManager::CreateOncePopup<RaidEventUnitInfoPopup>(RaidEventUnitInfoPopup::PrefabPath,
                                                               [info, raid, enemy, damage, rank](RaidEventUnitInfoPopup* p) {
                                                                 if (!p) return;
                                                                 p->SetData(info, *raid, *enemy, damage, rank);
                                                                 p->Open();
                                                               });
  }(self, raid));
}

// Opens the shop screen and prepares it through the callback: first its tab, then its background,
// then the raid whose exchanges it lists. The callback carries only the raid's id, so it needs
// nothing from this screen when it runs.
void RaidEventTopScreenPresenter::OnExchangeButtonClicked() {
  const auto raid = RaidEventStageStorage::Instance().Master();
  auto* manager = LudraTransitionScreenManager::Instance();
  if (busy_ || !raid || !manager) return;
  const int32_t raidId = raid->raid_id;
  manager->MoveScreen(ScreenName::CommonShopScreen,
                      {.dispose = true, .sendParam = [raidId](ScreenPresenterBase* shop) {
                         if (!shop) return;
                         // The tab and context hooks are supplied from elsewhere and are skipped
                         // while unset. The shop then opens without that choice.
                         if (auto& set = NewFooterPresenter::Services().shopTargetTab) set(shop, ScreenName::ExchangeTopScreen);
                         if (auto* screen = dynamic_cast<LudraScreenPresenter*>(shop))
                           screen->SetBackgroundPath(ResourcePathUtility::GetBackgroundImagePath(ExchangeBackgroundId));
                         // The exchange tab lists this raid's medal exchanges.
                         auto from = std::make_shared<ExchangeTopScreenModel>();
                         from->SetRaidId(raidId);
                         if (auto& hand = ShopEntryServices::Get().shopContext) hand(shop, std::move(from));
                       }});
}

// Enters viewer mode, in which only the stage is left in view. A second tap is ignored, and the
// mode is set before anything is hidden so that the stage's show and hide callbacks already see it
// and keep out.
void RaidEventTopScreenPresenter::OnChangeButtonClicked() {
  auto* v = TopView();
  if (!v || _cameraViewMode == CameraViewMode::Viewer) return;
  _cameraViewMode = CameraViewMode::Viewer;
  HideHeader();
  v->HideUIGroup();
  v->ShowTapGroup();
}

// Ends viewer mode. The same area takes the camera drags, so a release during a drag or pinch must
// not count as a closing tap.
void RaidEventTopScreenPresenter::OnTapCanvasCloseButtonClicked() {
  auto* v = TopView();
  // The tap area lies under the controls: in normal mode a tap on it is nothing.
  if (!v || _cameraViewMode != CameraViewMode::Viewer || v->IsDragOrPinsh()) return;
  _cameraViewMode = CameraViewMode::Normal;
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Cancel);
  v->SetTapCanvasActive(false);
  // Ends the flash from ShowTapGroup, which could otherwise go on changing the tap area's alpha
  // after viewer mode is over.
  v->CanvasAlphaTweenComplete();
  // The UI comes back at full alpha at once, without a fade. It has to be activated too, because
  // the end of HideUIGroup's fade switched it off.
  if (auto* ui = v->_uiGroup.get()) {
    ui->gameObject()->SetActive(true);
    ui->SetAlpha(1);
  }
  ShowHeader(HeaderPresenter::AlphaTransitionTime);
}

// Called by the 3D stage through UIRootCanvasGroupHide. It is ignored during a screen change and
// in viewer mode, because those already control the header and the UI themselves.
void RaidEventTopScreenPresenter::HideUIByStage() {
  auto* v = TopView();
  const bool changing = LudraTransitionScreenManager::Exist() && LudraTransitionScreenManager::Instance()->IsScreenChanging();
  if (!v || changing || _cameraViewMode == CameraViewMode::Viewer) return;
  HideHeader();
  v->HideUIGroup();
}

// The counterpart, with the same conditions. Without the viewer test, the stage could bring the
// controls back while the player is looking at the boss.
void RaidEventTopScreenPresenter::ShowUIByStage() {
  auto* v = TopView();
  const bool changing = LudraTransitionScreenManager::Exist() && LudraTransitionScreenManager::Instance()->IsScreenChanging();
  if (!v || changing || _cameraViewMode == CameraViewMode::Viewer) return;
  ShowHeader(HeaderPresenter::AlphaTransitionTime);
  v->ShowUIGroup();
}

void RaidEventTopScreenPresenter::HideHeader() {
  HeaderPresenter* header = UIRootManager::HeaderOrNull();
  if (!header) return;
  // Both running sequences are stopped first, so that an earlier show cannot bring the header back
  // after it has been hidden.
  header->StopShowSequence();
  header->StopHideSequence();
  header->Hide(false);
}

void RaidEventTopScreenPresenter::ShowHeader(float duration) {
  HeaderPresenter* header = UIRootManager::HeaderOrNull();
  if (!header) return;
  header->StopShowSequence();
  header->StopHideSequence();
  // The header's fade runs as a coroutine of this presenter, so callers go on without waiting for
  // it.
  StartCoroutine(header->ShowEnumerator(false, duration));
}

// Follows the pattern of the boss info button with a single request. rankingAsked_ is cleared
// before the answer is looked at, so the player can tap again after a failure.
void RaidEventTopScreenPresenter::OnRankingButtonClicked() {
  if (busy_ || rankingAsked_) return;
  rankingAsked_ = true;
  engine::Ref<RaidEventTopScreenPresenter> self(this);
  StartCoroutine([](engine::Ref<RaidEventTopScreenPresenter> self) -> engine::Steps {
    std::optional<ResponseRaidRanking> answer;
    engine::Steps request =
        RaidEventApiUtility::RequestLimitedEventRaidRankingEnumerator([&answer](const ResponseRaidRanking& r) { answer = r; });
    co_yield request;
    if (!self) co_return;
    self->rankingAsked_ = false;
    if (answer) RaidEventRankingListPopup::Open(*answer);
  }(self));
}

void RaidEventTopScreenPresenter::OnBattleButtonClicked() {
  auto* m = TopModel();
  // Asks the model's state, which UpdateState renews each frame, and does not rely on the button
  // being greyed out.
  if (busy_ || !m || !m->Top || m->State.State != RaidAttackState::Fight) return;
  RaidEventAPBoostPopup::OpenOverScreen();
}

namespace {
// The boss of the rank being fought (none without its rows).
std::shared_ptr<const MasterEnemy> RaidTopBossOf(const MasterRaidEvent& raid, int32_t rank) {
  // The rank selects a management row, and that row's enemy1_id selects the boss. If either lookup
  // finds nothing the result is null, which callers must handle.
  const auto manage = raid.EnemyManage(rank);
  return manage ? EnemyMasterRepository::GetEnemy(manage->enemy1_id) : nullptr;
}
}  // namespace

// Fetches and draws the first answer before the base class's preparation runs. If the request
// fails, Top is not replaced and the stage is not set up, but the screen still goes on entering.
engine::Steps RaidEventTopScreenPresenter::OnPrepareInEnumerator() {
  auto* m = TopModel();
  const auto raid = RaidEventStageStorage::Instance().Master();
  // A raid no longer held (or none) is not asked about: its period popup follows on entering.
  if (m && !RaidEventTopRules::ShouldOpenRaidPeriodPopup(raid.get())) {
    // The raid is used from here on without a null test, so ShouldOpenRaidPeriodPopup must answer
    // true for a null raid.
    m->RaidId = raid->raid_id;
    busy_ = true;
    std::optional<ResponseRaidTop> answer;
    {
      engine::Steps request =
          RaidEventApiUtility::RequestLimitedEventRaidTopEnumerator([&answer](const ResponseRaidTop& r) { answer = r; });
      co_yield request;
    }
    if (answer) {
      // Top has to be stored before the stage and ShowTop are reached, since both read the rank
      // from it.
      m->Top = std::move(answer);
      raid->NowBattleOpen();
      if (auto* v = TopView(); v && v->_3dRootView) {
        engine::Ref<RaidEventTopScreenPresenter> self(this);
        v->_3dRootView->UIRootCanvasGroupHide = [self] {
          if (self) self->HideUIByStage();
        };
        v->_3dRootView->UIRootCanvasGroupShow = [self] {
          if (self) self->ShowUIByStage();
        };
        const auto boss = RaidTopBossOf(*raid, m->Top->Rank);
        // A boss without its rows is passed as variation 0, so the stage is still initialised with
        // the raid's background.
        v->_3dRootView->Initialized(boss ? boss->variation_id : 0, raid->raid_backgraund);
      }
      if (auto* v = TopView(); v && v->_updateInfoButton) {
        engine::Ref<RaidEventTopScreenPresenter> self(this);
        // Preparing can run more than once on the same view, and a second listener would answer
        // each tap twice.
        v->_updateInfoButton->onClick.RemoveAllListeners();
        v->_updateInfoButton->AddClickListener([self] {
          // busy_ is tested here because RequestTopEnumerator does not test it itself.
          if (self && !self->busy_) self->StartCoroutine(self->RequestTopEnumerator());
        });
      }
      ShowTop();
    }
    // Cleared after a failure as well, or the menu would stay locked.
    busy_ = false;
  }
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;
}

// Brings in the black panel, builds the stage behind it and starts the music. The boss comes
// later, in OnInEnumerator.
engine::Steps RaidEventTopScreenPresenter::BeforeInEnumerator() {
  auto* m = TopModel();
  auto* v = TopView();
  const auto raid = RaidEventStageStorage::Instance().Master();
  // Settled once, before the first wait, so the stage and the later music and medal steps follow
  // the same decision.
  const bool shown = m && m->Top && raid;
  if (v) v->ShowPanelGroup();
  if (shown && v && v->_3dRootView) {
    v->_3dRootView->SetDefaultMotion(*raid, *m->Top);
    engine::Steps stage = v->_3dRootView->CreateStage();
    co_yield stage;
  }
  {
    engine::Steps base = LudraScreenPresenter::BeforeInEnumerator();
    co_yield base;
  }
  if (shown) {
    // A track number of 0 or less means no music is started, and what is playing is left alone.
    if (auto* sound = LudraSoundManager::Instance(); sound && raid->Bgm() > 0)
      sound->PlayBgm(static_cast<BgmDefine::Bgm>(raid->Bgm()));
    // The view is fetched again because the steps above waited, and the pointer taken at the start
    // may no longer be valid.
    if (auto* view = TopView()) view->SetMedal(raid->raid_exchange_flag != 0, raid->raid_medal_id);
  }
  // Opens the body of Update. Earlier frames must not touch the stage and panels while they are
  // still being set up.
  _updateReady = true;
}

engine::Steps RaidEventTopScreenPresenter::OnInEnumerator() {
  QuestStageStorageModel::Instance().SetIsMulti(false);
  auto* m = TopModel();
  const auto raid = RaidEventStageStorage::Instance().Master();
  engine::Ref<RaidEventTopScreenView> view(TopView());
  if (auto* v = view.get(); v && v->_3dRootView && m && m->Top) {
    // The effect and the boss run as coroutines of their own, so the screen's entry does not wait
    // for the boss to load.
    StartCoroutine(v->_3dRootView->CreateStageEffect());
    // The panel over the stage goes once the boss stands (or could not be shown).
    StartCoroutine([](engine::Ref<RaidEventTopScreenView> view) -> engine::Steps {
      RaidEventTop3dRootView* stage = view ? view->_3dRootView.get() : nullptr;
      if (!stage) co_return;
      engine::Steps unit = stage->CreateTargetUnit(nullptr);
      co_yield unit;
      // ScreenMoveFlag means the player is already leaving and OnOutEnumerator is fading the panel
      // in. Hiding it now would uncover the stage in the middle of the exit.
      if (view && !(stage->ScreenMoveFlag)) view->HidePanelGroup();
    }(view));
  } else if (auto* v = view.get()) {
    // With no answer or no stage there is no boss to wait for, so the panel leaves at once.
    v->HidePanelGroup();
  }
  {
    engine::Steps base = LudraScreenPresenter::OnInEnumerator();
    co_yield base;
  }
  m = TopModel();
  if (!m || RaidEventTopRules::ShouldOpenRaidPeriodPopup(raid.get())) {
    // Nothing of the raid can be shown: its period popup takes the player home.
    periodPopupOpened_ = true;
    busy_ = false;
    // periodPopupOpened_ is set before this because Update is already running and would otherwise
    // open the same popup a second time.
    CommonPopupUtility::OpenRaidPeriodPopup();
    co_return;
  }
  // A failed request ends the entry here, with no how-to page, no reward texts and nothing written
  // to the stage storage.
  if (!m->Top) co_return;
  CheckFirstVisit();
  RaidEventTopRules::SetStorage(RaidEventStageStorage::Instance(), *m->Top);
}

// Stops Update, marks the stage as leaving, then removes the boss. The closing loop fetches the
// view anew each frame, so a view that disappears ends the wait instead of being read after its
// end.
engine::Steps RaidEventTopScreenPresenter::OnOutEnumerator() {
  _updateReady = false;
  auto* v = TopView();
  if (v && v->_3dRootView) {
    // Set before the panel fades in, so that a boss still loading does not hide the panel again
    // when it finishes.
    v->_3dRootView->ScreenMoveFlag = true;
    v->_3dRootView->DeleteTargetUnit();
  }
  // The UI fades out and the panel in while the base step leaves; done when all three are.
  if (v) {
    v->HideUIGroup();
    v->ShowPanelGroup();
  }
  {
    engine::Steps base = LudraScreenPresenter::OnOutEnumerator();
    co_yield base;
  }
  while ((v = TopView()) && (v->IsUIFading() || v->IsPanelFading())) co_yield engine::NextFrame{};
}

// Shows the how-to page once per raid, followed by the reward texts. With page id 12 and raid 7
// not yet in the list, the page opens and 7 is saved; on the next visit 7 is found and the reward
// texts come directly.
void RaidEventTopScreenPresenter::CheckFirstVisit() {
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (!raid) return;
  auto& save = LudraLocalSaveManager::LocalData().RaidEventSaveData;
  const auto& seen = save.HowToPlayEventIdList;
  // A raid without a how-to page (id 0) has none to show: its reward texts come at once.
  if (raid->tutorial_popup_id < 1 || std::find(seen.begin(), seen.end(), raid->raid_id) != seen.end()) {
    DrawRewardTextPopup();
    return;
  }
  engine::Ref<RaidEventTopScreenPresenter> self(this);
  // The reward texts are handed to the how-to page as a callback instead of being opened here, so
  // the two popups do not compete for the screen.
  TutorialStateHelper::OpenPersonalTutorial(raid->tutorial_popup_id, [self] {
    if (self) self->DrawRewardTextPopup();
  });
  // Recorded when the page is opened, not when it is closed, so leaving the game with the page
  // open still counts as having seen it.
  save.AddHowToPlayEventIdList(raid->raid_id);
  LudraLocalSaveManager::SaveLocalData();
}

// Draws the whole screen from the model's Top, on entry and after each refresh. Both panels are
// set up with Initialized the first time and with UpdateInfo from then on, and the ready flags
// remember which is due.
void RaidEventTopScreenPresenter::ShowTop() {
  auto* m = TopModel();
  auto* v = TopView();
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (!m || !m->Top || !v || !raid) return;
  v->SetTop(*m->Top);
  if (v->_apInfoView) {
    if (apPanelReady_)
      v->_apInfoView->UpdateInfo(*raid);
    else
      v->_apInfoView->Initialized(*raid);
    apPanelReady_ = true;
  }
  // The boss panel shows the boss of the rank being fought.
  if (const auto enemy = RaidTopBossOf(*raid, m->Top->Rank); v->_unitInfoView && enemy) {
    if (unitPanelReady_)
      v->_unitInfoView->UpdateInfo(*m->Top, *enemy);
    else
      v->_unitInfoView->Initialized(*m->Top, *enemy);
    // Set only when the boss was found. Until then Update leaves the panel's countdown alone, and
    // a later refresh can still do the first set-up.
    unitPanelReady_ = true;
  }
  InitializedButton();
  // Forced, because the state worked out may equal the one the model already holds. An unforced
  // call would then draw nothing, and on entry the battle button would stay as OnInitialize left
  // it.
  UpdateState(true);
}

// Fetches the standing again for the refresh button, holding the menu through busy_ meanwhile. It
// redraws the screen and renews the stage storage, but keeps the stage and the boss already
// standing there.
engine::Steps RaidEventTopScreenPresenter::RequestTopEnumerator() {
  busy_ = true;
  std::optional<ResponseRaidTop> answer;
  engine::Steps request =
      RaidEventApiUtility::RequestLimitedEventRaidTopEnumerator([&answer](const ResponseRaidTop& r) { answer = r; });
  co_yield request;
  auto* m = TopModel();
  // A failed request leaves the screen as it was (the request layer told the player).
  if (m && answer) {
    m->Top = std::move(answer);
    ShowTop();
    RaidEventTopRules::SetStorage(RaidEventStageStorage::Instance(), *m->Top);
    const auto raid = RaidEventStageStorage::Instance().Master();
    if (auto* v = TopView(); v && v->_3dRootView && raid) {
      // The default motion is chosen from the new answer first, and the standing boss is then told
      // to take it up.
      v->_3dRootView->SetDefaultMotion(*raid, *m->Top);
      v->_3dRootView->UpdateTargetUnitMotion();
    }
  }
  busy_ = false;
}

// Shows the reward texts one after another. A ranking text calls this method again when its popup
// is destroyed, while an entry text sets no such action and ends the chain, as does None.
// NextRewardText must therefore move on from a ranking it has given, or the same popup would keep
// returning.
void RaidEventTopScreenPresenter::DrawRewardTextPopup() {
  auto* m = TopModel();
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (!m || !m->Top || !raid) return;
  RaidRewardTextTurn turn = RaidEventTopRules::NextRewardText(*m->Top);
  if (turn.kind == RaidRewardTextTurn::Kind::None) return;
  engine::Ref<RaidEventTopScreenPresenter> self(this);
  LudraPopupManager::CreateOncePopup<RaidEventRewardTextPopup>(RaidEventRewardTextPopup::PrefabPath,
                                                               [self, raid, turn](RaidEventRewardTextPopup* p) {
                                                                 if (!p) return;
                                                                 if (turn.kind == RaidRewardTextTurn::Kind::Ranking) {
                                                                   p->SetRanking(turn.Ranking, *raid);
                                                                   p->SetDestroyedAction([self] {
                                                                     if (self) self->DrawRewardTextPopup();
                                                                   });
                                                                 } else {
                                                                   p->SetEntry(turn.Join, *raid);
                                                                 }
                                                                 p->OpenRows();
                                                               });
}

// Each frame moves the countdowns, follows the raid's state, passes a released tap to the stage
// and watches for the end of the raid's period. The base update runs even while the rest is closed
// off by _updateReady.
void RaidEventTopScreenPresenter::Update() {
  LudraScreenPresenter::Update();
  auto* v = TopView();
  if (!_updateReady || !v) return;
  if (apPanelReady_ && v->_apInfoView && v->_apInfoView->gameObject()->activeSelf()) v->_apInfoView->UpdateTime();
  // The boss panel counts down; the state check below follows the window's change.
  if (unitPanelReady_ && v->_unitInfoView) v->_unitInfoView->UpdateBattleTime();
  UpdateState(false);
  if (auto* stage = v->_3dRootView.get(); stage && Zel::InputSystem::Zel_Input::IsCursorUp()) {
    // The release is tested as a tap on the boss before the camera-move flag is cleared, so the
    // stage still has the flag of the gesture that has just ended.
    stage->CheckTapTarget(Zel::InputSystem::Zel_Input::CursorPosition());
    stage->ClearCameraMoveFlag();
  }
  // A raid that stops being held while the screen is open sends the player home, once, when no
  // popup is in front.
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (periodPopupOpened_ || !raid || raid->Holding()) return;
  // Returns without setting periodPopupOpened_, so the check is made again each frame until the
  // popup in front has closed.
  if (LudraPopupManager::Exist() && LudraPopupManager::Instance()->FindForegroundPopup(false)) return;
  periodPopupOpened_ = true;
  CommonPopupUtility::OpenRaidPeriodPopup();
}

// Works out the state from the raid and stores it on each call, but redraws and logs only on a
// change or when forced. Going from Fight to CoolTime, for example, turns the battle button off
// and writes one log line; the following frames return early.
void RaidEventTopScreenPresenter::UpdateState(bool force) {
  auto* m = TopModel();
  if (!m || !m->Top) return;
  const auto raid = RaidEventStageStorage::Instance().Master();
  if (!raid) return;
  RaidTopState now = RaidEventTopRules::StateOf(*raid);
  // Compared before the move below, which replaces the old state in the model.
  const bool changed = now.State != m->State.State;
  m->State = std::move(now);
  if (!changed && !force) return;
  if (auto* v = TopView()) {
    v->SetState(m->State.State);
    if (v->_unitInfoView) {
      switch (m->State.State) {
        case RaidAttackState::Fight: v->_unitInfoView->SetFightBattleStateText(); break;
        case RaidAttackState::CoolTime: v->_unitInfoView->SetCoolTimeBattleStateText(); break;
        case RaidAttackState::End: v->_unitInfoView->SetEndBattleStateText(); break;
      }
      // The target time is handed over only on a redraw. Between redraws UpdateBattleTime counts
      // towards it.
      v->_unitInfoView->SetBattleTime(m->State.CountdownTo);
    }
  }
  SeeLine::Print(SeeLineOf(m->RaidId, *m->Top, m->State.State));
}

void RaidEventTopScreenPresenter::RegisterTemplate() {
  const std::string name(ScreenNameText(ScreenName::RaidEventTopScreen));
  // The builder runs after this function has returned, so it keeps its own copy of the name.
  engine::Templates::Register(name, [name] {
    RaidEventTopScreenView* view = nullptr;
    engine::GameObject* screen = BuildScreenTemplateRoot<RaidEventTopScreenPresenter>(name, view);
    // The 3D stage: its camera, where the stage stands, and the boss's template presenter.
    engine::GameObject* stage3d = engine::GameObject::Create("Raid3dRoot", screen->transform());
    auto* stageView = stage3d->AddComponent<RaidEventTop3dRootView>();
    engine::GameObject* camera = engine::GameObject::Create("Camera3d", stage3d->transform());
    camera->transform()->SetLocalPosition({0, 1.5f, 1.33f});
    stageView->_camera = camera->AddComponent<engine::Camera>();
    stageView->_stagePosition = engine::GameObject::Create("StagePosition", stage3d->transform())->transform();
    engine::GameObject* boss3d = engine::GameObject::Create("BossCharacter3d", stage3d->transform());
    boss3d->SetActive(false);  // a template: each boss shown is a copy
    auto* bossView = boss3d->AddComponent<Character3dOutGameWorldView>();
    auto* bossPresenter = boss3d->AddComponent<Character3dOutGameWorldPresenter>();
    bossPresenter->_view = bossView;
    stageView->_characterPresenter = bossPresenter;
    view->_3dRootView = stageView;
    // Behind the controls: the full-screen area that takes drags (and, in viewer mode, the tap
    // that ends it); pinches anywhere.
    LudraButton* tap = PopupLayout::MakeButton("TapCanvasCloseButton", screen->transform(), {0, 0}, {1920, 1080});
    view->_tapCanvasCloseButton = tap;
    view->_tapGroup = tap->gameObject()->AddComponent<engine::CanvasGroup>();
    view->_dragDetector = tap->gameObject()->AddComponent<DragImageDetector>();
    view->_pinchDetector = screen->AddComponent<Zel::InputSystem::PinchDetector>();
    // The stage and the view share the same two detectors, so the gesture that moves the camera is
    // also the one that stops a release from closing viewer mode.
    stageView->_dragDetector = view->_dragDetector;
    stageView->_pinchDetector = view->_pinchDetector;
    // Made after the tap area and before the cover, which puts the controls above the one and
    // below the other. Everything parented to it fades and switches off together through _uiGroup.
    engine::GameObject* ui = PopupLayout::MakeRect("UIGroup", screen->transform(), {0, 0}, {1920, 1080});
    view->_uiGroup = ui->AddComponent<engine::CanvasGroup>();
    engine::GameObject* root = ui;
    view->_stateText = PopupLayout::MakeText("StateText", root->transform(), {0, 420}, {600, 50});
    view->_rankText = PopupLayout::MakeText("RankText", root->transform(), {-600, 420}, {200, 50});
    view->_apText = PopupLayout::MakeText("ApText", root->transform(), {600, -420}, {200, 50});
    view->_damageText = PopupLayout::MakeText("DamageText", root->transform(), {0, -420}, {600, 50});
    engine::GameObject* badge = PopupLayout::MakeRect("AttackState", root->transform(), {650, -450}, {360, 50});
    view->_attackState._textImage =
        PopupLayout::MakeRect("AttackIcon", badge->transform(), {-150, 0}, {48, 48})->AddComponent<LudraImageCustom>();
    view->_attackState._stateText = PopupLayout::MakeText("AttackStateText", badge->transform(), {30, 0}, {300, 50});
    view->_battleButton = PopupLayout::MakeButton("BattleButton", root->transform(), {650, -330}, {360, 120});
    view->_rankingButton = PopupLayout::MakeButton("RankingButton", root->transform(), {650, -190}, {240, 90});
    view->_rewardButton = PopupLayout::MakeButton("RewardButton", root->transform(), {650, -90}, {240, 90});
    view->_unitInfoButton = PopupLayout::MakeButton("UnitInfoButton", root->transform(), {650, 10}, {240, 90});
    view->_exchangeButton = PopupLayout::MakeButton("ExchangeButton", root->transform(), {650, 110}, {240, 90});
    view->_changeButton = PopupLayout::MakeButton("ChangeButton", root->transform(), {850, 420}, {120, 90});
    view->_updateInfoButton = PopupLayout::MakeButton("UpdateInfoButton", root->transform(), {700, 420}, {120, 90});
    engine::GameObject* medal = PopupLayout::MakeRect("Medal", root->transform(), {-600, 200}, {300, 60});
    view->_medal._self = medal;
    view->_medal._icon =
        PopupLayout::MakeRect("MedalIcon", medal->transform(), {-110, 0}, {56, 56})->AddComponent<LudraImageCustom>();
    view->_medal._value = PopupLayout::MakeText("MedalValue", medal->transform(), {40, 0}, {200, 50});
    engine::GameObject* panel = PopupLayout::MakeRect("APInfoView", root->transform(), {-560, -330}, {640, 160});
    auto* ap = panel->AddComponent<RaidEventAPInfoView>();
    // The icons stand in a row 80 apart, starting at x = -250: the first at -250, the second at
    // -170, the third at -90. The size of _images sets how many are made.
    for (size_t i = 0; i < ap->_images.size(); ++i)
      ap->_images[i] = PopupLayout::MakeRect("ApIcon" + std::to_string(i), panel->transform(), {-250.0f + 80 * i, 30}, {64, 64})
                           ->AddComponent<LudraImageCustom>();
    ap->_valueText = PopupLayout::MakeText("ValueText", panel->transform(), {-150, -50}, {200, 40});
    ap->_recaveryTimeText = PopupLayout::MakeText("RecoveryTimeText", panel->transform(), {80, -50}, {240, 40});
    ap->_recaveryButton = PopupLayout::MakeButton("RecoveryButton", panel->transform(), {260, -50}, {100, 60});
    view->_apInfoView = ap;
    engine::GameObject* boss = PopupLayout::MakeRect("UnitInfoView", root->transform(), {-560, 300}, {640, 200});
    boss->SetActive(false);  // woken once its parts are set
    auto* unit = boss->AddComponent<RaidEventUnitInfoView>();
    unit->_nameText = PopupLayout::MakeText("NameText", boss->transform(), {-100, 70}, {400, 40});
    unit->_rankText = PopupLayout::MakeText("RankText", boss->transform(), {220, 70}, {160, 40});
    engine::GameObject* back = PopupLayout::MakeRect("BackHpBar", boss->transform(), {0, 20}, {600, 24});
    unit->_backHpBar = back->AddComponent<LudraImageCustom>();
    // Has the same place and size as the back bar and is made after it, so it covers that bar and
    // reveals it as it shortens.
    engine::GameObject* front = PopupLayout::MakeRect("TopHpBar", boss->transform(), {0, 20}, {600, 24});
    unit->_topHpBar = front->AddComponent<LudraImageCustom>();
    // Names run from raid_boss_hp_bar_0 up to BarImageCount - 1. The count comes from the battle
    // gauge, so both places go through the same number of bar images.
    for (int i = 0; i < InGameWorldRaidBossHpGauge::BarImageCount; ++i)
      unit->_barSprites.push_back("raid_boss_hp_bar_" + std::to_string(i));
    unit->_hpText = PopupLayout::MakeText("HpText", boss->transform(), {0, -15}, {300, 30});
    unit->_damageText = PopupLayout::MakeText("MyDamageText", boss->transform(), {-150, -50}, {300, 30});
    unit->_entryText = PopupLayout::MakeText("MyEntryText", boss->transform(), {150, -50}, {300, 30});
    unit->_stateText = PopupLayout::MakeText("BattleStateText", boss->transform(), {-150, -85}, {300, 30});
    unit->_remainLabelText = PopupLayout::MakeText("RemainLabelText", boss->transform(), {60, -85}, {120, 30});
    unit->_timeText = PopupLayout::MakeText("BattleTimeText", boss->transform(), {200, -85}, {200, 30});
    boss->SetActive(true);
    view->_unitInfoView = unit;
    // Over everything while the screen enters and leaves.
    engine::GameObject* cover = PopupLayout::MakeRect("PanelGroup", screen->transform(), {0, 0}, {1920, 1080});
    // The image itself is solid black. How much of it shows is set by the canvas group's alpha,
    // which OnInitialize puts at 0.
    cover->AddComponent<engine::Image>()->SetColor(engine::Color{0, 0, 0, 1});
    view->_panelGroup = cover->AddComponent<engine::CanvasGroup>();
    return screen;
  });
}

}  // namespace Ludra
