#pragma once
// Turns a received co-op packet into the parameter record its command names.
#include <functional>
#include <string>
#include <variant>

#include "client/battle/multi/multi_define.h"
#include "client/net/websocket/web_socket.h"

namespace Ludra {

// The parameter of one server packet; monostate for the commands that carry none but are still
// reported (`Abandon`, `PlayerNeedLoading`).
using MultiServerParam =
    std::variant<std::monostate, MultiPlayerIconParam, MultiPlayerJoinParam, MultiPlayerRetrieveParam, MultiStartedParam,
                 MultiIngameIconParam, MultiIngameCmdStartedParam, MultiPlayerCommandParam, MultiIngameResultParam,
                 MultiIngamePlayerRetrieveParam, MultiIngamePlayerLoseParam, MultiPlayerContinuedParam, MultiPlayerLoadingParam,
                 MultiPlayerLoadEndParam, MultiErrorParam>;

class MultiServerCommandParser {
 public:
  // Parses `packet.Param` into the record of its command and calls `callback` with it before
  // returning. Commands without a record (and unknown numbers) call nothing back. A `Param` that
  // is not the record's JSON calls nothing back and returns false; true otherwise.
  static bool ParseServerCommand(const MultiMessagePacket& packet, const std::function<void(const MultiServerParam&)>& callback);

  // The JSON text of a parameter record, as a packet's `Param` carries it.
  template <class P>
  static std::string ToJson(const P& param);
};

}  // namespace Ludra

#include "engine/json.h"

template <class P>
std::string Ludra::MultiServerCommandParser::ToJson(const P& param) {
  return MultiMessageParamBase::ToJson(param);
}
