// The closeness screen of one character against the loopback server's voice answers: the header
// (level text, gauge), the voice tab first with each line's state, each tab's list filled the
// first time it shows, the acquired units by rarity, a new line heard once registered when the
// screen is left and shown as heard on the next visit, and the story tab's choice closed
// without a choice starting nothing; the friendship popups through the services other areas use,
// and a read story's reward announced on the way back.
#include "client/features/character/ui/character_information_screen.h"
#include "client/features/character/ui/closeness_information_screen.h"
#include "client/features/character/ui/closeness_list_screen.h"
#include "client/features/character/ui/friendship_popups.h"
#include "client/features/character/ui/read_story_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "client/core/log/localization.h"
#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/local_save_data.h"
#include "client/features/character/testing/character_screen_scenario.h"
#include "client/features/home/home_install.h"
#include "client/features/home/my_page_friendship.h"
#include "client/features/reward/reward_install.h"
#include "client/features/reward/reward_popup.h"
#include "client/features/reward/reward_popups.h"
#include "client/story/screen/adventure_screen_presenter.h"
#include "client/screens/common/popups/reward_popup_services.h"
#include "engine/game_object.h"
#include "testserver/character_answers.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::Row;
using master_testing::S;
using master_testing::TableOf;

Row ClosenessVoiceRow(int32_t id, int32_t level) {
  return {{"id", S(id)},
          {"character_id", "1"},
          {"open_category", "1"},
          {"priorty", "0"},
          {"voice_name", "Line " + S(id)},
          {"release_friendly_level", S(level)},
          {"release_unit_id", "0"},
          {"file", "vo_" + S(id)}};
}

Row ClosenessCharacterRow(int32_t id, const char* name, const char* open, const char* display, const char* friendshipOpen = "") {
  return {{"character_id", S(id)},
          {"name", name},
          {"is_friendship", "1"},
          {"open_date", open},
          {"unacquired_display_date", display},
          {"friendship_open_date", friendshipOpen}};
}

// Friendship characters 1 (met), 2 (not met, shown closed), 3 (not met, but unit 31 is held and
// its friendship has opened: the list's catch-up releases it), 4 (shown only from a later date)
// and 5 (an unreadable open date). Character 1 (closeness level 3, 45 points) with units 11 (rarity 3) and 12 (rarity 4), held in
// the order 12, 11; lines 1 and 2 open at level 1, line 3 at level 8; one story, not cleared.
std::vector<mdbuild::MasterTable> ClosenessTables() {
  return {
      TableOf<MasterCharacter>({ClosenessCharacterRow(1, "Aria", "1500000000", "1500000000"),
                                ClosenessCharacterRow(2, "Bram", "1500000000", "1500000000"),
                                ClosenessCharacterRow(3, "Cato", "1500000000", "1500000000", "1500000000"),
                                ClosenessCharacterRow(4, "Dara", "1500000000", "4000000000"),
                                ClosenessCharacterRow(5, "Eron", "soon", "1500000000")}),
      TableOf<MasterUnit>({{{"unit_id", "11"}, {"character_id", "1"}, {"rarity", "3"}},
                           {{"unit_id", "12"}, {"character_id", "1"}, {"rarity", "4"}},
                           {{"unit_id", "31"}, {"character_id", "3"}, {"rarity", "3"}}}),
      TableOf<MasterCharacterVoice>({ClosenessVoiceRow(1, 1), ClosenessVoiceRow(2, 1), ClosenessVoiceRow(3, 8)}),
      TableOf<MasterCharacterStory>({{{"character_story_id", "5"},
                                      {"character_id", "1"},
                                      {"story_no", "1"},
                                      {"name", "Story 5"},
                                      {"start_date", "1500000000"}}}),
      TableOf<MasterCharacterEpisode>({{{"character_episode_id", "51"},
                                        {"character_story_id", "5"},
                                        {"episode_no", "1"},
                                        {"difficulty", "1"},
                                        {"start_date", "1500000000"}}}),
  };
}

