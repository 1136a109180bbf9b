#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Ludra::testserver {

// What the loopback server keeps of its players across a restart, in one SQLite file
// (players.db in the folder it is given): which player each client id logs in as, and of each
// player the name, the tutorial step, the money and stones and the age range answered before a
// purchase. Everything else a player holds starts again from the content. Thread-safe.
class PlayerKeep {
 public:
  struct Client {
    std::string clientId, playerCode;
    bool agreed = false;      // agreed to the terms
    bool handedOver = false;  // its account went to another device
  };
  struct Player {
    int64_t tutorialStep = -1;  // -1: none kept
    bool named = false;
    std::string name;  // the name the player chose (empty: none)
    bool holdingsKept = false;
    int64_t money = 0, freeStones = 0, paidStones = 0;
    int64_t ageType = 0, ageTypeLastConfirm = 0;  // 0: never answered
  };

  // Opens folder/players.db, making the folder and the file when missing; throws
  // std::runtime_error naming the file when it cannot.
  explicit PlayerKeep(const std::string& folder);
  ~PlayerKeep();
  PlayerKeep(const PlayerKeep&) = delete;
  PlayerKeep& operator=(const PlayerKeep&) = delete;

  std::vector<Client> Clients();
  void KeepClient(const Client& client);
  std::optional<Player> PlayerOf(const std::string& playerCode);
  void KeepPlayer(const std::string& playerCode, const Player& player);
  const std::string& File() const { return file_; }

 private:
  void Exec(const char* sql);
  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::string file_;
};

}  // namespace Ludra::testserver
