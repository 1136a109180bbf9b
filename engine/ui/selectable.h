/*
 * Keeps a widget's pointer, selection and interactable flags in Selectable, which reduces them to
 * one SelectionState and shows it through DoStateTransition. Button, Toggle, Slider and Scrollbar
 * build on that base and add their own click, submit or drag handling. Their inline setters store
 * the new setting first and then apply it, by replaying the current state, by redrawing, or by
 * sending the value through the private Set. Toggle and ToggleGroup refer to each other, so
 * membership lives on both sides. EventTrigger shares none of this state and only forwards events
 * to a list of callbacks.
 */
#pragma once
// Widgets that react to the pointer: selectable (state and transitions), button, toggle and
// toggle group, slider, scrollbar, and the event trigger.
//
// Pointer handlers run whether or not a widget is interactable (code that extends them sees
// every event); only the widget's own action (a button's onClick, a toggle's flip, a slider's
// drag) requires it to be active and interactable, the enclosing canvas groups included.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"

namespace engine {

// Channels are written as fractions of 255: 200 / 255.0f is about 0.784, and the disabled alpha
// 128 / 255.0f about 0.502. The divisor has to stay a float, since 200 / 255 in integers would be
// 0.
struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  Color pressedColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 1};
  Color selectedColor{245 / 255.0f, 245 / 255.0f, 245 / 255.0f, 1};
  Color disabledColor{200 / 255.0f, 200 / 255.0f, 200 / 255.0f, 128 / 255.0f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
  // The empty braces take the member initialisers above, so the defaults are kept in one place.
  static ColorBlock defaultColorBlock() { return {}; }
};

// Four sprites serve five selection states: Normal has no entry here.
struct SpriteState {
  SpritePtr highlightedSprite, pressedSprite, selectedSprite, disabledSprite;
};

struct AnimationTriggers {
  std::string normalTrigger = "Normal", highlightedTrigger = "Highlighted", pressedTrigger = "Pressed",
              selectedTrigger = "Selected", disabledTrigger = "Disabled";
};

struct Navigation {
  enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };
  Mode mode = Mode::Automatic;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };

  // Declaring the copy constructor below suppresses the implicit default constructor, so it is
  // asked for explicitly. The derived widgets do the same.
  Selectable() = default;
  Selectable(const Selectable& o);
  // An override in a class with further references must call this one too, as Scrollbar's does;
  // otherwise the copy's target graphic is left out of the remapping.
  void RemapReferences(const CloneMap& map) override { map.Remap(target_graphic_); }

  // The widget's own flag alone. Use IsInteractable to decide whether it may act, because a canvas
  // group can still block a widget for which this returns true.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  // Interactable, and every enclosing canvas group lets it interact.
  virtual bool IsInteractable() const;
  Transition transition() const { return transition_; }
  // Replays the state the widget is already in, with instant set, so the new kind of transition
  // shows now and not at the next pointer event.
  void SetTransition(Transition t) {
    transition_ = t;
    DoStateTransition(current_state_, true);
  }
  // Returns a copy: changing a field of the result leaves the widget as it was. Read it, edit it
  // and hand it back to SetColors, which also refreshes the look.
  ColorBlock colors() const { return colors_; }
  void SetColors(const ColorBlock& c) {
    colors_ = c;
    DoStateTransition(current_state_, true);
  }
  // Plain fields, unlike the colours: assigning to them runs no transition, so a replaced sprite
  // or trigger name is not applied by the assignment itself.
  SpriteState spriteState;
  AnimationTriggers animationTriggers;
  Navigation navigation;
  Graphic* targetGraphic() const { return target_graphic_.get(); }
  // The reference is swapped before the replay, so the transition runs with the new graphic in
  // place.
  void SetTargetGraphic(Graphic* g) {
    target_graphic_ = g;
    DoStateTransition(current_state_, true);
  }
  // Null when there is no target graphic, and also when the target is a Graphic of another kind,
  // so check the result before use.
  Image* image() const { return dynamic_cast<Image*>(target_graphic_.get()); }
  SelectionState currentSelectionState() const { return current_state_; }
  // The trigger of the last animation transition (nothing is animated here).
  const std::string& lastAnimationTrigger() const { return last_trigger_; }
  bool isPointerInside() const { return pointer_inside_; }
  bool isPointerDown() const { return pointer_down_; }
  bool hasSelection() const { return has_selection_; }

  virtual void Select();
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  // The setters above call this with the state the widget already has, purely to refresh it. An
  // override therefore can't treat an unchanged state as nothing to do.
  virtual void DoStateTransition(SelectionState state, bool instant);
  void EvaluateAndTransitionToSelectionState();
  void InstantClearState();
  // Works from the members alone and, being const, can't store its result in current_state_; that
  // is left to the caller.
  SelectionState ComputeState() const;

 private:
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> target_graphic_;
  SelectionState current_state_ = SelectionState::Normal;
  std::string last_trigger_;
  bool pointer_inside_ = false, pointer_down_ = false, has_selection_ = false;
  // Held apart from interactable_, so that what the groups allow never overwrites the widget's own
  // setting.
  bool groups_allow_ = true;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  Button() = default;
  // Only the Selectable part is copied. onClick is not in the initialiser list, so the copy starts
  // with an empty event and needs its own listeners.
  Button(const Button& o) : Selectable(o) {}
  UIEvent<> onClick;
  // onClick fires for the primary button only, while the button is active and interactable.
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 protected:
  void Press();
};

