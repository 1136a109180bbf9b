#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "client/data/user/local_save_manager.h"

namespace Ludra {
namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

void FsyncPath(const std::string& p, int flags) {
  int fd = ::open(p.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool LocalSaveFiles::IsSound(const std::string& path, const std::string& table) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  // An empty file holds no table. It is never opened: SQLite takes a log beside an empty file
  // for a stale one and deletes it, and that log may hold every record.
  if (ec || size == 0) return false;
  // Read-write without create: a journal left by a crash is rolled back (a write-ahead log
  // recovered) by the first read. Opened as the save manager opens it, so that the check does
  // not checkpoint the log on its way out.
  SqliteDatabase db(path, SqliteOpenMode::ReadWrite);
  db.SetWriteAheadLog(true);
  if (!db.CheckDatabase()) return false;
  if (table.empty()) return true;
  // A copy without its table (its log lost before any checkpoint) is as lost as a broken one.
  try {
    return !db.ExecuteQuery("select name from sqlite_master where type='table' and name=?", {table}).Rows.empty();
  } catch (const SqliteException&) {
    return false;
  }
}

void LocalSaveFiles::ReplaceByCopy(const std::string& from, const std::string& to) {
  fs::path target(to);
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  std::string tmp = to + ".tmp";
  {
    // What the sound copy's write-ahead log holds goes into the file first: the file alone is copied.
    SqliteDatabase source(from, SqliteOpenMode::ReadWrite);
    source.SetWriteAheadLog(true);
    source.Checkpoint();
  }
  fs::copy_file(from, tmp, fs::copy_options::overwrite_existing);
  FsyncPath(tmp, O_RDONLY);
  // A journal or log beside the broken copy belongs to it and must never be played onto the new
  // one; the broken copy and its log are kept aside, not deleted.
  MoveAside(to);
  fs::rename(tmp, to);
  FsyncPath(target.has_parent_path() ? target.parent_path().string() : ".", O_RDONLY | O_DIRECTORY);
}

void LocalSaveFiles::MoveAside(const std::string& path) {
  std::error_code ec;
  if (Exists(path)) fs::rename(path, path + ".broken", ec);
  // The log is part of the broken copy (kept beside it); the rest is only ever replayed. An
  // empty log holds nothing and does not replace one kept earlier.
  if (fs::file_size(path + "-wal", ec) > 0 && !ec) fs::rename(path + "-wal", path + ".broken-wal", ec);
  SqliteDatabase::RemoveSideFiles(path);
}

namespace {
// A log left beside a missing file would be deleted by the open that creates the file anew.
bool HasOrphanLog(const std::string& path) {
  std::error_code ec;
  return !Exists(path) && fs::file_size(path + "-wal", ec) > 0 && !ec;
}
}  // namespace

std::string LocalSaveFiles::PrepareFiles(const std::string& master, const std::string& slave, bool useSlave,
                                         const std::string& table) {
  {
    fs::path p(master);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
  }
  if (!useSlave) {
    const bool exists = Exists(master);
    if ((exists && !IsSound(master, table)) || HasOrphanLog(master)) {
      MoveAside(master);
      // Without a mirror nothing restores the records: the loss is told, the file and its log kept.
      std::string kept = exists ? master + ".broken" : "";
      if (Exists(master + ".broken-wal")) kept += (exists ? " with its log " : "") + master + ".broken-wal";
      return "master database is broken. kept aside as " + kept + "; its records are lost and it starts empty";
    }
    return "";
  }
  bool mExists = Exists(master), sExists = Exists(slave);
  if (!mExists && !sExists) {
    if (HasOrphanLog(master)) MoveAside(master);
    if (HasOrphanLog(slave)) MoveAside(slave);
    return "";
  }
  bool m = IsSound(master, table), s = IsSound(slave, table);
  if (m && s) return "";
  if (!m && !s) {
    MoveAside(master);
    MoveAside(slave);
    return "both of database are broken. kept aside, starting with defaults: " + master;
  }
  if (m) {
    ReplaceByCopy(master, slave);
    return "slave database restored from " + master;
  }
  ReplaceByCopy(slave, master);
  return "master database restored from " + slave;
}

}  // namespace Ludra
