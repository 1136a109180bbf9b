/*
 * Runs the battle menu's four buttons on top of a shared menu model. Auto and speed taps only
 * write the model; the model's subscriptions then move the switchers and the engine's time scale,
 * so a change written by other code takes the same path. Settings and enemy-status taps go out
 * through listeners, while Update follows MenuButtonsActive to turn those two buttons on or off
 * and close their popups. Initialize has to run first: it binds the model and hides the menu until
 * a fade-in.
 */
#include "client/battle/hud/command/battle_menu.h"

#include "client/battle/presentation/panels/battle_menu_popup.h"
#include "client/battle/presentation/panels/enemy_status_popups.h"
#include "client/battle/sequence/battle_menu_model.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/ui_helpers.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace Ludra {

void BattleMenuPresenter::Initialize() { Initialize(std::make_shared<BattleMenuModel>()); }

// The menu starts transparent and lets touches through; only FadeInEnumerator (or SetBlockRayCast)
// makes it take them.
void BattleMenuPresenter::Initialize(std::shared_ptr<BattleMenuModel> battleModel) {
  if (view->canvasGroup) {
    view->canvasGroup->SetBlocksRaycasts(false);
    view->canvasGroup->SetAlpha(0);
  }
  for (auto* s : {view->autoButtonSwitcher, view->gameSpeedButtonSwitcher, view->settingButtinSwitcher,
                  view->enemyStatusInfoButtonSwitcher})
    if (s) s->SwitchToMain();
  if (view->gameSpeedLockedImage) view->gameSpeedLockedImage->SetActive(false);
  model = std::move(battleModel);
  // The old subscriptions go before the new ones are made, so a model from an earlier call stops
  // driving the switchers and the time scale.
  autoSubscription.Dispose();
  speedSubscription.Dispose();
  // The main look stands for auto off, hence the negation.
  autoSubscription = model->IsAutoMode().Subscribe([this](bool on) {
    if (view->autoButtonSwitcher) view->autoButtonSwitcher->Switch(!on);
  });
  // The speed is the time scale itself: 2 runs the engine at 2.0 and shows the sub look, 1 shows
  // the main one.
  speedSubscription = model->GameSpeed().Subscribe([this](int32_t speed) {
    engine::Time::SetTimeScale(static_cast<float>(speed));
    if (view->gameSpeedButtonSwitcher) view->gameSpeedButtonSwitcher->Switch(speed == 1);
  });
  if (view->AutoButton) view->AutoButton->AddClickListener([this] { model->SetAutoMode(!model->IsAutoMode().Value()); });
  // Any speed other than 1 goes back to 1, so the button only ever asks for 1 or 2.
  if (view->GameSpeedButton)
    view->GameSpeedButton->AddClickListener([this] { model->SetGameSpeed(model->GameSpeed().Value() == 1 ? 2 : 1); });
  if (view->SettingButton)
    view->SettingButton->AddClickListener([this] {
      if (OnSettingButtonClickedListener) OnSettingButtonClickedListener();
    });
  if (view->EnemyStatusInfoButton)
    view->EnemyStatusInfoButton->AddClickListener([this] {
      if (OnEnemyStatusInfoButtonClickedListener) OnEnemyStatusInfoButtonClickedListener();
    });
}

void BattleMenuPresenter::Update() {
  // Acts on changes only. `followed` starts at -1, so the first flag read is applied whichever way
  // it points.
  if (!MenuButtonsActive || !model) return;
  const int32_t now = MenuButtonsActive() ? 1 : 0;
  if (now == followed) return;
  followed = now;
  SetSettingButtonActive(now == 1);
  SetEnemyStatusInfoButtonActive(now == 1);
  if (now == 1) return;
  if (auto* popup = BattleMenuPopupCache.get()) popup->Close();
  if (auto* popup = EnemyStatusInfoMenuPopupCache.get()) popup->Close();
}

