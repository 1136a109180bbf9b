/*
 * Makes a unit's HUD pieces (gauge, status icons, target cursor, pop-up text and command arrow) by
 * instantiating a template, finding its presenter and wrapping that in a thin adapter. The
 * adapters share a template base that holds the presenter through an `engine::Ref`, so each call
 * first checks that the presenter still lives. Animation calls return the presenter's own steps,
 * or empty ones when it is gone, which means a waiting sequence is not held up by a destroyed
 * unit. Requests for the count-skill, barrier and provocation pieces go to the wrapped factory, or
 * give null without one.
 */
#include "client/battle/presentation/units/hud_unit_furniture.h"

#include "client/battle/hud/unit/battle_hud_unit_templates.h"
#include "client/battle/hud/unit/in_game_hp_sp_gauge_presenter.h"
#include "client/battle/hud/unit/in_game_target_cursor.h"
#include "client/battle/hud/unit/unit_effect_text.h"
#include "client/battle/hud/unit/unit_status_icon.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

namespace {

// A HUD presenter as one piece: its object while it lives; every call on a gone piece does nothing.
template <class Base, class Presenter>
class HudPiece : public Base {
 public:
  explicit HudPiece(Presenter* p) : p_(p) {}
  engine::GameObject* Object() const override { return p_ ? p_->gameObject() : nullptr; }

 protected:
  // Derived pieces fetch the pointer once per call and test that copy. The pointer should not be
  // stored, since the reference turns null once the object is destroyed.
  Presenter* P() const { return p_.get(); }
  // Shared path for the fades, which have the same one-float signature: the method arrives as a
  // member pointer and is called if the presenter lives. The check happens when the steps are
  // requested; from then on they are the presenter's own.
  static engine::Steps Or(Presenter* p, engine::Steps (Presenter::*f)(float), float seconds) {
    return p ? (p->*f)(seconds) : engine::Steps::Empty();
  }

