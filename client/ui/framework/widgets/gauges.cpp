/*
 * Colours gauge meshes, moves gauge sliders with their sounds, and builds the radar chart mesh. A
 * gauge view passes its start and end colours to the gradient, which tints the vertices whenever
 * the mesh is modified. Slider updates go through PlaySe, where one flag, cleared by a coroutine,
 * limits how often the ticking sound plays. The radar chart is built on its own as a fan of
 * triangles around a centre vertex.
 */
#include "client/ui/framework/widgets/gauges.h"

#include <algorithm>
#include <cmath>

#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {
engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

void LudraGaugeGradation::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActive()) return;
  std::vector<engine::UIVertex> stream;
  vh.GetUIVertexStream(stream);
  if (stream.empty()) return;
  // Starting from the first vertex rather than from 0 keeps the bounds right when the mesh lies
  // wholly on one side of the origin.
  float minX = stream[0].position.x, maxX = minX, minY = stream[0].position.y, maxY = minY;
  for (auto& v : stream) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y);
    maxY = std::max(maxY, v.position.y);
  }
  float w = maxX - minX, h = maxY - minY;
  for (auto& v : stream) {
    // A mesh with no height or width gets position 0 instead of a division by zero, so the offset
    // alone picks its colour.
    float tV = h > 0 ? (v.position.y - minY) / h : 0;
    float tH = w > 0 ? (v.position.x - minX) / w : 0;
    // Blend clamps the sum. With an offset of 1 the bottom gives 1 and the top 2, cut to 1, so the
    // whole mesh takes the top colour.
    engine::Color vc = Blend(_colorBottom, _colorTop, tV + _gradientOffsetVertical);
    engine::Color hc = Blend(_colorLeft, _colorRight, tH + _gradientOffsetHorizontal);
    engine::Color own = v.color.ToColor();
    // Multiplying keeps the graphic's own tint and alpha, and a white gradient changes nothing.
    v.color = engine::Color32::FromColor({own.r * vc.r * hc.r, own.g * vc.g * hc.g, own.b * vc.b * hc.b, own.a * vc.a * hc.a});
  }
  vh.AddUIVertexTriangleStream(stream);
}

void LudraGaugeViewBase::Initialize() {
  if (_upGaugeSlider) _upGaugeSlider->SetValue(0);
  if (_currentGaugeSlider) _currentGaugeSlider->SetValue(0);
  if (_gaugeGradation) {
    _gaugeGradation->SetColorLeft(_gradationStartColor);
    _gaugeGradation->SetColorRight(_gradationEndColor);
  }
}

// A full bar returns early and leaves the tick flag alone, so the level-up sound isn't held back
// by a recent tick.
bool LudraGaugeViewBase::PlaySe(float clamped) {
  if (clamped >= 1) {
    LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::CharacterLevelUp);
    return true;
  }
  if (!_isPlayExpGaugeSe) {
    LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::ExpGauge);
    _isPlayExpGaugeSe = true;
    if (gameObject()->activeInHierarchy()) StartCoroutine(ResetSeFlagEnumerator());
  }
  return false;
}

void LudraGaugeViewBase::SetCurrentGaugeSliderValue(float value, bool isPlaySe) {
  float v = std::clamp(value, 0.0f, 1.0f);
  if (_currentGaugeSlider) _currentGaugeSlider->SetValue(v);
  if (isPlaySe) PlaySe(v);
}

void LudraGaugeViewBase::SetUpGaugeGaugeSliderValue(float value, bool isPlaySe, bool isMaxInit) {
  float v = std::clamp(value, 0.0f, 1.0f);
  if (_upGaugeSlider) _upGaugeSlider->SetValue(v);
  // The order of the conditions matters: with isPlaySe false, PlaySe isn't called and a full bar
  // stays full. With all three true, 1.2 is clamped to 1, the level-up sound plays and Initialize
  // sets both sliders back to 0.
  if (isPlaySe && PlaySe(v) && isMaxInit) Initialize();
}

engine::Steps LudraGaugeViewBase::ResetSeFlagEnumerator() {
  co_yield engine::WaitForSeconds{SeSpan};
  _isPlayExpGaugeSe = false;
}

}  // namespace Ludra

namespace Zel::UI {

void Zel_RadarChartBase::SetVerticesPercentage(int index, float per) {
  // An index outside the current axes is ignored; the list isn't extended.
  if (index < 0 || index >= static_cast<int>(verticesPercentage.size())) return;
  verticesPercentage[static_cast<size_t>(index)] = per;
  SetAllDirty();
}

void Zel_RadarChartBase::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  const int n = static_cast<int>(verticesPercentage.size());
  // Fewer than three corners enclose no area. Clear has already run, so the old shape disappears.
  if (n <= 2) return;
  engine::Color32 c = engine::Color32::FromColor(color());
  vh.AddVert({0, 0, 0}, c, {0.5f, 0.5f});
  for (int i = 0; i < n; ++i) {
    // Corner 0 points straight up and the rest follow clockwise. With 5 axes, corner 1 is at -72 +
    // 90 = 18 degrees, which at radius 100 gives about (95.1, 30.9).
    float angle = (static_cast<float>(i) * (-360.0f / static_cast<float>(n)) + 90.0f) * 0.017453292f;
    float p = verticesPercentage[static_cast<size_t>(i)];
    float cx = std::cos(angle) * p, sy = std::sin(angle) * p;
    // The texture coordinates shrink with the percentage, so a short axis crops the texture
    // instead of squeezing it. They are clamped, but the position isn't: a percentage above 1
    // reaches past the radius.
    vh.AddVert({cx * radius, sy * radius, 0}, c, {std::clamp((cx + 1) / 2, 0.0f, 1.0f), std::clamp((sy + 1) / 2, 0.0f, 1.0f)});
    // Vertex 0 is the centre, so corner i is vertex i + 1. The last corner has no successor and
    // joins back to vertex 1; for 5 axes that triangle is 0, 5, 1.
    if (i < n - 1)
      vh.AddTriangle(0, i + 1, i + 2);
    else
      vh.AddTriangle(0, n, 1);
  }
}

}  // namespace Zel::UI
