/*
 * Drives a mirror whose glass material gets its textures, offsets and blend factor from coroutines
 * and tweens, and a 3D camera that copies animated target transforms late in each frame. Build
 * makes the objects, Initialize starts the sway and gives the controller its camera, and
 * StartMoveIn plays the entrance together with the flight in. Pictures take their own path:
 * loading fills a cache by key, and the texture setters read only that cache, so a picture has to
 * be loaded before it can be shown. Waits are polled: coroutines yield conditions on an animator
 * state, a shared flag or a counter, and go on once these hold.
 */
#include "client/features/quest/ui/quest_mirror_view.h"

#include <cmath>
#include <memory>

#include "client/core/app/coroutine_sequence.h"
#include "client/features/quest/quest_condition_checker.h"
#include "client/resources/manager/assets.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_curve.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/time.h"

namespace Ludra {

// ---- camera ------------------------------------------------------------------------------------

const char* OutGame3dCameraController::StateName(CommandType type) {
  switch (type) {
    case CommandType::CameraIn: return "CameraIn";
    case CommandType::CameraOut: return "CameraOut";
    case CommandType::Loop: return "Loop";
  }
  // Reached only for a value outside the enum; the resting state's name is one the built animator
  // knows.
  return "Loop";
}

// One command runs at a time: the coroutine of the previous one is stopped first, so it no longer
// reaches its callback. The type is stored at once because LateUpdate picks its targets by it.
void OutGame3dCameraController::SetCommandType(CommandType type, std::function<void()> callback) {
  _currentCommandType = type;
  if (_command) StopCoroutine(_command);
  _command = StartCoroutine(CommandEnumerator(type, std::move(callback)));
}

engine::Steps OutGame3dCameraController::CommandEnumerator(CommandType type, std::function<void()> callback) {
  const std::string state = StateName(type);
  if (engine::Animator* animator = _animator.get()) animator->Play(state, 0, 0);
  // The animator needs a frame to enter the state just played. Checked at once, it could still
  // report the old state, and the wait below would take the command as ended.
  co_yield engine::NextFrame{};
  engine::Ref<engine::Animator> animator = _animator;
  engine::WaitUntil ended{[animator, state] {
    engine::Animator* a = animator.get();
    if (!a) return true;  // nothing animates the targets: the command is done
    const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // Ends when the state has played through or something else has replaced it. For the 0.8 s
    // flight in, 0.4 s gives a normalizedTime of 0.5 and the wait goes on; Loop also ends, after
    // one pass.
    return !info.IsName(state) || info.normalizedTime >= 1.f;
  }};
  co_yield ended;
  // Cleared before the callback, which may start the next command: otherwise SetCommandType would
  // stop this coroutine from within, or the new handle would be wiped afterwards.
  _command = {};
  if (callback) callback();
}

// Runs after the frame's animation, so the camera takes this frame's target pose rather than the
// last one. The command type stays set after a flight ends, so the camera keeps holding to that
// flight's targets until another command comes.
void OutGame3dCameraController::LateUpdate() {
  engine::Camera* camera = _camera.get();
  if (!camera || _currentCommandType == CommandType::Loop) return;
  const bool in = _currentCommandType == CommandType::CameraIn;
  engine::Transform* look = (in ? _cameraInLookAtTarget : _cameraOutLookAtTarget).get();
  engine::Transform* sync = (in ? _cameraInPosSyncTarget : _cameraOutPosSyncTarget).get();
  if (sync) {
    camera->transform()->SetPosition(sync->position());
    camera->fieldOfView = sync->localScale().z;
  }
  // Done after the move, since the rotation towards the point depends on where the camera now
  // stands.
  if (look) camera->transform()->LookAt(look->position(), engine::Vector3::up());
}

// Points a cloned controller at the clone's own objects instead of the source's. A new reference
// field needs its line here too.
void OutGame3dCameraController::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_camera);
  map.Remap(_cameraInLookAtTarget);
  map.Remap(_cameraOutLookAtTarget);
  map.Remap(_cameraInPosSyncTarget);
  map.Remap(_cameraOutPosSyncTarget);
  map.Remap(_animator);
}

