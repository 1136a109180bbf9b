// The daily and time quest screens: the extra story's episodes in the lists' order, the greyed
// once-a-day episode played today, the got mark by evaluations, the view change, the cell parts
// by drops, and a tap through the start checks into the storage.
#include "client/features/quest/ui/rotation_quest_screens.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event.records.h"
#include "client/data/master/tables/story.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/quest/quest_install.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/screen_template_root.h"
#include "client/screens/shop_entry.h"
#include "client/screens/footer_presenter.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// The whole fixture runs on this one instant, in seconds. Stamina, the advent's window and the
// rookie bonus are set relative to it, so an expectation such as "one hour left" doesn't depend on
// when the tests run.
constexpr int32_t kRotationNow = 1'700'000'000;

// One master episode as column and text pairs. `playable` 1 makes the episode once a day and 0
// leaves it unrestricted. `dropType` is the id of a row in the drop unit type table, with 0 for no
// drops. Stamina, reward and play mode are the same for each row, so tests differ just by story,
// grade, daily limit and drops.
Row RotationRow(int32_t id, int32_t story, int32_t grade, int32_t playable, int32_t dropType) {
  return {{"rotation_event_episode_id", S(id)},
          {"rotation_event_story_id", S(story)},
          {"name", "R" + S(id)},
          {"grade", S(grade)},
          {"playable_type", S(playable)},
          {"multi_solo_type", "3"},
          {"consume_stamina", "10"},
          {"enemy_manage_id", "1"},
          {"evaluation_reward_type", "1"},
          {"evaluation_reward_id", "1"},
          {"evaluation_reward_count", "5"},
          {"daily_episode_drop_unit_type_material_id", S(dropType)}};
}
// The player's record for one episode. `today` 1 means already played today, `firstClear` 0 means
// never cleared, and `f1` to `f3` are the three evaluation flags. A record affects the cells
// together with the master row of the same id: `today` greys 71 because its row is also once a
// day.
RotationEventEpisodeInfo RotationPlay(int32_t id, int32_t today, int32_t firstClear, int32_t f1, int32_t f2, int32_t f3) {
  RotationEventEpisodeInfo r;
  r.RotationEventEpisodeId = id;
  r.ChallengeCount = 1;
  r.IsTodayChallenge = today;
  r.FirstClearTime = firstClear;
  r.EvaluationId1ClearFlg = f1;
  r.EvaluationId2ClearFlg = f2;
  r.EvaluationId3ClearFlg = f3;
  return r;
}

