/*
 * Checks the player data, the session values and the two local saves together, on an engine test
 * world whose time moves when a test ticks it. Most cases feed a response block in through
 * SetApiInfo or UpdateBySetInfo, then read the result back through DataManager, the accessor or
 * the save managers. To tell written data from held data, a case drops the save manager with
 * RemoveInstance and reads again. The key store and the hooks set by InstallCoreHooks are
 * process-wide, so a case sets its key store before using tokens and unhooks the server time
 * source once it has installed the hooks.
 */
#include "client/data/user/data_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <fstream>
#include <sstream>

#include "client/core/log/logger_manager.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/net/api/api_services.h"
#include "client/net/messages/gacha_shop.records.h"
#include "engine/application.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

// The device clock stands at 1700000000 while the response says 1800000000, so a result near the
// latter can only come from the response. 30 seconds of ticking must then give 1800000030, which
// is 17:00:30 in the log's Japanese time.
TEST(PlayerDataTest, ApiInfoDrivesServerTimeAndAccountBlockCarriesNoToken) {
  auto wall = std::make_shared<engine::ManualWallClock>(int64_t{1700000000} * 1000, 0);
  engine::EngineOptions o;
  o.wall_clock = wall;
  engine::TestWorld world(o);
  DataManager::InstallCoreHooks();
  Zel::Common::LoggerConfig config;
  config.LogFileName = "game";
  LudraLoggerManager::RegisterTemplate(config);

  // Installing the hooks is not enough: the API info starts with Time 0, which counts as no server
  // time.
  EXPECT_FALSE(ServerTimeUtility::HasServerTime());
  ApiInfo info;
  info.Time = 1800000000;
  info.OnetimeToken = "one-time-token-XYZ";
  DataManager::SetApiInfo(info);
  EXPECT_EQ(DataManager::OnetimeToken(), "one-time-token-XYZ");
  world.Tick(30);
  EXPECT_EQ(ServerTimeUtility::GetCurrentUnixTime(), 1800000030);

  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  auto& log = LudraLocalSaveManager::LocalData().LogSaveData;
  log.SetPlayerName("Saved");
  log.SetPaidStoneCount(3);
  log.SetFreeStoneCount(4);
  LudraLocalHostSaveManager::LocalData().HostSaveData.SetPlayerCode("HOST-1");

  LudraLoggerManager::Instance()->InitLogger();
  // This block must be written before the server data is touched. Assigning PlayerCode below
  // writes through to the host save and would replace HOST-1 there.
  LudraLoggerManager::Instance()->WritePlayerAccountInfo(true);
  PlayerData& p = DataManager::MutablePlayerData();
  p.PlayerCode = std::string("SRV-9");
  // Name and stones are set on the fields directly, not through SetPlayerInfo and SetStoneInfo, so
  // the log save record keeps Saved, 3 and 4 while the player data differs.
  p.PlayerInfo.PlayerName = "Server";
  p.StoneInfo.Paid = 10;
  p.StoneInfo.Free = 20;
  LudraLoggerManager::Instance()->WritePlayerAccountInfo(false);
  // The files are read back from disk next, so both blocks have to be flushed first.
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
  // The token was adopted by SetApiInfo above, yet it must not reach the log text.
  EXPECT_EQ(text.find("one-time-token-XYZ"), std::string::npos);
  ServerTimeUtility::ApiInfoTimeSource() = nullptr;
  LudraLoggerManager::AccountInfoSourceHook() = nullptr;
  MasterDataEnvironment::Reset();
}

// World for the cases that need no clock of their own. Members are built before the constructor
// body runs, so the key store is set with the engine world already up.
struct PlayerWorld {
  PlayerWorld() { sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>()); }
  engine::TestWorld world;
};

UnitInfo Unit(int32_t id, int32_t level) {
  UnitInfo u;
  u.UnitId = id;
  u.Level = level;
  return u;
}

