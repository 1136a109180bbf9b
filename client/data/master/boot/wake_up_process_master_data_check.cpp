#include "client/data/master/boot/wake_up_process_master_data_check.h"

#include <openssl/evp.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/data/crypt/sqlite_database.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/master_caches.h"

namespace Ludra {

namespace fs = std::filesystem;

namespace {

struct MasterCheckHooks {
  Zel::Common::Event<> restoreSavedChapter, clearCaches, preCache;
};
MasterCheckHooks& TheMasterCheckHooks() {
  static MasterCheckHooks h;
  return h;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

Zel::Common::Event<>& MasterFileCheck::OnRestoreSavedChapter() { return TheMasterCheckHooks().restoreSavedChapter; }
Zel::Common::Event<>& MasterFileCheck::OnClearCaches() { return TheMasterCheckHooks().clearCaches; }
Zel::Common::Event<>& MasterFileCheck::OnPreCache() { return TheMasterCheckHooks().preCache; }

LocalFolderMasterFileSource::LocalFolderMasterFileSource(std::string baseUrl, std::string folder)
    : baseUrl_(std::move(baseUrl)), folder_(std::move(folder)) {}

engine::Steps LocalFolderMasterFileSource::Download(std::string url, std::string destPath,
                                                    std::function<void(std::string)> done) {
  std::string prefix = baseUrl_ + "/";
  std::string name = url.rfind(prefix, 0) == 0 ? url.substr(prefix.size()) : std::string();
  // One plain file name below the folder; nothing that climbs out of it.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    Zel::Common::SafeCall(done, std::string("no such file: " + url));
    co_return;
  }
  std::error_code ec;
  fs::copy_file(fs::path(folder_) / name, destPath, fs::copy_options::overwrite_existing, ec);
  co_yield engine::NextFrame{};
  Zel::Common::SafeCall(done, ec ? "no such file: " + url : std::string());
}

MasterFileCheck::MasterFileCheck(std::shared_ptr<IMasterFileSource> source) : source_(std::move(source)) {}

bool MasterFileCheck::IsDownloadRequired() {
  return !fs::exists(MasterDataDatabase::MasterDbFilePath()) || MasterDownloadCheck::IsNeedMasterDownload();
}

std::string MasterFileCheck::FileSha1(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1) return {};
  char buf[65536];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    if (EVP_DigestUpdate(ctx.get(), buf, static_cast<size_t>(in.gcount())) != 1) return {};
    if (in.eof()) break;
  }
  if (in.bad()) return {};
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  if (EVP_DigestFinal_ex(ctx.get(), digest, &n) != 1) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned int i = 0; i < n; ++i) {
    out += kDigits[digest[i] >> 4];
    out += kDigits[digest[i] & 0x0f];
  }
  return out;
}

bool MasterFileCheck::Install(const std::string& downloaded, std::string& error) {
  std::string expected = Lower(MasterDataEnvironment::ClientMasterTag());
  if (expected.empty() || FileSha1(downloaded) != expected) {
    error = "the master file does not match its tag";
    return false;
  }
  if (!SqliteDatabase(downloaded, SqliteOpenMode::ReadOnly).CheckDatabase()) {
    error = "the master file is not a database";
    return false;
  }
  // Nothing may answer from the old file: the instance (and with it every cached result) goes
  // before the new file takes its place.
  MasterDataDatabase::RemoveInstance();
  std::error_code ec;
  fs::rename(downloaded, MasterDataDatabase::MasterDbFilePath(), ec);
  if (ec) {
    error = "the master file could not be put in place: " + ec.message();
    return false;
  }
  return true;
}

void MasterFileCheck::Succeeded() {
  // A success is no warning: every start that finds its master file would print one.
  Zel::Common::DebugLog::Log("OnSuccessEnded: the master file is ready");
  Zel::Common::SafeCall(OnRestoreSavedChapter());
  MasterDataEnvironment::SaveCurrentClientMasterTag(MasterDataEnvironment::ClientMasterTag());
  MasterDataDatabase::SetIsReadyFlag(true);
  master_caches::ClearRepositoryCaches();
  Zel::Common::SafeCall(OnClearCaches());
  master_caches::PreCacheSkills();
  // The skill models of the user data come between the skill tables and the stories.
  Zel::Common::SafeCall(OnPreCache());
  master_caches::PreCacheStories();
}

engine::Steps MasterFileCheck::Process(std::function<void(bool)> onEnded) {
  const std::string path = MasterDataDatabase::MasterDbFilePath();
  if (IsDownloadRequired()) {
    const std::string temp = path + ".download";
    std::error_code ec;
    fs::remove(temp, ec);
    auto result = std::make_shared<std::optional<std::string>>();
    // Named values, not temporaries, are yielded (temporaries inside a yield expression are not
    // destroyed reliably by this compiler's coroutines).
    engine::Steps download = source_->Download(MasterDataDatabase::GetMasterDataDatabaseUrl(), temp,
                                               [result](std::string error) { *result = std::move(error); });
    co_yield download;
    // A source may answer later than the end of its sequence.
    engine::WaitUntil answered{[result] { return result->has_value(); }};
    co_yield answered;
    std::string error = **result;
    if (error.empty()) Install(temp, error);
    if (!error.empty()) {
      fs::remove(temp, ec);
      Zel::Common::DebugLog::LogError("master data download failed: " + error);
      Zel::Common::SafeCall(onEnded, false);
      co_return;
    }
  }
  try {
    MasterDataDatabase::Instance();
    Succeeded();
  } catch (const std::exception& e) {
    Zel::Common::DebugLog::LogError(std::string("master data could not be read: ") + e.what());
    Zel::Common::SafeCall(onEnded, false);
    co_return;
  }
  Zel::Common::SafeCall(onEnded, true);
}

}  // namespace Ludra
