/*
 * Checks the logger manager through the log files it writes and the engine log that the test world
 * captures, and ends with a separate test of the lap-time measurement. The fixture registers a
 * template with timed flushing off, and the tests that read log files call InitLogger themselves,
 * since nothing is written before that. They read the files either through LogText, which flushes
 * first, or through FileText, which shows only what has already reached them.
 */
#include "client/core/log/logger_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/core/log/measurement.h"
#include "client/core/log/rsa_block_cipher.h"
#include "engine/test_world.h"

namespace fs = std::filesystem;

namespace Ludra {
namespace {

using Zel::Common::LoggerConfig;
using Zel::Common::LogWriteMode;

// Members are built before the constructor body runs, so the world exists when the template is
// registered. The source hook is static and would carry over into the next test, so the destructor
// clears it. The flush rate of -1 keeps Update from flushing on its timer.
class CoreLoggerManager : public ::testing::Test {
 protected:
  CoreLoggerManager() {
    config.LogFileName = "game";
    config.FlushRate = -1;
    LudraLoggerManager::RegisterTemplate(config);
  }
  ~CoreLoggerManager() override { LudraLoggerManager::AccountInfoSourceHook() = nullptr; }
  std::string LogText() {
    LudraLoggerManager::FlushLog();
    return FileText(LudraLoggerManager::GetLogFileList(true, true));
  }
  // The log files' text, without flushing.
  static std::string FileText(const std::optional<std::vector<std::string>>& files) {
    std::string all;
    if (!files) return all;
    for (auto& f : *files) {
      std::ifstream in(f, std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      all += ss.str();
    }
    return all;
  }
  LoggerConfig config;
  engine::TestWorld world;
};

TEST_F(CoreLoggerManager, StartsWithSystemAndAccountBlocks) {
  // Set before InitLogger, which writes the account block as it starts and asks for local data,
  // hence "LocalName" below.
  LudraLoggerManager::AccountInfoSourceHook() = [](bool local) {
    return LoggerAccountInfo{local ? "LocalName" : "ServerName", "P-123", 5, 7};
  };
  LudraLoggerManager* m = LudraLoggerManager::Instance();
  ASSERT_NE(m, nullptr);
  m->InitLogger();
  EXPECT_FALSE(m->IsConsoleOutputEnabled());
  std::string text = LogText();
  EXPECT_NE(text.find("---- SystemInfo ----"), std::string::npos);
  EXPECT_NE(text.find(" << Graphics >> "), std::string::npos);
  EXPECT_NE(text.find("Reference Data : Local Save Data"), std::string::npos);
  EXPECT_NE(text.find("Nickname: LocalName\nPlayerCode: P-123"), std::string::npos);
  EXPECT_NE(text.find("Paid: 5\nFree: 7"), std::string::npos);
  EXPECT_NE(text.find("Server Time: 通信が行われていません\n" + std::string(55, '-') + "\n"), std::string::npos);
  m->InitLogger();  // later calls do nothing
  m->SetIsConsoleOutputEnabled(true);
  EXPECT_TRUE(m->IsConsoleOutputEnabled());
  LudraLoggerManager::Log("to both");
  EXPECT_TRUE(world.LogContains("to both"));
  m->SetIsConsoleOutputEnabled(false);
  LudraLoggerManager::Log("file only");
  EXPECT_FALSE(world.LogContains("file only"));
}

TEST_F(CoreLoggerManager, AutoFormatAndFormatTexts) {
  EXPECT_EQ(LudraLoggerManager::CreateLogFormatText({"a"}), " a");
  EXPECT_EQ(LudraLoggerManager::CreateLogFormatText({"a", "b", "c"}), "[a][b] c");
  EXPECT_EQ(LudraLoggerManager::CreateLogFormatText({"{0}", "x"}), "[{0}] x");  // arguments are not formats
  LudraLoggerManager::Instance()->InitLogger();
  // The caller's type and the method name form the first bracket, then "id" gets its own, and 42,
  // as the last argument, follows a space.
  LudraLoggerManager::LogAutoFormat(engine::LogType::Warning, LudraLoggerManager::Instance(), "Load", "id", 42);
  LudraLoggerManager::LogFormat(engine::LogType::Error, "{0:000}|{1}", {7, "x"});
  std::string text = LogText();
  EXPECT_NE(text.find("\tWarning\t\n[LudraLoggerManager.Load][id] 42\n"), std::string::npos);
  EXPECT_NE(text.find("\tError\t\n007|x\n"), std::string::npos);
}

TEST_F(CoreLoggerManager, LogEncryptKeepsTheModeAndNoKeyOrSecretReachesTheFile) {
  auto [priv, pub] = Zel::Common::RsaBlockCipher::GenerateXmlKeyPair(1024);
  LoggerConfig c = config;
  c.RsaPublicKey = pub;
  LudraLoggerManager* m = LudraLoggerManager::Instance();
  m->InitLogger(&c);
  EXPECT_EQ(m->LogWriteMode(), LogWriteMode::Normal);
  LudraLoggerManager::LogEncrypt("token=abc-secret-token");
  EXPECT_EQ(m->LogWriteMode(), LogWriteMode::Normal);
  std::string text = LogText();
  EXPECT_EQ(text.find("abc-secret-token"), std::string::npos);
  // The splitter shows that the enciphered entry was written; the missing plain text alone would
  // also fit an entry that was dropped.
  EXPECT_NE(text.find(Zel::Common::RsaBlockCipher::ENCRYPT_DATA_SPLITTER), std::string::npos);
  // Neither half of the key appears anywhere in the log.
  auto modulus = pub.substr(pub.find("<Modulus>") + 9, 40);
  EXPECT_EQ(text.find(modulus), std::string::npos);
  EXPECT_EQ(text.find("RSAKeyValue"), std::string::npos);
}

TEST_F(CoreLoggerManager, PauseAndQuitFlushWithoutTimedFlushing) {
  LoggerConfig c = config;
  c.AutoFlush = false;
  LudraLoggerManager* m = LudraLoggerManager::Instance();
  m->InitLogger(&c);
  EXPECT_FALSE(m->AutoFlush());
  // Puts the startup blocks on file first, so the entry logged next can only get there by a later
  // flush.
  m->FileLogger()->FlushLog();
  LudraLoggerManager::Log("buffered entry");
  world.Ticks(5);
  world.engine().SetApplicationPause(true);
  // FileText is used here because LogText would flush by itself and hide a missing flush on pause.
  std::string paused = FileText(m->FileLogger()->GetLogFileList(true, true));
  EXPECT_NE(paused.find("buffered entry"), std::string::npos);
  EXPECT_NE(paused.find("[LudraLoggerManager.OnApplicationPause] Application Suspend"), std::string::npos);
  LudraLoggerManager::Log("after pause");  // the file logger is enabled again
  world.engine().SetApplicationPause(false);
  // The paths are taken while the manager still lives, as it can't be asked for them after the
  // quit.
  auto files = m->FileLogger()->GetLogFileList(true, true);
  world.engine().RequestQuit(0);
  world.Tick();  // the manager is gone after the quit
  std::string text = FileText(files);
  EXPECT_NE(text.find("after pause"), std::string::npos);
  EXPECT_NE(text.find("Application Resume"), std::string::npos);
  EXPECT_NE(text.find("[LudraLoggerManager.OnApplicationQuit] Application Quit"), std::string::npos);
}

TEST(CoreMeasurement, LapsFromTheSameStart) {
  engine::TestWorld world;
  auto* m = Zel::Common::Zel_Measurement::Instance();
  m->EndMeasure("never");  // nothing
  EXPECT_EQ(m->GetTotalTimeCount("never"), 0);
  m->StartMeasure("load");
  world.Tick(0.5);
  m->EndMeasure("load");
  world.Tick(0.25);
  // The first EndMeasure left the start in place, so this lap is 0.5 + 0.25 = 0.75 and the total
  // is 0.5 + 0.75 = 1.25.
  m->EndMeasure("load", true);
  // Index 0 returns the latest lap and index 1 the second one, so both give 0.75 here; index 7 was
  // never recorded and gives zero.
  EXPECT_NEAR(m->GetLapTime("load", 0), 0.75f, 1e-4f);
  EXPECT_NEAR(m->GetLapTime("load", 1), 0.75f, 1e-4f);
  EXPECT_NEAR(m->GetLapTime("load", 7), 0.0f, 1e-6f);
  EXPECT_NEAR(m->GetTotalTime("load"), 1.25f, 1e-4f);
  EXPECT_EQ(m->GetTotalTimeCount("load"), 2);
  EXPECT_TRUE(world.LogContains("tag=load lap=0.75"));
  m->CleatTotalTime("load");
  EXPECT_EQ(m->GetTotalTime("load"), 0);
  EXPECT_EQ(m->GetTotalTimeCount("load"), 0);
}

}  // namespace
}  // namespace Ludra