// ---- mirror ------------------------------------------------------------------------------------

engine::Vector2 QuestMirrorView::TextureOffset(const engine::Material& material, const std::string& property) {
  const std::string st = property + "_ST";
  if (!material.HasProperty(st)) return {0, 0};
  const engine::Vector4 v = material.GetVector(st);
  // The offset is the second half of the vector: (1, 1, 0.12, 0) gives (0.12, 0).
  return {v.z, v.w};
}

void QuestMirrorView::SetTextureOffset(engine::Material& material, const std::string& property, const engine::Vector2& offset) {
  const std::string st = property + "_ST";
  // A material without the vector starts from scale 1, 1; a zero scale would stretch a single
  // texel over the whole glass. An existing scale is kept, as only z and w are replaced.
  engine::Vector4 v = material.HasProperty(st) ? material.GetVector(st) : engine::Vector4{1, 1, 0, 0};
  v.z = offset.x;
  v.w = offset.y;
  material.SetVector(st, v);
}

// Folds t into one period of twice the length, then mirrors the second half. With length 0.24 and
// t 0.30, r is 0.30 and the result 0.24 - 0.06 = 0.18. Because floor rounds down, a negative t
// folds into the same range; a length of zero or less returns 0 before the division.
float QuestMirrorView::PingPong(float t, float length) {
  if (length <= 0) return 0;
  const float twice = 2 * length;
  const float r = t - std::floor(t / twice) * twice;
  return length - std::fabs(r - length);
}

// Null once the renderer is gone, so callers test the result before using it.
std::shared_ptr<engine::Material> QuestMirrorView::Glass() const {
  engine::MeshRenderer* renderer = _mirrorRenderer.get();
  return renderer ? renderer->material() : nullptr;
}

namespace {

// The camera flies in from afar, with a wide view, to the mirror and out towards its glass; the position
// target's local scale z is the field of view it takes.
constexpr engine::Vector3 kQuestMirrorCameraInFrom{0, 1.5f, -9}, kQuestMirrorCameraRest{0, 1, -5},
    kQuestMirrorCameraOutTo{0, 1, -2.5f};
// Each leg narrows the view, 45 to 35 to 30, which adds a zoom to the forward move. The flight in
// ends at the rest values and the flight out starts from them, so the two join without a jump.
constexpr float kQuestMirrorCameraInFov = 45, kQuestMirrorCameraRestFov = 35, kQuestMirrorCameraOutFov = 30;
constexpr engine::Vector3 kQuestMirrorCameraLookAt{0, 1, 0};

// The path is the target's name below the animator's object, so it must match the child that
// BuildCameraTargets creates. The field of view travels as localScale.z because the clip animates
// transforms, and LateUpdate reads it back from there.
void QuestMirrorCameraFlight(engine::AnimationClip& clip, const std::string& path, engine::Vector3 from, engine::Vector3 to,
                             float fovFrom, float fovTo, float seconds) {
  clip.SetLength(seconds);
  clip.SetCurve(path, "localPosition.x", engine::AnimationCurve::EaseInOut(0, from.x, seconds, to.x));
  clip.SetCurve(path, "localPosition.y", engine::AnimationCurve::EaseInOut(0, from.y, seconds, to.y));
  clip.SetCurve(path, "localPosition.z", engine::AnimationCurve::EaseInOut(0, from.z, seconds, to.z));
  clip.SetCurve(path, "localScale.z", engine::AnimationCurve::EaseInOut(0, fovFrom, seconds, fovTo));
}

}  // namespace

