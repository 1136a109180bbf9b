/*
 * Writes the co-op start record over an older solo save, loads it back and compares it field by
 * field. The fixture first puts an in-memory key store, the master data and a selected room in
 * place, since the saved record is built from them.
 */
#include "client/features/coop/multi_room_resume.h"

#include <gtest/gtest.h>

#include "client/core/app/zel_singleton.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/user/in_game_save.h"
#include "client/battle/multi/multi_data_manager.h"
#include "client/features/coop/testing/coop_test_master.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

class CoopRoomResume : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // The 7 written here is the logic version that the saved record has to carry.
    coop_testing::WriteCoopTestMaster(7);
    LudraLocalInGameSaveManager::LoadLocalData();
    MultiRoominfo room;
    room.RoomId = "r9";
    room.Hash = "h9";
    room.OwnerPlayerCode = "A";
    MultiDataManager::SetSelectedRoomInfo(room);
    MultiDataManager::WebSocketUri() = "wss://host:1/coop/room/9";
  }
  // Removes the singletons and the master data again, so that the next test builds its own.
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  engine::TestWorld world;
};

// The old record has a drop list and ShouldReturn set. A merge would let them through, so their
// absence afterwards shows that the whole record was replaced.
TEST_F(CoopRoomResume, TheStartRecordReplacesTheOldSaveAndSaysWhoOwnsTheRoom) {
  // A solo battle left behind: every part of it goes.
  InGameReturnSaveData old;
  old.ReturnData = InGameReturnData{};
  old.ReturnData->Mode = 1;
  old.ReturnData->RoomHash = "old";
  old.ReturnData->DropList = {4, 5};
  old.ReturnPersonalData = InGameReturnPersonalData{};
  old.ReturnPersonalData->ShouldReturn = true;
  InGameSaveWriter::ReplaceSaveData(old, std::nullopt);

  struct Case {
    const char* own;
    bool isHost;
  };
  // The room's owner is A: the same call saves IsHost true for A and false for B.
  for (const Case& c : std::vector<Case>{{"A", true}, {"B", false}}) {
    MultiRoomResumeSave::SaveInGameResumeData(c.own);
    LudraLocalInGameSaveManager::LoadLocalData();  // as the next run reads it
    const InGameReturnSaveData& saved = LudraLocalInGameSaveManager::LocalData().InGameReturnSaveData;
    ASSERT_TRUE(saved.ReturnData && saved.ReturnPersonalData);
    EXPECT_EQ(saved.ReturnData->Mode, 2);
    EXPECT_EQ(saved.ReturnData->RoomId, "r9");
    EXPECT_EQ(saved.ReturnData->RoomHash, "h9");
    EXPECT_EQ(saved.ReturnData->WsUri, "wss://host:1/coop/room/9");
    EXPECT_EQ(saved.ReturnData->StartLogicVersion, 7);
    EXPECT_TRUE(saved.ReturnData->DropList.empty());
    EXPECT_EQ(saved.ReturnPersonalData->IsHost, c.isHost) << c.own;
    EXPECT_FALSE(saved.ReturnPersonalData->ShouldReturn);
    EXPECT_TRUE(LudraLocalInGameSaveManager::ExistInGameReturnData());
  }
}

}  // namespace
}  // namespace Ludra
