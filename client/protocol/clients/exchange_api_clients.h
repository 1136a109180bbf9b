#pragma once
// Medal exchanges, exchange tickets and the recycle mixer.
#include <cstdint>
#include <functional>

#include "client/net/messages/gacha_shop.records.h"
#include "engine/steps.h"

namespace Ludra {

class MedalExchangeApi {
 public:
  static engine::Steps RequestMedalExchangelineupEnumerator(int32_t medalExchangeId,
                                                            std::function<void(const ResponseMedalExchangelineup&)> callback);
  // `LineupTime` is the `Time` of the last result block received.
  static engine::Steps RequestMedalExchangeEnumerator(int32_t medalExchangeLineupId, int32_t exchangeCount,
                                                      std::function<void(const ResponseMedalExchange&)> callback);
};

class ExchangeTicketApi {
 public:
  static engine::Steps RequestExchangeEnumerator(int32_t exchangeItemType, int32_t exchangeItemId, int32_t exchangeTicketId,
                                                 std::function<void(const ResponseExchangeTicket&)> callback);
};

// Created and kept by the mixer view.
class RecycleMixerApiClient {
 public:
  engine::Steps RequestRecycleMixerList(std::function<void(const ResponseRecycleMixerList&)> callback);
  // A result code opens the mixer's error popup; the sequence ends and `errorAction` runs once
  // the popup is gone.
  engine::Steps RequestRecycleMixerDraw(Ludra::RequestRecycleMixerDraw body,
                                        std::function<void(const ResponseRecycleMixerDraw&)> callback,
                                        std::function<void()> errorAction);
  engine::Steps RequestRecycleMixerSell(Ludra::RequestRecycleMixerSell body,
                                        std::function<void(const ResponseRecycleMixerSell&)> callback);
  engine::Steps RequestRecycleMixerResetStep(int32_t id, std::function<void(const ResponseRecycleMixerResetStep&)> callBack);
  // The text of the mixer's error popup for a code.
  static std::string ErrorCodeText(int32_t code);

 private:
  static void ErrorCodePopup(int32_t code, std::function<void()> action);
};

}  // namespace Ludra
