/*
 * Implements the non-template part of the master database and the run-wide state behind it. The
 * static members of MasterDataEnvironment and MasterDataDatabase share one MasterStatics record,
 * so the tag, URL, path and ready flag outlive a removed database instance. A tag or URL is
 * answered by its hook when one is installed, otherwise by the value kept here or in the stored
 * settings. When opening fails, the stored tag is emptied, which makes a later comparison with a
 * non-empty announced tag ask for a download.
 */
#include "client/data/master/db/master_data_database.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <stdexcept>

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/master_caches.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace fs = std::filesystem;

namespace {

// The stored-settings key of the installed file's tag while the local save is not plugged in.
constexpr const char* kCurrentTagPrefKey = "CurrentClientMasterTag";

struct MasterStatics {
  std::string dbFilePath;
  bool isReady = false;
  MasterDataEnvironment::Hooks hooks;
  std::string clientMasterTag;
  std::string masterDataServerUrl;
  Zel::Common::Event<> onFinalize;
};

// A function-local static is built at the first call, so code running during static initialization
// can already use it.
MasterStatics& Statics() {
  static engine::RunResetValue<MasterStatics> s;
  return *s;
}

}  // namespace

int64_t MasterConvertToLong(const std::string& value) {
  int64_t v = 0;
  auto r = std::from_chars(value.data(), value.data() + value.size(), v);
  // from_chars stops at the first character it cannot use without reporting an error, so the end
  // pointer is checked too: "12a" parses as 12 and leaves r.ptr on the a. Overflow arrives through
  // r.ec.
  if (value.empty() || r.ec != std::errc() || r.ptr != value.data() + value.size())
    throw std::invalid_argument("not an integer: " + value);
  return v;
}

// Accepts the same texts as MasterConvertToLong but does not throw. A number outside the 64-bit
// range also gives 0, so only the log tells a bad cell from a real 0.
int64_t MasterLazyInteger(const char* table, const char* column, const std::string& value) {
  int64_t v = 0;
  auto r = std::from_chars(value.data(), value.data() + value.size(), v);
  if (value.empty() || r.ec != std::errc() || r.ptr != value.data() + value.size()) {
    Zel::Common::DebugLog::LogError(std::string(table) + "." + column + " is not an integer: \"" + value + "\"");
    return 0;
  }
  return v;
}

