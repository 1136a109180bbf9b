/*
 * Creates the 3D units of both sides, keeps them in two lists and runs the operations that touch
 * many of them at once: fades, hiding, status refreshes and deletion. `Initialize` and `SetField`
 * supply the director, parent, canvas and camera that the creation calls use. Each unit is built
 * by its own coroutine and enters its list as the last step, so lookups see finished units. Battle
 * sequences reach many of these operations by text name through `PlayHudEnumerator`. Units belong
 * to the engine and are held by reference, so entries whose object has gone are skipped.
 */
#include "client/battle/presentation/units/in_game_3d_unit_presenter.h"

#include <algorithm>
#include <cstdio>

#include "client/battle/presentation/stage/in_game_back_ground_setter.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/characters3d/character/character3d_utility.h"
#include "client/core/log/debug_log.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

using Zel::Common::DebugLog;

namespace {

// Collects the units that still exist, in list order. The result holds raw pointers for use right
// away; they should not be kept across a yield, during which a unit may be destroyed.
template <class T>
std::vector<T*> Live(const std::vector<InGame3dUnitPresenter::OrderCharacter<T>>& list) {
  std::vector<T*> out;
  for (const auto& e : list)
    if (T* c = e.Character.get()) out.push_back(c);
  return out;
}

// Keys each living unit by its slot rather than its place in the list. If slots 0, 1 and 2 were
// filled and unit 1 has been destroyed, the result has keys 0 and 2; the others do not move up.
template <class T>
InGame3dUnitPresenter::Character3dOrderDic Dic(const std::vector<InGame3dUnitPresenter::OrderCharacter<T>>& list) {
  InGame3dUnitPresenter::Character3dOrderDic dic;
  for (const auto& e : list)
    if (T* c = e.Character.get()) dic.emplace(e.OrderIndex, static_cast<ICharacter3dInGameBasePresenter*>(c));
  return dic;
}

// Null means either that no entry has this id or that the entry's unit has been destroyed. Callers
// treat both the same way.
template <class T>
T* Find(const std::vector<InGame3dUnitPresenter::OrderCharacter<T>>& list, const std::string& id) {
  for (const auto& e : list)
    if (e.UniqueUnitId == id) return e.Character.get();
  return nullptr;
}

// A null unit, or one with no battle data bound, counts as dead. Code that has passed this test
// may therefore use `BaseBattleDataModel()` without a null check, and several loops below rely on
// that.
bool IsDead(const Character3dInGameBasePresenter* unit) {
  UnitPtr data = unit ? unit->BaseBattleDataModel() : nullptr;
  return !data || data->IsDead();
}
// The wider test, which also takes in units that are knocked out. It treats absent data in the
// same way as `IsDead`.
bool IsDeadOrKnockedOut(const Character3dInGameBasePresenter* unit) {
  UnitPtr data = unit ? unit->BaseBattleDataModel() : nullptr;
  return !data || data->IsDeadOrKnockedOut();
}
bool Is3dObjectEnabled(const Character3dInGameBasePresenter* unit) {
  return unit && unit->Model() && unit->Model()->Is3dObjectEnabled().Value();
}

}  // namespace

// Each of these three queries calls `Setting()` afresh and passes it to the utility; no result is
// cached here.
bool StageMotionEffectSetting::Enabled() const { return MotionEffectSettingUtility::NeedOverride(Setting()); }
bool StageMotionEffectSetting::IsDisabled(MotionEnum moveMotion) const {
  return MotionEffectSettingUtility::DisenableMotionEffect(Setting(), moveMotion);
}
std::optional<Character3dEffectKey> StageMotionEffectSetting::OverrideEffect(MotionEnum moveMotion) const {
  return MotionEffectSettingUtility::GetMotionEffectDetailId(Setting(), moveMotion);
}

// The director may be null: creation then uses a cursor offset of 0, and registration does
// nothing. Clearing the lists just forgets the units, whereas `DestroyUnits` is what removes their
// objects.
void InGame3dUnitPresenter::Initialize(ICinemaDirector* cinemaDirector) {
  _cinemaDirector = cinemaDirector;
  _playerOrderList.clear();
  _enemyOrderList.clear();
  _initialized = true;
}

// The engine owns this component, so the shared pointer gets a deleter that does nothing, and
// holding it does not keep the presenter alive. It is made once and cached so that callers share
// one control block.
std::shared_ptr<IInGame3dUnitPresenter> InGame3dUnitPresenter::SeamHandle() {
  if (!_seamHandle)
    _seamHandle = std::shared_ptr<IInGame3dUnitPresenter>(static_cast<IInGame3dUnitPresenter*>(this), [](auto*) {});
  return _seamHandle;
}

// Must run before `CreatePlayerUnitsEnumerator` or `CreateEnemyUnitsEnumerator`, which read these
// three values when they are called.
void InGame3dUnitPresenter::SetField(engine::Transform* unitParent, const InGameUnitCanvas& canvas, engine::Camera* camera3d) {
  _unitParent = unitParent;
  _canvas = canvas;
  _camera3d = camera3d;
}

// The coroutines are already running side by side, so waiting for them one by one takes as long as
// the longest. With lengths of 1, 3 and 2 seconds, it waits 1, then 2 more, and finds the third
// finished: 3 seconds in total. The vector is taken by value so that it lives in the coroutine's
// own frame.
engine::Steps InGame3dUnitPresenter::WaitInOrder(std::vector<engine::Coroutine> handles) {
  for (auto& h : handles)
    if (h.IsRunning()) co_yield h;
}

