#pragma once
// The home screen's answers from what the server keeps of each player (the tutorial's step is
// the tutorial answers'): "/mypage/top" built from the root's home.json (located characters, merchant, drop items still
// on offer, a login bonus on the first top of a server day: days start at 00:00 UTC+9; the banners
// of the `master_banner` rows within their dates when the root has any), and
// "/mypagedropitem/receive" (granted once; a received or unknown id gets result code 1).
// Each change prints a `state: home …` line.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallHomeAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
