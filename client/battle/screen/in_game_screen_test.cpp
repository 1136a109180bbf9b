/*
 * Drives the battle screen through the screen system and checks how a battle is entered, made,
 * left and resumed. The first fixture registers the battle screen and two plain destinations,
 * fixes the seed and runs a loopback server, so a test can send a start record, tick the world and
 * see which screens and requests follow. Several tests use CreatedHook to swap in the fixture's
 * players before the battle begins. The second fixture adds the popups and a resume record on the
 * device, then answers the resume check by taps. Player data is shared between tests, so those
 * that set it clear it at their end.
 */
#include "client/battle/screen/in_game_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "client/battle/sequence/in_game_result_presenter.h"
#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/sequence/in_game_command_wait.h"
#include "client/core/util/text_constants.h"
#include "client/data/master/tables/event_master.h"
#include "client/battle/sequence/in_game_progress_presenter.h"
#include "client/battle/screen/in_game_resume_ui.h"
#include "client/battle/screen/in_game_screen_battle.h"
#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/battle/sequence/quest_resume_manager.h"
#include "client/data/user/in_game_save.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"
#include "client/data/user/in_game_save.h"
#include "client/data/user/local_save_data.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/movie_display.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {

namespace {

using namespace battle_testing;

// A screen with no behaviour of its own that reports whatever name it was given, so one class can
// serve as both the home and the daily quest destination.
class PlainScreen : public LudraScreenPresenter {
 public:
  ScreenName name = ScreenName::None;
  ScreenName GetScreenName() const override { return name; }
};

// The battle screen entered through the screen system, its battle's ends answered by the
// loopback server.
class BattleSequenceScreen : public SoloBattleFixture {
 protected:
  void SetUp() override {
    SoloBattleFixture::SetUp();
    StartBattleTestServer(server);
    InGameScreenPresenter::RegisterTemplate();
    // The two places a battle leads to here: home when it is refused, the daily quest screen after
    // a clear. The lambda keeps its own copy of `n`, because it is called when a screen is made,
    // after the loop has ended.
    for (ScreenName n : {ScreenName::MyPageScreen, ScreenName::DailyQuestScreen})
      engine::Templates::Register(std::string(ScreenNameText(n)), [n] {
        auto* go = engine::GameObject::Create(std::string(ScreenNameText(n)));
        go->AddComponent<PlainScreen>()->name = n;
        return go;
      });
    // A fixed seed takes the place of the clock, so a battle does not play out differently from
    // run to run.
    InGameScreenPresenter::SeedSource() = [] { return 1; };
  }
  // Undoes SetUp in reverse: the server stops before the base fixture's own tear-down.
  void TearDown() override {
    StopBattleTestServer(server);
    SoloBattleFixture::TearDown();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // `send` fills the presenter's model with the start record; a null one leaves the model without
  // any. A failed ASSERT returns from this helper alone, so the calling test goes on to its next
  // check.
  void Enter(std::function<void(InGameScreenPresenter*)> send) {
    ASSERT_EQ(M()->MoveScreen<InGameScreenPresenter>(ScreenName::InGameScreen, {.dispose = true, .sendParam = std::move(send)}),
              TransitionRequestResult::Accepted);
  }
  // The name alone is not enough: the change must also have ended, so that a test can ask for its
  // next move straight away. Returns false when that does not happen within the limit.
  bool ReachScreen(ScreenName n) {
    return testserver::TickUntil(
        *world_, [&] { return M()->CurrentScreenName() == n && !M()->IsScreenChanging(); }, 30);
  }
  // The smallest record that can be fought: one wave with one level 1 enemy, and one party slot.
  // Whether `unitId` is among the player's units decides whether a party can be made from it.
  static InGameSingleStartData Start(int32_t unitId) {
    InGameSingleStartData d;
    WaveInfo w;
    w.Wave = 1;
    EnemyInfo e;
    e.Position = 1;
    e.EnemyId = 1;
    e.EnemyLevel = 1;
    w.EnemyList = std::vector<EnemyInfo>{e};
    d.QuestData = {w};
    PartySlotInfo slot;
    slot.UnitId = unitId;
    d.PartySlotInfoList = {slot};
    d.Token = "T-1";
    d.QuestType = 21;
    return d;
  }
  testserver::LoopbackServer server;
};

// Covers both ways Create can refuse: first no start data at all, then a record with a wave but no
// usable party. Either way the screen has no battle and goes home.
TEST_F(BattleSequenceScreen, WithoutAStartRecordTheScreenLeadsHome) {
  Enter(nullptr);
  ASSERT_TRUE(ReachScreen(ScreenName::MyPageScreen));
  EXPECT_TRUE(Logged("no start data"));

  // A record whose party has no unit of the player's cannot be fought either.
  world_->ClearLogs();
  Enter([](InGameScreenPresenter* s) { s->ScreenModel()->SingleStartData = Start(99); });
  ASSERT_TRUE(ReachScreen(ScreenName::MyPageScreen));
  EXPECT_TRUE(Logged("is not the player's"));
}

// Follows one battle from entry to the next screen, checking what the model holds when it is made,
// what the screen hides and sets while it runs, and what is put back and reported once it is left.
TEST_F(BattleSequenceScreen, ASoloRecordIsFoughtAndTheScreenMovesOn) {
  // Speed 2 differs from the 1 that the screen goes back to, so the check during the battle cannot
  // pass unless the setting was applied.
  LudraLocalSaveManager::LocalData().SettingData.SetGameSpeed(2);
  PlayerData player;
  UnitInfo unit;
  unit.UnitId = 5;
  player.UnitList.push_back(unit);
  player.StoneInfo.Paid = 3;
  player.StoneInfo.Free = 4;
  DataManager::SetPlayerData(player);
  // The test's own shared pointer keeps the model alive, so its result can be read after the
  // battle screen has been left.
  std::shared_ptr<InGameBattleModel> battle;
  // The fixture's master data has no unit rows: the party made from the slot is swapped for
  // the fixture's strong players.
  InGameScreenBattle::CreatedHook() = [&](InGameBattleModel& m) {
    EXPECT_EQ(m.Stones, 7) << "the continue offer reads the player's free and paid stones";
    ASSERT_EQ(m.Party->size(), 1u);
    EXPECT_EQ((*m.Party)[0]->UnitId(), 5);
    *m.Party = {Player(1, 5000), Player(2, 5000), Player(3, 5000)};
  };
  auto* root = UIRootManager::Instance();
  auto* header = root->GetHeaderPresenter();
  ASSERT_TRUE(header);
  // The root's other parts a battle does not use: its movie display and its downloading display.
  engine::GameObject* movie = root->GetMovieDisplayPresenter()->gameObject();
  // Made by the test and handed over through the accessor, so the screen has a downloading display
  // to hide.
  engine::GameObject* downloading = engine::GameObject::Create("DownloadingDisplay", root->transform());
  UIRootManager::DownloadingDisplayObject() = [downloading] { return downloading; };
  bool hiddenDuringBattle = false;
  bool movieHidden = false, downloadingHidden = false;
  float speedDuringBattle = 0;
  Enter([](InGameScreenPresenter* s) { s->ScreenModel()->SingleStartData = Start(5); });
  ASSERT_TRUE(testserver::TickUntil(
      *world_,
      [&] {
        // Sampled inside the wait, on the ticks that find the battle in its command wait, because
        // the hidden parts come back and the speed returns to 1 when the screen is left. Checking
        // afterwards would be too late.
        if (auto* s = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen());
            s && s->ProgressPresenter() && s->ProgressPresenter()->BaseModel().CurrentProgress() == Progress::CommandWait) {
          hiddenDuringBattle = !header->gameObject()->activeSelf();
          movieHidden = !movie->activeSelf();
          downloadingHidden = !downloading->activeSelf();
          speedDuringBattle = engine::Time::timeScale();
          battle = s->Battle();
        }
        return M()->CurrentScreenName() == ScreenName::DailyQuestScreen && !M()->IsScreenChanging();
      },
      30));
  // Null would mean that no tick caught the command wait, and the values below would be no more
  // than their initial ones.
  ASSERT_TRUE(battle);
  EXPECT_EQ(battle->Result, "clear");
  EXPECT_TRUE(hiddenDuringBattle);
  EXPECT_EQ(speedDuringBattle, 2.0f);
  EXPECT_TRUE(movieHidden);
  EXPECT_TRUE(downloadingHidden);
  EXPECT_TRUE(header->gameObject()->activeSelf());
  EXPECT_TRUE(movie->activeSelf());
  EXPECT_TRUE(downloading->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The battle's first line names the device's physical memory.
  EXPECT_TRUE(world_->LogContains(
      "[InGameScreenPresenter.OnInitialize] Memory: " + std::to_string(Zel::Common::MemorySizeText::SystemMemorySize()) + " MB"));
  // Counted, not just looked for, so that a second end report would fail the test too.
  size_t ends = 0;
  for (const auto& r : server.Requests()) ends += r.path == "/quest/end";
  EXPECT_EQ(ends, 1u);
  // The battle's start lines were written when it was made (with the party it fights).
  EXPECT_TRUE(world_->LogContains("[InGameProgressBasePresenter.InGameStartLog] InGameStartInfo => BattleType:Solo"));
  EXPECT_TRUE(world_->LogContains("PartyUnitList:1,2,3"));
  EXPECT_TRUE(world_->LogContains("InGameStartSetting => GameSpeed(1or2):2 "));
  DataManager::SetPlayerData(std::nullopt);
}

// A battle entered again starts from the device's resume record only when it is entered as a
// resume and the record still asks for one; otherwise it starts fresh.
TEST_F(BattleSequenceScreen, AResumedBattleTakesTheDevicesRecordOnlyWhenBothAskForIt) {
  PlayerData player;
  UnitInfo unit;
  unit.UnitId = 5;
  player.UnitList.push_back(unit);
  DataManager::SetPlayerData(player);
  using Type = InGameQuestStageData::ReturnType;
  struct Case {
    Type type;
    bool shouldReturn;
    // The cases take away one condition at a time: the record asks but the battle is entered
    // fresh, both agree, and the battle is entered as a resume but the record does not ask. Only
    // the middle one gets a snapshot.
    bool resumed;
  } cases[] = {{Type::None, true, false}, {Type::ReturnSingle, true, true}, {Type::ReturnSingle, false, false}};
  for (const auto& c : cases) {
    InGameSnapshot saved;
    saved.ReturnData.Mode = 1;
    // The turn count of 3 marks this record, so the check below shows that the snapshot is the one
    // written here.
    saved.ReturnData.TurnCount = 3;
    saved.PersonalData.ShouldReturn = c.shouldReturn;
    // Written anew for each case, because Create decides by what the device holds at that moment.
    InGameSnapshotStore::Write(saved);
    InGameSingleStartData start = Start(5);
    // The stage is built by hand and Create is called directly, so no screen takes part.
    InGameQuestStageData stage(&start);
    stage.SetReturnType(c.type);
    auto model = InGameScreenBattle::Create(stage);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->ReturnSnapshot.has_value(), c.resumed) << static_cast<int>(c.type) << " " << c.shouldReturn;
    if (model->ReturnSnapshot) {
      EXPECT_EQ(model->ReturnSnapshot->ReturnData.TurnCount, 3);
    }
  }
  // Removed so that a later test does not find a battle to resume.
  InGameSnapshotStore::Delete();
  DataManager::SetPlayerData(std::nullopt);
}

// The two start lines name the battle kind, the quest type and the settings' quality; a value
// without a name is written as its number.
TEST_F(BattleSequenceScreen, TheStartLinesNameWhatIsFoughtAndTheSettings) {
  InGameBattleModel m;
  // The ids are out of numerical order on purpose of the check: "12,7" shows that the party's
  // order is kept, not sorted.
  m.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
      InGameCommandInputModel::PlayerUnitList{Player(12, 5000), Player(7, 5000)});
  m.EpisodeId = 3001;
  m.StageId = 20010101;
  SettingSaveData settings;
  settings.GameSpeed = 2;
  settings.AutoFlag = 1;
  settings.BattleLogFlag = 0;
  settings.SpecialSkillEffectFlag = 1;
  // The three volumes differ, so values written under the wrong label would show up.
  settings.BgmVolume = 70;
  settings.SeVolume = 100;
  settings.VoiceVolume = 40;
  struct Case {
    InGameMode mode;
    int32_t questType, quality;
    const char *battle, *quest, *qualityName;
  };
  // The last case uses quest type 99 and quality 7, for which neither name function has an entry,
  // and also shows that a fallback battle is written as Solo.
  for (const Case& c : {Case{InGameMode::Single, 1, 2, "Solo", "Main", "Highest"},
                        Case{InGameMode::Multi, 31, 0, "Multi", "Marathon", "EnergySaving"},
                        Case{InGameMode::MultiFallback, 99, 7, "Solo", "99", "7"}}) {
    m.Mode = c.mode;
    m.QuestType = c.questType;
    settings.Quality = c.quality;
    EXPECT_EQ(InGameScreenBattle::StartLogLines(m, settings),
              (std::vector<std::string>{std::string("InGameStartInfo => BattleType:") + c.battle + " QuestType:" + c.quest +
                                            " EpisodeId:3001 StageId:20010101 PartyUnitList:12,7",
                                        std::string("InGameStartSetting => GameSpeed(1or2):2 AutoMode(0or1):1 BattleLog(0or1):0 "
                                                    "OverdriveCut(0or1):1 Quality:") +
                                            c.qualityName + " BGM:70 SE:100 VOICE:40"}));
  }
}