const char* kClosenessLogin = R"({"PlayerInfo":{"Money":100},"PartyList":[],
  "CharacterList":[{"CharacterId":1,"FriendlyLevel":3,"FriendlyPoint":45}],
  "UnitList":[{"UnitId":12,"LimitBreak":0,"Level":5,"Exp":0,"Luck":1,"GetTime":1},
              {"UnitId":11,"LimitBreak":0,"Level":7,"Exp":0,"Luck":1,"GetTime":2},
              {"UnitId":31,"LimitBreak":0,"Level":1,"Exp":0,"Luck":1,"GetTime":3}]})";

class ClosenessInformationScenario : public character_testing::CharacterScreenScenario<ScreenName::ClosenessCharacterListScreen> {
 protected:
  ClosenessInformationScenario() : CharacterScreenScenario("closeness-screen") {}
  void SetUp() override {
    SetUpScenario(ClosenessTables(), kClosenessLogin,
                  [](testserver::LoopbackServer& server, std::shared_ptr<testserver::EndpointAnswerState> answers) {
                    testserver::InstallCharacterAnswers(server, answers);
                  });
    Localization::LoadTable("English",
                            "Key,English\n"
                            "ClosenessCharacterInfo_FriendlyLevel,Lv {0}/{1}\n"
                            "ClosenessCharacterInfo_unlockCondition,From {0}\n"
                            "ClosenessCharacterList_friendlyPoint,Level {0} of {1}\n"
                            "Quest_StoryCount,Story {0}\n"
                            "ReadCharacterStoryUnLockConditionText,Clear every episode\n");
  }
  void TearDown() override {
    ClosenessScreenServices::Get() = {};
    CharacterScreenScenario::TearDown();
  }
  ClosenessCharacterInformationScreenPresenter* OpenCloseness(int32_t characterId) {
    M()->MoveScreen(ScreenName::ClosenessCharacterListScreen, {.dispose = true});
    if (!WaitFor<character_testing::CharacterScreenScenarioList<ScreenName::ClosenessCharacterListScreen>>()) return nullptr;
    MoveScreenOptions<> p{.dispose = true};
    p.dispose = false;
    p.sendParam = [characterId](ScreenPresenterBase* s) {
      if (auto* target = dynamic_cast<IClosenessCharacterInformationReceiver*>(s)) target->SetSelectCharacterId(characterId);
    };
    M()->MoveScreen(ScreenName::ClosenessCharacterInformationScreen, std::move(p));
    return WaitFor<ClosenessCharacterInformationScreenPresenter>();
  }
  // The names of a list's shown cells, in list order.
  template <class List>
  static std::vector<std::string> Names(List* list) {
    std::vector<std::pair<int32_t, std::string>> shown;
    for (auto* cell : list->CellList())
      if (cell && cell->IsActiveCell() && cell->CellData) shown.emplace_back(cell->Index(), cell->gameObject()->name());
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> names;
    for (auto& s : shown) names.push_back(s.second);
    return names;
  }
  static std::vector<VoiceStatusType> States(ClosenessCharacterInformationScreenPresenter* s) {
    std::vector<VoiceStatusType> states;
    for (const auto& v : s->ClosenessModel()->VoiceCellDataList) states.push_back(v.VoiceStatus);
    return states;
  }
};

