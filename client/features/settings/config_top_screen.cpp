/*
 * Runs the settings menu: it turns button taps into popups, web pages, app launches and moves to
 * other screens. The presenter first fills the view's listener fields, then the view binds its
 * buttons to them, except for the social buttons, which the view handles itself. Longer actions
 * run as coroutines that share small heap flags with popup callbacks, because a popup reports back
 * in a later frame. The functions in the unnamed namespace wrap popup creation, button binding and
 * the loading displays. The template function at the end builds the button layout and ties each
 * button to its view field.
 */
#include "client/features/settings/config_top_screen.h"

#include <memory>

#include "client/boot/download/download_screen.h"
#include "client/boot/title/data_link_popups.h"
#include "client/boot/title/data_transfer_popups.h"
#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/core/native/native_dialogs.h"
#include "client/features/settings/inquiry_mail_utility.h"
#include "client/platform/social_app_launcher.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/movie_screen.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_layout.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {
// Compared with the model's `MissionLinkType` once the move to this screen has ended; a match
// opens the player information.
constexpr int32_t kConfigTopAchievementLink = 17;

// A size-S simple popup, made once and opened at once; `onOk` runs on its OK button,
// `destroyed` once it is gone.
Popups::LudraSimplePopup* ConfigTopSmallPopup(const std::string& title, const std::string& text, std::function<void()> onOk,
                                              bool front = false, std::function<void()> destroyed = nullptr,
                                              const std::string& okLabel = {}) {
  // The setup callback copies the strings and functions, so it doesn't depend on the caller's
  // arguments staying alive. Optional settings are applied only when given: an empty `okLabel`
  // leaves the button's text alone.
  Popups::LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS([=](Popups::LudraSimplePopup* p) {
    p->SetTitleText(title);
    p->SetText(text);
    if (!okLabel.empty()) p->SetOkButtonText(okLabel);
    p->SetOkButtonFrameType(ButtonFrameType::Positive);
    if (front) p->SetDepthPriority(DepthPriority::Front);
    if (destroyed) p->SetDestroyedAction(destroyed);
  });
  // No popup means that neither `onOk` nor `destroyed` is registered, and the caller gets null.
  if (!popup) return nullptr;
  // The listener is added before `Open`, so the action is in place when the popup appears. With a
  // null `onOk` the button gets no extra action from here.
  if (onOk)
    if (LudraButton* ok = popup->_okButton.get()) ok->AddClickListener([onOk] { onOk(); });
  popup->Open();
  return popup;
}

// A button missing from the layout is skipped, so a view with only some of its buttons can still
// be initialized.
void ConfigTopBind(engine::Ref<LudraButton>& button, std::function<void()> onClick) {
  if (LudraButton* b = button.get()) b->AddClickListener(std::move(onClick));
}

// Opens a popup kept in the templates under `path` (an area that is not there leaves the
// button without effect, with a note in the log).
void ConfigTopOpenTemplatePopup(const std::string& path) {
  // The lookup comes first because some popups are registered by other areas, and creation is
  // tried only for a path that is there.
  if (!engine::Templates::Has(path)) {
    Zel::Common::DebugLog::LogWarning("ConfigTopScreen: no popup " + path);
    return;
  }
  if (auto* p = LudraPopupManager::CreateOncePopup<LudraPopupBase>(path)) p->Open();
}

void ConfigTopLoading(bool show) {
  // During shutdown with no manager left, this returns before `Instance()` is called at all.
  if (!UIRootManager::Exist() && UIRootManager::isQuitting()) return;
  if (auto* bar = UIRootManager::Instance() ? UIRootManager::Instance()->GetLoadingBarPresenter() : nullptr) {
    show ? bar->ShowLoading() : bar->HideLoading();
  }
}

// Switches the asset key modal, which the batch download turns on while it collects its list and
// off before it shows a popup.
void ConfigTopAssetkeyModal(bool active) {
  if (auto* modal = LudraModalManager::Instance()) modal->SetActiveModal(ExtensionModalType::AssetkeyRead, active);
}
}  // namespace

// Points the references of a cloned view at the clone's own objects. The base class goes first,
// then the buttons by address, since `Remap` changes each reference in place. A button field added
// to the view also belongs in this list.
void ConfigTopScreenView::RemapReferences(const engine::CloneMap& map) {
  LudraScreenView::RemapReferences(map);
  for (auto* b : {&_playerInfoButton, &_termsServiceButton, &_helpButton, &_purchaseHistoryButton, &_gameSettingButton,
                  &_performanceButton, &_batchDownloadButton, &_openingMovieButton, &_dataTransferButton, &_officialSiteButton,
                  &_quarnDataLinkButton, &_toTitleButton, &_twitterButton, &_lineButton, &_youtubeButton, &_facebookButton})
    map.Remap(*b);
  map.Remap(_quarnDataLinkButtonText);
}

