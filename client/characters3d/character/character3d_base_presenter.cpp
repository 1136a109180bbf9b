/*
 * Runs one 3D character: it loads the model through the view, plays skeletal and timeline motions,
 * and passes face, effect and shader calls on to the parts the view holds. Initialize comes first,
 * as it finds the view and the director, creates the model and connects the listeners. A timeline
 * goes from the loaded dictionary through an effect preload to the director, and LateUpdate then
 * watches its time to find the end. Both kinds of motion share one end listener, so a new motion
 * that sets it replaces the one before.
 */
#include "client/characters3d/character/character3d_base_presenter.h"

#include <algorithm>
#include <set>

#include "client/characters3d/character/character3d_motion_effect_track.h"
#include "client/characters3d/character/character3d_utility.h"
#include "client/characters3d/effects/effect_controller.h"
#include "client/characters3d/effects/effect_pool_manager.h"
#include "client/core/log/debug_log.h"
#include "client/resources/files/download_utility.h"
#include "client/resources/manager/assets.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/manager/zel_resource_manager.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/component_describer.h"
#include "engine/component_types.h"

namespace Ludra {

using Zel::Common::ActionExtensions;
using Zel::Common::DebugLog;

namespace {

// Also false when there is no resource manager, so callers then leave the asset out.
bool OnServer(const std::string& key) {
  auto* m = Zel::ResourceControl::Zel_ResourceManager::Instance();
  return m && m->IsExistAssetOnServer(key);
}

// A search from position 0 backwards can match only at the start, so the rest of the string is not
// scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// These two play with the Loop wrap mode, and their effects stay in the pool when
// ObserveTimelineMotion ends them.
bool LoopsOnItsPlayer(TimelineMotion t) { return t == TimelineMotion::HomeIdle || t == TimelineMotion::TapReaction; }

}  // namespace

// The names are compared exactly, so they must be spelled as the tracks are, odd spelling
// included. A name without a track is passed over.
const std::vector<std::string>& Character3dBasePresenter::WorldRaidTurnOverMutedTracks() {
  static const std::vector<std::string> names = {"SharderParamClip", "ShadowCast", "Effect", "Se Timeline Playable Track"};
  return names;
}

// ---- set-up and load ---------------------------------------------------------------------------

void Character3dBasePresenter::Initialize() {
  // Looked up only while unset, so a view found by an earlier call is kept.
  if (!_view) _view = gameObject()->GetComponent<Character3dBaseView>();
  if (!_playableDirector) {
    _playableDirector = gameObject()->GetComponent<engine::PlayableDirector>();
    if (!_playableDirector) {
      _playableDirector = gameObject()->AddComponent<engine::PlayableDirector>();
      // Only a director made here is told not to play by itself; one already on the object keeps
      // its own setting.
      _playableDirector->SetPlayOnAwake(false);
    }
  }
  if (_view) _view->Initialize();
  // Switched on so that the first late update can look at the director and subscribe to it;
  // LateUpdate switches itself off again while nothing plays.
  SetFrameCalls(kLateUpdateCall);
  _modelLoadEnumerator = {};
  _isEndMotionPause = false;
  // The model must exist before Bind, which subscribes to it.
  _model = CreateModel();
  Bind();
  SetEvent();
}

void Character3dBasePresenter::Bind() {
  // Initialize may run again and make a new model; the subscription to the old one must not go on
  // driving the view.
  _enabledSubscription.Dispose();
  engine::Ref<Character3dBaseView> view = _view;
  // Skip(1) drops the first value delivered, so only what follows it reaches the view.
  _enabledSubscription = _model->Is3dObjectEnabled().AsObservable().Skip(1).Subscribe([view](const bool& enabled) {
    if (auto* v = view.get()) v->Set3dObjectEnabled(enabled);
  });
  _enabledSubscription.AddTo(this);
}

void Character3dBasePresenter::SetEvent() {
  Character3dBaseView* view = _view.get();
  if (!view) return;
  // The listeners are stored in the view and may fire after this presenter is gone, so they hold a
  // Ref and check it on each call.
  engine::Ref<Character3dBasePresenter> self(this);
  view->OnEndAnimtionListener = [self](MotionEnum m, bool loop, bool reverse) {
    if (auto* p = self.get()) p->OnEndAnimation(m, loop, reverse);
  };
  view->OnDisplay3dModelListener = [self](bool shown) {
    if (auto* p = self.get()) p->OnDisplay3dModel(shown);
  };
  view->OnChanged3dVisibleListener = [self](bool visible) {
    if (auto* p = self.get()) p->OnChanged3dVisible(visible);
  };
}

// Sets the master data, loads the model, then the timelines if asked, each awaited before the next
// starts. onComplete is also called when no character object came out of the load, so a caller has
// to check for one itself.
engine::Steps Character3dBasePresenter::Load3dModelEnumerator(int32_t variationId, bool isTimeLineMotionLoad,
                                                              std::function<void()> onComplete) {
  MasterCharacterModel master(Character3dUtility::GetCharacterCharacterIdFromModelId(variationId));
  if (_model) {
    _model->CharacterId = master.CharacterId();
    _model->VariationId = variationId;
    _model->SetCharacterModel(std::move(master));
  }
  if (Character3dBaseView* view = _view.get()) {
    engine::Coroutine load = StartCoroutine(view->Load3dModelEnumerator(variationId));
    // Kept while the load runs, so that CancelLoadingModel can see that one is under way and stop
    // it.
    _modelLoadEnumerator = load;
    co_yield load;
  }
  // Cleared once the load is over; a leftover handle would make CancelLoadingModel cancel a load
  // that has already ended.
  _modelLoadEnumerator = {};
  if (RootCharacterObject()) {
    engine::Steps hook = OnEndLoad3dModelEnumerator();
    co_yield hook;
    if (isTimeLineMotionLoad) {
      engine::Steps timelines = LoadTimeLineMotionAssetEnumerator();
      co_yield timelines;
    }
  }
  ActionExtensions::SafeCall(onComplete);
}

engine::Steps Character3dBasePresenter::OnEndLoad3dModelEnumerator() { co_return; }

void Character3dBasePresenter::RemapReferences(const engine::CloneMap& map) {
  MonoBase::RemapReferences(map);
  map.Remap(_view);
  map.Remap(_playableDirector);
  map.Remap(UiTrackingObject);
  // The copy watches its own director from its first late update on.
  _watchedDirector = nullptr;
  // Reset without a Remove: the copied ids belong to the source's subscriptions, which must stay
  // in place.
  for (int32_t& id : _directorEventIds) id = -1;
  // The source may have switched its late updates off while idle, but the copy needs one to
  // subscribe to its own director.
  SetFrameCalls(kLateUpdateCall);
}

// With autoModelDelete false only a running load is stopped and a model already shown stays. With
// true the model is deleted even if no load was under way.
void Character3dBasePresenter::CancelLoadingModel(bool autoModelDelete) {
  if (_modelLoadEnumerator) {
    StopCoroutine(_modelLoadEnumerator);
    _modelLoadEnumerator = {};
    if (_view) _view->CancelModelLoad();
  }
  if (autoModelDelete) DeleteModel();
}

void Character3dBasePresenter::DeleteModel() {
  if (Character3dBaseView* view = _view.get()) {
    view->DestroyModel(true);
    view->Initialize();
  }
  DestroyUiTrackingObject();
}

void Character3dBasePresenter::SetParent(engine::Transform* parent) {
  // A null parent is ignored; it does not detach the character.
  if (parent) gameObject()->transform()->SetParent(parent, false);
}

engine::Transform* Character3dBasePresenter::transform3d() const {
  // Null while there is no view or no 3D root, so callers must check the result.
  engine::GameObject* root = _view ? _view->Root3dObject() : nullptr;
  return root ? root->transform() : nullptr;
}
engine::GameObject* Character3dBasePresenter::RootCharacterObject() const {
  return _view ? _view->RootCharacterObject.get() : nullptr;
}
Character3dParts* Character3dBasePresenter::Parts() const { return _view ? _view->Parts.get() : nullptr; }
Character3dMotionBaseController* Character3dBasePresenter::MotionController() const {
  return _view ? _view->MotionController() : nullptr;
}
Character3dEffectPresenter* Character3dBasePresenter::EffectPresenter() const {
  return _view ? _view->EffectPresenter.get() : nullptr;
}
Character3dShaderControllerPresenter* Character3dBasePresenter::ShaderController() const {
  return _view ? _view->ShaderControllerPresenter.get() : nullptr;
}

// ---- UI tracking object ------------------------------------------------------------------------

void Character3dBasePresenter::CreateUiTrackingObject(engine::RectTransform* parent, engine::Camera* targetCamera,
                                                      engine::Camera* uiCamera, engine::RectTransform* canvasRect) {
  engine::GameObject* made = engine::InstantiateTemplate(_uiTrackingObjectPrefab.path, parent);
  if (!made) return;
  // The Ludra:: prefix is needed because inside this class the plain name means the member, not
  // the type.
  Ludra::UiTrackingObject* tracking = made->GetComponent<Ludra::UiTrackingObject>();
  if (!tracking) return;
  Character3dParts* parts = Parts();
  engine::GameObject* target = parts ? parts->Root.get() : nullptr;
  // Both transforms come from the character and are null without one, so this belongs after the
  // model load.
  tracking->SetUp(targetCamera, uiCamera, canvasRect, transform3d(), target ? target->transform() : nullptr);
  UiTrackingObject = tracking;
}

void Character3dBasePresenter::DestroyUiTrackingObject() {
  Ludra::UiTrackingObject* tracking = UiTrackingObject.get();
  if (!tracking) return;
  // Released while the tracking object still exists, since the destroy on the next line takes
  // effect at once.
  tracking->ReleaseRegisteredObject();
  engine::Object::DestroyImmediate(tracking->gameObject());
  UiTrackingObject = nullptr;
}

void Character3dBasePresenter::FadeUiTrackingObject(bool isFadeIn) {
  // A fade still running is stopped first, or it would work against the hide below or run beside a
  // second fade.
  if (_uiTrackingObjectFadeInCoroutine) StopCoroutine(_uiTrackingObjectFadeInCoroutine);
  _uiTrackingObjectFadeInCoroutine = {};
  Ludra::UiTrackingObject* tracking = UiTrackingObject.get();
  if (!tracking) return;
  // Only showing takes time; hiding is done within this call.
  if (isFadeIn)
    _uiTrackingObjectFadeInCoroutine = StartCoroutine(tracking->FadeEnumerator(true, 1.0f, nullptr));
  else
    tracking->HideImmediate();
}

void Character3dBasePresenter::OnDisplay3dModel(bool display) {
  FadeUiTrackingObject(display);
  IsDisplayIn3dModel = display;
}

// Unlike OnDisplay3dModel, this leaves IsDisplayIn3dModel unchanged.
void Character3dBasePresenter::OnChanged3dVisible(bool visible) { FadeUiTrackingObject(visible); }

// ---- skeletal motions --------------------------------------------------------------------------

void Character3dBasePresenter::PlayMotion(MotionEnum motion, bool isTransition, std::function<void()> callback) {
  if (Character3dMotionBaseController* c = MotionController()) {
    if (isTransition)
      c->CrossFade(motion, kMotionTransitionSeconds, false);
    else
      c->Play(motion, false);
  }
  // While a timeline plays, the face and the end listener belong to it. The clip has been started,
  // but its callback is not kept and will not be called.
  if (IsTimelinePlaying()) return;
  if (_model) ChangeFace(_model->GetMasterMotionModel().GetFaceId(motion));
  // Replaces the listener of the motion before without calling it.
  OnEndMotionStateListener = std::move(callback);
}

void Character3dBasePresenter::ReversePlayMotion(MotionEnum motion, bool isTransition, std::function<void()> callback) {
  if (Character3dMotionBaseController* c = MotionController()) {
    if (isTransition)
      c->CrossFade(motion, kMotionTransitionSeconds, true);
    else
      c->Play(motion, true);
  }
  // The same rule as for forward play, but a reversed motion leaves the face as it is.
  if (IsTimelinePlaying()) return;
  OnEndMotionStateListener = std::move(callback);
}

void Character3dBasePresenter::PlayMotion(MotionCategory category, bool isTransition, std::function<void()> callback) {
  Character3dMotionBaseController* c = MotionController();
  // The category is resolved against the controller's clips, so without a controller the call ends
  // here and the callback is not kept. The MotionEnum overload would still store it.
  if (!c) return;
  PlayMotion(Character3dUtility::ConvertMotionCategoryToMotionEnum(category, c->ClipDic), isTransition, std::move(callback));
}

void Character3dBasePresenter::ReversePlayMotion(MotionCategory category, bool isTransition, std::function<void()> callback) {
  Character3dMotionBaseController* c = MotionController();
  if (!c) return;
  ReversePlayMotion(Character3dUtility::ConvertMotionCategoryToMotionEnum(category, c->ClipDic), isTransition,
                    std::move(callback));
}

void Character3dBasePresenter::PlayMotion(std::shared_ptr<engine::AnimationClip> clip, bool isTransition,
                                          std::function<void()> callback) {
  if (Character3dMotionBaseController* c = MotionController()) {
    // The qualified names call the base class versions, which take a clip. A bare clip has no
    // motion number, so no face is looked up for it.
    if (isTransition)
      c->PlayableApiControllerBase::CrossFade(clip, kMotionTransitionSeconds);
    else
      c->PlayableApiControllerBase::Play(clip, std::nullopt);
  }
  if (IsTimelinePlaying()) return;
  OnEndMotionStateListener = std::move(callback);
}

void Character3dBasePresenter::PauseMotion(bool pause) {
  if (Character3dMotionBaseController* c = MotionController()) c->SetPause(pause);
}

void Character3dBasePresenter::SetCurrentMotionFirstTime() {
  if (Character3dMotionBaseController* c = MotionController()) c->SetCurrentMotionFirstTime();
}

float Character3dBasePresenter::GetMotionLength(MotionEnum motion) {
  Character3dMotionBaseController* c = MotionController();
  if (c) {
    auto it = c->ClipDic.find(static_cast<int32_t>(motion));
    if (it != c->ClipDic.end() && it->second) return it->second->length();
  }
  // A missing controller, a missing entry and an empty entry all end here with length 0, so a
  // caller must not divide by the result unchecked.
  DebugLog::LogError("モーションデータが存在しません");
  return 0;
}

float Character3dBasePresenter::GetMotionLength(MotionCategory category) {
  Character3dMotionBaseController* c = MotionController();
  // No error is logged on this path, unlike in the MotionEnum overload.
  if (!c) return 0;
  return GetMotionLength(Character3dUtility::ConvertMotionCategoryToMotionEnum(category, c->ClipDic));
}

void Character3dBasePresenter::OnEndAnimation(MotionEnum, bool, bool) {
  // Applies the flag both ways: true freezes the pose the motion ended in, false lifts a pause.
  PauseMotion(_isEndMotionPause);
  // A skeletal motion may end under a running timeline; the listener is then the timeline's and
  // must not fire yet.
  if (IsTimelinePlaying()) return;
  // The listener is not cleared after the call, so it fires again at the next end unless another
  // motion has replaced it.
  ActionExtensions::SafeCall(OnEndMotionStateListener);
}

void Character3dBasePresenter::SetMotionTransition(MotionEnum before, MotionEnum after) {
  if (!_motionTransitionMap) _motionTransitionMap.emplace();
  (*_motionTransitionMap)[before] = after;
}

// None stands both for "no map yet" and for "no entry", so a transition set to None looks the same
// as one never set.
MotionEnum Character3dBasePresenter::GetMotionTransition(MotionEnum key) const {
  if (!_motionTransitionMap) return MotionEnum::None;
  auto it = _motionTransitionMap->find(key);
  return it == _motionTransitionMap->end() ? MotionEnum::None : it->second;
}

// ---- timeline motions --------------------------------------------------------------------------

bool Character3dBasePresenter::IsTimelinePlaying() const {
  // A paused director does not count as playing, so a skeletal motion started during a pause takes
  // over the face and the end listener.
  engine::PlayableDirector* d = _playableDirector.get();
  return d && d->state() == engine::DirectorState::Playing;
}

// Lists the timelines the server has for the current model. Win, tap and home idle go by the model
// id; death, awoke and turn-over go by the death type, so models with the same death type share
// those three.
std::vector<std::pair<TimelineMotion, std::string>> Character3dBasePresenter::GetTimeLineMotionAssetFilePathDic() {
  std::vector<std::pair<TimelineMotion, std::string>> paths;
  if (!_model) return paths;
  const int32_t modelId = _model->VariationId;
  // Without master data the death type falls back to 0, and the tap motion is left out.
  const int32_t deathType = _model->CharacterModel() ? _model->CharacterModel()->DeathType() : 0;
  const bool friendship = _model->CharacterModel() && _model->CharacterModel()->IsFriendship() != 0;
  // A path the server lacks is dropped here instead of failing later in the load; only a missing
  // home idle is noted in the log.
  auto add = [&](TimelineMotion t, const std::string& path) {
    if (OnServer(path))
      paths.emplace_back(t, path);
    else if (t == TimelineMotion::HomeIdle)
      DebugLog::Info("モーションリソース[" + path + "]のリソースは存在しない為、ロードをキャンセルします");
  };
  add(TimelineMotion::Win, ResourcePathUtility::GetCharacterWinMotionPlayableAssetPath(modelId));
  if (friendship) add(TimelineMotion::TapReaction, ResourcePathUtility::GetCharacterTapMotionPlayableAssetPath(modelId));
  add(TimelineMotion::Death, ResourcePathUtility::GetCharacterDeathMotionPlayableAssetPath(deathType));
  add(TimelineMotion::Awoke, ResourcePathUtility::GetCharacterAwokeMotionPlayableAssetPath(deathType));
  add(TimelineMotion::WorldRaidTurnOver, ResourcePathUtility::GetCharacterWorldRaidTurnOverMotionPlayableAssetPath(deathType));
  add(TimelineMotion::HomeIdle, ResourcePathUtility::GetCharacterHomeIdleMotionPlayableAssetPath(modelId));
  return paths;
}

engine::Steps Character3dBasePresenter::LoadTimeLineMotionAssetEnumerator() {
  std::vector<std::pair<TimelineMotion, std::string>> paths = GetTimeLineMotionAssetFilePathDic();
  // Emptied before the loads begin, so until they finish PlayMotion finds only the timelines
  // loaded so far.
  _timeLineMotionDic.clear();
  for (const auto& [motion, path] : paths) {
    // The flag and the result are shared with the load's callback, which may come after this
    // coroutine has been stopped.
    auto done = std::make_shared<bool>(false);
    auto loaded = std::make_shared<std::shared_ptr<engine::TimelineAsset>>();
    Zel::ResourceControl::ResourceLoadUtility::LoadPlayableAsset(path, gameObject(),
                                                                 [done, loaded](Zel::ResourceControl::PlayableAsset* a) {
                                                                   if (a) *loaded = a->timeline;
                                                                   *done = true;
                                                                 });
    while (!*done) co_yield engine::NextFrame{};
    if (!*loaded) {
      DebugLog::LogError("モーションリソース[" + path + "]がありません。");
      // One missing timeline does not end the load; the rest are still tried.
      continue;
    }
    _timeLineMotionDic.try_emplace(motion, *loaded);
  }
  if (_timeLineMotionDic.empty()) co_return;
  std::vector<std::string> keys;
  // Two timelines may name the same effect. With keys a, b, a the second a is dropped before the
  // server is asked, so a key is looked up and downloaded once.
  std::set<std::string> seen;
  for (const auto& [motion, asset] : _timeLineMotionDic)
    for (const std::string& key : Character3dAssetKeyUtility::GetMotionEffectPlayableResourceAssetKeyList(*asset))
      if (seen.insert(key).second && OnServer(key)) keys.push_back(key);
  if (keys.empty()) co_return;
  engine::Steps download = DownloadUtility::DownloadAssetsWithLoadingEnumerator(keys, nullptr);
  co_yield download;
}

// Changes the first track of each listed name only. The mute is set on the asset, not on one play,
// so it lasts until it is undone.
void Character3dBasePresenter::SetTracksMuted(engine::TimelineAsset& asset, bool muted) {
  std::vector<engine::TrackAsset*> tracks = asset.GetOutputTracks();
  for (const std::string& name : WorldRaidTurnOverMutedTracks()) {
    auto it = std::find_if(tracks.begin(), tracks.end(), [&](engine::TrackAsset* t) { return t->name() == name; });
    if (it != tracks.end()) (*it)->SetMuted(muted);
  }
}

// Preloads the timeline's effects, then plays it. If the timeline is not loaded, neither function
// is called. If the effects fail to load, callback is still called so that a waiting flow can go
// on, but stopMotion is not, since the motion before keeps playing.
void Character3dBasePresenter::PlayMotion(TimelineMotion motion, std::function<void()> callback,
                                          std::function<void()> stopMotion) {
  auto it = _timeLineMotionDic.find(motion);
  if (it == _timeLineMotionDic.end() || !it->second) {
    DebugLog::LogError(ToString(motion) + ":タイムラインモーションがない為再生ができません");
    return;
  }
  std::shared_ptr<engine::TimelineAsset> asset = it->second;
  // The preload may answer after this character is destroyed, so the presenter is held by a
  // checked Ref. The asset is held by a shared pointer and survives a reload of the dictionary.
  engine::Ref<Character3dBasePresenter> self(this);
  PreLoadTimelineMotionAsset(*asset, [self, motion, asset, callback, stopMotion](bool ok) {
    Character3dBasePresenter* me = self.get();
    if (!me) return;
    if (!ok) {
      DebugLog::LogError(ToString(motion) + ":タイムラインモーションのエフェクトの事前ロードに失敗したので再生できません");
      ActionExtensions::SafeCall(callback);
      return;
    }
    me->PlayLoadedTimeline(motion, asset, callback, stopMotion);
  });
}

void Character3dBasePresenter::PlayLoadedTimeline(TimelineMotion motion, std::shared_ptr<engine::TimelineAsset> asset,
                                                  std::function<void()> callback, std::function<void()> stopMotion) {
  const bool muting = motion == TimelineMotion::WorldRaidTurnOver;
  if (muting) SetTracksMuted(*asset, true);
  // Called only now, so the motion before goes on during the preload and there is no gap while
  // effects load.
  ActionExtensions::SafeCall(stopMotion);
  if (engine::PlayableDirector* d = _playableDirector.get()) {
    d->Play(asset, LoopsOnItsPlayer(motion) ? engine::DirectorWrapMode::Loop : engine::DirectorWrapMode::Hold);
    // Starts the wrap check from this play. If the timeline before had stopped at 2.5, a looping
    // one at 0.02 would otherwise look as if it had gone back, and would end on its first frame.
    _lastObservedTimelineTime = d->time();
  }
  _playingTimelineMotion = motion;
  // The listener stays set after the end, so it holds the asset weakly and does not keep it alive.
  std::weak_ptr<engine::TimelineAsset> weak = asset;
  OnEndMotionStateListener = [weak, muting, callback] {
    if (muting)
      if (auto a = weak.lock()) {
        // Undoes SetTracksMuted, because the asset is shared and its tracks would stay muted for
        // the next play.
        std::vector<engine::TrackAsset*> tracks = a->GetOutputTracks();
        for (const std::string& name : WorldRaidTurnOverMutedTracks()) {
          auto t = std::find_if(tracks.begin(), tracks.end(), [&](engine::TrackAsset* x) { return x->name() == name; });
          if (t != tracks.end()) (*t)->SetMuted(false);
        }
      }
    ActionExtensions::SafeCall(callback);
  };
}

float Character3dBasePresenter::GetTimelineLength(TimelineMotion motion) const {
  auto it = _timeLineMotionDic.find(motion);
  if (it != _timeLineMotionDic.end() && it->second) return static_cast<float>(it->second->duration());
  const std::string text = ToString(motion) + ":タイムラインモーションがない為、長さ(再生時間)は取得できません";
  // Not every character has a home idle, so its absence is logged as information and not as an
  // error.
  if (motion == TimelineMotion::HomeIdle)
    DebugLog::Info(text);
  else
    DebugLog::LogError(text);
  return 0;
}

void Character3dBasePresenter::ObserveTimelineMotion() {
  engine::PlayableDirector* d = _playableDirector.get();
  // Only a playing director is looked at, so a pause or an outside stop does not count as the end
  // of the motion.
  if (!d || d->state() != engine::DirectorState::Playing || !d->playableAsset()) return;
  const double time = d->time();
  // A looping time never reaches the duration: a wrap (the time went back) counts as reaching it.
  const bool wrapped = d->wrapMode() == engine::DirectorWrapMode::Loop && time < _lastObservedTimelineTime;
  // Stored before the loop check, so the time stays current while IsTimeLineLoop holds the motion
  // open.
  _lastObservedTimelineTime = time;
  if (IsTimeLineLoop) return;
  // With a duration of 2.0, a held timeline ends once its time reads 2.0. A looping one may read
  // 1.98 and then 0.01, and ends through the wrap.
  if (!wrapped && time < d->playableAsset()->duration()) return;
  // Stopped before the listener is called: a motion started from inside the listener must find
  // IsTimelinePlaying false, or its own callback would not be kept.
  d->Stop();
  // Released ahead of the listener, which may start a timeline that registers effects of its own.
  if (!LoopsOnItsPlayer(_playingTimelineMotion)) RemovePreLoadTimelineMotionAsset(false);
  EndTimelineMotionInitialize(_playingTimelineMotion);
  ActionExtensions::SafeCall(OnEndMotionStateListener);
}

void Character3dBasePresenter::LateUpdate() {
  ObserveTimelineMotion();
  // Nothing to observe until the director plays again: every way into playing (a play, a resume)
  // ends in one of its events, and so does every stop or pause that may come before it.
  engine::PlayableDirector* d = _playableDirector.get();
  if (!d || d->state() == engine::DirectorState::Playing) return;
  // The handlers must be in place when late updates go off; without them a later play would go
  // unobserved and its end listener would not fire.
  WakeOnDirectorEvents(d);
  SetFrameCalls(0);
}

void Character3dBasePresenter::WakeOnDirectorEvents(engine::PlayableDirector* director) {
  // Called each time the director falls idle, so a director already watched must not get a second
  // set of handlers.
  if (_watchedDirector.get() == director) return;
  StopWatchingDirector();
  _watchedDirector = director;
  engine::Ref<Character3dBasePresenter> self(this);
  const auto wake = [self](engine::PlayableDirector&) {
    if (Character3dBasePresenter* p = self.get()) p->SetFrameCalls(kLateUpdateCall);
  };
  // The slots 0, 1 and 2 stand for played, paused and stopped; StopWatchingDirector removes them
  // by the same order.
  _directorEventIds[0] = director->played.Add(wake);
  _directorEventIds[1] = director->paused.Add(wake);
  _directorEventIds[2] = director->stopped.Add(wake);
}

void Character3dBasePresenter::StopWatchingDirector() {
  // If the director is already gone there is nothing to unsubscribe from, and only the stored ids
  // are reset.
  if (engine::PlayableDirector* d = _watchedDirector.get()) {
    d->played.Remove(_directorEventIds[0]);
    d->paused.Remove(_directorEventIds[1]);
    d->stopped.Remove(_directorEventIds[2]);
  }
  _watchedDirector = nullptr;
  for (int32_t& id : _directorEventIds) id = -1;
}

// Ends the timeline early but still calls the end listener, so whoever waits for the motion is
// told. Running effects are stopped, while the preloaded ones stay in the pool.
void Character3dBasePresenter::StopTimeLineMotion() {
  if (engine::PlayableDirector* d = _playableDirector.get()) d->Stop();
  StopAllEffect();
  EndTimelineMotionInitialize(_playingTimelineMotion);
  ActionExtensions::SafeCall(OnEndMotionStateListener);
}

void Character3dBasePresenter::StopTimeLineMotionLooping() {
  // The flag is cleared on the first call, so a second one returns here and does not fire the
  // listener again.
  if (!IsTimeLineLoop) return;
  IsTimeLineLoop = false;
  if (engine::PlayableDirector* d = _playableDirector.get()) d->Stop();
  EndTimelineMotionInitialize(_playingTimelineMotion);
  ActionExtensions::SafeCall(OnEndMotionStateListener);
}

void Character3dBasePresenter::EndTimelineMotionInitialize(TimelineMotion) { ChangeFace(FaceType::F00_Default); }

// Gets the effects a timeline needs into the pool and keeps the list of pooled keys in step. The
// callback gets true at once if the timeline names no effects, false if there is no pool, and
// otherwise the answer of the registration.
void Character3dBasePresenter::PreLoadTimelineMotionAsset(const engine::TimelineAsset& asset,
                                                          std::function<void(bool)> callback) {
  std::vector<std::string> keys = Character3dAssetKeyUtility::GetMotionEffectPlayableResourceAssetKeyList(asset);
  if (keys.empty()) {
    // The playing motion is set only when the director starts, so this still goes by the motion
    // before: after a Win the old effects are kept.
    RemovePreLoadTimelineMotionAsset(false);
    ActionExtensions::SafeCall(callback, true);
    return;
  }
  auto pooled = [this](const std::string& k) {
    return std::find(_preLoadTimelineMotionEffectAssetKeyList.begin(), _preLoadTimelineMotionEffectAssetKeyList.end(), k) !=
           _preLoadTimelineMotionEffectAssetKeyList.end();
  };
  std::vector<std::string> toRegister;
  std::vector<std::string> toAppend;
  if (StartsWith(asset.name(), "tap_time_") || StartsWith(asset.name(), "homeidle_time_")) {
    // Tap and idle motions run beside another motion's effects: they only add theirs.
    for (const std::string& k : keys)
      if (!pooled(k)) toRegister.push_back(k);
    // With a and b pooled and a tap timeline naming b and c, only c is registered and the list
    // becomes a, b, c.
    toAppend = toRegister;
  } else {
    // Other timelines replace the set: with a and b pooled and b and c needed, a is removed, c is
    // registered, and the list becomes b, c. The shared b never leaves the pool.
    std::vector<std::string> unused;
    for (const std::string& k : _preLoadTimelineMotionEffectAssetKeyList)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) unused.push_back(k);
    for (const std::string& k : keys)
      if (!pooled(k)) toRegister.push_back(k);
    if (!unused.empty()) RemovePreLoadTimelineMotionAsset(unused);
    _preLoadTimelineMotionEffectAssetKeyList.clear();
    toAppend = keys;
  }
  _preLoadTimelineMotionEffectAssetKeyList.insert(_preLoadTimelineMotionEffectAssetKeyList.end(), toAppend.begin(),
                                                  toAppend.end());
  EffectPoolManager* pool = EffectPoolManager::Instance();
  if (!pool) {
    ActionExtensions::SafeCall(callback, false);
    return;
  }
  // Called even when toRegister is empty because everything is pooled already, since the callback
  // is answered through this call.
  pool->RegisterEffectObject(toRegister, std::move(callback));
}

