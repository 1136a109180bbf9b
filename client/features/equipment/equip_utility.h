#pragma once
// Small equipment rules the equipment screens share: which rarities need a caution before they
// are used up, the star text, the pieces worn in parties, whether more slots can be bought, the
// player's equipment as models, and the clean-up of a selection after pieces were protected.
// Everything is read from the player and master data at the moment of the call.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "engine/component.h"

namespace Ludra {

class EquipUtility {
 public:
  // The localisation keys of the star texts of rarities 1 to 5.
  static constexpr const char* kExtensionStoneShortageTitleKey = "EquipExtension_StoneShortageTitle";
  static constexpr const char* kExtensionDoneTitleKey = "EquipExtension_PopupTitle";
  static constexpr const char* kExtensionDoneTextKey = "EquipExtension_PopupCompleatPopupDescription";
  static constexpr const char* kRarityStarKeys[5] = {"EquipRarityStar1", "EquipRarityStar2", "EquipRarityStar3",
                                                     "EquipRarityStar4", "EquipRarityStar5"};

  static bool IsCautionRarity(int32_t rarity) { return rarity >= 3 && rarity <= 5; }
  // The highest caution rarity among the pieces, whatever their order; 0 when none needs one.
  static int32_t HighestCautionRarity(const std::vector<std::shared_ptr<EquipmentInfoModel>>& pieces);
  // Empty, with an error logged, for a rarity outside 1..5.
  static std::string RarityStarString(int32_t rarity);
  // The unique ids worn in any slot of any party, each once, in party then slot order; the
  // value of an empty slot is listed like any other.
  static std::vector<std::string> GetPartyUnitEquipmentList();
  // Whether a slot of any party wears the piece (`worn`: a list `GetPartyUnitEquipmentList` gave).
  static bool IsEquipEdit(const std::string& uniqueEquipId, const std::vector<std::string>& worn);
  static bool IsEquipEdit(const std::string& uniqueEquipId) { return IsEquipEdit(uniqueEquipId, GetPartyUnitEquipmentList()); }
  static bool IsEquipmentLimitExtend();
  static bool IsPurchaseEquipmentExtend();
  // Too few stones for one unit: the stone purchase confirmation. Otherwise the slot purchase
  // popup; its purchase runs on `host` and, once answered, shows the limits before and after and
  // runs `afterPurchase`. A failed request is the transport's to show, and nothing follows.
  static void OpenEquipmentExtensionPurchasePopup(engine::MonoBehaviour* host, std::function<void()> afterPurchase);
  static std::vector<std::shared_ptr<EquipmentInfoModel>> CreatePlayerEquipDataModelList();
  // Removes from `selection` every entry whose piece is protected in the player's equipment now.
  // The cell data type must give its piece as `PlayerEquipDataModel`.
  template <class CellData>
  static void RemoveLocklEquipDataList(std::map<std::string, CellData>& selection);

 private:
  static std::vector<std::string> LockedUniqueIds();
};

// A selection of list cells by unique id (the reinforce materials, the sell pick); each cell
// gives its piece as `PlayerEquipDataModel`.
struct EquipSelection {
  template <class Map>
  static bool Contains(const Map& selection, const std::string& uniqueEquipId) {
    for (const auto& [id, cell] : selection)
      if (cell && cell->PlayerEquipDataModel && cell->PlayerEquipDataModel->UniqueEquipId() == uniqueEquipId) return true;
    return false;
  }
  // After the list was rebuilt: every selected piece points at its new cell.
  template <class Map, class Cells>
  static void Repoint(Map& selection, const Cells& cells) {
    for (const auto& cell : cells) {
      if (!cell || !cell->PlayerEquipDataModel) continue;
      auto found = selection.find(cell->PlayerEquipDataModel->UniqueEquipId());
      if (found != selection.end()) found->second = cell;
    }
  }
};

template <class CellData>
void EquipUtility::RemoveLocklEquipDataList(std::map<std::string, CellData>& selection) {
  const auto locked = LockedUniqueIds();
  const auto entries = selection;
  for (const auto& entry : entries) {
    const std::string& key = entry.first;
    const CellData& data = entry.second;
    const auto& model = [&]() -> decltype(auto) {
      if constexpr (requires { data->PlayerEquipDataModel; })
        return (data->PlayerEquipDataModel);
      else
        return (data.PlayerEquipDataModel);
    }();
    if (!model) continue;
    for (const auto& id : locked)
      if (id == model->UniqueEquipId()) selection.erase(key);
  }
}

}  // namespace Ludra
