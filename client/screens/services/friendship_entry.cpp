/*
 * Opens the friendship level-up popup and the advice through hooks that other code installs, so
 * callers here need not know the screens behind them. When a hook is empty, the call logs a
 * warning and runs the caller's callback at once, so a flow waiting for the screen to close goes
 * on.
 */
#include "client/screens/services/friendship_entry.h"

#include <string>

#include "client/core/log/debug_log.h"
#include "engine/run_reset_value.h"

namespace Ludra {

auto FriendshipEntry::LevelUpPopupHook() -> engine::Hook<void(const FriendshipLevelUpRequest&, std::function<void()>)>& {
  static engine::RunResetValue<engine::Hook<void(const FriendshipLevelUpRequest&, std::function<void()>)>> hook;
  return *hook;
}

engine::Hook<void(engine::Transform*, engine::GameObject*, engine::Vector3, std::function<void()>)>&
FriendshipEntry::AdviceHook() {
  static engine::RunResetValue<
      engine::Hook<void(engine::Transform*, engine::GameObject*, engine::Vector3, std::function<void()>)>>
      hook;
  return *hook;
}

void FriendshipEntry::OpenLevelUpPopup(const FriendshipLevelUpRequest& request, std::function<void()> closed) {
  if (auto& open = LevelUpPopupHook()) {
    // The callback is moved only on this path, and from here the hook has to call it. An empty one
    // is passed on unchecked.
    open(request, std::move(closed));
    return;
  }
  Zel::Common::DebugLog::LogWarning("MyPageFriendshipLevelUpPopup is not installed: character " +
                                    std::to_string(request.info.CharacterId));
  if (closed) closed();
}

void FriendshipEntry::OpenAdvice(engine::Transform* parent, engine::GameObject* character, engine::Vector3 position,
                                 std::function<void()> finished) {
  if (auto& open = AdviceHook()) {
    open(parent, character, position, std::move(finished));
    return;
  }
  Zel::Common::DebugLog::LogWarning("FriendshipAdvicePresenter is not installed");
  // Calling an empty std::function throws, so a caller that passes no callback is allowed for
  // here.
  if (finished) finished();
}

}  // namespace Ludra
