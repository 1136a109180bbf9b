// The story screen entered through the screen system, its destinations recording screens: each
// start operation's end, the replay loop and its skip popup, the back key, the story objects of
// the title cards, and a battle's first clear playing its after-battle story here.
#include <gtest/gtest.h>

#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/local_save_data.h"
#include "engine/game_object.h"
#include "tools/mdbuild/master_file_builder.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/loading_views.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/story/screen/treasure_house_adv_play_model.h"
#include "client/story/testing/story_text_testing.h"
#include "engine/resources.h"
#include "tools/story/story_script_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

struct Arrival {
  ScreenName screen;
  LoadingConst::Type loading;
  bool back;
  bool operator==(const Arrival&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Arrival& a) {
  return o << ScreenNameText(a.screen) << "/" << static_cast<int>(a.loading) << (a.back ? "/back" : "");
}

std::vector<Arrival>& Arrivals() {
  static std::vector<Arrival> a;
  return a;
}

// Records how it was reached.
class RecordingScreen : public LudraScreenPresenter {
 public:
  ScreenName name = ScreenName::None;
  ScreenName GetScreenName() const override { return name; }
  engine::Steps OnInitialize() override {
    auto* loading = UIRootManager::Instance()->GetLoadingPresenter();
    Arrivals().push_back({name, loading ? loading->Model()->LoadingType() : LoadingConst::Type::None,
                          LudraTransitionScreenManager::Instance()->IsBackTransition()});
    return LudraScreenPresenter::OnInitialize();
  }
};

// The story screen itself, recording its arrivals too.
class RecordingStoryScreen : public AdventureScreenPresenter {
 public:
  engine::Steps OnInitialize() override {
    auto* loading = UIRootManager::Instance()->GetLoadingPresenter();
    Arrivals().push_back({ScreenName::AdventureScreen, loading ? loading->Model()->LoadingType() : LoadingConst::Type::None,
                          LudraTransitionScreenManager::Instance()->IsBackTransition()});
    return AdventureScreenPresenter::OnInitialize();
  }
};

constexpr ScreenName kStoryScreenOrigin = ScreenName::MyPageScreen;

class StoryScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Arrivals().clear();
    AdventureScreenPresenter::RegisterTemplate();
    engine::Templates::Register("AdventureScreen", [] {
      auto* go = engine::GameObject::Create("AdventureScreen");
      go->AddComponent<RecordingStoryScreen>();
      return go;
    });
    for (ScreenName n :
         {kStoryScreenOrigin, ScreenName::StoryRecollectionScreen, ScreenName::StoryRecollectionSelectStoryScreen,
          ScreenName::MarathonEventTopScreen, ScreenName::ClosenessCharacterInformationScreen, ScreenName::ExtraQuestTopScreen})
      engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
        auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
        go->AddComponent<RecordingScreen>()->name = n;
        return go;
      });
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nSimplePopupTextBtn_Ok,OK\nAdv_SkipPopupTitle,Skip?\nAdv_SkipPopupMessage,Skip?\n"
                            "StoryRecollection_AdvSkip_Title,Replay\nStoryRecollection_AdvSkip_Message,Skip it?\n"
                            "StoryRecollection_AdvSkip_Decision,Next\nStoryRecollection_AdvSkip_Exit,Leave\n"
                            "Quest_ChapterCount,Chapter {0}\nQuest_OmissionStoryCount,Story {0}\n");
    using master_testing::TableOf;
    mdbuild::WriteMasterFile(
        {TableOf<MasterMainChapter>({{{"main_chapter_id", "4"}, {"chapter_no", "2"}, {"main_part_id", "1"}, {"name", "Shore"}}}),
         TableOf<MasterMainStory>({{{"main_story_id", "40"},
                                    {"main_chapter_id", "4"},
                                    {"story_no", "3"},
                                    {"name", "Tide"},
                                    {"english_name", "The Tide"}}}),
         TableOf<MasterMainEpisode>({{{"main_episode_id", "100"}, {"main_story_id", "40"}, {"episode_no", "1"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    MoveAndSettle(kStoryScreenOrigin);
    Arrivals().clear();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  bool Settle(int frames = 400) {
    return story.TickUntil([&] { return !M()->IsScreenChanging(); }, frames);
  }
  void MoveAndSettle(ScreenName n) {
    ASSERT_EQ(M()->MoveScreen(n, {.dispose = true}), TransitionRequestResult::Accepted);
    ASSERT_TRUE(Settle());
  }
  // A scenario of one message: `text`.
  void Scenario(const std::string& key, const std::string& text) {
    StoryScriptBuilder b;
    b.Command("Message", {{"Text", text}});
    story.Write(key + ".csv", b.Build());
  }
  // Moves to the story screen (Black) and calls `start` on it there.
  void Enter(std::function<void(AdventureScreenPresenter*)> start) {
    ASSERT_EQ(M()->MoveScreen<AdventureScreenPresenter>(ScreenName::AdventureScreen, {.dispose = true,
                                                                                      .loading = LoadingConst::Type::Black,
                                                                                      .sendParam =
                                                                                          [start](AdventureScreenPresenter* s) {
                                                                                            ASSERT_NE(s, nullptr);
                                                                                            start(s);
                                                                                          }}),
              TransitionRequestResult::Accepted);
  }
  // Taps each message away until the screen system stands at `n`.
  bool ReadUntil(ScreenName n, int frames = 600) {
    return story.TickUntil(
        [&] {
          if (story.manager->IsAdventureRunning()) story.Tap();
          return M()->CurrentScreenName() == n && !M()->IsScreenChanging();
        },
        frames);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& line : story.Seen())
      if (line.starts_with("see: message ")) out.push_back(line.substr(13));
    return out;
  }
  Popups::LudraSimplePopup* OpenPopup(const std::string& title) {
    for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
      if (p->TitleText() == title) return p;
    return nullptr;
  }

  testing::StoryTextWorld story;
};

TEST_F(StoryScreenTest, StoryOnlyPrologueMarathonAndUnitStoryEachEndTheirWay) {
  // A story-only episode: its callback once, after the scene.
  Scenario("story/episode", "episode");
  int called = 0;
  Enter([&](AdventureScreenPresenter* s) { s->StartNoneBattleAdventure("story/episode", [&] { ++called; }); });
  ASSERT_TRUE(story.TickUntil([&] {
    if (story.manager->IsAdventureRunning()) story.Tap();
    return called > 0;
  }));
  EXPECT_EQ(Messages(), std::vector<std::string>{"\"episode\""});
  EXPECT_EQ(Arrivals(), (std::vector<Arrival>{{ScreenName::AdventureScreen, LoadingConst::Type::Black, false}}));

  // The prologue: the fixed scenario, then its callback.
  Scenario(AssetPathTable::GetPrologueAdvScenario(), "prologue");
  called = 0;
  Enter([&](AdventureScreenPresenter* s) { s->StartPrologueAdv([&] { ++called; }); });
  ASSERT_TRUE(story.TickUntil([&] {
    if (story.manager->IsAdventureRunning()) story.Tap();
    return called > 0;
  }));
  EXPECT_EQ(Messages().back(), "\"prologue\"");

  // A marathon prologue: the read list saved, the event stored, its top screen with the extra
  // quest top as its parent.
  Scenario(ResourcePathUtility::GetMarathonEventScenarioProloguePath(7), "marathon");
  Arrivals().clear();
  Enter([](AdventureScreenPresenter* s) { s->StartMarathonEventAdventure(7); });
  ASSERT_TRUE(ReadUntil(ScreenName::MarathonEventTopScreen));
  EXPECT_EQ(Messages().back(), "\"marathon\"");
  EXPECT_EQ(LudraLocalSaveManager::LocalData().MarathonEventSaveData.ReadPrologueAdvEventIdList, std::vector<int32_t>{7});
  EXPECT_EQ(MarathonEventStorageModel::Instance().EventId, 7);
  EXPECT_EQ(M()->LastTransitionHistoryDictionary().at(ScreenName::MarathonEventTopScreen), ScreenName::ExtraQuestTopScreen);
  EXPECT_EQ(Arrivals().back(), (Arrival{ScreenName::MarathonEventTopScreen, LoadingConst::Type::None, false}));

  // A unit story: back to the closeness screen (Black, as a back move) with its character, view
  // type 0 and the reward.
  TreasureHouseADVPlayModel::Instance().SelectedClosenessCharacterId = 12;
  std::vector<std::tuple<int32_t, int32_t, int32_t>> handed;
  AdventureScreenDestinations::Installed().ClosenessCharacter = [&](ScreenPresenterBase* s, int32_t id, int32_t view,
                                                                    const std::optional<RewardInfo>& reward) {
    ASSERT_NE(s, nullptr);
    handed.emplace_back(id, view, reward ? reward->Count : -1);
  };
  Scenario("story/unit", "unit");
  RewardInfo reward;
  reward.Count = 30;
  Enter([&](AdventureScreenPresenter* s) { s->StartUnitStoryAdventure("story/unit", reward); });
  ASSERT_TRUE(ReadUntil(ScreenName::ClosenessCharacterInformationScreen));
  EXPECT_EQ(Arrivals().back(), (Arrival{ScreenName::ClosenessCharacterInformationScreen, LoadingConst::Type::Black, true}));
  EXPECT_EQ(handed, (std::vector<std::tuple<int32_t, int32_t, int32_t>>{{12, 0, 30}}));
}

// A scenario that cannot be read ends through the same end: the flow goes on.
TEST_F(StoryScreenTest, AScenarioThatFailsToLoadEndsThroughItsEnd) {
  int called = 0;
  Enter([&](AdventureScreenPresenter* s) { s->StartNoneBattleAdventure("story/missing", [&] { ++called; }); });
  ASSERT_TRUE(story.TickUntil([&] { return called > 0; }, 200));
  EXPECT_TRUE(story.world().LogContains("adv end errorMessage=Command Parse Failed. resourceValue : story/missing"));

  // Ended while the move into the story screen still runs, it still leads on once that move is
  // over (a move started during another is refused).
  Arrivals().clear();
  Enter([](AdventureScreenPresenter* s) { s->StartUnitStoryAdventure("story/missing", std::nullopt); });
  ASSERT_TRUE(ReadUntil(ScreenName::ClosenessCharacterInformationScreen, 200));
  EXPECT_EQ(Arrivals().back().screen, ScreenName::ClosenessCharacterInformationScreen);
}

// Three queued scenarios: three story screens in turn, each behind black; the end of the last
// returns to the screen the replay came from, by its type.
TEST_F(StoryScreenTest, AReplayOfThreePlaysThreeScreensThenReturnsByItsType) {
  struct Case {
    AdvPlayScreenType type;
    ScreenName origin;
    std::optional<std::tuple<StoryType, int32_t, int32_t>> setup;
  };
  const Case cases[] = {
      {AdvPlayScreenType::ClosenessCharacter, ScreenName::ClosenessCharacterInformationScreen, std::nullopt},
      {AdvPlayScreenType::StoryRecollectionPrologue, ScreenName::StoryRecollectionScreen, std::nullopt},
      {AdvPlayScreenType::StoryRecollectionMain, ScreenName::StoryRecollectionSelectStoryScreen,
       std::tuple{StoryType::Main, 4, 0}},
      {AdvPlayScreenType::StoryRecollectionEvent, ScreenName::StoryRecollectionSelectStoryScreen,
       std::tuple{StoryType::Event, 0, 9}},
  };
  for (const char* n : {"a", "b", "c"}) Scenario(std::string("story/replay_") + n, n);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    auto& model = TreasureHouseADVPlayModel::Instance();
    model.ADVPlayScreenType = c.type;
    model.MainChapterId = 4;
    model.LimitedEventId = 9;
    model.SelectedClosenessCharacterId = 3;
    for (const char* n : {"a", "b", "c"}) model.EnqueueADVPlayInfo(std::string("story/replay_") + n, 0);
    std::optional<std::tuple<StoryType, int32_t, int32_t>> setup;
    AdventureScreenDestinations::Installed().StorySelect = [&](ScreenPresenterBase*, StoryType t, int32_t chapter,
                                                               int32_t event) {
      setup = std::tuple{t, chapter, event};
    };
    story.TakeLines();
    Arrivals().clear();
    Enter([](AdventureScreenPresenter* s) { s->StartAdventureReplay(); });
    ASSERT_TRUE(ReadUntil(c.origin, 2000));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"\"a\"", "\"b\"", "\"c\""}));
    const Arrival story{ScreenName::AdventureScreen, LoadingConst::Type::Black, false};
    EXPECT_EQ(Arrivals(), (std::vector<Arrival>{story, story, story, {c.origin, LoadingConst::Type::Black, true}}));
    EXPECT_EQ(setup, c.setup);
    MoveAndSettle(kStoryScreenOrigin);
  }
  // An empty queue starts nothing.
  auto* screen = dynamic_cast<AdventureScreenPresenter*>(M()->CurrentScreen());
  EXPECT_EQ(screen, nullptr);
  Enter([](AdventureScreenPresenter* s) { s->StartAdventureReplay(); });
  ASSERT_TRUE(Settle());
  story.Tick(5);
  EXPECT_TRUE(story.world().LogContains(AdventureScreenPresenter::kEmptyReplayQueueError));
  EXPECT_FALSE(story.manager->IsAdventureRunning());
}

