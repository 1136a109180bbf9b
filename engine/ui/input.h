#pragma once
// Input of the device: touches, mouse, scroll wheel and keys, read once per frame (in the
// engine's input phase). The back key of a phone arrives as KeyCode::Escape.
//
// There is no device here: the state comes from InputSimulator, which feeds the same frames a
// device would (a tap is a touch that begins in one frame and ends in the next), so that
// everything it injects goes through the event system's real routing.
#include <cstdint>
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
  None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Delete = 127, UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276,
  Home = 278, End = 279, F1 = 282, LeftShift = 304, LeftControl = 306,
  Mouse0 = 323, Mouse1 = 324, Mouse2 = 325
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
};

// One frame of device state, as the simulator queues it.
struct InputFrame {
  std::vector<Touch> touches;   // with their phases
  Vector2 mousePosition;
  int mouseButtons = 0;         // bit n: button n held
  Vector2 scrollDelta;
  std::set<KeyCode> keysHeld;
  std::string text;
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
};
}  // namespace engine::ui
