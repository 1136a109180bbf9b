#pragma once
// Test fixture of the master database: an engine with a fresh data folder, and master files
// built at test time by the master-file builder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "client/core/log/debug_log.h"
#include "client/data/master/boot/wake_up_process_master_data_check.h"
#include "client/data/master/db/master_data_database.h"
#include "engine/application.h"
#include "engine/test_world.h"
#include "tools/mdbuild/master_file_builder.h"

namespace Ludra::master_testing {

inline std::vector<mdbuild::MasterTable> SampleTables() {
  return {
      {"master_stamina_item",
       {"stamina_item_id", "name", "description", "group_id", "recover_type", "recover_count", "limit_time_type",
        "limit_date"},
       {{"10", "Small potion", "it's 10%", "1", "1", "10", "0", ""},
        {"7", "AP drink", "restores AP", "2", "2", "5", "0", ""},
        {"3", "Large potion", "full", "1", "1", "100", "1", "2030-01-01 00:00:00"},
        {"4", "AP tonic", "more AP", "2", "2", "20", "0", ""}}},
      {"master_unlock_key_item", {"unlock_key_item_id", "name", "description"}, {{"1", "Red key", "opens red"}, {"2", "Blue key", ""}}},
  };
}

class MasterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::TestWorld>();
    MasterDataEnvironment::Reset();
    errors_ = Zel::Common::Zel_Logger::Instance()->OnLoggingErrEvent.Add([this](const std::string& m) { errorLog_.push_back(m); });
  }
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
    world_.reset();
  }
  std::string DataDir() const { return engine::Application::persistentDataPath(); }
  // Writes the tables as an enciphered master file at `path`; returns its tag.
  std::string Build(const std::vector<mdbuild::MasterTable>& tables, const std::string& path) {
    mdbuild::WriteMasterFile(tables, path, CryptDatabaseSettings::CipherKey());
    return WakeUpProcessMasterDataCheck::FileMd5(path);
  }
  // Installs the tables as the device's master file.
  void Install(const std::vector<mdbuild::MasterTable>& tables = SampleTables()) {
    Build(tables, MasterDataDatabase::MasterDbFilePath());
  }

  std::unique_ptr<engine::TestWorld> world_;
  std::vector<std::string> errorLog_;
  int64_t errors_ = 0;
};

}  // namespace Ludra::master_testing
