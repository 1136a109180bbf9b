#pragma once
#include <string>
#include <vector>

#include "testserver/loopback_server.h"

namespace Ludra::transfer_flow {

// Points the transport at the server with a logged-in session.
void Connect(testserver::LoopbackServer& server, const std::string& personalKey);
// The device's saved player (the session's player is "1" after `Connect`).
void SetStoredPlayer(const std::string& clientId, const std::string& playerCode);
void Disconnect();
// Texts for `keys`: each the key itself followed by " {0}", so a formatted text shows its first
// argument and no two keys share a text; an entry "Key=Text" gives its own text.
void LoadKeyTexts(const std::vector<std::string>& keys);
std::string StoredClientId();
std::string StoredPlayerCode();

}  // namespace Ludra::transfer_flow