TEST_F(ClosenessInformationScenario, ClosenessInformationHeaderTabsFilledOnceAndUnitsByRarity) {
  auto* screen = OpenCloseness(1);
  ASSERT_NE(screen, nullptr);
  auto* v = screen->ClosenessView();
  EXPECT_EQ(v->_characterNameText->text(), "Aria");
  EXPECT_EQ(v->_friendlyLevelText->text(), "Lv 3/17");
  EXPECT_FLOAT_EQ(v->FriendlyPointGauge, 0.45f);
  EXPECT_EQ(v->ActiveTab, 1) << "opened from the list: the voice tab";
  EXPECT_FALSE(v->FrameBackgroundShown) << "the frame animates in with the show";
  auto talk = screen->GetCubismCharacterInitialParametor();
  ASSERT_TRUE(talk);
  EXPECT_EQ(talk->CharacterData.CharacterId, 1);
  EXPECT_EQ(talk->CharacterData.VariationId, 1) << "no variation in the master row";
  EXPECT_EQ(talk->AnimationData.BodyAnimId, 1);
  EXPECT_EQ(talk->AnimationData.EyeAnimId, 12);
  EXPECT_EQ(talk->AnimationData.MouthAnimId, 11);
  EXPECT_FALSE(talk->AnimationData.IsOverrideEqualAnimation);
  EXPECT_EQ(talk->BalloonData.Size.x, 0.0f);
  EXPECT_EQ(Names(v->VoiceScrollView.get()), (std::vector<std::string>{"Voice_1", "Voice_2", "Voice_3"}));
  EXPECT_EQ(States(screen), (std::vector<VoiceStatusType>{VoiceStatusType::New, VoiceStatusType::New, VoiceStatusType::Locked}));
  auto* locked = v->VoiceScrollView->FindCell(3);
  ASSERT_NE(locked, nullptr);
  EXPECT_FALSE(locked->_button->interactable()) << "a locked line takes no tap";
  EXPECT_TRUE(locked->_grayMask->activeSelf());
  EXPECT_EQ(locked->_unlockConditionText->text(), "From 8");
  EXPECT_TRUE(v->VoiceScrollView->FindCell(1)->_newIconText->gameObject()->activeSelf());
  EXPECT_TRUE(v->AcquiredCharacterScrollView->DataSortList().empty()) << "a tab's list waits for its first showing";

  EXPECT_TRUE(engine::testing::Tap(v->TabButtons[2]));
  EXPECT_EQ(v->ActiveTab, 2);
  EXPECT_EQ(Names(v->AcquiredCharacterScrollView.get()), (std::vector<std::string>{"Unit_11", "Unit_12"})) << "rarity ascending";
  EXPECT_TRUE(engine::testing::Tap(v->TabButtons[0]));
  EXPECT_EQ(Names(v->StoryScrollView.get()), (std::vector<std::string>{"Story_Character"}))
      << "one entry for the character's stories";
  EXPECT_FALSE(v->StoryScrollView->_noStoryText->gameObject()->activeSelf());
  // Entries added after a list's first showing stay out of it: each list is filled once a visit.
  auto* m = screen->ClosenessModel();
  m->VoiceCellDataList.push_back(m->VoiceCellDataList.front());
  m->AcquiredCharacterCellDataList.push_back(m->AcquiredCharacterCellDataList.front());
  EXPECT_TRUE(engine::testing::Tap(v->TabButtons[1]));
  EXPECT_TRUE(engine::testing::Tap(v->TabButtons[2]));
  EXPECT_EQ(v->VoiceScrollView->DataSortList().size(), 3u) << "filled once";
  EXPECT_EQ(v->AcquiredCharacterScrollView->DataSortList().size(), 2u) << "filled once";
  EXPECT_FALSE(v->_voiceScrollViewRoot->gameObject()->activeSelf());
  EXPECT_TRUE(v->_acquiredCharacterScrollView->gameObject()->activeSelf());

  // A long press on a unit's icon opens its information screen on the status tab.
  auto* unitCell = v->AcquiredCharacterScrollView->FindCell(11);
  ASSERT_TRUE(unitCell && unitCell->Icon() && unitCell->Icon()->iconButton);
  engine::Vector2 at;
  ASSERT_TRUE(engine::testing::TapReaches(unitCell->Icon()->iconButton->gameObject(), at));
  engine::InputSimulator::Hold(at.x, at.y, 0.6f);
  auto* info = WaitFor<CharacterInformationScreenPresenter>();
  ASSERT_TRUE(info && info->ScreenModel() && info->ScreenModel()->UnitData);
  EXPECT_EQ(info->ScreenModel()->UnitData->UnitId, 11);
  EXPECT_EQ(info->ScreenModel()->TabType.Value(), CharacterInformationTabs::TabCategory::TabStatus);
}

