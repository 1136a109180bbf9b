#pragma once
// What several gacha screens share: which kind of draw button a server record becomes, the rarity
// of a drawn item, the day the gacha screen was entered on, and the conversions that let the same
// screens work on the tutorial's own gacha answers.
#include <cstdint>
#include <optional>
#include <variant>

#include "client/net/messages/gacha_shop.records.h"
#include "client/net/messages/tutorial.records.h"
#include "client/screens/common/gacha/gacha_models.h"

namespace Ludra {

// The five kinds of draw button, one template and presenter each.
enum class GachaButtonKind : int32_t { Free = 0, Stone = 1, Ticket = 2, Friend = 3, EventTicket = 4 };

class GachaUtility {
 public:
  // A list answer of either request of the list step.
  using AnyGachaListResponse = std::variant<std::monostate, ResponseGachaList, ResponseTutorialGachaList>;

  // Tickets give a ticket button; stones a free button while free draws are left on a free
  // option, else a stone button; friend points and event tickets their own. Any other cost is
  // logged and gives none (the gacha's other buttons are still made).
  static std::optional<GachaButtonKind> ChooseGachaButtonKind(const GachaButtonInfoModel& button);

  // Equipment: the master equipment's rarity; a character: the master unit's; otherwise (or
  // without a master row) -1.
  static int32_t GetGachaItemRarity(const GachaItemInfo& item);
  // Whether a character of master rarity 5 is among the drawn items (the store review's lead).
  static bool HasRarity5Character(const std::vector<GachaItemInfo>& items);

  // Day of month in server time when the gacha screen last started or noticed a new day; 0: not set.
  static int32_t DayEnterGacha();
  static void SetDayEnterGacha(int32_t day);

  // While the tutorial runs, the tutorial list converted (none for any other answer); otherwise
  // the plain list itself, none for anything else.
  static std::optional<ResponseGachaList> ConvertResponseGachaList(const AnyGachaListResponse& response);
  static ResponseGachaList ConvertResponseGachaListFromTutorialList(const ResponseTutorialGachaList& response);
  // The retry draw as a plain draw: its items and retry button; no characters, bonuses or fixed
  // numbers (-1).
  static ResponseGachaSummon ConvertResponseGachaSummonFromTutorialList(const ResponseTutorialTryRetryGacha& response);
};

}  // namespace Ludra
