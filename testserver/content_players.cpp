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
  // Each player's whole starting login: the root's with the player's keys laid over it. The
  // server's own record of the account (its units, parties, money...) starts from it too, so that
  // what the client is told it holds is what the answers let it use.
  const boost::json::object rootLogin = ReadRootLogin(root);
  std::vector<boost::json::object> starts;
  for (const boost::json::object& player : players) {
    boost::json::object start = rootLogin;
    for (const auto& [key, value] : player) {
      if (key != "PlayerInfo") start[key] = value;
    }
    if (const auto* info = player.if_contains("PlayerInfo"); info && info->is_object()) {
      boost::json::object& into = start["PlayerInfo"].is_object() ? start["PlayerInfo"].as_object()
                                                                  : (start["PlayerInfo"] = boost::json::object()).as_object();
      for (const auto& [key, value] : info->as_object()) into[key] = value;
    }
    starts.push_back(std::move(start));
  }
  // Wrapped by hand, not through AddToLoginAnswer: that seeds the record from the root's login,
  // and a record is seeded once.
  ApiHandler inner = server.Handler("/manage/login");
  server.Handle("/manage/login", [inner, state, players, starts, assignments, assigned](const ApiCall& call) {
    ApiAnswer answer = inner(call);
    auto* response = answer.response.if_object();
    if (!response || answer.httpStatus != 0) return answer;
    const auto* codeValue = response->if_contains("PlayerCode");
    if (!codeValue || !codeValue->is_string() || codeValue->as_string().empty()) return answer;
    const std::string code(codeValue->as_string());
    bool fresh = false;
    size_t index = 0;
    {
      std::lock_guard<std::mutex> lock(assignments->mutex);
      auto [it, added] = assignments->of.emplace(code, std::min(assignments->next, players.size() - 1));
      if (added) ++assignments->next;
      fresh = added;
      index = it->second;
    }
    {
      auto record = state->players.Of(code);
      std::lock_guard<std::mutex> lock(record->mutex);
      SeedHoldings(*record, starts[index]);
      SeedParties(*record, starts[index]);
    }
    boost::json::object& info = (*response)["PlayerInfo"].is_object()
                                    ? (*response)["PlayerInfo"].as_object()
                                    : ((*response)["PlayerInfo"] = boost::json::object()).as_object();
    // Every login of the account answers as its content player.
    const boost::json::object& player = players[index];
    for (const auto& [key, value] : player) {
      if (key != "PlayerInfo") (*response)[key] = value;
    }
    if (const auto* start = player.if_contains("PlayerInfo"); start && start->is_object())
      for (const auto& [key, value] : start->as_object()) info[key] = value;
    if (fresh && assigned) assigned(code, player);
    return answer;
  });
}

}  // namespace Ludra::testserver