void QuestMirrorView::BuildCameraTargets(OutGame3dCameraController& controller, engine::Transform* parent) {
  using Controller = OutGame3dCameraController;
  auto* rig = engine::GameObject::Create("Camera3dTargets", parent);
  // Look-at targets pass 1 as the field of view, as LateUpdate reads only their position.
  auto target = [rig](const char* name, engine::Vector3 at, float fov) {
    engine::Transform* t = engine::GameObject::Create(name, rig->transform())->transform();
    t->SetLocalPosition(at);
    t->SetLocalScale({1, 1, fov});
    return t;
  };
  controller._cameraInPosSyncTarget = target("CameraInPos", kQuestMirrorCameraInFrom, kQuestMirrorCameraInFov);
  controller._cameraInLookAtTarget = target("CameraInLookAt", kQuestMirrorCameraLookAt, 1);
  controller._cameraOutPosSyncTarget = target("CameraOutPos", kQuestMirrorCameraRest, kQuestMirrorCameraRestFov);
  controller._cameraOutLookAtTarget = target("CameraOutLookAt", kQuestMirrorCameraLookAt, 1);

  auto in = std::make_shared<engine::AnimationClip>("CameraIn");
  QuestMirrorCameraFlight(*in, "CameraInPos", kQuestMirrorCameraInFrom, kQuestMirrorCameraRest, kQuestMirrorCameraInFov,
                          kQuestMirrorCameraRestFov, Controller::CameraInSeconds);
  auto out = std::make_shared<engine::AnimationClip>("CameraOut");
  QuestMirrorCameraFlight(*out, "CameraOutPos", kQuestMirrorCameraRest, kQuestMirrorCameraOutTo, kQuestMirrorCameraRestFov,
                          kQuestMirrorCameraOutFov, Controller::CameraOutSeconds);
  engine::AnimatorLayerData layer;
  engine::AnimatorStateData inState, outState, loopState;
  // Names come from StateName, the same function CommandEnumerator plays and polls by, so the two
  // can't drift apart.
  inState.name = Controller::StateName(Controller::CommandType::CameraIn);
  inState.motion = in;
  inState.length = Controller::CameraInSeconds;
  outState.name = Controller::StateName(Controller::CommandType::CameraOut);
  outState.motion = out;
  outState.length = Controller::CameraOutSeconds;
  loopState.name = Controller::StateName(Controller::CommandType::Loop);
  loopState.length = Controller::LoopSeconds;
  loopState.loop = true;
  layer.states = {inState, outState, loopState};
  layer.defaultState = loopState.name;  // at rest until a flight is played
  auto animatorController = std::make_shared<engine::AnimatorController>();
  animatorController->layers = {layer};
  controller._animator = rig->AddComponent<engine::Animator>();
  controller._animator->SetRuntimeAnimatorController(animatorController);
}

// The controller gets no camera here, even though one is made: LateUpdate does nothing until
// Initialize hands one over. The out parameter may be null.
QuestMirrorView* QuestMirrorView::Build(engine::Transform* parent, engine::Camera** camera) {
  auto* cameraObject = engine::GameObject::Create("Camera3d", parent);
  engine::Camera* made = cameraObject->AddComponent<engine::Camera>();
  if (camera) *camera = made;
  auto* mirrorObject = engine::GameObject::Create("QuestMirror", parent);
  auto* mirror = mirrorObject->AddComponent<QuestMirrorView>();
  mirror->_mirrorRenderer = mirrorObject->AddComponent<engine::MeshRenderer>();
  mirror->_mirrorRenderer->SetSharedMaterial(
      engine::Material::Create(engine::Shader::Register("Ludra/QuestMirror"), "mt_quest_mirror"));
  mirror->_rendererList.emplace_back(mirror->_mirrorRenderer.get());
  auto controller = std::make_shared<engine::AnimatorController>();
  engine::AnimatorLayerData layer;
  // These states carry only a name and a length; the length is what times the wait in
  // MirrorInEnumerator.
  engine::AnimatorStateData in, loop;
  in.name = "MirrorIn";
  in.length = MirrorInSeconds;
  loop.name = "MirrorLoop";
  loop.length = MirrorLoopSeconds;
  loop.loop = true;
  layer.states = {in, loop};
  layer.defaultState = "MirrorLoop";  // at rest until the entrance is played
  controller->layers = {layer};
  mirror->_mirrorAnimator = mirrorObject->AddComponent<engine::Animator>();
  mirror->_mirrorAnimator->SetRuntimeAnimatorController(controller);
  mirror->_3dCameraController = cameraObject->AddComponent<OutGame3dCameraController>();
  BuildCameraTargets(*mirror->_3dCameraController, parent);
  return mirror;
}

