/*
 * Implements the interactive controls: a shared base that turns pointer, selection and
 * interactability flags into one visual state, and a button, toggle, slider and scrollbar built on
 * it. Event handlers update the flags or the control's value, then the visuals are refreshed, and
 * listeners are called last. Toggles in a group consult it on each change, and the group calls
 * back into the toggles to keep one of them on. Slider and Scrollbar turn a pointer position into
 * a 0 to 1 value along their axis and show it by moving anchors. EventTrigger stands apart and
 * passes events to callbacks registered by type.
 */
#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"

namespace engine {

// ----------------------------------------------------------------------------- Selectable

Selectable::Selectable(const Selectable& o)
    : UIBehaviour(o), spriteState(o.spriteState), animationTriggers(o.animationTriggers), navigation(o.navigation),
      interactable_(o.interactable_), transition_(o.transition_), colors_(o.colors_), target_graphic_(o.target_graphic_) {}

// The flag is changed before the state is evaluated, because ComputeState reads it. A control that
// is switched off while selected also gives up the event system's selection.
void Selectable::SetInteractable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  if (!v && EventSystem::current() && EventSystem::current()->currentSelectedGameObject() == gameObject())
    EventSystem::current()->SetSelectedGameObject(nullptr);
  EvaluateAndTransitionToSelectionState();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::EffectiveInteractable(gameObject()); }

// The order of the tests is the priority. A control that is held down, selected and hovered shows
// Pressed, and a disabled one shows Disabled whatever its flags say.
Selectable::SelectionState Selectable::ComputeState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointer_down_) return SelectionState::Pressed;
  if (has_selection_) return SelectionState::Selected;
  if (pointer_inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::EvaluateAndTransitionToSelectionState() {
  // An inactive control keeps its flags up to date but shows nothing; OnEnable computes the state
  // afresh.
  if (!IsActive()) return;
  SelectionState s = ComputeState();
  current_state_ = s;
  DoStateTransition(s, false);
}

void Selectable::DoStateTransition(SelectionState state, bool) {
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  // The state's number indexes the tables below, so their order (normal, highlighted, pressed,
  // selected, disabled) must match the values of SelectionState. A new state needs an entry in
  // each table.
  const int i = static_cast<int>(state);
  switch (transition_) {
    case Transition::None: break;
    case Transition::ColorTint: {
      const Color by_state[] = {colors_.normalColor, colors_.highlightedColor, colors_.pressedColor, colors_.selectedColor,
                                colors_.disabledColor};
      if (Graphic* g = target_graphic_.get()) {
        Color c = by_state[i];
        float m = colors_.colorMultiplier;
        // The multiplier scales alpha as well as the colour channels: an alpha of 0.5 with a
        // multiplier of 2 becomes 1.
        g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, colors_.fadeDuration, true, true);
      }
      break;
    }
    case Transition::SpriteSwap: {
      const SpritePtr by_state[] = {nullptr, spriteState.highlightedSprite, spriteState.pressedSprite, spriteState.selectedSprite,
                                    spriteState.disabledSprite};
      // The normal state has a null entry, which clears the override set by an earlier state.
      if (Image* im = image()) im->SetOverrideSprite(by_state[i]);
      break;
    }
    case Transition::Animation: {
      const AnimationTriggers& t = animationTriggers;
      // The table holds pointers, so only the chosen trigger name is copied.
      const std::string* by_state[] = {&t.normalTrigger, &t.highlightedTrigger, &t.pressedTrigger, &t.selectedTrigger,
                                       &t.disabledTrigger};
      last_trigger_ = *by_state[i];
      break;
    }
  }
}

// Resets the visuals directly, because DoStateTransition returns early once the object is inactive
// in its hierarchy, and OnDisable can run in just that case. The zero duration makes the tint
// reset immediate.
void Selectable::InstantClearState() {
  pointer_inside_ = pointer_down_ = has_selection_ = false;
  current_state_ = SelectionState::Normal;
  if (transition_ == Transition::ColorTint) {
    if (Graphic* g = target_graphic_.get()) g->CrossFadeColor(Color::white(), 0, true, true);
  } else if (transition_ == Transition::SpriteSwap) {
    if (Image* im = image()) im->SetOverrideSprite(nullptr);
  }
}

