// The party edit against the loopback server: a save sends the working copy (its fields in
// order) and the next login hands the saved party out; a refused save keeps the edit mode and the
// edit; the name check answers the name with its NG words masked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/core/log/localization.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/party/ui/party_formation_screen.h"
#include "client/protocol/clients/party_api_client.h"
#include "client/screens/background_manager.h"
#include "client/screens/ludra_scene_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/party/party_edit.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "testserver/loopback_server.h"
#include "testserver/party_answers.h"
#include "testserver/tick_until.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

// Has no behaviour of its own; it exists so that the tests have a component to start coroutines
// on.
class PartyEditScenarioRunner : public engine::MonoBehaviour {};

// Runs the given steps to their end and then raises the flag. The flag is shared, so it stays
// valid even if the waiting test has already given up.
engine::Steps PartyEditScenarioToEnd(engine::Steps steps, std::shared_ptr<bool> ended) {
  co_yield steps;
  *ended = true;
}

// The content root: four units of four characters, party 1 holding the first three.
fs::path PartyEditScenarioRoot() {
  // The process id keeps test processes running at the same time out of each other's directory.
  fs::path root = fs::temp_directory_path() / ("party-edit-scenario-" + std::to_string(::getpid()));
  fs::create_directories(root / "tables");
  std::ofstream(root / "tables" / "master_unit.json")
      << R"([{"unit_id": "101", "character_id": "1"}, {"unit_id": "102", "character_id": "2"},
             {"unit_id": "103", "character_id": "3"}, {"unit_id": "104", "character_id": "4"}])";
  // The one NG word, which the name checks below expect to be masked.
  std::ofstream(root / "party.json") << R"({"ngWords": ["badword"]})";
  // The same units and party that SetUp gives the client. Unit 104 is owned but in no slot, which
  // leaves it free for the edit.
  std::ofstream(root / "login.json") << R"({"UnitList": [{"UnitId": 101}, {"UnitId": 102}, {"UnitId": 103}, {"UnitId": 104}],
    "PartyList": [{"PartyNo": 1, "PartyName": "One", "PartySlotInfoList": [{"UnitId": 101, "PlayerEquipmentId": ""},
      {"UnitId": 102, "PlayerEquipmentId": ""}, {"UnitId": 103, "PlayerEquipmentId": ""}, {"UnitId": 0, "PlayerEquipmentId": ""}]}]})";
  return root;
}

testserver::ServerOptions PartyEditScenarioOptions() {
  testserver::ServerOptions options;
  options.root = PartyEditScenarioRoot().string();
  return options;
}

class PartyEditScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // The client's own master file needs far fewer rows than the server's tables: only units 101
    // and 104 are written.
    mdbuild::WriteMasterFile({master_testing::TableOf<MasterUnit>(
                                 {{{"unit_id", "101"}, {"character_id", "1"}}, {{"unit_id", "104"}, {"character_id", "4"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    auto answers = testserver::InstallEndpointAnswers(server);
    // Takes the result of InstallEndpointAnswers, so it can only come after it.
    testserver::InstallPartyAnswers(server, answers);
    StartBattleTestServer(server);  // the session of player 1 against this server
    // The client's player data is filled directly, without a login, and has to agree with
    // login.json above.
    auto& player = DataManager::MutablePlayerData();
    for (int32_t id : {101, 102, 103, 104}) {
      UnitInfo unit;
      unit.UnitId = id;
      unit.Level = 1;
      player.UnitList.push_back(unit);
    }
    PartyInfo party;
    party.PartyNo = 1;
    party.PartyName = "One";
    // The slot list is optional; it must be created before the loop adds to it.
    party.PartySlotInfoList.emplace();
    // The id 0 makes the fourth slot an empty one.
    for (int32_t id : {101, 102, 103, 0}) {
      PartySlotInfo slot;
      slot.UnitId = id;
      slot.PlayerEquipmentId = "";
      party.PartySlotInfoList->push_back(slot);
    }
    player.PartyList = {party};
    InstallPartyEdit();
    runner = engine::GameObject::Create("Runner")->AddComponent<PartyEditScenarioRunner>();
    world.Tick();
  }
  void TearDown() override {
    // The server is stopped before its content directory is deleted at the end.
    StopBattleTestServer(server);
    // Player data and singletons are shared by the whole process, so they are cleared here to keep
    // one test's party or edit out of the next.
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    fs::remove_all(server.Options().root);
  }
  // Ticks the world until the steps have ended; false means they didn't end within the wait. Not
  // suited to steps that wait for the player.
  bool Run(engine::Steps steps) {
    auto ended = std::make_shared<bool>(false);
    runner->StartCoroutine(PartyEditScenarioToEnd(std::move(steps), ended));
    return testserver::TickUntil(world, [&] { return *ended; });
  }
  // Puts unit 104 into the empty slot 3 of party 1.
  PartyInfo EditSlotThree() {
    // Slots count from 0, so 3 is the fourth. The source is set first and the destination then
    // completes the swap, leaving 101, 102, 103, 104 in the working copy.
    PartyEditSwapModel::SetEditPartySwapSourceInfo(DataManager::PlayerData()->PartyList[0], 3);
    UnitInfo info;
    info.UnitId = 104;
    PartyEditSwapModel::SetSwapDestinationUnitInfoModel(std::make_shared<UnitModel>(info));
    // Returned by value, so a test can later compare the model's working copy with the state right
    // after the edit.
    return *PartyEditSwapModel::GetEditPartyInfoModel()->PartyInfo();
  }
  // Collects the raw JSON of each request to one path, in the order the server lists them, so
  // tests can check both number and exact text.
  std::vector<std::string> Sent(const std::string& path) {
    std::vector<std::string> bodies;
    for (const auto& r : server.Requests())
      if (r.path == path) bodies.push_back(r.json);
    return bodies;
  }
  // The tests read the background mask as the sign of edit mode: on after an edit or an accepted
  // rename, off after a save or a discard.
  bool Masked() { return BackgroundManager::Instance()->IsMask(); }
  // Members are destroyed in reverse order, so the server outlives the world that talks to it.
  testserver::LoopbackServer server{PartyEditScenarioOptions()};
  Zel::UI::testing::GameWorld world;
  PartyEditScenarioRunner* runner = nullptr;
};

TEST_F(PartyEditScenarioTest, ASaveSendsTheWorkingCopyAndTheNextLoginHandsItOut) {
  const PartyInfo edited = EditSlotThree();
  ASSERT_TRUE(Masked());
  bool saved = false;
  ASSERT_TRUE(Run(PartyApiClient::RequestPartyUpdateEnumerator(edited, [&](bool ok) { saved = ok; })));
  EXPECT_TRUE(saved);
  ASSERT_EQ(Sent("/party/update").size(), 1u);
  // Comparing the whole text also fixes the order of the fields, and shows that empty equipment
  // ids are sent and not left out.
  EXPECT_EQ(
      Sent("/party/update")[0],
      R"({"PartyInfo":{"PartyNo":1,"PartyName":"One","PartySlotInfoList":[{"UnitId":101,"PlayerEquipmentId":""},)"
      R"({"UnitId":102,"PlayerEquipmentId":""},{"UnitId":103,"PlayerEquipmentId":""},{"UnitId":104,"PlayerEquipmentId":""}]}})");

  // The next login of this player (on a device it was handed to) holds the saved party.
  testserver::ApiCall login;
  // The login handler is called directly, without the client's transport, so the body is supplied
  // both as an object and as text.
  login.path = "/manage/login";
  login.body = boost::json::object{{"ClientId", server.HandOverAccount("1")}};
  login.json = boost::json::serialize(login.body);
  login.server = &server;
  auto answer = server.Handler("/manage/login")(login);
  const auto& slots = answer.response.as_object().at("PartyList").as_array().at(0).as_object().at("PartySlotInfoList").as_array();
  ASSERT_EQ(slots.size(), 4u);
  // Slot 3 was 0 in login.json, so 104 can only come from the save.
  EXPECT_EQ(slots[3].as_object().at("UnitId").as_int64(), 104);
}

TEST_F(PartyEditScenarioTest, ARefusedSaveKeepsTheEditModeAndTheEdit) {
  const PartyInfo edited = EditSlotThree();
  testserver::ScriptedResponse refused;
  refused.info = R"({"Status":1,"Code":500})";
  // Scripted before the request starts, so the save meets the refusal instead of the usual answer.
  server.Script("/party/update", refused);
  bool saved = false;
  // Started without Run, because the steps stay open behind the error popup and Run would wait for
  // an end that doesn't come.
  runner->StartCoroutine(PartyApiClient::RequestPartyUpdateEnumerator(edited, [&](bool ok) { saved = ok; }));
  // The transport answers the refusal with its error popup, which waits for the player.
  ASSERT_TRUE(testserver::TickUntil(world, [&] { return Sent("/party/update").size() == 1; }));
  // Sixty ticks of 1/60 make one second of game time, enough for a wrongly run callback or a
  // dropped edit to show.
  for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60);
  EXPECT_FALSE(saved) << "the save callback runs on success only";
  EXPECT_TRUE(Masked());
  EXPECT_TRUE(PartyUtility::IsEqualParty(*PartyEditSwapModel::GetEditPartyInfoModel()->PartyInfo(), edited));
}

TEST_F(PartyEditScenarioTest, TheNameCheckMasksNgWords) {
  std::string answered;
  ASSERT_TRUE(Run(PartyApiClient::RequestPartyCheckNameEnumerator(
      1, "my badword", [&](const ResponsePartyCheckName& r) { answered = r.PartyName.value_or(""); })));
  // Only the NG word is replaced, letter for letter: seven letters become seven asterisks and "my
  // " stays.
  EXPECT_EQ(answered, "my *******");
  ASSERT_EQ(Sent("/party/checkname").size(), 1u);
  EXPECT_EQ(Sent("/party/checkname")[0], R"({"PartyName":"my badword"})") << "the party number is not sent";
}

// Through the formation screen: the edited party shown alone, the decision saving it and the
// ten pages back on the saved party; a refused save keeps the screen in edit mode.
class PartyFormationScenarioTest : public PartyEditScenarioTest {
 protected:
  void SetUp() override {
    PartyEditScenarioTest::SetUp();
    Popups::RegisterCommonPopupTemplates();
    // Holds the two popup titles that the tests compare; they tell the leave question from the
    // input error.
    Localization::LoadTable("English", "Key,English\nEditPartyCheckPopupTitleText,Leave the edit?\nInputError,Input error\n");
  }
  void TearDown() override {
    // The table is replaced by one without entries, so these texts don't reach later tests.
    Localization::LoadTable("English", "Key,English\n");
    PartyEditScenarioTest::TearDown();
  }
  // Moves to the formation screen and waits until it is current and the change is over. Edits and
  // tutorial steps that the screen should open with must be set before this call.
  PartyFormationScreenPresenter* Arrive() {
    RegisterPartyFormationScreenTemplates();
    auto* m = LudraTransitionScreenManager::Instance();
    m->MoveScreen(ScreenName::PartyFormationScreen, {.dispose = true});
    PartyFormationScreenPresenter* screen = nullptr;
    testserver::TickUntil(world, [&] {
      // Read again on each tick, since the current screen changes during the move; the cast gives
      // null while another screen is up.
      screen = dynamic_cast<PartyFormationScreenPresenter*>(m->CurrentScreen());
      return screen && !m->IsScreenChanging();
    });
    return screen;
  }
  // Waits for a popup of type T that has reached the Active state, so one still opening isn't
  // tapped too early. Gives null if none appears in time.
  template <class T>
  T* OpenPopup() {
    T* found = nullptr;
    testserver::TickUntil(world, [&] {
      auto all = engine::FindObjectsOfType<T>();
      // Cleared on each tick, so a popup that has since closed is not returned.
      found = nullptr;
      for (auto* p : all)
        if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) found = p;
      return found != nullptr;
    });
    return found;
  }
};

TEST_F(PartyFormationScenarioTest, PartyScreenDecisionWhileEditingSavesAndReturnsToBrowsing) {
  // Page 5 is chosen on purpose: opening on party 1 then shows that the edit wins over the stored
  // choice, and the 1 read at the end must have been written by the save.
  LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo = 5;
  EditSlotThree();
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->SlideView()->UseDataList().size(), 1u) << "the party under edit alone";
  EXPECT_EQ(screen->CurrentPartyNo(), 1);
  EXPECT_TRUE(screen->UIView()->DecisionButton->interactable());
  ASSERT_TRUE(engine::testing::Tap(screen->UIView()->DecisionButton));
  // The mask going off marks the end of the save, so the request and the pages are checked only
  // after it.
  ASSERT_TRUE(testserver::TickUntil(world, [&] { return !Masked(); }));
  ASSERT_EQ(Sent("/party/update").size(), 1u);
  EXPECT_EQ(screen->SlideView()->UseDataList().size(), 10u);
  EXPECT_EQ(screen->CurrentPartyNo(), 1) << "opened on the saved party";
  EXPECT_EQ(LudraLocalSaveManager::LocalData().PartySaveData.SelectingPartyNo, 1);
}

TEST_F(PartyFormationScenarioTest, PartyScreenSaveDuringTheTutorialUsesItsEndPointAndAdvancesTheGuide) {
  // Set before the screen arrives, because the guide calls made on arrival already depend on the
  // step.
  DataManager::MutablePlayerData().PlayerInfo.TutorialStep = 910;  // the party-update step
  // The recorded calls are static and may hold entries from earlier, which would upset the exact
  // comparison below.
  TutorialStateHelper::GuideCalls().clear();
  EditSlotThree();
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TutorialStateHelper::GuideCalls(), (std::vector<std::string>{"SetAnimationTarget AutoFormationButton", "OnNext"}))
      << "the guide points at the recommended formation as the screen comes in";
  ASSERT_TRUE(engine::testing::Tap(screen->UIView()->DecisionButton));
  ASSERT_TRUE(testserver::TickUntil(world, [&] { return !Masked(); }));
  EXPECT_EQ(Sent("/tutorial/partyupdate").size(), 1u);
  EXPECT_TRUE(Sent("/party/update").empty());
  EXPECT_EQ(TutorialStateHelper::GuideCalls().back(), "OnNext") << "the decision advances the guide";
  // Two calls on arrival and one from the decision make three, so nothing else moved the guide.
  EXPECT_EQ(TutorialStateHelper::GuideCalls().size(), 3u);
}

