// What the start-up's services fill for the shared models: a reward read from the server is
// named, and put in its treasure box, by its item's master row; and what a screen lists to fetch
// before it enters is on the device by then, fetched from the asset server.
#include "app/start_up_services.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/core/log/localization.h"
#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/unit_master.h"
#include "client/battle/sequence/in_game_next_screen.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/item_models.h"
#include "client/net/crypto/sha1_hash_utility.h"
#include "client/resources/files/asset_file_downloader.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/files/ludra_file_lists.h"
#include "client/resources/files/ludra_resource_manager_logic.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/screens/ludra_screen_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "engine/test_world.h"
#include "testserver/loopback_server.h"
#include "tools/mdbuild/master_file_builder.h"

namespace {

// Two sources of a reward's name are checked here: item type 10 takes the name of its master row,
// while type 6 takes a text of the localization table.
TEST(StartUpServices, ARewardIsNamedAndBoxedByItsItemsMasterRow) {
  engine::TestWorld world;
  Ludra::MasterDataEnvironment::Reset();
  // One row is enough: 302 is the id that the type 10 rewards below carry, and 2 is the treasure
  // box the last check expects.
  Ludra::mdbuild::WriteMasterFile({Ludra::master_testing::TableOf<Ludra::MasterUnitUpgradeMaterial>(
                                      {{{"unit_upgrade_material_id", "302"}, {"name", "Growth drop M"}, {"treasure_box", "2"}}})},
                                  Ludra::MasterDataDatabase::MasterDbFilePath(), Ludra::CryptDatabaseSettings::CipherKey());
  // Type 6 has no row in the master file written here, so "Free stones" can only come from this
  // table, a header line and one text.
  Ludra::Localization::LoadTable("English", "Key,English\nItemFreeStone_Name,Free stones\n");
  ludra_app::InstallStartUpServices();
  struct Case {
    int32_t type, id;
    const char* name;
  };
  for (Case c : {Case{10, 302, "Growth drop M"}, Case{6, 0, "Free stones"}}) {
    Ludra::RewardInfo info;
    info.ItemType = c.type;
    info.ItemId = c.id;
    info.Count = 1;
    EXPECT_EQ(Ludra::RewardInfoModel(info).ItemName(), c.name) << c.type;
  }
  Ludra::RewardInfo material;
  material.ItemType = 10;
  material.ItemId = 302;
  EXPECT_EQ(Ludra::RewardInfoModel(material).TreasureBox(), 2);
  Ludra::MasterDataEnvironment::Reset();
}

// A screen that lists two icons the asset server carries and one it does not, and notes at the
// start of its move in which of its keys are on the device.
constexpr Ludra::ScreenName kPredownloadScreen = Ludra::ScreenName::PresentBoxScreen;
// The order matters: the screen notes its keys in this order, and the test compares the two lists
// element by element.
const std::vector<std::string> kServedIcons = {"2d/equip/icon/ic_eq_1011", "2d/character/icon/ic_ch_3"};
// This key gets neither a row in the server's file table nor a file under the served folder.
constexpr const char* kUnlistedIcon = "2d/equip/icon/ic_eq_9999";

// Looks only at whether a file stands at the key's static path; its content is not compared.
bool OnDevice(const std::string& key) { return std::filesystem::exists(Ludra::LudraResourcePaths::GetStaticFilePath(key)); }

// The template creates the presenter, so the test holds no pointer to it. What it saw is therefore
// kept in static members, which the test clears before the move.
class PredownloadScreen : public Ludra::LudraScreenPresenter {
 public:
  static inline std::vector<std::string> onDeviceAtEntry;
  static inline bool entered = false;
  Ludra::ScreenName GetScreenName() const override { return kPredownloadScreen; }
  // Works on a copy, so kServedIcons stays at two keys while the screen asks for three.
  std::optional<std::vector<std::string>> GetPredownloadAssetkeyList() const override {
    std::vector<std::string> keys = kServedIcons;
    keys.push_back(kUnlistedIcon);
    return keys;
  }

