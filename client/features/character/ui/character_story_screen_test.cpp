// The character story and episode screens, frame-stepped: the story walk shown newest first with
// a locked story's closeness level, the achievement ratios, the difficulty buttons, the move to a
// story's episodes; the episode list of the selected story (none without one, not an episode that
// has not started), the start through the quest's check to the party select with quest type
// Character and solo play, the view switch and the way back to the story screen.
#include "client/features/character/ui/character_story_screen.h"
#include "client/features/character/ui/character_quest_screen.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/character/character_install.h"
#include "client/features/character/testing/character_episode_record.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/quest_entry_services.h"
#include "client/screens/screen_template_root.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/screens/ludra_scene_manager.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

// The test clock stands at 1,600,000,000, between these two values. A row dated with the first has
// started and a row dated with the second has not, so a date filter is tested by choosing one or
// the other.
constexpr const char* kStoryScreenPast = "1500000000";
constexpr const char* kStoryScreenFuture = "1700000000";

// Each story gets location 3 and situation 4, while the characters get 5 and 6. A background path
// checked in a test therefore tells whether it was taken from the story's row or from the
// character's. The name is built from the id and not from the number, so the two can be told apart
// in the shown texts.
Row StoryScreenStoryRow(int32_t id, int32_t no, const char* start, int32_t character = 70) {
  return {{"character_story_id", S(id)},
          {"character_id", S(character)},
          {"story_no", S(no)},
          {"name", "Story " + S(id)},
          {"location", "3"},
          {"situation", "4"},
          {"start_date", start}};
}
// Difficulty 1 is Normal and 2 is Hard. The enemy id 9 and the stamina 8 are the same for every
// episode; the start test expects exactly these two values to reach the quest's check.
Row StoryScreenEpisodeRow(int32_t id, int32_t story, int32_t no, int32_t difficulty, const char* start = kStoryScreenPast) {
  return {
      {"character_episode_id", S(id)}, {"character_story_id", S(story)}, {"episode_no", S(no)},    {"name", "Episode " + S(id)},
      {"difficulty", S(difficulty)},   {"enemy_manage_id", "9"},         {"consume_stamina", "8"}, {"start_date", start}};
}

// A friendship character (location 5, situation 6) shown on the character quests from `display`.
Row StoryScreenCharacterRow(int32_t id, const char* name, const char* display) {
  return {{"character_id", S(id)}, {"name", name},         {"location", "5"},
          {"situation", "6"},      {"is_friendship", "1"}, {"unacquired_display_date", display}};
}

// A party select with nothing but its screen name, enough for a move to arrive at. The tests only
// ask whether the flow ends there, not what the screen shows.
class StoryScreenPartySelect : public LudraScreenPresenter {
 public:
  ScreenName GetScreenName() const override { return ScreenName::PartySelectScreen; }
};

