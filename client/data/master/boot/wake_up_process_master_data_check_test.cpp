#include "client/data/master/boot/wake_up_process_master_data_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "client/data/master/tables/item_master.h"
#include "client/data/master/tables/other_master.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"

namespace Ludra {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBaseUrl = "https://master.loopback.test/md";

// Counts the downloads it passes on.
class CountingSource : public IMasterFileSource {
 public:
  explicit CountingSource(std::shared_ptr<IMasterFileSource> inner) : inner_(std::move(inner)) {}
  engine::Steps Download(std::string url, std::string destPath, std::function<void(std::string)> done) override {
    urls.push_back(url);
    return inner_->Download(std::move(url), std::move(destPath), std::move(done));
  }
  std::vector<std::string> urls;

 private:
  std::shared_ptr<IMasterFileSource> inner_;
};

class MasterWakeUpCheckTest : public master_testing::MasterFixture {
 protected:
  void SetUp() override {
    MasterFixture::SetUp();
    served_ = fs::path(DataDir()).parent_path() / "served";
    fs::create_directories(served_);
    source_ = std::make_shared<CountingSource>(std::make_shared<LocalFolderMasterFileSource>(kBaseUrl, served_.string()));
    MasterDataEnvironment::SetMasterDataServerUrl(kBaseUrl);
  }
  // Puts a file of these tables on the server and announces its tag.
  std::string Publish(const std::vector<mdbuild::MasterTable>& tables) {
    fs::path tmp = served_ / "building";
    std::string tag = Build(tables, tmp.string());
    fs::rename(tmp, served_ / tag);
    MasterDataEnvironment::SetClientMasterTag(tag);
    return tag;
  }
  std::optional<bool> Run() {
    std::optional<bool> ended;
    int calls = 0;
    MasterFileCheck level(source_);
    world_->engine().StartDetached(level.Process([&](bool ok) {
      ended = ok;
      ++calls;
    }));
    world_->TickUntil([&] { return ended.has_value(); }, 100);
    world_->Ticks(2);
    EXPECT_EQ(calls, 1) << "the level ends exactly once";
    return ended;
  }

