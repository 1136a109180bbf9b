// The marathon ranking reward rows (range texts, filled slots only, one line each), the ranking
// rows' place icon and their player names.
#include "client/features/event/marathon/marathon_ranking_models.h"

#include "client/ui/framework/text/rich_text_escape.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {
using master_testing::TableOf;

// Installs the two range texts and three reward rows, two for event 7 and one for event 8, so that
// a lookup by event has a row it must leave out.
class MarathonRankingTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    // The keys are the ones RangeText formats, and the short patterns make the arguments and their
    // order visible: 2 and 10 become "Ranks 2-10".
    Localization::LoadTable("English", "Key,English\nRankingRangeSingle,Rank {0}\nRankingRange,Ranks {0}-{1}\n");
    // The first row leaves slot 2 unset between two filled slots, and its slot 3 has id 0, so a
    // slot is shown to count by its type and not by its id.
    Install({TableOf<MasterLimitedEventRankingReward>({{{"limited_event_id", "7"},
                                                        {"limited_event_ranking_reward_id", "1"},
                                                        {"ranking_range_from", "1"},
                                                        {"ranking_range_to", "1"},
                                                        {"reward_type1", "4"},
                                                        {"reward_id1", "9"},
                                                        {"reward_count1", "3"},
                                                        {"reward_type3", "1"},
                                                        {"reward_id3", "0"},
                                                        {"reward_count3", "5000"}},
                                                       {{"limited_event_id", "7"},
                                                        {"limited_event_ranking_reward_id", "2"},
                                                        {"ranking_range_from", "2"},
                                                        {"ranking_range_to", "10"},
                                                        {"reward_type1", "1"},
                                                        {"reward_id1", "0"},
                                                        {"reward_count1", "1000"}},
                                                       {{"limited_event_id", "8"},
                                                        {"limited_event_ranking_reward_id", "1"},
                                                        {"ranking_range_from", "1"},
                                                        {"ranking_range_to", "5"}}})});
  }
};

TEST_F(MarathonRankingTest, RewardRowsRangesAndFilledSlots) {
  // Event 7 has rows, so only the flag can empty this list.
  EXPECT_TRUE(MarathonRankingRules::RankingRewardCells(7, false).empty()) << "no point ranking";
  auto cells = MarathonRankingRules::RankingRewardCells(7, true);
  // An assertion that ends the test on failure, because the lines below index into the cells.
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0].RangeText(), "Rank 1");
  EXPECT_EQ(cells[1].RangeText(), "Ranks 2-10");
  // Slots 1 and 3 filled: two rewards, two lines, each ending with a line break.
  ASSERT_EQ(cells[0].Rewards().size(), 2u);
  // Index 1 holds slot 3, as the empty slot 2 leaves no placeholder behind.
  EXPECT_EQ(cells[0].Rewards()[1].Count, 5000);
  // The made-up name carries both type and id, so swapped arguments or a wrong slot would change
  // the text.
  auto name = [](int32_t type, int32_t id) { return "item" + std::to_string(type) + "." + std::to_string(id); };
  EXPECT_EQ(cells[0].RewardText(name), "item4.9 ×3\nitem1.0 ×5000\n");
}

TEST(MarathonRanking, PlaceIconsAndTheOwnRow) {
  // 0 and 4 lie just outside the range with icons, and -1 and 100 lie further out on either side.
  for (const auto& [ranking, icon] :
       std::vector<std::pair<int32_t, int32_t>>{{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {100, 0}})
    EXPECT_EQ(MarathonRankingRules::TopRankIcon(ranking), icon) << ranking;
  EXPECT_TRUE(MarathonRankingRules::IsOwnRow("P123", "P123"));
  EXPECT_FALSE(MarathonRankingRules::IsOwnRow("P124", "P123"));
  // The two codes are equal here, so only the check for an empty own code makes the result false.
  EXPECT_FALSE(MarathonRankingRules::IsOwnRow("", "")) << "no own code: no row is the player's";
}

TEST(MarathonRanking, PlayerNamesAreShownAsTyped) {
  RankingInfo row;
  // The info must exist before a name can be set through it.
  row.RankingPlayerInfo = RankingPlayerInfo{};
  row.RankingPlayerInfo->PlayerName = "<color=red>Aster</color>";
  const std::string shown = MarathonRankingRules::PlayerNameText(row);
  // A reverse search starting at position 0 can only match there, which makes this a prefix check.
  EXPECT_EQ(shown.rfind("<noparse>", 0), 0u) << shown;
  // The typed tag has to survive unchanged behind the prefix, not be stripped.
  EXPECT_NE(shown.find("<color=red>Aster</color>"), std::string::npos);
  // The expected value comes from the escaper itself, so the test doesn't depend on how an empty
  // string is escaped.
  EXPECT_EQ(MarathonRankingRules::PlayerNameText(RankingInfo{}), RichTextEscape::Escape("")) << "no name: empty text";
}

}  // namespace
}  // namespace Ludra
