/*
 * Draws a boss's HP as a stack of bars of HpPerBar each, with the current bar in front and the
 * next lower one behind it. Initialize stores the HP pair and the full bar size, and SetHpBarWidth
 * turns the pair into sprites and a width through CalculateLayout. HpBarAnimationEnumerator
 * replaces the pair, runs a tween over SetHpBarWidth and fades the gauge out when the target ratio
 * is zero or less.
 */
#include "client/battle/hud/unit/in_game_world_raid_boss_hp_gauge.h"

#include <algorithm>

#include "client/ui/framework/image/ludra_image_custom.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"

namespace Ludra {

// Picks images by the number of whole bars below the current HP. Images under RoopingEndIndex
// serve once, the rest repeat: with an end index of 5 and eight images, 7 whole bars show image 7
// and 8 whole bars show image 5 again.
InGameWorldRaidBossHpGauge::BarLayout InGameWorldRaidBossHpGauge::CalculateLayout(int64_t maxHp, int64_t currentHp,
                                                                                  int32_t imageCount) {
  BarLayout layout;
  const int64_t n = std::max<int64_t>(currentHp, 0) / HpPerBar;
  const int64_t count = imageCount;
  int64_t m = 0;
  int64_t front = n;
  if (n >= RoopingEndIndex) {
    m = count > RoopingEndIndex ? (n - RoopingEndIndex) % (count - RoopingEndIndex) : n - RoopingEndIndex;
    front = RoopingEndIndex + m;
  }
  // At the start of a repeat the bar below is the last image, except the first time, when it is
  // the last single-use one. With no whole bar left this gives -1, which hides the back bar.
  int64_t back;
  if (n == RoopingEndIndex)
    back = RoopingEndIndex - 1;
  else if (n >= RoopingEndIndex && m == 0)
    back = count - 1;
  else
    back = front - 1;
  // An index past the images (five images hold only the five lowest bars; four or fewer are
  // already an error) shows the last image instead of reading beyond the list.
  auto fit = [&](int64_t index) { return static_cast<int32_t>(std::min(index, count - 1)); };
  layout.frontIndex = count > 0 ? fit(front) : -1;
  layout.backIndex = back >= 0 && count > 0 ? fit(back) : -1;

  const int64_t inside = currentHp - n * HpPerBar;
  // The topmost bar may be a partial one and is measured against its own size. If a bar held 100,
  // 220 of 250 HP would leave 20 in a top bar of 50, a rate of 0.4.
  const int64_t capacity = n == maxHp / HpPerBar ? maxHp - n * HpPerBar : HpPerBar;
  // Full HP on an exact multiple of a bar leaves the topmost bar without capacity: it shows empty
  // in front of the full bar below.
  layout.widthRate = capacity > 0 ? std::clamp(static_cast<double>(inside) / static_cast<double>(capacity), 0.0, 1.0) : 0.0;
  return layout;
}

void InGameWorldRaidBossHpGauge::Initialize(int64_t maxHp, int64_t currentHp) {
  _maxHp = maxHp;
  _currentHp = currentHp;
  // The size read here counts as full width from now on, so the front bar must still be
  // unshortened.
  if (_frontHpBar) _barSize = _frontHpBar->gameObject()->rectTransform()->sizeDelta();
  if (static_cast<int32_t>(_barImages.size()) <= RoopingEndIndex - 1)
    engine::Debug::LogError("[InGameWorldRaidBossHpGauge.Initialize] the gauge needs more than " +
                                std::to_string(RoopingEndIndex - 1) + " bar images, it has " + std::to_string(_barImages.size()),
                            this);
  SetHpBarWidth(maxHp > 0 ? static_cast<float>(static_cast<double>(currentHp) / static_cast<double>(maxHp)) : 0.0f);
}

void InGameWorldRaidBossHpGauge::SetHpBarWidth(float ratio) {
  BarLayout layout = CalculateLayout(_maxHp, _currentHp, static_cast<int32_t>(_barImages.size()));
  if (_frontHpBar) {
    if (layout.frontIndex >= 0) _frontHpBar->SetSpriteName(_barImages[layout.frontIndex]);
    _frontHpBar->gameObject()->rectTransform()->SetSizeDelta({static_cast<float>(layout.widthRate * _barSize.x), _barSize.y});
  }
  if (_backHpBar) {
    if (layout.backIndex < 0) {
      _backHpBar->gameObject()->SetActive(false);
    } else {
      _backHpBar->gameObject()->SetActive(true);
      _backHpBar->SetSpriteName(_barImages[layout.backIndex]);
    }
  }
  _currentRatio = ratio;
}

engine::Steps InGameWorldRaidBossHpGauge::HpBarAnimationEnumerator(float ratio, int64_t maxHp, int64_t currentHp) {
  // Stored before the tween starts, because each of its steps lays the bars out from these two
  // values.
  _maxHp = maxHp;
  _currentHp = currentHp;
  engine::tween::Tween tween = engine::tween::FromTo(
                                   _currentRatio, ratio, [this](float v) { SetHpBarWidth(v); }, _animationDuration)
                                   .SetEase(engine::tween::Ease::Linear)
                                   .SetTarget(this);
  std::shared_ptr<engine::CustomYieldInstruction> wait = tween.WaitForCompletion();
  co_yield wait;
  if (ratio <= 0) {
    engine::Steps fade = FadeOutEnumerator(FadeOutDuration);
    co_yield fade;
  }
}

}  // namespace Ludra
