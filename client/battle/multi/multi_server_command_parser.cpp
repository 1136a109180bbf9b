/*
 * Chooses a record type from the packet's command number and fills it from the JSON in Param.
 * ParseServerCommand holds the mapping, and the Parse template does the shared work of reading,
 * checking and calling back. A true result means that nothing failed, not that the callback ran.
 */
#include "client/battle/multi/multi_server_command_parser.h"

#include "engine/json.h"

namespace Ludra {

namespace {

template <class P>
bool Parse(const std::string& text, const std::function<void(const MultiServerParam&)>& callback) {
  // Starts from the record's defaults, so a field missing from the text keeps its default, as
  // limitTime stays 0.
  P record;
  try {
    auto v = engine::json::Parse(text);
    // Lists, numbers and other non-object values are turned down here, before the conversion.
    if (!v.is_object()) return false;
    engine::json::FromValue(v, record);
  } catch (const std::exception&) {
    return false;
  }
  // Called outside the try block, so an exception thrown by the callback reaches the caller and is
  // not taken for a parse failure.
  if (callback) callback(MultiServerParam{std::move(record)});
  return true;
}

}  // namespace

bool MultiServerCommandParser::ParseServerCommand(const MultiMessagePacket& packet,
                                                  const std::function<void(const MultiServerParam&)>& callback) {
  switch (static_cast<ServerCommand>(packet.Cmd)) {
    case ServerCommand::Abandon:
    case ServerCommand::PlayerNeedLoading:
      // Param is not read for these commands, so whatever text it holds cannot make them fail.
      if (callback) callback(MultiServerParam{});
      return true;
    case ServerCommand::PlayerIcon: return Parse<MultiPlayerIconParam>(packet.Param, callback);
    case ServerCommand::PlayerJoin: return Parse<MultiPlayerJoinParam>(packet.Param, callback);
    case ServerCommand::PlayerRetrieve: return Parse<MultiPlayerRetrieveParam>(packet.Param, callback);
    case ServerCommand::Started: return Parse<MultiStartedParam>(packet.Param, callback);
    case ServerCommand::PlayerLoading: return Parse<MultiPlayerLoadingParam>(packet.Param, callback);
    case ServerCommand::PlayerLoadEnd: return Parse<MultiPlayerLoadEndParam>(packet.Param, callback);
    case ServerCommand::IngameIcon: return Parse<MultiIngameIconParam>(packet.Param, callback);
    case ServerCommand::IngameCmdStarted: return Parse<MultiIngameCmdStartedParam>(packet.Param, callback);
    case ServerCommand::IngameCmdPlayer: return Parse<MultiPlayerCommandParam>(packet.Param, callback);
    case ServerCommand::IngameResult: return Parse<MultiIngameResultParam>(packet.Param, callback);
    case ServerCommand::IngamePlayerRetrieve: return Parse<MultiIngamePlayerRetrieveParam>(packet.Param, callback);
    case ServerCommand::IngamePlayerLose: return Parse<MultiIngamePlayerLoseParam>(packet.Param, callback);
    case ServerCommand::PlayerContinued: return Parse<MultiPlayerContinuedParam>(packet.Param, callback);
    case ServerCommand::Error: return Parse<MultiErrorParam>(packet.Param, callback);
    default:
      // The other commands are handled on their number alone.
      return true;
  }
}

}  // namespace Ludra
