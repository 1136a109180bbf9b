#pragma once
// The small limit-break flash the status board and the skill strengthen cells play over a mark:
// the end effect appears, the limit-break moment follows after its action time, and the flash
// goes after its end time.
#include <functional>
#include <string>

#include "engine/steps.h"
#include "engine/transform.h"

namespace Ludra {

class LimitBreakEffectView : public engine::MonoBehaviour {
 public:
  LimitBreakEffectView() = default;
  LimitBreakEffectView(const LimitBreakEffectView& o)
      : engine::MonoBehaviour(o), limitBreakEffectActionTime(o.limitBreakEffectActionTime),
        limitBreakEndTime(o.limitBreakEndTime), _endEffectPrefab(o._endEffectPrefab) {}
  void RemapReferences(const engine::CloneMap& map) override;

  float limitBreakEffectActionTime = 0.5f;  // seconds to the limit-break moment
  float limitBreakEndTime = 2.0f;           // seconds the flash stays
  // The end effect's template, loaded on the first flash (kept once loaded).
  engine::Ref<engine::GameObject> _endEffectPrefab;

  // `onLimitBreakAction` after the action time; `onCompletion` when the flash has gone, or at
  // once (silently) when the end effect cannot load.
  engine::Steps StartEffectEnumerator(std::function<void()> onLimitBreakAction, std::function<void()> onCompletion);
  engine::GameObject* Effect() const { return effect_.get(); }

 private:
  engine::Ref<engine::GameObject> effect_;
};

class LimitBreakEffectPresenter : public engine::MonoBehaviour {
 public:
  static constexpr const char* PrefabPath = "LimitBreakEffect";
  void RemapReferences(const engine::CloneMap& map) override { map.Remap(_view); }
  engine::Ref<LimitBreakEffectView> _view;

  void StartEffect(std::function<void()> onLimitBreakAction, std::function<void()> onCompletion);
  // The code template (a view on the presenter's object).
  static void RegisterTemplate();
  // A flash of `prefab` over `mark` (brought to the front): `onMoment` at its limit-break moment,
  // `done` when it has gone; the flash's object goes once both have come. False (nothing made)
  // when the template does not make a flash.
  static bool PlayOver(engine::Transform* mark, const std::string& prefab, std::function<void()> onMoment,
                       std::function<void()> done);
};

}  // namespace Ludra
