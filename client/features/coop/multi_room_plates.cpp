/*
 * Plain calculations from the player count, the comments and the display size, keeping no state,
 * so the same input gives the same result.
 */
#include "client/features/coop/multi_room_plates.h"

#include <algorithm>

namespace Ludra {

std::optional<std::array<MultiRoomPlateFill, MultiRoomPlates::PlateCount>> MultiRoomPlates::Fill(size_t players) {
  using T = MultiPlayerInfoPlate::PlayerType;
  if (players == 0 || players > PlateCount) return std::nullopt;
  std::array<MultiRoomPlateFill, PlateCount> plates{};
  for (size_t i = 0; i < players; ++i) plates[i] = {static_cast<int32_t>(i), T::Leader};
  // The plates no player fills show second units: both players' with two, the host's with three.
  if (players == 2) {
    plates[2] = {0, T::Sub};
    plates[3] = {1, T::Sub};
  } else if (players == 3) {
    plates[3] = {0, T::Sub};
  }
  return plates;
}

std::vector<int32_t> MultiRoomPlates::CommentButtons(int32_t comment1, int32_t comment2) {
  std::vector<int32_t> shown;
  for (int32_t c : {comment1, comment2})
    if (c != 0) shown.push_back(c);
  return shown;
}

float MultiRoomPlates::CameraFieldOfView(float width, float height) {
  const float wide = 16.0f / 9.0f, narrow = 4.0f / 3.0f;
  // 1400 x 900 is a ratio of 1.556: (1.778 - 1.556) / 0.444 gives t = 0.5 and 49.25. The clamp
  // keeps shapes beyond either end at 43.5 or 55.
  const float t = std::clamp((wide - width / height) / (wide - narrow), 0.0f, 1.0f);
  return 43.5f + (55.0f - 43.5f) * t;
}

}  // namespace Ludra
