/*
 * Draws the values its caller hands over onto the HP, SP and MP bars, their numbers and labels,
 * the command text and the character image. The setters draw at once. The bar and number
 * animations build a tween that calls the matching setter at each step, and return steps that wait
 * for its end, so a value looks the same whether set or reached by animation. The HP ratio also
 * picks the number's font, which shows only when the number is next written. Initialize has to run
 * before SetCharacterImage, whose alpha texture goes into the material copied there.
 */
#include "client/battle/hud/unit/in_game_hp_sp_gauge_view.h"

#include <algorithm>
#include <cmath>

#include "client/battle/rules/battle_constants.h"
#include "client/battle/rules/battle_result.h"
#include "client/resources/manager/assets.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/common/icons/icons.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween/ease.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/material.h"

namespace Ludra {

namespace {
// Goes through a copy of the whole colour so that red, green and blue stay as they are.
void SetGraphicAlpha(engine::Graphic* g, float a) {
  engine::Color c = g->color();
  c.a = a;
  g->SetColor(c);
}
}  // namespace

engine::Color InGameHpSpGaugeView::SpBarColor(int32_t level) {
  const auto& table = BattleLimitConstants::SpBarColorDic();
  auto it = table.find(level);
  if (it == table.end()) {
    // An SP limit above 200 in master data gives a level the table lacks; the bar keeps the
    // highest colour instead of failing.
    if (!_loggedSpColorPastTable) {
      // An SP animation asks for colours at every step, so without this flag the same error would
      // be logged each time.
      _loggedSpColorPastTable = true;
      engine::Debug::LogError("[InGameHpSpGaugeView.SpBarColor] no SP bar colour for level " + std::to_string(level) +
                                  ", drawing level " + std::to_string(MaxSpColorLevel),
                              this);
    }
    // A level below 0 takes the first entry and any other missing level the last. Stepping back
    // from the end needs a table with at least one entry.
    it = level < 0 ? table.begin() : std::prev(table.end());
  }
  // The table's channels run to 255 and the engine colour's to 1, so 51 becomes 0.2.
  const auto& c = it->second;
  return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
}

// SP 99 gives 99 of 100, SP 100 gives 0 of 25 and SP 130 gives 5 of 25: (130 - 100) / 25 is 1 in
// whole numbers, so 1 * 25 + 100 = 125 is taken off.
std::pair<int32_t, int32_t> InGameHpSpGaugeView::SpPoint(int32_t sp) {
  const int32_t segment = sp < 100 ? 100 : 25;
  const int32_t point = sp <= 99 ? sp : sp - ((sp - 100) / 25 * 25 + 100);
  return {point, segment};
}

float InGameHpSpGaugeView::Width(const LudraImageCustom* image) { return image->gameObject()->rectTransform()->sizeDelta().x; }

// A bar keeps its layout while its width stays: an animation step sets every bar of the gauge,
// mostly to the width it has.
void InGameHpSpGaugeView::SetWidth(LudraImageCustom* image, float width) {
  auto* rect = image->gameObject()->rectTransform();
  if (rect->sizeDelta().x == width) return;
  rect->SetSizeDelta({width, rect->sizeDelta().y});
}

// Neither argument is read: the gauge starts with a full HP bar and zeros until the setters bring
// real values. The bar goes before the number because a ratio of 1 picks the normal font, which
// SetHpText then uses.
void InGameHpSpGaugeView::Initialize(int64_t /*maxHp*/, int64_t /*currentHp*/) {
  SetHpBarWidth(1);
  SetSpPoint(0);
  SetSpBarWidth(0);
  SetSpMaxImage(false);
  SetHpText(0);
  SetMpText(0);
  SetSpText(0);
  if (_characterImage && _fadeMaterial) {
    // Each gauge takes its own copy because SetCharacterImage writes a texture into it; written
    // into _fadeMaterial, that texture would reach every user of the shared material.
    _characterMaterial = std::make_shared<engine::Material>(*_fadeMaterial);
    _characterImage->SetOverwriteMaterial(_characterMaterial);
  }
  if (_infoButton) {
    // The listener is looked up at the click, so it can be set or replaced after this call.
    _infoButton->AddClickListener([this] {
      if (OnInfoButtonClickedListener) OnInfoButtonClickedListener();
    });
  }
}

// The blink loops without end, so it is killed here. The image lets go of the copied material
// before the gauge drops its own reference to it.
void InGameHpSpGaugeView::OnDestroy() {
  StopSpLight();
  if (_characterImage && _fadeMaterial && _characterMaterial) {
    _characterImage->SetOverwriteMaterial(nullptr);
    _characterMaterial.reset();
  }
}

// The ratio is spread over the part of the bar above _hpBarMin, so a ratio of 0 still draws the
// minimum width. With a limit of 200 and a minimum of 20, a is 0.1 and a ratio of 0.5 gives (0.1 +
// 0.9 * 0.5) * 200 = 110.
void InGameHpSpGaugeView::SetHpBarWidth(float ratio) {
  const float a = _hpBarLimit != 0 ? _hpBarMin / _hpBarLimit : 0.0f;
  const float width = std::clamp(a + (1 - a) * ratio, 0.0f, 1.0f) * _hpBarLimit;
  // The normal bar is sized even when the pinch bar is about to cover for it, because
  // HpBarAnimationEnumerator reads its start from this bar's width.
  SetWidth(_hpBar, width);
  if (ratio <= PinchRatio) {
    if (_hpPinchBar) {
      SetWidth(_hpPinchBar, width);
      _hpPinchBar->gameObject()->SetActive(true);
      _hpBar->gameObject()->SetActive(false);
    }
    // The font changes at the pinch ratio even on a gauge that has no pinch bar.
    _hpFontType = _hpPinchViewFontType;
  } else {
    if (_hpPinchBar) _hpPinchBar->gameObject()->SetActive(false);
    _hpBar->gameObject()->SetActive(true);
    _hpFontType = _hpViewFontType;
  }
}

void InGameHpSpGaugeView::SetHpText(int64_t hp) {
  if (_hpText) _hpText->ChangeEffectNumberFont(hp, _hpFontType);
}

void InGameHpSpGaugeView::SetSpText(int32_t sp) {
  if (_spText) _spText->SetText(_spTextFormat, static_cast<float>(sp));
}

void InGameHpSpGaugeView::SetMpText(int32_t mp) {
  if (_mpText) _mpText->SetText(_mpTextFormat, static_cast<float>(mp));
}

void InGameHpSpGaugeView::SetSpPoint(int32_t sp) {
  if (!_spPointLabel || !_maxSpPointLabel) return;
  auto [point, segment] = SpPoint(sp);
  _spPointLabel->SetText(std::to_string(point));
  _maxSpPointLabel->SetText(std::to_string(segment));
}

// The rate counts full gauges. At 2.4 the level is 3: the base bar is full in level 2's colour,
// the front bar covers 1 - (3 - 2.4) = 0.4 of the limit in level 3's colour, and the label shows
// 2. At exactly 2 the front bar is full in level 2's colour. At 0 the front bar is also full
// width, in level 0's colour, so that colour decides how an empty gauge looks.
void InGameHpSpGaugeView::SetSpBarWidth(float rate) {
  if (!_frontSpBar || !_baseSpBar) return;
  const float r = std::max(rate, 0.0f);
  const int32_t level = static_cast<int32_t>(std::ceil(r));
  SetWidth(_baseSpBar, r < 1 ? 0.0f : _spBarLimit);
  _baseSpBar->SetColor(SpBarColor(std::max(level - 1, 0)));
  SetWidth(_frontSpBar, (1 - (static_cast<float>(level) - r)) * _spBarLimit);
  _frontSpBar->SetColor(SpBarColor(level));
  if (_spBarMaxGauge) {
    if (r >= 1) {
      _spBarMaxGauge->gameObject()->SetActive(true);
      PlaySpLight(r);
    } else {
      _spBarMaxGauge->gameObject()->SetActive(false);
      StopSpLight();
    }
  }
  if (_spLvText) _spLvText->SetText(_spLvTextFormat, std::floor(r));
}

void InGameHpSpGaugeView::SetSpMaxImage(bool isMax) {
  if (_spBarMaxImage) _spBarMaxImage->gameObject()->SetActive(isMax);
  for (LudraTextMeshProText* label : {_spPointLabel, _spSlashLabel, _maxSpPointLabel})
    if (label) label->SetEnabled(!isMax);
}

void InGameHpSpGaugeView::SetSpMaxValueText(int32_t count) {
  if (_spLvMaxValueText) _spLvMaxValueText->SetText(std::to_string(count));
}

// There is no minimum width as on the HP bar: a ratio of 0 gives width 0.
void InGameHpSpGaugeView::SetMpBarWidth(float ratio) {
  if (_mpBar) SetWidth(_mpBar, std::clamp(ratio, 0.0f, 1.0f) * _mpBarLimit);
}

void InGameHpSpGaugeView::SetRole(int32_t role, bool isEnemy) { _roleIcon->SetRoleType(role, isEnemy); }
void InGameHpSpGaugeView::SetUnitType(int32_t unitType) { _roleIcon->SetUnitType(unitType); }
void InGameHpSpGaugeView::SetTribe(int32_t tribe) { _roleIcon->SetTribe(tribe); }

void InGameHpSpGaugeView::SetCommandText(const InGameCommandData& command) {
  SetCommandText(command.CommandName(), command.CommandRuby());
}

void InGameHpSpGaugeView::SetCommandText(const std::string& name, const std::string& ruby) {
  if (!_commandText || !_commandRubyText) return;
  auto* rect = _commandText->gameObject()->rectTransform();
  if (ruby.empty()) {
    // Cleared explicitly, or the previous command's reading would stay on show.
    _commandRubyText->SetText(std::string());
    // The name sits at y 8 when it stands alone and at y 2 when it shares the space with a
    // reading.
    rect->SetAnchoredPosition({rect->anchoredPosition().x, CommandTextPosYWithoutRuby});
  } else {
    _commandRubyText->SetText(ruby);
    rect->SetAnchoredPosition({rect->anchoredPosition().x, CommandTextPosYWithRuby});
  }
  _commandText->SetText(name);
  // The check needs both the object active and the component enabled, so both are switched on when
  // either is off.
  if (!_commandTextBg->isActiveAndEnabled()) {
    _commandTextBg->gameObject()->SetActive(true);
    _commandTextBg->SetEnabled(true);
  }
}

void InGameHpSpGaugeView::SetCommandColor(const engine::Color& color) {
  if (!_commandText || !_commandRubyText) return;
  _commandText->SetColor(color);
  _commandRubyText->SetColor(color);
}

void InGameHpSpGaugeView::SetCharacterImage(int32_t variationId) {
  if (!_characterImage) return;
  // Hidden until the new picture is in, so the previous character is not shown meanwhile; a failed
  // load leaves it hidden.
  _characterImage->gameObject()->SetActive(false);
  const std::string path = ResourcePathUtility::GetCharacterIcon(variationId);
  engine::Ref<LudraImageCustom> image(_characterImage);
  _characterImage->LoadAsset(path, {}, [this, image, path](bool ok) {
    // The answer may come after the image is gone, so the reference is tested before anything else
    // is touched.
    if (!image) return;
    if (!ok) {
      engine::Debug::LogError("キャラのアイコン画像が見つかりません　ファイル名:" + path);
      return;
    }
    auto* container = image->SpriteContainer();
    // The picture's alpha comes as a separate texture, which the fade material has to be given
    // along with the new sprite.
    if (container && container->subTexture && _characterMaterial)
      _characterMaterial->SetTexture("_AlphaTex", Zel::ResourceControl::AssetStore::Shared(container->subTexture.get()));
    image->gameObject()->SetActive(true);
  });
}

void InGameHpSpGaugeView::SetActiveInfoButton(bool active) {
  if (_infoButton) _infoButton->SetInteractable(active);
}

void InGameHpSpGaugeView::PlaySpLight(float rate) {
  // Each half period is one fade, so a full blink lasts 2 seconds, or half a second from a rate of
  // 2.5 on.
  const float d = rate >= SpLightFastRate ? SpLightFastHalfPeriod : SpLightSlowHalfPeriod;
  // The blink is replaced at every step of an SP bar animation: a running blink of the same speed
  // is taken back to its start, which shows what a new one would, without building it again.
  if (_spBarMaxGauge && _spLightSeqence && _spLightSeqence.IsActive() && _spLightHalfPeriod == d) {
    SetGraphicAlpha(_spBarMaxGauge, SpLightMinAlpha);
    _spLightSeqence.Restart();
    return;
  }
  StopSpLight();
  if (!_spBarMaxGauge) return;
  // This must follow StopSpLight, which sets the alpha to 0; the blink is meant to swing between
  // the minimum and 1.
  SetGraphicAlpha(_spBarMaxGauge, SpLightMinAlpha);
  _spLightHalfPeriod = d;
  _spLightSeqence = engine::tween::Tweens::NewSequence();
  _spLightSeqence.Append(engine::tween::Fade(_spBarMaxGauge, 1, d).SetEase(engine::tween::kDefaultEase))
      .Append(engine::tween::Fade(_spBarMaxGauge, SpLightMinAlpha, d).SetEase(engine::tween::kDefaultEase))
      .SetLoops(-1);
}

// The handle is emptied as well as killed, because SpLightHalfPeriod and PlaySpLight read it to
// tell whether a blink exists.
void InGameHpSpGaugeView::StopSpLight() {
  if (_spBarMaxGauge) SetGraphicAlpha(_spBarMaxGauge, 0);
  if (_spLightSeqence) _spLightSeqence.Kill();
  _spLightSeqence = {};
}

// Takes the tween by value so that it lives in the coroutine for as long as the wait does.
engine::Steps InGameHpSpGaugeView::WaitFor(engine::tween::Tween tween) {
  std::shared_ptr<engine::CustomYieldInstruction> wait = tween.WaitForCompletion();
  co_yield wait;
}

engine::Steps InGameHpSpGaugeView::FadeInEnumerator(float duration) {
  // Without a duration the alpha changes during the call itself, and the returned steps have
  // nothing left to do.
  if (duration <= 0) {
    _canvasGroup->SetAlpha(1);
    return engine::Steps::Empty();
  }
  return WaitFor(engine::tween::Fade(_canvasGroup, 1, duration).SetEase(engine::tween::kDefaultEase));
}

engine::Steps InGameHpSpGaugeView::FadeOutEnumerator(float duration) {
  if (duration <= 0) {
    _canvasGroup->SetAlpha(0);
    return engine::Steps::Empty();
  }
  return WaitFor(engine::tween::Fade(_canvasGroup, 0, duration).SetEase(engine::tween::kDefaultEase));
}

engine::Steps InGameHpSpGaugeView::HpBarAnimationEnumerator(float ratio, int64_t /*maxHp*/, int64_t /*currentHp*/) {
  const float span = _hpBarLimit - _hpBarMin;
  // The start is the drawn width, so an animation begun during another goes on from the bar.
  const float start = span != 0 ? (Width(_hpBar) - _hpBarMin) / span : 0.0f;
  return WaitFor(engine::tween::FromTo(
                     start, ratio, [this](float v) { SetHpBarWidth(v); }, _animationDuration)
                     .SetEase(engine::tween::Ease::Linear)
                     .SetTarget(this));
}

engine::Steps InGameHpSpGaugeView::HpTextAnimationEnumerator(int64_t startHp, int64_t endHp) {
  if (!_hpText) return engine::Steps::Empty();
  // The count is kept in a double because a float cannot hold every whole number above 16,777,216.
  // It is shared because both lambdas outlive this call.
  auto value = std::make_shared<double>(static_cast<double>(startHp));
  return WaitFor(engine::tween::To([value] { return *value; },
                                   [this, value](double v) {
                                     *value = v;
                                     // The fraction is dropped, so 950.7 on the way from 1000 to
                                     // 900 shows as 950.
                                     SetHpText(static_cast<int64_t>(std::trunc(v)));
                                   },
                                   static_cast<double>(endHp), _animationDuration)
                     .SetEase(engine::tween::Ease::Linear)
                     .SetTarget(this));
}

engine::Steps InGameHpSpGaugeView::MpBarAnimationEnumerator(float ratio) {
  if (!_mpBar) return engine::Steps::Empty();
  const float start = _mpBarLimit != 0 ? Width(_mpBar) / _mpBarLimit : 0.0f;
  return WaitFor(engine::tween::FromTo(
                     start, ratio, [this](float v) { SetMpBarWidth(v); }, _animationDuration)
                     .SetEase(engine::tween::Ease::Linear)
                     .SetTarget(this));
}

namespace {
// Counts in whole numbers from one value to another and hands each to the setter. The running
// value is shared by the tween's getter and setter, which are called after this function has
// returned.
engine::tween::Tween IntTween(int32_t from, int32_t to, std::function<void(int32_t)> set, float duration) {
  auto value = std::make_shared<int32_t>(from);
  return engine::tween::To([value] { return *value; },
                           [value, set = std::move(set)](int32_t v) {
                             *value = v;
                             set(v);
                           },
                           to, duration)
      .SetEase(engine::tween::Ease::Linear);
}
}  // namespace

engine::Steps InGameHpSpGaugeView::MpTextAnimationEnumerator(int32_t startMp, int32_t endMp) {
  if (!_mpText) return engine::Steps::Empty();
  return WaitFor(IntTween(
                     startMp, endMp, [this](int32_t v) { SetMpText(v); }, _animationDuration)
                     .SetTarget(this));
}

engine::Steps InGameHpSpGaugeView::SpTextAnimationEnumerator(int32_t startSp, int32_t endSp) {
  if (!_spText) return engine::Steps::Empty();
  return WaitFor(IntTween(
                     startSp, endSp, [this](int32_t v) { SetSpText(v); }, _animationDuration)
                     .SetTarget(this));
}

// The start comes from the caller because the drawn width cannot give it: a front bar at 0.4 fits
// a rate of 0.4, 1.4 or 2.4. Each step goes through SetSpBarWidth, so colours, blink and level
// label change as the rate passes a whole number.
engine::Steps InGameHpSpGaugeView::SpBarAnimationEnumerator(float startRate, float endRate) {
  return WaitFor(engine::tween::FromTo(
                     startRate, endRate, [this](float v) { SetSpBarWidth(v); }, _animationDuration)
                     .SetEase(engine::tween::Ease::Linear)
                     .SetTarget(this));
}

}  // namespace Ludra
