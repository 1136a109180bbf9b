/*
 * Builds the title screen's object tree in code and runs the coroutines that lead from a tap to
 * the next screen. OnInitialize fills the view and connects the buttons; StartWakeUpEnumerator is
 * the road both a tap and the automatic home move take, and it hands over to a tutorial or a
 * normal branch that reports back through a bool callback. What the title needs from other areas
 * comes through the hooks in Services, and a missing hook has a fallback at its call. _isTapStart
 * locks the buttons during a tapped start, so a refusal or failure has to clear it or no further
 * tap is taken.
 */
#include "client/boot/title/title_screen.h"

#include <charconv>
#include <cmath>

#include "client/boot/wakeup/device_info_utility.h"
#include "client/boot/startup/project_initializer.h"
#include "client/boot/title/popup_layout.h"
#include "client/boot/title/terms_popups.h"
#include "client/boot/title/title_support_popup.h"
#include "client/boot/wakeup/wake_up_manager.h"
#include "client/core/device/canvas_screen_fit.h"
#include "client/core/util/action_extensions.h"
#include "client/screens/tutorial_screen_model.h"
#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/net/api/api_services.h"
#include "client/platform/remote_push_manager.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_simple_popup.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/run_reset_value.h"
#include "sdk/crashreport/crash_report.h"

namespace Ludra {
namespace {

// Hooks wired in one engine run do not carry into the next, so start-up has to wire them again
// after a reset.
struct State {
  TitleScreenPresenter::Services services;
};
State& S() {
  static engine::RunResetValue<State> s;
  return *s;
}

using title_layout::MakeRect;
using title_layout::MakeText;

// An empty function gives an empty string, which Initialize treats as having no player code.
std::string Call(const std::function<std::string()>& f) { return f ? f() : std::string(); }

// A full-screen start button under the version line, the player code and the support button.
engine::GameObject* BuildTitleScreen() {
  // The full-screen start button is made before the support button, so the support button lies
  // above it and gets its own taps.
  engine::GameObject* root = engine::GameObject::CreateUI("TitleScreen");
  auto* canvas = root->AddComponent<engine::Canvas>();
  Ludra::CanvasScreenFit::Add(root);
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
  root->AddComponent<engine::GraphicRaycaster>();
  // Positions below are offsets from the middle of a 1920x1080 area. The support button at x 820
  // with width 200 ends at 920, inside the half width of 960.
  root->rectTransform()->SetSizeDelta({1920, 1080});
  auto* presenter = root->AddComponent<TitleScreenPresenter>();
  auto* view = root->AddComponent<TitleScreenView>();
  // Tied together here because OnInitialize and SetEvent reach the view only through this
  // reference; with it null no button would be connected.
  presenter->view = view;
  view->_titleEffectRoot = MakeRect("TitleEffectRoot", root->transform(), {}, {1920, 1080})->transform();
  engine::GameObject* start = MakeRect("StartButton", root->transform(), {}, {1920, 1080});
  auto* startImage = start->AddComponent<engine::Image>();
  // Alpha 0 keeps the image invisible while it still gives the raycaster a full-screen target.
  startImage->SetColor({1, 1, 1, 0});
  view->StartButton = start->AddComponent<LudraButton>();
  view->_tapText = MakeText("TapText", root->transform(), {0, -300}, {800, 60});
  view->_tapText->SetText(Localization::Get("TitleTapToStart"));
  view->_versionText = MakeText("VersionText", root->transform(), {-700, -500}, {500, 40});
  engine::GameObject* playerId = MakeRect("PlayerId", root->transform(), {700, -500}, {400, 40});
  view->_playerIdObj = playerId;
  view->_playerIdText = MakeText("PlayerIdText", playerId->transform(), {}, {400, 40});
  engine::GameObject* support = MakeRect("SupportButton", root->transform(), {820, 460}, {200, 80});
  support->AddComponent<engine::Image>();
  view->SupportButton = support->AddComponent<LudraButton>();
  MakeText("Text", support->transform(), {}, {200, 80})->SetText(Localization::Get("TitleSupportButton"));
  return root;
}

}  // namespace

// ---- view ------------------------------------------------------------------------------------

std::string TitleScreenView::FormatPlayerCode(const std::string& playerCode) {
  // The target type sets the range: "2147483647" is grouped, while "99999999999" overflows and
  // comes back unchanged.
  int32_t value = 0;
  const char* end = playerCode.data() + playerCode.size();
  auto [ptr, ec] = std::from_chars(playerCode.data(), end, value);
  // The end check catches partly numeric codes: "12a45" parses as 12 and stops at the letter, so
  // the whole code is returned as given.
  if (playerCode.empty() || ec != std::errc() || ptr != end) return playerCode;
  // Widened before the sign is flipped, since the lowest 32-bit value has no positive counterpart
  // in 32 bits.
  std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three. "1234567" gets
    // one at i = 1 (six left) and at i = 4 (three left); the i > 0 test keeps "123" from starting
    // with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  // The sign is put back after grouping so that it does not count as a digit: -1234 gives
  // "-1,234".
  return value < 0 ? "-" + out : out;
}

// Every reference is tested before use, so a layout without one of these elements just goes
// without that part.
void TitleScreenView::Initialize(const std::string& playerCode, float screenRatioScale) {
  if (engine::Text* t = _versionText.get())
    t->SetText(Localization::Format(kVersionFormatKey, engine::Application::version(),
                                    std::to_string(Zel::Common::AppVersionUtility::GetAndroidVersionCode()), std::string()));
  // Both branches set the active state, so a later call with a code shows the line again after an
  // empty one has hidden it.
  if (playerCode.empty()) {
    SetPlayerIdActive(false);
  } else {
    SetPlayerIdActive(true);
    SetPlayerIdText(FormatPlayerCode(playerCode));
  }
  if (engine::Transform* fx = _titleEffectRoot.get()) fx->SetLocalScale({screenRatioScale, screenRatioScale, screenRatioScale});
}

void TitleScreenView::SetPlayerIdActive(bool active) {
  if (engine::GameObject* g = _playerIdObj.get()) g->SetActive(active);
}

void TitleScreenView::SetPlayerIdText(const std::string& playerId) {
  if (engine::Text* t = _playerIdText.get()) t->SetText(playerId);
}

// Points the references at the copy's own objects after a clone. A new Ref field that belongs to
// the layout needs a line here as well, or the copy would go on working with the objects of its
// source.
void TitleScreenView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(StartButton);
  map.Remap(SupportButton);
  map.Remap(_playerIdText);
  map.Remap(_playerIdObj);
  map.Remap(_versionText);
  map.Remap(_tapText);
  map.Remap(_titleEffectRoot);
}

