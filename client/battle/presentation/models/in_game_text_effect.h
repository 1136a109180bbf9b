#pragma once
// The parameters of one text pop-up over a unit (timing, rise, ease, size, outline material),
// the table of the pop-ups' settings by key, and the defaults of a key without a row.
#include <cstdint>
#include <map>
#include <string>

#include "engine/tween/ease.h"

namespace Ludra {

class InGameTextEffectParam;

struct InGameTextEffectParamTable {
  // The outline material of a pop-up's text.
  enum class TextMaterialType : int32_t {
    NormalOutline = 0,
    Critical = 1,
    Weak = 2,
    Heal = 3,
    Debuff = 4,
    Buff = 5,
    Abnormal = 6,
    Advantage = 7,
    Miss = 8,
  };
  static const char* MaterialName(TextMaterialType type);

  // The keys of the rows of battle effect texts.
  static constexpr const char* CriticalKey = "InGameEffectCritical";
  static constexpr const char* DamageCutKey = "InGameEffectDamageCut";
  static constexpr const char* CriticalLargeKey = "InGameEffectCriticalLarge";
  static constexpr const char* NormalSmallKey = "InGameEffectNormalSmall";
  static constexpr const char* CriticalSmallKey = "InGameEffectCriticalSmall";
  static constexpr const char* NormalLargeKey = "InGameEffectNormalLarge";
  static constexpr const char* MissKey = "InGameEffectMissText";
  static constexpr const char* HealKey = "InGameEffectHeal";
  static constexpr const char* RegenerationKey = "InGameEffectRegeneration";
  static constexpr const char* HighRegenerationKey = "InGameEffectHighRegeneration";
  static constexpr const char* RefreshKey = "InGameEffectRefresh";
  static constexpr const char* WeakKey = "InGameEffectWeak";

  // Built once, before its first use; exact, case-sensitive keys.
  static const std::map<std::string, InGameTextEffectParam>& TextParameterDic();
};

class InGameTextEffectParam {
 public:
  using MaterialType = InGameTextEffectParamTable::TextMaterialType;

  InGameTextEffectParam();
  // The localised text of the key, with the parameters of the key's row.
  explicit InGameTextEffectParam(const std::string& textKey);
  // The localised text of the key, with the parameters of the material's row.
  InGameTextEffectParam(MaterialType materialType, const std::string& textKey);
  // Every parameter but the text (the table's rows).
  InGameTextEffectParam(float fadeIn, float fadeOut, float move, float wait, float delay, float moveHeight, float offset,
                        int32_t loopTime, engine::tween::Ease ease, int32_t fontSize, MaterialType material);

  // Copies the row of the key (never its text), or sets the defaults when the key has none.
  void SetTextEffectParam(const std::string& key);

  std::string Text;
  float FadeInDuration = 0;
  float FadeOutDuration = 0;
  float MoveDuration = 0;
  float WaitDuration = 0;
  float Delay = 0;
  float MoveHeight = 0;
  float LocalPosYViewOffset = 0;
  int32_t LoopTime = 0;
  engine::tween::Ease TextEase = engine::tween::Ease::Unset;
  int32_t FontSize = 0;
  MaterialType TextMaterialType = MaterialType::NormalOutline;
};

// The parameters of a pop-up whose key has no row.
struct InGameTextEffectDefaults {
  static constexpr float DefaultFadeInDuration = 0.1f;
  static constexpr float DefaultFadeOutDuration = 0.25f;
  static constexpr float DefaultMoveDuration = 0.5f;
  static constexpr float DefaultWaitDuration = 0.5f;
  static constexpr float DefaultDelay = 0.0f;
  static constexpr float DefaultMoveHeight = 20.0f;
  static constexpr float DefaultLocalPosYViewOffset = 50.0f;
  static constexpr int32_t DefaultLoopTime = 0;
  static constexpr engine::tween::Ease DefaultTextEase = engine::tween::Ease::OutElastic;
  static constexpr int32_t DefaultTextSize = 30;
  static constexpr InGameTextEffectParamTable::TextMaterialType DefalutTextMaterialType =
      InGameTextEffectParamTable::TextMaterialType::NormalOutline;
  static constexpr const char* CharacterAvoidedText = "MISS";
};

}  // namespace Ludra
