#pragma once
// What a result screen of an area that cannot link the reward or character areas needs of them:
// the treasure box widget (the reward area's, installed by `InstallReward`), the closeness
// level-up and closeness release popups (the character area's). Unset, no box is made and no level-up popup is queued;
// the callers log that and go on. Reset each engine run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/shop.records.h"  // TreasureBoxType
#include "client/protocol/messages/shared.records.h"
#include "client/ui/common/icons/icons.h"
#include "client/ui/common/icons/item_icon_data.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "engine/tween/tween.h"

namespace Ludra {

struct TreasureBoxServices {
  // One made box; its object goes with its parent.
  struct Box {
    engine::Ref<engine::GameObject> object;
    std::function<void(TreasureBoxType)> switchType;
    // The opening (the box swells and fades, the item rises in, the burst under `effectRoot`).
    std::function<engine::tween::Sequence(const ItemIconData&, TreasureBoxType, const std::string& openSe,
                                          engine::Transform* effectRoot)>
        open;
    // The box shown already open.
    std::function<void(const ItemIconData&, TreasureBoxType)> showOpen;
  };
  static std::function<std::optional<Box>(engine::Transform* parent, IconBase::IconSize size)>& Make();
};

struct FriendshipLevelUpServices {
  // The command of one character's closeness level-up popup, from `beforeLevel` to `afterLevel`.
  static std::function<std::shared_ptr<PopupCommandBase>(
      int32_t beforeLevel, int32_t afterLevel, const UpCharacterFriendlyInfo& entry, bool autoClose, bool overridePopup)>&
  Command();
};

struct FriendshipReleaseServices {
  // The command of the popup that tells which characters' closeness a draw released (the
  // character area's).
  static std::function<std::shared_ptr<PopupCommandBase>(const std::vector<int32_t>& characterIds)>& Command();
};

}  // namespace Ludra