// Builds a small master file and a matching player, then drives the real screens frame by frame
// through `world`. `SetUp` has to finish before a test enters a screen, since the episodes, texts,
// clock and templates come from global state. That state outlives a fixture object, so `TearDown`
// clears what it can carry into the next test.
class RotationQuestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    // Reset before the new file is written, and again in `TearDown`, so that rows read for one
    // test don't answer the lookups of another.
    MasterDataEnvironment::Reset();
    // Daily story 7: 71 once a day, played today; 72 once a day, not today, every evaluation
    // cleared; 73 grade 2 with one evaluation. Time story 9 ("Storm"): 91 without drops, 92 with
    // a drop unit type.
    mdbuild::WriteMasterFile(
        {TableOf<MasterRotationEventEpisode>(
             {RotationRow(71, 7, 1, 1, 0), RotationRow(72, 7, 1, 1, 0), RotationRow(73, 7, 2, 0, 0), RotationRow(91, 9, 1, 0, 0),
              RotationRow(92, 9, 1, 0, 1), RotationRow(111, 11, 1, 0, 0), RotationRow(112, 11, 2, 0, 0)}),
         TableOf<MasterRotationEventStory>(
             {{{"rotation_event_story_id", "9"}, {"name", "Storm"}},
              {{"rotation_event_story_id", "11"}, {"name", "Raiders"}, {"serif", "They are here!"}}}),
         // Advent 5's story 50: 501 (grade 1, complete), 502 (grade 3, cost 15, never cleared).
         TableOf<MasterAdventStory>(
             {{{"advent_story_id", "50"}, {"name", "Festival"}}, {{"advent_story_id", "5"}, {"name", "Advent five"}}}),
         TableOf<MasterAdventEpisode>({{{"advent_episode_id", "501"},
                                        {"advent_story_id", "50"},
                                        {"name", "A1"},
                                        {"grade", "1"},
                                        {"consume_stamina", "10"},
                                        {"enemy_manage_id", "1"},
                                        {"evaluation_id1", "1"},
                                        {"evaluation_id2", "2"},
                                        {"evaluation_id3", "3"},
                                        {"evaluation_reward_type", "1"},
                                        {"evaluation_reward_id", "1"},
                                        {"evaluation_reward_count", "5"}},
                                       {{"advent_episode_id", "502"},
                                        {"advent_story_id", "50"},
                                        {"name", "A2"},
                                        {"grade", "3"},
                                        {"boss_flg", "1"},
                                        {"consume_stamina", "15"},
                                        {"enemy_manage_id", "2"},
                                        {"evaluation_reward_type", "1"},
                                        {"evaluation_reward_id", "1"},
                                        {"evaluation_reward_count", "5"}}}),
         TableOf<MasterDailyEpisodeDropUnitTypeMaterial>(
             {{{"daily_episode_drop_unit_type_material_id", "1"}, {"unit_type", "2"}}}),
         TableOf<MasterPlayerLevel>({{{"level", "5"}, {"stamina_max", "100"}, {"stamina_recover_time", "300"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // A header row, then one key and its text per line. The `{0}` in the time quest title takes
    // the story's name, so story 9 gives "Storm time quests". The texts are short and distinct to
    // let a test tell from the title which key was used.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nSingleQuest,Single quests\nMultiQuest,Co-op quests\nDailyQuest_Title,Daily quests\n"
                            "TimeQuest_Title,{0} time quests\nQuestEpisodeMissionViewFirstClearGetItemText,First clear\n");
    // The time source is replaced first and the local time updated from it afterwards. In the
    // other order the update would still use the former source.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kRotationNow; };
    ServerTimeUtility::UpdateLocalTime();
    Popups::RegisterCommonPopupTemplates();
    // Screens are built from registered templates, so this has to come before the first
    // `MoveScreen`.
    RegisterQuestTemplates();
    // Level 5 matches the single player level row, whose stamina maximum is 100. Stamina is full
    // as of now, which covers the dearest episode here (cost 15), so the start checks in the tap
    // tests aren't stopped by stamina.
    auto& p = DataManager::MutablePlayerData();
    p.PlayerInfo.Level = 5;
    p.PlayerInfo.Stamina = 100;
    p.PlayerInfo.StaminaUpdateTime = kRotationNow;
    // The records stand in id order, while the daily screen is expected to show 72, 73, 71. A list
    // that merely copied this order would fail the test. 73 has one evaluation of three and 72 has
    // all three, which separates a partly earned reward from a fully earned one.
    p.RotationEventEpisodeList = {RotationPlay(71, 1, 5, 0, 0, 0), RotationPlay(72, 0, 5, 1, 1, 1),
                                  RotationPlay(73, 0, 5, 1, 0, 0), RotationPlay(91, 0, 0, 0, 0, 0),
                                  RotationPlay(92, 0, 0, 0, 0, 0), RotationPlay(111, 0, 5, 1, 1, 1),
                                  RotationPlay(112, 0, 0, 0, 0, 0)};
    // 501 is the finished advent episode: cleared, with all three evaluations. 502 below is its
    // opposite, with every count, flag and time at 0.
    AdventEpisodeInfo done;
    done.AdventEpisodeId = 501;
    done.EvaluationId1ClearFlg = done.EvaluationId2ClearFlg = done.EvaluationId3ClearFlg = 1;
    done.ChallengeCount = 3;
    done.FirstClearTime = 5;
    done.IsTodayChallenge = 0;
    AdventEpisodeInfo open;
    open.AdventEpisodeId = 502;
    open.EvaluationId1ClearFlg = open.EvaluationId2ClearFlg = open.EvaluationId3ClearFlg = 0;
    open.ChallengeCount = 0;
    open.FirstClearTime = 0;
    open.IsTodayChallenge = 0;
    // The order matters: `AdventQuestModelsFromTheMasterAndTheRecord` reads the finished record at
    // index 0 and the untouched one at index 1.
    p.AdventEpisodeInfoList = {done, open};
    world.Tick();
  }
  // Undoes the global parts of `SetUp`. `world` is a member, so it still exists while this runs
  // and is destroyed with the fixture afterwards.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // Opens a rotation screen as the extra quest top would: the chosen story goes into the storage,
  // then the screen is entered. The result is null if the current screen isn't a `Presenter` when
  // the wait ends, so callers assert on it before using it.
  template <class Presenter>
  Presenter* Enter(ScreenName screen, int32_t storyId, QuestType type) {
    ExtraStoryInfo info;
    info.StoryIdList = std::vector<int32_t>{storyId};
    info.QuestType = static_cast<int32_t>(type);
    // Must precede `MoveScreen`. The daily and time models copy the story out of the storage in
    // their constructor, so a story stored later wouldn't reach the screen.
    QuestStageStorageModel::Instance().SetExtraStoryInfoModel(std::make_shared<ExtraStoryInfoModel>(info));
    LudraTransitionScreenManager::Instance()->MoveScreen(screen, {.dispose = true});
    Presenter* current = nullptr;
    // The current screen is read again on each try because it changes during the move. The right
    // type alone isn't enough: the wait goes on until the manager reports that the change is over,
    // with a limit of 600.
    world.TickUntil(
        [&] {
          auto* m = LudraTransitionScreenManager::Instance();
          current = dynamic_cast<Presenter*>(m->CurrentScreen());
          return current && !m->IsScreenChanging();
        },
        600);
    world.Tick();
    return current;
  }
  // The episode ids in display order. The list data ends with an empty entry that stands for no
  // episode, so it is skipped. This works for lists whose data holds a
  // `RotationEventEpisodeInfoModel`; the advent list holds another model and its test collects the
  // ids itself.
  template <class List>
  static std::vector<int32_t> Shown(List* list) {
    std::vector<int32_t> ids;
    for (const auto& d : list->DataSortList())
      if (!d.IsEmptyCellData()) ids.push_back(d.RotationEventEpisodeInfoModel->EpisodeId());
    return ids;
  }
  // Runs the frames and collects the log that the tap tests search. Being a fixture member, it is
  // new for each test.
  Zel::UI::testing::GameWorld world;
};

// The three episodes cover the cases of the daily cell: 71 is once a day and used up, 72 is once a
// day and still open, 73 has no daily limit. Grey on the title follows whether the episode can be
// played, while grey on the reward count follows the evaluations, so 72 has a white title and a
// grey count.
TEST_F(RotationQuestTest, DailyQuestCellsGreyThePlayedOnceADayEpisodeAndMarkItsRewardByEvaluations) {
  auto* screen = Enter<DailyQuestScreenPresenter>(ScreenName::DailyQuestScreen, 7, QuestType::Daily);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->KindView()->_title->text(), "Daily quests");
  EXPECT_EQ(screen->GetHeaderSetting()->HeaderTitle(), std::optional<std::string>("Single quests"));
  auto* list = screen->KindView()->ScrollView.get();
  // 72 (once a day, not played today) first; 73 grade 2; 71 played today last.
  EXPECT_EQ(Shown(list), (std::vector<int32_t>{72, 73, 71}));
  // Half brightness with full alpha: a greyed graphic gets darker, not transparent.
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  // Cells are found by episode id, not by position. After the view change the test looks them up
  // again, because the list is activated anew and a cell object need not keep its episode.
  auto* played = list->FindCell(71);
  auto* open = list->FindCell(72);
  auto* graded = list->FindCell(73);
  ASSERT_TRUE(played && open && graded);
  EXPECT_EQ(played->gameObject()->name(), "DailyQuestCell_71");
  EXPECT_FALSE(played->_cellButton->interactable());
  EXPECT_EQ(played->MaterialQuestView->_titleText->color(), grey);
  EXPECT_TRUE(open->_cellButton->interactable());
  EXPECT_EQ(open->MaterialQuestView->_titleText->color(), engine::Color::white());
  // 24 is the cell's `_materialQuestTitleSize` default, so this shows that the size reaches the
  // title text.
  EXPECT_EQ(open->MaterialQuestView->_titleText->fontSize(), 24);
  // 72's status is not Complete, yet every evaluation is cleared: its reward shows as got; 73's not.
  EXPECT_EQ(open->CommonView->_itemCountText->color(), grey);
  EXPECT_EQ(graded->CommonView->_itemCountText->color(), engine::Color::white());

  // Twice the view change: the mission view, then the quest view again on every cell.
  EXPECT_TRUE(engine::testing::Tap(screen->KindView()->CellViewChangeButton));
  world.Tick();
  // Both parts are checked, since a switch that showed the mission part without hiding the
  // material part would draw one over the other.
  EXPECT_TRUE(list->FindCell(73)->MissionView->gameObject()->activeSelf());
  EXPECT_FALSE(list->FindCell(73)->MaterialQuestView->gameObject()->activeSelf());
  EXPECT_TRUE(engine::testing::Tap(screen->KindView()->CellViewChangeButton));
  world.Tick();
  // 71 is included on purpose: an episode that can't be tapped must still change its face with the
  // rest.
  for (int32_t id : {71, 72, 73}) {
    EXPECT_TRUE(list->FindCell(id)->MaterialQuestView->gameObject()->activeSelf()) << id;
    EXPECT_FALSE(list->FindCell(id)->MissionView->gameObject()->activeSelf()) << id;
  }
  // The list keeps the played episode grey after the cells were set up again.
  EXPECT_FALSE(list->FindCell(71)->_cellButton->interactable());
}

// 73 is used because it has no daily limit, so the tap gets through to the start checks.
TEST_F(RotationQuestTest, DailyQuestTapWritesTheStorageThenMovesToPartySelect) {
  auto* screen = Enter<DailyQuestScreenPresenter>(ScreenName::DailyQuestScreen, 7, QuestType::Daily);
  ASSERT_NE(screen, nullptr);
  auto* cell = screen->KindView()->ScrollView->FindCell(73);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(engine::testing::Tap(cell->_cellButton));
  // The refused move to the party select is the signal that the start checks passed. The storage
  // is filled before that move, so its values can be read as soon as the line is in the log. The
  // wait is needed because the checks may take several frames.
  ASSERT_TRUE(world.TickUntil([&] { return world.LogContains("MoveScreen refused: PartySelectScreen"); }, 300));
  auto& storage = QuestStageStorageModel::Instance();
  EXPECT_EQ(storage.SelectedEpisodeId(), 73);
  EXPECT_EQ(storage.QuestType(), QuestType::Daily);
  // `Both` for a rotation episode; the advent tap below expects `Solo`.
  EXPECT_EQ(storage.MultiQuestData().MultiSoloType, MultiSoloType::Both);
  ASSERT_NE(storage.EpisodeInfoModelBase(), nullptr);
  EXPECT_EQ(storage.EpisodeInfoModelBase()->EpisodeId(), 73);
}

// 91 and 92 differ only in the drop type, 0 against 1, so the choice between boss and material
// part can come from nothing else in their rows.
TEST_F(RotationQuestTest, TimeQuestCellsShowTheBossPartWithoutDropsAndTheMaterialPartWithThem) {
  auto* screen = Enter<TimeQuestScreenPresenter>(ScreenName::TimeQuestScreen, 9, QuestType::Time);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->KindView()->_title->text(), "Storm time quests");
  auto* list = screen->KindView()->ScrollView.get();
  auto* plain = list->FindCell(91);
  auto* drops = list->FindCell(92);
  ASSERT_TRUE(plain && drops);
  EXPECT_TRUE(plain->QuestView->gameObject()->activeSelf());
  EXPECT_FALSE(plain->MaterialQuestView->gameObject()->activeSelf());
  // The boss part's title takes its size from `_questTitleSize`, a separate field from the one for
  // the material part, though both default to 24.
  EXPECT_EQ(plain->QuestView->_titleText->fontSize(), 24);
  EXPECT_FALSE(drops->QuestView->gameObject()->activeSelf());
  EXPECT_TRUE(drops->MaterialQuestView->gameObject()->activeSelf());
  EXPECT_TRUE(engine::testing::Tap(screen->KindView()->CellViewChangeButton));
  world.Tick();
  // In the mission view the drops no longer matter: both cells show the mission part alone.
  for (int32_t id : {91, 92}) {
    EXPECT_TRUE(list->FindCell(id)->MissionView->gameObject()->activeSelf()) << id;
    EXPECT_FALSE(list->FindCell(id)->QuestView->gameObject()->activeSelf()) << id;
    EXPECT_FALSE(list->FindCell(id)->MaterialQuestView->gameObject()->activeSelf()) << id;
  }
}

// Guerrilla story 11 ("They are here!"): 111 complete, 112 of grade 2 untried.
class GuerrillaQuest : public RotationQuestTest {};

// 111 has all three evaluations and 112 has none, so one reward count is grey and the other white
// on the same screen. The grades are 1 and 2, which puts 112 first although its id and record come
// later.
TEST_F(GuerrillaQuest, GuerrillaQuestFacesToggleTwiceAndTheCompleteRewardShowsReceived) {
  auto* screen = Enter<GuerrillaQuestScreenPresenter>(ScreenName::GuerrillaQuestScreen, 11, QuestType::Guerrilla);
  ASSERT_NE(screen, nullptr);
  // The text is story 11's `serif` column.
  EXPECT_EQ(screen->GuerrillaView()->FirstShowBalloonText, "They are here!");
  EXPECT_EQ(screen->GetHeaderSetting()->HeaderTitle(), std::optional<std::string>("Single quests"));
  auto* list = screen->GuerrillaView()->ScrollView.get();
  EXPECT_EQ(Shown(list), (std::vector<int32_t>{112, 111})) << "higher grade first";
  auto* done = list->FindCell(111);
  auto* open = list->FindCell(112);
  ASSERT_TRUE(done && open);
  EXPECT_EQ(done->gameObject()->name(), "GuerrillaQuestCell_111");
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  EXPECT_EQ(done->CommonView->_itemCountText->color(), grey) << "received";
  EXPECT_EQ(open->CommonView->_itemCountText->color(), engine::Color::white());
  EXPECT_TRUE(done->QuestView->gameObject()->activeSelf());
  EXPECT_FALSE(done->MissionView->gameObject()->activeSelf());

  // A reference to the model's property, not a copy of its value, so each later read sees the
  // state after the latest tap.
  auto& type = screen->GuerrillaModel()->ViewType;
  EXPECT_TRUE(engine::testing::Tap(screen->GuerrillaView()->CellViewChangeButton));
  world.Tick();
  EXPECT_EQ(type.Value(), GuerrillaQuestCellData::ViewType::Mission);
  for (int32_t id : {111, 112}) {
    EXPECT_TRUE(list->FindCell(id)->MissionView->gameObject()->activeSelf()) << id;
    EXPECT_FALSE(list->FindCell(id)->QuestView->gameObject()->activeSelf()) << id;
    // The entry behind the cell must carry the new type too. The list sets its cells up from these
    // entries, so a stale type would bring the old face back at the next activation.
    EXPECT_EQ(list->FindCell(id)->CellData->Type, GuerrillaQuestCellData::ViewType::Mission);
  }
  EXPECT_TRUE(engine::testing::Tap(screen->GuerrillaView()->CellViewChangeButton));
  world.Tick();
  for (int32_t id : {111, 112}) {
    EXPECT_TRUE(list->FindCell(id)->QuestView->gameObject()->activeSelf()) << id;
    EXPECT_FALSE(list->FindCell(id)->MissionView->gameObject()->activeSelf()) << id;
  }
}

// 112 has never been cleared, so this also shows that an untried episode can be started. The quest
// type in the storage must be `Guerrilla`, although the episode is the same kind of record as a
// daily or time one.
TEST_F(GuerrillaQuest, GuerrillaQuestTapWritesTheStorageThenMovesToPartySelect) {
  auto* screen = Enter<GuerrillaQuestScreenPresenter>(ScreenName::GuerrillaQuestScreen, 11, QuestType::Guerrilla);
  ASSERT_NE(screen, nullptr);
  auto* cell = screen->GuerrillaView()->ScrollView->FindCell(112);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(engine::testing::Tap(cell->_cellButton));
  ASSERT_TRUE(world.TickUntil([&] { return world.LogContains("MoveScreen refused: PartySelectScreen"); }, 300));
  auto& storage = QuestStageStorageModel::Instance();
  EXPECT_EQ(storage.SelectedEpisodeId(), 112);
  EXPECT_EQ(storage.QuestType(), QuestType::Guerrilla);
  EXPECT_EQ(storage.MultiQuestData().MultiSoloType, MultiSoloType::Both);
  ASSERT_NE(storage.EpisodeInfoModelBase(), nullptr);
  EXPECT_EQ(storage.EpisodeInfoModelBase()->EpisodeId(), 112);
}

class AdventQuest : public RotationQuestTest {
 protected:
  // The advent's counterpart of `Enter`. It stores an `AdventStoryInfoModel`, which has its own
  // setter in the storage, along with the period the advent runs. The advent id 5 and the story id
  // 50 differ deliberately: the episodes belong to story 50, while the advent's name is looked up
  // by 5.
  AdventScreenPresenter* EnterAdvent() {
    AdventStoryInfo info;
    info.AdventId = 5;
    info.QuestType = static_cast<int32_t>(QuestType::Advent);
    // The window runs from 100 seconds ago to an hour ahead, so the advent is open at the fixed
    // time. The tap test expects this same end as the saved limit time.
    info.StartTime = kRotationNow - 100;
    info.EndTime = kRotationNow + 3600;
    info.StoryIdList = std::vector<int32_t>{50};
    QuestStageStorageModel::Instance().SetAdventStoryInfoModel(std::make_shared<AdventStoryInfoModel>(info));
    LudraTransitionScreenManager::Instance()->MoveScreen(ScreenName::AdventScreen, {.dispose = true});
    AdventScreenPresenter* current = nullptr;
    world.TickUntil(
        [&] {
          auto* m = LudraTransitionScreenManager::Instance();
          current = dynamic_cast<AdventScreenPresenter*>(m->CurrentScreen());
          return current && !m->IsScreenChanging();
        },
        600);
    world.Tick();
    return current;
  }
};

// 501 is grade 1 and 502 is grade 3, so sorting by grade reverses the order of the records.
TEST_F(AdventQuest, AdventQuestFacesToggleTwiceByGradeWithTheCompleteRewardReceived) {
  auto* screen = EnterAdvent();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetHeaderSetting()->HeaderTitle(), std::optional<std::string>("Single quests"));
  auto* list = screen->AdventView()->ScrollView.get();
  std::vector<int32_t> ids;
  for (const auto& d : list->DataSortList())
    if (!d.IsEmptyCellData()) ids.push_back(d.AdventEpisodeInfoModel->EpisodeId());
  EXPECT_EQ(ids, (std::vector<int32_t>{502, 501})) << "grade 3 first";
  auto* done = list->FindCell(501);
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->gameObject()->name(), "AdventQuestCell_501");
  EXPECT_EQ(done->CommonView->_itemCountText->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "received";
  EXPECT_FALSE(done->MaterialQuestView->gameObject()->activeSelf());
  // The screen opens on the quest face, so the first tap leads to the mission face (pass 0) and
  // the second back to the quest face (pass 1).
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_TRUE(engine::testing::Tap(screen->AdventView()->CellViewChangeButton));
    world.Tick();
    const bool mission = pass == 0;
    for (int32_t id : {501, 502}) {
      EXPECT_EQ(list->FindCell(id)->MissionView->gameObject()->activeSelf(), mission) << id;
      EXPECT_EQ(list->FindCell(id)->QuestView->gameObject()->activeSelf(), !mission) << id;
    }
  }
  // Called directly, because this test has no advent cell that the screen itself greys completely.
  // The check for a non-empty list comes first: with no graphics the loop would pass without
  // comparing a single colour.
  done->SetCellColor(false);
  ASSERT_FALSE(done->_colorObjects.empty());
  for (const auto& g : done->_colorObjects) EXPECT_EQ(g->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

// A tap keeps the advent's end as the quest's limit time, stores the episode for single play with
// the advent's quest type, and charges half with the rookie bonus on (15 → 7).
TEST_F(AdventQuest, AdventQuestTapSavesTheLimitTimeAndStoresTheSoloEpisode) {
  DataManager::InstallMasterTableHooks();  // the master models read the rookie bonus, as at start-up
  // The bonus ends 600 seconds after the fixed time, so it is running. It is set before the screen
  // is entered, so the models behind the cells are made with the bonus already on. Half of 15 is
  // 7.5, and the fraction is dropped.
  DataManager::MutablePlayerData().StaminaBonusEndTimeForRookie = kRotationNow + 600;
  auto* screen = EnterAdvent();
  ASSERT_NE(screen, nullptr);
  auto* cell = screen->AdventView()->ScrollView->FindCell(502);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->CellData->AdventEpisodeInfoModel->MasterAdvenrEpisodeModel().ActualConsumeStamina(), 7);
  EXPECT_TRUE(engine::testing::Tap(cell->_cellButton));
  ASSERT_TRUE(world.TickUntil([&] { return world.LogContains("MoveScreen refused: PartySelectScreen"); }, 300));
  // The end time given in `EnterAdvent`, passed through the screen into the local save data.
  EXPECT_EQ(LudraLocalSaveManager::LocalData().QuestSelectSaveData.LimitTime, kRotationNow + 3600);
  auto& storage = QuestStageStorageModel::Instance();
  EXPECT_EQ(storage.SelectedEpisodeId(), 502);
  EXPECT_EQ(storage.QuestType(), QuestType::Advent);
  // `Solo` although nothing in the test picks a play mode: the advent screen itself offers single
  // play only.
  EXPECT_EQ(storage.MultiQuestData().MultiSoloType, MultiSoloType::Solo);
  ASSERT_NE(storage.EpisodeInfoModelBase(), nullptr);
  EXPECT_EQ(storage.EpisodeInfoModelBase()->EpisodeId(), 502);
}

