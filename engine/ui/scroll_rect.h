#pragma once
// A scroll rect: drags its content inside a viewport.
//
// Frame-stepped and deterministic (LateUpdate, with the frame's unscaled delta time dt):
// - while dragging, the content follows the pointer (in the viewport's local space); beyond
//   the bounds an elastic rect gives way less and less: the overshoot o over a view of size v
//   shows as (1 - 1 / (|o| * 0.55 / v + 1)) * v; a clamped rect stops at the bounds;
// - while dragging with inertia, the velocity follows the content's movement: velocity =
//   lerp(velocity, moved / dt, dt * 10);
// - after release, per axis: out of bounds with elastic movement, the content springs back by a
//   critically damped spring whose smoothing time is the elasticity (three times that after a
//   scroll-wheel step); otherwise, with inertia, velocity *= decelerationRate ^ dt and the
//   content moves velocity * dt; speeds below 1 unit per second stop;
// - the value-changed event gets the normalised position whenever bounds or position changed.
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A critically damped spring towards `target`; `velocity` is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
  enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& o);
  void RemapReferences(const CloneMap& map) override;

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* c) { content_ = c; }
  RectTransform* viewport() const { return viewport_.get(); }
  void SetViewport(RectTransform* v) { viewport_ = v; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float e) { elasticity_ = e; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool v) { inertia_ = v; }
  float decelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float r) { deceleration_ = r; }
  float scrollSensitivity() const { return scroll_sensitivity_; }
  void SetScrollSensitivity(float s) { scroll_sensitivity_ = s; }
  Scrollbar* horizontalScrollbar() const { return h_bar_.get(); }
  void SetHorizontalScrollbar(Scrollbar* s);
  Scrollbar* verticalScrollbar() const { return v_bar_.get(); }
  void SetVerticalScrollbar(Scrollbar* s);
  ScrollbarVisibility horizontalScrollbarVisibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility verticalScrollbarVisibility = ScrollbarVisibility::Permanent;

  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 v) { velocity_ = v; }
  bool isDragging() const { return dragging_; }
  void StopMovement() { velocity_ = {}; }

  // 0 at the left / bottom end, 1 at the right / top end.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(Vector2 v);
  float horizontalNormalizedPosition();
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  UIEvent<Vector2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  bool IsActive() const override { return UIBehaviour::IsActive() && content_.alive(); }

  RectTransform* viewRect() const { return viewport_ ? viewport_.get() : rectTransform(); }
  const Bounds& contentBounds() const { return content_bounds_; }
  const Bounds& viewBounds() const { return view_bounds_; }

 protected:
  virtual void SetContentAnchoredPosition(Vector2 position);
  virtual void SetNormalizedPosition(float value, int axis);
  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  static float RubberDelta(float overStretching, float viewSize);

 private:
  Bounds GetBounds() const;
  void UpdateScrollbars(Vector2 offset);
  void UpdatePrevData();

  Ref<RectTransform> content_, viewport_;
  Ref<Scrollbar> h_bar_, v_bar_;
  bool horizontal_ = true, vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  float scroll_sensitivity_ = 1.0f;
  Vector2 velocity_;
  bool dragging_ = false, scrolling_ = false;
  Vector2 pointer_start_local_;
  Vector2 content_start_position_;
  Bounds content_bounds_, view_bounds_, prev_content_bounds_, prev_view_bounds_;
  Vector2 prev_position_;
  int64_t h_listener_ = 0, v_listener_ = 0;
};

}  // namespace engine
