#pragma once
// The game's three save managers and their roots: the local save ("lsd", mirror "lsd2", with the
// flags table), the per-host account save ("lhd" in the host's folder, mirror "lhd2") and the
// battle-resume save ("lid", mirror "lid2", every value guarded by a check column). All use the
// text cipher of the enciphered databases for table names, column names and values.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/data/user/in_game_save_records.records.h"
#include "client/data/user/local_save_manager.h"
#include "client/data/user/local_save_records.records.h"

namespace Ludra {

struct LudraLocalSaveData {
  Ludra::SettingSaveData SettingData;
  Ludra::PlayerSaveData PlayerSaveData;
  Ludra::PartySaveData PartySaveData;
  Ludra::SortSaveData SortSaveData;
  Ludra::PopupSettingSaveData PopupSettingSaveData;
  Ludra::QuestSelectSaveData QuestSelectSaveData;
  Ludra::MarathonEventSaveData MarathonEventSaveData;
  Ludra::RaidEventSaveData RaidEventSaveData;
  Ludra::MyPageSaveData MyPageSaveData;
  Ludra::QuestSelectSaveData CharacterQuestSelectSaveData;
  Ludra::LogSaveData LogSaveData;
  Ludra::ClosenessCharacterSaveData ClosenessCharacterSaveData;
  Ludra::PlatformGametServicesSaveData PlatformGametServicesSaveData;
  Ludra::MultiFilterSaveData MultiFilterSaveData;
  Ludra::LudraStoreReviewSaveData LudraStoreReviewSaveData;
  Ludra::LudraVipSaveData LudraVipSaveData;
  Ludra::GuildSaveData GuildSaveData;
  Ludra::RevivalEventSaveData RevivalEventSaveData;

  // Storage key → record, in stored order.
  static constexpr auto SaveMembers() {
    using R = LudraLocalSaveData;
    return std::make_tuple(Zel_LocalSaveDataParamAttribute("_settingData", &R::SettingData),
                           Zel_LocalSaveDataParamAttribute("_playerSaveData", &R::PlayerSaveData),
                           Zel_LocalSaveDataParamAttribute("_partySaveData", &R::PartySaveData),
                           Zel_LocalSaveDataParamAttribute("_sortSaveData", &R::SortSaveData),
                           Zel_LocalSaveDataParamAttribute("_popupSettingSaveData", &R::PopupSettingSaveData),
                           Zel_LocalSaveDataParamAttribute("_questSelectSaveData", &R::QuestSelectSaveData),
                           Zel_LocalSaveDataParamAttribute("_marathonEventSaveData", &R::MarathonEventSaveData),
                           Zel_LocalSaveDataParamAttribute("_raidEventSaveData", &R::RaidEventSaveData),
                           Zel_LocalSaveDataParamAttribute("_myPageSaveData", &R::MyPageSaveData),
                           Zel_LocalSaveDataParamAttribute("_characterQuestSelectSaveData", &R::CharacterQuestSelectSaveData),
                           Zel_LocalSaveDataParamAttribute("_logSaveData", &R::LogSaveData),
                           Zel_LocalSaveDataParamAttribute("_closenessCharacterSaveData", &R::ClosenessCharacterSaveData),
                           Zel_LocalSaveDataParamAttribute("_platformGametServicesSaveData", &R::PlatformGametServicesSaveData),
                           Zel_LocalSaveDataParamAttribute("_multiFilter", &R::MultiFilterSaveData),
                           Zel_LocalSaveDataParamAttribute("_ludraStoreReviewSaveData", &R::LudraStoreReviewSaveData),
                           Zel_LocalSaveDataParamAttribute("_ludraVipSaveData", &R::LudraVipSaveData),
                           Zel_LocalSaveDataParamAttribute("_guildSaveData", &R::GuildSaveData),
                           Zel_LocalSaveDataParamAttribute("_revivalEventSaveData", &R::RevivalEventSaveData));
  }
};

struct LudraLocalHostSaveData {
  Ludra::HostSaveData HostSaveData;
  static constexpr auto SaveMembers() {
    return std::make_tuple(Zel_LocalSaveDataParamAttribute("_hostSaveData", &LudraLocalHostSaveData::HostSaveData));
  }
};

struct LudraLocalInGameSaveData {
  Ludra::InGameReturnSaveData InGameReturnSaveData;
  static constexpr auto SaveMembers() {
    return std::make_tuple(
        Zel_LocalSaveDataParamAttribute("_inGameReturnSaveData", &LudraLocalInGameSaveData::InGameReturnSaveData));
  }
};

struct WorldRaidResumeData {
  Ludra::WorldRaidResumeSaveData WorldRaidResumeSaveData;
  // Keeps a raid's start as the resume record; the record is marked changed, so the next save
  // writes it.
  void SetRaidStartSetting(const WorldRaidSaveData& setting) { WorldRaidResumeSaveData.SetSaveData(setting); }
  static constexpr auto SaveMembers() {
    return std::make_tuple(
        Zel_LocalSaveDataParamAttribute("_worldRaidResumeSaveData", &WorldRaidResumeData::WorldRaidResumeSaveData));
  }
};

// The folders of the per-host saves: "<persistent>/hosts/<lower-case hex SHA-256 of the host key>",
// or "<persistent>/hosts/default" before any manage check named a host.
struct HostPersistentPaths {
  static constexpr const char* RootFolderName = "hosts";
  static constexpr const char* DefaultFolderName = "default";
  static std::string LudraHostPersistentRootPath();
  static std::string LudraHostPersistentDataPath();
  static std::string FolderNameOfHost(const std::string& hostKey);
};

class LudraLocalSaveManager;
using LudraLocalSaveFlagData = Zel_LocalSaveFlagBase<LudraLocalSaveManager>;

class LudraLocalSaveManager : public Zel_LocalSaveManagerBase<LudraLocalSaveManager> {
 public:
  std::string MasterFileName() const override { return "lsd"; }
  bool UsesFlagTable() const override { return true; }

