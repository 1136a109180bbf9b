#pragma once
// The settings' and the device's answers from each player's kept record:
//   - "/gamesetting/pushnotice/update" keeps the three push-notice switches as sent and answers
//     them; later logins hand them out as `PushNotice`;
//   - "/gamesetting/pushdevicetoken/update" keeps the device's push token (status 1 with one,
//     0 without);
//   - "/velk/updatetoken" hands out a fresh one-time token each time and keeps it.
// Each change prints `state: setting …`; tokens are never printed.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallSettingAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
