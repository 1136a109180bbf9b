/*
 * Turns game ids into cue names and passes them to the base manager's core, together with volume,
 * priority and callbacks. A typical play method sets the current category type first and then
 * plays the name. SetSoundInfo and GetCueSheet read that stored type, not a parameter, so the
 * order of the two steps decides which sheet and asset path a cue gets. Voices of types and units
 * also pass through a map from character to running voice, which lets a new line replace the old
 * one. The system effect record, the download lookup and the random generator are shared statics
 * outside the manager object.
 */
#include "client/sound/ludra_sound_manager.h"

#include <algorithm>
#include <sstream>

#include "client/core/log/debug_log.h"
#include "client/sound/sound_asset_naming.h"
#include "engine/engine.h"
#include "engine/hook.h"
#include "engine/run_reset_value.h"

namespace Ludra {
using Sound::SoundCategory;
using Zel::Common::DebugLog;

namespace {
// State behind the static accessors. The generator starts from a fixed seed, so the title call
// draws repeat in the same order unless SetRandomSeed is called.
struct Statics {
  std::vector<LudraSoundManager::PlayRecord> recorded;
  engine::Hook<bool(const std::string&)> downloaded;
  std::mt19937 random{0x5eed};
};
Statics& S() {
  static engine::RunResetValue<Statics> s;
  return *s;
}

// Pads with zeros on the left up to width and never cuts a longer number. The sign comes in front
// and does not count: D(7, 3) gives "007", D(-7, 3) gives "-007" and D(12345, 3) gives "12345".
// Ids of 32 bits widen to int64_t, so even the smallest of them can be negated.
std::string D(int64_t v, int width) {
  std::string digits = std::to_string(v < 0 ? -v : v);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return v < 0 ? "-" + digits : digits;
}

struct TypeRow {
  const char* name;
  const char* path;
};
// Indexed by the numeric value of SoundCategoryType, so the rows must stay in the order of the
// enum. A value added in the middle of the enum needs its row at the same place, or all later
// types get the wrong path. A built-in type and its downloaded partner share a folder;
// SetSoundInfo tells them apart by the root.
constexpr TypeRow kTypes[] = {
    {"Bgm", "outgame"},
    {"Bgm_in", "outgame"},
    {"Bgm_Adv", "outgame"},
    {"Se_Ing", "ingame"},
    {"Se_Sys", "system"},
    {"Se_Sys_in", "system"},
    {"Se_Ing_Tl", "ingame"},
    {"Se_Ing_Tl_Skill", "ingame"},
    {"Se_Adv", "outgame"},
    {"Se_Ing_Atk_Mot", "ingame"},
    {"Se_Ing_Esc_Mot", "ingame"},
    {"Voice_Char", "chara"},
    {"Voice_Type", "type"},
    {"Voice_Unit", "unit"},
    {"Voice_System", "system"},
    {"Voice_System_in", "system"},
    {"Voice_Navigator", "navigator"},
    {"Voice_Adv", "adv"},
    {"Voice_Tutorial", "tutorial"},
    {"Voice_Call_Name", "call_name"},
    {"Voice_Adv_Full", "voice_adv_full"},
    {"Voice_Title_Call", "title_call"},
    {"Voice_Event_Loginbonus", "event_loginbonus"},
};

const char* CategoryLower(SoundCategory c) {
  switch (c) {
    case SoundCategory::Bgm: return "bgm";
    case SoundCategory::Se: return "se";
    case SoundCategory::Voice: return "voice";
  }
  return "";
}

}  // namespace

namespace VoiceDefine {
// The enum value is the index, so the table must follow the order of the enum. A negative value
// becomes a huge size_t and, like any value past the end, gives an empty string.
// PlaySkillCutInVoice also counts on the seven skill rows standing next to each other.
const char* LowerName(TypePrefix p) {
  static const char* names[] = {"outgame_matching_01",
                                "outgame_powerup_01",
                                "outgame_powerup_02",
                                "outgame_limitbreak_01",
                                "outgame_limitbreak_02",
                                "outgame_limitbreak_03",
                                "outgame_limitbreak_04",
                                "ingame_start",
                                "ingame_damage_01",
                                "ingame_damage_02",
                                "ingame_win",
                                "ingame_death",
                                "ingame_command",
                                "ingame_sortie",
                                "ingame_attack_01",
                                "ingame_boss_attack",
                                "ingame_skill_010",
                                "ingame_skill_020",
                                "ingame_skill_030",
                                "ingame_skill_040",
                                "ingame_skill_050",
                                "ingame_skill_060",
                                "ingame_skill_070",
                                "ingame_recover_01",
                                "gacha_greet_01",
                                "mypage_tap",
                                "mypage_tap_01",
                                "mypage_tap_02",
                                "mypage_tap_03",
                                "mypage_tap_04",
                                "mypage_tap_05"};
  auto i = static_cast<size_t>(p);
  return i < std::size(names) ? names[i] : "";
}
const char* LowerName(UnitPrefix p) {
  static const char* names[] = {"gacha_get", "od_tap", "od_tl_01", "od", "gacha_greet_02", "unique_skill"};
  auto i = static_cast<size_t>(p);
  return i < std::size(names) ? names[i] : "";
}
const char* LowerName(SysemPrefix p) {
  static const char* names[] = {"title_call",   "achieve",      "mission",   "shop",           "dailyshop_01",
                                "dailyshop_02", "dailyshop_03", "extra_top", "treasure_house", "story_recollection",
                                "loginbonus"};
  auto i = static_cast<size_t>(p);
  return i < std::size(names) ? names[i] : "";
}
}  // namespace VoiceDefine

// Returns an empty string for an unknown type without logging, so error messages can call it with
// whatever value they have.
const char* SoundCategoryTypeName(SoundCategoryType t) {
  auto i = static_cast<size_t>(t);
  return i < std::size(kTypes) ? kTypes[i].name : "";
}

// Builds the map from cue to sheet, the reverse of the column order, because GetCueSheet searches
// by cue. Commas split without regard to quotes, and a heading row would be stored like any other
// pair.
std::map<std::string, std::string> LudraSoundManager::ParseCueSheetTable(const std::string& csv) {
  std::map<std::string, std::string> map;
  std::istringstream in(csv);
  std::string line;
  int32_t row = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines are skipped, so the number in the warning is the real line number
    // in the text, starting at 1.
    ++row;
    // getline splits at the line feed only. With Windows line ends the carriage return would stay
    // in the last field, and a lookup of that cue would miss.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const size_t comma = line.find(',');
    if (comma == std::string::npos) {
      DebugLog::LogWarning("cue-sheet table row " + std::to_string(row) + " has fewer than two fields; skipped");
      continue;
    }
    std::string sheet = line.substr(0, comma);
    std::string cue = line.substr(comma + 1);
    // Further columns are dropped: "sheet_a,cue_1,note" gives the sheet "sheet_a" and the cue
    // "cue_1".
    if (size_t next = cue.find(','); next != std::string::npos) cue.resize(next);
    map.emplace(cue, sheet);  // the first row of a cue counts
  }
  return map;
}