// Both parts are inserted at the same time, so they run side by side after the delay.
void QuestMirrorView::StartMoveIn(float delay) {
  auto moveIn = std::make_shared<Zel::Common::CoroutineSequence>(this);
  moveIn->Insert(delay, MirrorInEnumerator());
  moveIn->Insert(delay, CameraInEnumerator());
  // The sequence is passed as a parameter, not captured: parameters are kept in the coroutine's
  // own frame, while captures would die with this temporary lambda after the statement.
  StartCoroutine([](std::shared_ptr<Zel::Common::CoroutineSequence> sequence) -> engine::Steps {
    engine::Steps run = sequence->Run();
    co_yield run;
  }(moveIn));
}

void QuestMirrorView::Initialize(engine::Camera* camera) {
  // Calling this again replaces the running sway instead of adding a second one that writes the
  // same offset.
  StopMirrorUVScroll();
  _mirrorUVScrollCoroutine = StartCoroutine(MirrorUVScrollEnumerator());
  _mirrorReflectionUVScrollOffSet = MirrorUvScrollInitOffset;
  if (auto glass = Glass())
    SetTextureOffset(*glass, kReflectionTextureProperty, {MirrorUvScrollInitOffset, MirrorUvScrollInitOffset});
  if (OutGame3dCameraController* controller = _3dCameraController.get()) controller->SetTargetCamera(camera);
}

// Shifting the 0 to 0.24 ping-pong by half its range centres it: at 2.4 s it is 0.12 - 0.12 = 0,
// at 4.8 s +0.12, and a full cycle takes 0.48 / 0.05 = 9.6 s. The glass is fetched anew each
// frame, so a missing one just skips that frame.
engine::Steps QuestMirrorView::MirrorUVScrollEnumerator() {
  engine::Ref<QuestMirrorView> self(this);
  while (self) {
    // The picture moves between -0.12 and +0.12.
    if (auto glass = Glass())
      SetTextureOffset(
          *glass, kMainTextureProperty,
          {PingPong(engine::Time::time() * MirrorUVScrollSpeed, MirrorUVScrollMoveRange) - MirrorUVScrollMoveRange / 2, 0});
    co_yield engine::NextFrame{};
  }
}

void QuestMirrorView::StopMirrorUVScroll() {
  if (_mirrorUVScrollCoroutine) StopCoroutine(_mirrorUVScrollCoroutine);
  _mirrorUVScrollCoroutine = {};
}

// Freezes the frame in its current pose; nothing in this class sets the speed back.
void QuestMirrorView::StopMirrorAnimation() {
  if (engine::Animator* animator = _mirrorAnimator.get()) animator->SetSpeed(0);
}

std::shared_ptr<engine::Texture> QuestMirrorView::GetMirrorTexture(int32_t locationId, int32_t situationId) const {
  const std::string key = QuestConditionChecker::GetMirrorSpriteKey(locationId, situationId);
  auto it = _mirrorTextureCacheDic.find(key);
  // A failed load leaves a null entry, so a key that is found may still have no picture; the dump
  // tells the two cases apart.
  if (it != _mirrorTextureCacheDic.end() && it->second) return it->second;
  std::string dump;
  for (const auto& [k, texture] : _mirrorTextureCacheDic) dump += "\n" + k + (texture ? " loaded" : " empty");
  engine::Debug::LogError("quest mirror: no picture " + key + " (" +
                          ResourcePathUtility::GetQuestMirrorBackgroundPath(locationId, situationId) + "); cache:" + dump);
  return nullptr;
}

