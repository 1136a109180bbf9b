#pragma once
// The investigation answers from each player's kept slots, units, characters and holdings, under
// the rules of the master rows (tables/: master_unit, master_unit_rarity_level,
// master_friendly_level, master_investigation_timesaving_item) and of investigation.json (the
// content's `investigations`: the offers of one to four hours, the daily exchanges, the third
// slot's rank, the automatic exchange times, the stone offers, the VIP percent and the seed).
//   - Three slots; the third opens at the content's rank (the login's player level). A waiting
//     slot holds an offer drawn from the seeded sequence; the server exchanges waiting slots by
//     itself at each automatic exchange time (seconds of the server day, UTC+9).
//   - "/investigation/top": each slot with its status from the clock (end = start + duration less
//     the VIP percent), `CompleteRemainSeconds` = end − now (never below 0), the exchanges left
//     today, the seconds to the next automatic exchange, the time-saving offers.
//   - "/investigation/start": 6702 for a slot not open, 6700 for one not waiting, 6701 unless 1–4
//     owned units, none out elsewhere, of distinct characters, meet the offer's condition.
//   - "/investigation/lottery": 6704 with no exchange left today, 6703 when an automatic exchange
//     passed since the player's last top, else a new draw.
//   - "/investigation/timesaving": 6705 unless out and not yet back, 6707 for an offer past the
//     first one that covers the rest; items or stones (free ones first), 1350 when too few are held.
//   - "/investigation/receive": 6706 unless back; gold and items, experience by the rarity-level
//     rows, closeness by the closeness rows once a server day per character
//     (`InvestigationDoneFlg`), then a new draw in the waiting slot.
// Each answer prints a `state: investigation …` line.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallInvestigationAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

}  // namespace Ludra::testserver
