#pragma once
// Input of the device: touches, mouse, scroll wheel and keys, read once per frame (in the
// engine's input phase). The back key of a phone arrives as KeyCode::Escape.
//
// There is no device here: the state comes from InputSimulator, which feeds the same frames a
// device would (a tap is a touch that begins in one frame and ends in the next), so that
// everything it injects goes through the event system's real routing.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class GameObject;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 rawPosition;
  Vector2 deltaPosition;
  float deltaTime = 0;
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  UpArrow = 273,
  DownArrow = 274,
  RightArrow = 275,
  LeftArrow = 276,
  Home = 278,
  End = 279,
  F1 = 282,
  LeftShift = 304,
  LeftControl = 306,
  Mouse0 = 323,
  Mouse1 = 324,
  Mouse2 = 325
};

enum class DeviceOrientation {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  FaceUp = 5,
  FaceDown = 6
};
enum class IMECompositionMode { Auto = 0, On = 1, Off = 2 };

struct AccelerationEvent {
  Vector3 acceleration;
  float deltaTime = 0;
};

// The gyroscope as the device reports it. While it is not enabled it reads at rest (identity
// attitude, no rotation, gravity straight down).
struct Gyroscope {
  bool enabled = false;
  Quaternion attitude = Quaternion::identity();
  Vector3 rotationRate;
  Vector3 rotationRateUnbiased;
  Vector3 gravity{0, -1, 0};
  Vector3 userAcceleration;
  float updateInterval = 1.0f / 60.0f;
};

// The compass; zero while it is not enabled.
struct Compass {
  bool enabled = false;
  float magneticHeading = 0;
  float trueHeading = 0;
  float headingAccuracy = 0;
  Vector3 rawVector;
  double timestamp = 0;
};

// The on-screen keyboard. The game opens it; what the player types, and whether they close it
// with done or cancel, comes from InputSimulator.
class TouchScreenKeyboard {
 public:
  enum class Status { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };
  enum class Type {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7
  };
  static std::shared_ptr<TouchScreenKeyboard> Open(const std::string& text, Type type = Type::Default, bool autocorrection = true,
                                                   bool multiline = false, bool secure = false,
                                                   const std::string& placeholder = {});
  static bool isSupported() { return true; }
  // Whether a keyboard is shown now, and the screen part it covers (empty when hidden).
  static bool visible();
  static Rect area();
  // The keyboard shown now, or null.
  static std::shared_ptr<TouchScreenKeyboard> current();

  std::string text;
  Type type = Type::Default;
  bool multiline = false;
  bool secure = false;
  std::string placeholder;
  Status status = Status::Visible;
  bool active() const { return status == Status::Visible; }
  void SetActive(bool v);  // false: closes it (status LostFocus)
};

class Input {
 public:
  static int touchCount();
  static Touch GetTouch(int index);
  static std::vector<Touch> touches();
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool v);
  static bool touchSupported() { return true; }

  static Vector3 mousePosition();
  static bool mousePresent() { return true; }
  static Vector2 mouseScrollDelta();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
  // Characters typed this frame (UTF-8).
  static const std::string& inputString();

  // Named axes and buttons. Set up by default: "Horizontal" (left/right arrows, A/D),
  // "Vertical" (down/up arrows, S/W), "Fire1" (left control, mouse 0), "Fire2" (mouse 1),
  // "Fire3" (left shift, mouse 2), "Jump" (space), "Submit" (return, space), "Cancel"
  // (escape), "Mouse X" / "Mouse Y" (mouse movement this frame x 0.1) and "Mouse ScrollWheel"
  // (scroll y x 0.1). A value a frame injects for a name takes the place of its keys. A name
  // that is not set up raises std::invalid_argument. Axes move at once (no smoothing), so
  // GetAxis reads as GetAxisRaw.
  static float GetAxis(const std::string& name);
  static float GetAxisRaw(const std::string& name);
  static bool GetButton(const std::string& name);
  static bool GetButtonDown(const std::string& name);
  static bool GetButtonUp(const std::string& name);
  // Sets up another axis (a button is an axis with positive keys only), for this run.
  static void DefineAxis(const std::string& name, std::vector<KeyCode> negative, std::vector<KeyCode> positive);
  // Everything reads as released and at rest until the device reports again.
  static void ResetInputAxes();
  static std::vector<std::string> GetJoystickNames() { return {}; }

  // Sensors (injected by InputSimulator).
  static Vector3 acceleration();
  static int accelerationEventCount();
  static std::vector<AccelerationEvent> accelerationEvents();
  static AccelerationEvent GetAccelerationEvent(int index);
  static Gyroscope gyro();
  static void SetGyroEnabled(bool v);
  static Compass compass();
  static void SetCompassEnabled(bool v);
  static DeviceOrientation deviceOrientation();
  static bool compensateSensors();
  static void SetCompensateSensors(bool v);
  static bool backButtonLeavesApp();
  static void SetBackButtonLeavesApp(bool v);
  static bool simulateMouseWithTouches() { return true; }
  static bool stylusTouchSupported() { return false; }
  static bool touchPressureSupported() { return false; }

  // Text composition of the input method (IME).
  static IMECompositionMode imeCompositionMode();
  static void SetImeCompositionMode(IMECompositionMode m);
  static const std::string& compositionString();
  static Vector2 compositionCursorPos();
  static void SetCompositionCursorPos(Vector2 p);
  static bool imeIsSelected();
};