// The saved volumes are set before the base class initialises, so code that runs there comes after
// the player's own settings.
void LudraSoundManager::OnInitialize() {
  SetSettingBgmVolume(SoundAssetNaming::GetLocalSaveDataSoundVolume(SoundCategory::Bgm));
  SetSettingSeVolume(SoundAssetNaming::GetLocalSaveDataSoundVolume(SoundCategory::Se));
  SetSettingVoiceVolume(SoundAssetNaming::GetLocalSaveDataSoundVolume(SoundCategory::Voice));
  SoundManagerBase::OnInitialize();
}

// The method is static, so it has to look up the instance for its error message, and does so only
// if one exists. An unknown type gives an empty path.
std::string LudraSoundManager::GetSoundCategoryTypePath(SoundCategoryType type) {
  auto i = static_cast<size_t>(type);
  if (i < std::size(kTypes)) return kTypes[i].path;
  std::string current;
  if (Exist()) current = SoundCategoryTypeName(Instance()->current_);
  DebugLog::LogError("用意されていないサウンドカテゴリータイプです SoundCategoryType : " + current);
  return {};
}

// Changes the type and the built-in flag together. GetCueSheet switches on the type when the flag
// is set, so the two must agree; calling SetBuiltin alone moves only the flag.
void LudraSoundManager::SetSoundCatetory(SoundCategoryType category) {
  current_ = category;
  SetBuiltin(category);
}

// A further built-in type must be added both here and in the switch of GetCueSheet, or its cues
// are looked up in the downloaded table or end in the error branch.
void LudraSoundManager::SetBuiltin(SoundCategoryType category) {
  builtIn_ = category == SoundCategoryType::Bgm_in || category == SoundCategoryType::Se_Sys_in ||
             category == SoundCategoryType::Voice_System_in;
}

