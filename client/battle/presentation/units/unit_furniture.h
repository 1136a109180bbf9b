#pragma once
// The screen furniture of one battle unit as the unit presenter drives it: the HP/SP gauge, the
// status icon grid, the target cursor, the text and number pop-up layer, the command target arrow
// and the count-skill counters, plus the barrier and provocation effects the unit holds. The HUD
// and the unit effects implement these (the gauge, the pop-up layer and the arrow have no defaults:
// every piece says what each of their steps does).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/models/in_game_hp_sp_gauge_model.h"
#include "client/battle/presentation/models/in_game_text_effect.h"
#include "client/battle/rules/battle_unit.h"
#include "client/battle/sequence/in_game_seams.h"
#include "engine/steps.h"
#include "engine/transform.h"
#include "engine/hook.h"

namespace Ludra {

class Character3dParts;

// One piece: the object it lives on (destroyed with the unit's tracking object or model root).
class IUnitFurniture {
 public:
  virtual ~IUnitFurniture() = default;
  virtual engine::GameObject* Object() const = 0;
};

class IInGameHpSpGauge : public IUnitFurniture {
 public:
  // Shows the model's role, type, HP, HP limit, SP, SP limit and MP.
  virtual void Initialize(const InGameHpSpGaugeModel& model) = 0;
  virtual engine::Steps FadeInEnumerator(float seconds) = 0;
  virtual engine::Steps FadeOutEnumerator(float seconds) = 0;
  virtual void SetCommandText(const std::string& text) = 0;
  // White text when set, grey when clear.
  virtual void SetCommandTextEnableColor(bool enabled) = 0;
  virtual void SetTribe(Tribe tribe) = 0;
  // Jumps to a value at once (the limits unchanged): the life directions set what the unit rises
  // with.
  virtual void SetHp(int64_t hp) = 0;
  virtual void SetSp(int32_t sp) = 0;
  virtual void SetMp(int32_t mp) = 0;
  // The command result direction's gauge steps: a command's hits, one damage value (a multistage
  // hit, the element charge counter), a heal, the SP a unit gained and its MP after the command.
  // Each ends when the gauge has shown the change.
  virtual engine::Steps DamageEnumerator(const std::vector<HitDamageData>& hits) = 0;
  virtual engine::Steps DamageValueEnumerator(int64_t damage) = 0;
  virtual engine::Steps HealEnumerator(int64_t heal) = 0;
  virtual engine::Steps GetSpEnumerator(int32_t sp) = 0;
  virtual engine::Steps SetMpEnumerator(int32_t mp) = 0;
  // The turn end's gauge steps: MP refreshed, and HP and SP moved to the unit's current values.
  virtual engine::Steps MpRecoverEnumerator(int32_t mp) = 0;
  virtual engine::Steps UpdateHpEnumerator(int64_t hp) = 0;
  virtual engine::Steps UpdateSpEnumerator(int32_t sp) = 0;
};

class IUnitStatusIconGroup : public IUnitFurniture {
 public:
  virtual void Initialize(int32_t rows, int32_t columns, float pageChangeSeconds) = 0;
  virtual void SetIconSize(float size, bool resizeCells) = 0;
  virtual void SetCellWidth(float width) = 0;
  virtual void SetSpacing(float x, float y) = 0;
  virtual engine::Steps FadeInEnumerator(float seconds) = 0;
  virtual engine::Steps FadeOutEnumerator(float seconds) = 0;
  virtual void ReleaseAllUnitStatus() = 0;
  virtual void RegisterUnitStatus(const UnitStatusDataGroup& statuses) = 0;
};

class IInGameTargetCursor : public IUnitFurniture {
 public:
  virtual engine::Steps InitializeEnumerator(bool isPlayer) = 0;
  virtual void StartLoopAnimation() = 0;
  virtual void StopLoopAnimation() = 0;
  // The flash of a chosen command's target; `shouldFadeOut` lets the marker fade afterwards.
  virtual engine::Steps PlaySelectedAnimation(bool shouldFadeOut) = 0;
};

class IUnitEffectText : public IUnitFurniture {
 public:
  virtual void Initialize(int32_t baseSortingOrder) = 0;
  // Whether the layer ignores the fading of its parent groups (during an overdrive, while the
  // unit is on screen).
  virtual void SetCanvasIgnoreParentGroups(bool ignore) = 0;
  // The number and text pop-ups; each step sequence ends when its pop-up has played.
  virtual engine::Steps ShowDamageAnimationEnumerator(int32_t hitCount, int64_t damage, bool isCritical, bool isCurse) = 0;
  virtual engine::Steps ShowTotalDamageAnimationEnumerator(int64_t damage, bool isCritical, bool isCurse) = 0;
  // Registered under `managementId` (-1: none) so that `HideDamageOnlyAnimation` can end it early.
  virtual engine::Steps ShowDamageOnlyAnimationEnumerator(int64_t damage, int32_t managementId) = 0;
  virtual void HideDamageOnlyAnimation(int32_t managementId) = 0;
  virtual engine::Steps ShowHealAnimationEnumerator(int64_t heal) = 0;
  virtual engine::Steps ShowMpRecoverAnimationEnumerator(int32_t mp) = 0;
  virtual engine::Steps ShowSpBoostAnimationEnumerator(int32_t sp) = 0;
  virtual engine::Steps StartTextAnimationEnumerator(const InGameTextEffectParam& param) = 0;
};

class IInGameCommandTargetArrow : public IUnitFurniture {
 public:
  virtual void Initialize() = 0;
  virtual void ShowTargetArrow() = 0;
  virtual void HideTargetArrow() = 0;
};

// The enemy's count-skill counters (one per active skill).
class ICountSkillUiGroup : public IUnitFurniture {
 public:
  virtual void Initialize(int32_t counterCount, int32_t modelSize) = 0;
  virtual engine::Steps CountEnumerator(const UnitCountSkillGroupModel& group) = 0;
  virtual void SetCountInverval() = 0;
  virtual engine::Steps DeadEnumerator() = 0;
  virtual engine::Steps FadeEnumerator(bool isFadeIn, float seconds) = 0;
};

// The unit's barrier and provocation effects (children of the unit).
class IUnitBarrierEffect {
 public:
  virtual ~IUnitBarrierEffect() = default;
  virtual void HideAllEffect() = 0;
  // Shows the barrier of the unit's statuses (after a command, a death, a rising).
  virtual void UpdateBarrierViewStatus(const std::vector<UnitStatusPtr>& /*statuses*/) {}
  // Whether the last update is still showing its change.
  virtual bool IsUpdatingBarrierViewStatus() const { return false; }
  // What the unit directions do with it: stop (with `restart` the next update shows the barrier
  // appearing again), hide while a protector moves, hide a side's barriers during a skill.
  virtual void StopBarrierEffect(bool /*restart*/) {}
  virtual void SetBarrierVisible() {}
  virtual void SetBarrierInvisible() {}
  virtual void HydeBarrierEffect() {}
  virtual void UnhydeBarrierEffect() {}
};
class IUnitProvocationEffect {
 public:
  virtual ~IUnitProvocationEffect() = default;
  // The trail from an opposing unit (its transform and parts; either may be missing) to this
  // unit; ends when the trail has arrived (at once by default).
  virtual engine::Steps StartAnimationEnumerator(engine::Transform* /*from*/, Character3dParts* /*fromParts*/) {
    return engine::Steps::Empty();
  }
};

// Makes the pieces under a parent; `owner` names the unit in records.
class IUnitFurnitureFactory {
 public:
  virtual ~IUnitFurnitureFactory() = default;
  // The world-raid boss's gauge (a screen-fixed one) when `worldRaidBoss` is set.
  virtual std::shared_ptr<IInGameHpSpGauge> CreateHpSpGauge(engine::Transform* parent, const std::string& owner,
                                                            bool worldRaidBoss) = 0;
  // The registered template that gauge is made from; "" when it is not made from one.
  virtual std::string HpSpGaugeTemplate(bool /*worldRaidBoss*/) const { return {}; }
  virtual std::shared_ptr<IUnitStatusIconGroup> CreateStatusIconGroup(engine::Transform* parent, const std::string& owner) = 0;
  virtual std::shared_ptr<IInGameTargetCursor> CreateTargetCursor(engine::Transform* parent, const std::string& owner) = 0;
  virtual std::shared_ptr<IUnitEffectText> CreateUnitEffectText(engine::Transform* parent, const std::string& owner) = 0;
  virtual std::shared_ptr<IInGameCommandTargetArrow> CreateCommandTargetArrow(engine::Transform* parent,
                                                                              const std::string& owner) = 0;
  virtual std::shared_ptr<ICountSkillUiGroup> CreateCountSkillGroup(engine::Transform* parent, const std::string& owner) = 0;
  // The effects the unit holds; none by default.
  virtual std::shared_ptr<IUnitBarrierEffect> CreateBarrierEffect(engine::Transform*, const std::string&) { return nullptr; }
  virtual std::shared_ptr<IUnitProvocationEffect> CreateProvocationEffect(engine::Transform*, const std::string&) {
    return nullptr;
  }
};

// What the unit presenter falls back to behind the HUD's and the effects' factories: the default
// factory's (a test program's stand-in), else one whose every piece is an error line naming it and
// none (the unit goes without that piece).
std::shared_ptr<IUnitFurnitureFactory> DefaultUnitFurnitureFactory();
engine::Hook<std::shared_ptr<IUnitFurnitureFactory>()>& DefaultUnitFurnitureFactoryHook();

}  // namespace Ludra