  // The root, loaded when the manager is first used.
  static LudraLocalSaveData& LocalData();
  // Reloads every record; a record that cannot be read is logged and takes its defaults.
  static void LoadLocalData();
  // Writes the changed records; failures are logged, never raised.
  static void SaveLocalData();
  // Deletes both files and starts again with defaults (written at once).
  static void DeleteSaveData();
  static void ForceDeleteSaveDataFile();
  static std::string LocalSaveDataPath();
  static std::string LocalSaveSlaveDataPath();
  static LudraLocalSaveFlagData& LocalFlagData();
  // How many SaveLocalData calls there were in this run.
  static int SaveCount();

  // The raising save (for callers that must know).
  void SaveOrThrow();

 protected:
  friend class Zel::Common::Zel_Singleton<LudraLocalSaveManager>;
  void OnInitialize() override;

 private:
  void LoadRoot();
  LudraLocalSaveData root_;
  std::unique_ptr<LudraLocalSaveFlagData> flags_;
  int saves_ = 0;
};

// The account save has a mirror ("lhd2") like the other saves: a damaged copy is restored from
// the other, so that a damaged file alone never starts a new player and loses the account.
class LudraLocalHostSaveManager : public Zel_LocalSaveManagerBase<LudraLocalHostSaveManager> {
 public:
  std::string DataFolder() override { return HostPersistentPaths::LudraHostPersistentDataPath(); }
  std::string MasterFileName() const override { return "lhd"; }
  std::string BrokenDatabaseMessage() const override { return "master database is broken."; }

  static LudraLocalHostSaveData& LocalData();
  // Loads again; raises when the file cannot be read.
  static void LoadLocalData();
  // Writes the changed record; failures are logged, never raised.
  static void SaveLocalData();
  static void DeleteSaveData();
  static void ForceDeleteSaveDataFile();
  static std::string LocalSaveDataPath();
  // Forgets the path and the root and loads again (another host was named).
  static void ReloadSaveData();
  static int ReloadCount();
  static int DeleteCount();

 protected:
  friend class Zel::Common::Zel_Singleton<LudraLocalHostSaveManager>;
  void OnInitialize() override;

 private:
  LudraLocalHostSaveData root_;
};

class LudraLocalInGameSaveManager : public Zel_LocalSaveManagerBase<LudraLocalInGameSaveManager> {
 public:
  std::string MasterFileName() const override { return "lid"; }
  bool NeedsCreatingHashCheckColumns() const override { return true; }

  // Loaded on first read; a load failure (an altered value included) is logged and raised.
  static LudraLocalInGameSaveData& LocalData();
  static Ludra::WorldRaidResumeData& WorldRaidResumeData();
  static void LoadLocalData();
  static void SaveLocalData();
  static void SaveWorldRaidResumeData(const std::optional<WorldRaidSaveData>& data);
  static void DeleteSaveData();
  static void ForceDeleteSaveDataFile();
  static std::string LocalSaveDataPath();
  static std::string LocalSaveSlaveDataPath();
  static bool ShouldReturnInGame();
  static bool ExistSoloReturnData();
  static bool ExistMultiReturnData();
  static bool ExistInGameReturnData();

 private:
  std::optional<LudraLocalInGameSaveData> root_;
  std::optional<Ludra::WorldRaidResumeData> resume_;
};

// Small values kept sealed by the platform's key store (alias "default"), the sealed text in the
// engine's stored settings under the key. Codes: 0 success, 1000 no such key, otherwise the key
// store's code.
struct KeySystemBindString {
  std::string result;
  int32_t errorCode = 0;
};
struct KeySystemBindBool {
  bool result = false;
  int32_t errorCode = 0;
};
// At the application's quit every open save writes its log into its files (Checkpoint), so that
// the files of a quit game hold every record by themselves. Once a commit the log would cost a
// checkpoint's two syncs at every save; a game that is killed still replays its log at the next
// start.
void InstallSaveCheckpointAtQuit();

// Opens the saves every start needs (lsd, then the account's lhd), each restored from its mirror
// or moved aside and begun anew as always. Empty when they open; else one line naming the file
// that cannot be opened at all (a folder in its place, no permission) and why, as SQLite says it:
// the run cannot go on without its saves.
std::string OpenStartUpSaves();

class SecureKeyStore {
 public:
  static constexpr int32_t KeyNotFound = 1000;
  static constexpr const char* Alias = "default";
  static int32_t Set(const std::string& key, const std::string& value);
  static KeySystemBindString Get(const std::string& key);
  static int32_t Delete(const std::string& key);
  static KeySystemBindBool DeleteAll();
  // Seals and opens a value without storing it (the host save keeps the player token this way).
  static KeySystemBindString Seal(const std::string& value);
  static KeySystemBindString Open(const std::string& sealed);
};

}  // namespace Ludra