// Built-in types have one fixed sheet each, whatever the cue. The title call also has a fixed
// sheet, since PlayVoiceTitleCall registers it under that name itself. Only the remaining types
// use the table, where an unknown cue gives an empty string and no log entry.
std::string LudraSoundManager::GetCueSheet(const std::string& soundName) {
  if (builtIn_) {
    switch (current_) {
      case SoundCategoryType::Voice_System_in: return "voice_system_in";
      case SoundCategoryType::Se_Sys_in: return "se_sys_in";
      case SoundCategoryType::Bgm_in: return "bgm_in";
      default:
        DebugLog::LogError(std::string("指定された_currentSoundCategoryTypeはビルドインに対応していません : ") +
                           SoundCategoryTypeName(current_));
        return {};
    }
  }
  if (current_ == SoundCategoryType::Voice_Title_Call) return "voice_title_call";
  auto it = cueSheetDic_.find(soundName);
  return it == cueSheetDic_.end() ? std::string() : it->second;
}

// Fills the four outputs from the state left by the last SetSoundCatetory. With Se_Sys_in and the
// category Se the key is "sound_in/se/system/se_sys_in". A cue without a sheet leaves a key that
// ends in a slash. No method of this class changes stream_, so isStream comes out true.
void LudraSoundManager::SetSoundInfo(SoundCategory soundCategory, const std::string& soundName, std::string& assetKey,
                                     std::string& cueSheet, bool& isStream, bool& isBuiltIn) {
  isStream = stream_;
  isBuiltIn = builtIn_;
  cueSheet = GetCueSheet(soundName);
  assetKey = std::string(builtIn_ ? SoundBuiltInRootPath : SoundRootPath) + "/" + CategoryLower(soundCategory) + "/" +
             GetSoundCategoryTypePath(current_) + "/" + cueSheet;
}

void LudraSoundManager::PlayBgmWith(const std::string& name, std::optional<BgmPlayOption> option) {
  // A missing option means the default values of BgmPlayOption, so callers without special wishes
  // need not know them.
  BgmPlayOption o = option.value_or(BgmPlayOption{});
  Core().PlayBgm(name, o.FadeInTime, o.FadeOutTime, o.SeekTime, o.Volume, o.IsCrossFade);
}

void LudraSoundManager::PlaySeWith(const std::string& name, std::optional<SoundPlaySetting> setting) {
  SoundPlaySetting s = setting ? std::move(*setting) : SoundPlaySetting{};
  Core().PlaySe(name, std::move(s.Finish), std::move(s.PlayingSound), s.IsLoop, s.Volume, s.Priority);
}

void LudraSoundManager::PlayVoiceWith(const std::string& name, std::optional<SoundPlayOption> option) {
  SoundPlayOption o = option ? std::move(*option) : SoundPlayOption{};
  Core().PlayVoice(name, std::move(o.Finish), std::move(o.PlayingSound), o.Volume, o.IsExclusivePlay, o.Priority);
}

void LudraSoundManager::PlayBgm(BgmDefine::Bgm bgm, std::optional<BgmPlayOption> option) {
  // The title track is taken from the sheet inside the app, so it does not depend on a download.
  // The number has four digits: id 12 plays "bgm_0012".
  SetSoundCatetory(bgm == BgmDefine::Bgm::Title ? SoundCategoryType::Bgm_in : SoundCategoryType::Bgm);
  PlayBgmWith("bgm_" + D(static_cast<int32_t>(bgm), 4), std::move(option));
}

void LudraSoundManager::PlayBgmAdv(const std::string& soundName, std::optional<BgmPlayOption> option) {
  SetSoundCatetory(SoundCategoryType::Bgm_Adv);
  PlayBgmWith(soundName, std::move(option));
}

void LudraSoundManager::PlaySeSystem(SeDefine::System se, std::optional<SoundPlaySetting> setting) {
  if (se == SeDefine::System::None) return;
  // Recorded before the setting is moved into PlaySeWith, since the moved-from Finish could no
  // longer tell whether the caller had given one. None has already returned and leaves no record.
  S().recorded.push_back({se, setting && static_cast<bool>(setting->Finish)});
  const int32_t v = static_cast<int32_t>(se);
  // These values have their cues in the built-in sheet; 4 does not and goes through the table. An
  // effect moved into or out of that sheet needs this list changed as well.
  const bool builtIn = v == 1 || v == 2 || v == 3 || v == 5 || v == 6;
  SetSoundCatetory(builtIn ? SoundCategoryType::Se_Sys_in : SoundCategoryType::Se_Sys);
  PlaySeWith(SoundAssetNaming::GetSystemSeCommonSoundName(v), std::move(setting));
}