// ---- presenter -------------------------------------------------------------------------------

TitleScreenPresenter::Services& TitleScreenPresenter::TitleServices() { return S().services; }

// _exitPopup is left out because AndroidBack fills it while the screen runs; it is not part of the
// layout.
void TitleScreenPresenter::RemapReferences(const engine::CloneMap& map) {
  LudraScreenPresenter::RemapReferences(map);
  map.Remap(view);
  map.Remap(_attentionOfVelkView);
}

// The reset and the base initialisation are each waited for in turn, so neither overlaps the other
// or the connecting of the buttons.
engine::Steps TitleScreenPresenter::OnInitialize() {
  // Drawn by the UI camera, so popups (a higher sorting layer on the same camera) lie on top.
  if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) canvas->SetWorldCamera(UIRootManager::Instance()->UICamera());
  // The scale of 1 leaves the effect root at its own size.
  if (TitleScreenView* v = view.get()) v->Initialize(Call(S().services.playerCode), 1.0f);
  Zel::Common::SafeCall(S().services.clearHomeFirstCameraZoom);
  engine::Steps reset = ProjectInitializer::ResetTitleEnumerator();
  co_yield reset;
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  // Connected last: until the reset and the base steps have ended, a tap finds no listener and
  // cannot start a wake-up in the middle of them.
  SetEvent();
}

void TitleScreenPresenter::SetEvent() {
  // BuildTitleScreen sets no notice, so for that layout the null test skips this.
  if (engine::GameObject* notice = _attentionOfVelkView.get()) notice->SetActive(false);
  TitleScreenView* v = view.get();
  if (!v) return;
  // The listeners hold a Ref and look it up at the moment of the tap, so a tap that outlives the
  // presenter does nothing.
  engine::Ref<TitleScreenPresenter> self = this;
  if (LudraButton* b = v->StartButton.get())
    b->AddClickListener([self] {
      if (TitleScreenPresenter* p = self.get()) p->OnTapStartButtonClicked();
    });
  if (LudraButton* b = v->SupportButton.get())
    b->AddClickListener([self] {
      if (TitleScreenPresenter* p = self.get()) p->OnSupportButtonClicked();
    });
}

