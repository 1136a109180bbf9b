#include "client/data/user/data_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "client/core/log/logger_manager.h"
#include "client/core/native/server_time_utility.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

TEST(CoreUserDataStandIn, ApiInfoDrivesServerTimeAndAccountBlockCarriesNoToken) {
  auto wall = std::make_shared<engine::ManualWallClock>(int64_t{1700000000} * 1000, 0);
  engine::EngineOptions o;
  o.wall_clock = wall;
  engine::TestWorld world(o);
  DataManager::InstallCoreHooks();
  Zel::Common::LoggerConfig config;
  config.LogFileName = "game";
  LudraLoggerManager::RegisterTemplate(config);

  EXPECT_FALSE(ServerTimeUtility::HasServerTime());
  ApiInfo info;
  info.Time = 1800000000;
  info.OnetimeToken = "one-time-token-XYZ";
  DataManager::SetApiInfo(info);
  EXPECT_EQ(DataManager::OnetimeToken(), "one-time-token-XYZ");
  world.Tick(30);
  EXPECT_EQ(ServerTimeUtility::GetCurrentUnixTime(), 1800000030);

  LudraLocalSaveManager::LocalData().LogSaveData = {"Saved", 3, 4};
  LudraLocalHostSaveManager::LocalData().HostSaveData.PlayerCode = "HOST-1";
  PlayerData p;
  p.PlayerCode = "SRV-9";
  p.PlayerInfo.PlayerName = "Server";
  p.StoneInfo.Paid = 10;
  p.StoneInfo.Free = 20;
  DataManager::SetPlayerData(p);

  LudraLoggerManager::Instance()->InitLogger();
  LudraLoggerManager::Instance()->WritePlayerAccountInfo(false);
  LudraLoggerManager::FlushLog();
  std::string text;
  auto files = LudraLoggerManager::GetLogFileList(true, true);
  ASSERT_TRUE(files);
  for (const auto& f : *files) {
    std::ifstream in(f);
    std::stringstream ss;
    ss << in.rdbuf();
    text += ss.str();
  }
  EXPECT_NE(text.find("Nickname: Saved\nPlayerCode: HOST-1"), std::string::npos);
  EXPECT_NE(text.find("Paid: 3\nFree: 4"), std::string::npos);
  EXPECT_NE(text.find("Reference Data : Server Save Data\n"), std::string::npos);
  EXPECT_NE(text.find("Nickname: Server\nPlayerCode: SRV-9"), std::string::npos);
  EXPECT_NE(text.find("Server Time: 2027/01/15 17:00:30"), std::string::npos);  // JST
  EXPECT_EQ(text.find("one-time-token-XYZ"), std::string::npos);
  ServerTimeUtility::SetApiInfoTimeSource(nullptr);
  LudraLoggerManager::SetAccountInfoSource(nullptr);
}

}  // namespace
}  // namespace Ludra
