#pragma once
// Where the battle stands: the wave and turn counter that stays on screen, the turn banner that
// announces a turn, and the wave banner that announces a wave (its own turn banner inside) or,
// for a boss wave, plays the boss-alert effect. Callers activate a banner's object before a show
// and deactivate it afterwards.
#include <memory>
#include <optional>
#include <string>

#include "client/battle/presentation/models/in_game_hud_models.h"
#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/core/app/mono_base.h"
#include "engine/rx/disposable.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
class GameObject;
class HorizontalOrVerticalLayoutGroup;
class RectTransform;
class Transform;
}  // namespace engine

namespace Ludra {

class InGameCanvas;
class LudraImageCustom;
class LudraTextMeshProText;

// ---- the counter ----

class InGameWaveCountView : public Zel::Common::MonoBase {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<LudraTextMeshProText> waveCurrentCountText, waveMaxCountText, turnCurrentCountText;
  // Only the world-raid layout has a last-turn text.
  engine::Ref<LudraTextMeshProText> turnMaxCountText;
  std::string waveCurrentCountFormat = "{0}";
  std::string waveMaxCountFormat = "/{0}";
  std::string turnMaxCountFormat = "{0}";  // both turn texts

  void Initialize();
  void SetWaveCountText(int32_t currentWave, int32_t lastWave);
  void SetTurnCountText(int32_t currentTurn);
  void SetMaxTurnCountText(int32_t count);
  engine::Steps FadeEnumerator(bool isFadeIn, float duration);
};

class InGameWaveCountPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameWaveCountView> view;
  void Initialize();
  InGameWaveCountModel* Model() const { return model_.get(); }
  engine::Steps FadeInEnumerator(float duration);
  engine::Steps FadeOutEnumerator(float duration);
  void OnDestroy() override { bindings_.Dispose(); }

 private:
  void Bind();
  std::shared_ptr<InGameWaveCountModel> model_;
  engine::rx::CompositeDisposable bindings_;
};

// ---- the turn banner ----

class InGameTurnCountCutInView : public Zel::Common::MonoBase {
 public:
  // The banner's texts by key; a key without a text falls back to the form beside it.
  static constexpr const char* TurnKey = "InGameTurnCountCutIn_Turn";
  static constexpr const char* TurnWithLimitKey = "InGameTurnCountCutIn_TurnWithLimit";
  static constexpr const char* TurnFallback = "TURN {0}";
  static constexpr const char* TurnWithLimitFallback = "TURN {0}/{1}";

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<LudraTextMeshProText> turnCountText;

  void Initialize();
  void SetTurnCountText(int32_t turn, std::optional<int32_t> turnLimit);
  engine::Steps FadeEnumerator(bool isFadeIn, float duration);
};

class InGameTurnCountCutInPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameTurnCountCutInView> view;
  void Initialize();
  InGameTurnCountCutInModel* Model() const { return model_.get(); }
  // Plays the turn cue, sets the text, fades in within `duration`, holds `waitTime`, fades out.
  engine::Steps ShowTurnCountCutInEnumerator(int32_t turn, float duration, float waitTime,
                                             std::optional<int32_t> turnLimit = std::nullopt);

 private:
  std::shared_ptr<InGameTurnCountCutInModel> model_;
};

// ---- the wave banner ----

class InGameWaveCountCutInView : public Zel::Common::MonoBase {
 public:
  // The digit images exist for waves 1 to 7 only.
  static constexpr const char* WaveDigitSpriteFormat = "ingame_wave_num_{0}";
  static constexpr const char* kNoWaveDigit = " : the wave banner has no digit image for this wave";
  static constexpr float FrameStartWidth = 130, FrameEndWidth = 380, BackgroundHeight = 124;
  static constexpr float BossEffectSeconds = 3;
  static constexpr const char* kBossEffectMissing = "The boss wave effect could not be loaded";

  float startSpacing = -1000;
  float endSpacing = -680;
  engine::Ref<engine::CanvasGroup> normalWaveCanvasGroup, bossWaveCanvasGroup;
  engine::Ref<LudraImageCustom> background;
  engine::Ref<LudraImageCustom> frameTopLeft, frameTopRight, frameBottomLeft, frameBottomRight;
  engine::Ref<LudraImageCustom> numerator, denominator;
  engine::Ref<engine::HorizontalOrVerticalLayoutGroup> waveTextGroup;
  engine::Ref<engine::CanvasGroup> waveTextCanvasGroup;
  engine::Ref<LudraImageCustom> light;
  engine::Ref<engine::Transform> TurnCountRoot;
  engine::Ref<InGameCanvas> inGameCanvas;

  void Initialize(InGameCanvas* canvas);
  void InitializeAnimation();
  void InitializeWaveAnimation();
  void InitializeBossAnimation();
  static std::optional<std::string> GetWaveCountImageName(int32_t wave);
  engine::Steps ShowNormalWaveEnumerator(int32_t currentWave, int32_t lastWave);
  engine::Steps ShowBossWaveEnumerator();

 private:
  void SetDigit(LudraImageCustom* image, int32_t wave);
};

class InGameWaveCountCutInPresenter : public Zel::Common::MonoBase {
 public:
  static constexpr float InnerTurnStart = 0.4f, InnerTurnFade = 0.2f, InnerTurnWait = 1.2f;

  engine::Ref<InGameWaveCountCutInView> view;
  // The inner turn banner's template path (the editor's prefab).
  std::string turnCutinPrefab;
  engine::Ref<InGameTurnCountCutInPresenter> turnCutinPresenter;

  void Initialize(InGameCanvas* canvas);
  void InitializeAnimation();
  // The wave banner with the turn banner from 0.4 s (2.0 s in all).
  engine::Steps ShowNormalWaveEnumerator(int32_t currentWave, int32_t lastWave, int32_t turn);
  engine::Steps ShowBossWaveEnumerator();
};

// The templates, made by code (objects named after the views' fields).
struct InGameWaveCountTemplates {
  static constexpr const char* Counter = "Battle/Hud/InGameWaveCount";
  static constexpr const char* WorldRaidCounter = "Battle/Hud/InGameWaveCountWorldRaid";
  static constexpr const char* TurnCutIn = "Battle/Hud/InGameTurnCountCutIn";
  static constexpr const char* WaveCutIn = "Battle/Hud/InGameWaveCountCutIn";
  static void Register();
};

}  // namespace Ludra