// UnitId is the key for units: 2 is held and gets level 21 at its old place, 9 is new and goes to
// the end, giving 3 + 1 = 4 entries. In the tutorial list the number is its own key, so the
// repeated 7 is not added twice and {5, 7} with {7, 8} becomes {5, 7, 8}.
TEST(PlayerDataTest, SetInfoMergesByKeyAppendsNewAndRemovesNothing) {
  PlayerWorld w;
  PlayerData& p = DataManager::MutablePlayerData();
  p.UnitList = {Unit(1, 10), Unit(2, 20), Unit(3, 30)};
  p.TutorialList = {5, 7};
  ApiSetInfo set;
  set.UnitList = std::vector<UnitInfo>{Unit(2, 21), Unit(9, 1)};
  set.TutorialList = std::vector<int32_t>{7, 8};
  InvestigationTimesavingItem item;
  item.InvestigationTimesavingItemId = 1;
  item.Count = 4;
  set.InvestigationTimesavingItemList = std::vector<InvestigationTimesavingItem>{item};
  p.UpdateBySetInfo(set);
  ASSERT_EQ(p.UnitList.size(), 4u);
  EXPECT_EQ(p.UnitList[0].Level, 10);
  EXPECT_EQ(p.UnitList[1].Level, 21);  // replaced in place
  EXPECT_EQ(p.UnitList[2].Level, 30);
  EXPECT_EQ(p.UnitList[3].UnitId, 9);  // appended
  EXPECT_EQ(p.TutorialList, (std::vector<int32_t>{5, 7, 8}));
  EXPECT_EQ(p.GetInvestigationTimesavingItemCount(), 4);
  // A block with no list set must leave the held lists as they are, not empty them.
  ApiSetInfo empty;
  p.UpdateBySetInfo(empty);
  EXPECT_EQ(p.UnitList.size(), 4u);
}

// Starts without any login data, so the first block has to fill the record by itself. The same
// update must also carry the tutorial step into the player save and the name and stones into the
// log save record.
TEST(PlayerDataTest, PlayerInfoBeforeAnyLoginIsTakenWholeAndStepsAndStonesReachTheSaves) {
  PlayerWorld w;
  PlayerData& p = DataManager::MutablePlayerData();
  ApiSetInfo set;
  PlayerInfo info;
  info.PlayerName = "Ann";
  info.TutorialStep = 1000;
  info.Level = 3;
  set.PlayerInfo = info;
  StoneInfo stones;
  stones.Paid = 7;
  stones.Free = 11;
  set.StoneInfo = stones;
  p.UpdateBySetInfo(set);
  EXPECT_EQ(p.PlayerInfo.Level, 3);
  EXPECT_EQ(p.PlayerInfo.PlayerName.value_or(""), "Ann");
  const auto& local = LudraLocalSaveManager::LocalData();
  EXPECT_EQ(local.PlayerSaveData.TutorialStep, 1000);
  EXPECT_EQ(local.LogSaveData.PlayerName.value_or(""), "Ann");
  EXPECT_EQ(local.LogSaveData.PaidStoneCount, 7);
  EXPECT_EQ(local.LogSaveData.FreeStoneCount, 11);
  // Written, not only held: a fresh manager reads them back.
  LudraLocalSaveManager::RemoveInstance();
  // Fetched anew instead of through `local`, which was bound to the instance just removed.
  EXPECT_EQ(LudraLocalSaveManager::LocalData().LogSaveData.FreeStoneCount, 11);
  // A later block merges into the held record: absent numbers keep their value.
  PlayerInfo later;
  later.Money = 500;
  ApiSetInfo next;
  next.PlayerInfo = later;
  p.UpdateBySetInfo(next);
  EXPECT_EQ(p.PlayerInfo.Level, 3);
  EXPECT_EQ(p.PlayerInfo.Money, 500);
}

// The span is the limit time minus the server time: 2000000100 - 2000000000 = 100 seconds. The
// device clock stands 300000000 seconds earlier, so using it by mistake would show at once.
TEST(PlayerDataTest, RookieBonusFollowsTheLimitTimeAndZeroClearsIt) {
  auto wall = std::make_shared<engine::ManualWallClock>(int64_t{1700000000} * 1000, 0);
  engine::EngineOptions o;
  o.wall_clock = wall;
  engine::TestWorld world(o);
  sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
  DataManager::InstallCoreHooks();
  ApiInfo info;
  info.Time = 2000000000;
  DataManager::SetApiInfo(info);
  PlayerData& p = DataManager::MutablePlayerData();
  ApiSetInfo set;
  set.TutorialClearStaminaHalfLimitTime = 2000000100;
  p.UpdateBySetInfo(set);
  EXPECT_EQ(p.StaminaBonusEndTimeSpan(), std::optional<int64_t>(100));
  EXPECT_TRUE(p.InStaminaBonusForRookie());
  // The tick uses up the 100 seconds and also moves past the frame whose span was cached; within
  // one frame the old value could still be returned.
  world.Tick(100.0);
  EXPECT_FALSE(p.InStaminaBonusForRookie());  // 0 seconds left is over
  set.TutorialClearStaminaHalfLimitTime = 0;
  p.UpdateBySetInfo(set);
  // Looks at the stored end time itself, because the span was already over before the zero arrived
  // and would read the same either way.
  EXPECT_FALSE(p.StaminaBonusEndTimeForRookie.has_value());
  ServerTimeUtility::ApiInfoTimeSource() = nullptr;
  LudraLoggerManager::AccountInfoSourceHook() = nullptr;
  MasterDataEnvironment::Reset();
}

