#pragma once
// The display state a story 2D character view keeps: its place, its size in percent, the colour
// rate of its greying and its drawing priority (the highest is drawn in front; a character
// brought to the front gets the current maximum + 1).
#include <cstdint>

namespace Zel::Adventure {

class AdventureCubismCharacterModel {
 public:
  int32_t Index() const { return index_; }
  void SetIndex(int32_t v) { index_ = v; }
  // Drawn at ScalingPercent / 100 of its size.
  float ScalingPercent() const { return scalingPercent_; }
  void SetScalingPercent(float v) { scalingPercent_ = v; }
  float ColorRate() const { return colorRate_; }
  void SetColorRate(float v) { colorRate_ = v; }
  int32_t ShowPriority() const { return showPriority_; }
  void SetShowPriority(int32_t v) { showPriority_ = v; }

 private:
  int32_t index_ = 0;
  float scalingPercent_ = 100;
  float colorRate_ = 0.5f;
  int32_t showPriority_ = 0;
};

}  // namespace Zel::Adventure
