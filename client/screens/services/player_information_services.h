#pragma once
// Another player's information popup ("PlayerInformationPopup") for screens of areas that cannot
// link the friend area (the guild's member list): the friend area installs the opener, which
// shows the found player and runs `changed` after the popup changed something (a friend request,
// an invitation, a banishment). Unset, opening logs and shows nothing. Reset each engine run.
#include <functional>

#include "client/net/messages/supporter.records.h"
#include "engine/hook.h"

namespace Ludra {

struct PlayerInformationServices {
  engine::Hook<void(const SupporterInfo& player, std::function<void()> changed)> open;

  static PlayerInformationServices& Get();
  static void Open(const SupporterInfo& player, std::function<void()> changed);
};

}  // namespace Ludra
