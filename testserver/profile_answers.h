#pragma once
// The profile's answers from what the server keeps of each player (the player store), under the
// root's profile.json (`ngWords`, the banned words of names and comments).
//   - "/profile/playername", "/profile/comment": 2000 for a text that is empty or only spaces
//     (ASCII or ideographic), 43 for one holding a banned word; else the text is answered in
//     `PlayerInfo` of the SetInfo (the client keeps it from there).
//   - "/achievement/change": 1900 for a title the player does not own (the login's
//     `AchievementList`); else it becomes the shown title (`PlayerInfo.AchievementId`).
// Each accepted change prints `state: profile Action=… …`. Install before the answers that wrap
// the name (they act on its success).
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallProfileAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