// The one-time token cases run in order on one session: an empty and an absent token both leave
// "first" in place, and only the non-empty one replaces it. An answer without a token therefore
// never wipes the one the next request needs.
TEST(PlayerDataTest, SessionKeepsTheOneTimeTokenAndSealsThePlayerToken) {
  PlayerWorld w;
  auto session = DataManager::CreateApiSession();
  ApiInfo a;
  a.OnetimeToken = "first";
  session->SetApiInfo(a);
  struct Case {
    std::optional<std::string> token;
    const char* held;
  } cases[] = {{std::string(""), "first"}, {std::nullopt, "first"}, {std::string("second"), "second"}};
  for (const auto& c : cases) {
    ApiInfo next;
    next.OnetimeToken = c.token;
    session->SetApiInfo(next);
    EXPECT_EQ(session->OnetimeToken(), c.held);
  }
  session->SetPlayerToken("tok-123");
  EXPECT_EQ(session->PlayerToken(), "tok-123");
  const std::string& sealed = LudraLocalHostSaveManager::LocalData().HostSaveData.PlayerToken;
  EXPECT_FALSE(sealed.empty());
  // The host save must hold sealed text, so the plain token may not appear anywhere inside it.
  EXPECT_EQ(sealed.find("tok-123"), std::string::npos);
  session->SetPlayerCode("PC-1");
  EXPECT_EQ(LudraLocalHostSaveManager::LocalData().HostSaveData.PlayerCode, "PC-1");
  session->SetClientMasterTag(std::string("m-tag"));
  EXPECT_EQ(session->ClientMasterTag(), std::optional<std::string>("m-tag"));
  DataManager::SetQuarnID("q1");
  // The second call moves q1 to PrevQuarnID before storing q2; storing first would leave q2 in
  // both.
  DataManager::SetQuarnID("q2");
  EXPECT_EQ(DataManager::QuarnID(), "q2");
  EXPECT_EQ(std::string(DataManager::MutablePlayerData().PrevQuarnID), "q1");
}

// The device clock a day off the server's either way: the VIP check of a shop group follows the
// server's time and the player's VIP expiry, not the device.
TEST(PlayerDataTest, TheShopsVipCheckFollowsTheServerClock) {
  constexpr int32_t kDevice = 1700000000, kDay = 86400;
  struct Case {
    // Each limit lies between the two clocks. In the first case the server is 86400 - 3600 = 82800
    // seconds past it, in the second the same amount before it, so a check against the device
    // clock would give the opposite answer both times.
    int32_t serverTime, vipLimit;
    bool allBought;
  } cases[] = {
      {kDevice + kDay, kDevice + 3600, false},  // expired on the server, still running on the device
      {kDevice - kDay, kDevice - 3600, true},   // running on the server, expired on the device
  };
  for (const Case& c : cases) {
    auto wall = std::make_shared<engine::ManualWallClock>(int64_t{kDevice} * 1000, 0);
    engine::EngineOptions o;
    o.wall_clock = wall;
    engine::TestWorld world(o);
    DataManager::InstallCoreHooks();
    ApiInfo info;
    info.Time = c.serverTime;
    DataManager::SetApiInfo(info);
    DataManager::MutablePlayerData().VipInfo.VipClass = 1;
    DataManager::MutablePlayerData().VipInfo.LimitTime = c.vipLimit;
    ShopPackageInfo vip;
    vip.Category = 2;
    ShopTopitemInfo group;
    // The group holds this single package, so its answer rests on the VIP check alone.
    group.ShopPackageList = std::vector<ShopPackageInfo>{vip};
    EXPECT_EQ(group.IsAllBought(), c.allBought) << c.serverTime;
    ServerTimeUtility::ApiInfoTimeSource() = nullptr;
  }
}