 private:
  engine::Ref<Presenter> p_;
};

// Maps the gauge interface onto the presenter. Plain setters are dropped when the presenter is
// gone, while the animated changes give back steps that the caller has to run.
class HudGauge : public HudPiece<IInGameHpSpGauge, InGameHpSpGaugePresenter> {
 public:
  using HudPiece::HudPiece;
  void Initialize(const InGameHpSpGaugeModel& model) override {
    // The presenter takes a shared pointer, so the caller's model is copied into a new object.
    // Later changes to the caller's model do not reach that copy; new values have to go through
    // the setters or the animated updates.
    if (auto* p = P()) p->Initialize(std::make_shared<InGameHpSpGaugeModel>(model));
  }
  engine::Steps FadeInEnumerator(float s) override { return Or(P(), &InGameHpSpGaugePresenter::FadeInEnumerator, s); }
  engine::Steps FadeOutEnumerator(float s) override { return Or(P(), &InGameHpSpGaugePresenter::FadeOutEnumerator, s); }
  void SetCommandText(const std::string& text) override {
    if (auto* p = P()) p->SetCommandText(text, "");
  }
  void SetCommandTextEnableColor(bool enabled) override {
    if (auto* p = P()) p->SetCommandTextEnableColor(enabled);
  }
  void SetTribe(Tribe tribe) override {
    // The presenter takes the tribe as a plain integer, hence the cast from the enum.
    if (auto* p = P()) p->SetTribe(static_cast<int32_t>(tribe));
  }
  void SetHp(int64_t hp) override {
    if (auto* p = P()) p->SetHp(hp);
  }
  void SetSp(int32_t sp) override {
    if (auto* p = P()) p->SetSp(sp);
  }
  void SetMp(int32_t mp) override {
    if (auto* p = P()) p->SetMp(mp);
  }
  // The command directions' and the turn end's gauge steps: the gauge's own animations, so the
  // numbers move while the direction plays instead of catching up at the turn's end.
  engine::Steps DamageEnumerator(const std::vector<HitDamageData>& hits) override {
    auto* p = P();
    return p ? p->DamageEnumerator(hits) : engine::Steps::Empty();
  }
  // The interface uses two names where the presenter has two overloads of `DamageEnumerator`: a
  // list of hits goes to one, and this single 64-bit amount goes to the other.
  engine::Steps DamageValueEnumerator(int64_t damage) override {
    auto* p = P();
    return p ? p->DamageEnumerator(damage) : engine::Steps::Empty();
  }
  engine::Steps HealEnumerator(int64_t heal) override {
    auto* p = P();
    return p ? p->HealEnumerator(heal) : engine::Steps::Empty();
  }
  engine::Steps GetSpEnumerator(int32_t sp) override {
    auto* p = P();
    return p ? p->GetSpEnumerator(sp) : engine::Steps::Empty();
  }
  engine::Steps SetMpEnumerator(int32_t mp) override {
    auto* p = P();
    return p ? p->SetMpEnumerator(mp) : engine::Steps::Empty();
  }
  engine::Steps MpRecoverEnumerator(int32_t mp) override {
    auto* p = P();
    return p ? p->MpRecoverEnumerator(mp) : engine::Steps::Empty();
  }
  engine::Steps UpdateHpEnumerator(int64_t hp) override {
    auto* p = P();
    return p ? p->UpdateHpEnumerator(hp) : engine::Steps::Empty();
  }
  engine::Steps UpdateSpEnumerator(int32_t sp) override {
    auto* p = P();
    return p ? p->UpdateSpEnumerator(sp) : engine::Steps::Empty();
  }
};

// Adapter for the status icon grid. To show a changed set of statuses, a caller releases the old
// ones and then registers the new group, as the unit presenter does when it refreshes the icons.
class HudIcons : public HudPiece<IUnitStatusIconGroup, UnitStatusIconGroupPresenter> {
 public:
  using HudPiece::HudPiece;
  void Initialize(int32_t rows, int32_t columns, float pageChangeSeconds) override {
    if (auto* p = P()) p->Initialize(rows, columns, pageChangeSeconds);
  }
  void SetIconSize(float size, bool resizeCells) override {
    if (auto* p = P()) p->SetIconSize(size, resizeCells);
  }
  void SetCellWidth(float width) override {
    if (auto* p = P()) p->SetIconCellXSize(width);
  }
  void SetSpacing(float x, float y) override {
    if (auto* p = P()) p->SetGridSpacing(x, y);
  }
  engine::Steps FadeInEnumerator(float s) override { return Or(P(), &UnitStatusIconGroupPresenter::FadeInEnumerator, s); }
  engine::Steps FadeOutEnumerator(float s) override { return Or(P(), &UnitStatusIconGroupPresenter::FadeOutEnumerator, s); }
  void ReleaseAllUnitStatus() override {
    if (auto* p = P()) p->ReleaseAllUnitStatus();
  }
  void RegisterUnitStatus(const UnitStatusDataGroup& statuses) override {
    if (auto* p = P()) p->RegisterUnitStatus(statuses);
  }
};

// The loop is started and stopped by plain calls that return at once, while initialising and the
// selected flash return steps that must be run to take effect in sequence.
class HudCursor : public HudPiece<IInGameTargetCursor, InGameTargetCursorPresenter> {
 public:
  using HudPiece::HudPiece;
  engine::Steps InitializeEnumerator(bool isPlayer) override {
    auto* p = P();
    return p ? p->InitializeEnumerator(isPlayer) : engine::Steps::Empty();
  }
  void StartLoopAnimation() override {
    if (auto* p = P()) p->StartLoopAnimation();
  }
  void StopLoopAnimation() override {
    if (auto* p = P()) p->StopLoopAnimation();
  }
  engine::Steps PlaySelectedAnimation(bool shouldFadeOut) override {
    auto* p = P();
    return p ? p->PlaySelectedAnimation(shouldFadeOut) : engine::Steps::Empty();
  }
};

// Adapter for the pop-up numbers and texts. `ShowDamageOnlyAnimationEnumerator` and
// `HideDamageOnlyAnimation` are tied together by `managementId`, so the same value must be passed
// to both to hide the number that was shown.
class HudEffectText : public HudPiece<IUnitEffectText, UnitEffectTextPresenter> {
 public:
  using HudPiece::HudPiece;
  void Initialize(int32_t baseSortingOrder) override {
    if (auto* p = P()) p->Initialize(baseSortingOrder);
  }
  void SetCanvasIgnoreParentGroups(bool ignore) override {
    if (auto* p = P()) p->SetCanvasIgnoreParentGroups(ignore);
  }
  engine::Steps ShowDamageAnimationEnumerator(int32_t hitCount, int64_t damage, bool isCritical, bool isCurse) override {
    auto* p = P();
    return p ? p->ShowDamageAnimationEnumerator(hitCount, damage, isCritical, isCurse) : engine::Steps::Empty();
  }
  engine::Steps ShowTotalDamageAnimationEnumerator(int64_t damage, bool isCritical, bool isCurse) override {
    auto* p = P();
    return p ? p->ShowTotalDamageAnimationEnumerator(damage, isCritical, isCurse) : engine::Steps::Empty();
  }
  engine::Steps ShowDamageOnlyAnimationEnumerator(int64_t damage, int32_t managementId) override {
    auto* p = P();
    return p ? p->ShowDamageOnlyAnimationEnumerator(damage, managementId) : engine::Steps::Empty();
  }
  void HideDamageOnlyAnimation(int32_t managementId) override {
    if (auto* p = P()) p->HideDamageOnlyAnimation(managementId);
  }
  engine::Steps ShowHealAnimationEnumerator(int64_t heal) override {
    auto* p = P();
    return p ? p->ShowHealAnimationEnumerator(heal) : engine::Steps::Empty();
  }
  engine::Steps ShowMpRecoverAnimationEnumerator(int32_t mp) override {
    auto* p = P();
    return p ? p->ShowMpRecoverAnimationEnumerator(mp) : engine::Steps::Empty();
  }
  engine::Steps ShowSpBoostAnimationEnumerator(int32_t sp) override {
    auto* p = P();
    return p ? p->ShowSpBoostAnimationEnumerator(sp) : engine::Steps::Empty();
  }
  engine::Steps StartTextAnimationEnumerator(const InGameTextEffectParam& param) override {
    auto* p = P();
    // The parameters are copied into a shared object during this call, so the returned steps do
    // not depend on the caller's reference still being valid when they run.
    return p ? p->StartTextAnimationEnumerator(std::make_shared<InGameTextEffectParam>(param)) : engine::Steps::Empty();
  }
};

class HudArrow : public HudPiece<IInGameCommandTargetArrow, InGameCommandTargetArrowPresenter> {
 public:
  using HudPiece::HudPiece;
  void Initialize() override {
    if (auto* p = P()) p->Initialize();
  }
  void ShowTargetArrow() override {
    // Showing and hiding need the presenter's view as well as the presenter, so both are tested;
    // an arrow without a view ignores the call. `Initialize` asks for the presenter alone.
    if (auto* p = P(); p && p->view) p->ShowTargetArrow();
  }
  void HideTargetArrow() override {
    if (auto* p = P(); p && p->view) p->HideTargetArrow();
  }
};

// The piece made from `path` under `parent`; none when the template makes no such presenter.
template <class Piece, class Presenter>
std::shared_ptr<Piece> Make(const char* path, engine::Transform* parent) {
  // The presenter type is looked up on the instantiated root object itself. Null comes back both
  // when nothing could be instantiated and when the root has no such presenter, so callers have
  // one case to handle.
  engine::GameObject* go = engine::InstantiateTemplate(path, parent);
  if (!go) return nullptr;
  auto* p = go->GetComponent<Presenter>();
  if (!p) {
    // The object already hangs under the parent by now. Destroying it keeps a useless instance
    // from staying there when no piece can be returned to own up to it.
    engine::Object::Destroy(go);
    return nullptr;
  }
  return std::make_shared<Piece>(p);
}

}  // namespace

