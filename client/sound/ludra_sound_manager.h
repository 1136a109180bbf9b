#pragma once
// The game's sound manager, as far as the UI needs it today: system sound effects by number.
// Nothing is played yet: every request is recorded (in order) so that callers can be checked;
// the sound subsystem fills in real playback behind the same calls.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "client/core/app/zel_singleton.h"

namespace Ludra {

namespace SeDefine {
// The common system sound effects; the cue name is built from the number.
enum class System : int32_t {
  None = 0, Tap = 1, Ok = 2, Cancel = 3, Select = 4, Slide = 5, Popup = 6, Add = 7, Minus = 8,
  ItemViewEffect = 9, Receive = 10, Portion = 11, SummonsButton = 12, MatchingAdd = 13, MatchingComplete = 14,
  Sortie = 15, UpgradeEffect = 16, ExpGauge = 17, CharacterLevelUp = 18, LimitBreakEffect = 19,
  MaterialLightBall = 20, MaterialAbsorption = 21, Success = 22, GreatSuccess = 23, SuperSuccess = 24,
  MagicCircleOpen = 25, CharacterEmergence = 26, EquipmentEmergence = 27, ConditionsAchieved_1 = 28,
  ConditionsAchieved_2 = 29, Result_TreasureBoxOpen = 30, Result_TreasureBoxShake = 31, Result_AddPoint = 32,
  Result_TreasureBoxOpen_1 = 33, LoadingComplete = 34, LevelUp = 35, QuestClear = 36, LimitBreakSet = 37,
};
}  // namespace SeDefine

// Options of one play.
struct SoundPlaySetting {
  std::function<void()> Finish;                       // the sound has ended
  std::function<void(float, float)> PlayingSound;     // progress report
  bool IsLoop = false;
  float Volume = 1;
  int32_t Priority = 1;
};

class LudraSoundManager : public Zel::Common::Zel_SingletonBehaviour<LudraSoundManager> {
 public:
  struct PlayRecord {
    SeDefine::System se;
    bool hasFinish;
  };
  // Plays a system sound effect; `None` plays nothing. The finish callback runs in the next
  // frame (there is no sound yet to wait for).
  void PlaySeSystem(SeDefine::System se, std::optional<SoundPlaySetting> setting = std::nullopt);
  // Every system sound effect played in this engine run, in order.
  static const std::vector<PlayRecord>& RecordedSystemSe();
  static void ClearRecordedSystemSe();
};

}  // namespace Ludra