void Selectable::Select() {
  EventSystem* es = EventSystem::current();
  // Does nothing while the event system is in the middle of a selection change, so a select or
  // deselect handler can't start a nested one through here.
  if (!es || es->alreadySelecting()) return;
  es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  // With navigation mode None a press doesn't select the control, though it still shows as
  // pressed.
  if (IsInteractable() && navigation.mode != Navigation::Mode::None && EventSystem::current())
    EventSystem::current()->SetSelectedGameObject(gameObject(), e);
  // Set even when the control isn't interactable. ComputeState ranks Disabled first, so the press
  // shows only if the control becomes interactable while still held.
  pointer_down_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointer_down_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointer_inside_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointer_inside_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect(BaseEventData&) {
  has_selection_ = true;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect(BaseEventData&) {
  has_selection_ = false;
  EvaluateAndTransitionToSelectionState();
}

void Selectable::Awake() {
  // Falls back to a Graphic on the same object, but keeps a target that was already assigned.
  if (!target_graphic_) target_graphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  // Remembers the present group setting, so that Update reacts only to later changes.
  groups_allow_ = CanvasGroup::EffectiveInteractable(gameObject());
  current_state_ = ComputeState();
  DoStateTransition(current_state_, true);
}

void Selectable::OnDisable() { InstantClearState(); }

void Selectable::Update() {
  // Canvas groups above may change at any time; their effect shows from the next frame.
  bool g = CanvasGroup::EffectiveInteractable(gameObject());
  // Compared with the cached value so that a transition starts only on a change, not on each
  // frame.
  if (g != groups_allow_) {
    groups_allow_ = g;
    EvaluateAndTransitionToSelectionState();
  }
}

// ----------------------------------------------------------------------------- Button

void Button::Press() {
  // Clicks and submits both arrive here, so this one check covers them as well as direct calls.
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

// ----------------------------------------------------------------------------- ToggleGroup

void ToggleGroup::RegisterToggle(Toggle* t) {
  // Registering twice has no effect, which lets a toggle register again each time it is enabled.
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Also drops entries whose toggle no longer exists.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                 toggles_.end());
}

// Returns a separate list of the live toggles in registration order. Callers loop over this list,
// so callbacks that register or unregister toggles don't disturb the loop.
std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get()) out.push_back(t);
  return out;
}

// The toggle t must already read as on when this is called. Otherwise Toggle::Set, finding no
// toggle on and switching off not allowed, would turn the last of the others back on.
void ToggleGroup::NotifyToggleOn(Toggle* t, bool sendCallback) {
  for (Toggle* o : toggles()) {
    if (o == t) continue;
    if (sendCallback)
      o->SetIsOn(false);
    else
      o->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return true;
  return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

// First means earliest registered, not most recently switched on; null when none is on.
Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto a = ActiveToggles();
  return a.empty() ? nullptr : a.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff;
  // Lifted for the duration of the loop, since Toggle::Set would otherwise refuse to turn off the
  // last toggle that is on. The former setting is put back afterwards.
  allowSwitchOff = true;
  for (Toggle* t : toggles()) {
    if (sendCallback)
      t->SetIsOn(false);
    else
      t->SetIsOnWithoutNotify(false);
  }
  allowSwitchOff = old;
}

// Repairs both ways the group can be wrong. If none is on and that isn't allowed, the first
// registered toggle is turned on. If several are on, the earliest stays: with A off, B on and C
// on, only C is turned off.
void ToggleGroup::EnsureValidState() {
  auto all = toggles();
  if (!allowSwitchOff && !AnyTogglesOn() && !all.empty()) {
    all.front()->SetIsOn(true);
    NotifyToggleOn(all.front());
  }
  auto on = ActiveToggles();
  if (on.size() > 1) {
    Toggle* first = GetFirstActiveToggle();
    for (Toggle* t : on)
      if (t != first) t->SetIsOn(false);
  }
}

// ----------------------------------------------------------------------------- Toggle

Toggle::Toggle(const Toggle& o)
    : Selectable(o), toggleTransition(o.toggleTransition), onValueChanged(o.onValueChanged), is_on_(o.is_on_), group_(o.group_),
      graphic_(o.graphic_) {}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(group_);
  map.Remap(graphic_);
}

