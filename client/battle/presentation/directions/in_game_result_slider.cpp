/*
 * Runs a slider from one value to another with a tween, and builds the before and after rows for a
 * player level-up. Both public start methods go through MakeTween, so they share the same duration
 * and callbacks and differ only in how the tween is handed over: waited for, or wrapped in a
 * sequence. The level-up rows are independent of the slider and are computed from master data
 * alone.
 */
#include "client/battle/presentation/directions/in_game_result_slider.h"

#include <memory>
#include <utility>

#include "client/data/master/tables/unit_master.h"
#include "engine/game_object.h"
#include "engine/log.h"

namespace Ludra {

void InGameResultSlider::SetSliderValue(float value) {
  if (auto* s = _slider.get()) s->SetValue(value);
}

engine::tween::Tween InGameResultSlider::MakeTween(float updateValue, float endValue, std::function<void(float)> updated,
                                                   std::function<void()> ended) {
  // The callbacks hold a Ref and ask it again on each call, because the component can be gone
  // while the tween still runs. In that case only the slider is skipped; `updated` and `ended` are
  // still told.
  engine::Ref<InGameResultSlider> self(this);
  _sliderTweener = engine::tween::FromTo(
                       updateValue, endValue,
                       [self, updated](float v) {
                         if (auto* s = self.get()) s->SetSliderValue(v);
                         if (updated) updated(v);
                       },
                       SliderValueUpDuration)
                       .OnComplete([self, endValue, ended] {
                         // Setting the end value before `ended` runs means that callback finds the
                         // slider exactly on its target.
                         if (auto* s = self.get()) s->SetSliderValue(endValue);
                         if (ended) ended();
                       });
  return _sliderTweener;
}

engine::Steps InGameResultSlider::StartSliderValueUpEnumerator(float updateValue, float endValue,
                                                               std::function<void(float)> updated, std::function<void()> ended) {
  engine::tween::Tween tween = MakeTween(updateValue, endValue, std::move(updated), std::move(ended));
  auto done = tween.WaitForCompletion();
  co_yield done;
}

engine::tween::Sequence InGameResultSlider::StartSliderValueUpSequence(float updateValue, float endValue,
                                                                       std::function<void(float)> updated,
                                                                       std::function<void()> ended) {
  return engine::tween::Tweens::NewSequence().Append(MakeTween(updateValue, endValue, std::move(updated), std::move(ended)));
}

std::vector<PlayerLevelUpParameters::Row> PlayerLevelUpParameters::Rows(int32_t beforeLevel, int32_t afterLevel) {
  auto before = PlayerLevelMasterUtility::GetPlayerLevel(beforeLevel);
  auto after = PlayerLevelMasterUtility::GetPlayerLevel(afterLevel);
  // A missing row is only logged here. Both rows are still built below, with 0 on the side that
  // has no master data.
  for (auto [level, row] : {std::pair{beforeLevel, before}, std::pair{afterLevel, after}})
    if (!row)
      engine::Debug::LogError("[PlayerLevelUpPopup.SetLevelUpParameter] no player level row for level " + std::to_string(level) +
                              ": its values show 0");
  std::vector<Row> rows;
  // Max is the loop's bound, not a parameter. A new parameter needs its own branch below, since
  // everything other than StaminaMax is filled as the equipment limit.
  for (int32_t i = 0; i < static_cast<int32_t>(LevelUpParameterType::Max); ++i) {
    Row r;
    r.Type = static_cast<LevelUpParameterType>(i);
    // Row 0 sits at y 0 and row 1 at 1 * -30 = -30, so the rows run downwards.
    r.LocalY = static_cast<float>(i) * RowSpacing;
    if (r.Type == LevelUpParameterType::StaminaMax) {
      r.NameKey = "MaxStamina";
      r.Before = before ? before->StaminaMax() : 0;
      r.After = after ? after->StaminaMax() : 0;
    } else {
      r.NameKey = "HaveEquipmentLimit";
      r.Before = before ? before->EquipmentLimit() : 0;
      r.After = after ? after->EquipmentLimit() : 0;
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace Ludra
