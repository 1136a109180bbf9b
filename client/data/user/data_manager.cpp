/*
 * Keeps the player's session and account state in one shared object and feeds it to the network
 * layer, the logger and the master data code. Responses enter through the session adapter: the API
 * info moves the server clock, and changed records are merged into the player data. Player name
 * and stone counts are copied on into the log save, while the player token goes to the host save
 * only in sealed form. Other modules pull values through hooks, which read the shared object at
 * each call and so follow later updates once they are installed.
 */
#include "client/data/user/data_manager.h"

#include <map>
#include <utility>

#include "client/core/log/logger_manager.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/user/item_models.h"
#include "client/net/api/api_services.h"
#include "client/net/messages/shared_record_services.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

// Time starts at 0 because the server clock's time source reads it, possibly before the first
// response has been stored.
Ludra::ApiInfo EmptyApiInfo() {
  Ludra::ApiInfo info;
  info.Time = 0;
  return info;
}

// Everything the static accessors below hand out by reference lives here, so such a reference is
// only good while its member is not reset or replaced. The optional members separate "not received
// yet" from an empty value.
struct State {
  Ludra::ApiInfo apiInfo = EmptyApiInfo();
  std::string onetimeToken, parameterSalt, personalKey, pushDeviceToken;
  std::optional<std::string> clientMasterTag, clientResourceTag;
  std::optional<Ludra::ServerData> serverData;
  std::optional<Ludra::PlayerData> playerData;
  PlayerDataAccessor playerModel;
  StaminaCalculator elapsedTimeStamina;
  RaidApCalculator elapsedTimeRaid;
  std::map<std::string, EquipmentInfo> equipInfoUniqueIdDic;
  QuestStageStorageModel questStage;
  bool moveToGachaPerformance = false;
  int tutorialPlayingClears = 0;
  // Limits the open failure to one log line, since the token may be read often. Storing a token
  // successfully clears it, so a new token that fails is logged again.
  bool tokenOpenFailureLogged = false;
  // A token the key store could not seal, kept in memory for this run only, with the host save
  // file it belongs to (another host's file never answers with it).
  std::optional<std::pair<std::string, std::string>> unsealedToken;
};
// Function-local, so the state is built on first use and callers need no set-up step before it.
State& S() {
  static engine::RunResetValue<State> s;
  return *s;
}

// Records with the same key replace held ones in place; new ones are appended.
template <class T>
void MergeList(std::vector<T>& held, const std::optional<std::vector<T>>& changed) {
  // An absent list means no change, and an empty one changes nothing either: merging can't remove
  // a held record.
  if (!changed) return;
  for (const T& c : *changed) {
    // The search also covers records appended in this same call, so when a key comes twice the
    // later record wins. Held keys 1, 2 merged with 2, 3 give 1, 2 (new content), 3, with the held
    // order kept.
    auto it = std::find_if(held.begin(), held.end(), [&](const T& h) { return h.HasSameKey(c); });
    if (it != held.end())
      *it = c;
    else
      held.push_back(c);
  }
}

// The transport's session over the data manager.
class DataManagerSession : public ApiSessionData {
 public:
  // The session stores nothing itself. Each call goes to the shared state, so a new session sees
  // the tokens and keys set through an earlier one.
  std::string PlayerToken() const override { return DataManager::PlayerToken(); }
  std::string OnetimeToken() const override { return DataManager::OnetimeToken(); }
  std::string ParameterSalt() const override { return DataManager::ParameterSalt(); }
  std::string PersonalKey() const override { return DataManager::PersonalKey(); }
  std::optional<std::string> ClientMasterTag() const override { return DataManager::ClientMasterTag(); }
  std::optional<std::string> ClientResourceTag() const override { return DataManager::ClientResourceTag(); }
  // Goes through the mutable accessor, so even this const read creates empty player data when none
  // is held.
  std::string PlayerCode() const override { return DataManager::MutablePlayerData().PlayerCode; }
  Ludra::ServerData& GetServerData() override { return DataManager::ServerData(); }
  void SetPlayerToken(const std::string& token) override { DataManager::SetPlayerToken(token); }
  void SetParameterSalt(const std::string& salt) override { DataManager::SetParameterSalt(salt); }
  void SetPersonalKey(const std::string& key) override { DataManager::SetPersonalKey(key); }
  void SetPlayerCode(const std::string& code) override { DataManager::MutablePlayerData().PlayerCode = code; }
  void SetClientMasterTag(const std::optional<std::string>& tag) override { DataManager::SetClientMasterTag(tag); }
  void SetClientResourceTag(const std::optional<std::string>& tag) override { DataManager::SetClientResourceTag(tag); }
  void SetApiInfo(const Ludra::ApiInfo& info) override { DataManager::SetApiInfo(info); }
  Ludra::ApiInfo GetApiInfo() const override { return DataManager::ApiInfo(); }
  // Touches the code alone. Replacing the whole info would also lose Time, which the server
  // clock's source reads.
  void ResetApiInfoCode() override { S().apiInfo.Code = -1; }
  void UpdateBySetInfo(const ApiSetInfo& setInfo) override { DataManager::MutablePlayerData().UpdateBySetInfo(setInfo); }
};

}  // namespace

