/*
 * Turns a queue of simulated device frames into the input state that game code polls.
 * InputSimulator calls build InputFrame values and append them to the queue; BeginInputFrame takes
 * one per call into `current` and moves the frame before it to `previous`. The Input queries read
 * that pair, and their Down and Up forms compare its two halves. With auto-run on, each gesture
 * ends in Done(), which runs engine frames until the queue is drained. All of this shares the one
 * InputState held by ui::State().
 */
#include "engine/ui/input.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
ui::InputState& In() { return *ui::State().input; }
}  // namespace

namespace ui {
void ApplyHeldNames(InputState& s);  // input_devices.cpp

void BeginInputFrame() {
  InputState& s = In();
  // Has to happen before `current` is replaced: the Down and Up queries find an edge by comparing
  // these two frames.
  s.previous = s.current;
  // `head` is the next unread frame, so reading never shifts the vector. Clearing it once
  // everything is read keeps queue.empty() equal to "nothing pending", which BaseFrame relies on.
  if (s.head < s.queue.size()) {
    s.current = s.queue[s.head++];
    if (s.head == s.queue.size()) {
      s.queue.clear();
      s.head = 0;
    }
  } else {
    // Nothing queued: the device is idle; the mouse stays where it was, held keys stay held.
    InputFrame idle;
    // What is not copied here (touches, scroll, text, named values) lasts for one frame only.
    idle.mousePosition = s.current.mousePosition;
    idle.mouseButtons = s.current.mouseButtons;
    idle.keysHeld = s.current.keysHeld;
    s.current = idle;
  }
  ApplyHeldNames(s);
  // Deltas of touches against the previous frame.
  for (Touch& t : s.current.touches) {
    // Overwrites whatever the queued touch carried. A Began touch keeps a zero delta even if the
    // last frame has the same finger: two taps in a row both use finger 0, and the second must not
    // read as a jump from the first.
    t.deltaPosition = {};
    t.rawPosition = t.position;
    for (const Touch& p : s.previous.touches)
      if (p.fingerId == t.fingerId && t.phase != TouchPhase::Began) t.deltaPosition = t.position - p.position;
    t.deltaTime = Engine::Exists() ? static_cast<float>(In().frame_delta) : 0.0f;
  }
  // With multi-touch off only the first touch in the list survives, so a Pinch arrives as finger 0
  // alone.
  if (!s.multi_touch && s.current.touches.size() > 1) s.current.touches.resize(1);
}
}  // namespace ui

int Input::touchCount() { return static_cast<int>(In().current.touches.size()); }
Touch Input::GetTouch(int index) {
  auto& t = In().current.touches;
  if (index < 0 || index >= static_cast<int>(t.size())) throw std::out_of_range("Input::GetTouch: index out of bounds");
  return t[static_cast<size_t>(index)];
}
std::vector<Touch> Input::touches() { return In().current.touches; }
bool Input::multiTouchEnabled() { return In().multi_touch; }
void Input::SetMultiTouchEnabled(bool v) { In().multi_touch = v; }

Vector3 Input::mousePosition() { return {In().current.mousePosition.x, In().current.mousePosition.y, 0}; }
Vector2 Input::mouseScrollDelta() { return In().current.scrollDelta; }
// One bit per button: mouseButtons 5 means buttons 0 and 2 are held. The range check comes first,
// so a negative index is never used as a shift count.
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && (In().current.mouseButtons >> b & 1); }
bool Input::GetMouseButtonDown(int b) {
  return b >= 0 && b < 3 && (In().current.mouseButtons >> b & 1) && !(In().previous.mouseButtons >> b & 1);
}
bool Input::GetMouseButtonUp(int b) {
  return b >= 0 && b < 3 && !(In().current.mouseButtons >> b & 1) && (In().previous.mouseButtons >> b & 1);
}

