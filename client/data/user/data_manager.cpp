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
  std::string pushDeviceToken;
  Ludra::PlayerModel playerModel;
  int32_t extraTopTime = -1;
  bool moveToGachaPerformance = false;
  int tutorialPlayingClears = 0;
  int saves = 0, hostReloads = 0, hostDeletes = 0;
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
void LudraLocalSaveManager::SaveLocalData() { ++S().saves; }
int LudraLocalSaveManager::SaveCount() { return S().saves; }
LudraLocalHostSaveManager::Data& LudraLocalHostSaveManager::LocalData() { return S().hostData; }
void LudraLocalHostSaveManager::ReloadSaveData() { ++S().hostReloads; }
void LudraLocalHostSaveManager::DeleteSaveData() {
  ++S().hostDeletes;
  S().hostData = {};
}
int LudraLocalHostSaveManager::ReloadCount() { return S().hostReloads; }
int LudraLocalHostSaveManager::DeleteCount() { return S().hostDeletes; }

Ludra::PlayerData& DataManager::MutablePlayerData() {
  if (!S().playerData) S().playerData.emplace();
  return *S().playerData;
}
std::string& DataManager::PushDeviceToken() { return S().pushDeviceToken; }
Ludra::PlayerModel& PlayerManager::PlayerModel() { return S().playerModel; }

std::vector<RaidEventEpisodeInfoModel> PlayerDataAccessor::GetRaidEventEpisodeInfoModelList() {
  std::vector<RaidEventEpisodeInfoModel> models;
  if (const auto& p = S().playerData)
    for (const auto& e : p->MainEpisodeList) models.push_back({e.MainEpisodeId});
  return models;
}

int32_t& QuestStageStorageModel::ExtraTopTime() { return S().extraTopTime; }
bool& GachaScreenPresenter::IsMoveToGachaPerformance() { return S().moveToGachaPerformance; }
void TutorialStateHelper::LocalSaveDataTutorialPlayingClear() { ++S().tutorialPlayingClears; }
bool TutorialStateHelper::IsTutorialPlaying() {
  const auto& p = S().playerData;
  return p && p->PlayerInfo.IsAssigned() && p->PlayerInfo.TutorialStep < 1000;
}
int& TutorialStateHelper::PlayingClears() { return S().tutorialPlayingClears; }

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
