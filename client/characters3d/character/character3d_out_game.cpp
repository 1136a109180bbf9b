/*
 * Runs characters outside battle from loading to the end of their motions. A view loads the model,
 * then sets its layer and switches its collider off; the presenter waits for its base's load and
 * then removes the loading effect. When a motion ends, `OnEndAnimation` picks what follows, fades
 * to it where needed and reports the end to `OnEndMotionStateListener`. The gacha and
 * investigation presenters override that choice with rules of their own.
 */
#include "client/characters3d/character/character3d_out_game.h"

#include "client/core/util/action_extensions.h"
#include "client/core/util/scene_object_extensions.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/screens/loading_views.h"
#include "client/screens/ui_root_manager.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {

using Zel::Common::ActionExtensions;

// ---- views

void Chracter3dOutGameBaseView::Set3dObjectEnabled(bool enabled) {
  Character3dBaseView::Set3dObjectEnabled(enabled);
  if (!enabled)
    if (Character3dEffectPresenter* effects = EffectPresenter.get()) effects->DeleteAllEffect();
}

engine::Steps Character3dOutGameLayerView::Load3dModelEnumerator(int32_t originalId) {
  {
    // The base load is yielded and finishes first, because the root object and its children have
    // to exist before a layer can be set on them.
    engine::Steps load = Chracter3dOutGameBaseView::Load3dModelEnumerator(originalId);
    co_yield load;
  }
  if (engine::GameObject* root = RootCharacterObject.get()) Zel::Common::SceneObjectUtility::SetLayer(root, ModelLayer(), true);
  SetColliderEnabled(false);
}

// ---- the out-game world presenter

engine::DirectorState Character3dOutGameWorldPresenter::PlayableDirectorState() const {
  const engine::PlayableDirector* d = _playableDirector.get();
  return d ? d->state() : engine::DirectorState::Stopped;
}

void Character3dOutGameWorldPresenter::CreateMagicCircle(engine::Transform* parent, int32_t layer,
                                                         const engine::Vector3& position, const engine::Vector3& eulerAngles,
                                                         const engine::Vector3& scale) {
  // `parent` counts only while there is no circle. If the template is missing nothing is stored,
  // so a later call tries again.
  if (!MagicCircleObj) {
    if (_magicCirclePrefab.path.empty() || !engine::Templates::Has(_magicCirclePrefab.path)) return;
    MagicCircleObj = engine::InstantiateTemplate(_magicCirclePrefab.path, parent);
  }
  engine::GameObject* circle = MagicCircleObj.get();
  if (!circle) return;
  circle->transform()->SetPositionAndRotation(position, engine::Quaternion::Euler(eulerAngles));
  circle->transform()->SetLocalScale(scale);
  Zel::Common::SceneObjectUtility::SetLayer(circle, layer, true);
  MagicCircleMeshRenderer = circle->GetComponentInChildren<engine::MeshRenderer>(true);
}

void Character3dOutGameWorldPresenter::CreateLoadingEffect(engine::Camera* camera, const engine::Vector3& worldPosition,
                                                           engine::Transform* root) {
  LoadingEffectPresenter* loading = UIRootManager::LoadingEffectOrNull();
  engine::GameObject* effect = loading ? loading->LoadingEffect() : nullptr;
  if (!effect) return;
  if (!root) root = loading->LoadingEffectCreateRoot();
  _loadingEffectObj = engine::Instantiate(effect, root);
  auto* rect = root ? root->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
  auto* placed = _loadingEffectObj->GetComponent<engine::RectTransform>();
  if (!camera || !rect || !placed) return;
  const engine::Vector3 p = camera->WorldToViewportPoint(worldPosition + LoadingEffectOffsetPosition);
  const float width = rect->rect().width, height = rect->rect().height;
  // Viewport coordinates run from 0 to 1 across the view, and the offset is taken from the centre
  // of the rect: with a width of 1000, x = 0.75 gives 750 - 500 = 250, and x = 0.5 gives 0.
  placed->SetAnchoredPosition({p.x * width - width * 0.5f, p.y * height - height * 0.5f});
}

void Character3dOutGameWorldPresenter::SetActiveLoadingEffect(bool active) {
  if (engine::GameObject* effect = _loadingEffectObj.get()) effect->SetActive(active);
}

// After cloning, the references have to lead to the copy's objects, not the source's; a new object
// reference in this class needs a line here too.
void Character3dOutGameWorldPresenter::RemapReferences(const engine::CloneMap& map) {
  Chracter3dOutGameBasePresenter::RemapReferences(map);
  map.Remap(MagicCircleObj);
  map.Remap(MagicCircleMeshRenderer);
  map.Remap(_loadingEffectObj);
}

engine::Steps Character3dOutGameWorldPresenter::Load3dModelEnumerator(int32_t variationId, bool isTimeLineMotionLoad,
                                                                      std::function<void()> onCompleted) {
  {
    engine::Steps load =
        Chracter3dOutGameBasePresenter::Load3dModelEnumerator(variationId, isTimeLineMotionLoad, std::move(onCompleted));
    co_yield load;
  }
  if (engine::GameObject* effect = _loadingEffectObj.get()) engine::Object::Destroy(effect);
  _loadingEffectObj = nullptr;
}