bool Input::GetKey(KeyCode k) {
  // Mouse codes are consecutive, so the offset from Mouse0 is the button index: Mouse1 gives 324 -
  // 323 = 1. They are looked up in mouseButtons, not in keysHeld.
  if (k >= KeyCode::Mouse0 && k <= KeyCode::Mouse2)
    return GetMouseButton(static_cast<int>(k) - static_cast<int>(KeyCode::Mouse0));
  return In().current.keysHeld.count(k) != 0;
}
bool Input::GetKeyDown(KeyCode k) {
  if (k >= KeyCode::Mouse0 && k <= KeyCode::Mouse2)
    return GetMouseButtonDown(static_cast<int>(k) - static_cast<int>(KeyCode::Mouse0));
  return In().current.keysHeld.count(k) != 0 && In().previous.keysHeld.count(k) == 0;
}
bool Input::GetKeyUp(KeyCode k) {
  if (k >= KeyCode::Mouse0 && k <= KeyCode::Mouse2)
    return GetMouseButtonUp(static_cast<int>(k) - static_cast<int>(KeyCode::Mouse0));
  return In().current.keysHeld.count(k) == 0 && In().previous.keysHeld.count(k) != 0;
}
bool Input::anyKey() { return !In().current.keysHeld.empty() || In().current.mouseButtons != 0; }
bool Input::anyKeyDown() {
  for (KeyCode k : In().current.keysHeld)
    if (!In().previous.keysHeld.count(k)) return true;
  // Keeps only the bits that are newly set: current 3 and previous 1 give 3 & ~1 = 2, so button 1
  // went down.
  return (In().current.mouseButtons & ~In().previous.mouseButtons) != 0;
}
const std::string& Input::inputString() { return In().current.text; }

// ----------------------------------------------------------------------------- InputSimulator

void InputSimulator::SetAutoRun(bool v) { In().auto_run = v; }
bool InputSimulator::autoRun() { return In().auto_run; }
// Zero or negative steps fall back to 1/60, because FramesFor divides by this value.
void InputSimulator::SetFrameDelta(double dt) { In().frame_delta = dt > 0 ? dt : 1.0 / 60.0; }
double InputSimulator::frameDelta() { return In().frame_delta; }

void InputSimulator::Queue(const InputFrame& f) {
  EventSystem::Ensure();
  In().queue.push_back(f);
}

size_t InputSimulator::queuedFrames() { return In().queue.size() - In().head; }

void InputSimulator::Flush() {
  if (!Engine::Exists()) return;
  if (ui::State().in_frame) {
    // Inside a frame the queued input waits for the engine's next frames.
    Debug::LogWarning("InputSimulator: frames cannot run from inside a frame; the input stays queued");
    return;
  }
  // One more frame after the last queued one, so that what the last frame set off (a click's
  // listeners, a release) has run through a whole frame.
  int guard = 100000;
  while (queuedFrames() > 0 && guard-- > 0) Engine::Current().RunFrame(In().frame_delta);
  // Runs even when the queue was empty to begin with, so a Flush that gets this far advances the
  // engine by at least one frame.
  Engine::Current().RunFrame(In().frame_delta);
}

namespace {
void Done() {
  if (In().auto_run) InputSimulator::Flush();
}
// Frames needed to cover a duration, rounded up and never below 1: 0.5 s at 1/60 s gives 30, and 0
// s still gives 1.
int FramesFor(float seconds) {
  double dt = In().frame_delta;
  // A tolerance keeps 20/60 s at 1/60 s per frame at 20 frames, not 21.
  return std::max(1, static_cast<int>(std::ceil(seconds / dt - 1e-4)));
}
// A frame with nothing pressed, its mouse where the last queued frame leaves it. Queuing a plain
// base frame after a press is therefore what releases the key or button.
InputFrame BaseFrame() {
  InputFrame f;
  f.mousePosition = In().queue.empty() ? In().current.mousePosition : In().queue.back().mousePosition;
  return f;
}
Touch MakeTouch(int finger, Vector2 p, TouchPhase phase) {
  Touch t;
  t.fingerId = finger;
  t.position = p;
  t.phase = phase;
  return t;
}
}  // namespace

// Updates the canvases before reading the rectangle, then takes its centre from local to world to
// screen space. `out` is left untouched when the result is false.
bool InputSimulator::ScreenPointOf(const GameObject* obj, Vector2& out) {
  if (!obj || !obj->rectTransform()) return false;
  Canvas* c = obj->GetComponentInParent<Canvas>(true);
  if (!c) return false;
  Canvas::ForceUpdateCanvases();
  RectTransform* rt = obj->rectTransform();
  Rect r = rt->rect();
  Vector3 world = rt->TransformPoint({r.center().x, r.center().y, 0});
  out = RectTransformUtility::WorldToScreenPoint(c->eventCamera(), world);
  return true;
}

bool InputSimulator::Tap(const GameObject* obj) {
  Vector2 p;
  if (!ScreenPointOf(obj, p)) return false;
  Tap(p.x, p.y);
  return true;
}

void InputSimulator::Tap(float x, float y) {
  InputFrame a = BaseFrame(), b = BaseFrame();
  a.touches.push_back(MakeTouch(0, {x, y}, TouchPhase::Began));
  b.touches.push_back(MakeTouch(0, {x, y}, TouchPhase::Ended));
  Queue(a);
  Queue(b);
  Done();
}

