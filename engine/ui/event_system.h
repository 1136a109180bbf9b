#pragma once
// Pointer events: the event system finds what lies under each pointer (the raycasters of the
// canvases), sends enter/exit, down/up/click, drag and scroll events to the handlers there,
// and keeps the selected object.
//
// Order of hits: between different raycasters, one seen through a camera of higher depth
// first, overlay canvases above camera canvases; then the higher sorting layer, then the
// higher sorting order, then (in the same root canvas) the one later in the hierarchy, which
// is drawn on top; then the nearer one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/transform.h"
#include "engine/math.h"
#include "engine/camera/camera.h"
#include "engine/ui/graphic.h"

namespace engine {

class EventSystem;
class BaseRaycaster;

struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<BaseRaycaster> module;
  float distance = 0;
  float index = 0;
  int depth = 0;
  int sortingLayer = 0;  // the layer's value (its place in the list of layers)
  int sortingOrder = 0;
  Vector3 worldPosition;
  Vector3 worldNormal;
  Vector2 screenPosition;
  // What the ordering of hits from different raycasters reads.
  const Canvas* rootCanvas = nullptr;
  bool hasCamera = false;
  float cameraDepth = 0;
  int sortOrderPriority = INT32_MIN;
  int renderOrderPriority = INT32_MIN;
  bool isValid() const { return gameObject.alive() && module.alive(); }
  void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
 public:
  explicit BaseEventData(EventSystem* es = nullptr) : eventSystem(es) {}
  virtual ~BaseEventData() = default;
  EventSystem* eventSystem;
  bool used = false;
  void Use() { used = true; }
  void Reset() { used = false; }
  GameObject* selectedObject() const;
};

class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  using BaseEventData::BaseEventData;

  Ref<GameObject> pointerEnter;
  Ref<GameObject> lastPress;
  Ref<GameObject> rawPointerPress;
  Ref<GameObject> pointerDrag;
  Ref<GameObject> pointerClick;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Ref<GameObject>> hovered;
  bool eligibleForClick = false;
  int pointerId = -1;  // touches: the finger id; mouse: -1 left, -2 right, -3 middle
  Vector2 position;
  Vector2 delta;
  Vector2 pressPosition;
  float clickTime = 0;  // unscaled time of the last click
  int clickCount = 0;
  Vector2 scrollDelta;
  bool useDragThreshold = true;
  bool dragging = false;
  InputButton button = InputButton::Left;

  GameObject* pointerPress() const { return pointer_press_.get(); }
  void SetPointerPress(GameObject* g);
  const Camera* enterEventCamera() const;
  const Camera* pressEventCamera() const;
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
  bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }

 private:
  Ref<GameObject> pointer_press_;
};

// Handlers: a component that implements one receives that event when it is enabled (and, for
// behaviours, active and enabled).
class IEventSystemHandler {
 public:
  virtual ~IEventSystemHandler() = default;
};
class IPointerEnterHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDrop(PointerEventData& e) = 0;
};
class IScrollHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnScroll(PointerEventData& e) = 0;
};
class IUpdateSelectedHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnUpdateSelected(BaseEventData& e) = 0;
};
class ISelectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnDeselect(BaseEventData& e) = 0;
};
class ISubmitHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnSubmit(BaseEventData& e) = 0;
};
class ICancelHandler : public virtual IEventSystemHandler {
 public:
  virtual void OnCancel(BaseEventData& e) = 0;
};

class BaseRaycaster : public UIBehaviour {
 public:
  BaseRaycaster() = default;
  BaseRaycaster(const BaseRaycaster& o) : UIBehaviour(o) {}
  ~BaseRaycaster() override;
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  virtual Camera* eventCamera() const = 0;
  virtual int sortOrderPriority() const { return INT32_MIN; }
  virtual int renderOrderPriority() const { return INT32_MIN; }
  void OnEnable() override;
  void OnDisable() override;
};

class GraphicRaycaster : public BaseRaycaster {
 public:
  GraphicRaycaster() = default;
  GraphicRaycaster(const GraphicRaycaster& o) : BaseRaycaster(o), ignoreReversedGraphics(o.ignoreReversedGraphics) {}
  bool ignoreReversedGraphics = true;
  Canvas* canvas() const {
    if (!canvas_) canvas_ = GetComponent<Canvas>();
    return canvas_.get();
  }
  // Every graphic of this canvas (nested canvases excluded) that is active, enabled, a raycast
  // target, contains the point and passes its raycast filters; topmost first.
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  int sortOrderPriority() const override;
  int renderOrderPriority() const override;

 private:
  mutable Ref<Canvas> canvas_;
};

class EventSystem : public UIBehaviour {
 public:
  EventSystem() = default;
  EventSystem(const EventSystem& o) : UIBehaviour(o), pixelDragThreshold(o.pixelDragThreshold) {}
  ~EventSystem() override;

  // The event system in use (the last one enabled), or null.
  static EventSystem* current();
  // The current event system, made (on an object "EventSystem") when there is none.
  static EventSystem* Ensure();

  int pixelDragThreshold = 10;
  bool sendNavigationEvents = true;
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  GameObject* firstSelectedGameObject = nullptr;
  void SetSelectedGameObject(GameObject* selected);
  void SetSelectedGameObject(GameObject* selected, BaseEventData& data);
  bool alreadySelecting() const { return selecting_; }

  // Every hit under the pointer's position, topmost first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  // Whether a pointer (a finger id, or -1 for the mouse) is over a UI object now.
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // The pointer data of a pointer in progress (null when it is not down or hovering).
  const PointerEventData* GetPointerData(int pointerId) const;

  // Reads the frame's input and sends the events (the engine's input phase calls it).
  void Process();

  void OnEnable() override;
  void OnDisable() override;

  static bool RaycastComparer(const RaycastResult& a, const RaycastResult& b);

 private:
  PointerEventData& GetPointer(int id, bool& created);
  void ProcessPress(PointerEventData& p, bool pressed, bool released);
  void ProcessMove(PointerEventData& p);
  void ProcessDrag(PointerEventData& p);
  void HandleEnterExit(PointerEventData& p, GameObject* newEnter);
  void DeselectIfSelectionChanged(GameObject* overGo, BaseEventData& data);
  RaycastResult FirstHit(PointerEventData& p);
  void ProcessTouches();
  void ProcessMouse();
  void SendUpdateSelected();
  std::vector<std::unique_ptr<PointerEventData>> pointers_;
  Ref<GameObject> selected_;
  bool selecting_ = false;
  std::vector<RaycastResult> scratch_;
  // Click history of lifted fingers, so that a second tap can count as a double click.
  struct ClickMemory {
    int id;
    Ref<GameObject> lastPress;
    float clickTime;
    int clickCount;
  };
  std::vector<ClickMemory> click_memory_;
};

}  // namespace engine
