/*
 * Shows an illustration that can be zoomed by pinching. Initialize stores the id and the kind, the
 * begin hook holds the opening until the picture's load has reported, and the complete hook turns
 * pinch input on and plays the hint icon. The base class looks after pinch input and the hint; the
 * derived class handles the picture, remembering its scale when a pinch begins and applying each
 * later rate to that scale.
 */
#include "client/screens/common/popups/image_viewer_popup.h"

#include <memory>

#include "client/core/log/debug_log.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra::Popups {

void LudraViewerScreenPopupBase::OnAwake() {
  LudraPopupBase::OnAwake();
  SetActiveViewerIcon(false);
}

engine::Steps LudraViewerScreenPopupBase::OnOpenPopupComplete() {
  ZEL_RUN_HOOK(LudraPopupBase::OnOpenPopupComplete());
  if (PinchDetector) PinchDetector->SetMultiTouchEnebled(true);
}

void LudraViewerScreenPopupBase::SetActiveViewerIcon(bool isActive) {
  if (_viewerIcon) _viewerIcon->gameObject()->SetActive(isActive);
}

// Plays one timeline of 1.4 s: 0.2 s of waiting, 0.2 s fading in, 0.5 s of holding and 0.5 s
// fading out, after which the icon is hidden.
void LudraViewerScreenPopupBase::ShowViewerIcon() {
  if (!_viewerIcon) return;
  SetActiveViewerIcon(true);
  // The fade-in starts after a delay, so without this the icon would be visible at its former
  // alpha during the wait.
  _viewerIcon->SetColor(engine::Color{1, 1, 1, 0});
  // A sequence still running from an earlier call would change the same alpha and hide the icon
  // too early.
  if (_iconSequence.IsActive()) _iconSequence.Kill();
  engine::Ref<LudraViewerScreenPopupBase> self = this;
  _iconSequence = engine::tween::Tweens::NewSequence();
  _iconSequence.Append(engine::tween::Fade(_viewerIcon.get(), 1.0f, ViewIconFadeInDuration).SetDelay(ViewIconFadeInDelay));
  _iconSequence.Append(engine::tween::Fade(_viewerIcon.get(), 0.0f, ViewIconFadeOutDuration).SetDelay(ViewIconFadeOutDelay));
  _iconSequence.OnComplete([self] {
    if (self) self->SetActiveViewerIcon(false);
  });
}

void LudraViewerScreenPopupBase::Close() {
  // Tested before anything changes, so a dropped close leaves pinch input on and the pinch goes on
  // undisturbed.
  if (PinchDetector && PinchDetector->IsPinching()) return;
  if (PinchDetector) PinchDetector->SetMultiTouchEnebled(false);
  LudraPopupBase::Close();
}

void LudraViewerScreenPopupBase::OnDestroy() {
  // The fades work on the icon through a raw pointer, so they are stopped before the popup goes.
  if (_iconSequence.IsActive()) _iconSequence.Kill();
  LudraPopupBase::OnDestroy();  // runs the destroyed action
  // Covers a popup destroyed without passing through Close; after a normal close it only repeats
  // the switch-off.
  if (PinchDetector) PinchDetector->SetMultiTouchEnebled(false);
}

void ImageViewerScreenPopup::OnAwake() {
  LudraViewerScreenPopupBase::OnAwake();
  if (!PinchDetector) return;
  engine::Ref<ImageViewerScreenPopup> self = this;
  PinchDetector->OnBeginPinchListener = [self] {
    if (!self) return;
    // Dragging is off during a pinch, so the same fingers do not scroll the picture while they
    // scale it.
    if (self->_scrollRect) self->_scrollRect->SetEnabled(false);
    if (self->_viewerImage) self->_imageScaleBase = self->_viewerImage->transform()->localScale();
  };
  PinchDetector->OnPinchingListener = [self](float rate) {
    if (self) self->SetImageScale(rate);
  };
  PinchDetector->OnEndPinchListener = [self] {
    if (self && self->_scrollRect) self->_scrollRect->SetEnabled(true);
  };
  // The change in finger distance is divided by this: spreading from 100 to 190 gives a rate of 90
  // / 300 = 0.3.
  PinchDetector->PinchCoefficient = 300;
}

engine::Steps ImageViewerScreenPopup::OnOpenPopupBegin() {
  ZEL_RUN_HOOK(LudraPopupBase::OnOpenPopupBegin());
  ZEL_RUN_HOOK(LoadViewerImageEnumerator(_imageId));
}

engine::Steps ImageViewerScreenPopup::OnOpenPopupComplete() {
  ZEL_RUN_HOOK(LudraViewerScreenPopupBase::OnOpenPopupComplete());
  ShowViewerIcon();
}

engine::Steps ImageViewerScreenPopup::LoadViewerImageEnumerator(int32_t id) {
  std::string key;
  ImageSize size{};
  switch (_illustType) {
    case IllustType::Character:
      key = ImageAssetKey(_illustType, id);
      size = CharacterImageSize;
      break;
    case IllustType::Equip:
      key = ImageAssetKey(_illustType, id);
      size = EquipImageSize;
      break;
    default:
      // Nothing to wait for: the opening goes on without a picture.
      Zel::Common::DebugLog::LogError(UnknownIllustType);
      co_return;
  }
  if (!_viewerImage) co_return;
  // Shared with the callback, which may come after this coroutine has been dropped. The callback
  // ignores its result, so a failed load also ends the wait.
  auto ended = std::make_shared<bool>(false);
  _viewerImage->LoadAsset(key, {}, [ended](bool) { *ended = true; });
  while (!*ended) co_yield nullptr;
  // Checked again because the image may have been destroyed during the wait.
  if (_viewerImage) _viewerImage->rectTransform()->SetSizeDelta({static_cast<float>(size.x), static_cast<float>(size.y)});
}

std::string ImageViewerScreenPopup::ImageAssetKey(IllustType type, int32_t id) {
  return type == IllustType::Character ? ResourcePathUtility::GetCharacterImage(id) : ResourcePathUtility::GetEquipImage(id);
}

// The limits themselves count as reached: exactly 0.5 gives SmallLimit and exactly 1.25 gives
// LargeLimit. A picture without a sprite gives Error.
ResultLimitCheck ImageViewerScreenPopup::CheckScaleLimit(float imageScale) const {
  if (!_viewerImage || !_viewerImage->sprite()) return ResultLimitCheck::Error;
  if (imageScale <= ScaleMinLimit) return ResultLimitCheck::SmallLimit;
  if (imageScale >= ScaleMaxLimit) return ResultLimitCheck::LargeLimit;
  return ResultLimitCheck::Clear;
}

// The rate is added, not multiplied: from a base of 1, a rate of -0.2 gives 0.8, and 0.3 gives
// 1.3, held to 1.25. The base is zero until a pinch has begun, so the begin listener has to run
// first.
void ImageViewerScreenPopup::SetImageScale(float rateScale) {
  float scale = _imageScaleBase.x + rateScale;
  switch (CheckScaleLimit(scale)) {
    // This return also guards the last line, since a missing image is reported as Error.
    case ResultLimitCheck::Error: return;
    case ResultLimitCheck::SmallLimit: scale = ScaleMinLimit; break;
    case ResultLimitCheck::LargeLimit: scale = ScaleMaxLimit; break;
    case ResultLimitCheck::Clear: break;
  }
  _viewerImage->transform()->SetLocalScale({scale, scale, scale});
}

}  // namespace Ludra::Popups
