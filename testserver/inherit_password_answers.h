#pragma once
// The transfer by ID and password on the loopback server: a player issues a transfer ID with a
// password, another device hands both in to take the account over. Passwords are kept only as
// salted SHA-256 digests, in memory, and compared in constant time.
#include "testserver/loopback_server.h"

namespace Ludra::testserver {

inline constexpr int32_t kInheritNoRegist = 2400;
inline constexpr int32_t kInheritDifferentFromPasswordAndConfirm = 2401;
inline constexpr int32_t kInheritViolationPasswordLength = 2402;
inline constexpr int32_t kInheritMistake = 2404;

// Installs "/inherit/idpassword/check", "/regist" and "/execute" on top of the answers already
// there. A correct execute hands the issuing player's account to the calling device
// (`LoopbackServer::HandOverAccount`): its answer carries the new client id and that player's
// code. Refusals are error-dialog answers (status 2) with the codes below. With
// `ServerOptions::transferPassword` set, the login issues an id to each new player and prints
// it. Install after `InstallEndpointAnswers`.
void InstallInheritPasswordAnswers(LoopbackServer& server);

}  // namespace Ludra::testserver
