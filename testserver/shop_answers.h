#pragma once
// The shop answers from each player's kept holdings, by the shop package rows the content tool
// writes beside the master file (`master_shop_package`):
//   - "/shop/topnew": the packages on sale now (start at or before now, end after now; a date is
//     unix seconds or "yyyy-MM-dd HH:mm:ss" / "yyyy/MM/dd HH:mm:ss" of server time, UTC+9; a
//     date that is neither never opens), by `priority` then id: `recommend` 1 in the recommended
//     group, stones (category 3) in `StoneList`, stamina (4) nowhere, the rest in the pack group;
//     each with the purchases left of its `limit_buy` (0 = no limit) and its end as `EndTime`;
//   - "/shop/paymentstonelist": the stone list of the shop top (the stone shop's packs);
//   - "/shop/buypackage": 1 for an unknown or real-money package, 1300 past its end (or not on
//     sale yet), 1310 sold out, 1303 short of the price (game money, paid stones, or stones with
//     the free ones spent first), each as status 3; otherwise charged and counted.
//   - "/exchangeticket/exchange": 1 for a choice that is not one of the ticket's
//     `master_exchange_ticket_reward` rows or a ticket not held (status 2); otherwise one ticket less and the
//     item granted as a drawn one (`GrantObtainedItem`), answered as the one `ExchangeResult`.
// Each purchase prints a `state: shop …` line with the package, what is left and the holdings.
// The mixer, merchant and exp boost answers (mixer_answers.h, merchant_answers.h,
// exp_boost_answers.h) are installed with these.
#include <memory>

#include "testserver/endpoint_answers.h"

namespace Ludra::testserver {

void InstallShopAnswers(LoopbackServer& server, std::shared_ptr<EndpointAnswerState> state);

// A package row's date as unix seconds: 0 for none (empty), −1 for a text that is no date.
int64_t ShopPackageDate(const std::string& text);

}  // namespace Ludra::testserver