// The device key file emptied or cut in half: the key is made anew, the token sealed under it
// and found again at the next start (what the lost key sealed stays closed).
TEST(PlayerDataTest, ADamagedKeyFileIsMadeAnewAndTheTokenSealedAgain) {
  for (uintmax_t kept : {uintmax_t{0}, uintmax_t{16}}) {
    SCOPED_TRACE(kept);
    engine::TestWorld world;
    const std::string folder = engine::Application::persistentDataPath();
    // Stands for a new start of the game: the host save instance is dropped and a new key store
    // opens the same folder, so both the sealed token and the key must come from disk.
    auto restart = [&] {
      LudraLocalHostSaveManager::RemoveInstance();
      sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::DeviceKeyStore>(folder));
    };
    restart();
    DataManager::SetPlayerToken("token-A");
    const std::string keyFile = sdk::keystore::DeviceKeyStore(folder).KeyFilePath("default");
    // The key file exists by now because sealing token-A created it; resize_file fails on a
    // missing file.
    std::filesystem::resize_file(keyFile, kept);
    restart();
    // Text sealed under the lost key reads as no token at all rather than as an error.
    EXPECT_EQ(DataManager::PlayerToken(), "");
    DataManager::SetPlayerToken("token-B");
    EXPECT_EQ(DataManager::PlayerToken(), "token-B");
    restart();
    EXPECT_EQ(DataManager::PlayerToken(), "token-B");
    // PlayerToken also answers with a token that could not be sealed. The absence of this log line
    // shows that token-B really came back from the host save.
    EXPECT_FALSE(world.LogContains("could not be sealed"));
  }
}

// A key store that cannot seal at all: the token is never stored, but this run keeps it.
TEST(PlayerDataTest, ATokenTheKeyStoreCannotSealLivesForTheRun) {
  // Opening fails as well as sealing, so a token read back under this store can only be the one
  // held in memory.
  struct NoKeys : sdk::keystore::IKeyStore {
    sdk::keystore::KeyStoreResult Encrypt(const std::string&, std::string_view) override {
      return {sdk::keystore::KeyStoreError::KeyUnavailable, {}};
    }
    sdk::keystore::KeyStoreResult Decrypt(const std::string&, std::string_view) override {
      return {sdk::keystore::KeyStoreError::KeyUnavailable, {}};
    }
  };
  engine::TestWorld world;
  sdk::keystore::KeyStore::Set(std::make_shared<NoKeys>());
  DataManager::SetPlayerToken("tok-run");
  EXPECT_EQ(DataManager::PlayerToken(), "tok-run");
  EXPECT_TRUE(LudraLocalHostSaveManager::LocalData().HostSaveData.PlayerToken.empty());
  EXPECT_TRUE(world.LogContains("player token could not be sealed: code 2001"));
  // The log names the failure by its code and must not carry the token itself.
  EXPECT_FALSE(world.LogContains("tok-run"));
}

