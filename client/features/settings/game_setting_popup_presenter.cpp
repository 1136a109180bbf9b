/*
 * Carries the settings between the saved record, the player's push-notice switches and the popup's
 * models. Initialize copies both sources into new models and has to run first, because every other
 * method dereferences them. Edits then change only the models, except that a released volume also
 * goes to the sound manager at once. SetEventAndRaidNotification compares the models with the
 * server's switches, and OnPopupClosedEnumerator copies them into the saved record.
 */
#include "client/features/settings/game_setting_popup_presenter.h"

#include <cmath>

#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/platform/local_push_manager.h"
#include "client/protocol/clients/home_api_clients.h"
#include "client/sound/ludra_sound_manager.h"

namespace Ludra {
namespace {
// Returns a reference to the live record, so the setters called on it at the close change the data
// that SaveLocalData then writes.
SettingSaveData& GameSettingSave() { return LudraLocalSaveManager::LocalData().SettingData; }
// Returns a copy. With no player data loaded it gives a default-constructed record, so the models
// can still be built.
GameSettingPushNoticeInfo GameSettingPushNotice() {
  const auto& p = DataManager::PlayerData();
  return p ? p->PushNotice : GameSettingPushNoticeInfo{};
}
}  // namespace

GameSettingPopupEnvironmentModel::GameSettingPopupEnvironmentModel()
    : Quality(GameSettingSave().Quality), AdvMessageSpeedType(GameSettingSave().AdvMessageSpeedType),
      VoiceDownloadFlag(GameSettingSave().VoiceDownloadFlag) {}

// The record keeps whole numbers and the models floats: a saved 70 becomes 70.0f here and is cast
// back at the close.
SoundVolumeSettingModel::SoundVolumeSettingModel()
    : VoiceVolume(static_cast<float>(GameSettingSave().VoiceVolume)), BgmVolume(static_cast<float>(GameSettingSave().BgmVolume)),
      SeVolume(static_cast<float>(GameSettingSave().SeVolume)) {}

GameSettingPopupBattleModel::GameSettingPopupBattleModel() : SpecialSkillEffectFlag(GameSettingSave().SpecialSkillEffectFlag) {}

// Two sources meet here: the information, event and current raid HP switches come from the
// server's record, the other five from the device. The information switch is also written to the
// device at the close, but that copy is not read back here.
GameSettingPopupNotificationModel::GameSettingPopupNotificationModel()
    : InfomationNotificationFlag(GameSettingPushNotice().ManageFlg),
      StaminaRecoverNotificationFlag(GameSettingSave().StaminaRecoverNotificationFlag),
      EventNotificationFlag(GameSettingPushNotice().EventFlg),
      RaidStartNotificationFlag(GameSettingSave().RaidStartNotificationFlag),
      RaidOpenNotificationFlag(GameSettingSave().RaidOpenNotificationFlag),
      CurrentRaidHPNotificationFlag(GameSettingPushNotice().RaidFlg),
      APRecoverNotificationFlag(GameSettingSave().ApRecoverNotificationFlag),
      InvestigationNofiticationFlag(GameSettingSave().InvestigationNofiticationFlag) {}

// A second call replaces all five models and drops their unsaved edits, so no reference or pointer
// into the old ones may be kept across it.
void GameSettingPopupPresenter::Initialize() {
  tab_ = std::make_unique<GameSettingPopupModel>();
  environment_ = std::make_unique<GameSettingPopupEnvironmentModel>();
  sound_ = std::make_unique<SoundVolumeSettingModel>();
  battle_ = std::make_unique<GameSettingPopupBattleModel>();
  notification_ = std::make_unique<GameSettingPopupNotificationModel>();
}

void GameSettingPopupPresenter::OnVolumePointerUp(GameSettingSoundCategory category, float value) {
  // Rounds down, so 69.7 is kept as 69 and played at 0.69, and 0.4 becomes 0.
  const float stored = std::floor(value);
  // Without a sound manager the model still takes the value; only the immediate change of volume
  // is skipped.
  LudraSoundManager* sound = LudraSoundManager::Exist() ? LudraSoundManager::Instance() : nullptr;
  switch (category) {
    case GameSettingSoundCategory::Voice:
      sound_->VoiceVolume.SetValue(stored);
      if (sound) sound->SetSettingVoiceVolume(stored / 100.0f);
      break;
    case GameSettingSoundCategory::Bgm:
      sound_->BgmVolume.SetValue(stored);
      if (sound) sound->SetSettingBgmVolume(stored / 100.0f);
      break;
    case GameSettingSoundCategory::Se:
      sound_->SeVolume.SetValue(stored);
      if (sound) sound->SetSettingSeVolume(stored / 100.0f);
      break;
  }
}

void GameSettingPopupPresenter::SetEventAndRaidNotification() {
  const int32_t eventFlg = notification_->EventNotificationFlag.Value();
  const int32_t raidFlg = notification_->CurrentRaidHPNotificationFlag.Value();
  const int32_t infoFlg = notification_->InfomationNotificationFlag.Value();
  const auto notice = GameSettingPushNotice();
  // Compares final values, not edits: a switch turned off and on again sends nothing.
  if (eventFlg == notice.EventFlg && raidFlg == notice.RaidFlg && infoFlg == notice.ManageFlg) return;
  // All three go out together, the unchanged ones too. They are plain integers, so a swapped order
  // would still compile.
  GameSettingApiClient::RequestGameSettingPushNoticeUpdateEnumerator(eventFlg, raidFlg, infoFlg);
}

engine::Steps GameSettingPopupPresenter::OnPopupClosedEnumerator() {
  auto& save = GameSettingSave();
  save.SetSpecialSkillEffectFlag(battle_->SpecialSkillEffectFlag.Value());
  save.SetQuality(environment_->Quality.Value());
  save.SetAdvMessageSpeedType(environment_->AdvMessageSpeedType.Value());
  save.SetVoiceDownloadFlag(environment_->VoiceDownloadFlag.Value());
  // Of the server's three switches only this one is also stored on the device; the event and
  // current raid HP values are not written here.
  save.SetInfomationNotificationFlag(notification_->InfomationNotificationFlag.Value());
  save.SetStaminaRecoverNotificationFlag(notification_->StaminaRecoverNotificationFlag.Value());
  save.SetRaidStartNotificationFlag(notification_->RaidStartNotificationFlag.Value());
  save.SetRaidOpenNotificationFlag(notification_->RaidOpenNotificationFlag.Value());
  save.SetApRecoverNotificationFlag(notification_->APRecoverNotificationFlag.Value());
  save.SetInvestigationNofiticationFlag(notification_->InvestigationNofiticationFlag.Value());
  // The cast cuts off nothing, since a released volume is already a whole number.
  save.SetVoiceVolume(static_cast<int32_t>(sound_->VoiceVolume.Value()));
  save.SetBgmVolume(static_cast<int32_t>(sound_->BgmVolume.Value()));
  save.SetSeVolume(static_cast<int32_t>(sound_->SeVolume.Value()));
  if (LocalPushManager* push = LocalPushManager::Instance()) {
    // The schedules take no arguments and come after the setters, so that they are rebuilt from
    // the flags just stored.
    push->SetStaminaRecoveryPushSchedule();
    push->SetAPRecoveryPushSchedule();
    push->SetRaidStartPushSchedule();
    push->SetRaidOpenPushSchedule();
    push->SetInvestigationPushSchedule();
  }
  // Written once, after all the setters, so a later load finds the whole set of new values.
  LudraLocalSaveManager::SaveLocalData();
  co_yield engine::NextFrame{};
}

}  // namespace Ludra
