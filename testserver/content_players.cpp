#include "testserver/content_players.h"

#include <mutex>
#include <algorithm>
#include <map>

namespace Ludra::testserver {

void InstallContentPlayers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state, std::vector<std::string> names,
                           ContentPlayerAssigned assigned) {
  if (names.empty()) return;
  const std::string root = server.Options().root;
  const boost::json::object file = ReadRootObject(root, "players.json");
  std::vector<boost::json::object> players;
  for (const std::string& name : names) {
    const auto* p = file.if_contains(name);
    if (!p || !p->is_object()) throw std::invalid_argument("no content player named " + name + " in players.json");
    players.push_back(p->as_object());
  }
  struct Assignments {
    std::mutex mutex;
    std::map<std::string, size_t> of;  // player code -> its content player
    size_t next = 0;
  };
  auto assignments = std::make_shared<Assignments>();
  AddToLoginAnswer(server, state, ReadRootLogin(root),
                   [players, assignments, assigned](PlayerRecord&, boost::json::object& response, boost::json::object& info) {
                     const std::string code(response.at("PlayerCode").as_string());
                     bool fresh = false;
                     size_t index = 0;
                     {
                       std::lock_guard<std::mutex> lock(assignments->mutex);
                       auto [it, added] = assignments->of.emplace(code, std::min(assignments->next, players.size() - 1));
                       if (added) ++assignments->next;
                       fresh = added;
                       index = it->second;
                     }
                     // Every login of the account answers as its content player.
                     const boost::json::object& player = players[index];
                     for (const auto& [key, value] : player) {
                       if (key != "PlayerInfo") response[key] = value;
                     }
                     if (const auto* start = player.if_contains("PlayerInfo"); start && start->is_object())
                       for (const auto& [key, value] : start->as_object()) info[key] = value;
                     if (fresh && assigned) assigned(code, player);
                   });
}

}  // namespace Ludra::testserver