void ConfigTopScreenView::Initialize() {
  engine::Ref<ConfigTopScreenView> self(this);
  // `call` keeps a pointer to the listener field, not a copy of the function in it. The field is
  // read at the moment of the tap, so a listener set or replaced after this binding still takes
  // effect. The `self` test covers a tap that arrives when the view is gone.
  auto call = [self](std::function<void()> ConfigTopScreenView::*listener) {
    return [self, listener] {
      if (self) Zel::Common::SafeCall(self.get()->*listener);
    };
  };
  ConfigTopBind(_playerInfoButton, call(&ConfigTopScreenView::OnPlayerInfoButtonClickedListener));
  ConfigTopBind(_termsServiceButton, call(&ConfigTopScreenView::OnTermsServiceButtonClickedListener));
  ConfigTopBind(_helpButton, call(&ConfigTopScreenView::OnHelpButtonClickedListener));
  ConfigTopBind(_purchaseHistoryButton, call(&ConfigTopScreenView::OnPurchaseHistoryButtonClickedListener));
  ConfigTopBind(_gameSettingButton, call(&ConfigTopScreenView::OnGameSettingButtonClickedListener));
  ConfigTopBind(_batchDownloadButton, call(&ConfigTopScreenView::OnBatchDownloadButtonClickedListener));
  ConfigTopBind(_openingMovieButton, call(&ConfigTopScreenView::OnOpeningMovieButtonClickedListener));
  ConfigTopBind(_dataTransferButton, call(&ConfigTopScreenView::OnDataTransferButtonClickedListener));
  ConfigTopBind(_officialSiteButton, call(&ConfigTopScreenView::OnOfficialSiteButtonClickedListener));
  ConfigTopBind(_quarnDataLinkButton, call(&ConfigTopScreenView::OnQuarnDataLinkButtonClickedListener));
  ConfigTopBind(_toTitleButton, call(&ConfigTopScreenView::OnToTitleButtonClickedListener));
  // The social buttons have no listener fields; they call the view's own methods, under the same
  // check that the view still exists.
  ConfigTopBind(_twitterButton, [self] {
    if (self) self->OnTwitterButtonClicked();
  });
  ConfigTopBind(_lineButton, [self] {
    if (self) self->OnLineButtonClicked();
  });
  ConfigTopBind(_youtubeButton, [self] {
    if (self) self->OnYoutubeButtonClicked();
  });
  // These two are also left out of the bindings above, so showing one again would need a click
  // handler too.
  if (_facebookButton) _facebookButton->gameObject()->SetActive(false);
  if (_performanceButton) _performanceButton->gameObject()->SetActive(false);
  if (_lineButton) _lineButton->gameObject()->SetActive(true);
  // The label is put together from two localized texts, the service name being inserted into the
  // button format.
  if (_quarnDataLinkButtonText)
    _quarnDataLinkButtonText->SetText(
        Localization::Format("ConfigTopScreenDataLinkButtonFormat", Localization::Get("ConfigTopScreenDataLinkServiceName")));
}

// The app is launched from the popup's OK action, so a tap on the button alone doesn't leave the
// game.
void ConfigTopScreenView::OnTwitterButtonClicked() {
  ConfigTopSmallPopup(Localization::Get("ConfigTopScreenTwitterPopupTitle"), Localization::Get("ConfigTopScreenTwitterPopupText"),
                      [] { SocialAppLauncher::OpenTwitterWithScheme(TwitterSchemes::OpenUserById, {kTwitterAccountId}); });
}

void ConfigTopScreenView::OnLineButtonClicked() {
  // Asked again on each tap, so installing the app while the game runs is noticed. If it is
  // missing, the popup only informs: its OK action is null and nothing is launched.
  if (SocialAppLauncher::IsInstalledApplication(LineMessageUtility::GetLineScheme())) {
    ConfigTopSmallPopup(Localization::Get("ConfigTopScreenLinePopupTitle"), Localization::Get("ConfigTopScreenLinePopupText"),
                        [] { SocialAppLauncher::OpenLineWithValidScheme(kLineAccount); });
  } else {
    ConfigTopSmallPopup(Localization::Get("ConfigTopScreenLineMissingPopupTitle"),
                        Localization::Get("ConfigTopScreenLineMissingPopupText"), nullptr);
  }
}

