/*
 * Holds the function slots through which popup code reaches features without calling them
 * directly. Each accessor returns a reference to one stored function, so the same call serves to
 * install a handler and to run it. A slot that nobody has filled is an empty std::function, and
 * calling that throws, so callers need to test it first.
 */
#include "client/ui/common/popups/reward_popup_services.h"

#include "engine/game_object.h"
#include "engine/run_reset_value.h"

namespace Ludra {

std::function<std::optional<TreasureBoxServices::Box>(engine::Transform*, IconBase::IconSize)>& TreasureBoxServices::Make() {
  // The static is made on the first call, so a slot can be used regardless of the order in which
  // source files are initialised.
  static engine::RunResetValue<std::function<std::optional<Box>(engine::Transform*, IconBase::IconSize)>> v;
  return *v;
}

std::function<std::shared_ptr<PopupCommandBase>(int32_t, int32_t, const UpCharacterFriendlyInfo&, bool, bool)>&
FriendshipLevelUpServices::Command() {
  static engine::RunResetValue<
      std::function<std::shared_ptr<PopupCommandBase>(int32_t, int32_t, const UpCharacterFriendlyInfo&, bool, bool)>>
      v;
  return *v;
}

std::function<std::shared_ptr<PopupCommandBase>(const std::vector<int32_t>&)>& FriendshipReleaseServices::Command() {
  static engine::RunResetValue<std::function<std::shared_ptr<PopupCommandBase>(const std::vector<int32_t>&)>> v;
  return *v;
}

std::function<void(const std::string&, const std::string&, const std::string&, const RewardInfo&, std::function<void()>)>&
RewardAnnouncementServices::Open() {
  static engine::RunResetValue<
      std::function<void(const std::string&, const std::string&, const std::string&, const RewardInfo&, std::function<void()>)>>
      v;
  return *v;
}

std::function<void(RewardPopupServices::Request)>& RewardPopupServices::Open() {
  // There is one handler per slot: assigning another replaces the first.
  static engine::RunResetValue<std::function<void(Request)>> v;
  return *v;
}

RewardPopupServices::AfterProcessFn& RewardPopupServices::AfterProcess() {
  static engine::RunResetValue<AfterProcessFn> v;
  return *v;
}

}  // namespace Ludra
