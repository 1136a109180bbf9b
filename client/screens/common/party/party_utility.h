#pragma once
// The party rules every party screen shares: the constants, one slot's unit and equipment, and the
// checks on the player's parties (equality, blank party, the screens that keep an edit).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "client/data/user/battle_unit_models.h"
#include "client/net/messages/inventory.records.h"
#include "client/screens/screen_name.h"
#include "client/screens/common/sort/party_edit_swap_model.h"
#include "engine/rx/rx.h"

namespace Ludra {

struct PartyConstants {
  static constexpr int32_t PartyMaxCount = 10;
  static constexpr int32_t PartyUnitMaxCount = 4;  // slot index 0 is the leader
  // The screens a party screen may move to without ending an edit, in this order.
  static constexpr std::array<ScreenName, 4> PartyEditRelationScreenNames = {
      ScreenName::CharacterSelectScreen, ScreenName::EquipSelectScreen, ScreenName::CharacterInformationScreen,
      ScreenName::EquipInfoScreen};
};

// One slot of a party with the player's unit and equipment it names, as they were when it was made.
class PartySlotInfoModel {
 public:
  PartySlotInfoModel(const PartySlotInfo& info, int32_t partySlotIndex);
  const PartySlotInfo& Info() const { return _info; }
  int32_t PartySlotIndex() const { return _partySlotIndex; }
  // None when the player holds no unit (equipment) of the slot's id.
  const std::shared_ptr<UnitModel>& UnitInfoModel() const { return _unitInfoModel; }
  const std::shared_ptr<Ludra::EquipmentInfoModel>& EquipmentInfoModel() const { return _equipmentInfoModel; }

 private:
  PartySlotInfo _info;
  int32_t _partySlotIndex;
  std::shared_ptr<UnitModel> _unitInfoModel;
  std::shared_ptr<Ludra::EquipmentInfoModel> _equipmentInfoModel;
};

// The model of one slot presenter.
class PartySlotModel {
 public:
  const engine::rx::ReactiveProperty<std::shared_ptr<Ludra::PartySlotInfoModel>>& PartySlotInfoModel() const {
    return _partySlotInfoModel;
  }
  // Notifies even when the value is the one held.
  void SetPartySlotInfoModel(std::shared_ptr<Ludra::PartySlotInfoModel> model) {
    _partySlotInfoModel.SetValueAndForceNotify(std::move(model));
  }

 private:
  engine::rx::ReactiveProperty<std::shared_ptr<Ludra::PartySlotInfoModel>> _partySlotInfoModel;
};

struct PartyUtility {
  // One model per party of the player data, in list order.
  static std::vector<std::shared_ptr<PartyModel>> GetPartyInfoModelList();
  // Name, number and every slot's unit and equipment id equal (an empty id differs from none).
  static bool IsEqualParty(const PartyInfo& party1, const PartyInfo& party2);
  static bool IsEqualPartyName(const PartyInfo& party1, const PartyInfo& party2);
  // True when the player has no such party or one of its slots is empty.
  static bool IsBlankParty(int32_t partyNo);
  // True when any slot of the party has no unit.
  static bool HasBlankSlot(const PartyInfo& party);
  static bool IsPartyReletionScreen(ScreenName screenName);
  // The character and voice type of the leader of the party saved as selected; false (and zeros)
  // when that party, its leader or the leader's master unit is missing.
  static bool GetSelectingPartyLeaderSortieSeInfo(int32_t& characterId, int32_t& voiceType);
  // The unit's status with its party bonuses: the leader's achievement bonus (leaders only; null
  // list: the player's own), the skill bonus, the closeness-maximum bonus (null record: the
  // player's). Luck is not touched; the slot view adds the equipment's status itself.
  static void GetAddedBonusUnitStatus(const UnitModel& unit, bool isLeaderUnit, int32_t& addedHp, int32_t& addedOffense,
                                      int32_t& addedDefence, int32_t& addedSpeed,
                                      const std::vector<AchievementInfo>* achievementList = nullptr,
                                      const CharacterInfo* charaInfo = nullptr);
};

}  // namespace Ludra
