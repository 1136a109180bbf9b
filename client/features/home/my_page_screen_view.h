#pragma once
// The home screen's view: the home UI (banners, arrows, the tree and VIP appeal buttons), the
// home 3D camera and the roots the characters and the background are made under. It fades the
// UI, sets the camera's field of view for the screen's shape, plays the first entry's zoom and
// puts the 3D roots on their render layers; it decides nothing itself.
#include <functional>

#include "client/features/home/my_page_const.h"
#include "client/screens/ludra_screen_view.h"
#include "engine/camera/camera.h"
#include "engine/steps.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"

namespace Ludra {

class MyPageScreenView : public LudraScreenView {
 public:
  static constexpr int kCharacterLayer = 10;
  static constexpr int kBackgroundLayer = 11;
  static constexpr float kFirstZoomTime = 2.0f;
  static constexpr float kShowTime = 0.16f, kFirstShowTime = 0.5f, kHideTime = 0.16f;
  static constexpr float kTreeFadeTime = 0.16f;
  static constexpr float kUiTransitionTime = 0.33f;

  MyPageScreenView() = default;
  MyPageScreenView(const MyPageScreenView& o) = default;
  void RemapReferences(const engine::CloneMap& map) override;

  // The default field of view (40 at 16:9 and wider, 52 at 4:3) and the merchant close-up's,
  // from the current screen size.
  static float DefaultFieldOfView();
  static float ZoomFieldOfView();

  // UI hidden and not catching input, tree button hidden, camera at the default field of view
  // (1.375 times wider before the first entry's zoom).
  void Initialize(bool isFirstCameraZoomEnd);
  // Tweens the camera to the default field of view in 2 s (InOutQuart), then `onEnded`.
  void ZoomFirstCamera(std::function<void()> onEnded);
  void SetLayer();
  void SetArrowButtonActive(ViewPoint viewPoint);
  void SetArrowButtonEnabled(bool enabled);
  void SetTutorialTreeButtonActive(bool active);
  void SetVipAppealButtonActive(bool active);
  engine::Steps ShowEnumerator(bool isFirstCameraZoomEnd);
  engine::Steps HideEnumerator(bool isMenuButtonActive);
  engine::Steps TutorialTreeButtonShowEnumerator();
  engine::Steps TutorialTreeButtonHideEnumerator();

  engine::Ref<engine::CanvasGroup> UiRootCanvasGroup;
  engine::Ref<engine::RectTransform> BannerUiRoot;
  engine::Ref<engine::Camera> Camera3d;
  engine::Ref<engine::Button> TutorialTreeButton;
  engine::Ref<engine::Image> tutorialTreeButtonImage;
  engine::Ref<engine::Button> LeftArrowButton;
  engine::Ref<engine::Button> RightArrowButton;
  engine::Ref<engine::Transform> Character3dInstantiateRoot;
  engine::Ref<engine::Transform> BackGround3dInstantiateRoot;
  engine::Ref<engine::Button> VipAppealButton;

 private:
  engine::Steps WaitBannerTransition();
};

}  // namespace Ludra
