#pragma once
// The full-screen viewers of a character's or an equipment's illustration: the picture can be
// pinched to zoom (between 0.5 and 1.25) and dragged; a hint icon fades in and out once per
// opening. Pinch input is on only from the end of the opening until the popup closes, and a
// close asked for during a pinch is dropped.
#include <cstdint>
#include <string>

#include "client/core/app/input_helpers.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/popup/ludra_popup_base.h"
#include "engine/tween/tween.h"
#include "engine/ui/scroll_rect.h"

namespace Ludra::Popups {

class LudraViewerScreenPopupBase : public LudraPopupBase {
 public:
  static constexpr float ViewIconFadeInDelay = 0.2f;
  static constexpr float ViewIconFadeInDuration = 0.2f;
  static constexpr float ViewIconFadeOutDelay = 0.5f;
  static constexpr float ViewIconFadeOutDuration = 0.5f;

  LudraViewerScreenPopupBase() = default;
  LudraViewerScreenPopupBase(const LudraViewerScreenPopupBase& o)
      : LudraPopupBase(o), _viewerIcon(o._viewerIcon), PinchDetector(o.PinchDetector) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraPopupBase::RemapReferences(map);
    map.Remap(_viewerIcon);
    map.Remap(PinchDetector);
  }

  engine::Ref<LudraImageCustom> _viewerIcon;
  engine::Ref<Zel::InputSystem::PinchDetector> PinchDetector;

  void SetActiveViewerIcon(bool isActive);
  void ShowViewerIcon();
  // Dropped while two fingers pinch; otherwise pinch input goes off and the popup closes.
  void Close() override;
  void OnDestroy() override;

 protected:
  void OnAwake() override;
  engine::Steps OnOpenPopupComplete() override;

 private:
  engine::tween::Sequence _iconSequence;
};

enum class IllustType : int32_t { Equip = 0, Character = 1 };
enum class ResultLimitCheck : int32_t { Clear = 0, SmallLimit = 1, LargeLimit = 2, Error = 3 };

class ImageViewerScreenPopup : public LudraViewerScreenPopupBase {
 public:
  static constexpr const char* PrefabPath = "ImageViewerPopup";
  static constexpr float ScaleMinLimit = 0.5f;
  static constexpr float ScaleMaxLimit = 1.25f;
  static constexpr const char* UnknownIllustType = "イラストタイプが不明です";
  struct ImageSize {
    int32_t x, y;
  };
  static inline ImageSize CharacterImageSize{1024, 1024};
  static inline ImageSize EquipImageSize{1334, 750};

  ImageViewerScreenPopup() = default;
  ImageViewerScreenPopup(const ImageViewerScreenPopup& o)
      : LudraViewerScreenPopupBase(o), _scrollRect(o._scrollRect), _viewerImage(o._viewerImage) {}
  void RemapReferences(const engine::CloneMap& map) override {
    LudraViewerScreenPopupBase::RemapReferences(map);
    map.Remap(_scrollRect);
    map.Remap(_viewerImage);
  }

  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<LudraImageCustom> _viewerImage;

  // The opener calls it before the popup opens: the character's variation id with `Character`,
  // the equipment id with `Equip`.
  using LudraPopupBase::Initialize;
  void Initialize(int32_t imageId, IllustType illustType) {
    _imageId = imageId;
    _illustType = illustType;
  }
  // The picture of a character variation or an equipment (kept apart from the master tables,
  // whose rarity colours clash with the resource paths').
  static std::string ImageAssetKey(IllustType type, int32_t id);
  // Loads the picture of `id`; ends when the load has reported, whatever its outcome, with the
  // picture's rectangle sized for its kind.
  engine::Steps LoadViewerImageEnumerator(int32_t id);
  // Scales the picture to the pinch's base scale plus `rateScale`, held within the limits;
  // nothing before the picture has loaded.
  void SetImageScale(float rateScale);
  ResultLimitCheck CheckScaleLimit(float imageScale) const;
  engine::Vector3 ImageScaleBase() const { return _imageScaleBase; }

 protected:
  void OnAwake() override;
  engine::Steps OnOpenPopupBegin() override;
  engine::Steps OnOpenPopupComplete() override;

 private:
  engine::Vector3 _imageScaleBase{0, 0, 0};
  IllustType _illustType = IllustType::Equip;
  int32_t _imageId = 0;
};

}  // namespace Ludra::Popups
