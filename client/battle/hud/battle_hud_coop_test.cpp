// The command screen in a co-op battle over the loopback server's in-game socket: the countdown
// runs to the limit time of the server's round and goes with the round; the waiting phase after
// the round closes an ally list left open.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/command/battle_hud_command_templates.h"
#include "client/battle/hud/command/in_game_command_input_presenter.h"
#include "client/battle/hud/command/in_game_command_time_limit.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/unit/testing/hud_unit_test_util.h"
#include "client/battle/multi/testing/in_game_multi_test_fixture.h"
#include "client/battle/rules/in_game_random.h"
#include "client/core/native/server_time_utility.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_test_util.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

using namespace battle_testing;

class BattleHudPlayCoop : public CoopBattleFixture {
 protected:
  static std::shared_ptr<PlayerBattleDataModel> Unit(const std::string& code, int32_t id) {
    auto m = std::make_shared<UnitModel>();
    m->UnitId = id;
    m->Hp = 5000;
    m->Offense = 600;
    m->Defense = 200;
    m->Speed = 100 + id;
    m->HateLimit = 100;
    m->OverdriveLevel = 1;
    return PlayerBattleDataModel::Create(code == "1", code == "1", false, code, m, nullptr, 0, 0, {});
  }
  static MultiMessagePacket Packet(ServerCommand cmd) {
    return MultiMessagePacket::Create("0", "r1", static_cast<int32_t>(cmd), "");
  }
};

TEST_F(BattleHudPlayCoop, TheCountdownRunsToTheServersLimitAndTheWaitingPhaseClosesAnOpenList) {
  // Two units of this player ("1"), two of the partner's, against one enemy.
  auto m = std::make_shared<InGameBattleModel>();
  m->Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>(
      InGameCommandInputModel::PlayerUnitList{Unit("1", 1), Unit("1", 2), Unit("2", 3), Unit("2", 4)});
  m->Waves = {{{{1, 1, 1, 0, 0}}}};
  m->ReportToServer = true;
  m->QuestType = 1;
  auto mu = std::make_shared<InGameMultiModel>();
  mu->PlayerCode = "1";
  RoomPlayerInfo partner;
  partner.PlayerCode = "2";
  partner.PlayerName = "Partner";
  mu->RoomPlayerInfoList = {partner};
  // The player does not decide; the round closes by the server's time-out.
  mu->DecidesInTime = [](const InGameBattleModel&) { return false; };
  auto peer = std::make_shared<CoopPeer>();
  peer->partnerIds = {(*m->Party)[2]->UniqueUnitId(), (*m->Party)[3]->UniqueUnitId()};
  const int32_t limit = ServerTimeUtility::GetCurrentUnixTime() + 30;
  peer->limitTime = limit;
  server.RespondWebSocket("/multi/r1", [peer](const std::vector<uint8_t>& f) { return peer->Reply(f); });

  Connect();
  InGameRandomSingleton::Instance()->SetUp(1);
  auto recorder = std::make_shared<SeamRecorder>();
  InGameSeams seams = RecordingInGameSeams(recorder);
  auto table = std::make_shared<InGameHudSequenceTable>(seams.Hud);
  seams.Hud = table;
  auto* presenter = engine::GameObject::Create("InGameProgressPresenter")->AddComponent<InGameProgressBasePresenter>();
  auto root = InGameMultiBattle::Initialize(presenter, seams, m, mu);
  RegisterBattleHudCommandTemplates();
  auto* canvas = engine::testing::MakeCanvas("HudCanvas");
  InGameCommandInputPresenter* screen = CreateBattleHudPresenters({canvas->transform()}, *m, table.get()).CommandInput;
  ASSERT_NE(screen, nullptr);
  testing::GiveTextsAFont(screen->gameObject());
  InGameMultiBattle::Start(presenter);

  // The round starts over the socket: the countdown fades in and counts to the server's limit.
  InGameCommandTimeLimitPresenter* countdown = nullptr;
  ASSERT_TRUE(testserver::TickUntil(
      *world_,
      [&] {
        // The screen makes its countdown when it binds to the battle; its text gets the test font.
        if (!countdown && (countdown = screen->timeLimitPresenter)) testing::GiveTextsAFont(countdown->gameObject());
        return countdown && countdown->IsCounting() && !countdown->view->timeText->text().empty();
      },
      30));
  {
    // The text was set on the last frame; a second may have turned since on a loaded machine.
    const int32_t remaining = limit - ServerTimeUtility::GetCurrentUnixTime() - 1;
    const std::string shown = countdown->view->timeText->text();
    EXPECT_TRUE(shown == std::to_string(remaining) || shown == std::to_string(remaining + 1)) << shown << " vs " << remaining;
  }
  EXPECT_EQ(countdown->view->timeText->color(), InGameCommandTimeLimitPresenter::LightTextColor);
  const auto& calls = recorder->Calls();
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "Hud.Play(CommandInputStartCountDown)"), calls.end())
      << "the command screen answers the name";

  // The player opens the ally list for their first unit; the server's time-out then closes the
  // round, and the waiting phase closes the list.
  screen->SwitchFirstUnitImmediate();
  auto unit = m->CommandInput->CurrentUnit();
  ASSERT_TRUE(unit);
  auto list = screen->StartCoroutine(
      screen->TargetSelectEnumerator(std::make_shared<InGameCommandData>(unit, CommandMode::Attack), std::nullopt));
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return screen->IsShowingTargetSelectUi(); }, 5));
  mu->CatchPacket(Packet(ServerCommand::IngameCmdTimeout));
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return !countdown->IsCounting(); }, 5))
      << "the round's end stops it";
  EXPECT_EQ(countdown->view->timeText->text(), "");
  ASSERT_TRUE(testserver::TickUntil(
      *world_, [&] { return !list.IsRunning(); }, 5))
      << "the list's selection ends";
  EXPECT_FALSE(screen->IsShowingTargetSelectUi());
  engine::Object::DestroyImmediate(presenter->gameObject());
}

}  // namespace
}  // namespace Ludra
