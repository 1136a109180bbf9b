#pragma once
// The party answers from what the server keeps of each player (the player store): the ten
// parties start as the first login's `PartyList`, and later logins hand out the kept ones.
//   - "/party/update", "/tutorial/partyupdate" keep the sent party, checked in this order: a
//     number outside 1..10 or not four slots 4; a unit the player does not hold 101, an equipment
//     it does not hold 102; a unit twice 500, an equipment twice 501; an empty name 502; two units
//     of one character 504 (characters from the root's tables/master_unit rows); an empty slot 505.
//     A refusal keeps nothing. `SetInfo` carries the kept party; each change prints a
//     `state: party …` line (number, name, each slot's unit and equipment).
//   - "/quest/start" (installed after the quest answers, whose start it checks first): a party
//     without a unit 803; a party number not kept, or slots (unit and equipment, in order) other
//     than the kept party's, 804. A refusal spends nothing.
//   - "/party/checkname": the name with each NG word (the root's party.json `ngWords`) replaced by
//     as many asterisks as it has characters; 502 for an empty name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallPartyAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

// The refusal code of `party` for a player holding `unitCharacters` and `equipmentIds`; 0: kept.
int32_t PartyRefusal(const boost::json::object& party, const std::map<int64_t, int64_t>& unitCharacters,
                     const std::vector<std::string>& equipmentIds);
constexpr int32_t kQuestCodePartyEmpty = 803;
constexpr int32_t kQuestCodePartyNotMatch = 804;
// The refusal code of a quest start `body` for `player`'s kept parties; 0: the party may start.
int32_t QuestStartPartyRefusal(const boost::json::object& body, const PlayerRecord& player);
// `name` with every occurrence of each NG word masked.
std::string MaskNgWords(const std::string& name, const std::vector<std::string>& ngWords);

}  // namespace Ludra::testserver
