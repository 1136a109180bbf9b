#pragma once
// The title's support menu: move game data (the data transfer), clear the downloaded caches, the
// help pages (whose page messages compose an inquiry mail), the official site, and the PC store
// data link. A new popup at each opening.
#include <functional>
#include <string>

#include "client/ui/framework/popup/ludra_popup_base.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/ui/text.h"
#include "engine/hook.h"

namespace Ludra {

class TitleSupportPopup : public LudraPopupBase {
 public:
  static constexpr const char* TemplatePath = "TitleSupportPopup";
  // The game's help page (the same page the settings screen shows), on the static-page base.
  static std::string HelpUrl();
  // The official site, the build's setting that the settings screen opens too.
  static std::string OfficialSiteUrl();

  engine::Ref<LudraButton> _dataTransferButton, _cashClearButton, _helpButton, _quarnDataLinkExecuteButton, _officialSiteButton;
  engine::Ref<engine::Text> _quarnDataLinkExecuteButtonText;

  // What the menu asks of the client around it; reset each engine run.
  struct Services {
    engine::Hook<void()> openDataTransfer;  // the data transfer in its title mode
    engine::Hook<void()> openDataLink;      // the PC store data link input
    engine::Hook<void(const std::string& url)> openBrowser;
    // Composes the inquiry mail a help page asked for; false when no mailer is set up.
    engine::Hook<bool(const std::string& pageMessage)> composeInquiryMail;
    // Shows the help page in the game's web view popup (its messages handled there); unset, the
    // help opens in the plain view and its messages go to `composeInquiryMail`.
    engine::Hook<void(const std::string& url)> openHelpPage;
  };
  static Services& SupportServices();

  static TitleSupportPopup* Create();
  void RemapReferences(const engine::CloneMap& map) override;

  void OnDataTakeoutButtonClicked();
  void OnCashClearButtonClicked() { OpenCashClearAlertPopup(); }
  void OnHelpButtonClicked();
  void OnOfficialSiteButtonClicked();
  void OnQuarnDataLinkExecuteButtonClicked();
  static void OpenCashClearAlertPopup();
  // Clears the caches; the completion popup opens only when the file folder is gone.
  static void OpenCashClearCompletePopup();

  const std::string& OsType() const { return _osType; }

 protected:
  void OnInitializeBegin() override;

 private:
  std::string _osType, _osKind;
};

void RegisterTitleSupportPopupTemplate();

}  // namespace Ludra
