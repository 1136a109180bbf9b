/*
 * Declares the gradient effect, the gauge view that feeds it, and the radar chart. The gradient's
 * setters store a value and ask the graphic to rebuild, which brings the new colours into the
 * mesh. The gauge view clamps incoming values to 0..1 before they reach the sliders. The radar
 * chart's public fields are plain data, so writing them directly needs a SetAllDirty call to
 * become visible.
 */
#pragma once
// Bar gauges that fill with a sound (two sliders drawn over each other, a ticking sound while
// the bar moves, a level-up sound when it is full), the gradient mesh effect of their bars, and
// the radar chart graphic.
#include <vector>

#include "client/core/app/mono_base.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Ludra {

class LudraGaugeGradation : public engine::BaseMeshEffect {
 public:
  static constexpr int VertexCount = 6;
  LudraGaugeGradation() = default;
  LudraGaugeGradation(const LudraGaugeGradation& o) = default;

  engine::Color ColorTop() const { return _colorTop; }
  void SetColorTop(engine::Color c) { SetColor(_colorTop, c); }
  engine::Color ColorBottom() const { return _colorBottom; }
  void SetColorBottom(engine::Color c) { SetColor(_colorBottom, c); }
  engine::Color ColorLeft() const { return _colorLeft; }
  void SetColorLeft(engine::Color c) { SetColor(_colorLeft, c); }
  engine::Color ColorRight() const { return _colorRight; }
  void SetColorRight(engine::Color c) { SetColor(_colorRight, c); }
  float GradientOffsetVertical() const { return _gradientOffsetVertical; }
  void SetGradientOffsetVertical(float v) { SetOffset(_gradientOffsetVertical, v); }
  float GradientOffsetHorizontal() const { return _gradientOffsetHorizontal; }
  void SetGradientOffsetHorizontal(float v) { SetOffset(_gradientOffsetHorizontal, v); }
  // Without a graphic nothing is marked, but the stored values remain for a later ModifyMesh.
  void Refresh() {
    if (auto* g = graphic()) g->SetVerticesDirty();
  }
  void ModifyMesh(engine::VertexHelper& vh) override;

 private:
  // An unchanged colour returns early, which spares the graphic a needless mesh rebuild.
  void SetColor(engine::Color& field, engine::Color v) {
    if (field == v) return;
    field = v;
    Refresh();
  }
  void SetOffset(float& field, float v) {
    if (field == v) return;
    // Offsets are kept within -1..1, which is enough to cover everything: at 1 the whole mesh has
    // the top or right colour, at -1 the bottom or left one. A value of 2.5 is stored as 1.
    field = std::clamp(v, -1.0f, 1.0f);
    Refresh();
  }
  // White is neutral in the multiplication, so an axis whose colours aren't set has no effect.
  engine::Color _colorTop = engine::Color::white(), _colorBottom = engine::Color::white();
  engine::Color _colorLeft = engine::Color::white(), _colorRight = engine::Color::white();
  float _gradientOffsetVertical = 0, _gradientOffsetHorizontal = 0;
};

class LudraGaugeViewBase : public Zel::Common::MonoBase {
 public:
  // Seconds that must pass after a ticking sound before the next one may play.
  static constexpr float SeSpan = 0.055f;
  LudraGaugeViewBase() = default;
  // _isPlayExpGaugeSe isn't copied. The coroutine that clears it belongs to the original, so a
  // clone made in the middle of a span would otherwise stay silent.
  LudraGaugeViewBase(const LudraGaugeViewBase& o)
      : MonoBase(o), _upGaugeSlider(o._upGaugeSlider), _currentGaugeSlider(o._currentGaugeSlider),
        _gradationStartColor(o._gradationStartColor), _gradationEndColor(o._gradationEndColor),
        _gaugeGradation(o._gaugeGradation) {}
  void RemapReferences(const engine::CloneMap& map) override {
    map.Remap(_upGaugeSlider);
    map.Remap(_currentGaugeSlider);
    map.Remap(_gaugeGradation);
  }
  void Awake() override { Initialize(); }
  // Empties both sliders and hands the colours to the gradient. It also runs again when a full bar
  // has to start over.
  void Initialize();
  void SetCurrentGaugeSliderValue(float value, bool isPlaySe);
  // isMaxInit restarts a full bar from zero, but takes effect only together with isPlaySe.
  void SetUpGaugeGaugeSliderValue(float value, bool isPlaySe, bool isMaxInit);
  engine::Steps ResetSeFlagEnumerator();

  engine::Ref<engine::Slider> _upGaugeSlider, _currentGaugeSlider;
  // Start and end colours reach the gradient through Initialize, so a later change needs another
  // call to it.
  engine::Color _gradationStartColor = engine::Color::white();
  engine::Color _gradationEndColor{1, 0, 0, 1};
  engine::Ref<LudraGaugeGradation> _gaugeGradation;

 private:
  // Returns true when the bar became full (the level-up sound played).
  bool PlaySe(float clamped);
  // True from a ticking sound until ResetSeFlagEnumerator clears it. Both sliders share it, so
  // moving them together gives one tick.
  bool _isPlayExpGaugeSe = false;
};

}  // namespace Ludra

namespace Zel::UI {

class Zel_RadarChartBase : public engine::MaskableGraphic {
 public:
  Zel_RadarChartBase() = default;
  Zel_RadarChartBase(const Zel_RadarChartBase& o) = default;
  void SetVerticesPercentage(int index, float per);
  std::shared_ptr<engine::Texture> mainTexture() const override {
    // Without a texture of its own the chart falls back to the one the base graphic supplies.
    return texture ? texture : engine::MaskableGraphic::mainTexture();
  }
  // One entry per axis, with 1 reaching the full radius. Three entries are the least that draw
  // anything.
  std::vector<float> verticesPercentage;
  float radius = 1;
  std::shared_ptr<engine::Texture2D> texture;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;
};

class Zel_RadarChart : public Zel_RadarChartBase {};

}  // namespace Zel::UI
