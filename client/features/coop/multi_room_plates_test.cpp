/*
 * Checks the room's plate, comment and camera rules against tables of inputs, and the seat lookup
 * that decides whom a stamp belongs to. The first two tests call static functions and need no
 * engine, while the last one creates a test world before it fetches the shared MultiDataManager
 * and resets its room state.
 */
#include "client/features/coop/multi_room_plates.h"

#include <gtest/gtest.h>

#include "client/battle/multi/multi_data_manager.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

using PlateType = MultiPlayerInfoPlate::PlayerType;

// Plates compare by player index and type together. With three players the fourth plate goes to
// player 0's second unit; 0 and 5 lie just outside the accepted range and give no plates.
TEST(CoopRoomPlates, FourPlatesForOneToFourPlayersAndNoneOtherwise) {
  const MultiRoomPlateFill empty{};
  struct Case {
    size_t players;
    std::array<MultiRoomPlateFill, 4> plates;
    bool start;
  };
  const std::vector<Case> cases = {
      {1, {{{0, PlateType::Leader}, empty, empty, empty}}, false},
      {2, {{{0, PlateType::Leader}, {1, PlateType::Leader}, {0, PlateType::Sub}, {1, PlateType::Sub}}}, true},
      {3, {{{0, PlateType::Leader}, {1, PlateType::Leader}, {2, PlateType::Leader}, {0, PlateType::Sub}}}, true},
      {4, {{{0, PlateType::Leader}, {1, PlateType::Leader}, {2, PlateType::Leader}, {3, PlateType::Leader}}}, true},
  };
  for (const Case& c : cases) {
    auto plates = MultiRoomPlates::Fill(c.players);
    ASSERT_TRUE(plates) << c.players;
    EXPECT_EQ(*plates, c.plates) << c.players;
    EXPECT_EQ(MultiRoomPlates::IsStartInteractable(c.players), c.start) << c.players;
  }
  EXPECT_FALSE(MultiRoomPlates::Fill(0));
  EXPECT_FALSE(MultiRoomPlates::Fill(5));
  EXPECT_EQ(MultiPlayerInfoPlate::PartyPartIndex(PlateType::Leader), 0);
  EXPECT_EQ(MultiPlayerInfoPlate::PartyPartIndex(PlateType::Sub), 1);
}

// Set comments close up to the left, so a lone one takes the first button from either position.
// For the camera, 2000 x 1000 and 1024 x 1024 lie outside the two limits and show that the value
// stops there.
TEST(CoopRoomPlates, CommentButtonsAndTheCameraFollowTheRoomAndTheDisplay) {
  EXPECT_EQ(MultiRoomPlates::CommentButtons(3, 9), (std::vector<int32_t>{3, 9}));
  EXPECT_EQ(MultiRoomPlates::CommentButtons(0, 5), (std::vector<int32_t>{5})) << "the first button shows the only one";
  EXPECT_EQ(MultiRoomPlates::CommentButtons(4, 0), (std::vector<int32_t>{4}));
  EXPECT_TRUE(MultiRoomPlates::CommentButtons(0, 0).empty());

  struct Case {
    float width, height, fov;
  };
  for (const Case& c : std::vector<Case>{{1600, 1200, 55.0f},
                                         {1920, 1080, 43.5f},
                                         {2000, 1000, 43.5f},
                                         {1024, 1024, 55.0f},
                                         {1400, 900, 49.25f}})  // 14:9 lies halfway between 4:3 and 16:9
    EXPECT_NEAR(MultiRoomPlates::CameraFieldOfView(c.width, c.height), c.fov, 1e-3) << c.width << "x" << c.height;
}

// A code matches only at its own seat: b sits at 1, so seat 2, which nobody took, and the negative
// seat -1 both answer false.
TEST(CoopRoomPlates, AStampIsForThePlayerAtItsSeatOnly) {
  engine::TestWorld world;
  MultiDataManager* m = MultiDataManager::Instance();
  m->ResetRoomState();
  for (auto [seat, code] : std::vector<std::pair<int32_t, const char*>>{{0, "a"}, {1, "b"}}) {
    MultiPlayerJoinParam join;
    join.indexNo = seat;
    join.playerData.PlayerCode = code;
    m->AddPlayer(join);
  }
  EXPECT_TRUE(m->IsPlayerAtSeat(1, "b"));
  EXPECT_FALSE(m->IsPlayerAtSeat(1, "a"));
  EXPECT_FALSE(m->IsPlayerAtSeat(2, "b"));
  EXPECT_FALSE(m->IsPlayerAtSeat(-1, "a"));
}

}  // namespace
}  // namespace Ludra
