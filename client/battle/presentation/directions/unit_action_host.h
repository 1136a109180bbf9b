#pragma once
// What the unit action controller asks of the cinema director that owns it and of the director's
// camera controller: camera clips and the camera's target and aim, the timeline play, the fade
// with its skip button, the unit markers, the overdrive's pools and dynamic loads, the turn being
// shown and the game speed. The director implements it (or an adapter of it does).
//
// `UnitActionDirectionArgs` is what one unit direction reads of a command's direction data
// (`InGameCommandDirectionData`); `FromDirectionData` copies those fields.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/battle/presentation/models/direction_enums.h"
#include "client/battle/rules/battle_result.h"
#include "engine/math.h"
#include "engine/steps.h"
#include "engine/timeline/timeline_asset.h"
#include "engine/tween/tween.h"

namespace Ludra {

class Character3dInGameBasePresenter;
class InGameUnitTransformInfo;
class SeamRecorder;
struct InGameCommandDirectionData;

struct UnitActionDirectionArgs {
  using Side = DirectionEnum::UnitSideType;
  int32_t UseUnitIndex = -1;
  int32_t ProtecteeIndex = 0;
  Side UseUnitSideType = Side::None;
  std::vector<int32_t> TargetUnitIndexList;
  Side TargetUnitSideType = Side::None;
  CommandResultPtr OneCommandResultData;
  bool IsFaceEachOtherSkillDirection = true;
  bool IsImmovablePositionWhenCommandDirection = false;
  bool IsRotateOnlyPartsWhenCommandDirection = false;
  bool IsBarrierEffectDirection = false;

  bool IsTargetIsCharacter() const { return TargetUnitSideType != Side::PlayerAll && TargetUnitSideType != Side::EnemyAll; }
  bool ProtectionActive() const { return OneCommandResultData && OneCommandResultData->ProtectionInfo.ProtectionActive; }
  bool IsDeadThisCommand(const UnitPtr& unit) const;
  bool IsElementChargeCountered() const { return OneCommandResultData && OneCommandResultData->ElementChargeCounterd; }
  bool IsElementBursted() const { return OneCommandResultData && OneCommandResultData->IsElementBursted(); }
  bool IsCanceled() const { return OneCommandResultData && OneCommandResultData->CancelData.IsCanceled; }

  // The fields of a command's direction data.
  static UnitActionDirectionArgs FromDirectionData(const InGameCommandDirectionData& d);
};

class IUnitActionHost {
 public:
  using Side = DirectionEnum::UnitSideType;
  using FadeType = DirectionEnum::FadeType;
  virtual ~IUnitActionHost() = default;

  // ---- the camera controller ----
  virtual void PlayInGameCommonCamera(const std::string& clip, bool isTransition) = 0;
  // 0 for a clip the camera does not have.
  virtual float GetClipLengthInGameCameraAnim(const std::string& clip) = 0;
  virtual void PlaySkillCutinCameraWork(Character3dInGameBasePresenter* user) = 0;
  virtual void SetTargetCameraPosition(engine::Transform* t) = 0;
  virtual void SetTargetAimPosition(engine::Transform* t) = 0;
  // The aim's glide to a world point; none when the camera has no aim.
  virtual engine::tween::Tween GetDOLocalMoveTargetAim(const engine::Vector3& position, float duration) = 0;
  virtual void ResetLocalPositionTargetAim() = 0;

  // ---- the director ----
  virtual void PlayTimeLine(const std::shared_ptr<engine::TimelineAsset>& asset) = 0;
  virtual void StopTimeline() = 0;
  virtual void OnEndTimelineDirection() = 0;
  virtual InGameUnitTransformInfo* UnitTransformInfo() = 0;
  // The standing marker of a unit (the positioning mode's), none without one.
  virtual engine::Transform* GetUnitDefaultTransform(int32_t index, Side side) = 0;
  virtual void ViewSwitchMap(bool isStageMap) = 0;
  virtual void SetCharacterDirectorModePostion(int32_t directorMode) = 0;
  // The turn being shown: its command results, and the one whose direction plays (none between
  // commands).
  virtual std::vector<CommandResultPtr> TurnCommandResults() = 0;
  virtual CommandResultPtr CurrentCommandResult() = 0;
  virtual int32_t CurrentUseUnitIndex() = 0;

  // ---- the director's fade ----
  virtual engine::Color FadeColor() = 0;
  virtual void SetFadeColor(const engine::Color& c) = 0;
  virtual void StartFade(FadeType type, float duration) = 0;
  virtual void FadeImmediate(bool covered, const engine::Color& c) = 0;
  virtual void SetSkipButtonActive(bool active) = 0;
  virtual void SetSkipListener(std::function<void()> listener) = 0;
  virtual void SetOverDriveEffectSkipped(bool skipped) = 0;

  // ---- the overdrive's loads (each reports through `done`) ----
  virtual engine::Steps RegisterEffectObject(const std::shared_ptr<engine::TimelineAsset>& asset,
                                             std::function<void(bool)> done) = 0;
  virtual engine::Steps LoadDynamicUnit(const std::shared_ptr<engine::TimelineAsset>& asset, std::function<void(bool)> done) = 0;
  virtual engine::Steps LoadDynamicBackground(const std::shared_ptr<engine::TimelineAsset>& asset,
                                              std::function<void(bool)> done) = 0;
  virtual void RemoveAllDynamicUnit() = 0;
  virtual void RemoveAllDynamicBackground() = 0;
  virtual void ClearAllPoolEffect() = 0;
  // Every battle timeline sound, unit voice and typed voice stopped (an overdrive's skip).
  virtual void StopAllDirectionSounds() = 0;
  // The time scale back to the battle menu's game speed.
  virtual void RestoreGameSpeed() = 0;
  // The active-skill voice of a player unit (the sound manager's).
  virtual void PlaySkillCutInVoice(int32_t effectType, int32_t characterId, int32_t voiceType) = 0;
  virtual void PlayUniqueSkillVoice(int32_t characterId, int32_t variationId) = 0;
};

}  // namespace Ludra