engine::Steps TitleScreenPresenter::BeforeMoveInEnumerator() {
  engine::Steps base = LudraScreenPresenter::BeforeMoveInEnumerator();
  co_yield base;
  // The move's loading view stays black while it fades out over the movie; not waited for, so
  // the movie starts at once.
  if (UIRootManager::Exist() || !UIRootManager::isQuitting()) {
    // The condition above keeps a shutdown from asking for a root manager that does not exist any
    // more.
    if (LoadingPresenter* loading = UIRootManager::Instance()->GetLoadingPresenter()) {
      // Set before the hide starts, so the fade is black from its first frame whatever type the
      // move used.
      loading->Model()->SetLoadingType(LoadingConst::Type::Black);
      loading->StartCoroutine(loading->HideEnumerator());
    }
  }
  // Without the hook the screen simply goes on with no movie; with it, the move in ends only after
  // the movie has.
  if (S().services.playMovie) {
    engine::Steps movie = S().services.playMovie(kTitleMoviePath);
    co_yield movie;
  }
}

// Coming back adds neither the movie nor the loading fade that a move in has.
engine::Steps TitleScreenPresenter::BeforeBackInEnumerator() { return LudraScreenPresenter::BeforeBackInEnumerator(); }

engine::Steps TitleScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  if (model_.IsAutoMypageMove) {
    // Cleared before the start, so one request leads to one automatic run even if a later move end
    // comes through here.
    model_.IsAutoMypageMove = false;
    StartCoroutine(MoveAutoMypageEnumerator());  // not waited for; does not set _isTapStart
  }
}

engine::Steps TitleScreenPresenter::MoveAutoMypageEnumerator() {
  // Lets one frame pass, so the move end that started this coroutine is not held up by the
  // wake-up.
  co_yield nullptr;
  engine::Steps start = StartWakeUpEnumerator();
  co_yield start;
}

void TitleScreenPresenter::OnTapStartButtonClicked() {
  if (_isTapStart) return;
  // Set before the coroutine starts. A run that failed at once would clear the flag, and setting
  // it afterwards would then lock the title for good.
  _isTapStart = true;
  StartCoroutine(StartWakeUpEnumerator());
  if (LudraSoundManager* sound = LudraSoundManager::Instance()) sound->PlayVoiceTitleCall();
}

void TitleScreenPresenter::OnSupportButtonClicked() {
  // Once a tap has started the wake-up the support menu stays shut, as its actions would run
  // alongside it.
  if (_isTapStart) return;
  if (S().services.openSupport)
    S().services.openSupport();
  else
    TitleSupportPopup::Create();
}

// The order matters: crash report values first so that they cover the whole run, then the terms,
// then the first half, and only then the choice of branch. Each early exit clears _isTapStart.
engine::Steps TitleScreenPresenter::StartWakeUpEnumerator() {
  const Services& services = S().services;
  sdk::crashreport::CrashReport::SetUserId(Call(services.playerCode));
  // A crash report names the servers the player was talking to.
  const ServerData& server = ApiServices::Session().GetServerData();
  sdk::crashreport::CrashReport::SetValue("api", server.ApiServerUrl());
  sdk::crashreport::CrashReport::SetValue("master", server.MasterDataServerUrl);
  sdk::crashreport::CrashReport::SetValue("res", server.ResourceDataServerUrl);

  // A missing hook counts as not agreed, so the question is asked rather than skipped.
  if (!(services.hasAgreedTerms && services.hasAgreedTerms())) {
    // Two flags, because a refusal has to end the wait too: answered ends it, agreed tells which
    // way it went.
    struct Answer {
      bool answered = false;
      bool agreed = false;
    };
    // Shared with the callback, which may still be held by the popup after this coroutine is gone.
    auto answer = std::make_shared<Answer>();
    // Before the first registration there are no updated texts: the whole question.
    TermsQuestion::Open({}, [answer](bool agreed) {
      answer->agreed = agreed;
      answer->answered = true;
    });
    engine::WaitUntil answered{[answer] { return answer->answered; }};
    co_yield answered;
    // No level has run yet at this point, so the next tap begins with the question again.
    if (!answer->agreed) {
      _isTapStart = false;
      co_return;
    }
  }

  // An empty optional means still running, which keeps a reported false apart from no report yet.
  auto firstHalf = std::make_shared<std::optional<bool>>();
  WakeUpManager::Instance()->StartWakeUpExcludeFirstDownload([firstHalf](bool r) { *firstHalf = r; });
  engine::WaitUntil firstDone{[firstHalf] { return firstHalf->has_value(); }};
  co_yield firstDone;
  // The first star opens the shared pointer and the second the optional, which the wait has made
  // sure is filled.
  if (!**firstHalf) {
    _isTapStart = false;
    co_return;
  }

  // Read only after the first half, so a change made during it counts. Without the hook 1000 is
  // assumed, which is above the limit and takes the normal branch.
  int32_t step = services.tutorialStep ? services.tutorialStep() : 1000;
  auto result = std::make_shared<std::optional<bool>>();
  // Step 789 still goes to the tutorial, 790 takes the normal branch.
  if (step < kNameEntryTutorialStep) {
    engine::Steps tutorial = StartTutorialWakeUpEnumerator([result](bool r) { *result = r; });
    co_yield tutorial;
    // After a success the flag stays set, because the title is being left and must take no more
    // taps. This branch ends without sending the device token.
    if (result->has_value() && !**result) _isTapStart = false;
    co_return;
  }
  engine::Steps normal = StartWakeUpNormalEnumerator([result](bool r) { *result = r; });
  co_yield normal;
  // Unlike the tutorial branch, a missing report counts as a failure here and unlocks the title.
  if (result->has_value() && **result) {
    engine::Steps push = UpdatePushDeviceTokenEnumerator();
    co_yield push;
  } else {
    _isTapStart = false;
  }
}

