/*
 * Wraps the count-skill, barrier and provocation presenters in small adapter pieces, so that units
 * can drive them through abstract interfaces. The factory first makes an engine object, from a
 * template or by adding components in code, then hands its presenter to a piece that holds it
 * through an `engine::Ref`. Each call on a piece looks the presenter up again and, if the object
 * has gone, does nothing or returns empty steps. A caller may therefore keep a piece longer than
 * the unit it was made for.
 */
#include "client/battle/presentation/units/effect_unit_furniture.h"

#include "client/battle/presentation/effects/barrier_effect.h"
#include "client/battle/presentation/effects/battle_effect_templates.h"
#include "client/battle/presentation/effects/count_skill_ui.h"
#include "client/battle/presentation/effects/provocation_effect.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// The adapter itself has no state beyond the reference. `Initialize` casts the plain integer size
// straight to `ModelSize`, so callers must pass one of that enum's values.
class CountSkillGroupPiece : public ICountSkillUiGroup {
 public:
  explicit CountSkillGroupPiece(CountSkillUiGroupPresenter* p) : p_(p) {}
  engine::GameObject* Object() const override { return p_ ? p_->gameObject() : nullptr; }
  void Initialize(int32_t counterCount, int32_t modelSize) override {
    if (auto* p = p_.get()) p->Initialize(counterCount, static_cast<ModelSize>(modelSize));
  }
  engine::Steps CountEnumerator(const UnitCountSkillGroupModel& group) override {
    auto* p = p_.get();
    return p ? p->CountEnumerator(group) : engine::Steps::Empty();
  }
  void SetCountInverval() override {
    if (auto* p = p_.get()) p->SetCountInverval();
  }
  engine::Steps DeadEnumerator() override {
    auto* p = p_.get();
    return p ? p->DeadEnumerator() : engine::Steps::Empty();
  }
  engine::Steps FadeEnumerator(bool isFadeIn, float seconds) override {
    auto* p = p_.get();
    return p ? p->FadeEnumerator(isFadeIn, seconds) : engine::Steps::Empty();
  }

 private:
  engine::Ref<CountSkillUiGroupPresenter> p_;
};

class BarrierPiece : public IUnitBarrierEffect {
 public:
  explicit BarrierPiece(BarrierEffectPresenter* p) : p_(p) {}
  BarrierEffectPresenter* Presenter() const { return p_.get(); }
  void HideAllEffect() override {
    if (auto* p = p_.get()) p->HideAllEffect();
  }
  void UpdateBarrierViewStatus(const std::vector<UnitStatusPtr>& statuses) override {
    if (auto* p = p_.get()) p->UpdateBarrierViewStatus(statuses);
  }
  // A vanished effect answers false. Code that waits for the barrier polls this in a loop, so any
  // other answer would keep it waiting on an object that can no longer finish.
  bool IsUpdatingBarrierViewStatus() const override {
    auto* p = p_.get();
    return p && p->IsUpdatingBarrierViewStatus();
  }
  void StopBarrierEffect(bool restart) override {
    if (auto* p = p_.get()) p->StopBarrierEffect(restart);
  }
  void SetBarrierVisible() override {
    if (auto* p = p_.get()) p->SetBarrierVisible();
  }
  void SetBarrierInvisible() override {
    if (auto* p = p_.get()) p->SetBarrierInvisible();
  }
  void HydeBarrierEffect() override {
    if (auto* p = p_.get()) p->HydeBarrierEffect();
  }
  void UnhydeBarrierEffect() override {
    if (auto* p = p_.get()) p->UnhydeBarrierEffect();
  }

 private:
  engine::Ref<BarrierEffectPresenter> p_;
};

class ProvocationPiece : public IUnitProvocationEffect {
 public:
  ProvocationPiece(ProvocationEffectPresenter* p, Character3dInGameBasePresenter* unit) : p_(p), unit_(unit) {}
  engine::Steps StartAnimationEnumerator(engine::Transform* from, Character3dParts* fromParts) override {
    auto* p = p_.get();
    // Empty steps let a sequence that waits on the trail carry on when the effect object is gone.
    // If just the unit is gone, `SetUnit` is skipped and the presenter keeps the unit it was last
    // given.
    if (!p) return engine::Steps::Empty();
    // The unit's parts exist once its model has loaded, after the piece was made.
    if (auto* unit = unit_.get()) p->SetUnit(unit->transform(), unit->Parts());
    return p->StartAnimationEnumerator({from, fromParts});
  }

 private:
  engine::Ref<ProvocationEffectPresenter> p_;
  engine::Ref<Character3dInGameBasePresenter> unit_;
};

engine::GameObject* EffectChild(engine::Transform* unit, const char* name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(unit, false);
  return go;
}

}  // namespace

// One template key stands for the whole set: if the counter template is already known, nothing is
// registered again, so a second factory can be built freely.
EffectUnitFurnitureFactory::EffectUnitFurnitureFactory(std::shared_ptr<IUnitFurnitureFactory> rest) : rest_(std::move(rest)) {
  if (!engine::Templates::Has(BattleEffectTemplates::CountSkillUiGroup)) RegisterBattleEffectTemplates();
}

std::shared_ptr<ICountSkillUiGroup> EffectUnitFurnitureFactory::CreateCountSkillGroup(engine::Transform* parent,
                                                                                      const std::string& /*owner*/) {
  engine::GameObject* go = engine::InstantiateTemplate(BattleEffectTemplates::CountSkillUiGroup, parent);
  auto* p = go ? go->GetComponent<CountSkillUiGroupPresenter>() : nullptr;
  return p ? std::make_shared<CountSkillGroupPiece>(p) : nullptr;
}

std::shared_ptr<IUnitBarrierEffect> EffectUnitFurnitureFactory::CreateBarrierEffect(engine::Transform* unit,
                                                                                    const std::string& /*owner*/) {
  if (!unit) return nullptr;
  engine::GameObject* go = EffectChild(unit, "BarrierEffect");
  auto* view = go->AddComponent<BarrierEffectView>();
  auto* p = go->AddComponent<BarrierEffectPresenter>();
  // Both components are added in code, so no template has linked them; the presenter gets its view
  // here, before it is bound to the unit.
  p->_view = view;
  // The lambda below keeps this reference rather than a raw pointer, because the barrier may ask
  // after the unit's presenter has been destroyed.
  engine::Ref<Character3dInGameBasePresenter> owner = unit->gameObject()->GetComponent<Character3dInGameBasePresenter>();
  p->SetCharacter(unit, [owner] {
    auto* o = owner.get();
    // The answer is worked out at every call. It is true while a direction plays, and also when
    // the unit's presenter or its direction state does not exist.
    return !o || !o->DirectionState() || o->DirectionState()->IsPlayDirection;
  });
  return std::make_shared<BarrierPiece>(p);
}

std::shared_ptr<IUnitProvocationEffect> EffectUnitFurnitureFactory::CreateProvocationEffect(engine::Transform* unit,
                                                                                            const std::string& /*owner*/) {
  if (!unit) return nullptr;
  engine::GameObject* go = EffectChild(unit, "ProvocationEffect");
  auto* view = go->AddComponent<ProvocationEffectView>();
  auto* p = go->AddComponent<ProvocationEffectPresenter>();
  p->_view = view;
  auto* owner = unit->gameObject()->GetComponent<Character3dInGameBasePresenter>();
  // The parts may still be null at this point; the piece calls `SetUnit` again before each
  // animation to pick up the current ones.
  p->SetUnit(unit, owner ? owner->Parts() : nullptr);
  return std::make_shared<ProvocationPiece>(p, owner);
}

}  // namespace Ludra
