#pragma once
// The least of the player's data and the local saves that the framework core reads: the API
// info of the last response (its server time), the player data of the last login, the
// locally saved log data and the host account's save. A stand-in that the user-data layer
// replaces with the full data manager and save managers.
#include <cstdint>
#include <optional>
#include <string>

#include "client/protocol/messages/envelope.h"
#include "engine/records.h"

namespace Ludra {

// The player's data as the login response gives it.
struct PlayerData {
  std::string PlayerCode;
  Ludra::PlayerInfo PlayerInfo;
  Ludra::StoneInfo StoneInfo;
  ENGINE_RECORD(PlayerData, PlayerCode, PlayerInfo, StoneInfo)
};

struct LogSaveData {
  std::string PlayerName;
  int32_t PaidStoneCount = 0;
  int32_t FreeStoneCount = 0;
  ENGINE_RECORD(LogSaveData, PlayerName, PaidStoneCount, FreeStoneCount)
};
struct HostSaveData {
  std::string PlayerCode;
  ENGINE_RECORD(HostSaveData, PlayerCode)
};

class DataManager {
 public:
  // The API info of the last stored response (created empty, with Time 0, before any).
  static const Ludra::ApiInfo& ApiInfo();
  // Stores the block, adopts its one-time token and records the server-time clock pair.
  static void SetApiInfo(const Ludra::ApiInfo& info);
  static const std::string& OnetimeToken();
  // None before the first login response.
  static const std::optional<Ludra::PlayerData>& PlayerData();
  static void SetPlayerData(std::optional<Ludra::PlayerData> data);

  // Points the server time and the logger's account block at this data. Call once at start-up.
  static void InstallCoreHooks();
};

struct LudraLocalSaveManager {
  struct Data {
    Ludra::LogSaveData LogSaveData;
  };
  static Data& LocalData();
};

struct LudraLocalHostSaveManager {
  struct Data {
    Ludra::HostSaveData HostSaveData;
  };
  static Data& LocalData();
};

}  // namespace Ludra
