#pragma once
// The values the quest selection screens share: the heights of their list cells, where the
// standing character stands by its size class on the reference canvas, and the outline
// materials of the title font by status.
#include <cstdint>

namespace Ludra {

struct QuestSelectConst {
  static constexpr float QuestStoryScrollViewCellHeight = 136;
  static constexpr float QuestEpisodeScrollViewCellHeight = 150;
  static constexpr float CharacterPositionX = 342;
  static constexpr float CharacterSizeSPositionY = 587;
  static constexpr float CharacterSizeMPositionY = 554;
  static constexpr float CharacterSizeLPositionY = 487;
  static constexpr const char* FontMatNameNew = "TitleOutline_New";
  static constexpr const char* FontMatNameStaminaConsumeZero = FontMatNameNew;
  static constexpr const char* FontMatNameClear = "TitleOutline_Clear";
  static constexpr const char* FontMatNameComplete = "TitleOutline_Complete";
};

}  // namespace Ludra
