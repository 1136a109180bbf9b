/*
 * Drives the home screen from entry to exit: fetches the top data, builds the 3D stage with its
 * cast and drop items, plays the entry animation, then walks the player through a chain of popups.
 * The engine::Steps coroutines run in the order initialize, prepare-in, before-in, in, move-end
 * and out, and later ones rely on fields filled by earlier ones. ReceiveMyPageApiData spreads the
 * answer over the director, the footer and the members that the arrival steps read. Those steps
 * run one at a time, each passing control on through a `next` callback, and scene taps open when
 * the chain ends. HomeServices entries replace the protocol clients and popups wherever they are
 * installed.
 */
#include "client/features/home/my_page_screen_presenter.h"

#include <iostream>

#include "client/core/app/coroutine_sequence.h"
#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/platform/remote_push_manager.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/home/home_seams.h"
#include "client/features/home/rules/home_rules.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/protocol/clients/reward_api_clients.h"
#include "client/protocol/clients/tutorial_api_client.h"
#include "client/net/messages/investigation.records.h"
#include "client/resources/files/download_utility.h"
#include "client/screens/loading_views.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "client/story/player/ludra_adventure_manager.h"
#include "engine/log.h"
#include "engine/physics/physics.h"
#include "engine/ui/input.h"
#include <algorithm>
#include "engine/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

// Without player data the step reads as kEndStep rather than 0, so a missing player is treated as
// one who has finished the tutorial steps.
int32_t MyPageTutorialStep() {
  const auto& player = DataManager::PlayerData();
  return player ? player->PlayerInfo.TutorialStep : MyPageScreenPresenter::kEndStep;
}
// Without player data the level is 0, so the `>=` gates on it stay shut for any positive
// threshold.
int32_t PlayerLevel() {
  const auto& player = DataManager::PlayerData();
  return player ? player->PlayerInfo.Level : 0;
}

// A reference into the shared local save, not a copy. Callers change it through its setters and
// then call SaveLocalData themselves to write it out.
MyPageSaveData& HomeSave() { return LudraLocalSaveManager::LocalData().MyPageSaveData; }

void HomeLog(const std::string& text) { engine::Debug::Log("home: " + text); }

// The services, each falling back to the protocol client or to ending at once.
HomeServices& S() { return HomeServices::Get(); }

// Sends the new tutorial step and calls `answered` when the answer comes. An installed service
// takes over that duty together with the callback; on the protocol path the answer's content is
// dropped and a null `answered` is allowed.
engine::Steps UpdateStep(int32_t step, std::function<void()> answered) {
  if (S().updateTutorialStep) {
    engine::Steps s = S().updateTutorialStep(step, std::move(answered));
    co_yield s;
    co_return;
  }
  // The nested steps sit in a named local, so they stay in this coroutine's frame for as long as
  // it is suspended on them.
  engine::Steps s = TutorialApiClient::RequestTutorialUpdateStepEnumerator(
      step, [answered = std::move(answered)](const ResponseTutorialUpdateStep&) {
        if (answered) answered();
      });
  co_yield s;
}

// Fetches the home top data. On the protocol path `answered` gets a null pointer when the request
// ends without an answer, so the caller can tell failure from data; an installed service receives
// the callback directly and has to report failure itself.
engine::Steps RequestTop(std::function<void(const ResponseMypageTop*)> answered) {
  if (S().requestTop) {
    engine::Steps s = S().requestTop(answered);
    co_yield s;
    co_return;
  }
  // Shared with the response callback so that it can still be read after the request has finished,
  // to see whether an answer arrived at all.
  auto got = std::make_shared<bool>(false);
  engine::Steps s = MyPageApi::RequestMypageTopEnumerator([answered, got](const ResponseMypageTop& r) {
    *got = true;
    // The pointer refers to the client's own response and is only good during this call; a
    // receiver that needs the data later has to copy it.
    if (answered) answered(&r);
  });
  co_yield s;
  if (!*got && answered) answered(nullptr);
}

}  // namespace

// One-button popup. `ok` is tied to the OK button, while `destroyed` runs when the popup goes
// away, which is why arrival steps hand their `next` in as `destroyed` and not as `ok`.
void HomeSimplePopup(const std::string& titleKey, const std::string& text, std::function<void()> ok,
                     std::function<void()> destroyed) {
  if (S().simplePopup) return S().simplePopup(titleKey, text, std::move(ok), std::move(destroyed));
  // The popup is prepared once its creation has run, after this call: everything by value.
  auto* popup = CommonPopupUtility::CreateLudraSimplePopupS([titleKey, text, ok, destroyed](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get(titleKey));
    p->SetText(text);
    p->SetCloseButtonActive(false);
    p->SetOkButton(ok, Localization::Get("ConfirmText"));
    p->SetDestroyedAction(destroyed);
  });
  // If no popup could be made, `destroyed` runs at once and `ok` does not. An arrival step waiting
  // for the popup to go would otherwise hold up the chain for good.
  if (popup)
    popup->Open();
  else if (destroyed)
    destroyed();
}

// Starts a numbered tutorial and calls `ended` afterwards. With no service installed it ends at
// once, so an arrival step built on it still moves on; `ended` may be null on that path.
void HomePersonalTutorial(int32_t number, std::function<void()> ended) {
  if (S().personalTutorial) return S().personalTutorial(number, std::move(ended));
  HomeLog("personal tutorial " + std::to_string(number) + " not installed");
  if (ended) ended();
}

// Hands out the one shared set by reference, so a service assigned through it is seen by later S()
// calls in this file, including those made from callbacks.
HomeServices& HomeServices::Get() {
  static engine::RunResetValue<HomeServices> v;
  return *v;
}

// Runs the base class's references and then this screen's own through the clone map. A new member
// that refers to another scene object needs a line here too, or a cloned screen would keep it
// unmapped.
void MyPageScreenPresenter::RemapReferences(const engine::CloneMap& map) {
  LudraScreenPresenter::RemapReferences(map);
  map.Remap(_homeView);
  map.Remap(_myPageDirector);
  map.Remap(_myPage3dBackgroundPresenter);
  map.Remap(_myPage3dCharacterGeneratePresenter);
  map.Remap(_myPageDropItemGeneratePresenter);
  map.Remap(_bannerSlideView);
  map.Remap(_myPageCameraController);
}

// Static, so it outlives a single screen object: false until the first entry has fully played,
// then true for later entries. It decides between the long camera zoom with a black loading screen
// and the plain show.
bool& MyPageScreenPresenter::IsFirstCameraZoomEnd() {
  static engine::RunResetValue<bool> v;
  return *v;
}
// The merchant data of the latest answer, kept outside the instance so that it can be read without
// a home presenter. ReceiveMyPageApiData overwrites it on each answer.
MerchantInfo& MyPageScreenPresenter::StaticMerchantInfo() {
  static engine::RunResetValue<MerchantInfo> v;
  return *v;
}
// The view point home should open on. It is static because another screen sets it before this one
// is entered; here it also stands in for the current view when there is no camera controller.
ViewPoint& MyPageScreenPresenter::NextViewPoint() {
  static engine::RunResetValue<ViewPoint> v;
  return *v;
}

