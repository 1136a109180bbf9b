#pragma once
// "Pull down to refresh" for a vertical scroll rect: dragging the list down while it is at its
// top slides an indicator down with the finger; a long enough pull asks a delegate for an
// update (the delegate calls EndUpdate when done), a short one slides the indicator back.
#include <cstdint>

#include "engine/tween/tween.h"
#include "engine/ui/scroll_rect.h"

namespace Ludra {

class UIPullToUpdater;

class IPullToUpdateDelegate {
 public:
  virtual ~IPullToUpdateDelegate() = default;
  virtual void Update(UIPullToUpdater* updater) = 0;
};

class UIPullToUpdater : public engine::MonoBehaviour,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  enum class State : int32_t { initial = 0, Dragging = 1, Updating = 2, Canceling = 3 };

  UIPullToUpdater() = default;
  UIPullToUpdater(const UIPullToUpdater& o)
      : engine::MonoBehaviour(o), _scrollRect(o._scrollRect), _targetRect(o._targetRect), Delegate(o.Delegate),
        _hogeRect(o._hogeRect), _canvasGroup(o._canvasGroup) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_scrollRect);
    map.Remap(_targetRect);
    map.Remap(Delegate);
    map.Remap(_hogeRect);
    map.Remap(_canvasGroup);
  }

  void Awake() override;
  void Update() override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  void EndUpdate();
  State CurrentState() const { return _state; }
  void SetDelegate(IPullToUpdateDelegate* d) { _delegate = d; }

  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<engine::RectTransform> _targetRect;
  engine::Ref<engine::GameObject> Delegate;
  float fromPosY = 52, toPosY = -60.1f, limitPosY = -120;
  engine::Ref<engine::RectTransform> _hogeRect;
  engine::Ref<engine::CanvasGroup> _canvasGroup;

 private:
  void SetIndicatorY(float y);
  void StartUpdate();
  void SlideBack();
  void StopSlideBack();
  State _state = State::initial;
  IPullToUpdateDelegate* _delegate = nullptr;
  engine::tween::Tween _cancelTween, moveTween_;
  engine::Vector2 _dragBeginPos;
};

}  // namespace Ludra
