// The party model and checks: the equipment priority map, equality, blank parties, the screens
// that keep an edit, and a slot's unit and equipment read from the player data.
#include "client/screens/common/party/party_utility.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/common/party/testing/party_test_support.h"

namespace Ludra {
namespace {
using namespace party_testing;

class PartyModelTest : public PartyFixture {};

// A slot's number is its index plus 1, or 10 minus its index when flipped: "E" in slot 3 gives 4
// or 7. Slots with an empty or missing id get no entry.
TEST_F(PartyModelTest, SlotEquipDictionaryNumbersSlotsOneToFourOrFlippedTenToSeven) {
  struct Case {
    std::vector<SlotSpec> slots;
    bool flip;
    std::map<std::string, int32_t> expected;
  };
  // In the last case "A" is in slots 0 and 2 and keeps 1. The number 3 goes unused, so "D" still
  // gets 4: numbers follow the slot, not the count of entries.
  const std::vector<Case> cases = {
      {{{1, "E"}, {2, ""}, {3, std::nullopt}, {4, ""}}, true, {{"E", 10}}},
      {{{1, "E"}, {2, ""}, {3, std::nullopt}, {4, ""}}, false, {{"E", 1}}},
      {{{1, ""}, {2, ""}, {3, ""}, {4, "E"}}, true, {{"E", 7}}},
      {{{1, ""}, {2, ""}, {3, ""}, {4, "E"}}, false, {{"E", 4}}},
      {{{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}}, true, {{"A", 10}, {"B", 9}, {"C", 8}, {"D", 7}}},
      {{{1, "A"}, {2, "B"}, {3, "A"}, {4, "D"}}, false, {{"A", 1}, {"B", 2}, {"D", 4}}},  // a repeated id keeps the first
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    PartyModel model(std::make_shared<PartyInfo>(Party(1, "P", cases[i].slots)));
    EXPECT_EQ(model.GetPartySlotEquipDictionary(cases[i].flip), cases[i].expected) << "case " << i;
  }
  // A default-built model has no party slots to read and must give an empty map rather than fail.
  EXPECT_TRUE(PartyModel().GetPartySlotEquipDictionary(true).empty()) << "a party without a slot list";
}

TEST_F(PartyModelTest, EqualityComparesNameNumberAndEverySlotExactly) {
  // The base holds both an empty id and a missing one, so the equal case covers both and a later
  // case can swap one for the other.
  const PartyInfo base = Party(1, "A", {{1, "E"}, {2, ""}, {3, std::nullopt}, {4, ""}});
  struct Case {
    const char* what;
    PartyInfo other;
    bool equal;
  };
  // Each unequal case departs from the base in one respect, so a failure points at a single
  // comparison. In "fewer slots" the first three slots match, which leaves only the size to tell
  // them apart.
  const std::vector<Case> cases = {
      {"the same", base, true},
      {"names differ in case", Party(1, "a", {{1, "E"}, {2, ""}, {3, std::nullopt}, {4, ""}}), false},
      {"another number", Party(2, "A", {{1, "E"}, {2, ""}, {3, std::nullopt}, {4, ""}}), false},
      {"an empty id against a missing one", Party(1, "A", {{1, "E"}, {2, ""}, {3, ""}, {4, ""}}), false},
      {"another unit", Party(1, "A", {{1, "E"}, {5, ""}, {3, std::nullopt}, {4, ""}}), false},
      {"fewer slots", Party(1, "A", {{1, "E"}, {2, ""}, {3, std::nullopt}}), false},
  };
  for (const auto& c : cases) EXPECT_EQ(PartyUtility::IsEqualParty(base, c.other), c.equal) << c.what;
}

TEST_F(PartyModelTest, BlankPartyAndRelationScreens) {
  // No units are given, yet party 1 counts as full: the check reads the ids in the slots and does
  // not ask whether the player holds those units.
  Give({}, {Party(1, "Full", {{1, ""}, {2, ""}, {3, ""}, {4, ""}}), Party(2, "Gap", {{1, ""}, {0, ""}, {3, ""}, {4, ""}}),
            Party(3, "Minus", {{1, ""}, {2, ""}, {3, ""}, {-1, ""}})});
  EXPECT_FALSE(PartyUtility::IsBlankParty(1));
  EXPECT_TRUE(PartyUtility::IsBlankParty(2));
  EXPECT_TRUE(PartyUtility::IsBlankParty(3));
  EXPECT_TRUE(PartyUtility::IsBlankParty(4)) << "a party number the player lacks";

  for (ScreenName s : {ScreenName::CharacterSelectScreen, ScreenName::EquipSelectScreen, ScreenName::CharacterInformationScreen,
                       ScreenName::EquipInfoScreen})
    EXPECT_TRUE(PartyUtility::IsPartyReletionScreen(s)) << ScreenNameText(s);
  // The party screens themselves are not in the list; it names only the screens they may open
  // during an edit.
  for (ScreenName s : {ScreenName::PartySelectScreen, ScreenName::PartyFormationScreen, ScreenName::MyPageScreen})
    EXPECT_FALSE(PartyUtility::IsPartyReletionScreen(s)) << ScreenNameText(s);
}

TEST_F(PartyModelTest, ModelsOfThePartyListAndASlotsUnitAndEquipment) {
  Give({{7, 70, 1, 3, 500}}, {Party(2, "Two", {{7, "E1"}, {8, "E9"}, {0, ""}, {0, ""}})});
  EquipmentInfo equip;
  equip.PlayerEquipmentId = "E1";
  equip.EquipmentId = 3;
  // The equipment must be in the player data before the slot models are built below, because they
  // look it up in their constructor.
  DataManager::MutablePlayerData().EquipmentList = {equip};

  auto list = PartyUtility::GetPartyInfoModelList();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->PartyNo(), 2);
  EXPECT_EQ(list[0]->PartyName(), "Two");

