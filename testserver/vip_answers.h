#pragma once
// The VIP answers from each player's kept membership and trial, by the master rows the content
// tool writes beside the master file (`master_shop_package` rows of category 2 sell VIP,
// `master_vip_base` names the class of each VIP base):
//   - "/shop/vip": the VIP package on sale (1300, outside the sale term, when none) with the VIP base of the class its
//     purchase would give (`NextVipBaseId`: the class above the kept one, at most 15; 1 for none);
//   - "/vip/starttrial": 1315 while a membership runs, 1314 once the account's trial was taken;
//     otherwise a trial of the trial class (200) on the first class's base for shop.json's
//     "VipTrialDays" days (7 when it names none).
// A store purchase of a VIP package (the purchase update's grant) raises the kept class by one (at
// most 15) for the package's `available_days` days from now. A membership or trial runs up to and
// including its limit second. Every change prints a `state: shop …` line and goes back in SetInfo.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

struct VipRules {
  std::vector<MasterRow> packages;         // category 2, in the shop's order
  std::map<int64_t, int64_t> baseOfClass;  // VIP class -> its first VIP base id
  int64_t trialDays = 7;
  boost::json::object login;
};

// `packages` are the shop package rows in the shop's order (priority, then id).
std::shared_ptr<VipRules> ReadVipRules(const std::string& root, const std::vector<MasterRow>& packages);
void InstallVipAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state, std::shared_ptr<const VipRules> rules);

// Whether the kept membership, or the trial, runs at `now`.
bool VipRuns(const PlayerRecord& record, int64_t now);
bool VipOrTrialRuns(const PlayerRecord& record, int64_t now);
// A VIP package bought through the store: the next class for `availableDays` days from `now`.
void GrantVipPackage(const VipRules& rules, PlayerRecord& record, int64_t availableDays, int64_t now, const ApiCall& call);

}  // namespace Ludra::testserver