// The cast gives null both for a missing model and for a model of another type, so an ordinary
// entry simply reads as false.
bool MyPageScreenPresenter::IsReturnDailyShop() const {
  auto* model = dynamic_cast<DailyShopReturnFlag*>(Model());
  return model && model->IsReturnDailyShopFlag;
}

// Sets up the director and the view before the base class runs, and wires buttons and listeners
// after it. Prepare-in relies on this having finished.
engine::Steps MyPageScreenPresenter::OnInitialize() {
  engine::Debug::Log("OnInitialize");
  if (_myPageDirector) _myPageDirector->Initialize();
  if (_homeView) {
    _homeView->Initialize(IsFirstCameraZoomEnd());
    // The appeal button waits for the VIP feature; it never shows in the tutorial.
    _homeView->SetVipAppealButtonActive(false);
  }
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  if (_homeView) {
    // Listeners can be called long after this method has returned, so each captures a Ref by value
    // and tests it first; the handle reads as null once its object is destroyed.
    engine::Ref<MyPageCameraController> camera = _myPageCameraController;
    if (_homeView->LeftArrowButton)
      _homeView->LeftArrowButton->onClick.AddListener([camera] {
        if (camera) camera->OnClickArrowButton(MyPageCameraController::MoveDirection::Left);
      });
    if (_homeView->RightArrowButton)
      _homeView->RightArrowButton->onClick.AddListener([camera] {
        if (camera) camera->OnClickArrowButton(MyPageCameraController::MoveDirection::Right);
      });
  }
  if (_homeView && _homeView->VipAppealButton) {
    engine::Ref<MyPageScreenPresenter> self(this);
    _homeView->VipAppealButton->onClick.AddListener([self] {
      if (self) self->OnVipAppealButtonClicked();
    });
  }
  if (_homeView && _homeView->TutorialTreeButton) {
    engine::Ref<MyPageScreenPresenter> self(this);
    _homeView->TutorialTreeButton->onClick.AddListener([self] {
      if (self) self->OnTutorialTreeButtonClicked();
    });
  }
  // The header belongs to the UI root and not to this screen. These two listeners therefore stay
  // in place until OnOutEnumerator sets them back to null.
  if (auto* header = UIRootManager::HeaderOrNull()) {
    engine::Ref<MyPageScreenPresenter> self(this);
    header->OnMenuButtonMyPageListener = [self](bool isOn) {
      if (self) self->OnMenuButton(isOn);
    };
    header->OnVipButtonListener = [self](bool isOpen) {
      if (self) self->OnVipButton(isOpen);
    };
  }
  if (_myPageDirector) {
    engine::Ref<MyPageScreenPresenter> self(this);
    // A talk takes over the screen: taps on the scene go off and the home UI hides, and the end
    // listener below undoes both. Without the tap switch, a touch during the talk could start a
    // second action behind it.
    _myPageDirector->OnTalkAdvStartListener = [self] {
      if (!self) return;
      self->_isCharacterTap = false;
      self->StartCoroutine(self->HideEnumerator(false));
    };
    _myPageDirector->OnTalkAdvEndListener = [self] {
      if (!self) return;
      self->_isCharacterTap = true;
      // The player hid the home UI with the menu before the talk: only the header comes back.
      auto* header = UIRootManager::HeaderOrNull();
      if (header && header->Model() && header->Model()->IsMenuButtonOn())
        header->StartCoroutine(header->ShowEnumerator(false, MyPageScreenView::kShowTime));
      else
        self->StartCoroutine(self->ShowEnumerator());
      // Offered after each talk, with no continuation because nothing waits for it.
      HomePersonalTutorial(kCharacterFriendlyPointTutorial, nullptr);
    };
  }
  // A new player registers for push notifications here: the login's own registration waits for
  // a player past the tutorial, and the tutorial's last step sends the token.
  if (TutorialStateHelper::IsTutorialPlaying())
    if (RemotePushManager* push = RemotePushManager::Instance()) push->Initialize();
}

// Loads all that the screen shows before it appears. The order matters: the tutorial step decides
// where the data comes from, the data names the characters, the characters name the voices, and
// the background supplies the locators on which the cast is placed.
engine::Steps MyPageScreenPresenter::OnPrepareInEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnPrepareInEnumerator();
  co_yield base;

  // Tutorial steps: 800 moves on to 900 first; 900/910 start the game tutorial; 990 ends it.
  int32_t step = MyPageTutorialStep();
  if (step == kGoalEffectStep) {
    engine::Steps update = UpdateStep(kRetryGachaStep, nullptr);
    co_yield update;
    // Read again because the update may have moved the player. A player who came in at 800 and is
    // now at 900 then enters the next branch in the same pass and gets the guide set up.
    step = MyPageTutorialStep();
  }
  if (step == kRetryGachaStep || step == kPartyUpdateStep) {
    if (S().initGameTutorial)
      S().initGameTutorial(step);
    else
      TutorialStateHelper::GuideInit(step);
  } else if (step == kCompleteEffectStep) {
    engine::Ref<MyPageScreenPresenter> self(this);
    // The flag is set only when the server has answered, and OnInEnumerator uses it to choose the
    // after-tutorial chain. If no answer comes it stays false.
    engine::Steps update = UpdateStep(kEndStep, [self] {
      if (self) self->_isTutorialClear = true;
    });
    co_yield update;
  }

  // Asked after the updates above, so a tutorial that they brought to its end takes the real
  // request and not the dummy data.
  if (TutorialStateHelper::IsTutorialPlaying()) {
    ReceiveMyPageApiData(ResponseMypageTop::CreateDummyData(), true);
  } else {
    // Holds a copy of the answer, because the pointer given to the callback does not outlive it.
    // An empty optional after the request means failure: the error is logged, ReceiveMyPageApiData
    // is skipped and the screen still opens with the values it already had.
    auto top = std::make_shared<std::optional<ResponseMypageTop>>();
    engine::Steps request = RequestTop([top](const ResponseMypageTop* r) {
      if (r) *top = *r;
    });
    co_yield request;
    if (*top)
      ReceiveMyPageApiData(**top, false);
    else
      engine::Debug::LogError(kTopNullError);
  }

  // Has to follow ReceiveMyPageApiData, which gives the director the located characters from which
  // the voice keys are built.
  engine::Steps voices = VoiceDownloadEnumerator();
  co_yield voices;

  // The stage and its locators, then the cast on them, then the drop items.
  if (_myPage3dBackgroundPresenter) {
    _myPage3dBackgroundPresenter->Initialize();
    // Set before the cast is loaded, since the choice of background for the locators looks at the
    // director first.
    if (_myPageDirector) _myPageDirector->CurrentBackgound = _myPage3dBackgroundPresenter;
    engine::Steps textures = _myPage3dBackgroundPresenter->LoadBackgroundTextuerEnumerator();
    co_yield textures;
    engine::Steps locators = _myPage3dBackgroundPresenter->LoadLocatorEnumerator();
    co_yield locators;
  }
  // The bar covers the loading of the cast and the drop items and is hidden again near the end of
  // this method; with no bar presenter the work goes on unseen.
  auto* bar = UIRootManager::Instance()->GetLoadingBarPresenter();
  if (bar) bar->ShowLoading();
  if (_myPage3dCharacterGeneratePresenter) {
    _myPage3dCharacterGeneratePresenter->_myPageDirector = _myPageDirector;
    // The director's current background wins over this screen's own. If there is neither, the cast
    // is initialized with an empty locator list.
    MyPage3dBackgroundPresenter* background = _myPageDirector && _myPageDirector->CurrentBackgound
                                                  ? _myPageDirector->CurrentBackgound.get()
                                                  : _myPage3dBackgroundPresenter.get();
    _myPage3dCharacterGeneratePresenter->Initialize(background ? background->Model.LocatorSetList
                                                               : std::vector<engine::Ref<MyPageLocatorSet>>{});
    engine::Steps cast = _myPage3dCharacterGeneratePresenter->LoadMyPage3dCharacterEnumerator();
    co_yield cast;
  }
  if (_myPageDropItemGeneratePresenter && _myPageDirector) {
    _myPageDropItemGeneratePresenter->Initialize();
    _myPageDropItemGeneratePresenter->CreateDropItem(_myPageDirector->MypageDropItemInfoList);
  }

  if (_homeView) _homeView->SetLayer();
  // First point at which the VIP appeal may appear: it reads player data, which the top request
  // may just have refreshed. OnInitialize kept the button off until now.
  if (_homeView) _homeView->SetVipAppealButtonActive(IsVipAppealVisible());
  // A screen that moved here chose the view point; the daily shop's return turns the camera itself.
  if (_myPageCameraController && !IsReturnDailyShop() && NextViewPoint() != _myPageCameraController->CurrentViewPoint())
    _myPageCameraController->SetViewPoint(NextViewPoint());
  // Puts the camera in the merchant close-up before the screen is visible.
  // ReturnEffectDailyShopEnumerator later animates from exactly this rotation and field of view
  // back to normal, so without this the swing would start from the wrong place.
  if (IsReturnDailyShop() && _homeView && _homeView->Camera3d) {
    _homeView->Camera3d->transform()->SetLocalEulerAngles(MyPageConst::MerchantZoomRotation);
    _homeView->Camera3d->fieldOfView = MyPageScreenView::ZoomFieldOfView();
  }
  // Scene taps stay off while the entry and the arrival chain run; EndArrival switches them on
  // again.
  _isCharacterTap = false;
  LudraLocalSaveManager::LocalData().LudraStoreReviewSaveData.SetIsFirstClear(false);
  LudraLocalSaveManager::SaveLocalData();
  if (bar) bar->HideLoading();
  // Only the right view has the tutorial tree button. For other views the in-sequence runs its
  // hide animation instead.
  if (_homeView && NextViewPoint() == ViewPoint::Right) _homeView->SetTutorialTreeButtonActive(true);
}