// Tries the key on the live screen first, where it must reach the menu's listener, and then goes
// through the rules of AcceptsBackKey one by one by changing the running battle's model.
TEST_F(BattleSequenceScreen, TheBackKeyOpensTheBattleMenuOnlyDuringCommandInput) {
  PlayerData player;
  UnitInfo unit;
  unit.UnitId = 5;
  player.UnitList.push_back(unit);
  DataManager::SetPlayerData(player);
  InGameCommandWaitBehaviour* waiting = nullptr;
  InGameScreenBattle::CreatedHook() = [&](InGameBattleModel& m) {
    *m.Party = {Player(1, 5000), Player(2, 5000)};
    // This input records the behaviour and chooses no command, which holds the battle in its
    // command wait while the key is tried.
    m.Seams.PlayerInput = [&](InGameCommandWaitBehaviour& w) { waiting = &w; };
  };
  Enter([](InGameScreenPresenter* s) { s->ScreenModel()->SingleStartData = Start(5); });
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return waiting != nullptr; }, 30));
  auto* screen = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen());
  ASSERT_TRUE(screen);
  int opened = 0;
  // Counting the calls shows whether the key got through without the real menu having to open.
  screen->OnSettingButtonClickedListener = [&] { ++opened; };
  screen->AndroidBack();
  EXPECT_EQ(opened, 1);

  auto& m = *screen->Battle();
  // The middle refusals each change one thing from the accepted first row. The co-op refusal needs
  // two, co-op and all commands chosen, so the last two rows take away one of them each and are
  // accepted.
  struct Case {
    const char* name;
    Progress state;
    bool autoMode, tutorial;
    InGameMode mode;
    bool allChosen, accepted;
  } cases[] = {
      {"command wait", Progress::CommandWait, false, false, InGameMode::Single, false, true},
      {"another state", Progress::CommandDecide, false, false, InGameMode::Single, false, false},
      {"auto mode", Progress::CommandWait, true, false, InGameMode::Single, false, false},
      {"tutorial", Progress::CommandWait, false, true, InGameMode::Single, false, false},
      {"co-op, mine all chosen", Progress::CommandWait, false, false, InGameMode::Multi, true, false},
      {"co-op, still choosing", Progress::CommandWait, false, false, InGameMode::Multi, false, true},
      {"solo, all chosen", Progress::CommandWait, false, false, InGameMode::Single, true, true},
  };
  // Kept to be put back after the loop, which overwrites fields of a battle that is still on the
  // screen.
  const auto mode = m.Mode;
  for (const auto& c : cases) {
    m.IsAutoMode = c.autoMode;
    m.IsTutorial = c.tutorial;
    m.Mode = c.mode;
    // A fresh empty list for each case; without it the commands of "co-op, mine all chosen" would
    // carry over and the next row, "co-op, still choosing", would be refused.
    m.CommandInput->SetCurrentCommandList(std::make_shared<std::vector<CommandPtr>>());
    // One attack for each party member, so that no unit of mine is left without a command.
    if (c.allChosen)
      for (const auto& u : *m.Party)
        m.CommandInput->CurrentCommandRegister(std::make_shared<InGameCommandData>(u, CommandMode::Attack));
    EXPECT_EQ(InGameScreenBattle::AcceptsBackKey(m, c.state), c.accepted) << c.name;
  }
  m.Mode = mode;
  m.IsAutoMode = m.IsTutorial = false;
  // Once the result pages exist they take the key, whatever the state; the menu stays closed.
  auto recorder = std::make_shared<SeamRecorder>();
  m.ResultPresenter = std::make_shared<RecordingResultPresenter>(recorder);
  screen->AndroidBack();
  // Still 1 from the first press: the second went to the result pages, as the recorder's single
  // call confirms.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(recorder->Calls(), std::vector<std::string>{"InGameResultPresenter.AndroidBack"});
  m.ResultPresenter = nullptr;
  DataManager::SetPlayerData(std::nullopt);
}

