#pragma once
// Loading and saving a save root through a save manager (templates over the root's member
// table; they read and write the records' JSON, so only .cpp files include this header).
#include <exception>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "client/data/user/local_save_manager.h"
#include "engine/json.h"

namespace Ludra::LocalSaveRoot {

// Called for a record whose row could not be read; it may rethrow. Otherwise the record takes
// its defaults, is marked loaded and its defaults are written over the unreadable row.
using LoadErrorHandler = std::function<void(const std::string& key, const std::exception& error)>;

using PendingRows = std::vector<std::pair<std::string, std::string>>;

// Writes one record's JSON under its key in one transaction (rolled back and raised on
// failure); its change mark is cleared once the files hold it.
template <class Mgr, class R>
void SaveByKey(Mgr& m, R& record, const char* key) {
  m.WriteRows({{key, engine::json::ToJson(record)}});
  record.SetIsSaveFlag(false);
}

template <class Mgr, class R>
void LoadByKey(Mgr& m, R& record, const char* key, const LoadErrorHandler& onError, PendingRows& missing) {
  try {
    std::string json;
    if (m.ReadRow(key, json)) {
      R parsed{};
      engine::json::FromJsonOverwrite(json, parsed);
      record = std::move(parsed);
      m.RememberStored(key, std::move(json));
    } else {
      missing.emplace_back(key, engine::json::ToJson(record));
    }
    record.SetIsSaveFlag(false);
    record.SetIsLoaded(true);
  } catch (const std::exception& e) {
    if (onError) onError(key, e);
    record = R{};
    record.SetIsLoaded(true);
    SaveByKey(m, record, key);
  }
}

// Loads every member in stored order: a row gives the record parsed from its JSON (missing
// members keep their defaults, unknown ones are skipped); no row inserts the member's JSON.
template <class Mgr, class Root>
void Load(Mgr& m, Root& root, const LoadErrorHandler& onError = {}) {
  struct Bulk {
    Mgr& m;
    ~Bulk() { m.EndBulkRead(); }
  } bulk{m};
  m.BeginBulkRead();
  PendingRows missing;  // rows without a stored record: their defaults, written in one transaction
  std::apply([&](const auto&... f) { (LoadByKey(m, root.*(f.member), f.paramName, onError, missing), ...); },
             Root::SaveMembers());
  try {
    m.WriteRows(missing);
  } catch (const std::exception& e) {
    if (onError) onError("(defaults of new records)", e);
  }
}

// Writes the changed records: a record is changed when a setter marked it or its JSON differs
// from what the file holds (a field assigned directly). A changed record that was never loaded
// is not written and raises LocalSaveNotLoadedError after the others were written. All
// changed records go in one transaction; if that fails each is tried alone, and the first
// failure is raised once the rest are written.
template <class Mgr, class Root>
void Save(Mgr& m, Root& root) {
  std::vector<std::pair<std::string, std::string>> rows;
  std::vector<std::function<void()>> clearMarks, saveAlone;
  std::exception_ptr first;
  auto collect = [&](auto& record, const char* key) {
    std::string json = engine::json::ToJson(record);
    const std::string* stored = m.StoredJson(key);
    bool changed = record.IsSaveFlag() || (stored && *stored != json);
    if (!changed) return;
    if (!record.IsLoaded()) {
      if (!first) first = std::make_exception_ptr(LocalSaveNotLoadedError());
      return;
    }
    rows.emplace_back(key, std::move(json));
    clearMarks.push_back([&record] { record.SetIsSaveFlag(false); });
    saveAlone.push_back([&m, &record, key] { SaveByKey(m, record, key); });
  };
  std::apply([&](const auto&... f) { (collect(root.*(f.member), f.paramName), ...); }, Root::SaveMembers());
  try {
    m.WriteRows(rows);
    for (auto& c : clearMarks) c();
  } catch (...) {
    for (auto& save : saveAlone) {
      try {
        save();
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    }
  }
  if (first) std::rethrow_exception(first);
}

// The keys of a root in stored order.
template <class Root>
std::vector<std::string> Keys() {
  std::vector<std::string> out;
  std::apply([&](const auto&... f) { (out.emplace_back(f.paramName), ...); }, Root::SaveMembers());
  return out;
}

}  // namespace Ludra::LocalSaveRoot
