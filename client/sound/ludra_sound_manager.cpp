#include "client/sound/ludra_sound_manager.h"

#include "engine/engine.h"

namespace Ludra {
namespace {
std::vector<LudraSoundManager::PlayRecord>& Recorded() {
  static std::vector<LudraSoundManager::PlayRecord> list;
  return list;
}
const bool kResetRegistered = [] {
  engine::Engine::AddRunResetHook([] { Recorded().clear(); });
  return true;
}();
}  // namespace

void LudraSoundManager::PlaySeSystem(SeDefine::System se, std::optional<SoundPlaySetting> setting) {
  (void)kResetRegistered;
  if (se == SeDefine::System::None) return;
  SoundPlaySetting s = setting ? std::move(*setting) : SoundPlaySetting{};
  Recorded().push_back({se, static_cast<bool>(s.Finish)});
  if (s.Finish) engine::Engine::Current().Post(s.Finish);
}

const std::vector<LudraSoundManager::PlayRecord>& LudraSoundManager::RecordedSystemSe() { return Recorded(); }
void LudraSoundManager::ClearRecordedSystemSe() { Recorded().clear(); }

}  // namespace Ludra