// A fallen party on the battle screen is asked through the choice popup: continue buys the
// continue ("/quest/continue" with the turn), retire fails the battle ("/quest/retire").
TEST_F(BattleSequenceScreen, AFallenPartyAnswersTheContinueThroughTheChoicePopup) {
  PlayerData player;
  UnitInfo unit;
  unit.UnitId = 5;
  player.UnitList.push_back(unit);
  DataManager::SetPlayerData(player);
  std::shared_ptr<InGameBattleModel> battle;
  // The party made from the record is swapped for a weak one, with 50 where the other tests give
  // 5000, so that it falls.
  InGameScreenBattle::CreatedHook() = [&](InGameBattleModel& m) {
    EXPECT_EQ(m.LastContinueTurn, 4) << "the quest's last continue comes with the start record";
    EXPECT_TRUE(m.IsAdvSkip) << "and so does its story skip";
    *m.Party = {Player(1, 50), Player(2, 50)};
    // One enemy in the field order that Create fills: id 2, level 10, position 1, no treasure box
    // and no steal box.
    m.Waves = {{{{2, 10, 1, 0, 0}}}};
  };
  Enter([](InGameScreenPresenter* s) {
    s->ScreenModel()->SingleStartData = Start(5);
    s->ScreenModel()->SingleStartData->LastContinueTurn = 4;
    s->ScreenModel()->SingleStartData->IsAdvSkip = true;
  });
  std::vector<std::string> asked;
  // The party has to fall twice: the first popup is answered with continue, the battle goes on,
  // and the next fall brings the popup that is answered with retire. Each press also notes the
  // text that was shown.
  for (const char* press : {"InGameContinuePopupContinueButton", "InGameContinuePopupRetireButton"}) {
    ASSERT_TRUE(testserver::TickUntil(
        *world_, [&] { return IsBattleTestPopupOpen("InGameContinuePopupTitle"); }, 30))
        << press;
    PressBattleTestPopup(press, &asked.emplace_back());
  }
  ASSERT_TRUE(testserver::TickUntil(
      *world_,
      [&] {
        // The model is picked up while the battle screen is current. The shared pointer then keeps
        // it readable, so the result is seen even if the screen has already changed.
        if (auto* s = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen()); s && s->Battle()) battle = s->Battle();
        return battle && !battle->Result.empty();
      },
      30));
  EXPECT_EQ(battle->Result, "fail");
  EXPECT_EQ(asked, (std::vector<std::string>{"InGameContinuePopupText", "InGameContinuePopupText"}));
  // Other requests are left out, so the comparison fixes the order and number of these two alone:
  // one continue, then one retire.
  std::vector<std::string> paths;
  for (const auto& r : server.Requests())
    if (r.path == "/quest/continue" || r.path == "/quest/retire") paths.push_back(r.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/quest/continue", "/quest/retire"}));
  DataManager::SetPlayerData(std::nullopt);
}

