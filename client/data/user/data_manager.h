#pragma once
// The signed-in player's data and the session values every request needs. The login response
// fills them; every later response's update block is merged into the player data. The account
// identifiers live in the host save (one file per game-server host); the player token is kept
// there only as the platform key store's sealed text.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/app/data_model_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/data/user/player_data_accessor.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/net/api/api_config.h"
#include "client/net/messages/account.records.h"
#include "client/net/messages/envelope.h"
#include "engine/hook.h"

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

// Screen state the API clients read or set. The draw sets the move to the draw performance here,
// before its callback; the gacha screen reads it (the screen itself lives above, in its feature).
struct GachaTransitionState {
  static bool& IsMoveToGachaPerformance();
};
// The server-driven steps of a new player's tutorial; any value below 1000 means it runs.
enum class TutorialStep : int32_t {
  ConsentDialog = 0,
  Adv1 = 100,
  OpeningMovie = 200,
  Adv2 = 300,
  UserNameEntry = 310,
  Battle = 400,
  Adv3 = 500,
  Gacha = 600,
  Adv4 = 700,
  NotGiveNameGoalEffect = 790,
  GoalEffect = 800,
  RetryGacha = 900,
  PartyUpdate = 910,
  CompleteEffect = 990,
  End = 1000,
};

// The one-time help pages, one set per feature.
enum class PersonalTutorialNumber : int32_t {
  UnitUpgrade = 1,
  UnitLimitBreak = 2,
  SkillUpgrade = 3,
  SkillLimitBreak = 4,
  EquipmentUpgrade = 5,
  OverDrive = 6,
  Achievement = 7,
  CharacterFriendlyPoint = 8,
  Merchant = 9,
  Tree = 10,
  SingleQuest = 11,
  MultiQuest = 12,
  GuerrillaQuest = 13,
  Supporter = 14,
  Vip = 15,
  LimitedEvent = 16,
  MyPage = 17,
  Mission = 18,
  Advent = 19,
  KeyQuest = 20,
  Vip170 = 21,
  LimitedTravelEvent = 22,
  TreasureMiningEvent = 23,
  RaidEventTop = 24,
  RaidMyPageTop = 25,
  ExpBoost = 26,
  Mixer = 30,
  MixerMyPage = 31,
  ExpBoostMyPage = 32,
  InvestigationPage = 40,
  GuildPage = 50,
  GuildMission = 51,
};

// What the whole game asks about the tutorial: whether it runs, at which step, whether the terms
// were accepted, and whether a one-time help page is due. Every answer reads the player data the
// server last sent (or the local copy of its step), never a counter of its own.
struct TutorialStateHelper {
  // The help popup's opening, filled by the tutorial area: the number, its page count, whether
  // the count comes from the built-in table, whether the confirm is recorded on the server, and
  // the confirm and destruction callbacks. Until it is filled, an opening only calls `ended`.
  using PersonalTutorialOpen = std::function<void(int32_t tutorialNo, int32_t pageCount, bool fromInnerData, bool recordOnServer,
                                                  std::function<void()> ended, std::function<void()> destroyed)>;
  static engine::Hook<PersonalTutorialOpen>& PersonalTutorialOpener();
  // The help button's choice of pages: one button per entry (the number, its place 0 top,
  // 1 centre, 2 bottom, and the label's localisation key), filled by the tutorial area. Until it
  // is filled an opening is logged and shows nothing.
  struct PersonalTutorialSelectButton {
    int32_t TutorialNo = 0;
    int32_t Arrangement = 0;
    std::string LabelKey;
    bool operator==(const PersonalTutorialSelectButton&) const = default;
  };
  static engine::Hook<void(const std::vector<PersonalTutorialSelectButton>&)>& PersonalTutorialSelectOpener();
  static void OpenPersonalTutorialSelect(const std::vector<PersonalTutorialSelectButton>& buttons);
  // The built-in page counts, in the table's order (number, pages).
  static const std::vector<std::pair<int32_t, int32_t>>& PersonalTutorialPageTable();
  // 0 for a number the table does not hold.
  static int32_t PersonalTutorialPageCount(int32_t tutorialNo);

  // The device is registered (a client id is kept), so the terms were accepted before.
  static bool IsAgreementTermsService();
  static bool IsPlayerInfo();
  // True while the player's info exists and its tutorial step is below 1000.
  static bool IsTutorialPlaying();
  // -1 (logged) without player info.
  static int32_t GetTutorialStep();
  static bool IsTutorialPlayingAndRetryGachaStep();
  static bool IsTutorialPlayingAndPartyUpdateStep();
  // Step below 790; false (logged) without player info.
  static bool IsTutorialGoalEffectBefore();
  // The locally kept copy of the step.
  static bool IsLocalSaveDataTutorialPlaying();
  static bool IsLocalSaveDataTutorialGoalEffectBefore();
  // Marks the local copy finished (1000) and saves: a restored account replaces the device's progress.
  static void LocalSaveDataTutorialPlayingClear();
  static int& PlayingClears();  // how often the record was cleared

  static bool IsPersonalTutorialPlayed(int32_t tutorialNo);
  // False while the tutorial plays; else whether the number has not been seen.
  static bool IsExecutePersonalTutorial(int32_t tutorialNo);
  // The once-only help page: opens (recorded on the server) only when due, else calls `ended` at once.
  static void ExecutePersonalTutorial(int32_t tutorialNo, std::function<void()> ended = nullptr,
                                      std::function<void()> destroyed = nullptr);
  // The help button: always opens, never records.
  static void OpenPersonalTutorial(int32_t tutorialNo, std::function<void()> ended = nullptr);
  static void OpenPersonalTutorial(int32_t tutorialNo, bool fromInnerData, std::function<void()> ended);

  // The tutorial guide's calls (its overlay is the tutorial feature's, whose installer fills the
  // hooks): set the guide up for a step and start it, point it at an object (by name), hide its
  // entry when the player leaves for another screen, go on one step, or go on from an entry.
  // Every call is recorded.
  struct GuideHooks {
    engine::Hook<void(int32_t step)> Init;
    engine::Hook<void()> Start;
    engine::Hook<void(const std::string&)> SetAnimationTarget;
    engine::Hook<void()> OnEvent;
    engine::Hook<void()> OnNext;
    engine::Hook<void(int32_t stepIndex)> OnNextFrom;
  };
  static GuideHooks& Guide();
  static void GuideInit(int32_t step);
  static void GuideStart();
  static void GuideSetAnimationTarget(const std::string& targetName);
  static void GuideEvent();
  static void GuideNext();
  // Shows the entry after `stepIndex`.
  static void GuideNext(int32_t stepIndex);
  static std::vector<std::string>& GuideCalls();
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
  // Stamina and raid AP as they recover with time.
  static StaminaCalculator& ElapsedTimeStamina();
  static RaidApCalculator& ElapsedTimeRaid();
  // Equipment by unique id, as a screen last stored it.
  static std::map<std::string, EquipmentInfo>& EquipInfoUniqueIdDic();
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
