#include "app/play_script.h"

#include "app/story_wiring.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "client/battle/presentation/camera/in_game_common_camera.h"
#include "client/battle/rules/battle_unit.h"
#include "client/battle/sequence/in_game_character_tap.h"
#include "engine/application.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/physics.h"
#include "engine/scene.h"
#include "engine/steps.h"
#include "engine/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/execute_events.h"
#include "engine/ui/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "sdk/webview/web_view.h"

namespace ludra_app {
namespace {

// What a rich text reads on screen: its characters without its tags (a <noparse> part as it
// stands, a typed tag in it included).
std::string PlayScriptShownRichText(const engine::RichText& t) {
  const std::u16string units = engine::text_metrics::ToUtf16(t.text());
  engine::TextSettings settings;
  settings.richText = t.richText();
  settings.richTextSyntax = true;
  const engine::TextLayout layout = engine::LayoutText(units, settings);
  std::u16string shown;
  for (size_t i = 0; i < layout.units.size() && i < units.size(); ++i)
    if (layout.units[i].kind != engine::TextLayout::Kind::Tag) shown.push_back(units[i]);
  return engine::text_metrics::ToUtf8(shown);
}

// Whether a player could see it: a recycling list hides its spare cells at scale zero, and
// their objects stay active.
bool PlayScriptShownAtScale(const engine::GameObject* g) {
  const engine::Vector3 s = g->transform()->lossyScale();
  return s.x != 0 && s.y != 0;
}

engine::GameObject* PlayScriptFindShown(engine::GameObject* g, const std::string& name) {
  if (!g->activeInHierarchy()) return nullptr;
  if (g->name() == name && PlayScriptShownAtScale(g)) return g;
  for (engine::Transform* c : g->transform()->children())
    if (engine::GameObject* f = PlayScriptFindShown(c->gameObject(), name)) return f;
  return nullptr;
}

// The first active object of that name not hidden at scale zero, else the first active one.
engine::GameObject* PlayScriptFindNamed(const std::string& name) {
  engine::GameObject* g = engine::FindUiObject(name, false);
  if (!g || !g->activeInHierarchy() || PlayScriptShownAtScale(g) || name.find('/') != std::string::npos) return g;
  std::vector<engine::GameObject*> roots;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    for (engine::GameObject* r : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) roots.push_back(r);
  if (engine::Scene dd = engine::SceneManager::DontDestroyOnLoadScene(); dd.IsValid())
    for (engine::GameObject* r : dd.GetRootGameObjects()) roots.push_back(r);
  for (engine::GameObject* r : roots)
    if (engine::GameObject* shown = PlayScriptFindShown(r, name)) return shown;
  return g;
}

// An active object of that name (one shown before one hidden at scale zero), else the first
// visible text that reads so, else an active scene object of that name with a collider, else a
// battle unit's figure (3D objects, tapped through their camera).
engine::GameObject* FindTarget(const std::string& name) {
  if (engine::GameObject* g = PlayScriptFindNamed(name); g && g->activeInHierarchy()) return g;
  for (engine::Text* t : engine::FindObjectsOfType<engine::Text>())
    if (t->text() == name && engine::ReadVisibleState(t->gameObject()).visible) return t->gameObject();
  for (engine::RichText* t : engine::FindObjectsOfType<engine::RichText>())
    if (!t->text().empty() && PlayScriptShownRichText(*t) == name && engine::ReadVisibleState(t->gameObject()).visible)
      return t->gameObject();
  for (engine::Collider* c : engine::FindObjectsOfType<engine::Collider>())
    if (c->gameObject()->name() == name) return c->gameObject();
  // A battle unit's figure by the unit's id as the see lines name it ("e111"): its collider.
  for (Ludra::InGameUnitObject* marker : engine::FindObjectsOfType<Ludra::InGameUnitObject>()) {
    const auto unit = marker->Unit.lock();
    if (!unit || unit->UniqueUnitId() != name) continue;
    if (auto* c = marker->gameObject()->GetComponentInChildren<engine::Collider>()) return c->gameObject();
  }
  return nullptr;
}

// The cameras a tap on a scene object may go through, among those that render its layer: for a
// battle unit's figure the battle field's own camera first (its figures are picked through it,
// whatever other camera renders their layer); then the cameras made for a few layers (home's scene
// camera) before those that render every layer (the UI's, or a battle's camera rig that outlived
// its battle), each group from the highest depth (drawn last, on top) down.
std::vector<engine::Camera*> PlayScriptTapCameras(const engine::GameObject* g) {
  std::vector<engine::Camera*> cameras;
  const int layerBit = 1 << g->layer();
  if (g->GetComponentInParent<Ludra::InGameUnitObject>(true))
    for (Ludra::InGameCommonCameraView* rig : engine::FindObjectsOfType<Ludra::InGameCommonCameraView>())
      if (engine::Camera* cam = rig->_inGameMainCamera.get(); cam && cam->isActiveAndEnabled()) cameras.push_back(cam);
  std::vector<engine::Camera*> rest;
  for (engine::Camera* cam : engine::Camera::allCameras())
    if (cam->isActiveAndEnabled() && (cam->cullingMask & layerBit) &&
        std::find(cameras.begin(), cameras.end(), cam) == cameras.end() && std::find(rest.begin(), rest.end(), cam) == rest.end())
      rest.push_back(cam);
  std::stable_sort(rest.begin(), rest.end(), [](const engine::Camera* a, const engine::Camera* b) {
    const bool aAll = a->cullingMask == -1, bAll = b->cullingMask == -1;
    if (aAll != bAll) return !aAll;
    return a->depth > b->depth;
  });
  cameras.insert(cameras.end(), rest.begin(), rest.end());
  return cameras;
}

bool PlayScriptRayMeets(const engine::Camera* cam, const engine::Vector3& screen, const engine::GameObject* g) {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(screen), hit) || !hit.transform) return false;
  for (engine::Transform* t = hit.transform; t; t = t->parent())
    if (t->gameObject() == g) return true;
  return false;
}