// Calls endCallback once, with false if the download half fails and with true once the return
// check has answered.
engine::Steps TitleScreenPresenter::StartWakeUpNormalEnumerator(std::function<void(bool)> endCallback) {
  auto secondHalf = std::make_shared<std::optional<bool>>();
  WakeUpManager::Instance()->StartWakeUpOnlyFirstDownload([secondHalf](bool r) { *secondHalf = r; });
  engine::WaitUntil done{[secondHalf] { return secondHalf->has_value(); }};
  co_yield done;
  if (!**secondHalf) {
    if (endCallback) endCallback(false);
    co_return;
  }
  auto checked = std::make_shared<bool>(false);
  const Services& services = S().services;
  // The hook takes over the choice of the next screen and has to call done, or the wait below does
  // not end.
  if (services.returnCheck) {
    services.returnCheck([checked] { *checked = true; });
  } else {
    // Without the hook the title requests the home screen itself and does not wait for the move to
    // finish.
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::MyPageScreen,
                                                         {.dispose = true, .loading = LoadingConst::Type::Black});
    *checked = true;
  }
  engine::WaitUntil returned{[checked] { return *checked; }};
  co_yield returned;
  if (endCallback) endCallback(true);
}

engine::Steps TitleScreenPresenter::StartTutorialWakeUpEnumerator(std::function<void(bool)> ended) {
  const Services& services = S().services;
  // Only step 0 is moved on, to 100; a player already at 100 or beyond skips the request. The wait
  // ends only when the hook calls back.
  if (services.tutorialStep && services.tutorialStep() == 0 && services.updateTutorialStep) {
    auto updated = std::make_shared<bool>(false);
    services.updateTutorialStep(100, [updated] { *updated = true; });
    engine::WaitUntil done{[updated] { return *updated; }};
    co_yield done;
  }
  // With no hook, or nothing left to download, the question is skipped and the move follows
  // directly.
  int64_t bytes = services.tutorialDownloadBytes ? services.tutorialDownloadBytes() : 0;
  if (bytes > 0) {
    struct Answer {
      bool answered = false;
      bool ok = false;
    };
    auto answer = std::make_shared<Answer>();
    // The first download's figure: one decimal below a megabyte (at least 0.1), whole megabytes
    // cut off from there on.
    const double mb = ServerAssetUtility::GetAssetMBSize(bytes);
    // Whole figures are written without a decimal and others with one: 0.5 gives "0.5", while 1.5
    // MB of data arrives here already cut to 1 and gives "1".
    const std::string shown =
        mb == std::floor(mb) ? std::to_string(static_cast<int64_t>(mb)) : Zel::Common::FormatNumber(mb, "F1");
    LudraSimplePopup* popup = SimplePopupFactory::Create([shown](LudraSimplePopup* p) {
      p->SetTitleText(Localization::Get("Download"));
      p->SetText(Localization::Format("TutorialDownloadSizePopupText", shown));
      p->SetOkButtonText(Localization::Get("Start"));
      p->SetOkButtonFrameType(ButtonFrameType::Positive);
    });
    // If no popup could be made, ok stays false and the start counts as declined, so nothing is
    // downloaded without a yes.
    if (popup) {
      // OK only notes the choice. The wait ends when the popup is destroyed, in whatever way it
      // was closed, and closing it without OK therefore means no.
      if (LudraButton* ok = popup->_okButton.get()) ok->AddClickListener([answer] { answer->ok = true; });
      popup->SetDestroyedAction([answer] { answer->answered = true; });
      popup->Open();
      engine::WaitUntil answered{[answer] { return answer->answered; }};
      co_yield answered;
    }
    if (!answer->ok) {
      if (ended) ended(false);
      co_return;
    }
  }
  MoveScreenOptions<> move{.dispose = true};
  move.loading = LoadingConst::Type::Black;
  // The tutorial screen then resumes a first download an earlier run left unfinished.
  move.sendParam = [](ScreenPresenterBase* screen) {
    if (auto* presenter = dynamic_cast<LudraScreenPresenter*>(screen))
      if (auto* model = dynamic_cast<TutorialScreenModel*>(presenter->Model())) model->IsDownloadCheckFlag = true;
  };
  // The move is only requested here; ended(true) does not mean that the tutorial screen is already
  // up.
  LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::TutorialScreen, std::move(move));
  if (ended) ended(true);
}