void ConfigTopScreenView::OnYoutubeButtonClicked() {
  ConfigTopSmallPopup(Localization::Get("ConfigTopScreenYoutubePopupTitle"), Localization::Get("ConfigTopScreenYoutubePopupText"),
                      [] { SocialAppLauncher::OpenYoutubePlaylist(kYoutubePlaylistId); });
}

// The hook is a function-local static, created on first use and shared by the whole program. It is
// returned by reference so that another area can install its function in it; until then it tests
// as false.
auto ConfigTopScreenPresenter::PlayerInformationHook() -> engine::Hook<void(bool, std::function<void()>)>& {
  static engine::Hook<void(bool, std::function<void()>)> hook;
  return hook;
}

// Has to be set before `OnMoveEndEnumerator` reads it; with no matching model the value is
// dropped.
void ConfigTopScreenPresenter::SetMissionLinkType(int32_t linkType) {
  if (auto* m = dynamic_cast<ConfigTopScreenModel*>(Model())) m->MissionLinkType = linkType;
}

engine::Steps ConfigTopScreenPresenter::OnInitialize() {
  // The base steps are kept in a local variable so that they live in this coroutine's frame until
  // they have run. Only afterwards are the listeners filled and the buttons bound.
  engine::Steps base = LudraScreenPresenter::OnInitialize();
  co_yield base;
  SetEvent();
  if (auto* v = View()) v->Initialize();
}

void ConfigTopScreenPresenter::SetEvent() {
  auto* v = View();
  if (!v) return;
  // The listeners are stored in the view, so those that need the presenter hold this reference and
  // test it before use.
  engine::Ref<ConfigTopScreenPresenter> self(this);
  // With no function installed in the hook, the tap does nothing. The `false` asks for the normal,
  // visible popup, in contrast to the mission link below.
  v->OnPlayerInfoButtonClickedListener = [] {
    if (auto& open = PlayerInformationHook()) open(false, nullptr);
  };
  v->OnTermsServiceButtonClickedListener = [] { Popups::ShopSidePopupOpeners::OpenTermsServicePopup(); };
  v->OnHelpButtonClickedListener = [self] {
    if (self) self->OnHelpButtonClicked();
  };
  v->OnPurchaseHistoryButtonClickedListener = [] { ConfigTopOpenTemplatePopup("PurchaseHistoryPopup"); };
  v->OnGameSettingButtonClickedListener = [] { ConfigTopOpenTemplatePopup(AssetPathTable::GetGameSettingPopupPrefab()); };
  v->OnDataTransferButtonClickedListener = [] { DataTransferTopPopup::Create(false); };
  // Two steps: the popup asks first, and the browser opens only from its OK action.
  v->OnOfficialSiteButtonClickedListener = [] {
    ConfigTopSmallPopup(Localization::Get("ToExternalLinkPopupTitle"), Localization::Get("OfficialSiteOpenText"), [] {
      if (auto* browser = Zel::Common::Zel_OpenBrowser::Instance())
        browser->LaunchUrl(Popups::ServiceUrlTable::OfficialSiteUrl(), nullptr, nullptr);
    });
  };
  v->OnQuarnDataLinkButtonClickedListener = [self] {
    if (self) self->StartCoroutine(DataLinkIdRegistSelectPopup::OpenFromSettings());
  };
  v->OnToTitleButtonClickedListener = [self] {
    if (self) self->OnToTitleButtonClicked();
  };
  v->OnBatchDownloadButtonClickedListener = [self] {
    if (self) self->StartCoroutine(self->BatchDownloadEnumerator());
  };
  v->OnOpeningMovieButtonClickedListener = [self] {
    if (self) self->StartCoroutine(self->OpeningMovieEnumerator());
  };
}

void ConfigTopScreenPresenter::OnHelpButtonClicked() { InquiryMailUtility::OpenHelpPage(Popups::ServiceUrlTable::HelpUrl()); }

void ConfigTopScreenPresenter::OnToTitleButtonClicked() {
  // `false` and `nullptr` repeat the default values, only to reach the last parameter, the OK
  // label.
  ConfigTopSmallPopup(
      Localization::Get("ConfigScreenToTitlePopupTitle"), Localization::Get("ConfigScreenToTitlePopupText"),
      [] {
        if (auto* scenes = LudraSceneManager::Instance()) scenes->ReloadScene(LudraSceneManager::ReloadType::ToTitle);
      },
      false, nullptr, Localization::Get("ConfirmText"));
}

