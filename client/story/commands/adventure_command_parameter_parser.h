#pragma once
// Which column of a story row holds which parameter, and how it is read: ids are decimal 32-bit
// integers (a cell that is not one is a script error, StoryScriptError naming the column; there
// is no default id), sound names are taken as written, colours are four 0..255 parts. Also the
// drawing order of an effect layer and the before-battle story of a quest episode.
// (The stage views' keys are AdventureGraphicKeyUtility's, client/story/stage.)
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "client/story/script/zel_adventure_universal_data.h"
#include "engine/math.h"
#include "engine/hook.h"

namespace Zel::Adventure {

// Number cells. Blanks around the text are allowed, and a leading sign.
namespace AdventureNumberText {
// A decimal float in the invariant form ("1.5", "-2", "1e3"); none for anything else.
std::optional<float> TryParseFloat(std::string_view text);
// A decimal 32-bit integer; none when out of range or not a number.
std::optional<int32_t> TryParseInt(std::string_view text);
// The trimmed text (spaces, tabs, line breaks).
std::string_view Trim(std::string_view text);
}  // namespace AdventureNumberText

// Quest types that GetScenarioName tells apart.
enum class AdventureScenarioQuestType : int32_t { Main = 1, Character = 11, Marathon = 31 };

// What GetScenarioName needs of the screens that know the episode shown (the marathon event and
// character story screens install these; both reset every engine run). Without them a marathon
// or character episode has no story before its battle.
struct AdventureScenarioSources {
  struct MarathonStory {
    int32_t EventId = 0;
    int32_t StoryNo = 0;
    int32_t EpisodeNo = 0;
    bool IsBeforeAdv = false;
  };
  // The marathon episode the event screens hold, if any.
  engine::Hook<std::optional<MarathonStory>()> MarathonEpisode;
  // The character story id the character episode screens hold (0: none).
  engine::Hook<int32_t()> CharacterStoryId;

  static AdventureScenarioSources& Current();
};

class AdventureCommandParameterParser {
 public:
  static int32_t GetCubismCharacterId(const Zel_AdventureUniversalData& data);         // Arg1
  static int32_t GetCubismVariationId(const Zel_AdventureUniversalData& data);         // Arg2
  static int32_t GetCubismCharacterIndex(const Zel_AdventureUniversalData& data);      // Arg3
  static int32_t GetCubismEmotionId(const Zel_AdventureUniversalData& data);           // Arg4
  static int32_t GetBackgroundId(const Zel_AdventureUniversalData& data);              // Arg1
  static int32_t GetBackgroundSituationId(const Zel_AdventureUniversalData& data);     // Arg2
  static int32_t GetStillId(const Zel_AdventureUniversalData& data);                   // Arg2 (Arg1 is the slot)
  static int32_t GetMovieId(const Zel_AdventureUniversalData& data);                   // Arg1
  static int32_t GetEffectId(const Zel_AdventureUniversalData& data);                  // Arg1
  static int32_t GetEffectIndex(const Zel_AdventureUniversalData& data);               // Arg2
  static int32_t GetSceneStartEffectPrefabId(const Zel_AdventureUniversalData& data);  // Arg1
  static int32_t GetPictureId(const Zel_AdventureUniversalData& data);                 // Arg1
  static std::string GetSoundAssetkey(const Zel_AdventureUniversalData& data);         // Arg1, as written
  static std::string GetSoundName(const Zel_AdventureUniversalData& data);             // Arg2, as written

  // 5, 55 or 82 for the back, middle and front effect layers (exact names); anything else is
  // logged as an error and drawn at 5.
  static int32_t GetEffectLayerOrder(const std::string& orderStr);

  // Four comma-separated parts, each trimmed and read as 0..255, in the order r, g, b, a. The
  // colour is always written: on success (r, g, b, a) / 255 and true; a wrong part count gives
  // (0, 0, 0, 0); a part that does not read zeroes itself and the later parts, the earlier keep
  // their values ("255,x,0,0" gives (1, 0, 0, 0)); both false.
  static bool ParseColor(const std::string& colorText, engine::Color& color);

  // The resource name of the episode's before-battle story, or empty when it has none (or the
  // quest type has no such stories).
  static std::string GetScenarioName(int32_t questType, int32_t episodeId);

  // A column read as a decimal 32-bit integer; raises StoryScriptError naming the column.
  static int32_t ReadIntColumn(const Zel_AdventureUniversalData& data, std::string_view column);

  // The text windows' two (defined with them, client/story/text): every player-name tag replaced
  // by the player's name, and StoryMessageSpeed's characters a second.
  static std::string ReplaceSpecialTag(const std::string& text);
  static int32_t GetMessageCountPerSec();
};

}  // namespace Zel::Adventure