bool PlayScriptInside(const engine::GameObject* g, const engine::GameObject* root) {
  for (const engine::Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

// The object a touch on `g` is handed to: its click handler up the hierarchy, else its press
// handler.
engine::GameObject* PlayScriptTouchReceiver(engine::GameObject* g) {
  if (!g) return nullptr;
  if (engine::GameObject* r = engine::execute_events::GetEventHandler<engine::IPointerClickHandler>(g)) return r;
  return engine::execute_events::GetEventHandler<engine::IPointerDownHandler>(g);
}

bool PlayScriptHasSelectable(const engine::GameObject* g) {
  if (!g) return false;
  for (const auto& c : g->components())
    if (dynamic_cast<const engine::Selectable*>(c.get())) return true;
  return false;
}

std::string PlayScriptPathOf(const engine::GameObject* g) {
  std::string path;
  for (const engine::Transform* t = g ? g->transform() : nullptr; t; t = t->parent())
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  return path.empty() ? "(none)" : path;
}

std::string PlayScriptPoint(engine::Vector2 p) {
  std::ostringstream o;
  o << "(" << p.x << ", " << p.y << ")";
  return o.str();
}

}  // namespace

// A UI object at the centre of its rectangle; an object without one at a point of its collider
// that the camera's ray meets first (its centre when nothing stands before it; else a point of a
// 5 x 5 grid over its bounds; its centre when no ray meets it), through the battle field's camera
// or else the first that renders its layer.
std::optional<TapAim> AimTap(engine::GameObject* g) {
  if (!g) return std::nullopt;
  TapAim aim;
  if (engine::InputSimulator::ScreenPointOf(g, aim.point)) return aim;
  auto* collider = g->GetComponent<engine::Collider>();
  if (!collider) return std::nullopt;
  aim.inScene = true;
  const engine::Bounds bounds = collider->bounds();
  const std::vector<engine::Camera*> cameras = PlayScriptTapCameras(g);
  for (engine::Camera* cam : cameras) {
    std::vector<engine::Vector3> points{bounds.center};
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j) {
        const float u = -0.8f + 0.4f * static_cast<float>(i), v = -0.8f + 0.4f * static_cast<float>(j);
        points.push_back({bounds.center.x + u * bounds.extents.x, bounds.center.y + v * bounds.extents.y, bounds.center.z});
      }
    for (const engine::Vector3& world : points) {
      const engine::Vector3 p = cam->WorldToScreenPoint(world);
      if (p.z <= 0 || !PlayScriptRayMeets(cam, p, g)) continue;
      aim.point = {p.x, p.y};
      return aim;
    }
  }
  // No ray meets it (an object picked otherwise than by the physics ray): its centre, as the first
  // camera in front of it sees it.
  for (engine::Camera* cam : cameras) {
    const engine::Vector3 p = cam->WorldToScreenPoint(bounds.center);
    if (p.z <= 0) continue;
    aim.point = {p.x, p.y};
    return aim;
  }
  return std::nullopt;
}