void BattleMenuPresenter::OpenBattleMenuPopup(bool isMulti, std::function<void()> onWithdraw,
                                              std::function<void(bool)> onBattleLogToggled) {
  // The popup may outlive the menu, so its callback holds a Ref and checks it before writing the
  // flag.
  engine::Ref<BattleMenuPresenter> self(this);
  BattleMenuPopupCache = BattleMenuPopup::Show(
      isMulti, std::move(onWithdraw),
      [self](bool showing) {
        if (self) self->IsShowingPopup = showing;
      },
      std::move(onBattleLogToggled));
}

void BattleMenuPresenter::OpenEnemyStatusInfoMenuPopup(std::vector<std::shared_ptr<EnemyBattleDataModel>> enemies) {
  engine::Ref<BattleMenuPresenter> self(this);
  EnemyStatusInfoMenuPopupCache = EnemyStatusInfoMenuPopup::Show(std::move(enemies), [self](bool showing) {
    if (self) self->IsShowingPopup = showing;
  });
}

void BattleMenuPresenter::OnDestroy() {
  // The model is shared and can live longer than the menu, while the subscriptions capture a raw
  // `this`.
  autoSubscription.Dispose();
  speedSubscription.Dispose();
}

engine::Steps BattleMenuPresenter::FadeInEnumerator(float duration) {
  if (!view->canvasGroup) co_return;
  if (duration <= 0) {
    view->canvasGroup->SetAlpha(1);
  } else {
    std::shared_ptr<engine::CustomYieldInstruction> wait =
        engine::tween::Fade(view->canvasGroup, 1, duration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
    co_yield wait;
  }
  // Touches are accepted only once the fade is over, so a half-visible menu cannot be tapped.
  view->canvasGroup->SetBlocksRaycasts(true);
}

engine::Steps BattleMenuPresenter::FadeOutEnumerator(float duration) {
  if (!view->canvasGroup) co_return;
  // Touches go off before the fade starts, the reverse of the fade-in, so a vanishing button takes
  // no tap.
  view->canvasGroup->SetBlocksRaycasts(false);
  if (duration <= 0) {
    view->canvasGroup->SetAlpha(0);
    co_return;
  }
  std::shared_ptr<engine::CustomYieldInstruction> wait =
      engine::tween::Fade(view->canvasGroup, 0, duration).SetEase(engine::tween::kDefaultEase).WaitForCompletion();
  co_yield wait;
}

// Goes through the model, so the time scale and the switcher follow. Needs a model from
// Initialize.
void BattleMenuPresenter::SetDefaultGameSpeed() { model->SetGameSpeed(1); }

void BattleMenuPresenter::SetSettingButtonActive(bool active) {
  if (view->SettingButton) view->SettingButton->SetEnabled(active);
  if (view->settingButtinSwitcher) view->settingButtinSwitcher->Switch(active);
}

void BattleMenuPresenter::SetEnemyStatusInfoButtonActive(bool active) {
  if (view->EnemyStatusInfoButton) view->EnemyStatusInfoButton->SetEnabled(active);
  if (view->enemyStatusInfoButtonSwitcher) view->enemyStatusInfoButtonSwitcher->Switch(active);
}

void BattleMenuPresenter::SetBlockRayCast(bool block) {
  if (view->canvasGroup) view->canvasGroup->SetBlocksRaycasts(block);
}

void BattleMenuPresenter::SwitchToSolo() {
  if (view->gameSpeedLockedImage) view->gameSpeedLockedImage->SetActive(false);
  if (view->GameSpeedButton) view->GameSpeedButton->gameObject()->SetActive(true);
}

void BattleMenuPresenter::SwitchToMulti() {
  if (view->gameSpeedLockedImage) view->gameSpeedLockedImage->SetActive(true);
  if (view->GameSpeedButton) view->GameSpeedButton->SetEnabled(false);
}

// Leaves the switchers alone, so the main or sub look stays as it was.
void BattleMenuPresenter::AllDisable() {
  for (auto* b : {view->AutoButton, view->GameSpeedButton, view->SettingButton, view->EnemyStatusInfoButton})
    if (b) b->SetInteractable(false);
}

}  // namespace Ludra
