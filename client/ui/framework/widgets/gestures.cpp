/*
 * Turns pointer drag events into drag and flick callbacks, and keeps a row of page icons in step
 * with a scrollbar's value. Both flick classes compare the movement at drag start with a minimum
 * distance and pass it to FlickDirectionOf; one reports at once, the other waits for a quick
 * release. The icon scrollbar runs RefleshView each frame in play mode: SetUp rebuilds the icons
 * if their count changed, Layout places them, and SetIndex lights one.
 */
#include "client/ui/framework/widgets/gestures.h"

#include <cmath>

#include "client/sound/ludra_sound_manager.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Ludra {

// Angles run counterclockwise from the right, with negative ones moved into 0..360: (0, -5) gives
// -90, then 270, which is down. Neighbouring ranges share their limits, and the earlier test wins.
// A zero delta would come out as Right, so callers check the distance first.
MoveDirection FlickDirectionOf(engine::Vector2 d) {
  float angle = std::atan2(d.y, d.x) * 57.29578f;
  if (angle < 0) angle += 360;
  if (angle >= 45 && angle <= 135) return MoveDirection::Up;
  if (angle >= 135 && angle <= 225) return MoveDirection::Left;
  if (angle >= 225 && angle <= 275) return MoveDirection::Down;
  return MoveDirection::Right;
}

void DragImageDetector::OnBeginDrag(engine::PointerEventData& e) {
  // The listener runs before the new start is stored, so inside it BeginPosition() still gives the
  // previous drag's start; use the argument instead.
  if (OnBeginDragListener) OnBeginDragListener(e.position);
  _beginPosition = e.position;
  isDragging_ = true;
}
void DragImageDetector::OnDrag(engine::PointerEventData& e) {
  if (OnDraggingListener) OnDraggingListener(e.position);
}
void DragImageDetector::OnEndDrag(engine::PointerEventData& e) {
  // Passes the offset from the start, not a screen position: a drag from (100, 50) to (160, 50)
  // reports (60, 0). IsDragging() is still true during the call.
  if (OnEndDragListener) OnEndDragListener(e.position - _beginPosition);
  isDragging_ = false;
}

void FlickImageDetector::OnBeginDrag(engine::PointerEventData& e) {
  // Cleared before the distance check, so a slow drag can't report the direction of the flick
  // before it.
  _FlickDirection = MoveDirection::None;
  // A delta of (6, 8) has length 10 and just passes; (3, 4) has length 5 and isn't a flick.
  if (std::sqrt(e.delta.x * e.delta.x + e.delta.y * e.delta.y) < FlickDistance) return;
  _flickUpdateTime = 0;
  _isFlick = true;
  _FlickDirection = FlickDirectionOf(e.delta);
}

void FlickImageDetector::Update() {
  if (!_isFlick) return;
  _flickUpdateTime += engine::Time::deltaTime();
  // The time window closes here. At 0.06 s per frame, three updates reach 0.18 s and still count,
  // while the fourth reaches 0.24 s and ends the flick.
  if (_flickUpdateTime >= FlickEffectivenessTime) _isFlick = false;
}

void FlickImageDetector::OnEndDrag(engine::PointerEventData&) {
  // Needs both a direction from the drag start and a release inside the time window.
  if (_FlickDirection == MoveDirection::None || !_isFlick) return;
  LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Slide);
  if (OnFlickListener) OnFlickListener(_FlickDirection);
}

void LudraFlickButton::Awake() {
  engine::Selectable::Awake();
  if (!_trigger) return;
  // Drops the entries already on the trigger, so this button's handler is the only one left and
  // isn't registered twice.
  _trigger->triggers.clear();
  engine::EventTrigger::Entry entry;
  entry.eventID = engine::EventTriggerType::BeginDrag;
  // The trigger keeps the callback, so it captures a checked reference instead of a bare this
  // pointer.
  engine::Ref<LudraFlickButton> self(this);
  entry.callback.AddListener([self](engine::BaseEventData* e) {
    if (self) self->CheckFlick(e);
  });
  _trigger->triggers.push_back(std::move(entry));
}

void LudraFlickButton::CheckFlick(engine::BaseEventData* e) {
  // The trigger hands over the base event type; data that isn't a pointer event carries no delta
  // and is ignored.
  auto* p = dynamic_cast<engine::PointerEventData*>(e);
  if (!p) return;
  if (std::sqrt(p->delta.x * p->delta.x + p->delta.y * p->delta.y) < _flickDistance) return;
  OnFlickedListener.Invoke(FlickDirectionOf(p->delta));
}

}  // namespace Ludra

