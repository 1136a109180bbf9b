// Bytes as a guild chat push: through the payload parser into the chat client's store (ordering,
// replacement, deletions, members, stamps, the self-kick check), then the store read back as the
// chat screens read it. Seeds: ludra-fuzz-seeds' chat/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "client/features/guild/chat/guild_chat_manager.h"
#include "engine/test_world.h"

namespace {
engine::TestWorld* guildChatFuzzWorld = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  guildChatFuzzWorld = new engine::TestWorld(engine::EngineOptions{});
  std::atexit([] { delete guildChatFuzzWorld; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Ludra::GuildChatManager* chat = Ludra::GuildChatManager::SharedInstance();
  chat->ReceivePush(std::string(reinterpret_cast<const char*>(data), size));
  for (Ludra::ChatMessage m : chat->GetNewestMessages(5)) {
    (void)m.Comment();
    (void)m.DayTextForChack();
    (void)m.isMyPost();
  }
  chat->DeleteMessageData();
  (void)chat->IsUnreadMessage();
  chat->Close();  // clears the tables, so that inputs do not pile up
  return 0;
}