// Characters 70 and 71 are shown on the character quests, 72 not yet, 73 has no stories.
// Character 70 (location 5, situation 6) with stories 5 (episodes 51, 52 Normal, 53 Hard), 6 (not
// started), 7 (71 Normal, 72 Normal not started yet) and 8 (81); friendship rewards of type 21
// name 71 (level 5) and 72 (level 9).
class CharacterStoryScreenFixture : public ::testing::Test {
 protected:
  // Every test writes its own master file and opens its screens afterwards, so rows added here are
  // seen by all tests of the fixture. A new row that has started can change the achievement
  // ratios, since those count every started episode of the character.
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // A fixed time makes the started and not started rows independent of the real date. The source
    // is set before `UpdateLocalTime`, so that the update takes its time from it.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return 1'600'000'000; };
    ServerTimeUtility::UpdateLocalTime();
    mdbuild::WriteMasterFile(
        {TableOf<MasterCharacter>(
             {StoryScreenCharacterRow(70, "Aria", kStoryScreenPast), StoryScreenCharacterRow(71, "Bram", kStoryScreenPast),
              StoryScreenCharacterRow(72, "Cato", kStoryScreenFuture), StoryScreenCharacterRow(73, "Dara", kStoryScreenPast)}),
         TableOf<MasterCharacterStory>(
             {StoryScreenStoryRow(5, 1, kStoryScreenPast), StoryScreenStoryRow(6, 2, kStoryScreenFuture),
              StoryScreenStoryRow(7, 3, kStoryScreenPast), StoryScreenStoryRow(8, 4, kStoryScreenPast),
              StoryScreenStoryRow(9, 1, kStoryScreenPast, 71), StoryScreenStoryRow(10, 1, kStoryScreenPast, 72)}),
         TableOf<MasterCharacterEpisode>(
             {StoryScreenEpisodeRow(51, 5, 1, 1), StoryScreenEpisodeRow(52, 5, 2, 1), StoryScreenEpisodeRow(53, 5, 1, 2),
              StoryScreenEpisodeRow(61, 6, 1, 1), StoryScreenEpisodeRow(71, 7, 1, 1),
              StoryScreenEpisodeRow(72, 7, 2, 1, kStoryScreenFuture), StoryScreenEpisodeRow(81, 8, 1, 1)}),
         TableOf<MasterCharacterFriendlyLevelReward>(
             {{{"character_id", "70"}, {"friendly_level", "5"}, {"item_type", "21"}, {"item_id", "71"}},
              {{"character_id", "70"}, {"friendly_level", "9"}, {"item_type", "21"}, {"item_id", "72"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The ordinary and the last story number have different wordings, so a cell that picked the
    // wrong key would show in its text.
    Localization::LoadTable("English",
                            "Key,English\n"
                            "CharacterStoryNumberFormat,Story {0}\n"
                            "CharacterStoryLastNumberFormat,Last story {0}\n"
                            "CharacterStoryLockConditionFormat,Closeness {0}\n"
                            "CharacterQuestAllStoryCount,{0} stories\n");
    InstallCharacter();
    const std::string party(ScreenNameText(ScreenName::PartySelectScreen));
    // The lambda holds its own copy of the name because it is run when a test moves to the screen,
    // after this method's local is gone. `TearDown` unregisters under the same name text.
    engine::Templates::Register(party, [party] {
      LudraScreenView* view = nullptr;
      return BuildScreenTemplateRoot<StoryScreenPartySelect>(party, view);
    });
    // The save data outlives a single test and one test switches it to Hard. Without this line the
    // tests that follow could start on the other difficulty.
    LudraLocalSaveManager::LocalData().CharacterQuestSelectSaveData.Difficulty = QuestDifficulty::Normal;
    world.Tick();
  }
  void TearDown() override {
    engine::Templates::Unregister(std::string(ScreenNameText(ScreenName::PartySelectScreen)));
    // The start test installs a callback that refers to its own local variables, so it must not
    // stay registered once that test is over.
    QuestEntryServices::Get().questConfirm = nullptr;
    QuestStageStorageModel::Instance().SetEpisodeInfoModelBase(nullptr);
    DataManager::SetPlayerData(std::nullopt);
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // Steps frames until the named screen is current and no transition is running. The result is the
  // cast from the last poll, so it is null when the current screen is of another type; callers
  // assert on it before they use it.
  template <class T>
  T* ArriveAt(ScreenName name) {
    T* screen = nullptr;
    world.TickUntil(
        [&] {
          screen = dynamic_cast<T*>(M()->CurrentScreen());
          return screen && screen->GetScreenName() == name && !M()->IsScreenChanging();
        },
        600);
    return screen;
  }
  CharacterStoryScreenPresenter* OpenStories() {
    // A new story model holds character 0, which has no master row here. The real one has to be
    // handed over with the move.
    M()->MoveScreen<CharacterStoryScreenPresenter>(ScreenName::CharacterStoryScreen,
                                                   {.dispose = true, .sendParam = [](CharacterStoryScreenPresenter* s) {
                                                      if (s && s->StoryModel()) s->StoryModel()->SetCharacter(70);
                                                    }});
    return ArriveAt<CharacterStoryScreenPresenter>(ScreenName::CharacterStoryScreen);
  }
  // The value -1 means that no story is handed over: the model then keeps its own initial -1,
  // which is how a test opens the screen without a selection. Any other id also sets the
  // character, since the model's setter reads it from the story's master row.
  CharacterEpisodeScreenPresenter* OpenEpisodes(int32_t storyId) {
    M()->MoveScreen<CharacterEpisodeScreenPresenter>(
        ScreenName::CharacterEpisodeScreen, {.dispose = true, .sendParam = [storyId](CharacterEpisodeScreenPresenter* s) {
                                               if (s && s->EpisodeModel() && storyId != -1)
                                                 s->EpisodeModel()->SetSelectingStoryId(storyId);
                                             }});
    return ArriveAt<CharacterEpisodeScreenPresenter>(ScreenName::CharacterEpisodeScreen);
  }
  // The shown cells' buttons of either screen's list, in list order.
  template <class View>
  static std::vector<LudraButton*> Cells(View* v) {
    // A missing view or list gives an empty result and not a crash, so a size or name check
    // reports the failure. The buttons belong to the cells shown at this moment; ask again after
    // the list has changed.
    return v && v->ScrollView ? v->ScrollView->ShownCellButtons() : std::vector<LudraButton*>{};
  }
  // A cell's name carries the id of its story or episode, so comparing the names checks the
  // content and the order of a list at once.
  template <class View>
  static std::vector<std::string> CellNames(View* v) {
    std::vector<std::string> names;
    for (LudraButton* b : Cells(v)) names.push_back(b->gameObject()->name());
    return names;
  }
  static std::string ChildText(LudraButton* b, const std::string& name) {
    for (auto* t : b->gameObject()->GetComponentsInChildren<engine::Text>())
      if (t->gameObject()->name() == name) return t->text();
    return "<none>";
  }
  Zel::UI::testing::GameWorld world;
};

TEST_F(CharacterStoryScreenFixture, CharacterStoryScreenShowsTheWalkNewestFirstAndOpensAStorysEpisodes) {
  // 51 and 52 cleared (51 with two evaluations): story 5 is fully cleared, so story 7 shows,
  // locked (nothing of it released) with the closeness level of its last rewarded episode (72: 9);
  // story 8 stays hidden behind it.
  DataManager::MutablePlayerData().CharacterEpisodeList = {character_testing::EpisodeRecord(51, 1, 100, 1, 1, 0),
                                                           character_testing::EpisodeRecord(52, 1, 100, 0, 0, 0)};
  auto* screen = OpenStories();
  ASSERT_NE(screen, nullptr);
  auto* v = screen->StoryView();
  EXPECT_EQ(v->_titleText->text(), "Aria");
  // Story 6 lies between these two by number, but it starts after the test clock, so it gets no
  // cell and does not stop the walk.
  ASSERT_EQ(CellNames(v), (std::vector<std::string>{"StoryCell_7", "StoryCell_5"}));
  EXPECT_FALSE(Cells(v)[0]->interactable()) << "a locked story takes no tap";
  EXPECT_EQ(ChildText(Cells(v)[0], "LockCondition"), "Closeness 9");
  // The 3 is the story's number, while the id is 7. The title checked next is the name column,
  // where the 5 is the id, although both texts read alike.
  EXPECT_EQ(ChildText(Cells(v)[0], "StoryNumber"), "Story 3");
  EXPECT_EQ(ChildText(Cells(v)[1], "Title"), "Story 5");
  // Normal: 51, 52, 71, 81 have started (4 × 3 = 12); stars 2 of 51 → 16 %. Hard: 53 only, none.
  EXPECT_EQ(v->_normalAchievementText->text(), "16");
  // The ratios are whole percents with the fraction dropped: 2 of 12 is 16.67 and shows as 16.
  // Here it is 0 of 3.
  EXPECT_EQ(v->_hardAchievementText->text(), "0");

  // The saved difficulty's button changes nothing; Hard switches (saved) and shows the Hard walk
  // (story 5 has no Hard episode released, none uncleared: story 7 follows it there too).
  auto shownDifficulty = [&] { return screen->StoryModel()->CurrentShowCellDataList().front().Difficulty; };
  // The tap itself is accepted, because the button stays usable on the chosen difficulty; only the
  // click's handling does nothing.
  EXPECT_TRUE(engine::testing::Tap(v->_normalDifficultyButton));
  EXPECT_EQ(shownDifficulty(), QuestDifficulty::Normal);
  EXPECT_TRUE(engine::testing::Tap(v->_hardDifficultyButton));
  EXPECT_EQ(LudraLocalSaveManager::LocalData().CharacterQuestSelectSaveData.Difficulty, QuestDifficulty::Hard);
  EXPECT_EQ(screen->StoryModel()->Difficulty(), QuestDifficulty::Hard);
  // Both difficulties give the same two cell names, so the names alone could not show that the
  // list was exchanged. The difficulty kept in the cell data does.
  EXPECT_EQ(shownDifficulty(), QuestDifficulty::Hard);
  EXPECT_EQ(CellNames(v), (std::vector<std::string>{"StoryCell_7", "StoryCell_5"}));
  // Called directly, since the screen has buttons for the two known difficulties only.
  screen->ApplyDifficulty(static_cast<QuestDifficulty>(3));
  EXPECT_EQ(shownDifficulty(), QuestDifficulty::Hard) << "an unknown difficulty leaves the list";

  // Index 1 is story 5, the open one. The buttons are fetched anew because the list was filled
  // again by the switch.
  EXPECT_TRUE(engine::testing::Tap(Cells(v)[1]));
  auto* episodes = ArriveAt<CharacterEpisodeScreenPresenter>(ScreenName::CharacterEpisodeScreen);
  ASSERT_NE(episodes, nullptr);
  EXPECT_EQ(episodes->EpisodeModel()->SelectingStoryId(), 5);
  EXPECT_EQ(episodes->EpisodeModel()->CurrentCharacter().CharacterId(), 70);
  EXPECT_EQ(episodes->BackgroundPath(), ResourcePathUtility::GetAdvBackgroundImagePath(3, 4));
}

TEST_F(CharacterStoryScreenFixture, CharacterEpisodeScreenListsOnlyStartedEpisodesOfTheSelectedStory) {
  // The server sent 72, which has not started yet, and 51 of another story.
  DataManager::MutablePlayerData().CharacterEpisodeList = {character_testing::EpisodeRecord(71, 1, 100, 1, 1, 1),
                                                           character_testing::EpisodeRecord(72, 0, 0),
                                                           character_testing::EpisodeRecord(51, 0, 0)};
  auto* none = OpenEpisodes(-1);
  ASSERT_NE(none, nullptr);
  EXPECT_TRUE(none->EpisodeModel()->NormalCellDataList().empty()) << "no story chosen: no episodes";
  EXPECT_TRUE(none->EpisodeModel()->HardCellDataList().empty());

  auto* screen = OpenEpisodes(7);
  ASSERT_NE(screen, nullptr);
  auto* v = screen->EpisodeView();
  EXPECT_EQ(CellNames(v), (std::vector<std::string>{"EpisodeCell_71"}));
  // The title joins the formatted number, from story number 3, with the story's name, "Story 7".
  EXPECT_EQ(v->_titleText->text(), "Story 3 Story 7");
  // Over every started story: Normal 51, 52, 71, 81 (12), stars 3 of 71 → 25 %.
  EXPECT_EQ(v->_normalAchievementText->text(), "25");
  EXPECT_EQ(ChildText(Cells(v)[0], "Title"), "Episode 71");
  EXPECT_TRUE(engine::testing::Tap(v->ViewChangeButton));
  EXPECT_EQ(screen->EpisodeModel()->ViewType(), CharacterEpisodeViewType::Mission);
  EXPECT_EQ(CellNames(v), (std::vector<std::string>{"EpisodeCell_71"})) << "the same cells, other inner views";
  EXPECT_EQ(ChildText(Cells(v)[0], "Mission"), "Mission");
  EXPECT_EQ(ChildText(Cells(v)[0], "Title"), "<none>") << "the quest part hidden";
}

TEST_F(CharacterStoryScreenFixture, CharacterEpisodeStartGoesThroughTheQuestCheckToThePartySelect) {
  DataManager::MutablePlayerData().CharacterEpisodeList = {character_testing::EpisodeRecord(71, 0, 0)};
  // The values the check receives, without the owner and the callback. All six have the same type,
  // so the order here must match the order in which they are pushed below, or they would be mixed
  // up silently.
  struct Asked {
    int32_t stamina, questType, episode, enemies, status, story;
  };
  std::vector<Asked> asked;
  std::function<void()> ok;
  // Keeps the OK callback and does not run it, which lets the test look at the state between the
  // tap and the player's consent.
  QuestEntryServices::Get().questConfirm = [&](engine::MonoBehaviour*, int32_t stamina, std::function<void()> go, int32_t type,
                                               int32_t episode, int32_t enemies, int32_t status, int32_t story) {
    asked.push_back({stamina, type, episode, enemies, status, story});
    ok = std::move(go);
  };
  auto* screen = OpenEpisodes(7);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(Cells(screen->EpisodeView()).size(), 1u);
  EXPECT_TRUE(engine::testing::Tap(Cells(screen->EpisodeView())[0]));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].stamina, 8);
  EXPECT_EQ(asked[0].questType, 11);
  EXPECT_EQ(asked[0].episode, 71);
  EXPECT_EQ(asked[0].enemies, 9);
  EXPECT_EQ(asked[0].status, static_cast<int32_t>(QuestStatus::New)) << "never challenged";
  EXPECT_EQ(asked[0].story, 7);
  // The story is stored before the check is asked, so it is already there while the OK is still
  // pending.
  EXPECT_EQ(LudraScreenManager::CharacterEpisodeStorageModel().StoryId, 7);
  auto& storage = QuestStageStorageModel::Instance();
  // A different type is put in on purpose: the Character found further down can then only have
  // been written by the OK.
  storage.SetQuestType(QuestType::Main);
  EXPECT_EQ(M()->CurrentScreen(), screen) << "nothing moves before the check's OK";
  ASSERT_TRUE(ok);
  ok();
  // No frame passes between the OK and these checks, so the quest stage is filled within the call
  // itself. Only the screen change needs the frames stepped at the end.
  EXPECT_EQ(storage.QuestType(), QuestType::Character);
  EXPECT_EQ(storage.SelectedEpisodeId(), 71);
  EXPECT_EQ(storage.MultiQuestData().MultiSoloType, MultiSoloType::Solo);
  ASSERT_TRUE(storage.EpisodeInfoModelBase());
  EXPECT_EQ(storage.EpisodeInfoModelBase()->EpisodeId(), 71);
  EXPECT_NE(ArriveAt<StoryScreenPartySelect>(ScreenName::PartySelectScreen), nullptr);
}

TEST_F(CharacterStoryScreenFixture, CharacterEpisodeBackReturnsToTheCharactersStories) {
  DataManager::MutablePlayerData().CharacterEpisodeList = {character_testing::EpisodeRecord(51, 0, 0)};
  auto* screen = OpenEpisodes(5);
  ASSERT_NE(screen, nullptr);
  // The test moved straight to the episode screen, so the parent it would have had when opened
  // from the story list is named by hand.
  screen->SaveLastTransitionParentScreenName(ScreenName::CharacterStoryScreen);
  screen->OnBackScreen();
  auto* stories = ArriveAt<CharacterStoryScreenPresenter>(ScreenName::CharacterStoryScreen);
  ASSERT_NE(stories, nullptr);
  // The test never sets a character; 70 comes from the master row of story 5.
  EXPECT_EQ(stories->StoryModel()->CurrentCharacter().CharacterId(), 70);
  EXPECT_EQ(stories->BackgroundPath(), ResourcePathUtility::GetAdvBackgroundImagePath(5, 6));
  // Episode 51 has a record but is not cleared, so the walk ends at story 5. In the first test,
  // where 51 and 52 were cleared, story 7 followed it.
  EXPECT_EQ(CellNames(stories->StoryView()), (std::vector<std::string>{"StoryCell_5"}));
}

TEST_F(CharacterStoryScreenFixture, CharacterQuestListShowsShownCharactersWithStoriesAndOpensAMetOnesStories) {
  // Only 70 is in the player's character list, which makes it the met one; 71 is shown but not
  // met.
  CharacterInfo met{};
  met.CharacterId = 70;
  DataManager::MutablePlayerData().CharacterList = {met};
  M()->MoveScreen(ScreenName::CharacterQuestScreen, {.dispose = true});
  auto* screen = ArriveAt<CharacterQuestScreenPresenter>(ScreenName::CharacterQuestScreen);
  ASSERT_NE(screen, nullptr);
  auto* v = screen->QuestView();
  std::vector<std::string> names;
  for (const auto& b : v->Cells) names.push_back(b->gameObject()->name());
  // Character 72 has a story but its display date is still ahead, and 73 is displayed but has no
  // story, so each is left out for a different reason.
  EXPECT_EQ(names, (std::vector<std::string>{"CharacterCell_70", "CharacterCell_71"}));
  // The four are stories 5 to 8, including 6, which has not started; the story screen itself would
  // not list that one.
  EXPECT_EQ(ChildText(v->Cells[0].get(), "StoryCount"), "4 stories") << "every master story counts";
  EXPECT_FALSE(v->Cells[1]->interactable()) << "a character not met takes no tap";
  EXPECT_EQ(ChildText(v->Cells[1].get(), "StoryCount"), "<none>");
  EXPECT_TRUE(engine::testing::Tap(v->Cells[0]));
  auto* stories = ArriveAt<CharacterStoryScreenPresenter>(ScreenName::CharacterStoryScreen);
  ASSERT_NE(stories, nullptr);
  EXPECT_EQ(stories->StoryModel()->CurrentCharacter().CharacterId(), 70);
  EXPECT_EQ(stories->BackgroundPath(), ResourcePathUtility::GetAdvBackgroundImagePath(5, 6));
  EXPECT_FALSE(M()->FindStackScreen(ScreenName::CharacterQuestScreen)) << "the list is disposed";
}

}  // namespace
}  // namespace Ludra