// ---- host-save texts ----

HostSaveText& HostSaveText::operator=(const std::string& value) {
  // Assignment writes through to the host save field chosen by `field_`; an equal value costs no
  // disk write.
  auto& host = LudraLocalHostSaveManager::LocalData().HostSaveData;
  if (host.*field_ != value) {
    host.*field_ = value;
    // The member pointer goes around the save data's own setters, so the flag is raised here by
    // hand, before the save.
    host.SetIsSaveFlag(true);
    LudraLocalHostSaveManager::SaveLocalData();
  }
  return *this;
}

std::string HostSaveText::Get() const { return LudraLocalHostSaveManager::LocalData().HostSaveData.*field_; }

// ---- player data ----

void PlayerData::SetPlayerInfo(const Ludra::PlayerInfo& info) {
  // The record must be stored before the sync, which reads it back from the data manager's held
  // player data and not from an argument.
  PlayerInfo = info;
  DataManager::SyncLogSaveData();
}

void PlayerData::SetStoneInfo(const Ludra::StoneInfo& info) {
  StoneInfo = info;
  DataManager::SyncLogSaveData();
}

// Applies the changed parts of a response. Parts the response leaves out stay as they are, except
// the rookie stamina time, which is taken from every response.
void PlayerData::UpdateBySetInfo(const ApiSetInfo& c) {
  if (c.PlayerInfo) {
    // The first block before any login takes the response's record whole.
    if (PlayerInfo.IsAssigned())
      PlayerInfo.Set(*c.PlayerInfo);
    else
      PlayerInfo = *c.PlayerInfo;
    auto& save = LudraLocalSaveManager::LocalData().PlayerSaveData;
    // Taken from the merged record rather than from the response, so the saved step matches what
    // is now held in memory.
    save.SetTutorialStep(PlayerInfo.TutorialStep);
    DataManager::SyncLogSaveData();
    // Saved explicitly because the sync before it writes only when the log data's own save flag is
    // up.
    LudraLocalSaveManager::SaveLocalData();
  }
  // Uses the setter, unlike the VIP records after it, because stone counts must also reach the log
  // save.
  if (c.StoneInfo) SetStoneInfo(*c.StoneInfo);
  if (c.VipInfo) VipInfo = *c.VipInfo;
  if (c.VipTrialInfo) VipTrialInfo = *c.VipTrialInfo;
  MergeList(CharacterList, c.CharacterList);
  MergeList(MainEpisodeList, c.MainEpisodeList);
  MergeList(EquipmentList, c.EquipmentList);
  MergeList(PartyList, c.PartyList);
  MergeList(UnitLimitBreakCrystalList, c.UnitLimitBreakCrystalList);
  MergeList(UnitLimitBreakMaterialList, c.UnitLimitBreakMaterialList);
  MergeList(UnitList, c.UnitList);
  MergeList(UnitSkillLimitBreakMaterialList, c.UnitSkillLimitBreakMaterialList);
  MergeList(UnitSkillUpgradeMaterialList, c.UnitSkillUpgradeMaterialList);
  MergeList(UnitUpgradeMaterialList, c.UnitUpgradeMaterialList);
  MergeList(AchievementList, c.AchievementList);
  MergeList(GachaTicketList, c.GachaTicketList);
  MergeList(StaminaItemList, c.StaminaItemList);
  MergeList(RotationEventEpisodeList, c.RotationEventEpisodeList);
  MergeList(LimitedEventEpisodeInfoList, c.LimitedEventEpisodeList);
  MergeList(CharacterEpisodeList, c.CharacterEpisodeList);
  MergeList(UnitEpisodeList, c.UnitEpisodeList);
  MergeList(KeyEpisodeList, c.KeyEpisodeList);
  MergeList(AdventEpisodeInfoList, c.AdventEpisodeList);
  // Plain numbers without a key, so they are merged as a set: held 1, 3 with incoming 3, 4 gives
  // 1, 3, 4.
  if (c.TutorialList)
    for (int32_t n : *c.TutorialList)
      if (std::find(TutorialList.begin(), TutorialList.end(), n) == TutorialList.end()) TutorialList.push_back(n);
  MergeList(MedalList, c.MedalList);
  MergeList(UnlockKeyItemList, c.UnlockKeyItemList);
  MergeList(EventGachaTicketList, c.EventGachaTicketList);
  MergeList(InvestigationTimesavingItemList, c.InvestigationTimesavingItemList);
  MergeList(ExchangeTicketList, c.ExchangeTicketList);
  // Below 1 stands for no bonus, so a response carrying 0 ends a bonus that was still running.
  if (c.TutorialClearStaminaHalfLimitTime < 1)
    StaminaBonusEndTimeForRookie.reset();
  else
    StaminaBonusEndTimeForRookie = c.TutorialClearStaminaHalfLimitTime;
  // Drops the span cached for this frame. Without it, a read later in the same frame would still
  // return the time left under the old end time.
  spanFrame_ = -1;
}

