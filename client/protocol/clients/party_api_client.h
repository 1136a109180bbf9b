#pragma once
// Party end points. A result code is shown as the input-error popup and the sequence ends once
// it is gone (at once for a code without a popup); the callback then is not called.
#include <cstdint>
#include <functional>
#include <string>

#include "client/net/messages/tutorial.records.h"
#include "client/net/messages/unit.records.h"
#include "engine/steps.h"

namespace Ludra {

class PartyApiClient {
 public:
  // `host` names the behaviour that plays the popup; the UI service plays it in its queue.
  static engine::Steps RequestPartyUpdateEnumerator(PartyInfo party, std::function<void(bool)> callback);
  static engine::Steps RequestTutorialPartyUpdateEnumerator(PartyInfo party, std::function<void(bool)> callback);
  static engine::Steps RequestPartyCheckNameEnumerator(int32_t partyNo, std::string partyName,
                                                       std::function<void(const ResponsePartyCheckName&)> callback);
};

}  // namespace Ludra
