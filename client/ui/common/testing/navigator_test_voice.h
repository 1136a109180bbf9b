#pragma once
// Tests: one system voice of one second in a downloaded cue sheet under `dir`.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "client/sound/sound_defines.h"
#include "sdk/sound/sound.h"

namespace Ludra::testing {

// One second of the system voice `number` of `prefix`, in its group's downloaded cue sheet under
// `dir`. Returns the voice's sound name.
inline std::string InstallOneSecondSystemVoice(const std::string& dir, VoiceDefine::SysemPrefix prefix, int32_t number) {
  sdk::sound::SoundSystem::SetFolder(dir + "/app");
  const std::string sheet = std::string("voice_system_") + VoiceDefine::LowerName(prefix);
  const std::string voice = SoundAssetNaming::GetSytemVoiceName(prefix, number);
  const std::string key =
      "sound/voice/" + LudraSoundManager::GetSoundCategoryTypePath(SoundCategoryType::Voice_System) + "/" + sheet;
  std::filesystem::create_directories(std::filesystem::path(dir + "/dl/" + key).parent_path());
  sdk::sound::WriteCueSheetFile(dir + "/dl/" + key + ".acb", {{voice, 1000, 48000, false}});
  std::ofstream(dir + "/dl/" + key + ".awb") << "stream";
  Sound::CueSheetRegistrar::LocalFilePathResolver() = [dir](const std::string& k) -> std::optional<std::string> {
    return dir + "/dl/" + k;
  };
  LudraSoundManager::Instance()->SetCueSheetDictionary(LudraSoundManager::ParseCueSheetTable(sheet + "," + voice + "\n"));
  return voice;
}

// The shop's voice 1. Returns the voice's sound name.
inline std::string InstallOneSecondShopVoice(const std::string& dir) {
  return InstallOneSecondSystemVoice(dir, VoiceDefine::SysemPrefix::Shop, 1);
}

}  // namespace Ludra::testing
