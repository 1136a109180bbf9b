#pragma once
// What the command result direction asks of the cinema director and of the asset server. The
// director moves the units and plays the timelines (through its unit action controller); the
// direction only builds the direction data, fetches the timeline and waits for the director's
// report. The real director answers through an adapter; tests use a recording one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/battle/presentation/camera/in_game_camera_effect.h"
#include "client/battle/presentation/directions/command_direction_utility.h"
#include "client/battle/presentation/models/in_game_command_direction_data.h"
#include "client/battle/presentation/models/direction_enums.h"
#include "engine/steps.h"

namespace engine {
class GameObject;
class TimelineAsset;
}  // namespace engine

namespace Ludra {

class ICinemaDirector;

class ICommandDirectionDirector : public ICharacterOrderIndexSource {
 public:
  using TimelinePtr = std::shared_ptr<engine::TimelineAsset>;
  using SkillCallback = std::function<void(UnitActionDirectionEnum::DirectionCallbackType)>;

  // The sequence's director seam (units go back to their places through it); may be none.
  virtual ICinemaDirector* Seam() { return nullptr; }

  // A normal attack; `action` runs once the director has finished it.
  virtual void PlayPlayerAttack(const InGameCommandDirectionData& data, int32_t attackRange, TimelinePtr asset,
                                std::function<void()> action) = 0;
  virtual void PlayEnemyAttack(const InGameCommandDirectionData& data, int32_t attackRange, TimelinePtr asset,
                               std::function<void()> action) = 0;
  // Skill timelines; `callback` gets ShowSkillName, then EndDirection.
  virtual void PlayShortSkillTimeline(const InGameCommandDirectionData& data, TimelinePtr asset, SkillCallback callback) = 0;
  virtual void PlayLongSkillTimeline(const InGameCommandDirectionData& data, TimelinePtr asset, SkillCallback callback) = 0;
  virtual void PlayBuffSkillTimeline(const InGameCommandDirectionData& data, TimelinePtr asset, SkillCallback callback) = 0;
  // The camera's clip effect (an overdrive's hit shakes it once per damaged unit).
  virtual void PlayCameraEffectForClip(InGameCameraEffectView::EffectType /*effectType*/) {}
  // The last enemy of the last wave falling (`isBoss`: the boss's form).
  virtual engine::Steps LastKillEffectEnumerator(bool /*isBoss*/) { return engine::Steps::Empty(); }

  // ---- the overdrive (each ends at once by default; a pre-load without a director fails) ----
  // The camera animation's camera, off while the cut-in covers the screen.
  virtual void SetCameraEnabled(bool /*enabled*/) {}
  // Loads the timeline's effects, extra units and backgrounds; `callback` tells whether they came.
  virtual void PreLoadOverdriveResources(TimelinePtr /*asset*/, std::function<void(bool)> callback) {
    if (callback) callback(false);
  }
  // Plays the overdrive timeline; `callback` gets OverdriveEndFadeIn, then EndDirection.
  virtual void PlayOverdriveTimeline(const InGameCommandDirectionData& /*data*/, TimelinePtr /*asset*/, SkillCallback callback) {
    if (!callback) return;
    callback(UnitActionDirectionEnum::DirectionCallbackType::OverdriveEndFadeIn);
    callback(UnitActionDirectionEnum::DirectionCallbackType::EndDirection);
  }
  // Clears the fade controller's note that the player skipped the overdrive.
  virtual void ClearOverDriveEffectSkipped() {}
  // The unit action controller's share: barriers, protector and charge effects around it.
  virtual void StopBarrierAllUnitEffect(bool /*restartAnimation*/) {}
  virtual void PlayProtecterMoveSequenceDirection(const InGameCommandDirectionData& /*data*/) {}
  virtual void PlayProtecterReturnSequenceDirection(const InGameCommandDirectionData& /*data*/, std::function<void()> callback) {
    if (callback) callback();
  }
  virtual void SuspendAllChargeEffec() {}
  virtual void ResumeAllChargeEffec() {}
  // Shows every unit's barrier as its statuses after the command, but for the ignored units.
  virtual void UpdateBarrierViewStatus(const CommandResultPtr& /*result*/,
                                       const std::vector<std::shared_ptr<ICharacter3dInGameBasePresenter>>& /*ignore*/) {}
};

// The asset server and loader as the direction uses them (the resource layer by default).
class ICommandDirectionAssets {
 public:
  virtual ~ICommandDirectionAssets() = default;
  virtual bool IsExistAssetOnServer(const std::string& assetKey) = 0;
  // Loads a timeline; `callback` gets it, or none when the load failed.
  virtual void LoadPlayableAsset(const std::string& assetKey,
                                 std::function<void(std::shared_ptr<engine::TimelineAsset>)> callback) = 0;
  // The resource layer's: `Zel_ResourceManager` and `ResourceLoadUtility::LoadPlayableAsset`.
  static std::shared_ptr<ICommandDirectionAssets> ResourceLayer();
};

}  // namespace Ludra