// Seconds left of the rookie stamina bonus, worked out at most once per frame; an empty result is
// cached too. With an end time of 1000, a server time of 940 gives 60, while 1000 or later gives
// no value, so a returned span is above 0.
std::optional<int64_t> PlayerData::StaminaBonusEndTimeSpan() {
  int64_t frame = engine::Time::frameCount();
  if (spanFrame_ == frame) return spanCache_;
  spanFrame_ = frame;
  spanCache_.reset();
  if (StaminaBonusEndTimeForRookie) {
    int64_t rest = *StaminaBonusEndTimeForRookie - static_cast<int64_t>(ServerTimeUtility::GetCurrentUnixTime());
    if (rest > 0) spanCache_ = rest;
  }
  return spanCache_;
}

// Counts only the item with id 1; other ids in the list are ignored, and 0 means none is held.
int32_t PlayerData::GetInvestigationTimesavingItemCount() const {
  for (const auto& i : InvestigationTimesavingItemList)
    if (i.InvestigationTimesavingItemId == 1) return i.Count;
  return 0;
}

// ---- data manager ----

const ApiInfo& DataManager::ApiInfo() { return S().apiInfo; }

StaminaCalculator& DataManager::ElapsedTimeStamina() { return S().elapsedTimeStamina; }
RaidApCalculator& DataManager::ElapsedTimeRaid() { return S().elapsedTimeRaid; }
std::map<std::string, EquipmentInfo>& DataManager::EquipInfoUniqueIdDic() { return S().equipInfoUniqueIdDic; }

// The info is stored first because the clock's time source reads it from the state.
void DataManager::SetApiInfo(const Ludra::ApiInfo& info) {
  S().apiInfo = info;
  // A response without a one-time token, or with an empty one, leaves the previous token in use.
  if (info.OnetimeToken && !info.OnetimeToken->empty()) S().onetimeToken = *info.OnetimeToken;
  ServerTimeUtility::UpdateLocalTime();
}

const std::string& DataManager::OnetimeToken() { return S().onetimeToken; }
const std::optional<PlayerData>& DataManager::PlayerData() { return S().playerData; }
// Replaces the data as a whole instead of merging. Passing no value drops it, and references taken
// from `MutablePlayerData` must not be used after that.
void DataManager::SetPlayerData(std::optional<Ludra::PlayerData> data) { S().playerData = std::move(data); }

