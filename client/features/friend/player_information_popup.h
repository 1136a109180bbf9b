#pragma once
// Another player's information popup ("PlayerInformationPopup"), in least form until the popup
// itself is built: it keeps what it was asked to show (the player information built from the
// found supporter record, and the callback run after a change) so its openers can be followed.
#include <functional>
#include <memory>
#include <vector>

#include "client/features/friend/player_summary_data.h"

namespace Ludra {

class PlayerInformationPopup {
 public:
  static constexpr const char* PrefabPath = "PlayerInformationPopup";
  struct Shown {
    std::shared_ptr<const PlayerInformationModel> data;
    std::function<void()> changed;
  };
  // Every request of this engine run, oldest first.
  static std::vector<Shown>& ShownRequests();
  static void SetFriendData(std::shared_ptr<const PlayerInformationModel> data, std::function<void()> changed);
  // Points `PlayerInformationServices` at this popup.
  static void Install();
};

}  // namespace Ludra
