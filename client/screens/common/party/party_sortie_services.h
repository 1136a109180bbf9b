#pragma once
// What the co-op area does with a room a host has just made from the party select, without the
// party area linking it: `hostRoomMade` gets the room screen being opened (before it shows), the
// answer and the host's leader unit, and hands them to the room's data and model. The co-op
// area's installer fills it; unset, the room screen opens with nothing handed over (logged).
// `openRoomSetting` opens the co-op area's room setting popup for the party select: the title
// and decision label texts, the stored comments to preselect and the stored password, and the
// action that is given the chosen comments and password; unset, the button opens nothing
// (logged). Reset each engine run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/net/messages/multi.records.h"
#include "engine/hook.h"

namespace Ludra {

class ScreenPresenterBase;

struct PartySortieServices {
  engine::Hook<void(ScreenPresenterBase* roomScreen, const ResponseMultiMakeroom& response, int32_t leaderUnitId)> hostRoomMade;

  struct RoomSettingOpening {
    std::string Title;
    std::string DecisionText;
    std::vector<int32_t> CommentNoList;  // empty: nothing preselected
    std::string Password;                // empty: none filled in
    std::function<void(const std::vector<int32_t>& commentNoList, const std::string& password)> Listener;
  };
  engine::Hook<void(RoomSettingOpening opening)> openRoomSetting;

  static PartySortieServices& Get();
};

}  // namespace Ludra