void Character3dBasePresenter::RemovePreLoadTimelineMotionAsset(bool force) {
  // The effects of a Win outlive its timeline; only a forced removal, as in OnDestroy, takes them
  // out of the pool.
  if (!force && _playingTimelineMotion == TimelineMotion::Win) return;
  if (_preLoadTimelineMotionEffectAssetKeyList.empty()) return;
  // The list itself is passed by reference, so it may be cleared only after this call.
  RemovePreLoadTimelineMotionAsset(_preLoadTimelineMotionEffectAssetKeyList);
  _preLoadTimelineMotionEffectAssetKeyList.clear();
}

void Character3dBasePresenter::RemovePreLoadTimelineMotionAsset(const std::vector<std::string>& keys) {
  if (keys.empty()) return;
  // OnDestroy comes through here too, when the pool may no longer exist, so Exist is asked before
  // the instance is used.
  if (EffectPoolManager::Exist()) EffectPoolManager::Instance()->ClearPoolEffect(keys);
}

// ---- faces -------------------------------------------------------------------------------------

void Character3dBasePresenter::ChangeFace(FaceType face) {
  Character3dFacialPresenter* facial = _view ? _view->FacialPresenter.get() : nullptr;
  if (facial && facial->Model) facial->Model->SetFaceType(face);
}