std::string TapLandsElsewhere(engine::GameObject* target, const TapAim& aim, bool onScreen) {
  if (!target) return "nothing to tap";
  const std::string name = PlayScriptPathOf(target);
  const engine::Vector2 p = aim.point;
  if (onScreen && (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(engine::Screen::width()) ||
                   p.y >= static_cast<float>(engine::Screen::height())))
    return name + " lies at " + PlayScriptPoint(p) + ", off the " + std::to_string(engine::Screen::width()) + " x " +
           std::to_string(engine::Screen::height()) + " screen";
  engine::GameObject* top = nullptr;
  for (const engine::RaycastResult& r : engine::EventSystem::Ensure()->RaycastAll(p))
    if (r.gameObject) {
      top = r.gameObject.get();
      break;
    }
  engine::GameObject* receiver = PlayScriptTouchReceiver(top);
  const std::string taken = " at " + PlayScriptPoint(p) + " goes to " + PlayScriptPathOf(receiver ? receiver : top) +
                            (receiver && receiver != top ? " (through " + PlayScriptPathOf(top) + ")" : "");
  if (aim.inScene) {
    // A figure of the scene is picked through whatever full-screen surface hands touches to the
    // scene's camera; a control over it takes the touch for itself.
    if (top && PlayScriptHasSelectable(receiver)) return "the tap on " + name + taken + ", which lies over it";
    return {};
  }
  if (!top) return "nothing takes a tap at " + PlayScriptPoint(p) + " where " + name + " is";
  // On the object or inside it; or on what holds it (a label's button) when a touch on the object
  // itself reaches the same handler.
  if (PlayScriptInside(top, target)) return {};
  if (PlayScriptInside(target, top)) return {};
  if (receiver && receiver == PlayScriptTouchReceiver(target)) return {};
  return "the tap on " + name + taken;
}

namespace {

bool TapTarget(engine::GameObject* g) {
  const std::optional<TapAim> aim = AimTap(g);
  if (!aim) return false;
  engine::InputSimulator::Tap(aim->point.x, aim->point.y);
  return true;
}

// Where a `tap` or `reach` aims on `name` once nothing only passing over it is in the way (an
// opening popup, the modal layer of a request), for up to three seconds; `problem` names what
// took the tap instead, or why there is no target.
engine::Steps PlayScriptLandingAim(std::string name, std::shared_ptr<std::optional<TapAim>> out,
                                   std::shared_ptr<std::string> problem) {
  const double until = engine::Time::realtimeSinceStartup() + 3;
  std::string taken;  // what took the tap while the target was there
  for (;;) {
    engine::GameObject* g = FindTarget(name);
    std::optional<TapAim> aim = AimTap(g);
    *problem = !g ? "nothing to tap named " + name : !aim ? name + " has no point to tap" : TapLandsElsewhere(g, *aim);
    if (g && aim && !problem->empty()) taken = *problem;
    if (!g && !taken.empty()) *problem = taken + "; then " + name + " went away";
    if (problem->empty()) {
      *out = aim;
      co_return;
    }
    if (engine::Time::realtimeSinceStartup() > until) co_return;
    co_yield nullptr;
  }
}

// The part of the screen where a scroll view shows its content: its viewport's rectangle on the
// screen, cut to the screen's bounds; empty when none of it is on the screen.
std::optional<engine::Rect> PlayScriptShownPart(engine::ScrollRect* view) {
  engine::RectTransform* port = view->viewRect();
  engine::Canvas* canvas = port ? port->gameObject()->GetComponentInParent<engine::Canvas>(true) : nullptr;
  if (!canvas) return std::nullopt;
  engine::Canvas::ForceUpdateCanvases();
  engine::Vector3 corners[4];
  port->GetWorldCorners(corners);
  engine::Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const engine::Vector3& c : corners) {
    const engine::Vector2 p = engine::RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), c);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  lo = {std::max(lo.x, 0.0f), std::max(lo.y, 0.0f)};
  hi = {std::min(hi.x, static_cast<float>(engine::Screen::width())),
        std::min(hi.y, static_cast<float>(engine::Screen::height()))};
  if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
  return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// One drag of a player's finger across a scroll view, from `from` to `to` over a third of a
// second, held still there for half a second before it lets go: the view follows the finger and
// comes to rest with it instead of flinging on.
void PlayScriptDragAcross(engine::Vector2 from, engine::Vector2 to) {
  constexpr int kMoves = 20, kStill = 30;
  engine::InputFrame f;
  engine::Touch touch;
  touch.position = touch.rawPosition = from;
  touch.phase = engine::TouchPhase::Began;
  f.touches.push_back(touch);
  engine::InputSimulator::Queue(f);
  for (int i = 1; i <= kMoves; ++i) {
    const float t = static_cast<float>(i) / kMoves;
    f.touches[0].position = f.touches[0].rawPosition = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
    f.touches[0].phase = engine::TouchPhase::Moved;
    engine::InputSimulator::Queue(f);
  }
  f.touches[0].phase = engine::TouchPhase::Stationary;
  for (int i = 0; i < kStill; ++i) engine::InputSimulator::Queue(f);
  f.touches[0].phase = engine::TouchPhase::Ended;
  engine::InputSimulator::Queue(f);
}

