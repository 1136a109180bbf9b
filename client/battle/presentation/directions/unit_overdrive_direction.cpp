// The overdrive: its preload, the scene set for its timeline, the cover at its end, the skip, and
// the battle scene restored under the cover.
#include "client/battle/presentation/directions/unit_action_clip_names.h"
#include "client/battle/presentation/directions/unit_action_controller.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/core/log/debug_log.h"
#include "engine/game_object.h"

namespace Ludra {

using Zel::Common::DebugLog;
using Zel::Common::TransformSnapshot;

namespace tw = engine::tween;
namespace clips = UnitActionClips;

namespace {

// One load's first answer (a loader may answer several times; later answers are dropped).
struct FirstAnswer {
  // Held through a shared_ptr by both the coroutine and the loader's callback, so an answer that
  // comes after the wait has ended still writes to a living object.
  bool answered = false;
  bool ok = false;
};

// Checks once per resume and ends without yielding if the answer is already there. There is no
// time limit, so a loader has to answer, with success or failure, for the preload to go on.
engine::Steps WaitAnswer(std::shared_ptr<FirstAnswer> a) {
  while (!a->answered) co_yield nullptr;
}

}  // namespace

// Loads effects, then units, then backgrounds, one at a time. The callback gets one answer per
// run: false for a null host or at the first failure, true after the third load. The arguments are
// taken by value because the coroutine reads them after the caller's statement has ended.
engine::Steps InGameCommonUnitActionController::PreLoadOverdriveResourcesEnumerator(
    std::shared_ptr<engine::TimelineAsset> playableAsset, std::function<void(bool)> callback) {
  IUnitActionHost* host = _host;
  auto report = [callback](bool ok) {
    if (callback) callback(ok);
  };
  if (!host) {
    report(false);
    co_return;
  }
  struct Step {
    // A pointer to a host method, which lets one loop run the three loads with the same waiting
    // and error handling.
    engine::Steps (IUnitActionHost::*load)(const Timeline&, std::function<void(bool)>);
    const char* failure;
  };
  const Step steps[] = {
      {&IUnitActionHost::RegisterEffectObject, "奥義エフェクトのロードに失敗したので再生を中断します、奥義スキップします"},
      {&IUnitActionHost::LoadDynamicUnit, "奥義中の動的ユニットのロードに失敗したので再生を中断します、奥義スキップします"},
      {&IUnitActionHost::LoadDynamicBackground, "奥義中の動的背景のロードに失敗したので再生を中断します、奥義スキップします"},
  };
  for (const Step& step : steps) {
    auto answer = std::make_shared<FirstAnswer>();
    // Answers of true and then false leave ok at true, since the second call returns before it
    // writes.
    engine::Steps load = (host->*step.load)(playableAsset, [answer](bool ok) {
      if (answer->answered) return;
      answer->answered = true;
      answer->ok = ok;
    });
    // The load's own steps are yielded first and the wait after them, so an answer that arrives
    // later than the load's last step is still awaited.
    co_yield load;
    engine::Steps wait = WaitAnswer(answer);
    co_yield wait;
    // Leaving here means the later loads are never started: a failed unit load makes no background
    // request.
    if (!answer->ok) {
      DebugLog::LogError(step.failure);
      report(false);
      co_return;
    }
  }
  report(true);
}

void InGameCommonUnitActionController::SetAllUnitOverdriveDirectionEnabled(bool enabled) {
  for (Side side : {Side::Player, Side::Enemy}) {
    auto units = GetNoDeadAndWillDeadSoriteCharacterList(side);
    if (!units) continue;
    for (Character3dInGameBasePresenter* u : *units)
      if (u->DirectionState()) u->DirectionState()->IsOveriveDirection = enabled;
  }
}

// The skip and the error stop keep their sequences in the same handle, so this is also true while
// their fades run.
bool InGameCommonUnitActionController::IsOverdrivePlaying() const {
  return _overdriveDirectionSeq && _overdriveDirectionSeq.IsActive() && !_overdriveDirectionSeq.IsComplete();
}

// Plays the timeline and lays the cover over its end. For a 10 s timeline the fade-out starts at 9
// s, the scene is restored and OverdriveEndFadeIn reported at 10 s, the fade-in starts at 10.1 s,
// and EndDirection is reported at 11.1 s.
void InGameCommonUnitActionController::PlayPlayerOverdrive(const Args& data, const Timeline& playableAsset,
                                                           std::function<void(DirectionCallbackType)> callback) {
  // The old sequence is killed before the callback is replaced; otherwise its remaining steps
  // would report to the new caller.
  if (_overdriveDirectionSeq) _overdriveDirectionSeq.Kill(false);
  _overdriveDirectionSeq = {};
  _endOverdriveCallBack = std::move(callback);
  IUnitActionHost* host = _host;
  float d = playableAsset ? static_cast<float>(playableAsset->duration()) : 0.0f;
  // The callbacks run long after this call returns, so they share a copy of the command and not
  // the caller's reference.
  auto args = std::make_shared<Args>(data);
  engine::Ref<InGameCommonUnitActionController> self(this);
  tw::Sequence seq = tw::Tweens::NewSequence();
  _overdriveDirectionSeq = seq;
  seq.OnStart([self, host, args, playableAsset] {
    if (!self || !host) return;
    host->SetSkipListener([self] {
      if (self) self->OnOverdriveSkipButtonClilked();
    });
    self->ChangeUnitActive(false, Side::Player, args->UseUnitIndex);
    self->ChangeUnitShadowCastEnable(false);
    host->ViewSwitchMap(false);
    host->SetCharacterDirectorModePostion(DirectorModeOverdrive);
    host->SetSkipButtonActive(true);
    self->SetAllUnitOverdriveDirectionEnabled(true);
    // An overdrive on the own side hides the whole enemy side. With a single target only that
    // enemy stays, and with several targets none is hidden.
    if (args->TargetUnitSideType == Side::Player || args->TargetUnitSideType == Side::PlayerAll)
      self->ChangeUnitActive(false, Side::Enemy);
    else if (args->TargetUnitIndexList.size() == 1)
      self->ChangeUnitActive(false, Side::Enemy, args->TargetUnitIndexList.front());
    host->PlayTimeLine(playableAsset);
    host->StartFade(DirectionEnum::FadeType::FadeIn, 1.0f);
  });
  // Clamped for timelines under a second: at 0.5 s the fade-out starts at once and the restore
  // comes at 1 s.
  seq.AppendInterval(std::max(0.0f, d - 1.0f));
  seq.AppendCallback([host] {
    if (host && host->FadeColor().a != 0) host->StartFade(DirectionEnum::FadeType::FadeOut, 1.0f);
  });
  seq.AppendInterval(1.0f);
  seq.AppendCallback([self, host, args] {
    if (!self || !host) return;
    engine::Color c = host->FadeColor();
    // With alpha 0 the fade-out was left out, so the cover is put up at once in the same colour at
    // full alpha. Without it the restore below would be seen.
    if (c.a == 0) host->FadeImmediate(true, {c.r, c.g, c.b, 1});
    host->ClearAllPoolEffect();
    self->EndOverdriveDirectionInitialize(args.get());
  });
  seq.AppendInterval(0.1f);
  seq.AppendCallback([host] {
    if (host) host->StartFade(DirectionEnum::FadeType::FadeIn, 1.0f);
  });
  seq.AppendInterval(1.0f);
  seq.OnComplete([self, host] {
    if (!self) return;
    self->CompleteOverdriveDirectionInitialize();
    if (host) host->RestoreGameSpeed();
    if (self->_endOverdriveCallBack) self->_endOverdriveCallBack(DirectionCallbackType::EndDirection);
  });
}

// Replaces the running sequence with a white cover: 1 s to close, the restore, 1 s to open. The
// caller gets the same two reports in the same order as from a full play.
void InGameCommonUnitActionController::OnOverdriveSkipButtonClilked() {
  if (!IsOverdrivePlaying()) return;
  IUnitActionHost* host = _host;
  if (host) host->SetOverDriveEffectSkipped(true);
  _overdriveDirectionSeq.Kill(false);
  engine::Ref<InGameCommonUnitActionController> self(this);
  tw::Sequence seq = tw::Tweens::NewSequence();
  _overdriveDirectionSeq = seq;
  seq.OnStart([host] {
    if (!host) return;
    host->SetFadeColor({1, 1, 1, 1});
    host->StartFade(DirectionEnum::FadeType::FadeOut, 1.0f);
  });
  seq.AppendInterval(1.0f);
  seq.AppendCallback([self, host] {
    if (!self || !host) return;
    host->StopTimeline();
    host->OnEndTimelineDirection();
    // Without the command data the units go to their default positions, even if a protection was
    // active.
    self->EndOverdriveDirectionInitialize(nullptr);
    host->StartFade(DirectionEnum::FadeType::FadeIn, 1.0f);
  });
  seq.AppendInterval(1.0f);
  seq.OnComplete([self, host] {
    if (!self) return;
    self->CompleteOverdriveDirectionInitialize();
    if (host) host->RestoreGameSpeed();
    if (self->_endOverdriveCallBack) self->_endOverdriveCallBack(DirectionCallbackType::EndDirection);
  });
  // Stands outside the sequence, so the sounds stop on the click itself and not when the sequence
  // starts.
  if (host) host->StopAllDirectionSounds();
}

// Undoes the scene set at the start. Both callers run it while the cover is closed, as units, map
// and camera change at once. The report comes last, so its receiver finds the scene already
// restored.
void InGameCommonUnitActionController::EndOverdriveDirectionInitialize(const Args* data) {
  IUnitActionHost* host = _host;
  ChangeUnitActive(true, Side::Player);
  ChangeUnitActive(true, Side::Enemy);
  ChangeUnitShadowCastEnable(true);
  if (host) {
    host->ViewSwitchMap(true);
    host->SetSkipButtonActive(false);
    host->SetCharacterDirectorModePostion(data && data->ProtectionActive() ? DirectorModeProtectionEnd : DirectorModeDefault);
    host->PlayInGameCommonCamera(clips::OverdriveEnd, false);
  }
  SetAllUnitOverdriveDirectionEnabled(false);
  if (host)
    if (Character3dInGameBasePresenter* user = Get3dUnitBySideType(Side::Player, host->CurrentUseUnitIndex()))
      user->PlayMotion(MotionEnum::Idle, false, nullptr);
  if (host) {
    host->RemoveAllDynamicUnit();
    host->RemoveAllDynamicBackground();
  }
  SetUiTrackingObjectFadeAllUnit(true);
  if (_endOverdriveCallBack) _endOverdriveCallBack(DirectionCallbackType::OverdriveEndFadeIn);
}

// Puts the fade back to black and open; after a skip its colour would otherwise stay white.
void InGameCommonUnitActionController::CompleteOverdriveDirectionInitialize() {
  if (!_host) return;
  _host->SetFadeColor({0, 0, 0, 1});
  _host->FadeImmediate(false, {0, 0, 0, 1});
}

// Opens the picture over 1 s and then calls its own callback. It neither restores the scene nor
// reports through _endOverdriveCallBack.
void InGameCommonUnitActionController::ErrorStopOverdriveDirection(std::function<void()> callback) {
  IUnitActionHost* host = _host;
  tw::Sequence seq = tw::Tweens::NewSequence();
  _overdriveDirectionSeq = seq;
  seq.OnStart([host] {
    if (host) host->StartFade(DirectionEnum::FadeType::FadeIn, 1.0f);
  });
  seq.AppendInterval(1.0f);
  seq.OnComplete([callback] {
    if (callback) callback();
  });
}

}  // namespace Ludra