// Starts every entry before waiting for the first. Yielding the entries directly would play them
// one after another instead.
engine::Steps InGame3dUnitPresenter::RunTogether(std::vector<engine::Steps> steps) {
  std::vector<engine::Coroutine> handles;
  for (auto& s : steps) handles.push_back(StartCoroutine(std::move(s)));
  {
    engine::Steps step = WaitInOrder(std::move(handles));
    co_yield step;
  }
}

// Empties one side. With `deleteModel` the unit drops its model and is handed to `Destroy`;
// without it, the path used before recreation, the tracking object goes and `DestroyImmediate`
// clears the old unit before new ones are built. The UI or model call has to come first because it
// needs the living unit.
template <class T>
void InGame3dUnitPresenter::DestroyUnits(std::vector<OrderCharacter<T>>& list, bool deleteModel) {
  for (auto& e : list) {
    T* unit = e.Character.get();
    if (!unit) continue;
    // The unit's UI lives under the canvas, not under the unit: it goes with the unit.
    if (deleteModel)
      unit->DeleteModel();
    else
      unit->DestroyUiTrackingObject();
    if (deleteModel)
      engine::Object::Destroy(unit->gameObject());
    else
      engine::Object::DestroyImmediate(unit->gameObject());
  }
  list.clear();
}

// ---- creation ------------------------------------------------------------------------------------

engine::Steps InGame3dUnitPresenter::CreatePlayerUnitListEnumerator(UnitList models, InGameUnitCanvas canvas,
                                                                    engine::Transform* parent, engine::Camera* camera) {
  DestroyUnits(_playerOrderList, false);
  std::vector<engine::Coroutine> handles;
  // Models beyond `kMaxUnitsPerSide` are ignored. The loop index becomes the unit's slot, so a
  // null model leaves its slot empty and does not shift those after it.
  const int32_t count = std::min(static_cast<int32_t>(models.size()), kMaxUnitsPerSide);
  for (int32_t i = 0; i < count; ++i)
    handles.push_back(StartCoroutine(CreatePlayerEnumerator(i, models[static_cast<size_t>(i)], canvas, parent, camera)));
  {
    engine::Steps step = WaitInOrder(std::move(handles));
    co_yield step;
  }
}

// Builds one player unit in stages: object, model, battle data, UI, then the list entry. An early
// return leaves the unit out of the list. The parameters are taken by value or as plain pointers,
// so the shared model stays alive across the yields.
engine::Steps InGame3dUnitPresenter::CreatePlayerEnumerator(int32_t index, UnitPtr model, InGameUnitCanvas canvas,
                                                            engine::Transform* parent, engine::Camera* camera) {
  if (!model) co_return;
  const int32_t variationId = model->VariationId();
  engine::GameObject* go = Character3dUtility::CreateIngame3dPlayerCharacter(parent);
  auto* made = go ? go->GetComponent<PlayerCharacter3dInGamePresenter>() : nullptr;
  if (!made) {
    DebugLog::LogError("InGame3dUnitPresenter.CreatePlayerEnumerator: no player unit template");
    co_return;
  }
  // Kept as a reference because the unit can be destroyed while this coroutine waits. It is tested
  // again after each yield before it is used.
  engine::Ref<PlayerCharacter3dInGamePresenter> unit = made;
  unit->Furniture = _furniture;
  unit->Initialize(_motionEffectSetting);
  {
    // The model comes first because the unit's parts exist once it has loaded, and later steps
    // such as the circle shadow work on the character object.
    engine::Steps step = unit->Load3dModelEnumerator(variationId, true, nullptr);
    co_yield step;
  }
  if (!unit) co_return;
  const float offsetY = _cinemaDirector ? _cinemaDirector->TargetCursorOffsetY() : 0.0f;
  // The data is bound before the UI pieces are created, so the unit already knows its battle model
  // when they are set up.
  unit->BindBattleDataModel(model);
  unit->CreateUiTrackingObject(canvas.Character3dUiRoot, camera, canvas.WorldCamera, canvas.CanvasRectTransform);
  unit->CreateHpSpGauge(canvas.Canvas);
  unit->CreateUnitStatusIconGroup();
  {
    engine::Steps step = unit->CreateTargetCursorEnumerator(true, offsetY);
    co_yield step;
  }
  if (!unit) co_return;
  unit->CreateCommandTargetArrow();
  unit->CreateUnitTextEffect(canvas.SortingOrder);
  // Statuses the unit already has are shown from the start, which matters when a battle is entered
  // with effects in place. The group is null if the furniture factory made none.
  if (unit->UnitStatusIconGroupPresenter) unit->UnitStatusIconGroupPresenter->RegisterUnitStatus(model->StatusDataGroup);
  unit->AddVisibleIsTargetCameraComponent(camera);
  unit->CreateCircleShadow(unit->RootCharacterObject());
  // The listener is stored on the unit and may fire after this presenter has been destroyed, so it
  // captures a reference and tests it rather than capturing `this`.
  engine::Ref<InGame3dUnitPresenter> self = this;
  unit->CharacterAlphaChangeListener = [self](bool a) {
    if (auto* p = self.get()) p->OnCharacterAlphaChange(a);
  };
  unit->OrderIndex = index;
  // Added last, so that lookups and group operations do not meet a half-built unit. The coroutines
  // run side by side, so entries stand in the order the units finished; `OrderIndex` is what tells
  // the slot.
  _playerOrderList.push_back({index, model->UniqueUnitId(), unit});
}