// Leaves the old group before joining the new one, and only an active toggle joins. If it is
// already on, the other members are switched off. OnEnable passes setMember false to register
// again without reassigning group_.
void Toggle::SetToggleGroup(ToggleGroup* g, bool setMember) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  if (setMember) group_ = g;
  if (g && IsActive()) g->RegisterToggle(this);
  if (g && is_on_ && IsActive()) g->NotifyToggleOn(this);
}

void Toggle::Set(bool v, bool send) {
  // Besides saving work, this ends the exchange with the group, because toggles that are already
  // off return here.
  if (is_on_ == v) return;
  is_on_ = v;
  ToggleGroup* g = group_.get();
  if (g && g->isActiveAndEnabled() && IsActive()) {
    // is_on_ already holds the new value, so when turning off, AnyTogglesOn doesn't count this
    // toggle. If no other is on and the group requires one, the toggle is put back on.
    if (is_on_ || (!g->AnyTogglesOn() && !g->allowSwitchOff)) {
      is_on_ = true;
      g->NotifyToggleOn(this, send);
    }
  }
  PlayEffect(toggleTransition == ToggleTransition::None);
  // Sends is_on_ rather than v, as the group may have overruled the request.
  if (send) onValueChanged.Invoke(is_on_);
}

void Toggle::PlayEffect(bool) {
  // Only the alpha changes, fading over 0.1, so the graphic's object stays active in both states.
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(is_on_ ? 1.0f : 0.0f, 0.1f, true);
}