// The resume check at the title with the game's popups, answered by taps.
class BattleSequenceResumePopups : public BattleSequenceScreen {
 protected:
  // Adds what the resume check shows to the battle set-up: the popup templates, the game's own
  // popup container and the resume questions.
  void SetUp() override {
    BattleSequenceScreen::SetUp();
    Zel::UI::RegisterUiFrameworkTemplates();
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    Popups::RegisterCommonPopupTemplates();
    InGameResumeUi::Install();
  }
  // The template path and the login's quest info are static, so they would carry over into the
  // next test if they were not put back here.
  void TearDown() override {
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = "Zel_PopupStoringObject";
    QuestResumeManager::QuestPlayingInfoFromLogin.reset();
    BattleSequenceScreen::TearDown();
  }
  // Writes a device record that asks for a resume. With `decodes` false it also gets a player
  // whose Hp is text, so the record exists but cannot be read as a battle. The save manager's
  // instance is dropped last, so that the next use starts from what was just written.
  static void Store(bool decodes) {
    InGameReturnSaveData record;
    record.ReturnData.emplace().Mode = 1;
    if (!decodes) record.ReturnData->PlayerList.push_back(boost::json::parse(R"({"Hp":"lots"})"));
    record.ReturnPersonalData.emplace().ShouldReturn = true;
    InGameSaveWriter::ReplaceSaveData(record, std::nullopt);
    LudraLocalInGameSaveManager::RemoveInstance();
  }
  // Scripts the server's reply to `path`; it has to be in place before the flow that asks for it
  // is started.
  void Answer(const std::string& path, const std::string& json) {
    testserver::ScriptedResponse r;
    r.response = json;
    server.Script(path, r);
  }
  // The popup that is open now, once it is active (none within the time).
  Popups::LudraSimplePopup* OpenPopup() {
    Popups::LudraSimplePopup* found = nullptr;
    testserver::TickUntil(
        *world_,
        [&] {
          // Popups still opening or closing are passed over, so the tap goes to one that is
          // active.
          for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
            if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) found = p;
          return found != nullptr;
        },
        10);
    return found;
  }
  // Taps an answer and waits until that popup is gone, so that a second Press finds the next
  // question and not the same popup again. False means that none opened or that it did not close
  // in time.
  bool Press(bool yes) {
    auto* p = OpenPopup();
    if (!p) return false;
    // An engine reference reads as empty once its object is destroyed, which is what the wait
    // below relies on; a raw pointer would not show it.
    engine::Ref<Popups::LudraSimplePopup> ref = p;
    engine::InputSimulator::Tap((yes ? p->_okButton : p->_noButton)->gameObject());
    return testserver::TickUntil(
        *world_, [&] { return !ref; }, 10);
  }
  // The bodies sent to one path, in the order of the server's list. An empty result is also how a
  // test shows that a path was not asked.
  std::vector<std::string> Bodies(const std::string& path) const {
    std::vector<std::string> out;
    for (const auto& r : server.Requests())
      if (r.path == path) out.push_back(r.json);
    return out;
  }
};

