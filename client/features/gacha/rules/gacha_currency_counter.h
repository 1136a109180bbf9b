#pragma once
// Which of the result screen's currency counters shows what a draw button consumes, and the
// count a ticket counter shows for its ticket id.
#include <cstdint>

#include "client/screens/common/gacha/gacha_models.h"

namespace Ludra {

enum class GachaCurrencyCounterKind : int32_t { None = 0, Stone = 1, FriendPoint = 2, GachaTicket = 3 };

struct GachaCurrencyCounterChoice {
  GachaCurrencyCounterKind kind = GachaCurrencyCounterKind::None;
  // The gacha ticket counter's ticket: 1 to 3 a gacha ticket, any other id an event ticket.
  int32_t ticketId = 0;
};

// Stones for both stone costs; tickets 10-12 the ticket counter on tickets 1-3; friend points;
// an event ticket the ticket counter on the button's event ticket when its id is at least 1.
GachaCurrencyCounterChoice ChooseGachaCurrencyCounter(const GachaButtonInfoModel& button);

// Ids 1 to 3: the held gacha tickets of that id; any other id: the held event tickets of that id
// (0 without a record or player data).
int32_t HavingGachaTicketCount(int32_t ticketId);

}  // namespace Ludra
