#include "client/boot/battle_rejoin.h"

#include <memory>
#include <optional>

#include "client/battle/save/in_game_snapshot.h"
#include "client/battle/sequence/in_game_multi_rejoin.h"
#include "client/battle/sequence/quest_resume_manager.h"
#include "client/features/coop/multi_data_manager.h"
#include "client/net/websocket/web_socket.h"
#include "client/protocol/clients/multi_api.h"
#include "engine/log.h"
#include "engine/steps.h"

namespace Ludra {
namespace {

constexpr int32_t kInGameScreen = 1, kMyPageScreen = 3, kMultiLoadingScreen = 57;
constexpr int32_t kLoadingBlack = 1;

void Move(int32_t screen, ReturnType type = ReturnType::None) {
  ResumeScreenMove move;
  move.Screen = screen;
  move.LoadingType = kLoadingBlack;
  move.Type = type;
  if (auto& m = QuestResumeManager::Ui().MoveScreen) m(move);
}

// The saved room becomes the selected room of the co-op data, with its in-game address.
void RegistMultiDataManager() {
  std::optional<InGameSnapshot> saved = InGameSnapshotStore::Current();
  if (!saved) return;
  MultiRoominfo room;
  room.RoomId = saved->ReturnData.RoomId;
  room.Hash = saved->ReturnData.RoomHash;
  MultiDataManager::SetSelectedRoomInfo(std::move(room));
  MultiDataManager::WebSocketUri() = saved->ReturnData.WsUri;
}

// The co-op rejoin: asked first; a no gives the battle up; a yes reconnects to the saved room
// and goes where the room's first deciding message leads. `info` is for the co-op start record,
// which neither the battle screen nor the co-op loading screen takes yet.
engine::Steps ReturnMulti(ReturnType returnType, [[maybe_unused]] std::optional<MultiQuestPlayingInfo> info,
                          bool isMultiSuspendMode) {
  auto yes = std::make_shared<bool>(false);
  {
    ResumeQuestion question{"SoketMultiInGameReturnTitle", "SoketMultiInGameReturnConfirmText",
                            "SoketMultiInGameReturnButtonText", "SimplePopupTextBtn_No", false, true};
    engine::Steps ask = QuestResumeManager::AskEnumerator(question, [yes](bool a) { *yes = a; });
    co_yield ask;
  }
  if (!*yes) {
    engine::Debug::Log("Multi Quest Return Canceled");
    InGameSnapshotStore::Delete();
    engine::Steps retire = MultiApi::RequestMultiQuestRetire(RetireStatus::NoReturn, nullptr);
    co_yield retire;
    Move(kMyPageScreen);
    co_return;
  }
  // The battle's resource lists are empty until they are built: nothing to download first.
  engine::Debug::Log(isMultiSuspendMode ? "Multi Suspend Return Start" : "Multi Return Start");
  if (isMultiSuspendMode) {
    engine::WaitForSecondsRealtime pause{5.0f};
    co_yield pause;
  }
  RegistMultiDataManager();
  auto outcome = std::make_shared<InGameMultiRejoin::Outcome>();
  {
    engine::Steps connect = InGameMultiRejoin::ConnectEnumerator(outcome);
    co_yield connect;
  }
  switch (static_cast<ServerCommand>(outcome->Cmd)) {
    case ServerCommand::PlayerLoading: Move(kMultiLoadingScreen); co_return;
    case ServerCommand::PlayerNeedLoading: Move(kInGameScreen, returnType); co_return;
    case ServerCommand::IngamePlayerDataNotFound:
      engine::Debug::Log("Multi Player Data NotFound");
      WebSocketManager::Instance()->ManualCloseSession();
      InGameSnapshotStore::Delete();
      Move(kMyPageScreen);
      co_return;
    default: break;
  }
  engine::Debug::Log("Multi Quest Ended");
  WebSocketManager::Instance()->ManualCloseSession();
  ReturnType next = ReturnType::None;
  std::optional<MultiQuestPlayingInfo> nextInfo;
  {
    engine::Steps check = QuestResumeManager::CheckMultiPlayingEnumerator(
        [&next, &nextInfo](ReturnType t, const std::optional<ResponseMultiquestPlayingnew>& answer) {
          next = t;
          if (answer) nextInfo = answer->CreateMultiQuestPlayingInfo();
        },
        true);
    co_yield check;
  }
  engine::Steps flow = QuestResumeManager::ReturnFlowEnumerator(next, std::nullopt, nextInfo, isMultiSuspendMode);
  co_yield flow;
}

}  // namespace

void InstallBattleRejoin() { QuestResumeManager::ReturnMultiHook() = ReturnMulti; }

}  // namespace Ludra