TEST_F(ClosenessInformationScenario, ClosenessVoiceHeardOnceIsRegisteredOnLeavingAndKeptForTheNextVisit) {
  auto* screen = OpenCloseness(1);
  ASSERT_NE(screen, nullptr);
  auto* voices = screen->ClosenessView()->VoiceScrollView.get();
  ASSERT_TRUE(voices->FindCell(1) && voices->FindCell(3));
  EXPECT_TRUE(engine::InputSimulator::Tap(voices->FindCell(3)->_button->gameObject()));  // locked, disabled: nothing
  EXPECT_TRUE(engine::testing::Tap(voices->FindCell(1)->_button));
  ASSERT_TRUE(RunUntil([&] { return screen->ClosenessModel()->VoiceCellDataList[0].VoiceStatus == VoiceStatusType::Played; }));
  world->Ticks(2);
  auto* heard = screen->ClosenessView()->VoiceScrollView->FindCell(1);
  ASSERT_NE(heard, nullptr);
  EXPECT_FALSE(heard->_newIconText->gameObject()->activeSelf()) << "heard: no longer new";
  EXPECT_EQ(heard->_buttonFrameImage->SpriteName(), "list_emboss_active") << "the playing line";
  EXPECT_EQ(screen->ClosenessView()->VoiceScrollView->FindCell(2)->_buttonFrameImage->SpriteName(), "list_emboss2");
  EXPECT_TRUE(engine::testing::Tap(voices->FindCell(1)->_button));  // heard again on the same visit: still one id
  world->Ticks(20);
  EXPECT_EQ(screen->FirstTimePlayedVoices().VoiceIdList(), std::vector<int32_t>{1});
  screen->SaveLastTransitionParentScreenName(ScreenName::ClosenessCharacterListScreen);
  screen->OnBackScreen();
  ASSERT_NE(WaitFor<character_testing::CharacterScreenScenarioList<ScreenName::ClosenessCharacterListScreen>>(), nullptr);
  EXPECT_TRUE(Printed("state: character Id=1 Heard=1"));

  auto* again = OpenCloseness(1);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(States(again),
            (std::vector<VoiceStatusType>{VoiceStatusType::Played, VoiceStatusType::New, VoiceStatusType::Locked}));
  // Leaving without a new line registers nothing.
  const size_t before = lines.size();
  again->SaveLastTransitionParentScreenName(ScreenName::ClosenessCharacterListScreen);
  again->OnBackScreen();
  ASSERT_NE(WaitFor<character_testing::CharacterScreenScenarioList<ScreenName::ClosenessCharacterListScreen>>(), nullptr);
  for (size_t i = before; i < lines.size(); ++i) EXPECT_EQ(lines[i].find("Heard="), std::string::npos) << lines[i];
}

// A choice popup closed without a choice ends the waiting flow: nothing starts, and the next tap
// asks again; a locked story chosen starts nothing either.
TEST_F(ClosenessInformationScenario, ClosenessStoryChoiceClosedWithoutAChoiceStartsNothing) {
  std::vector<std::function<void(std::optional<size_t>)>> asked;
  std::vector<size_t> offered;
  ClosenessScreenServices::Get().chooseCharacterStory = [&](const std::vector<ReadCharacterStoryCellData>& stories,
                                                            std::function<void(std::optional<size_t>)> chosen) {
    offered.push_back(stories.size());
    asked.push_back(std::move(chosen));
  };
  auto* screen = OpenCloseness(1);
  ASSERT_NE(screen, nullptr);
  auto* v = screen->ClosenessView();
  EXPECT_TRUE(engine::testing::Tap(v->TabButtons[0]));
  auto* story = v->StoryScrollView->FindCell("Story_Character");
  ASSERT_NE(story, nullptr);
  EXPECT_TRUE(engine::testing::Tap(story->_button));
  ASSERT_TRUE(RunUntil([&] { return asked.size() == 1; }));
  EXPECT_EQ(offered, std::vector<size_t>{1});
  asked[0](std::nullopt);
  world->Ticks(30);
  EXPECT_EQ(M()->CurrentScreen(), screen);
  EXPECT_FALSE(M()->IsScreenChanging());
  EXPECT_TRUE(engine::testing::Tap(story->_button));
  ASSERT_TRUE(RunUntil([&] { return asked.size() == 2; }));
  asked[1](0);  // the story is not cleared: locked
  world->Ticks(30);
  EXPECT_EQ(M()->CurrentScreen(), screen);
}