void LudraSoundManager::PlaySeInGame(SeDefine::InGame se, std::optional<SoundPlaySetting> setting) {
  SetSoundCatetory(SoundCategoryType::Se_Ing);
  PlaySeWith("se_ing_" + D(static_cast<int32_t>(se), 3), std::move(setting));
}
void LudraSoundManager::PlaySeInGameTimeLine(int32_t suffix, std::optional<SoundPlaySetting> setting) {
  SetSoundCatetory(SoundCategoryType::Se_Ing_Tl);
  // StopAllInGameTimeLineSe finds these sounds by the "se_ing_tl" in their names, so the prefix
  // here and the search text there must stay alike.
  PlaySeWith("se_ing_tl_" + D(suffix, 3), std::move(setting));
}
void LudraSoundManager::PlaySeInGameTimeLineSkill(int32_t suffix, int32_t id, std::optional<SoundPlaySetting> s) {
  SetSoundCatetory(SoundCategoryType::Se_Ing_Tl_Skill);
  // Suffix 3 with id 120 plays "se_ing_tl_skill_03_00120". The name also contains "se_ing_tl", so
  // the time line stop covers it.
  PlaySeWith("se_ing_tl_skill_" + D(suffix, 2) + "_" + D(id, 5), std::move(s));
}
void LudraSoundManager::PlaySeInGameAttackMotion(int32_t motionGenre, std::optional<SoundPlaySetting> s) {
  SetSoundCatetory(SoundCategoryType::Se_Ing_Atk_Mot);
  PlaySeWith("se_ing_atk_mot_" + D(motionGenre, 3), std::move(s));
}
void LudraSoundManager::PlaySeInGameEscapeMotion(int32_t motionGenre, std::optional<SoundPlaySetting> s) {
  SetSoundCatetory(SoundCategoryType::Se_Ing_Esc_Mot);
  // Six digits here against three for attack motions: genre 12 gives "se_ing_esc_mot_000012" but
  // "se_ing_atk_mot_012".
  PlaySeWith("se_ing_esc_mot_" + D(motionGenre, 6), std::move(s));
}
void LudraSoundManager::PlaySeAdv(const std::string& soundName, std::optional<SoundPlaySetting> s) {
  // The caller gives a finished cue name and no type, so the type is worked out from the name.
  SetSoundCatetory(SoundAssetNaming::AnalyzeSeSoundCategory(soundName));
  PlaySeWith(soundName, std::move(s));
}

void LudraSoundManager::PlayVoiceFriendship(int32_t characterId, int32_t variation, std::optional<SoundPlayOption> o) {
  StopAllVoice();
  SetSoundCatetory(SoundCategoryType::Voice_Char);
  // The name has the variation before the character, the reverse of the parameters: character 12
  // with variation 3 plays "voice_chara_friendship_003_0012".
  PlayVoiceWith("voice_chara_friendship_" + D(variation, 3) + "_" + D(characterId, 4), std::move(o));
}

// Keeps at most one tracked voice per character. The caller must have set the category type
// already, since this method does not.
void LudraSoundManager::PlayCharacterVoice(int32_t characterId, const std::string& name, std::optional<SoundPlayOption> option) {
  if (auto it = voiceByCharacter_.find(characterId); it != voiceByCharacter_.end()) {
    // The name is copied and the entry erased before the stop. If stopping runs the old voice's
    // finish callback, that callback finds no entry and cannot disturb the map while this method
    // is using it.
    std::string old = it->second;
    voiceByCharacter_.erase(it);
    StopVoice(old);
  }
  SoundPlayOption o = option ? std::move(*option) : SoundPlayOption{};
  // The callback may run after the manager is gone, so it holds a Ref and checks it instead of
  // capturing this.
  engine::Ref<LudraSoundManager> self(this);
  auto former = std::move(o.Finish);
  // The caller's own callback runs first and may start another voice for the same character. The
  // map is therefore searched afterwards, and the entry goes only if it still bears this name:
  // when the end of A starts B, the entry says B and stays.
  o.Finish = [former, self, characterId, name] {
    if (former) former();
    if (auto* m = self.get()) {
      auto it = m->voiceByCharacter_.find(characterId);
      if (it != m->voiceByCharacter_.end() && it->second == name) m->voiceByCharacter_.erase(it);
    }
  };
  // Set before playing, so that a finish callback that runs during the play call finds the entry
  // and removes it. Set afterwards, it would remain for a voice that has already ended.
  voiceByCharacter_[characterId] = name;
  PlayVoiceWith(name, std::move(o));
}