// The replay skip popup: Decision ends the scenario playing and the next still plays; Exit ends
// the whole replay and returns.
TEST_F(StoryScreenTest, TheReplaySkipPopupsDecisionAndExit) {
  for (const char* n : {"a", "b", "c"}) Scenario(std::string("story/replay_") + n, n);
  auto& model = TreasureHouseADVPlayModel::Instance();
  model.ADVPlayScreenType = AdvPlayScreenType::StoryRecollectionPrologue;
  for (const std::string button : {"Next", "Leave"}) {
    SCOPED_TRACE(button);
    for (const char* n : {"a", "b", "c"}) model.EnqueueADVPlayInfo(std::string("story/replay_") + n, 0);
    story.TakeLines();
    Enter([](AdventureScreenPresenter* s) { s->StartAdventureReplay(); });
    // The first read, the second skipped at its message.
    ASSERT_TRUE(story.TickUntil([&] { return Messages().size() == 1; }, 400));
    story.Tap();
    ASSERT_TRUE(story.TickUntil([&] { return story.ui->IsSkipButtonActive() && Messages().size() == 2; }, 400));
    EXPECT_TRUE(engine::testing::Tap(story.ui->SkipButton()));
    story.Tick(3);
    Popups::LudraSimplePopup* popup = OpenPopup("Replay");
    ASSERT_NE(popup, nullptr);
    if (button == "Next")
      EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
    else
      EXPECT_TRUE(engine::testing::Tap(popup->_noButton));
    ASSERT_TRUE(ReadUntil(ScreenName::StoryRecollectionScreen, 2000));
    if (button == "Next")
      EXPECT_EQ(Messages(), (std::vector<std::string>{"\"a\"", "\"b\"", "\"c\""}));
    else
      EXPECT_EQ(Messages(), (std::vector<std::string>{"\"a\"", "\"b\""}));
    EXPECT_EQ(model.ADVPlayInfoQueueSize(), 0);
    MoveAndSettle(kStoryScreenOrigin);
  }
}

