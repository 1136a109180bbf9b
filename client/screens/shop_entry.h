#pragma once
// How the home screen and the common shop meet without linking each other: the shop installs the
// merchant's entry (the daily shop tab, marked as entered from the merchant); home installs its
// current background id (the shop's daily-shop background follows it) and the return from a shop
// entered through the merchant (the view point `Left` and the daily-shop return flag). Unset: the
// entry opens the shop as it is, the background id is −1 (none) and the return is a plain move.
// Home also hands over the merchant's lineup it keeps from its top answer (the daily shop shows it
// and writes its purchases back); unset: no lineup. The marathon area installs the move to an
// event's top that the exchange tab's back takes (unset: logged, no move). An event screen opens
// the exchange tab with an `ExchangeTopScreenModel` naming itself as the shop's context. The
// shop installs the choice an exchange ticket is traded for, which the belongings screen opens
// (unset: logged, nothing opens), and the hand-over of that context to a shop being opened
// (unset: the shop opens without it).
// Reset each engine run.
#include <cstdint>
#include <functional>
#include <memory>

#include "client/screens/screen_presenter_base.h"
#include "engine/hook.h"

namespace Ludra {

class ScreenPresenterBase;
struct MerchantInfo;

struct ShopEntryServices {
  engine::Hook<void(ScreenPresenterBase* shop)> merchantEntry;
  engine::Hook<int32_t()> homeBackgroundId;
  engine::Hook<void(ScreenPresenterBase* home)> returnFromMerchant;
  engine::Hook<MerchantInfo*()> merchantInfo;
  engine::Hook<void(int32_t eventId)> marathonEventTop;
  engine::Hook<void(int32_t ticketId)> exchangeTicketSelect;
  engine::Hook<void(ScreenPresenterBase* shop, std::shared_ptr<ScreenModelBase> context)> shopContext;

  static ShopEntryServices& Get();
};

// The event an exchange tab was opened from (0: none).
class ExchangeTopScreenModel : public ScreenModelBase {
 public:
  int32_t EventId() const { return _eventId; }
  int32_t AdventId() const { return _adventId; }
  int32_t RaidId() const { return _raidId; }
  void SetEventId(int32_t id) { _eventId = id; }
  void SetAdventId(int32_t id) { _adventId = id; }
  void SetRaidId(int32_t id) { _raidId = id; }

 private:
  int32_t _eventId = 0, _adventId = 0, _raidId = 0;
};

}  // namespace Ludra
