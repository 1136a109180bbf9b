#include "client/boot/purchase/purchase_database.h"

#include <filesystem>
#include <system_error>

#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/util/file_utility.h"

namespace Ludra {

namespace {

namespace purchase_db_fs = std::filesystem;

// A name beside the file that no earlier move took.
std::string PurchaseDbAsidePath(const std::string& path) {
  std::string base = path + PurchaseDatabase::BrokenFileSuffix + std::to_string(ServerTimeUtility::GetCurrentUnixTime());
  std::string candidate = base;
  std::error_code ec;
  for (int32_t n = 1; purchase_db_fs::exists(candidate, ec); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

std::string PurchaseDatabase::ExtensionDbFilePath() {
  if (path_.empty()) path_ = (purchase_db_fs::path(Zel::Common::FileUtility::PersistentDataPath()) / PurchaseDbFileName).string();
  return path_;
}

void PurchaseDatabase::InitializeDatabase() {
  // The file is checked at its first use, not here: a broken file must not stop the instance
  // from being made (it is moved aside and recreated instead).
}

void PurchaseDatabase::EnsureFile() {
  std::error_code ec;
  const std::string path = DbFilePath();
  if (checkedPath_ != path && purchase_db_fs::exists(path, ec) && !SqliteDatabase()->CheckDatabase()) {
    ReleaseFiles();
    std::string aside = PurchaseDbAsidePath(path);
    purchase_db_fs::rename(path, aside, ec);
    if (ec) purchase_db_fs::remove(path, ec);
    Ludra::SqliteDatabase::RemoveSideFiles(path);
    Zel::Common::DebugLog::LogError("purchase database was not usable; moved aside as " +
                                    purchase_db_fs::path(aside).filename().string() + " and recreated");
  }
  bool created = false;
  if (!purchase_db_fs::exists(path, ec)) {
    ReleaseFiles();
    if (!CopyEmptyDatabase(path)) throw DatabaseError("the purchase database could not be created.");
    created = true;
  }
  // A file not checked yet may have been left empty by a kill between its creation and its table.
  if (created || (checkedPath_ != path && !ExistTable<PurchaseData>())) {
    if (!CreateTable<PurchaseData>()) throw DatabaseError("the purchase table could not be created.");
  }
  checkedPath_ = path;
}

void PurchaseDatabase::CreateData(const std::string& productId, const std::string& purchaseTransactionId) {
  EnsureFile();
  // Delete and insert commit together: a kill between them must not lose the earlier row
  // while leaving no new one.
  BeginTransaction();
  try {
    Delete<PurchaseData>(WhereDic{{"ProductId", productId}});
    Insert(PurchaseData{productId, purchaseTransactionId});
    EndTransactionCommit();
  } catch (...) {
    EndTransactionRollBack();
    throw;
  }
}

void PurchaseDatabase::RemoveData(const std::string& productId) {
  EnsureFile();
  Delete<PurchaseData>(WhereDic{{"ProductId", productId}});
}

std::optional<PurchaseData> PurchaseDatabase::GetDataByProductId(const std::string& productId) {
  EnsureFile();
  auto row = FetchOne<PurchaseData>(WhereDic{{"ProductId", productId}});
  if (!row) return std::nullopt;
  return *row;
}

}  // namespace Ludra