// Collects the voice assets of the characters placed on the stage and downloads them. Navigators
// and units without a master record are passed over, and with no keys left no download starts, so
// no loading display appears for nothing. Repeated characters may add the same key more than once.
engine::Steps MyPageScreenPresenter::VoiceDownloadEnumerator() {
  if (!_myPageDirector) co_return;
  std::vector<std::string> keys;
  for (const auto& c : _myPageDirector->LocatorCharacterList()) {
    if (c.Type == static_cast<int32_t>(MapCharacterType::Navigator)) continue;
    auto unit = MasterUnitAccessor::GetUnit(c.UnitId);
    if (!unit) continue;
    for (auto& k : SoundAssetNaming::GetVoiceTypeAssetKeyList(unit->character_id, unit->voice_type)) keys.push_back(k);
  }
  if (keys.empty()) co_return;
  if (S().downloadAssets) {
    engine::Steps download = S().downloadAssets(keys);
    co_yield download;
    co_return;
  }
  engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingAndBarEnumerator(keys, nullptr);
  co_yield download;
}

// Spreads one answer over the director, the banner, the footer and the members read by the arrival
// steps. Optional parts that are missing become empty values, so nothing from an earlier answer
// lingers in them.
void MyPageScreenPresenter::ReceiveMyPageApiData(const ResponseMypageTop& response, bool isTutorial) {
  StaticMerchantInfo() = response.MerchantInfo.value_or(MerchantInfo{});
  if (_myPageDirector) {
    _myPageDirector->MerchantInfoValue = StaticMerchantInfo();
    _myPageDirector->MypageDropItemInfoList = response.MypageDropItemList.value_or(std::vector<MypageDropItemInfo>{});
    _myPageDirector->SetLocatorCharacterList(response.LocateInfo);
  }
  const auto& player = DataManager::PlayerData();
  // VIP info comes from the player data and not from this answer. CheckVipTimeOutPopup reads this
  // copy later; without a player it keeps its former value.
  if (player) _vipInfo = player->VipInfo;
  _bannerList = response.BannerList;
  if (_bannerSlideView) _bannerSlideView->CreateDataList(_bannerList);
  _loginBonusInfo = response.LoginBonusInfo;
  _presentFirstPeriodTime = response.PresentFirstPeriodTime;
  _messageUnreadCount = response.MessageUnreadCount;
  _isNotifyMessage = response.IsNotifyMessage == 1;
  // In the tutorial the dummy answer stands in for the server, so the fields that the footer and
  // other screens read from the player info are filled in by hand here.
  if (isTutorial && player) {
    auto& info = DataManager::MutablePlayerData().PlayerInfo;
    info.InformationUpdateTime = response.InformationUpdateTime;
    info.StoneSaleFlg = response.StoneSaleFlg;
    info.SupporterNoticeFlag = response.SupporterNoticeFlag;
    info.FriendPoint = 0;
  }
  SetFooterBadges(response, isTutorial);
  // Has to run before the arrival chain, since it clears the "already opened" flags by which the
  // notice and present steps decide whether to show themselves.
  CheckDateStraddling();
}