void Character3dBasePresenter::BlendFace(FaceType face, FaceType extendFace, float blendFactor) {
  if (Character3dFacialPresenter* facial = _view ? _view->FacialPresenter.get() : nullptr)
    facial->BlendFace(face, extendFace, blendFactor);
}

FaceType Character3dBasePresenter::CurrentFace() const {
  Character3dFacialPresenter* facial = _view ? _view->FacialPresenter.get() : nullptr;
  // Without a facial part or its model the default face is reported, which a caller cannot tell
  // from a face really set to default.
  return facial && facial->Model ? facial->Model->GetFaceType() : FaceType::F00_Default;
}

// ---- effects -----------------------------------------------------------------------------------

void Character3dBasePresenter::PlayEffect(EffectType type, int32_t id, int32_t variation, EmissionPoint point,
                                          Character3dEffectSetting::EffectOption option) {
  // The part is looked up on each call and not stored, as loading or deleting a model may change
  // what the view holds. The effect and shader calls below do the same.
  if (auto* e = EffectPresenter()) e->PlayEmissionEffect(type, id, variation, point, std::move(option));
}
void Character3dBasePresenter::StopAllEffect() {
  if (auto* e = EffectPresenter()) e->StopAllEffect();
}
void Character3dBasePresenter::DeleteAllEffect() {
  if (auto* e = EffectPresenter()) e->DeleteAllEffect();
}
void Character3dBasePresenter::DeleteEffect(const PlayingEffectStatusPtr& status) {
  if (auto* e = EffectPresenter()) e->DeleteEffect(status);
}
void Character3dBasePresenter::PlayChargeEffect(SkillEnum::ElementChargeKind kind, int32_t level) {
  if (auto* e = EffectPresenter()) e->PlayChargeEffect(kind, level);
}
void Character3dBasePresenter::PlayChargeCounteredEffect(SkillEnum::ElementChargeKind kind, int32_t level) {
  if (auto* e = EffectPresenter()) e->PlayChargeCounteredEffect(kind, level);
}
void Character3dBasePresenter::SuspendChargeEffec() {
  if (auto* e = EffectPresenter()) e->SuspendChargeEffec();
}
void Character3dBasePresenter::ResumeChargeEffec() {
  if (auto* e = EffectPresenter()) e->ResumeChargeEffec();
}
void Character3dBasePresenter::DeleteChargeEffect() {
  if (auto* e = EffectPresenter()) e->DeleteChargeEffect();
}

