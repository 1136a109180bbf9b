/*
 * Compares the server and local file lists to decide what needs downloading, and trims, extends or
 * wipes the local data. Each enumerator switches `isLoadEnable` off, queues a worker on the thread
 * pool and yields frame by frame until the worker's atomic flag is set, then switches loading on
 * again. The workers swallow standard exceptions, so a failed job still finishes and looks the
 * same to the waiting caller.
 */
#include "client/resources/files/server_asset_utility.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "client/core/util/rounding.h"
#include "client/core/util/thread_pool.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/manager/zel_resource_manager.h"

namespace Ludra {

using Zel::ResourceControl::Zel_ResourceManager;
namespace fs = std::filesystem;

// Both bounds are inclusive, so an empty range (right below left) or a single element returns at
// once. For times 5, 1, 3 the pivot is 1: the first swap gives 1, 5, 3, the scans cross with j =
// 0, and the ranges 0..0 and 1..2 are sorted in turn.
void UnusedAssetCleaner::Sort(std::vector<std::shared_ptr<LudraLocalAssetData>>& list, int left, int right) {
  if (left >= right) return;
  // The pivot is copied by value because the swaps move elements. The midpoint rounds down, which
  // keeps j below right at the split, so both recursive ranges shrink.
  int32_t pivot = list[static_cast<size_t>((left + right) / 2)]->update_time;
  int i = left - 1, j = right + 1;
  while (true) {
    do ++i;
    while (list[static_cast<size_t>(i)]->update_time < pivot);
    do --j;
    while (list[static_cast<size_t>(j)]->update_time > pivot);
    if (i >= j) break;
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
  Sort(list, left, j);
  Sort(list, j + 1, right);
}

void UnusedAssetCleaner::Run() {
  try {
    if (fs::exists(LudraLocalFileDatabase::LocalFileDbFilePath())) {
      auto* local = LudraLocalFileManager::Instance();
      auto list = local->GetAllDataList();
      int64_t total = 0;
      for (auto& r : list) total += r->size;
      // Deletion starts above one threshold and stops at a lower one, so a small download
      // afterwards doesn't trigger it again. With the defaults it begins above 4294967296 bytes
      // and ends at 4190109696 or less.
      if (total > SaveSizeMax && !list.empty()) {
        Sort(list, 0, static_cast<int>(list.size()) - 1);
        for (auto& r : list) {
          if (total <= SaveSizeMax - Margin) break;
          local->RemoveData(r->key);
          std::error_code ec;
          fs::remove(LudraResourcePaths::GetStaticFilePath(r->key), ec);
          // Subtracted even if the file removal reported an error, so the total follows the list's
          // records and not the disk.
          total -= r->size;
        }
      }
    }
  } catch (const std::exception&) {}
  // Set last and outside the try block: the enumerator waits on this flag and would yield forever
  // if an exception skipped it.
  isFinished_ = true;
}

const std::vector<std::string>& BatchDownloadListBuilder::KeyPrefixes() {
  static const std::vector<std::string> p = {
      "ui/common/",    "ui/icon/item/", "ui/icon/chara/", "ui/icon/skill/", "ui/icon/equip/",
      "ui/frame/",     "ui/font/",      "ui/header/",     "ui/home/",       "ui/loading/",
      "ui/popup/",     "sound/se/",     "sound/system/",  "battle/common/", "battle/effect/common/",
      "chara/common/", "text/common/"};
  return p;
}

void BatchDownloadListBuilder::Run() {
  // The list has no lock of its own. Other threads may read it only once `IsFinished` returns
  // true, as the atomic store publishes the finished contents.
  BatchDownloadList.clear();
  try {
    if (fs::exists(LudraServerFileDatabase::ServerDBFilePath())) {
      for (auto& r : LudraServerFileManager::Instance()->GetAllDataList()) {
        for (auto& prefix : KeyPrefixes())
          if (r->key.compare(0, prefix.size(), prefix) == 0) {
            BatchDownloadList.push_back(r->key);
            // Stops at the first matching prefix, so a record enters the list once even if several
            // prefixes fit its key.
            break;
          }
      }
      auto* local = LudraLocalFileManager::Instance();
      for (auto& key : BatchDownloadList)
        if (!local->GetData(key)) local->UpdateCacheWithLock(key, nullptr);
    }
  } catch (const std::exception&) {}
  isFinished_ = true;
}

// True when the server lists the key but `IsExistsAsset` doesn't find it. A key unknown to the
// server gives false.
bool ServerAssetUtility::IsNotExistOnServerAsset(const std::string& key) {
  auto* m = Zel_ResourceManager::Instance();
  return m->IsExistAssetOnServer(key) && !m->IsExistsAsset(key, true);
}

bool ServerAssetUtility::IsServerFileDatabase() { return fs::exists(LudraServerFileDatabase::ServerDBFilePath()); }
bool ServerAssetUtility::IsLocalFileDatabase() { return fs::exists(LudraLocalFileDatabase::LocalFileDbFilePath()); }

// Without a server database nothing can be required, so the result is empty. Without a local one
// every requested key stays a candidate. Input order and duplicates are kept.
std::vector<std::string> ServerAssetUtility::GetDownloadRequiredAssetList(const std::vector<std::string>& list) {
  if (!IsServerFileDatabase()) return {};
  std::vector<std::string> out;
  if (IsLocalFileDatabase()) {
    for (auto& k : list)
      if (IsNotExistOnServerAsset(k)) out.push_back(k);
  } else {
    out = list;
  }
  auto* logic = Zel_ResourceManager::Instance()->Logic();
  // Applies to both branches above. With no logic object every key is dropped.
  out.erase(std::remove_if(out.begin(), out.end(), [&](const std::string& k) { return !logic || !logic->IsExternalResource(k); }),
            out.end());
  return out;
}

// Keys without a server record add nothing, while a key listed twice is counted twice.
int64_t ServerAssetUtility::GetServerAssetTotalSize(const std::vector<std::string>& list) {
  int64_t total = 0;
  for (auto& k : list)
    if (auto r = std::dynamic_pointer_cast<LudraServerAssetData>(LudraServerFileManager::Instance()->GetData(k)))
      total += r->size;
  return total;
}

// Multiplies by 2^-20 to get megabytes for display. Below 1 MB it rounds to one decimal and shows
// at least 0.1: 10000 bytes give 0.1 and 524288 give 0.5. From 1 MB up it drops the fraction, so
// 2621440 bytes (2.5 MB) give 2.
double ServerAssetUtility::GetAssetMBSize(int64_t bytes) {
  if (bytes < 1) return 0;
  double mb = static_cast<double>(bytes) * 9.5367431640625e-7;
  if (mb < 1) {
    double v = Zel::Common::Rounding::HalfAwayFromZero(mb * 10) / 10;
    return v == 0 ? 0.1 : v;
  }
  return std::floor(mb);
}

engine::Steps ServerAssetUtility::DeleteUnusedAssetEnumerator() {
  auto* m = Zel_ResourceManager::Instance();
  m->isLoadEnable = false;
  auto cleaner = std::make_shared<UnusedAssetCleaner>();
  // The lambda holds its own shared_ptr, so the worker outlives this coroutine if that is
  // destroyed while the job runs.
  Zel::Common::ThreadPool::QueueUserWorkItem([cleaner] { cleaner->Run(); });
  while (!cleaner->IsFinished()) co_yield engine::NextFrame{};
  // The manager is looked up again because it may have been removed during the frames spent
  // waiting.
  if (Zel_ResourceManager::Exist()) Zel_ResourceManager::Instance()->isLoadEnable = true;
}

engine::Steps ServerAssetUtility::GetBatchDownloadAssetListEnumerator(std::function<void(std::vector<std::string>)> end) {
  auto* m = Zel_ResourceManager::Instance();
  m->isLoadEnable = false;
  auto builder = std::make_shared<BatchDownloadListBuilder>();
  Zel::Common::ThreadPool::QueueUserWorkItem([builder] { builder->Run(); });
  while (!builder->IsFinished()) co_yield engine::NextFrame{};
  if (Zel_ResourceManager::Exist()) Zel_ResourceManager::Instance()->isLoadEnable = true;
  if (end) end(builder->BatchDownloadList);
}

void CacheClearUtility::ClearLocalSave() {
  if (ClearLocalSaveAction()) ClearLocalSaveAction()();
}

// Order matters: the manager and database instances go before their files are deleted, so nothing
// still holds a database open. The error_code overloads keep a failed removal from throwing and
// cutting the remaining steps short.
void CacheClearUtility::ClearCacheData() {
  if (ClearClientTagsAction()) ClearClientTagsAction()();
  std::error_code ec;
  LudraServerFileManager::RemoveInstance();
  LudraServerFileDatabase::RemoveInstance();
  fs::remove(LudraServerFileDatabase::ServerDBFilePath(), ec);
  LudraLocalFileManager::RemoveInstance();
  LudraLocalFileDatabase::RemoveInstance();  // closes its kept connection first
  fs::remove(LudraLocalFileDatabase::LocalFileDbFilePath(), ec);
  Ludra::SqliteDatabase::RemoveSideFiles(LudraLocalFileDatabase::LocalFileDbFilePath());
  fs::remove_all(LudraResourcePaths::FilePathBase(), ec);
  if (ClearMasterDatabaseAction()) ClearMasterDatabaseAction()();
  LudraResourceManagerLogic::SetServerAndLocalFileReadyFlag(false);
}

}  // namespace Ludra