// One frame of device state, as the simulator queues it.
struct InputFrame {
  std::vector<Touch> touches;  // with their phases
  Vector2 mousePosition;
  int mouseButtons = 0;  // bit n: button n held
  Vector2 scrollDelta;
  std::set<KeyCode> keysHeld;
  std::string text;
  std::map<std::string, float> axes;  // named axis values the device reports this frame
  std::set<std::string> buttonsHeld;  // named buttons held, beside those held by their keys
};

// Feeds device frames. With auto-run (the default) each call queues its frames and runs engine
// frames (of `frameDelta` seconds) until they have all been read; do not call it from inside a
// frame then. Without auto-run the frames wait for the engine's own frames (the executable).
class InputSimulator {
 public:
  static void SetAutoRun(bool v);
  static bool autoRun();
  static void SetFrameDelta(double dt);
  static double frameDelta();

  // The screen point at the centre of an object's rectangle (through its canvas's camera);
  // false when the object has no rectangle or no canvas.
  static bool ScreenPointOf(const GameObject* obj, Vector2& out);

  // Touch down in one frame, up in the next. Tap(object) taps the centre of its rectangle
  // (whatever lies on top there receives it); false when the object has no screen point.
  static bool Tap(const GameObject* obj);
  static void Tap(float x, float y);
  // Touch down, held still for `seconds`, then up.
  static void Hold(float x, float y, float seconds);
  static bool Hold(const GameObject* obj, float seconds);
  // Touch down at the first point, moved along the path over `seconds` (one move per frame,
  // at even speed along the path), up at the last point.
  static void Drag(const std::vector<Vector2>& path, float seconds);
  // Two fingers around `center` on a horizontal line, from `startDistance` to `endDistance`
  // apart over `seconds`.
  static void Pinch(Vector2 center, float startDistance, float endDistance, float seconds);
  // Key down in one frame, up in the next.
  static void PressKey(KeyCode key);
  // Back key of the device.
  static void PressBack() { PressKey(KeyCode::Escape); }
  // Types text: one frame per character (a UTF-8 sequence each).
  static void TypeText(const std::string& text);
  static void Scroll(float x, float y, Vector2 delta);
  // Mouse press and release at a point with a button (0 primary, 1 secondary, 2 middle).
  static void MouseClick(float x, float y, int button = 0);
  static void MoveMouse(float x, float y);
  // Holds a named axis at a value (or a named button down) from the next frame on, until
  // released; `frames` > 0 releases it after that many frames (auto-run then runs them).
  static void HoldAxis(const std::string& name, float value, int frames = 0);
  static void HoldButton(const std::string& name, int frames = 0);
  static void ReleaseAxis(const std::string& name);
  static void ReleaseButton(const std::string& name);
  static void PressButton(const std::string& name) { HoldButton(name, 1); }

  // Sensors and IME, read from the next engine frame on (no frames are run).
  static void SetAcceleration(Vector3 a);
  static void SetGyro(const Gyroscope& g);   // the game's enabled flag is kept
  static void SetCompass(const Compass& c);  // the game's enabled flag is kept
  static void SetDeviceOrientation(DeviceOrientation o);
  static void SetComposition(const std::string& text, bool ime_selected = true);
  // The on-screen keyboard shown now: its text, then closed with done or cancel.
  static bool KeyboardText(const std::string& text);
  static bool KeyboardDone();
  static bool KeyboardCancel();

  // Queues raw frames.
  static void Queue(const InputFrame& frame);
  static size_t queuedFrames();
  // Runs engine frames until the queue is empty (auto-run does this after each call).
  static void Flush();
};

}  // namespace engine

namespace engine::ui {
struct InputState {
  InputFrame current, previous;
  std::vector<InputFrame> queue;
  size_t head = 0;
  bool multi_touch = true;
  bool auto_run = true;
  double frame_delta = 1.0 / 60.0;
  int next_finger = 0;

  // named axes: name -> (negative keys, positive keys)
  std::map<std::string, std::pair<std::vector<KeyCode>, std::vector<KeyCode>>> axis_setup;
  std::map<std::string, float> held_axes;  // injected by the simulator, kept until released
  std::set<std::string> held_buttons;
  // sensors and IME, as the simulator set them
  Vector3 acceleration{0, 0, -1};
  Gyroscope gyro;
  Compass compass;
  DeviceOrientation device_orientation = DeviceOrientation::LandscapeLeft;
  bool compensate_sensors = true;
  bool back_button_leaves_app = false;
  IMECompositionMode ime_mode = IMECompositionMode::Auto;
  std::string composition;
  Vector2 composition_cursor;
  bool ime_selected = false;
  std::shared_ptr<TouchScreenKeyboard> keyboard;
};
}  // namespace engine::ui
