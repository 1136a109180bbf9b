#pragma once
// Named content players (`ludra-testserver --player NAME`, given once or more): the root's
// players.json (content.json's "players") holds, per name, a starting record like the login's:
// its keys replace the login answer's, and its "PlayerInfo" fields those of the answer's player
// record (name, level, tutorial step). The n-th new account starts as the player the n-th name
// names (the last name repeats), on every login, and the server's record of it (units, parties,
// money, stones...) starts from the root's login with those keys laid over it. An empty record is
// the root's own new player. Install it before the answers that read the login answer (the home
// answers keep its tutorial step).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

// Called once per new account with its player code and the record it starts from.
using ContentPlayerAssigned = std::function<void(const std::string& playerCode, const boost::json::object& player)>;

// Installs the assignment on the login answer; raises std::invalid_argument for a name that
// players.json lacks. Does nothing without names.
void InstallContentPlayers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state, std::vector<std::string> names,
                           ContentPlayerAssigned assigned = nullptr);

}  // namespace Ludra::testserver
