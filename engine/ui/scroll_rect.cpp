/*
 * Moves a content rectangle inside a view rectangle in response to drags, wheel steps, scrollbars
 * and direct calls. Input handlers change the content's position straight away, while LateUpdate
 * adds the motion that needs time: spring-back, inertia and the velocity measured during a drag.
 * Both rely on the cached view and content bounds, held in the view's local space, so UpdateBounds
 * has to run before an offset or normalised position is worked out. LateUpdate then compares
 * bounds and position with the last reported ones and, if they differ, updates the scrollbars and
 * raises onValueChanged.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/time.h"

namespace engine {

// Needs dt greater than zero, because the landing branch divides by it; LateUpdate checks this
// before calling.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original_to = target;
  float max_change = maxSpeed * smoothTime;
  // Limits the distance handled in one call. With an infinite maxSpeed, as LateUpdate passes, the
  // clamp changes nothing.
  change = mathf::Clamp(change, -max_change, max_change);
  target = current - change;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step has reached or crossed the real target from the side it started on. The
  // result then lands exactly on the target with zero velocity, so the spring doesn't swing past
  // it.
  if ((original_to - current > 0.0f) == (output > original_to)) {
    output = original_to;
    velocity = (output - original_to) / dt;
  }
  return output;
}

// Listener ids, velocity, drag state and cached bounds are left at their defaults. The copied
// references still point at the source's objects until RemapReferences runs.
ScrollRect::ScrollRect(const ScrollRect& o)
    : UIBehaviour(o), horizontalScrollbarVisibility(o.horizontalScrollbarVisibility),
      verticalScrollbarVisibility(o.verticalScrollbarVisibility), onValueChanged(o.onValueChanged), content_(o.content_),
      viewport_(o.viewport_), h_bar_(o.h_bar_), v_bar_(o.v_bar_), horizontal_(o.horizontal_), vertical_(o.vertical_),
      movement_(o.movement_), elasticity_(o.elasticity_), inertia_(o.inertia_), deceleration_(o.deceleration_),
      scroll_sensitivity_(o.scroll_sensitivity_) {}

void ScrollRect::RemapReferences(const CloneMap& map) {
  map.Remap(content_);
  map.Remap(viewport_);
  map.Remap(h_bar_);
  map.Remap(v_bar_);
}

// Unsubscribes from the old bar before the reference is replaced, since the id belongs to that
// bar. While this component is inactive only the reference is stored, and OnEnable subscribes
// later.
void ScrollRect::SetHorizontalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = h_bar_.get()) old->onValueChanged.RemoveListener(h_listener_);
  h_bar_ = s;
  h_listener_ = 0;
  if (s && isActiveAndEnabled()) h_listener_ = s->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 0); });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* s) {
  if (Scrollbar* old = v_bar_.get()) old->onValueChanged.RemoveListener(v_listener_);
  v_bar_ = s;
  v_listener_ = 0;
  if (s && isActiveAndEnabled()) v_listener_ = s->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 1); });
}

// Passing each bar back into its own setter makes the subscription that was skipped or dropped
// while inactive.
void ScrollRect::OnEnable() {
  SetHorizontalScrollbar(h_bar_.get());
  SetVerticalScrollbar(v_bar_.get());
}

void ScrollRect::OnDisable() {
  if (Scrollbar* s = h_bar_.get()) s->onValueChanged.RemoveListener(h_listener_);
  if (Scrollbar* s = v_bar_.get()) s->onValueChanged.RemoveListener(v_listener_);
  h_listener_ = v_listener_ = 0;
  dragging_ = false;
  scrolling_ = false;
  velocity_ = {};
}

// Measures the content as an axis-aligned box in the view's local space, so a rotated or scaled
// content is covered by its outer extents. Without content the result is a default Bounds.
Bounds ScrollRect::GetBounds() const {
  RectTransform* c = content_.get();
  if (!c) return {};
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Matrix4x4 to_view = viewRect()->worldToLocalMatrix();
  Vector3 mn{1e30f, 1e30f, 1e30f}, mx{-1e30f, -1e30f, -1e30f};
  for (auto& w : corners) {
    Vector3 p = to_view.MultiplyPoint3x4(w);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  }
  return Bounds::FromMinMax(mn, mx);
}

void ScrollRect::UpdateBounds() {
  Rect vr = viewRect()->rect();
  view_bounds_ = Bounds(Vector3(vr.center()), Vector3(vr.size()));
  content_bounds_ = GetBounds();
  if (!content_) return;
  // A content smaller than the view counts as the view's size, placed by its pivot.
  Vector3 size = content_bounds_.size(), pos = content_bounds_.center;
  Vector2 pivot = content_->pivot();
  Vector3 excess = view_bounds_.size() - size;
  // Example: a content 200 high with pivot y 1 in a view 300 high has an excess of 100. The centre
  // moves down by 50 and the height becomes 300, so the top edge stays where it was and the
  // padding lies below.
  if (excess.x > 0) {
    pos.x -= excess.x * (pivot.x - 0.5f);
    size.x = view_bounds_.size().x;
  }
  if (excess.y > 0) {
    pos.y -= excess.y * (pivot.y - 0.5f);
    size.y = view_bounds_.size().y;
  }
  content_bounds_ = Bounds(pos, size);
}

// Returns the correction that brings the content, once moved by delta, back to the view's edges;
// zero means no gap. UpdateBounds makes the box at least as large as the view, so an axis has a
// gap on one side at most. Example: a list resting at its top and moved by -90 in y leaves a gap
// of 90 above, giving offset.y = 90.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movement_ == MovementType::Unrestricted) return offset;
  Vector3 mn = content_bounds_.min(), mx = content_bounds_.max();
  if (horizontal_) {
    mn.x += delta.x;
    mx.x += delta.x;
    float max_off = view_bounds_.max().x - mx.x, min_off = view_bounds_.min().x - mn.x;
    // The 0.001 tolerance keeps rounding noise from counting as a gap, which would keep LateUpdate
    // correcting content at rest.
    if (min_off < -0.001f)
      offset.x = min_off;
    else if (max_off > 0.001f)
      offset.x = max_off;
  }
  if (vertical_) {
    mn.y += delta.y;
    mx.y += delta.y;
    float max_off = view_bounds_.max().y - mx.y, min_off = view_bounds_.min().y - mn.y;
    if (max_off > 0.001f)
      offset.y = max_off;
    else if (min_off < -0.001f)
      offset.y = min_off;
  }
  return offset;
}

// The result keeps the sign of over and approaches the view size as over grows. Example: over 300
// in a view of 300 gives (1 - 1 / 1.55) * 300, about 106. A zero view is handled first because it
// is a divisor.
float ScrollRect::RubberDelta(float over, float view) {
  if (view == 0) return 0;
  float sign = over < 0 ? -1.0f : 1.0f;
  return (1 - (1 / ((std::fabs(over) * 0.55f / view) + 1))) * view * sign;
}

// A locked axis keeps its present coordinate, so callers may pass a full position. Bounds are
// refreshed after a move because later calculations read the cached boxes.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content_.get();
  if (!c) return;
  Vector2 cur = c->anchoredPosition();
  if (!horizontal_) position.x = cur.x;
  if (!vertical_) position.y = cur.y;
  if (!(position == cur)) {
    c->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  velocity_ = {};
}

// IsActive also requires a live content, which is why content_ is dereferenced here without a
// check. Pointer and content positions are saved together, and OnDrag measures total travel from
// them, so errors don't build up from event to event.
void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsActive()) return;
  UpdateBounds();
  pointer_start_local_ = {};
  RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), pointer_start_local_);
  content_start_position_ = content_->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || e.button != PointerEventData::InputButton::Left || !IsActive()) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(), local)) return;
  UpdateBounds();
  Vector2 position = content_start_position_ + (local - pointer_start_local_);
  Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
  // First puts the content at the bound, then an elastic rect gives back a reduced part of the
  // pull. Example: pulled 90 past the top of a 300 view, position -90 becomes 0 and then about
  // -42.5.
  position += offset;
  if (movement_ == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, view_bounds_.size().x);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, view_bounds_.size().y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!IsActive()) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  delta.y *= -1;
  // A rect that scrolls along one axis takes the stronger wheel direction. Example: with only
  // vertical scrolling, a delta of (3, -1) becomes (0, 3).
  if (vertical_ && !horizontal_) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  if (e.IsScrolling()) scrolling_ = true;
  Vector2 position = content_->anchoredPosition() + delta * scroll_sensitivity_;
  // Only clamped movement is corrected at once. An elastic rect may pass its bound here and is
  // pulled back by LateUpdate.
  if (movement_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
  UpdateBounds();
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content_.get();
  if (!c) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // A frame with no elapsed time skips all motion, as the spring and the velocity estimate both
  // divide by dt.
  if (dt > 0) {
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
      Vector2 position = c->anchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& pos = axis == 0 ? position.x : position.y;
        float& vel = axis == 0 ? velocity_.x : velocity_.y;
        float off = axis == 0 ? offset.x : offset.y;
        float cur = axis == 0 ? c->anchoredPosition().x : c->anchoredPosition().y;
        if (movement_ == MovementType::Elastic && off != 0) {
          float speed = vel;
          float smooth = scrolling_ ? elasticity_ * 3.0f : elasticity_;
          pos = SmoothDamp(cur, cur + off, speed, smooth, std::numeric_limits<float>::infinity(), dt);
          if (std::fabs(speed) < 1) speed = 0;
          vel = speed;
        } else if (inertia_) {
          // Raising the rate to dt makes the decay independent of frame rate. With the default
          // 0.135, a speed of 500 falls to about 67.5 after one second.
          vel *= std::pow(deceleration_, dt);
          if (std::fabs(vel) < 1) vel = 0;
          pos += vel * dt;
        } else {
          vel = 0;
        }
      }
      if (movement_ == MovementType::Clamped) {
        offset = CalculateOffset(position - c->anchoredPosition());
        position += offset;
      }
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_) {
      Vector2 moved = (c->anchoredPosition() - prev_position_) / dt;
      // Blending smooths out uneven pointer steps. At 60 frames per second the weight is about
      // 0.17, so a steady 600 units per second gives 100 after the first frame from rest.
      velocity_ = Vector2::LerpUnclamped(velocity_, moved, mathf::Clamp01(dt * 10));
    }
  }
  if (!(view_bounds_ == prev_view_bounds_) || !(content_bounds_ == prev_content_bounds_) ||
      !(c->anchoredPosition() == prev_position_)) {
    UpdateScrollbars(offset);
    onValueChanged.Invoke(normalizedPosition());
    // Saved after the callback, so a move made by a listener is taken as already reported and
    // doesn't raise a second event next frame.
    UpdatePrevData();
  }
  scrolling_ = false;
}

void ScrollRect::UpdatePrevData() {
  prev_position_ = content_ ? content_->anchoredPosition() : Vector2{};
  prev_view_bounds_ = view_bounds_;
  prev_content_bounds_ = content_bounds_;
}

// The handle size is the visible share of the content: 300 of 1000 gives 0.3, and an overshoot of
// 50 shrinks it to 0.25. Values are set without notification, otherwise the bar's listener would
// call SetNormalizedPosition and disturb the motion.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* s = h_bar_.get()) {
    float cs = content_bounds_.size().x;
    s->SetSize(cs > 0 ? mathf::Clamp01((view_bounds_.size().x - std::fabs(offset.x)) / cs) : 1);
    s->SetValueWithoutNotify(horizontalNormalizedPosition());
  }
  if (Scrollbar* s = v_bar_.get()) {
    float cs = content_bounds_.size().y;
    s->SetSize(cs > 0 ? mathf::Clamp01((view_bounds_.size().y - std::fabs(offset.y)) / cs) : 1);
    s->SetValueWithoutNotify(verticalNormalizedPosition());
  }
}

// Content that fits the view has no hidden length to divide by, so the answer is just 0 or 1.
// Otherwise the value isn't clamped, and an elastic overshoot can give less than 0 or more than 1.
float ScrollRect::horizontalNormalizedPosition() {
  UpdateBounds();
  float cs = content_bounds_.size().x, vs = view_bounds_.size().x;
  if (cs <= vs || mathf::Approximately(cs, vs)) return view_bounds_.min().x > content_bounds_.min().x ? 1.0f : 0.0f;
  return (view_bounds_.min().x - content_bounds_.min().x) / (cs - vs);
}

float ScrollRect::verticalNormalizedPosition() {
  UpdateBounds();
  float cs = content_bounds_.size().y, vs = view_bounds_.size().y;
  if (cs <= vs || mathf::Approximately(cs, vs)) return view_bounds_.min().y > content_bounds_.min().y ? 1.0f : 0.0f;
  return (view_bounds_.min().y - content_bounds_.min().y) / (cs - vs);
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 v) {
  SetNormalizedPosition(v.x, 0);
  SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content_.get();
  if (!c) return;
  UpdateBounds();
  float cs = axis == 0 ? content_bounds_.size().x : content_bounds_.size().y;
  float vs = axis == 0 ? view_bounds_.size().x : view_bounds_.size().y;
  float cmin = axis == 0 ? content_bounds_.min().x : content_bounds_.min().y;
  float vmin = axis == 0 ? view_bounds_.min().x : view_bounds_.min().y;
  float hidden = cs - vs;
  // The inverse of the normalised getters. Example: view bottom -150, content bottom -850 and 700
  // hidden; value 0 asks for a content bottom of -150, so the content moves up by 700.
  float target_min = vmin - value * hidden;
  Vector3 lp = c->localPosition();
  float cur = axis == 0 ? lp.x : lp.y;
  float next = cur + target_min - cmin;
  // Changes of 0.01 or less are ignored. A real move also clears that axis's velocity, so leftover
  // inertia doesn't carry the content away from the requested place.
  if (std::fabs(cur - next) > 0.01f) {
    if (axis == 0)
      lp.x = next;
    else
      lp.y = next;
    c->SetLocalPosition(lp);
    if (axis == 0)
      velocity_.x = 0;
    else
      velocity_.y = 0;
    UpdateBounds();
  }
}

}  // namespace engine
