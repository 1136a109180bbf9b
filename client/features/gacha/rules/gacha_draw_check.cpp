/*
 * Collects what the player holds for a button and compares it with the button's cost to pick the
 * next step. Of reads the player data, and CheckGachaDraw works from the holdings it is given.
 * Both should get the same button, since the holdings carry only one ticket count, the one for
 * that button's ticket.
 */
#include "client/features/gacha/rules/gacha_draw_check.h"

#include <algorithm>

#include "client/data/user/data_manager.h"

namespace Ludra {

GachaDrawHoldings GachaDrawHoldings::Of(const GachaButtonInfoModel& button) {
  GachaDrawHoldings h;
  const auto& player = DataManager::PlayerData();
  if (!player) return h;
  // A negative balance counts as 0, so it can't reduce the total when free and paid stones are
  // added.
  h.freeStones = std::max(player->StoneInfo.Free, 0);
  h.paidStones = std::max(player->StoneInfo.Paid, 0);
  PlayerDataAccessor accessor;
  h.friendPoints = accessor.FriendPoint();
  switch (button.ConsumeItemType()) {
    case GachaTypes::ConsumeItemType::CopperTicket:
    case GachaTypes::ConsumeItemType::SilverTicket:
    case GachaTypes::ConsumeItemType::GoldTicket:
      h.tickets = accessor.GetGachaTicketCountFromTicketId(button.ConsumeTicketId());
      break;
    case GachaTypes::ConsumeItemType::EventTicket:
      h.tickets = accessor.GetEventGachaTicketCountFromTicketId(button.ConsumeId());
      break;
    // Stone, friend-point and other buttons leave the ticket count at 0.
    default: break;
  }
  return h;
}

GachaDrawCheck CheckGachaDraw(GachaButtonKind kind, const GachaButtonInfoModel& button, const GachaDrawHoldings& holdings) {
  const int32_t cost = button.ConsumeItemValue();
  switch (kind) {
    case GachaButtonKind::Free: return {GachaDrawStep::FreeConfirm, 0, 0};
    case GachaButtonKind::Stone:
      if (button.ConsumeItemType() == GachaTypes::ConsumeItemType::PaidStone)
        return {holdings.paidStones < cost ? GachaDrawStep::PaidStoneShortage : GachaDrawStep::PaidStoneConfirm,
                holdings.paidStones, cost};
      {
        // With 200 free and 150 paid stones, a cost of 300 gives a total of 350 and a
        // confirmation; with 99 paid the total is 299 and the step is the shortage.
        const int32_t total = holdings.freeStones + holdings.paidStones;
        return {total < cost ? GachaDrawStep::StoneShortage : GachaDrawStep::StoneConfirm, total, cost};
      }
    case GachaButtonKind::Friend:
      return {holdings.friendPoints - cost < 0 ? GachaDrawStep::FriendPointShortage : GachaDrawStep::FriendPointConfirm,
              holdings.friendPoints, cost};
    case GachaButtonKind::Ticket:
      return {holdings.tickets < std::max(cost, 1) ? GachaDrawStep::NoneTicket : GachaDrawStep::TicketConfirm, holdings.tickets,
              cost};
    case GachaButtonKind::EventTicket:
      // The count is tested before the expiry, so a player without the ticket gets the no-ticket
      // step even when its time is over.
      if (holdings.tickets < std::max(cost, 1)) return {GachaDrawStep::NoneTicket, holdings.tickets, cost};
      if (button.IsTicketLimitedTimeExpired()) return {GachaDrawStep::Expired, holdings.tickets, cost};
      return {GachaDrawStep::EventTicketConfirm, holdings.tickets, cost};
  }
  // Reached only by a kind outside the cases above; it gives a step that is no confirmation.
  return {GachaDrawStep::NoneTicket, 0, cost};
}

}  // namespace Ludra