int32_t Character3dBasePresenter::PlayingEffectCount() const {
  Character3dEffectPresenter* e = EffectPresenter();
  Character3dEffectView* v = e ? e->_view.get() : nullptr;
  if (!v) return 0;
  int32_t n = 0;
  // An entry may outlast its effect object; only entries that still have one are counted.
  for (const auto& s : v->PlayingEffectStatusList())
    if (s && s->EffectObj) ++n;
  return n;
}

// ---- shader ------------------------------------------------------------------------------------

void Character3dBasePresenter::ChangeShader(ShaderType type) {
  if (auto* s = ShaderController()) s->ChangeShader(type);
}
void Character3dBasePresenter::SetShaderParam(int propertyId, float value) {
  if (auto* s = ShaderController()) s->SetShaderParam(propertyId, value);
}
void Character3dBasePresenter::SetShaderParam(int propertyId, const engine::Color& value) {
  if (auto* s = ShaderController()) s->SetShaderParam(propertyId, value);
}
void Character3dBasePresenter::PlayShaderParamClip(std::shared_ptr<engine::AnimationClip> clip) {
  if (auto* s = ShaderController()) s->PlayShaderParamClip(std::move(clip));
}
void Character3dBasePresenter::StopShaderParamClip() {
  if (auto* s = ShaderController()) s->StopShaderParamClip();
}
void Character3dBasePresenter::InitSharderParam() {
  if (auto* s = ShaderController()) s->InitSharderParam();
}
void Character3dBasePresenter::SetAmbientColor(const engine::Color& color, bool isImmediate) {
  if (auto* s = ShaderController()) s->SetAmbientColor(color, isImmediate);
}
void Character3dBasePresenter::SetShadowCastEnabled(bool enabled) {
  if (auto* s = ShaderController()) s->SetShadowCastEnabled(enabled);
}

