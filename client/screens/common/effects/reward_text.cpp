/*
 * Makes a floating copy of a text template, then rises and fades it in one tween sequence that
 * destroys the copy at its end.
 */
#include "client/screens/common/effects/reward_text.h"

#include "client/core/log/localization.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"

namespace Ludra {

LudraTextMeshProText* RewardText::CreateRewardText(const std::string& text) {
  if (!textPrefab) return nullptr;
  engine::GameObject* made = engine::Instantiate(textPrefab->gameObject(), textCreateRoot ? textCreateRoot.get() : transform());
  made->SetActive(true);
  auto* label = made->GetComponent<LudraTextMeshProText>();
  // Without a localised format the text is shown as it is.
  label->SetText(Localization::Get(FormatKey).empty() ? text : Localization::Format(FormatKey, text));
  engine::RectTransform* rect = made->rectTransform();
  engine::Ref<engine::GameObject> target(made);
  auto seq = engine::tween::Tweens::NewSequence();
  if (rect) {
    engine::Vector2 to = rect->anchoredPosition() + engine::Vector2{0, upHeight};
    seq.Join(engine::tween::AnchorPos(rect, to, upTime).SetEase(upEase));
  }
  // Placed at a fixed time: with the defaults the fade runs from 1.3 to 2.0 seconds, just after
  // the rise.
  seq.Insert(alphaDelay, engine::tween::Fade(label, 0.0f, alphaTime).SetEase(colorEase));
  // The copy may be destroyed earlier, with its parent for example, so the reference is checked
  // first.
  seq.SetUpdate(true).OnComplete([target] {
    if (target) engine::Object::Destroy(target.get());
  });
  return label;
}

}  // namespace Ludra
