// Named axes and buttons, sensors, the input method's composition and the on-screen keyboard.
#include <algorithm>
#include <stdexcept>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// The same InputState that BeginInputFrame advances, so names, keys and sensors are read against
// the same current and previous frames.
ui::InputState& DevicesIn() { return *ui::State().input; }

using Keys = std::vector<KeyCode>;

// Fills the table on first use, with the negative keys first and the positive keys second in each
// pair. A table that has any entry is left alone, so this has to run before anything else is added
// to it.
void EnsureDefaultAxes(ui::InputState& s) {
  if (!s.axis_setup.empty()) return;
  s.axis_setup["Horizontal"] = {Keys{KeyCode::LeftArrow, KeyCode::A}, Keys{KeyCode::RightArrow, KeyCode::D}};
  s.axis_setup["Vertical"] = {Keys{KeyCode::DownArrow, KeyCode::S}, Keys{KeyCode::UpArrow, KeyCode::W}};
  s.axis_setup["Fire1"] = {Keys{}, Keys{KeyCode::LeftControl, KeyCode::Mouse0}};
  s.axis_setup["Fire2"] = {Keys{}, Keys{KeyCode::Mouse1}};
  s.axis_setup["Fire3"] = {Keys{}, Keys{KeyCode::LeftShift, KeyCode::Mouse2}};
  s.axis_setup["Jump"] = {Keys{}, Keys{KeyCode::Space}};
  s.axis_setup["Submit"] = {Keys{}, Keys{KeyCode::Return, KeyCode::Space}};
  s.axis_setup["Cancel"] = {Keys{}, Keys{KeyCode::Escape}};
  // Read from the mouse, not from keys.
  s.axis_setup["Mouse X"] = {};
  s.axis_setup["Mouse Y"] = {};
  s.axis_setup["Mouse ScrollWheel"] = {};
}

// Looks a name up, or throws if it is unknown. The mouse axes have empty key lists but still need
// their entries, or they would be rejected here. The returned reference points into the map, whose
// entries stay in place when others are added.
const std::pair<Keys, Keys>& Setup(const std::string& name) {
  auto& s = DevicesIn();
  EnsureDefaultAxes(s);
  auto it = s.axis_setup.find(name);
  if (it == s.axis_setup.end()) throw std::invalid_argument("Input axis " + name + " is not set up");
  return it->second;
}

// Takes the frame as a parameter so that the same test serves both the current and the previous
// one. Mouse codes are read from the button bits, the others from keysHeld.
bool KeyHeld(const InputFrame& f, KeyCode k) {
  if (k >= KeyCode::Mouse0 && k <= KeyCode::Mouse2)
    return (f.mouseButtons >> (static_cast<int>(k) - static_cast<int>(KeyCode::Mouse0))) & 1;
  return f.keysHeld.count(k) != 0;
}

bool AnyHeld(const InputFrame& f, const Keys& keys) {
  return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return KeyHeld(f, k); });
}

// The name is checked first, so an unknown one throws even if the frame carries a value for it. An
// injected value then wins over mouse and keys, even when it is 0. Otherwise a mouse move from x
// 100 to 130 reads as 3 on "Mouse X", and holding keys of both directions cancels out to 0.
float AxisOf(const InputFrame& f, const InputFrame& prev, const std::string& name) {
  const auto& keys = Setup(name);
  if (auto it = f.axes.find(name); it != f.axes.end()) return it->second;
  if (name == "Mouse X") return (f.mousePosition.x - prev.mousePosition.x) * 0.1f;
  if (name == "Mouse Y") return (f.mousePosition.y - prev.mousePosition.y) * 0.1f;
  if (name == "Mouse ScrollWheel") return f.scrollDelta.y * 0.1f;
  return (AnyHeld(f, keys.second) ? 1.0f : 0.0f) - (AnyHeld(f, keys.first) ? 1.0f : 0.0f);
}

// Any one source is enough: the name held as a button, a non-zero injected axis value, or a key
// from either list. An injected 0 does not count as held, and the keys are still asked.
bool ButtonOf(const InputFrame& f, const std::string& name) {
  const auto& keys = Setup(name);
  if (f.buttonsHeld.count(name)) return true;
  if (auto it = f.axes.find(name); it != f.axes.end() && it->second != 0) return true;
  return AnyHeld(f, keys.second) || AnyHeld(f, keys.first);
}

// Does nothing without auto-run, without an engine, or while a frame is already running, since
// frames must not nest.
void RunFrames(int frames) {
  if (!DevicesIn().auto_run || !Engine::Exists() || ui::State().in_frame) return;
  for (int i = 0; i < frames; ++i) Engine::Current().RunFrame(DevicesIn().frame_delta);
}

}  // namespace