void LudraSoundManager::PlayVoiceType(VoiceDefine::TypePrefix prefix, int32_t characterId, int32_t typeId,
                                      std::optional<SoundPlayOption> option) {
  // Ingame_Start for character 12 and type 3 plays "voice_type_ingame_start_0012_03".
  SetSoundCatetory(SoundCategoryType::Voice_Type);
  PlayCharacterVoice(characterId,
                     std::string("voice_type_") + VoiceDefine::LowerName(prefix) + "_" + D(characterId, 4) + "_" + D(typeId, 2),
                     std::move(option));
}

// characterId is not part of the cue name; it is only the key for replacement. A unit voice
// therefore also replaces a running type voice of the same character.
void LudraSoundManager::PlayVoiceUnit(VoiceDefine::UnitPrefix prefix, int32_t characterId, int32_t variationId,
                                      std::optional<SoundPlayOption> option) {
  SetSoundCatetory(SoundCategoryType::Voice_Unit);
  PlayCharacterVoice(characterId, std::string("voice_unit_") + VoiceDefine::LowerName(prefix) + "_" + D(variationId, 8),
                     std::move(option));
}

void LudraSoundManager::PlayVoiceNavigator(int32_t variation, std::optional<SoundPlayOption> o) {
  StopAllVoice();
  SetSoundCatetory(SoundCategoryType::Voice_Navigator);
  PlayVoiceWith("voice_navigator_mypage_" + D(variation, 3), std::move(o));
}
void LudraSoundManager::PlayVoiceTutorial(int32_t step, std::optional<SoundPlayOption> o) {
  StopAllVoice();
  SetSoundCatetory(SoundCategoryType::Voice_Tutorial);
  PlayVoiceWith("voice_tutorial_" + D(step, 3), std::move(o));
}

void LudraSoundManager::PlayVoiceCharaInfo(const std::string& soundName, std::optional<SoundPlayOption> o) {
  // Stops at most one voice, the first in the list that is playing under another name. A voice
  // that already plays under the requested name is not stopped here.
  for (auto& p : Core().VoiceSourceList())
    if (p->SoundName() != soundName && p->Status() == Sound::SoundStatus::Playing) {
      p->Stop(0);
      break;
    }
  SetSoundCatetory(SoundAssetNaming::AnalyzeVoiceSoundCategory(soundName));
  PlayVoiceWith(soundName, std::move(o));
}

void LudraSoundManager::PlayVoiceAdv(const std::string& soundName, std::optional<SoundPlayOption> o) {
  StopAllVoice();
  SetSoundCatetory(SoundAssetNaming::AnalyzeVoiceSoundCategory(soundName));
  PlayVoiceWith(soundName, std::move(o));
}

void LudraSoundManager::PlayVoiceEventLoginbonus(int32_t loginbonusId, int32_t characterId, std::optional<SoundPlayOption> o) {
  StopAllVoice();
  SetSoundCatetory(SoundCategoryType::Voice_Event_Loginbonus);
  PlayVoiceWith("voice_event_loginbonus_" + D(loginbonusId, 5) + "_" + D(characterId, 4), std::move(o));
}

void LudraSoundManager::PlayVoiceSystem(VoiceDefine::SysemPrefix prefix, int32_t suffix, std::optional<SoundPlayOption> o) {
  // Running voices are silenced even when the prefix turns out to have no name and nothing new is
  // played.
  StopAllVoice();
  std::string name = SoundAssetNaming::GetSytemVoiceName(prefix, suffix);
  if (name.empty()) return;
  PlayVoiceWith(name, std::move(o));
}

void LudraSoundManager::PlaySkillCutInVoice(int32_t effectParam, int32_t characterId, int32_t typeId,
                                            std::optional<SoundPlayOption> o) {
  auto prefix = VoiceDefine::TypePrefix::Ingame_Skill_010;
  if (effectParam >= 0 && effectParam <= 6)
    prefix = static_cast<VoiceDefine::TypePrefix>(static_cast<int32_t>(VoiceDefine::TypePrefix::Ingame_Skill_010) + effectParam);
  PlayVoiceType(prefix, characterId, typeId, std::move(o));
}

