#pragma once
// The transport's UI as tests see it: every request is recorded, nothing is shown, and a test
// presses the recorded dialogs' buttons itself. Linking this library makes it the default UI of
// the test program (ApiServices::DefaultUiFactory()); the game never links it.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "client/net/api/api_services.h"

namespace Ludra {

// Records what was asked. Localised texts are the keys themselves.
class RecordingApiUi : public IApiUi {
 public:
  struct Opened {
    PopupContent content;
    bool open = true;
  };
  void SetActiveModal(ApiModalKind type, bool active) override;
  bool IsActiveModalFromModalType(ApiModalKind type) const override;
  void ShowLoading() override {
    ++loadingShown;
    loading = true;
  }
  void HideLoading() override {
    ++loadingHidden;
    loading = false;
  }
  void OpenPopup(PopupContent popup) override { popups.push_back({std::move(popup)}); }
  void ReloadScene(SceneReloadType type) override { reloads.push_back(type); }
  void MoveRaidEventTop() override { ++raidTopMoves; }
  void OpenBrowzer(const std::string& url) override { openedUrls.push_back(url); }
  std::string Localize(const std::string& key) const override { return key; }
  void RunActAccount(std::function<void()> done) override;
  void QuitApplication() override;
  void DisposeMoveScreen(ApiScreenTarget target, TransitionEffect effect) override { screenMoves.push_back({target, effect}); }
  void OpenTermsDialog(std::function<void(bool)> destroyed) override {
    ++termsDialogsOpened;
    termsDialogs.push_back(std::move(destroyed));
  }
  void OpenTermsDialogFor(const std::vector<int32_t>& termsTypeList, std::function<void(bool)> destroyed) override {
    termsDialogLists.push_back(termsTypeList);
    OpenTermsDialog(std::move(destroyed));
  }
  void OpenInputErrorPopup(int32_t code, std::function<void()> ended) override {
    inputErrorHistory.push_back(code);
    inputErrors.push_back({code, std::move(ended)});
  }
  // Closes the oldest open terms dialog, agreed or not.
  void CloseTermsDialog(bool agreed) {
    if (termsDialogs.empty()) return;
    auto destroyed = std::move(termsDialogs.front());
    termsDialogs.erase(termsDialogs.begin());
    Zel::Common::SafeCall(destroyed, agreed);
  }
  // Closes the oldest open input-error popup.
  void CloseInputErrorPopup() {
    if (inputErrors.empty()) return;
    auto ended = std::move(inputErrors.front().second);
    inputErrors.erase(inputErrors.begin());
    Zel::Common::SafeCall(ended);
  }

  // The last dialog still open, or null.
  Opened* LastOpen();
  size_t OpenCount() const;
  // Presses a button of an open dialog: its handler runs, then the dialog closes.
  void Press(Opened& popup, size_t button);
  void PressByLabel(Opened& popup, const std::string& label);
  void PressClose(Opened& popup);
  // Closes a dialog without a button (a dialog that closes by itself).
  void Dismiss(Opened& popup);

  std::deque<Opened> popups;  // references stay valid while dialogs open others
  bool modalServer = false;
  bool loading = false;
  int loadingShown = 0, loadingHidden = 0;
  std::vector<SceneReloadType> reloads;
  int raidTopMoves = 0;
  std::vector<std::string> openedUrls;
  int actAccountRuns = 0;
  int quits = 0;
  std::vector<std::pair<ApiScreenTarget, TransitionEffect>> screenMoves;
  std::vector<std::function<void(bool)>> termsDialogs;                 // open terms dialogs
  std::vector<std::vector<int32_t>> termsDialogLists;                  // the terms each dialog was asked for
  std::vector<std::pair<int32_t, std::function<void()>>> inputErrors;  // open input-error popups
  std::vector<int32_t> inputErrorHistory;                              // every code shown, in order
  int termsDialogsOpened = 0;
};

// The default UI of this engine run when it is the recording one (null once another is set).
RecordingApiUi* DefaultRecordingUi();

}  // namespace Ludra