  // Refers into the model held by `list`, which must therefore outlive it.
  const auto& slots = list[0]->PartySlotInfoList();
  // Slot 0 names a unit and equipment the player holds, slot 1 names neither. The failed lookups
  // leave null models but keep the slot index.
  PartySlotInfoModel held(slots[0], 0), missing(slots[1], 1);
  ASSERT_TRUE(held.UnitInfoModel());
  EXPECT_EQ(held.UnitInfoModel()->Hp, 500);
  ASSERT_TRUE(held.EquipmentInfoModel());
  EXPECT_EQ(held.EquipmentInfoModel()->UniqueEquipId(), "E1");
  EXPECT_FALSE(missing.UnitInfoModel()) << "unit 8 is not held";
  EXPECT_FALSE(missing.EquipmentInfoModel()) << "E9 is not held";
  EXPECT_EQ(missing.PartySlotIndex(), 1);
}

TEST_F(PartyModelTest, TheSelectedPartysLeaderGivesTheSortieVoice) {
  Give({{7, 70, 1, 3, 500}}, {Party(1, "One", {{0, ""}}), Party(2, "Two", {{7, ""}, {0, ""}, {0, ""}, {0, ""}})});
  // Starting at -1 shows that the zeros checked later were written by the call.
  int32_t character = -1, voice = -1;
  LudraLocalSaveManager::LocalData().PartySaveData.SetSelectingPartyNo(2);
  EXPECT_TRUE(PartyUtility::GetSelectingPartyLeaderSortieSeInfo(character, voice));
  // The 70 comes from the master unit with the leader's id 7, not from the player's own unit
  // record.
  EXPECT_EQ(character, 70);
  LudraLocalSaveManager::LocalData().PartySaveData.SetSelectingPartyNo(1);  // its leader slot is empty
  EXPECT_FALSE(PartyUtility::GetSelectingPartyLeaderSortieSeInfo(character, voice));
  // The variable still held 70 from the successful call, so this checks that a failure clears it.
  EXPECT_EQ(character, 0);
  // The player has no party 9, so the search runs through the list without a match.
  LudraLocalSaveManager::LocalData().PartySaveData.SetSelectingPartyNo(9);
  EXPECT_FALSE(PartyUtility::GetSelectingPartyLeaderSortieSeInfo(character, voice));
}

TEST_F(PartyModelTest, PartyBonusesAddTheLeadersAchievementsOnlyForTheLeader) {
  using master_testing::TableOf;
  // Achievement 1 raises hp by 5; character 7 has friendship; the closeness bonus is 10 percent.
  Give({}, {},
       {TableOf<MasterCharacter>({{{"character_id", "7"}, {"is_friendship", "1"}}}),
        TableOf<MasterConfig>({{{"config_id", "8"}, {"param", "10"}}}),
        TableOf<MasterAchievementBonus>(
            {{{"achievement_bonus_id", "1"}, {"effect_type", "1"}, {"effect_status", "1"}, {"effect_count", "5"}}}),
        TableOf<MasterAchievement>({{{"achievement_id", "1"}, {"achievement_bonus_id", "1"}}})});
  // Built by hand with no skill bonus set, so the differences below come from the achievement and
  // the closeness bonus alone.
  UnitModel unit;
  unit.CharacterId = 7;
  unit.Hp = 100;
  // Chosen so that 10 percent is not whole: 123.4 is added as 123, and 99.9 from the defense of
  // 999 as 99. Rounding to nearest would give 100 for the second.
  unit.Offense = 1234;
  unit.Defense = 999;
  unit.Speed = 9;
  CharacterInfo top;
  top.CharacterId = 7;
  top.FriendlyLevel = 17;
  AchievementInfo achievement;
  achievement.AchievementId = 1;
  const std::vector<AchievementInfo> achievements = {achievement};
  struct Case {
    bool leader;
    const CharacterInfo* chara;
    std::vector<int32_t> expected;  // hp, offense, defense, speed
  };
  // The first two cases differ only in the leader flag: the achievement's 5 hp turns 100 into 105
  // for the leader and is left out for the other unit, though the same list is passed. In the last
  // the null record falls back to the player's, and with none there offense and defense stay at
  // 1234 and 999. Speed remains 9 throughout.
  const std::vector<Case> cases = {
      {true, &top, {105, 1234 + 123, 999 + 99, 9}},
      {false, &top, {100, 1234 + 123, 999 + 99, 9}},
      {true, nullptr, {105, 1234, 999, 9}},  // the player holds no record of character 7
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Left uninitialised on purpose of the call's contract: it assigns all four before adding to
    // them.
    int32_t hp, offense, defense, speed;
    PartyUtility::GetAddedBonusUnitStatus(unit, cases[i].leader, hp, offense, defense, speed, &achievements, cases[i].chara);
    EXPECT_EQ((std::vector<int32_t>{hp, offense, defense, speed}), cases[i].expected) << "case " << i;
  }
}

}  // namespace
}  // namespace Ludra
