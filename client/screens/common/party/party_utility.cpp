/*
 * Answers the party screens' questions from the player data, the local save and the master units,
 * and keeps no state of its own. The checks on a party work on the records passed in or look a
 * party up by number, where the first match decides. Missing player data is an ordinary case:
 * lookups then give an empty list, false or, for the blank check, true. The status calculation
 * starts from the unit's own values and lets the bonus calculator add to them in turn.
 */
#include "client/screens/common/party/party_utility.h"

#include <algorithm>

#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/unit_status_bonus.h"

namespace Ludra {

// Unit and equipment are looked up separately, so a slot whose unit is not held can still get its
// equipment. Without player data both stay null.
PartySlotInfoModel::PartySlotInfoModel(const PartySlotInfo& info, int32_t partySlotIndex)
    : _info(info), _partySlotIndex(partySlotIndex) {
  const auto& player = DataManager::PlayerData();
  if (!player) return;
  for (const auto& unit : player->UnitList)
    if (unit.UnitId == info.UnitId) {
      _unitInfoModel = std::make_shared<UnitModel>(unit);
      break;
    }
  // A missing id ends the lookup here, while an empty string goes on and is compared like another
  // id.
  if (!info.PlayerEquipmentId) return;
  for (const auto& equip : player->EquipmentList)
    if (equip.PlayerEquipmentId == info.PlayerEquipmentId) {
      _equipmentInfoModel = std::make_shared<Ludra::EquipmentInfoModel>(equip);
      break;
    }
}

std::vector<std::shared_ptr<PartyModel>> PartyUtility::GetPartyInfoModelList() {
  std::vector<std::shared_ptr<PartyModel>> out;
  const auto& player = DataManager::PlayerData();
  if (!player) return out;
  // Each model holds its own copy: the player data's list is replaced whole by a login and
  // its records move when it grows, so a model must not point into it.
  for (const auto& party : player->PartyList) out.push_back(std::make_shared<PartyModel>(std::make_shared<PartyInfo>(party)));
  return out;
}

bool PartyUtility::IsEqualPartyName(const PartyInfo& party1, const PartyInfo& party2) {
  return party1.PartyName == party2.PartyName;
}

// Equipment ids are compared as stored: unit 3 with a missing id and unit 3 with an empty one make
// the parties differ.
bool PartyUtility::IsEqualParty(const PartyInfo& party1, const PartyInfo& party2) {
  if (!IsEqualPartyName(party1, party2) || party1.PartyNo != party2.PartyNo) return false;
  // The models must stay in scope to the end of the loop, since s1 and s2 may refer into them.
  const PartyModel a(std::make_shared<PartyInfo>(party1)), b(std::make_shared<PartyInfo>(party2));
  const auto& s1 = a.PartySlotInfoList();
  const auto& s2 = b.PartySlotInfoList();
  // Needed before the loop, which indexes s2 by the length of s1.
  if (s1.size() != s2.size()) return false;
  for (size_t i = 0; i < s1.size(); ++i)
    if (s1[i].UnitId != s2[i].UnitId || s1[i].PlayerEquipmentId != s2[i].PlayerEquipmentId) return false;
  return true;
}

// Ids below 1 count as empty, so both 0 and -1 do. A party without a slot list, or with an empty
// one, is not blank here.
bool PartyUtility::HasBlankSlot(const PartyInfo& party) {
  if (!party.PartySlotInfoList) return false;
  return std::any_of(party.PartySlotInfoList->begin(), party.PartySlotInfoList->end(),
                     [](const PartySlotInfo& s) { return s.UnitId < 1; });
}

bool PartyUtility::IsBlankParty(int32_t partyNo) {
  const auto& player = DataManager::PlayerData();
  if (!player) return true;
  for (const auto& party : player->PartyList)
    if (party.PartyNo == partyNo) return HasBlankSlot(party);
  return true;
}

bool PartyUtility::IsPartyReletionScreen(ScreenName screenName) {
  const auto& names = PartyConstants::PartyEditRelationScreenNames;
  return std::find(names.begin(), names.end(), screenName) != names.end();
}

bool PartyUtility::GetSelectingPartyLeaderSortieSeInfo(int32_t& characterId, int32_t& voiceType) {
  // Cleared before the first return, so a failed call never leaves the caller's earlier values
  // behind.
  characterId = 0;
  voiceType = 0;
  const auto& player = DataManager::PlayerData();
  if (!player) return false;
  const int32_t selected = LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo;
  for (const auto& party : player->PartyList) {
    if (party.PartyNo != selected) continue;
    // Slot 0 is read below, so an absent or empty list must stop here.
    if (!party.PartySlotInfoList || party.PartySlotInfoList->empty()) return false;
    auto unit = MasterUnitAccessor::GetUnit((*party.PartySlotInfoList)[0].UnitId);
    if (!unit) return false;
    characterId = unit->character_id;
    voiceType = unit->voice_type;
    return true;
  }
  return false;
}

void PartyUtility::GetAddedBonusUnitStatus(const UnitModel& unit, bool isLeaderUnit, int32_t& addedHp, int32_t& addedOffense,
                                           int32_t& addedDefence, int32_t& addedSpeed,
                                           const std::vector<AchievementInfo>* achievementList, const CharacterInfo* charaInfo) {
  // The outputs are overwritten first because the calculator adds to what they hold; callers may
  // pass uninitialised variables.
  addedHp = unit.Hp;
  addedOffense = unit.Offense;
  addedDefence = unit.Defense;
  addedSpeed = unit.Speed;
  if (isLeaderUnit)
    UnitStatusBonusCalculator::AddAchievementPartyLeaderBonusUnitStatus(achievementList, addedHp, addedOffense, addedDefence,
                                                                        addedSpeed);
  UnitStatusBonusCalculator::AddSkillBonusUnitStatus(unit.SkillBonusStatus(), addedHp, addedOffense, addedDefence, addedSpeed);
  // Only offense and defence are handed over, so this bonus cannot change hp or speed.
  UnitStatusBonusCalculator::AddFriendlyMaxBonusUnitStatus(unit.CharacterId, unit, addedOffense, addedDefence, charaInfo);
}

}  // namespace Ludra
