#pragma once
// Test fixture of the master database: an engine with a fresh data folder, and master files
// built at test time by the master-file builder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/core/log/debug_log.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/boot/wake_up_process_master_data_check.h"
#include "client/data/master/db/master_data_database.h"
#include "engine/application.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::master_testing {

inline std::vector<mdbuild::MasterTable> SampleTables() {
  return {
      {"master_stamina_item",
       {"stamina_item_id", "name", "description", "group_id", "recover_type", "recover_count", "limit_time_type", "limit_date"},
       {{"10", "Small potion", "it's 10%", "1", "1", "10", "0", ""},
        {"7", "AP drink", "restores AP", "2", "2", "5", "0", ""},
        {"3", "Large potion", "full", "1", "1", "100", "1", "2030-01-01 00:00:00"},
        {"4", "AP tonic", "more AP", "2", "2", "20", "0", ""}}},
      {"master_unlock_key_item",
       {"unlock_key_item_id", "name", "description"},
       {{"1", "Red key", "opens red"}, {"2", "Blue key", ""}}},
  };
}

class MasterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::TestWorld>(Options());
    MasterDataEnvironment::Reset();
    errors_ =
        Zel::Common::Zel_Logger::Instance()->OnLoggingErrEvent.Add([this](const std::string& m) { errorLog_.push_back(m); });
  }
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    world_.reset();
  }
  virtual engine::EngineOptions Options() { return {}; }
  std::string DataDir() const { return engine::Application::persistentDataPath(); }
  // Writes the tables as an enciphered master file at `path`; returns its tag.
  std::string Build(const std::vector<mdbuild::MasterTable>& tables, const std::string& path) {
    mdbuild::WriteMasterFile(tables, path, CryptDatabaseSettings::CipherKey());
    return MasterFileCheck::FileSha1(path);
  }
  // Installs the tables as the device's master file.
  void Install(const std::vector<mdbuild::MasterTable>& tables = SampleTables()) {
    Build(tables, MasterDataDatabase::MasterDbFilePath());
  }

  std::unique_ptr<engine::TestWorld> world_;
  std::vector<std::string> errorLog_;
  int64_t errors_ = 0;
};

// A master fixture whose server time is set by the test: the API-info time source answers
// `SetServerTime`, the monotonic clock stands still, and the device clock sits in `zone`.
class MasterTimeFixture : public MasterFixture {
 protected:
  engine::EngineOptions Options() override {
    engine::EngineOptions o;
    wall_ = std::make_shared<engine::ManualWallClock>(int64_t{1'600'000'000} * 1000, deviceZone_);
    o.wall_clock = wall_;
    return o;
  }
  void SetUp() override {
    MasterFixture::SetUp();
    ServerTimeUtility::ApiInfoTimeSource() = [this] { return serverTime_; };
  }
  void TearDown() override {
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
    MasterFixture::TearDown();
  }
  // A response carrying `unixTime` arrives now.
  void SetServerTime(int32_t unixTime) {
    serverTime_ = unixTime;
    ServerTimeUtility::UpdateLocalTime();
  }
  // Unix seconds of a UTC+9 wall-clock time.
  static int32_t Jst(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    DateTime utc = DateTime(y, mo, d, h, mi, s).AddHours(-9);
    return static_cast<int32_t>((utc.Ticks() - DateTime(1970, 1, 1).Ticks()) / TimeSpan::TicksPerSecond);
  }
  int32_t deviceZone_ = 0;
  int32_t serverTime_ = 0;
  std::shared_ptr<engine::ManualWallClock> wall_;
};

}  // namespace Ludra::master_testing
