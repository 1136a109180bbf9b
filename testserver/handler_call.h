#pragma once
// For the answers' tests: one request handed straight to the handler registered for its path, as
// the server would after its session checks (no network). An empty player code sends the call
// without a session (the log-in and the session-less end points).
#include <string>
#include <utility>

#include <boost/json.hpp>

#include "testserver/loopback_server.h"

namespace Ludra::testserver {

inline ApiAnswer CallHandler(LoopbackServer& server, const std::string& path, boost::json::object body, int64_t now,
                             const std::string& playerCode = "100000001") {
  ApiCall call;
  call.path = path;
  call.json = boost::json::serialize(body);
  call.body = std::move(body);
  if (!playerCode.empty()) call.session = SessionInfo{"token", "key", "salt", playerCode, ""};
  call.serverTime = now;
  call.server = &server;
  return server.Handler(path)(call);
}

}  // namespace Ludra::testserver
