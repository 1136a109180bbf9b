/*
 * Holds the hooks through which reward and character popups are reached without linking their
 * areas. Each accessor returns a reference to its own function-local static, so the installer and
 * the callers share one hook, which is created on first use and so does not depend on the order of
 * static initialisation.
 */
#include "client/screens/common/popups/reward_popup_services.h"

#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace Ludra {

// An empty optional lets an installed maker report that it made no box.
auto TreasureBoxServices::Make()
    -> engine::Hook<std::optional<TreasureBoxServices::Box>(engine::Transform*, IconBase::IconSize)>& {
  static engine::RunResetValue<engine::Hook<std::optional<Box>(engine::Transform*, IconBase::IconSize)>> v;
  return *v;
}

engine::Hook<std::shared_ptr<PopupCommandBase>(int32_t, int32_t, const UpCharacterFriendlyInfo&, bool, bool)>&
FriendshipLevelUpServices::Command() {
  static engine::RunResetValue<
      engine::Hook<std::shared_ptr<PopupCommandBase>(int32_t, int32_t, const UpCharacterFriendlyInfo&, bool, bool)>>
      v;
  return *v;
}

auto FriendshipReleaseServices::Command() -> engine::Hook<std::shared_ptr<PopupCommandBase>(const std::vector<int32_t>&)>& {
  static engine::RunResetValue<engine::Hook<std::shared_ptr<PopupCommandBase>(const std::vector<int32_t>&)>> v;
  return *v;
}

engine::Hook<void(const std::string&, const std::string&, const std::string&, const RewardInfo&, std::function<void()>)>&
RewardAnnouncementServices::Open() {
  static engine::RunResetValue<
      engine::Hook<void(const std::string&, const std::string&, const std::string&, const RewardInfo&, std::function<void()>)>>
      v;
  return *v;
}

// Takes the request by value, so its strings and callbacks can be moved on by the receiver.
auto RewardPopupServices::Open() -> engine::Hook<void(RewardPopupServices::Request)>& {
  static engine::RunResetValue<engine::Hook<void(Request)>> v;
  return *v;
}

auto RewardPopupServices::AfterProcess() -> engine::Hook<RewardPopupServices::AfterProcessFn>& {
  static engine::RunResetValue<engine::Hook<AfterProcessFn>> v;
  return *v;
}

}  // namespace Ludra