// Brings the footer's marks in line with the answer. In the tutorial the counts come from the
// dummy answer; otherwise missions and presents follow the player info. Without a footer nothing
// happens, and that includes storing the return times further down.
void MyPageScreenPresenter::SetFooterBadges(const ResponseMypageTop& response, bool isTutorial) {
  auto* footer = UIRootManager::FooterOrNull();
  if (!footer) return;
  const auto& player = DataManager::PlayerData();
  footer->SetInformationNotiActive();
  if (isTutorial) {
    footer->SetMissionNotiIconViewActive(response.MissionStatus > 0);
    footer->SetPresentNotiCount(response.PresentCount);
    footer->SetGachaNotiIconViewActive(false);
  } else {
    // The player info was brought up to date from the answer's envelope.
    footer->SetMissionNotiIconViewActive(player && player->PlayerInfo.IsMissionStatus());
    footer->SetPresentNotiCount();
    footer->SetGachaNotiIconViewActive(response.IsNewGacha());
  }
  footer->SetStrengthenQuestText();
  footer->SetFriendNotiActive();
  footer->SetEventInfo();
  // The footer can tell two cases apart: investigation info without a status list gives an empty
  // list, while no investigation info at all gives null.
  if (response.InvestigationInfo) {
    FooterInvestigationInfo investigation;
    investigation.InvestigationStatusList = response.InvestigationInfo->InvestigationStatusList.value_or(std::vector<int32_t>{});
    footer->SetInvestigaitonInfo(&investigation);
  } else {
    footer->SetInvestigaitonInfo(nullptr);
  }
  footer->SetItemNotiActive();
  // The units' return notices read these times: home keeps them current between visits of the
  // investigation screen.
  if (!isTutorial && response.InvestigationInfo && response.InvestigationInfo->InvestigationRemainSecondsList)
    ResponseInvestigationTop::SetInvestigationReturnTime(*response.InvestigationInfo->InvestigationRemainSecondsList);
  if (isTutorial) footer->SetGuildSymbol();
  // The limit is inclusive: a player exactly at GuildOpenLevel already gets the button.
  footer->SetGuildButtonActive(PlayerLevel() >= HomeRules::GuildOpenLevel);
  // Cleared first, so a player with no legion notification info ends up without a badge.
  footer->SetGuildNotiIconViewActive(false);
  if (player && player->PlayerInfo.LegionNotificationInfo) {
    footer->SetGuildNotiIconViewActive(HomeRules::GuildNoticeBadge(&*player->PlayerInfo.LegionNotificationInfo));
    auto& unread = NewFooterPresenter::Services().guildChatUnread;
    // The unread check is an optional hook; when it is not set, the chat icon is turned off.
    footer->SetGuildChatNotiIconActive(unread && unread());
  }
}

// Works out which once-per-period popups may show again by comparing the time of the last home
// visit with the server's time now. The notice and the day flags are reset separately, because
// their periods need not turn over at the same moment.
void MyPageScreenPresenter::CheckDateStraddling() {
  auto& save = HomeSave();
  DateTime now = ServerTimeUtility::GetCurrentDateTime();
  // Read before the stamp is overwritten below; the other way round, the last visit would equal
  // now and nothing would ever be reset.
  DateTime last = HomeRules::ParseLastTransition(save.LastTransitionDateTime);
  auto resets = HomeRules::CheckDateStraddling(last, now);
  if (resets.resetNotice) save.SetIsOpenedNoticePopup(false);
  if (resets.resetDay) {
    save.SetIsOpenedPresentTimeOutPopup(false);
    save.SetIsTransitionMerchantShop(false);
  }
  // Stamped and saved on each call, even when nothing was reset, so the next comparison starts
  // from this visit.
  save.SetLastTransitionDateTime(HomeRules::FormatLastTransition(now));
  LudraLocalSaveManager::SaveLocalData();
}

// On the first entry the header is hidden and the loading screen is kept black, so that nothing
// shows before the opening zoom. OnInEnumerator takes the loading screen away again.
engine::Steps MyPageScreenPresenter::BeforeInEnumerator() {
  engine::Steps base = LudraScreenPresenter::BeforeInEnumerator();
  co_yield base;
  if (!IsFirstCameraZoomEnd()) {
    if (auto* header = UIRootManager::HeaderOrNull()) header->Hide(false);
    if (auto* loading = UIRootManager::Instance()->GetLoadingPresenter())
      if (loading->Model()) loading->Model()->SetLoadingType(LoadingConst::Type::RemainBlack);
  }
}

// The first-entry opening. Header, footer and home UI are started as coroutines of their own and
// play alongside the zoom; only the zoom is waited for.
engine::Steps MyPageScreenPresenter::CheckFirstCameraZoomEnumerator() {
  if (auto* header = UIRootManager::HeaderOrNull())
    header->StartCoroutine(header->ShowEnumerator(true, MyPageScreenView::kFirstShowTime));
  if (auto* footer = UIRootManager::FooterOrNull())
    footer->StartCoroutine(footer->ShowEnumerator(MyPageScreenView::kFirstShowTime));
  StartCoroutine(ShowEnumerator());
  if (!_homeView) co_return;
  // The arrows move the same camera as the zoom, so they stay off until its callback turns them on
  // again.
  _homeView->SetArrowButtonEnabled(false);
  // Shared with the callback, so the wait below and the zoom's end see the same flag even though
  // they run at different times.
  auto done = std::make_shared<bool>(false);
  engine::Ref<MyPageScreenView> view = _homeView;
  _homeView->ZoomFirstCamera([done, view] {
    *done = true;
    if (view) view->SetArrowButtonEnabled(true);
  });
  engine::WaitUntil zoomed{[done] { return *done; }};
  co_yield zoomed;
}

// Plays the entry. A first entry runs the opening zoom, a return from the daily shop runs the
// camera swing, and both then go through the normal in-sequence before the arrival chain starts.
engine::Steps MyPageScreenPresenter::OnInEnumerator() {
  if (!IsFirstCameraZoomEnd()) {
    auto* loading = UIRootManager::Instance()->GetLoadingPresenter();
    if (loading && loading->Model()) loading->Model()->SetLoadingType(LoadingConst::Type::Black);
    // Both parts are inserted at 0, so the loading screen fades while the zoom is already moving.
    auto first = std::make_shared<Zel::Common::CoroutineSequence>(this);
    if (loading) first->Insert(0, loading->HideEnumerator());
    first->Insert(0, CheckFirstCameraZoomEnumerator());
    engine::Steps run = first->Run();
    co_yield run;
  }
  QuestStageStorageModel::Instance().SetIsMulti(false);
  if (IsReturnDailyShop()) {
    engine::Steps back = ReturnEffectDailyShopEnumerator();
    co_yield back;
  }
  // On the first entry the zoom step has already shown the header and the home UI. The base is
  // told to leave the header alone, and ShowEnumerator is not added below, so neither plays twice.
  SetNotShowHeaderOnInEnumerator(!IsFirstCameraZoomEnd());
  {
    auto in = std::make_shared<Zel::Common::CoroutineSequence>(this);
    in->Insert(0, LudraScreenPresenter::OnInEnumerator());
    if (IsFirstCameraZoomEnd()) in->Insert(0, ShowEnumerator());
    if (NextViewPoint() != ViewPoint::Right && _homeView) in->Insert(0, _homeView->TutorialTreeButtonHideEnumerator());
    engine::Steps run = in->Run();
    co_yield run;
  }
  // Set only after the sequence above: while it is false the code knows that the opening has
  // already shown the UI. Setting it earlier would make the UI animate in a second time.
  IsFirstCameraZoomEnd() = true;
  // Used up at once, so the after-tutorial chain runs a single time. While the tutorial is still
  // playing neither branch starts a chain, and EndArrival does not open the scene taps.
  if (_isTutorialClear) {
    _isTutorialClear = false;
    StartArrival(true);
  } else if (!TutorialStateHelper::IsTutorialPlaying()) {
    StartArrival(false);
  }
}

