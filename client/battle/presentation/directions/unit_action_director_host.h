#pragma once
// The unit action controller's host on the real cinema director and its camera controller: the
// camera clips, target and aim of the battle camera, the director's timeline play, markers and
// positioning modes, its fade with the skip button, the effect pool and the sound manager.
//
// What the director does not hold comes from sources set by whoever builds the battle (the
// installer): the turn's command results and the battle menu's game speed. Without them the
// turn has no command results (only living units are shown) and the game speed is 1. An
// overdrive's extra units and backgrounds come through the director's dynamic model loader.
#include <functional>
#include <vector>

#include "client/battle/presentation/directions/unit_action_host.h"

namespace Ludra {

class CinemaDirector;
class CinemaDirectorCameraPlayableApiController;

class CinemaDirectorUnitActionHost : public IUnitActionHost {
 public:
  CinemaDirectorUnitActionHost(CinemaDirectorCameraPlayableApiController* camera, CinemaDirector* director)
      : camera_(camera), director_(director) {}

  std::function<std::vector<CommandResultPtr>()> TurnCommandResultsSource;
  std::function<int32_t()> GameSpeedSource;

  void PlayInGameCommonCamera(const std::string& clip, bool isTransition) override;
  float GetClipLengthInGameCameraAnim(const std::string& clip) override;
  void PlaySkillCutinCameraWork(Character3dInGameBasePresenter* user) override;
  void SetTargetCameraPosition(engine::Transform* t) override;
  void SetTargetAimPosition(engine::Transform* t) override;
  engine::tween::Tween GetDOLocalMoveTargetAim(const engine::Vector3& position, float duration) override;
  void ResetLocalPositionTargetAim() override;
  void PlayTimeLine(const std::shared_ptr<engine::TimelineAsset>& asset) override;
  void StopTimeline() override;
  void OnEndTimelineDirection() override;
  InGameUnitTransformInfo* UnitTransformInfo() override;
  engine::Transform* GetUnitDefaultTransform(int32_t index, Side side) override;
  void ViewSwitchMap(bool isStageMap) override;
  void SetCharacterDirectorModePostion(int32_t directorMode) override;
  std::vector<CommandResultPtr> TurnCommandResults() override;
  CommandResultPtr CurrentCommandResult() override;
  int32_t CurrentUseUnitIndex() override;
  engine::Color FadeColor() override;
  void SetFadeColor(const engine::Color& c) override;
  void StartFade(FadeType type, float duration) override;
  void FadeImmediate(bool covered, const engine::Color& c) override;
  void SetSkipButtonActive(bool active) override;
  void SetSkipListener(std::function<void()> listener) override;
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

 private:
  CinemaDirectorCameraPlayableApiController* camera_;
  CinemaDirector* director_;
};

}  // namespace Ludra
