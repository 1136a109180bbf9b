#pragma once
// The friendship part of another player's information (the friend and the guild member
// popups): which of its four groups a friend state shows, and the trust icon it takes.
#include <optional>
#include <string>

#include "client/net/messages/supporter.records.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "engine/game_object.h"

namespace Ludra {

struct FriendStateGroups {
  engine::GameObject *friendGroup = nullptr, *otherGroup = nullptr, *friendRequestGroup = nullptr, *trustRoot = nullptr;
};

// A read-only player hides all four and keeps the trust icon (none returned); otherwise friends
// show the friend group and the trust, others and players awaiting approval the other group, a
// sent request its group; the trust icon's sprite is returned.
inline std::optional<std::string> ShowFriendStateGroups(const FriendStateGroups& g, FriendState state) {
  const auto show = [](engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
  };
  if (state == FriendState::ReadOnly) {
    for (engine::GameObject* o : {g.friendGroup, g.otherGroup, g.friendRequestGroup, g.trustRoot}) show(o, false);
    return std::nullopt;
  }
  const bool isFriend = state == FriendState::Friend || state == FriendState::TrustMax;
  show(g.friendGroup, isFriend);
  show(g.trustRoot, isFriend);
  show(g.otherGroup, state == FriendState::Other || state == FriendState::ApprovalWait);
  show(g.friendRequestGroup, state == FriendState::FriendRequest);
  return SpriteNameUtility::GetFriendTrustIncentiveSpriteName(state == FriendState::TrustMax);
}

}  // namespace Ludra