engine::Steps ConfigTopScreenPresenter::OnMoveEndEnumerator() {
  engine::Steps base = LudraScreenPresenter::OnMoveEndEnumerator();
  co_yield base;
  auto* model = dynamic_cast<ConfigTopScreenModel*>(Model());
  // On an ordinary visit the link type is 0, so the coroutine ends here and no popup opens.
  if (!model || model->MissionLinkType != kConfigTopAchievementLink) co_return;
  // The flag is shared with the popup's callback, so it stays valid even if the callback runs
  // after this coroutine has been dropped.
  auto done = std::make_shared<bool>(false);
  // Without an installed hook the flag is set at once; otherwise the wait below would never end.
  if (auto& open = PlayerInformationHook()) {
    open(true, [done] { *done = true; });
  } else {
    *done = true;
  }
  while (!*done) co_yield engine::NextFrame{};
  // The model is looked up again because frames have passed during the wait. Clearing the type
  // keeps a later move end from opening the same popup a second time.
  if (auto* m = dynamic_cast<ConfigTopScreenModel*>(Model())) m->MissionLinkType = 0;
}

engine::Steps ConfigTopScreenPresenter::BatchDownloadEnumerator() {
  // Both displays cover the time in which the list is fetched and compared, and both go off again
  // before either popup opens.
  ConfigTopAssetkeyModal(true);
  ConfigTopLoading(true);
  // The result callback writes into this shared list, which is read only after the `fetch` steps
  // have finished.
  auto list = std::make_shared<std::vector<std::string>>();
  engine::Steps fetch =
      ServerAssetUtility::GetBatchDownloadAssetListEnumerator([list](std::vector<std::string> l) { *list = std::move(l); });
  co_yield fetch;
  // Narrows the full batch to the assets that still need downloading; the size in the popup and
  // the download screen both use this shorter list.
  const std::vector<std::string> required = ServerAssetUtility::GetDownloadRequiredAssetList(*list);
  ConfigTopAssetkeyModal(false);
  ConfigTopLoading(false);
  const int64_t total = ServerAssetUtility::GetServerAssetTotalSize(required);
  // A total of 0 ends here with a notice, while a single byte is enough to offer the download.
  if (total < 1) {
    ConfigTopSmallPopup(Localization::Get("BatchDownloadTitle"), Localization::Get("BatchDownload_NoNeedDownloadText"), nullptr,
                        true);
    co_return;
  }
  auto ok = std::make_shared<bool>(false);
  engine::Ref<ConfigTopScreenPresenter> self(this);
  // The OK button only sets `ok`; the move to the download screen waits for the destroyed action,
  // when the popup is gone. Closing it any other way leaves `ok` false and nothing moves. The
  // callback owns copies of `ok` and `required`, since this coroutine ends right after opening the
  // popup.
  ConfigTopSmallPopup(
      Localization::Get("BatchDownloadTitle"),
      Localization::Format("BatchDownload_DownloadSizeText", ServerAssetUtility::GetAssetMBSize(total)), [ok] { *ok = true; },
      true,
      [ok, required] {
        if (!*ok) return;
        LudraTransitionScreenManager::Instance()->MoveScreen<DownloadScreenPresenter>(
            ScreenName::DownloadScreen,
            {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [required](DownloadScreenPresenter* screen) {
               if (screen) screen->SetData(required);
             }});
      });
}

engine::Steps ConfigTopScreenPresenter::OpeningMovieEnumerator() {
  // `ok` records the answer, `complete` that the popup is gone. The loop waits on `complete`,
  // because waiting on `ok` would hang when the player closes the popup without agreeing.
  auto ok = std::make_shared<bool>(false);
  auto complete = std::make_shared<bool>(false);
  ConfigTopSmallPopup(
      Localization::Get("OpeningMovieButtonText"), Localization::Get("OpeningMovieDoPlayText"), [ok] { *ok = true; }, false,
      [complete] { *complete = true; });
  while (!*complete) co_yield engine::NextFrame{};
  if (!*ok) co_return;
  const std::string movie = ResourcePathUtility::GetOpeningMovie();
  const int64_t size = ServerAssetUtility::GetDownloadRequiredAssetSize({movie});
  // A movie already on the device gives size 0 and skips the second question. Otherwise both flags
  // are cleared first: they are still true from the first popup, and the next wait would end at
  // once and count as a yes.
  if (size >= 1) {
    *ok = false;
    *complete = false;
    ConfigTopSmallPopup(
        Localization::Get("Download"), Localization::Format("DownloadSizePopupText", ServerAssetUtility::GetAssetMBSize(size)),
        [ok] { *ok = true; }, false, [complete] { *complete = true; });
    while (!*complete) co_yield engine::NextFrame{};
    if (!*ok) co_return;
  }
  // Reached directly or after the second OK. The size was only shown so far; this method downloads
  // nothing itself and hands the movie's path to the next screen.
  LudraTransitionScreenManager::Instance()->MoveScreen<MovieScreenPresenter>(
      ScreenName::MovieScreen,
      {.dispose = true, .loading = LoadingConst::Type::Black, .sendParam = [movie](MovieScreenPresenter* screen) {
         if (screen) screen->SetMovieData(movie, ScreenName::ConfigTopScreen);
       }});
}

