#pragma once
// What the transport needs from the rest of the client, each behind a small interface: the
// session values of the user data, and the modal layer, loading indicator, popups, scene
// reloads and browser of the UI. The default session is kept in memory; the UI is the
// program's own (see ApiServices).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/util/action_extensions.h"
#include "client/net/api/api_config.h"
#include "client/net/messages/envelope.h"
#include "engine/hook.h"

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
  // The login values the account clients store; the next request carries them.
  virtual void SetPlayerToken(const std::string& token) = 0;
  virtual void SetParameterSalt(const std::string& salt) = 0;
  virtual void SetPersonalKey(const std::string& key) = 0;
  virtual void SetPlayerCode(const std::string& code) = 0;
  virtual void SetClientMasterTag(const std::optional<std::string>& tag) = 0;
  virtual void SetClientResourceTag(const std::optional<std::string>& tag) = 0;
  virtual std::optional<std::string> ClientResourceTag() const = 0;
  // Stores the latest result block; a non-empty one-time token replaces the stored one, and the
  // local time of the connection is recorded for the server clock.
  virtual void SetApiInfo(const ApiInfo& info) = 0;
  virtual ApiInfo GetApiInfo() const = 0;
  // Forgets the result code of the stored block (Code -1) and keeps the rest, so the server
  // time it carries stays in use. Waiting operations that watch for one code call it first.
  virtual void ResetApiInfoCode() = 0;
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
  void SetPlayerToken(const std::string& token) override { playerToken = token; }
  void SetParameterSalt(const std::string& salt) override { parameterSalt = salt; }
  void SetPersonalKey(const std::string& key) override { personalKey = key; }
  void SetPlayerCode(const std::string& code) override { playerCode = code; }
  void SetClientMasterTag(const std::optional<std::string>& tag) override { clientMasterTag = tag; }
  void SetClientResourceTag(const std::optional<std::string>& tag) override { clientResourceTag = tag; }
  std::optional<std::string> ClientResourceTag() const override { return clientResourceTag; }
  void SetApiInfo(const ApiInfo& info) override;
  ApiInfo GetApiInfo() const override { return apiInfo ? *apiInfo : ApiInfo{}; }
  void ResetApiInfoCode() override {
    if (apiInfo) apiInfo->Code = -1;
  }
  void UpdateBySetInfo(const ApiSetInfo& setInfo) override { mergedSetInfo.push_back(setInfo); }
  std::string AppVersion() const override;
  std::string OsVersion() const override { return "Linux"; }
  std::string DeviceModel() const override { return "PC"; }
  void SetOnetimeToken(const std::optional<std::string>& token) {
    if (token && !token->empty()) onetimeToken = *token;
  }

  std::string playerToken, onetimeToken, parameterSalt, personalKey, playerCode;
  std::optional<std::string> clientMasterTag, clientResourceTag;
  ServerData serverData;
  std::optional<ApiInfo> apiInfo;
  std::vector<ApiSetInfo> mergedSetInfo;
};

// The modal kinds the transport asks the UI for; the UI above maps them onto its own modal
// layer kinds, so the transport needs none of the UI's types.
enum class ApiModalKind : int32_t { Common = 0, Server = 1 };
enum class SceneReloadType : int32_t { ToTitle = 0, ToBetweenTitleToMypage = 1, ToMyPage = 2, ToMultiLobby = 3 };
enum class PopupKind : int32_t { SimpleS = 0, SimpleDynamicFontM = 1, AutoCloseDynamicFontM = 2, System = 3 };
// How a screen move looks.
enum class TransitionEffect : int32_t { None = 0, Black = 1, Tips = 2, RemainBlack = 3 };
// The screens the API clients ask to move to; the screen layer above maps them onto its own
// screen names.
enum class ApiScreenTarget : int32_t { ExtraQuestReleaseScreen = 0, RaidEventTopScreen = 1 };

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
  virtual void SetActiveModal(ApiModalKind type, bool active) = 0;
  virtual bool IsActiveModalFromModalType(ApiModalKind type) const = 0;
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
  // Disposes the current screen and moves to `target`.
  virtual void DisposeMoveScreen(ApiScreenTarget target, TransitionEffect effect) { (void)target, (void)effect; }
  // The terms dialog; `destroyed` runs once it closed, telling whether the player agreed.
  virtual void OpenTermsDialog(std::function<void(bool agreed)> destroyed) { Zel::Common::SafeCall(destroyed, false); }
  // The same dialog for the kinds of terms a login names (its `TermsTypeList`); an edition that
  // asks an updated text on its own tells them apart. By default the plain dialog.
  virtual void OpenTermsDialogFor(const std::vector<int32_t>& termsTypeList, std::function<void(bool agreed)> destroyed) {
    (void)termsTypeList;
    OpenTermsDialog(std::move(destroyed));
  }
  // The popup of an input refused by the server (code 43, 502 or 2000); `ended` runs once it is
  // gone, or at once for another code (logged).
  virtual void OpenInputErrorPopup(int32_t code, std::function<void()> ended) { (void)code, Zel::Common::SafeCall(ended); }
};

// The services the transport uses; fresh defaults each engine run.
//
// The program installs its UI (the game's popups, or the console's for an unattended run)
// before the first request. Without one, every UI request is an error line naming the request:
// nobody would ever see or answer it. A test program may name another default (its recording
// UI) with DefaultUiFactory().
struct ApiServices {
  static IApiSessionData& Session();
  static IApiUi& Ui();
  static void SetSession(std::shared_ptr<IApiSessionData> session);
  static void SetUi(std::shared_ptr<IApiUi> ui);
  // The defaults, when they are in use (null once replaced).
  static ApiSessionData* DefaultSession();
  static IApiUi* DefaultUi();
  // What Ui() makes when nothing was installed; kept across engine runs. Empty: the error UI.
  static engine::Hook<std::shared_ptr<IApiUi>()>& DefaultUiFactory();
};

}  // namespace Ludra