// Second half of the guide that prepare-in set up: it starts only now that the screen has stopped
// moving, so that it can point at a footer button in its final place. Step 900 leads to the gacha
// button, 910 to the character button.
engine::Steps MyPageScreenPresenter::OnMoveEndEnumerator() {
  int32_t step = MyPageTutorialStep();
  if (TutorialStateHelper::IsTutorialPlaying() && (step == kRetryGachaStep || step == kPartyUpdateStep)) {
    if (S().startGameTutorial) {
      S().startGameTutorial(step);
    } else {
      // The guide points at the footer button the step leads through.
      TutorialStateHelper::GuideStart();
      TutorialStateHelper::GuideSetAnimationTarget(step == kRetryGachaStep ? "GachaButton" : "CharacterButton");
    }
  }
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
}

// Clears the header's listeners before the hide animation begins, so that a press on the menu or
// VIP button while leaving cannot start a show on top of it.
engine::Steps MyPageScreenPresenter::OnOutEnumerator() {
  if (auto* header = UIRootManager::HeaderOrNull()) {
    header->OnMenuButtonMyPageListener = nullptr;
    header->OnVipButtonListener = nullptr;
  }
  auto out = std::make_shared<Zel::Common::CoroutineSequence>(this);
  out->Insert(0, LudraScreenPresenter::OnOutEnumerator());
  out->Insert(0, HideEnumerator(true));
  engine::Steps run = out->Run();
  co_yield run;
}

void MyPageScreenPresenter::OnFinalize() {
  // Done ahead of the base class's teardown, while this screen's references are still in place.
  if (_myPage3dBackgroundPresenter) _myPage3dBackgroundPresenter->DestroyMaterial();
  LudraScreenPresenter::OnFinalize();
}

void MyPageScreenPresenter::SetAllObjectVisible(bool isVisible) {
  LudraScreenPresenter::SetAllObjectVisible(isVisible);
  // The 3D scene has its own camera beside the UI, so it is switched here as well; otherwise the
  // scene would go on being rendered behind a hidden screen.
  if (_homeView && _homeView->Camera3d) _homeView->Camera3d->SetEnabled(isVisible);
}

engine::Steps MyPageScreenPresenter::ShowEnumerator() {
  if (!_homeView) co_return;
  engine::Steps show = _homeView->ShowEnumerator(IsFirstCameraZoomEnd());
  co_yield show;
}

// The argument is passed straight to the view: the start of a talk gives false, the menu button
// and leaving the screen give true.
engine::Steps MyPageScreenPresenter::HideEnumerator(bool isMenuButtonActive) {
  if (!_homeView) co_return;
  engine::Steps hide = _homeView->HideEnumerator(isMenuButtonActive);
  co_yield hide;
}

// Turning the menu on hides the home UI, turning it off shows it. Whatever is still running is
// stopped first, the header's and footer's hide sequences included, so quick presses do not leave
// two animations pulling in opposite directions.
void MyPageScreenPresenter::OnMenuButton(bool isOn) {
  if (_showCoroutine) StopCoroutine(_showCoroutine);
  if (auto* header = UIRootManager::HeaderOrNull()) header->StopHideSequence();
  if (auto* footer = UIRootManager::FooterOrNull()) footer->StopHideSequence();
  if (isOn) {
    _showCoroutine = StartCoroutine(HideEnumerator(true));
    return;
  }
  _showCoroutine = StartCoroutine(ShowEnumerator());
  // IsMoveCamera() being true means the camera is at rest and free to move, the same reading as in
  // the tap check. The tree button therefore comes back only at the right view and not in the
  // middle of a swing.
  if (_homeView && CurrentViewPoint() == ViewPoint::Right &&
      (!_myPageCameraController || _myPageCameraController->IsMoveCamera()))
    StartCoroutine(_homeView->TutorialTreeButtonShowEnumerator());
}

// The tree button makes way while the VIP display is open. Other views do not have the button, so
// the call is ignored there.
void MyPageScreenPresenter::OnVipButton(bool isOpen) {
  if (!_homeView || CurrentViewPoint() != ViewPoint::Right) return;
  StartCoroutine(isOpen ? _homeView->TutorialTreeButtonHideEnumerator() : _homeView->TutorialTreeButtonShowEnumerator());
}

// Hidden in the tutorial; otherwise the rule weighs the feature switch, the VIP state and the
// month of the last tap. A feature hook that is not installed counts as closed.
bool MyPageScreenPresenter::IsVipAppealVisible() {
  if (TutorialStateHelper::IsTutorialPlaying()) return false;
  auto& open = PlayerDataAccessorHooks::VipFeatureOpen();
  const int32_t month = ServerTimeUtility::GetCurrentDateTime().Month();
  return HomeRules::IsVipAppealVisible(open && open(), PlayerManager::PlayerModel().IsVip(),
                                       LudraLocalSaveManager::LocalData().LudraVipSaveData.TapMonth, month);
}

void MyPageScreenPresenter::OnVipAppealButtonClicked() {
  // The appeal goes until the server's month changes.
  LudraLocalSaveManager::LocalData().LudraVipSaveData.SetTapMonth(ServerTimeUtility::GetCurrentDateTime().Month());
  LudraLocalSaveManager::SaveLocalData();
  if (_homeView) _homeView->SetVipAppealButtonActive(IsVipAppealVisible());
  // Passes the popup's outcome to the header's VIP listener, which OnInitialize pointed at
  // OnVipButton. The header is looked up when the popup answers, because the screen may have been
  // left by then and the listener cleared.
  auto listener = [](bool bought) {
    auto* header = UIRootManager::HeaderOrNull();
    if (header && header->OnVipButtonListener) header->OnVipButtonListener(bought);
  };
  auto& services = HeaderPresenter::Services();
  PlayerDataAccessor& player = PlayerManager::PlayerModel();
  // The ordinary VIP popup is for players who have no trial or are already VIP. What is left, a
  // trial that is not VIP yet, goes through a tutorial first and then to the trial purchase.
  if (!player.IsVipTrial() || player.IsVip()) {
    if (services.vipConfirm)
      services.vipConfirm([listener] { listener(false); }, [listener] { listener(true); });
    else
      HomeLog("VIP popup not installed");
    return;
  }
  auto& open = PlayerDataAccessorHooks::VipFeatureOpen();
  // Which tutorial is shown depends on whether the VIP feature is open; a missing hook picks
  // kVipTutorial.
  const int32_t tutorial = open && open() ? HeaderPresenter::kVip170Tutorial : HeaderPresenter::kVipTutorial;
  HomePersonalTutorial(tutorial, [listener] {
    if (auto& confirm = HeaderPresenter::Services().vipTrialPurchaseConfirm)
      confirm(listener);
    else
      HomeLog("VIP trial popup not installed");
  });
}

// Hides the button while its tutorial is open and brings it back from the closing callback,
// provided the screen and its view still exist.
void MyPageScreenPresenter::OnTutorialTreeButtonClicked() {
  if (!_homeView) return;
  StartCoroutine(_homeView->TutorialTreeButtonHideEnumerator());
  engine::Ref<MyPageScreenPresenter> self(this);
  TutorialStateHelper::OpenPersonalTutorial(kTreeTutorial, [self] {
    if (self && self->_homeView) self->StartCoroutine(self->_homeView->TutorialTreeButtonShowEnumerator());
  });
}

