/*
 * Drives a battle unit's 3D model and the UI hung on it, as a view that owns effects and clips and
 * a presenter that binds battle data and steers the view. The view loads its model, then its
 * effect templates, and later instantiates copies of those templates when the presenter asks for a
 * charge, move or abnormal direction. The presenter stores the unit in BindBattleDataModel and
 * builds gauge, icons, cursor and texts through Furniture, so the binding and the tracking object
 * have to exist before most Create calls. PlayMotion and OnEndAnimation form a loop: one starts a
 * motion and stores a listener, the other picks the follow-up motion and runs that listener. Loads
 * answer through callbacks that hold weak references, since a unit may be destroyed while a load
 * is under way. RegisterBattleUnitTemplates makes the player and enemy units available as
 * templates.
 */
#include "client/battle/presentation/units/character3d_in_game.h"

#include <algorithm>

#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/battle/rules/battle_constants.h"
#include "client/battle/sequence/in_game_character_tap.h"
#include "client/characters3d/character/character3d_utility.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/timeline/playable_api_controller_base.h"
#include "client/core/device/resolution_quality_setting.h"
#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/scene_components.h"
#include "client/resources/paths/rarity_color.h"
#include "client/data/user/local_save_data.h"
#include "client/resources/manager/assets.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/sound/ludra_sound_manager.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "engine/component_describer.h"
#include "engine/render/layers.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"