// Filling both slots matters for the next change, which fades from the blend picture. Without a
// glass or a picture the material stays as it is, and the callback still runs.
void QuestMirrorView::SetInitialMirrorTexture(int32_t locationId, int32_t situationId, std::function<void()> callback) {
  std::shared_ptr<engine::Texture> picture = GetMirrorTexture(locationId, situationId);
  if (auto glass = Glass(); glass && picture) {
    glass->SetTexture(kMainTextureProperty, picture);
    glass->SetTexture(kBlendTextureProperty, picture);
  }
  if (callback) callback();
}

void QuestMirrorView::ChangeMirrorTexture(int32_t locationId, int32_t situationId, std::function<void()> callback) {
  std::shared_ptr<engine::Material> glass = Glass();
  std::shared_ptr<engine::Texture> picture = GetMirrorTexture(locationId, situationId);
  // The old picture stays, and the callback comes at once so that a waiting caller isn't held up.
  if (!glass || !picture) {
    if (callback) callback();
    return;
  }
  // The order matters: the shown picture has to leave the blend slot before the new one takes it.
  // Going from B to C, main becomes B, blend becomes C, and a factor of 0 starts the fade at B.
  glass->SetTexture(kMainTextureProperty, glass->GetTexture(kBlendTextureProperty));
  glass->SetTexture(kBlendTextureProperty, picture);
  glass->SetFloat(kBlendProperty, 0);
  // Tweens of an earlier change would go on writing the same blend factor and reflection offset
  // against the new ones.
  _blendTween.Kill();
  _reflectionTween.Kill();
  // Both tweens run side by side; the callback comes once both have ended.
  auto left = std::make_shared<int>(2);
  auto one = [left, callback] {
    if (--*left == 0 && callback) callback();
  };
  // The tweens hold the material weakly, so they don't prolong its life; once it is gone, the
  // getter reports the end value and the setter does nothing.
  std::weak_ptr<engine::Material> weak = glass;
  _blendTween = engine::tween::To(
                    [weak] {
                      auto g = weak.lock();
                      return g ? g->GetFloat(kBlendProperty) : 1.f;
                    },
                    [weak](float v) {
                      if (auto g = weak.lock()) g->SetFloat(kBlendProperty, v);
                    },
                    1.f, MirrorTextureCrossFadeTime)
                    .SetTarget(gameObject())
                    .OnComplete(one);
  // Back to the start, as the tween begins from what its getter returns; after an earlier sweep
  // that would be 0.4, leaving nothing to move.
  _mirrorReflectionUVScrollOffSet = MirrorUvScrollInitOffset;
  engine::Ref<QuestMirrorView> self(this);
  _reflectionTween =
      engine::tween::To([self] { return self ? self->_mirrorReflectionUVScrollOffSet : MirrorUvScrollFinalOffset; },
                        [self, weak](float v) {
                          if (self) self->_mirrorReflectionUVScrollOffSet = v;
                          if (auto g = weak.lock()) SetTextureOffset(*g, kReflectionTextureProperty, {v, v});
                        },
                        MirrorUvScrollFinalOffset, MirrorReflectionAnimTime)
          .SetTarget(gameObject())
          .OnComplete(one);
}