namespace ui {
// Names the simulator holds become part of every device frame until released.
void ApplyHeldNames(InputState& s) {
  // emplace keeps an entry that is already there, so a value the queued frame brings itself wins
  // over the held one. Held names are merged anew into each frame, idle ones included, so a
  // release shows from the next frame on.
  for (const auto& [name, v] : s.held_axes) s.current.axes.emplace(name, v);
  s.current.buttonsHeld.insert(s.held_buttons.begin(), s.held_buttons.end());
}
}  // namespace ui

float Input::GetAxis(const std::string& name) { return GetAxisRaw(name); }
float Input::GetAxisRaw(const std::string& name) { return AxisOf(DevicesIn().current, DevicesIn().previous, name); }
bool Input::GetButton(const std::string& name) { return ButtonOf(DevicesIn().current, name); }
bool Input::GetButtonDown(const std::string& name) {
  // The edge belongs to the name, not to one key: with Return already held, pressing Space gives
  // no second "Submit" down.
  return ButtonOf(DevicesIn().current, name) && !ButtonOf(DevicesIn().previous, name);
}
bool Input::GetButtonUp(const std::string& name) {
  // True once the last source of the name has let go; releasing one of two held keys is not
  // enough.
  return !ButtonOf(DevicesIn().current, name) && ButtonOf(DevicesIn().previous, name);
}
void Input::DefineAxis(const std::string& name, std::vector<KeyCode> negative, std::vector<KeyCode> positive) {
  // Defaults go in first: a custom axis added to an empty table would keep EnsureDefaultAxes from
  // ever adding them. An existing name gets its keys replaced.
  EnsureDefaultAxes(DevicesIn());
  DevicesIn().axis_setup[name] = {std::move(negative), std::move(positive)};
}
void Input::ResetInputAxes() {
  auto& s = DevicesIn();
  InputFrame rest;
  rest.mousePosition = s.current.mousePosition;
  s.current = rest;
  // Both frames are set to rest, so keys that were held produce no Up edge, and the equal mouse
  // positions make "Mouse X" and "Mouse Y" read 0.
  s.previous = rest;
  // Without this, ApplyHeldNames would put the held names back on the next frame. Frames still in
  // the queue are kept and will be read as usual.
  s.held_axes.clear();
  s.held_buttons.clear();
}

Vector3 Input::acceleration() { return DevicesIn().acceleration; }
int Input::accelerationEventCount() { return 1; }
std::vector<AccelerationEvent> Input::accelerationEvents() { return {GetAccelerationEvent(0)}; }
AccelerationEvent Input::GetAccelerationEvent(int index) {
  if (index != 0) throw std::out_of_range("Input::GetAccelerationEvent: index out of bounds");
  // The one event per frame repeats the current acceleration and spans one simulated frame, in
  // line with accelerationEventCount returning 1.
  return {DevicesIn().acceleration, static_cast<float>(DevicesIn().frame_delta)};
}
Gyroscope Input::gyro() {
  const Gyroscope& g = DevicesIn().gyro;
  // The stored reading is hidden, not erased: values injected while the gyroscope is off show up
  // once it is enabled. Only the update interval is reported in both states.
  if (g.enabled) return g;
  Gyroscope rest;
  rest.updateInterval = g.updateInterval;
  return rest;
}
void Input::SetGyroEnabled(bool v) { DevicesIn().gyro.enabled = v; }
Compass Input::compass() {
  const Compass& c = DevicesIn().compass;
  return c.enabled ? c : Compass{};
}
void Input::SetCompassEnabled(bool v) { DevicesIn().compass.enabled = v; }
DeviceOrientation Input::deviceOrientation() { return DevicesIn().device_orientation; }
bool Input::compensateSensors() { return DevicesIn().compensate_sensors; }
void Input::SetCompensateSensors(bool v) { DevicesIn().compensate_sensors = v; }
bool Input::backButtonLeavesApp() { return DevicesIn().back_button_leaves_app; }
void Input::SetBackButtonLeavesApp(bool v) { DevicesIn().back_button_leaves_app = v; }

IMECompositionMode Input::imeCompositionMode() { return DevicesIn().ime_mode; }
void Input::SetImeCompositionMode(IMECompositionMode m) { DevicesIn().ime_mode = m; }
const std::string& Input::compositionString() { return DevicesIn().composition; }
Vector2 Input::compositionCursorPos() { return DevicesIn().composition_cursor; }
void Input::SetCompositionCursorPos(Vector2 p) { DevicesIn().composition_cursor = p; }
bool Input::imeIsSelected() { return DevicesIn().ime_selected; }

