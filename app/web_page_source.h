#pragma once
// Where the in-app web view's pages come from in a run: fetched over HTTPS by the game's HTTP
// client (the status is the server's, a transport failure is a page error), and, with a server
// given, the game's page bases on that server.
#include <string>

namespace ludra_app {

// `serverUrl` empty: the built-in page bases stay.
void InstallWebPageSource(const std::string& serverUrl);

}  // namespace ludra_app
