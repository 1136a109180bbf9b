#pragma once
// The room screen's rules that follow from the seated players alone: which player and unit each
// of the four plates shows, when Start may be pressed, which setting buttons show the room's
// comments, and the 3D camera's field of view for the display's shape.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Ludra {

// A player plate of the room; here its kinds (the plate's view comes with the room view).
class MultiPlayerInfoPlate {
 public:
  // `Leader`: a player's party leader; `Sub`: a player's second unit, on a plate no player fills.
  enum class PlayerType : int32_t { Empty = 0, Leader = 1, Sub = 2 };
  // The party part the unit info popup shows for a plate: 0 for the leader, 1 for the second unit.
  static int32_t PartyPartIndex(PlayerType type) { return static_cast<int32_t>(type) - 1; }
};

struct MultiRoomPlateFill {
  int32_t playerIndex = -1;  // -1: an empty plate
  MultiPlayerInfoPlate::PlayerType type = MultiPlayerInfoPlate::PlayerType::Empty;
  bool operator==(const MultiRoomPlateFill&) const = default;
};

struct MultiRoomPlates {
  static constexpr size_t PlateCount = 4;
  // The plates for `players` seated players; none for 0 or more than 4 (the plates stay as they were).
  static std::optional<std::array<MultiRoomPlateFill, PlateCount>> Fill(size_t players);
  // Start can be pressed from two players on.
  static bool IsStartInteractable(size_t players) { return players >= 2; }
  // The comments the two setting buttons show, in button order: both, the one set, or none.
  static std::vector<int32_t> CommentButtons(int32_t comment1, int32_t comment2);
  // 43.5 at 16:9 or wider, 55 at 4:3 or narrower, linear between.
  static float CameraFieldOfView(float width, float height);
};

}  // namespace Ludra