// With no camera controller, the requested view point is the best answer available.
ViewPoint MyPageScreenPresenter::CurrentViewPoint() const {
  return _myPageCameraController ? _myPageCameraController->CurrentViewPoint() : NextViewPoint();
}

namespace {
// A story scene (a home talk) is on the screen: the story player's screen object is up. Asked
// without making the story player when there is none.
bool HomeStoryShowing() {
  if (!LudraAdventureManager::Exist()) return false;
  engine::GameObject* screen = LudraAdventureManager::Instance()->AdventureObject();
  return screen && screen->activeInHierarchy();
}
}  // namespace

// The key asks to go back to the title at any time but in the tutorial or while a talk story
// shows: the arrival chain's own popups take the key before the screen does.
void MyPageScreenPresenter::AndroidBack() {
  if (TutorialStateHelper::IsTutorialPlaying() || HomeStoryShowing()) return;
  HomeSimplePopup(
      "SystemTitlePopupTitle", Localization::Get("SystemTitlePopupText"),
      [] { LudraSceneManager::Instance()->ReloadScene(LudraSceneManager::ReloadType::ToTitle); }, nullptr);
}

// ---- taps on the 3D scene ---------------------------------------------------------------------

void MyPageScreenPresenter::Update() { Update3dCharacterCollision(); }

// True when at most two UI elements lie under the point: 2 hits pass, 3 do not. A missing or
// disabled event system gives false, and this is how the daily shop animations block scene taps by
// switching it off.
bool MyPageScreenPresenter::Is3dObjectClickedOnly(engine::Vector2 position) {
  auto* events = engine::EventSystem::current();
  if (!events || !events->enabled()) return false;
  return events->RaycastAll(position).size() < 3;
}

// Turns a released pointer into a tap on a 3D object. The cheap state checks come first, since
// this runs every frame and the raycasts are needed only in the frame of a release.
void MyPageScreenPresenter::Update3dCharacterCollision() {
  if (LudraTransitionScreenManager::Exist() && LudraTransitionScreenManager::Instance()->IsScreenChanging()) return;
  if (!_isCharacterTap || !_homeView || !_homeView->Camera3d) return;
  // Only while the camera is at rest.
  if (_myPageCameraController && !_myPageCameraController->IsMoveCamera()) return;
  // The frame the primary pointer is released: the mouse button, or the first touch ending.
  engine::Vector3 pointer;
  // The mouse is asked first and touch only when no button was released. Of several fingers only
  // the first one counts.
  if (engine::Input::GetMouseButtonUp(0)) {
    pointer = engine::Input::mousePosition();
  } else if (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended) {
    engine::Vector2 p = engine::Input::GetTouch(0).position;
    pointer = {p.x, p.y, 0};
  } else {
    return;
  }
  // Keeps the point within 0 to 10000 on both axes before any ray is cast: a release at x = -5 is
  // treated as x = 0.
  pointer.x = std::clamp(pointer.x, 0.0f, 10000.0f);
  pointer.y = std::clamp(pointer.y, 0.0f, 10000.0f);
  // A tap that ends on the UI (three or more elements under it) never reaches the scene; with
  // the event system off nothing counts.
  if (!Is3dObjectClickedOnly(engine::Vector2{pointer.x, pointer.y})) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(_homeView->Camera3d->ScreenPointToRay({pointer.x, pointer.y, 0}), hit) || !hit.collider) return;
  On3dObjectHitAction(hit.collider->gameObject());
}

namespace {
// Asks Exist() before Instance(), so a tap without a sound manager is simply silent.
void MyPageScreenTapSound() {
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Tap);
}
}  // namespace

// Sorts a hit by the component on the object. Characters come first and always return, so tapping
// one never touches the drop item state. The merchant reacts regardless of IsMyPageCharacterTap;
// the others need it.
void MyPageScreenPresenter::On3dObjectHitAction(engine::GameObject* hit) {
  if (!hit) return;
  if (auto* character = hit->GetComponent<MyPage3dCharacterBase>()) {
    if (character->CharacterType() == MyPageCharacterType::Merchant) {
      MyPageScreenTapSound();
      StartCoroutine(EnterEffectDailyShopEnumerator(engine::Ref<MyPage3dCharacterBase>(character)));
    } else if (character->IsMyPageCharacterTap) {
      MyPageScreenTapSound();
      character->On3dCharacterClickedAction();
    }
    return;
  }
  // Example: item A is tapped and collecting begins. Tapping B while A still exists does nothing.
  // Once A is destroyed, the next tap on B only clears the flag, and the one after that collects
  // B.
  if (!isCollectingDropItem_) {
    if (auto* item = hit->GetComponent<MyPageDropItem>()) {
      MyPageScreenTapSound();
      item->OnClickedAction();
      // Kept as a handle to learn when the item is gone, which is what ends the collecting state.
      _reciveDropItem = item;
      isCollectingDropItem_ = true;
    }
    return;
  }
  // One collection at a time: the first tap after the collected item has gone only clears it
  // (the handle reads as null once the item is destroyed).
  if (!_reciveDropItem) isCollectingDropItem_ = false;
}

// Zooms in on the merchant and only then triggers its click action. Input is off during the move,
// so a second tap cannot start the same trip again. Without a camera the action follows at once.
engine::Steps MyPageScreenPresenter::EnterEffectDailyShopEnumerator(engine::Ref<MyPage3dCharacterBase> merchant) {
  auto* events = engine::EventSystem::current();
  if (events) events->SetEnabled(false);
  if (_homeView && _homeView->Camera3d) {
    engine::Ref<engine::Camera> camera = _homeView->Camera3d;
    // This tween is not waited for. It has the same length and easing as the rotation below, so
    // waiting for the rotation covers both.
    engine::tween::To([camera] { return camera ? camera->fieldOfView : 0.0f; },
                      [camera](float v) {
                        if (camera) camera->fieldOfView = v;
                      },
                      MyPageScreenView::ZoomFieldOfView(), MyPageConst::DailyShopTransitionAnimationTime)
        .SetEase(engine::tween::Ease::InOutCubic);
    auto rotated = engine::tween::LocalRotate(camera->transform(), MyPageConst::MerchantZoomRotation,
                                              MyPageConst::DailyShopTransitionAnimationTime)
                       .SetEase(engine::tween::Ease::InOutCubic)
                       .WaitForCompletion();
    co_yield rotated;
  }
  // The merchant and the event system are checked again after the wait, because either may have
  // gone while the camera moved.
  if (merchant) merchant->On3dCharacterClickedAction();
  if (auto* e = engine::EventSystem::current()) e->SetEnabled(true);
}

