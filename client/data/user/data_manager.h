#pragma once
// The signed-in player's data and the session values every request needs. The login response
// fills them; every later response's update block is merged into the player data. The account
// identifiers live in the host save (one file per game-server host); the player token is kept
// there only as the platform key store's sealed text.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/data_model_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/net/api/api_config.h"
#include "client/protocol/messages/account.records.h"
#include "client/protocol/messages/envelope.h"

namespace Ludra {

class IApiSessionData;

// A text of the player data kept in the host save: reading reads the host save, assigning writes
// it there and saves the host save at once.
class HostSaveText {
 public:
  explicit HostSaveText(std::string HostSaveData::*field) : field_(field) {}
  HostSaveText(const HostSaveText&) = default;
  HostSaveText& operator=(const HostSaveText& other) { return *this = other.Get(); }
  HostSaveText& operator=(const std::string& value);
  std::string Get() const;
  operator std::string() const { return Get(); }
  bool operator==(const std::string& v) const { return Get() == v; }

 private:
  std::string HostSaveData::*field_;
};

// The player's data as the server last reported it.
struct PlayerData {
  HostSaveText PlayerCode{&HostSaveData::PlayerCode};
  HostSaveText ClientId{&HostSaveData::ClientId};
  HostSaveText QuarnID{&HostSaveData::QuarnID};
  HostSaveText PrevQuarnID{&HostSaveData::PrevQuarnID};
  HostSaveText PrevVelkViewerID{&HostSaveData::PrevVelkViewerID};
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
  std::vector<ShopPlayerExpBoostItemInfo> ExpBoostItemList;
  // End of the rookie stamina bonus (server Unix time), none when not running.
  std::optional<int64_t> StaminaBonusEndTimeForRookie;

  // Setters that keep the log save record in step (and save the local save when it changed).
  void SetPlayerInfo(const Ludra::PlayerInfo& info);
  void SetStoneInfo(const Ludra::StoneInfo& info);
  // Applies a response's update block: records with the same key replace held ones in place,
  // new ones are appended, nothing is removed.
  void UpdateBySetInfo(const ApiSetInfo& changed);
  // Remaining seconds of the rookie bonus (recomputed at most once per frame); none when over.
  std::optional<int64_t> StaminaBonusEndTimeSpan();
  bool InStaminaBonusForRookie() { return StaminaBonusEndTimeSpan().has_value(); }
  int32_t GetInvestigationTimesavingItemCount() const;

 private:
  std::optional<int64_t> spanCache_;
  int64_t spanFrame_ = -1;
};

// Owns the one player data accessor of the screens.
struct PlayerManager {
  static PlayerDataAccessor& PlayerModel();
};

// Screen state the API clients read or set.
struct GachaScreenPresenter {
  static bool& IsMoveToGachaPerformance();
};
struct TutorialStateHelper {
  // Clears the locally saved record of a tutorial in progress.
  static void LocalSaveDataTutorialPlayingClear();
  // True while the player's info exists and its tutorial step is below 1000.
  static bool IsTutorialPlaying();
  static int& PlayingClears();  // how often the record was cleared
  // The one-time help page of a feature (shown once, not during the tutorial) and the help
  // button's page (every time). Until the help pages exist both are recorded and end at once.
  static void ExecutePersonalTutorial(int32_t number, std::function<void()> ended);
  static void OpenPersonalTutorial(int32_t number, std::function<void()> ended);
  static const std::vector<int32_t>& RequestedPersonalTutorials();  // in call order
};

class DataManager {
 public:
  static constexpr int32_t MaxAttackPoint = 6;
  static constexpr int32_t InvalidRaidId = 0;
  static constexpr int32_t ApOneRecoveryUseStoneCount = 5;

  // The API info of the last stored response (created empty, with Time 0, before any).
  static const Ludra::ApiInfo& ApiInfo();
  // Stores the block, adopts a non-empty one-time token and records the server-time clock pair.
  static void SetApiInfo(const Ludra::ApiInfo& info);
  static const std::string& OnetimeToken();
  // None before the first login response.
  static const std::optional<Ludra::PlayerData>& PlayerData();
  static void SetPlayerData(std::optional<Ludra::PlayerData> data);
  // The player data, created on first use.
  static Ludra::PlayerData& MutablePlayerData();
  // The push device token the platform handed over (may be empty).
  static std::string& PushDeviceToken();

  // The account token, opened from the host save (empty when none or unreadable), or the one
  // of this run that the key store could not seal.
  static std::string PlayerToken();
  // Seals the token with the key store into the host save and saves it at once. When sealing
  // fails the failure is logged with its code and the token is kept for this run only.
  static void SetPlayerToken(const std::string& token);
  static const std::string& ParameterSalt();
  static void SetParameterSalt(const std::string& salt);
  static const std::string& PersonalKey();
  static void SetPersonalKey(const std::string& key);
  static const std::optional<std::string>& ClientMasterTag();
  static void SetClientMasterTag(const std::optional<std::string>& tag);
  static const std::optional<std::string>& ClientResourceTag();
  static void SetClientResourceTag(const std::optional<std::string>& tag);
  static Ludra::ServerData& ServerData();
  // Forward to the player data; setting QuarnID first keeps the current one as PrevQuarnID.
  static std::string QuarnID();
  static void SetQuarnID(const std::string& id);

  // Every live data-model manager, in the order they registered.
  static std::vector<IDataModelManager*>& DataModelManagers();
  // Destroys them from the last to the first, then empties the list.
  static void ClearDataModelManagers();

  // Copies the player's name and stones into the log save record when they differ.
  static void SyncLogSaveData();

  // Points the server time, the logger's account block and the master database's installed tag
  // at this data. Call once at start-up.
  static void InstallCoreHooks();
  // Points the master tables' player reads (reward models, rookie bonus, opened story, main
  // episode progress) at this data; part of InstallCoreHooks. Every engine run resets them.
  static void InstallMasterTableHooks();
  // The transport's session over this data (tokens, keys, tags, update blocks).
  static std::shared_ptr<IApiSessionData> CreateApiSession();
};

}  // namespace Ludra
