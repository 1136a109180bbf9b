/*
 * Runs the 3D scene of the raid top: it loads the stage, shadow map, optional effect and boss, and
 * lets the player orbit, zoom and tap. Initialized must run before the Create steps, which use the
 * ids it stores. Drag callbacks only record a distance and a force, and Update turns these into
 * camera movement; pinching moves the camera directly. Loads finish later, so their results are
 * dropped if the view is gone or ScreenMoveFlag is set. The numeric decisions sit in
 * RaidTopStageRules, apart from any scene object.
 */
#include "client/features/event/raid/raid_event_top_3d_root_view.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "client/battle/director/shadow_map.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/data/master/tables/unit_master.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/header_presenter.h"
#include "client/screens/ludra_transition_screen_manager.h"
#include "client/screens/ui_root_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "engine/physics/physics.h"
#include "engine/ui/event_system.h"

namespace Ludra {

// Outside the battle phase the boss is shown dead whatever its HP. With a maximum of 1000, damage
// of 900 leaves exactly a tenth, which still counts as tired because the float 0.1 is slightly
// above 0.1 in double; damage of 899 gives the idle motion. Damage beyond the maximum is held at 0
// HP, which is also tired.
MotionEnum RaidTopStageRules::DefaultMotionOf(bool isBattlePhase, int64_t hpMax, int64_t receivedDamage) {
  if (!isBattlePhase) return MotionEnum::Death;
  // The remaining HP is carried as a float, the share in double precision against the float 0.1.
  const float remaining = static_cast<float>(std::max<int64_t>(0, hpMax - receivedDamage));
  if (hpMax > 0 && static_cast<double>(remaining) / static_cast<double>(hpMax) <= static_cast<double>(TiredRate))
    return MotionEnum::Tired;
  return MotionEnum::HomeIdle;
}

MotionEnum RaidTopStageRules::DefaultMotion(const MasterRaidEvent& raid, const ResponseRaidTop& top) {
  const auto manage = raid.EnemyManage(top.Rank);
  const auto enemy = manage ? EnemyMasterRepository::GetEnemy(manage->enemy1_id) : nullptr;
  // A missing enemy row gives a maximum of 0, for which DefaultMotionOf skips the division and
  // picks the idle motion during battle.
  const int64_t hpMax = enemy ? enemy->HPMax() : 0;
  return DefaultMotionOf(raid.IsBattlePhase(), hpMax, top.ReceivedDamage());
}

float RaidTopStageRules::DecayedForce(float force) { return force > 0 ? force - ForceDecay : 0.0f; }

// The limit is tested before adding, so it is a soft one: a force exactly at ForceMax still gains
// ForceAdd, and the next call brings it back.
float RaidTopStageRules::DraggedForce(float force) { return force > ForceMax ? ForceMax : force + ForceAdd; }

// The sign of the drag distance gives the direction and the force scales it. The result is the
// angle in degrees turned in one Update.
float RaidTopStageRules::OrbitStep(float force, float dragDistance) {
  return std::clamp(force * dragDistance, -StepLimit, StepLimit);
}

// Past the angle limit, only the direction leading further away is blocked, so the camera can
// still turn back. If a yaw of 60 is past the limit, a positive step is refused and a negative one
// allowed; at a yaw of 300 it is the other way round.
bool RaidTopStageRules::IsOrbitBlocked(float step, float angleToBoss, float cameraYaw) {
  if (angleToBoss <= AngleLimit) return false;
  if (step > 0) return cameraYaw < 180.0f;
  if (step < 0) return cameraYaw > 180.0f;
  return false;
}

void RaidEventTop3dRootView::RemapReferences(const engine::CloneMap& map) {
  Zel::Common::MonoBase::RemapReferences(map);
  map.Remap(_stagePosition);
  map.Remap(_camera);
  map.Remap(_dragDetector);
  map.Remap(_pinchDetector);
  map.Remap(_characterPresenter);
}

void RaidEventTop3dRootView::Initialized(int32_t variationId, int32_t stageId) {
  _variationId = variationId;
  _stageId = stageId;
  const float height = _camera ? _camera->transform()->position().y : 0.0f;
  // The boss's position raised to the camera's height, so zooming keeps the camera level. It is
  // computed once, which works because orbiting turns about the vertical axis and leaves the
  // height unchanged.
  _cameraZoomPoint = {_unitPosition.x, height, _unitPosition.z};
  if (auto* pinch = _pinchDetector.get()) pinch->SetMultiTouchEnebled(true);
  _isCameraMove = false;
  _isCharacterAction = false;
  ScreenMoveFlag = false;
  // The detectors hold on to these listeners, so each one tests the reference before calling into
  // the view.
  engine::Ref<RaidEventTop3dRootView> self(this);
  if (auto* drag = _dragDetector.get()) {
    drag->OnBeginDragListener = [self](engine::Vector2 p) {
      if (self) self->OnBeginDrag(p);
    };
    drag->OnDraggingListener = [self](engine::Vector2 p) {
      if (self) self->OnDragging(p);
    };
    drag->OnEndDragListener = [self](engine::Vector2) {
      if (self) self->OnEndGesture();
    };
  }
  if (auto* pinch = _pinchDetector.get()) {
    pinch->OnBeginPinchListener = [self] {
      if (self) self->OnBeginPinch();
    };
    pinch->OnPinchingListener = [self](float rate) {
      if (self) self->OnPinching(rate);
    };
    pinch->OnEndPinchListener = [self] {
      if (self) self->OnEndGesture();
    };
  }
}

// Ends when both loads have reported back, in either order. Each callback sets its done flag
// before its checks, because a failed load or a closed view would otherwise leave the loop
// waiting.
engine::Steps RaidEventTop3dRootView::CreateStage() {
  engine::Ref<RaidEventTop3dRootView> self(this);
  auto stageDone = std::make_shared<bool>(false), shadowDone = std::make_shared<bool>(false);
  // Both load side by side; the shadow map takes the stage's settings once it is there.
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(
      ResourcePathUtility::Get3dCharacterShadowmapPrefabPath(), gameObject(), [self, shadowDone](engine::GameObject* asset) {
        *shadowDone = true;
        RaidEventTop3dRootView* v = self.get();
        if (!v || !asset || v->ScreenMoveFlag) return;
        engine::GameObject* map = engine::Instantiate(asset, v->_stagePosition.get());
        Zel::Common::SceneObjectUtility::SetLayer(map, ShadowmapLayer, true);
        v->_charaShadowmapObject = map;
        v->_charaShadowmap = map->GetComponentInChildren<ShadowMap>(true);
        // If the shadow map arrives before the stage, _bgSetter is not set yet; the call at the
        // end of CreateTargetUnit applies the settings again.
        v->ApplyBackGround();
      });
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(
      ResourcePathUtility::Get3dIngameStagePrefabPath(_stageId), gameObject(), [self, stageDone](engine::GameObject* asset) {
        *stageDone = true;
        RaidEventTop3dRootView* v = self.get();
        if (!v || !asset || v->ScreenMoveFlag) return;
        engine::GameObject* stage = engine::Instantiate(asset, v->_stagePosition.get());
        engine::Transform* t = stage->transform();
        // Clears any offset saved in the prefab, so the stage sits exactly on _stagePosition.
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalRotation(engine::Quaternion::identity());
        t->SetLocalScale({1, 1, 1});
        v->_stage = stage;
        v->_bgSetter = stage->GetComponentInChildren<InGameBackGroundSetter>(true);
      });
  while (!*stageDone || !*shadowDone) co_yield engine::NextFrame{};
}

engine::Steps RaidEventTop3dRootView::CreateStageEffect() {
  if (ScreenMoveFlag) co_return;
  const std::string key = ResourcePathUtility::Get3dIngameStageEffectPrefabPath(_stageId);
  auto* resources = Zel::ResourceControl::Zel_ResourceManager::Instance();
  // Not every stage has an effect: only one on the asset server is asked for.
  if (!resources || !resources->IsExistAssetOnServer(key)) co_return;
  engine::Ref<RaidEventTop3dRootView> self(this);
  auto done = std::make_shared<bool>(false);
  Zel::ResourceControl::ResourceLoadUtility::LoadPrefabAsset(key, gameObject(), [self, done](engine::GameObject* asset) {
    *done = true;
    RaidEventTop3dRootView* v = self.get();
    // The done flag is already set here, so leaving early still lets the wait below finish.
    if (!v || !asset || v->ScreenMoveFlag) return;
    v->_stageEffect = engine::Instantiate(asset, v->_stagePosition.get());
  });
  while (!*done) co_yield engine::NextFrame{};
}

// Copies the character template, loads the model into the copy and then places it. The callback
// runs only when all of that succeeds; the early exits skip it.
engine::Steps RaidEventTop3dRootView::CreateTargetUnit(std::function<void()> callback) {
  if (ScreenMoveFlag || !_characterPresenter) co_return;
  engine::GameObject* made = engine::Instantiate(_characterPresenter->gameObject(), transform());
  made->SetActive(true);
  _targetUnit = made->GetComponent<Character3dOutGameWorldPresenter>();
  // A local reference follows this particular copy across the load, during which DeleteTargetUnit
  // may destroy it and clear _targetUnit.
  engine::Ref<Character3dOutGameWorldPresenter> unit = _targetUnit;
  if (!unit) co_return;
  // The copy drives its own view, not the template's (which stays inactive).
  if (auto* view = made->GetComponent<Chracter3dOutGameBaseView>()) unit->_view = view;
  unit->Initialize();
  {
    engine::Steps load = unit->Load3dModelEnumerator(_variationId, false, nullptr);
    co_yield load;
  }
  // Either condition can arise during the load. When the screen is moving on, the half-made copy
  // is destroyed here; when the copy is already gone, nothing is left to do.
  if (ScreenMoveFlag || !unit) {
    if (unit) engine::Object::Destroy(unit->gameObject());
    co_return;
  }
  unit->transform()->SetPosition(_unitPosition);
  if (engine::GameObject* root = unit->RootCharacterObject()) {
    root->transform()->SetLocalEulerAngles({0, 180, 0});
    // The out-game world switches the model's collider off; here the boss is tapped through it.
    if (auto* box = root->GetComponentInChildren<engine::BoxCollider>(true)) box->SetEnabled(true);
  }
  // Has to follow the load, since no motion is played without a model. SetDefaultMotion should
  // have run by now for the boss to start in the right motion.
  UpdateTargetUnitMotion();
  if (callback) callback();
  ApplyBackGround();
}

void RaidEventTop3dRootView::DeleteTargetUnit() {
  if (auto* unit = _targetUnit.get()) engine::Object::Destroy(unit->gameObject());
  _targetUnit = nullptr;
  // Destroying the boss during a tap reaction may mean its end callback does not come, and the
  // flag left set would block taps on the next boss.
  _isCharacterAction = false;
}

// Only stores the motion; a boss already on stage changes when UpdateTargetUnitMotion is called.
void RaidEventTop3dRootView::SetDefaultMotion(const MasterRaidEvent& raid, const ResponseRaidTop& top) {
  _defaultMotion = RaidTopStageRules::DefaultMotion(raid, top);
}

void RaidEventTop3dRootView::UpdateTargetUnitMotion() {
  if (auto* unit = _targetUnit.get(); unit && unit->Model()) unit->PlayMotion(_defaultMotion, true, nullptr);
}

bool RaidEventTop3dRootView::IsMenuOpen() {
  HeaderPresenter* header = UIRootManager::HeaderOrNull();
  return header && header->Model() && header->Model()->IsMenuButtonOn();
}

// Clears the force left from an earlier drag, so the new one starts from rest. _isCameraMove makes
// CheckTapTarget ignore the touch.
void RaidEventTop3dRootView::OnBeginDrag(engine::Vector2 position) {
  if (IsMenuOpen() || (_pinchDetector && _pinchDetector->IsPinching())) return;
  _currentDragPos = position.x;
  _isCameraMove = true;
  _cameraMoveForce = 0;
  if (UIRootCanvasGroupHide) UIRootCanvasGroupHide();
}

void RaidEventTop3dRootView::OnDragging(engine::Vector2 position) {
  if (IsMenuOpen() || (_pinchDetector && _pinchDetector->IsPinching())) return;
  // Previous minus current position, so it must be taken before _currentDragPos is updated. Moving
  // right from 100 to 130 gives -30 and hence a negative orbit step.
  _dragDistance = _currentDragPos - position.x;
  _cameraMoveForce = RaidTopStageRules::DraggedForce(_cameraMoveForce);
  _currentDragPos = position.x;
}

// Shared by drag and pinch. Force and distance are left alone, so the camera coasts after a drag
// until Update has worn the force down.
void RaidEventTop3dRootView::OnEndGesture() {
  if (IsMenuOpen()) return;
  if (UIRootCanvasGroupShow) UIRootCanvasGroupShow();
}

void RaidEventTop3dRootView::OnBeginPinch() {
  if (IsMenuOpen()) return;
  _isCameraMove = true;
  if (UIRootCanvasGroupHide) UIRootCanvasGroupHide();
}

// Moves the camera along the level line to the boss: a rate of 0.5 brings it half a unit nearer, a
// negative rate takes it away. A move that would end outside the zoom range is refused whole, not
// shortened to the limit.
void RaidEventTop3dRootView::OnPinching(float rate) {
  engine::Camera* camera = _camera.get();
  if (IsMenuOpen() || !camera) return;
  engine::Transform* t = camera->transform();
  const engine::Vector3 from = t->position();
  const engine::Vector3 toward = (_cameraZoomPoint - from).normalized();
  const engine::Vector3 next = from + toward * rate;
  // Measured to the boss at the camera's height, the line the zoom moves along.
  if (!RaidTopStageRules::IsWithinZoom(engine::Vector3::Distance(next, _cameraZoomPoint))) return;
  t->SetPosition(next);
}

void RaidEventTop3dRootView::Update() {
  engine::Camera* camera = _camera.get();
  Character3dOutGameWorldPresenter* unit = _targetUnit.get();
  if (!camera || !unit) return;
  // The force wears off on every update with a camera and a boss, including those where the turn
  // is then blocked.
  _cameraMoveForce = RaidTopStageRules::DecayedForce(_cameraMoveForce);
  const float step = RaidTopStageRules::OrbitStep(_cameraMoveForce, _dragDistance);
  if (step == 0) return;
  engine::Transform* t = camera->transform();
  const float angle = engine::Quaternion::Angle(unit->transform()->rotation(), t->rotation());
  if (RaidTopStageRules::IsOrbitBlocked(step, angle, t->eulerAngles().y)) return;
  const engine::Quaternion turn = engine::Quaternion::AngleAxis(step, engine::Vector3::up());
  // Turning the offset from the boss and the camera's rotation by the same amount keeps both the
  // distance and the boss's place in the picture.
  t->SetPosition(_unitPosition + turn * (t->position() - _unitPosition));
  t->SetRotation(turn * t->rotation());
}

// Ignores the tap while the camera is in use, a reaction is playing or the screen is changing,
// then requires the ray to hit a collider.
void RaidEventTop3dRootView::CheckTapTarget(const engine::Vector3& pointer) {
  Character3dOutGameWorldPresenter* unit = _targetUnit.get();
  engine::Camera* camera = _camera.get();
  if (!unit || !camera || _isCameraMove || _isCharacterAction) return;
  if (LudraTransitionScreenManager::Exist() && LudraTransitionScreenManager::Instance()->IsScreenChanging()) return;
  const engine::Vector3 at{std::clamp(pointer.x, 0.0f, 10000.0f), std::clamp(pointer.y, 0.0f, 10000.0f), 0};
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(at), hit) || !hit.collider) return;
  // A tap through a button or a panel (three UI elements or more under it) is the UI's.
  auto* events = engine::EventSystem::current();
  if (!events || !events->enabled() || events->RaycastAll(engine::Vector2{at.x, at.y}).size() >= 3) return;
  // Set before the motion starts so that further taps are ignored until the callback has put the
  // default motion back.
  _isCharacterAction = true;
  if (LudraSoundManager::Exist()) LudraSoundManager::Instance()->PlaySeSystem(SeDefine::System::Tap);
  engine::Ref<RaidEventTop3dRootView> self(this);
  unit->PlayMotionList(std::make_shared<std::vector<MotionEnum>>(std::vector<MotionEnum>{MotionEnum::TapReaction}), 0, [self] {
    RaidEventTop3dRootView* v = self.get();
    if (!v) return;
    v->UpdateTargetUnitMotion();
    v->_isCharacterAction = false;
  });
}

void RaidEventTop3dRootView::SetShadowColor(const engine::Color& color) {
  if (auto* map = _charaShadowmap.get()) {
    // Goes back to the initial colour first, so repeated calls start from the same state.
    map->RestoreInitialShadowColor();
    map->SetShadowColor(color);
  }
}

void RaidEventTop3dRootView::SetShadowPositionY(float y) {
  if (auto* map = _charaShadowmap.get()) map->SetShadowPositionY(y);
}

void RaidEventTop3dRootView::ApplyBackGround() { InGameBackGroundSetter::ApplySetting(_bgSetter.get(), this); }

// Undoes the multi-touch setting that Initialized switched on.
void RaidEventTop3dRootView::OnDestroy() {
  if (auto* pinch = _pinchDetector.get()) pinch->SetMultiTouchEnebled(false);
}

}  // namespace Ludra