// ToggleGroup names Toggle before the class body appears, and Toggle names ToggleGroup in turn, so
// one of them has to be declared ahead.
class Toggle;

class ToggleGroup : public UIBehaviour {
 public:
  ToggleGroup() = default;
  // toggles_ is left out on purpose of the list: a copied group starts with no members, and
  // toggles enter it through RegisterToggle instead of being shared with the source group.
  ToggleGroup(const ToggleGroup& o) : UIBehaviour(o), allowSwitchOff(o.allowSwitchOff) {}
  // Whether every toggle of the group may be off; when false, switching the last one off is
  // refused and the group keeps one on.
  bool allowSwitchOff = false;
  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* t, bool sendCallback = true);
  // Without switch-off: one toggle on (the first registered when none is).
  void EnsureValidState();
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Built anew for each call, so a caller can loop over the result while toggles register or
  // unregister.
  std::vector<Toggle*> toggles() const;
  // The rule is checked at start as well as on each enable. When a toggle is already on, or
  // allowSwitchOff is set, the repeated check has nothing to switch on.
  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ToggleTransition { None = 0, Fade = 1 };
  Toggle() = default;
  Toggle(const Toggle& o);
  void RemapReferences(const CloneMap& map) override;

  bool isOn() const { return is_on_; }
  // Both public setters take the same path through Set and differ only in the flag that asks for
  // onValueChanged.
  void SetIsOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  ToggleGroup* group() const { return group_.get(); }
  // The effect is played after the group change, so the graphic shows whatever state the toggle
  // has once it belongs to the group.
  void SetGroup(ToggleGroup* g) {
    SetToggleGroup(g, true);
    PlayEffect(true);
  }
  // The graphic shown while on (faded by its canvas renderer's alpha).
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g) {
    graphic_ = g;
    PlayEffect(true);
  }
  ToggleTransition toggleTransition = ToggleTransition::Fade;
  UIEvent<bool> onValueChanged;

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(bool v, bool send);
  void InternalToggle();
  void PlayEffect(bool instant);
  void SetToggleGroup(ToggleGroup* g, bool setMember);
  bool is_on_ = false;
  Ref<ToggleGroup> group_;
  Ref<Graphic> graphic_;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  Slider() = default;
  Slider(const Slider& o);
  void RemapReferences(const CloneMap& map) override;

  RectTransform* fillRect() const { return fill_rect_.get(); }
  // Goes to UpdateVisuals and not to Set, because a new rect changes how the value is drawn but
  // not the value. The handle and direction setters follow the same pattern.
  void SetFillRect(RectTransform* r) {
    fill_rect_ = r;
    UpdateVisuals();
  }
  RectTransform* handleRect() const { return handle_rect_.get(); }
  void SetHandleRect(RectTransform* r) {
    handle_rect_ = r;
    UpdateVisuals();
  }
  Direction direction() const { return direction_; }
  void SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
  }
  float minValue() const { return min_; }
  // The present value may now lie outside the range: with value 0 and a new minimum of 0.5, Set(0,
  // true) runs so that it can be fitted again, with notification requested.
  void SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
  }
  float maxValue() const { return max_; }
  // Order matters when both ends move. Going from 0..1 to 5..10, set the maximum first; starting
  // with the minimum would run Set while min_ is 5 and max_ still 1.
  void SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
  }
  bool wholeNumbers() const { return whole_; }
  // A stored fraction such as 0.4 may no longer be allowed, so it passes through Set again.
  void SetWholeNumbers(bool v) {
    whole_ = v;
    Set(value_, true);
  }
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  UIEvent<float> onValueChanged;

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  // Switches the threshold off before the drag starts, so the handle can follow small movements
  // from the outset.
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnEnable() override;

 private:
  void Set(float v, bool send);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e, const Camera* cam);
  // Splits the four directions into an axis, 0 for horizontal and 1 for vertical, and a sign from
  // reverse(): TopToBottom gives 1 and true, LeftToRight 0 and false.
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  Ref<RectTransform> fill_rect_, handle_rect_;
  Direction direction_ = Direction::LeftToRight;
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
  Vector2 offset_;
};

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  // Matches Slider::Direction in names and numbers but is a distinct type; passing a value from
  // one to the other takes a cast.
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
  Scrollbar() = default;
  Scrollbar(const Scrollbar& o);
  void RemapReferences(const CloneMap& map) override {
    Selectable::RemapReferences(map);
    map.Remap(handle_rect_);
  }

  RectTransform* handleRect() const { return handle_rect_.get(); }
  void SetHandleRect(RectTransform* r) {
    handle_rect_ = r;
    UpdateVisuals();
  }
  Direction direction() const { return direction_; }
  void SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
  }
  // 0..1; with steps, rounded to the nearest step.
  float value() const;
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_; }
  // Out-of-range sizes are clamped, 1.5 to 1 and -0.2 to 0. The value is not passed through Set,
  // so a resize requests no onValueChanged.
  void SetSize(float s) {
    size_ = mathf::Clamp01(s);
    UpdateVisuals();
  }
  int numberOfSteps() const { return steps_; }
  // The count is stored as given, so code that reads steps_ must cope with 0, the default, and
  // with negatives. The value then goes through Set to be fitted to the new steps.
  void SetNumberOfSteps(int n) {
    steps_ = n;
    Set(value_, true);
  }
  UIEvent<float> onValueChanged;

  // A press outside the handle moves the value one page (its size) toward the pointer.
  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
  void OnEnable() override;

 private:
  void Set(float v, bool send);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
  Ref<RectTransform> handle_rect_;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0, size_ = 0.2f;
  int steps_ = 0;
  Vector2 offset_;
};

enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16
};

// Sends every event it receives to the entries of that type.
class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IEndDragHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  // Several entries may carry the same eventID. The callback receives the base event type, so a
  // listener for a pointer event has to cast down to PointerEventData to read pointer fields.
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerClick;
    UIEvent<BaseEventData*> callback;
  };
  EventTrigger() = default;
  // The entries are copied along with their callbacks, unlike Button's copy, which drops its
  // event.
  EventTrigger(const EventTrigger& o) : UIBehaviour(o), triggers(o.triggers) {}
  // Add returns a reference to an event stored in this vector. Growing the vector can move its
  // entries, so attach listeners before adding another entry and don't keep the reference.
  std::vector<Entry> triggers;
  // Adds an entry for the type and returns its event.
  UIEvent<BaseEventData*>& Add(EventTriggerType type);

  // These handlers exist even when triggers is empty, so a search for a click or drag handler can
  // settle on this object though no entry wants the event.
  void OnPointerEnter(PointerEventData& e) override { Run(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Run(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Run(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Run(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Run(EventTriggerType::PointerClick, e); }
  void OnDrag(PointerEventData& e) override { Run(EventTriggerType::Drag, e); }
  void OnDrop(PointerEventData& e) override { Run(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Run(EventTriggerType::Scroll, e); }
  void OnUpdateSelected(BaseEventData& e) override { Run(EventTriggerType::UpdateSelected, e); }
  void OnSelect(BaseEventData& e) override { Run(EventTriggerType::Select, e); }
  void OnDeselect(BaseEventData& e) override { Run(EventTriggerType::Deselect, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override { Run(EventTriggerType::InitializePotentialDrag, e); }
  void OnBeginDrag(PointerEventData& e) override { Run(EventTriggerType::BeginDrag, e); }
  void OnEndDrag(PointerEventData& e) override { Run(EventTriggerType::EndDrag, e); }
  void OnSubmit(BaseEventData& e) override { Run(EventTriggerType::Submit, e); }
  void OnCancel(BaseEventData& e) override { Run(EventTriggerType::Cancel, e); }

 private:
  void Run(EventTriggerType type, BaseEventData& e);
};

}  // namespace engine