// ----------------------------------------------------------------------------- keyboard

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(const std::string& text, Type type, bool /*autocorrection*/,
                                                               bool multiline, bool secure, const std::string& placeholder) {
  auto k = std::make_shared<TouchScreenKeyboard>();
  k->text = text;
  k->type = type;
  k->multiline = multiline;
  k->secure = secure;
  k->placeholder = placeholder;
  // `old` refers to the shared slot itself, so the earlier keyboard has to be marked before the
  // slot is overwritten. Its object lives on for whoever still holds the pointer, and a Done or
  // Canceled status is not changed.
  if (auto& old = DevicesIn().keyboard; old && old->active()) old->status = Status::LostFocus;
  DevicesIn().keyboard = k;
  return k;
}
// A closed keyboard stays in the slot; its status alone decides whether it counts as shown.
// current() therefore returns null after done, cancel or loss of focus.
bool TouchScreenKeyboard::visible() { return DevicesIn().keyboard && DevicesIn().keyboard->active(); }
Rect TouchScreenKeyboard::area() {
  if (!visible()) return {};
  // A keyboard over the lower 40 % of the screen.
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Starts at y = 0 and spans the full width: on a screen 1080 high it covers the lower 432.
  return {0, 0, w, h * 0.4f};
}
std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::current() { return visible() ? DevicesIn().keyboard : nullptr; }
void TouchScreenKeyboard::SetActive(bool v) {
  // Only a visible keyboard loses focus, so closing one that has already ended keeps its Done or
  // Canceled result.
  if (!v && status == Status::Visible) status = Status::LostFocus;
  if (v) status = Status::Visible;
}

// ----------------------------------------------------------------------------- simulator

void InputSimulator::HoldAxis(const std::string& name, float value, int frames) {
  // Called for its check alone: an unknown name throws here, before anything is stored.
  Setup(name);
  DevicesIn().held_axes[name] = value;
  if (frames > 0 && DevicesIn().auto_run) {
    RunFrames(frames);
    ReleaseAxis(name);
    // One more frame after the release, so that the axis is seen back at its unheld value before
    // the call returns.
    RunFrames(1);
  }
}
void InputSimulator::HoldButton(const std::string& name, int frames) {
  Setup(name);
  DevicesIn().held_buttons.insert(name);
  if (frames > 0 && DevicesIn().auto_run) {
    // With frames = 1, as PressButton uses it, the first frame shows the button going down and the
    // frame after the release shows it going up.
    RunFrames(frames);
    ReleaseButton(name);
    RunFrames(1);
  }
}
void InputSimulator::ReleaseAxis(const std::string& name) { DevicesIn().held_axes.erase(name); }
void InputSimulator::ReleaseButton(const std::string& name) { DevicesIn().held_buttons.erase(name); }

void InputSimulator::SetAcceleration(Vector3 a) { DevicesIn().acceleration = a; }
void InputSimulator::SetGyro(const Gyroscope& g) {
  // Saved first because the assignment below replaces the whole struct, including the flag that
  // the game sets through SetGyroEnabled.
  const bool enabled = DevicesIn().gyro.enabled;
  DevicesIn().gyro = g;
  DevicesIn().gyro.enabled = enabled;
}
void InputSimulator::SetCompass(const Compass& c) {
  // Kept across the assignment for the same reason as in SetGyro.
  const bool enabled = DevicesIn().compass.enabled;
  DevicesIn().compass = c;
  DevicesIn().compass.enabled = enabled;
}
void InputSimulator::SetDeviceOrientation(DeviceOrientation o) { DevicesIn().device_orientation = o; }
void InputSimulator::SetComposition(const std::string& text, bool ime_selected) {
  DevicesIn().composition = text;
  DevicesIn().ime_selected = ime_selected;
}
bool InputSimulator::KeyboardText(const std::string& text) {
  auto k = TouchScreenKeyboard::current();
  if (!k) return false;
  // Replaces the whole text rather than appending. The object is shared with the caller of Open,
  // who sees the change through its own pointer.
  k->text = text;
  return true;
}
bool InputSimulator::KeyboardDone() {
  auto k = TouchScreenKeyboard::current();
  if (!k) return false;
  // The keyboard stops being current at this point, so a second KeyboardDone or a later
  // KeyboardCancel returns false. The typed text stays in the object.
  k->status = TouchScreenKeyboard::Status::Done;
  return true;
}
bool InputSimulator::KeyboardCancel() {
  auto k = TouchScreenKeyboard::current();
  if (!k) return false;
  k->status = TouchScreenKeyboard::Status::Canceled;
  return true;
}

}  // namespace engine
