/*
 * Declares the drag and flick detectors, the flick button and the icon scrollbar with its page
 * icons. The gesture classes keep a little state between drag events and report through listeners
 * that may be left unset. The scrollbar owns the icons it copies from a template and tells each
 * one whether it is lit. Its clones, like those of the button, start with fresh runtime state and
 * only the configured fields copied.
 */
#pragma once
// Pointer gestures on UI elements: drag start/move/end with screen positions, quick flicks in
// four directions, and a selectable that reports a flick direction when a drag begins; and the
// icon scrollbar, a scrollbar shown as a row of page icons with one lit.
#include <cstdint>
#include <functional>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"

namespace Ludra {

// None marks a drag that didn't qualify as a flick; FlickDirectionOf doesn't return it.
enum class MoveDirection : int32_t { Left = 0, Up = 1, Right = 2, Down = 3, None = 4 };

// The direction of a movement delta: 45-135 degrees up, 135-225 left, 225-275 down, else right.
MoveDirection FlickDirectionOf(engine::Vector2 delta);

class DragImageDetector : public Zel::Common::MonoBase,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  engine::Vector2 BeginPosition() const { return _beginPosition; }
  bool IsDragging() const { return isDragging_; }
  // The first two receive the pointer position, the last one the offset from where the drag began.
  std::function<void(engine::Vector2)> OnBeginDragListener, OnDraggingListener, OnEndDragListener;

 private:
  engine::Vector2 _beginPosition;
  bool isDragging_ = false;
};

class FlickImageDetector : public Zel::Common::MonoBase,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  // Least length of the delta at drag start, in the units of the pointer event.
  static constexpr float FlickDistance = 10;
  // Seconds from drag start within which the release must come.
  static constexpr float FlickEffectivenessTime = 0.2f;
  void OnBeginDrag(engine::PointerEventData& e) override;
  // Movement after the start doesn't matter: the direction is fixed in OnBeginDrag and the time is
  // counted in Update.
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData& e) override;
  void Update() override;
  std::function<void(MoveDirection)> OnFlickListener;

 private:
  float _flickUpdateTime = 0;
  // True while the time window is open. It can outlast a release, so OnEndDrag also checks the
  // direction, which each drag start resets.
  bool _isFlick = false;
  MoveDirection _FlickDirection = MoveDirection::None;
};

class LudraFlickButton : public engine::Selectable {
 public:
  LudraFlickButton() = default;
  // Flick listeners aren't copied, so code that wants a clone's flicks has to subscribe to the
  // clone.
  LudraFlickButton(const LudraFlickButton& o) : engine::Selectable(o), _flickDistance(o._flickDistance), _trigger(o._trigger) {}
  void RemapReferences(const engine::CloneMap& map) override {
    engine::Selectable::RemapReferences(map);
    map.Remap(_trigger);
  }
  void Awake() override;
  // An empty function is accepted and skipped when the flick is reported.
  void AddFlickListener(std::function<void(MoveDirection)> action) {
    OnFlickedListener.AddListener([action](MoveDirection d) {
      if (action) action(d);
    });
  }
  float _flickDistance = 10;
  engine::Ref<engine::EventTrigger> _trigger;
  engine::UIEvent<MoveDirection> OnFlickedListener;

 private:
  void CheckFlick(engine::BaseEventData* e);
};

}  // namespace Ludra

namespace Zel::UI::UIBar {

// A page icon with a lit and an unlit container, exactly one of which is shown after a state
// change. Both must be set; otherwise ChangeIconState does nothing and isIconActive keeps its old
// value.
class Zel_IconPagerObjectBase : public engine::MonoBehaviour {
 public:
  Zel_IconPagerObjectBase() = default;
  Zel_IconPagerObjectBase(const Zel_IconPagerObjectBase& o)
      : engine::MonoBehaviour(o), onContainer(o.onContainer), offContainer(o.offContainer), isIconActive(o.isIconActive) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(onContainer);
    map.Remap(offContainer);
  }
  virtual bool Valid() const { return onContainer && offContainer; }
  virtual bool IsInitialized() const { return true; }
  virtual void ChangeIconState(bool isActive) {
    if (!Valid()) return;
    onContainer->gameObject()->SetActive(isActive);
    offContainer->gameObject()->SetActive(!isActive);
    isIconActive = isActive;
  }
  engine::Ref<engine::RectTransform> onContainer, offContainer;
  bool isIconActive = true;
};
class Zel_IconPagerObject : public Zel_IconPagerObjectBase {};

class Zel_IconScrollbarBase : public engine::Scrollbar {
 public:
  Zel_IconScrollbarBase() = default;
  // The icon list starts empty and lastCalcAreaSize at -1, so a clone doesn't hold the original's
  // icons or destroy them when it rebuilds.
  Zel_IconScrollbarBase(const Zel_IconScrollbarBase& o)
      : engine::Scrollbar(o), areaRect(o.areaRect), iconPagerObject(o.iconPagerObject), IconCountMax(o.IconCountMax),
        AutoDistance(o.AutoDistance) {}
  void RemapReferences(const engine::CloneMap& map) override {
    engine::Scrollbar::RemapReferences(map);
    map.Remap(areaRect);
    map.Remap(iconPagerObject);
  }
  void Awake() override;
  void Update() override;
  // In play mode Update calls this again with IconCountMax, so another count passed in directly
  // lasts only until then. Change IconCountMax to keep it.
  void SetUp(int32_t maxIconCount, bool autoDistance);
  virtual void CalclatePagerObjectPosition(Zel_IconPagerObjectBase* icon, float areaSize, int32_t index);
  virtual void RefleshView();
  // Any integer is accepted and wrapped into the icon range; without icons nothing happens.
  virtual void SetIndex(int32_t index);
  virtual bool Valid() const { return iconPagerObject && areaRect; }
  const std::vector<engine::Ref<Zel_IconPagerObjectBase>>& Icons() const { return copyiedIconPagerObject; }

  engine::Ref<engine::RectTransform> areaRect;
  engine::Ref<Zel_IconPagerObjectBase> iconPagerObject;
  // Read every frame in play mode, so a change rebuilds the icons at the next Update. Negative
  // values count as 0.
  int32_t IconCountMax = 3;
  bool AutoDistance = false;
  // Area length at the last layout, or -1 to force the next one.
  float lastCalcAreaSize = -1;

 private:
  void Layout(bool autoDistance);
  // Copies made by SetUp, in page order. Entries can be empty if an icon was destroyed elsewhere,
  // so each use checks them.
  std::vector<engine::Ref<Zel_IconPagerObjectBase>> copyiedIconPagerObject;
};
class Zel_IconScrollbar : public Zel_IconScrollbarBase {};

}  // namespace Zel::UI::UIBar

namespace Ludra {
class LudraIconScrollbar : public Zel::UI::UIBar::Zel_IconScrollbar {};
class LudraIconPagerObject : public Zel::UI::UIBar::Zel_IconPagerObject {};
}  // namespace Ludra