// The shop's stand-in: the exchange button's move arrives here.
class AdventQuestTestShopPresenter : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::CommonShopScreen; }
};

TEST_F(AdventQuest, AdventQuestExchangeButtonOpensTheExchangeTabForTheAdventOnly) {
  const std::string shopName(ScreenNameText(ScreenName::CommonShopScreen));
  // Registered under the screen's own name, so the move to the shop can complete and the test can
  // inspect the screen it arrives at. The name is captured by value because the builder runs
  // later, during the move.
  engine::Templates::Register(shopName, [shopName] {
    LudraScreenView* view = nullptr;
    return BuildScreenTemplateRoot<AdventQuestTestShopPresenter>(shopName, view);
  });
  std::vector<ScreenName> tabs;
  std::shared_ptr<ScreenModelBase> handed;
  // The two hooks record what the exchange button hands to the shop: the tab to open and the model
  // that says whose exchange it is. Both must be in place before the tap.
  NewFooterPresenter::Services().shopTargetTab = [&](ScreenPresenterBase*, ScreenName tab) { tabs.push_back(tab); };
  ShopEntryServices::Get().shopContext = [&](ScreenPresenterBase*, std::shared_ptr<ScreenModelBase> context) {
    handed = std::move(context);
  };
  auto* screen = EnterAdvent();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(engine::testing::Tap(screen->AdventView()->_exchangeButton));
  AdventQuestTestShopPresenter* shop = nullptr;
  // The same wait as on entering a screen, here for the shop, which replaces the advent screen as
  // the current one.
  world.TickUntil(
      [&] {
        auto* m = LudraTransitionScreenManager::Instance();
        shop = dynamic_cast<AdventQuestTestShopPresenter*>(m->CurrentScreen());
        return shop != nullptr && !m->IsScreenChanging();
      },
      600);
  ASSERT_NE(shop, nullptr);
  // Comparing the whole vector also proves that the tab was requested exactly once.
  EXPECT_EQ(tabs, std::vector<ScreenName>{ScreenName::ExchangeTopScreen});
  // 3 is the presenter's `kExchangeBackgroundId`.
  EXPECT_EQ(shop->BackgroundPath(), ResourcePathUtility::GetBackgroundImagePath(3));
  // The context arrives as the base model type, so the cast also checks that it is an exchange
  // model. The advent id is 5 and the event and raid ids stay 0, which ties the shop to this
  // advent alone.
  auto* from = dynamic_cast<ExchangeTopScreenModel*>(handed.get());
  ASSERT_NE(from, nullptr);
  EXPECT_EQ(from->AdventId(), 5);
  EXPECT_EQ(from->EventId(), 0);
  EXPECT_EQ(from->RaidId(), 0);
}

