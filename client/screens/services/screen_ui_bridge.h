#pragma once
// The screen system's side of the transport's UI requests: popups, modal layers, the loading
// icon, scene reloads and screen moves, spoken in plain values so that the transport's headers
// and the popup framework's never meet in one file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "engine/hook.h"

namespace Ludra::ScreenUiBridge {

enum class PopupKind : int32_t { SimpleS = 0, SimpleDynamicFontM = 1, AutoCloseDynamicFontM = 2, System = 3 };

struct Button {
  std::string label;
  bool positiveFrame = true;
  std::function<void()> onClick;
};

struct PopupRequest {
  PopupKind kind = PopupKind::SimpleS;
  std::string title, text;
  std::vector<Button> buttons;
  bool closeButton = false;
  std::function<void()> onCloseButton;
  std::function<void()> destroyedAction;
  bool front = true;
};

void OpenPopup(PopupRequest request);
// `server`: the transport's own modal kind; otherwise the common one.
void SetModal(bool server, bool active);
bool IsModal(bool server);
void ShowLoading();
void HideLoading();
// A `LudraSceneManager::ReloadType` value.
void ReloadScene(int32_t reloadType);
// A disposing move to a `ScreenName` with a `LoadingConst::Type`.
void DisposeMoveScreen(int32_t screen, int32_t loadingType);
// The terms of service: Yes agrees; `destroyed` runs once the dialog is gone.
void OpenTermsDialog(std::function<void(bool agreed)> destroyed);
// The input-error popup of a server result code, as a popup command; `ended` runs once it is gone.
void OpenInputErrorPopup(int32_t code, std::function<void()> ended);
std::string Localize(const std::string& key);
// The system popup: one default OK button and a close button; `onClosed` runs once it closed.
void OpenSystemPopup(const std::string& title, const std::string& text, std::function<void()> onClosed);
void SetFooterGuildBadge(bool active);
bool FooterGuildBadge();
engine::Hook<void()>& FooterGuildButtonHook();
// The transition modal, the reload modal, the modal camera and the popup templates.
void InstallScreenHooks(std::function<void()> beforeReload);

}  // namespace Ludra::ScreenUiBridge
