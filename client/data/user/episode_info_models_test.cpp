/*
 * Checks the episode models together with the player data accessor that lists them. The fixture
 * installs a small set of master tables, each test then writes progress records into the shared
 * player data, and the models built from both are read back. The status rule is also tested alone,
 * as a static function over a table of cases. Records have to be in place before the accessor is
 * asked for a list, since models are snapshots. The player data and the rookie bonus hook outlive
 * a test, so the fixture resets them at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "client/data/master/tables/master_hooks.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// Builds a progress record of any episode kind from the fields they share.
// `Progress<MainEpisodeInfo>(13, 3, 500, 1, 2, 1)` is episode 13, challenged three times, first
// cleared at time 500, with evaluation flags 1, 2 and 1. A `firstClear` of 0 means never cleared,
// and flags left out are 0.
template <class R>
R Progress(int32_t id, int32_t challenges, int32_t firstClear, int32_t f1 = 0, int32_t f2 = 0, int32_t f3 = 0) {
  R r;
  r.EvaluationId1ClearFlg = f1;
  r.EvaluationId2ClearFlg = f2;
  r.EvaluationId3ClearFlg = f3;
  r.ChallengeCount = challenges;
  r.FirstClearTime = firstClear;
  r.IsTodayChallenge = 0;
  // The id field has a different name in each record type. `r` depends on the template parameter,
  // so a missing member makes the `requires` false instead of failing the build, and only the
  // field that exists is assigned. A new record kind needs its own line here, or its id is
  // silently dropped.
  if constexpr (requires { r.MainEpisodeId; }) r.MainEpisodeId = id;
  if constexpr (requires { r.KeyEpisodeId; }) r.KeyEpisodeId = id;
  if constexpr (requires { r.RotationEventEpisodeId; }) r.RotationEventEpisodeId = id;
  if constexpr (requires { r.LimitedEventEpisodeId; }) r.LimitedEventEpisodeId = id;
  if constexpr (requires { r.CharacterEpisodeId; }) r.CharacterEpisodeId = id;
  if constexpr (requires { r.AdventEpisodeId; }) r.AdventEpisodeId = id;
  return r;
}

// One master row for a main episode. `enemy` defaults to 1, which makes it a battle episode;
// passing 0 makes it story-only. Level 12, stamina 8 and the three evaluation ids are the same for
// all rows, so tests can expect them whatever the id.
Row MainEpisode(int32_t id, int32_t story, int32_t no, int32_t difficulty, int32_t enemy = 1) {
  return {{"main_episode_id", S(id)},   {"main_story_id", S(story)},   {"episode_no", S(no)},       {"difficulty", S(difficulty)},
          {"name", "Episode " + S(id)}, {"enemy_manage_id", S(enemy)}, {"recommended_level", "12"}, {"consume_stamina", "8"},
          {"evaluation_id1", "101"},    {"evaluation_id2", "102"},     {"evaluation_id3", "103"}};
}

// Shared master data and clean-up for the tests below. The ids overlap on purpose of the checks:
// several episodes share a story and number, and id 13 exists both as a main and as a
// limited-event episode.
class EpisodeModelsTest : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // Main episodes 11 and 15 are story 2, number 1 at difficulties 1 and 2, while 13 is number 2
    // of that story. Stories 1 and 2 belong to chapter 10 and story 3 to chapter 20. Episode 16
    // has enemy id 0, so it is the story-only one. Character episodes 51, 52 and 54 belong to
    // story 5 of character 70, and 53 to story 6 of character 71. Changing a row here can shift
    // the expectations of several tests.
    Install({
        TableOf<MasterMainStory>({{{"main_story_id", "1"}, {"main_chapter_id", "10"}},
                                  {{"main_story_id", "2"}, {"main_chapter_id", "10"}},
                                  {{"main_story_id", "3"}, {"main_chapter_id", "20"}}}),
        TableOf<MasterMainEpisode>({MainEpisode(11, 2, 1, 1), MainEpisode(12, 1, 1, 1), MainEpisode(13, 2, 2, 1),
                                    MainEpisode(14, 3, 1, 1), MainEpisode(15, 2, 1, 2), MainEpisode(16, 1, 2, 1, 0)}),
        TableOf<MasterCharacterStory>({{{"character_story_id", "5"}, {"character_id", "70"}, {"story_no", "1"}},
                                       {{"character_story_id", "6"}, {"character_id", "71"}, {"story_no", "1"}}}),
        TableOf<MasterCharacterEpisode>({{{"character_episode_id", "51"},
                                          {"character_story_id", "5"},
                                          {"difficulty", "1"},
                                          {"episode_no", "1"},
                                          {"enemy_manage_id", "1"}},
                                         {{"character_episode_id", "52"},
                                          {"character_story_id", "5"},
                                          {"difficulty", "2"},
                                          {"episode_no", "1"},
                                          {"enemy_manage_id", "1"}},
                                         {{"character_episode_id", "53"},
                                          {"character_story_id", "6"},
                                          {"difficulty", "1"},
                                          {"episode_no", "1"},
                                          {"enemy_manage_id", "1"}},
                                         {{"character_episode_id", "54"},
                                          {"character_story_id", "5"},
                                          {"difficulty", "1"},
                                          {"episode_no", "2"},
                                          {"enemy_manage_id", "1"}}}),
        TableOf<MasterKeyEpisode>(
            {{{"key_episode_id", "31"}, {"name", "Key"}, {"consume_stamina", "7"}, {"enemy_manage_id", "4"}},
             {{"key_episode_id", "32"}, {"consume_stamina", "1"}, {"enemy_manage_id", "4"}}}),
        TableOf<MasterRotationEventEpisode>(
            {{{"rotation_event_episode_id", "41"}, {"name", "Daily"}, {"playable_type", "1"}, {"enemy_manage_id", "2"}}}),
        TableOf<MasterLimitedEventEpisode>(
            {{{"limited_event_episode_id", "61"},
              {"limited_event_story_id", "9"},
              {"episode_no", "1"},
              {"before_adv", "1"},
              {"enemy_manage_id", "3"}},
             {{"limited_event_episode_id", "62"}, {"limited_event_story_id", "9"}, {"episode_no", "1"}, {"enemy_manage_id", "3"}},
             {{"limited_event_episode_id", "13"},
              {"limited_event_story_id", "99"},
              {"name", "Raid Run"},
              {"recommended_level", "40"},
              {"consume_stamina", "2"},
              {"evaluation_id1", "201"},
              {"enemy_manage_id", "3"}}}),
        TableOf<MasterAdventEpisode>({{{"advent_episode_id", "81"},
                                       {"name", "Advent"},
                                       {"grade", "3"},
                                       {"enemy_manage_id", "5"},
                                       {"evaluation_reward_type", "4"},
                                       {"evaluation_reward_id", "0"},
                                       {"evaluation_reward_count", "500"}}}),
    });
  }
  // The hook and the player data are reached through static functions, so values left behind would
  // leak into the next test: a bonus still switched on would halve its stamina costs. Both are
  // cleared before the base fixture tears down.
  void TearDown() override {
    MasterTableHooks::InStaminaBonusForRookie() = nullptr;
    DataManager::SetPlayerData(std::nullopt);
    MasterTimeFixture::TearDown();
  }
  // Gives the player data the accessor reads from, so assigning a list here is how a test sets
  // what the player holds.
  PlayerData& Player() { return DataManager::MutablePlayerData(); }
  PlayerDataAccessor accessor;
};

TEST_F(EpisodeModelsTest, EpisodeStatusFollowsTheFirstRuleThatApplies) {
  using QS = QuestStatus;
  // Rows are chosen so that two rules compete and the earlier one must win. The fourth has a first
  // clear and all flags set, yet zero challenges make it New; the fifth has all flags set, yet no
  // first clear makes it None. The last has no flags, which counts as nothing left open and gives
  // Complete.
  struct Case {
    PlayerableType playable;
    int32_t challenges, firstClear;
    std::vector<bool> flags;
    bool noBattle;
    QS status;
  } cases[] = {
      {PlayerableType::None, 0, 1, {false}, true, QS::Complete},  // story only, read
      {PlayerableType::DailyOnce, 0, 0, {}, true, QS::New},       // story only comes first
      {PlayerableType::DailyOnce, 5, 1, {true}, false, QS::StaminaConsumeZero},
      {PlayerableType::None, 0, 1, {true, true, true}, false, QS::New},   // never challenged
      {PlayerableType::None, 2, 0, {true, true, true}, false, QS::None},  // played, never cleared
      {PlayerableType::None, 2, 9, {true, false, true}, false, QS::Clear},
      {PlayerableType::None, 2, 9, {true, true, true}, false, QS::Complete},
      {PlayerableType::None, 2, 9, {}, false, QS::Complete},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EpisodeInfoModelBase::GetEpisodeQuestStatus(c.playable, c.challenges, c.flags, c.firstClear, c.noBattle), c.status)
        << c.challenges << " " << c.firstClear;
}

TEST_F(EpisodeModelsTest, ModelsJoinRecordAndMasterEpisode) {
  // Episode 13 is a cleared battle episode with its second flag stored as 2; episode 16 is
  // story-only and untouched.
  Player().MainEpisodeList = {Progress<MainEpisodeInfo>(13, 3, 500, 1, 2, 1), Progress<MainEpisodeInfo>(16, 0, 0)};
  auto list = accessor.GetMainEpisodeInfoModelList();
  ASSERT_EQ(list.size(), 2u);
  const MainEpisodeInfoModel& m = *list[0];
  EXPECT_EQ(m.Type(), EpisodeType::MainEpisode);
  EXPECT_EQ(m.EpisodeId(), 13);
  EXPECT_EQ(m.Title(), "Episode 13");
  // The record holds no story or number; both come from the master row found by the record's id,
  // here story 2, number 2.
  EXPECT_EQ(m.StoryId(), 2);
  EXPECT_EQ(m.EpisodeNo(), 2);
  EXPECT_EQ(m.RecommendedLevel(), 12);
  EXPECT_EQ(m.ConsumeStamina(), 8);
  EXPECT_EQ(m.EvaluationIdList(), (std::vector<int32_t>{101, 102, 103}));
  // A flag stored as 2 is not a clear.
  EXPECT_EQ(m.EvaluationIdClearFlgList(), (std::vector<bool>{true, false, true}));
  // Three challenges and a first clear at 500 pass the New and None rules, then the flags {true,
  // false, true} leave one evaluation open, hence Clear.
  EXPECT_EQ(m.QuestStatus(), QuestStatus::Clear);
  EXPECT_TRUE(m.IsInfo());
  EXPECT_TRUE(m.IsClear());
  EXPECT_FALSE(m.IsNoneBattleEpisode());
  // A story-only episode not yet read.
  EXPECT_TRUE(list[1]->IsNoneBattleEpisode());
  // The story-only rule looks at the first clear time alone, and 0 gives New.
  EXPECT_EQ(list[1]->QuestStatus(), QuestStatus::New);

  // Without a record only the type and IsInfo mean anything; the rest is neutral.
  LimitedEventEpisodeInfoModel empty(std::nullopt);
  EXPECT_FALSE(empty.IsInfo());
  EXPECT_EQ(empty.Type(), EpisodeType::LimitedEventEpisode);
  EXPECT_EQ(empty.EpisodeId(), 0);
  // The missing record is answered with None before any rule runs; otherwise the zero challenge
  // count would have led to New.
  EXPECT_EQ(empty.QuestStatus(), QuestStatus::None);
}

// The raid plays a main episode record of the player under the limited-event episode of the same
// id: title, level and stamina come from that master row (not the main episode's), while clear,
// status, evaluations and enemies stay neutral, even for a record cleared with every evaluation.
TEST_F(EpisodeModelsTest, RaidEpisodeModelsWrapMainRecordsWithTheLimitedEventMaster) {
  // Record 12 is untouched and has no limited-event row, while 13 is fully cleared and has one, so
  // the pair covers both a missing master and a record whose progress must not show through.
  Player().MainEpisodeList = {Progress<MainEpisodeInfo>(12, 0, 0), Progress<MainEpisodeInfo>(13, 3, 500, 1, 1, 1)};
  auto raid = PlayerDataAccessor::GetRaidEventEpisodeInfoModelList();
  ASSERT_EQ(raid.size(), 2u);
  EXPECT_EQ(raid[0]->EpisodeId(), 12);
  const RaidEventEpisodeInfoModel& m = *raid[1];
  EXPECT_EQ(m.Type(), EpisodeType::Raid);
  EXPECT_EQ(m.EpisodeId(), 13);
  // The wrapped record keeps its real progress; only the model's own reads are neutral.
  EXPECT_EQ(m.EpisodeInfo().ChallengeCount, 3);
  EXPECT_EQ(m.MasterModel().LimitedEventEpisodeId(), 13);
  EXPECT_EQ(m.Title(), "Raid Run");
  EXPECT_EQ(m.RecommendedLevel(), 40);
  EXPECT_EQ(m.ConsumeStamina(), 2);
  // The same record in a `MainEpisodeInfoModel` would be Complete: three challenges, a first clear
  // and all flags 1.
  EXPECT_EQ(m.QuestStatus(), QuestStatus::None);
  EXPECT_FALSE(m.IsInfo());
  EXPECT_FALSE(m.IsClear());
  EXPECT_TRUE(m.EvaluationIdList().empty());
  EXPECT_TRUE(m.EvaluationIdClearFlgList().empty());
  EXPECT_EQ(m.EvaluationRewardInfoModel(), nullptr);
  EXPECT_EQ(m.EnemyManageId(), 0);
  // The story flow counts a raid episode as cleared whatever its record says.
  EXPECT_TRUE(raid[0]->IsEpisodeClear());
  // Without a master row of the id the master reads are neutral.
  EXPECT_EQ(raid[0]->Title(), "");
  // Main episode 12 has level 12 in its own master row, so 0 also shows that the raid does not
  // fall back on the main episode table.
  EXPECT_EQ(raid[0]->RecommendedLevel(), 0);
}

// Fills one list per episode kind and checks that each comes back through its own accessor method
// with the right master data joined.
TEST_F(EpisodeModelsTest, EveryKindListsItsOwnRecordsInOrder) {
  Player().RotationEventEpisodeList = {Progress<RotationEventEpisodeInfo>(41, 0, 0)};
  // Key 32 is put before 31 so that a list sorted by id would fail the checks below.
  Player().KeyEpisodeList = {Progress<KeyEpisodeInfo>(32, 1, 0), Progress<KeyEpisodeInfo>(31, 1, 0)};
  Player().AdventEpisodeInfoList = {Progress<AdventEpisodeInfo>(81, 1, 7, 1, 1, 1)};
  Player().LimitedEventEpisodeInfoList = {Progress<LimitedEventEpisodeInfo>(61, 1, 0)};
  Player().CharacterEpisodeList = {Progress<CharacterEpisodeInfo>(53, 0, 0)};

  auto rotation = accessor.GetRotationEventEpisodeInfoModelList();
  ASSERT_EQ(rotation.size(), 1u);
  EXPECT_EQ(rotation[0]->Title(), "Daily");
  // The row's playable type 1 reaches the status rule through `StatusPlayableType`, and its enemy
  // id 2 keeps the story-only rule from applying first. With zero challenges the status would
  // otherwise be New.
  EXPECT_EQ(rotation[0]->QuestStatus(), QuestStatus::StaminaConsumeZero);  // daily once by master

  auto keys = accessor.GetKeyEpisodeInfoModelModelList();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0]->KeyEpisodeId(), 32);
  EXPECT_EQ(keys[1]->Title(), "Key");
  // Half the cost, rounded down, under the rookie bonus.
  EXPECT_EQ(keys[1]->ActualConsumeStamina(), 7);
  // The hook is consulted on each call, so the models already built follow the change: 7 becomes 3
  // and 1 becomes 0.
  MasterTableHooks::InStaminaBonusForRookie() = [] { return true; };
  EXPECT_EQ(keys[1]->ActualConsumeStamina(), 3);
  EXPECT_EQ(keys[0]->ActualConsumeStamina(), 0);

  auto advent = accessor.GetAdventEpisodeInfoModelList();
  ASSERT_EQ(advent.size(), 1u);
  EXPECT_EQ(advent[0]->Type(), EpisodeType::Advent);
  // One challenge, a first clear at 7 and three flags of 1 pass all the earlier rules.
  EXPECT_EQ(advent[0]->QuestStatus(), QuestStatus::Complete);
  EXPECT_EQ(advent[0]->MasterAdvenrEpisodeModel().Grade(), 3);
  // Asserted, not just expected, because the next line dereferences the pointer.
  ASSERT_NE(advent[0]->EvaluationRewardInfoModel(), nullptr);
  EXPECT_EQ(advent[0]->EvaluationRewardInfoModel()->Count, 500);

  auto limited = accessor.GetLimitedEventEpisodeInfoModelList();
  ASSERT_EQ(limited.size(), 1u);
  EXPECT_TRUE(limited[0]->IsBeforeAdv());
  // Row 61 sets `before_adv` but leaves `after_adv` out, and the omitted column reads as not set.
  EXPECT_FALSE(limited[0]->IsAfterAdv());
  EXPECT_EQ(limited[0]->StoryId(), 9);

  auto character = accessor.GetCharacterEpisodeInfoModelList();
  ASSERT_EQ(character.size(), 1u);
  // The character is found in two steps: episode 53 names story 6, and the row of story 6 names
  // character 71.
  EXPECT_EQ(character[0]->CharacterId(), 71);

  // With no player data at all the accessor gives empty results instead of failing.
  DataManager::SetPlayerData(std::nullopt);
  EXPECT_TRUE(accessor.GetMainEpisodeInfoModelList().empty());
  EXPECT_TRUE(accessor.GetEachStoryEpisodeListDic(10).empty());
}

TEST_F(EpisodeModelsTest, StoryGroupsOfAChapterKeepFirstAppearanceOrder) {
  // In record order the stories are 2, 3, 1, 2, 2. Episode 14 sits between the others although its
  // story 3 is in chapter 20, so it has to be filtered out without disturbing the groups.
  Player().MainEpisodeList = {Progress<MainEpisodeInfo>(11, 1, 0), Progress<MainEpisodeInfo>(14, 1, 0),
                              Progress<MainEpisodeInfo>(12, 1, 0), Progress<MainEpisodeInfo>(13, 1, 0),
                              Progress<MainEpisodeInfo>(15, 1, 0)};
  auto dic = accessor.GetEachStoryEpisodeListDic(10);
  ASSERT_EQ(dic.size(), 2u);
  auto it = dic.begin();
  // A container sorted by story id would start with story 1 here.
  EXPECT_EQ(it->first, 2);  // story 2 appears first (episode 11)
  std::vector<int32_t> ids;
  for (auto& m : it->second) ids.push_back(m->EpisodeId());
  // Episodes 13 and 15 join the group opened by 11 even though 14 and 12 come between them in the
  // records.
  EXPECT_EQ(ids, (std::vector<int32_t>{11, 13, 15}));
  ++it;
  EXPECT_EQ(it->first, 1);
  ASSERT_EQ(it->second.size(), 1u);
  EXPECT_EQ(it->second[0]->EpisodeId(), 12);
  // Only story 3, through episode 14, belongs to chapter 20; chapter 99 has no story, so its
  // result is empty.
  EXPECT_EQ(accessor.GetEachStoryEpisodeListDic(20).size(), 1u);
  EXPECT_TRUE(accessor.GetEachStoryEpisodeListDic(99).empty());
}

TEST_F(EpisodeModelsTest, CharacterEpisodesFromStoryMatchStoryCharacterAndDifficulty) {
  // The ids are out of order, and 53 belongs to another story and character, so both the filter
  // and the order of the result can be told apart.
  Player().CharacterEpisodeList = {Progress<CharacterEpisodeInfo>(54, 1, 0), Progress<CharacterEpisodeInfo>(52, 1, 0),
                                   Progress<CharacterEpisodeInfo>(53, 1, 0), Progress<CharacterEpisodeInfo>(51, 1, 0)};
  auto ids = [](const std::vector<std::shared_ptr<CharacterEpisodeInfoModel>>& l) {
    std::vector<int32_t> out;
    for (auto& m : l) out.push_back(m->EpisodeId());
    return out;
  };
  // Of story 5, episodes 54 and 51 have difficulty 1 and 52 has difficulty 2. The result keeps the
  // record order, 54 before 51, though their episode numbers are 2 and 1.
  EXPECT_EQ(ids(accessor.GetCharacterEpisodeInfoModelListFromStoryId(5, 70, 1)), (std::vector<int32_t>{54, 51}));
  EXPECT_EQ(ids(accessor.GetCharacterEpisodeInfoModelListFromStoryId(5, 70, 2)), (std::vector<int32_t>{52}));
  EXPECT_TRUE(accessor.GetCharacterEpisodeInfoModelListFromStoryId(5, 71, 1).empty());  // story 5 is character 70's
  // The only episode of story 6 is 53 at difficulty 1, so asking for 2 finds nothing.
  EXPECT_TRUE(accessor.GetCharacterEpisodeInfoModelListFromStoryId(6, 71, 2).empty());
}

TEST_F(EpisodeModelsTest, EpisodeClearCountsEitherDifficultyOfTheSameStoryAndNumber) {
  // Episode 11 (normal) and 15 (hard) share story 2, number 1; only the hard one is cleared.
  Player().MainEpisodeList = {Progress<MainEpisodeInfo>(11, 1, 0), Progress<MainEpisodeInfo>(15, 1, 99),
                              Progress<MainEpisodeInfo>(13, 1, 0)};
  auto main = accessor.GetMainEpisodeInfoModelList();
  // Episode 11 has no first clear of its own; the answer comes from 15, cleared at 99.
  EXPECT_TRUE(main[0]->IsEpisodeClear());
  // Episode 13 is in story 2 as well but is number 2, so the clear of number 1 does not count for
  // it.
  EXPECT_FALSE(main[2]->IsEpisodeClear());

  Player().LimitedEventEpisodeInfoList = {Progress<LimitedEventEpisodeInfo>(61, 1, 0),
                                          Progress<LimitedEventEpisodeInfo>(62, 1, 5)};
  // Episode 61 is open, but 62 shares story 9 and number 1 and was cleared at 5.
  EXPECT_TRUE(accessor.GetLimitedEventEpisodeInfoModelList()[0]->IsEpisodeClear());
  // A limited-event model whose id the player does not hold.
  EXPECT_FALSE(LimitedEventEpisodeInfoModel(Progress<LimitedEventEpisodeInfo>(63, 1, 5)).IsEpisodeClear());

  // Rotation and key episodes by their own clear.
  EXPECT_TRUE(KeyEpisodeInfoModel(Progress<KeyEpisodeInfo>(31, 1, 3)).IsEpisodeClear());
  // These models are built directly and the player's lists hold no such records, so the answer can
  // only come from the first clear time passed in: 3 for the key episode, 0 here.
  EXPECT_FALSE(RotationEventEpisodeInfoModel(Progress<RotationEventEpisodeInfo>(41, 1, 0)).IsEpisodeClear());

  // A type the story flow does not know: false and an error, even when cleared.
  struct TutorialLike : MainEpisodeInfoModel {
    using MainEpisodeInfoModel::MainEpisodeInfoModel;
    // Only the type changes. As a main episode, id 15 would be found in the player's list and
    // count as cleared.
    EpisodeType Type() const override { return EpisodeType::Tutorial; }
  };
  TutorialLike tutorial(Progress<MainEpisodeInfo>(15, 1, 99));
  // Makes sure the false below is due to the type and not to an uncleared record.
  ASSERT_TRUE(tutorial.IsClear());
  // Errors are counted before and after, so the check holds whatever was logged earlier and also
  // fails if the call logs more than one.
  const auto errorsBefore =
      std::count_if(world_->logs().begin(), world_->logs().end(), [](const auto& l) { return l.type == engine::LogType::Error; });
  EXPECT_FALSE(tutorial.IsEpisodeClear());
  const auto errorsAfter =
      std::count_if(world_->logs().begin(), world_->logs().end(), [](const auto& l) { return l.type == engine::LogType::Error; });
  EXPECT_EQ(errorsAfter, errorsBefore + 1);
}

}  // namespace
}  // namespace Ludra
