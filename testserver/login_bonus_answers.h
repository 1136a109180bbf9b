#pragma once
// The login bonuses of the first "/mypage/top" of each server day (00:00 UTC+9), from each
// player's kept log-in days and the master rows (tables/: the normal bonuses with their rotations
// and stamps, the monthly, beginner, comeback and event bonuses and their stamps; config 13, the
// presents' period) and login_bonus.json (the content's `loginBonus`: the absence in days that
// starts a comeback and its id):
//   - normal: the bonus in period, its rotation's sheets in sequence, one stamp more each day,
//     the next sheet after the last stamp (wrapping);
//   - monthly: the row of the month ("yyyyMM" of the server day), stamps = log-in days this month;
//   - beginner: the first seven server days from the first log-in, one stamp a day;
//   - events: every event bonus in period, stamps = log-in days in its period;
//   - comeback: from a log-in after the content's absence, one stamp a day while it has stamps.
// The stamp of each bonus's day becomes a present; a later top of the same day has none.
// "/loginbonus/updatedisplaystatus" records the type and target shown. Lines: `state: loginbonus …`.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallLoginBonusAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