engine::Steps InGame3dUnitPresenter::CreateEnemyUnitListEnumerator(UnitList models, InGameUnitCanvas canvas,
                                                                   engine::Transform* parent, engine::Camera* camera,
                                                                   ICinemaDirector* director) {
  DestroyUnits(_enemyOrderList, false);
  const int32_t count = std::min(static_cast<int32_t>(models.size()), kMaxUnitsPerSide);
  std::vector<engine::Coroutine> handles;
  for (int32_t i = 0; i < count; ++i) {
    // The marker is chosen by slot and by the capped number of enemies, not by the length of the
    // request, so the director is asked about the formation that will really be built.
    engine::Transform* initial = director ? director->GetEnemyDefaultTransform(i, count) : nullptr;
    handles.push_back(StartCoroutine(CreateEnemyEnumerator(i, models[static_cast<size_t>(i)], canvas, parent, camera, initial)));
  }
  {
    engine::Steps step = WaitInOrder(std::move(handles));
    co_yield step;
  }
}

engine::Steps InGame3dUnitPresenter::CreateEnemyEnumerator(int32_t index, UnitPtr model, InGameUnitCanvas canvas,
                                                           engine::Transform* parent, engine::Camera* camera,
                                                           engine::Transform* initialTransform) {
  // The cast also filters the input: a null model, or one that is not an enemy's, ends the
  // coroutine without creating an object.
  auto enemy = std::dynamic_pointer_cast<EnemyBattleDataModel>(model);
  if (!enemy) co_return;
  engine::GameObject* go = Character3dUtility::CreateIngame3dEnemyCharacter(parent);
  auto* made = go ? go->GetComponent<EnemyCharacter3dInGamePresenter>() : nullptr;
  if (!made) {
    DebugLog::LogError("InGame3dUnitPresenter.CreateEnemyEnumerator: no enemy unit template");
    co_return;
  }
  engine::Ref<EnemyCharacter3dInGamePresenter> unit = made;
  unit->Furniture = _furniture;
  unit->IsWorldRaidBoss = enemy->IsWorldRaidBoss;
  unit->Initialize(_motionEffectSetting);
  // Without a marker (none for this request) the unit stays at its parent's origin.
  if (initialTransform) {
    // Position and rotation are copied in world space, while the scale is the marker's local one,
    // so the unit parent's own scale still applies on top. This is done before the model loads,
    // which may take several frames.
    unit->transform()->SetPositionAndRotation(initialTransform->position(), initialTransform->rotation());
    unit->transform()->SetLocalScale(initialTransform->localScale());
  }
  {
    engine::Steps step = unit->Load3dModelEnumerator(enemy->VariationId(), true, nullptr);
    co_yield step;
  }
  if (!unit) co_return;
  const float offsetY = _cinemaDirector ? _cinemaDirector->TargetCursorOffsetY() : 0.0f;
  unit->BindBattleDataModel(model);
  unit->CreateUiTrackingObject(canvas.Character3dUiRoot, camera, canvas.WorldCamera, canvas.CanvasRectTransform);
  if (unit->UiTrackingObject) {
    Character3dParts* parts = unit->Parts();
    engine::GameObject* root = parts ? parts->Root.get() : nullptr;
    // The fixation point is the root's world position with each sign turned: a root at (2, 1, 5)
    // gives (-2, -1, -5). It is read after placement and loading, since both decide whether there
    // is a root and where it stands. Without a root, a default vector is used.
    engine::Vector3 p = root ? root->transform()->position() : engine::Vector3{};
    unit->UiTrackingObject->SetFixationPoint({-p.x, -p.y, -p.z});
  }
  unit->CreateSkillCountGroup();
  unit->CreateHpSpGauge(canvas.Canvas);
  unit->CreateUnitStatusIconGroup();
  {
    engine::Steps step = unit->CreateTargetCursorEnumerator(false, offsetY);
    co_yield step;
  }
  // The cursor step may span frames, so the unit is tested again before the remaining pieces are
  // attached. Unlike a player, an enemy gets skill counters and no command arrow.
  if (!unit) co_return;
  unit->CreateEnemyUnitTextEffect(index, canvas.SortingOrder);
  if (unit->UnitStatusIconGroupPresenter) unit->UnitStatusIconGroupPresenter->RegisterUnitStatus(model->StatusDataGroup);
  unit->AddVisibleIsTargetCameraComponent(camera);
  unit->CreateCircleShadow(unit->RootCharacterObject());
  engine::Ref<InGame3dUnitPresenter> self = this;
  unit->CharacterAlphaChangeListener = [self](bool a) {
    if (auto* p = self.get()) p->OnCharacterAlphaChange(a);
  };
  unit->OrderIndex = index;
  _enemyOrderList.push_back({index, model->UniqueUnitId(), unit});
}

// Hands over the units that stand at this moment, so it belongs after the creation steps have
// finished; units added later are not in the dictionaries passed here.
void InGame3dUnitPresenter::RegistCharacterToDirector() {
  if (_cinemaDirector) _cinemaDirector->RegistCharacter(PlayerOrderDic(), EnemyOrderDic());
}

// ---- the seam ------------------------------------------------------------------------------------