TEST_F(PartyFormationScenarioTest, PartyScreenRefusedSaveStaysInEditMode) {
  EditSlotThree();
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  testserver::ScriptedResponse refused;
  refused.info = R"({"Status":1,"Code":500})";
  // The refusal is in place before the tap, as the tap itself starts the save.
  server.Script("/party/update", refused);
  ASSERT_TRUE(engine::testing::Tap(screen->UIView()->DecisionButton));
  ASSERT_TRUE(testserver::TickUntil(world, [&] { return Sent("/party/update").size() == 1; }));
  // A second of game time after the request gives the screen the chance to leave edit mode wrongly
  // before the checks.
  for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60);
  EXPECT_TRUE(Masked());
  // One page means the edited party is still shown alone; a finished save would have brought back
  // ten.
  EXPECT_EQ(screen->SlideView()->UseDataList().size(), 1u);
}

TEST_F(PartyFormationScenarioTest, PartyScreenBackWhileEditingAsksAndOkDiscards) {
  EditSlotThree();
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  // Calls the back handler directly, as the header's back button isn't part of this test.
  screen->OnBackScreen();
  auto* popup = OpenPopup<Popups::LudraSimplePopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->TitleText(), "Leave the edit?");
  EXPECT_TRUE(Masked()) << "asking changes nothing";
  EXPECT_TRUE(engine::testing::Tap(popup->_okButton));
  // Checked without a tick in between: the OK tap itself ends the edit.
  EXPECT_FALSE(Masked());
  EXPECT_EQ(PartyEditSwapModel::GetEditPartyInfoModel(), nullptr) << "the edit is discarded";
}