// Drags the scroll view `viewName` as a player does, a drag at a time, until the object
// `cellName` inside its content has its centre in the part of the view shown on the screen.
// Towards the cell while it exists; while it does not (a list that makes its cells as they come
// near), on through the content, and back the other way once an end holds it still. `problem`
// says why it did not come within the seconds (empty once it is in view).
engine::Steps PlayScriptScrollUntil(PlayAction a, std::shared_ptr<std::string> problem) {
  const double until = engine::Time::realtimeSinceStartup() + a.seconds;
  int drags = 0;
  float forward = 1;  // +1: on towards the content's end (down, or right); -1: back
  for (;;) {
    engine::GameObject* g = FindTarget(a.name);
    engine::ScrollRect* view = g ? g->GetComponentInChildren<engine::ScrollRect>() : nullptr;
    if (!view || !view->content()) {
      *problem = "no scroll view named " + a.name;
      co_return;
    }
    const std::optional<engine::Rect> shown = PlayScriptShownPart(view);
    if (!shown) {
      *problem = PlayScriptPathOf(view->gameObject()) + " shows nothing on the screen";
      co_return;
    }
    engine::GameObject* cell = PlayScriptFindNamed(a.text);
    if (cell && (!cell->activeInHierarchy() || !PlayScriptInside(cell, view->content()->gameObject()))) cell = nullptr;
    engine::Vector2 at;
    const bool placed = cell && engine::InputSimulator::ScreenPointOf(cell, at);
    if (placed && shown->Contains(at)) {
      std::cout << "play: scroll " << a.name << " (" << drags << " drags), " << a.text << " at " << PlayScriptPoint(at)
                << std::endl;
      problem->clear();
      co_return;
    }
    if (engine::Time::realtimeSinceStartup() > until) {
      *problem =
          "dragged " + a.name + " " + std::to_string(drags) + " times and " + a.text +
          (placed ? " lies at " + PlayScriptPoint(at) + ", outside the part of the view on the screen" : " did not come into it");
      co_return;
    }
    // The finger moves the content by as much as it moves: the cell towards the middle of the
    // view shown, or a stretch on through the content; at most four fifths of the view a drag.
    engine::Vector2 move = placed ? engine::Vector2{shown->center().x - at.x, shown->center().y - at.y}
                                  : engine::Vector2{-forward * shown->width, forward * shown->height};
    if (!view->horizontal()) move.x = 0;
    if (!view->vertical()) move.y = 0;
    move.x = std::clamp(move.x, -0.4f * shown->width, 0.4f * shown->width);
    move.y = std::clamp(move.y, -0.4f * shown->height, 0.4f * shown->height);
    const engine::Vector2 before = view->content()->anchoredPosition();
    const engine::Vector2 c = shown->center();
    PlayScriptDragAcross({c.x - move.x, c.y - move.y}, {c.x + move.x, c.y + move.y});
    ++drags;
    while (engine::InputSimulator::queuedFrames() > 0) co_yield nullptr;
    // Until the view has settled (an elastic end springs back).
    for (int i = 0; i < 120 && (view->isDragging() || view->velocity() != engine::Vector2{}); ++i) co_yield nullptr;
    co_yield nullptr;
    if (!placed && view->content()->anchoredPosition() == before) forward = -forward;
  }
}

// The screen point of a slider's track where it holds `value`: along the track its handle or
// fill moves in (the slider's own rectangle without them), in the middle across it. A slider of
// fractions is touched half a unit in, so that a whole number read from it is `value`.
bool SliderPointOf(engine::Slider* slider, double value, engine::Vector2& out) {
  engine::Canvas* canvas = slider->gameObject()->GetComponentInParent<engine::Canvas>(true);
  if (!canvas) return false;
  engine::RectTransform* track = nullptr;
  if (auto* h = slider->handleRect(); h && h->parent()) track = dynamic_cast<engine::RectTransform*>(h->parent());
  if (!track)
    if (auto* f = slider->fillRect(); f && f->parent()) track = dynamic_cast<engine::RectTransform*>(f->parent());
  if (!track) track = slider->gameObject()->rectTransform();
  if (!track) return false;
  const double range = slider->maxValue() - slider->minValue();
  if (range <= 0) return false;
  double aim = std::clamp(value, static_cast<double>(slider->minValue()), static_cast<double>(slider->maxValue()));
  if (!slider->wholeNumbers() && aim + 0.5 <= slider->maxValue()) aim += 0.5;
  double n = (aim - slider->minValue()) / range;
  using Direction = engine::Slider::Direction;
  const Direction d = slider->direction();
  if (d == Direction::RightToLeft || d == Direction::TopToBottom) n = 1 - n;
  engine::Canvas::ForceUpdateCanvases();
  const engine::Rect r = track->rect();
  const bool across = d == Direction::LeftToRight || d == Direction::RightToLeft;
  const float x = across ? r.position().x + static_cast<float>(n) * r.width : r.center().x;
  const float y = across ? r.center().y : r.position().y + static_cast<float>(n) * r.height;
  out = engine::RectTransformUtility::WorldToScreenPoint(canvas->eventCamera(), track->TransformPoint({x, y, 0}));
  return true;
}