std::vector<std::pair<TimelineMotion, std::string>> Character3dOutGameWorldPresenter::GetTimeLineMotionAssetFilePathDic() {
  std::vector<std::pair<TimelineMotion, std::string>> paths = Chracter3dOutGameBasePresenter::GetTimeLineMotionAssetFilePathDic();
  if (!_model) return paths;
  for (const auto& [motion, path] : paths)
    if (motion == TimelineMotion::TapReaction) return paths;
  const std::string tap = ResourcePathUtility::GetCharacterTapMotionPlayableAssetPath(_model->VariationId);
  auto* m = Zel::ResourceControl::Zel_ResourceManager::Instance();
  if (!m || !m->IsExistAssetOnServer(tap)) return paths;
  // In the base's order: after the win motion.
  auto at = paths.begin();
  while (at != paths.end() && at->first == TimelineMotion::Win) ++at;
  // A list that starts with one `Win` entry gets the new one at index 1; without a leading `Win`
  // it goes to the front.
  paths.insert(at, {TimelineMotion::TapReaction, tap});
  return paths;
}

void Character3dOutGameWorldPresenter::ReportEndOfMotion() {
  // While a timeline motion plays, the listener is the timeline's completion: a clip that ends
  // under it (an idle's loop, the timeline's own motion clip) is not the end of the motion.
  if (IsTimelinePlaying()) return;
  // Called through a copy, since a listener may assign a new `OnEndMotionStateListener` while it
  // runs, which would destroy the function being executed.
  const std::function<void()> listener = OnEndMotionStateListener;
  ActionExtensions::SafeCall(listener);
}

void Character3dOutGameWorldPresenter::FadeAndReport(MotionEnum next) {
  // The fade comes before the report: a listener that starts a motion of its own then has the last
  // word, instead of being overridden by the fade to `next`.
  if (Character3dMotionBaseController* c = MotionController()) c->CrossFade(next, kEndMotionFadeSeconds, false);
  ReportEndOfMotion();
}

void Character3dOutGameWorldPresenter::OnEndAnimation(MotionEnum motion, bool isLoopMotion, bool) {
  MotionEnum next = GetMotionTransition(MotionEnum::TapReaction);
  if (next == MotionEnum::None) {
    if (motion == MotionEnum::Idle || isLoopMotion) {
      ReportEndOfMotion();
      return;
    }
    next = MotionEnum::Idle;
  }
  FadeAndReport(next);
}

bool Character3dOutGameWorldPresenter::HasClip(MotionEnum motion) const {
  const Character3dMotionBaseController* c = MotionController();
  return c && c->ClipDic.count(static_cast<int32_t>(motion)) > 0;
}

void Character3dOutGameWorldPresenter::PlayMotionList(std::shared_ptr<std::vector<MotionEnum>> list, size_t index,
                                                      std::function<void()> callback) {
  while (list && index < list->size()) {
    // A reference, so a replacement is written into the shared list and is what `PlayMotion` gets
    // below. With clips for only `Flotage` and `Win`, the list `Run`, `TapReaction`, `Win` plays
    // `Flotage`, skips `TapReaction`, plays `Win` and then calls `callback`.
    MotionEnum& motion = (*list)[index];
    if (!HasClip(motion)) {
      if (motion == MotionEnum::Run && HasClip(MotionEnum::Flotage))
        motion = MotionEnum::Flotage;
      else if (motion == MotionEnum::Flotage && HasClip(MotionEnum::Run))
        motion = MotionEnum::Run;
    }
    if (HasClip(motion)) break;
    ++index;  // nothing would report this motion's end: go on with the next
  }
  if (!list || index >= list->size()) {
    ActionExtensions::SafeCall(callback);
    return;
  }
  // The motion's end may come after the presenter has been destroyed; the `Ref` then gives null,
  // the chain stops and `callback` is not called.
  engine::Ref<Character3dOutGameWorldPresenter> self(this);
  PlayMotion((*list)[index], true, [self, list, index, callback] {
    if (auto* p = self.get()) p->PlayMotionList(list, index + 1, callback);
  });
}

void Character3dOutGameWorldPresenter::OnDestroy() {
  // By default the effect sits under a UI root, not under the character, so it would not go away
  // with the character.
  if (engine::GameObject* effect = _loadingEffectObj.get()) engine::Object::Destroy(effect);
  Chracter3dOutGameBasePresenter::OnDestroy();
}

// ---- gacha and investigation

void Character3dGachaWorldPresenter::OnEndAnimation(MotionEnum motion, bool isLoopMotion, bool isReverse) {
  // Returns without a fade or a report, so `OnEndMotionStateListener` is not called for a motion
  // that is held at its end.
  if (IsEndMotionPause()) {
    PauseMotion(true);
    return;
  }
  Character3dOutGameWorldPresenter::OnEndAnimation(motion, isLoopMotion, isReverse);
}

void Character3dInvestigationWorldPresenter::OnEndAnimation(MotionEnum, bool, bool) {
  MotionEnum next = TargetLoopMotion;
  // With a target of `Win`, the first end fades to `Win` once more and sets the flag; ends after
  // that lead to `Idle`, as nothing here clears the flag. Any other target is faded to at each
  // end.
  if (TargetLoopMotion == MotionEnum::Win) {
    next = _isInitMotion ? MotionEnum::Idle : MotionEnum::Win;
    _isInitMotion = true;
  }
  FadeAndReport(next);
}

}  // namespace Ludra