void RegisterConfigTopScreenTemplate() {
  const std::string name(ScreenNameText(ScreenName::ConfigTopScreen));
  // The builder captures `name` by value, because it is kept after this function has returned.
  engine::Templates::Register(name, [name] {
    using namespace PopupLayout;
    // Filled in by `BuildScreenTemplateRoot` through its reference parameter; the loops below
    // store the new buttons in it.
    ConfigTopScreenView* view = nullptr;
    engine::GameObject* root = BuildScreenTemplateRoot<ConfigTopScreenPresenter>(name, view);
    // Two columns of menu buttons, then the row of social buttons.
    struct Entry {
      // A pointer to a view field, so one loop can both create a button and store it where
      // `Initialize` looks for it.
      engine::Ref<LudraButton> ConfigTopScreenView::*button;
      const char* name;
    };
    // The order decides the place on screen: even positions go left, odd ones right, so inserting
    // an entry shifts those after it.
    const Entry entries[] = {
        {&ConfigTopScreenView::_playerInfoButton, "PlayerInfoButton"},
        {&ConfigTopScreenView::_termsServiceButton, "TermsServiceButton"},
        {&ConfigTopScreenView::_helpButton, "HelpButton"},
        {&ConfigTopScreenView::_purchaseHistoryButton, "PurchaseHistoryButton"},
        {&ConfigTopScreenView::_gameSettingButton, "GameSettingButton"},
        {&ConfigTopScreenView::_performanceButton, "PerformanceButton"},
        {&ConfigTopScreenView::_batchDownloadButton, "BatchDownloadButton"},
        {&ConfigTopScreenView::_openingMovieButton, "OpeningMovieButton"},
        {&ConfigTopScreenView::_dataTransferButton, "DataTransferButton"},
        {&ConfigTopScreenView::_officialSiteButton, "OfficialSiteButton"},
        {&ConfigTopScreenView::_quarnDataLinkButton, "DataLinkButton"},
        {&ConfigTopScreenView::_toTitleButton, "ToTitleButton"},
    };
    int i = 0;
    for (const Entry& e : entries) {
      // The integer division `i / 2` gives the row. Entry 0 lands at (-420, 380) and entry 11 at
      // (420, -220). Entry 5, the performance button, gets (420, 140); its place stays empty when
      // `Initialize` hides it, as positions are fixed.
      const float x = (i % 2 == 0) ? -420.0f : 420.0f, y = 380.0f - 120.0f * static_cast<float>(i / 2);
      view->*(e.button) = MakeButton(e.name, root->transform(), {x, y}, {760, 100});
      ++i;
    }
    // Comes after the loop because the data link button, the parent of this text, must exist
    // first.
    view->_quarnDataLinkButtonText = MakeText("DataLinkButtonText", view->_quarnDataLinkButton->transform(), {0, 0}, {700, 80});
    const Entry social[] = {{&ConfigTopScreenView::_twitterButton, "TwitterButton"},
                            {&ConfigTopScreenView::_lineButton, "LineButton"},
                            {&ConfigTopScreenView::_youtubeButton, "YoutubeButton"},
                            {&ConfigTopScreenView::_facebookButton, "FacebookButton"}};
    i = 0;
    for (const Entry& e : social) {
      // Spreads the row evenly at x = -450, -150, 150 and 450. The hidden Facebook button is last,
      // so the visible three leave no gap between them.
      view->*(e.button) = MakeButton(e.name, root->transform(), {-450.0f + 300.0f * static_cast<float>(i), -400}, {200, 100});
      ++i;
    }
    return root;
  });
}

}  // namespace Ludra
