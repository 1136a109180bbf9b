/*
 * Drives the battle's cut scenes: it loads maps and timelines, places the units, starts directions
 * and steps the playing timeline manually. After Initialize has built the camera, fade, effect and
 * position helpers, RegistCharacter supplies the units of both sides. A Play method stores the
 * mode and the command data before handing over to the unit action controller; the placement
 * methods and the track binding read that shared pair back to decide which unit a track or stand
 * position means. Update advances the clock until the timeline ends, when the direction is reset
 * and the end listener is called.
 */
#include "client/battle/director/cinema_director.h"

#include <algorithm>

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/characters3d/character/character3d_utility.h"
#include "client/core/log/debug_log.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/safe_math_utility.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/time.h"

namespace Ludra {

using Zel::Common::DebugLog;
using Zel::ResourceControl::ResourceLoadUtility;

namespace {
using Side = DirectionEnum::UnitSideType;
using Mode = CinemaDirectorDefine::DirectorMode;

// PlayerAll and EnemyAll count as their side here, whereas the plain comparisons with Side::Player
// or Side::Enemy further down leave them out. Side::None belongs to neither.
bool IsPlayerSide(Side s) { return s == Side::Player || s == Side::PlayerAll; }
bool IsEnemySide(Side s) { return s == Side::Enemy || s == Side::EnemyAll; }

// Position and rotation are taken as world values but the scale as a local one, so the result
// matches the source exactly only where the parents' scales agree. If either end is missing,
// nothing moves.
void CopyTransform(engine::Transform* to, const engine::Transform* from) {
  if (!to || !from) return;
  to->SetPositionAndRotation(from->position(), from->rotation());
  to->SetLocalScale(from->localScale());
}

// Hands back the stored pointer itself rather than a reference into the dictionary, so callers can
// pass a temporary such as SortiePlayers() and still use the result afterwards.
Character3dInGameBasePresenter* At(const CinemaDirector::SortieDic& dic, int32_t key) {
  auto it = dic.find(key);
  return it == dic.end() ? nullptr : it->second;
}

// What the direction clips do to a bound battle unit, on the unit's presenter.
class PresenterDirectionUnit : public ICharacter3dDirectionUnit {
 public:
  explicit PresenterDirectionUnit(Character3dInGameBasePresenter* unit) : unit_(unit) {}
  // A unit that is gone, or that has no battle data, counts as not dead.
  bool IsDead() const override {
    const UnitPtr data = unit_ ? unit_->BaseBattleDataModel() : nullptr;
    return data && data->IsDead();
  }
  bool IsPlayDirection() const override {
    auto* state = unit_ ? unit_->DirectionState() : nullptr;
    return state && state->IsPlayDirection;
  }
  // Null once the unit is destroyed, so it has to be asked for again rather than kept across
  // frames.
  const ICharacter3dUnitIds* UnitIds() const override { return unit_.get(); }
  // The unit while it exists.
  Character3dInGameBasePresenter* Presenter() const { return unit_.get(); }
  void Set3dObjectEnabled(bool enabled) override {
    if (auto* state = unit_ ? unit_->DirectionState() : nullptr) state->Set3dObjectEnabled(enabled);
  }
  void SuspendChargeEffec() override {
    if (unit_) unit_->SuspendChargeEffec();
  }
  // The rotation comes in as Euler angles and is turned into a quaternion here; position and
  // rotation are set together on the unit's root transform.
  void SetScenePositionAndEuler(const engine::Vector3& position, const engine::Vector3& euler) override {
    if (unit_) unit_->transform()->SetPositionAndRotation(position, engine::Quaternion::Euler(euler));
  }
  void SetShadowCastEnabled(bool enabled) override {
    if (unit_) unit_->SetShadowCastEnabled(enabled);
  }

