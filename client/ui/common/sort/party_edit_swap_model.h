#pragma once
// The party being edited, as the unit list sorter reads it. The party formation screens set it
// while a party is edited; nothing is set otherwise.
#include <cstdint>
#include <memory>
#include <vector>

#include "client/protocol/messages/inventory.records.h"

namespace Ludra {

struct PartyModel {
  // In slot order; an entry may be empty.
  std::vector<std::shared_ptr<PartySlotInfo>> PartySlotInfoList;
};

class PartyEditSwapModel {
 public:
  static std::shared_ptr<PartyModel> GetEditPartyInfoModel();
  static void SetEditPartyInfoModel(std::shared_ptr<PartyModel> model);
};

}  // namespace Ludra
