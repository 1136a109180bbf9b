#pragma once
// A unit's barrier: while it holds one of the three nullifying advantages, a start effect, a
// loop effect that stays around the unit and an end effect. The presenter decides from the
// unit's statuses, through its BarrierViewStatusModel, which barrier is shown; the view loads
// the eighteen templates (two sizes, three states, three kinds) and plays them.
//
// The unit presenter that carries the barrier binds it with SetCharacter (its transform and
// whether it takes part in directions, the direction state's IsPlayDirection) and calls UpdateBarrierViewStatus whenever the
// unit's statuses change.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/battle/presentation/effects/barrier_view_status_model.h"
#include "client/battle/presentation/units/unit_furniture.h"
#include "client/core/app/mono_base.h"
#include "engine/rx/disposable.h"
#include "engine/steps.h"

namespace Ludra {

class BarrierEffectView : public Zel::Common::MonoBase {
 public:
  enum class Size : int32_t { S = 0, M = 1 };
  enum class State : int32_t { Start = 0, Loop = 1, End = 2 };
  // [size][state]; a template that failed to load stays null.
  using TemplateArray = std::array<std::array<engine::Ref<engine::GameObject>, 3>, 2>;

  static constexpr const char* kNullError = "ChangeBarrierViewEnumerator NullError.";
  static constexpr const char* kMissingTemplateArray = "BarrierEffectView: the barrier template array is missing for type ";
  static constexpr const char* kMissingObject = "BarrierEffectView: SetParticleInActive was given no object";

  engine::Ref<engine::GameObject> _barrierLoopObject;
  engine::Ref<engine::GameObject> _barrierDissaperObject;
  std::optional<TemplateArray> _noEffectPhysicsTemplates;
  std::optional<TemplateArray> _noEffectMagicTemplates;
  std::optional<TemplateArray> _noEffectAbnormalTemplates;

  Size UseSize() const { return _useSize; }
  void SetUseSize(Size size) { _useSize = size; }
  SkillEnum::AdvantageType CurrentBarrierType() const { return _currentBarrierType; }

  bool IsAlreadyLoaded() const;
  // True while LoadTemplatesEnumerator waits for its deliveries.
  bool IsLoading() const { return _isLoading; }
  engine::Steps LoadTemplatesEnumerator();
  engine::Steps ChangeBarrierViewEnumerator(SkillEnum::AdvantageType type, engine::Vector3 position, engine::Quaternion rotation);
  engine::Steps DissaperBarrierEnumerator();
  void CreateEffectInstance(engine::GameObject* startTemplate, engine::GameObject* loopTemplate, engine::GameObject* endTemplate,
                            const engine::Vector3& position, const engine::Quaternion& rotation);
  void DestroyAllBarrierInstance();
  void SetParticleInActive(engine::GameObject* obj);
  void StopBarrierEffect();
  void SetLoopEffectTransform(const engine::Vector3& position, const engine::Quaternion& rotation);
  void SetLoopEffectVisible();
  void SetLoopEffectInvisible();
  void HydeBarrierEffect();
  void UnhydeBarrierEffect();

  // The asset key of one template: the normal effect of the kind's id for the size, variation
  // 10 + 10 × size + state.
  static std::string TemplatePath(SkillEnum::AdvantageType type, Size size, State state);

 protected:
  void OnStart() override { _useSize = Size::S; }
  void OnDestroy() override;
  // A loading stopped half-way (its runner's object went inactive) starts again with the next
  // change.
  void OnDisable() override;

 private:
  const std::optional<TemplateArray>* TemplatesOf(SkillEnum::AdvantageType type) const;
  engine::GameObject* MakeInstance(engine::GameObject* original, const engine::Vector3& position,
                                   const engine::Quaternion& rotation);

  Size _useSize = Size::S;
  bool _isLoading = false;
  SkillEnum::AdvantageType _currentBarrierType = SkillEnum::AdvantageType::None;
};

// The unit presenter reaches it as its `IUnitBarrierEffect`.
class BarrierEffectPresenter : public Zel::Common::MonoBase, public IUnitBarrierEffect {
 public:
  engine::Ref<BarrierEffectView> _view;
  std::unique_ptr<BarrierViewStatusModel> _model;
  bool isUpdateBarrierWaiting = false;
  engine::Vector3 _position = engine::Vector3::zero();
  engine::Quaternion _rotation = engine::Quaternion::identity();
  engine::Coroutine _updateBarrierViewStatusTask;

  // The unit that carries the barrier: where it stands, and whether it still takes part in
  // directions (cleared when it dies). Without the question the unit counts as taking part.
  void SetCharacter(engine::Transform* unit, std::function<bool()> isPlayDirection);

  void UpdateBarrierViewStatus(const std::vector<UnitStatusPtr>& advantageList) override;
  bool IsUpdatingBarrierViewStatus() const override { return _updateBarrierViewStatusTask.IsRunning(); }
  // The stage clear's stop: the barrier goes and does not come back by itself.
  void HideAllEffect() override { StopBarrierEffect(false); }
  engine::Steps UpdateBarrierViewStatusEnumerator(std::vector<UnitStatusPtr> advantageList);
  engine::Steps ChangeBarrierViewEnumerator(SkillEnum::AdvantageType type);
  void StopBarrierEffect(bool isRestart) override;
  void SetBarrierVisible() override;
  void SetBarrierInvisible() override;
  void HydeBarrierEffect() override;
  void UnhydeBarrierEffect() override;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void RecordUnitTransform();

  engine::Ref<engine::Transform> _unit;
  std::function<bool()> _isPlayDirection;
  engine::rx::Disposable _subscription;
};

}  // namespace Ludra
