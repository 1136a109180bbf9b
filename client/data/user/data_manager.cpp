#include "client/data/user/data_manager.h"

#include "client/core/log/logger_manager.h"
#include "client/core/native/server_time_utility.h"
#include "engine/engine.h"

namespace Ludra {
namespace {

Ludra::ApiInfo EmptyApiInfo() {
  Ludra::ApiInfo info;
  info.Time = 0;
  return info;
}

struct State {
  Ludra::ApiInfo apiInfo = EmptyApiInfo();
  std::string onetimeToken;
  std::optional<Ludra::PlayerData> playerData;
  LudraLocalSaveManager::Data localData;
  LudraLocalHostSaveManager::Data hostData;
};
State& S() {
  static State s;
  return s;
}
const bool kReset = [] {
  engine::Engine::AddRunResetHook([] { S() = State{}; });
  return true;
}();

}  // namespace

const ApiInfo& DataManager::ApiInfo() { return S().apiInfo; }

void DataManager::SetApiInfo(const Ludra::ApiInfo& info) {
  (void)kReset;
  S().apiInfo = info;
  if (info.OnetimeToken) S().onetimeToken = *info.OnetimeToken;
  ServerTimeUtility::UpdateLocalTime();
}

const std::string& DataManager::OnetimeToken() { return S().onetimeToken; }
const std::optional<PlayerData>& DataManager::PlayerData() { return S().playerData; }
void DataManager::SetPlayerData(std::optional<Ludra::PlayerData> data) { S().playerData = std::move(data); }

LudraLocalSaveManager::Data& LudraLocalSaveManager::LocalData() { return S().localData; }
LudraLocalHostSaveManager::Data& LudraLocalHostSaveManager::LocalData() { return S().hostData; }

void DataManager::InstallCoreHooks() {
  ServerTimeUtility::SetApiInfoTimeSource([] { return S().apiInfo.Time; });
  LudraLoggerManager::SetAccountInfoSource([](bool isLocalSaveData) {
    LoggerAccountInfo info;
    if (isLocalSaveData) {
      const auto& log = LudraLocalSaveManager::LocalData().LogSaveData;
      info.PlayerName = log.PlayerName;
      info.PaidStone = log.PaidStoneCount;
      info.FreeStone = log.FreeStoneCount;
      info.PlayerCode = LudraLocalHostSaveManager::LocalData().HostSaveData.PlayerCode;
    } else if (const auto& p = S().playerData) {
      info.PlayerName = p->PlayerInfo.PlayerName.value_or("");
      info.PlayerCode = p->PlayerCode;
      info.PaidStone = p->StoneInfo.Paid;
      info.FreeStone = p->StoneInfo.Free;
    }
    return info;
  });
}

}  // namespace Ludra