engine::Steps TitleScreenPresenter::WaitForConsentOnceToAttentionOfVelk() {
  engine::Ref<TitleScreenPresenter> self = this;
  // The flag is static, so after one consent a later call in the same process passes without
  // showing the notice.
  if (!_agreedToAttentionOfVelk) {
    if (engine::GameObject* notice = _attentionOfVelkView.get()) notice->SetActive(true);
    while (!_agreedToAttentionOfVelk && self) co_yield nullptr;
  }
  // The loop also ends when the presenter is destroyed, and then its members must not be touched.
  if (!self) co_return;
  if (engine::GameObject* notice = _attentionOfVelkView.get()) notice->SetActive(false);
}

void TitleScreenPresenter::OnClickAttentionOfVelk() {
  // The flag is what ends the waiting coroutine; the notice is hidden here too so that it goes at
  // once and not a frame later.
  _agreedToAttentionOfVelk = true;
  if (engine::GameObject* notice = _attentionOfVelkView.get()) notice->SetActive(false);
}

engine::Steps TitleScreenPresenter::UpdatePushDeviceTokenEnumerator() {
  if (!RemotePushManager::IsDefineLudraSendPush() || TutorialStateHelper::IsTutorialPlaying()) co_return;
  // The answer is not used; the title only waits until the server has it.
  engine::Steps request =
      GameSettingApiClient::RequestGameSettingPushDeviceTokenUpdateEnumerator(DataManager::PushDeviceToken(), nullptr);
  co_yield request;
}

void TitleScreenPresenter::AndroidBack() {
  // _exitPopup keeps a second press from stacking another question. The close action empties it,
  // so the next press can ask again.
  if (_isTapStart || _exitPopup) return;
  // OK quits; the close button (and the back key, a tap beside it) keeps the game running.
  engine::Ref<TitleScreenPresenter> self = this;
  Popups::LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS([self](Popups::LudraSimplePopup* p) {
    p->SetTitleText(Localization::Get("SystemGameExitPopupTitle"));
    p->SetText(Localization::Get("SystemGameExitPopupText"));
    p->SetOkButton(
        [] {
          if (S().services.quitApplication)
            S().services.quitApplication();
          else
            engine::Application::Quit(0);
        },
        Localization::Get("ConfirmText"));
    p->SetOkButtonFrameType(ButtonFrameType::Positive);
    p->SetCloseButtonClickedAction([self] {
      if (TitleScreenPresenter* t = self.get()) t->_exitPopup = nullptr;
    });
  });
  // With no popup made, _exitPopup stays empty and the next back key tries again.
  if (!popup) return;
  _exitPopup = popup->gameObject();
  popup->Open();
}

void RegisterTitleScreenTemplate() {
  // Registered under the name derived from the screen's enum value, and needed before the first
  // move to the title.
  engine::Templates::Register(std::string(ScreenNameText(ScreenName::TitleScreen)), BuildTitleScreen);
}

}  // namespace Ludra
