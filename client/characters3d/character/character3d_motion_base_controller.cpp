/*
 * Turns motion requests into playing clips and moves their clock by hand. Play and CrossFade fill
 * a single reservation and switch the late update on; LateUpdate takes it, looks its id up in
 * ClipDic and starts the clip through the base controller. From the next Update on, OnUpdate steps
 * the clip's time and tells the listener when a pass ends. ClipDic is filled from clip names, and
 * has to be filled after Initialize, which empties it.
 */
#include "client/characters3d/character/character3d_motion_base_controller.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "client/core/util/string_format.h"
#include "client/resources/manager/assets.h"
#include "client/resources/manager/resource_load_utility.h"
#include "client/resources/paths/resource_path_utility.h"
#include "engine/log.h"
#include "engine/time.h"

namespace Ludra {

namespace {

bool Digits(const std::string& s, size_t from, size_t count) {
  // A string too short fails here, so the loop below stays inside it.
  if (s.size() < from + count) return false;
  for (size_t i = from; i < from + count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
  return true;
}

// Integer parsing as the content's names need it: optional surrounding blanks and sign.
std::optional<int32_t> ParseInt(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  // from_chars accepts a minus sign but no plus, so a leading plus is skipped by hand: "+12" gives
  // 12.
  if (b < e && text[b] == '+') ++b;
  if (b == e) return std::nullopt;
  int32_t v = 0;
  auto [p, ec] = std::from_chars(text.data() + b, text.data() + e, v);
  // Text left over after the number fails just as overflow does: "12a" and "9999999999" both give
  // none.
  if (ec != std::errc() || p != text.data() + e) return std::nullopt;
  return v;
}

}  // namespace

void Character3dMotionBaseController::Initialize(engine::Animator* animator) {
  PlayableApiControllerBase::Initialize(animator);
  // A repeated call drops the loaded clips and a waiting request too.
  ClipDic.clear();
  _reservationMotionInfo = MotionReservation{};
}

// Overwrites a waiting request. FadeLength keeps its old value, as it is read for cross-fades
// only.
void Character3dMotionBaseController::Play(MotionEnum motion, bool reverse, std::optional<float> evaluateTime) {
  _reservationMotionInfo.ReservationMotionNameEnum = static_cast<int32_t>(motion);
  _reservationMotionInfo.IsCrossFade = false;
  _reservationMotionInfo.IsReversePlay = reverse;
  _reservationMotionInfo.EvaluateTime = evaluateTime;
  SetFrameCalls(kUpdateCall | kLateUpdateCall);
}

void Character3dMotionBaseController::CrossFade(MotionEnum motion, float fadeLength, bool reverse,
                                                std::optional<float> evaluateTime) {
  _reservationMotionInfo.ReservationMotionNameEnum = static_cast<int32_t>(motion);
  _reservationMotionInfo.IsCrossFade = true;
  _reservationMotionInfo.FadeLength = fadeLength;
  _reservationMotionInfo.IsReversePlay = reverse;
  _reservationMotionInfo.EvaluateTime = evaluateTime;
  SetFrameCalls(kUpdateCall | kLateUpdateCall);
}

void Character3dMotionBaseController::SetCurrentMotionFirstTime() {
  if (!_graph.IsValid()) return;
  // OnUpdate moves the clock only while the graph plays, so a graph stopped by a non-loop end has
  // to be started again.
  if (!_graph.IsPlaying()) _graph.Play();
  // While paused, OnUpdate writes this time back; an old value would undo the restart.
  _pauseAnimationTime = 0;
  if (_currentPlayable.IsValid()) _currentPlayable.SetTime(0);
}

void Character3dMotionBaseController::LateUpdate() {
  ReservationMotionPlay();
  // Tested again after the start, so that a request made meanwhile keeps the late update on.
  if (_reservationMotionInfo.ReservationMotionNameEnum == MotionReservation::kNothing) SetFrameCalls(kUpdateCall);
}

void Character3dMotionBaseController::ReservationMotionPlay() {
  if (_reservationMotionInfo.ReservationMotionNameEnum == MotionReservation::kNothing) return;
  const int32_t id = _reservationMotionInfo.ReservationMotionNameEnum;
  // Cleared before the exits below, so a request that cannot play is used up and not tried again
  // each frame.
  _reservationMotionInfo.ReservationMotionNameEnum = MotionReservation::kNothing;
  auto it = ClipDic.find(id);
  if (it == ClipDic.end()) return;
  // An id that is missing is passed over silently; one filed with a null clip is logged.
  if (!it->second) {
    engine::Debug::LogError("Character3dMotionBaseController: motion " + std::to_string(id) + " has no clip", this);
    return;
  }
  if (!_reservationMotionInfo.IsCrossFade) {
    PlayableApiControllerBase::Play(it->second, _reservationMotionInfo.EvaluateTime);
  } else {
    // A cross-fade needs a clip to fade from; without one the request is dropped and the current
    // motion state stays as it was.
    if (!_currentPlayable.IsValid()) return;
    PlayableApiControllerBase::CrossFade(it->second, _reservationMotionInfo.FadeLength);
  }
  _isReversePlay = _reservationMotionInfo.IsReversePlay;
  // Backward play starts at the clip's end, whatever EvaluateTime was given.
  if (_isReversePlay) _currentPlayable.SetTime(PlayingAnimationLength);
  CurrentMotionNameEnum = static_cast<MotionEnum>(id);
  IsPlayingLoopMotion = IsLoopMotion(id);
}

void Character3dMotionBaseController::OnUpdate() {
  if (!_graph.IsValid()) return;
  if (IsPause) {
    if (_currentPlayable.IsValid() && _pauseAnimationTime < PlayingAnimationLength) _currentPlayable.SetTime(_pauseAnimationTime);
    return;
  }
  // False once a non-loop motion has stopped the graph, which keeps its end from being reported
  // again.
  if (_graph.IsPlaying() && _currentPlayable.IsValid()) OnUpdateAnimationTime();
}

void Character3dMotionBaseController::OnUpdateAnimationTime() {
  const double before = _currentPlayable.GetTime();
  const double dt = engine::Time::deltaTime();
  const double length = PlayingAnimationLength;
  double t;
  if (!_isReversePlay) {
    t = before + dt;
    // Reaching the length exactly ends a forward pass, while a backward pass ends only below 0.
    // For a loop, before is normally short of length, so the clamp gives 0: 0.98 - 1 = -0.02
    // becomes 0.
    if (t >= length) {
      Zel::Common::ActionExtensions::SafeCall(OnEndAnimationListener, CurrentMotionNameEnum, IsPlayingLoopMotion, _isReversePlay);
      if (!IsPlayingLoopMotion)
        Stop();
      else
        t = std::clamp(before - length, 0.0, length);
    }
  } else {
    t = before - dt;
    if (t < 0) {
      Zel::Common::ActionExtensions::SafeCall(OnEndAnimationListener, CurrentMotionNameEnum, IsPlayingLoopMotion, _isReversePlay);
      if (!IsPlayingLoopMotion)
        Stop();
      else
        t += length;
    }
  }
  // A listener may have played another motion or torn the graph down.
  if (_currentPlayable.IsValid()) _currentPlayable.SetTime(t);
}

std::optional<int32_t> Character3dMotionBaseController::MotionIdOfClipName(const std::string& name) {
  // "^unit_mot_\d{6}_(?<motion>\d{4})_*": the trailing "_*" matches nothing as well, so the
  // prefix decides; without it the whole name is read as the id.
  static const std::string kPrefix = "unit_mot_";
  // The prefix takes indexes 0 to 8, the six digits 9 to 14, the underscore 15 and the motion id
  // 16 to 19: "unit_mot_100101_2032_b" gives 2032.
  const bool match = name.rfind(kPrefix, 0) == 0 && Digits(name, kPrefix.size(), 6) && name.size() > kPrefix.size() + 6 &&
                     name[kPrefix.size() + 6] == '_' && Digits(name, kPrefix.size() + 7, 4);
  return ParseInt(match ? name.substr(kPrefix.size() + 7, 4) : name);
}

void Character3dMotionBaseController::AddLoadedAnimationClips(const std::optional<std::vector<AnimationClipRef>>& clips) {
  if (!clips) return;
  for (const auto& clip : *clips) {
    if (!clip) continue;
    std::optional<int32_t> id = MotionIdOfClipName(clip->name());
    if (!id) {
      engine::Debug::LogError(
          Zel::Common::StringFormatUtility::Fmt("モーションIDの抽出エラー 該当のリソース名:{0}", {clip->name()}), this);
      continue;
    }
    // try_emplace leaves an id already filed untouched.
    ClipDic.try_emplace(*id, clip);
  }
}

engine::Steps Character3dMotionBaseController::LoadAnimationClipEnumerator(int32_t variationId) {
  // Shared with the callback, which may run after this coroutine's frame is gone.
  auto done = std::make_shared<bool>(false);
  engine::Ref<Character3dMotionBaseController> self(this);
  Zel::ResourceControl::ResourceLoadUtility::LoadAnimationClips(
      ResourcePathUtility::Get3dUnitModelPath(variationId), gameObject(),
      [done, self](std::optional<std::vector<Zel::ResourceControl::AnimationClip*>> loaded) {
        *done = true;
        auto* me = self.get();
        // The component may be destroyed before the load ends; done is already set by then, so the
        // wait finishes either way.
        if (!me) return;
        std::optional<std::vector<AnimationClipRef>> clips;
        // A load without a result leaves clips null, which adds nothing but still ends the wait.
        if (loaded) {
          clips.emplace();
          for (auto* c : *loaded) clips->push_back(c ? c->clip : nullptr);
        }
        me->AddLoadedAnimationClips(clips);
      });
  while (!*done) co_yield engine::NextFrame{};
}

}  // namespace Ludra
