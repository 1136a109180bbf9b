// The extra quest lists: the mode filter, the order for the player, the top's priorities, the
// daily drop kinds, and the key story model's lock, window and free release.
#include "client/features/quest/extra_quest_list_builder.h"

#include <gtest/gtest.h>

#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/story.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// The fixed server time of these tests, so that the window cases can lie a few seconds either side
// of it and still give the same answer on each run.
constexpr int32_t kExtraNow = 1'700'000'000;
// The first three are multi_solo_type values and kDailyOnce is a playable_type. The bare 0 in some
// rows is a value of its own: as a mode it fits neither single nor co-op play.
constexpr int32_t kSolo = 1, kMulti = 2, kBoth = 3, kDailyOnce = 1;

// Builds one rotation row. Cells are matched by column name and hold text, hence S() around each
// number. The last two arguments are ids of material rows, not the unit type or role itself, which
// takes one more lookup.
Row Rotation(int32_t id, int32_t story, int32_t grade, int32_t playable, int32_t mode, int32_t typeMaterial,
             int32_t roleMaterial) {
  return {{"rotation_event_episode_id", S(id)},
          {"rotation_event_story_id", S(story)},
          {"grade", S(grade)},
          {"playable_type", S(playable)},
          {"multi_solo_type", S(mode)},
          {"daily_episode_drop_unit_type_material_id", S(typeMaterial)},
          {"daily_episode_drop_unit_role_material_id", S(roleMaterial)}};
}
Row Key(int32_t id, int32_t story, int32_t grade, int32_t mode) {
  return {{"key_episode_id", S(id)}, {"key_story_id", S(story)}, {"grade", S(grade)}, {"multi_solo_type", S(mode)}};
}
// Value-initialised, so each field not set here is zero. A todayChallenge of 1 means the episode
// has been played today, which only matters to the order of once-a-day episodes.
RotationEventEpisodeInfo RotationRecord(int32_t id, int32_t todayChallenge) {
  RotationEventEpisodeInfo r{};
  r.RotationEventEpisodeId = id;
  r.IsTodayChallenge = todayChallenge;
  return r;
}
KeyEpisodeInfo KeyRecord(int32_t id) {
  KeyEpisodeInfo r{};
  r.KeyEpisodeId = id;
  return r;
}
// Carries only the story ids. A default ExtraStoryInfoModel, made without this helper, stands for
// a player with no such stories.
ExtraStoryInfoModel Stories(std::vector<int32_t> ids) {
  ExtraStoryInfo info;
  info.StoryIdList = std::move(ids);
  return ExtraStoryInfoModel(info);
}
// Start and end are server seconds, and a single 0 leaves that side of the window unbounded. The
// two flags default to 0, so a test names just the part of the record it checks.
KeyStoryInfoModel KeyStory(int32_t id, int32_t start = 0, int32_t end = 0, int32_t unlock = 0, int32_t free = 0) {
  KeyStoryInfo info;
  info.KeyStoryId = id;
  info.StartTime = start;
  info.EndTime = end;
  info.IsTodayUnlock = unlock;
  info.IsTodayOnceFree = free;
  return KeyStoryInfoModel(info);
}