TEST(PlayerDataTest, InstalledMasterTagLivesInThePlayerSave) {
  PlayerWorld w;
  DataManager::InstallCoreHooks();
  MasterDataEnvironment::SaveCurrentClientMasterTag("tag-7");
  EXPECT_EQ(LudraLocalSaveManager::LocalData().PlayerSaveData.CurrentClientMasterTag, "tag-7");
  // With the save instance gone, the tag can only be right if it was written to disk and the
  // environment reads it through the save.
  LudraLocalSaveManager::RemoveInstance();
  EXPECT_EQ(MasterDataEnvironment::CurrentClientMasterTag(), "tag-7");
  ServerTimeUtility::ApiInfoTimeSource() = nullptr;
  LudraLoggerManager::AccountInfoSourceHook() = nullptr;
  MasterDataEnvironment::Reset();
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// A rate of 0 means no recovery: the points are 0 even with 3 held, and the remaining time is -1.
// Otherwise points are the held ones plus elapsed / rate, kept between 0 and the maximum. First
// row: 600 / 120 = 5, so 3 + 5 = 8, and the full refill takes 7 * 120 - 600 = 240 more seconds. In
// the second row 3 + 10 is capped at 10, yet the next-point time still reads 60, as that call is
// not given the maximum.
TEST(PlayerDataTest, RecoveryPointsInSixtyFourBits) {
  RecoveryPointCalculator c;
  EXPECT_EQ(c.GetPts(3, 10, 1000, 400), 0);  // no rate
  EXPECT_EQ(c.GetPtsUpRemainTime(1000, 400), -1);
  struct Case {
    int32_t rate;
    int64_t now, max, clock, last, pts, next, all;
  } cases[] = {
      {120, 3, 10, 1000, 400, 8, 120 - 600 % 120, 240},
      {60, 3, 10, 1000, 400, 10, 60, 0},
      {120, 3, 10, 530, 400, 4, 110, 710},
      {120, 0, 10, 100, 400, 0, 120 - (-300 % 120), 1500},  // a clock before the last heal
      // Far-future times: 32-bit arithmetic would wrap here.
      {86400, 0, 30000, int64_t{3000000000}, int64_t{2999999999}, 0, 86399, int64_t{86400} * 30000 - 1},
  };
  for (const auto& k : cases) {
    c.SetRecoverSecPer1pts(k.rate);
    // For the row with the clock before the last heal, elapsed is -300. The C++ remainder keeps
    // the sign, so -300 % 120 is -60 and the next point takes 180 seconds; the full refill takes
    // 1200 + 300 = 1500. In the last row 86400 * 30000 is 2592000000, beyond a signed 32-bit
    // number.
    EXPECT_EQ(c.GetPts(k.now, k.max, k.clock, k.last), k.pts) << k.rate << " " << k.clock;
    EXPECT_EQ(c.GetPtsUpRemainTime(k.clock, k.last), k.next) << k.rate << " " << k.clock;
    EXPECT_EQ(c.GetAllPtsUpRemainTime(k.now, k.max, k.clock, k.last), k.all) << k.rate << " " << k.clock;
  }
}

TEST(PlayerDataTest, DataModelManagersAreDestroyedLastFirst) {
  PlayerWorld w;
  struct Manager : IDataModelManager {
    Manager(int id, std::vector<int>* log) : id(id), log(log) {}
    // Takes itself off the shared list while ClearDataModelManagers is still working through it,
    // so the clearing has to cope with the list shrinking under it.
    void DestroyInstance() override {
      log->push_back(id);
      auto& list = DataManager::DataModelManagers();
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    int id;
    std::vector<int>* log;
  };
  std::vector<int> order;
  Manager a(1, &order), b(2, &order), c(3, &order);
  // The list holds plain pointers to these local objects, so destroying a manager here means
  // calling DestroyInstance, not freeing memory.
  DataManager::DataModelManagers() = {&a, &b, &c};
  DataManager::ClearDataModelManagers();
  EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
  EXPECT_TRUE(DataManager::DataModelManagers().empty());
}

TEST(PlayerDataTest, AccessorCountsByItemType) {
  PlayerWorld w;
  PlayerDataAccessor& a = PlayerManager::PlayerModel();
  // Read before MutablePlayerData creates the player data: without it the accessor answers -1 for
  // the level and 99 for the age type.
  EXPECT_EQ(a.Level(), -1);
  EXPECT_EQ(a.AgeType(), 99);
  PlayerData& p = DataManager::MutablePlayerData();
  p.UnitList = {Unit(4, 1)};
  EquipmentInfo e;
  e.EquipmentId = 8;
  p.EquipmentList = {e, e};
  p.StoneInfo.Paid = 3;
  p.StoneInfo.Free = 4;
  GachaTicketInfo t;
  t.GachaTicketId = 3;
  t.Count = 2;
  p.GachaTicketList = {t};
  InvestigationTimesavingItem item;
  item.InvestigationTimesavingItemId = 1;
  item.Count = 6;
  p.InvestigationTimesavingItemList = {item};
  struct Case {
    ItemType type;
    int32_t id;
    bool exists;
    // Existence and count are separate answers. A held unit exists but counts 0, while equipment
    // counts its entries, two with id 8. The investigation item's count ignores the id: 9 is not
    // held, yet the count is the 6 of item 1.
    int64_t count;
  } cases[] = {{ItemType::Unit, 4, true, 0},
               {ItemType::Equipment, 8, true, 2},
               {ItemType::FreeStone, 0, true, 4},
               {ItemType::PaidStone, 0, true, 3},
               {ItemType::GachaTicket, 3, true, 2},
               {ItemType::GachaTicket, 1, false, 0},
               {ItemType::InvestigationItem, 9, false, 6},
               {ItemType::Vip, 1, false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(a.ItemExists(c.type, c.id), c.exists) << static_cast<int>(c.type);
    EXPECT_EQ(a.GetHaveCount(c.type, c.id), c.count) << static_cast<int>(c.type);
  }
  EXPECT_EQ(a.Stone(), 7);
  // The only ticket held has id 3 with a count of 2, so that is the ticket this total reads.
  EXPECT_EQ(a.GoldTicketCount(), 2);
}

}  // namespace
}  // namespace Ludra
