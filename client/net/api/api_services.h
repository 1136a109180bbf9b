#pragma once
// What the transport needs from the rest of the client, each behind a small interface: the
// session values of the user data, and the modal layer, loading indicator, popups, scene
// reloads and browser of the UI. Until the real services are wired in, the defaults keep the
// session in memory and record every UI request (tests press the recorded dialogs' buttons).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/net/api/api_config.h"
#include "client/protocol/messages/envelope.h"

namespace Ludra {

// The session values the transport reads and writes.
class IApiSessionData {
 public:
  virtual ~IApiSessionData() = default;
  virtual std::string PlayerToken() const = 0;
  virtual std::string OnetimeToken() const = 0;
  virtual std::string ParameterSalt() const = 0;
  virtual std::string PersonalKey() const = 0;
  virtual std::optional<std::string> ClientMasterTag() const = 0;
  virtual std::string PlayerCode() const = 0;
  virtual ServerData& GetServerData() = 0;
  // Stores the latest result block; a non-empty one-time token replaces the stored one, and the
  // local time of the connection is recorded for the server clock.
  virtual void SetApiInfo(const ApiInfo& info) = 0;
  virtual ApiInfo GetApiInfo() const = 0;
  virtual void UpdateBySetInfo(const ApiSetInfo& setInfo) = 0;
  // Device description sent with every request.
  virtual std::string AppVersion() const = 0;
  virtual std::string OsVersion() const = 0;
  virtual std::string DeviceModel() const = 0;
};

class ApiSessionData : public IApiSessionData {
 public:
  std::string PlayerToken() const override { return playerToken; }
  std::string OnetimeToken() const override { return onetimeToken; }
  std::string ParameterSalt() const override { return parameterSalt; }
  std::string PersonalKey() const override { return personalKey; }
  std::optional<std::string> ClientMasterTag() const override { return clientMasterTag; }
  std::string PlayerCode() const override { return playerCode; }
  ServerData& GetServerData() override { return serverData; }
  void SetApiInfo(const ApiInfo& info) override;
  ApiInfo GetApiInfo() const override { return apiInfo ? *apiInfo : ApiInfo{}; }
  void UpdateBySetInfo(const ApiSetInfo& setInfo) override { mergedSetInfo.push_back(setInfo); }
  std::string AppVersion() const override;
  std::string OsVersion() const override { return "Linux"; }
  std::string DeviceModel() const override { return "PC"; }
  void SetOnetimeToken(const std::optional<std::string>& token) {
    if (token && !token->empty()) onetimeToken = *token;
  }

  std::string playerToken, onetimeToken, parameterSalt, personalKey, playerCode;
  std::optional<std::string> clientMasterTag;
  ServerData serverData;
  std::optional<ApiInfo> apiInfo;
  std::vector<ApiSetInfo> mergedSetInfo;
};

enum class ModalType : int32_t { Server = -2147483645 };
enum class SceneReloadType : int32_t { ToTitle = 0, ToBetweenTitleToMypage = 1, ToMyPage = 2, ToMultiLobby = 3 };
enum class PopupKind : int32_t { SimpleS = 0, SimpleDynamicFontM = 1, AutoCloseDynamicFontM = 2 };

struct PopupButton {
  std::string label;
  bool positiveFrame = true;
  std::function<void()> onClick;
};

// One dialog as the transport asks for it. The popup runs `destroyedAction` once after it
// closed (after any button handler).
struct PopupContent {
  PopupKind kind = PopupKind::SimpleS;
  std::string title, text;
  std::vector<PopupButton> buttons;
  bool closeButton = false;
  std::function<void()> onCloseButton;
  std::function<void()> destroyedAction;
  bool front = true;
};

class IApiUi {
 public:
  virtual ~IApiUi() = default;
  virtual void SetActiveModal(ModalType type, bool active) = 0;
  virtual bool IsActiveModalFromModalType(ModalType type) const = 0;
  virtual void ShowLoading() = 0;
  virtual void HideLoading() = 0;
  virtual void OpenPopup(PopupContent popup) = 0;
  virtual void ReloadScene(SceneReloadType type) = 0;
  virtual void MoveRaidEventTop() = 0;
  // Hands one URL, as one argument, to the platform's opener.
  virtual void OpenBrowzer(const std::string& url) = 0;
  virtual std::string Localize(const std::string& key) const = 0;
  // The act-account request of a stopped account; `done` runs when it has completed.
  virtual void RunActAccount(std::function<void()> done) = 0;
  // Ends the application cleanly.
  virtual void QuitApplication() = 0;
};

// Records what was asked. Localised texts are the keys themselves.
class RecordingApiUi : public IApiUi {
 public:
  struct Opened {
    PopupContent content;
    bool open = true;
  };
  void SetActiveModal(ModalType type, bool active) override;
  bool IsActiveModalFromModalType(ModalType type) const override;
  void ShowLoading() override { ++loadingShown; loading = true; }
  void HideLoading() override { ++loadingHidden; loading = false; }
  void OpenPopup(PopupContent popup) override { popups.push_back({std::move(popup)}); }
  void ReloadScene(SceneReloadType type) override { reloads.push_back(type); }
  void MoveRaidEventTop() override { ++raidTopMoves; }
  void OpenBrowzer(const std::string& url) override { openedUrls.push_back(url); }
  std::string Localize(const std::string& key) const override { return key; }
  void RunActAccount(std::function<void()> done) override;
  void QuitApplication() override;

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
};

// The services the transport uses; fresh defaults each engine run.
struct ApiServices {
  static IApiSessionData& Session();
  static IApiUi& Ui();
  static void SetSession(std::shared_ptr<IApiSessionData> session);
  static void SetUi(std::shared_ptr<IApiUi> ui);
  // The defaults, when they are in use (null once replaced).
  static ApiSessionData* DefaultSession();
  static RecordingApiUi* DefaultUi();
};

}  // namespace Ludra
