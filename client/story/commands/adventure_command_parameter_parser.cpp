/*
 * Turns the text cells of a story row into the ids, sound names, colours and layer orders that
 * commands work with, and picks the resource path of the story shown before a quest episode. The
 * id getters differ only in the column they name: ReadIntColumn fetches the cell, TryParseInt
 * reads it, and a cell that does not read raises a script error. Colours and layer names do not
 * raise; they fall back to a fixed value and report through the return value or the log.
 * GetScenarioName reads master tables and, for marathon and character quests, also needs hooks
 * installed beforehand in AdventureScenarioSources::Current().
 */
#include "client/story/commands/adventure_command_parameter_parser.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/story_master.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/story/script/story_script_constants.h"
#include "client/story/script/story_script_error.h"
#include "engine/run_reset_value.h"

namespace Zel::Adventure {
namespace {
namespace T = StoryScriptText;

// A fixed set instead of std::isspace, whose answer depends on the C locale and which is undefined
// for negative char values, such as the bytes of UTF-8 text where char is signed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

namespace AdventureNumberText {

// The result is a view into the caller's text, so it must not outlive that text. Text of blanks
// alone gives an empty view.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// One sign at most: a leading "+" is dropped, and what follows must not carry another.
std::string_view WithoutPlus(std::string_view text) {
  // std::from_chars takes a leading "-" but not a "+", so the plus goes here. Without the second
  // test "+-5" would read as -5; the empty result makes both parsers answer "no number", as a lone
  // "+" does.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return {};
  }
  return text;
}

// Finite decimals only: "inf" and "nan" are no numbers in a script.
std::optional<float> TryParseFloat(std::string_view text) {
  // Blanks go before the sign, so " +5 " reads as 5. "+ 5" does not, because from_chars skips no
  // blanks.
  text = WithoutPlus(Trim(text));
  if (text.empty()) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // from_chars stops at the first character it cannot use and still reports success, so the end
  // test is what rejects "1.5x". The isfinite test is needed because from_chars accepts "inf" and
  // "nan".
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int32_t> TryParseInt(std::string_view text) {
  text = WithoutPlus(Trim(text));
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12.0" stops at the point and fails the end test; "2147483648" fails through ec as out of
  // range.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace AdventureNumberText

AdventureScenarioSources& AdventureScenarioSources::Current() {
  // One set of hooks shared by all callers, so what a screen installs here is what GetScenarioName
  // calls.
  static engine::RunResetValue<AdventureScenarioSources> sources;
  return *sources;
}

int32_t AdventureCommandParameterParser::ReadIntColumn(const Zel_AdventureUniversalData& data, std::string_view column) {
  // Kept in a local string because the parser works on views of it and the error message quotes
  // it. An empty cell raises too.
  std::string cell = data.GetTipValue(column);
  if (auto value = AdventureNumberText::TryParseInt(cell)) return *value;
  throw StoryScriptError(std::string(column), "not a whole number: \"" + cell + "\"");
}

// The same column means different things to different commands: Arg1 is a character, background,
// movie, effect or picture id. Nothing here checks the row's command, so the caller must pick the
// getter that fits it.
int32_t AdventureCommandParameterParser::GetCubismCharacterId(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG1);
}
int32_t AdventureCommandParameterParser::GetCubismVariationId(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG2);
}
int32_t AdventureCommandParameterParser::GetCubismCharacterIndex(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG3);
}
int32_t AdventureCommandParameterParser::GetCubismEmotionId(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG4);
}
int32_t AdventureCommandParameterParser::GetBackgroundId(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG1);
}
int32_t AdventureCommandParameterParser::GetBackgroundSituationId(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG2);
}
int32_t AdventureCommandParameterParser::GetStillId(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG2);
}
int32_t AdventureCommandParameterParser::GetMovieId(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG1);
}
int32_t AdventureCommandParameterParser::GetEffectId(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG1);
}
int32_t AdventureCommandParameterParser::GetEffectIndex(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG2);
}
int32_t AdventureCommandParameterParser::GetSceneStartEffectPrefabId(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG1);
}
int32_t AdventureCommandParameterParser::GetPictureId(const Zel_AdventureUniversalData& d) {
  return ReadIntColumn(d, T::KEY_OF_ARG1);
}
// No trimming and no check: an empty cell comes back as an empty string, unlike the id getters,
// which raise.
std::string AdventureCommandParameterParser::GetSoundAssetkey(const Zel_AdventureUniversalData& d) { return d.Arg1(); }
std::string AdventureCommandParameterParser::GetSoundName(const Zel_AdventureUniversalData& d) { return d.Arg2(); }