void GiveUp(const PlayAction& a, const std::string& why) {
  std::cout << "play: line " << a.line << ": " << why << std::endl;
  engine::DumpUiTree(std::cout);
  engine::Application::Quit(kRanOutExitCode);
}

// A popup the script closes wherever it comes (`dismiss`): its name, its buttons (the first that
// shows is tapped: a popup of pages takes its next button until its last page brings a confirm
// button) and the line that asked for it.
struct PlayDismissal {
  std::string popup;
  std::vector<std::string> buttons;
  int line = 0;
};

std::vector<std::string> PlayDismissalButtons(const std::string& text) {
  std::vector<std::string> buttons;
  std::istringstream words(text);
  for (std::string b; words >> b;) buttons.push_back(b);
  return buttons;
}

// The first standing dismissal whose popup shows now.
std::optional<PlayDismissal> PlayScriptDueDismissal(const std::vector<PlayDismissal>& standing) {
  for (const PlayDismissal& d : standing)
    if (engine::GameObject* g = PlayScriptFindNamed(d.popup); g && g->activeInHierarchy()) return d;
  return std::nullopt;
}

// Closes a popup that has come: lets it open, then taps its button half a second apart until it
// has gone (a popup that plays its pages through takes a tap for each); `failed` when it stays.
engine::Steps PlayScriptDismiss(PlayDismissal d, std::shared_ptr<bool> failed) {
  std::cout << "play: dismiss " << d.popup << std::endl;
  for (int i = 0; i < 30; ++i) co_yield nullptr;
  const double until = engine::Time::realtimeSinceStartup() + 60;
  int taps = 0;
  for (;;) {
    engine::GameObject* popup = PlayScriptFindNamed(d.popup);
    if (!popup || !popup->activeInHierarchy()) break;
    if (engine::Time::realtimeSinceStartup() > until) {
      PlayAction at;
      at.line = d.line;
      std::string named;
      for (const std::string& b : d.buttons) named += (named.empty() ? "" : " or ") + b;
      GiveUp(at, "tapped " + named + " " + std::to_string(taps) + " times and " + d.popup + " stayed");
      *failed = true;
      co_return;
    }
    engine::GameObject* button = nullptr;
    const auto children = popup->GetComponentsInChildren<engine::Transform>();
    for (const std::string& name : d.buttons) {
      for (engine::Transform* t : children)
        if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy()) button = t->gameObject();
      if (button) break;
    }
    if (button && TapTarget(button)) ++taps;
    for (int i = 0; i < 30; ++i) co_yield nullptr;
  }
  std::cout << "play: dismissed " << d.popup << " (" << taps << " taps)" << std::endl;
}