// Creates empty data on first use, so a held value doesn't prove that a player record has arrived.
// Code that needs one checks `IsAssigned` on the record, as the hooks below do.
Ludra::PlayerData& DataManager::MutablePlayerData() {
  if (!S().playerData) S().playerData.emplace();
  return *S().playerData;
}
std::string& DataManager::PushDeviceToken() { return S().pushDeviceToken; }

std::string DataManager::PlayerToken() {
  // The in-memory token takes precedence over the saved one, but only while the host save path is
  // the one it was set under. After a switch of host the saved token is used.
  if (const auto& kept = S().unsealedToken; kept && kept->first == LudraLocalHostSaveManager::LocalSaveDataPath())
    return kept->second;
  const std::string& sealed = LudraLocalHostSaveManager::LocalData().HostSaveData.PlayerToken;
  if (sealed.empty()) return "";
  auto opened = SecureKeyStore::Open(sealed);
  // A failure to open looks to the caller like having no token: both return an empty string.
  if (opened.errorCode != 0) {
    if (!S().tokenOpenFailureLogged)
      engine::Debug::LogError("player token could not be opened: code " + std::to_string(opened.errorCode));
    S().tokenOpenFailureLogged = true;
    return "";
  }
  return opened.result;
}

void DataManager::SetPlayerToken(const std::string& token) {
  // Stays empty for an empty token, so setting "" skips the key store and clears the saved token.
  std::string sealed;
  if (!token.empty()) {
    auto r = SecureKeyStore::Seal(token);
    if (r.errorCode != 0) {
      // Never stored in the clear: without the key store the token lives for this run only.
      engine::Debug::LogError("player token could not be sealed: code " + std::to_string(r.errorCode));
      S().unsealedToken.emplace(LudraLocalHostSaveManager::LocalSaveDataPath(), token);
      return;
    }
    sealed = r.result;
  }
  // Must go once a sealed token is to be saved, or `PlayerToken` would keep answering with the
  // older in-memory one.
  S().unsealedToken.reset();
  auto& host = LudraLocalHostSaveManager::LocalData().HostSaveData;
  host.SetPlayerToken(sealed);
  S().tokenOpenFailureLogged = false;
  LudraLocalHostSaveManager::SaveLocalData();
}

const std::string& DataManager::ParameterSalt() { return S().parameterSalt; }
void DataManager::SetParameterSalt(const std::string& salt) { S().parameterSalt = salt; }
const std::string& DataManager::PersonalKey() { return S().personalKey; }
void DataManager::SetPersonalKey(const std::string& key) { S().personalKey = key; }
const std::optional<std::string>& DataManager::ClientMasterTag() { return S().clientMasterTag; }
void DataManager::SetClientMasterTag(const std::optional<std::string>& tag) { S().clientMasterTag = tag; }
const std::optional<std::string>& DataManager::ClientResourceTag() { return S().clientResourceTag; }
void DataManager::SetClientResourceTag(const std::optional<std::string>& tag) { S().clientResourceTag = tag; }

ServerData& DataManager::ServerData() {
  if (!S().serverData) S().serverData.emplace();
  return *S().serverData;
}

std::string DataManager::QuarnID() { return MutablePlayerData().QuarnID; }
void DataManager::SetQuarnID(const std::string& id) {
  auto& p = MutablePlayerData();
  // The old id has to be read before the next line overwrites it: holding "A" and setting "B"
  // leaves "A" as the previous id.
  p.PrevQuarnID = p.QuarnID.Get();
  p.QuarnID = id;
}

// Copies the name and stone counts into the log save, where the logger can find them without
// player data in memory. A missing name or a negative count is skipped, which keeps the last known
// value, and the file is written only if the save flag is up.
void DataManager::SyncLogSaveData() {
  const auto& p = S().playerData;
  if (!p) return;
  auto& log = LudraLocalSaveManager::LocalData().LogSaveData;
  if (p->PlayerInfo.PlayerName) log.SetPlayerName(*p->PlayerInfo.PlayerName);
  if (p->StoneInfo.Paid >= 0) log.SetPaidStoneCount(p->StoneInfo.Paid);
  if (p->StoneInfo.Free >= 0) log.SetFreeStoneCount(p->StoneInfo.Free);
  if (log.IsSaveFlag()) LudraLocalSaveManager::SaveLocalData();
}