// Needs no screen, only the tables and records from `SetUp`. A model made for an id without a
// master row, such as 999, reports the missing row and reads 0 for its ids; it doesn't echo the id
// it was asked for.
TEST_F(AdventQuest, AdventQuestModelsFromTheMasterAndTheRecord) {
  const AdventEpisodeModel boss(502), none(999);
  EXPECT_TRUE(boss.IsBossFlg());
  EXPECT_FALSE(boss.IsMasterNull());
  // The master cost of 502 unchanged; with the bonus running, the tap test above gets 7 from the
  // same row.
  EXPECT_EQ(boss.ActualConsumeStamina(), 15) << "no rookie bonus";
  EXPECT_TRUE(none.IsMasterNull());
  EXPECT_EQ(none.AdventEpisodeId(), 0);
  EXPECT_EQ(none.AdventStoryId(), 0);
  const auto& held = DataManager::PlayerData()->AdventEpisodeInfoList;
  const AdventEpisodeInfoModel done(held[0]), open(held[1]);
  EXPECT_TRUE(done.IsClear());
  EXPECT_EQ(done.QuestStatus(), QuestStatus::Complete);
  EXPECT_FALSE(open.IsClear());
  AdventStoryInfo info;
  info.AdventId = 5;
  // Story 50 is named "Festival", so a lookup by the story id would give a different name here.
  EXPECT_EQ(AdventStoryInfoModel(info).MasterModel().Name(), "Advent five") << "looked up by the advent's id";
}

// The play mode is stored before the screen is entered, because the header title depends on it.
// The order matches the single play test, which shows that co-op play filters out none of these
// episodes.
TEST_F(RotationQuestTest, DailyQuestInCoopPlayReadsMultiQuest) {
  MultiPlayModeData multi;
  multi.IsMulti = true;
  QuestStageStorageModel::Instance().SetMultiQuestData(multi);
  auto* screen = Enter<DailyQuestScreenPresenter>(ScreenName::DailyQuestScreen, 7, QuestType::Daily);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetHeaderSetting()->HeaderTitle(), std::optional<std::string>("Co-op quests"));
  // Every episode of the story is for both modes.
  EXPECT_EQ(Shown(screen->KindView()->ScrollView.get()), (std::vector<int32_t>{72, 73, 71}));
}

}  // namespace
}  // namespace Ludra