engine::Steps RunScript(std::shared_ptr<std::vector<PlayAction>> actions, bool quitWhenDone) {
  std::vector<PlayDismissal> standing;
  auto failed = std::make_shared<bool>(false);
  for (const PlayAction& a : *actions) {
    // A standing popup that has come is closed before the next action, so that its tap lands.
    while (std::optional<PlayDismissal> due = PlayScriptDueDismissal(standing)) {
      engine::Steps dismiss = PlayScriptDismiss(*due, failed);
      co_yield dismiss;
      if (*failed) co_return;
    }
    switch (a.kind) {
      case PlayAction::Kind::Wait: {
        double until = engine::Time::realtimeSinceStartup() + a.seconds;
        while (!FindTarget(a.name)) {
          if (engine::Time::realtimeSinceStartup() > until) {
            GiveUp(a, "waited " + std::to_string(static_cast<int>(a.seconds)) + " s for " + a.name);
            co_return;
          }
          co_yield nullptr;
          // What the wait is for, once it shows, is seen before a standing dismissal takes it.
          if (FindTarget(a.name)) break;
          if (std::optional<PlayDismissal> due = PlayScriptDueDismissal(standing)) {
            engine::Steps dismiss = PlayScriptDismiss(*due, failed);
            co_yield dismiss;
            if (*failed) co_return;
          }
        }
        std::cout << "play: saw " << a.name << std::endl;
        break;
      }
      case PlayAction::Kind::Tap:
      case PlayAction::Kind::Reach: {
        // The tap must be delivered to what the line names: a tap that something else takes
        // (a control over it, a popup it was not meant to open) ends the script there.
        auto aim = std::make_shared<std::optional<TapAim>>();
        auto problem = std::make_shared<std::string>();
        // A point off the screen is refused as well: no finger reaches a list's cell below the
        // fold (a `scroll` line brings it in view first).
        engine::Steps landing = PlayScriptLandingAim(a.name, aim, problem);
        co_yield landing;
        if (!*aim) {
          GiveUp(a, *problem);
          co_return;
        }
        if (a.kind == PlayAction::Kind::Reach) {
          std::cout << "play: reach " << a.name << " at " << PlayScriptPoint((*aim)->point) << " on the "
                    << engine::Screen::width() << " x " << engine::Screen::height() << " screen" << std::endl;
          break;
        }
        engine::InputSimulator::Tap((*aim)->point.x, (*aim)->point.y);
        std::cout << "play: tap " << a.name << std::endl;
        co_yield nullptr;
        co_yield nullptr;
        break;
      }
      case PlayAction::Kind::Type: {
        engine::GameObject* g = FindTarget(a.name);
        if (!g || !engine::InputSimulator::Tap(g)) {
          GiveUp(a, "no input field named " + a.name);
          co_return;
        }
        co_yield nullptr;
        co_yield nullptr;
        engine::InputSimulator::TypeText(a.text);
        // The typed text itself stays out of the output: a script types passwords too.
        std::cout << "play: type " << a.name << " (" << a.text.size() << " bytes)" << std::endl;
        for (size_t i = 0; i <= a.text.size(); ++i) co_yield nullptr;
        break;
      }
      case PlayAction::Kind::Hold: {
        // Touch down on NAME, held still for the seconds, then up (a held button repeats).
        engine::GameObject* g = FindTarget(a.name);
        if (!g || !engine::InputSimulator::Hold(g, static_cast<float>(a.seconds))) {
          GiveUp(a, "nothing to hold named " + a.name);
          co_return;
        }
        std::cout << "play: hold " << a.name << " " << a.seconds << " s" << std::endl;
        co_yield nullptr;
        co_yield nullptr;
        break;
      }
      case PlayAction::Kind::TapUntil: {
        // A tap on NAME whenever it is there, half a second apart, until OTHER shows (a battle
        // fought by the attack button until its result leads on).
        double until = engine::Time::realtimeSinceStartup() + a.seconds;
        int taps = 0;
        while (!FindTarget(a.text)) {
          if (engine::Time::realtimeSinceStartup() > until) {
            GiveUp(a, "tapped " + a.name + " " + std::to_string(taps) + " times for " +
                          std::to_string(static_cast<int>(a.seconds)) + " s and saw no " + a.text);
            co_return;
          }
          if (engine::GameObject* g = FindTarget(a.name); g && TapTarget(g)) ++taps;
          for (int i = 0; i < 30 && !FindTarget(a.text); ++i) co_yield nullptr;
          if (FindTarget(a.text)) break;
          if (std::optional<PlayDismissal> due = PlayScriptDueDismissal(standing)) {
            engine::Steps dismiss = PlayScriptDismiss(*due, failed);
            co_yield dismiss;
            if (*failed) co_return;
          }
        }
        std::cout << "play: tapped " << a.name << " " << taps << " times, saw " << a.text << std::endl;
        break;
      }
      case PlayAction::Kind::ScrollUntil: {
        auto problem = std::make_shared<std::string>();
        engine::Steps scroll = PlayScriptScrollUntil(a, problem);
        co_yield scroll;
        if (!problem->empty()) {
          GiveUp(a, *problem);
          co_return;
        }
        break;
      }
      case PlayAction::Kind::Slide: {
        engine::GameObject* g = FindTarget(a.name);
        auto* slider = g ? g->GetComponent<engine::Slider>() : nullptr;
        engine::Vector2 p;
        if (!slider || !SliderPointOf(slider, a.value, p)) {
          GiveUp(a, "no slider named " + a.name);
          co_return;
        }
        engine::InputSimulator::Tap(p.x, p.y);
        co_yield nullptr;
        co_yield nullptr;
        std::cout << "play: slide " << a.name << " " << a.value << " (now " << slider->value() << ")" << std::endl;
        break;
      }
      case PlayAction::Kind::WebLink: {
        // The page may still be loading: its link is waited for (30 s).
        const double until = engine::Time::realtimeSinceStartup() + a.seconds;
        while (!sdk::webview::WebView::TapLink(a.name)) {
          if (engine::Time::realtimeSinceStartup() > until) {
            GiveUp(a, "no web page link reads " + a.name);
            co_return;
          }
          co_yield nullptr;
        }
        std::cout << "play: weblink " << a.name << std::endl;
        co_yield nullptr;
        co_yield nullptr;
        break;
      }
      case PlayAction::Kind::Back:
        engine::InputSimulator::PressBack();
        std::cout << "play: back" << std::endl;
        co_yield nullptr;
        co_yield nullptr;
        break;
      case PlayAction::Kind::Close: {
        // A popup that shows on some runs only (the notice page of the day): closed when it
        // comes, else the script goes on once the seconds have passed.
        double until = engine::Time::realtimeSinceStartup() + a.seconds;
        engine::GameObject* popup = nullptr;
        while (!(popup = FindTarget(a.name)) && engine::Time::realtimeSinceStartup() <= until) co_yield nullptr;
        if (!popup) {
          std::cout << "play: no " << a.name << " to close" << std::endl;
          break;
        }
        // Let it open before its button is tapped.
        for (int i = 0; i < 30; ++i) co_yield nullptr;
        engine::GameObject* button = nullptr;
        if (engine::GameObject* shown = FindTarget(a.name))
          for (engine::Transform* t : shown->GetComponentsInChildren<engine::Transform>())
            if (t->gameObject()->name() == a.text && t->gameObject()->activeInHierarchy()) button = t->gameObject();
        if (!button || !TapTarget(button)) {
          GiveUp(a, "no " + a.text + " on " + a.name);
          co_return;
        }
        std::cout << "play: close " << a.name << std::endl;
        for (int i = 0; i < 30; ++i) co_yield nullptr;
        break;
      }
      case PlayAction::Kind::Frames:
        for (int i = 0; i < a.frames; ++i) {
          co_yield nullptr;
          if (std::optional<PlayDismissal> due = PlayScriptDueDismissal(standing)) {
            engine::Steps dismiss = PlayScriptDismiss(*due, failed);
            co_yield dismiss;
            if (*failed) co_return;
          }
        }
        break;
      case PlayAction::Kind::Dismiss: standing.push_back({a.name, PlayDismissalButtons(a.text), a.line}); break;
      case PlayAction::Kind::Story:
        std::cout << "play: story " << a.name << (a.text.empty() ? "" : " " + a.text) << std::endl;
        StartStory(a.name, a.text, a.episode);
        co_yield nullptr;
        break;
    }
  }
  std::cout << "play: done" << std::endl;
  if (quitWhenDone) engine::Application::Quit(0);
}

}  // namespace

