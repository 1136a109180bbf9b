#pragma once
// The world-raid boss's HP gauge: the HP stacked in bars of 200,000,000, the bar being emptied
// in front, the colour of the next lower bar behind it, and the bar colours cycling once the
// first five are used. The HP/SP gauge presenter drives it through Initialize, SetHpBarWidth and
// HpBarAnimationEnumerator like any gauge view.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
}

namespace Ludra {

class LudraImageCustom;

class InGameWorldRaidBossHpGauge : public engine::MonoBehaviour {
 public:
  static constexpr int64_t HpPerBar = 200'000'000;
  static constexpr int32_t RoopingEndIndex = 5;
  static constexpr float DefaultAnimationDuration = 0.4f;
  static constexpr float FadeOutDuration = 0.2f;

  // Which images the bars take and how wide the front bar is, for an HP and a count of images.
  struct BarLayout {
    int32_t frontIndex = -1;  // -1: no image to show (no bar images at all)
    int32_t backIndex = -1;   // -1: the back bar is hidden
    double widthRate = 0;     // the front bar's share of its full width, 0..1
  };
  static BarLayout CalculateLayout(int64_t maxHp, int64_t currentHp, int32_t imageCount);

  void Initialize(int64_t maxHp, int64_t currentHp);
  // Lays the bars out from the stored HP; the ratio is only kept as the next animation's start.
  void SetHpBarWidth(float ratio);
  engine::Steps HpBarAnimationEnumerator(float ratio, int64_t maxHp, int64_t currentHp);
  engine::Steps FadeOutEnumerator(float duration);

  float CurrentRatio() const { return _currentRatio; }

  LudraImageCustom* _frontHpBar = nullptr;
  LudraImageCustom* _backHpBar = nullptr;
  std::vector<std::string> _barImages;  // the bar colours' sprite names, by bar image index
  engine::CanvasGroup* _canvasGroup = nullptr;
  float _animationDuration = DefaultAnimationDuration;
  int64_t _maxHp = 0;
  int64_t _currentHp = 0;
  float _currentRatio = 0;
  engine::Vector2 _barSize;
};

}  // namespace Ludra