TEST_F(ClosenessInformationScenario, ClosenessListRowsCatchUpFocusTheGuideAndTheNewMark) {
  RegisterClosenessCharacterListScreenTemplate();  // the real list in place of the stand-in
  M()->MoveScreen(ScreenName::ClosenessCharacterListScreen, {.dispose = true});
  auto* list = WaitFor<ClosenessCharacterListScreenPresenter>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(Printed("state: character Id=3 Level=1 Point=0")) << "the catch-up release of character 3";
  EXPECT_TRUE(world->LogContains("OpenDate Parse Error."));
  using State = ClosenessCharacterListCellData::CellStateType;
  std::vector<std::pair<int32_t, State>> rows;
  for (const auto& c : list->CellDataList()) rows.emplace_back(c.CharacterId, c.CellState);
  EXPECT_EQ(rows, (std::vector<std::pair<int32_t, State>>{{1, State::Acquired}, {2, State::Unaquired}, {3, State::Acquired}}));
  auto* v = list->ListView();
  ASSERT_TRUE(v && v->ScrollView);
  auto* first = v->ScrollView->FindCell(1);
  auto* closed = v->ScrollView->FindCell(2);
  ASSERT_TRUE(first && closed && v->ScrollView->FindCell(3));
  EXPECT_EQ(first->gameObject()->name(), "Character_1");
  EXPECT_EQ(first->_friendlyLevelText->text(), "Level 3 of 17");
  EXPECT_FLOAT_EQ(first->_friendlyPointView->value(), 0.45f);
  EXPECT_TRUE(first->_newText->gameObject()->activeSelf());
  EXPECT_FALSE(closed->_button->interactable());
  EXPECT_TRUE(closed->_notOpenObject->activeSelf());
  EXPECT_EQ(list->FocusedIndex(), std::optional<size_t>(0));
  EXPECT_EQ(list->ListModel()->SelectedCharacterId().Value(), 1);
  auto talk = list->GetCubismCharacterInitialParametor();
  ASSERT_TRUE(talk);
  EXPECT_EQ(talk->CharacterData.CharacterId, 252);
  EXPECT_EQ(talk->CharacterData.VariationId, 1);
  EXPECT_EQ(talk->AnimationData.BodyAnimId, 1);
  EXPECT_EQ(talk->AnimationData.EyeAnimId, 12);
  EXPECT_EQ(talk->AnimationData.MouthAnimId, -1);
  EXPECT_EQ(talk->BalloonData.Size.x, 465.0f);
  EXPECT_EQ(talk->BalloonData.Size.y, 183.0f);

  // The first focus shows the guide a second later; three moves within a second update once,
  // a second after the last (a closed row: every 2D character hidden).
  ASSERT_TRUE(RunUntil([&] { return list->CharacterUpdateCount() == 1; }));
  EXPECT_EQ(list->LastUpdatedCharacterId(), 1);
  list->OnCellFocusChanged(1);
  world->Ticks(6, 0.05);
  list->OnCellFocusChanged(2);
  world->Ticks(6, 0.05);
  list->OnCellFocusChanged(1);
  world->Ticks(18, 0.05);  // 0.9 s after the last move
  EXPECT_EQ(list->CharacterUpdateCount(), 1);
  world->Ticks(4, 0.05);
  EXPECT_EQ(list->CharacterUpdateCount(), 2);
  EXPECT_EQ(list->LastUpdatedCharacterId(), 0) << "hidden for a closed row";
  list->OnCellFocusChanged(1);  // the same row again: nothing
  world->Ticks(30, 0.05);
  EXPECT_EQ(list->CharacterUpdateCount(), 2);

  // A closed row takes no tap; a met one opens its closeness screen, its "new" mark gone for good.
  EXPECT_TRUE(engine::InputSimulator::Tap(closed->_button->gameObject()));  // disabled: the touch lands on it
  world->Ticks(5);
  EXPECT_EQ(M()->CurrentScreen(), list);
  EXPECT_TRUE(engine::testing::Tap(first->_button));
  auto* info = WaitFor<ClosenessCharacterInformationScreenPresenter>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->SelectedCharacterId(), 1);
  LudraLocalSaveManager::RemoveInstance();
  const auto& read = LudraLocalSaveManager::LocalData().ClosenessCharacterSaveData.ReadClosenessCharaIdList;
  EXPECT_EQ(read, std::vector<int32_t>{1}) << "kept across a restart";
  info->OnBackScreen();
  auto* back = WaitFor<ClosenessCharacterListScreenPresenter>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->FocusedIndex(), std::optional<size_t>(0)) << "the character shown there";
  auto* again = back->ListView()->ScrollView->FindCell(1);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->_newText->gameObject()->activeSelf());
}

