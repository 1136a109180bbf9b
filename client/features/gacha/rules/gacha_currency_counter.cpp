/*
 * Maps what a draw button consumes to the counter that shows it, and reads the count behind a
 * ticket id. The chosen ticket id is what the count lookup takes, and its range decides which
 * ticket list is read.
 */
#include "client/features/gacha/rules/gacha_currency_counter.h"

#include "client/data/user/data_manager.h"

namespace Ludra {

GachaCurrencyCounterChoice ChooseGachaCurrencyCounter(const GachaButtonInfoModel& button) {
  using C = GachaTypes::ConsumeItemType;
  switch (button.ConsumeItemType()) {
    case C::FreeStone:
    case C::PaidStone: return {GachaCurrencyCounterKind::Stone, 0};
    case C::CopperTicket:
    case C::SilverTicket:
    case C::GoldTicket: return {GachaCurrencyCounterKind::GachaTicket, button.ConsumeTicketId()};
    case C::FriendPoint: return {GachaCurrencyCounterKind::FriendPoint, 0};
    case C::EventTicket:
      // An event-ticket button with id 0 or below leaves the switch and gets the default choice,
      // kind None with ticket 0.
      if (button.ConsumeId() >= 1) return {GachaCurrencyCounterKind::GachaTicket, button.ConsumeId()};
      break;
  }
  return {};
}

int32_t HavingGachaTicketCount(int32_t ticketId) {
  PlayerDataAccessor player;
  if (ticketId >= 1 && ticketId <= 3) return player.GetGachaTicketCountFromTicketId(ticketId);
  return player.GetEventGachaTicketCountFromTicketId(ticketId);
}

}  // namespace Ludra