namespace {
// The last uncontrollable abnormal state among the unit's statuses; none when it has none.
std::optional<SkillEnum::AbnormalType> LastUncontrollable(const BaseUnitBattleDataModel& unit) {
  // The list is read to its end and each match overwrites the one before. With two uncontrollable
  // states present, the later one in the list is returned.
  std::optional<SkillEnum::AbnormalType> last;
  for (const auto& s : unit.StatusDataGroup.StatusDataList)
    if (s && s->UnitStatus == UnitStatusType::Abnormal && s->IsUncontrollable()) last = s->ToAbnormal();
  return last;
}

// Puts one unit into the pose its data calls for. Death is handled first and returns, so a dead
// unit that still carries an abnormal state does not start that state's direction. A null
// presenter or model is ignored.
template <class Presenter>
void ShowResumed(Presenter* p, const UnitPtr& model) {
  if (!p || !model) return;
  if (model->IsDead()) {
    p->DeadImmediate();
    return;
  }
  if (auto state = LastUncontrollable(*model)) p->PlayAbnormalDirection(*state, false);
}
}  // namespace

// Needs the units to be created already, because they are found by unique id; a model whose unit
// is not in the list is passed over.
void InGame3dUnitPresenter::ApplyReturnDataAfter3dCreate(const UnitList& players, const UnitList& enemies) {
  for (const auto& u : players)
    if (u) ShowResumed(GetPlayerCharacter3dPresenter(u->UniqueUnitId()), u);
  for (const auto& u : enemies)
    if (u) ShowResumed(GetEnemyCharacter3dPresenter(u->UniqueUnitId()), u);
}

// Not a coroutine itself: it returns the inner one, which takes its model list by value. The
// caller's reference is thus needed just for this call and not while the steps run.
engine::Steps InGame3dUnitPresenter::CreatePlayerUnitsEnumerator(const UnitList& players) {
  return CreatePlayerUnitListEnumerator(players, _canvas, _unitParent.get(), _camera3d.get());
}

// The wave number plays no part here. The enemies are placed by the director given to
// `Initialize`, or left at the parent's origin without one.
engine::Steps InGame3dUnitPresenter::CreateEnemyUnitsEnumerator(const UnitList& enemies, int32_t /*wave*/) {
  return CreateEnemyUnitListEnumerator(enemies, _canvas, _unitParent.get(), _camera3d.get(), _cinemaDirector);
}

// Switches off the 3D object and leaves the unit in the list, so it can still be found by id, for
// instance by the revive animation.
void InGame3dUnitPresenter::HideDeadUnitObjects(const UnitList& players) {
  // A petrified unit is down as much as a dead one: neither stands on the cleared field.
  for (const auto& p : players)
    if (p && p->IsDeadOrKnockedOut())
      if (auto* unit = GetPlayerCharacter3dPresenter(p->UniqueUnitId()))
        if (unit->Model()) unit->Model()->Set3dObjectEnabled(false);
}

void InGame3dUnitPresenter::HideAllBarrierEffect() {
  for (auto* unit : PlayerOrderList())
    if (!IsDead(unit) && unit->BarrierEffectPresenter) unit->BarrierEffectPresenter->HideAllEffect();
  for (auto* unit : EnemyOrderList())
    if (!IsDead(unit) && unit->BarrierEffectPresenter) unit->BarrierEffectPresenter->HideAllEffect();
}

// The units are chosen anew at each call from their current statuses. A call with true therefore
// reaches those that have such a state now, which need not be the ones an earlier call with false
// hid.
void InGame3dUnitPresenter::SetNotMoveAbnormalPlayerEnabled(bool enabled) {
  for (auto* unit : PlayerOrderList()) {
    UnitPtr data = unit->BaseBattleDataModel();
    if (data && data->StatusDataGroup.IsNotMoveAbnormalDitrection() && unit->Model()) unit->Model()->Set3dObjectEnabled(enabled);
  }
}

namespace {
// One unit's barrier change, until the barrier has shown it (the barrier outlives the unit's
// presenter through the shared handle).
engine::Steps UnitPresenterBarrierUpdateEnumerator(std::shared_ptr<IUnitBarrierEffect> barrier,
                                                   std::vector<UnitStatusPtr> statuses) {
  // The flag is checked straight after the update, so a barrier with nothing to play ends without
  // waiting a frame. A barrier whose effect object has been destroyed reports false, which also
  // ends the loop.
  barrier->UpdateBarrierViewStatus(statuses);
  while (barrier->IsUpdatingBarrierViewStatus()) co_yield engine::NextFrame{};
}
}  // namespace

// Gathers one update per living unit with a barrier, players before enemies, then runs them
// together or in turn. Each status list is copied while gathering, so in turn-by-turn mode a later
// unit shows the list as it was at the start, though the status objects themselves are shared.
engine::Steps InGame3dUnitPresenter::UpdateBarrierDirectionEnumerator(bool isSimultaneity) {
  std::vector<engine::Steps> updates;
  auto add = [&updates](auto* unit) {
    if (!IsDead(unit) && unit->BarrierEffectPresenter && unit->BaseBattleDataModel())
      updates.push_back(UnitPresenterBarrierUpdateEnumerator(unit->BarrierEffectPresenter,
                                                             unit->BaseBattleDataModel()->StatusDataGroup.StatusDataList));
  };
  for (auto* unit : PlayerOrderList()) add(unit);
  for (auto* unit : EnemyOrderList()) add(unit);
  if (isSimultaneity) {
    engine::Steps all = RunTogether(std::move(updates));
    co_yield all;
    co_return;
  }
  for (auto& update : updates) co_yield update;
}

void InGame3dUnitPresenter::HideElementChargeEffect() {
  for (auto* unit : PlayerOrderList()) unit->DeleteChargeEffect();
  for (auto* unit : EnemyOrderList()) unit->DeleteChargeEffect();
}

