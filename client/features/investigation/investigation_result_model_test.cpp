// The result's rules: one full gauge fill for each level passed, nothing past the closeness
// maximum, what was gained, and the members paired with their records.
#include "client/features/investigation/investigation_result_model.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

#include <gtest/gtest.h>

namespace Ludra {
namespace {

// Every level needs 100; levels 1..5 exist.
int64_t InvestigationResultNeed(int32_t) { return 100; }
// For FillSteps this makes 5 the top: it asks for level 6 there and gets false.
bool InvestigationResultHasLevel(int32_t level) { return level >= 1 && level <= 5; }

TEST(InvestigationResult, InvestigationResultFillsOncePerLevelPassed) {
  using S = InvestigationGaugeStep;
  // `steps` and `gained` describe the same gain in two ways, so the fills of a row must add up to
  // its number: 0.5, 1 and 0.3 of 100 make 180.
  struct Case {
    const char* name;
    int32_t beforeLevel, beforeValue, afterLevel, afterValue;
    bool stopsAtTop;
    std::vector<S> steps;
    int64_t gained;
  } cases[] = {
      {"inside one level", 2, 20, 2, 70, false, {{2, 0.2f, 0.7f, false}}, 50},
      {"two levels passed", 1, 50, 3, 30, false, {{1, 0.5f, 1.f, true}, {2, 0.f, 1.f, true}, {3, 0.f, 0.3f, false}}, 180},
      {"to the closeness maximum", 4, 80, 5, 0, true, {{4, 0.8f, 1.f, true}}, 20},
      {"at the maximum already", 5, 0, 5, 0, true, {}, 0},
  };
  for (const auto& c : cases) {
    // An empty function switches the stop at the top off, so the after level always gets its step.
    const auto steps =
        InvestigationResultRules::FillSteps(c.beforeLevel, c.beforeValue, c.afterLevel, c.afterValue, InvestigationResultNeed,
                                            c.stopsAtTop ? InvestigationResultHasLevel : std::function<bool(int32_t)>());
    // The steps are compared exactly, floats included. That works because 20 / 100 in float rounds
    // to the same value as the literal 0.2f; new rows need values for which this holds too.
    EXPECT_EQ(steps, c.steps) << c.name;
    EXPECT_EQ(InvestigationResultRules::Gained(c.beforeLevel, c.beforeValue, c.afterLevel, c.afterValue, InvestigationResultNeed),
              c.gained)
        << c.name;
  }
  EXPECT_FLOAT_EQ(InvestigationResultRules::SliderValue(5, 0), 1.f) << "no need: full";
}

// Checks pairing by position and the search by character together, with lists of unequal length
// and in different order.
TEST(InvestigationResult, InvestigationResultPairsMembersWithTheirRecords) {
  ResponseInvestigationReceive r;
  auto unit = [](int32_t id, int32_t level) {
    UnitInfo u;
    u.UnitId = id;
    u.Level = level;
    return u;
  };
  auto record = [](int32_t character, int32_t point) {
    CharacterInfo c;
    c.CharacterId = character;
    c.FriendlyPoint = point;
    return c;
  };
  // Unit 99 has no partner after, so it must drop out, leaving two members.
  r.BeforeUnitList = std::vector<UnitInfo>{unit(11, 1), unit(12, 1), unit(99, 1)};
  r.AfterUnitList = std::vector<UnitInfo>{unit(11, 2), unit(12, 3)};  // one fewer after
  // Character 2 stands first although its unit comes second, so taking records by position would
  // give member 0 the wrong one.
  r.BeforeCharacterList = std::vector<CharacterInfo>{record(2, 5), record(1, 0)};
  r.AfterCharacterList = std::vector<CharacterInfo>{record(1, 40)};
  RewardInfo gold;
  gold.ItemType = 4;
  gold.Count = 500;
  r.RewardList = std::vector<RewardInfo>{gold};
  InvestigationResultModel model(r);
  // Plays the part of the master table: unit 11 belongs to character 1, unit 12 to character 2,
  // and other units to none.
  const auto members = model.Members([](int32_t unit) { return unit == 11 ? 1 : unit == 12 ? 2 : 0; });
  ASSERT_EQ(members.size(), 2u) << "only pairs";
  EXPECT_EQ(members[0].After.Level, 2);
  ASSERT_TRUE(members[0].BeforeRecord);
  EXPECT_EQ(members[0].BeforeRecord->CharacterId, 1);
  ASSERT_TRUE(members[0].AfterRecord);
  EXPECT_EQ(members[0].AfterRecord->FriendlyPoint, 40);
  ASSERT_TRUE(members[1].BeforeRecord);
  // The member still appears, with an empty after record.
  EXPECT_FALSE(members[1].AfterRecord) << "no after record of character 2";
  ASSERT_EQ(model.GetRewardCellDataList().size(), 1u);
}

// The plain lists hold every entry of the answer, unpaired, as unit models and records.
class InvestigationResultLists : public master_testing::MasterFixture {};

TEST_F(InvestigationResultLists, InvestigationResultListsEveryUnitAndRecord) {
  // Unit 12 gets no master row on purpose: its model must still be listed, with the level 3 from
  // the answer.
  Install({master_testing::TableOf<MasterUnit>({{{"unit_id", "11"}}, {{"unit_id", "99"}}})});
  ResponseInvestigationReceive r;
  auto unit = [](int32_t id, int32_t level) {
    UnitInfo u;
    u.UnitId = id;
    u.Level = level;
    return u;
  };
  // Three units before and two after: unlike Members, the plain lists are not cut to the shorter
  // one, so all three must come back.
  r.BeforeUnitList = std::vector<UnitInfo>{unit(11, 1), unit(12, 1), unit(99, 1)};
  r.AfterUnitList = std::vector<UnitInfo>{unit(11, 2), unit(12, 3)};
  // Two equal default records must stay two, as nothing is merged or filtered by character.
  r.BeforeCharacterList = std::vector<CharacterInfo>{CharacterInfo{}, CharacterInfo{}};
  r.AfterCharacterList = std::vector<CharacterInfo>{CharacterInfo{}};
  InvestigationResultModel model(r);
  const auto before = model.GetBeforeUnitInfoModelList();
  ASSERT_EQ(before.size(), 3u);
  EXPECT_EQ(before[2].UnitId, 99);
  ASSERT_EQ(model.GetAfterUnitInfoModelList().size(), 2u);
  EXPECT_EQ(model.GetAfterUnitInfoModelList()[1].Level, 3);
  EXPECT_EQ(model.GetBeforeCharacterInfoList().size(), 2u);
  EXPECT_EQ(model.GetAfterCharacterInfoList().size(), 1u);
}

}  // namespace
}  // namespace Ludra
