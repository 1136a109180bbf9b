/*
 * Lets a unit direction run against plain fields: a test fills the public members with the
 * results, transforms and load answers the direction will ask for, then checks the recorder's
 * lines and the fields the direction wrote. Getters read the fields at each call, so a value can
 * be changed between two steps of a direction. The camera target, the aim target and the skip
 * listener are only stored and leave no line in the record.
 */
#pragma once
// The director as a unit direction's tests see it; the game never links it.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/battle/presentation/directions/unit_action_host.h"
#include "client/battle/sequence/in_game_seams.h"

namespace Ludra {

// Records "Camera.<Op>(...)", "Director.<Op>(...)", "Fade.<Op>(...)", "Sound.<Op>(...)"; loads end
// at once with the answer set for them, clip lengths come from `ClipLengths`, the fade colour is
// kept, the aim glide is an interval of its duration.
class RecordingUnitActionHost : public IUnitActionHost {
 public:
  // The recorder must not be null, since the recording methods use it unchecked. It is shared, so
  // lines from its other holders fall into the same order as these.
  explicit RecordingUnitActionHost(std::shared_ptr<SeamRecorder> r) : r_(std::move(r)) {}
  void PlayInGameCommonCamera(const std::string& clip, bool isTransition) override;
  float GetClipLengthInGameCameraAnim(const std::string& clip) override;
  void PlaySkillCutinCameraWork(Character3dInGameBasePresenter* user) override;
  // Keeps only the last transform given, which a test reads from the field. A null clears it.
  void SetTargetCameraPosition(engine::Transform* t) override { cameraTarget = t; }
  void SetTargetAimPosition(engine::Transform* t) override { aimTarget = t; }
  engine::tween::Tween GetDOLocalMoveTargetAim(const engine::Vector3& position, float duration) override;
  void ResetLocalPositionTargetAim() override;
  void PlayTimeLine(const std::shared_ptr<engine::TimelineAsset>& asset) override;
  void StopTimeline() override;
  void OnEndTimelineDirection() override;
  InGameUnitTransformInfo* UnitTransformInfo() override { return info; }
  engine::Transform* GetUnitDefaultTransform(int32_t index, Side side) override;
  void ViewSwitchMap(bool isStageMap) override;
  void SetCharacterDirectorModePostion(int32_t directorMode) override;
  // Returned by value, so a caller goes on with the list as it was at the call even if the test
  // changes the field afterwards.
  std::vector<CommandResultPtr> TurnCommandResults() override { return turnResults; }
  CommandResultPtr CurrentCommandResult() override { return currentResult; }
  int32_t CurrentUseUnitIndex() override { return currentUseUnitIndex; }
  engine::Color FadeColor() override { return fadeColor; }
  void SetFadeColor(const engine::Color& c) override;
  void StartFade(FadeType type, float duration) override;
  void FadeImmediate(bool covered, const engine::Color& c) override;
  void SetSkipButtonActive(bool active) override;
  void SetSkipListener(std::function<void()> listener) override { skipListener = std::move(listener); }
  void SetOverDriveEffectSkipped(bool skipped) override;
  engine::Steps RegisterEffectObject(const std::shared_ptr<engine::TimelineAsset>& asset,
                                     std::function<void(bool)> done) override;
  engine::Steps LoadDynamicUnit(const std::shared_ptr<engine::TimelineAsset>& asset, std::function<void(bool)> done) override;
  engine::Steps LoadDynamicBackground(const std::shared_ptr<engine::TimelineAsset>& asset,
                                      std::function<void(bool)> done) override;
  void RemoveAllDynamicUnit() override;
  void RemoveAllDynamicBackground() override;
  void ClearAllPoolEffect() override;
  void StopAllDirectionSounds() override;
  void RestoreGameSpeed() override;
  void PlaySkillCutInVoice(int32_t effectType, int32_t characterId, int32_t voiceType) override;
  void PlayUniqueSkillVoice(int32_t characterId, int32_t variationId) override;

  // Not owned; whoever sets it must keep it alive. While it is null, GetUnitDefaultTransform
  // answers null too.
  InGameUnitTransformInfo* info = nullptr;
  // Searched from the front by exact name; a clip left out has length 0, so a wait based on it
  // takes no time.
  std::vector<std::pair<std::string, float>> ClipLengths;
  std::vector<CommandResultPtr> turnResults;
  // Code that looks for the current command's place in the turn needs this to be one of the
  // entries of turnResults; otherwise it finds no place and, for example, no dead units.
  CommandResultPtr currentResult;
  int32_t currentUseUnitIndex = 0;
  // Opaque black until the first SetFadeColor.
  engine::Color fadeColor{0, 0, 0, 1};
  // Never called by the host itself: a test calls it to act as the skip button. It is empty until
  // a direction sets it.
  std::function<void()> skipListener;
  engine::Transform* cameraTarget = nullptr;
  engine::Transform* aimTarget = nullptr;
  // The answers of the three overdrive loads; each load answers `answerRepeats` times (a loader may
  // report more than once).
  bool effectLoadOk = true, unitLoadOk = true, backgroundLoadOk = true;
  // Set to 2 or more to check that a direction goes on only once, or to 0 for a load that ends
  // without an answer.
  int answerRepeats = 1;

 private:
  engine::Steps Answer(std::string what, bool ok, std::function<void(bool)> done);
  std::shared_ptr<SeamRecorder> r_;
};

}  // namespace Ludra
