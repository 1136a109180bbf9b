#pragma once
// Builders shared by the UI layer's tests.
#include <string>

#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/selectable.h"

namespace engine::testing {

// A root overlay canvas with a raycaster (a 1920 x 1080 screen: world units are pixels and the
// canvas's centre is the screen's centre (960, 540)).
inline Canvas* MakeCanvas(const std::string& name, const std::string& layer = "Default", int order = 0,
                          Transform* parent = nullptr) {
  GameObject* g = GameObject::CreateUI(name, parent);
  auto* c = g->AddComponent<Canvas>();
  c->SetSortingLayerName(layer);
  c->SetSortingOrder(order);
  if (parent) c->SetOverrideSorting(true);
  g->AddComponent<GraphicRaycaster>();
  if (parent) RectTransformUtility::StretchToParent(g->rectTransform());
  return c;
}

// A root canvas as a screen's: a camera canvas with a raycaster (no camera: screen pixels), which
// sorts below the popups' canvases as the game's screens do (an overlay canvas lies over them).
inline Canvas* MakeScreenCanvas(const std::string& name) {
  Canvas* c = MakeCanvas(name);
  c->SetRenderMode(RenderMode::ScreenSpaceCamera);
  return c;
}

// A rectangle under `parent`, centred at `pos` (relative to the parent's centre).
inline GameObject* MakeRect(const std::string& name, Transform* parent, Vector2 pos = {}, Vector2 size = {100, 100}) {
  GameObject* g = GameObject::CreateUI(name, parent);
  g->rectTransform()->SetSizeDelta(size);
  g->rectTransform()->SetAnchoredPosition(pos);
  return g;
}

inline Image* MakeImage(const std::string& name, Transform* parent, Vector2 pos = {}, Vector2 size = {100, 100}) {
  return MakeRect(name, parent, pos, size)->AddComponent<Image>();
}

template <class T = Button>
T* MakeButton(const std::string& name, Transform* parent, Vector2 pos = {}, Vector2 size = {100, 100}) {
  Image* im = MakeImage(name, parent, pos, size);
  return im->gameObject()->AddComponent<T>();
}

// Screen point of a position relative to the centre of a 1920 x 1080 screen.
inline Vector2 Screen(Vector2 rel) { return {960 + rel.x, 540 + rel.y}; }

}  // namespace engine::testing
