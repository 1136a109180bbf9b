// The strengthen screen's rules: the panel a unit opens on, the level prediction up to the cap
// (exactly `exp_max` levels up, the capping piece stays, the next is taken back), browsing with
// wrapping, and the list that empties once its last unit reaches its final cap.
#include "client/features/character/rules/character_strengthen_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "client/core/util/collection_helpers.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {

// Rarity 3: limit breaks 0, 1, 2 cap the level at 3, 5, 7; level L needs 100 × L.
class CharacterStrengthenFixture : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    std::vector<std::vector<std::pair<std::string, std::string>>> levels;
    // Level 1 needs 100, level 2 needs 200 and so on up to 700, so each level's need differs and a
    // prediction that used the wrong row would show in the rate and the remainder.
    for (int level = 1; level <= 7; ++level)
      levels.push_back({{"rarity", "3"}, {"level", std::to_string(level)}, {"exp_max", std::to_string(100 * level)}});
    Install({master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"character_id", "1"}, {"rarity", "3"}}}),
             master_testing::TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"limit_break_max", "2"}}}),
             master_testing::TableOf<MasterUnitRarityLevel>(levels),
             master_testing::TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "0"}, {"level_max", "3"}},
                                                                  {{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "5"}},
                                                                  {{"rarity", "3"}, {"limit_break", "2"}, {"level_max", "7"}}})});
  }
  // The info names unit 101, the one unit in the table, whose rarity 3 selects the level and cap
  // rows above. The limit break argument therefore decides the cap: 0 gives 3, 1 gives 5 and 2
  // gives 7.
  static std::shared_ptr<UnitModel> Unit(int32_t level, int32_t exp, int32_t limitBreak) {
    UnitInfo info;
    info.UnitId = 101;
    info.Level = level;
    info.Exp = exp;
    info.LimitBreak = limitBreak;
    return std::make_shared<UnitModel>(info);
  }
};

// Level 3 without a limit break stands at cap 3 and can still be broken, so the limit break panel
// opens. One break moves the cap to 5, which puts level 4 below it. At level 7 both breaks are
// used up, so the panel falls back to strengthening although the unit is at its cap.
TEST_F(CharacterStrengthenFixture, CharacterStrengthenPanelByCap) {
  EXPECT_EQ(CharacterStrengthenRules::ChoosePanel(*Unit(1, 0, 0)), CharacterStrengthenViewType::Strengthen);
  EXPECT_EQ(CharacterStrengthenRules::ChoosePanel(*Unit(3, 0, 0)), CharacterStrengthenViewType::LimitBreak) << "at the cap";
  EXPECT_EQ(CharacterStrengthenRules::ChoosePanel(*Unit(4, 0, 1)), CharacterStrengthenViewType::Strengthen);
  EXPECT_EQ(CharacterStrengthenRules::ChoosePanel(*Unit(7, 0, 2)), CharacterStrengthenViewType::Strengthen) << "the final cap";
}

TEST_F(CharacterStrengthenFixture, CharacterStrengthenPredictionStopsAtTheCap) {
  using Kind = StrengthenPrediction::Kind;
  const int32_t none = CharacterStrengthenScreenModel::NoCapCount;
  // The column useCount is the limit passed in and capCount the one expected back. The columns
  // total and gain are set independently, so a case can give any experience to any number of
  // pieces.
  struct Case {
    const char* what;
    int32_t level, exp, limitBreak, total;
    int64_t gain;
    int32_t useCount;
    Kind kind;
    int32_t predicted;
    float rate;
    int64_t remain;
    int32_t capCount;
  };
  // The starting 20 experience counts in every case at level 1. A gain of 50 makes 70 of 100,
  // hence rate 0.7 and 30 to go. A gain of 80 fills level 1 exactly, leaving nothing of the 200
  // that level 2 needs. In the last case the limit 2 is still in force, but one piece is within it
  // and no longer reaches the cap, so the limit returns to NoCapCount.
  const std::vector<Case> cases = {
      {"no pieces", 1, 20, 0, 0, 0, none, Kind::Empty, 1, 0, 0, none},
      {"below the next level", 1, 20, 0, 1, 50, none, Kind::Predicted, 1, 0.7f, 30, none},
      {"exactly exp_max is a level up", 1, 20, 0, 1, 80, none, Kind::Predicted, 2, 0.0f, 200, none},
      {"reaching the cap keeps the piece", 1, 20, 0, 2, 280, none, Kind::Predicted, 3, 1.0f, 0, 2},
      {"far past the cap stops there", 1, 20, 0, 3, 5000, none, Kind::Predicted, 3, 1.0f, -4720, 3},
      {"a piece past the capping count", 1, 20, 0, 3, 420, 2, Kind::Refused, 0, 0, 0, 2},
      {"a unit at its cap", 3, 0, 0, 1, 50, none, Kind::Refused, 0, 0, 0, none},
      {"taking a piece away lifts the cap", 1, 20, 0, 1, 80, 2, Kind::Predicted, 2, 0.0f, 200, none},
  };
  for (const auto& c : cases) {
    StrengthenSelection s;
    s.TotalCount = c.total;
    s.Exp = c.gain;
    const StrengthenPrediction p = CharacterStrengthenRules::Predict(*Unit(c.level, c.exp, c.limitBreak), s, c.useCount);
    EXPECT_EQ(p.Result, c.kind) << c.what;
    // A refused prediction carries no level, rate or remainder, so the other columns of those rows
    // are fillers.
    if (p.Result == Kind::Refused) continue;
    EXPECT_EQ(p.Level, c.predicted) << c.what;
    EXPECT_FLOAT_EQ(p.Rate, c.rate) << c.what;
    // An Empty result returns before the remainder is computed, so there is nothing to compare for
    // it.
    if (p.Result == Kind::Predicted) {
      EXPECT_EQ(p.RemainExp, c.remain) << c.what;
    }
    EXPECT_EQ(p.UseUpgradeItemCount, c.capCount) << c.what;
  }
}