namespace Ludra {

using Zel::Common::ActionExtensions;
using Zel::Common::DebugLog;
using Zel::ResourceControl::ResourceLoadUtility;

namespace {

// Without a resource manager the answer is false, so the optional loads guarded by it are skipped
// as if the server did not list the key.
bool OnServer(const std::string& key) {
  auto* m = Zel::ResourceControl::Zel_ResourceManager::Instance();
  return m && m->IsExistAssetOnServer(key);
}

// Loads an effect template by key when the server lists it; ends in the frame after the answer.
engine::Steps LoadEffectTemplate(std::string key, engine::GameObject* owner, engine::Ref<engine::GameObject>* into) {
  // An unlisted key ends the steps at once and leaves the target as it was; the users of these
  // templates treat a null template as no effect.
  if (!OnServer(key)) co_return;
  // The flag is shared with the callback because the answer can come after this call has
  // suspended. If it comes within the call, the loop below finds it set and yields no frame.
  auto done = std::make_shared<bool>(false);
  ResourceLoadUtility::LoadPrefabAsset(key, owner, [done, into](engine::GameObject* t) {
    *into = t;
    *done = true;
  });
  while (!*done) co_yield engine::NextFrame{};
}

// Accepts null, so callers can pass the result of Instantiate without checking whether the
// template was loaded.
void PlayEffectOn(engine::GameObject* effect) {
  if (!effect) return;
  if (auto* c = effect->GetComponent<EffectController>()) c->PlayEffect(true);
}

int32_t DeviceQuality() { return LudraLocalSaveManager::LocalData().SettingData.Quality; }

void PlaySeInGame(SeDefine::InGame se) {
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->PlaySeInGame(se);
}

}  // namespace

// ---- the view ------------------------------------------------------------------------------------

engine::Steps Character3dInGameBaseView::Load3dModelEnumerator(int32_t variationId) {
  {
    // The model has to be complete first: the layer pass below walks its children, and
    // InitializeEffect picks the move effect from the motion controller's clips.
    engine::Steps step = Character3dBaseView::Load3dModelEnumerator(variationId);
    co_yield step;
  }
  // The pass covers what hangs under the root at this moment. Effects instantiated later are not
  // touched by it, which is why PlayAbnormalDirection sets the layer of its own effect.
  if (engine::GameObject* root = RootCharacterObject.get()) engine::SetLayerRecursively(root, kModelLayer);
  {
    engine::Steps step = InitializeEffect();
    co_yield step;
  }
}

// With wait false the steps start the load and end without waiting, and the clip is filled in
// whenever the answer comes. With wait true they end once the callback has run, whether or not it
// delivered a clip.
engine::Steps Character3dInGameBaseView::LoadClip(std::string path, std::shared_ptr<engine::AnimationClip>* into, bool wait) {
  if (!OnServer(path)) co_return;
  auto done = std::make_shared<bool>(false);
  engine::Ref<Character3dInGameBaseView> self = this;
  ResourceLoadUtility::LoadAnimationClip(path, gameObject(), [self, into, done](Zel::ResourceControl::AnimationClip* clip) {
    // The target is a field of this view, so it is written only while the view is alive. The done
    // flag is raised in either case, otherwise a waiting caller would never get past the loop.
    if (self && clip) *into = clip->clip;
    *done = true;
  });
  while (wait && !*done) co_yield engine::NextFrame{};
}

// Loads the templates one after another, so the time taken is the sum of the waits. The move
// effect comes last because it has early exits of its own, and an exit there must not cost the
// unit its other effects.
engine::Steps Character3dInGameBaseView::InitializeEffect() {
  using Key = Character3dEffectKey;
  const auto key = [](const Key& k) { return Character3dEffectNameTable::GetEffectAssetKey(k); };
  const auto& charge = Character3dEffectConst::CharacterChargeId;
  {
    engine::Steps step =
        LoadEffectTemplate(key(Key(charge.Id, charge.Variation, Key::EffectType::Other)), gameObject(), &_chargeEffect);
    co_yield step;
  }
  {
    // This clip is waited for, whereas the heal and MP clips run as coroutines of their own. Those
    // two may still be null when InitializeEffect ends, and PlayFootEffect accepts a null clip for
    // that reason.
    engine::Steps step = LoadClip(ResourcePathUtility::GetStunEffectAnimPath(), &_stunClip, true);
    co_yield step;
  }
  StartCoroutine(LoadClip(ResourcePathUtility::GetHealEffectAnimPath(), &_healAnimClip, false));
  {
    engine::Steps step = LoadEffectTemplate(key(EffectResourcePathTable::HealSmallEffect()), gameObject(), &_healSmallEffect);
    co_yield step;
  }
  {
    engine::Steps step = LoadEffectTemplate(key(EffectResourcePathTable::HealMiddleEffect()), gameObject(), &_healMiddleEffect);
    co_yield step;
  }
  StartCoroutine(LoadClip(ResourcePathUtility::GetMpRecoverEffectAnimPath(), &_mpRecoverAnimClip, false));
  {
    engine::Steps step = LoadEffectTemplate(key(EffectResourcePathTable::MpRecoverEffect()), gameObject(), &_mpRecoverEffect);
    co_yield step;
  }
  // The move effect of the unit's move motion, unless the stage turns it off or names another.
  Character3dMotionBaseController* motion = MotionController();
  if (!motion) co_return;
  const MotionEnum move = Character3dUtility::ConvertMotionCategoryToMotionEnum(MotionCategory::Move, motion->ClipDic);
  const auto& table = EffectResourcePathTable::MotionEffectDic();
  auto it = table.find(move);
  // A move motion without a table entry has no effect, and the stage setting is not consulted. An
  // override therefore replaces an existing entry but cannot add an effect to a motion that lacks
  // one.
  if (it == table.end()) co_return;
  std::string effect = key(it->second);
  if (MotionEffectSetting && MotionEffectSetting->Enabled()) {
    // Disabling wins over overriding: a motion that is both disabled and overridden ends here with
    // _moveEffect left null.
    if (MotionEffectSetting->IsDisabled(move)) co_return;
    if (auto other = MotionEffectSetting->OverrideEffect(move))
      effect = key(Key(other->Id, other->Variation, Key::EffectType::Other));
  }
  {
    engine::Steps step = LoadEffectTemplate(effect, gameObject(), &_moveEffect);
    co_yield step;
  }
}

// A null template gives a null result, which lets a unit whose effect is not on the server go
// through the same play paths without showing anything.
engine::GameObject* Character3dInGameBaseView::Instantiate(engine::GameObject* effectTemplate, engine::Transform* parent) {
  if (!effectTemplate) return nullptr;
  return engine::Instantiate(effectTemplate, parent, false);
}

void Character3dInGameBaseView::StartChargeDirection() {
  // The motion starts now while the effect and its sound follow kChargeEffectDelay seconds later,
  // in a coroutine of the view, so the caller is not held up.
  if (Character3dMotionBaseController* c = MotionController()) c->CrossFade(MotionEnum::Charge, 0.3f, false);
  engine::Ref<Character3dInGameBaseView> self = this;
  // The view is passed as a parameter and not captured. A coroutine copies its parameters into its
  // own frame, while the captures of a lambda live in the lambda object, which is gone once this
  // statement ends.
  StartCoroutine([](engine::Ref<Character3dInGameBaseView> view) -> engine::Steps {
    co_yield engine::WaitForSeconds{kChargeEffectDelay};
    // The unit may have been destroyed during the wait, so the reference is resolved again before
    // use.
    Character3dInGameBaseView* v = view.get();
    if (!v) co_return;
    engine::GameObject* root = v->RootCharacterObject.get();
    // If the charge template is missing, nothing is shown but the charge sound is still played.
    PlayEffectOn(v->Instantiate(v->_chargeEffect.get(), root ? root->transform() : v->transform()));
    PlaySeInGame(SeDefine::InGame::Charge);
  }(self));
}

void Character3dInGameBaseView::PlayMoveEffect(const engine::Vector3& destination) {
  engine::GameObject* made = Instantiate(_moveEffect.get(), transform());
  if (!made) return;
  // The copy is moved to the model root before it is turned, because LookAt works out the
  // direction from the object's current position. Turning first would aim it from the wrong point.
  if (engine::GameObject* root = RootCharacterObject.get()) made->transform()->SetPosition(root->transform()->position());
  made->transform()->LookAt(destination);
  PlayEffectOn(made);
}

void Character3dInGameBaseView::PlayFootEffect(engine::GameObject* effectTemplate,
                                               const std::shared_ptr<engine::AnimationClip>& clip) {
  // A model without parts, or without a foot, gets the effect on the unit's own transform.
  engine::GameObject* foot = Parts ? Parts->Foot.get() : nullptr;
  engine::GameObject* made = Instantiate(effectTemplate, foot ? foot->transform() : transform());
  // The clip is put on before the effect is started, and a clip that has not arrived yet leaves
  // the effect with the animation it came with.
  if (made && clip) EffectAnimationUtility::SetAnimation(made, clip);
  PlayEffectOn(made);
}

// Decides which of two slots an abnormal effect lives in. These three types go to
// _staticAbnormalTypeEffect, which AbnormalType::None clears; the other types use
// _abnormalTypeEffect, which None leaves alone.
bool Character3dInGameBaseView::IsStaticAbnormal(AbnormalType type) {
  return type == AbnormalType::Sleep || type == AbnormalType::Paralyze || type == AbnormalType::Stun;
}

// Shows one abnormal state. Petrify and None are handled on the spot; other types may play a
// motion and then load an effect whose answer replaces the one in the same slot. The
// isDefenseState argument matters only for None.
void Character3dInGameBaseView::PlayAbnormalDirection(AbnormalType type, bool isTurnEndDirection, bool isDefenseState) {
  if (type == AbnormalType::Petrify) {
    SetPetrifyEffect();
    return;
  }
  Character3dMotionBaseController* motion = MotionController();
  // Petrify leaves the motion paused, so the pause is lifted before a motion is faded in below.
  if (motion) motion->SetPause(false);
  if (type == AbnormalType::None) {
    // The return to Idle happens only if a static effect is being shown and the unit is not
    // guarding, so a guard pose is not broken. The test reads _staticAbnormalTypeEffect and has to
    // come before the reset, which sets it to null.
    if (motion && motion->CurrentMotionNameEnum != MotionEnum::Idle && !isDefenseState && _staticAbnormalTypeEffect)
      motion->CrossFade(MotionEnum::Idle, 0.3f, false);
    ResetStaticAbnormalDirection();
    return;
  }
  // Outside the turn end the type's motion is played, and types missing from the shown list stop
  // after it. At the turn end both steps are skipped and the effect is looked up directly.
  if (!isTurnEndDirection) {
    const auto& motions = EffectResourcePathTable::InBattleDirectionAbnormalMotionDic();
    if (auto it = motions.find(type); it != motions.end() && motion) motion->CrossFade(it->second, 0.3f, false);
    const auto& shown = EffectResourcePathTable::InBattleDirectionAbnormalEffectTypeList();
    if (std::find(shown.begin(), shown.end(), type) == shown.end()) return;
  }
  const auto& effects = EffectResourcePathTable::AbnormalTypeEffectDic();
  auto it = effects.find(type);
  if (it == effects.end()) return;
  const auto& names = Character3dEffectNameTable::EffectNameDic();
  auto name = names.find(it->second.Type);
  if (name == names.end()) return;
  const std::string format = name->second;
  // Stored before the load begins, since an answer given within the call already compares itself
  // with this name. For example, if a second load with another name starts before the first
  // answers, the first answer finds a mismatch and is dropped, and the second fills its slot.
  _lastLoadStartEffectName = format;
  const std::string key = Character3dEffectConst::Format(format.c_str(), it->second.Id, it->second.Variation);
  engine::Ref<Character3dInGameBaseView> self = this;
  ResourceLoadUtility::LoadPrefabAsset(key, gameObject(), [self, format, type](engine::GameObject* t) {
    Character3dInGameBaseView* v = self.get();
    // A later load (or an earlier completion) has taken over: this answer is stale.
    if (!v || v->_lastLoadStartEffectName != format) return;
    // A reference to the field itself, so the clearing and the assignment below act on whichever
    // slot the type belongs to and leave the effect in the other slot alone.
    engine::Ref<engine::GameObject>& slot = IsStaticAbnormal(type) ? v->_staticAbnormalTypeEffect : v->_abnormalTypeEffect;
    if (engine::GameObject* old = slot.get()) engine::Object::Destroy(old);
    slot = nullptr;
    // Frozen is attached at the foot and the other types at the head. A missing part falls through
    // to the unit's own transform and layer.
    engine::GameObject* anchor =
        v->Parts ? (type == AbnormalType::Frozen ? v->Parts->Foot.get() : v->Parts->Head.get()) : nullptr;
    if (engine::GameObject* made = v->Instantiate(t, anchor ? anchor->transform() : v->transform())) {
      engine::SetLayerRecursively(made, anchor ? anchor->layer() : v->gameObject()->layer());
      slot = made;
      PlayEffectOn(made);
      if (type == AbnormalType::Stun && v->_stunClip) EffectAnimationUtility::SetAnimation(made, v->_stunClip);
    }
    // With the name cleared, a second answer under the same name no longer matches and is ignored.
    // This also happens when no effect could be made.
    v->_lastLoadStartEffectName.clear();
  });
}

// Destroys the object and drops the reference together, so a repeated call finds null and has
// nothing to destroy. PetrifyEffect's set and release both rely on that.
void Character3dInGameBaseView::ResetAbnormalDirection() {
  if (engine::GameObject* e = _abnormalTypeEffect.get()) engine::Object::Destroy(e);
  _abnormalTypeEffect = nullptr;
}

void Character3dInGameBaseView::ResetStaticAbnormalDirection() {
  if (engine::GameObject* e = _staticAbnormalTypeEffect.get()) engine::Object::Destroy(e);
  _staticAbnormalTypeEffect = nullptr;
}

void Character3dInGameBaseView::SetPetrifyEffect() {
  ResetAbnormalDirection();
  ResetStaticAbnormalDirection();
  if (Character3dMotionBaseController* motion = MotionController()) motion->SetPause(true);
  if (Character3dShaderControllerPresenter* shader = ShaderControllerPresenter.get()) {
    // The parameters are written before IsNotChange is raised, and ReleasePetrifyEffect lowers it
    // before writing its own. Keep both orders, so that neither write happens while the flag is
    // set.
    shader->PetrifySharderParam();
    shader->IsNotChange = true;
  }
  _isPetrified = true;
}

// The counterpart of SetPetrifyEffect. It may also run on a unit that is not petrified, as
// StopAllDirection does; then it still removes the effects, resumes the motion and resets the
// shader parameters.
void Character3dInGameBaseView::ReleasePetrifyEffect() {
  ResetAbnormalDirection();
  ResetStaticAbnormalDirection();
  if (Character3dMotionBaseController* motion = MotionController()) motion->SetPause(false);
  if (Character3dShaderControllerPresenter* shader = ShaderControllerPresenter.get()) {
    shader->IsNotChange = false;
    shader->InitSharderParam();
  }
  _isPetrified = false;
}

void Character3dInGameBaseView::StopAllDirection() {
  // Releasing comes first because it lifts the motion pause, so the fade to Idle at the end starts
  // on a motion that is running.
  ReleasePetrifyEffect();
  ResetAbnormalDirection();
  ResetStaticAbnormalDirection();
  if (Character3dMotionBaseController* motion = MotionController()) motion->CrossFade(MotionEnum::Idle, 0.3f, false);
}

void Character3dInGameBaseView::OnChangeEnableCharacter(bool enabled) {
  for (engine::GameObject* e : {_abnormalTypeEffect.get(), _staticAbnormalTypeEffect.get()}) {
    if (!e) continue;
    e->SetActive(enabled);
    // Effects that become visible again are started anew, so they do not depend on the state they
    // had when hidden.
    if (enabled) PlayEffectOn(e);
  }
}

void Character3dInGameBaseView::CreateCircleShadow(engine::GameObject* modelObject, int32_t modelSize) {
  // The circle shadow is made only under the EnergySaving quality. On other settings
  // _circleShadowObject stays null and FadeCircleShadow does nothing.
  if (DeviceQuality() != static_cast<int32_t>(Quality::EnergySaving)) return;
  if (_circleShadowObject || _isCircleShadowLoading || !modelObject) return;
  // Covers the time between the request and the answer, when _circleShadowObject is still null.
  // Without it a second call in that span would create a second shadow. It is raised before the
  // coroutine starts, because the callback lowers it.
  _isCircleShadowLoading = true;
  engine::Ref<Character3dInGameBaseView> self = this;
  StartCoroutine(Character3dUtility::CreateCircleShadowEnumerator(
      modelObject, static_cast<ModelSize>(modelSize), [self](engine::MeshRenderer* shadow) {
        Character3dInGameBaseView* v = self.get();
        if (!v) return;
        v->_isCircleShadowLoading = false;
        // A failed creation leaves the reference null with the loading flag down, so a later call
        // may try again.
        v->_circleShadowObject = shadow ? shadow->gameObject() : nullptr;
      }));
}

void Character3dInGameBaseView::FadeCircleShadow(float alpha, float duration) {
  if (engine::GameObject* shadow = _circleShadowObject.get()) Character3dUtility::FadeCircleShadow(shadow, alpha, duration);
}

void Character3dInGameBaseView::SetMeshAllEnabled(bool enabled) {
  Character3dBaseView::SetMeshAllEnabled(enabled);
  // The shadow is faded separately from the base's meshes, with duration 0, so it changes together
  // with the model and does not linger under a hidden one.
  FadeCircleShadow(enabled ? Character3dUtility::CircleShadowDefaultAlpha() : 0.0f, 0.0f);
}

void Character3dInGameBaseView::OnDestroy() {
  Character3dBaseView::OnDestroy();
  _circleShadowObject = nullptr;
}

void EnemyCharacter3dInGameView::OnStart() {
  Character3dInGameBaseView::OnStart();
  engine::Ref<EnemyCharacter3dInGameView> self = this;
  // The templates are requested when the enemy starts and kept by the integer value of their
  // rarity, the same number CreateItemDropEffect receives as treasureBox. A rarity that is not on
  // the server has no entry.
  for (RarityColor rarity : {RarityColor::Silver, RarityColor::Gold, RarityColor::Rainbow}) {
    const std::string key = ResourcePathUtility::GetDropItemTemplateName(rarity, false);
    if (!OnServer(key)) continue;
    ResourceLoadUtility::LoadTemplateAsset(key, gameObject(), [self, rarity](engine::GameObject* t) {
      if (auto* v = self.get(); v && t) v->_dropItemTemplateChaceDic[static_cast<int32_t>(rarity)] = t;
    });
  }
}

void EnemyCharacter3dInGameView::OnDestroy() {
  Character3dInGameBaseView::OnDestroy();
  _dropItemTemplateChaceDic.clear();
}

engine::Steps EnemyCharacter3dInGameView::WaitingAnimationEnd(float seconds, std::function<void()> onEnd) {
  co_yield engine::WaitForSeconds{seconds};
  ActionExtensions::SafeCall(onEnd);
}

void EnemyCharacter3dInGameView::CreateItemDropEffect(int32_t treasureBox, std::function<void()> onEnd) {
  engine::GameObject* at = Root3dObject();
  // The drop appears at the body if the model has one, otherwise at the 3D root, and at the unit's
  // own transform if there is neither.
  if (Parts && Parts->Body) at = Parts->Body.get();
  const engine::Vector3 position = at ? at->transform()->position() : transform()->position();
  auto it = _dropItemTemplateChaceDic.find(treasureBox);
  engine::GameObject* tmpl = it == _dropItemTemplateChaceDic.end() ? nullptr : it->second.get();
  if (!tmpl) {
    DebugLog::LogError("EnemyCharacter3dInGameView.CreateItemDropEffect: no drop item template for treasure box " +
                       std::to_string(treasureBox));
    // The callback has to run on this path too, because ItemDropEffectEnumerator hands it over and
    // then waits. Returning without it would leave the death sequence without its answer.
    ActionExtensions::SafeCall(onEnd);
    return;
  }
  // Made without a parent, so the effect stays at the position read above and does not follow or
  // vanish with the unit's hierarchy.
  engine::GameObject* made = engine::Instantiate(tmpl, nullptr, false);
  made->transform()->SetPositionAndRotation(position, engine::Quaternion::identity());
  made->AddComponent<Zel::Common::DestroyEffect>();
  // The end is reported after kDropEffectSeconds, a fixed time that does not depend on how long
  // the effect itself lasts.
  StartCoroutine(WaitingAnimationEnd(kDropEffectSeconds, std::move(onEnd)));
}

// ---- the presenter -------------------------------------------------------------------------------

std::shared_ptr<ICharacter3dInGameBasePresenter> Character3dInGameBasePresenter::Handle() {
  // Owns nothing: the scene owns the unit; the handle goes with the unit, so weak holders see it
  // expire.
  if (!_handle)
    _handle = std::shared_ptr<ICharacter3dInGameBasePresenter>(static_cast<ICharacter3dInGameBasePresenter*>(this),
                                                               [](ICharacter3dInGameBasePresenter*) {});
  // Later calls return the stored handle, so its holders share one reference count.
  return _handle;
}

void Character3dInGameBasePresenter::OnDestroy() {
  Character3dBasePresenter::OnDestroy();
  // Drops the unit's own share. Weak pointers expire at this point only if nobody holds a strong
  // copy, so holders should lock the handle briefly and not store the result.
  _handle.reset();
}

void Character3dInGameBasePresenter::Initialize(const IUnitMotionEffectSetting* motionEffectSetting) {
  // Units built by MakeUnit already have their view set; the lookup serves units put together in
  // another way.
  if (!_view) _view = gameObject()->GetComponent<Character3dBaseView>();
  // InitializeEffect reads this setting when it chooses the move effect, so it is placed on the
  // view before the base initialisation goes on.
  if (Character3dInGameBaseView* v = InGameView()) v->MotionEffectSetting = motionEffectSetting;
  Character3dBasePresenter::Initialize();
}

engine::Steps Character3dInGameBasePresenter::OnEndLoad3dModelEnumerator() {
  // The revive and frozen-damage shader clips, when the server has them.
  Character3dInGameDirectionState* state = DirectionState();
  if (!state) co_return;
  // Without a character model the revive clip for death type 0 is used.
  const int32_t deathType = state->CharacterModel() ? state->CharacterModel()->DeathType() : 0;
  const std::string revive = ResourcePathUtility::GetReviveShaderParamClipPath(deathType);
  const std::string frozen =
      ResourcePathUtility::GetAbnormalDamageShaderParamClipPath(static_cast<int32_t>(AbnormalType::Frozen));
  // Counts the loads still unanswered, which lets both run at the same time under one wait. With
  // both clips on the server it goes to 2 and the steps end when it is back at 0; with neither it
  // stays 0 and no frame passes.
  auto pending = std::make_shared<int>(0);
  const auto load = [&](const std::string& path, std::shared_ptr<engine::AnimationClip> Character3dInGameDirectionState::*into) {
    if (!OnServer(path)) return;
    // Counted before the load is started, so that an answer given within the call brings the count
    // back to its former value and not below it.
    ++*pending;
    engine::Ref<Character3dInGameBasePresenter> self = this;
    ResourceLoadUtility::LoadAnimationClip(path, gameObject(), [pending, self, into](Zel::ResourceControl::AnimationClip* clip) {
      if (auto* p = self.get())
        if (clip && p->DirectionState()) p->DirectionState()->*into = clip->clip;
      // Lowered even if the clip is null or the unit is gone, since the wait depends on each
      // started load being answered.
      --*pending;
    });
  };
  load(revive, &Character3dInGameDirectionState::ReviveDirectionShaderAnimClip);
  load(frozen, &Character3dInGameDirectionState::FrozenDamageDirectionShaderAnimClip);
  while (*pending > 0) co_yield engine::NextFrame{};
}

// Ties the presenter to its battle data, in both directions: the unit receives the handle, and the
// presenter keeps the unit. A null unit just clears the stored data and leaves the marker, the
// name and the effects as they are.
void Character3dInGameBasePresenter::BindBattleDataModel(const UnitPtr& unit) {
  _battleData = unit;
  if (!unit) return;
  unit->SetCharacter3dInGame(Handle());
  if (engine::GameObject* root = RootCharacterObject()) root->SetName(unit->UnitName());
  // The command wait casts taps on the unit's collider and reads the unit from this marker.
  auto* marker = gameObject()->GetComponent<InGameUnitObject>();
  // An existing marker is reused, so binding another unit updates it and does not leave two
  // markers with different units on one object.
  if (!marker) marker = gameObject()->AddComponent<InGameUnitObject>();
  marker->Unit = unit;
  marker->IsPlayer = unit->GetUnitSide() == UnitSide::Player;
  if (_view) _view->AttachCollider();
  // The barrier and provocation effects are children of the unit.
  if (Furniture && !BarrierEffectPresenter) BarrierEffectPresenter = Furniture->CreateBarrierEffect(transform(), Owner());
  // Like the barrier effect above, this is created once: a second binding finds the presenter set
  // and keeps it.
  if (Furniture && !ProvocationEffectPresenter)
    ProvocationEffectPresenter = Furniture->CreateProvocationEffect(transform(), Owner());
}

// Picks the first position available: the part, then the 3D model's transform, then the unit's
// own. Callers may therefore pass null for a part the model lacks.
engine::Vector3 Character3dInGameBasePresenter::PartPosition(engine::GameObject* part) const {
  if (part) return part->transform()->position();
  if (engine::Transform* t = transform3d()) return t->position();
  return transform()->position();
}

void Character3dInGameBasePresenter::MakeGauge(engine::Transform* parent, bool worldRaidBoss) {
  if (!Furniture || !parent) return;
  // The result is stored even when it is null, and the callers test HpSpGaugePresenter afterwards
  // to learn whether a gauge was made.
  HpSpGaugePresenter = Furniture->CreateHpSpGauge(parent, Owner(), worldRaidBoss);
  if (!HpSpGaugePresenter) return;
  // Without bound data the gauge exists but has received no values, so BindBattleDataModel belongs
  // before the gauge's creation.
  if (!_battleData) return;
  const BaseUnitBattleDataModel& u = *_battleData;
  HpSpGaugePresenter->Initialize(InGameHpSpGaugeModel(u.Role(), static_cast<int32_t>(u.GetUnitType()), u.CurrentHp(), u.HpLimit(),
                                                      u.CurrentSp(), u.CurrentLevelSpLimit(), u.CurrentMp()));
}

void Character3dInGameBasePresenter::CreateHpSpGauge(engine::Transform* /*rootCanvas*/) {
  MakeGauge(TrackingTransform(), false);
  if (!HpSpGaugePresenter) return;
  Character3dParts* parts = Parts();
  if (UiTrackingObject)
    UiTrackingObject->RegisterObject(HpSpGaugePresenter->Object(), PartPosition(parts ? parts->UiGauge.get() : nullptr));
  // A fade of length 0 takes the new gauge out of view at once; it is to be shown later by the
  // directions.
  StartCoroutine(HpSpGaugePresenter->FadeOutEnumerator(0));
}

// Expects Furniture, the gauge and the gauge's object to be present and does not test them. Both
// callers check them first, and a new caller has to do the same.
void Character3dInGameBasePresenter::MakeIconGroup(int32_t rows, float iconSize, float cellWidth) {
  UnitStatusIconGroupPresenter = Furniture->CreateStatusIconGroup(HpSpGaugePresenter->Object()->transform(), Owner());
  if (!UnitStatusIconGroupPresenter) return;
  UnitStatusIconGroupPresenter->Initialize(rows, 1, 1.0f);
  UnitStatusIconGroupPresenter->SetIconSize(iconSize, false);
  UnitStatusIconGroupPresenter->SetCellWidth(cellWidth);
  StartCoroutine(UnitStatusIconGroupPresenter->FadeOutEnumerator(0));
}

void Character3dInGameBasePresenter::CreateUnitStatusIconGroup() {
  // The icons are placed under the gauge's object, so the gauge has to be created earlier. Calling
  // in the other order logs an error and creates nothing.
  if (!HpSpGaugePresenter || !HpSpGaugePresenter->Object()) {
    DebugLog::LogError(kNoGaugeForIcons);
    return;
  }
  if (Furniture) MakeIconGroup(3, 40, 56);
}

engine::Steps Character3dInGameBasePresenter::CreateTargetCursorEnumerator(bool isPlayer, float offsetY) {
  engine::GameObject* root = RootCharacterObject();
  if (!Furniture || !root) co_return;
  TargetCursorPresenter = Furniture->CreateTargetCursor(root->transform(), Owner());
  if (!TargetCursorPresenter) co_return;
  // A local share keeps the cursor alive across the yield below, even if the field is reset or
  // replaced in the meantime.
  std::shared_ptr<IInGameTargetCursor> cursor = TargetCursorPresenter;
  {
    engine::Steps step = cursor->InitializeEnumerator(isPlayer);
    co_yield step;
  }
  engine::GameObject* object = cursor->Object();
  if (!object) co_return;
  engine::Vector3 p = object->transform()->localPosition();
  // The offset is added to the height the cursor already has, plus a small lift. With a local
  // height of 0 and offsetY of 0.5 the cursor ends at 0.501.
  p.y += offsetY + 0.001f;
  object->transform()->SetLocalPosition(p);
  engine::SetLayerRecursively(object, kTargetCursorLayer);
}

void Character3dInGameBasePresenter::CreateUnitTextEffect(int32_t baseSortingOrder) {
  // Needs the tracking object, so CreateUiTrackingObject has to run first; otherwise the unit is
  // left without effect texts.
  if (!Furniture || !UiTrackingObject) return;
  UnitEffectTextPresenter = Furniture->CreateUnitEffectText(TrackingTransform(), Owner());
  if (!UnitEffectTextPresenter) return;
  UnitEffectTextPresenter->Initialize(baseSortingOrder);
  Character3dParts* parts = Parts();
  UiTrackingObject->RegisterObject(UnitEffectTextPresenter->Object(), PartPosition(parts ? parts->Head.get() : nullptr));
}

void Character3dInGameBasePresenter::CreateEnemyUnitTextEffect(int32_t index, int32_t baseSortingOrder) {
  if (!Furniture || !UiTrackingObject) return;
  UnitEffectTextPresenter = Furniture->CreateUnitEffectText(TrackingTransform(), Owner());
  if (!UnitEffectTextPresenter) return;
  UnitEffectTextPresenter->Initialize(baseSortingOrder);
  Character3dParts* parts = Parts();
  // Enemy texts are measured from the foot and raised by an amount chosen by the enemy's index,
  // whereas CreateUnitTextEffect uses the head.
  engine::Vector3 offset = PartPosition(parts ? parts->Foot.get() : nullptr);
  offset.y += BattleLimitConstants::GetEnemyDamageTextOffsetY(index);
  UiTrackingObject->RegisterObject(UnitEffectTextPresenter->Object(), offset);
}

void Character3dInGameBasePresenter::CreateCircleShadow(engine::GameObject* modelObject) {
  // The shadow's size comes from the battle data, so a unit has to be bound before this call.
  if (!_battleData) {
    DebugLog::LogError(kNoBattleData);
    return;
  }
  if (Character3dInGameBaseView* v = InGameView()) v->CreateCircleShadow(modelObject, _battleData->ModelSize());
}

// ---- motions -------------------------------------------------------------------------------------

MotionEnum Character3dInGameBasePresenter::CurrentMotionNameEnum() const {
  Character3dMotionBaseController* c = MotionController();
  // A unit whose motion controller does not exist yet reports Idle, so PlayMotion takes the plain
  // path for it.
  return c ? c->CurrentMotionNameEnum : MotionEnum::Idle;
}

// Starts a motion and stores what to do at its end. For example, asking for Idle in DefenseLoop
// plays DefenseEnd instead; when that ends, OnEndAnimation runs the stored listener, which asks
// for Idle again. The current motion is then no longer DefenseLoop, so Idle is played and the
// caller's callback is stored.
void Character3dInGameBasePresenter::PlayMotion(MotionEnum motion, bool isTransition, std::function<void()> callback) {
  if (motion == MotionEnum::Idle && CurrentMotionNameEnum() == MotionEnum::DefenseLoop) {
    // The guard is lowered first; its end repeats the call asked for.
    engine::Ref<Character3dInGameBasePresenter> self = this;
    // Copies the caller's callback and transition choice before both variables are overwritten
    // below, so the repeated call uses the values first asked for.
    auto again = [self, isTransition, callback] {
      if (auto* p = self.get()) p->PlayMotion(MotionEnum::Idle, isTransition, callback);
    };
    motion = MotionEnum::DefenseEnd;
    isTransition = true;
    callback = again;
  }
  if (Character3dMotionBaseController* c = MotionController()) {
    if (isTransition)
      c->CrossFade(motion, kMotionTransitionSeconds, false);
    else
      c->Play(motion, false);
  }
  Character3dInGameDirectionState* state = DirectionState();
  // During a timeline or an overdrive the motion is still started above, but the face stays and
  // the callback is not stored. Callers must not wait for the callback in those states.
  if (IsTimelinePlaying() || (state && state->IsOveriveDirection)) return;
  if (_model) ChangeFace(_model->GetMasterMotionModel().GetFaceId(motion));
  // Replaces the listener of the previous motion, which will then not be called. A null callback
  // clears it.
  OnEndMotionStateListener = std::move(callback);
}

engine::Steps Character3dInGameBasePresenter::PlayMotionEnumerator(MotionEnum motion, bool isTransition,
                                                                   std::function<void()> callback) {
  PlayMotion(motion, isTransition, std::move(callback));
  // Lets one frame pass and does not wait for the motion's end; that is reported through the
  // callback.
  co_yield engine::NextFrame{};
}

// Runs when a motion reaches its end and decides in a fixed order: an end pause freezes the unit,
// loops and timelines are left alone, and other motions get a follow-up before the listener runs.
void Character3dInGameBasePresenter::OnEndAnimation(MotionEnum motion, bool isLoopMotion, bool /*isReverse*/) {
  Character3dMotionBaseController* c = MotionController();
  if (IsEndMotionPause()) {
    PauseMotion(true);
    return;
  }
  if (isLoopMotion || IsTimelinePlaying()) return;
  if (c) {
    // DefenseStart leads into the guard loop and other motions fade back to Idle. Idle and
    // DefenseEnd get no follow-up here; after DefenseEnd, the listener stored by PlayMotion asks
    // for Idle.
    if (motion == MotionEnum::DefenseStart)
      c->Play(MotionEnum::DefenseLoop, false);
    else if (motion != MotionEnum::Idle && motion != MotionEnum::DefenseEnd)
      c->CrossFade(MotionEnum::Idle, kMotionTransitionSeconds, false);
  }
  // The listener runs after the follow-up has been started, so a motion that it starts itself
  // takes the follow-up's place.
  if (!IsTimelinePlaying()) ActionExtensions::SafeCall(OnEndMotionStateListener);
}

void Character3dInGameBasePresenter::StartGuardDirection() {
  // The flag is set even if the guard motion is already playing. The test below keeps a repeated
  // call from starting the guard over and from clearing the stored listener.
  if (Character3dInGameDirectionState* state = DirectionState()) state->IsDefenseState = true;
  const MotionEnum current = CurrentMotionNameEnum();
  if (current != MotionEnum::DefenseStart && current != MotionEnum::DefenseLoop)
    PlayMotion(MotionEnum::DefenseStart, true, nullptr);
}

void Character3dInGameBasePresenter::StartChargeDirection() {
  if (Character3dInGameBaseView* v = InGameView()) v->StartChargeDirection();
}

void Character3dInGameBasePresenter::PlayMoveEffect(const engine::Vector3& destination) {
  if (Character3dInGameBaseView* v = InGameView()) v->PlayMoveEffect(destination);
}

void Character3dInGameBasePresenter::EndTimelineMotionInitialize(TimelineMotion motion) {
  // After Win the base's step is left out, so this timeline's end is not followed by the
  // initialisation other timelines get.
  if (motion == TimelineMotion::Win) return;
  Character3dBasePresenter::EndTimelineMotionInitialize(motion);
}

// ---- sounds --------------------------------------------------------------------------------------

VoiceDefine::TypePrefix Character3dInGameBasePresenter::DamagedVoiceOf(bool isCritical, bool isThisAttackDeath) {
  // Death takes precedence over a critical hit: a blow that is both gives Ingame_Death.
  if (isThisAttackDeath) return VoiceDefine::TypePrefix::Ingame_Death;
  return isCritical ? VoiceDefine::TypePrefix::Ingame_Damage_02 : VoiceDefine::TypePrefix::Ingame_Damage_01;
}

std::optional<SeDefine::InGame> Character3dInGameBasePresenter::AbnormalSeOf(AbnormalType type) {
  using Se = SeDefine::InGame;
  switch (type) {
    case AbnormalType::Poison: return Se::Poison;
    case AbnormalType::Sealed: return Se::Sealed;
    case AbnormalType::Sleep: return Se::Sleep;
    case AbnormalType::Paralyze: return Se::Paralyze;
    case AbnormalType::Petrify: return Se::Petrify;
    case AbnormalType::Bleeding: return Se::Bleeding;
    case AbnormalType::Burn: return Se::Burn;
    case AbnormalType::Frozen: return Se::Frozen;
    case AbnormalType::Curse: return Se::Curse;
    case AbnormalType::Stun: return Se::Stun;
    // Types without a sound give an empty result, and PlayAbnormalSE then stays silent.
    default: return std::nullopt;
  }
}

namespace {
// Gives null for enemies as well as for an unbound unit, since a dynamic cast of either yields
// null. The three getters below turn that into their fallback values.
std::shared_ptr<UnitModel> InGamePlayerUnitOf(const UnitPtr& data) {
  auto player = std::dynamic_pointer_cast<PlayerBattleDataModel>(data);
  return player ? player->Unit() : nullptr;
}
}  // namespace

int32_t Character3dInGameBasePresenter::BattleCharacterId() const {
  auto unit = InGamePlayerUnitOf(_battleData);
  // The player's unit decides first, then the loaded model, and 0 stands for neither.
  return unit ? unit->CharacterId : (_model ? _model->CharacterId : 0);
}
int32_t Character3dInGameBasePresenter::VoiceType() const {
  auto unit = InGamePlayerUnitOf(_battleData);
  return unit ? unit->VoiceType : 0;
}
int32_t Character3dInGameBasePresenter::WeaponGenreId() const {
  auto unit = InGamePlayerUnitOf(_battleData);
  return unit ? unit->WeaponGenreId : 0;
}

void Character3dInGameBasePresenter::PlayDamagedVoice(bool isCritical, bool isThisAttackDeath) {
  if (!LudraSoundManager::Exist() || !_battleData) return;
  LudraSoundManager::Instance()->PlayVoiceType(DamagedVoiceOf(isCritical, isThisAttackDeath), BattleCharacterId(), VoiceType());
}

void Character3dInGameBasePresenter::PlayAbnormalSE(AbnormalType type) {
  if (auto se = AbnormalSeOf(type)) PlaySeInGame(*se);
}

// ---- display -------------------------------------------------------------------------------------

void Character3dInGameBasePresenter::OnDisplay3dModel(bool isInDisplay) {
  IsDisplayIn3dModel = isInDisplay;
  Character3dInGameDirectionState* state = DirectionState();
  // In an overdrive the tracked UI's fade and the stamps are left as they are, although
  // IsDisplayIn3dModel has already been updated above.
  if (state && state->IsOveriveDirection) {
    // Only the pop-up layer follows the display region during an overdrive.
    if (UnitEffectTextPresenter) UnitEffectTextPresenter->SetCanvasIgnoreParentGroups(isInDisplay);
    return;
  }
  // The tracked UI needs both conditions: a direction in progress and the model's display region
  // being on. If either is missing, or there is no state, false is passed.
  FadeUiTrackingObject(state && state->IsPlayDirection && isInDisplay);
  // Groups whose objects have been destroyed are removed first, because the loop below uses the
  // references without testing them.
  std::erase_if(_stampGroups, [](const engine::Ref<engine::CanvasGroup>& g) { return !g; });
  for (const auto& g : _stampGroups) g->SetIgnoreParentGroups(isInDisplay);
}

void Character3dInGameBasePresenter::RegisterStampGroup(engine::CanvasGroup* group) {
  if (group) _stampGroups.emplace_back(group);
}

void Character3dInGameBasePresenter::OnChanged3dVisible(bool enabled) {
  Character3dInGameDirectionState* state = DirectionState();
  if (state && state->IsOveriveDirection) {
    // An overdrive keeps the model visible: true is passed whatever the argument says, and the
    // tracked UI's fade is not touched.
    if (_view) _view->SetVisibleIsTargetCameraEnabled(true);
    return;
  }
  FadeUiTrackingObject(state && state->IsPlayDirection && enabled);
}

// ---- the hit moment ------------------------------------------------------------------------------

Character3dInGameBasePresenter::HitListenerId Character3dInGameBasePresenter::AddJustHitGameCommandListener(
    std::function<void()> callback) {
  // Subscribers are identified by a running number, because std::function objects cannot be
  // compared with each other for removal.
  const HitListenerId id = _nextHitListenerId++;
  _justHitListeners.emplace_back(id, std::move(callback));
  return id;
}

void Character3dInGameBasePresenter::RemoveJustHitGameCommandListener(HitListenerId id) {
  // An id that has already run or was removed matches nothing, so a late removal has no effect.
  std::erase_if(_justHitListeners, [id](const auto& e) { return e.first == id; });
}

void Character3dInGameBasePresenter::OnJustHitGameCommandListener() {
  // The subscriptions of this moment run once and are dropped.
  auto current = std::move(_justHitListeners);
  _justHitListeners.clear();
  // Iterates over the moved list, so callbacks can subscribe without disturbing the loop. If A and
  // B are registered and A adds C, this hit runs A and B, and C waits for the next one. Removing B
  // from within A does not stop B in this round.
  for (auto& [id, callback] : current) ActionExtensions::SafeCall(callback);
}

std::string Character3dInGameBasePresenter::Describe() const {
  const auto flag = [](bool b) { return b ? "True" : "False"; };
  Character3dInGameDirectionState* state = DirectionState();
  std::string side = !_battleData ? "none" : _battleData->GetUnitSide() == UnitSide::Player ? "player" : "enemy";
  // Missing parts of the unit still give a full line: without battle data side and id read none,
  // and without a direction state the flags are False and abnormal is -1.
  return "InGameUnit(side=" + side + " index=" + std::to_string(OrderIndex) +
         " id=" + (_battleData ? _battleData->UniqueUnitId() : std::string("none")) +
         " motion=" + std::to_string(static_cast<int32_t>(CurrentMotionNameEnum())) +
         " defense=" + flag(state && state->IsDefenseState) + " play=" + flag(state && state->IsPlayDirection) +
         " overdrive=" + flag(state && state->IsOveriveDirection) +
         " abnormal=" + std::to_string(state ? state->LastAbnormalDirectionType : -1) + ")";
}

// ---- player --------------------------------------------------------------------------------------

void PlayerCharacter3dInGamePresenter::Initialize(const IUnitMotionEffectSetting* motionEffectSetting) {
  Character3dInGameBasePresenter::Initialize(motionEffectSetting);
  // Clears the binding, so BindBattleDataModel has to come after Initialize; the other order would
  // lose the unit.
  _battleData = nullptr;
}

void PlayerCharacter3dInGamePresenter::CreateHpSpGauge(engine::Transform* /*rootCanvas*/) {
  MakeGauge(TrackingTransform(), false);
  if (!HpSpGaugePresenter) return;
  // The player's gauge uses this fixed offset, where the base version takes the position of the
  // model's UiGauge part.
  if (UiTrackingObject) UiTrackingObject->RegisterObject(HpSpGaugePresenter->Object(), {0, -0.1f, 0});
  StartCoroutine(HpSpGaugePresenter->FadeOutEnumerator(0));
}

void PlayerCharacter3dInGamePresenter::CreateUnitStatusIconGroup() {
  Character3dInGameBasePresenter::CreateUnitStatusIconGroup();
  // The base call may have returned without a group, for instance when there is no gauge yet, so
  // the group is tested before it is moved.
  if (UnitStatusIconGroupPresenter && UnitStatusIconGroupPresenter->Object())
    UnitStatusIconGroupPresenter->Object()->transform()->SetLocalPosition({-95, 42, 0});
}

void PlayerCharacter3dInGamePresenter::CreateCommandTargetArrow() {
  if (!Furniture || !UiTrackingObject) return;
  CommandTargetArrowPresenter = Furniture->CreateCommandTargetArrow(TrackingTransform(), Owner());
  if (!CommandTargetArrowPresenter) return;
  CommandTargetArrowPresenter->Initialize();
  Character3dParts* parts = Parts();
  engine::Vector3 offset = PartPosition(parts ? parts->UiGauge.get() : nullptr);
  // Lifts the arrow 0.2 above the position that the gauge part gives.
  offset.y += 0.2f;
  UiTrackingObject->RegisterObject(CommandTargetArrowPresenter->Object(), offset);
}

// ---- enemy ---------------------------------------------------------------------------------------

void EnemyCharacter3dInGamePresenter::Initialize(const IUnitMotionEffectSetting* motionEffectSetting) {
  Character3dInGameBasePresenter::Initialize(motionEffectSetting);
  // As for the player, a unit bound before this call is dropped, so the binding comes afterwards.
  _battleData = nullptr;
}

void EnemyCharacter3dInGamePresenter::CreateUiTrackingObject(engine::RectTransform* parent, engine::Camera* targetCamera,
                                                             engine::Camera* uiCamera, engine::RectTransform* canvasRect) {
  Character3dInGameBasePresenter::CreateUiTrackingObject(parent, targetCamera, uiCamera, canvasRect);
  // Drawn beneath every other UI under the same parent.
  if (UiTrackingObject) UiTrackingObject->transform()->SetAsFirstSibling();
}

void EnemyCharacter3dInGamePresenter::CreateSkillCountGroup() {
  if (!Furniture || !UiTrackingObject) return;
  CountSkillUiGroupPresenter = Furniture->CreateCountSkillGroup(TrackingTransform(), Owner());
  if (!CountSkillUiGroupPresenter) return;
  auto enemy = BattleDataModel();
  // The number of counters is read here once. Without bound data the group is set up with 0
  // counters and size 0, so the enemy should be bound before this call.
  CountSkillUiGroupPresenter->Initialize(enemy ? static_cast<int32_t>(enemy->CountSkillGroup.CountDataList.size()) : 0,
                                         enemy ? enemy->ModelSize() : 0);
  Character3dParts* parts = Parts();
  UiTrackingObject->RegisterObject(CountSkillUiGroupPresenter->Object(), PartPosition(parts ? parts->UiGauge.get() : nullptr));
}

void EnemyCharacter3dInGamePresenter::CreateHpSpGauge(engine::Transform* rootCanvas) {
  // Ordinary enemies take the base path, which ignores rootCanvas; the world raid boss needs it as
  // the gauge's parent, and a null canvas gives it no gauge.
  if (!IsWorldRaidBoss) {
    Character3dInGameBasePresenter::CreateHpSpGauge(rootCanvas);
    return;
  }
  // The boss's gauge is fixed on the screen, first under the canvas, and follows no unit.
  MakeGauge(rootCanvas, true);
  if (!HpSpGaugePresenter || !HpSpGaugePresenter->Object()) return;
  HpSpGaugePresenter->Object()->transform()->SetAsFirstSibling();
  StartCoroutine(HpSpGaugePresenter->FadeOutEnumerator(0));
}

void EnemyCharacter3dInGamePresenter::CreateUnitStatusIconGroup() {
  if (!IsWorldRaidBoss) {
    Character3dInGameBasePresenter::CreateUnitStatusIconGroup();
    // Moves the group made by the base call; the base may have made none.
    if (UnitStatusIconGroupPresenter && UnitStatusIconGroupPresenter->Object())
      UnitStatusIconGroupPresenter->Object()->transform()->SetLocalPosition({-90, 40, 0});
    return;
  }
  if (!HpSpGaugePresenter || !HpSpGaugePresenter->Object()) {
    DebugLog::LogError(kNoGaugeForIcons);
    return;
  }
  // MakeIconGroup uses Furniture without a test, so it is checked here. The boss then passes 10,
  // 34 and 50 where other units get 3, 40 and 56.
  if (!Furniture) return;
  MakeIconGroup(10, 34, 50);
  if (!UnitStatusIconGroupPresenter || !UnitStatusIconGroupPresenter->Object()) return;
  UnitStatusIconGroupPresenter->Object()->transform()->SetLocalPosition({-224.6f, -26.42f, 0});
  UnitStatusIconGroupPresenter->SetSpacing(-3.41f, 0);
}

void EnemyCharacter3dInGamePresenter::DeadImmediate() {
  // The skill counters play their own ending as a separate coroutine, while the unit's immediate
  // death goes on without waiting for it.
  if (CountSkillUiGroupPresenter) StartCoroutine(CountSkillUiGroupPresenter->DeadEnumerator());
  Character3dInGameBasePresenter::DeadImmediate();
}

engine::Steps EnemyCharacter3dInGamePresenter::DeadAnimaitonEnumerator(bool isPlayDeadVoice) {
  // Runs beside the death animation and is not waited for, so these steps end when the base's
  // steps end.
  if (CountSkillUiGroupPresenter) StartCoroutine(CountSkillUiGroupPresenter->DeadEnumerator());
  {
    engine::Steps step = Character3dInGameBasePresenter::DeadAnimaitonEnumerator(isPlayDeadVoice);
    co_yield step;
  }
}

engine::Steps EnemyCharacter3dInGamePresenter::ItemDropEffectEnumerator() {
  auto* view = dynamic_cast<EnemyCharacter3dInGameView*>(_view.get());
  auto enemy = BattleDataModel();
  if (!view || !enemy || enemy->TreasureBox == 0) {
    // Marks the drop as finished for enemies that drop nothing, so code that looks at the flag is
    // not held up. A TreasureBox of 0 means there is no drop.
    _isItemDropDone = true;
    co_return;
  }
  _isItemDropDone = false;
  // The drop begins two seconds before the end of the death timeline. A length of 5 gives a wait
  // of 3 seconds; a length of 1.5 would give -0.5, which is raised to 0.
  const float wait = std::max(0.0f, GetTimelineLength(TimelineMotion::Death) - 2.0f);
  co_yield engine::WaitForSeconds{wait};
  engine::Ref<EnemyCharacter3dInGamePresenter> self = this;
  // Without a template the callback comes within this call, before the loop below first tests the
  // flag; otherwise it comes after the drop effect's time. The reference guards against a unit
  // destroyed in between.
  view->CreateItemDropEffect(enemy->TreasureBox, [self] {
    if (auto* p = self.get()) p->OnEndItemDropEffect();
  });
  while (!_isItemDropDone) co_yield engine::NextFrame{};
}

std::vector<std::pair<TimelineMotion, std::string>> EnemyCharacter3dInGamePresenter::GetTimeLineMotionAssetFilePathDic() {
  auto paths = Character3dInGameBasePresenter::GetTimeLineMotionAssetFilePathDic();
  // Enemies keep just the Death and Awoke timelines from the base's list; the other entries are
  // dropped before anyone sees them.
  std::erase_if(paths, [](const auto& e) { return e.first != TimelineMotion::Death && e.first != TimelineMotion::Awoke; });
  return paths;
}

bool EnemyCharacter3dInGamePresenter::IsImmovablePositionWhenCommandDirection() {
  auto enemy = BattleDataModel();
  // An enemy without bound data counts as movable, and in the next method as turning as a whole.
  return enemy && enemy->IsImmovablePositionWhenCommandDirection();
}

bool EnemyCharacter3dInGamePresenter::IsRotateOnlyPartsWhenCommandDirection() {
  auto enemy = BattleDataModel();
  return enemy && enemy->IsRotateOnlyPartsWhenCommandDirection();
}

// ---- templates -----------------------------------------------------------------------------------

namespace {

// Builds a unit from code. The view is handed to the presenter directly, so Initialize does not
// have to look it up, and the tracking object is named by the path that
// RegisterBattleUnitTemplates registers.
template <class TPresenter, class TView>
engine::GameObject* MakeUnit(const char* name) {
  engine::GameObject* go = engine::GameObject::Create(name);
  auto* view = go->AddComponent<TView>();
  auto* presenter = go->AddComponent<TPresenter>();
  presenter->_view = view;
  presenter->_uiTrackingObjectPrefab.path = kBattleUnitUiTrackingObjectTemplate;
  return go;
}

}  // namespace

void RegisterBattleUnitTemplates() {
  engine::RegisterComponentDescriber<Character3dInGameBasePresenter>(
      [](const Character3dInGameBasePresenter& p) { return p.Describe(); });
  // Templates that are already registered are kept, here and for the two below, so calling this
  // again or registering another template beforehand does not replace them. The functions passed
  // in build a new object when they are run.
  if (!engine::Templates::Has(AssetPathTable::GetIngame3dPlayerCharacterPrefab()))
    engine::Templates::Register(AssetPathTable::GetIngame3dPlayerCharacterPrefab(), [] {
      return MakeUnit<PlayerCharacter3dInGamePresenter, PlayerCharacter3dInGameView>("Ingame3dPlayerCharacter");
    });
  if (!engine::Templates::Has(AssetPathTable::GetIngame3dEnemyCharacterPrefab()))
    engine::Templates::Register(AssetPathTable::GetIngame3dEnemyCharacterPrefab(), [] {
      return MakeUnit<EnemyCharacter3dInGamePresenter, EnemyCharacter3dInGameView>("Ingame3dEnemyCharacter");
    });
  if (!engine::Templates::Has(kBattleUnitUiTrackingObjectTemplate))
    engine::Templates::Register(kBattleUnitUiTrackingObjectTemplate, [] {
      engine::GameObject* go = engine::GameObject::CreateUI("UnitUiTracking");
      auto* tracking = go->AddComponent<UiTrackingObject>();
      // The canvas group and the rect transform are set here by hand, so the tracking object has
      // both references as soon as it is created.
      tracking->_canvasGroup = go->AddComponent<engine::CanvasGroup>();
      tracking->RectTransform = go->GetComponent<engine::RectTransform>();
      return go;
    });
}

}  // namespace Ludra
