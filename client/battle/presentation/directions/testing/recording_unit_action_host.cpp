/*
 * Turns each order that a direction gives its host into one line of text in a shared recorder, so
 * a test can compare the calls, their arguments and their order as plain strings. Questions are
 * answered from public fields that the test fills beforehand. The three loads share one step that
 * records the load and reports its answer at once. Clip lengths, the aim tween and the lookup of a
 * unit's default transform leave no line, so a test can't see them in the record.
 */
#include "client/battle/presentation/directions/testing/recording_unit_action_host.h"

#include <cstdio>

#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "engine/game_object.h"

namespace Ludra {

namespace {

std::string Num(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}
std::string Bool(bool v) { return v ? "true" : "false"; }
std::string NameOf(const std::shared_ptr<engine::TimelineAsset>& a) { return a ? a->name() : std::string("none"); }

}  // namespace

void RecordingUnitActionHost::PlayInGameCommonCamera(const std::string& clip, bool isTransition) {
  r_->Record("Camera.Play(" + clip + "," + Bool(isTransition) + ")");
}
float RecordingUnitActionHost::GetClipLengthInGameCameraAnim(const std::string& clip) {
  // The first entry with the name wins, so a second entry for the same clip is never reached. A
  // clip that isn't listed has length 0.
  for (const auto& [name, length] : ClipLengths)
    if (name == clip) return length;
  return 0;
}
void RecordingUnitActionHost::PlaySkillCutinCameraWork(Character3dInGameBasePresenter* user) {
  // A null user and a user without battle data both read "none", so a line can't tell the two
  // apart.
  r_->Record(std::string("Camera.SkillCutin(") +
             (user && user->BaseBattleDataModel() ? user->BaseBattleDataModel()->UniqueUnitId() : "none") + ")");
}
engine::tween::Tween RecordingUnitActionHost::GetDOLocalMoveTargetAim(const engine::Vector3& /*position*/, float duration) {
  // The tween moves no transform: it runs a number from 0 to 1 over the duration and leaves the
  // position unread. The number is shared by both lambdas because they outlive this call.
  auto value = std::make_shared<float>(0.0f);
  return engine::tween::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, duration);
}
void RecordingUnitActionHost::ResetLocalPositionTargetAim() { r_->Record("Camera.ResetAim"); }
void RecordingUnitActionHost::PlayTimeLine(const std::shared_ptr<engine::TimelineAsset>& asset) {
  r_->Record("Director.PlayTimeLine(" + NameOf(asset) + ")");
}
void RecordingUnitActionHost::StopTimeline() { r_->Record("Director.StopTimeline"); }
void RecordingUnitActionHost::OnEndTimelineDirection() { r_->Record("Director.OnEndTimelineDirection"); }
engine::Transform* RecordingUnitActionHost::GetUnitDefaultTransform(int32_t index, Side side) {
  return info ? info->GetDefaultPositionTransform(index, side) : nullptr;
}
void RecordingUnitActionHost::ViewSwitchMap(bool isStageMap) { r_->Record("Director.ViewSwitchMap(" + Bool(isStageMap) + ")"); }
void RecordingUnitActionHost::SetCharacterDirectorModePostion(int32_t directorMode) {
  r_->Record("Director.SetCharacterDirectorModePostion(" + std::to_string(directorMode) + ")");
}
void RecordingUnitActionHost::SetFadeColor(const engine::Color& c) {
  // Kept so that FadeColor() gives back the last colour set here. StartFade and FadeImmediate
  // don't change it.
  fadeColor = c;
  r_->Record("Fade.Color(" + Num(c.r) + "," + Num(c.g) + "," + Num(c.b) + "," + Num(c.a) + ")");
}
void RecordingUnitActionHost::StartFade(FadeType type, float duration) {
  // Any type other than FadeIn is written as "Out": a fade-in of half a second gives
  // "Fade.In(0.5)".
  r_->Record(std::string("Fade.") + (type == FadeType::FadeIn ? "In(" : "Out(") + Num(duration) + ")");
}
void RecordingUnitActionHost::FadeImmediate(bool covered, const engine::Color& c) {
  // Of the colour only the alpha is recorded: covering at once with opaque black gives
  // "Fade.Immediate(true,1)".
  r_->Record("Fade.Immediate(" + Bool(covered) + "," + Num(c.a) + ")");
}
void RecordingUnitActionHost::SetSkipButtonActive(bool active) { r_->Record("Fade.SkipButton(" + Bool(active) + ")"); }
void RecordingUnitActionHost::SetOverDriveEffectSkipped(bool skipped) { r_->Record("Fade.Skipped(" + Bool(skipped) + ")"); }

// The arguments are taken by value because a coroutine keeps its parameters in its own frame,
// where they stay valid while the steps run.
engine::Steps RecordingUnitActionHost::Answer(std::string what, bool ok, std::function<void(bool)> done) {
  r_->Record("Director." + what + "(" + Bool(ok) + ")");
  // The line is recorded once however often the answer is given. With answerRepeats at 2 the
  // callback runs twice with the same result; at 0 it never runs, yet the steps still end.
  for (int i = 0; i < answerRepeats; ++i)
    if (done) done(ok);
  co_return;
}
engine::Steps RecordingUnitActionHost::RegisterEffectObject(const std::shared_ptr<engine::TimelineAsset>&,
                                                            std::function<void(bool)> done) {
  // The flag is read when the load is asked for, not when its steps run, so a test must set it
  // before the direction makes this call. The other two loads work the same way.
  return Answer("RegisterEffectObject", effectLoadOk, std::move(done));
}
engine::Steps RecordingUnitActionHost::LoadDynamicUnit(const std::shared_ptr<engine::TimelineAsset>&,
                                                       std::function<void(bool)> done) {
  return Answer("LoadDynamicUnit", unitLoadOk, std::move(done));
}
engine::Steps RecordingUnitActionHost::LoadDynamicBackground(const std::shared_ptr<engine::TimelineAsset>&,
                                                             std::function<void(bool)> done) {
  return Answer("LoadDynamicBackground", backgroundLoadOk, std::move(done));
}
void RecordingUnitActionHost::RemoveAllDynamicUnit() { r_->Record("Director.RemoveAllDynamicUnit"); }
void RecordingUnitActionHost::RemoveAllDynamicBackground() { r_->Record("Director.RemoveAllDynamicBackground"); }
void RecordingUnitActionHost::ClearAllPoolEffect() { r_->Record("Director.ClearAllPoolEffect"); }
void RecordingUnitActionHost::StopAllDirectionSounds() { r_->Record("Sound.StopAllDirectionSounds"); }
void RecordingUnitActionHost::RestoreGameSpeed() { r_->Record("Director.RestoreGameSpeed"); }
void RecordingUnitActionHost::PlaySkillCutInVoice(int32_t effectType, int32_t characterId, int32_t voiceType) {
  r_->Record("Sound.SkillCutInVoice(" + std::to_string(effectType) + "," + std::to_string(characterId) + "," +
             std::to_string(voiceType) + ")");
}
void RecordingUnitActionHost::PlayUniqueSkillVoice(int32_t characterId, int32_t variationId) {
  r_->Record("Sound.UniqueSkillVoice(" + std::to_string(characterId) + "," + std::to_string(variationId) + ")");
}

}  // namespace Ludra
