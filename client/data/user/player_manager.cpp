/*
 * Turns the moment the player's experience boost ends into at most one popup, and keeps the player
 * manager's entry in the shared list of data-model managers. Each tick compares the boost state
 * with the one stored before, sets a waiting flag if the current screen qualifies, and opens the
 * popup through a hook once the popups are closed. The manager enters the list in Awake and leaves
 * it in OnDestroy, which DestroyInstance also calls.
 */
#include "client/data/user/player_manager.h"

#include <algorithm>

#include "client/core/log/localization.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace {
struct Hooks {
  engine::Hook<int32_t()> screen;
  engine::Hook<bool()> popupsClosed;
  engine::Hook<void(const std::string&, const std::string&)> open;
};
Hooks& TheHooks() {
  static engine::RunResetValue<Hooks> h;
  return *h;
}
}  // namespace

auto ExpBoostExpiryHooks::CurrentScreen() -> engine::Hook<int32_t()>& { return TheHooks().screen; }
auto ExpBoostExpiryHooks::AllPopupsClosed() -> engine::Hook<bool()>& { return TheHooks().popupsClosed; }
auto ExpBoostExpiryHooks::OpenSystemPopup() -> engine::Hook<void(const std::string&, const std::string&)>& {
  return TheHooks().open;
}

const std::vector<int32_t>& ScreenNameHolder::ShowExpBoostExpiredPopupScreenList() {
  static const std::vector<int32_t> list = {3,  8,  7,  33, 41, 30, 37, 39, 42, 47, 48, 49, 43, 44,
                                            63, 61, 62, 52, 54, 55, 4,  5,  6,  21, 22, 56, 46, 25};
  return list;
}

void ExpBoostExpiryWatcher::Tick() {
  const bool boosting = PlayerManager::PlayerModel().IsExpBoosting();
  const bool changed = last_.has_value() && *last_ != boosting;
  // Stored before either return below, so an end is noticed in exactly one tick; on an unlisted
  // screen it is dropped, not retried.
  last_ = boosting;
  if (changed && !boosting) {
    auto& screen = TheHooks().screen;
    const int32_t current = screen ? screen() : 0;
    const auto& list = ScreenNameHolder::ShowExpBoostExpiredPopupScreenList();
    if (std::find(list.begin(), list.end(), current) != list.end()) waiting_ = true;
  }
  // Once waiting, the screen is not asked again: moving to an unlisted screen does not cancel the
  // notice.
  if (!waiting_) return;
  auto& closed = TheHooks().popupsClosed;
  if (closed && !closed()) return;
  waiting_ = false;
  if (auto& open = TheHooks().open) open(Localization::Get(kTitleKey), Localization::Get(kTextKey));
}

void PlayerManagerBehaviour::Awake() {
  DataManager::DataModelManagers().push_back(this);
  registered_ = true;
}

void PlayerManagerBehaviour::OnDestroy() {
  // DestroyInstance calls this directly, so the flag turns a further call for the same object into
  // a no-op.
  if (!registered_) return;
  registered_ = false;
  auto& list = DataManager::DataModelManagers();
  list.erase(std::remove(list.begin(), list.end(), static_cast<IDataModelManager*>(this)), list.end());
}

void PlayerManagerBehaviour::DestroyInstance() {
  OnDestroy();
  engine::Object::Destroy(gameObject());
}

}  // namespace Ludra