// Back from the daily shop: the prepare-in step left the camera in the merchant's close-up; it
// swings back to the left view with input off.
engine::Steps MyPageScreenPresenter::ReturnEffectDailyShopEnumerator() {
  // Leaves before the event system is touched, so input is not left switched off when there is no
  // camera to animate.
  if (!_homeView || !_homeView->Camera3d) co_return;
  {
    engine::Ref<engine::Camera> camera = _homeView->Camera3d;
    auto* events = engine::EventSystem::current();
    if (events) events->SetEnabled(false);
    // The reverse of the entry zoom: the field of view returns to its default while the rotation
    // below, equally long, goes to the left view.
    engine::tween::To([camera] { return camera ? camera->fieldOfView : 0.0f; },
                      [camera](float v) {
                        if (camera) camera->fieldOfView = v;
                      },
                      MyPageScreenView::DefaultFieldOfView(), MyPageConst::DailyShopTransitionAnimationTime)
        .SetEase(engine::tween::Ease::InOutCubic);
    auto rotated = engine::tween::LocalRotate(camera->transform(), MyPageConst::CameraLeftRotation,
                                              MyPageConst::DailyShopTransitionAnimationTime)
                       .SetEase(engine::tween::Ease::InOutCubic)
                       .WaitForCompletion();
    co_yield rotated;
    if (auto* e = engine::EventSystem::current()) e->SetEnabled(true);
  }
}

// ---- arrival chain -----------------------------------------------------------------------------

std::vector<HomeArrivalStep> MyPageScreenPresenter::ArrivalSteps(bool afterTutorial) {
  engine::Ref<MyPageScreenPresenter> self(this);
  // Binds a step's name to a member function that takes `next`. If the screen is gone the step
  // does nothing and does not call `next`, so the chain stops there.
  auto step = [self](const char* name, void (MyPageScreenPresenter::*run)(std::function<void()>)) {
    return HomeArrivalStep{name, "", [self, run](std::function<void()> next) {
                             if (self) (self.get()->*run)(std::move(next));
                           }};
  };
  std::vector<HomeArrivalStep> steps;
  if (afterTutorial) {
    steps = {step(kArrivalClearEffect, &MyPageScreenPresenter::CreateTutorialClearEffect),
             step(kArrivalMyPageTutorial, &MyPageScreenPresenter::ExecuteMyPageTutorial),
             step(kArrivalLoginBonus, &MyPageScreenPresenter::CheckLoginBonusReceived),
             step(kArrivalRestore, &MyPageScreenPresenter::CheckRestore)};
  } else {
    steps = {step(kArrivalLoginBonus, &MyPageScreenPresenter::CheckLoginBonusReceived),
             step(kArrivalDailyNotice, &MyPageScreenPresenter::CheckDailyNoticePopupOpen),
             step(kArrivalGuildTutorial, &MyPageScreenPresenter::ExecuteGuildTutorial),
             step(kArrivalRestore, &MyPageScreenPresenter::CheckRestore),
             step(kArrivalPresentTimeOut, &MyPageScreenPresenter::CheckPresentTimeOutConfirmPopup),
             step(kArrivalMessage, &MyPageScreenPresenter::CheckMessagePopup),
             step(kArrivalVipTimeOut, &MyPageScreenPresenter::CheckVipTimeOutPopup),
             step(kArrivalTreeTutorial, &MyPageScreenPresenter::CheckPersonalTutorial)};
  }
  // The other areas' steps go before the step they name, or last.
  for (const auto& installed : S().arrivalSteps) {
    // Searches the list as it has grown so far, so a step may also name one installed earlier. Two
    // steps that both go before X keep their order: A, then B, gives A, B, X. A name not in this
    // list puts the step at the end.
    auto at = std::find_if(steps.begin(), steps.end(),
                           [&](const HomeArrivalStep& s) { return !installed.before.empty() && s.name == installed.before; });
    steps.insert(at, installed);
  }
  return steps;
}

// The list is built anew at each start, so services installed since the last entry are included.
void MyPageScreenPresenter::StartArrival(bool afterTutorial) {
  arrival_ = ArrivalSteps(afterTutorial);
  arrivalAt_ = 0;
  RunArrivalStep(0);
}

// Runs one step and hands it the callback that runs the next. A step may finish at once or much
// later; one that never calls `next` holds the chain here and the scene taps stay off.
void MyPageScreenPresenter::RunArrivalStep(size_t index) {
  // A step's `next` counts once: a late or second call would run the rest of the chain again.
  if (index != arrivalAt_) return;
  if (index >= arrival_.size()) return EndArrival();
  engine::Ref<MyPageScreenPresenter> self(this);
  // A copy, so the step's function stays alive while it runs even if `arrival_` is replaced by a
  // new start.
  HomeArrivalStep current = arrival_[index];
  auto next = [self, index] {
    // If step 2 calls `next` twice, the first call moves arrivalAt_ to 3 and the second finds 3
    // instead of 2 and returns.
    if (!self || self->arrivalAt_ != index) return;
    // Moved on before the next step starts, because RunArrivalStep refuses an index that differs
    // from arrivalAt_.
    self->arrivalAt_ = index + 1;
    self->RunArrivalStep(index + 1);
  };
  if (current.run)
    current.run(next);
  else
    next();
}

void MyPageScreenPresenter::CheckLoginBonusReceived(std::function<void()> next) {
  if (_loginBonusInfo && HomeRules::NeedDisplayLoginBonus(*_loginBonusInfo)) return OpenLoginBonusReceived(std::move(next));
  if (next) next();
}

// The received effect, then the bonus popup; once closed the bonus is not shown again this entry.
void MyPageScreenPresenter::OpenLoginBonusReceived(std::function<void()> next) {
  // Checked again here because the method dereferences the info and must not depend on its caller
  // having tested it.
  if (!_loginBonusInfo || !HomeRules::NeedDisplayLoginBonus(*_loginBonusInfo)) {
    if (next) next();
    return;
  }
  engine::Ref<MyPageScreenPresenter> self(this);
  auto open = [self, next] {
    if (!self) return;
    // Copied out, since closing the popup empties the member that it came from.
    LoginBonusInfo info = *self->_loginBonusInfo;
    auto closed = [self, next] {
      if (!self) return;
      // Emptied before going on, so a later check in this entry finds no bonus to show.
      self->_loginBonusInfo.reset();
      if (next) next();
    };
    if (S().loginBonusPopup)
      S().loginBonusPopup(info, closed);
    else if (LoginBonusPopupHook::Open())
      LoginBonusPopupHook::Open()(info, closed);
    else {
      HomeLog("login bonus popup not installed");
      closed();
    }
  };
  if (S().gradeupEffect)
    S().gradeupEffect(kLoginBonusEffectKey, open);
  else
    open();
}