// A record that cannot be read gives the quest up without asking the player whether to resume, so
// a single OK has to be enough to get home.
TEST_F(BattleSequenceResumePopups, AlteredDataRetiresTheQuestShowsItsPopupAndLeadsHome) {
  Store(false);
  Answer("/quest/playing", R"({"Token":"T-1"})");
  Answer("/quest/retire", "{}");
  // Started detached so that the flow runs on while the test ticks the world and taps its popups.
  engine::Engine::Current().StartDetached(QuestResumeManager::ReturnEnumerator(false, true));
  ASSERT_TRUE(Press(true));  // the altered popup's OK; no resume question came first
  ASSERT_TRUE(ReachScreen(ScreenName::MyPageScreen));
  auto retire = Bodies("/quest/retire");
  ASSERT_EQ(retire.size(), 1u);
  // Altered data is reported with status 2; the player's own refusal, in the next test, sends 1.
  EXPECT_NE(retire[0].find("\"RetireStatus\":2"), std::string::npos) << retire[0];
}

// The first No is not final but leads to a second question. There Yes takes up the battle after
// all, and No gives the quest up; the two halves of the test take one path each.
TEST_F(BattleSequenceResumePopups, NoThenYesResumesTheSoloQuestNoTwiceGivesItUp) {
  QuestPlayingInfo playing;
  playing.Token = "T-7";
  playing.EpisodeId = 3;
  playing.QuestType = 1;
  WaveInfo w;
  w.Wave = 1;
  w.EnemyList = std::vector<EnemyInfo>{EnemyInfo{}};
  playing.QuestData = std::vector<WaveInfo>{w};

  Store(true);
  // The open quest is supplied as the login's information, so no answer to "/quest/playing" is
  // scripted here.
  QuestResumeManager::QuestPlayingInfoFromLogin = playing;
  engine::Engine::Current().StartDetached(QuestResumeManager::ReturnEnumerator(false, true));
  ASSERT_TRUE(Press(false));
  ASSERT_TRUE(Press(true));
  std::optional<InGameQuestStageData::ReturnType> type;
  std::string token;
  ASSERT_TRUE(testserver::TickUntil(
      *world_,
      [&] {
        // The start record is copied out as soon as it appears, because this battle cannot be made
        // and the screen soon leads home.
        if (auto* s = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen());
            s && s->ScreenModel() && s->ScreenModel()->SingleStartData) {
          type = s->ScreenModel()->ReturnType;
          token = s->ScreenModel()->SingleStartData->Token;
        }
        return type.has_value();
      },
      10));
  EXPECT_EQ(type, InGameQuestStageData::ReturnType::ReturnSingle);
  EXPECT_EQ(token, "T-7");
  EXPECT_TRUE(Bodies("/quest/retire").empty());
  ASSERT_TRUE(ReachScreen(ScreenName::MyPageScreen));  // this party has no unit of the player's

  // The record and the login's information are set again, so the second half starts from the same
  // state whatever the first half did to them.
  Store(true);
  QuestResumeManager::QuestPlayingInfoFromLogin = playing;
  Answer("/quest/retire", "{}");
  engine::Engine::Current().StartDetached(QuestResumeManager::ReturnEnumerator(false, true));
  ASSERT_TRUE(Press(false));
  ASSERT_TRUE(Press(false));
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return Bodies("/quest/retire").size() == 1; }, 10));
  EXPECT_NE(Bodies("/quest/retire")[0].find("\"RetireStatus\":1"), std::string::npos);
  EXPECT_NE(Bodies("/quest/retire")[0].find("T-7"), std::string::npos);
  // The retire request alone does not mean that the flow is over, so the log line and the end of
  // any screen change are waited for before the record is checked.
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return !M()->IsScreenChanging() && world_->LogContains("Don't Return"); }, 10));
  // Either outcome is right: no record left, or one that no longer asks for a resume.
  EXPECT_FALSE(InGameSnapshotStore::Current().has_value() && InGameSnapshotStore::Current()->PersonalData.ShouldReturn);
}