  fs::path served_;
  std::shared_ptr<CountingSource> source_;
};

TEST_F(MasterWakeUpCheckTest, DownloadsChecksInstallsAndReads) {
  std::string tag = Publish(master_testing::SampleTables());
  int cleared = 0;
  MasterFileCheck::OnClearCaches().Add([&] { ++cleared; });
  EXPECT_EQ(Run(), std::optional<bool>(true));
  ASSERT_EQ(source_->urls, std::vector<std::string>{std::string(kBaseUrl) + "/" + tag});
  EXPECT_EQ(MasterDataEnvironment::CurrentClientMasterTag(), tag);
  EXPECT_TRUE(MasterDataDatabase::IsReadyFlag());
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(world_->LogContains("OnSuccessEnded"));
  for (const auto& line : world_->logs())
    EXPECT_NE(line.type, engine::LogType::Warning) << "a ready master file warns of nothing: " << line.text;
  EXPECT_FALSE(fs::exists(MasterDataDatabase::MasterDbFilePath() + ".download"));
  EXPECT_EQ(MasterStaminaItemRepository::GetStaminaItem(10)->name, "Small potion");
  MasterFileCheck::OnClearCaches().Clear();

  // A current file is kept.
  EXPECT_EQ(Run(), std::optional<bool>(true));
  EXPECT_EQ(source_->urls.size(), 1u);
}

TEST_F(MasterWakeUpCheckTest, ANewFileInTheSameRunIsReadAfreshNotFromTheCache) {
  Publish(master_testing::SampleTables());
  ASSERT_EQ(Run(), std::optional<bool>(true));
  auto before = MasterStaminaItemRepository::GetStaminaItem(10);
  ASSERT_EQ(before->name, "Small potion");

  auto tables = master_testing::SampleTables();
  tables[0].rows[0][1] = "Renamed potion";
  Publish(tables);
  ASSERT_EQ(Run(), std::optional<bool>(true));
  EXPECT_EQ(MasterStaminaItemRepository::GetStaminaItem(10)->name, "Renamed potion");
  EXPECT_EQ(before->name, "Small potion") << "rows handed out earlier stay valid";
}

TEST_F(MasterWakeUpCheckTest, AFileThatDoesNotMatchItsTagIsRefusedAndTheOldOneKept) {
  std::string good = Publish(master_testing::SampleTables());
  ASSERT_EQ(Run(), std::optional<bool>(true));

  auto tables = master_testing::SampleTables();
  tables[1].rows.pop_back();
  std::string other = Publish(tables);
  // The server hands out other bytes under the announced name.
  std::ofstream(served_ / other, std::ios::binary | std::ios::trunc) << "not the file";
  MasterDataDatabase::RemoveInstance();
  EXPECT_EQ(Run(), std::optional<bool>(false));
  EXPECT_EQ(MasterDataEnvironment::CurrentClientMasterTag(), good);
  EXPECT_EQ(MasterFileCheck::FileSha1(MasterDataDatabase::MasterDbFilePath()), good);
  EXPECT_FALSE(fs::exists(MasterDataDatabase::MasterDbFilePath() + ".download"));
  EXPECT_TRUE(world_->LogContains("does not match its tag"));

  // A file missing on the server fails the same way.
  MasterDataEnvironment::SetClientMasterTag("ffffffffffffffffffffffffffffffff");
  EXPECT_EQ(Run(), std::optional<bool>(false));
  EXPECT_EQ(MasterUnlockKeyItemRepository::GetAllUnlockKeyItem()->size(), 2u);
}

TEST_F(MasterWakeUpCheckTest, ABrokenInstalledFileFailsOnceAndIsDownloadedOnTheNextRun) {
  std::string tag = Publish(master_testing::SampleTables());
  ASSERT_EQ(Run(), std::optional<bool>(true));
  MasterDataDatabase::RemoveInstance();
  std::ofstream(MasterDataDatabase::MasterDbFilePath(), std::ios::binary | std::ios::trunc) << std::string(4096, 'q');

  EXPECT_EQ(Run(), std::optional<bool>(false));
  EXPECT_FALSE(fs::exists(MasterDataDatabase::MasterDbFilePath()));
  EXPECT_EQ(MasterDataEnvironment::CurrentClientMasterTag(), "");

  EXPECT_EQ(Run(), std::optional<bool>(true));
  EXPECT_EQ(source_->urls.size(), 2u);
  EXPECT_EQ(MasterDataEnvironment::CurrentClientMasterTag(), tag);
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// Tables read by the repositories that keep lists of their own, with one value that changes.
std::vector<mdbuild::MasterTable> KeptListTables(const std::string& v) {
  using master_testing::TableOf;
  return {TableOf<MasterConfig>({{{"config_id", "5"}, {"param", v}}}),
          TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "1"}, {"limit_break", "1"}, {"level_max", v}}}),
          TableOf<MasterAchievement>({{{"achievement_id", "1"}, {"name", v}}}),
          TableOf<MasterCampaignReward>(
              {{{"campaign_reward_id", v}, {"campaign_start_date", "1"}, {"campaign_end_date", "2000000000"}}})};
}

TEST_F(MasterWakeUpCheckTest, EveryListKeepingRepositoryReadsTheNewFile) {
  Publish(KeptListTables("10"));
  ASSERT_EQ(Run(), std::optional<bool>(true));
  auto read = [] {
    return std::vector<std::string>{std::to_string(GameConfigRepository::QuestContinueStoneCount()),
                                    std::to_string(UnitRarityLimitBreakRepository::GetLevelMax(1, 1)),
                                    AchievementMasterCache::GetAchievement(1)->name,
                                    std::to_string(CampaignRewardMasterRepository::Cache().at(0).rows.at(0)->campaign_reward_id)};
  };
  EXPECT_EQ(read(), (std::vector<std::string>{"10", "10", "10", "10"}));
  Publish(KeptListTables("20"));
  ASSERT_EQ(Run(), std::optional<bool>(true));
  EXPECT_EQ(read(), (std::vector<std::string>{"20", "20", "20", "20"}));
}

}  // namespace
}  // namespace Ludra
