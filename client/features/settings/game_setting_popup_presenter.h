#pragma once
// The game settings: four tabs of values (environment, sound, battle, notification) kept in
// models while the popup is open. The volumes take effect at a slider's release; everything else
// is stored when the popup closes, after which the notification schedules are rebuilt. The three
// switches the server keeps are sent only when their final value differs from the server's.
#include <cstdint>
#include <memory>

#include "engine/rx/rx.h"
#include "engine/steps.h"

namespace Ludra {

struct SettingValueTypes {
  enum class Quality : int32_t { EnergySaving = 0, Normal = 1, Highest = 2 };
  enum class MessageSpeedType : int32_t { Fast = 0, Normal = 1, Slow = 2 };
  enum class VoiceDownloadFlag : int32_t { Off = 0, On = 1 };
  enum class SpecialSkillEffectFlag : int32_t { Off = 0, On = 1 };
  enum class BattleLogFlag : int32_t { Off = 0, On = 1 };
  enum class FightTogetherNotificationFlag : int32_t { Off = 0, On = 1 };
};

enum class GameSettingTabIndex : int32_t { Environment = 0, Sound = 1, Battle = 2, Notification = 3 };

struct GameSettingPopupModel {
  engine::rx::ReactiveProperty<GameSettingTabIndex> TabIndex{GameSettingTabIndex::Environment};
  void SetTabIndex(GameSettingTabIndex index) { TabIndex.SetValue(index); }
};

struct GameSettingPopupEnvironmentModel {
  engine::rx::ReactiveProperty<int32_t> Quality, AdvMessageSpeedType, VoiceDownloadFlag;
  GameSettingPopupEnvironmentModel();
};

struct SoundVolumeSettingModel {
  engine::rx::ReactiveProperty<float> VoiceVolume, BgmVolume, SeVolume;
  SoundVolumeSettingModel();
};

struct GameSettingPopupBattleModel {
  engine::rx::ReactiveProperty<int32_t> SpecialSkillEffectFlag;
  GameSettingPopupBattleModel();
};

struct GameSettingPopupNotificationModel {
  engine::rx::ReactiveProperty<int32_t> InfomationNotificationFlag, StaminaRecoverNotificationFlag, EventNotificationFlag,
      RaidStartNotificationFlag, RaidOpenNotificationFlag, CurrentRaidHPNotificationFlag, APRecoverNotificationFlag,
      InvestigationNofiticationFlag;
  GameSettingPopupNotificationModel();
};

enum class GameSettingSoundCategory : int32_t { Voice = 0, Bgm = 1, Se = 2 };

class GameSettingPopupPresenter {
 public:
  // Creates the models from the saved record and the server's push-notice switches.
  void Initialize();
  void OnTabButtonClicked(int32_t index) { tab_->SetTabIndex(static_cast<GameSettingTabIndex>(index)); }

  // What the tabs' toggles and sliders report.
  void OnQualityButtonClicked(int32_t index) { environment_->Quality.SetValue(index); }
  void OnShowTextButtonClicked(int32_t index) { environment_->AdvMessageSpeedType.SetValue(index); }
  void OnVoiceDownloadButtonClicked(int32_t index) { environment_->VoiceDownloadFlag.SetValue(index); }
  void OnSpecialSkillEffectButtonClicked(int32_t index) { battle_->SpecialSkillEffectFlag.SetValue(index); }
  // A slider released at `value` (0–100): the model keeps the integer part, and the sound
  // manager plays that category at value / 100 at once.
  void OnVolumePointerUp(GameSettingSoundCategory category, float value);

  // Before the close: the server's three switches, sent only when one differs.
  void SetEventAndRaidNotification();
  // After the close: the values written in their order, the schedules rebuilt, the save written.
  engine::Steps OnPopupClosedEnumerator();

  GameSettingPopupModel& Tab() { return *tab_; }
  GameSettingPopupEnvironmentModel& Environment() { return *environment_; }
  SoundVolumeSettingModel& Sound() { return *sound_; }
  GameSettingPopupBattleModel& Battle() { return *battle_; }
  GameSettingPopupNotificationModel& Notification() { return *notification_; }

 private:
  std::unique_ptr<GameSettingPopupModel> tab_;
  std::unique_ptr<GameSettingPopupEnvironmentModel> environment_;
  std::unique_ptr<SoundVolumeSettingModel> sound_;
  std::unique_ptr<GameSettingPopupBattleModel> battle_;
  std::unique_ptr<GameSettingPopupNotificationModel> notification_;
};

}  // namespace Ludra