// The back key acts as the skip button while it is shown (the story UI's skip popup), and does
// nothing while it is hidden.
TEST_F(StoryScreenTest, TheBackKeyIsTheSkipButtonOnlyWhileItIsShown) {
  Scenario("story/episode", "episode");
  Enter([](AdventureScreenPresenter* s) { s->StartNoneBattleAdventure("story/episode", nullptr); });
  ASSERT_TRUE(story.TickUntil([&] { return story.ui->IsSkipButtonActive(); }, 400));
  auto* screen = dynamic_cast<AdventureScreenPresenter*>(M()->CurrentScreen());
  ASSERT_NE(screen, nullptr);
  story.manager->SetSkipButtonVisible(false);
  screen->AndroidBack();
  story.Tick(3);
  EXPECT_EQ(OpenPopup("Skip?"), nullptr);
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::AdventureScreen);
  story.manager->SetSkipButtonVisible(true);
  screen->AndroidBack();
  story.Tick(3);
  ASSERT_NE(OpenPopup("Skip?"), nullptr);
}

// A story started at a block plays that block's rows only.
TEST_F(StoryScreenTest, AStoryStartedAtABlockPlaysThatBlockOnly) {
  StoryScriptBuilder b;
  b.Version(1)
      .BlockBegin("one")
      .Command("Message", {{"Text", "first"}})
      .BlockEnd()
      .BlockBegin("two")
      .Command("Message", {{"Text", "second"}})
      .BlockEnd();
  story.Write("story/blocks.csv", b.Build());
  Enter([](AdventureScreenPresenter* s) { s->StartNoneBattleAdventureAtBlock("story/blocks", "two", nullptr); });
  ASSERT_TRUE(story.TickUntil([&] { return !Messages().empty(); }, 400));
  EXPECT_EQ(Messages(), std::vector<std::string>{"\"second\""});
}

