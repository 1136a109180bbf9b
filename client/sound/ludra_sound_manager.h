#pragma once
// The game's sound manager: game ids become cue names, the current category type decides the
// asset path and whether a cue lies in a sheet built into the app, the cue-sheet table gives the
// sheet of every downloaded cue, a character's new voice replaces its running one, and the title
// call is drawn among the built-in and downloaded calls.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "client/sound/sound_defines.h"
#include "client/sound/sound_manager_base.h"
#include "engine/hook.h"

namespace Ludra {

enum class SoundCategoryType : int32_t {
  Bgm = 0,
  Bgm_in = 1,
  Bgm_Adv = 2,
  Se_Ing = 3,
  Se_Sys = 4,
  Se_Sys_in = 5,
  Se_Ing_Tl = 6,
  Se_Ing_Tl_Skill = 7,
  Se_Adv = 8,
  Se_Ing_Atk_Mot = 9,
  Se_Ing_Esc_Mot = 10,
  Voice_Char = 11,
  Voice_Type = 12,
  Voice_Unit = 13,
  Voice_System = 14,
  Voice_System_in = 15,
  Voice_Navigator = 16,
  Voice_Adv = 17,
  Voice_Tutorial = 18,
  Voice_Call_Name = 19,
  Voice_Adv_Full = 20,
  Voice_Title_Call = 21,
  Voice_Event_Loginbonus = 22,
};
const char* SoundCategoryTypeName(SoundCategoryType t);

class LudraSoundManager : public Sound::SoundManagerBase<LudraSoundManager> {
 public:
  static constexpr const char* SoundRootPath = "sound";
  static constexpr const char* SoundBuiltInRootPath = "sound_in";
  static constexpr const char* CueSheetAssetKey = "text/cuesheet";

  // Parses the cue-sheet table (column 0 sheet, column 1 cue; the first row of a cue counts).
  // Rows with fewer than two fields are skipped and logged.
  static std::map<std::string, std::string> ParseCueSheetTable(const std::string& csv);
  void SetCueSheetDictionary(std::map<std::string, std::string> map) { cueSheetDic_ = std::move(map); }
  const std::map<std::string, std::string>& CueSheetDic() const { return cueSheetDic_; }

  std::string GetCueSheet(const std::string& soundName);
  void SetSoundInfo(Sound::SoundCategory soundCategory, const std::string& soundName, std::string& assetKey,
                    std::string& cueSheet, bool& isStream, bool& isBuiltIn) override;
  static std::string GetSoundCategoryTypePath(SoundCategoryType type);
  void SetSoundCatetory(SoundCategoryType category);
  void SetBuiltin(SoundCategoryType category);
  SoundCategoryType CurrentCategoryType() const { return current_; }

  void PlayBgm(BgmDefine::Bgm bgm, std::optional<BgmPlayOption> option = std::nullopt);
  void PlayBgmAdv(const std::string& soundName, std::optional<BgmPlayOption> option = std::nullopt);
  void PlaySeSystem(SeDefine::System se, std::optional<SoundPlaySetting> setting = std::nullopt);
  void PlaySeInGame(SeDefine::InGame se, std::optional<SoundPlaySetting> setting = std::nullopt);
  void PlaySeInGameTimeLine(int32_t suffix, std::optional<SoundPlaySetting> setting = std::nullopt);
  void PlaySeInGameTimeLineSkill(int32_t suffix, int32_t skillPerformanceId,
                                 std::optional<SoundPlaySetting> setting = std::nullopt);
  void PlaySeInGameAttackMotion(int32_t motionGenre, std::optional<SoundPlaySetting> setting = std::nullopt);
  void PlaySeInGameEscapeMotion(int32_t motionGenre, std::optional<SoundPlaySetting> setting = std::nullopt);
  void PlaySeAdv(const std::string& soundName, std::optional<SoundPlaySetting> setting = std::nullopt);
  void PlayVoiceFriendship(int32_t characterId, int32_t voiceVariationId, std::optional<SoundPlayOption> o = std::nullopt);
  void PlayVoiceType(VoiceDefine::TypePrefix prefix, int32_t characterId, int32_t typeId,
                     std::optional<SoundPlayOption> option = std::nullopt);
  void PlayVoiceUnit(VoiceDefine::UnitPrefix prefix, int32_t characterId, int32_t variationId,
                     std::optional<SoundPlayOption> option = std::nullopt);
  void PlayVoiceNavigator(int32_t voiceVariationId, std::optional<SoundPlayOption> option = std::nullopt);
  void PlayVoiceTutorial(int32_t step, std::optional<SoundPlayOption> option = std::nullopt);
  void PlayVoiceCharaInfo(const std::string& soundName, std::optional<SoundPlayOption> option = std::nullopt);
  void PlayVoiceAdv(const std::string& soundName, std::optional<SoundPlayOption> option = std::nullopt);
  void PlayVoiceEventLoginbonus(int32_t loginbonusId, int32_t characterId, std::optional<SoundPlayOption> option = std::nullopt);
  void PlayVoiceSystem(VoiceDefine::SysemPrefix prefix, int32_t suffix, std::optional<SoundPlayOption> o = std::nullopt);
  void PlaySkillCutInVoice(int32_t effectParam, int32_t characterId, int32_t typeId,
                           std::optional<SoundPlayOption> option = std::nullopt);
  void PlayVoiceTitleCall(std::optional<SoundPlayOption> option = std::nullopt);

  void StopSeAdv(const std::string& soundName) { StopSe(soundName); }
  void StopVoiceAdv(const std::string& soundName) { StopVoice(soundName); }
  void StopAllInGameTimeLineSe();
  void StopAllTypeVoice();
  void StopAllUnitVoice();
  void RemoveSeOnFinish(const std::string& soundName);
  void SetVoiceOption(const std::string& soundName, const SoundPlayOption& option);
  const std::map<int32_t, std::string>& PlayingVoiceByCharacter() const { return voiceByCharacter_; }

  // Whether a downloaded file of this asset key is on the device (start-up installs the lookup).
  static engine::Hook<bool(const std::string& assetKey)>& DownloadedFileCheck();
  // The title call's draw: an integer from 0 below `count`.
  static void SetRandomSeed(uint32_t seed);

  // Every system sound effect asked for in this engine run, in order (screens' tests read it).
  struct PlayRecord {
    SeDefine::System se;
    bool hasFinish;
  };
  static const std::vector<PlayRecord>& RecordedSystemSe();
  static void ClearRecordedSystemSe();

 protected:
  void OnInitialize() override;

 private:
  void PlaySeWith(const std::string& name, std::optional<SoundPlaySetting> setting);
  void PlayVoiceWith(const std::string& name, std::optional<SoundPlayOption> option);
  void PlayCharacterVoice(int32_t characterId, const std::string& name, std::optional<SoundPlayOption> option);
  void PlayBgmWith(const std::string& name, std::optional<BgmPlayOption> option);

  SoundCategoryType current_ = SoundCategoryType::Bgm;
  bool builtIn_ = false;
  bool stream_ = true;
  std::map<int32_t, std::string> voiceByCharacter_;
  std::map<std::string, std::string> cueSheetDic_;
};

}  // namespace Ludra
