#pragma once
// What a navigator talk is made of (the 2D character to show, its motions and its balloon), the
// fixed balloon sizes and motion sets, the navigator character ids, and the record of one tag cut
// out of a story text. The portrait records themselves (motion set, placement, motion request)
// belong to the portraits (client/portraits).
#include <cstdint>
#include <string>

#include "client/portraits/portrait_character_types.h"
#include "engine/math.h"

namespace Ludra {

struct CharacterBalloonData {
  engine::Vector2 Size{0, 0};
  std::string SerifText;
};

struct NavigatorTalkData {
  NavigatorTalkData(CubismCharacterPlacement characterData, NavigatorMotionIdSet animationData, CharacterBalloonData balloonData,
                    CubismMotionSet endAnimationMotionData)
      : CharacterData(characterData), AnimationData(animationData), BalloonData(std::move(balloonData)),
        EndAnimationMotionData(endAnimationMotionData) {}
  CubismCharacterPlacement CharacterData;
  NavigatorMotionIdSet AnimationData;
  CharacterBalloonData BalloonData;
  CubismMotionSet EndAnimationMotionData;
};

struct BalloonSizeConst {
  static constexpr engine::Vector2 MiddleBalloonSize{465, 183};
  static constexpr engine::Vector2 LargeBalloonSize{600, 192};
};

struct CubismCharacterIds {
  enum class CharacterId : int32_t {
    Navigator1 = 1,
    Navigator2 = 2,
    Navigator3 = 3,
    Navigator4 = 4,
    Navigator5 = 5,
    Navigator6 = 6,
    Navigator10 = 10,
    Navigator11 = 11,
    Navigator16 = 16,
    Navigator17 = 17,
    Navigator18 = 18,
    Navigator19 = 19,
    Navigator20 = 20,
    Navigator21 = 21,
    Navigator252 = 252,
  };
  enum class VariationId : int32_t { Default = 1 };
};

// Two motion sets per navigator character; screens pair them as talk motion and end motion.
struct NavigatorMotionConst {
  static constexpr CubismMotionSet Chara2Transition{3, 12, 11};
  static constexpr CubismMotionSet Chara2Wait{1, 12, 11};
  static constexpr CubismMotionSet Chara1Transition{2, -1, 11};
  static constexpr CubismMotionSet Chara1Wait{1, -1, 11};
  static constexpr CubismMotionSet Chara11Action{2, -1, -1};
  static constexpr CubismMotionSet Chara11Wait{1, -1, -1};
  static constexpr CubismMotionSet Chara252Transition{2, 12, -1};
  static constexpr CubismMotionSet Chara252Wait{1, 12, -1};
  static constexpr CubismMotionSet Chara16Wait{1, 62, 21};
  static constexpr CubismMotionSet Chara16Action{3, 62, 21};
  static constexpr CubismMotionSet Chara17Wait{3, 32, 51};
  static constexpr CubismMotionSet Chara17Action{1, 32, 51};
  static constexpr CubismMotionSet Chara18Wait{3, 22, 21};
  static constexpr CubismMotionSet Chara18Action{1, 22, 21};
  static constexpr CubismMotionSet Chara19Wait{1, 12, 11};
  static constexpr CubismMotionSet Chara19Action{3, 12, 11};
  static constexpr CubismMotionSet Chara20Wait{1, 22, 21};
  static constexpr CubismMotionSet Chara20Action{2, 22, 21};
  static constexpr CubismMotionSet Chara21Wait{2, -1, -1};
  static constexpr CubismMotionSet Chara21Action{1, -1, -1};
  static constexpr CubismMotionSet Chara10Wait{2, 12, 11};
  static constexpr CubismMotionSet Chara10Action{3, 12, 11};
};

// The tag kinds of the story text parser.
enum class SeparateTagType : int32_t { None = -1, Pause = 0, Wait = 1, Stop = 2 };

// One tag cut out of a story text: where it stood in the remaining text, the number inside it,
// and the text before it (or the rest after the last tag).
struct SeparatedTextTag {
  ::Ludra::SeparateTagType SeparateTagType = ::Ludra::SeparateTagType::None;
  int32_t StartIndex = 0;
  int32_t EndIndex = 0;
  int32_t Value = 0;
  std::string Text;
};

}  // namespace Ludra
