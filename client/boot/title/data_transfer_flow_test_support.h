#pragma once
#include <string>

#include "testserver/loopback_server.h"

namespace Ludra::transfer_flow {

// Points the transport at the server with a logged-in session.
void Connect(testserver::LoopbackServer& server, const std::string& personalKey);
void Disconnect();
std::string StoredClientId();
std::string StoredPlayerCode();

}  // namespace Ludra::transfer_flow
