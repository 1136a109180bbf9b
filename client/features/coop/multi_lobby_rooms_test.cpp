/*
 * Checks how the lobby turns a room list answer into cells: order, caps per kind, player limits,
 * quest titles and the level filter. LobbyRoom and LobbyTyped build the input, and LobbyIds
 * shrinks the resulting cells to ids so that order and friend marks are compared in one step. The
 * filter lives in shared local save data that the tests change in place, so the fixture puts it
 * back to its default before each test.
 */
#include "client/features/coop/multi_lobby_rooms.h"

#include <gtest/gtest.h>

#include "client/core/app/zel_singleton.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/local_save_data.h"
#include "client/features/coop/testing/coop_test_master.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

// A room of `players` players on a rotation-event episode; its id names it in the results.
MultiRoominfo LobbyRoom(const std::string& id, size_t players, int32_t episode = 101, int32_t questType = 21) {
  MultiRoominfo room;
  room.RoomId = id;
  room.OwnerPlayerName = "owner-" + id;
  room.EpisodeId = episode;
  room.QuestType = questType;
  // The players are default-made, since the list building looks only at how many there are.
  room.PlayerList = std::vector<MultiRoomplayerdata>(players);
  return room;
}
// The room inside keeps quest type 21 whatever type the entry has, so grouping by kind can only
// come from the entry's own type.
MultiRoominfoex LobbyTyped(const std::string& id, int32_t questType, size_t players = 1) {
  MultiRoominfoex entry;
  entry.QuestType = questType;
  entry.RoomInfo = LobbyRoom(id, players, 101, 21);
  return entry;
}
std::vector<std::string> LobbyIds(const std::vector<MultiLobbyScrollViewCellData>& cells) {
  std::vector<std::string> ids;
  // A friend's cell gets a star after its id, as in "s1*".
  for (const auto& c : cells) ids.push_back(c.MultiRoomInfo.RoomId.value_or("") + (c.IsFriend ? "*" : ""));
  return ids;
}

class CoopLobby : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    coop_testing::WriteCoopLobbyMaster();
    LudraLocalSaveManager::LoadLocalData();
    // Set after the load, so that a loaded filter cannot drop rooms.
    LudraLocalSaveManager::LocalData().MultiFilterSaveData = MultiFilterSaveData{};
  }
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // As a member it exists before SetUp runs and goes only after TearDown.
  engine::TestWorld world;
};

// For guerrilla, g0, g1 and g2 use up the cap of 3 and g0 is then dropped, so g3 is not reached.
// In the same way m4, t3 and d3 fall beyond their caps, and k1 is of a kind that CreateRoom does
// not ask for.
TEST_F(CoopLobby, TypedRoomsAreCappedByKindAndRoomsWithoutAFreeSeatOrPlayerAreNeverShown) {
  ResponseMultiRoomlist r;
  r.SupportersRoomList = std::vector<MultiRoominfo>{LobbyRoom("s1", 2), LobbyRoom("s4", 4)};
  // Daily 21, Time 22, Guerrilla 23, Marathon 31; "g0" has no player but still counts to the cap.
  r.TypesRoomList = std::vector<MultiRoominfoex>{
      LobbyTyped("d1", 21), LobbyTyped("m1", 31), LobbyTyped("g0", 23, 0), LobbyTyped("d2", 21), LobbyTyped("g1", 23),
      LobbyTyped("t1", 22), LobbyTyped("d3", 21), LobbyTyped("m2", 31),    LobbyTyped("g2", 23), LobbyTyped("g3", 23),
      LobbyTyped("t2", 22), LobbyTyped("t3", 22), LobbyTyped("m3", 31),    LobbyTyped("m4", 31), LobbyTyped("k1", 51)};
  r.OthersRoomList = std::vector<MultiRoominfo>{LobbyRoom("o1", 3), LobbyRoom("o0", 0), LobbyRoom("o2", 1)};
  EXPECT_EQ(LobbyIds(MultiLobbyRooms::CreateRoom(r)),
            (std::vector<std::string>{"s1*", "m1", "m2", "m3", "g1", "g2", "t1", "t2", "d1", "d2", "o1", "o2"}));
}

