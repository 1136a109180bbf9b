/*
 * Turns a text key or an outline material into the localised text and display settings of one
 * pop-up. The constructors that take a key fetch the text first, then SetTextEffectParam looks up
 * a row in the static table and copies it, or falls back to the defaults. A material reaches the
 * same lookup through its name, so both routes share one map. Text and settings are independent: a
 * key can have one without the other.
 */
#include "client/battle/presentation/models/in_game_text_effect.h"

#include "client/core/log/localization.h"

namespace Ludra {

using Ease = engine::tween::Ease;
using Material = InGameTextEffectParamTable::TextMaterialType;

// The name serves as a row key. Only Debuff, Buff, Abnormal and Advantage have a row under their
// plain name; Critical gives "Critical", while its row is stored under "InGameEffectCritical", so
// that lookup ends on the defaults.
const char* InGameTextEffectParamTable::MaterialName(TextMaterialType type) {
  switch (type) {
    case Material::NormalOutline: return "NormalOutline";
    case Material::Critical: return "Critical";
    case Material::Weak: return "Weak";
    case Material::Heal: return "Heal";
    case Material::Debuff: return "Debuff";
    case Material::Buff: return "Buff";
    case Material::Abnormal: return "Abnormal";
    case Material::Advantage: return "Advantage";
    case Material::Miss: return "Miss";
  }
  return "";
}

const std::map<std::string, InGameTextEffectParam>& InGameTextEffectParamTable::TextParameterDic() {
  using P = InGameTextEffectParam;
  // The rows must use the eleven-argument constructor. The other constructors look up this same
  // table and would re-enter the initialisation of the static.
  static const std::map<std::string, InGameTextEffectParam> dic = {
      {CriticalKey, P(0, 0.5f, 0.6f, 1, 0, 37, 55, 0, Ease::OutBounce, 30, Material::Critical)},
      {DamageCutKey, P(0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 30, Material::NormalOutline)},
      {CriticalLargeKey, P(0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 40, Material::Critical)},
      {NormalSmallKey, P(0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 20, Material::NormalOutline)},
      {CriticalSmallKey, P(0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 20, Material::Critical)},
      {NormalLargeKey, P(0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 40, Material::NormalOutline)},
      {MissKey, P(0, 0.5f, 0.6f, 1, 0, 37, 25, 0, Ease::OutBounce, 30, Material::Miss)},
      {HealKey, P(0.3f, 0.3f, 0.7f, 1, 0, 60, 0, 0, Ease::OutBack, 40, Material::Heal)},
      {RegenerationKey, P(0.1f, 0.2f, 0.5f, 0.8f, 0, 20, -50, 0, Ease::OutQuad, 18, Material::Heal)},
      {HighRegenerationKey, P(0.1f, 0.2f, 0.5f, 0.8f, 0, 20, -50, 0, Ease::OutQuad, 18, Material::Heal)},
      {RefreshKey, P(0.1f, 0.2f, 0.5f, 0.8f, 0, 20, -50, 0, Ease::OutQuad, 18, Material::Heal)},
      {WeakKey, P(0.1f, 0.2f, 0.3f, 0.4f, 0, 0, -30, 0, Ease::Unset, 30, Material::Weak)},
      {"Abnormal", P(0.1f, 0.2f, 0.5f, 0.8f, 0, -20, -30, 0, Ease::OutQuad, 18, Material::Abnormal)},
      {"Debuff", P(0.1f, 0.2f, 0.5f, 0.8f, 0, -20, -30, 0, Ease::OutQuad, 18, Material::Debuff)},
      {"Buff", P(0.1f, 0.2f, 0.5f, 0.8f, 0, 20, -50, 0, Ease::OutQuad, 18, Material::Buff)},
      {"Advantage", P(0.1f, 0.2f, 0.5f, 0.8f, 0, 20, -50, 0, Ease::OutQuad, 18, Material::Advantage)},
  };
  return dic;
}

InGameTextEffectParam::InGameTextEffectParam() { SetTextEffectParam(std::string()); }

InGameTextEffectParam::InGameTextEffectParam(const std::string& textKey) : Text(Localization::Get(textKey)) {
  SetTextEffectParam(textKey);
}

// textKey picks only the text and materialType only the row, so a Debuff pop-up can carry the text
// of a key that has no row.
InGameTextEffectParam::InGameTextEffectParam(MaterialType materialType, const std::string& textKey)
    : Text(Localization::Get(textKey)) {
  SetTextEffectParam(InGameTextEffectParamTable::MaterialName(materialType));
}

InGameTextEffectParam::InGameTextEffectParam(float fadeIn, float fadeOut, float move, float wait, float delay, float moveHeight,
                                             float offset, int32_t loopTime, Ease ease, int32_t fontSize, MaterialType material)
    : FadeInDuration(fadeIn), FadeOutDuration(fadeOut), MoveDuration(move), WaitDuration(wait), Delay(delay),
      MoveHeight(moveHeight), LocalPosYViewOffset(offset), LoopTime(loopTime), TextEase(ease), FontSize(fontSize),
      TextMaterialType(material) {}

void InGameTextEffectParam::SetTextEffectParam(const std::string& key) {
  const auto& dic = InGameTextEffectParamTable::TextParameterDic();
  auto it = dic.find(key);
  if (it != dic.end()) {
    // The assignment below copies the whole object, Text included, so the caller's text is set
    // aside first and put back after.
    std::string text = std::move(Text);
    *this = it->second;
    Text = std::move(text);
    return;
  }
  using D = InGameTextEffectDefaults;
  // The fallback sets the fields one by one, so nothing of an earlier row survives a second call.
  // A new parameter needs a line here, whereas the row copy above picks it up by itself.
  FadeInDuration = D::DefaultFadeInDuration;
  FadeOutDuration = D::DefaultFadeOutDuration;
  MoveDuration = D::DefaultMoveDuration;
  WaitDuration = D::DefaultWaitDuration;
  Delay = D::DefaultDelay;
  MoveHeight = D::DefaultMoveHeight;
  LocalPosYViewOffset = D::DefaultLocalPosYViewOffset;
  LoopTime = D::DefaultLoopTime;
  TextEase = D::DefaultTextEase;
  FontSize = D::DefaultTextSize;
  TextMaterialType = D::DefalutTextMaterialType;
}

}  // namespace Ludra