namespace Zel::UI::UIBar {

void Zel_IconScrollbarBase::Awake() {
  engine::Scrollbar::Awake();
  if (!engine::Application::isPlaying()) return;
  // Hides the template itself; Layout switches on each copy made from it.
  if (iconPagerObject) iconPagerObject->gameObject()->SetActive(false);
  SetUp(IconCountMax, AutoDistance);
  // The bar only displays the page, so the user can't drag it; its value comes from code.
  SetInteractable(false);
}

void Zel_IconScrollbarBase::Update() {
  engine::Scrollbar::Update();
  if (engine::Application::isPlaying()) RefleshView();
}

void Zel_IconScrollbarBase::RefleshView() {
  SetUp(IconCountMax, AutoDistance);
  float v = value();
  float pos = 0 + (static_cast<float>(IconCountMax - 1) - 0) * v;
  // Rounds to the nearest page: with 3 icons a value of 0.7 gives 1.4 and lights icon 1. By
  // default an exact half goes to the even neighbour, so 2.5 becomes 2.
  SetIndex(static_cast<int32_t>(std::nearbyint(pos)));
}

void Zel_IconScrollbarBase::SetUp(int32_t max, bool autoDistance) {
  if (!Valid()) return;
  if (max < 0) max = 0;
  // Called every frame, so an unchanged count has to be cheap. It also means that autoDistance is
  // applied only when the count changes.
  if (static_cast<size_t>(max) == copyiedIconPagerObject.size()) return;
  for (auto it = copyiedIconPagerObject.rbegin(); it != copyiedIconPagerObject.rend(); ++it)
    if (*it) engine::Object::Destroy((*it)->gameObject());
  copyiedIconPagerObject.clear();
  for (int32_t i = 0; i < max; ++i) {
    engine::GameObject* g = engine::Instantiate(iconPagerObject->gameObject(), areaRect.get(), false);
    copyiedIconPagerObject.emplace_back(g->GetComponent<Zel_IconPagerObjectBase>());
  }
  // New icons have no place yet. Resetting the size keeps Layout from returning early when the
  // area is as large as before.
  lastCalcAreaSize = -1;
  Layout(autoDistance);
}

void Zel_IconScrollbarBase::Layout(bool autoDistance) {
  bool vertical = direction() == Direction::BottomToTop || direction() == Direction::TopToBottom;
  engine::Vector2 tpl = iconPagerObject->gameObject()->rectTransform()->sizeDelta();
  engine::Vector2 area = areaRect->sizeDelta();
  float count = static_cast<float>(copyiedIconPagerObject.size());
  float areaSize = 0;
  if (vertical) {
    // Fits the area to its icons along the bar's axis: 3 templates 20 wide make it 60 wide. The
    // size is read back afterwards, so the placing uses the new value.
    if (autoDistance) areaRect->SetSizeDelta({area.x, count * tpl.y});
    areaSize = areaRect->rect().height;
  } else {
    if (autoDistance) areaRect->SetSizeDelta({count * tpl.x, area.y});
    areaSize = areaRect->rect().width;
  }
  if (areaSize == lastCalcAreaSize) return;
  for (size_t i = 0; i < copyiedIconPagerObject.size(); ++i) {
    auto& icon = copyiedIconPagerObject[i];
    if (!icon) continue;
    CalclatePagerObjectPosition(icon.get(), areaSize, static_cast<int32_t>(i));
    icon->gameObject()->SetActive(true);
  }
  lastCalcAreaSize = areaSize;
}

void Zel_IconScrollbarBase::CalclatePagerObjectPosition(Zel_IconPagerObjectBase* icon, float areaSize, int32_t i) {
  size_t c = copyiedIconPagerObject.size();
  // A single icon sits at the local origin, whatever the area's size.
  if (areaSize < 0 || c == 1) {
    icon->transform()->SetLocalPosition({0, 0, 0});
    return;
  }
  // Centres each icon in an equal share of the area. For 3 icons the fractions are 1/6, 1/2 and
  // 5/6, so in an area from -30 to 30 they land at -20, 0 and 20.
  float f = static_cast<float>(i) / static_cast<float>(c) + 0.5f / static_cast<float>(c);
  engine::Rect r = areaRect->rect();
  bool vertical = direction() == Direction::BottomToTop || direction() == Direction::TopToBottom;
  float z = areaRect->position().z;
  if (vertical)
    icon->transform()->SetLocalPosition({r.x + r.width / 2, r.y + (r.yMax() - r.y) * f, z});
  else
    icon->transform()->SetLocalPosition({r.x + (r.xMax() - r.x) * f, r.y + r.height / 2, z});
}

void Zel_IconScrollbarBase::SetIndex(int32_t index) {
  int32_t c = static_cast<int32_t>(copyiedIconPagerObject.size());
  int32_t idx = index;
  if (c >= 1) {
    idx = index % c;
    // The remainder of a negative number is negative in C++, so it is shifted up: with 3 icons, -1
    // becomes 2, while 4 wraps to 1.
    if (idx < 0) idx += c;
  }
  if (direction() == Direction::RightToLeft || direction() == Direction::BottomToTop) idx = c - 1 - idx;
  for (int32_t j = 0; j < c; ++j)
    if (copyiedIconPagerObject[static_cast<size_t>(j)]) copyiedIconPagerObject[static_cast<size_t>(j)]->ChangeIconState(j == idx);
}

}  // namespace Zel::UI::UIBar
