#pragma once
// Fixture pieces of the party tests: parties and slots in one line, units with master rows whose
// status is their minimum (level 1, no rarity caps), and a test world with the edit installed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/testing/master_fixture.h"
#include "client/net/messages/inventory.records.h"

namespace Ludra::party_testing {

struct SlotSpec {
  int32_t unit;
  std::optional<std::string> equip;
};
PartyInfo Party(int32_t no, const std::string& name, const std::vector<SlotSpec>& slots);
std::vector<int32_t> SlotUnits(const PartyInfo& party);
std::vector<std::string> SlotEquips(const PartyInfo& party);  // "<none>" for a missing id

// A master unit: role 1 attacker, 2 enhancer, 3 tank, 4 healer.
struct UnitSpec {
  int32_t unitId, characterId, role, rarity;
  int32_t hp, offense = 0, defense = 0, speed = 0;
  int32_t level = 1;
};

class PartyFixture : public master_testing::MasterFixture {
 protected:
  void SetUp() override;
  // Writes the master units and gives the player those units (in this order) and the parties.
  void Give(const std::vector<UnitSpec>& units, const std::vector<PartyInfo>& parties = {},
            std::vector<mdbuild::MasterTable> extra = {});
  bool MaskShown() const;
  bool Logged(const std::string& part) const;
};

}  // namespace Ludra::party_testing
