#pragma once
// The naming vocabulary of the sound banks: settings volumes, the category type of a cue from
// its name, system voice and sound-effect names, and the asset keys that download lists carry.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/sound/ludra_sound_manager.h"
#include "engine/hook.h"

namespace Ludra {

struct SoundAssetNaming {
  static constexpr const char* FriendshipVoiceCommonName = "voice_chara_friendship";
  static constexpr const char* TypeVoiceCommonName = "voice_type";
  static constexpr const char* UnitVoiceCommonName = "voice_unit";
  static constexpr const char* SystemVoiceCommonName = "voice_sys";
  static constexpr const char* NavigatorVoiceCommonName = "voice_navigator_mypage";
  static constexpr const char* TutorialVoiceCommonName = "voice_tutorial";
  static constexpr const char* AdvVoiceCommonName = "voice_adv";
  static constexpr const char* CallNameVoiceCommonName = "voice_call_name";
  static constexpr const char* AdvFullVoiceCommonName = "voice_adv_full";
  static constexpr const char* TitleCallVoiceCommonName = "voice_title_call";
  static constexpr const char* EventLoginbonusVoiceCommonName = "voice_event_loginbonus";
  static constexpr const char* InGameSeCommonName = "se_ing";
  static constexpr const char* SystemSeCommonName = "se_sys";
  static constexpr const char* SystemSeSoundNameFormant = "se_sys_{0:D3}";
  static constexpr const char* InGameTimeLineSeCommonName = "se_ing_tl";
  static constexpr const char* InGameTimeLineSkillSeCommonName = "se_ing_tl_skill";
  static constexpr const char* AdvSeCommonName = "se_adv";
  static constexpr const char* InGameAttackMotionCommonName = "se_ing_atk_mot";
  static constexpr const char* InGameEscapeMotionCommonName = "se_ing_esc_mot";
  static constexpr const char* InGameTimeLineEscSeCommonName = "se_ing_tl_esc";
  static constexpr const char* VoiceCommonPath = "sound/voice";
  static constexpr const char* VoiceTypePath = "sound/voice/Type";
  static constexpr const char* SeCommonPath = "sound/se";
  static constexpr const char* BgmCommonPath = "sound/bgm";

  // The settings volumes (0..100) of the device settings; start-up installs the reader. Without
  // one every category plays at full volume.
  static engine::Hook<int32_t(Sound::SoundCategory)>& SettingVolumeSource();
  static float GetLocalSaveDataSoundVolume(Sound::SoundCategory category);

  static SoundCategoryType AnalyzeSeSoundCategory(const std::string& name);
  static SoundCategoryType AnalyzeVoiceSoundCategory(const std::string& name);
  // Also sets the sound manager's category type (and with it the built-in flag).
  static std::string GetSytemVoiceName(VoiceDefine::SysemPrefix prefix, int32_t suffix);
  static std::string GetSystemSeCommonSoundName(int32_t se);
  static const std::vector<std::string>& BuiltInSystemSeNames();

  static std::string GetVoiceTypeCuesheet(int32_t characterId, int32_t voiceType);
  static std::vector<std::string> GetVoiceAssetKeyList(const std::string& voiceCueName);
  static std::vector<std::string> GetVoiceTypeAssetKeyList(int32_t characterId, int32_t voiceType);
  static std::vector<std::string> GetVoiceUnitAssetKeyList(int32_t variationId);
  static std::vector<std::string> GetBgmAssetKeyList(int32_t bgmId);
  static std::vector<std::string> GetSeIngameTimeLineSkillAssetKeyList(int32_t skillPerformanceId);
  static std::vector<std::string> GetIngameEscapeSeTimeLineAssetKeyList(int32_t skillPerformanceId);
  static std::vector<std::string> GetVoiceEventLoginbonusAssetKeyList(int32_t loginbonusId);
};

}  // namespace Ludra