// Only a main-story episode writes the title cards' story objects.
TEST_F(StoryScreenTest, StoryObjectsAreWrittenForMainEpisodesOnly) {
  auto* manager = story.manager;
  AdventureScreenPresenter::UpdateAdventureObject(11, 100);
  EXPECT_FALSE(manager->GetAdventureObject<std::string>("chapter_value"));
  AdventureScreenPresenter::UpdateAdventureObject(1, 100);
  EXPECT_EQ(manager->GetAdventureObject<std::string>("chapter_value"), "Chapter 2");
  EXPECT_EQ(manager->GetAdventureObject<std::string>("chapter_title"), "Shore");
  EXPECT_EQ(manager->GetAdventureObject<std::string>("story_value"), "Story 3");
  EXPECT_EQ(manager->GetAdventureObject<std::string>("story_title"), "Tide");
  EXPECT_EQ(manager->GetAdventureObject<std::string>("story_english_title"), "The Tide");
}

// Without the story manager's template (the quest screens' own builds) there is no manager to
// write to: the call is logged and does nothing.
TEST_F(StoryScreenTest, StoryObjectsWithoutAStoryManagerAreLoggedNotWritten) {
  engine::Object::Destroy(story.manager->gameObject());
  story.Tick(1);
  engine::Templates::Unregister("LudraAdventureManager");
  ASSERT_EQ(LudraAdventureManager::Instance(), nullptr);
  std::vector<std::string> errors;
  const int listener = engine::Debug::AddLogMessageReceived(
      [&](const std::string& text, const std::string&, engine::LogType) { errors.push_back(text); });
  AdventureScreenPresenter::UpdateAdventureObject(1, 100);
  engine::Debug::RemoveLogMessageReceived(listener);
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("no story manager for the story objects of episode 100") != std::string::npos;
  }));
  Ludra::RegisterStoryTemplates();
}

