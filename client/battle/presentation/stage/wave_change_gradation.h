#pragma once
// Two screen-wide transition pieces of a battle: the gradient band that sweeps across the screen
// between two normal waves (hiding the exchange of the enemy party), and the finish title of a
// won stage, which fades away before the results.
#include <memory>

#include "client/battle/presentation/models/in_game_small_models.h"
#include "client/core/app/mono_base.h"
#include "engine/steps.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"

namespace Ludra {

class WaveChangeGradationView : public Zel::Common::MonoBase {
 public:
  // Local x positions in reference screen widths: parked off screen to the right, covering the
  // screen, gone off to the left.
  static constexpr float ReferenceScreenWidth = 1334;
  static constexpr float RestPositionX = 5 * ReferenceScreenWidth;
  static constexpr float CoverPositionX = -1.75f * ReferenceScreenWidth;
  static constexpr float EndPositionX = -5 * ReferenceScreenWidth;
  static constexpr float MoveDuration = 1;

  engine::Ref<engine::Transform> gradationRoot;

  // The gradation's object off, the band parked.
  void Initialize();
  // Band parked at once, then swept to the covering place in 1 s.
  engine::Steps ShowEnumerator();
  // Band swept off to the left in 1 s, then parked again.
  engine::Steps HideEnumerator();

  void RemapReferences(const engine::CloneMap& map) override { map.Remap(gradationRoot); }

 private:
  void Park();
  engine::tween::Tween _tween;
};

class WaveChangeGradationPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<WaveChangeGradationView> view;
  void Initialize();
  engine::Steps ShowEnumerator();
  engine::Steps HideEnumerator();
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(view); }
};

// The gradation's template ("WaveChangeGradation", engine::Templates): a full-screen root with the
// presenter and view, the band "GradationRoot" a full-screen-high image three screens wide.
struct WaveChangeGradationTemplate {
  WaveChangeGradationTemplate() = delete;
  static constexpr const char* TemplatePath = "WaveChangeGradation";
};
void RegisterWaveChangeGradationTemplate();

// The finish title's template, loaded by its asset key "ingamefinishtitle" (the resource loader
// finds the code template when no bundle holds the key): a full-screen root with the fade group,
// the presenter, the view and the banner image.
struct InGameFinishTitleTemplate {
  InGameFinishTitleTemplate() = delete;
  static constexpr const char* AssetKey = "ingamefinishtitle";
};
void RegisterInGameFinishTitleTemplate();

class InGameFinishTitleView : public Zel::Common::MonoBase {
 public:
  static constexpr float FinishTitleHideDuration = 0.5f;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  // The banner shown at once (alpha 1).
  void Initilize();
  // The banner's alpha from where it stands to 0 in half a second.
  engine::Steps HideEnumerator();
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(canvasGroup); }
};

class InGameFinishTitlePresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameFinishTitleView> view;
  std::shared_ptr<InGameFinishTitleModel> Model;
  // A fresh (empty) model; the banner shown at once.
  void Initialize();
  void Bind() {}
  void SetEvent() {}
  // The banner's fade; ends with it.
  engine::Steps BehaviourEnunerator();
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(view); }
};

}  // namespace Ludra