// Does nothing for an enemy, since the cast to the player's model fails, nor when there is no unit
// data or no sound manager.
void InGame3dUnitPresenter::PlayIngameStartVoice(const UnitPtr& unit) {
  auto player = std::dynamic_pointer_cast<PlayerBattleDataModel>(unit);
  if (!player || !player->Unit() || !LudraSoundManager::Exist()) return;
  LudraSoundManager::Instance()->PlayVoiceType(VoiceDefine::TypePrefix::Ingame_Start, player->Unit()->CharacterId,
                                               player->Unit()->VoiceType);
}

void InGame3dUnitPresenter::SetCommandText(const UnitPtr& unit, const std::string& text, bool enableColor) {
  if (unit) SetCommandText(unit, unit->GetUnitSide(), text, enableColor);
}

// The side is a separate argument because a command reports its own. Enemies are turned away here,
// as command text is shown on players' gauges. The text is set first and then its colour state.
void InGame3dUnitPresenter::SetCommandText(const UnitPtr& actor, UnitSide side, const std::string& text, bool enableColor) {
  if (side == UnitSide::Enemy || !actor) return;
  PlayerCharacter3dInGamePresenter* unit = GetPlayerCharacter3dPresenter(actor->UniqueUnitId());
  if (!unit || !unit->HpSpGaugePresenter) return;
  unit->HpSpGaugePresenter->SetCommandText(text);
  unit->HpSpGaugePresenter->SetCommandTextEnableColor(enableColor);
}

// Players alone are visited, because `CreateEnemyEnumerator` does not create an arrow.
void InGame3dUnitPresenter::HideAllTargetArrow() {
  for (auto* unit : PlayerOrderList())
    if (unit->CommandTargetArrowPresenter) unit->CommandTargetArrowPresenter->HideTargetArrow();
}

// ---- lists and lookups ---------------------------------------------------------------------------

std::vector<PlayerCharacter3dInGamePresenter*> InGame3dUnitPresenter::PlayerOrderList() const { return Live(_playerOrderList); }
std::vector<EnemyCharacter3dInGamePresenter*> InGame3dUnitPresenter::EnemyOrderList() const { return Live(_enemyOrderList); }
InGame3dUnitPresenter::Character3dOrderDic InGame3dUnitPresenter::PlayerOrderDic() const { return Dic(_playerOrderList); }
InGame3dUnitPresenter::Character3dOrderDic InGame3dUnitPresenter::EnemyOrderDic() const { return Dic(_enemyOrderList); }

PlayerCharacter3dInGamePresenter* InGame3dUnitPresenter::GetPlayerCharacter3dPresenter(const std::string& id) const {
  return Find(_playerOrderList, id);
}
EnemyCharacter3dInGamePresenter* InGame3dUnitPresenter::GetEnemyCharacter3dPresenter(const std::string& id) const {
  return Find(_enemyOrderList, id);
}

// Passing null leaves nobody out, since the living list holds no null pointers. `ShowAllPlayer`
// and `HideAllPlayer` use this to reach the whole side.
std::vector<PlayerCharacter3dInGamePresenter*> InGame3dUnitPresenter::GetIgnorePlayerList(
    const PlayerCharacter3dInGamePresenter* ignore) const {
  auto list = PlayerOrderList();
  std::erase(list, ignore);
  return list;
}
std::vector<EnemyCharacter3dInGamePresenter*> InGame3dUnitPresenter::GetIgnoreEnemyList(
    const EnemyCharacter3dInGamePresenter* ignore) const {
  auto list = EnemyOrderList();
  std::erase(list, ignore);
  return list;
}

// ---- group operations ----------------------------------------------------------------------------

void InGame3dUnitPresenter::ShowAllPlayer(const PlayerCharacter3dInGamePresenter* except) {
  // Dead units keep their present state instead of being made visible again. `HideAllPlayer` has
  // no such test, so hiding and then showing brings back the living ones.
  for (auto* unit : GetIgnorePlayerList(except))
    if (!IsDead(unit) && unit->Model()) unit->Model()->Set3dObjectEnabled(true);
}

void InGame3dUnitPresenter::HideAllPlayer(const PlayerCharacter3dInGamePresenter* except) {
  for (auto* unit : GetIgnorePlayerList(except))
    if (unit->Model()) unit->Model()->Set3dObjectEnabled(false);
}

// Any side other than `Player` is looked up among the enemies. An id that is not found there is
// ignored.
void InGame3dUnitPresenter::PlayCharacterMotion(const std::string& id, MotionEnum motion, UnitSide side) {
  Character3dInGameBasePresenter* unit = nullptr;
  if (side == UnitSide::Player)
    unit = GetPlayerCharacter3dPresenter(id);
  else
    unit = GetEnemyCharacter3dPresenter(id);
  if (unit) unit->PlayMotion(motion, true, nullptr);
}

// The counts are started and left to run: nothing here waits for them, and the caller gets control
// back at once.
void InGame3dUnitPresenter::DoEnemySkillCountDown() {
  for (auto* unit : EnemyOrderList()) {
    if (IsDead(unit) || !unit->CountSkillUiGroupPresenter) continue;
    // Usable without a null check because `IsDead` has already turned away units without data, and
    // creation admits enemy models alone.
    auto enemy = unit->BattleDataModel();
    StartCoroutine(unit->CountSkillUiGroupPresenter->CountEnumerator(enemy->CountSkillGroup));
  }
}

void InGame3dUnitPresenter::EnemySkillCountReposition() {
  for (auto* unit : EnemyOrderList())
    if (unit->CountSkillUiGroupPresenter) unit->CountSkillUiGroupPresenter->SetCountInverval();
}

