/*
 * Plays one co-op turn through to the win without input, by alternating a message to the room with
 * a wait for the room's answer. The answers are looked up in the packet list of `multi`, which
 * something else has to fill while the coroutine runs. `model` and `multi` are held by reference,
 * so both must live until it ends.
 */
#include "client/battle/multi/in_game_multi_result_immediate.h"

#include "engine/json.h"

namespace Ludra {

engine::Steps InGameMultiResultImmediate::WaitOrderedServerCommand(InGameMultiModel& multi, ServerCommand cmd,
                                                                   std::function<void(const MultiMessagePacket&)> found) {
  for (;;) {
    // A packet that is already listed ends the wait without a frame passing. `found` receives a
    // reference into the list, so it must copy what it wants to keep.
    if (int32_t i = multi.FindLast(static_cast<int32_t>(cmd)); i >= 0) {
      if (found) found(multi.MessagePacketList[static_cast<size_t>(i)]);
      co_return;
    }
    co_yield engine::NextFrame{};
  }
}

engine::Steps InGameMultiResultImmediate::MoveMultiResultImmediateEnumerator(InGameProgressBasePresenter* presenter,
                                                                             InGameBattleModel& model, InGameMultiModel& multi,
                                                                             std::shared_ptr<InGameHudPresenters> hud) {
  // Sends one message for each unit this player controls; a party of two with one partner unit
  // gives a single message. The two commands wrap the same JSON in different parameter types.
  auto sendMine = [&model](ClientCommand command) {
    for (const auto& u : *model.Party) {
      if (!u->IsMyControlUnit) continue;
      std::string json = InGameMultiBattle::CommandParamJson(InGameCommandData(u));
      InGameMultiBattle::Send(command, command == ClientCommand::IngameCmd
                                           ? MultiServerCommandParser::ToJson(MultiCommandMessage{json})
                                           : MultiServerCommandParser::ToJson(MultiCommandMessageParam{json}));
    }
  };
  InGameMultiBattle::Send(model.CurrentTurn == 1 ? ClientCommand::ReadyToPlay : ClientCommand::IngameReadytonext);
  MultiMessagePacket startedPacket;
  engine::Steps started = WaitOrderedServerCommand(multi, ServerCommand::IngameCmdStarted,
                                                   [&startedPacket](const MultiMessagePacket& p) { startedPacket = p; });
  co_yield started;
  // Created only now because `startedPacket` stays empty until the wait above has finished.
  engine::Steps apply = InGameMultiBattle::ApplyCommandStartedEnumerator(model, multi, hud, startedPacket);
  co_yield apply;
  sendMine(ClientCommand::IngameCmd);
  engine::Steps timeout = WaitOrderedServerCommand(multi, ServerCommand::IngameCmdTimeout, nullptr);
  co_yield timeout;
  sendMine(ClientCommand::IngameExtraCmd);
  engine::Steps request = WaitOrderedServerCommand(multi, ServerCommand::IngameResultRequest, nullptr);
  co_yield request;
  // The report's values as they stand now (the last wave need not be reached), kept with the
  // resume record so that a resume can still report the end.
  InGameJudgeData judge = InGameMultiBattle::CreateDebugBattleInfo(model);
  // Must come before the snapshot is read, since the report sent to the room is that snapshot's
  // `ReturnData`.
  InGameMultiBattle::UpdateReturnSaveData(model, &judge);
  auto saved = InGameSnapshotStore::Current().value_or(InGameSnapshot{});
  InGameMultiBattle::Send(ClientCommand::IngameMyresult,
                          MultiServerCommandParser::ToJson(MultiResultParam{engine::json::ToJson(saved.ReturnData)}));
  engine::Steps result = WaitOrderedServerCommand(multi, ServerCommand::IngameResult, nullptr);
  co_yield result;
  InGameMultiBattle::Send(ClientCommand::IngameWin);
  engine::Steps win = WaitOrderedServerCommand(multi, ServerCommand::IngamePlayerWin, nullptr);
  co_yield win;
  // Follows the last wait, as the awaited packets arrive over this connection. The close may still
  // be completing when the progress changes.
  WebSocketManager::Instance()->ManualCloseSession();
  presenter->BaseModel().SetProgress(Progress::StageClearDirection);
}

}  // namespace Ludra