void Character3dBasePresenter::OnDestroy() {
  // The director is a separate component, so the handlers are taken off it before this one goes.
  StopWatchingDirector();
  // Forced, so that effects kept after a Win are released as well.
  RemovePreLoadTimelineMotionAsset(true);
}

std::string Character3dBasePresenter::Describe() const {
  const Character3dMotionBaseController* c = MotionController();
  const int32_t motion = c ? static_cast<int32_t>(c->CurrentMotionNameEnum) : static_cast<int32_t>(MotionEnum::None);
  // The view's variation id is used only while a character object exists; otherwise the text says
  // model=0.
  const int32_t model = RootCharacterObject() && _view ? _view->LoadedVariationId() : 0;
  return "Character3d(model=" + std::to_string(model) + " motion=" + std::to_string(motion) + " face=" + ToString(CurrentFace()) +
         " effects=" + std::to_string(PlayingEffectCount()) + ")";
}

void RegisterCharacter3dTypes() {
  RegisterCharacter3dMotionEffectTrack();
  // The character shaders are built into the client.
  for (const auto& [type, name] : Character3dEffectNameTable::ShaderDic()) engine::Shader::Register(name);
  engine::RegisterComponentDescriber<Character3dBasePresenter>([](const Character3dBasePresenter& p) { return p.Describe(); });
  engine::ComponentTypes::Register<Character3dBasePresenter>(
      "Character3dBasePresenter",
      engine::Fields(engine::Field("_uiTrackingObjectPrefab", &Character3dBasePresenter::_uiTrackingObjectPrefab),
                     engine::Field("IsTimeLineLoop", &Character3dBasePresenter::IsTimeLineLoop)));
  engine::ComponentTypes::Register<Character3dBaseView>(
      "Character3dBaseView", engine::Fields(engine::Field("_motionController", &Character3dBaseView::_motionController)));
  engine::ComponentTypes::Register<Character3dMotionBaseController>(
      "Character3dMotionBaseController", engine::Fields(engine::Field("IsPause", &Character3dMotionBaseController::IsPause)));
}

void InstallCharacters3d() {
  RegisterCharacter3dTypes();
  RegisterCharacter3dEffectTypes();
}

}  // namespace Ludra
