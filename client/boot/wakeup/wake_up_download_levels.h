#pragma once
// The wake-up's download levels: the master database and the server file list, each kept while
// its SHA-1 equals the tag the login announced and fetched again otherwise; and the first
// download of the assets every player needs, with the size question and the downloading display.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/boot/wakeup/wake_up_manager.h"
#include "client/resources/files/ludra_file_lists.h"
#include "engine/hook.h"

namespace Ludra {

// The family of levels that keep one database file in step with its tag. A failed download or a
// file whose digest does not match asks the player (Retry) and the whole pass runs again, for as
// long as it takes: the level reports true only once a valid file is in place.
class WakeUpProcessSqliteDbDownloadBase : public WakeUpProcessBase {
 public:
  engine::Steps ExecuteTask(Callback callback) override;

  virtual std::string GetDatabaseMovePath() = 0;
  virtual bool IsCheckSkipDownload() = 0;
  virtual std::string GetDatabaseFileHash() = 0;
  virtual std::string GetDatabaseFileUrl() = 0;
  virtual void OnSuccessEnded() = 0;
  // Lets go of the open database before its file is replaced.
  virtual void ReleaseDatabase() {}

  // The digest check on a pool thread; `Result` is published before `IsFinished`.
  class ValidFileCheckWorker {
   public:
    ValidFileCheckWorker(std::string filePath, std::string fileHash)
        : _filePath(std::move(filePath)), _fileHash(std::move(fileHash)) {}
    void Work();
    bool IsFinished() const { return IsFinished_.load(std::memory_order_acquire); }
    bool Result() const { return Result_; }

   private:
    std::string _filePath, _fileHash;
    std::atomic<bool> IsFinished_{false};
    bool Result_ = false;
  };
  static engine::Steps CheckValidFileEnumerator(std::string localFilePath, std::string hash,
                                                std::function<void(bool)> resultCallback);
  // Title "Error", text "StorageFullError" or "ErrorRetry", one button "Retry", in front.
  static void ShowResourceDownloadErrorDialog(bool storageFullError, std::function<void()> action);
  // Shows that popup and ends once its button has been pressed.
  static engine::Steps AskRetry(bool storageFullError);

 protected:
  // One pass; returns whether it ended with a valid file (false: the player is to be asked).
  engine::Steps GetZelResourceSqliteFile(int32_t& timeoutErrorCount, bool& valid, bool& storageFull);
};

class WakeUpProcessMasterDataCheck : public WakeUpProcessSqliteDbDownloadBase {
 public:
  std::string GetDatabaseMovePath() override;
  bool IsCheckSkipDownload() override;
  std::string GetDatabaseFileHash() override;
  std::string GetDatabaseFileUrl() override;
  void OnSuccessEnded() override;
  void ReleaseDatabase() override;
};

class WakeUpProcessResourceCheck : public WakeUpProcessSqliteDbDownloadBase {
 public:
  // The family's run, then the server and local file lists declared ready whatever it reported.
  engine::Steps ExecuteTask(Callback callback) override;
  std::string GetDatabaseMovePath() override;
  bool IsCheckSkipDownload() override;
  std::string GetDatabaseFileHash() override;
  std::string GetDatabaseFileUrl() override;
  void OnSuccessEnded() override;
  void ReleaseDatabase() override;

 private:
  bool baseResult = false;
  WakeUpScreen baseResultScreenName = kWakeUpScreenNone;
};

// Levels that fetch a list of server assets in one batch through the resource manager. Files
// that did not arrive ask the player (the database levels' error popup); Retry runs the batch
// again for what is still missing, so the level reports true only when nothing is missing.
class WakeUpProcessResourcelDownloadBase : public WakeUpProcessBase {
 public:
  // A batch may still report after its level was dropped (a reset run): it then reaches nobody.
  ~WakeUpProcessResourcelDownloadBase() override;
  engine::Steps ExecuteTask(Callback callback) override;
  virtual std::vector<std::shared_ptr<LudraServerAssetData>> GetDownloadDataList() = 0;
  virtual void OnDownloadProgress(int32_t currentCount, int32_t maxCount) { (void)currentCount, (void)maxCount; }

 protected:
  // One batch; afterwards `lastFailedCount_` tells how many of its files did not arrive.
  engine::Steps DownloadTask();
  int32_t lastFailedCount_ = 0;

 private:
  struct BatchState;
  std::shared_ptr<BatchState> batch_;
};

// What the first download shows while it runs; start-up wires the UI root's downloading display.
struct DownloadingDisplayHooks {
  engine::Hook<bool()> isViewActive;
  engine::Hook<void()> show;
  engine::Hook<void()> hide;
  engine::Hook<void(int32_t now, int32_t max)> setProgress;
};

class WakeUpProcessFirstDownload : public WakeUpProcessResourcelDownloadBase {
 public:
  engine::Steps ExecuteTask(Callback callback) override;
  void OnEndProcess() override;
  std::vector<std::shared_ptr<LudraServerAssetData>> GetDownloadDataList() override;
  void OnDownloadProgress(int32_t currentCount, int32_t maxCount) override;

  // The candidate keys of what the player owns (unit voices, story character packs, friendship
  // icons); start-up wires the user and master data. Only those not on the device with a
  // matching hash and present on the server are kept.
  static engine::Hook<std::vector<std::string>()>& PossessionKeyCandidates();
  static std::vector<std::string> PlayerPossessionAssetKey();
  static DownloadingDisplayHooks& DownloadingDisplay();
  // Keeps the device awake while the download runs (the sleep manager's Downloading hold).
  static engine::Hook<void(bool on)>& SleepHold();

  // Deletes the files beside the temporary cache folder whose names begin with its name; only
  // when that folder's parent lies inside the app's own data root, so that nothing of another
  // program is touched.
  static engine::Steps DeleteOldCacheEnumerator();
};

// The check after the title's wake-up: resumes a quest still being played, or moves to the home
// screen with the black loading view. Quests are resumed by the battle sequence, which wires
// itself in; until it does, the check goes home.
class BattleReturnCheck {
 public:
  using Resumer = std::function<engine::Steps(bool isMultiSuspendMode, bool isRestoreCheck, bool& resumed)>;
  static engine::Hook<Resumer>& ResumerHook();
  // Asks the screens for the home screen with the black view (start-up wires the move).
  static engine::Hook<void()>& HomeMove();
  static engine::Steps ReturnEnumerator(bool isMultiSuspendMode, bool isRestoreCheck);
};

// Registers the makers of the levels above with the wake-up manager.
void InstallDownloadWakeUpLevels();

}  // namespace Ludra
