#pragma once
// Tests: one system voice (shop, 1) of one second in a downloaded cue sheet under `dir`.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "client/sound/ludra_sound_manager.h"
#include "client/sound/sound_asset_naming.h"
#include "sdk/sound/sound.h"

namespace Ludra::testing {

// Returns the voice's sound name.
inline std::string InstallOneSecondShopVoice(const std::string& dir) {
  sdk::sound::SoundSystem::SetFolder(dir + "/app");
  const std::string voice = SoundAssetNaming::GetSytemVoiceName(VoiceDefine::SysemPrefix::Shop, 1);
  const std::string key =
      "sound/voice/" + LudraSoundManager::GetSoundCategoryTypePath(SoundCategoryType::Voice_System) + "/voice_system_shop";
  std::filesystem::create_directories(std::filesystem::path(dir + "/dl/" + key).parent_path());
  sdk::sound::WriteCueSheetFile(dir + "/dl/" + key + ".acb", {{voice, 1000, 48000, false}});
  std::ofstream(dir + "/dl/" + key + ".awb") << "stream";
  Sound::CueSheetRegistrar::LocalFilePathResolver() = [dir](const std::string& k) -> std::optional<std::string> {
    return dir + "/dl/" + k;
  };
  LudraSoundManager::Instance()->SetCueSheetDictionary(
      LudraSoundManager::ParseCueSheetTable("voice_system_shop," + voice + "\n"));
  return voice;
}

}  // namespace Ludra::testing