// A battle's first clear: the battle moves to the story screen and calls the seam, which plays
// the after-battle story there and then leads on as the battle's clear end does.
TEST_F(StoryScreenTest, TheBattlesAfterBattleStoryPlaysHereThenTheBattleMovesOn) {
  Scenario("story/after", "after the battle");
  auto battle = std::make_shared<InGameBattleModel>();
  InGameScreenBattle::CreatedHook()(*battle);
  ASSERT_TRUE(battle->Seams.PlayQuestEndAdventure);
  std::vector<InGameExitScreen> moves;
  battle->Seams.MoveScreen = [&](InGameExitScreen s) {
    moves.push_back(s);
    if (s == InGameExitScreen::AdventureScreen) M()->MoveScreen(ScreenName::AdventureScreen, {.dispose = true});
  };
  battle->ScenarioName = "story/after";
  battle->IsFirstClear = true;
  battle->Seams.MoveScreen(InGameExitScreen::AdventureScreen);
  battle->Seams.PlayQuestEndAdventure(*battle);
  ASSERT_TRUE(story.TickUntil([&] {
    if (story.manager->IsAdventureRunning()) story.Tap();
    return moves.size() == 2;
  }));
  EXPECT_EQ(Messages(), std::vector<std::string>{"\"after the battle\""});
  EXPECT_EQ(moves[0], InGameExitScreen::AdventureScreen);
  ASSERT_TRUE(battle->NextMove);
  EXPECT_EQ(moves[1], battle->NextMove->Screen);
}

}  // namespace
}  // namespace Ludra
