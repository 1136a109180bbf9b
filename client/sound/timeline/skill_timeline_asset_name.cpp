/*
 * Turns a skill timeline's asset name into a skill id by trying the player head first and the
 * enemy head second; 0 means that neither gave an id.
 */
#include "client/sound/timeline/skill_timeline_asset_name.h"

#include <charconv>

#include "client/core/native/string_utility.h"

namespace Ludra {

int32_t SkillTimelineAssetName::GetSkillIdFromAssetName(const std::string& assetHeadName) {
  int32_t id = GetParseSkillIdFormAssetName(assetHeadName, PlayerSkillTimelineAssetHeadName);
  // 0 doubles as the failure value, so "skill_player_time_0" goes on to the enemy head too.
  if (id != 0) return id;
  return GetParseSkillIdFormAssetName(assetHeadName, EnemySkillTimelineAssetHeadName);
}

int32_t SkillTimelineAssetName::GetParseSkillIdFormAssetName(const std::string& playableAssetName,
                                                             const std::string& targetSkillAssetHeadName) {
  std::string rest = Zel::Common::StringUtility::GetMatchedString(playableAssetName, targetSkillAssetHeadName, true);
  if (rest.empty()) return 0;
  const char* first = rest.data();
  const char* last = rest.data() + rest.size();
  if (*first == '+') ++first;  // from_chars takes a minus sign only
  int32_t value = 0;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // Trailing text rejects the whole number: "10023_a" stops at the underscore and gives 0, as does
  // a value past 32 bits.
  if (ec != std::errc() || ptr != last) return 0;
  return value;
}

}  // namespace Ludra