namespace {
// The longest wait or hold a script may ask for (a day), and the most frames it may count on.
constexpr double kPlayMaxSeconds = 86400;
constexpr int kPlayMaxFrames = 10'000'000;

// A number of seconds written as the whole word: finite, above 0 and at most a day; none else
// ("nan", "1e18", "2x").
std::optional<double> PlaySecondsWord(const std::string& word) {
  char* end = nullptr;
  const double seconds = std::strtod(word.c_str(), &end);
  if (word.empty() || !end || *end || !std::isfinite(seconds) || seconds <= 0 || seconds > kPlayMaxSeconds) return std::nullopt;
  return seconds;
}
// Whether the word is written as a number at all (then it must be a good one).
bool PlayLooksLikeNumber(const std::string& word) {
  char* end = nullptr;
  std::strtod(word.c_str(), &end);
  return !word.empty() && end && !*end;
}
}  // namespace

std::optional<std::vector<PlayAction>> ParsePlayScript(const std::string& text, std::string& error) {
  std::vector<PlayAction> out;
  // A byte-order mark some editors put at the start is no part of the first line.
  const std::string script = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
  std::istringstream in(script);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    PlayAction a;
    a.line = number;
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(number) + ": " + why;
      return std::nullopt;
    };
    if (verb == "wait") {
      // A name may hold blanks (a visible text); a last word that is a number is the seconds.
      a.kind = PlayAction::Kind::Wait;
      std::vector<std::string> parts;
      for (std::string w; words >> w;) parts.push_back(w);
      if (parts.empty()) return fail("wait needs a name");
      if (parts.size() > 1 && PlayLooksLikeNumber(parts.back())) {
        const std::optional<double> seconds = PlaySecondsWord(parts.back());
        if (!seconds) return fail("wait takes a number of seconds above 0 and up to a day");
        a.seconds = *seconds;
        parts.pop_back();
      }
      for (size_t i = 0; i < parts.size(); ++i) a.name += (i ? " " : "") + parts[i];
    } else if (verb == "tap") {
      // The rest of the line: a visible text may hold blanks.
      a.kind = PlayAction::Kind::Tap;
      std::getline(words >> std::ws, a.name);
      while (!a.name.empty() && (a.name.back() == ' ' || a.name.back() == '\t')) a.name.pop_back();
      if (a.name.empty()) return fail("tap needs a name");
    } else if (verb == "reach") {
      a.kind = PlayAction::Kind::Reach;
      std::getline(words >> std::ws, a.name);
      while (!a.name.empty() && (a.name.back() == ' ' || a.name.back() == '\t')) a.name.pop_back();
      if (a.name.empty()) return fail("reach needs a name");
    } else if (verb == "type") {
      a.kind = PlayAction::Kind::Type;
      if (!(words >> a.name)) return fail("type needs a name and a text");
      std::getline(words >> std::ws, a.text);
      if (a.text.empty()) return fail("type needs a text");
    } else if (verb == "taps") {
      a.kind = PlayAction::Kind::TapUntil;
      std::string until;
      if (!(words >> a.name >> until) || until != "until") return fail("taps needs NAME until OTHER");
      // OTHER may hold blanks (a visible text); a last word that is a number is the seconds.
      std::vector<std::string> parts;
      for (std::string w; words >> w;) parts.push_back(w);
      if (parts.empty()) return fail("taps needs NAME until OTHER");
      if (parts.size() > 1 && PlayLooksLikeNumber(parts.back())) {
        const std::optional<double> seconds = PlaySecondsWord(parts.back());
        if (!seconds) return fail("taps takes a number of seconds above 0 and up to a day");
        a.seconds = *seconds;
        parts.pop_back();
      }
      for (size_t i = 0; i < parts.size(); ++i) a.text += (i ? " " : "") + parts[i];
    } else if (verb == "scroll") {
      a.kind = PlayAction::Kind::ScrollUntil;
      std::string until;
      if (!(words >> a.name >> until) || until != "until" || !(words >> a.text)) return fail("scroll needs VIEW until CELL");
      if (std::string word; words >> word) {
        const std::optional<double> seconds = PlaySecondsWord(word);
        if (!seconds) return fail("scroll takes a number of seconds above 0 and up to a day");
        a.seconds = *seconds;
      }
      if (std::string more; words >> more) return fail("scroll takes VIEW until CELL and a number of seconds");
    } else if (verb == "hold") {
      a.kind = PlayAction::Kind::Hold;
      std::string word;
      if (!(words >> a.name >> word)) return fail("hold needs NAME SECONDS");
      const std::optional<double> seconds = PlaySecondsWord(word);
      if (!seconds) return fail("hold takes a number of seconds above 0 and up to a day");
      a.seconds = *seconds;
    } else if (verb == "slide") {
      a.kind = PlayAction::Kind::Slide;
      if (!(words >> a.name >> a.value)) return fail("slide needs NAME VALUE");
    } else if (verb == "weblink") {
      a.kind = PlayAction::Kind::WebLink;
      std::getline(words >> std::ws, a.name);
      while (!a.name.empty() && (a.name.back() == ' ' || a.name.back() == '\t')) a.name.pop_back();
      if (a.name.empty()) return fail("weblink needs a link text");
    } else if (verb == "close") {
      a.kind = PlayAction::Kind::Close;
      a.seconds = 5;
      if (!(words >> a.name)) return fail("close needs a popup name");
      a.text = "CloseButton";
      if (std::string word; words >> word) {
        const std::optional<double> seconds = PlaySecondsWord(word);
        if (!seconds) return fail("close takes a number of seconds above 0 and up to a day before a button");
        a.seconds = *seconds;
        if (std::string button; words >> button) a.text = button;  // when not its "CloseButton"
      }
    } else if (verb == "dismiss") {
      a.kind = PlayAction::Kind::Dismiss;
      if (!(words >> a.name)) return fail("dismiss needs a popup name");
      // Its buttons, in the order they are tried; "CloseButton" unless named.
      for (std::string button; words >> button;) a.text += (a.text.empty() ? "" : " ") + button;
      if (a.text.empty()) a.text = "CloseButton";
    } else if (verb == "back") {
      a.kind = PlayAction::Kind::Back;
    } else if (verb == "story") {
      a.kind = PlayAction::Kind::Story;
      if (!(words >> a.name)) return fail("story needs a scenario name");
      // The block to start at and the main episode whose titles the scene shows, when given.
      for (std::string word; words >> word;) {
        if (word.rfind("episode=", 0) == 0) {
          const std::string id = word.substr(8);
          if (id.empty() || id.find_first_not_of("0123456789") != std::string::npos || id.size() > 9)
            return fail("story episode= needs a whole number");
          a.episode = std::stoi(id);
        } else if (a.text.empty()) {
          a.text = word;
        } else {
          return fail("story takes a scenario name, a block and an episode=");
        }
      }
    } else if (verb == "frames") {
      a.kind = PlayAction::Kind::Frames;
      std::string word;
      words >> word;
      if (word.empty() || word.size() > 8 || word.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(word) > kPlayMaxFrames)
        return fail("frames needs a whole number of frames up to " + std::to_string(kPlayMaxFrames));
      a.frames = std::stoi(word);
    } else {
      return fail("unknown action " + verb);
    }
    out.push_back(std::move(a));
  }
  return out;
}

void StartPlayScript(std::vector<PlayAction> actions, bool quitWhenDone) {
  // The script runs inside the engine's own frames: its input waits for the next ones rather
  // than running frames of its own.
  engine::InputSimulator::SetAutoRun(false);
  engine::Engine::Current().StartDetached(RunScript(std::make_shared<std::vector<PlayAction>>(std::move(actions)), quitWhenDone));
}

void InstallPlayScript(std::vector<PlayAction> actions, bool quitWhenDone) {
  auto shared = std::make_shared<std::vector<PlayAction>>(std::move(actions));
  engine::Engine::AddAfterSceneLoadHook([shared, quitWhenDone] { StartPlayScript(*shared, quitWhenDone); });
}

}  // namespace ludra_app