// The installed choice popup: one row per story with its number, name and lock text (a locked
// row takes no tap); closed without a choice, the choice ends and nothing starts.
TEST_F(ClosenessInformationScenario, CharacterQuestReadStoryPopupListsTheStoriesAndClosesUnchosen) {
  auto* screen = OpenCloseness(1);
  ASSERT_NE(screen, nullptr);
  auto* v = screen->ClosenessView();
  EXPECT_TRUE(engine::testing::Tap(v->TabButtons[0]));
  auto* story = v->StoryScrollView->FindCell("Story_Character");
  ASSERT_NE(story, nullptr);
  auto open = [&] {
    ReadCharacterStorySelectPopup* p = nullptr;
    RunUntil([&] {
      auto all = engine::FindObjectsOfType<ReadCharacterStorySelectPopup>();
      p = all.empty() ? nullptr : all.front();
      return p && p->Cells.size() == 1;
    });
    return p;
  };
  EXPECT_TRUE(engine::testing::Tap(story->_button));
  ReadCharacterStorySelectPopup* popup = open();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(RunUntil([&] { return popup->IsCurrentState(Zel::UI::Popup::PopupState::Active); }))
      << "the story choice opens, so its cells can be tapped";
  auto text = [](LudraButton* b, const std::string& name) {
    for (auto* t : b->gameObject()->GetComponentsInChildren<engine::Text>(true))
      if (t->gameObject()->name() == name) return t->text();
    return std::string("<none>");
  };
  EXPECT_EQ(text(popup->Cells[0].get(), "Number"), "Story 1");
  EXPECT_EQ(text(popup->Cells[0].get(), "Name"), "Story 5");
  EXPECT_EQ(text(popup->Cells[0].get(), "LockText"), "Clear every episode");
  EXPECT_FALSE(popup->Cells[0]->interactable()) << "not cleared: locked";
  popup->Close();
  ASSERT_TRUE(RunUntil([&] { return engine::FindObjectsOfType<ReadCharacterStorySelectPopup>().empty(); }));
  world->Ticks(10);
  EXPECT_EQ(M()->CurrentScreen(), screen);
  EXPECT_TRUE(engine::testing::Tap(story->_button));
  EXPECT_NE(open(), nullptr) << "the flow ended, so a new tap asks again";
}

// The release popup as a queue step: an empty list ends at once; otherwise the names with a master
// row, one a line, in a cell 178 high plus 66 for each name after the first, until the button.
TEST_F(ClosenessInformationScenario, FriendshipPopupReleaseNamesTheNewCharacters) {
  PopupCommandQueue empty(LudraPopupManager::Instance());
  empty.AddCommand(std::make_shared<FriendshipReleasePopupCommand>(std::vector<int32_t>{}));
  bool emptyEnded = false;
  empty.Play([&](bool) { emptyEnded = true; });
  ASSERT_TRUE(RunUntil([&] { return emptyEnded; }));
  EXPECT_TRUE(engine::FindObjectsOfType<FriendshipReleasePopup>().empty());

  PopupCommandQueue queue(LudraPopupManager::Instance());
  queue.AddCommand(std::make_shared<FriendshipReleasePopupCommand>(std::vector<int32_t>{3, 99, 1}));
  bool ended = false;
  queue.Play([&](bool) { ended = true; });
  FriendshipReleasePopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    auto all = engine::FindObjectsOfType<FriendshipReleasePopup>();
    popup = all.empty() ? nullptr : all.front();
    return popup != nullptr;
  }));
  ASSERT_NE(popup->NamesText(), nullptr);
  EXPECT_EQ(popup->NamesText()->text(), "Cato\nAria\n") << "99 has no master row";
  EXPECT_FLOAT_EQ(popup->CellHeight(), 244.0f);
  world->Ticks(10);
  EXPECT_FALSE(ended) << "the step waits for the popup";
  bool pressed = false;
  popup->OnButtonClickedListener = [&] { pressed = true; };
  EXPECT_TRUE(engine::testing::Tap(popup->_button));
  EXPECT_TRUE(pressed);
  ASSERT_TRUE(RunUntil([&] { return ended; }));
  EXPECT_TRUE(engine::FindObjectsOfType<FriendshipReleasePopup>().empty());
}

