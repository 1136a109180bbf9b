/*
 * Turns plain-valued UI requests into calls on the popup utilities, modal manager, scene manager,
 * transition manager and footer. Popup requests are filled in by a setup callback while the popup
 * is created, then opened; if creation yields nothing, the closing callback is called at once so a
 * waiting caller still continues. InstallScreenHooks works the other way round: it gives the
 * screen classes the functions they call for modals, the camera, the loading tips and system
 * popups. It also registers the common popup templates, so it belongs before the first popup
 * request.
 */
#include "client/screens/services/screen_ui_bridge.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/log/localization.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/files/zip_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/header_presenter.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/screen_name.h"
#include "client/screens/ui_root_manager.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/popup/popup_command_queue.h"

namespace Ludra::ScreenUiBridge {
namespace {

// Applies the request's buttons to a simple popup: none leaves the default OK button.
template <class P>
void ApplyButtons(P* p, PopupRequest& r) {
  // Buttons past the second are ignored. With exactly one, only the OK button is set, and its
  // frame follows positiveFrame.
  if (r.buttons.size() == 1) {
    Button b = r.buttons[0];
    p->SetOkButton(b.onClick, b.label);
    p->SetOkButtonFrameType(b.positiveFrame ? ButtonFrameType::Positive : ButtonFrameType::Normal);
  } else if (r.buttons.size() >= 2) {
    // The first button is the positive (right-hand) one.
    Button yes = r.buttons[0], no = r.buttons[1];
    p->SetYesNoButton(yes.onClick, no.onClick, yes.label, no.label);
    p->SetOkButtonFrameType(yes.positiveFrame ? ButtonFrameType::Positive : ButtonFrameType::Normal);
    p->SetNoButtonFrameType(no.positiveFrame ? ButtonFrameType::Positive : ButtonFrameType::Normal);
  }
}

// Shared by the popup types that take buttons. It is a template because it needs only the setters
// the types have in common.
template <class P>
void Prepare(P* p, PopupRequest& r) {
  p->SetTitleText(r.title);
  p->SetText(r.text);
  ApplyButtons(p, r);
  p->SetCloseButtonActive(r.closeButton);
  // An empty handler is not passed on, so the popup keeps its own close behaviour.
  if (r.onCloseButton) p->SetCloseButtonClickedAction(r.onCloseButton);
  p->SetDestroyedAction(r.destroyedAction);
  p->SetDepthPriority(r.front ? DepthPriority::Front : DepthPriority::Normal);
}

}  // namespace

// The request moves into shared ownership because the setup callbacks capture it; they stay valid
// however long the popup code holds them.
void OpenPopup(PopupRequest request) {
  auto r = std::make_shared<PopupRequest>(std::move(request));
  switch (r->kind) {
    case PopupKind::SimpleDynamicFontM: {
      if (auto* p = CommonPopupUtility::CreateLudraSimpleDynamicFontPopupM(
              [r](Popups::LudraSimpleDynamicFontPopup* q) { Prepare(q, *r); }))
        p->Open();
      else
        Zel::Common::SafeCall(r->destroyedAction);
      return;
    }
    case PopupKind::AutoCloseDynamicFontM: {
      // This kind uses only title, text, destroyedAction and front; buttons and the close button
      // settings in the request have no effect.
      if (auto* p = CommonPopupUtility::CreateLudraAutoCloseDynamicFontPopupM([r](Popups::LudraAutoCloseDynamicFontPopup* q) {
            q->SetTitleText(r->title);
            q->SetText(r->text);
            q->SetDestroyedAction(r->destroyedAction);
            q->SetDepthPriority(r->front ? DepthPriority::Front : DepthPriority::Normal);
          }))
        p->Open();
      else
        Zel::Common::SafeCall(r->destroyedAction);
      return;
    }
    // Both kinds share the small popup below and differ only in the override flag.
    case PopupKind::SimpleS:
    case PopupKind::System: break;
  }
  if (auto* p = CommonPopupUtility::CreateLudraSimplePopupS([r](Popups::LudraSimplePopup* q) {
        Prepare(q, *r);
        // A system dialog opens over whatever is shown.
        if (r->kind == PopupKind::System) q->SetIsOverridePopup(true);
      }))
    p->Open();
  else
    Zel::Common::SafeCall(r->destroyedAction);
}

void SetModal(bool server, bool active) {
  LudraModalManager::Instance()->SetActiveModal(server ? ModalType::Server : ModalType::Common, active);
}

// Must map the flag to the same two layers as SetModal, or a layer that was switched on would read
// as off.
bool IsModal(bool server) {
  return LudraModalManager::Instance()->IsActiveModalFromModalType(
      static_cast<int32_t>(server ? ModalType::Server : ModalType::Common));
}

// Without a UI root the call does nothing and is not remembered, so a root made later does not
// start with the icon shown.
void ShowLoading() {
  if (UIRootManager* root = UIRootManager::Instance()) root->GetLoadingBarPresenter()->ShowLoading();
}
void HideLoading() {
  if (UIRootManager* root = UIRootManager::Instance()) root->GetLoadingBarPresenter()->HideLoading();
}

// The number is cast without a range check, so callers must pass a valid ReloadType value.
void ReloadScene(int32_t reloadType) {
  LudraSceneManager::Instance()->ReloadScene(static_cast<LudraSceneManager::ReloadType>(reloadType));
}

// Both numbers are cast unchecked. The dispose flag is fixed to true, so a move that keeps the
// current screen cannot be asked for here.
void DisposeMoveScreen(int32_t screen, int32_t loadingType) {
  LudraTransitionScreenManager::Instance()->MoveScreen(
      static_cast<ScreenName>(screen), {.dispose = true, .loading = static_cast<LoadingConst::Type>(loadingType)});
}

void OpenTermsDialog(std::function<void(bool)> destroyed) {
  // The Yes handler writes this flag and the destroyed action reads it later, after this function
  // has returned, so both share it on the heap.
  auto agreed = std::make_shared<bool>(false);
  if (auto* p = CommonPopupUtility::CreateLudraSimplePopupM([destroyed, agreed](Popups::LudraSimplePopup* q) {
        q->SetTitleText(Localization::Get("TermsOfServiceTitle"));
        q->SetText(Localization::Get("TermsOfServiceText"));
        // No has no handler: the flag stays false, so declining and closing without an answer both
        // report false. Yes sets it to true before the dialog is destroyed.
        q->SetYesNoButton([agreed] { *agreed = true; }, nullptr, Localization::Get("TermsOfServiceAgree"),
                          Localization::Get("TermsOfServiceDisagree"));
        q->SetDepthPriority(DepthPriority::Front);
        q->SetDestroyedAction([destroyed, agreed] { Zel::Common::SafeCall(destroyed, *agreed); });
      }))
    p->Open();
  else
    Zel::Common::SafeCall(destroyed, false);
}

void OpenInputErrorPopup(int32_t code, std::function<void()> ended) {
  auto queue = std::make_shared<PopupCommandQueue>(LudraPopupManager::Instance()->Mono());
  queue->AddCommand(std::make_shared<Popups::InputErrorPopupCommand>(code));
  // The callback holds the queue, keeping it alive after this function returns. Clearing ended
  // afterwards releases whatever the caller captured and prevents a second run.
  queue->Play([queue, ended](bool) mutable {
    Zel::Common::SafeCall(ended);
    ended = nullptr;
  });
}

std::string Localize(const std::string& key) { return Localization::Get(key); }

void OpenSystemPopup(const std::string& title, const std::string& text, std::function<void()> onClosed) {
  CommonPopupUtility::OpenSystemPopup(title, text, nullptr, true, std::move(onClosed));
}

// A value set while there is no footer is dropped, and FooterGuildBadge then reads false.
void SetFooterGuildBadge(bool active) {
  if (NewFooterPresenter* footer = UIRootManager::FooterOrNull()) footer->SetGuildNotiIconViewActive(active);
}
bool FooterGuildBadge() {
  NewFooterPresenter* footer = UIRootManager::FooterOrNull();
  return footer && footer->IsGuildNotiIconViewActive();
}
engine::Hook<void()>& FooterGuildButtonHook() { return NewFooterPresenter::GuildButtonHook(); }

// The hooks are assigned, not added, so a second call replaces them. Only beforeReload is spared
// when the argument is empty.
void InstallScreenHooks(std::function<void()> beforeReload) {
  if (beforeReload) LudraSceneManager::ReloadHooks().beforeReload = std::move(beforeReload);
  Popups::RegisterCommonPopupTemplates();
  // Transitions and reloads each get a modal layer of their own, apart from the Server and Common
  // layers of SetModal, so the end of one does not release another.
  LudraTransitionScreenManager::TransitionModalHook() = [](bool on) {
    LudraModalManager::Instance()->SetActiveModal(ExtensionModalType::TransitionScreen, on);
  };
  LudraSceneManager::ReloadHooks().reloadModal = [](bool on) {
    LudraModalManager::Instance()->SetActiveModal(ExtensionModalType::ReloadScene, on);
  };
  UIRootManager::ModalCameraHook() = [](engine::Camera* camera) { LudraModalManager::Instance()->SetCamera(camera); };
  // The loading tips: the byte asset the first download put on the device (a zip archive under
  // the archive password), read where it lies. None until it has come down.
  LoadingTipsTable::TipsTextSource() = []() -> std::optional<std::string> {
    auto* manager = Zel::ResourceControl::Zel_ResourceManager::Instance();
    // The source can be asked before the resource manager or its logic exists; that counts as no
    // tips yet.
    if (!manager || !manager->Logic()) return std::nullopt;
    const auto path = manager->Logic()->GetLocalFilePath(ResourcePathUtility::GetLoadingTipsData());
    std::vector<uint8_t> bytes;
    // The path test must come first, since an empty path may not be dereferenced. A failed unzip
    // also gives no tips instead of partial text.
    if (!path || Zel::ResourceControl::ZipUtility::UnzipToMemory(*path, bytes, LudraResourceSettings::ArchivePassword()) !=
                     Zel::ResourceControl::ZipStatus::Success)
      return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
  };
  // Makes the same call as OpenSystemPopup above, so popups raised by the header behave like the
  // bridge's own; change both together.
  HeaderPresenter::SystemPopupHook() = [](const std::string& title, const std::string& text, std::function<void()> closed) {
    CommonPopupUtility::OpenSystemPopup(title, text, nullptr, true, std::move(closed));
  };
}

}  // namespace Ludra::ScreenUiBridge