TEST_F(PartyFormationScenarioTest, PartyScreenRenameTakesOnlyANameTheCheckLeavesUnchanged) {
  auto* screen = Arrive();
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(Masked());
  struct Case {
    std::string entered;
    bool accepted;
  };
  // The empty name is refused without a request, "my badword" comes back masked and so differs,
  // and "Fresh" comes back unchanged. The accepted name has to be last, as it starts an edit and
  // the popup would no longer show "One".
  for (const Case& c : {Case{"", false}, Case{"my badword", false}, Case{"Fresh", true}}) {
    // The server keeps the requests of all cases, so each case counts from its own starting
    // number.
    const size_t before = Sent("/party/checkname").size();
    ASSERT_TRUE(engine::testing::Tap(screen->UIView()->PartyNameEditButton));
    auto* popup = OpenPopup<InputPartyNamePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetInputFieldText(), "One") << "the name shown";
    popup->SetInputFieldText(c.entered);
    ASSERT_TRUE(engine::testing::Tap(popup->_decisionButton));
    // An empty name sends nothing, so waiting for a request here would only run out the time.
    if (!c.entered.empty()) {
      ASSERT_TRUE(testserver::TickUntil(world, [&] { return Sent("/party/checkname").size() == before + 1; }));
    }
    // The answer comes on the transport's thread: an accepted name shows in real time.
    if (c.accepted) testserver::TickUntil(world, [&] { return Masked(); });
    // Leaves time for the error popup, and for any surplus request that the next check would
    // count.
    for (int i = 0; i < 60; ++i) world.Tick(1.0 / 60);
    EXPECT_EQ(Sent("/party/checkname").size(), before + (c.entered.empty() ? 0 : 1)) << c.entered;
    EXPECT_EQ(Masked(), c.accepted) << c.entered;
    if (!c.accepted) {
      auto* error = OpenPopup<Popups::LudraSimplePopup>();
      ASSERT_NE(error, nullptr) << "the input error popup: " << c.entered;
      EXPECT_EQ(error->TitleText(), "Input error");
      EXPECT_TRUE(engine::testing::Tap(error->_okButton));
      // Half a second of game time lets the error popup close before the next case taps the name
      // button.
      for (int i = 0; i < 30; ++i) world.Tick(1.0 / 60);
    }
  }
  // Neither refused name reached the screen; the party carries the one accepted name.
  EXPECT_EQ(screen->CurrentPartyName(), "Fresh");
  EXPECT_EQ(screen->SlideView()->UseDataList().size(), 1u) << "a rename starts the edit at once";
}

}  // namespace
}  // namespace Ludra