// Shows the information page once, until CheckDateStraddling clears the flag. The flag is saved
// before the page opens, so quitting while it is open does not bring it up again on the next
// start.
void MyPageScreenPresenter::CheckDailyNoticePopupOpen(std::function<void()> next) {
  auto& save = HomeSave();
  if (save.IsOpenedNoticePopup) return next();
  save.SetIsOpenedNoticePopup(true);
  save.SetLastOpenNoticePopupUnixTime(ServerTimeUtility::GetCurrentUnixTime());
  LudraLocalSaveManager::SaveLocalData();
  // The page about to open is what the footer's mark points to, so the mark goes out now.
  if (auto* footer = UIRootManager::FooterOrNull()) footer->Model()->SetNotiActive(false);
  if (S().noticePage) return S().noticePage(std::move(next));
  // The information top page of the day; its close goes on with the chain.
  Popups::WebViewPopup::CreatePopup(Localization::Get("InformationPopupTitle"), Popups::ServiceUrlTable::InformationTopUrl(),
                                    std::move(next));
}

// Players below GuildTutorialLevel go straight to the next step; a player exactly at that level
// gets the tutorial.
void MyPageScreenPresenter::ExecuteGuildTutorial(std::function<void()> next) {
  if (PlayerLevel() < HomeRules::GuildTutorialLevel) return next();
  HomePersonalTutorial(kGuildPageTutorial, std::move(next));
}

void MyPageScreenPresenter::ExecuteMyPageTutorial(std::function<void()> next) {
  HomePersonalTutorial(kMyPageTutorial, std::move(next));
}

// The restore check is left to a service; without one the chain goes straight on.
void MyPageScreenPresenter::CheckRestore(std::function<void()> next) {
  if (S().checkRestore) return S().checkRestore(std::move(next));
  HomeLog("restore not installed");
  next();
}

// Warns about presents that run out soon, with one text for days and another for hours. A time of
// 0 or less has no expiry to convert, so the rule gets a default date beside the raw value.
void MyPageScreenPresenter::CheckPresentTimeOutConfirmPopup(std::function<void()> next) {
  auto& save = HomeSave();
  DateTime now = ServerTimeUtility::GetCurrentDateTime();
  DateTime expiry = _presentFirstPeriodTime > 0 ? ServerTimeUtility::ConvertToDateTime(_presentFirstPeriodTime) : DateTime();
  auto warning = HomeRules::CheckPresentTimeOut(_presentFirstPeriodTime, expiry, now, save.IsOpenedPresentTimeOutPopup);
  if (warning == HomeRules::PresentWarning::None) return next();
  engine::Ref<MyPageScreenPresenter> self(this);
  std::string text = Localization::Get(warning == HomeRules::PresentWarning::Day ? HomeRules::kPresentDayTextKey
                                                                                 : HomeRules::kPresentHourTextKey);
  auto ok = [self] {
    if (!self) return;
    // The popup's closing still calls `next`, so the chain carries on after OK. When there is VIP
    // info, the VIP step sees this flag and stops the chain, so its popup does not open over the
    // move.
    self->_isMovePresentBoxScreen = true;
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::PresentBoxScreen, {.dispose = true});
  };
  // Saved before the popup opens, so it counts as shown for the day even if the game is closed
  // while it is up.
  save.SetIsOpenedPresentTimeOutPopup(true);
  LudraLocalSaveManager::SaveLocalData();
  HomeSimplePopup("MyPageItemTimeOutConfirmTitle", text, ok, std::move(next));
}

// Needs both unread messages and the server's notify flag. The move happens when the popup is gone
// and not on OK, and `next` is dropped, so the later steps and EndArrival do not run on this path.
void MyPageScreenPresenter::CheckMessagePopup(std::function<void()> next) {
  if (_messageUnreadCount > 0 && _isNotifyMessage) {
    HomeSimplePopup("MyPagePresentBoxMessageTitle", Localization::Get("MyPagePresentBoxMessageText"), nullptr, [] {
      // The notice is about the messages: the box opens on their tab, not on the presents.
      LudraTransitionScreenManager::Instance()->MoveScreen(
          ScreenName::PresentBoxScreen, {.dispose = true, .sendParam = [](ScreenPresenterBase* box) {
                                           if (auto& messageTab = S().presentBoxMessageTab)
                                             messageTab(box);
                                           else
                                             engine::Debug::LogError("home: present box message tab not installed");
                                         }});
    });
    return;  // the chain ends with the move
  }
  next();
}

// Announces the end of a VIP class and reports to the server that the player has seen it. The
// chain goes on only after that report has been answered.
void MyPageScreenPresenter::CheckVipTimeOutPopup(std::function<void()> next) {
  if (!_vipInfo) return next();
  if (_isMovePresentBoxScreen) return;  // the screen is being left; taps stay off
  // Only the value 1 asks for the popup; anything else passes to the next step.
  if (_vipInfo->FlgPopup != 1) return next();
  // The announced class's name; without its master records there is nothing to announce:
  // logged, and the chain goes on.
  auto base = MasterVipBaseRepository::GetVipBase(_vipInfo->VipBaseId);
  // Two lookups: the id gives the current record, its class gives the class to announce, and that
  // class gives the record with the name. A miss in either leaves null.
  auto announced =
      base ? MasterVipBaseRepository::GetVipBaseToClass(HomeRules::VipTimeOutAnnouncedClass(base->vip_class)) : nullptr;
  if (!announced) {
    engine::Debug::LogError("VIP base record not found: " + std::to_string(_vipInfo->VipBaseId));
    return next();
  }
  engine::Ref<MyPageScreenPresenter> self(this);
  std::string text = Localization::Format("MyPageVipTimeOutText", announced->name);
  HomeLog("VIP class end announces " + announced->name);
  HomeSimplePopup("MyPageVipTimeOutTitle", text, nullptr, [self, next] {
    if (!self) return;
    // The lambda captures nothing and takes `then` as a parameter on purpose. A coroutine keeps
    // its parameters in its own frame, but captures stay in the lambda object, which is gone once
    // this callback returns while the request is still running.
    auto run = [](std::function<void()> then) -> engine::Steps {
      auto answered = std::make_shared<bool>(false);
      if (HomeServices::Get().vipChecked) {
        engine::Steps s = HomeServices::Get().vipChecked([answered] { *answered = true; });
        co_yield s;
      } else {
        engine::Steps s = MyPageApi::RequestVipChecked([answered](const ResponseVipChecked&) { *answered = true; });
        co_yield s;
      }
      // Without an answer the chain rests here, and EndArrival is not reached.
      if (*answered) then();
    };
    self->StartCoroutine(run(next));
  });
}

// The tree tutorial belongs to the right view, so entries on another view pass it by.
void MyPageScreenPresenter::CheckPersonalTutorial(std::function<void()> next) {
  if (NextViewPoint() == ViewPoint::Right) return HomePersonalTutorial(kTreeTutorial, std::move(next));
  next();
}

void MyPageScreenPresenter::CreateTutorialClearEffect(std::function<void()> next) {
  if (S().gradeupEffect) return S().gradeupEffect(kTutorialClearEffectKey, std::move(next));
  HomeLog("tutorial clear effect not installed");
  next();
}

// The end of a chain that ran through all its steps, and the place where arrival gives the scene
// taps back to the player.
void MyPageScreenPresenter::EndArrival() {
  _isCharacterTap = true;
  arrivalEnded_ = true;
  HomeLog("arrival chain ended");
}

}  // namespace Ludra
