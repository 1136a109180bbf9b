/*
 * Builds the parties, units and master rows that the party tests run on, and reads results back as
 * plain vectors. One list of unit specs yields both the master table and the player's owned units,
 * so every owned id has its master row. Results go into shared player data, which a test may
 * change afterwards.
 */
#include "client/screens/common/party/testing/party_test_support.h"

#include "client/data/master/testing/master_table_builder.h"

#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/screens/background_manager.h"
#include "client/screens/common/party/party_edit.h"

namespace Ludra::party_testing {

PartyInfo Party(int32_t no, const std::string& name, const std::vector<SlotSpec>& slots) {
  PartyInfo p;
  p.PartyNo = no;
  p.PartyName = name;
  // The slot list is optional; creating it first means that a party with no slots has an empty
  // list, not a missing one.
  p.PartySlotInfoList.emplace();
  for (const auto& s : slots) {
    PartySlotInfo slot;
    slot.UnitId = s.unit;
    slot.PlayerEquipmentId = s.equip;
    p.PartySlotInfoList->push_back(slot);
  }
  return p;
}

// A missing slot list and an empty one both give an empty vector.
std::vector<int32_t> SlotUnits(const PartyInfo& party) {
  std::vector<int32_t> out;
  if (party.PartySlotInfoList)
    for (const auto& s : *party.PartySlotInfoList) out.push_back(s.UnitId);
  return out;
}

std::vector<std::string> SlotEquips(const PartyInfo& party) {
  std::vector<std::string> out;
  if (party.PartySlotInfoList)
    for (const auto& s : *party.PartySlotInfoList) out.push_back(s.PlayerEquipmentId.value_or("<none>"));
  return out;
}

void PartyFixture::SetUp() {
  MasterFixture::SetUp();
  InstallPartyEdit();
}

void PartyFixture::Give(const std::vector<UnitSpec>& units, const std::vector<PartyInfo>& parties,
                        std::vector<mdbuild::MasterTable> extra) {
  std::vector<master_testing::Row> rows;
  for (const auto& u : units)
    rows.push_back({{"unit_id", std::to_string(u.unitId)},
                    {"character_id", std::to_string(u.characterId)},
                    {"role", std::to_string(u.role)},
                    {"rarity", std::to_string(u.rarity)},
                    {"hp_min", std::to_string(u.hp)},
                    {"offense_min", std::to_string(u.offense)},
                    {"defense_min", std::to_string(u.defense)},
                    {"speed_min", std::to_string(u.speed)}});
  // The unit table joins the caller's extra tables, so a single Install call receives them all.
  extra.push_back(master_testing::TableOf<MasterUnit>(rows));
  Install(extra);
  auto& player = DataManager::MutablePlayerData();
  // Clearing first makes a second call replace the units: Give({}) leaves the player with none.
  player.UnitList.clear();
  for (const auto& u : units) {
    UnitInfo info;
    info.UnitId = u.unitId;
    info.Level = u.level;
    player.UnitList.push_back(info);
  }
  // The parties are replaced too, so leaving the argument out empties the party list.
  player.PartyList = parties;
}

bool PartyFixture::MaskShown() const { return BackgroundManager::Instance()->IsMask(); }

bool PartyFixture::Logged(const std::string& part) const { return world_->LogContains(part); }

}  // namespace Ludra::party_testing