 protected:
  // Runs through without yielding, so once the test sees `entered` set, the list of keys found is
  // complete too. The co_return is what makes this body a coroutine.
  engine::Steps BeforeInEnumerator() override {
    entered = true;
    for (const std::string& key : kServedIcons)
      if (OnDevice(key)) onDeviceAtEntry.push_back(key);
    co_return;
  }
};

// The master's event reads take the time the current screen came in and the event the marathon
// screens show: an event open then with a party bonus row is a bonus event, and its rows are the
// marathon's party bonus rows.
TEST(StartUpServices, TheMastersEventReadsFollowTheScreenTimeAndTheMarathonShown) {
  // One event and one bonus row serve both halves: the first moves the screen time across the
  // event's end, the second changes the event shown while the item asked for stays the same.
  engine::TestWorld world;
  Ludra::MasterDataEnvironment::Reset();
  const int32_t now = 1720000000;
  // The event runs from now - 100 to now, that is 1719999900 to 1720000000, and its bonus row
  // names item type 2 with id 77.
  Ludra::mdbuild::WriteMasterFile(
      {Ludra::master_testing::TableOf<Ludra::MasterLimitedEvent>(
           {{{"limited_event_id", "7"}, {"start_date", std::to_string(now - 100)}, {"end_date", std::to_string(now)}}}),
       Ludra::master_testing::TableOf<Ludra::MasterLimitedEventPartyBonus>(
           {{{"limited_event_party_bonus_id", "1"}, {"limited_event_id", "7"}, {"item_type", "2"}, {"item_id", "77"}}})},
      Ludra::MasterDataDatabase::MasterDbFilePath(), Ludra::CryptDatabaseSettings::CipherKey());
  ludra_app::InstallStartUpServices();
  // Exactly the end date, which still counts as open; one second later the event is over.
  Ludra::LudraScreenPresenter::ScreenInTime = now;
  EXPECT_TRUE(Ludra::LimitedEventMasterRepository::HoldingBonusEvent());
  Ludra::LudraScreenPresenter::ScreenInTime = now + 1;  // the event had ended when the screen came in
  EXPECT_FALSE(Ludra::LimitedEventMasterRepository::HoldingBonusEvent());

  // The bonus row belongs to event 7, so the lookup for item (2, 77) finds one row. With event 8
  // the same lookup finds none.
  Ludra::MarathonEventStorageModel::Instance().EventId = 7;
  EXPECT_EQ(Ludra::LimitedEventMasterRepository::FindPartyBonusList(2, 77).ToList().size(), 1u);
  Ludra::MarathonEventStorageModel::Instance().EventId = 8;
  EXPECT_TRUE(Ludra::LimitedEventMasterRepository::FindPartyBonusList(2, 77).ToList().empty());
  // The screen time is static and would otherwise carry over into a later test in this process.
  Ludra::LudraScreenPresenter::ScreenInTime = 0;
  Ludra::MasterDataEnvironment::Reset();
}

TEST(StartUpServices, AScreensKeyListIsFetchedBeforeItEntersAndAnUnlistedKeyIsAnErrorNamingIt) {
  using namespace Zel::ResourceControl;
  engine::TestWorld world;
  const std::string www = world.dataDir() + "/www";
  Ludra::testserver::ServerOptions options;
  options.root = www;
  Ludra::testserver::LoopbackServer server(options);
  server.Start();
  // The source holds the local server by reference, so it has to be taken out again before the
  // test returns.
  Ludra::LudraResourceManagerLogic::ResourceDataServerUrlSource() = [&server] { return server.BaseUrl(); };
  AssetFileDownloader::SetCaBundlePath(server.CaFile());
  auto* files = Ludra::LudraServerFileDatabase::Instance();
  files->CreateTable<Ludra::LudraServerVersionData>();
  // The version is also a folder of the served path: the files below lie under /v1/Android/.
  files->Insert(Ludra::LudraServerVersionData{"v1"});
  files->CreateTable<Ludra::LudraServerAssetData>();
  for (const std::string& key : kServedIcons) {
    // Each file's content is simply its own key as bytes, which gives the two icons different
    // contents and hashes.
    const std::vector<uint8_t> bytes(key.begin(), key.end());
    Ludra::LudraServerAssetData row;
    row.key = key;
    // Hash and size are taken from the same bytes that are written to the served file, so the row
    // and the download agree.
    row.hash = Ludra::Sha1HashUtility::GetSha1Hash(bytes);
    row.size = static_cast<int32_t>(bytes.size());
    row.download_type = 1;
    files->Insert(row);
    const std::filesystem::path served = www + "/v1/Android/" + Ludra::LudraResourceManagerLogic::GetResourceUrlFileName(key);
    std::filesystem::create_directories(served.parent_path());
    // The stream is a temporary: it is closed, and its bytes flushed, at the end of this
    // statement, before the server is asked for the file.
    std::ofstream(served, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  Zel_ResourceManager::Instance()->Initialize(std::make_shared<Ludra::LudraResourceManagerLogic>());
  Ludra::LudraResourceManagerLogic::SetServerAndLocalFileReadyFlag(true);
  std::vector<bool> bar;
  // Records each call in order, so the test can check the number of calls as well as the final
  // state.
  Ludra::DownloadUtility::View.ShowLoadingBar = [&bar](bool shown) { bar.push_back(shown); };
  // The template is registered under the screen's name text, and the same text removes it at the
  // end.
  engine::Templates::Register(std::string(Ludra::ScreenNameText(kPredownloadScreen)), [] {
    auto* go = engine::GameObject::Create(std::string(Ludra::ScreenNameText(kPredownloadScreen)));
    go->AddComponent<PredownloadScreen>();
    return go;
  });
  PredownloadScreen::onDeviceAtEntry.clear();
  PredownloadScreen::entered = false;

  ludra_app::InstallStartUpServices();
  auto* screens = Ludra::LudraTransitionScreenManager::Instance();
  ASSERT_EQ(screens->MoveScreen(kPredownloadScreen), Ludra::TransitionRequestResult::Accepted);
  bool settled = false;
  // The files come over a real connection, so the ticks are spaced by short sleeps: 20000 rounds
  // of 200 microseconds give the move at least 4 seconds.
  for (int i = 0; i < 20000 && !settled; ++i) {
    world.Tick();
    // Both conditions are needed: `entered` is set while the move is still running, and an idle
    // manager alone would not show that this screen came in.
    settled = PredownloadScreen::entered && !screens->IsScreenChanging();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(settled);
  EXPECT_EQ(PredownloadScreen::onDeviceAtEntry, kServedIcons);
  EXPECT_EQ(bar, (std::vector<bool>{true, false})) << "the loading bar shows while the keys come down";
  // The key the server lacks is named in the log, yet the move has settled above, so it does not
  // hold the screen back.
  EXPECT_TRUE(world.LogContains(kUnlistedIcon));
  for (const std::string& key : kServedIcons) {
    // Exactly one GET per icon: none would mean the file was not fetched from here, two that it
    // was fetched again.
    size_t gets = 0;
    for (const auto& r : server.Requests())
      gets += r.method == "GET" && r.path == "/v1/Android/" + Ludra::LudraResourceManagerLogic::GetResourceUrlFileName(key);
    EXPECT_EQ(gets, 1u) << key;
  }

  // What follows undoes the process-wide settings. The view's callback and the URL source refer to
  // locals of this test, so they must not outlive it.
  engine::Templates::Unregister(std::string(Ludra::ScreenNameText(kPredownloadScreen)));
  Ludra::DownloadUtility::View = {};
  Ludra::LudraResourceManagerLogic::ResourceDataServerUrlSource() = nullptr;
  AssetFileDownloader::SetCaBundlePath("");
  server.Stop();
}

}  // namespace
