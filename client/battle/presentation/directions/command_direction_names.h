#pragma once
// The names this area chooses for the command result direction: the group names of the skill
// timelines' element-charge and bonus-attack tracks, the steal notices' text keys and the
// notices' HUD names. The example timelines (tools/battle/example) and the tests use these.
#include <cstdint>
#include <string>

namespace Ludra::CommandDirectionNames {

// Element-charge groups of a skill timeline: "<prefix>Lv<level>" ("PlayerElementChargeLv2"); of
// the groups that start with the side's prefix only the one of the command's charge level plays.
inline constexpr const char* kPlayerElementChargeGroupPrefix = "PlayerElementCharge";
inline constexpr const char* kEnemyElementChargeGroupPrefix = "EnemyElementCharge";
inline std::string ElementChargeGroupName(const std::string& prefix, int32_t level) {
  return prefix + "Lv" + std::to_string(level);
}
// Bonus-attack groups: a unit group with the bonused-attack marker and a count ("Player1_Bonus2",
// the unit track groups' pattern); of these only the groups ending in the lotted count play.
inline constexpr const char* kBonusAttackMarker = "_Bonus";
// Whether a group name carries the marker followed by a decimal count at its end.
bool IsBonusAttackGroupName(const std::string& groupName);
inline std::string BonusAttackSuffix(int32_t count) { return kBonusAttackMarker + std::to_string(count); }

// The steal notices' localisation keys.
inline constexpr const char* kStealMissKey = "InGameStealMessage_Fail_Miss";
inline constexpr const char* kStealAlreadyStealedKey = "InGameStealMessage_Fail_AlreadyStealed";
inline constexpr const char* kStealSuccessWoodenKey = "InGameStealMessage_Success_Wooden";
inline constexpr const char* kStealSuccessSilverKey = "InGameStealMessage_Success_Silver";
inline constexpr const char* kStealSuccessGoldenKey = "InGameStealMessage_Success_Golden";

// HUD sequences the direction asks for by name (the router and the HUD's table answer them; the
// drop counter and the skill name play as the recording stand-in until their presenters land).
// "Notification(<key>)": the banner with the key's localised text.
inline std::string NotificationName(const std::string& key) { return "Notification(" + key + ")"; }
// "DropItemCount.Collect(<bronze>,<silver>,<gold>)": the drop counter counts boxes.
inline std::string CollectDropItemsName(int32_t bronze, int32_t silver, int32_t gold) {
  return "DropItemCount.Collect(" + std::to_string(bronze) + "," + std::to_string(silver) + "," + std::to_string(gold) + ")";
}
// "SkillName.Show(<name>)": the skill name over the battle. With its reading:
// "SkillName.ShowRuby(<reading's length in bytes>,<reading><name>)", since either text may hold
// any character.
inline std::string ShowSkillNameName(const std::string& name) { return "SkillName.Show(" + name + ")"; }
inline constexpr const char* kShowSkillNameRubyHead = "SkillName.ShowRuby(";
inline std::string ShowSkillNameName(const std::string& name, const std::string& ruby) {
  if (ruby.empty()) return ShowSkillNameName(name);
  return kShowSkillNameRubyHead + std::to_string(ruby.size()) + "," + ruby + name + ")";
}
// "OverdriveCutIn(<overdrive id>,<charged percentage>,<unique unit id>)": the overdrive's
// full-screen cut-in for the acting unit at the SP it spent, ending when it has been shown; the
// unit id comes last because a player code may hold any character. "OverdriveCutIn.End": its
// closing, ending when the cut-in is gone.
inline constexpr const char* kOverdriveCutInHead = "OverdriveCutIn";
inline std::string OverdriveCutInName(int32_t overdriveId, int32_t chargedPercentage, const std::string& uniqueUnitId) {
  return std::string(kOverdriveCutInHead) + "(" + std::to_string(overdriveId) + "," + std::to_string(chargedPercentage) + "," +
         uniqueUnitId + ")";
}
inline constexpr const char* kOverdriveCutInEnd = "OverdriveCutIn.End";
// The screen fader: black at once, and the black cover fading away.
inline constexpr const char* kFaderBlackImmediate = "Fader.ShowImmediate(black)";
inline constexpr const char* kFaderHideImmediate = "Fader.HideImmediate(black)";
inline std::string FaderFadeInName(float seconds) {
  std::string s = std::to_string(seconds);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return "Fader.FadeIn(" + s + ")";
}

}  // namespace Ludra::CommandDirectionNames
