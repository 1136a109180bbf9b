/*
 * Holds the settings and run-time state of one list's extras, together with the two interfaces
 * that keep this part free of the list and cell templates. The public fields are settings that a
 * clone takes over; the private ones are built at run time and start fresh in a copy. OnAwakeEvent
 * fills most of that private state, so the getters for the handle and the soft-clip data have
 * nothing to give before it has run.
 */
#pragma once
// What every game list adds on top of the framework list: the show animation of freshly
// activated cells, the scroll handle that shows only while the list moves, the soft clip and its
// padding. The host list forwards its life cycle and drag events here and is reached only
// through `ILudraScrollView`; cells only through `ILudraScrollViewCell`.
#include <memory>
#include <optional>
#include <vector>

#include "client/core/app/mono_base.h"
#include "client/ui/framework/scroll/soft_clip_material.h"
#include "client/ui/framework/scroll/zel_scroll_rect_base.h"
#include "client/ui/framework/widgets/tween_helpers.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace Ludra::ScrollView {

// The stepwise kind delays each cell by its index; the other starts all cells together. Any other
// value makes ShowEnumerator finish at once.
enum class ShowAnimationType : int32_t { StepwiseRightAnimation = 0, RightAnimation = 1 };

// RightAnimation casts an implementer to engine::Object to notice its destruction, so a cell that
// can be destroyed during the reveal should be one.
class ILudraScrollViewCell {
 public:
  virtual ~ILudraScrollViewCell() = default;
  virtual void SetCanvasGroupAlpha(float alpha) = 0;
  // Null is accepted: the cell then fades in without sliding.
  virtual engine::Transform* Transform() = 0;
  virtual void SetIsCellShowAnimation(bool isShow) = 0;
  // False leaves the cell out of the reveal, so it keeps the alpha of 0 that a first activation
  // gave it.
  virtual bool IsCellShowAnimation() const = 0;
  // The dictionary is the list's own, passed on so that cells and the graphics outside them draw
  // on one set of materials.
  virtual void SetupSoftClip(std::shared_ptr<SoftClipMaterialDictionary> dic, const SoftClipData& data) = 0;
};

class ILudraScrollView {
 public:
  virtual ~ILudraScrollView() = default;
  virtual engine::RectTransform* ContentRectTransform() const = 0;
  // May be null, in which case the handle and scrollbar steps are skipped.
  virtual engine::Scrollbar* Scrollbar() const = 0;  // the horizontal one if set, else the vertical one
  virtual void AddPadding(float padding) = 0;        // start and end
  virtual void AddPaddingAtEnd(float padding) = 0;
  virtual void SetScrollbarActive(bool isActive) = 0;
  virtual Zel::UI::ScrollView::ScrollDirection ScrollDirection() const = 0;
};

class LudraScrollViewCommon : public Zel::Common::MonoBase {
 public:
  using Direction = Zel::UI::ScrollView::ScrollDirection;
  LudraScrollViewCommon() = default;
  LudraScrollViewCommon(const LudraScrollViewCommon& o);
  void RemapReferences(const engine::CloneMap& map) override;

  void OnAwakeEvent(ILudraScrollView* host, engine::ScrollRect* scrollView, bool isCellShowAnimation,
                    ShowAnimationType showAnimationType);
  void Activate(bool isFirst, ILudraScrollView* host, const std::vector<ILudraScrollViewCell*>& cellList, bool isScrollMovable,
                bool isFirstFit);
  void OnSetTheContents(ILudraScrollViewCell* cell, int32_t index, bool isVertical);
  void OnEnableEvent();
  void OnUpdateEvent(engine::ScrollRect* scrollView);
  void OnBeginDragEvent(engine::PointerEventData& eventData);
  void OnEndDragEvent(engine::PointerEventData& eventData);
  bool IsMovableScroll(const engine::RectTransform* contentRt, const engine::RectTransform* scrollViewRt,
                       Direction direction) const;
  engine::Steps ShowEnumerator(std::vector<ILudraScrollViewCell*> cellList);
  void OnDestroy() override;

  // OnAwakeEvent overwrites this and the type below with its arguments, so values set earlier do
  // not last.
  bool IsCellShowAnimation = false;
  ShowAnimationType ShowAnimationType_ = ShowAnimationType::StepwiseRightAnimation;
  bool UseSoftClip() const { return _useSoftClip; }
  float SoftClipSoftness() const { return _softClipSoftness; }
  float Padding() const { return _softClipSoftness; }
  // Stays empty when soft clip is off, or when the root canvas or the clip rectangle is absent.
  const std::optional<SoftClipData>& SoftClipDataOrNone() const { return _softClipData; }
  const std::shared_ptr<SoftClipMaterialDictionary>& AlphaClipMaterials() const { return _alphaClipMaterialsDic; }
  engine::Image* ScrollHandle() const { return _scrollHandle.get(); }
  // True from enabling or the start of a drag until an update finds the list slow and not held.
  bool IsScroll() const { return _isScroll; }

  // Editor-set fields.
  bool _useSoftClip = false;
  // Chooses padding at both ends over padding at the end alone, and shifts the content on the
  // first fit.
  bool _isInsertBeginPaddingForSoftness = true;
  bool _isInsertEndPaddingForSoftness = false;
  engine::Ref<engine::RectTransform> _clipRectTransform;
  // May be left unset: OnAwakeEvent then searches the parents.
  engine::Ref<engine::Canvas> _rootCanvas;
  // Serves both as the list's padding and as the width of the soft edge, so changing it alters the
  // layout as well as the look.
  float _softClipSoftness = 10;
  std::vector<engine::Ref<engine::Graphic>> _outOfCellGraphicList;

 private:
  SoftClipData MakeSoftClipData(bool isVertical);
  engine::tween::Sequence RightAnimation(const std::vector<ILudraScrollViewCell*>& cells, bool stepwise);

  engine::Ref<engine::Image> _scrollHandle;
  bool _isScroll = false;
  bool _isDrag = false;
  // Made with a pointer to this object, which is why it must not be shared with a copy.
  std::unique_ptr<GraphicAlphaFader> _updateObservableColor;
  // Exists from construction on, so users need no null test.
  std::shared_ptr<SoftClipMaterialDictionary> _alphaClipMaterialsDic = std::make_shared<SoftClipMaterialDictionary>();
  std::optional<SoftClipData> _softClipData;
  int32_t _cachedResolutionX = 0, _cachedResolutionY = 0;
};

}  // namespace Ludra::ScrollView
