/*
 * Turns ids into sound names and asset keys, and names back into categories. Going out, an id is
 * padded with zeros, joined to a common name and made into a pair of keys, one for the cue sheet
 * and one for its stream. Coming back, the category is found by looking for known markers inside
 * the name, where the order of the tests matters. The cue-name lookup uses both directions and
 * also needs the sound manager's cue sheet dictionary. Building a system voice name changes the
 * sound manager's current category as well.
 */
#include "client/sound/sound_asset_naming.h"

#include <cctype>

#include "engine/engine.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {
// A static inside a function is built on the first call, so the hook can be reached even during
// static initialisation.
engine::Hook<int32_t(Sound::SoundCategory)>& VolumeSource() {
  static engine::RunResetValue<engine::Hook<int32_t(Sound::SoundCategory)>> f;
  return *f;
}

// "{0:DN}": at least N digits, the sign in front.
std::string D(int64_t v, int width) {
  // Callers pass 32-bit ids, widened here, so even the lowest one can be negated. D(7, 3) gives
  // "007", D(-7, 3) gives "-007" and D(1234, 3) gives "1234".
  std::string digits = std::to_string(v < 0 ? -v : v);
  // The test also keeps the unsigned subtraction from wrapping when there are already more digits
  // than `width`.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

// `marker` followed by "_" and a digit: tells "se_ing_001" from "se_ing_tl_001".
bool HasNumbered(const std::string& name, const std::string& marker) {
  // With marker "se_ing", "se_ing_001" has a digit after "se_ing_" and matches, while
  // "se_ing_tl_001" has a "t" there and does not.
  const std::string m = marker + "_";
  for (size_t pos = name.find(m); pos != std::string::npos; pos = name.find(m, pos + 1)) {
    size_t at = pos + m.size();
    // A name may end right after the marker, hence the bounds test; the cast is needed because
    // isdigit is undefined for negative char values.
    if (at < name.size() && std::isdigit(static_cast<unsigned char>(name[at]))) return true;
  }
  return false;
}
bool Has(const std::string& name, const char* marker) { return name.find(marker) != std::string::npos; }

std::vector<std::string> Keys(const std::string& root, SoundCategoryType type, const std::string& sheet) {
  std::string key = root + "/" + LudraSoundManager::GetSoundCategoryTypePath(type) + "/" + sheet;
  return {key + sdk::sound::kCueSheetSuffix, key + sdk::sound::kStreamSuffix};
}
}  // namespace

auto SoundAssetNaming::SettingVolumeSource() -> engine::Hook<int32_t(Sound::SoundCategory)>& { return VolumeSource(); }

float SoundAssetNaming::GetLocalSaveDataSoundVolume(Sound::SoundCategory category) {
  // This test comes before the hook is looked at, so other categories give 0 whether or not a
  // reader is installed.
  if (category != Sound::SoundCategory::Bgm && category != Sound::SoundCategory::Se && category != Sound::SoundCategory::Voice)
    return 0;
  if (!VolumeSource()) return 1;
  // A setting of 80 becomes 0.8; the value is not clamped here, so the reader has to stay within 0
  // to 100.
  return static_cast<float>(VolumeSource()(category)) / 100.0f;
}

// Numbers 1, 2, 3 and 6, thus "se_sys_001" to "se_sys_003" and "se_sys_006".
// AnalyzeSeSoundCategory sorts these as Se_Sys_in instead of Se_Sys.
const std::vector<std::string>& SoundAssetNaming::BuiltInSystemSeNames() {
  static const std::vector<std::string> names = {GetSystemSeCommonSoundName(1), GetSystemSeCommonSoundName(2),
                                                 GetSystemSeCommonSoundName(3), GetSystemSeCommonSoundName(6)};
  return names;
}

std::string SoundAssetNaming::GetSystemSeCommonSoundName(int32_t se) { return std::string(SystemSeCommonName) + "_" + D(se, 3); }

// The numbered markers may begin alike, since each needs a digit straight after it:
// "se_ing_tl_skill_00012" fails the first two "se_ing" tests and matches the skill one. Bgm is the
// answer when nothing matches.
SoundCategoryType SoundAssetNaming::AnalyzeSeSoundCategory(const std::string& name) {
  if (HasNumbered(name, InGameSeCommonName)) return SoundCategoryType::Se_Ing;
  if (HasNumbered(name, SystemSeCommonName)) {
    for (const auto& b : BuiltInSystemSeNames())
      if (Has(name, b.c_str())) return SoundCategoryType::Se_Sys_in;
    return SoundCategoryType::Se_Sys;
  }
  if (HasNumbered(name, InGameTimeLineSeCommonName)) return SoundCategoryType::Se_Ing_Tl;
  if (HasNumbered(name, InGameTimeLineSkillSeCommonName)) return SoundCategoryType::Se_Ing_Tl_Skill;
  if (HasNumbered(name, InGameAttackMotionCommonName)) return SoundCategoryType::Se_Ing_Atk_Mot;
  if (HasNumbered(name, InGameEscapeMotionCommonName)) return SoundCategoryType::Se_Ing_Esc_Mot;
  if (Has(name, AdvSeCommonName)) return SoundCategoryType::Se_Adv;
  return SoundCategoryType::Bgm;
}

