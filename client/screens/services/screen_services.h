#pragma once
// Wires the screen system into the client: the transport's UI requests (dialogs as the game's
// popups, modal layers, the loading icon, scene reloads, screen moves, the terms and input-error
// dialogs), the transition modal, the reload modal and the modal manager's camera. Start-up
// calls `InstallScreenServices` once per engine run, after the engine has started and before the
// first request.
#include <functional>
#include <memory>
#include <string>

#include "client/net/api/api_services.h"
#include "engine/hook.h"

namespace Ludra {

// The game's answer to the transport's UI requests, over the common popups.
class GameApiUi : public IApiUi {
 public:
  void SetActiveModal(ApiModalKind type, bool active) override;
  bool IsActiveModalFromModalType(ApiModalKind type) const override;
  void ShowLoading() override;
  void HideLoading() override;
  void OpenPopup(PopupContent popup) override;
  void ReloadScene(SceneReloadType type) override;
  void MoveRaidEventTop() override;
  void OpenBrowzer(const std::string& url) override;
  std::string Localize(const std::string& key) const override;
  void RunActAccount(std::function<void()> done) override;
  void QuitApplication() override;
  void DisposeMoveScreen(ApiScreenTarget target, TransitionEffect effect) override;
  void OpenTermsDialog(std::function<void(bool agreed)> destroyed) override;
  void OpenInputErrorPopup(int32_t code, std::function<void()> ended) override;

  // The act-account request (the API clients install it); without one `done` runs at once.
  static engine::Hook<void(std::function<void()> done)>& ActAccountHook();
};

struct ScreenServicesOptions {
  // Runs before a scene reload (the web-socket close and never-sleep release); kept when empty.
  std::function<void()> beforeReload;
};

// Installs the transition modal hook, the scene manager's reload hooks, the modal camera, the
// popup templates (the common ones and the check-box popup) and a `GameApiUi` as the transport's UI. Returns the installed UI.
std::shared_ptr<GameApiUi> InstallScreenServices(ScreenServicesOptions options = {});

}  // namespace Ludra
