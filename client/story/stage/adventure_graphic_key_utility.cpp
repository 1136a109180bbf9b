/*
 * Builds view names by putting numbers into the script format's templates. The same numbers in the
 * same order give the same name, which is what lets a name be rebuilt from a row to look its view
 * up again.
 */
#include "client/story/stage/adventure_graphic_key_utility.h"

#include <initializer_list>

#include "client/core/util/text_helpers.h"
#include "client/story/script/story_script_constants.h"

namespace Zel::Adventure {
namespace {
namespace T = StoryScriptText;

// Fills "{0}", "{1}", ... of `format` with the numbers in order.
std::string Fill(std::string_view format, std::initializer_list<int32_t> values) {
  std::string out(format);
  int i = 0;
  for (int32_t v : values) {
    // One placeholder is replaced per pass: "X{0}_{1}" with 3 and 12 becomes "X3_{1}", then
    // "X3_12". A placeholder without a matching value stays in the text.
    out = Zel::Common::Text::ReplaceAll(std::move(out), "{" + std::to_string(i++) + "}", std::to_string(v));
  }
  return out;
}
}  // namespace

// The header spells this prefix out itself, so the build stops if the two constants drift apart.
static_assert(AdventureGraphicKeyUtility::BackgroundHeadKey == T::BackgroundHeadKey);

std::string AdventureGraphicKeyUtility::GetBackgroundKey(int32_t bgId, int32_t situationId) {
  return Fill(T::BackgroundKeyFormat, {bgId, situationId});
}

std::string AdventureGraphicKeyUtility::GetStillKey(int32_t index) { return Fill(T::StillSlotKeyFormat, {index}); }

std::string AdventureGraphicKeyUtility::GetStillKey(int32_t index, int32_t stillId) {
  return GetStillKey(index) + Fill(T::StillKeySuffixFormat, {stillId});
}

std::string AdventureGraphicKeyUtility::GetCharacterKey(int32_t chracterId, int32_t variationId, int32_t characterIndex) {
  return Fill(T::CharacterKeyFormat, {chracterId, variationId, characterIndex});
}

std::string AdventureGraphicKeyUtility::GetEffectKey(int32_t effectId, int32_t id) {
  return Fill(T::EffectKeyFormat, {effectId, id});
}

}  // namespace Zel::Adventure