TEST_F(CharacterStrengthenFixture, CharacterStrengthenBrowsingWrapsAndDropsFullyGrownUnits) {
  struct Wrap {
    int32_t index, add, count, expected;
  };
  // From index -1 a step right gives 0 directly, while a step left gives -2 and wraps to the last
  // index, 2. A step of 0 leaves a valid index where it is.
  for (const Wrap w : {Wrap{0, -1, 3, 2}, Wrap{2, 1, 3, 0}, Wrap{-1, 1, 3, 0}, Wrap{-1, -1, 3, 2}, Wrap{1, 0, 3, 1}})
    EXPECT_EQ(CharacterStrengthenRules::WrapIndex(w.index, w.add, w.count), w.expected) << w.index << "+" << w.add;
  EXPECT_EQ(CharacterStrengthenRules::FlickStep(0), 1);
  EXPECT_EQ(CharacterStrengthenRules::FlickStep(2), -1);
  EXPECT_EQ(CharacterStrengthenRules::FlickStep(1), 0);
  EXPECT_EQ(CharacterStrengthenRules::FlickStep(3), 0);

  CharacterStrengthenScreenModel model;
  auto first = Unit(1, 0, 0), second = Unit(4, 0, 1);
  model.UnitList = std::make_shared<std::vector<std::shared_ptr<UnitModel>>>(std::vector{first, second});
  model.UnitIndex = 1;
  EXPECT_TRUE(model.IsArrowVisible());
  // This is a separate object standing for the second unit after it has grown. It first replaces
  // the entry at index 1 and is then filtered out of the list, so the old level 4 object must not
  // remain either.
  auto grown = Unit(7, 0, 2);
  model.SetUnitInfoModel(grown);
  EXPECT_EQ(model.UnitData, grown) << "it stays on screen";
  // The size is asserted first because front() on an empty vector is undefined.
  ASSERT_EQ(model.UnitList->size(), 1u);
  EXPECT_EQ(model.UnitList->front(), first);
  EXPECT_EQ(model.UnitIndex, 0);
  EXPECT_FALSE(model.IsArrowVisible());

  // The last browsable unit reaching its final cap: an empty list and index -1.
  model.UnitList = std::make_shared<std::vector<std::shared_ptr<UnitModel>>>(std::vector{second});
  model.UnitIndex = 0;
  // The grown unit takes the only slot and is dropped at once, which leaves no entry, and the
  // index steps from 0 to -1.
  model.SetUnitInfoModel(grown);
  EXPECT_TRUE(model.UnitList->empty());
  EXPECT_EQ(model.UnitIndex, -1);
  // The emptiness check returns before any index is computed, so the index must still be -1
  // afterwards.
  EXPECT_FALSE(model.StepUnitIndex(1)) << "arrows and flicks do nothing on an empty list";
  EXPECT_EQ(model.UnitIndex, -1);
  model.SetUnitInfoModel(grown);  // nothing is stored outside the list
  EXPECT_TRUE(model.UnitList->empty());
}

// The gather keys: positions never share one while the curve sets hold enough, whatever the seed.
TEST(CharacterStrengthenGatherKeys, DistinctKeysFromTheShuffleAndTheRestPastTheEnd) {
  struct Case {
    int32_t count, keyCount;
  };
  // The cases cover as many flights as keys, fewer flights, a single one, one flight too many, and
  // no keys at all. With 4 flights and 3 keys the first three are a permutation of 0 to 2 and the
  // fourth gets 3.
  for (const Case c : {Case{3, 3}, Case{2, 5}, Case{1, 1}, Case{4, 3}, Case{2, 0}}) {
    // Distinct keys must not depend on a lucky order, so each case runs with twenty different
    // seeds.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      Zel::Common::RandomUtility::Seed(seed);
      const std::vector<int32_t> keys = CharacterStrengthenRules::BezierRandomKeyNo(c.count, c.keyCount);
      ASSERT_EQ(keys.size(), static_cast<size_t>(c.count));
      // This many keys come from the shuffle, and the rest are the overflow value. With no keys it
      // is 0, so the set is built from an empty range and only the last loop checks anything.
      const int32_t shuffled = std::min(c.count, c.keyCount);
      std::set<int32_t> distinct(keys.begin(), keys.begin() + shuffled);
      EXPECT_EQ(distinct.size(), static_cast<size_t>(shuffled)) << c.count << " of " << c.keyCount;
      for (int32_t i = 0; i < shuffled; ++i) EXPECT_LT(keys[static_cast<size_t>(i)], c.keyCount);
      for (int32_t i = shuffled; i < c.count; ++i)
        EXPECT_EQ(keys[static_cast<size_t>(i)], c.keyCount) << "drawn from its own set";
    }
  }
  // The same seed gives the same keys.
  Zel::Common::RandomUtility::Seed(7);
  // The generator is seeded again before the second call, since the first shuffle has already
  // drawn from it.
  const auto first = CharacterStrengthenRules::BezierRandomKeyNo(3, 3);
  Zel::Common::RandomUtility::Seed(7);
  EXPECT_EQ(CharacterStrengthenRules::BezierRandomKeyNo(3, 3), first);
}

}  // namespace
}  // namespace Ludra
