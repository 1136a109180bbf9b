#pragma once
// What a press of a draw button leads to, from the player's holdings: the confirmation of its
// kind with the amount held and the amount it consumes, or the shortage path (the stone purchase
// confirmation, the friend-point notice, the no-ticket notice, the expiry notice). A stone cost
// counts free and paid stones together, a paid-stone cost paid stones alone.
#include <cstdint>

#include "client/features/gacha/rules/gacha_utility.h"
#include "client/screens/common/gacha/gacha_models.h"

namespace Ludra {

enum class GachaDrawStep : int32_t {
  FreeConfirm = 0,
  StoneConfirm = 1,
  PaidStoneConfirm = 2,
  FriendPointConfirm = 3,
  TicketConfirm = 4,
  EventTicketConfirm = 5,
  // The shop's stone purchase confirmation, shortage type `TotalStone` or `PaidStone`.
  StoneShortage = 6,
  PaidStoneShortage = 7,
  FriendPointShortage = 8,
  NoneTicket = 9,
  // The event ticket's limited time is over.
  Expired = 10,
};

// The player's holdings a draw may consume; `tickets` is the count of the button's own ticket
// (its ticket id, or its event ticket id for an event-ticket button).
struct GachaDrawHoldings {
  int32_t freeStones = 0;
  int32_t paidStones = 0;
  int32_t friendPoints = 0;
  int32_t tickets = 0;

  // The signed-in player's holdings for `button` (all 0 without player data).
  static GachaDrawHoldings Of(const GachaButtonInfoModel& button);
};

struct GachaDrawCheck {
  GachaDrawStep step = GachaDrawStep::FreeConfirm;
  // What the confirmation shows as held and consumed (the shortage paths show `having` too).
  int32_t having = 0;
  int32_t consume = 0;
  int32_t After() const { return having - consume; }
  bool IsConfirmation() const { return step <= GachaDrawStep::EventTicketConfirm; }
};

// A ticket or event-ticket draw is confirmed only while the held count reaches its cost (at least
// one), so no negative "after" is shown and no draw the server must refuse is sent.
GachaDrawCheck CheckGachaDraw(GachaButtonKind kind, const GachaButtonInfoModel& button, const GachaDrawHoldings& holdings);

}  // namespace Ludra