void InputSimulator::Hold(float x, float y, float seconds) {
  InputFrame f = BaseFrame();
  f.touches.push_back(MakeTouch(0, {x, y}, TouchPhase::Began));
  Queue(f);
  // Began and Ended are queued on top of the still frames: 0.5 s at 1/60 s makes 1 + 30 + 1 = 32
  // frames.
  for (int i = 0; i < FramesFor(seconds); ++i) {
    f.touches[0].phase = TouchPhase::Stationary;
    Queue(f);
  }
  f.touches[0].phase = TouchPhase::Ended;
  Queue(f);
  Done();
}

bool InputSimulator::Hold(const GameObject* obj, float seconds) {
  Vector2 p;
  if (!ScreenPointOf(obj, p)) return false;
  Hold(p.x, p.y, seconds);
  return true;
}

void InputSimulator::Drag(const std::vector<Vector2>& path, float seconds) {
  if (path.empty()) return;
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i) total += Vector2::Distance(path[i - 1], path[i]);
  // Finds the point at distance d by using up whole segments. On (0,0), (10,0), (10,30) with d =
  // 25, the first takes 10 and the remaining 15 of 30 gives (10,15). Zero-length segments are
  // skipped to avoid dividing by zero; a single point, or a d past the end through rounding,
  // yields the last point.
  auto at = [&](float d) {
    for (size_t i = 1; i < path.size(); ++i) {
      float seg = Vector2::Distance(path[i - 1], path[i]);
      if (d <= seg && seg > 0) return Vector2::LerpUnclamped(path[i - 1], path[i], d / seg);
      d -= seg;
    }
    return path.back();
  };
  InputFrame f = BaseFrame();
  f.touches.push_back(MakeTouch(0, path.front(), TouchPhase::Began));
  Queue(f);
  int n = FramesFor(seconds);
  for (int i = 1; i <= n; ++i) {
    f.touches[0].position = at(total * static_cast<float>(i) / static_cast<float>(n));
    f.touches[0].phase = TouchPhase::Moved;
    Queue(f);
  }
  f.touches[0].position = path.back();
  f.touches[0].phase = TouchPhase::Ended;
  Queue(f);
  Done();
}

void InputSimulator::Pinch(Vector2 center, float startDistance, float endDistance, float seconds) {
  // Puts the fingers half the distance to each side: centre x 100 and d 40 give 80 and 120. Finger
  // ids stay 0 and 1 throughout, since deltas are matched by id.
  auto frame = [&](float d, TouchPhase ph) {
    InputFrame f = BaseFrame();
    f.touches.push_back(MakeTouch(0, {center.x - d / 2, center.y}, ph));
    f.touches.push_back(MakeTouch(1, {center.x + d / 2, center.y}, ph));
    return f;
  };
  Queue(frame(startDistance, TouchPhase::Began));
  int n = FramesFor(seconds);
  for (int i = 1; i <= n; ++i)
    Queue(frame(mathf::LerpUnclamped(startDistance, endDistance, static_cast<float>(i) / static_cast<float>(n)),
                TouchPhase::Moved));
  Queue(frame(endDistance, TouchPhase::Ended));
  Done();
}

void InputSimulator::PressKey(KeyCode key) {
  InputFrame a = BaseFrame(), b = BaseFrame();
  a.keysHeld.insert(key);
  Queue(a);
  Queue(b);
  Done();
}

void InputSimulator::TypeText(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so 2 bytes; 0xE2 >> 4 is 14, so 3.
    // A byte that fits no pattern counts as 1, so the loop always advances, and substr clips a
    // sequence cut off at the end.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    InputFrame f = BaseFrame();
    f.text = text.substr(i, len);
    Queue(f);
    i += len;
  }
  Done();
}

void InputSimulator::Scroll(float x, float y, Vector2 delta) {
  InputFrame f = BaseFrame();
  // The mouse stays at this point afterwards, as later base and idle frames copy it; the scroll
  // delta does not carry over.
  f.mousePosition = {x, y};
  f.scrollDelta = delta;
  Queue(f);
  Done();
}

void InputSimulator::MouseClick(float x, float y, int button) {
  InputFrame a = BaseFrame(), b = BaseFrame();
  a.mousePosition = b.mousePosition = {x, y};
  // Out-of-range buttons are clamped: 7 becomes 2 and sets bit value 4, -1 becomes 0.
  a.mouseButtons = 1 << std::clamp(button, 0, 2);
  Queue(a);
  Queue(b);
  Done();
}

void InputSimulator::MoveMouse(float x, float y) {
  InputFrame f = BaseFrame();
  f.mousePosition = {x, y};
  Queue(f);
  Done();
}

}  // namespace engine