engine::Steps InGame3dUnitPresenter::FadeEnemySkillCountEnumerator(bool isFadeIn, float /*duration*/) {
  // The counters always fade over their own 0.2 s.
  std::vector<engine::Steps> steps;
  // Living enemies that were given counters take part. The steps are gathered first and then
  // started together, so the counters fade in step.
  for (auto* unit : EnemyOrderList())
    if (!IsDead(unit) && unit->CountSkillUiGroupPresenter)
      steps.push_back(unit->CountSkillUiGroupPresenter->FadeEnumerator(isFadeIn, 0.2f));
  {
    engine::Steps step = RunTogether(std::move(steps));
    co_yield step;
  }
}

// Fades the gauges of living units on both sides together. Enemies also have their tribe set when
// fading in, which players do not need here; the data is known to exist because `IsDead` has
// filtered out units without it.
engine::Steps InGame3dUnitPresenter::FadeHpSpGaugeEnumerator(bool isFadeIn, float duration) {
  std::vector<engine::Steps> steps;
  for (auto* unit : EnemyOrderList()) {
    if (IsDead(unit) || !unit->HpSpGaugePresenter) continue;
    if (isFadeIn) {
      steps.push_back(unit->HpSpGaugePresenter->FadeInEnumerator(duration));
      unit->HpSpGaugePresenter->SetTribe(unit->BaseBattleDataModel()->Tribe());
    } else {
      steps.push_back(unit->HpSpGaugePresenter->FadeOutEnumerator(duration));
    }
  }
  for (auto* unit : PlayerOrderList()) {
    if (IsDead(unit) || !unit->HpSpGaugePresenter) continue;
    steps.push_back(isFadeIn ? unit->HpSpGaugePresenter->FadeInEnumerator(duration)
                             : unit->HpSpGaugePresenter->FadeOutEnumerator(duration));
  }
  {
    engine::Steps step = RunTogether(std::move(steps));
    co_yield step;
  }
}

// Unlike the two neighbouring fades, this one picks units by whether their 3D object is shown, not
// by whether they live. A visible unit may have no battle data, so the tribe is set after an
// explicit check.
engine::Steps InGame3dUnitPresenter::FadeViewUnitUiEnumerator(bool isFadeIn, float duration) {
  std::vector<engine::Steps> steps;
  const auto add = [&](Character3dInGameBasePresenter* unit, bool withTribe) {
    if (!Is3dObjectEnabled(unit)) return;
    if (unit->UnitStatusIconGroupPresenter)
      steps.push_back(isFadeIn ? unit->UnitStatusIconGroupPresenter->FadeInEnumerator(duration)
                               : unit->UnitStatusIconGroupPresenter->FadeOutEnumerator(duration));
    if (unit->HpSpGaugePresenter) {
      steps.push_back(isFadeIn ? unit->HpSpGaugePresenter->FadeInEnumerator(duration)
                               : unit->HpSpGaugePresenter->FadeOutEnumerator(duration));
      if (isFadeIn && withTribe && unit->BaseBattleDataModel())
        unit->HpSpGaugePresenter->SetTribe(unit->BaseBattleDataModel()->Tribe());
    }
  };
  for (auto* unit : EnemyOrderList()) add(unit, true);
  for (auto* unit : PlayerOrderList()) add(unit, false);
  {
    engine::Steps step = RunTogether(std::move(steps));
    co_yield step;
  }
}

// Fades the status icons alone, for units that are alive, whether or not their 3D object is shown.
engine::Steps InGame3dUnitPresenter::FadeBuffDebuffStatusEnumerator(bool isFadeIn, float duration) {
  std::vector<engine::Steps> steps;
  const auto add = [&](Character3dInGameBasePresenter* unit) {
    if (IsDead(unit) || !unit->UnitStatusIconGroupPresenter) return;
    steps.push_back(isFadeIn ? unit->UnitStatusIconGroupPresenter->FadeInEnumerator(duration)
                             : unit->UnitStatusIconGroupPresenter->FadeOutEnumerator(duration));
  };
  for (auto* unit : EnemyOrderList()) add(unit);
  for (auto* unit : PlayerOrderList()) add(unit);
  {
    engine::Steps step = RunTogether(std::move(steps));
    co_yield step;
  }
}

void InGame3dUnitPresenter::StopAllTargetCursorLoopAnimation() {
  for (auto* unit : EnemyOrderList())
    if (unit->TargetCursorPresenter) unit->TargetCursorPresenter->StopLoopAnimation();
}

// Units that are dead or knocked out are left as they are, so whatever direction they are in is
// not cut off.
void InGame3dUnitPresenter::StopDirectionNotDeadCharacter() {
  for (auto* unit : PlayerOrderList())
    if (!IsDeadOrKnockedOut(unit)) unit->StopAllDirection();
  for (auto* unit : EnemyOrderList())
    if (!IsDeadOrKnockedOut(unit)) unit->StopAllDirection();
}

// Uses the same filter as `StopDirectionNotDeadCharacter`, so units stopped there can have their
// status direction refreshed here as long as they are still standing.
void InGame3dUnitPresenter::UpdateStatusDirectionNotDeadCharacter() {
  for (auto* unit : PlayerOrderList())
    if (!IsDeadOrKnockedOut(unit)) unit->UpdateStatusDirection(true);
  for (auto* unit : EnemyOrderList())
    if (!IsDeadOrKnockedOut(unit)) unit->UpdateStatusDirection(true);
}

