/*
 * Holds colours as compile-time constants of red, green, blue and alpha, each channel from 0 to 1,
 * with no state or logic. Several constants share the same value but are written out separately,
 * so changing one leaves its twins as they were.
 */
#pragma once
// The named colours of the game's texts and buttons. All but the two greys are 8-bit channels
// divided by 255.
#include "engine/math.h"

namespace Ludra {

struct UIColorConst {
  // Same value as the disabled colour below, so the two states differ only by name.
  static constexpr engine::Color ButtonPressColor{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color ButtonDisableColor{0.5f, 0.5f, 0.5f, 1.0f};
  // Alpha is 0 in this and the next constant, so both are invisible. They still differ when alpha
  // is raised or blended towards another colour, as black or white then shows through.
  static constexpr engine::Color BlackAlphaNone{0.0f, 0.0f, 0.0f, 0.0f};
  static constexpr engine::Color WhiteAlphaNone{1.0f, 1.0f, 1.0f, 0.0f};
  // The `f` suffix matters: 249 / 255.0f is about 0.976, while the integer division 249 / 255
  // would give 0. `QuestStatusNewTextColor` and `TextColorCaution` hold the same red.
  static constexpr engine::Color QuestStatusStaminaConsumeZeroTextColor{249 / 255.0f, 55 / 255.0f, 91 / 255.0f, 1.0f};
  static constexpr engine::Color QuestStatusNewTextColor{249 / 255.0f, 55 / 255.0f, 91 / 255.0f, 1.0f};
  static constexpr engine::Color QuestStatusClearTextColor{240 / 255.0f, 237 / 255.0f, 232 / 255.0f, 1.0f};
  // A channel written as 1.0f is the full 255. The same value appears again as
  // `TextColorListHightLight`.
  static constexpr engine::Color QuestStatusCompleteTextColor{1.0f, 208 / 255.0f, 116 / 255.0f, 1.0f};
  static constexpr engine::Color ConsumeStoneValueTextColor{184 / 255.0f, 118 / 255.0f, 38 / 255.0f, 1.0f};
  static constexpr engine::Color IngameCriticalDamageColor{220 / 255.0f, 126 / 255.0f, 59 / 255.0f, 1.0f};
  // The four player colours are separate constants, not an array, so a player number has to be
  // matched to its name by the code that uses them.
  static constexpr engine::Color IngameResultPlayerNo1Color{210 / 255.0f, 21 / 255.0f, 72 / 255.0f, 1.0f};
  static constexpr engine::Color IngameResultPlayerNo2Color{49 / 255.0f, 155 / 255.0f, 252 / 255.0f, 1.0f};
  static constexpr engine::Color IngameResultPlayerNo3Color{203 / 255.0f, 85 / 255.0f, 236 / 255.0f, 1.0f};
  static constexpr engine::Color IngameResultPlayerNo4Color{227 / 255.0f, 196 / 255.0f, 112 / 255.0f, 1.0f};
  static constexpr engine::Color StatusBoardNextLvExpTextColor{253 / 255.0f, 249 / 255.0f, 205 / 255.0f, 1.0f};
  static constexpr engine::Color MissionClearTextColor{1.0f, 1.0f, 1.0f, 1.0f};
  // Three equal channels give a neutral grey, here about 0.525 each.
  static constexpr engine::Color MissionNotClearTextColor{134 / 255.0f, 134 / 255.0f, 134 / 255.0f, 1.0f};
  // Equal to `QuestStatusClearTextColor`; a change to the main text colour does not reach that
  // one.
  static constexpr engine::Color TextColorMainColor{240 / 255.0f, 237 / 255.0f, 232 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorWords{44 / 255.0f, 44 / 255.0f, 44 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorStatusUp{253 / 255.0f, 249 / 255.0f, 205 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorBonus{219 / 255.0f, 241 / 255.0f, 95 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorPhonetic{242 / 255.0f, 240 / 255.0f, 221 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorMp{230 / 255.0f, 217 / 255.0f, 175 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorStatusOverdrive{204 / 255.0f, 171 / 255.0f, 121 / 255.0f, 1.0f};
  // `TextColorTab` repeats this value.
  static constexpr engine::Color TextColorButton{1.0f, 241 / 255.0f, 210 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorSlashLevel{179 / 255.0f, 179 / 255.0f, 179 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorStamina{1.0f, 168 / 255.0f, 28 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorTab{1.0f, 241 / 255.0f, 210 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorCaution{249 / 255.0f, 55 / 255.0f, 91 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorListHightLight{1.0f, 208 / 255.0f, 116 / 255.0f, 1.0f};
  // Equal to `ConsumeStoneValueTextColor`.
  static constexpr engine::Color TextColorMoney{184 / 255.0f, 118 / 255.0f, 38 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorCrystal{249 / 255.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color TextColorSecretArtsLevelUp{241 / 255.0f, 245 / 255.0f, 217 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorLuckLevelUp{243 / 255.0f, 223 / 255.0f, 180 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorGachaStep{64 / 255.0f, 47 / 255.0f, 27 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorGachaStepUp{198 / 255.0f, 49 / 255.0f, 36 / 255.0f, 1.0f};
  static constexpr engine::Color TextColorExchange{219 / 255.0f, 142 / 255.0f, 47 / 255.0f, 1.0f};
};

}  // namespace Ludra