// The level-up command as the investigations and the battle result make it (the service the
// character area installs) opens the home area's level-up popup: the level texts, the override
// flag and the open event set before it opens; with the OK button it waits for the press,
// in auto-close mode it has no OK button and the step ends when the popup has closed by itself.
TEST_F(ClosenessInformationScenario, FriendshipPopupLevelUpCommandOpensTheHomePopupUntilItHasGone) {
  InstallHome();
  struct Case {
    bool autoClose, overridePopup;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.autoClose ? "auto close" : "OK button");
    auto& make = FriendshipLevelUpServices::Command();
    ASSERT_TRUE(make) << "installed by the character area";
    UpCharacterFriendlyInfo info;
    info.CharacterId = 1;
    info.UpLevel = 2;
    info.AddPoint = 150;
    std::shared_ptr<PopupCommandBase> command = make(1, 3, info, c.autoClose, c.overridePopup);
    ASSERT_NE(dynamic_cast<FriendshipLevelUpPopupCommand*>(command.get()), nullptr);
    // Run as a queue runs it, with an open event of its own.
    int opened = 0;
    bool ended = false;
    LudraPopupManager::Instance()->StartCoroutine(
        [](std::shared_ptr<PopupCommandBase> run, int* openCount, bool* done) -> engine::Steps {
          engine::Steps steps = run->Execute([openCount] { ++*openCount; });
          co_yield steps;
          *done = true;
        }(command, &opened, &ended));
    MyPageFriendshipLevelUpPopup* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (popup = engine::FindObjectOfType<MyPageFriendshipLevelUpPopup>()) != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return opened == 1; })) << "the open event when the popup has opened";
    EXPECT_EQ(popup->_beforeLevelText->text(), "1");
    EXPECT_EQ(popup->_afterLevelText->text(), "3");
    EXPECT_EQ(popup->upCharacterFriendlyInfo.AddPoint, 150);
    EXPECT_EQ(popup->IsOverridePopup(), c.overridePopup);
    EXPECT_EQ(popup->IsAutoClose(), c.autoClose);
    EXPECT_EQ(popup->_okButton->gameObject()->activeSelf(), !c.autoClose);
    if (!c.autoClose) {
      world->Ticks(60);
      EXPECT_FALSE(ended) << "the step waits for the popup";
      EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
    }
    ASSERT_TRUE(RunUntil([&] { return ended; }));
    EXPECT_EQ(engine::FindObjectOfType<MyPageFriendshipLevelUpPopup>(), nullptr);
  }
}

// The reward area's after-reward queue reaches the release popup through the service the
// character area installs.
TEST_F(ClosenessInformationScenario, FriendshipPopupReleaseFromTheRewardQueue) {
  PopupCommandQueue queue(LudraPopupManager::Instance());
  RewardAfterProcessUtility::ExecuteGetRewardAfterProcess(queue, {3}, {}, {}, {}, {}, "", std::nullopt);
  bool ended = false;
  queue.Play([&](bool) { ended = true; });
  FriendshipReleasePopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (popup = engine::FindObjectOfType<FriendshipReleasePopup>()) != nullptr; }));
  ASSERT_NE(popup->NamesText(), nullptr);
  EXPECT_EQ(popup->NamesText()->text(), "Cato\n");
  EXPECT_TRUE(engine::testing::Tap(popup->_button));
  ASSERT_TRUE(RunUntil([&] { return ended; }));
}