TEST_F(BattleSequenceResumePopups, AStoredWorldRaidIsCheckedBeforeAnyOtherResume) {
  // The raid tables are added before InstallBattleMaster is called, so that the installed master
  // data includes them.
  extra.push_back(master_testing::TableOf<MasterRaidEvent>({{{"raid_id", "7"}}}));
  extra.push_back(master_testing::TableOf<MasterRaidEnemyManage>(
      {{{"raid_enemy_manage", "7"}, {"rank_id", "3"}, {"enemy1_id", "1"}, {"raid_lv", "4"}, {"gameover_trun", "15"}}}));
  InstallBattleMaster();
  PlayerData player;
  PartyInfo party;
  party.PartyNo = 4;
  PartySlotInfo slot;
  slot.UnitId = 5;
  party.PartySlotInfoList = std::vector<PartySlotInfo>{slot};
  player.PartyList.push_back(party);
  DataManager::SetPlayerData(player);
  WorldRaidSaveData saved;
  // EventId 7 and Rank 3 match the raid enemy row above, whose gameover_trun of 15 is expected
  // back as FinalTrunCount. PartyNo 4 names the party just given to the player.
  saved.Token = "R-1";
  saved.Rank = 3;
  // Larger than 32 bits can hold, whose unsigned limit is 4,294,967,295, so a value narrowed
  // anywhere between the save and the start record would fail the check below.
  saved.CurrentHP = 6000000000LL;
  saved.EventId = 7;
  saved.PartyNo = 4;
  LudraLocalInGameSaveManager::SaveWorldRaidResumeData(saved);
  LudraLocalInGameSaveManager::RemoveInstance();
  QuestPlayingInfo open;
  open.Token = "T-7";
  QuestResumeManager::QuestPlayingInfoFromLogin = open;  // never asked while the raid is stored

  // The server knows another attempt: home, and the stored raid stays.
  Answer("/raid/playing", R"({"Token":"R-0"})");
  engine::Engine::Current().StartDetached(QuestResumeManager::ReturnEnumerator(false, true));
  ASSERT_TRUE(ReachScreen(ScreenName::MyPageScreen));
  // The data must still be there before its token is read; a different attempt on the server must
  // not erase the stored raid.
  ASSERT_TRUE(LudraLocalInGameSaveManager::WorldRaidResumeData().WorldRaidResumeSaveData.SaveData);
  EXPECT_EQ(LudraLocalInGameSaveManager::WorldRaidResumeData().WorldRaidResumeSaveData.SaveData->Token, "R-1");

  // The same attempt: asked, and the raid starts again from its beginning with the saved values.
  Answer("/raid/playing", R"({"Token":"R-1"})");
  engine::Engine::Current().StartDetached(QuestResumeManager::ReturnEnumerator(false, true));
  ASSERT_TRUE(Press(true));
  std::optional<InGameWorldRaidStartData> raid;
  std::optional<InGameQuestStageData::ReturnType> type;
  ASSERT_TRUE(testserver::TickUntil(
      *world_,
      [&] {
        // Copied out while the battle screen is current, as in the solo resume, together with the
        // return type set beside the record.
        if (auto* s = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen());
            s && s->ScreenModel() && s->ScreenModel()->WorldRaidStartData) {
          raid = s->ScreenModel()->WorldRaidStartData;
          type = s->ScreenModel()->ReturnType;
        }
        return raid.has_value();
      },
      10));
  EXPECT_EQ(raid->Token, "R-1");
  EXPECT_EQ(raid->BossRank, 3);
  EXPECT_EQ(raid->DamagedBossHP, 6000000000LL);
  EXPECT_EQ(raid->FinalTrunCount, 15);
  // None, where a resumed solo quest has ReturnSingle: with it Create takes no snapshot, so the
  // raid begins again with just the saved values carried in its start record.
  EXPECT_EQ(type, InGameQuestStageData::ReturnType::None);
  EXPECT_TRUE(Bodies("/quest/playing").empty());
  // One request for each of the two runs of the check, the mismatched one and the matching one.
  EXPECT_EQ(Bodies("/raid/playing").size(), 2u);
  DataManager::SetPlayerData(std::nullopt);
}

}  // namespace
}  // namespace Ludra