void InGame3dUnitPresenter::UpdateUnitBuffDebuffIcon() {
  // The displayed turns themselves advance in the sequence (one write under either presentation);
  // the icons are rebuilt from what the statuses now say.
  const auto rebuild = [](Character3dInGameBasePresenter* unit) {
    if (!unit->UnitStatusIconGroupPresenter) return;
    // The old icons go before the group is registered, so the grid is built again from the current
    // statuses and ended ones do not linger.
    unit->UnitStatusIconGroupPresenter->ReleaseAllUnitStatus();
    unit->UnitStatusIconGroupPresenter->RegisterUnitStatus(unit->BaseBattleDataModel()->StatusDataGroup);
  };
  // The two sides use different tests: a knocked-out player still has its icons rebuilt, while a
  // knocked-out enemy is skipped.
  for (auto* unit : PlayerOrderList())
    if (!IsDead(unit)) rebuild(unit);
  for (auto* unit : EnemyOrderList())
    if (!IsDeadOrKnockedOut(unit)) rebuild(unit);
}

// Removes the units of one side together with their models. A side that is neither player nor
// enemy is logged, and both lists stay untouched.
void InGame3dUnitPresenter::DeleteAllSideUnit(UnitSide side) {
  if (side == UnitSide::Player) {
    DestroyUnits(_playerOrderList, true);
  } else if (side == UnitSide::Enemy) {
    DestroyUnits(_enemyOrderList, true);
  } else {
    DebugLog::LogError("InGame3dUnitPresenter.DeleteAllSideUnit: no side " + std::to_string(static_cast<int32_t>(side)));
  }
}

engine::Steps InGame3dUnitPresenter::FadeUnitGaugesEnumerator(bool isFadeIn) {
  // The command wait's fade of the units' furniture: counters, gauges and status icons together.
  std::vector<engine::Steps> steps{FadeEnemySkillCountEnumerator(isFadeIn, 0.2f), FadeHpSpGaugeEnumerator(isFadeIn, 0.2f),
                                   FadeBuffDebuffStatusEnumerator(isFadeIn, 0.2f)};
  // The three fades run side by side, so with 0.2 seconds each the whole takes about 0.2 seconds
  // and not 0.6.
  engine::Steps all = RunTogether(std::move(steps));
  co_yield all;
}

