#pragma once
// The UI root, as far as the UI framework needs it today: the camera that draws the UI and the
// root's own full-screen modal layer. The screens subsystem fills in header, footer and views.
#include <functional>

#include "client/core/app/zel_singleton.h"
#include "client/ui/framework/ui_root_access.h"
#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/hook.h"

namespace Ludra {

class LoadingPresenter;
class LoadingBarPresenter;
class LoadingEffectPresenter;
class HeaderPresenter;
class NewFooterPresenter;
class ChatViewController;
class MovieDisplayPresenter;

// The framework reaches it as its IUIRoot (client/ui/framework/ui_root_access.h), installed below.
class UIRootManager : public Zel::Common::Zel_SingletonBehaviour<UIRootManager>, public IUIRoot {
 public:
  // The loading displays, made and initialised once per UI root.
  LoadingPresenter* GetLoadingPresenter();
  LoadingBarPresenter* GetLoadingBarPresenter();
  LoadingEffectPresenter* GetLoadingEffectPresenter();
  // The header strip, made and initialised once per UI root.
  HeaderPresenter* GetHeaderPresenter();
  // The one footer, made after the header.
  NewFooterPresenter* GetFooterPresenter();
  // The full-screen movie display (the movie screen and the tutorial play through it), made and
  // initialised once per UI root.
  MovieDisplayPresenter* GetMovieDisplayPresenter();
  // The same, null until something has asked for it (it is not made to be hidden).
  MovieDisplayPresenter* MovieDisplayOrNull() const { return movieDisplay_.get(); }
  // The root's downloading display object, which the download area makes under the root on first
  // use and finds for it here. Unset: the root has no downloading display (null).
  static engine::Hook<engine::GameObject*()>& DownloadingDisplayObject();
  // The footer on or off at once, and the header's menu button image with it.
  void DisplayFooterMenu(bool isDisplay);
  // The same, null when there is no UI root (the application is quitting).
  static HeaderPresenter* HeaderOrNull() { return Exist() || !isQuitting() ? Instance()->GetHeaderPresenter() : nullptr; }
  static NewFooterPresenter* FooterOrNull() { return Exist() || !isQuitting() ? Instance()->GetFooterPresenter() : nullptr; }
  static LoadingEffectPresenter* LoadingEffectOrNull() {
    return Exist() || !isQuitting() ? Instance()->GetLoadingEffectPresenter() : nullptr;
  }
  // Called with the UI camera when the root is made (the game points the modal manager at it).
  static engine::Hook<void(engine::Camera*)>& ModalCameraHook();

  // The camera that renders the UI (popups, their backdrop and the modal canvas).
  engine::Camera* UICamera() override;
  // Switches the root's full-screen touch-swallowing layer on or off.
  void SetActiveModal(bool isActive) override;
  bool IsActiveModal() const { return isActiveModal_; }
  // The UI camera's post effect; the transition manager switches it after every move.
  bool PostEffectEnabled() const { return postEffectEnabled_; }
  void SetPostEffectEnabled(bool v) { postEffectEnabled_ = v; }
  static constexpr float kUICameraDepth = 60.0f;

  // The guild chat window: made under the root on first use with the UI camera, then only shown
  // and hidden. Null when its template cannot be made.
  ChatViewController* OpenChatView();
  void CloseChatView();
  bool IsChatOpenView() const;

 protected:
  void OnInitialize() override;
  // The guild chat connection closes with the application.
  void OnApplicationQuit() override;

 private:
  void Build();
  // The root's modal layer, made once (hidden until a modal turns it on).
  void CreateLocalModalLayer();
  engine::Ref<engine::Camera> uiCamera_;
  engine::Ref<engine::GameObject> modalLayer_;
  engine::Ref<LoadingPresenter> loading_;
  engine::Ref<LoadingBarPresenter> loadingBar_;
  engine::Ref<LoadingEffectPresenter> loadingEffect_;
  engine::Ref<HeaderPresenter> header_;
  engine::Ref<NewFooterPresenter> footer_;
  engine::Ref<MovieDisplayPresenter> movieDisplay_;
  engine::Ref<ChatViewController> chatView_;
  bool isActiveModal_ = false;
  bool postEffectEnabled_ = false;
};

// Widens an orthographic camera on screens narrower than the design aspect so the design width
// stays in view; a wider screen keeps the size.
class CameraOrthographicSizeChanger : public engine::MonoBehaviour {
 public:
  static float AdjustedSize(float size, float screenWidth, float screenHeight);
  void Awake() override;
};

}  // namespace Ludra
