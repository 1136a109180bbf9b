/*
 * Holds the out-of-line bodies of the small widgets and colour helpers. Switching stores the new
 * state, shows one object and hides the other, and reports last, so a listener already sees the
 * finished switch.
 */
#include "client/ui/framework/widgets/ui_helpers.h"

#include <algorithm>

#include "client/core/util/action_extensions.h"
#include "client/ui/common/ui_color_const.h"
#include "engine/game_object.h"

namespace Ludra {

void ObjectSwitcher::Switch(bool isMain) {
  _isMain = isMain;
  if (_mainObject) _mainObject->SetActive(isMain);
  if (_subObject) _subObject->SetActive(!isMain);
  Zel::Common::SafeCall(OnSwitchedListener, isMain);
}

void RectTransformSizeSeter::SetSize() {
  engine::RectTransform* own = gameObject()->rectTransform();
  // A missing source or own rectangle leaves the size as it is.
  if (!_rectTransform || !own) return;
  engine::Vector2 cur = own->sizeDelta(), src = _rectTransform->sizeDelta();
  float w = _isGetWidth ? src.x : cur.x;
  float h = _isGetHeight ? src.y : cur.y;
  // SetSize runs from Update, so an unchanged size is not written again.
  if (w == cur.x && h == cur.y) return;
  own->SetSizeDelta({w, h});
}

void LudraSlider::OnPointerUp(engine::PointerEventData& e) {
  engine::Slider::OnPointerUp(e);
  Zel::Common::SafeCall(onPointerUpListener_);
}

engine::Color UiColorHelper::GetThinlyColor(engine::Color c) {
  // Adds 0.5 to a channel and caps it: 0.2 becomes 0.7, 0.8 becomes 1.
  auto up = [](float v) { return std::clamp(v + 0.5f, 0.0f, 1.0f); };
  return {up(c.r), up(c.g), up(c.b), c.a};
}

engine::Color UiColorHelper::GetPlayerColor(int32_t playerNo) {
  switch (playerNo) {
    case 1: return UIColorConst::IngameResultPlayerNo1Color;
    case 2: return UIColorConst::IngameResultPlayerNo2Color;
    case 3: return UIColorConst::IngameResultPlayerNo3Color;
    case 4: return UIColorConst::IngameResultPlayerNo4Color;
    default:
      Zel::Common::DebugLog::LogError("[UiColorHelper.GetPlayerColor] no colour for player " + std::to_string(playerNo));
      return engine::Color::white();
  }
}

engine::Color UiColorHelper::ParseHexColor(uint32_t hex) {
  // 0x336699FF gives 0.2, 0.4, 0.6 and alpha 1.
  return {((hex >> 24) & 0xff) / 255.0f, ((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f};
}

}  // namespace Ludra