 private:
  // A reference that reads as null after the unit is destroyed. Each method tests it first, which
  // lets a binding outlive its unit.
  engine::Ref<Character3dInGameBasePresenter> unit_;
};
}  // namespace

// --- stand positions

void DirectorUnitPosition::RegistUnitPosition(int32_t unitIndex, CinemaDirectorDefine::DirectorMode directorMode,
                                              DirectionEnum::UnitSideType unitSideType, engine::Transform* transform) {
  UnitIndex = unitIndex;
  DirectorMode = directorMode;
  UnitSideType = unitSideType;
  Transform = transform;
}

// The offset is added along the world axes after the marker's position is taken, and is not turned
// by the marker's rotation: a marker at (0, 0, 5) with offset (0, 0, 1.5) puts the unit at (0, 0,
// 6.5). The scale is left alone, unlike in CopyTransform.
void DirectorUnitPosition::SetUnitPosition(engine::Transform* characterTransform, std::optional<engine::Vector3> offset,
                                           bool isSetRotation) const {
  const engine::Transform* marker = Transform.get();
  if (!characterTransform || !marker) return;
  characterTransform->SetPosition(marker->position());
  if (isSetRotation) characterTransform->SetRotation(marker->rotation());
  if (offset) characterTransform->SetPosition(characterTransform->position() + *offset);
}

// --- set-up

CinemaDirector::CinemaDirector() : TimelineOneFrameTime(Zel::Common::SafeMathUtility::ToRoundDown(3, 1.0 / 60.0)) {}

// Runs as steps because the camera controller's own set-up may take several frames. The order
// matters: the unit action controller is handed the finished camera controller, and the position
// list can only be filled after it has been cleared.
engine::Steps CinemaDirector::Initialize(engine::Camera* uiCamera, engine::RectTransform* canvasRectTransform,
                                         engine::Transform* root3d) {
  if (!_playableDirector) {
    _playableDirector = gameObject()->GetComponent<engine::PlayableDirector>();
    if (!_playableDirector) _playableDirector = gameObject()->AddComponent<engine::PlayableDirector>();
  }
  // In manual mode the engine does not advance the timeline, so time moves only through
  // UpdateManualPlayableDirector. Leaving the mode automatic would advance it twice per frame.
  _playableDirector->SetTimeUpdateMode(engine::DirectorUpdateMode::Manual);
  _playableDirector->SetPlayOnAwake(false);

  // 1. The camera controller, set up to the end.
  UiCamera = uiCamera;
  CanvasRectTransform = canvasRectTransform;
  engine::GameObject* camera = engine::GameObject::Create("CameraAnimationPlayable", transform());
  CameraAnimationPlayable = camera->AddComponent<CinemaDirectorCameraPlayableApiController>();
  {
    // The nested steps are a local of this block, so they stay alive across the yield and are gone
    // before the next stage of the set-up starts.
    engine::Steps init = CameraAnimationPlayable->Initialize();
    co_yield init;
  }

  // 2. The fade and the effect controller.
  CinemaDirectorFade = engine::GameObject::Create("CinemaDirectorFade", transform())->AddComponent<Ludra::CinemaDirectorFade>();
  EffectController = engine::GameObject::Create("EffectController", transform())->AddComponent<CinemaDirectorEffectController>();
  EffectController->Initialize(root3d);

  // 3. The unit action controller.
  if (_inGameCommonUnitActionController) _inGameCommonUnitActionController->Initialize(CameraAnimationPlayable.get(), this);

  // 4-5. The units and the stand positions of the modes that have their own.
  _sortiePlayers.clear();
  _sortieEnemies.clear();
  _directionUnits.clear();
  _unitPositionList.clear();
  // Without the transform info each list below is passed as null, and
  // RegistDictionaryPositionObject logs it by name and goes on, so the rest of the set-up still
  // completes.
  const InGameUnitTransformInfo* info = _inGameUnitTransformInfo.get();
  // The player side uses one marker list for both overdrive modes, and Motion and SkilllActivate
  // share another. They are registered once per mode because FindPosition matches the mode
  // exactly.
  RegistDictionaryPositionObject(Mode::OverdriveSingle, Side::Player, info ? &info->PlayerOverdriveTransformList() : nullptr,
                                 "PlayerOverdriveTransformList");
  RegistDictionaryPositionObject(Mode::OverdriveSingle, Side::Enemy, info ? &info->EnemySingleOverdriveTransformList() : nullptr,
                                 "EnemySingleOverdriveTransformList");
  RegistDictionaryPositionObject(Mode::OverdriveMulti, Side::Player, info ? &info->PlayerOverdriveTransformList() : nullptr,
                                 "PlayerOverdriveTransformList");
  RegistDictionaryPositionObject(Mode::OverdriveMulti, Side::Enemy, info ? &info->EnemyMultiOverdriveTransformList() : nullptr,
                                 "EnemyMultiOverdriveTransformList");
  RegistDictionaryPositionObject(Mode::Motion, Side::Player, info ? &info->PlayerMotionTransformList() : nullptr,
                                 "PlayerMotionTransformList");
  RegistDictionaryPositionObject(Mode::SkilllActivate, Side::Player, info ? &info->PlayerMotionTransformList() : nullptr,
                                 "PlayerMotionTransformList");
  RegistDictionaryPositionObject(Mode::Result, Side::Player, info ? &info->PlayerResultTransformList() : nullptr,
                                 "PlayerResultTransformList");

  // 6. No direction yet.
  _playingDirectorMode = Mode::Default;
  UnitDirectionData = InGameCommandDirectionData();

  // 7. The loader of the units and stages only directions use.
  DynamicModelLoadController::RegisterTemplate();
  if (!_dynamicModelLoadController) {
    engine::GameObject* loader = Character3dUtility::CreateDynamicModelLoadController(transform());
    _dynamicModelLoadController = loader ? loader->GetComponent<Ludra::DynamicModelLoadController>() : nullptr;
  }
  // The loader is initialized on each run, also when it was already there, so that it works under
  // the root passed in this time.
  if (auto* loader = _dynamicModelLoadController.get()) loader->Initialize(root3d);
}

void CinemaDirector::RegistDictionaryPositionObject(DirectorMode mode, UnitSideType side,
                                                    const InGameUnitTransformInfo::Markers* transforms, const char* listName) {
  if (!transforms) {
    DebugLog::LogError(std::string("CinemaDirector: no stand position list ") + listName);
    return;
  }
  // The unit index is the place in the list, and an empty slot is skipped without closing the gap:
  // a list of marker, null, marker registers units 0 and 2, so unit 2 still finds its own marker.
  for (size_t i = 0; i < transforms->size(); ++i) {
    engine::Transform* marker = (*transforms)[i].get();
    if (!marker) continue;
    DirectorUnitPosition p;
    p.RegistUnitPosition(static_cast<int32_t>(i), mode, side, marker);
    _unitPositionList.push_back(p);
  }
}

void CinemaDirector::SetFaderPresenter(InGameFaderPresenter* fadePresenter, engine::Canvas* inGameCanvas) {
  if (auto* fade = CinemaDirectorFade.get()) fade->Initialize(fadePresenter, inGameCanvas);
}

// --- loading

engine::Steps CinemaDirector::LoadStageMapEnumerator(const std::string& filename) {
  // The name is passed on by value because a coroutine that took a reference would keep only that
  // reference in its frame, and the caller's string may be gone by the time the steps resume. The
  // other load methods taking a name are split in two for the same reason.
  return LoadStageMapEnumeratorSteps(filename);
}

// Shared loader for the three maps. The slot is a pointer to the member that receives the
// instance; it is emptied first and stays empty if the load fails, so a caller has to destroy the
// old map before running these steps.
engine::Steps CinemaDirector::LoadMapSteps(std::string filename, engine::Ref<engine::GameObject> CinemaDirector::*slot, int layer,
                                           std::function<void(CinemaDirector*, engine::GameObject*)> onMade) {
  this->*slot = nullptr;
  // The flag is shared with the callback because the callback can arrive after these steps have
  // been dropped; a local would be gone by then. It is raised before the checks, so a failed load
  // ends the wait as well.
  auto done = std::make_shared<bool>(false);
  engine::Ref<CinemaDirector> self(this);
  ResourceLoadUtility::LoadPrefabAsset(filename, gameObject(), [self, done, slot, layer, onMade](engine::GameObject* asset) {
    *done = true;
    // The director may have been destroyed while the asset was loading, so it is looked up again
    // and nothing is instantiated if it is gone.
    CinemaDirector* d = self.get();
    if (!d || !asset) return;
    // The map becomes a child of the director and gets its layer on the whole hierarchy. The slot
    // is filled before onMade runs, so that callback can already rely on it.
    engine::GameObject* map = engine::Instantiate(asset, d->transform());
    Zel::Common::SceneObjectUtility::SetLayer(map, layer, true);
    d->*slot = map;
    if (onMade) onMade(d, map);
  });
  while (!*done) co_yield engine::NextFrame{};
}

engine::Steps CinemaDirector::LoadStageMapEnumeratorSteps(std::string filename) {
  if (auto* old = _stageMapObject.get()) engine::Object::Destroy(old);
  // Dropped together with the old map, because the setter is a component inside it. If the new
  // load fails, the director has no setter and the stage-dependent queries fall back to their
  // defaults.
  _backGroundSetter = nullptr;
  {
    engine::Steps load = LoadMapSteps(std::move(filename), &CinemaDirector::_stageMapObject, kStageLayer,
                                      [](CinemaDirector* d, engine::GameObject* map) {
                                        d->_backGroundSetter = map->GetComponentInChildren<InGameBackGroundSetter>(true);
                                        InGameBackGroundSetter::ApplySetting(d->_backGroundSetter.get(), d);
                                      });
    co_yield load;
  }
}

engine::Steps CinemaDirector::LoadStageMapEffectEnumerator(const std::string& filename) {
  return LoadStageMapEffectEnumeratorSteps(filename);
}

engine::Steps CinemaDirector::LoadStageMapEffectEnumeratorSteps(std::string filename) {
  if (auto* old = _stageMapEffectObject.get()) engine::Object::Destroy(old);
  {
    engine::Steps load = LoadMapSteps(std::move(filename), &CinemaDirector::_stageMapEffectObject, kStageEffectLayer, nullptr);
    co_yield load;
  }
}

engine::Steps CinemaDirector::LoadOverdriveMapEnumerator(const std::string& filename) {
  return LoadOverdriveMapEnumeratorSteps(filename);
}

engine::Steps CinemaDirector::LoadOverdriveMapEnumeratorSteps(std::string filename) {
  if (engine::GameObject* old = _overdriveMapObject.get()) {
    // The render controller's mesh data is finalized before the map holding it is destroyed. If
    // the kept reference is empty, the component is looked up on the old map itself, so that this
    // step is not missed.
    InGameBackGroundRenderController* render = _inGameBackGroundRenderController.get();
    if (!render) render = old->GetComponent<InGameBackGroundRenderController>();
    if (render) render->FinalizeMeshRenderer();
    engine::Object::Destroy(old);
  }
  _inGameBackGroundRenderController = nullptr;
  {
    engine::Steps load = LoadMapSteps(std::move(filename), &CinemaDirector::_overdriveMapObject, kStageLayer,
                                      [](CinemaDirector* d, engine::GameObject* map) {
                                        auto* render = map->GetComponent<InGameBackGroundRenderController>();
                                        // Only a controller added here is initialized here; one
                                        // that came with the prefab is used as it is.
                                        if (!render) {
                                          render = map->AddComponent<InGameBackGroundRenderController>();
                                          render->Initialize();
                                        }
                                        d->_inGameBackGroundRenderController = render;
                                      });
    co_yield load;
  }
}

// Call this after the stage map is loaded, since the setter decides whether a shadow map object is
// wanted. Where the stage casts shadows directly, none is made, CharaShadowmap() returns null and
// the shadow colour and height setters do nothing.
engine::Steps CinemaDirector::LoadCharacterShadowmapEnumerator() {
  if (auto* old = _charaShadowmap.get()) engine::Object::Destroy(old);
  _charaShadowmap = nullptr;
  if (auto* setter = _backGroundSetter.get(); setter && setter->DirectStageShadowCastEnabled()) co_return;
  const std::string path = ResourcePathUtility::Get3dCharacterShadowmapPrefabPath();
  // The template is looked up before it is instantiated, so a missing one ends in the log line
  // below. The method has no yield and finishes within its first step.
  engine::GameObject* map = engine::Templates::Has(path) ? engine::InstantiateTemplate(path, transform()) : nullptr;
  if (!map) {
    DebugLog::LogError("CinemaDirector: no shadow map " + path);
    co_return;
  }
  Zel::Common::SceneObjectUtility::SetLayer(map, kShadowmapLayer, true);
  _charaShadowmap = map;
}

engine::Steps CinemaDirector::LoadTimelineEnumerator(const std::string& filename, DirectorMode directorMode, bool immediateSet) {
  return LoadTimelineSteps(filename, directorMode, immediateSet);
}

engine::Steps CinemaDirector::LoadTimelineSteps(std::string filename, DirectorMode directorMode, bool immediateSet) {
  auto done = std::make_shared<bool>(false);
  engine::Ref<CinemaDirector> self(this);
  ResourceLoadUtility::LoadPlayableAsset(filename, gameObject(),
                                         [self, done, directorMode, immediateSet](Zel::ResourceControl::PlayableAsset* a) {
                                           *done = true;
                                           CinemaDirector* d = self.get();
                                           if (!d || !a || !a->timeline) return;
                                           // The asset is kept in any case, but only with
                                           // immediateSet does it go onto the playable director
                                           // and change the mode. A failed load leaves the
                                           // previous asset, mode and director untouched.
                                           d->_playableAsset = a->timeline;
                                           if (immediateSet) {
                                             if (d->_playableDirector) d->_playableDirector->SetPlayableAsset(a->timeline);
                                             d->_playingDirectorMode = directorMode;
                                           }
                                         });
  while (!*done) co_yield engine::NextFrame{};
}

// Replaces both sides completely. Entries that are not Character3dInGameBasePresenter are left out
// while the others keep their keys, so a key is a stand number and not a running count. The setter
// comes last so that it is applied to a director that already knows the new units.
void CinemaDirector::RegistCharacter(const Character3dOrderDic& players, const Character3dOrderDic& enemies) {
  _sortiePlayers.clear();
  _sortieEnemies.clear();
  for (const auto& [key, unit] : players)
    if (auto* p = dynamic_cast<Character3dInGameBasePresenter*>(unit)) _sortiePlayers[key] = p;
  for (const auto& [key, unit] : enemies)
    if (auto* e = dynamic_cast<Character3dInGameBasePresenter*>(unit)) _sortieEnemies[key] = e;
  if (auto* info = _inGameUnitTransformInfo.get()) info->RegistSortieEnemyInfo(enemies);
  if (_inGameCommonUnitActionController)
    _inGameCommonUnitActionController->UpdateSortieDictionay(SortiePlayers(), SortieEnemies());
  ApplyStageSetter();
}

void CinemaDirector::CreateLastKillEffect(engine::Transform* parent) {
  // The built-in template is registered just before use, so InstantiateTemplate can find it. Any
  // other path is expected to be registered already; if nothing comes of it, a bare object with
  // the presenter takes its place.
  if (_lastKillEffectPrefab == LastKillEffectPresenter::TemplatePath) LastKillEffectPresenter::RegisterTemplate();
  engine::GameObject* effect =
      _lastKillEffectPrefab.empty() ? nullptr : engine::InstantiateTemplate(_lastKillEffectPrefab, parent);
  if (!effect) {
    effect = engine::GameObject::Create("LastKillEffect", parent);
    effect->AddComponent<LastKillEffectPresenter>();
  }
  _lastKillEffectPresenter = effect->GetComponent<LastKillEffectPresenter>();
  if (auto* p = _lastKillEffectPresenter.get()) p->Initialize();
}

// Ends at once when CreateLastKillEffect has not been called, so a sequence waiting on it simply
// goes on.
engine::Steps CinemaDirector::LastKillEffectEnumerator(bool isBossWave) {
  if (auto* p = _lastKillEffectPresenter.get()) {
    engine::Steps play = p->Play(isBossWave);
    co_yield play;
  }
}

// --- playing

void CinemaDirector::PlayPlayerAttack(const InGameCommandDirectionData& data, int32_t attackRange,
                                      std::shared_ptr<engine::TimelineAsset> asset, std::function<void()> action) {
  // Mode and data are set before the controller is called because tracks bound during that call
  // read them through GetTrackUnitIndex and would otherwise be resolved for the previous
  // direction. The same order holds in the other Play methods. Without a controller both still
  // change, but nothing starts and the callback is not called.
  _playingDirectorMode = Mode::PlayerAttack;
  UnitDirectionData = data;
  if (_inGameCommonUnitActionController)
    _inGameCommonUnitActionController->PlayPlayerAttack(UnitDirectionData, attackRange, std::move(asset), std::move(action));
}

void CinemaDirector::PlayEnemyAttack(const InGameCommandDirectionData& data, int32_t attackRange,
                                     std::shared_ptr<engine::TimelineAsset> asset, std::function<void()> action) {
  _playingDirectorMode = Mode::EnemyAttack;
  UnitDirectionData = data;
  if (_inGameCommonUnitActionController)
    _inGameCommonUnitActionController->PlayEnemyAttack(UnitDirectionData, attackRange, std::move(asset), std::move(action));
}

// The multi modes are named after the side that is hit, not the one acting: a skill on EnemyAll
// gives MultiEnemySkill whoever uses it. Any other target side, None included, gives SingleSkill.
void CinemaDirector::SetSkillDirectonData(const InGameCommandDirectionData& data) {
  const Side target = data.TargetUnitSideType();
  _playingDirectorMode = target == Side::PlayerAll  ? Mode::MultiPlayerSkill
                         : target == Side::EnemyAll ? Mode::MultiEnemySkill
                                                    : Mode::SingleSkill;
  UnitDirectionData = data;
}

void CinemaDirector::PlayBuffSkillTimeline(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                                           IInGameCommonUnitActionController::SkillCallback action) {
  SetSkillDirectonData(data);
  if (_inGameCommonUnitActionController)
    _inGameCommonUnitActionController->PlayBuffSkill(UnitDirectionData, std::move(asset), std::move(action));
}

void CinemaDirector::PlayShortSkillTimeline(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                                            IInGameCommonUnitActionController::SkillCallback action) {
  SetSkillDirectonData(data);
  if (_inGameCommonUnitActionController)
    _inGameCommonUnitActionController->PlayShortSkill(UnitDirectionData, std::move(asset), std::move(action));
}

void CinemaDirector::PlayLongSkillTimeline(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                                           IInGameCommonUnitActionController::SkillCallback action) {
  SetSkillDirectonData(data);
  if (_inGameCommonUnitActionController)
    _inGameCommonUnitActionController->PlayLongSkill(UnitDirectionData, std::move(asset), std::move(action));
}

void CinemaDirector::PlayEscapeTimeline(std::shared_ptr<engine::TimelineAsset> asset, std::function<void()> onFinished) {
  // The boss (enemy 0) escapes past the whole party.
  InGameCommandDirectionData data;
  data.SetUseUnitIndex(0);
  data.SetUseUnitSideType(UnitSideType::Enemy);
  data.SetTargetUnitSideType(UnitSideType::Player);
  // The four indexes match the numbering of the EnemyEscape mode, where GetTrackUnitIndex turns
  // player track values -1 to 2 into players 0 to 3.
  data.SetTargetUnitIndexList({0, 1, 2, 3});
  PlayEscapeTimeline(data, std::move(asset), std::move(onFinished));
}

ICinemaDirector::Character3dOrderDic CinemaDirector::SortieEnemyList() const {
  Character3dOrderDic out;
  for (const auto& [index, unit] : SortieEnemies()) out[index] = unit;
  return out;
}

void CinemaDirector::PlayEscapeTimeline(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                                        std::function<void()> onFinished) {
  SetSkillDirectonData(data);
  // This has to follow SetSkillDirectonData, which has just set a skill mode from the target side.
  // The controller receives only the asset and the callback here; the data is kept in
  // UnitDirectionData for the track binding.
  _playingDirectorMode = Mode::EnemyEscape;
  if (_inGameCommonUnitActionController) _inGameCommonUnitActionController->PlayEscape(std::move(asset), std::move(onFinished));
}

void CinemaDirector::PlayOverdriveTimeline(const InGameCommandDirectionData& data, std::shared_ptr<engine::TimelineAsset> asset,
                                           IInGameCommonUnitActionController::SkillCallback callback) {
  _playingDirectorMode = Mode::Overdrive;
  UnitDirectionData = data;
  if (_inGameCommonUnitActionController)
    _inGameCommonUnitActionController->PlayPlayerOverdrive(UnitDirectionData, std::move(asset), std::move(callback));
}

// The callback is told false at once when there is no controller, so a caller waiting for the
// answer is not left hanging.
void CinemaDirector::PreLoadOverdriveResources(std::shared_ptr<engine::TimelineAsset> asset, std::function<void(bool)> callback) {
  if (!_inGameCommonUnitActionController) {
    Zel::Common::ActionExtensions::SafeCall(callback, false);
    return;
  }
  // The sequence may report in its first step, before its handle is kept: a failure is then
  // remembered and the sequence stopped as soon as the handle exists.
  engine::Ref<CinemaDirector> self(this);
  auto failed = std::make_shared<bool>(false);
  _preLoadOverdriveResourcesCoroutine = StartCoroutine(
      _inGameCommonUnitActionController->PreLoadOverdriveResourcesEnumerator(std::move(asset), [self, callback, failed](bool ok) {
        if (!ok) {
          *failed = true;
          // The running check tells the two cases apart: a later failure finds the handle and
          // stops the sequence here, while a failure in the very first step finds none and is
          // picked up after StartCoroutine returns. The caller's callback runs in both.
          if (auto* d = self.get(); d && d->_preLoadOverdriveResourcesCoroutine.IsRunning())
            d->StopCoroutine(d->_preLoadOverdriveResourcesCoroutine);
        }
        Zel::Common::ActionExtensions::SafeCall(callback, ok);
      }));
  // Reached with the flag set only when the failure came during StartCoroutine. The running test
  // keeps a sequence that has already ended from being stopped again.
  if (*failed && _preLoadOverdriveResourcesCoroutine.IsRunning()) StopCoroutine(_preLoadOverdriveResourcesCoroutine);
}

void CinemaDirector::PlayCommonDirection(UnitActionDirectionEnum::DirectionType directionType,
                                         IInGameCommonUnitActionController::CommonDirectionCallback callback) {
  using T = UnitActionDirectionEnum::DirectionType;
  // Units are placed before the direction starts, so its first frame already shows them in
  // position. A type not named here leaves them where they are.
  switch (directionType) {
    case T::Start:
    case T::NextWave:
    case T::StartWave:
    case T::BossStart: SetCharacterDirectorModePostion(Mode::Default); break;
    case T::Result:
    case T::WorldRaidTurnOver: SetCharacterDirectorModePostion(Mode::Result); break;
  }
  if (_inGameCommonUnitActionController)
    _inGameCommonUnitActionController->PlayCommonDirection(directionType, std::move(callback));
}

// Finds the player's key by comparing pointers, because the controller works with keys. For a unit
// that is not among the players only the log line is written, and the end callback is not called.
void CinemaDirector::PlayPlayerFocusDirection(Character3dInGameBasePresenter* player, std::function<void()> endCallback) {
  for (const auto& [key, unit] : SortiePlayers())
    if (unit == player) {
      if (_inGameCommonUnitActionController)
        _inGameCommonUnitActionController->PlayPlayerFocusDirection(key, std::move(endCallback));
      return;
    }
  DebugLog::LogError("CinemaDirector.PlayPlayerFocusDirection: the unit is not on the player side");
}

void CinemaDirector::PlayTimeLine(std::shared_ptr<engine::TimelineAsset> asset) {
  engine::PlayableDirector* d = _playableDirector.get();
  if (!d) return;
  // A timeline that is already playing is stopped before the new one starts. With no asset given,
  // the director plays the one it already holds, such as one placed by LoadTimelineSteps with
  // immediateSet.
  if (d->state() == engine::DirectorState::Playing) d->Stop();
  if (asset)
    d->Play(std::move(asset));
  else
    d->Play();
}

void CinemaDirector::StopTimeLine() {
  if (auto* d = _playableDirector.get(); d && d->state() == engine::DirectorState::Playing) d->Stop();
}

// Differs from StopTimeLine in also stopping the overdrive camera, and only when a timeline is
// really playing. Neither method itself calls ResetDirectionInfo or the end listener.
void CinemaDirector::StopTimeline() {
  engine::PlayableDirector* d = _playableDirector.get();
  if (!d || d->state() != engine::DirectorState::Playing) return;
  if (auto* camera = CameraAnimationPlayable.get()) camera->StopOverdriveCamera();
  d->Stop();
}

// Does the same clean-up and notification as the natural end of a timeline, but leaves the
// playable director's state alone.
void CinemaDirector::OnEndTimelineDirection() {
  ResetDirectionInfo();
  Zel::Common::ActionExtensions::SafeCall(OnEndTimelineListener);
}

void CinemaDirector::PlayCameraEffectForClip(InGameCameraEffectView::EffectType effectType) {
  if (auto* camera = CameraAnimationPlayable.get()) camera->PlayCameraEffectForClip(effectType);
}

// --- manual stepping

void CinemaDirector::Update() {
  if (auto* d = _playableDirector.get(); d && d->state() == engine::DirectorState::Playing)
    UpdateManualPlayableDirector(engine::Time::deltaTime());
}

void CinemaDirector::UpdateManualPlayableDirector(double deltaTime) {
  engine::Ref<engine::PlayableDirector> ref = _playableDirector;
  engine::PlayableDirector* d = ref.get();
  if (!d || d->state() != engine::DirectorState::Playing) return;
  // Evaluate and the end listener run code of clips and callers, which may destroy the director or
  // the playable. Both references are therefore tested again after each such call before anything
  // is touched.
  engine::Ref<CinemaDirector> self(this);
  const double t0 = d->time();
  const double end = t0 + deltaTime;
  const double duration = d->duration();
  // The grid counts from the previous frame's time; a long frame evaluates several steps.
  while (end > d->time()) {
    const double next = d->time() + TimelineOneFrameTime;
    if (next <= duration) {
      d->SetTime(next);
      d->Evaluate();
      // A clip may also have stopped the timeline. Returning here leaves the clock as that clip
      // left it and skips the end handling.
      if (!ref || !self || d->state() != engine::DirectorState::Playing) return;
    } else {
      // The last step is cut to the exact duration, so the final pose is evaluated even when the
      // grid does not land on it: with a duration of 1.04, the step after 1.032 goes to 1.04 and
      // not 1.048.
      d->SetTime(duration);
      d->Evaluate();
      if (!ref || !self) return;
      break;
    }
  }
  // The test uses the evaluated time and not the frame's end, so a step that lands on the duration
  // finishes the timeline even if the frame itself stops slightly short of it.
  if (d->time() >= duration) {
    ResetDirectionInfo();
    // The listener runs while the playable director still counts as playing, and after the reset,
    // so it sees the units already cleaned up.
    Zel::Common::ActionExtensions::SafeCall(OnEndTimelineListener);
    if (ref && self) d->Stop();
  } else {
    // The last step may have gone past the end of the frame. Setting the clock back to the real
    // time keeps the timeline from running ahead by up to one step per frame.
    d->SetTime(end);
  }
}

// Undoes what a direction leaves on the fade, the camera, the effects, the overdrive map and the
// units of both sides. The mode and UnitDirectionData are kept, so queries such as
// IsOverdriveDirect still answer for the finished direction until the next one is set.
void CinemaDirector::ResetDirectionInfo() {
  if (_playingDirectorMode == Mode::Overdrive) {
    // Only a fade-in colour that is fully transparent is replaced, by the same colour at full
    // alpha. Any other colour means the fade is left as it is.
    if (auto* fade = CinemaDirectorFade.get(); fade && fade->FadeInColor.a == 0) {
      engine::Color c = fade->FadeInColor;
      c.a = 1;
      fade->FadeImmediate(true, c);
    }
  }
  if (auto* camera = CameraAnimationPlayable.get()) {
    camera->ResetCameraEffectPosition();
    camera->ResetCameraShakeEffectPosition();
    camera->ResetCameraPerlinNoiseEffectPosAndRot();
  }
  if (auto* effects = EffectController.get()) effects->EffectAllDelete();
  SetActiveOverdriveMap(false);
  for (const SortieDic& dic : {SortiePlayers(), SortieEnemies()})
    for (const auto& [key, unit] : dic) {
      if (!unit) continue;
      unit->DeleteAllEffect();
      // The shader parameters are reset only for units marked as playing a direction; effects and
      // the end-of-motion pause are cleared for both sides regardless.
      if (auto* state = unit->DirectionState(); state && state->IsPlayDirection) {
        unit->StopShaderParamClip();
        unit->InitSharderParam();
      }
      unit->SetIsEndMotionPause(false);
    }
}

// --- placement

const DirectorUnitPosition* CinemaDirector::FindPosition(DirectorMode mode, int32_t unitIndex, UnitSideType side) const {
  for (const auto& p : _unitPositionList)
    if (p.DirectorMode == mode && p.UnitIndex == unitIndex && p.UnitSideType == side) return &p;
  return nullptr;
}

void CinemaDirector::SetCharacterDefaultPosition() {
  const InGameUnitTransformInfo* info = _inGameUnitTransformInfo.get();
  if (!info) return;
  for (const auto& [key, unit] : SortiePlayers())
    if (unit) CopyTransform(unit->transform(), info->GetDefaultPositionTransform(key, Side::Player));
  for (const auto& [key, unit] : SortieEnemies())
    if (unit) CopyTransform(unit->transform(), info->GetDefaultPositionTransform(key, Side::Enemy));
}

// Default and ProtectionEnd have routines of their own. Other modes place the players from the
// registered markers and the enemies from the overdrive layout, unless the mode comes down to
// OverdriveSingle.
void CinemaDirector::SetCharacterDirectorModePostion(int32_t directorMode) {
  const auto mode = static_cast<Mode>(directorMode);
  if (mode == Mode::Default) {
    SetCharacterDefaultPosition();
    return;
  }
  if (mode == Mode::ProtectionEnd) {
    SetCharacterProtectionPosition();
    return;
  }
  const Side target = UnitDirectionData.TargetUnitSideType();
  Mode effective = mode;
  // Overdrive is split by its target: Enemy or Player gives the single layout, while EnemyAll,
  // PlayerAll or None gives the multi one.
  if (mode == Mode::Overdrive)
    effective = target == Side::Enemy || target == Side::Player ? Mode::OverdriveSingle : Mode::OverdriveMulti;
  const bool hasOwn = std::any_of(_unitPositionList.begin(), _unitPositionList.end(),
                                  [effective](const DirectorUnitPosition& p) { return p.DirectorMode == effective; });
  // Without positions of its own the mode takes those of `Default`, of which none are registered.
  const Mode positions = hasOwn ? effective : Mode::Default;

  if (mode == Mode::Overdrive) {
    // In an overdrive only the acting player is moved, always to marker 0 whatever its own key is;
    // the other players keep their places.
    Character3dInGameBasePresenter* user = At(SortiePlayers(), UnitDirectionData.UseUnitIndex());
    if (const DirectorUnitPosition* p = FindPosition(positions, 0, Side::Player); p && user) {
      // The built-in particles are cleared before the jump and started again after it, so none
      // emitted at the old place remain visible or trail across the scene. The other jumps in this
      // function and the next do the same.
      user->ClearBuiltInParticle();
      p->SetUnitPosition(user->transform(), std::nullopt, true);
      user->PlayBuiltInParticle();
    }
  } else {
    for (const auto& [key, unit] : SortiePlayers())
      if (const DirectorUnitPosition* p = FindPosition(positions, key, Side::Player); p && unit)
        p->SetUnitPosition(unit->transform(), std::nullopt, true);
  }

  // This branch is also taken by modes outside the overdrives, such as Result, where the enemies
  // are put on the multi-overdrive markers. Enemies without a marker stay put.
  if (effective != Mode::OverdriveSingle) {
    const InGameUnitTransformInfo* info = _inGameUnitTransformInfo.get();
    for (const auto& [key, unit] : SortieEnemies()) {
      engine::Transform* marker = info ? info->GetOverdriveMultiEnemyPosition(key) : nullptr;
      if (!unit || !marker) continue;
      unit->ClearBuiltInParticle();
      unit->transform()->SetPositionAndRotation(marker->position(), marker->rotation());
      unit->PlayBuiltInParticle();
    }
  } else if (target == Side::Enemy || target == Side::EnemyAll) {
    SetEnemyCharacterPostionWhenOverdriveAndSingleTarget(false, true);
  }
}

void CinemaDirector::SetEnemyCharacterPostionWhenOverdriveAndSingleTarget(bool disableOffset, bool isEnableRotationMatch) {
  // The flag is stored before the checks, so it takes effect even when no enemy is moved now.
  _disableEnemyCharacterPostionOffsetWhenOverdriveAndSingleTarget = disableOffset;
  if (_playingDirectorMode != Mode::Overdrive || UnitDirectionData.TargetUnitSideType() != Side::Enemy) return;
  const DirectorUnitPosition* p = FindPosition(Mode::OverdriveSingle, 0, Side::Enemy);
  Character3dInGameBasePresenter* target = At(SortieEnemies(), UnitDirectionData.TargetUnitCurrentIndex());
  if (!p || !target) return;
  // The enemy is pushed back along Z by its own nose length plus a fixed margin, so that its front
  // rather than its centre lines up with the marker. With a nose length of 2 and a margin of 0.5
  // it would stand 2.5 behind the marker's Z.
  const engine::Vector3 offset =
      disableOffset ? engine::Vector3::zero() : engine::Vector3{0, 0, target->NoseLength() + OverdriveSingleEnemyPositionOffsetZ};
  target->ClearBuiltInParticle();
  p->SetUnitPosition(target->transform(), offset, isEnableRotationMatch);
  target->PlayBuiltInParticle();
}

// Sends units home, except that under an active protection the first target is the protector and
// stands in front of the unit it covers. With targets {2} and ProtecteeIndex 0 on the player side,
// player 2 goes in front of player 0 and the rest return to their default positions.
void CinemaDirector::SetCharacterProtectionPosition() {
  const InGameUnitTransformInfo* info = _inGameUnitTransformInfo.get();
  if (!info) return;
  const CommandResultPtr& result = UnitDirectionData.OneCommandResultData();
  const bool isProtect = result && result->ProtectionInfo.ProtectionActive;
  const bool isPlayerTarget = UnitDirectionData.TargetUnitSideType() == Side::Player;
  const auto& targets = UnitDirectionData.TargetUnitIndexList();
  const std::optional<int32_t> protector = targets.empty() ? std::nullopt : std::optional<int32_t>(targets.front());
  auto place = [&](const SortieDic& dic, Side side, bool protectsHere) {
    for (const auto& [key, unit] : dic) {
      if (!unit) continue;
      engine::Transform* home = info->GetDefaultPositionTransform(key, side);
      if (protectsHere && protector && key == *protector)
        SetProtectorPosition(key, dic, home);
      else
        CopyTransform(unit->transform(), home);
    }
  };
  // Only a target side of exactly Player looks for the protector among the players; any other
  // value looks for it among the enemies. The protector and the protected unit are always sought
  // on the same side.
  place(SortiePlayers(), Side::Player, isProtect && isPlayerTarget);
  place(SortieEnemies(), Side::Enemy, isProtect && !isPlayerTarget);
}

engine::Transform* CinemaDirector::SetProtectorPosition(int32_t protectorIndex, const SortieDic& dictionary,
                                                        engine::Transform* defaultTransform) {
  Character3dInGameBasePresenter* protector = At(dictionary, protectorIndex);
  Character3dInGameBasePresenter* protectee = At(dictionary, UnitDirectionData.ProtecteeIndex);
  if (!protector || !protectee) return nullptr;
  engine::Transform* t = protector->transform();
  const engine::Transform* e = protectee->transform();
  // The gap is the protected unit's front length plus the protector's back length, so the two
  // models touch without overlapping. With 1.5 and 1.0, the protector stands 2.5 ahead, facing the
  // same way.
  const float reach = protectee->NoseLength() + protector->BackLength();
  t->SetPositionAndRotation(e->position() + e->forward() * reach, e->rotation());
  // The scale comes from the protector's own home marker, not from the unit it covers, since
  // models of different size may stand there. Without a marker the current scale is kept.
  if (defaultTransform) t->SetLocalScale(defaultTransform->localScale());
  return t;
}

engine::Transform* CinemaDirector::SetProtectorTransform(int32_t protectorIndex, UnitSideType unitSide) {
  const bool enemy = IsEnemySide(unitSide);
  const SortieDic& dic = enemy ? SortieEnemies() : SortiePlayers();
  const InGameUnitTransformInfo* info = _inGameUnitTransformInfo.get();
  engine::Transform* home =
      info ? info->GetDefaultPositionTransform(protectorIndex, enemy ? Side::Enemy : Side::Player) : nullptr;
  return SetProtectorPosition(protectorIndex, dic, home);
}

engine::Transform* CinemaDirector::GetEnemyDefaultTransform(int32_t index, int32_t count) {
  const InGameUnitTransformInfo* info = _inGameUnitTransformInfo.get();
  return info ? info->GetEnemyDefaultTransform(index, count) : nullptr;
}

void CinemaDirector::PlayPlayerFocusDirection(ICharacter3dInGameBasePresenter* player) {
  if (auto* unit = dynamic_cast<Character3dInGameBasePresenter*>(player)) PlayPlayerFocusDirection(unit, nullptr);
}

// Returns -1 when the unit is null or not found, or the side is not exactly Player or Enemy. The
// overload taking a UnitSide reports those cases as 0.
int32_t CinemaDirector::GetCharacterOrderIndex(const ICharacter3dInGameBasePresenter* unit, int32_t side) const {
  const auto sideType = static_cast<UnitSideType>(side);
  if (!unit || (sideType != UnitSideType::Player && sideType != UnitSideType::Enemy)) return -1;
  for (const auto& [key, presenter] : sideType == UnitSideType::Player ? SortiePlayers() : SortieEnemies())
    if (presenter && static_cast<const ICharacter3dInGameBasePresenter*>(presenter) == unit) return key;
  return -1;
}

engine::Transform* CinemaDirector::GetDefaultPositionTransform(int32_t index, int32_t side) {
  return GetUnitDefaultTransform(index, static_cast<UnitSideType>(side));
}

// Accepts the All sides as well and maps them to the plain side the markers are stored under. Only
// Side::None is logged.
engine::Transform* CinemaDirector::GetUnitDefaultTransform(int32_t index, UnitSideType unitSide) {
  const InGameUnitTransformInfo* info = _inGameUnitTransformInfo.get();
  if (!info) return nullptr;
  if (IsPlayerSide(unitSide)) return info->GetDefaultPositionTransform(index, Side::Player);
  if (IsEnemySide(unitSide)) return info->GetDefaultPositionTransform(index, Side::Enemy);
  if (unitSide == Side::None) DebugLog::Log("CinemaDirector.GetUnitDefaultTransform: no side");
  return nullptr;
}

// --- queries

Character3dInGameBasePresenter* CinemaDirector::GetSortieUnit(int32_t index, UnitSideType unitSideType, bool isTargetSide) {
  // In the all-side skills the acting unit is left out of its own side's numbering.
  if ((_playingDirectorMode == Mode::MultiPlayerSkill || _playingDirectorMode == Mode::MultiEnemySkill) &&
      index >= UnitDirectionData.UseUnitIndex() && !isTargetSide)
    ++index;
  if (unitSideType == Side::Player) return At(SortiePlayers(), index);
  if (unitSideType == Side::Enemy) return At(SortieEnemies(), index);
  DebugLog::LogError("CinemaDirector.GetSortieUnit: not a unit side " + std::to_string(static_cast<int32_t>(unitSideType)));
  return nullptr;
}

// Counts registered entries without checking that their units still exist, and gives 0 for the All
// sides.
int32_t CinemaDirector::GetSortieUnitNum(UnitSideType unitSideType) const {
  if (unitSideType == Side::Player) return static_cast<int32_t>(_sortiePlayers.size());
  if (unitSideType == Side::Enemy) return static_cast<int32_t>(_sortieEnemies.size());
  return 0;
}

// Looks up the acting unit's index on the side asked for, without comparing that side with the one
// the acting unit belongs to.
Character3dInGameBasePresenter* CinemaDirector::GetSideCurrentSortieUnit(UnitSideType unitSideType) {
  // Kept as locals because the pointer below refers to one of them and has to stay valid through
  // the lookup.
  const SortieDic players = SortiePlayers(), enemies = SortieEnemies();
  const SortieDic* dic = unitSideType == Side::Player ? &players : unitSideType == Side::Enemy ? &enemies : nullptr;
  Character3dInGameBasePresenter* unit = dic ? At(*dic, UnitDirectionData.UseUnitIndex()) : nullptr;
  if (!unit)
    DebugLog::LogError("CinemaDirector.GetSideCurrentSortieUnit: no acting unit on side " +
                       std::to_string(static_cast<int32_t>(unitSideType)));
  return unit;
}

// Returns 0 both for the unit at key 0 and for a unit or side that is not found, so a caller who
// must tell these apart needs the overload that returns -1.
int32_t CinemaDirector::GetCharacterOrderIndex(const Character3dInGameBasePresenter* character3d, UnitSide unitSideType) const {
  const SortieDic players = SortiePlayers(), enemies = SortieEnemies();
  const SortieDic* dic = unitSideType == UnitSide::Enemy ? &enemies : unitSideType == UnitSide::Player ? &players : nullptr;
  if (!dic) return 0;
  for (const auto& [key, unit] : *dic)
    if (unit == character3d) return key;
  return 0;
}

std::vector<int32_t> CinemaDirector::GetCharacterOrderIndexList(const std::vector<Character3dInGameBasePresenter*>& characters,
                                                                UnitSide unitSideType) const {
  const SortieDic players = SortiePlayers(), enemies = SortieEnemies();
  const SortieDic* dic = unitSideType == UnitSide::Enemy ? &enemies : unitSideType == UnitSide::Player ? &players : nullptr;
  // An unknown side gives a list holding only key 0, while a known side with no match gives an
  // empty list. Otherwise the keys come in the dictionary's order, not that of the given
  // characters.
  if (!dic) return {0};
  std::vector<int32_t> keys;
  for (const auto& [key, unit] : *dic)
    if (std::find(characters.begin(), characters.end(), unit) != characters.end()) keys.push_back(key);
  return keys;
}

// Reports only the enemies whose visibility really changed, so the caller can undo exactly that
// with SetEnabled3dEnemy. If enemies 0 and 1 play a direction and 1 is already hidden, passing
// false hides 0 and returns {0}, and a later restore leaves 1 hidden.
std::vector<int32_t> CinemaDirector::SetEnabled3dDirectionChangeEnemy(bool isEnabled) {
  std::vector<int32_t> changed;
  for (const auto& [key, unit] : SortieEnemies()) {
    auto* state = unit ? unit->DirectionState() : nullptr;
    if (!state || !state->IsPlayDirection || state->Is3dObjectEnabled().Value() == isEnabled) continue;
    state->Set3dObjectEnabled(isEnabled);
    changed.push_back(key);
  }
  return changed;
}

void CinemaDirector::SetEnabled3dEnemy(bool isEnabled, const std::vector<int32_t>& enemyKeyList) {
  for (int32_t key : enemyKeyList)
    if (auto* unit = At(SortieEnemies(), key); unit && unit->DirectionState())
      unit->DirectionState()->Set3dObjectEnabled(isEnabled);
}

// --- maps

void CinemaDirector::ApplyStageSetter() { InGameBackGroundSetter::ApplySetting(_backGroundSetter.get(), this); }

void CinemaDirector::ViewSwitchMap(bool isStageMap) {
  engine::GameObject* stage = _stageMapObject.get();
  engine::GameObject* overdrive = _overdriveMapObject.get();
  engine::GameObject* effect = _stageMapEffectObject.get();
  if (!stage) DebugLog::LogError("CinemaDirector.ViewSwitchMap: no stage map");
  if (!overdrive) DebugLog::LogError("CinemaDirector.ViewSwitchMap: no overdrive map");
  if (stage) stage->SetActive(isStageMap);
  if (overdrive) overdrive->SetActive(!isStageMap);
  // The stage effect is loaded only above the lowest quality, so its absence is not an error.
  if (effect) effect->SetActive(isStageMap);
  // Needed besides the call in SwitchShadowColor, which returns early when there is no shadow map;
  // the stage setting has to be applied in that case too.
  if (isStageMap) ApplyStageSetter();
  SwitchShadowColor(isStageMap);
}

void CinemaDirector::SwitchShadowColor(bool isStageMap) {
  ShadowMap* shadow = CharaShadowmap();
  if (!shadow) return;
  // The colour goes back to its initial value first, so that nothing from the other map remains.
  // The stage setter runs afterwards, because the restore would wipe out a colour it had set.
  shadow->RestoreInitialShadowColor();
  if (isStageMap) ApplyStageSetter();
}

ShadowMap* CinemaDirector::CharaShadowmap() const {
  engine::GameObject* map = _charaShadowmap.get();
  return map ? map->GetComponentInChildren<ShadowMap>(true) : nullptr;
}

void CinemaDirector::SetActiveOverdriveMap(bool isActive) {
  if (auto* map = _overdriveMapObject.get()) map->SetActive(isActive);
}

// Moves the stage and its effect by the same offset so that they stay aligned. The offset is added
// to the current position, so a second call moves them further.
void CinemaDirector::QuarnIngameStage() {
  const InGameBackGroundSetter* setter = _backGroundSetter.get();
  if (!setter) return;
  const engine::Vector3 offset = setter->GetStageOffsetWhenClear();
  for (engine::GameObject* map : {_stageMapObject.get(), _stageMapEffectObject.get()})
    if (map) map->transform()->SetPosition(map->transform()->position() + offset);
}

void CinemaDirector::StartDirectorFade(int32_t fadeType, float seconds) {
  if (!CinemaDirectorFade) return;
  // kFadeOut selects a fade-out and any other number a fade-in.
  CinemaDirectorFade->StartFade(fadeType == kFadeOut ? DirectionEnum::FadeType::FadeOut : DirectionEnum::FadeType::FadeIn,
                                seconds);
}

void CinemaDirector::SetShadowColor(const engine::Color& color) {
  if (ShadowMap* shadow = CharaShadowmap()) shadow->SetShadowColor(color);
}

void CinemaDirector::SetShadowPositionY(float y) {
  if (ShadowMap* shadow = CharaShadowmap()) shadow->SetShadowPositionY(y);
}

void CinemaDirector::SetFieldAmbientColor(const engine::Color& color, bool isImmediate) {
  for (const SortieDic& dic : {SortiePlayers(), SortieEnemies()})
    for (const auto& [key, unit] : dic)
      if (unit) unit->SetAmbientColor(color, isImmediate);
}

// --- the sequence's seam

engine::Steps CinemaDirector::PlayEnumerator(const std::string& cinemaName) { return PlayEnumeratorSteps(cinemaName); }

engine::Steps CinemaDirector::PlayEnumeratorSteps(std::string cinemaName) {
  using T = UnitActionDirectionEnum::DirectionType;
  // Stays empty for names that are not common directions; these are then tried as camera clips.
  std::optional<T> common;
  if (cinemaName == "BossStageStart") common = T::BossStart;
  if (cinemaName == "Result") common = T::Result;
  if (cinemaName == "WorldRaidTurnOver") common = T::WorldRaidTurnOver;
  auto done = std::make_shared<bool>(false);
  if (common) {
    if (!_inGameCommonUnitActionController) {
      DebugLog::LogError("CinemaDirector.PlayEnumerator: no unit action controller for " + cinemaName);
      co_return;
    }
    PlayCommonDirection(*common, [done](DirectionEnum::DirectionCallbackType type) {
      // The callback may report other events first; only End releases the wait below.
      if (type == DirectionEnum::DirectionCallbackType::End) *done = true;
    });
  } else if (cinemaName == kCommandDefaultLoopCamera || cinemaName == kBattleDefaultCamera) {
    // The camera blends into the clip; the cut scene ends with the blend (the loop never ends).
    CinemaDirectorCameraPlayableApiController* camera = CameraAnimationPlayable.get();
    InGameCommonCameraPresenter* common = camera ? camera->InGameCommonCameraPresenter.get() : nullptr;
    // The clip is looked up beforehand because the wait below ends only through the blend
    // callback, which a clip that is not in the list could not be relied on to give.
    const bool loaded = common && std::any_of(common->InGameCameraAnimClipList.begin(), common->InGameCameraAnimClipList.end(),
                                              [&](const AnimationClipRef& c) { return c && c->name() == cinemaName; });
    if (!loaded) {
      DebugLog::LogError("CinemaDirector.PlayEnumerator: no camera clip " + cinemaName);
      co_return;
    }
    camera->PlayInGameCommonCamera(cinemaName, true, [done] { *done = true; });
  } else {
    DebugLog::LogError("CinemaDirector.PlayEnumerator: no cut scene named " + cinemaName);
    co_return;
  }
  while (!*done) co_yield engine::NextFrame{};
}

engine::Camera* CinemaDirector::MainCamera() {
  auto* camera = CameraAnimationPlayable.get();
  return camera ? camera->MainCamera() : nullptr;
}

void CinemaDirector::PlayInGameCommonCamera(const std::string& clipName, bool isTransition, std::function<void()> callback) {
  if (auto* camera = CameraAnimationPlayable.get())
    camera->PlayInGameCommonCamera(clipName, isTransition, std::move(callback));
  else
    Zel::Common::ActionExtensions::SafeCall(callback);
}

float CinemaDirector::TargetCursorOffsetY() const {
  const InGameBackGroundSetter* setter = _backGroundSetter.get();
  return setter ? setter->TargetCursorOffsetY() : 0.0f;
}

// --- what the tracks read

std::string CinemaDirector::PlayingPlayableAssetName() const {
  const engine::PlayableDirector* d = _playableDirector.get();
  return d && d->playableAsset() ? d->playableAsset()->name() : std::string();
}

// Turns the number in a track group's name into a unit index for the given side. A result of -1
// tells BindTrackUnit to take the acting unit. The mode decides how the number is read, so mode
// and data have to be set before a timeline is bound.
int32_t CinemaDirector::GetTrackUnitIndex(const std::string& groupName, UnitSideType side) const {
  const int32_t t = PlayableTrackNameParser::GetOperationUnitTargetIndex(groupName);
  const InGameCommandDirectionData& data = UnitDirectionData;
  const Side user = data.UseUnitSideType();
  const bool otherSide = (IsPlayerSide(user) && side == Side::Enemy) || (IsEnemySide(user) && side == Side::Player);
  // For a group without a number, the opposite side means the current target, while the acting
  // side gives -1 and so the acting unit.
  auto fallback = [&] { return otherSide ? data.TargetUnitCurrentIndex() : -1; };
  const CommandResultPtr& result = data.OneCommandResultData();
  // Tested before the mode because a buddy skill may run in any of them and has its own target,
  // which must not be the user.
  if (result && result->CommandData && result->CommandData->TargetType() == SkillEnum::Target::Buddy)
    return t != -1 ? data.TargetUnitCurrentIndexWithoutUser() : fallback();
  switch (_playingDirectorMode) {
    case Mode::PlayerAttack:
      if (side == Side::Enemy) return data.TargetUnitCurrentIndex();
      return t;
    case Mode::EnemyAttack:
      if (side == Side::Player) return data.TargetUnitCurrentIndex();
      return t;
    case Mode::SingleSkill: return t != -1 ? data.TargetUnitCurrentIndex() : fallback();
    case Mode::MultiPlayerSkill:
    // On the opposite side the numbering is shifted by one, so -1, 0 and 1 become units 0, 1 and
    // 2. On the acting side -1 stays the acting unit, and GetSortieUnit later skips that unit for
    // the other numbers.
    case Mode::MultiEnemySkill: return otherSide ? t + 1 : t;
    case Mode::EnemyEscape: return side == Side::Player ? t + 1 : t;
    case Mode::Overdrive:
      // With exactly one target, any enemy group means that target whatever its number. With
      // several, or an empty list, enemies are counted from the group's number plus one.
      if (data.TargetUnitIndexList().size() == 1) return side == Side::Enemy ? data.TargetUnitCurrentIndex() : t;
      return side == Side::Enemy ? t + 1 : t;
    default: return t;
  }
}

// A unit that implements the interface itself is used directly; others get a wrapper. The map owns
// the wrapper and callers hold a plain pointer, which is valid until Initialize clears the map or
// the director is destroyed.
ICharacter3dDirectionUnit* CinemaDirector::DirectionUnitOf(Character3dInGameBasePresenter* unit) {
  if (!unit) return nullptr;
  if (auto* own = dynamic_cast<ICharacter3dDirectionUnit*>(unit)) return own;
  // Keyed by the instance id, never reused: a unit made where a destroyed one lay gets a binding
  // of its own, and a playing graph's old binding stays valid (it answers for no unit).
  auto& slot = _directionUnits[unit->GetInstanceID()];
  if (!slot) slot = std::make_shared<PresenterDirectionUnit>(unit);
  return slot.get();
}

Character3dInGameBasePresenter* CinemaDirector::PresenterOf(const ICharacter3dDirectionUnit* unit) const {
  if (!unit) return nullptr;
  // A binding of this director is only compared, never read, until found: its unit may be gone.
  for (const auto& [id, wrapper] : _directionUnits)
    if (wrapper.get() == unit) return static_cast<const PresenterDirectionUnit*>(wrapper.get())->Presenter();
  if (auto* own = dynamic_cast<const Character3dInGameBasePresenter*>(unit))
    return const_cast<Character3dInGameBasePresenter*>(own);
  return nullptr;
}

// Builds a new dictionary without the destroyed units, keeping the keys of the others. The plain
// pointers in it are good for immediate use only, not for storing.
CinemaDirector::SortieDic CinemaDirector::Live(const UnitRefDic& units) {
  SortieDic live;
  for (const auto& [key, unit] : units)
    if (Character3dInGameBasePresenter* p = unit.get()) live[key] = p;
  return live;
}

ICharacter3dDirectionUnit* CinemaDirector::BindTrackUnit(const std::string& groupName, Presentation::UnitSideType side) {
  if (groupName.find("DynamicUnit") != std::string::npos) {
    // The units loaded for a direction alone come with the dynamic model loader, by the group's
    // number ("DynamicUnit1" is key 0).
    auto* loader = _dynamicModelLoadController.get();
    return loader ? DirectionUnitOf(loader->GetDynamicUnit(PlayableTrackNameParser::GetOperationUnitTargetIndex(groupName)))
                  : nullptr;
  }
  const int32_t index = GetTrackUnitIndex(groupName, side);
  Character3dInGameBasePresenter* unit =
      index == -1 ? GetSideCurrentSortieUnit(side) : GetSortieUnit(index, side, UnitDirectionData.UseUnitSideType() != side);
  return DirectionUnitOf(unit);
}

// --- state

engine::DirectorState CinemaDirector::TimelinePlayState() const {
  const engine::PlayableDirector* d = _playableDirector.get();
  return d ? d->state() : engine::DirectorState::Stopped;
}

double CinemaDirector::GetPlayingPlayableDirectorTime() const {
  const engine::PlayableDirector* d = _playableDirector.get();
  return d ? d->time() : 0.0;
}

// Searches the overdrive map on each call instead of keeping the setter, so the answer follows
// whichever map is loaded, and is null when there is none.
InGameBackGroundSetter* CinemaDirector::InGameOverDriveBackGroundSetter() const {
  engine::GameObject* map = _overdriveMapObject.get();
  return map ? map->GetComponentInChildren<InGameBackGroundSetter>(true) : nullptr;
}

bool CinemaDirector::IsPlayingMultiDirection() const {
  return _playingDirectorMode == Mode::MultiPlayerSkill || _playingDirectorMode == Mode::MultiEnemySkill;
}

// Overdrive is the mode set while playing; the single and multi variants name its position layouts
// and are accepted too, since LoadTimelineSteps may set any mode.
bool CinemaDirector::IsOverdriveDirect() const {
  return _playingDirectorMode == Mode::Overdrive || _playingDirectorMode == Mode::OverdriveSingle ||
         _playingDirectorMode == Mode::OverdriveMulti;
}

// Null means that the stage does not override the motion effect, which covers a stage without a
// setter as well.
const MotionEffectSetting* CinemaDirector::GetMotionEffectSetting() const {
  const InGameBackGroundSetter* setter = _backGroundSetter.get();
  return setter && setter->NeedOverrideMotionEffect() ? setter->EffectSetting() : nullptr;
}

void CinemaDirector::OnDestroy() {
  // The scene's fog belongs to the stage this director showed.
  InGameBackGroundSetter::ClearFogSetting();
}

void CinemaDirector::RemapReferences(const engine::CloneMap& map) {
  // These are the references handed to the clone map for redirecting. The loaded maps, the shadow
  // map, the sortie units and the direction bindings are not among them.
  map.Remap(_playableDirector);
  map.Remap(_inGameUnitTransformInfo);
  map.Remap(CameraAnimationPlayable);
  map.Remap(CinemaDirectorFade);
  map.Remap(EffectController);
  map.Remap(_dynamicModelLoadController);
}

// A director on the object itself is preferred over one higher up in the hierarchy. The result is
// null when neither exists, so callers have to test it.
CinemaDirector* CinemaDirectorOf(engine::GameObject* owner) {
  if (!owner) return nullptr;
  if (auto* d = owner->GetComponent<CinemaDirector>()) return d;
  return owner->GetComponentInParent<CinemaDirector>();
}

}  // namespace Ludra