PlayerDataAccessor& PlayerManager::PlayerModel() { return S().playerModel; }

// One list for every data-model manager, whichever base it was built on.
std::vector<IDataModelManager*>& DataManager::DataModelManagers() { return DataModelManagerList::DataModelManagers(); }

void DataManager::ClearDataModelManagers() { DataModelManagerList::ClearDataModelManagers(); }

QuestStageStorageModel& QuestStageStorageModel::Instance() { return S().questStage; }
int32_t& QuestStageStorageModel::ExtraTopTime() { return Instance().extraTopTime_; }
bool& GachaTransitionState::IsMoveToGachaPerformance() { return S().moveToGachaPerformance; }
int& TutorialStateHelper::PlayingClears() { return S().tutorialPlayingClears; }

// Each call makes a new object, but all of them work on the same shared state.
std::shared_ptr<IApiSessionData> DataManager::CreateApiSession() { return std::make_shared<DataManagerSession>(); }

void DataManager::InstallCoreHooks() {
  ServerTimeUtility::ApiInfoTimeSource() = [] { return S().apiInfo.Time; };
  // The messages' time checks (VIP, investigations) follow the server clock, not the device's.
  SharedRecordServices::CurrentServerUnixTime() = [] { return int64_t{ServerTimeUtility::GetCurrentUnixTime()}; };
  MessageMasterServices::HeldVipLimitTime() = [] {
    const auto& p = S().playerData;
    // -1 tells "no VIP record" apart from a real limit time.
    return p && p->VipInfo.IsAssigned() ? int64_t{p->VipInfo.LimitTime} : int64_t{-1};
  };
  // Gives the logger the account either from the local saves or from memory. The save branch syncs
  // first, so it returns current values when player data is held and the last saved ones
  // otherwise; the memory branch leaves the info at its defaults without player data.
  LudraLoggerManager::AccountInfoSourceHook() = [](bool isLocalSaveData) {
    LoggerAccountInfo info;
    if (isLocalSaveData) {
      SyncLogSaveData();
      const auto& log = LudraLocalSaveManager::LocalData().LogSaveData;
      info.PlayerName = log.PlayerName.value_or("");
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
  };
  MasterDataEnvironment::Hooks hooks;
  // A tag not received yet is passed on as an empty string, as this hook can't return "none".
  hooks.clientMasterTag = [] { return S().clientMasterTag.value_or(""); };
  hooks.currentClientMasterTag = [] { return LudraLocalSaveManager::LocalData().PlayerSaveData.CurrentClientMasterTag; };
  // Saved to disk at once, so the tag survives a restart right after the change.
  hooks.saveCurrentClientMasterTag = [](const std::string& tag) {
    LudraLocalSaveManager::LocalData().PlayerSaveData.SetCurrentClientMasterTag(tag);
    LudraLocalSaveManager::SaveLocalData();
  };
  MasterDataEnvironment::Install(std::move(hooks));
  InstallMasterTableHooks();
}

void DataManager::InstallMasterTableHooks() {
  MasterTableHooks::CreateRewardInfoModel() = [](int32_t type, int32_t id, int32_t count) {
    return std::make_shared<RewardInfoModel>(type, id, count);
  };
  // False while no player data is held. Like its neighbours, it tests the data without creating
  // it.
  MasterTableHooks::InStaminaBonusForRookie() = [] {
    auto& p = S().playerData;
    return p && p->InStaminaBonusForRookie();
  };
  // 0 until a player record is assigned.
  MasterTableHooks::OpenedStoryId() = [] {
    const auto& p = S().playerData;
    return p && p->PlayerInfo.IsAssigned() ? p->PlayerInfo.OpenedStoryId : 0;
  };
  MasterTableHooks::MainEpisodeList() = [] {
    std::vector<MainEpisodeProgress> out;
    // An episode counts as cleared once its first clear time is above 0; one with time 0 is still
    // listed, with false.
    if (const auto& p = S().playerData)
      for (const auto& e : p->MainEpisodeList) out.push_back({e.MainEpisodeId, e.FirstClearTime > 0});
    return out;
  };
}

}  // namespace Ludra
