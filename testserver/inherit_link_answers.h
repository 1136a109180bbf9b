#pragma once
// Platform account links on the loopback server: a player binds the user ID of the platform's
// game services to the account, and a device signed in to the same platform user takes the
// account back. The look-up and the restore carry the platform's ID token and are refused
// without a valid one for that user (24: no token, 25: a token that does not check out); the
// links are kept in memory.
#include <memory>
#include <string>

#include "testserver/endpoint_answers.h"
#include "testserver/loopback_server.h"

namespace Ludra::testserver {

inline constexpr int32_t kLinkTokenEmpty = 24;
inline constexpr int32_t kLinkTokenError = 25;
inline constexpr int32_t kLinkNoRegist = 2400;
inline constexpr int32_t kLinkAlreadyLinked = 2405;

// Installs "/inherit/link/check", "/connect", "/disconnect", "/androidupgrade" and
// "/androidrestore" over the answers already there (their body checks still run). A restore
// hands the linked player to the next login through `accounts`. `tokenKey` is the key the
// platform signs its ID tokens with (the game services' built-in default unless set).
void InstallInheritLinkAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> accounts, std::string tokenKey = "");

}  // namespace Ludra::testserver