// Starts with the built-in call as the only candidate, so there is something to play without any
// download. A downloaded sheet adds its cues to the draw.
void LudraSoundManager::PlayVoiceTitleCall(std::optional<SoundPlayOption> option) {
  StopAllVoice();
  // Must match the key SetSoundInfo builds for Voice_Title_Call:
  // "sound/voice/title_call/voice_title_call".
  const std::string base =
      std::string("sound/voice/") + GetSoundCategoryTypePath(SoundCategoryType::Voice_Title_Call) + "/voice_title_call";
  const std::string builtInCall = SoundAssetNaming::GetSytemVoiceName(VoiceDefine::SysemPrefix::Title_Call, 0);
  std::vector<std::string> candidates{builtInCall};
  std::string chosen = builtInCall;
  const std::string sheetKey = base + sdk::sound::kCueSheetSuffix;
  if (S().downloaded && S().downloaded(sheetKey)) {
    // Registered only when the sound system does not know the sheet yet, so later title calls
    // reuse it. Where no local path is found, the asset key itself is passed on.
    if (!sdk::sound::SoundSystem::GetCueSheet("voice_title_call")) {
      auto sheet = Sound::CueSheetRegistrar::LocalFilePath(sheetKey).value_or(sheetKey);
      auto streamKey = base + sdk::sound::kStreamSuffix;
      auto stream = Sound::CueSheetRegistrar::LocalFilePath(streamKey).value_or(streamKey);
      sdk::sound::SoundSystem::AddCueSheet("voice_title_call", sheet, stream);
    }
    // Looked up again because the sheet may still be absent after the attempt to add it; the
    // built-in call then remains the only candidate.
    if (const auto* sheet = sdk::sound::SoundSystem::GetCueSheet("voice_title_call"))
      for (auto& n : sheet->cueNames()) candidates.push_back(n);
    // Both bounds are inclusive, hence the minus one. The list holds at least the built-in call,
    // so the range is never empty. With three downloaded cues the draw runs from 0 to 3.
    std::uniform_int_distribution<int32_t> pick(0, static_cast<int32_t>(candidates.size()) - 1);
    chosen = candidates[static_cast<size_t>(pick(S().random))];
    // The type follows the drawn cue, since the two kinds lie in different sheets under different
    // roots.
    SetSoundCatetory(chosen == builtInCall ? SoundCategoryType::Voice_System_in : SoundCategoryType::Voice_Title_Call);
  }
  PlayVoiceWith(chosen, std::move(option));
}

void LudraSoundManager::StopAllInGameTimeLineSe() {
  for (auto& p : Core().SeSourceList())
    if (!p->IsStop() && p->SoundName().find("se_ing_tl") != std::string::npos) p->Stop(0);
}

void LudraSoundManager::StopAllTypeVoice() {
  // Matches the "voice_type" that PlayVoiceType puts into each name, so the prefix cannot be
  // changed in one place alone.
  for (auto& p : Core().VoiceSourceList())
    if (!p->IsStop() && p->SoundName().find("voice_type") != std::string::npos) p->Stop(0);
  voiceByCharacter_.clear();
}

void LudraSoundManager::StopAllUnitVoice() {
  for (auto& p : Core().VoiceSourceList())
    if (!p->IsStop() && p->SoundName().find("voice_unit") != std::string::npos) p->Stop(0);
  voiceByCharacter_.clear();
}

// The sound plays on and only its callback is dropped, in each source with this name. This suits a
// caller that goes away before its sound ends.
void LudraSoundManager::RemoveSeOnFinish(const std::string& soundName) {
  for (auto& p : Core().SeSourceList())
    if (p->SoundName() == soundName) p->OnFinish = nullptr;
}

// Passes on the volume and the two callbacks only; IsExclusivePlay and Priority in the option have
// no effect here.
void LudraSoundManager::SetVoiceOption(const std::string& soundName, const SoundPlayOption& option) {
  Core().SetVoiceOption(soundName, option.Volume, option.Finish, option.PlayingSound);
}

auto LudraSoundManager::DownloadedFileCheck() -> engine::Hook<bool(const std::string& assetKey)>& { return S().downloaded; }
void LudraSoundManager::SetRandomSeed(uint32_t seed) { S().random.seed(seed); }

// Returns the live list, not a copy: later calls of PlaySeSystem add to it, and clearing empties
// it for whoever holds the reference.
const std::vector<LudraSoundManager::PlayRecord>& LudraSoundManager::RecordedSystemSe() { return S().recorded; }
void LudraSoundManager::ClearRecordedSystemSe() { S().recorded.clear(); }

}  // namespace Ludra
