#pragma once
// The closeness character list's rows and its catch-up check: which characters are listed (met
// ones with their closeness, not yet met ones as closed rows once their display date has come),
// sorted by id, and whether the server must first release characters the player's units bring.
#include <cstdint>
#include <vector>

#include "client/ui/framework/scroll/ludra_ceiling_fit_scroll_view.h"

namespace Ludra {

struct ClosenessCharacterListCellData : ScrollView::CeilingFitCellData {
  enum class CellStateType : int32_t { Acquired = 0, Unaquired = 1 };
  int32_t CharacterId = 0;
  int32_t FriendlyLevel = 0;
  int32_t FriendlyPoint = 0;
  CellStateType CellState = CellStateType::Unaquired;
};

struct ClosenessCharacterListRules {
  // Friendship characters whose open time has come ("OpenDate Parse Error." for an unreadable
  // one, skipped): met ones with their level and points, others from their display date on.
  static std::vector<ClosenessCharacterListCellData> BuildCellDataList();
  // True when a character whose friendship has opened has a unit of the player but no record.
  static bool IsNeedCharacterReleaseApiRequest();
};

}  // namespace Ludra