std::string MasterTableNameOf(const std::string& typeName) {
  std::string rest = typeName.rfind("Master", 0) == 0 ? typeName.substr(6) : typeName;
  std::string out = "master";
  for (char c : rest) {
    // Each capital starts a new word, so a run of capitals is split letter by letter: MasterAPItem
    // gives master_a_p_item.
    if (std::isupper(static_cast<unsigned char>(c))) out += '_';
    out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

WhereDic SearchMasterData::CreateDictionary(const std::vector<SearchMasterData>& searchPair) {
  WhereDic out;
  out.reserve(searchPair.size());
  // The order of the pairs is kept, and so are repeated keys.
  for (const auto& p : searchPair) out.emplace_back(p._key, p._value);
  return out;
}

// ---- environment ----

void MasterDataEnvironment::Install(Hooks hooks) {
  auto& h = Statics().hooks;
  // An unset hook is skipped, since assigning it would erase one installed earlier.
  if (hooks.clientMasterTag) h.clientMasterTag = std::move(hooks.clientMasterTag);
  if (hooks.masterDataServerUrl) h.masterDataServerUrl = std::move(hooks.masterDataServerUrl);
  if (hooks.currentClientMasterTag) h.currentClientMasterTag = std::move(hooks.currentClientMasterTag);
  if (hooks.saveCurrentClientMasterTag) h.saveCurrentClientMasterTag = std::move(hooks.saveCurrentClientMasterTag);
}

// The stored current tag, the file path, the ready flag and the finalize event stay as they are.
void MasterDataEnvironment::Reset() {
  Statics().hooks = Hooks{};
  Statics().clientMasterTag.clear();
  Statics().masterDataServerUrl.clear();
}

std::string MasterDataEnvironment::ClientMasterTag() {
  auto& s = Statics();
  return s.hooks.clientMasterTag ? s.hooks.clientMasterTag() : s.clientMasterTag;
}

std::string MasterDataEnvironment::MasterDataServerUrl() {
  auto& s = Statics();
  return s.hooks.masterDataServerUrl ? s.hooks.masterDataServerUrl() : s.masterDataServerUrl;
}

std::string MasterDataEnvironment::CurrentClientMasterTag() {
  auto& s = Statics();
  return s.hooks.currentClientMasterTag ? s.hooks.currentClientMasterTag()
                                        : engine::PlayerPrefs::GetString(kCurrentTagPrefKey, "");
}

void MasterDataEnvironment::SaveCurrentClientMasterTag(const std::string& tag) {
  auto& s = Statics();
  if (s.hooks.saveCurrentClientMasterTag) {
    s.hooks.saveCurrentClientMasterTag(tag);
    return;
  }
  engine::PlayerPrefs::SetString(kCurrentTagPrefKey, tag);
  engine::PlayerPrefs::Save();
}

void MasterDataEnvironment::SetClientMasterTag(std::string tag) { Statics().clientMasterTag = std::move(tag); }
void MasterDataEnvironment::SetMasterDataServerUrl(std::string url) { Statics().masterDataServerUrl = std::move(url); }

// ---- the database ----

const std::string& MasterDataDatabase::MasterDbFilePath() {
  auto& s = Statics();
  if (s.dbFilePath.empty()) s.dbFilePath = (fs::path(engine::Application::persistentDataPath()) / kFileName).string();
  return s.dbFilePath;
}

std::string MasterDataDatabase::GetMasterDataDatabaseUrl() {
  return MasterDataEnvironment::MasterDataServerUrl() + "/" + MasterDataEnvironment::ClientMasterTag();
}

bool MasterDataDatabase::IsReadyFlag() { return Statics().isReady; }
void MasterDataDatabase::SetIsReadyFlag(bool ready) { Statics().isReady = ready; }
Zel::Common::Event<>& MasterDataDatabase::OnFinalizeEvent() { return Statics().onFinalize; }

QueryCondition MasterDataDatabase::PredicateCondition(const IMasterDataPredicator& predicator) {
  QueryCondition cond;
  // The predicate nodes write no keyword of their own, so it has to be in the text before they
  // append.
  cond.text = "where ";
  predicator.AppendQuery(cond, *this);
  return cond;
}

void MasterDataDatabase::InitializeDatabase() {
  try {
    CryptDatabaseBase::InitializeDatabase();
    // Lookups come in bursts of many small queries (a battle's download list reads each unit's
    // rows); opening the file for each one read its whole schema again, most of a query's cost.
    // The kept connection opens the file anew once its path names another file (replaced or
    // removed), and RemoveInstance closes it.
    KeepFilesOpen();
  } catch (const DatabaseError&) {
    std::string path = DbFilePath();
    std::error_code ec;
    // The error_code form keeps a failed delete from throwing, which would replace the
    // DatabaseError raised again below.
    fs::remove(path, ec);
    MasterDataEnvironment::SaveCurrentClientMasterTag("");
    SetIsReadyFlag(false);
    // Only a client that has a master server fetches the file again.
    Zel::Common::DebugLog::LogError(
        std::string("master database is broken; the file was removed") +
        (MasterDataEnvironment::MasterDataServerUrl().empty() ? "" : " and will be downloaded again"));
    throw;
  }
}

void MasterDataDatabase::OnFinalize() {
  // The table caches and the subscribers are told before the base class finalizes; the per-type
  // maps go last. Lists that callers still hold survive through their shared pointers.
  master_caches::OnDatabaseFinalize();
  OnFinalizeEvent().Invoke();
  CryptDatabaseBase::OnFinalize();
  _tableExists.clear();
  _wholeTables.clear();
}

bool MasterDownloadCheck::IsNeedMasterDownload() {
  return MasterDataEnvironment::ClientMasterTag() != MasterDataEnvironment::CurrentClientMasterTag();
}

}  // namespace Ludra
