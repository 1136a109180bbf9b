/*
 * Turns activity flags into the display's sleep timeout, sends a released Escape key to a back
 * action, and keeps an event system whose drag threshold grows with screen density. The sleep
 * flags live in a map filled at initialization, and a flag that changes leads to one evaluation
 * that writes the global screen setting. The back key is polled in Update: registered listeners
 * take it first, and the installed routes are asked when there are none. Those routes are a
 * function-level static, so they outlive a destroyed manager.
 */
#include "client/core/app/device_managers.h"

#include "client/core/log/debug_log.h"
#include "client/core/util/string_format.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"

namespace Ludra {

// ---- display sleep ----------------------------------------------------------------------------

void LudraSleepManager::OnInitialize() {
  // With every flag starting false, the matching setting is the system's. The keys inserted here
  // also define which types are known, since the setter adds none.
  engine::Screen::SetSleepTimeout(engine::Screen::kSystemSetting);
  for (SleepType t : {SleepType::InGamePlaying, SleepType::Downloading, SleepType::MoviePlaying})
    _neverSleepDictionary.emplace(static_cast<int32_t>(t), false);
}

void LudraSleepManager::OnFinalize() { engine::Screen::SetSleepTimeout(engine::Screen::kSystemSetting); }

void LudraSleepManager::SetNeverSleepActive(SleepType type, bool isActive) {
  auto it = _neverSleepDictionary.find(static_cast<int32_t>(type));
  // Leaving before Evaluate on an unchanged flag keeps a value set directly through
  // SetNeverSleepTimeout in force until some flag really changes.
  if (it == _neverSleepDictionary.end() || it->second == isActive) return;
  it->second = isActive;
  Evaluate();
}

bool LudraSleepManager::IsNeverSleepActive(SleepType type) const {
  auto it = _neverSleepDictionary.find(static_cast<int32_t>(type));
  return it != _neverSleepDictionary.end() && it->second;
}

void LudraSleepManager::ActiveOffAllNeverSleep() {
  // Evaluate runs even if all the flags were already false, so this also undoes a direct
  // never-sleep setting.
  for (auto& [type, flag] : _neverSleepDictionary) flag = false;
  Evaluate();
}

void LudraSleepManager::SetNeverSleepTimeout(bool isNeverSleep) {
  engine::Screen::SetSleepTimeout(isNeverSleep ? engine::Screen::kNeverSleep : engine::Screen::kSystemSetting);
}

std::string LudraSleepManager::ShowNeverSleepStatusLog() const {
  std::string text;
  for (const auto& [type, flag] : _neverSleepDictionary)
    text += Zel::Common::StringFormatUtility::Fmt("type : {0}={1}\n", {type, flag ? "True" : "False"});
  return text;
}

void LudraSleepManager::Evaluate() {
  bool any = false;
  // One set flag is enough: if a movie ends while a download still runs, the result stays true and
  // the screen stays on.
  for (const auto& [type, flag] : _neverSleepDictionary) any = any || flag;
  SetNeverSleepTimeout(any);
}

// ---- back key ---------------------------------------------------------------------------------

BackKeyRoutes& AndroidBackKeyManager::Routes() {
  static BackKeyRoutes routes;
  return routes;
}

void AndroidBackKeyManager::AddBackKeyClickedListener(std::function<void()> action) {
  // Dropping an empty function matters because a non-empty list alone makes OnBackKeyClicked skip
  // the routes.
  if (action) _onBackKeyClickedListener.push_back(std::move(action));
}

void AndroidBackKeyManager::RemoveAllBackKeyClickedListener() { _onBackKeyClickedListener.clear(); }

void AndroidBackKeyManager::Update() {
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) OnBackKeyClicked();
}

void AndroidBackKeyManager::OnBackKeyClicked() {
  if (!_onBackKeyClickedListener.empty()) {
    // A copy: a listener may remove the listeners while they run.
    auto listeners = _onBackKeyClickedListener;
    // Each listener in the copy runs, even one that an earlier listener has just removed from the
    // manager's list.
    for (auto& l : listeners)
      if (l) l();
    return;
  }
  const BackKeyRoutes& r = Routes();
  auto popup = [&] { return r.foregroundPopup ? r.foregroundPopup() : BackKeyRoutes::PopupKind::None; };
  auto backPopup = [&] {
    if (r.backForegroundPopup) r.backForegroundPopup();
  };
  // A front-most popup takes the key even while input is otherwise blocked.
  if (popup() == BackKeyRoutes::PopupKind::Front) {
    backPopup();
    return;
  }
  // A block swallows the key for a normal popup, the header menu and the screen alike.
  if (r.isInputBlocked && r.isInputBlocked()) return;
  if (popup() != BackKeyRoutes::PopupKind::None) {
    backPopup();
    return;
  }
  // An open menu uses up the key even when no closing hook is installed, so the screen behind it
  // does not go back.
  if (r.isHeaderMenuOn && r.isHeaderMenuOn()) {
    if (r.closeHeaderMenu) r.closeHeaderMenu();
    return;
  }
  if (r.backCurrentScreen) r.backCurrentScreen();
}

// ---- event system -----------------------------------------------------------------------------

int EventSystemManager::DragThresholdFor(int basePixels, float dpi) {
  const float t = static_cast<float>(basePixels);
  // 160 dpi is the density at which the scale is one. A base of 5 at 480 dpi gives 15, while at
  // 120 dpi it gives 3.75 and the base of 5 is kept.
  const float scaled = t * dpi / 160.0f;
  return static_cast<int>(scaled > t ? scaled : t);
}

engine::EventSystem* EventSystemManager::OwnEventSystem() {
  if (!_eventSystem) {
    engine::EventSystem* es = gameObject()->GetComponent<engine::EventSystem>();
    if (!es) es = gameObject()->AddComponent<engine::EventSystem>();
    _eventSystem = es;
  }
  return _eventSystem.get();
}

void EventSystemManager::Initialize() {
  // Read before OwnEventSystem, which may add an event system to this object.
  engine::EventSystem* current = engine::EventSystem::current();
  engine::EventSystem* own = OwnEventSystem();
  const int base = current ? current->pixelDragThreshold : own->pixelDragThreshold;
  own->pixelDragThreshold = DragThresholdFor(base, engine::Screen::dpi());
}

void EventSystemManager::SetEnabled(bool enabled) {
  if (engine::EventSystem* es = OwnEventSystem()) es->SetEnabled(enabled);
}

// Reads the cached component without creating one, so the answer is false until Initialize or
// SetEnabled has run.
bool EventSystemManager::IsEnabledEventSystem() const { return _eventSystem && _eventSystem->enabled(); }

bool EventSystemManager::IsAnyRaycastTap(engine::Vector2 tapPosition, int fingerId) const {
  engine::EventSystem* es = engine::EventSystem::current();
  if (!es) return false;
  // The event is built only to ask the raycasters what lies under the position; it is not
  // dispatched to any object.
  engine::PointerEventData data(es);
  data.pointerId = fingerId;
  data.position = tapPosition;
  data.button = engine::PointerEventData::InputButton::Left;
  std::vector<engine::RaycastResult> results;
  es->RaycastAll(data, results);
  return !results.empty();
}

}  // namespace Ludra
