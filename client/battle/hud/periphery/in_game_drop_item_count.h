#pragma once
// The drop item counter: how many treasures of each grade (common, rare, super rare) the party
// has picked up in this battle. A collection shows one treasure effect on the icon of each grade
// concerned, plays the `Drop` sound 0.5 s later and then adds the new treasures to the counts;
// the effects stay another 1.5 s. The battle writes the counts of its drop list straight into the
// model at each turn's end and on a resume (no effect then).
#include <cstdint>
#include <memory>

#include "client/battle/presentation/models/in_game_hud_models.h"
#include "client/core/app/mono_base.h"
#include "engine/rx/disposable.h"
#include "engine/steps.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Ludra {

class InGameCanvas;
class LudraTextMeshProText;

class InGameDropItemCountView : public Zel::Common::MonoBase {
 public:
  // How long an effect stays, and when its sound plays and the counts change.
  static constexpr float EffectLifeSeconds = 2.0f;
  static constexpr float EffectCountSeconds = 0.5f;
  // The UI layer the effects are put on.
  static constexpr int32_t EffectLayer = 5;
  static constexpr const char* kMissingEffect = "[InGameDropItemCountView] the treasure effect is not loaded";

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<LudraTextMeshProText> commonItemCountText, rareItemCountText, superRareItemCountText;
  // Loaded templates (none until loaded).
  engine::Ref<engine::GameObject> commonItemEffectPrefab, rareItemEffectPrefab, superRareItemEffectPrefab;
  engine::Ref<engine::RectTransform> commonItemRectTransform, rareItemRectTransform, superRareItemRectTransform;
  // Effects still running, over every collection (what the counter shows; each collection waits
  // for its own, see CollectDropItemsEnumerator).
  int32_t effectInstantiateCount = 0;
  engine::Ref<InGameCanvas> inGameCanvas;

  // Keeps the canvas, hides the counter and starts loading the three treasure effects.
  void Initialize(InGameCanvas* canvas);
  void SetCommonItemCountText(int32_t count);
  void SetRareItemCountText(int32_t count);
  void SetSuperRareItemCountText(int32_t count);
  engine::Steps FadeEnumerator(bool isFadeIn, float duration);
  // Silver, gold and rainbow treasure effects, one after another.
  engine::Steps LoadDropItemEffectsEnumerator();
  // One effect per grade with a number other than 0; ends when this collection's effects have
  // reached their count moment (at once with all three 0).
  engine::Steps CollectDropItemsEnumerator(int32_t bronze, int32_t silver, int32_t gold);
  // Logs an error and makes nothing without a template. `pending` is the collection's own count.
  void CreateDropItemEffect(engine::GameObject* prefab, engine::RectTransform* icon, std::shared_ptr<int32_t> pending);
  engine::Steps WaitingAnimation(engine::Ref<engine::GameObject> instance, std::shared_ptr<int32_t> pending);
  void OnEffectEndListener() { --effectInstantiateCount; }

 private:
  engine::Steps LoadOneEffectEnumerator(int32_t rarityColor, engine::Ref<engine::GameObject>* into);
};

class InGameDropItemCountPresenter : public Zel::Common::MonoBase {
 public:
  engine::Ref<InGameDropItemCountView> view;

  // The view's set-up, a fresh model and its binding.
  void Initialize(InGameCanvas* canvas);
  const std::shared_ptr<InGameDropItemCountModel>& Model() const { return model_; }
  void SetModel(std::shared_ptr<InGameDropItemCountModel> model);
  // Each count shown at once and on every change, for the presenter's lifetime.
  void Bind();
  engine::Steps FadeEnumerator(bool isFadeIn, float duration);
  // The view's collection, then the numbers added to the model.
  engine::Steps CollectDropItemsEnumerator(int32_t bronze, int32_t silver, int32_t gold);
  void OnDestroy() override { bindings_.Dispose(); }

 private:
  std::shared_ptr<InGameDropItemCountModel> model_;
  engine::rx::CompositeDisposable bindings_;
};

// The counter's template, made by code (objects named after the view's fields).
struct InGameDropItemCountTemplates {
  static constexpr const char* Path = "Battle/Hud/InGameDropItemCount";
  static void Register();
};

}  // namespace Ludra
