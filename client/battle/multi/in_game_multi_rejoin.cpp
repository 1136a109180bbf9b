/*
 * Reconnects to the saved room of an interrupted co-op battle and settles what the resume does
 * next. The connection's callbacks append to `Outcome::Received`, and the coroutine checks that
 * list once a frame. Nothing is taken out of the list, so later steps and the caller still find
 * the earlier messages.
 */
#include "client/battle/multi/in_game_multi_rejoin.h"

#include "client/battle/multi/multi_data_manager.h"
#include "engine/log.h"

namespace Ludra {

std::vector<MultiMessagePacket> InGameMultiRejoin::Outcome::IngameResults() const {
  std::vector<MultiMessagePacket> out;
  for (const auto& p : Received)
    if (p.Cmd == static_cast<int32_t>(ServerCommand::IngameResult)) out.push_back(p);
  return out;
}

namespace {

constexpr int32_t kError = static_cast<int32_t>(ServerCommand::Error);

// The first received message whose command is one of `cmds`, or none.
std::optional<MultiMessagePacket> FirstOf(const std::vector<MultiMessagePacket>& list,
                                          std::initializer_list<ServerCommand> cmds) {
  // Arrival order decides, not the order of `cmds`: with `Error` listed before `PlayerLoading`,
  // `Error` is returned.
  for (const auto& p : list)
    for (ServerCommand c : cmds)
      if (p.Cmd == static_cast<int32_t>(c)) return p;
  return std::nullopt;
}

}  // namespace

engine::Steps InGameMultiRejoin::ConnectEnumerator(std::shared_ptr<Outcome> out) {
  auto* manager = WebSocketManager::Instance();
  // The connection may outlive the caller's interest: a weak pointer drops late messages instead
  // of keeping the outcome alive.
  std::weak_ptr<Outcome> weak = out;
  manager->StartInGame(
      nullptr,
      [weak](const MultiMessagePacket& p) {
        if (auto o = weak.lock()) o->Received.push_back(p);
      },
      [weak] {
        // Closed before the rejoin was decided: the same as the server's error message.
        if (auto o = weak.lock())
          o->Received.push_back(MultiMessagePacket::Create(WebSocketServices::PlayerCode()(), MultiDataManager::RoomId(), kError,
                                                           MultiServerCommandParser::ToJson(MultiErrorParam{0, "closed"})));
      });
  std::optional<MultiMessagePacket> deciding;
  for (;;) {
    deciding = FirstOf(out->Received, {ServerCommand::PlayerLoading, ServerCommand::PlayerNeedLoading,
                                       ServerCommand::IngamePlayerDataNotFound, ServerCommand::Error});
    if (deciding) break;
    co_yield engine::NextFrame{};
  }
  out->Cmd = deciding->Cmd;
  // The other deciding commands need no loading report, so the outcome is final here.
  if (out->Cmd != static_cast<int32_t>(ServerCommand::PlayerNeedLoading)) co_return;
  manager->SendCommandToInGame(static_cast<int32_t>(ClientCommand::Loading),
                               MultiServerCommandParser::ToJson(MultiLoadingProgressParam{100}));
  for (;;) {
    // Checked before `Error`, so a loading end and a close seen in the same frame still count as a
    // finished loading.
    if (auto end = FirstOf(out->Received, {ServerCommand::PlayerLoadEnd})) {
      MultiServerCommandParser::ParseServerCommand(*end, [&out](const MultiServerParam& p) {
        if (const auto* r = std::get_if<MultiPlayerLoadEndParam>(&p)) out->IsTwice = r->twiceFlag != 0;
      });
      // Written for false too, which clears the value of an earlier battle.
      MultiDataManager::IsTwice() = out->IsTwice;
      co_return;
    }
    if (FirstOf(out->Received, {ServerCommand::Error})) {
      engine::Debug::LogWarning("Multi rejoin: the connection ended before the loading did");
      // Replaces `PlayerNeedLoading` (13), which the caller would read as ready for the battle.
      out->Cmd = kError;
      co_return;
    }
    co_yield engine::NextFrame{};
  }
}

}  // namespace Ludra
