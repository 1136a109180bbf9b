#pragma once
// Answers the screens' questions about downloads, runs the two background jobs on the file
// lists (cleaning old files beyond the size limit, building the batch download list) and wipes
// downloaded data.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/resources/files/ludra_file_lists.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

// Deletes the oldest downloaded files while the local list's total exceeds the limit.
class UnusedAssetCleaner {
 public:
  static inline int64_t SaveSizeMax = 4294967296;  // 4 GiB
  static inline int64_t Margin = 104857600;        // 100 MiB
  void Run();
  bool IsFinished() const { return isFinished_.load(); }
  // Sorts by update_time ascending (recursive quicksort, Hoare partition, middle pivot).
  static void Sort(std::vector<std::shared_ptr<LudraLocalAssetData>>& list, int left, int right);

 private:
  std::atomic<bool> isFinished_{false};
};

class BatchDownloadListBuilder {
 public:
  // The asset families fetched ahead of play.
  static const std::vector<std::string>& KeyPrefixes();
  void Run();
  bool IsFinished() const { return isFinished_.load(); }
  std::vector<std::string> BatchDownloadList;

 private:
  std::atomic<bool> isFinished_{false};
};

struct ServerAssetUtility {
  static bool IsNotExistOnServerAsset(const std::string& key);
  static bool IsServerFileDatabase();
  static bool IsLocalFileDatabase();
  static std::vector<std::string> GetDownloadRequiredAssetList(const std::vector<std::string>& list);
  static int64_t GetServerAssetTotalSize(const std::vector<std::string>& list);
  static int64_t GetDownloadRequiredAssetSize(const std::vector<std::string>& list) {
    return GetServerAssetTotalSize(GetDownloadRequiredAssetList(list));
  }
  static double GetAssetMBSize(int64_t bytes);
  static engine::Steps DeleteUnusedAssetEnumerator();
  static engine::Steps GetBatchDownloadAssetListEnumerator(std::function<void(std::vector<std::string>)> end);
};

struct CacheClearUtility {
  // Hooks into the save data and the master database, set by the start-up code. Unset:
  // `ClearLocalSave` clears nothing.
  static engine::Hook<void()>& ClearLocalSaveAction() {
    static engine::Hook<void()> hook;
    return hook;
  }
  // Empties the resource and master tags, saves.
  static engine::Hook<void()>& ClearClientTagsAction() {
    static engine::Hook<void()> hook;
    return hook;
  }
  static engine::Hook<void()>& ClearMasterDatabaseAction() {
    static engine::Hook<void()> hook;
    return hook;
  }
  static void ClearLocalSave();
  static void ClearCacheData();
};

}  // namespace Ludra
