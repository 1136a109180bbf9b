#pragma once
// What areas that cannot link the reward or character areas need of them: the treasure box widget,
// the reward announcement popup, the reward popup of one received item and the follow-ups of new
// characters and their growth (the reward area's, installed by `InstallReward`), and the
// closeness level-up and friendship release popup commands (the character area's, installed by
// `InstallCharacter`). Unset, no box is made, no popup is shown and no command is queued; the
// callers log that and go on. Reset each engine run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/shop.records.h"  // TreasureBoxType
#include "client/data/user/item_models.h"
#include "client/net/messages/shared.records.h"
#include "client/screens/common/icons/icons.h"
#include "client/screens/common/icons/item_icon_data.h"
#include "client/ui/framework/popup/popup_command_queue.h"
#include "engine/tween/tween.h"
#include "engine/hook.h"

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
  static engine::Hook<std::optional<Box>(engine::Transform* parent, IconBase::IconSize size)>& Make();
};

struct FriendshipLevelUpServices {
  // The command of one character's closeness level-up popup, from `beforeLevel` to `afterLevel`.
  static engine::Hook<std::shared_ptr<PopupCommandBase>(
      int32_t beforeLevel, int32_t afterLevel, const UpCharacterFriendlyInfo& entry, bool autoClose, bool overridePopup)>&
  Command();
};

struct FriendshipReleaseServices {
  // The command of the friendship release popup naming newly met characters (an empty list ends
  // at once).
  static engine::Hook<std::shared_ptr<PopupCommandBase>(const std::vector<int32_t>& characterIds)>& Command();
};

struct RewardAnnouncementServices {
  // One reward announced: title, button and body localisation keys and the reward; `closed` once
  // the popup has gone.
  static engine::Hook<void(const std::string& titleKey, const std::string& buttonKey, const std::string& bodyKey,
                           const RewardInfo& reward, std::function<void()> closed)>&
  Open();
};

struct RewardPopupServices {
  // The reward popup: its title, the item received, the text (with the sent-to-present-box note
  // when `sentToPresentBox`), what its button does besides closing, and what runs once it is gone.
  struct Request {
    std::string title, text;
    RewardInfoModel item;
    bool sentToPresentBox = false;
    std::function<void()> onButton, destroyed;
  };
  static engine::Hook<void(Request)>& Open();
  // Queues the follow-up popups of newly received characters and their growth (the caller plays
  // the queue): added characters, overdrive level-ups, overdrive-over units, luck-ups and
  // limit-break crystals, the have-unit popup's title `text`.
  using AfterProcessFn =
      std::function<void(PopupCommandQueue& queue, const std::vector<int32_t>& addCharacterIds,
                         const std::vector<UpOverDriveLevelInfo>& upOverDriveLevels,
                         const std::vector<int32_t>& overDriveLevelOverUnitIds, const std::vector<UpLuckInfo>& upLucks,
                         const std::vector<GetUnitLimitBreakCrystalInfo>& crystals, const std::string& text)>;
  static engine::Hook<AfterProcessFn>& AfterProcess();
};

}  // namespace Ludra