int32_t AdventureCommandParameterParser::GetEffectLayerOrder(const std::string& orderStr) {
  if (orderStr == T::EffectLayerBack) return 5;
  if (orderStr == T::EffectLayerMiddle) return 55;
  if (orderStr == T::EffectLayerFront) return 82;
  Zel::Common::DebugLog::LogError("GetEffectLayerOrder: unknown effect layer \"" + orderStr + "\"");
  // The same value as the back layer, so only the log tells a misspelt name from a real back
  // layer.
  return 5;
}

bool AdventureCommandParameterParser::ParseColor(const std::string& colorText, engine::Color& color) {
  // Cleared before any return, because callers may use the colour even after a false result, as
  // the colour mask wipe does.
  color = engine::Color::clear();
  if (colorText.empty()) return false;
  std::vector<std::string_view> parts;
  std::string_view rest = colorText;
  // Empty parts are kept: "1,2,3," splits into four parts and fails on the last, while "1,2,3"
  // fails on the count.
  for (;;) {
    size_t comma = rest.find(',');
    parts.push_back(rest.substr(0, comma));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (parts.size() != 4) return false;
  float* channels[4] = {&color.r, &color.g, &color.b, &color.a};
  for (size_t i = 0; i < 4; ++i) {
    std::string_view part = AdventureNumberText::Trim(parts[i]);
    uint32_t value = 0;
    // Reading into an unsigned type refuses any sign, so "-1" and "+1" both fail here although
    // integer cells allow them. "256" reads but fails the range test; "51" becomes 0.2.
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // A failed part and the later ones stay 0; the earlier keep what they read.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value > 255) return false;
    *channels[i] = static_cast<float>(value) / 255.0f;
  }
  return true;
}

std::string AdventureCommandParameterParser::GetScenarioName(int32_t questType, int32_t episodeId) {
  using Ludra::ResourcePathUtility;
  switch (static_cast<AdventureScenarioQuestType>(questType)) {
    case AdventureScenarioQuestType::Marathon: {
      // The event screens hold the episode; the id argument plays no part here.
      const auto& source = AdventureScenarioSources::Current().MarathonEpisode;
      // An uninstalled hook is tested before the call and counts as no episode.
      auto story = source ? source() : std::nullopt;
      if (!story || !story->IsBeforeAdv) return "";
      return ResourcePathUtility::GetMarathonEventScenarioPath(story->EventId, story->StoryNo, story->EpisodeNo, false);
    }
    case AdventureScenarioQuestType::Character: {
      const auto& source = AdventureScenarioSources::Current().CharacterStoryId;
      // Without a hook the id is 0, the value for no story. MasterData() is tested below before
      // the story's fields go into the path.
      Ludra::MasterCharacterStoryModel story(source ? source() : 0);
      Ludra::MasterCharacterEpisodeModel episode(episodeId);
      if (!story.MasterData() || !episode.IsBeforeAdv()) return "";
      return ResourcePathUtility::GetCharacterQuestScenarioPath(story.CharacterId(), story.StoryNo(), episode.EpisodeNo(), false);
    }
    case AdventureScenarioQuestType::Main: {
      Ludra::MasterMainEpisodeModel episode(episodeId);
      if (!episode.IsBeforeAdv()) return "";
      // The path needs numbers from three levels, so the lookup climbs from episode to story to
      // chapter, each record giving the id of the next.
      Ludra::MainStoryMasterModel story(episode.StoryId());
      Ludra::MasterMainChapterModel chapter(story.ChapterId());
      return ResourcePathUtility::GetMainStoryScenarioPath(chapter.MainPartId(), chapter.ChapterNo(), story.StoryNo(),
                                                           episode.EpisodeNo(), false);
    }
  }
  // Reached by quest types other than the three above.
  return "";
}

}  // namespace Zel::Adventure
