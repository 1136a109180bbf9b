/*
 * Each setter publishes the new value to the menu's reactive property first and then copies it
 * into the local settings, which are saved only when their save flag is up.
 */
#include "client/battle/sequence/battle_menu_model.h"

#include "client/battle/rules/battle_info.h"
#include "client/data/user/local_save_data.h"

namespace Ludra {

namespace {
// Writes the settings only when a value changed (a battle start usually stores what is stored).
void SaveSettingsIfChanged() {
  if (LudraLocalSaveManager::LocalData().SettingData.IsSaveFlag()) LudraLocalSaveManager::SaveLocalData();
}
}  // namespace

void BattleMenuModel::SetAutoMode(bool isAuto) {
  _isAutoMode.SetValue(isAuto);
  LudraLocalSaveManager::LocalData().SettingData.SetAutoFlag(isAuto ? 1 : 0);
  SaveSettingsIfChanged();
}

void BattleMenuModel::SetGameSpeed(int32_t gameSpeed) {
  _gameSpeed.SetValue(gameSpeed);
  if (IsMulti) return;
  LudraLocalSaveManager::LocalData().SettingData.SetGameSpeed(gameSpeed);
  SaveSettingsIfChanged();
}

void BattleMenuModel::ApplyStageStart(InGameMode mode, bool isTutorial, bool isTwice) {
  if (isTutorial) return;
  // Set before any speed is applied, because SetGameSpeed reads it to decide whether to store.
  IsMulti = mode == InGameMode::Multi;
  const auto& stored = LudraLocalSaveManager::LocalData().SettingData;
  if (IsMulti)
    _gameSpeed.SetValue(isTwice ? 2 : 1);
  else
    SetGameSpeed(stored.GameSpeed);
  // A stored flag of 2, for example, turns auto off and goes back as 0.
  SetAutoMode(stored.AutoFlag == 1);
}

}  // namespace Ludra
