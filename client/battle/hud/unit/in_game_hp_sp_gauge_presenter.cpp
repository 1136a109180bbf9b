/*
 * Applies each HP, SP or MP change to the model first and then shows it, so the view gets values
 * that the model has already held within its limits. The Set methods write the view at once, while
 * the enumerators change the model when called and return steps that move the view there over
 * time. Those steps run bar and number side by side as coroutines of the presenter. Appearance
 * calls such as role, tribe or command text go straight to the view.
 */
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"

#include "client/battle/hud/unit/in_game_hp_sp_gauge_view.h"
#include "client/battle/rules/battle_result.h"
#include "client/battle/rules/skill_option.h"

namespace Ludra {

// The model is shared with the caller and must not be null, as it is read at once. No limits are
// passed on, so those in the model stand.
void InGameHpSpGaugePresenter::Initialize(std::shared_ptr<InGameHpSpGaugeModel> model) {
  _model = std::move(model);
  _view->Initialize(_model->HpLimit, _model->Hp);
  SetHp(_model->Hp);
  SetSp(_model->Sp);
  SetMp(_model->Mp);
  SetRole(_model->Role, false);
  SetUnitType(_model->UnitType);
  // The presenter's own listener is looked up at each click, so it may be set or replaced after
  // Initialize.
  _view->OnInfoButtonClickedListener = [this] {
    if (OnInfoButtonClickedListener) OnInfoButtonClickedListener();
  };
}

void InGameHpSpGaugePresenter::SetHp(int64_t hp, std::optional<int64_t> hpLimit) {
  // The limit goes in before the ratio is taken.
  if (hpLimit) _model->HpLimit = *hpLimit;
  _model->SetHp(hp);
  // The width goes before the text because it also picks the digit font: at 250 of 1000 the pinch
  // font must be chosen before the digits are drawn.
  _view->SetHpBarWidth(_model->HpRatio());
  _view->SetHpText(_model->Hp);
}

void InGameHpSpGaugePresenter::SetSp(int32_t sp, std::optional<int32_t> spLimit) {
  if (spLimit) _model->SpLimit = *spLimit;
  _model->SetSp(sp);
  _view->SetSpText(_model->Sp);
  _view->SetSpPoint(_model->Sp);
  _view->SetSpBarWidth(_model->SpRatio());
  // Equality is enough here because the model stops SP at its limit: 180 + 50 of 200 is stored as
  // 200.
  _view->SetSpMaxImage(_model->Sp == _model->SpLimit);
  _view->SetSpMaxValueText(SpGauge::GetSpGaugeCount(static_cast<float>(_model->SpLimit)));
}

void InGameHpSpGaugePresenter::SetMp(int32_t mp) {
  _model->SetMp(mp);
  // The text shows the clamped value beside the bar, so 12 reads 10 over a full bar.
  _view->SetMpText(_model->Mp);
  _view->SetMpBarWidth(_model->MpRatio());
}

void InGameHpSpGaugePresenter::SetRole(int32_t role, bool isEnemy) { _view->SetRole(role, isEnemy); }
void InGameHpSpGaugePresenter::SetUnitType(int32_t unitType) { _view->SetUnitType(unitType); }
void InGameHpSpGaugePresenter::SetTribe(int32_t tribe) { _view->SetTribe(tribe); }
void InGameHpSpGaugePresenter::SetCommandText(const InGameCommandData& command) { _view->SetCommandText(command); }
void InGameHpSpGaugePresenter::SetCommandText(const std::string& name, const std::string& ruby) {
  _view->SetCommandText(name, ruby);
}

void InGameHpSpGaugePresenter::SetCommandTextEnableColor(bool enabled) {
  const float c = enabled ? 1.0f : CommandTextDisableGrey;
  _view->SetCommandColor({c, c, c, 1});
}

void InGameHpSpGaugePresenter::SetCharacterImage(int32_t variationId) { _view->SetCharacterImage(variationId); }
void InGameHpSpGaugePresenter::SetActiveInfoButton(bool active) { _view->SetActiveInfoButton(active); }

engine::Steps InGameHpSpGaugePresenter::FadeInEnumerator(float duration) { return _view->FadeInEnumerator(duration); }
engine::Steps InGameHpSpGaugePresenter::FadeOutEnumerator(float duration) { return _view->FadeOutEnumerator(duration); }

// Starts all steps first and only then waits for each in turn, so the whole lasts as long as the
// longest. Yielding the steps directly would play them one after another.
engine::Steps InGameHpSpGaugePresenter::Parallel(std::vector<engine::Steps> steps) {
  std::vector<engine::Coroutine> running;
  running.reserve(steps.size());
  for (auto& s : steps) running.push_back(StartCoroutine(std::move(s)));
  for (auto& c : running) co_yield c;
}

// The target values are read from the model now, not while the animation plays. The number counts
// from PrevHp, so the model has to be changed before this is called.
engine::Steps InGameHpSpGaugePresenter::HpAnimation() {
  return Parallel({_view->HpBarAnimationEnumerator(_model->HpRatio(), _model->HpLimit, _model->Hp),
                   _view->HpTextAnimationEnumerator(_model->PrevHp, _model->Hp)});
}

engine::Steps InGameHpSpGaugePresenter::MpAnimation() {
  return Parallel(
      {_view->MpBarAnimationEnumerator(_model->MpRatio()), _view->MpTextAnimationEnumerator(_model->PrevMp, _model->Mp)});
}

engine::Steps InGameHpSpGaugePresenter::SpAnimation(float startRate) {
  engine::Steps both = Parallel({_view->SpBarAnimationEnumerator(startRate, _model->SpRatio()),
                                 _view->SpTextAnimationEnumerator(_model->PrevSp, _model->Sp)});
  co_yield both;
  // Set only after both parts have ended, so the max image does not appear over a bar that is
  // still filling. The point labels are not touched by the animation.
  _view->SetSpMaxImage(_model->Sp == _model->SpLimit);
}

engine::Steps InGameHpSpGaugePresenter::DamageEnumerator(int64_t damage) {
  _model->Damage(damage);
  return HpAnimation();
}

engine::Steps InGameHpSpGaugePresenter::DamageEnumerator(const std::vector<HitDamageData>& hits) {
  int64_t sum = 0;
  for (const auto& hit : hits) {
    // Hits without data and hits already shown are passed over, and the rest are marked at once,
    // so a second call with the same list adds nothing. A sum of 0 still plays the full animation.
    if (!hit.DamageData || hit.DamageData->HasShowed) continue;
    sum += hit.DamageData->Damage;
    hit.DamageData->HasShowed = true;
  }
  return DamageEnumerator(sum);
}

engine::Steps InGameHpSpGaugePresenter::HealEnumerator(int64_t heal) {
  _model->Heal(heal);
  return HpAnimation();
}

engine::Steps InGameHpSpGaugePresenter::UpdateHpEnumerator(int64_t hp) {
  _model->SetHp(hp);
  return HpAnimation();
}

// Leaves the model alone and animates to the values it already holds.
engine::Steps InGameHpSpGaugePresenter::UpdateHpEnumerator() { return HpAnimation(); }

engine::Steps InGameHpSpGaugePresenter::MpRecoverEnumerator(int32_t mp) {
  _model->MpRecover(mp);
  return MpAnimation();
}

engine::Steps InGameHpSpGaugePresenter::SetMpEnumerator(int32_t mp) {
  _model->SetMp(mp);
  return MpAnimation();
}

engine::Steps InGameHpSpGaugePresenter::GetSpEnumerator(int32_t sp) {
  // The rate is read before the model changes; afterwards it would equal the target and the bar
  // would have no distance to move. From 50 to 125 SP it runs from 0.5 to 2.
  const float start = _model->SpRatio();
  _model->GetSp(sp);
  return SpAnimation(start);
}

engine::Steps InGameHpSpGaugePresenter::UseSpEnumerator(int32_t sp) {
  const float start = _model->SpRatio();
  _model->UseSp(sp);
  return SpAnimation(start);
}

engine::Steps InGameHpSpGaugePresenter::UpdateSpEnumerator(int32_t sp) {
  const float start = _model->SpRatio();
  _model->SetSp(sp);
  return SpAnimation(start);
}

// For a caller that has already changed the model and knows the rate the bar should start from.
engine::Steps InGameHpSpGaugePresenter::UpdateSpEnumerator(float startRate) { return SpAnimation(startRate); }

}  // namespace Ludra