TEST_F(CoopLobby, CellsCarryTheQuestTitleAndLevelAndTheLevelFilterDropsRooms) {
  ResponseMultiRoomlist r;
  r.OthersRoomList = std::vector<MultiRoominfo>{LobbyRoom("low", 1, 101), LobbyRoom("high", 1, 102), LobbyRoom("unknown", 1, 999),
                                                LobbyRoom("odd", 1, 101, 99)};
  auto cells = MultiLobbyRooms::CreateRoom(r);
  ASSERT_EQ(cells.size(), 4u) << "no filter: nothing is dropped";
  EXPECT_EQ(cells[0].QuestName, "Daily A");
  EXPECT_EQ(cells[0].RecommendLevel, 10);
  EXPECT_EQ(cells[0].PlayerName(), "owner-low");
  EXPECT_EQ(cells[1].RecommendLevel, 60);
  EXPECT_EQ(cells[2].RecommendLevel, 0) << "an episode not in the master";
  EXPECT_EQ(cells[2].QuestName, "");
  EXPECT_EQ(cells[3].RecommendLevel, 0) << "a quest type the lobby does not know";
  // The event stays unset because this is not a marathon room.
  EXPECT_FALSE(cells[0].EventId);

  // Range 1..50 with one difficulty off: the 60 room and the two unknown (level 0) rooms go.
  auto& f = LudraLocalSaveManager::LocalData().MultiFilterSaveData;
  f.RecommendLvMax = 50;
  // The same answer is turned into cells again: the filter is read on each CreateRoom call, so a
  // changed range takes effect without another request.
  EXPECT_EQ(LobbyIds(MultiLobbyRooms::CreateRoom(r)), (std::vector<std::string>{"low"}));
  // The full range with a difficulty off keeps every room of level 1 to 100.
  f.RecommendLvMax = 100;
  f.IsDifficultyAllChecked = false;
  EXPECT_EQ(LobbyIds(MultiLobbyRooms::CreateRoom(r)), (std::vector<std::string>{"low", "high"}));
}

TEST_F(CoopLobby, OfferingOneRoomAppendsItOnlyWithOneToThreePlayersAndInsideTheLevelFilter) {
  auto& f = LudraLocalSaveManager::LocalData().MultiFilterSaveData;
  // Episode 101 is of level 10, 102 of level 60.
  struct Case {
    size_t players;
    int32_t episode;
    int32_t filterMax;  // 100: the filter is off
    bool shown;
  };
  // The last three cases separate the two rules: level 10 passes a maximum of 50, level 60 does
  // not, and a room of four is refused although its level fits.
  const Case cases[] = {{0, 101, 100, false}, {1, 101, 100, true}, {2, 101, 100, true}, {3, 102, 100, true},
                        {4, 101, 100, false}, {2, 101, 50, true},  {2, 102, 50, false}, {4, 101, 50, false}};
  for (const Case& c : cases) {
    f.RecommendLvMax = c.filterMax;
    // With one cell already there, a size of 2 means appended and 1 means left out.
    std::vector<MultiLobbyScrollViewCellData> rooms(1);  // an earlier room stays first
    MultiLobbyRooms::AddRoomListAndRemoveList(rooms, MultiRoomInfoModel(LobbyRoom("r", c.players, c.episode)), true);
    ASSERT_EQ(rooms.size(), c.shown ? 2u : 1u) << c.players << " players, episode " << c.episode << ", max " << c.filterMax;
    // Index 1 exists only when the room was shown.
    if (!c.shown) continue;
    EXPECT_EQ(rooms[1].MultiRoomInfo.RoomId, "r");
    EXPECT_TRUE(rooms[1].IsFriend);
    EXPECT_EQ(rooms[1].RecommendLevel, c.episode == 101 ? 10 : 60);
    EXPECT_EQ(rooms[1].QuestName, c.episode == 101 ? "Daily A" : "Daily B");
  }
}

}  // namespace
}  // namespace Ludra