// Each test gets the same master file and the same player records, so the expected id lists can be
// worked out from the rows in SetUp alone. A change to one row's grade, mode or material shifts
// several tests at once.
class ExtraQuestListTest : public ::testing::Test {
 protected:
  Zel::UI::testing::GameWorld world;
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // Story 7: 1 grade 2 solo; 2 grade 3 once a day, played today, both; 3 grade 1 once a day
    // unplayed, solo; 4 grade 3 both; 5 grade 2 co-op; 6 grade 3 of mode 0; 8 grade 2 both.
    // Story 8: 9 grade 5 both.
    mdbuild::WriteMasterFile(
        {TableOf<MasterRotationEventEpisode>({Rotation(1, 7, 2, 0, kSolo, 1, 5), Rotation(2, 7, 3, kDailyOnce, kBoth, 2, 5),
                                              Rotation(3, 7, 1, kDailyOnce, kSolo, 1, 6), Rotation(4, 7, 3, 0, kBoth, 2, 5),
                                              Rotation(5, 7, 2, 0, kMulti, 1, 6), Rotation(6, 7, 3, 0, 0, 1, 5),
                                              Rotation(8, 7, 2, 0, kBoth, 1, 5), Rotation(9, 8, 5, 0, kBoth, 2, 6)}),
         TableOf<MasterDailyEpisodeDropUnitTypeMaterial>(
             {{{"daily_episode_drop_unit_type_material_id", "1"}, {"unit_type", "10"}},
              {{"daily_episode_drop_unit_type_material_id", "2"}, {"unit_type", "20"}}}),
         TableOf<MasterDailyEpisodeDropUnitRoleMaterial>(
             {{{"daily_episode_drop_unit_role_material_id", "5"}, {"unit_role", "3"}},
              {{"daily_episode_drop_unit_role_material_id", "6"}, {"unit_role", "1"}}}),
         TableOf<MasterKeyEpisode>({Key(31, 3, 1, kBoth), Key(32, 3, 2, kBoth), Key(33, 3, 2, kSolo), Key(34, 4, 9, kBoth)}),
         TableOf<MasterKeyStory>({{{"key_story_id", "3"}, {"name", "Keyed"}}}),
         // Advent story 1: 41 grade 1, 42 grade 4, 43 grade 4; story 2: 44 grade 9.
         TableOf<MasterAdventEpisode>({{{"advent_episode_id", "41"}, {"advent_story_id", "1"}, {"grade", "1"}},
                                       {{"advent_episode_id", "42"}, {"advent_story_id", "1"}, {"grade", "4"}},
                                       {{"advent_episode_id", "43"}, {"advent_story_id", "1"}, {"grade", "4"}},
                                       {{"advent_episode_id", "44"}, {"advent_story_id", "2"}, {"grade", "9"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The time source has to be in place before UpdateLocalTime, which is what makes the server
    // clock take up the fixed value.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kExtraNow; };
    ServerTimeUtility::UpdateLocalTime();
    PlayerData p;
    // The order of this list is part of the expected results, since episodes that tie on every
    // sort rule keep the player's order. Only episode 2 is marked as played today.
    p.RotationEventEpisodeList = {RotationRecord(1, 0), RotationRecord(2, 1), RotationRecord(3, 0), RotationRecord(4, 0),
                                  RotationRecord(5, 0), RotationRecord(6, 0), RotationRecord(8, 0), RotationRecord(9, 0)};
    p.KeyEpisodeList = {KeyRecord(31), KeyRecord(32), KeyRecord(33), KeyRecord(34)};
    for (int32_t id : {41, 42, 43, 44}) {
      AdventEpisodeInfo advent{};
      advent.AdventEpisodeId = id;
      p.AdventEpisodeInfoList.push_back(advent);
    }
    DataManager::SetPlayerData(p);
  }
  // The player data, time source and master environment are static, so they are put back here;
  // otherwise the next test in the same process would start with this one's data and clock.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    MasterDataEnvironment::Reset();
  }
  // Reduces a cell list to its episode ids, so one comparison checks both content and order. The
  // cell type picks the model at compile time, and a type not named below must have a
  // RotationEventEpisodeInfoModel or the call won't compile.
  template <class Cells>
  static std::vector<int32_t> Ids(const Cells& cells) {
    std::vector<int32_t> ids;
    for (const auto& c : cells) {
      if constexpr (std::is_same_v<typename Cells::value_type, KeyEpisodeCellData>)
        ids.push_back(c.KeyEpisodeInfoModel->EpisodeId());
      else if constexpr (std::is_same_v<typename Cells::value_type, AdventEpisodeCellModel>)
        ids.push_back(c.AdventEpisodeInfoModel->EpisodeId());
      else
        ids.push_back(c.RotationEventEpisodeInfoModel->EpisodeId());
    }
    return ids;
  }
};

// Solo and co-op values each fit one mode and kBoth fits the two. An unset 0 is refused in both
// modes, not treated as unrestricted.
TEST(ExtraQuestModeFilter, ExtraQuestEpisodeFitsThePlayMode) {
  struct Case {
    int32_t type;
    bool isMulti, fits;
  };
  for (const Case& c : {Case{kSolo, false, true}, Case{kSolo, true, false}, Case{kMulti, false, false}, Case{kMulti, true, true},
                        Case{kBoth, false, true}, Case{kBoth, true, true}, Case{0, false, false}, Case{0, true, false}})
    EXPECT_EQ(ExtraQuestListBuilder::CheckMultiSoloType(c.type, c.isMulti), c.fits) << c.type << " multi " << c.isMulti;
}

// Main stands here for a type without a place in the top order. It gives 0, below Marathon's 1, so
// an ascending sort puts it in front.
TEST(ExtraQuestTopPriority, ExtraQuestTypesInTheirTopOrderAndAMissingTypeFirst) {
  const std::vector<std::pair<QuestType, int32_t>> table = {
      {QuestType::Marathon, 1}, {QuestType::Time, 2},       {QuestType::Daily, 3},     {QuestType::Guerrilla, 4},
      {QuestType::Advent, 5},   {QuestType::KeyRelease, 6}, {QuestType::Character, 7}, {QuestType::Main, 0}};
  for (const auto& [type, priority] : table)
    EXPECT_EQ(ExtraQuestListBuilder::GetExtraQuestTopQuestDisplayPriority(type), priority) << static_cast<int32_t>(type);
}

TEST_F(ExtraQuestListTest, ExtraQuestDailyListFiltersByStoryAndModeAndSortsForThePlayer) {
  // Single: 3 (once a day, unplayed) first whatever its grade; grade 3: 4 before 2 (played
  // today); grade 2: 1 and 8 in the player's order; 5 (co-op), 6 (mode 0), 9 (story 8) left out.
  const auto single = ExtraQuestListBuilder::CreateDailyQuestScrollViewCellData(Stories({7}), false);
  EXPECT_EQ(Ids(single), (std::vector<int32_t>{3, 4, 2, 1, 8}));
  for (const auto& c : single) EXPECT_EQ(c.Type, DailyQuestCellData::ViewType::Quest);
  // Co-op drops the solo episodes 3 and 1 and lets 5 in. Grade 3 gives 4 and then 2, which was
  // played today; grade 2 gives 5 and 8 in the player's order.
  EXPECT_EQ(Ids(ExtraQuestListBuilder::CreateTimeQuestScrollViewCellData(Stories({7}), true)),
            (std::vector<int32_t>{4, 2, 5, 8}));
  // Stories are merged and not listed one after the other: 3 of story 7 still leads as the
  // unplayed once-a-day episode, and only then does grade 5 bring 9 of story 8 ahead of grade 3.
  EXPECT_EQ(Ids(ExtraQuestListBuilder::CreateDailyQuestScrollViewCellData(Stories({8, 7}), false)),
            (std::vector<int32_t>{3, 9, 4, 2, 1, 8}));
  // A story without episodes and a model without ids both give an empty list.
  EXPECT_TRUE(ExtraQuestListBuilder::CreateDailyQuestScrollViewCellData(Stories({99}), false).empty());
  EXPECT_TRUE(ExtraQuestListBuilder::CreateDailyQuestScrollViewCellData(ExtraStoryInfoModel(), false).empty());
}

// Episodes 32 and 33 share grade 2 and keep the player's order, with 31 of grade 1 after them.
// Co-op removes the solo 33. Episode 34 has the highest grade, 9, but belongs to story 4 and must
// not appear.
TEST_F(ExtraQuestListTest, ExtraQuestReleaseEpisodesOfTheKeyStoryByGradeAndMode) {
  EXPECT_EQ(Ids(ExtraQuestListBuilder::CreateExtraQuestReleaseEpisodeScrollViewCellData(KeyStory(3), false)),
            (std::vector<int32_t>{32, 33, 31}));
  EXPECT_EQ(Ids(ExtraQuestListBuilder::CreateExtraQuestReleaseEpisodeScrollViewCellData(KeyStory(3), true)),
            (std::vector<int32_t>{32, 31}));
}

TEST_F(ExtraQuestListTest, ExtraQuestGuerrillaListsAsTheRotationListsAndAdventByGrade) {
  EXPECT_EQ(Ids(ExtraQuestListBuilder::CreateGuerrillaQuestScrollViewCellData(Stories({7}), false)),
            (std::vector<int32_t>{3, 4, 2, 1, 8}));
  EXPECT_EQ(Ids(ExtraQuestListBuilder::CreateGuerrillaQuestScrollViewCellData(Stories({7}), true)),
            (std::vector<int32_t>{4, 2, 5, 8}));
  AdventStoryInfo info;
  info.StoryIdList = std::vector<int32_t>{1};
  // highest grade first, equal grades in the player's order, other stories left out
  EXPECT_EQ(Ids(ExtraQuestListBuilder::CreateExtraQuestAdventEpisodeScrollViewCellData(AdventStoryInfoModel(info))),
            (std::vector<int32_t>{42, 43, 41}));
  // Episode 44 has grade 9 and leads once its story is included; the order within story 1 stays as
  // before.
  info.StoryIdList = std::vector<int32_t>{2, 1};
  EXPECT_EQ(Ids(ExtraQuestListBuilder::CreateExtraQuestAdventEpisodeScrollViewCellData(AdventStoryInfoModel(info))),
            (std::vector<int32_t>{44, 42, 43, 41}));
  EXPECT_TRUE(ExtraQuestListBuilder::CreateExtraQuestAdventEpisodeScrollViewCellData(AdventStoryInfoModel()).empty());
}

// Story 7 names type materials 1 and 2 and role materials 5 and 6 several times over, yet each
// kind comes back once. Roles are expected as 3 and then 1, the order of their materials 5 and 6,
// not sorted by role value.
TEST_F(ExtraQuestListTest, ExtraQuestDropKindsOfADailyStoryEachOnce) {
  EXPECT_EQ(ExtraQuestListBuilder::GetRotationEventQuestDropUnitTypeList(7), (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(ExtraQuestListBuilder::GetRotationEventQuestDropRoleTypeList(7), (std::vector<int32_t>{3, 1}));
  EXPECT_TRUE(ExtraQuestListBuilder::GetRotationEventQuestDropUnitTypeList(99).empty());
}

TEST_F(ExtraQuestListTest, ExtraQuestKeyStoryLockWindowAndFreeRelease) {
  // A model without a record counts as locked and closed, so a caller can ask it without checking
  // for a record first.
  const KeyStoryInfoModel none;
  EXPECT_TRUE(none.IsLock());
  EXPECT_FALSE(none.IsOpen());
  struct Case {
    int32_t start, end;
    bool lock, open;
  };
  // Locked and closed are separate answers: a window that is yet to start or has already ended is
  // closed but not locked. Equal start and end times give the lock, even when both are the current
  // time.
  for (const Case& c :
       {Case{0, kExtraNow + 100, false, true}, Case{kExtraNow - 100, 0, false, true}, Case{kExtraNow + 10, 0, false, false},
        Case{kExtraNow - 100, kExtraNow - 1, false, false}, Case{kExtraNow, kExtraNow, true, false}}) {
    const auto story = KeyStory(3, c.start, c.end);
    EXPECT_EQ(story.IsLock(), c.lock) << c.start << ".." << c.end;
    EXPECT_EQ(story.IsOpen(), c.open) << c.start << ".." << c.end;
  }
  // The release is free only while the once-a-day free flag is set and today's unlock hasn't been
  // used. With the flag at 1, an unlock of 1 already ends it.
  EXPECT_TRUE(KeyStory(3, 0, 1, 0, 1).IsFree());
  EXPECT_FALSE(KeyStory(3, 0, 1, 1, 1).IsFree());
  EXPECT_FALSE(KeyStory(3, 0, 1, 0, 0).IsFree());
  EXPECT_EQ(KeyStory(3).ConsumeNum(), 1);
  EXPECT_EQ(none.ConsumeNum(), 1);
  // The master model comes from the record's id on first read; a set one gives the id.
  EXPECT_EQ(KeyStory(3).MasterModel().Name(), "Keyed");
  // Key story 5 has no master row, so its model reports a null master.
  EXPECT_TRUE(KeyStory(5).MasterModel().IsMasterNull());
  auto story = KeyStory(5);
  // Once a master model is set, its id wins over the record's: a story made with 5 answers 3.
  story.SetMasterModel(KeyStoryModel(3));
  EXPECT_EQ(story.KeyStoryId(), 3);
}

}  // namespace
}  // namespace Ludra
