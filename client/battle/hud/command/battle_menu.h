#pragma once
// The row of four buttons at the side of the battle screen: auto, game speed, settings and enemy
// status. Auto and speed change the battle at once through the battle's menu model (which stores
// them in the player's settings); settings and enemy status report the tap, and the popups they
// open are kept here while they live.
#include <functional>
#include <memory>
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/rx/disposable.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace Ludra {

class BattleMenuModel;
class BattleMenuPopup;
class EnemyBattleDataModel;
class EnemyStatusInfoMenuPopup;
class LudraButton;
class ObjectSwitcher;

class BattleMenuView : public Zel::Common::MonoBase {
 public:
  engine::CanvasGroup* canvasGroup = nullptr;
  LudraButton* AutoButton = nullptr;
  ObjectSwitcher* autoButtonSwitcher = nullptr;
  LudraButton* GameSpeedButton = nullptr;
  engine::GameObject* gameSpeedLockedImage = nullptr;
  ObjectSwitcher* gameSpeedButtonSwitcher = nullptr;
  LudraButton* SettingButton = nullptr;
  ObjectSwitcher* settingButtinSwitcher = nullptr;
  LudraButton* EnemyStatusInfoButton = nullptr;
  ObjectSwitcher* enemyStatusInfoButtonSwitcher = nullptr;
};

class BattleMenuPresenter : public Zel::Common::MonoBase {
 public:
  // Over a model of its own.
  void Initialize();
  // Over the battle's menu model (the sequence reads and sets the same one).
  void Initialize(std::shared_ptr<BattleMenuModel> model);
  const std::shared_ptr<BattleMenuModel>& Model() const { return model; }
  engine::Steps FadeInEnumerator(float duration);
  engine::Steps FadeOutEnumerator(float duration);
  void SetDefaultGameSpeed();
  void SetSettingButtonActive(bool active);
  void SetEnemyStatusInfoButtonActive(bool active);
  void SetBlockRayCast(bool block);
  void SwitchToSolo();
  void SwitchToMulti();
  void AllDisable();

  BattleMenuView* view = nullptr;
  bool IsShowingPopup = false;
  std::function<void()> OnSettingButtonClickedListener;
  std::function<void()> OnEnemyStatusInfoButtonClickedListener;
  // The popups opened from the menu, the last of each kind (null once destroyed). One still open
  // is closed when the menu's buttons go off (the turn's commands are decided).
  engine::Ref<BattleMenuPopup> BattleMenuPopupCache;
  engine::Ref<EnemyStatusInfoMenuPopup> EnemyStatusInfoMenuPopupCache;
  // The settings popup (volumes, overdrive cut, battle log, withdraw: `onWithdraw` runs on the
  // withdraw button; `onBattleLogToggled` is the popup's battle log toggle, given whether to show
  // the log) and the enemy status popup over `enemies`; `IsShowingPopup` holds from each one's
  // opening until it is destroyed.
  void OpenBattleMenuPopup(bool isMulti, std::function<void()> onWithdraw, std::function<void(bool)> onBattleLogToggled = {});
  void OpenEnemyStatusInfoMenuPopup(std::vector<std::shared_ptr<EnemyBattleDataModel>> enemies);
  // Whether the settings and enemy-status buttons take taps now (the battle's
  // `MenuButtonsActive`); read each frame when set.
  std::function<bool()> MenuButtonsActive;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<BattleMenuModel> model;
  engine::rx::Disposable autoSubscription, speedSubscription;
  int32_t followed = -1;  // the last `MenuButtonsActive` applied: -1 none yet
};

}  // namespace Ludra
