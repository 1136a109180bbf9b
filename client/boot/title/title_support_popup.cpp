/*
 * Builds the title's support menu in code and gives its buttons their actions.
 * RegisterTitleSupportPopupTemplate ties the builder to TemplatePath, the same path Create later
 * asks the popup manager for, so registration has to come first. OnInitializeBegin then connects
 * the buttons to their handlers and fills in the texts that depend on the OS type. Handlers reach
 * the surrounding client through the shared Services hooks and test each hook before calling it,
 * while cache clearing and the small confirm popups are handled here.
 */
#include "client/boot/title/title_support_popup.h"

#include "client/boot/title/popup_layout.h"
#include <filesystem>

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"
#include "client/net/api/api_config.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/files/server_asset_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/run_reset_value.h"
#include "sdk/webview/web_view.h"

namespace Ludra {
namespace {

using title_layout::MakeRect;

// The one Services instance behind both the handlers and SupportServices(). Handlers call S() at
// the moment of the click instead of keeping a reference, so they use the hooks set at that time.
TitleSupportPopup::Services& S() {
  static engine::RunResetValue<TitleSupportPopup::Services> s;
  return *s;
}

LudraButton* MakeButton(const std::string& name, engine::Transform* parent, float y, const std::string& label,
                        engine::Text** labelOut = nullptr) {
  engine::GameObject* g = MakeRect(name, parent, {0, y}, {420, 64});
  g->AddComponent<engine::Image>();
  auto* b = g->AddComponent<LudraButton>();
  auto* t = MakeRect("Text", g->transform(), {}, {420, 64})->AddComponent<engine::Text>();
  // The text is as large as the button, so as a raycast target it would take the pointer hits
  // meant for the image beneath it.
  t->SetRaycastTarget(false);
  t->SetText(label);
  if (labelOut) *labelOut = t;
  return b;
}

// Rows sit 100 apart from y = 220 down to -180; with buttons 64 high, that leaves a gap of 36
// between neighbours.
engine::GameObject* BuildSupportPopup() {
  engine::GameObject* root = nullptr;
  engine::Transform* t = nullptr;
  auto* p = title_layout::MakePopupRoot<TitleSupportPopup>(TitleSupportPopup::TemplatePath, {700, 640}, root, t);
  p->_dataTransferButton = MakeButton("DataTransferButton", t, 220, Localization::Get("DataTransferButtonText"));
  p->_cashClearButton = MakeButton("CashClearButton", t, 120, Localization::Get("CashClearButtonText"));
  p->_helpButton = MakeButton("HelpButton", t, 20, Localization::Get("HelpButtonText"));
  p->_officialSiteButton = MakeButton("OfficialSiteButton", t, -80, Localization::Get("OfficialSiteButtonText"));
  engine::Text* label = nullptr;
  // The caption stays empty here because it names the OS type, which OnInitializeBegin looks up;
  // the label is kept so it can be filled in then.
  p->_quarnDataLinkExecuteButton = MakeButton("QuarnDataLinkExecuteButton", t, -180, "", &label);
  p->_quarnDataLinkExecuteButtonText = label;
  return root;
}

// A small popup with its close button: the button's action runs, then it closes; its close
// button, the back key and a tap beside it close it with nothing done.
Popups::LudraSimplePopup* OpenSmall(const std::string& title, const std::string& text, const std::string& okLabel,
                                    std::function<void()> onOk) {
  // The setup callback captures copies of the strings and the action, so it does not depend on the
  // caller's temporaries.
  Popups::LudraSimplePopup* popup =
      CommonPopupUtility::CreateLudraSimplePopupS([title, text, okLabel, onOk](Popups::LudraSimplePopup* p) {
        p->SetTitleText(title);
        p->SetText(text);
        p->SetOkButton(onOk, okLabel);
        p->SetOkButtonFrameType(ButtonFrameType::Positive);
      });
  if (popup) popup->Open();
  return popup;
}

}  // namespace

TitleSupportPopup::Services& TitleSupportPopup::SupportServices() { return S(); }

TitleSupportPopup* TitleSupportPopup::Create() {
  TitleSupportPopup* popup = LudraPopupManager::CreateOncePopup<TitleSupportPopup>(TemplatePath);
  if (popup) popup->Open();
  return popup;
}

// A copy made from the template starts with references to the template's own objects, and this
// points them at the copy's. A new reference member must be added here too, or its copy would keep
// acting on the template.
void TitleSupportPopup::RemapReferences(const engine::CloneMap& map) {
  LudraPopupBase::RemapReferences(map);
  // The list holds addresses, so Remap changes the members themselves and not copies of them.
  for (auto* b : {&_dataTransferButton, &_cashClearButton, &_helpButton, &_quarnDataLinkExecuteButton, &_officialSiteButton})
    map.Remap(*b);
  map.Remap(_quarnDataLinkExecuteButtonText);
}

void TitleSupportPopup::OnInitializeBegin() {
  LudraPopupBase::OnInitializeBegin();
  // Listeners hold a Ref and ask it again at each click; if it yields null, the click does
  // nothing. A raw pointer would give no such check.
  engine::Ref<TitleSupportPopup> self = this;
  auto wire = [self](engine::Ref<LudraButton>& button, void (TitleSupportPopup::*action)()) {
    if (LudraButton* b = button.get())
      b->AddClickListener([self, action] {
        if (TitleSupportPopup* p = self.get()) (p->*action)();
      });
  };
  wire(_dataTransferButton, &TitleSupportPopup::OnDataTakeoutButtonClicked);
  wire(_cashClearButton, &TitleSupportPopup::OnCashClearButtonClicked);
  wire(_helpButton, &TitleSupportPopup::OnHelpButtonClicked);
  wire(_quarnDataLinkExecuteButton, &TitleSupportPopup::OnQuarnDataLinkExecuteButtonClicked);
  wire(_officialSiteButton, &TitleSupportPopup::OnOfficialSiteButtonClicked);
  // Must be set before the caption below is formatted; the data link confirmation reuses both
  // strings later.
  _osType = Localization::Get("DataLink_RegistOSTypePC");
  _osKind = Localization::Get("DataLink_RegistOSTypePCKind");
  if (engine::Text* t = _quarnDataLinkExecuteButtonText.get()) t->SetText(Localization::Format("DataLink_RegistText", _osType));
}

void TitleSupportPopup::OnDataTakeoutButtonClicked() {
  if (S().openDataTransfer) S().openDataTransfer();
}

// Nothing is cleared at this point: only the confirm button leads on to
// OpenCashClearCompletePopup, which does the clearing.
void TitleSupportPopup::OpenCashClearAlertPopup() {
  OpenSmall(Localization::Get("CashClearPopupTitle"), Localization::Get("CashClearPopupSentenceAlert"),
            Localization::Get("ConfirmText"), [] { OpenCashClearCompletePopup(); });
}

void TitleSupportPopup::OpenCashClearCompletePopup() {
  Zel::Common::DebugLog::Log("TitleSupportPopup.OpenCashClearCompletePopup: Cache Clear Begin");
  CacheClearUtility::ClearCacheData();
  Zel::Common::DebugLog::Log("TitleSupportPopup.OpenCashClearCompletePopup: Cache Clear End");
  // A file folder that could not be deleted ends the clearing with an error and no completion.
  std::error_code ec;
  // The overload taking an error code reports a file system failure through ec instead of
  // throwing.
  if (std::filesystem::exists(LudraResourcePaths::FilePathBase(), ec)) {
    Zel::Common::DebugLog::LogError("cache clear: the file folder could not be deleted");
    return;
  }
  OpenSmall(Localization::Get("CashClearPopupTitle"), Localization::Get("CashClearPopupSentence"),
            Localization::Get("ConfirmText"), nullptr);
}

std::string TitleSupportPopup::HelpUrl() {
  std::string base = WebPageUrlConfig::Current().StaticWevViewUrl_Release;
  // Adds the separator only when it is missing: "base" becomes "base/", while "base/" stays as it
  // is. An empty base is left empty, so the result is then HelpPath alone.
  if (!base.empty() && base.back() != '/') base += '/';
  return base + WebViewPaths::HelpPath;
}

std::string TitleSupportPopup::OfficialSiteUrl() { return WebPageUrlConfig::Current().OfficialSiteUrl; }

void TitleSupportPopup::OnHelpButtonClicked() {
  // A set hook takes over completely; the return keeps the plain web view from opening as well.
  if (S().openHelpPage) {
    S().openHelpPage(HelpUrl());
    return;
  }
  sdk::webview::WebView::Open(Localization::Get("ConfigTopScreenHelpTitle"), HelpUrl(), [](const std::string& message) {
    // An unset hook counts as false, so it ends in the same notice as a missing mailer.
    bool composed = S().composeInquiryMail ? S().composeInquiryMail(message) : false;
    if (composed) return;
    // Reached only when no mail was composed: the page closes before the notice opens. After a
    // composed mail, the page stays open.
    sdk::webview::WebView::Close();
    OpenSmall(Localization::Get("MailerNotSettingPopupTitle"), Localization::Get("MailerNotSettingPopupText"),
              Localization::Get("ConfirmText"), nullptr);
  });
}

void TitleSupportPopup::OnOfficialSiteButtonClicked() {
  OpenSmall(Localization::Get("ToExternalLinkPopupTitle"), Localization::Get("OfficialSiteOpenText"),
            Localization::Get("SimplePopupTextBtn_Ok"), [] {
              // The address is read when the button is pressed, not when the popup is built.
              if (S().openBrowser) S().openBrowser(OfficialSiteUrl());
            });
}

void TitleSupportPopup::OnQuarnDataLinkExecuteButtonClicked() {
  // Both texts are formatted first and captured by value, so the setup callback needs no access to
  // this popup's members.
  const std::string title = Localization::Format("QuarnDataLink_ConfirmExecutePopupTitle", _osType);
  const std::string body = Localization::Format("QuarnDataLink_PCConfirmExecutePopupBody", _osType, _osKind);
  Popups::LudraSimplePopup* popup = CommonPopupUtility::CreateLudraSimplePopupS([title, body](Popups::LudraSimplePopup* p) {
    p->SetTitleText(title);
    p->SetText(body);
    // No only closes, as the close button does.
    p->SetYesNoButton(
        [] {
          if (S().openDataLink) S().openDataLink();
        },
        nullptr, Localization::Get("QuarnDataLink_ConfirmExecutePopupOkButtonTitle"),
        Localization::Get("QuarnDataLink_ConfirmExecutePopupNgButtonTitle"));
    p->SetDepthPriority(DepthPriority::Front);
  });
  if (popup) popup->Open();
}

void RegisterTitleSupportPopupTemplate() { engine::Templates::Register(TitleSupportPopup::TemplatePath, BuildSupportPopup); }

}  // namespace Ludra
