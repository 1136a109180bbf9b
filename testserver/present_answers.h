#pragma once
// The present box's answers from what the server keeps of each player (the player store). The
// presents and messages come from the root's presents.json (written by the content tool from
// content.json's "presents"): `pageSize` (20 when absent), `moneyCap` (none when absent),
// `presents` (each `Reward`, `Reason`, `Title`, `AgeSeconds`: made that long before the player's
// first present request, and an optional `LimitTime` for a limited item) and `messages` (each
// `Subject`, `Body`, `AgeSeconds`, `PeriodSeconds`). A present expires at its creation plus the
// configuration's keeping period (config 13, in days, from the root's master rows).
//   - "/present/list", "/present/history": pages of `pageSize`, newest first; `LastPage` at least 1;
//     a page past the last answers empty with the real `LastPage`. Expired presents are left out.
//   - "/present/receive": 1003 when every asked present is expired or unknown; 1005 when an asked
//     present's `LimitTime` has passed (nothing taken); else each live present is received (gold
//     and free stones added to the holdings, a history line written) or, for gold over the cap,
//     refused (`NotReceivedList`, kept in the box); expired ones are in neither list.
//   - "/message/list": the messages within their period; "/message/read": the first read keeps
//     its time, 1003 after the period or for an unknown id.
// The refusals are result codes for the screen (status 3). Each change prints a `state: present …` line.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallPresentAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
