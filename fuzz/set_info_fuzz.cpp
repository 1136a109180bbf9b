// A deciphered envelope decoded as an end point's answer and taken on as the transport takes it:
// its info stored, its update block analysed by the API manager into the player data (twice,
// so that the second block merges into what the first one made). Seeds: ludra-fuzz-seeds'
// envelopes/ (the sample answers and the sample of every update block).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "client/data/user/data_manager.h"
#include "client/net/api/api_manager.h"
#include "client/net/api/api_services.h"
#include "client/net/messages/account_messages.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"

namespace {
engine::TestWorld* world = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  world = new engine::TestWorld(engine::EngineOptions{});
  std::atexit([] { delete world; });  // the world's data folder goes with it
  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  Ludra::DataManager::InstallCoreHooks();
  Ludra::ApiServices::SetSession(Ludra::DataManager::CreateApiSession());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::optional<Ludra::ApiInfo> info;
  std::optional<Ludra::ApiSetInfo> setInfo;
  try {
    auto main = Ludra::ParseResponseMain<Ludra::ResponseManageLogin>(text);
    info = main.Info;
    setInfo = main.SetInfo;
  } catch (const std::exception&) {
    return 0;
  }
  Ludra::DataManager::SetPlayerData(std::nullopt);
  if (info) Ludra::DataManager::SetApiInfo(*info);
  if (setInfo) {
    Ludra::ApiManager* api = Ludra::ApiManager::Instance();
    api->AnalyzeSetInfo(*setInfo);
    api->AnalyzeSetInfo(*setInfo);
    const auto& player = Ludra::DataManager::PlayerData();
    if (player) (void)player->PlayerInfo.IsAssigned();
  }
  return 0;
}
