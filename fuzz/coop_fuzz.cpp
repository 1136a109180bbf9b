// Bytes as a co-op socket frame: unscrambled, read as a packet, its parameter parsed by the
// server command parser and, for a partner's command, turned into a battle command the way the
// co-op battle does (refused when the message names no known command); the same packet then goes
// through the room session's handling with two players seated (joins, leaves, flags), and twice
// through the guest's loop of a room screen made from its template (kept, then applied in
// arrival order: plates, stamps, the start, the abandon). Seeds: ludra-fuzz-seeds' coop/ (a
// scrambled packet of every command that carries a record).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/rules/battle_result.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/features/coop/multi_room_screen.h"
#include "client/battle/multi/multi_server_command_parser.h"
#include "client/net/websocket/web_socket.h"
#include "client/screens/screen_name.h"
#include "client/screens/common/popup/simple_popups.h"
#include "engine/game_object.h"
#include "engine/json.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "fuzz/battle_fixture.h"
#include "sdk/keystore/keystore.h"

namespace {

using namespace Ludra;

engine::TestWorld* world = nullptr;
std::shared_ptr<PlayerBattleDataModel> actor, partner;
engine::Ref<MultiRoomScreenPresenter> guestRoom;

// A guest's room screen from its template, made again when an input (an abandon, a start) has
// moved it on.
MultiRoomScreenPresenter* CoopFuzzGuestRoom() {
  if (guestRoom && !guestRoom->HasMoved()) return guestRoom.get();
  if (guestRoom) engine::Object::DestroyImmediate(guestRoom->gameObject());
  engine::GameObject* made =
      engine::Instantiate(engine::Resources::LoadTemplate(std::string(ScreenNameText(ScreenName::MultiRoomScreen))));
  guestRoom.Reset(made ? made->GetComponent<MultiRoomScreenPresenter>() : nullptr);
  return guestRoom.get();
}

void TakePartnerCommand(const MultiPlayerCommandParam& record) {
  IngameCmdPlayerParam param;
  try {
    engine::json::FromValue(engine::json::Parse(record.commandParam), param);
  } catch (const std::exception&) {
    return;
  }
  if (!InGameCommandData::IsKnownCommandMessage(param)) return;
  // As the battle finds them: the acting unit by its id (none: dropped), the target when named.
  auto find = [](const std::string& id) -> std::shared_ptr<PlayerBattleDataModel> {
    for (const auto& u : {actor, partner})
      if (u->UniqueUnitId() == id) return u;
    return nullptr;
  };
  auto unit = find(param.UniqueId);
  if (!unit) return;
  UnitPtr target = param.TargetUniqueId ? find(*param.TargetUniqueId) : nullptr;
  InGameCommandData command(unit, target, param);
  (void)command.CommandName();
  (void)command.Mp();
  (void)command.TargetType();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  world = new engine::TestWorld(engine::EngineOptions{});
  std::atexit([] {
    guestRoom.Reset(nullptr);
    actor.reset();
    partner.reset();
    delete world;
  });
  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  fuzzing::WriteExampleMaster();
  Popups::RegisterCommonPopupTemplates();
  RegisterMultiRoomScreenTemplate();
  QuestStageStorageModel::Instance().SetIsMulti(true);
  QuestStageStorageModel::Instance().SetMultiPlayerType(MultiPlayerType::Guest);
  actor = fuzzing::ExamplePlayer(101, 4000, 120, true);
  partner = fuzzing::ExamplePlayer(102, 5200, 95, false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> frame(data, data + size);
  MultiMessagePacket packet;
  try {
    packet = MultiMessagePacket::ParseBinaryMessage(WebSocketScrambler::Unscramble(frame));
  } catch (const engine::json::JsonError&) {
    return 0;
  }
  MultiServerCommandParser::ParseServerCommand(packet, [](const MultiServerParam& p) {
    if (const auto* command = std::get_if<MultiPlayerCommandParam>(&p)) TakePartnerCommand(*command);
  });
  MultiDataManager* room = MultiDataManager::Instance();
  room->ResetRoomState();
  for (int32_t seat : {0, 1}) {
    MultiPlayerJoinParam seated;
    seated.indexNo = seat;
    room->AddPlayer(seated);
  }
  room->MessageProcess(&packet);
  if (MultiRoomScreenPresenter* guest = CoopFuzzGuestRoom()) {
    guest->CatchPacket(&packet);
    guest->CatchPacket(&packet);
    guest->ApplyCaughtPackets();
  }
  world->Tick();
  return 0;
}