void Toggle::InternalToggle() {
  if (!IsActive() || !IsInteractable()) return;
  SetIsOn(!is_on_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  InternalToggle();
}

void Toggle::OnSubmit(BaseEventData&) { InternalToggle(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  // Registration was dropped in OnDisable, so it is made again here with the group the toggle
  // already has.
  SetToggleGroup(group_.get(), false);
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

// ----------------------------------------------------------------------------- Slider

Slider::Slider(const Slider& o)
    : Selectable(o), onValueChanged(o.onValueChanged), fill_rect_(o.fill_rect_), handle_rect_(o.handle_rect_),
      direction_(o.direction_), min_(o.min_), max_(o.max_), value_(o.value_), whole_(o.whole_) {}

void Slider::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  map.Remap(fill_rect_);
  map.Remap(handle_rect_);
}

// Accepts limits in either order. For whole numbers, halves round up, also below zero: 2.5 gives 3
// and -2.5 gives -2.
float Slider::ClampValue(float v) const {
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = mathf::Clamp(v, lo, hi);
  if (whole_) v = std::floor(v + 0.5f);
  return v;
}

// Rounds on reading too, so a stored fraction doesn't reach callers while whole_ is on.
float Slider::value() const { return whole_ ? std::floor(value_ + 0.5f) : value_; }

// Equal limits would divide by zero and give 0 instead. Reversed limits work: with min 10 and max
// 0, a value of 2.5 gives 0.75.
float Slider::normalizedValue() const {
  if (mathf::Approximately(min_, max_)) return 0;
  return mathf::Clamp01((value() - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float v) { SetValue(mathf::LerpUnclamped(min_, max_, mathf::Clamp01(v))); }

void Slider::Set(float v, bool send) {
  float nv = ClampValue(v);
  if (value_ == nv) {
    // Redraws even when the value is the same, because the anchors also depend on the limits and
    // the direction.
    UpdateVisuals();
    return;
  }
  value_ = nv;
  UpdateVisuals();
  if (send) onValueChanged.Invoke(nv);
}

void Slider::UpdateVisuals() {
  int a = axis();
  float n = normalizedValue();
  if (RectTransform* f = fill_rect_.get()) {
    Vector2 amin = f->anchorMin(), amax = f->anchorMax();
    if (a == 0) {
      amin.x = reverse() ? 1 - n : 0;
      amax.x = reverse() ? 1 : n;
    } else {
      amin.y = reverse() ? 1 - n : 0;
      amax.y = reverse() ? 1 : n;
    }
    f->SetAnchorMin(amin);
    f->SetAnchorMax(amax);
  }
  if (RectTransform* h = handle_rect_.get()) {
    Vector2 amin = h->anchorMin(), amax = h->anchorMax();
    float p = reverse() ? 1 - n : n;
    if (a == 0)
      amin.x = amax.x = p;
    else
      amin.y = amax.y = p;
    h->SetAnchorMin(amin);
    h->SetAnchorMax(amax);
  }
}

void Slider::UpdateDrag(const PointerEventData& e, const Camera* cam) {
  // The track is the handle's parent, or else the fill's parent, or else the slider's own rect.
  // Anchors are relative to the parent, so measuring there makes the handle line up with the
  // pointer.
  RectTransform* click = nullptr;
  if (handle_rect_ && handle_rect_->parent())
    click = dynamic_cast<RectTransform*>(handle_rect_->parent());
  else if (fill_rect_ && fill_rect_->parent())
    click = dynamic_cast<RectTransform*>(fill_rect_->parent());
  if (!click) click = rectTransform();
  Rect r = click->rect();
  float len = axis() == 0 ? r.width : r.height;
  // A track without length can't be divided by, so the value stays as it is.
  if (len <= 0) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(click, e.position, cam, local)) return;
  // Makes the point relative to the track's corner and removes the grab offset. Example: 50 along
  // a track of 200 gives 0.25, or 0.75 when reversed.
  local = local - r.position() - offset_;
  float n = mathf::Clamp01((axis() == 0 ? local.x : local.y) / len);
  SetNormalizedValue(reverse() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) {
    Selectable::OnPointerDown(e);
    return;
  }
  Selectable::OnPointerDown(e);
  offset_ = {};
  RectTransform* h = handle_rect_.get();
  // Pressing on the handle stores where it was grabbed and leaves the value alone, so the handle
  // doesn't jump. A press elsewhere moves the value to the pointer at once, with no offset.
  if (h && RectTransformUtility::RectangleContainsScreenPoint(h, e.position, e.enterEventCamera())) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.position, e.pressEventCamera(), local)) offset_ = local;
  } else {
    UpdateDrag(e, e.pressEventCamera());
  }
}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
  UpdateDrag(e, e.pressEventCamera());
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a stored value back within the limits without calling listeners.
  Set(value_, false);
  UpdateVisuals();
}

// ----------------------------------------------------------------------------- Scrollbar

Scrollbar::Scrollbar(const Scrollbar& o)
    : Selectable(o), onValueChanged(o.onValueChanged), handle_rect_(o.handle_rect_), direction_(o.direction_), value_(o.value_),
      size_(o.size_), steps_(o.steps_) {}

// Snaps to evenly spaced stops. Example: with 5 steps, 0.3 becomes floor(0.3 * 4 + 0.5) / 4 =
// 0.25. One step or fewer means no snapping, which also avoids dividing by zero.
float Scrollbar::value() const {
  float v = value_;
  if (steps_ > 1) v = std::floor(v * (steps_ - 1) + 0.5f) / (steps_ - 1);
  return v;
}