// Turns a text command into steps. The result has three meanings: steps to run, empty steps when
// the command was carried out at once or had no target, and no value when the name is not one of
// these. Commands with an argument are recognised by their prefix, opening bracket included, and a
// closing bracket at the end.
std::optional<engine::Steps> InGame3dUnitPresenter::PlayHudEnumerator(const std::string& name) {
  if (name == "Units.FadeInGauges") return FadeUnitGaugesEnumerator(true);
  if (name == "Units.FadeOutGauges") return FadeUnitGaugesEnumerator(false);
  // "Units.FadeInGauges(<seconds>)" / "Units.FadeOutGauges(<seconds>)", the whole HUD's show and
  // hide: the gauges and status icons over the time given (the skill counters keep theirs).
  for (bool in : {true, false}) {
    // For "Units.FadeInGauges(0.5)" the head is 19 characters long, so the scan starts at "0.5)"
    // and reads 0.5, stopping at the bracket. A negative or unreadable number matches nothing and
    // falls through to the end, giving no value. The plain names without a bracket were already
    // handled above.
    const std::string head = in ? "Units.FadeInGauges(" : "Units.FadeOutGauges(";
    float seconds = 0;
    if (name.rfind(head, 0) == 0 && name.back() == ')' && std::sscanf(name.c_str() + head.size(), "%f", &seconds) == 1 &&
        seconds >= 0)
      return RunTogether({FadeHpSpGaugeEnumerator(in, seconds), FadeBuffDebuffStatusEnumerator(in, seconds)});
  }
  if (name == "Units.FadeOutEnemySkillCount") return FadeEnemySkillCountEnumerator(false, 0.2f);
  if (name == "Units.FadeOutBuffDebuffIcons") return FadeBuffDebuffStatusEnumerator(false, 0.0f);
  if (name == "Units.FadeInBuffDebuffIcons") return FadeBuffDebuffStatusEnumerator(true, 0.0f);
  for (bool enabled : {false, true})
    if (name == std::string("Units.SetNotMoveAbnormalPlayerEnabled(") + (enabled ? "true" : "false") + ")") {
      SetNotMoveAbnormalPlayerEnabled(enabled);
      return engine::Steps::Empty();
    }
  const std::string revive = "Units.ReviveAnimation(";
  if (name.rfind(revive, 0) == 0 && name.back() == ')') {
    // Cuts out what lies between the brackets. For "Units.ReviveAnimation(p1)" the prefix has 22
    // characters and the name 25, so 25 - 22 - 1 = 2 characters remain: "p1". The other commands
    // that carry an id use the same sum.
    auto* unit = GetPlayerCharacter3dPresenter(name.substr(revive.size(), name.size() - revive.size() - 1));
    return unit ? unit->ReviveAnimaitonEnumerator() : engine::Steps::Empty();
  }
  const std::string bossVoice = "Units.PlayVoice(Ingame_Boss_Attack,";
  if (name.rfind(bossVoice, 0) == 0 && name.back() == ')') {
    auto* unit = GetPlayerCharacter3dPresenter(name.substr(bossVoice.size(), name.size() - bossVoice.size() - 1));
    auto player = unit ? std::dynamic_pointer_cast<PlayerBattleDataModel>(unit->BaseBattleDataModel()) : nullptr;
    // The voice is started and not waited for. Empty steps are returned even if the unit or the
    // sound manager does not exist, because the command itself was recognised.
    if (player && player->Unit() && LudraSoundManager::Exist())
      LudraSoundManager::Instance()->PlayVoiceType(VoiceDefine::TypePrefix::Ingame_Boss_Attack, player->Unit()->CharacterId,
                                                   player->Unit()->VoiceType);
    return engine::Steps::Empty();
  }
  // Every living unit's barrier shows its unit's statuses (players first), all at once or one
  // unit after another.
  if (name == "Units.UpdateBarrierDirection(all)") return UpdateBarrierDirectionEnumerator(true);
  if (name == "Units.UpdateBarrierDirection(each)") return UpdateBarrierDirectionEnumerator(false);
  if (name == "Units.StopAllTargetCursorLoop") {
    StopAllTargetCursorLoopAnimation();
    return engine::Steps::Empty();
  }
  if (name == "EnemySkillCountReposition") {
    EnemySkillCountReposition();
    return engine::Steps::Empty();
  }
  if (name == "DoEnemySkillCountDown") {
    DoEnemySkillCountDown();
    return engine::Steps::Empty();
  }
  if (name == "TargetArrow.HideAll") {
    HideAllTargetArrow();
    return engine::Steps::Empty();
  }
  const std::string text = "CommandText(", disabledText = "CommandTextDisabled(";
  // The open bracket in each head keeps the two apart: "CommandTextDisabled(" does not begin with
  // "CommandText(". Which one matched is told by comparing the pointer with `&text`, and that
  // becomes the colour flag.
  for (const std::string* head : {&text, &disabledText})
    if (name.rfind(*head, 0) == 0 && name.back() == ')') {
      // The unit's command over its gauge, in the enabled colour (a command chosen) or the
      // disabled one (a default not yet chosen); an uncontrollable unit's none.
      const std::string id = name.substr(head->size(), name.size() - head->size() - 1);
      // The source is optional. Without it, or when it has no command for the id, the text on the
      // gauge is left unchanged and the name still counts as handled.
      CommandPtr command = _commandSource ? _commandSource(id) : nullptr;
      if (command && command->CommandType != CommandTypeEnum::Uncontrollable)
        SetCommandText(command->BattleData, command->GetUnitSide(), command->CommandName(), head == &text);
      return engine::Steps::Empty();
    }
  const std::string selected = "TargetCursorSelected(";
  if (name.rfind(selected, 0) == 0 && name.back() == ')') {
    // "TargetCursorSelected(<unique id>,fade|stay)": that unit's marker flashes.
    const std::string argument = name.substr(selected.size(), name.size() - selected.size() - 1);
    // Splits at the last comma, so an id may itself contain one. "e1,stay" gives id "e1" without a
    // fade; "e1" alone has no comma, so the whole argument is the id and the cursor fades.
    // Anything other than "stay" after the comma also means fade.
    const size_t comma = argument.rfind(',');
    const std::string id = argument.substr(0, comma);
    const bool fade = comma == std::string::npos || argument.substr(comma + 1) != "stay";
    // Enemies are searched first and players second, so the same command serves a target on either
    // side.
    Character3dInGameBasePresenter* unit = GetEnemyCharacter3dPresenter(id);
    if (!unit) unit = GetPlayerCharacter3dPresenter(id);
    if (!unit || !unit->TargetCursorPresenter) return engine::Steps::Empty();
    return unit->TargetCursorPresenter->PlaySelectedAnimation(fade);
  }
  const std::string cursor = "TargetCursorLoop(";
  if (name.rfind(cursor, 0) == 0 && name.back() == ')') {
    // The id is compared with each enemy in turn, so the previous target's loop is stopped in the
    // same pass. An id that belongs to no enemy leaves every enemy cursor still.
    const std::string id = name.substr(cursor.size(), name.size() - cursor.size() - 1);
    // The chosen enemy's cursor loops; every other enemy's goes still.
    for (auto* unit : EnemyOrderList()) {
      if (!unit->TargetCursorPresenter) continue;
      if (unit->BaseBattleDataModel() && unit->BaseBattleDataModel()->UniqueUnitId() == id)
        unit->TargetCursorPresenter->StartLoopAnimation();
      else
        unit->TargetCursorPresenter->StopLoopAnimation();
    }
    return engine::Steps::Empty();
  }
  // No value, as opposed to empty steps, tells the caller that the name was not recognised here.
  return std::nullopt;
}

// Drops the references without destroying the units, whose objects belong to the engine. Resetting
// the handle gives up this presenter's share of it; the base class runs last, once these members
// are cleared.
void InGame3dUnitPresenter::OnDestroy() {
  _playerOrderList.clear();
  _enemyOrderList.clear();
  _seamHandle.reset();
  MonoBase::OnDestroy();
}

void RegisterBattleUnitsTemplates() {
  RegisterBattleUnitTemplates();
  InGameUnitTransformInfo::RegisterTemplate();
  // Checked first so that repeated calls do not register this template twice. The function
  // registered builds a bare object with the presenter on it, so `Initialize` and `SetField` still
  // have to be called on an instance before units are created.
  if (!engine::Templates::Has(InGame3dUnitPresenter::TemplatePath))
    engine::Templates::Register(InGame3dUnitPresenter::TemplatePath, [] {
      engine::GameObject* go = engine::GameObject::Create("InGame3dUnitPresenter");
      go->AddComponent<InGame3dUnitPresenter>();
      return go;
    });
}

}  // namespace Ludra