// Plain substring tests, where the first hit wins and Bgm means no match.
SoundCategoryType SoundAssetNaming::AnalyzeVoiceSoundCategory(const std::string& name) {
  if (Has(name, "voice_chara")) return SoundCategoryType::Voice_Char;
  if (Has(name, TypeVoiceCommonName)) return SoundCategoryType::Voice_Type;
  if (Has(name, UnitVoiceCommonName)) return SoundCategoryType::Voice_Unit;
  if (Has(name, SystemVoiceCommonName))
    return Has(name, "title_call") ? SoundCategoryType::Voice_System_in : SoundCategoryType::Voice_System;
  if (Has(name, "voice_navigator")) return SoundCategoryType::Voice_Navigator;
  if (Has(name, TutorialVoiceCommonName)) return SoundCategoryType::Voice_Tutorial;
  // Must stay ahead of the "voice_adv" test, which every "voice_adv_full" name would also pass.
  if (Has(name, AdvFullVoiceCommonName)) return SoundCategoryType::Voice_Adv_Full;
  if (Has(name, AdvVoiceCommonName)) return SoundCategoryType::Voice_Adv;
  if (Has(name, CallNameVoiceCommonName)) return SoundCategoryType::Voice_Call_Name;
  if (Has(name, TitleCallVoiceCommonName)) return SoundCategoryType::Voice_Title_Call;
  if (Has(name, EventLoginbonusVoiceCommonName)) return SoundCategoryType::Voice_Event_Loginbonus;
  return SoundCategoryType::Bgm;
}

std::string SoundAssetNaming::GetSytemVoiceName(VoiceDefine::SysemPrefix prefix, int32_t suffix) {
  using P = VoiceDefine::SysemPrefix;
  const int32_t v = static_cast<int32_t>(prefix);
  // A value outside the enumeration gives an empty name and leaves the manager's category as it
  // was.
  if (v < 0 || v > 10) return {};
  auto* m = LudraSoundManager::Instance();
  const std::string lower = VoiceDefine::LowerName(prefix);
  // The title call has a single name, so `suffix` is ignored.
  if (prefix == P::Title_Call) {
    if (m) m->SetSoundCatetory(SoundCategoryType::Voice_System_in);
    return std::string(SystemVoiceCommonName) + "_" + lower;
  }
  if (m) m->SetSoundCatetory(SoundCategoryType::Voice_System);
  // The daily shop voices take an extra "shop" part and a two-digit suffix: Dailyshop_01 with 5
  // gives "voice_sys_shop_dailyshop_01_05", while Shop with 5 gives "voice_sys_shop_005".
  if (prefix == P::Dailyshop_01 || prefix == P::Dailyshop_02 || prefix == P::Dailyshop_03)
    return std::string(SystemVoiceCommonName) + "_shop_" + lower + "_" + D(suffix, 2);
  return std::string(SystemVoiceCommonName) + "_" + lower + "_" + D(suffix, 3);
}

// Character 12 with voice type 3 gives "voice_type_0012_03".
std::string SoundAssetNaming::GetVoiceTypeCuesheet(int32_t characterId, int32_t voiceType) {
  return std::string(TypeVoiceCommonName) + "_" + D(characterId, 4) + "_" + D(voiceType, 2);
}

std::vector<std::string> SoundAssetNaming::GetVoiceTypeAssetKeyList(int32_t characterId, int32_t voiceType) {
  return Keys(VoiceCommonPath, SoundCategoryType::Voice_Type, GetVoiceTypeCuesheet(characterId, voiceType));
}
std::vector<std::string> SoundAssetNaming::GetVoiceUnitAssetKeyList(int32_t variationId) {
  return Keys(VoiceCommonPath, SoundCategoryType::Voice_Unit, std::string(UnitVoiceCommonName) + "_" + D(variationId, 8));
}
std::vector<std::string> SoundAssetNaming::GetBgmAssetKeyList(int32_t bgmId) {
  return Keys(BgmCommonPath, SoundCategoryType::Bgm, "bgm_" + D(bgmId, 4));
}
std::vector<std::string> SoundAssetNaming::GetSeIngameTimeLineSkillAssetKeyList(int32_t skillPerformanceId) {
  return Keys(SeCommonPath, SoundCategoryType::Se_Ing_Tl_Skill,
              std::string(InGameTimeLineSkillSeCommonName) + "_" + D(skillPerformanceId, 5));
}
// The id is unused: every skill shares one sheet, so the keys are the same for any argument.
std::vector<std::string> SoundAssetNaming::GetIngameEscapeSeTimeLineAssetKeyList(int32_t) {
  return Keys(SeCommonPath, SoundCategoryType::Se_Ing_Esc_Mot, InGameEscapeMotionCommonName);
}
std::vector<std::string> SoundAssetNaming::GetVoiceEventLoginbonusAssetKeyList(int32_t loginbonusId) {
  return Keys(VoiceCommonPath, SoundCategoryType::Voice_Event_Loginbonus,
              std::string(EventLoginbonusVoiceCommonName) + "_" + D(loginbonusId, 5));
}

// The name decides only the folder; the sheet comes from the manager's dictionary, so the cue must
// be registered there first. Without a manager or an entry the list is empty.
std::vector<std::string> SoundAssetNaming::GetVoiceAssetKeyList(const std::string& voiceCueName) {
  const SoundCategoryType t = AnalyzeVoiceSoundCategory(voiceCueName);
  std::string path;
  switch (t) {
    case SoundCategoryType::Voice_Char:
    case SoundCategoryType::Voice_Type:
    case SoundCategoryType::Voice_Unit:
    case SoundCategoryType::Voice_Adv:
    case SoundCategoryType::Voice_Call_Name:
    case SoundCategoryType::Voice_Adv_Full: path = LudraSoundManager::GetSoundCategoryTypePath(t); break;
    default: break;
  }
  auto* m = LudraSoundManager::Instance();
  if (!m) return {};
  auto it = m->CueSheetDic().find(voiceCueName);
  if (it == m->CueSheetDic().end()) return {};
  std::string key = std::string(VoiceCommonPath) + "/" + path + "/" + it->second;
  return {key + sdk::sound::kCueSheetSuffix, key + sdk::sound::kStreamSuffix};
}

}  // namespace Ludra