// Waits only for the loads this call starts. Keys another call is still loading are skipped and
// not waited for, and an empty list ends at once.
engine::Steps QuestMirrorView::LoadAssetMirrorTextureEnumerator(std::vector<std::pair<int32_t, int32_t>> locationsWithSituation) {
  engine::Ref<QuestMirrorView> self(this);
  auto pending = std::make_shared<int>(0);
  for (const auto& [location, situation] : locationsWithSituation) {
    const std::string key = QuestConditionChecker::GetMirrorSpriteKey(location, situation);
    // Tests for the entry, not its content, so a failed picture isn't requested again. Duplicates
    // within the list are caught here too.
    if (_mirrorTextureCacheDic.count(key) || _mirrorTextureLoadingKeyList.count(key)) continue;
    // The key and the count are registered before the request, so the bookkeeping holds even if
    // the callback comes straight away.
    _mirrorTextureLoadingKeyList.insert(key);
    ++*pending;
    Zel::ResourceControl::ResourceLoadUtility::LoadTextureAsset(
        ResourcePathUtility::GetQuestMirrorBackgroundPath(location, situation), gameObject(),
        [self, key, pending](engine::Texture2D* texture) {
          // Counted down before the view is checked, so a failed load or a destroyed view still
          // lets the wait finish.
          --*pending;
          if (!self) return;
          self->_mirrorTextureLoadingKeyList.erase(key);
          self->_mirrorTextureCacheDic[key] = texture ? Zel::ResourceControl::AssetStore::Shared(texture) : nullptr;
        });
  }
  engine::WaitUntil loaded{[pending] { return *pending <= 0; }};
  co_yield loaded;
}

void QuestMirrorView::LoadAssetMirrorTexture(std::vector<std::pair<int32_t, int32_t>> locationsWithSituation) {
  StartCoroutine(LoadAssetMirrorTextureEnumerator(std::move(locationsWithSituation)));
}

// Expects the state to have been played at least a frame earlier; otherwise the name test fails
// and the wait ends immediately. A missing animator also ends it.
engine::Steps QuestMirrorView::WaitStateEnd(std::string state) {
  engine::Ref<engine::Animator> animator = _mirrorAnimator;
  engine::WaitUntil ended{[animator, state] {
    engine::Animator* a = animator.get();
    if (!a) return true;
    const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    return !info.IsName(state) || info.normalizedTime >= 1.f;
  }};
  co_yield ended;
}

engine::Steps QuestMirrorView::MirrorInEnumerator() {
  if (engine::Animator* animator = _mirrorAnimator.get()) animator->Play("MirrorIn", 0, 0);
  co_yield engine::NextFrame{};
  engine::Steps in = WaitStateEnd("MirrorIn");
  co_yield in;
  if (engine::Animator* animator = _mirrorAnimator.get()) animator->Play("MirrorLoop", 0, 0);
}

// Turns the controller's callback into something a coroutine can wait on. The flag is shared
// because the callback and the wait each need it alive; with no controller it is set right away.
engine::Steps QuestMirrorView::CameraInEnumerator() {
  auto done = std::make_shared<bool>(false);
  if (OutGame3dCameraController* controller = _3dCameraController.get())
    controller->SetCommandType(OutGame3dCameraController::CommandType::CameraIn, [done] { *done = true; });
  else
    *done = true;
  engine::WaitUntil ended{[done] { return *done; }};
  co_yield ended;
}

engine::Steps QuestMirrorView::CameraOutEnumerator(std::function<void()> callback) {
  auto done = std::make_shared<bool>(false);
  if (OutGame3dCameraController* controller = _3dCameraController.get())
    controller->SetCommandType(OutGame3dCameraController::CommandType::CameraOut, [done] { *done = true; });
  else
    *done = true;
  engine::WaitUntil ended{[done] { return *done; }};
  co_yield ended;
  // Also runs when there is no controller, so whatever follows the flight out still happens.
  if (callback) callback();
}

// Only the alpha changes: the renderers stay enabled and the other colour channels are kept.
// Entries whose renderer or material is gone are skipped.
void QuestMirrorView::SetVisible(bool isVisible) {
  for (const auto& r : _rendererList) {
    engine::MeshRenderer* renderer = r.get();
    if (!renderer) continue;
    auto material = renderer->material();
    if (!material) continue;
    engine::Color c = material->color();
    c.a = isVisible ? 1.f : 0.f;
    material->SetColor(c);
  }
}

// Makes a clone drive its own renderers, animator and camera controller; the list entries need
// remapping one by one, or SetVisible on the clone would fade the source.
void QuestMirrorView::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_mirrorRenderer);
  map.Remap(_mirrorAnimator);
  map.Remap(_3dCameraController);
  for (auto& r : _rendererList) map.Remap(r);
}

}  // namespace Ludra
