/*
 * Carries out what a unit's direction asks for by passing it on to the camera controller, the
 * cinema director, the effect pool or the sound manager. The two raw pointers given to the
 * constructor are borrowed, so whatever they point to must outlive this host. The camera
 * presenter, the fade and the model loader are looked up again on each call that needs them and
 * are not kept. When a receiver is null, a command does nothing and a query gives a neutral value,
 * so callers need no checks of their own before calling. The loads report their outcome through
 * `done`.
 */
#include "client/battle/presentation/directions/unit_action_director_host.h"

#include "client/battle/presentation/camera/in_game_common_camera.h"
#include "client/battle/presentation/directions/in_game_timeline_asset_keys.h"
#include "client/battle/presentation/units/character3d_in_game.h"
#include "client/battle/presentation/units/in_game_unit_transform_info.h"
#include "client/battle/director/cinema_director.h"
#include "client/battle/director/cinema_director_companions.h"
#include "client/battle/director/dynamic_model_load_controller.h"
#include "client/characters3d/effects/effect_pool_manager.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/time.h"

namespace Ludra {

namespace {

// Null either when there is no controller or when the controller holds no presenter, so callers
// have a single check to make.
InGameCommonCameraPresenter* CommonCamera(CinemaDirectorCameraPlayableApiController* c) {
  return c ? c->InGameCommonCameraPresenter.get() : nullptr;
}

}  // namespace

// Goes to the controller itself, while the clip length, target and aim calls below go to the
// presenter that it holds.
void CinemaDirectorUnitActionHost::PlayInGameCommonCamera(const std::string& clip, bool isTransition) {
  if (camera_) camera_->PlayInGameCommonCamera(clip, isTransition, nullptr);
}
// Without a presenter the length is 0, the same answer the interface gives for an unknown clip, so
// 0 cannot tell the two cases apart.
float CinemaDirectorUnitActionHost::GetClipLengthInGameCameraAnim(const std::string& clip) {
  auto* c = CommonCamera(camera_);
  return c ? c->GetClipLengthInGameCameraAnim(clip) : 0.0f;
}
void CinemaDirectorUnitActionHost::PlaySkillCutinCameraWork(Character3dInGameBasePresenter* user) {
  if (camera_ && user) camera_->PlaySkillCutinCameraWork(user, nullptr);
}
void CinemaDirectorUnitActionHost::SetTargetCameraPosition(engine::Transform* t) {
  if (auto* c = CommonCamera(camera_)) c->SetTargetCameraPosition(t);
}
void CinemaDirectorUnitActionHost::SetTargetAimPosition(engine::Transform* t) {
  if (auto* c = CommonCamera(camera_)) c->SetTargetAimPosition(t);
}
// A default Tween stands for "no glide". PlayPlayerAttack tests the result before joining it to
// its look track, and other callers must do the same.
engine::tween::Tween CinemaDirectorUnitActionHost::GetDOLocalMoveTargetAim(const engine::Vector3& position, float duration) {
  auto* c = CommonCamera(camera_);
  return c ? c->GetDOLocalMoveTargetAim(position, duration) : engine::tween::Tween();
}
void CinemaDirectorUnitActionHost::ResetLocalPositionTargetAim() {
  if (auto* c = CommonCamera(camera_)) c->ResetLocalPositionTargetAim();
}
void CinemaDirectorUnitActionHost::PlayTimeLine(const std::shared_ptr<engine::TimelineAsset>& asset) {
  if (director_) director_->PlayTimeLine(asset);
}
void CinemaDirectorUnitActionHost::StopTimeline() {
  if (director_) director_->StopTimeline();
}
void CinemaDirectorUnitActionHost::OnEndTimelineDirection() {
  if (director_) director_->OnEndTimelineDirection();
}
// Lends the director's own object, which the caller must not delete. On null the attack code finds
// no long-range place and leaves out that part of the approach.
InGameUnitTransformInfo* CinemaDirectorUnitActionHost::UnitTransformInfo() {
  return director_ ? director_->_inGameUnitTransformInfo.get() : nullptr;
}
engine::Transform* CinemaDirectorUnitActionHost::GetUnitDefaultTransform(int32_t index, Side side) {
  return director_ ? director_->GetUnitDefaultTransform(index, side) : nullptr;
}
void CinemaDirectorUnitActionHost::ViewSwitchMap(bool isStageMap) {
  if (director_) director_->ViewSwitchMap(isStageMap);
}
void CinemaDirectorUnitActionHost::SetCharacterDirectorModePostion(int32_t directorMode) {
  if (director_) director_->SetCharacterDirectorModePostion(directorMode);
}
// The list comes from the installed source and not from the director. An unset source gives an
// empty list instead of the exception that calling an empty std::function would throw.
std::vector<CommandResultPtr> CinemaDirectorUnitActionHost::TurnCommandResults() {
  return TurnCommandResultsSource ? TurnCommandResultsSource() : std::vector<CommandResultPtr>{};
}
CommandResultPtr CinemaDirectorUnitActionHost::CurrentCommandResult() {
  return director_ ? director_->UnitDirectionData.OneCommandResultData() : nullptr;
}
// The fallback is 0, whereas UnitActionDirectionArgs starts its index at -1, so a negative test on
// this value does not detect a missing director.
int32_t CinemaDirectorUnitActionHost::CurrentUseUnitIndex() {
  return director_ ? director_->UnitDirectionData.UseUnitIndex() : 0;
}

// Reads the same FadeInColor that SetFadeColor writes. Without a fade the answer is opaque black,
// whatever was set before, because SetFadeColor then has nowhere to store its colour.
engine::Color CinemaDirectorUnitActionHost::FadeColor() {
  auto* f = director_ ? director_->CinemaDirectorFade.get() : nullptr;
  return f ? f->FadeInColor : engine::Color{0, 0, 0, 1};
}
// Stores the colour only; starting a fade takes a separate StartFade or FadeImmediate call.
void CinemaDirectorUnitActionHost::SetFadeColor(const engine::Color& c) {
  if (auto* f = director_ ? director_->CinemaDirectorFade.get() : nullptr) f->FadeInColor = c;
}
void CinemaDirectorUnitActionHost::StartFade(FadeType type, float duration) {
  if (auto* f = director_ ? director_->CinemaDirectorFade.get() : nullptr) f->StartFade(type, duration);
}
void CinemaDirectorUnitActionHost::FadeImmediate(bool covered, const engine::Color& c) {
  if (auto* f = director_ ? director_->CinemaDirectorFade.get() : nullptr) f->FadeImmediate(covered, c);
}
void CinemaDirectorUnitActionHost::SetSkipButtonActive(bool active) {
  if (auto* f = director_ ? director_->CinemaDirectorFade.get() : nullptr) f->SetSkipButtonActive(active);
}
// There is one listener slot, so a later call replaces the listener set before it.
void CinemaDirectorUnitActionHost::SetSkipListener(std::function<void()> listener) {
  if (auto* f = director_ ? director_->CinemaDirectorFade.get() : nullptr) f->OnSkipButtonClickListener = std::move(listener);
}
void CinemaDirectorUnitActionHost::SetOverDriveEffectSkipped(bool skipped) {
  if (auto* f = director_ ? director_->CinemaDirectorFade.get() : nullptr) f->IsOverDriveEffectSkipped = skipped;
}

engine::Steps CinemaDirectorUnitActionHost::RegisterEffectObject(const std::shared_ptr<engine::TimelineAsset>& asset,
                                                                 std::function<void(bool)> done) {
  // The effects the timeline's effect tracks name.
  std::vector<std::string> keys;
  if (asset) keys = InGameTimelineAssetKeys::GetInGameSkillPlayableResourceInEffectAssetKeyList(*asset);
  // A null asset and an asset that names no effects both end here as a success, before the pool is
  // even looked up. A missing pool therefore counts as a failure only when there are keys to
  // register.
  if (keys.empty()) {
    if (done) done(true);
    co_return;
  }
  EffectPoolManager* pool = EffectPoolManager::Instance();
  if (!pool) {
    if (done) done(false);
    co_return;
  }
  pool->RegisterEffectObject(keys, done);
}
engine::Steps CinemaDirectorUnitActionHost::LoadDynamicUnit(const std::shared_ptr<engine::TimelineAsset>& asset,
                                                            std::function<void(bool)> done) {
  // The timeline's extra units, by the unit group each one binds to.
  DynamicModelLoadController::UnitTable table;
  // A null asset leaves the table empty, which the check below reports as a success.
  if (asset)
    for (const auto& entry : InGameTimelineAssetKeys::GetInGamePlayableDynamicUnitVariationIdDic(*asset)) table.push_back(entry);
  DynamicModelLoadController* loader = director_ ? director_->DynamicModelLoadController() : nullptr;
  // For example, two table entries with no loader give done(false), while an empty table gives
  // done(true) with or without one.
  if (table.empty() || !loader) {
    // Nothing to load is a success; extra units without the director's loader cannot come.
    if (done) done(table.empty());
    co_return;
  }
  loader->LoadDynamicUnit(table, std::move(done));
}
engine::Steps CinemaDirectorUnitActionHost::LoadDynamicBackground(const std::shared_ptr<engine::TimelineAsset>& asset,
                                                                  std::function<void(bool)> done) {
  DynamicModelLoadController::BackgroundTable table;
  if (asset) table = InGameTimelineAssetKeys::GetInGamePlayableDynamicBackgroundIdDic(*asset);
  DynamicModelLoadController* loader = director_ ? director_->DynamicModelLoadController() : nullptr;
  // The same rule as for the extra units: an empty table succeeds even without a loader, and a
  // table with entries fails when there is no loader to take it.
  if (table.empty() || !loader) {
    if (done) done(table.empty());
    co_return;
  }
  loader->LoadDynamicBackground(table, std::move(done));
}
void CinemaDirectorUnitActionHost::RemoveAllDynamicUnit() {
  if (DynamicModelLoadController* loader = director_ ? director_->DynamicModelLoadController() : nullptr)
    loader->RemoveAllDynamicUnit();
}
void CinemaDirectorUnitActionHost::RemoveAllDynamicBackground() {
  if (DynamicModelLoadController* loader = director_ ? director_->DynamicModelLoadController() : nullptr)
    loader->RemoveAllDynamicBackground();
}
void CinemaDirectorUnitActionHost::ClearAllPoolEffect() {
  if (EffectPoolManager* pool = EffectPoolManager::Instance()) pool->ClearAllPoolEffect();
}
void CinemaDirectorUnitActionHost::StopAllDirectionSounds() {
  if (LudraSoundManager* s = LudraSoundManager::Instance()) {
    s->StopAllInGameTimeLineSe();
    s->StopAllUnitVoice();
    s->StopAllTypeVoice();
  }
}
// The time scale is global, so this affects more than the unit's own direction. A source that
// returns 2 sets it to 2.0, and an unset source sets it to 1.0. CompleteAttack calls this just
// before it runs the attack's final callback.
void CinemaDirectorUnitActionHost::RestoreGameSpeed() {
  engine::Time::SetTimeScale(static_cast<float>(GameSpeedSource ? GameSpeedSource() : 1));
}
void CinemaDirectorUnitActionHost::PlaySkillCutInVoice(int32_t effectType, int32_t characterId, int32_t voiceType) {
  if (LudraSoundManager* s = LudraSoundManager::Instance()) s->PlaySkillCutInVoice(effectType, characterId, voiceType);
}
void CinemaDirectorUnitActionHost::PlayUniqueSkillVoice(int32_t characterId, int32_t variationId) {
  if (LudraSoundManager* s = LudraSoundManager::Instance())
    s->PlayVoiceUnit(VoiceDefine::UnitPrefix::Unique_Skill, characterId, variationId);
}

}  // namespace Ludra
