/*
 * Keeps clients and players as rows of two SQLite tables, through one connection that stays open
 * as long as the object lives. The constructor makes the folder, file and tables and adds missing
 * age columns, so later calls can count on the full layout. Each read or write then holds the
 * mutex while it prepares a statement, binds its values, steps it and finalizes it. A write
 * replaces the whole row of its key, so callers must pass a complete record.
 */
#include "testserver/player_keep.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>

namespace Ludra::testserver {
namespace {

// One prepared statement, finalized on every way out.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql, const std::string& file) : db_(db) {
    // When this throws, the destructor does not run; nothing leaks, since SQLite leaves the
    // statement null after a failed prepare.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw std::runtime_error("player store " + file + ": " + sqlite3_errmsg(db));
  }
  // Also ends a read that stopped early, as in PlayerOf; an unfinalized statement would make
  // sqlite3_close refuse to close the connection.
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call.
  // Parameters count from 1, result columns from 0.
  void Bind(int i, const std::string& s) { sqlite3_bind_text(stmt_, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT); }
  void Bind(int i, int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
  bool Row() { return sqlite3_step(stmt_) == SQLITE_ROW; }
  void Done(const std::string& file) {
    if (sqlite3_step(stmt_) != SQLITE_DONE) throw std::runtime_error("player store " + file + ": " + sqlite3_errmsg(db_));
  }
  std::string Text(int i) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return t ? std::string(t) : std::string();
  }
  int64_t Int(int i) { return sqlite3_column_int64(stmt_, i); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

PlayerKeep::PlayerKeep(const std::string& folder) : file_((std::filesystem::path(folder) / "players.db").string()) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw std::runtime_error("player store " + folder + ": " + ec.message());
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    // The message belongs to the connection, so it is copied before the close. SQLite usually
    // hands back a handle even when opening fails, and that handle must be closed too.
    std::string why = db_ ? sqlite3_errmsg(db_) : "cannot open";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("player store " + file_ + ": " + why);
  }
  sqlite3_busy_timeout(db_, 2000);
  // Opening does not read the file's content, so a damaged file first fails at these statements. A
  // constructor that throws gets no destructor call, hence the close in the handler.
  try {
    Exec(
        "CREATE TABLE IF NOT EXISTS clients(client_id TEXT PRIMARY KEY, player_code TEXT NOT NULL, agreed INTEGER NOT NULL, "
        "handed_over INTEGER NOT NULL)");
    Exec(
        "CREATE TABLE IF NOT EXISTS players(player_code TEXT PRIMARY KEY, tutorial_step INTEGER NOT NULL, named INTEGER NOT "
        "NULL, name TEXT NOT NULL, holdings_kept INTEGER NOT NULL, money INTEGER NOT NULL, free_stones INTEGER NOT NULL, "
        "paid_stones INTEGER NOT NULL, age_type INTEGER NOT NULL DEFAULT 0, age_type_last_confirm INTEGER NOT NULL DEFAULT 0)");
    // A file written before the age range was kept gets its columns, unanswered.
    sqlite3_stmt* probe = nullptr;
    // Preparing checks column names without running the query. The table exists by now, so a
    // failure is taken to mean that the column is missing.
    const bool hasAge = sqlite3_prepare_v2(db_, "SELECT age_type FROM players LIMIT 0", -1, &probe, nullptr) == SQLITE_OK;
    sqlite3_finalize(probe);
    if (!hasAge) {
      // SQLite adds a NOT NULL column only with a non-null default; existing rows then read 0.
      Exec("ALTER TABLE players ADD COLUMN age_type INTEGER NOT NULL DEFAULT 0");
      Exec("ALTER TABLE players ADD COLUMN age_type_last_confirm INTEGER NOT NULL DEFAULT 0");
    }
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

PlayerKeep::~PlayerKeep() { sqlite3_close(db_); }

// Takes no lock, as only the constructor calls it.
void PlayerKeep::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string why = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    throw std::runtime_error("player store " + file_ + ": " + why);
  }
}

std::vector<PlayerKeep::Client> PlayerKeep::Clients() {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "SELECT client_id, player_code, agreed, handed_over FROM clients", file_);
  std::vector<Client> out;
  while (s.Row()) out.push_back(Client{s.Text(0), s.Text(1), s.Int(2) != 0, s.Int(3) != 0});
  return out;
}

void PlayerKeep::KeepClient(const Client& c) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_, "INSERT OR REPLACE INTO clients(client_id, player_code, agreed, handed_over) VALUES(?, ?, ?, ?)", file_);
  s.Bind(1, c.clientId);
  s.Bind(2, c.playerCode);
  s.Bind(3, int64_t{c.agreed});
  s.Bind(4, int64_t{c.handedOver});
  s.Done(file_);
}

std::optional<PlayerKeep::Player> PlayerKeep::PlayerOf(const std::string& playerCode) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_,
              "SELECT tutorial_step, named, name, holdings_kept, money, free_stones, paid_stones, age_type, "
              "age_type_last_confirm FROM players WHERE player_code = ?",
              file_);
  s.Bind(1, playerCode);
  if (!s.Row()) return std::nullopt;
  // Columns fill the fields by position, and most are integers, so a swapped pair would still
  // compile. Column i here is parameter i + 2 in KeepPlayer: money is column 4 and parameter 6.
  return Player{s.Int(0), s.Int(1) != 0, s.Text(2), s.Int(3) != 0, s.Int(4), s.Int(5), s.Int(6), s.Int(7), s.Int(8)};
}

void PlayerKeep::KeepPlayer(const std::string& playerCode, const Player& p) {
  std::lock_guard<std::mutex> lock(mutex_);
  Statement s(db_,
              "INSERT OR REPLACE INTO players(player_code, tutorial_step, named, name, holdings_kept, money, free_stones, "
              "paid_stones, age_type, age_type_last_confirm) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              file_);
  s.Bind(1, playerCode);
  s.Bind(2, p.tutorialStep);
  s.Bind(3, int64_t{p.named});
  s.Bind(4, p.name);
  s.Bind(5, int64_t{p.holdingsKept});
  s.Bind(6, p.money);
  s.Bind(7, p.freeStones);
  s.Bind(8, p.paidStones);
  s.Bind(9, p.ageType);
  s.Bind(10, p.ageTypeLastConfirm);
  s.Done(file_);
}

}  // namespace Ludra::testserver