// Back from a first-read unit story (the story player's return to the closeness screen): the
// same character on the story tab, then the reward popup of the reward area with the story's reward keys
// and the reward; a return without a reward announces nothing.
TEST_F(ClosenessInformationScenario, ClosenessInformationBackFromAUnitStoryAnnouncesItsReward) {
  InstallReward();
  Localization::LoadTable("English",
                          "Key,English\n"
                          "ReadUnitStoryRewardPopupTitle,Story reward\n"
                          "Decision,OK\n"
                          "ReadUnitStoryRewardPopupSentence,You read it\n");
  auto returnFromStory = [&](std::optional<RewardInfo> reward) {
    MoveScreenOptions<> p{.dispose = true};
    p.sendParam = [reward](ScreenPresenterBase* s) {
      AdventureScreenDestinations::Installed().ClosenessCharacter(s, 1, 0, reward);
    };
    M()->MoveScreen(ScreenName::ClosenessCharacterInformationScreen, std::move(p));
    return WaitFor<ClosenessCharacterInformationScreenPresenter>();
  };
  RewardInfo reward;
  reward.ItemType = 4;
  reward.ItemId = 0;
  reward.Count = 500;
  auto* screen = returnFromStory(reward);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->SelectedCharacterId(), 1);
  EXPECT_EQ(screen->ClosenessModel()->SelectedScrollViewType().Value(),
            ClosenessCharacterInformationScreenView::ScrollViewType::Story);
  RewardPopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (popup = engine::FindObjectOfType<RewardPopup>()) != nullptr; }));
  EXPECT_EQ(popup->_titleText->text(), "Story reward");
  EXPECT_EQ(popup->_buttonText->text(), "OK");
  EXPECT_EQ(popup->_text->text(), "You read it");
  ASSERT_EQ(popup->RewardItems().size(), 1u);
  EXPECT_EQ(popup->RewardItems()[0].ItemType, 4);
  EXPECT_EQ(popup->RewardItems()[0].Count, 500);
  EXPECT_TRUE(engine::testing::Tap(popup->_button));
  ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<RewardPopup>() == nullptr; }));

  M()->MoveScreen(ScreenName::ClosenessCharacterListScreen, {.dispose = true});
  ASSERT_NE(WaitFor<character_testing::CharacterScreenScenarioList<ScreenName::ClosenessCharacterListScreen>>(), nullptr);
  ASSERT_NE(returnFromStory(std::nullopt), nullptr);
  world->Ticks(30);
  EXPECT_EQ(engine::FindObjectOfType<RewardPopup>(), nullptr);
}

// The advice: the plate grows from 0 to 1 in 0.3 s (out-exponential: 1 - 2^(-10 t / 0.3), past
// 0.9 before half the time); a tap fades the view out in 0.1 s, then the listener, once.
TEST_F(ClosenessInformationScenario, FriendshipAdviceGrowsInAndFinishesOnce) {
  auto* screen = OpenCloseness(1);
  ASSERT_NE(screen, nullptr);
  FriendshipAdvicePresenter* advice = FriendshipAdvicePresenter::Make(screen->ClosenessView()->transform());
  int finished = 0;
  advice->OnFinishListener = [&] { ++finished; };
  advice->Initialize();
  auto* plate = advice->_view->_plateRoot.get();
  EXPECT_EQ(plate->localScale().x, 0.0f);
  world->Ticks(9, 0.0167);  // the tween starts a frame late: about 0.13 s into it
  EXPECT_GT(plate->localScale().x, 0.9f);
  EXPECT_LT(plate->localScale().x, 1.0f);
  world->Ticks(12, 0.0167);
  EXPECT_FLOAT_EQ(plate->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(plate->localScale().y, 1.0f);

  engine::Ref<engine::CanvasGroup> group = advice->_view->_canvasGroup;
  engine::Ref<LudraButton> tap = advice->_view->_tapArea;
  EXPECT_TRUE(engine::testing::Tap(tap));
  advice->Finish();  // a second finish does nothing
  world->Ticks(3, 0.0167);
  EXPECT_EQ(finished, 0);
  EXPECT_GT(group->alpha(), 0.0f);
  world->Ticks(10, 0.0167);
  EXPECT_EQ(finished, 1);
  world->Ticks(5);
  EXPECT_FALSE(static_cast<bool>(group)) << "the advice has gone";
  EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace Ludra