// The unit gauge's key stands for the whole HUD set, so the templates are registered once however
// many factories are built.
HudUnitFurnitureFactory::HudUnitFurnitureFactory(std::shared_ptr<IUnitFurnitureFactory> rest) : rest_(std::move(rest)) {
  if (!engine::Templates::Has(BattleHudUnitTemplates::UnitGauge)) RegisterBattleHudUnitTemplates();
}

std::shared_ptr<IInGameHpSpGauge> HudUnitFurnitureFactory::CreateHpSpGauge(engine::Transform* parent, const std::string&,
                                                                           bool worldRaidBoss) {
  // The string returned by `HpSpGaugeTemplate` is a temporary that lives until this full statement
  // ends, so the pointer from `c_str()` stays valid throughout `Make`. It must not be kept beyond
  // that.
  return Make<HudGauge, InGameHpSpGaugePresenter>(HpSpGaugeTemplate(worldRaidBoss).c_str(), parent);
}
// The single place where the boss flag picks a template. `CreateHpSpGauge` goes through it too, so
// a caller that asks for the path gets the one that is really used.
std::string HudUnitFurnitureFactory::HpSpGaugeTemplate(bool worldRaidBoss) const {
  return worldRaidBoss ? BattleHudUnitTemplates::WorldRaidBossGauge : BattleHudUnitTemplates::UnitGauge;
}
std::shared_ptr<IUnitStatusIconGroup> HudUnitFurnitureFactory::CreateStatusIconGroup(engine::Transform* parent,
                                                                                     const std::string&) {
  return Make<HudIcons, UnitStatusIconGroupPresenter>(BattleHudUnitTemplates::StatusIconGroup, parent);
}
std::shared_ptr<IInGameTargetCursor> HudUnitFurnitureFactory::CreateTargetCursor(engine::Transform* parent, const std::string&) {
  return Make<HudCursor, InGameTargetCursorPresenter>(BattleHudUnitTemplates::TargetCursor, parent);
}
std::shared_ptr<IUnitEffectText> HudUnitFurnitureFactory::CreateUnitEffectText(engine::Transform* parent, const std::string&) {
  return Make<HudEffectText, UnitEffectTextPresenter>(BattleHudUnitTemplates::EffectTextContainer, parent);
}
std::shared_ptr<IInGameCommandTargetArrow> HudUnitFurnitureFactory::CreateCommandTargetArrow(engine::Transform* parent,
                                                                                             const std::string&) {
  return Make<HudArrow, InGameCommandTargetArrowPresenter>(BattleHudUnitTemplates::TargetArrow, parent);
}
std::shared_ptr<ICountSkillUiGroup> HudUnitFurnitureFactory::CreateCountSkillGroup(engine::Transform* parent,
                                                                                   const std::string& owner) {
  // This and the next two methods forward to the wrapped factory. Wrapping an
  // `EffectUnitFurnitureFactory` here, or this factory in that one, gives one object that covers
  // both groups of pieces.
  return rest_ ? rest_->CreateCountSkillGroup(parent, owner) : nullptr;
}
std::shared_ptr<IUnitBarrierEffect> HudUnitFurnitureFactory::CreateBarrierEffect(engine::Transform* parent,
                                                                                 const std::string& owner) {
  return rest_ ? rest_->CreateBarrierEffect(parent, owner) : nullptr;
}
std::shared_ptr<IUnitProvocationEffect> HudUnitFurnitureFactory::CreateProvocationEffect(engine::Transform* parent,
                                                                                         const std::string& owner) {
  return rest_ ? rest_->CreateProvocationEffect(parent, owner) : nullptr;
}

}  // namespace Ludra