// Keeps the unsnapped value but compares the snapped ones, so listeners hear only about a change
// of stop. With 5 steps, going from 0.26 to 0.3 stays at 0.25 and sends nothing, yet small moves
// still add up.
void Scrollbar::Set(float v, bool send) {
  float old = value();
  value_ = mathf::Clamp01(v);
  if (old == value()) {
    UpdateVisuals();
    return;
  }
  UpdateVisuals();
  if (send) onValueChanged.Invoke(value());
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handle_rect_.get();
  if (!h) return;
  // The handle covers size_ of the track, leaving 1 - size_ to travel. Example: value 0.5 with
  // size 0.2 puts the anchors at 0.4 and 0.6; reversed, value 0 gives 0.8 and 1.
  float movement = mathf::Clamp01(value()) * (1 - size_);
  float lo = reverse() ? 1 - movement - size_ : movement, hi = reverse() ? 1 - movement : movement + size_;
  Vector2 amin = h->anchorMin(), amax = h->anchorMax();
  if (axis() == 0) {
    amin.x = lo;
    amax.x = hi;
  } else {
    amin.y = lo;
    amax.y = hi;
  }
  h->SetAnchorMin(amin);
  h->SetAnchorMax(amax);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
  RectTransform* h = handle_rect_.get();
  RectTransform* container = h ? dynamic_cast<RectTransform*>(h->parent()) : nullptr;
  if (!container) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, e.position, e.pressEventCamera(), local)) return;
  Rect r = container->rect();
  // The handle's corner relative to the container's, from the handle's centre under the
  // pointer minus where the pointer grabbed it.
  Vector2 centre = local - offset_ - r.position();
  // Subtracting sizeDelta leaves the length that comes from the anchors alone, which is the part
  // that represents size_.
  Vector2 span = h->rect().size() - h->sizeDelta();
  Vector2 corner = centre - span * 0.5f;
  float parent = axis() == 0 ? r.width : r.height;
  float remaining = parent * (1 - size_);
  // A handle that fills the track has nowhere to go, and the division below needs a positive
  // length.
  if (remaining <= 0) return;
  // Example: a track of 100 with size 0.2 leaves 80 to travel, so a corner at 40 gives 0.5.
  float n = mathf::Clamp01((axis() == 0 ? corner.x : corner.y) / remaining);
  SetValue(reverse() ? 1 - n : n);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  RectTransform* h = handle_rect_.get();
  // Presses on the handle are left for dragging; only a press beside it goes on to move the value
  // by a page.
  if (!h || RectTransformUtility::RectangleContainsScreenPoint(h, e.position, e.enterEventCamera())) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.position, e.pressEventCamera(), local)) return;
  float axis_coord = axis() == 0 ? local.x : local.y;
  // One page is one handle length. A handle of size zero would never move, so 0.1 is used instead.
  float step = size_ > 0 ? size_ : 0.1f;
  bool forward = axis_coord >= 0;
  if (reverse()) forward = !forward;
  // Steps from the unsnapped value, so pages shorter than a stop still make progress; Set clamps
  // the result to 0 to 1.
  SetValue(value_ + (forward ? step : -step));
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  offset_ = {};
  RectTransform* h = handle_rect_.get();
  // Tests where the button went down rather than where the pointer is now, as it may have left the
  // handle before the drag began. The offset is taken from the handle's centre; if the press was
  // elsewhere it stays zero and the handle centres on the pointer.
  if (h && RectTransformUtility::RectangleContainsScreenPoint(h, e.pressPosition, e.enterEventCamera())) {
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.pressPosition, e.pressEventCamera(), local))
      offset_ = local - h->rect().center();
  }
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !IsActive() || !IsInteractable()) return;
  if (handle_rect_) UpdateDrag(e);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

// ----------------------------------------------------------------------------- EventTrigger

UIEvent<BaseEventData*>& EventTrigger::Add(EventTriggerType type) {
  triggers.push_back(Entry{type, {}});
  // The reference is to an entry held in triggers, so add listeners through it before triggers is
  // changed again.
  return triggers.back().callback;
}

void EventTrigger::Run(EventTriggerType type, BaseEventData& e) {
  // Loops over a copy, so a callback may add or remove triggers without disturbing the loop;
  // entries added meanwhile are first used by the next Run.
  auto copy = triggers;
  for (auto& t : copy)
    if (t.eventID == type) t.callback.Invoke(&e);
}

}  // namespace engine
