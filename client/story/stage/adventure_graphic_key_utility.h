#pragma once
// The names under which the stage managers register the views they make, so that a later row
// with the same numbers reaches the same view. The formats are the script format's
// (story_script_constants.h): one name per combination of numbers, and a still key begins with
// its slot key and with no other slot's key.
#include <cstdint>
#include <string>
#include <string_view>

namespace Zel::Adventure {

class AdventureGraphicKeyUtility {
 public:
  static constexpr std::string_view BackgroundHeadKey = "BG";

  static std::string GetBackgroundKey(int32_t bgId, int32_t situationId);
  // The key of still slot `index`.
  static std::string GetStillKey(int32_t index);
  // The key of still `stillId` shown in slot `index`: the slot key and the still part.
  static std::string GetStillKey(int32_t index, int32_t stillId);
  static std::string GetCharacterKey(int32_t chracterId, int32_t variationId, int32_t characterIndex);
  static std::string GetEffectKey(int32_t effectId, int32_t id);
};

}  // namespace Zel::Adventure
