/*
 * Turns co-op messages queued in the shared multi model into stamps and notices on the battle
 * screen, and starts the resume flow when the socket closes. A polling coroutine scans the packet
 * list once per frame and hands each recognised command to its own coroutine, which removes the
 * packet when done. Stamp taps travel the other way, as a command to the server. Initialize hooks
 * up the listeners, and the destructor clears the one held by the shared model.
 */
#include "client/battle/multi/in_game_multi_presenter.h"

#include "client/battle/sequence/quest_resume_manager.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

namespace {
constexpr int32_t Cmd(ServerCommand c) { return static_cast<int32_t>(c); }

// Packets have no identity beyond these four fields, so two with equal fields are interchangeable.
bool SamePacket(const MultiMessagePacket& a, const MultiMessagePacket& b) {
  return a.Cmd == b.Cmd && a.Param == b.Param && a.PlayerCode == b.PlayerCode && a.RoomId == b.RoomId;
}
}  // namespace

InGameMultiPresenter::InGameMultiPresenter(InGameProgressBasePresenter* host, std::shared_ptr<InGameBattleModel> model,
                                           std::shared_ptr<InGameMultiModel> multi, InGameSeams seams)
    : host_(host), model_(std::move(model)), multi_(std::move(multi)), seams_(std::move(seams)) {}

InGameMultiPresenter::~InGameMultiPresenter() {
  // The model is shared and may outlive this presenter, while the listener captures this.
  if (multi_) multi_->OnSocketClosedListener = nullptr;
}

void InGameMultiPresenter::Initialize() {
  if (auto& stamps = seams_.StampPresenter) {
    stamps->Initialize();
    stamps->OnClickStampListener = [this](int32_t id) { OnClickStamp(id); };
  }
  if (auto& detail = seams_.UnitDetailPresenter) detail->Initialize();
  multi_->OnSocketClosedListener = [this] {
    if (auto* host = host_.get()) host->StartCoroutine(OnSocketClosedEnumerator());
  };
}

// Erases at most one match, searching from the back: with equal packets at indexes 1 and 3, index
// 3 goes and index 1 stays for its own handling.
void InGameMultiPresenter::RemovePacket(const MultiMessagePacket& packet) {
  auto& list = multi_->MessagePacketList;
  for (size_t i = list.size(); i-- > 0;)
    if (SamePacket(list[i], packet)) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// The result points into RoomPlayerInfoList, so use it before that list changes. A player without
// a code matches only an empty playerCode.
const RoomPlayerInfo* InGameMultiPresenter::FindRoomPlayer(const std::string& playerCode) const {
  for (const auto& p : multi_->RoomPlayerInfoList)
    if (p.PlayerCode.value_or("") == playerCode) return &p;
  return nullptr;
}

// Runs without an end of its own. Packets with other commands stay in the list untouched.
engine::Steps InGameMultiPresenter::PacketCheckEnumerator() {
  auto& list = multi_->MessagePacketList;
  for (;;) {
    for (size_t i = list.size(); i-- > 0;) {
      // Handlers erase from this same list, so the index is checked again before each read.
      if (i >= list.size()) continue;
      const int32_t cmd = list[i].Cmd;
      if (cmd == Cmd(ServerCommand::IngameIcon))
        host_.get()->StartCoroutine(InGameIconEnumerator(list[i]));
      else if (cmd == Cmd(ServerCommand::IngamePlayerRetrieve))
        host_.get()->StartCoroutine(PlayerRetrieveEnumerator(list[i]));
    }
    co_yield engine::NextFrame{};
  }
}

// Takes the packet by value, so it stays usable after its list entry is erased.
engine::Steps InGameMultiPresenter::InGameIconEnumerator(MultiMessagePacket packet) {
  std::optional<MultiIngameIconParam> param = InGameMultiBattle::Parse<MultiIngameIconParam>(packet);
  // Whose stamp it is must be known to place it; a stamp that names nobody is dropped.
  UnitPtr leader;
  if (param && FindRoomPlayer(param->playerCode))
    for (const auto& u : *model_->Party)
      if (u->PlayerCode == param->playerCode && u->IsLeaderUnit) {
        leader = u;
        break;
      }
  if (!param || !leader || !seams_.StampPresenter) {
    engine::Debug::LogWarning("InGameIconEnumerator: a stamp without its player's leader is dropped");
    // Dropped packets must leave the list too, or the next scan would pick them up again.
    RemovePacket(packet);
    co_return;
  }
  // Each indexNo holds one stamp: a second packet with indexNo 2 destroys the first stamp before
  // its replacement is stored.
  if (auto it = _stampDic.find(param->indexNo); it != _stampDic.end()) {
    if (it->second) it->second->Destroy();
    _stampDic.erase(it);
  }
  auto stamp = seams_.StampPresenter->CreateStamp(leader, param->iconNo, nullptr);
  _stampDic[param->indexNo] = stamp;
  RemovePacket(packet);
  co_return;
}

engine::Steps InGameMultiPresenter::PlayerRetrieveEnumerator(MultiMessagePacket packet) {
  std::optional<MultiIngamePlayerRetrieveParam> param = InGameMultiBattle::Parse<MultiIngamePlayerRetrieveParam>(packet);
  const RoomPlayerInfo* leaved = param ? FindRoomPlayer(param->playerCode) : nullptr;
  const RoomPlayerInfo* received = param ? FindRoomPlayer(param->priorityPlayerCode) : nullptr;
  if (seams_.NotificationPresenter) {
    // The notice needs both names, the player who left and the one given priority; if either
    // lookup fails, only a warning is logged and the packet is still removed.
    if (leaved && received)
      seams_.NotificationPresenter->Model().AddNotifyMessage(
          InGameNotificationModel::CreateLeavedMessage(leaved->PlayerName.value_or(""), received->PlayerName.value_or("")));
    else
      engine::Debug::LogWarning("PlayerRetrieveEnumerator: the players named are not in the room");
  }
  RemovePacket(packet);
  co_return;
}

// Only sends the choice; stamps are created here solely from incoming IngameIcon packets.
void InGameMultiPresenter::OnClickStamp(int32_t id) {
  MultiBattleStampParam param;
  param.iconNo = id;
  InGameMultiBattle::Send(ClientCommand::IngameIcon, MultiServerCommandParser::ToJson(param));
}

// Stamps are hidden first, then the HUD fade is played, and the resume check starts last; an
// absent presenter just skips its step.
engine::Steps InGameMultiPresenter::OnSocketClosedEnumerator() {
  engine::Debug::LogWarning("InGame socket closed: the co-op resume check starts");
  if (seams_.StampPresenter) {
    engine::Steps hide = seams_.StampPresenter->HideEnumerator(0.2f);
    co_yield hide;
  }
  if (seams_.Hud) {
    engine::Steps fade = seams_.Hud->PlayEnumerator("FaderOut");
    co_yield fade;
  }
  if (auto* host = host_.get()) host->StartCoroutine(QuestResumeManager::ReturnEnumerator(true, false));
}

}  // namespace Ludra
