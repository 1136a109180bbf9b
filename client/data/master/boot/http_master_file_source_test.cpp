#include "client/data/master/boot/http_master_file_source.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "client/data/master/tables/item_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/net/api/api_services.h"
#include "client/net/http/http_client.h"
#include "testserver/loopback_server.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

// The master file served by the loopback server over HTTPS, fetched by the start-up level.
class MasterHttpDownloadTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("ludra-master-root-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "md");
    testserver::ServerOptions options;
    options.root = root_.string();
    server_ = std::make_unique<testserver::LoopbackServer>(options);
    server_->Start();
    HttpClient::SetExtraCaFile(server_->CaFile());
    MasterFixture::SetUp();
    InstallSessionMasterDataHooks();
    ApiServices::DefaultSession()->GetServerData().MasterDataServerUrl = server_->BaseUrl() + "/md";
  }
  void TearDown() override {
    MasterFixture::TearDown();
    server_->Stop();
    HttpClient::SetExtraCaFile("");
    fs::remove_all(root_);
  }
  std::string Publish(const std::vector<mdbuild::MasterTable>& tables) {
    fs::path tmp = root_ / "building";
    std::string tag = Build(tables, tmp.string());
    fs::rename(tmp, root_ / "md" / tag);
    ApiServices::DefaultSession()->clientMasterTag = tag;
    return tag;
  }
  std::optional<bool> Run() {
    std::optional<bool> ended;
    MasterFileCheck level(std::make_shared<HttpMasterFileSource>());
    world_->engine().StartDetached(level.Process([&](bool ok) { ended = ok; }));
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
      world_->Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ended;
  }

  fs::path root_;
  std::unique_ptr<testserver::LoopbackServer> server_;
};

TEST_F(MasterHttpDownloadTest, DownloadedFromTheLoopbackServerAndRead) {
  ASSERT_NE(ApiServices::DefaultSession(), nullptr);
  std::string tag = Publish(master_testing::SampleTables());
  EXPECT_EQ(MasterDataDatabase::GetMasterDataDatabaseUrl(), server_->BaseUrl() + "/md/" + tag);
  ASSERT_EQ(Run(), std::optional<bool>(true));
  EXPECT_EQ(MasterDataEnvironment::CurrentClientMasterTag(), tag);
  EXPECT_EQ(MasterStaminaItemRepository::GetStaminaItemByGroupId(2)->name, "AP drink");
  bool fetched = false;
  for (const auto& r : server_->Requests()) fetched = fetched || (r.method == "GET" && r.path == "/md/" + tag);
  EXPECT_TRUE(fetched);

  // A tag the server has no file for fails, and the installed file stays.
  ApiServices::DefaultSession()->clientMasterTag = "00000000000000000000000000000000";
  EXPECT_EQ(Run(), std::optional<bool>(false));
  EXPECT_EQ(MasterFileCheck::FileSha1(MasterDataDatabase::MasterDbFilePath()), tag);
  EXPECT_EQ(MasterUnlockKeyItemRepository::GetAllUnlockKeyItem()->size(), 2u);
}

}  // namespace
}  // namespace Ludra
