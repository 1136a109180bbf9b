#pragma once
// The friends' answers: one store of every player's friends and requests, shared by all players
// (a friendship belongs to two), under the root's config rows (3 the trust maximum, 4 the friend
// maximum, 14 the friend points and 15 the trust of one support).
//   - Players are known from their login (under the name and level it answers, and the time of it
//     as their last log-in) or once they used a friend end point; names and comments follow the
//     accepted "/profile/playername" and "/profile/comment".
//     Install after the profile answers (whose login answers a chosen name) and the home answers
//     (whose "/mypage/top" it extends: a player reaching home is known as well).
//   - "/supporterpetition/apply": 708 an unknown player or oneself, 702 already friends, 700
//     already asked, 705 / 706 the asker's / the asked one's friend maximum; a request the other
//     side had already made makes them friends at once. "…/cancel" and "…/deny": 701 without the
//     request. "…/approve": 701 without it, 702 already friends, 705 / 706 the maximums.
//   - "/supporter/remove": 703 not friends. "/supporter/support": 703 not friends, 704 already
//     supported this server day (from 00:00 UTC+9): the supporter's friend points and the pair's
//     trust rise, the trust stopping at its maximum (the answer names the friend who reached it).
//     "/supporter/bulksupport": every friend asked who can be supported; 709 when none can.
//   - "/supporter/find" (708 unknown or oneself), "/supporter/recommend" (up to five players
//     neither friends nor asked either way, in code order), "/supporter/newlist" (the friends,
//     `IsSupport` 1 when supported today; the notice tells what came since the last friend list:
//     the supports the player got, the friend points they earned it (row 14 each, added to its
//     points then), the friends it gained by approvals, and the requests waiting), "…/pendinglist".
// Statuses as the asker sees them: 0 other, 1 friend, 2 asked by the asker, 3 asking the asker,
// 4 friend at the trust maximum. Each change prints `state: friend Action=… …`.
// A co-op clear (`CoopFriendGain`) gives the player one support's friend points (row 14) for each
// other member of the room, and raises the trust of each friend pair among them by one support's
// trust (row 15, stopping at the maximum) once per room, whichever member ends first: both see
// the same before and after points. Strangers keep their trust (0).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/json/object.hpp>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

// The friend points of the caller's co-op clear in room `roomId` fought with `others` (seat number,
// player code): adds them to the caller's record and answers the end's friend keys
// (`GetClearFriendPoint`, `OtherMemberList` with `FriendlyInfo`, `FriendlyMaxPlayerNameList`,
// `FriendlyMaxCount`) and, under "FriendPoint", the caller's points after it. Thread-safe.
using CoopFriendGain = std::function<boost::json::object(const ApiCall& call, const std::string& roomId,
                                                         const std::vector<std::pair<int64_t, std::string>>& others)>;

CoopFriendGain InstallFriendAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
