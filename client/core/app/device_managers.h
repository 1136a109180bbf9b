#pragma once
// Three small scene-wide managers of the device: display sleep while an activity needs the screen
// on, the platform back key routed to the right "back" action, and the UI event system's drag
// threshold and input switch.
#include <functional>
#include <map>
#include <string>

#include "client/core/app/zel_singleton.h"
#include "engine/math.h"
#include "engine/hook.h"

namespace engine {
class EventSystem;
}

namespace Ludra {

class LudraSleepManager : public Zel::Common::Zel_SingletonBehaviour<LudraSleepManager> {
 public:
  enum class SleepType : int32_t { InGamePlaying = 1, Downloading = 2, MoviePlaying = 3 };

  // Only a known type whose flag changes is stored, and then the display setting re-evaluated.
  void SetNeverSleepActive(SleepType type, bool isActive);
  bool IsNeverSleepActive(SleepType type) const;
  void ActiveOffAllNeverSleep();
  // Sets the display setting directly, flags untouched.
  void SetNeverSleepTimeout(bool isNeverSleep);
  // One "type : {0}={1}\n" line per type (diagnostics only).
  std::string ShowNeverSleepStatusLog() const;

 protected:
  void OnInitialize() override;
  void OnFinalize() override;

 private:
  void Evaluate();
  std::map<int32_t, bool> _neverSleepDictionary;
};

// Where the back key may go, in the order it is asked. The UI layer installs these; an unset
// member counts as "nothing there".
struct BackKeyRoutes {
  enum class PopupKind { None, Normal, Front };
  // The foreground popup among the active ones, and its AndroidBack.
  engine::Hook<PopupKind()> foregroundPopup;
  engine::Hook<void()> backForegroundPopup;
  // A modal layer (modal manager or UI root) is on, or the downloading display is shown.
  engine::Hook<bool()> isInputBlocked;
  // The header's menu is open, and the presenter's toggle that closes it.
  engine::Hook<bool()> isHeaderMenuOn;
  engine::Hook<void()> closeHeaderMenu;
  // The screen manager's current screen's AndroidBack; false when there is no current screen.
  engine::Hook<bool()> backCurrentScreen;
};

class AndroidBackKeyManager : public Zel::Common::Zel_SingletonBehaviour<AndroidBackKeyManager> {
 public:
  // Creates the manager at start-up; nothing else.
  void Initilize() {}
  void AddBackKeyClickedListener(std::function<void()> action);
  void RemoveAllBackKeyClickedListener();
  void OnBackKeyClicked();
  static BackKeyRoutes& Routes();

  void Update() override;

 private:
  std::vector<std::function<void()>> _onBackKeyClickedListener;
};

class EventSystemManager : public Zel::Common::Zel_SingletonBehaviour<EventSystemManager> {
 public:
  // max(t, t x dpi / 160) of the current event system's threshold t, truncated, on our own.
  void Initialize();
  void SetEnabled(bool enabled);
  bool IsEnabledEventSystem() const;
  // Whether a tap at the position (pointer id = finger id, left button) hits any UI object.
  bool IsAnyRaycastTap(engine::Vector2 tapPosition, int fingerId) const;
  static int DragThresholdFor(int basePixels, float dpi);

 private:
  engine::EventSystem* OwnEventSystem();
  engine::Ref<engine::EventSystem> _eventSystem;
};

}  // namespace Ludra
