#pragma once
// The least of the player's data and the local saves that the framework core reads: the API
// info of the last response (its server time), the player data of the last login, the
// locally saved log data and the host account's save. A stand-in that the user-data layer
// replaces with the full data manager and save managers.
#include <cstdint>
#include <optional>
#include <string>

#include <vector>

#include "client/protocol/messages/account.records.h"
#include "client/protocol/messages/envelope.h"
#include "engine/records.h"

namespace Ludra {

// The player's data as the login response gives it; each list or record is replaced whole.
struct PlayerData {
  std::string PlayerCode;
  std::string ClientId;
  Ludra::PlayerInfo PlayerInfo;
  Ludra::StoneInfo StoneInfo;
  std::vector<CharacterInfo> CharacterList;
  std::vector<MainEpisodeInfo> MainEpisodeList;
  std::vector<EquipmentInfo> EquipmentList;
  std::vector<PartyInfo> PartyList;
  std::vector<UnitLimitBreakCrystalInfo> UnitLimitBreakCrystalList;
  std::vector<UnitLimitBreakMaterialInfo> UnitLimitBreakMaterialList;
  std::vector<UnitInfo> UnitList;
  std::vector<UnitSkillLimitBreakMaterialInfo> UnitSkillLimitBreakMaterialList;
  std::vector<UnitSkillUpgradeMaterialInfo> UnitSkillUpgradeMaterialList;
  std::vector<UnitUpgradeMaterialInfo> UnitUpgradeMaterialList;
  std::vector<AchievementInfo> AchievementList;
  std::vector<GachaTicketInfo> GachaTicketList;
  std::vector<StaminaItemInfo> StaminaItemList;
  std::vector<RotationEventEpisodeInfo> RotationEventEpisodeList;
  std::vector<LimitedEventEpisodeInfo> LimitedEventEpisodeInfoList;
  std::vector<CharacterEpisodeInfo> CharacterEpisodeList;
  Ludra::VipInfo VipInfo;
  std::vector<int32_t> TutorialList;
  std::vector<UnitEpisodeInfo> UnitEpisodeList;
  std::vector<Medal> MedalList;
  Ludra::GameSettingPushNoticeInfo PushNotice;
  std::vector<KeyEpisodeInfo> KeyEpisodeList;
  std::vector<Unlockkeyitem> UnlockKeyItemList;
  std::vector<AdventEpisodeInfo> AdventEpisodeInfoList;
  Ludra::VipTrialInfo VipTrialInfo;
  std::vector<GachaEventTicketInfo> EventGachaTicketList;
  std::vector<InvestigationTimesavingItem> InvestigationTimesavingItemList;
  std::vector<ExchangeTicketInfo> ExchangeTicketList;
  ENGINE_RECORD(PlayerData, PlayerCode, ClientId, PlayerInfo, StoneInfo, CharacterList, MainEpisodeList, EquipmentList,
                PartyList, UnitLimitBreakCrystalList, UnitLimitBreakMaterialList, UnitList,
                UnitSkillLimitBreakMaterialList, UnitSkillUpgradeMaterialList, UnitUpgradeMaterialList,
                AchievementList, GachaTicketList, StaminaItemList, RotationEventEpisodeList,
                LimitedEventEpisodeInfoList, CharacterEpisodeList, VipInfo, TutorialList, UnitEpisodeList, MedalList,
                PushNotice, KeyEpisodeList, UnlockKeyItemList, AdventEpisodeInfoList, VipTrialInfo,
                EventGachaTicketList, InvestigationTimesavingItemList, ExchangeTicketList)
};

// The player's data accessor of the screens.
struct PlayerModel {
  bool HasExpBoost = false;
};
struct PlayerManager {
  static Ludra::PlayerModel& PlayerModel();
};

// A raid event's view of one main episode record of the player.
struct RaidEventEpisodeInfoModel {
  int32_t EpisodeId = -1;
};
struct PlayerDataAccessor {
  // One model per main episode record of the player, in list order.
  static std::vector<RaidEventEpisodeInfoModel> GetRaidEventEpisodeInfoModelList();
};

// The saved co-op room filter.
struct MultiFilterSaveData {
  bool IsDailyQuestChecked = true, IsTimeQuestChecked = true, IsMarathonQuestChecked = true,
       IsGuerrillaQuestChecked = true, IsReleaseQuestChecked = true;
  bool IsDifficultyBeginnerChecked = true, IsDifficultyIntermediateChecked = true,
       IsDifficultyAdvancedChecked = true, IsDifficultySuperChecked = true, IsDifficultyHellChecked = true,
       IsDifficultyImmortalChecked = true;
};
struct PlayerSaveData {
  std::string LastManageCheckHostName;
  std::string CurrentClientMasterTag;
};
struct QuestSelectSaveData {
  int32_t OpenedStoryId = -1;
};

// Screen state the API clients read or set.
struct QuestStageStorageModel {
  static int32_t& ExtraTopTime();
};
struct GachaScreenPresenter {
  static bool& IsMoveToGachaPerformance();
};
struct TutorialStateHelper {
  // Clears the locally saved record of a tutorial in progress.
  static void LocalSaveDataTutorialPlayingClear();
  // True while the player's info exists and its tutorial step is below 1000.
  static bool IsTutorialPlaying();
  static int& PlayingClears();  // how often the record was cleared
};

struct LogSaveData {
  std::string PlayerName;
  int32_t PaidStoneCount = 0;
  int32_t FreeStoneCount = 0;
  ENGINE_RECORD(LogSaveData, PlayerName, PaidStoneCount, FreeStoneCount)
};
struct HostSaveData {
  std::string PlayerCode;
  ENGINE_RECORD(HostSaveData, PlayerCode)
};

class DataManager {
 public:
  // The API info of the last stored response (created empty, with Time 0, before any).
  static const Ludra::ApiInfo& ApiInfo();
  // Stores the block, adopts its one-time token and records the server-time clock pair.
  static void SetApiInfo(const Ludra::ApiInfo& info);
  static const std::string& OnetimeToken();
  // None before the first login response.
  static const std::optional<Ludra::PlayerData>& PlayerData();
  static void SetPlayerData(std::optional<Ludra::PlayerData> data);
  // The player data, created on first use.
  static Ludra::PlayerData& MutablePlayerData();
  // The push device token the platform handed over (may be empty).
  static std::string& PushDeviceToken();

  // Points the server time and the logger's account block at this data. Call once at start-up.
  static void InstallCoreHooks();
};

struct LudraLocalSaveManager {
  struct Data {
    Ludra::LogSaveData LogSaveData;
    Ludra::PlayerSaveData PlayerSaveData;
    Ludra::QuestSelectSaveData QuestSelectSaveData;
    Ludra::MultiFilterSaveData MultiFilterSaveData;
  };
  static Data& LocalData();
  static void SaveLocalData();
  static int SaveCount();
};

// The per-host save. This stand-in keeps it in memory only: the player token reaches a file
// only through the user-data layer, which enciphers it and writes it owner-only.
struct LudraLocalHostSaveManager {
  struct Data {
    Ludra::HostSaveData HostSaveData;
  };
  static Data& LocalData();
  static void ReloadSaveData();
  static void DeleteSaveData();
  static int ReloadCount();
  static int DeleteCount();
};

}  // namespace Ludra
