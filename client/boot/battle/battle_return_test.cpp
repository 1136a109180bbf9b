// The battle return check as the title runs it, with the battle sequence wired in: a quest still
// being played is offered again and leads to the battle screen; nothing to resume leads home.
#include "client/boot/battle/battle_return.h"

#include <gtest/gtest.h>

#include "client/battle/sequence/testing/in_game_battle_test_fixture.h"
#include "client/battle/screen/in_game_screen.h"
#include "client/battle/sequence/testing/in_game_test_session.h"
#include "client/battle/sequence/quest_resume_manager.h"
#include "client/boot/wakeup/wake_up_download_levels.h"
#include "client/boot/wakeup/wake_up_manage_regist.h"
#include "client/data/user/in_game_save.h"
#include "client/data/user/local_save_data.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/ui/input.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"

namespace Ludra {

namespace {

// Runs the return check with the start-up wiring in place and a loopback server answering. The
// move home is replaced by a counter, so a test can tell "went home" from "a screen took over"
// without a home screen.
class StartUpBattleReturn : public battle_testing::SoloBattleFixture {
 protected:
  void SetUp() override {
    SoloBattleFixture::SetUp();
    StartBattleTestServer(server);
    Zel::UI::RegisterUiFrameworkTemplates();
    // The template path is static state shared by all popups; TearDown puts the former name back.
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = LudraPopupStoringObject::PREFAB_PATH_NAME;
    Popups::RegisterCommonPopupTemplates();
    // Comes after the base SetUp and the template registrations, and wraps whatever MoveScreen is
    // installed at that point.
    InstallBattleReturn();
    BattleReturnCheck::HomeMove() = [this] { ++homeMoves; };
    InGameScreenPresenter::SeedSource() = [] { return 1; };
  }
  void TearDown() override {
    Zel::UI::Popup::Zel_PopupStoringObjectBase::TemplatePath() = "Zel_PopupStoringObject";
    // Reports left in these static optionals would decide the check of the next test.
    QuestResumeManager::QuestPlayingInfoFromLogin.reset();
    WakeUpProcessManageRegist::QuestPlayingInfoFromLogin().reset();
    WakeUpProcessManageRegist::MultiQuestPlayingInfoFromLogin().reset();
    StopBattleTestServer(server);
    SoloBattleFixture::TearDown();
  }
  LudraTransitionScreenManager* M() { return LudraTransitionScreenManager::Instance(); }
  // The resume record a battle leaves on the device while it is played.
  static void StoreResumeRecord() {
    InGameReturnSaveData record;
    record.ReturnData.emplace().Mode = 1;
    record.ReturnPersonalData.emplace().ShouldReturn = true;
    InGameSaveWriter::ReplaceSaveData(record, std::nullopt);
    LudraLocalInGameSaveManager::RemoveInstance();
  }
  // The token T-9 is the marker of this quest: finding it on the battle screen proves that this
  // report was the one resumed.
  static QuestPlayingInfo Playing() {
    QuestPlayingInfo playing;
    playing.Token = "T-9";
    playing.EpisodeId = 3;
    playing.QuestType = 1;
    WaveInfo w;
    w.Wave = 1;
    w.EnemyList = std::vector<EnemyInfo>{EnemyInfo{}};
    playing.QuestData = std::vector<WaveInfo>{w};
    return playing;
  }
  // Ticks until a popup has reached the Active state, so one still opening is not returned. The
  // result is null when none gets there within the limit.
  Popups::LudraSimplePopup* OpenPopup() {
    Popups::LudraSimplePopup* found = nullptr;
    testserver::TickUntil(
        *world_,
        [&] {
          for (auto* p : engine::FindObjectsOfType<Popups::LudraSimplePopup>())
            if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) found = p;
          return found != nullptr;
        },
        10);
    return found;
  }
  // Suits checks that need no input, since it ticks until the check is over. The flag is shared
  // with the detached coroutine, which may outlive this call if the limit is reached first.
  bool RunCheck() {
    auto ended = std::make_shared<bool>(false);
    engine::Engine::Current().StartDetached([](std::shared_ptr<bool> e) -> engine::Steps {
      engine::Steps check = BattleReturnCheck::ReturnEnumerator(false, true);
      co_yield check;
      *e = true;
    }(ended));
    return testserver::TickUntil(
        *world_, [&] { return *ended; }, 20);
  }
  size_t Requests(const std::string& path) const {
    size_t n = 0;
    for (const auto& r : server.Requests()) n += r.path == path;
    return n;
  }
  testserver::LoopbackServer server;
  int homeMoves = 0;
};

// The resume check links no feature: start-up hands it the shop's restore and the co-op room data.
TEST_F(StartUpBattleReturn, StartUpHandsTheCheckTheRestoreAndTheCoopRoom) {
  // Only shows that a restore hook is installed; the restore itself is not run.
  EXPECT_TRUE(QuestResumeManager::PurchaseRestoreHook());
  InGameSnapshot saved;
  saved.ReturnData.RoomId = "R-7";
  saved.ReturnData.RoomHash = "h7";
  saved.ReturnData.WsUri = "wss://room.example/r7";
  InGameSnapshotStore::Write(saved);
  // Takes no arguments: the room is read from the snapshot just written and reaches
  // MultiDataManager through the hook start-up installed.
  QuestResumeManager::ConvertReturnDataToSingle();
  EXPECT_EQ(MultiDataManager::RoomId(), "R-7");
  EXPECT_EQ(MultiDataManager::RoomHash(), "h7");
  EXPECT_EQ(MultiDataManager::WebSocketUri(), "wss://room.example/r7");
  InGameSnapshotStore::Delete();
}

TEST_F(StartUpBattleReturn, NothingToResumeMovesHomeOnce) {
  ASSERT_TRUE(RunCheck());
  EXPECT_EQ(homeMoves, 1);
  // Home is only counted here, so the screen manager must not have been touched at all.
  EXPECT_EQ(M()->CurrentScreenName(), ScreenName::None);
  EXPECT_FALSE(M()->IsScreenChanging());
  EXPECT_EQ(Requests("/quest/retire"), 0u);
  EXPECT_EQ(Requests("/quest/playing"), 1u);  // no login report: the server is asked

  // The login reported no open quest: that report decides, nothing more is asked.
  WakeUpProcessManageRegist::QuestPlayingInfoFromLogin() = QuestPlayingInfo{};
  // A default-made report still counts as present. Resume tests whether the optional holds a
  // value, copies the empty report over and resets it, so it decides one check only.
  WakeUpProcessManageRegist::MultiQuestPlayingInfoFromLogin() = MultiQuestPlayingInfo{};
  ASSERT_TRUE(RunCheck());
  EXPECT_EQ(homeMoves, 2);
  // Counts run over the whole test: the one request comes from the first check, and the second
  // adds none.
  EXPECT_EQ(Requests("/quest/playing"), 1u);
  EXPECT_EQ(Requests("/multiquest/playingnew"), 1u);
}

TEST_F(StartUpBattleReturn, ASavedBattleIsOfferedAndResumedOnTheBattleScreen) {
  StoreResumeRecord();
  WakeUpProcessManageRegist::QuestPlayingInfoFromLogin() = Playing();  // as the login reported it
  auto ended = std::make_shared<bool>(false);
  // Started by hand instead of through RunCheck, because the check stops at its question and the
  // test has to tap OK while it is still running.
  engine::Engine::Current().StartDetached([](std::shared_ptr<bool> e) -> engine::Steps {
    engine::Steps check = BattleReturnCheck::ReturnEnumerator(false, true);
    co_yield check;
    *e = true;
  }(ended));
  Popups::LudraSimplePopup* question = OpenPopup();
  ASSERT_NE(question, nullptr);  // the resume question, before any screen move
  EXPECT_FALSE(M()->IsScreenChanging());
  engine::InputSimulator::Tap(question->_okButton->gameObject());

  // Stays empty until the battle screen is current and holds its start data, which makes it the
  // end condition of the wait below.
  std::optional<InGameQuestStageData::ReturnType> type;
  std::string token;
  ASSERT_TRUE(testserver::TickUntil(
      *world_,
      [&] {
        if (auto* s = dynamic_cast<InGameScreenPresenter*>(M()->CurrentScreen());
            s && s->ScreenModel() && s->ScreenModel()->SingleStartData) {
          type = s->ScreenModel()->ReturnType;
          // Copied in the same tick as the type, so the expectations do not depend on the screen
          // keeping its start data.
          token = s->ScreenModel()->SingleStartData->Token;
        }
        return type.has_value();
      },
      10));
  EXPECT_EQ(type, InGameQuestStageData::ReturnType::ReturnSingle);
  EXPECT_EQ(token, "T-9");
  // The check has to be over before the counter is read, or a late move home would go unnoticed.
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return *ended; }, 10));
  EXPECT_EQ(homeMoves, 0);  // the battle screen took over; the title's home move is not made
  EXPECT_EQ(Requests("/quest/retire"), 0u);
}

}  // namespace
}  // namespace Ludra
