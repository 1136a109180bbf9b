#pragma once
// What the cinema director forwards to the battle's unit action controller. The director records
// the direction's mode and data and hands the request on; the controller moves the units, plays
// the timeline through the director and reports back. The controller sits in a library above the
// director's, so the director holds it only through this interface.
// Header only: the battle rules, the shared direction enumerations (themselves header only) and
// the engine's step sequences; everything else is declared, not included.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "client/battle/presentation/models/direction_enums.h"
#include "engine/steps.h"

namespace engine {
class TimelineAsset;
}  // namespace engine

namespace Ludra {

class CinemaDirector;
class CinemaDirectorCameraPlayableApiController;
class Character3dInGameBasePresenter;
// The user, targets, sides and command result of the direction being played.
struct InGameCommandDirectionData;

class IInGameCommonUnitActionController {
 public:
  // The 3D units of one side by order index, in ascending order.
  using Character3dSortieDic = std::map<int32_t, Character3dInGameBasePresenter*>;
  using SkillCallback = std::function<void(UnitActionDirectionEnum::DirectionCallbackType)>;
  using CommonDirectionCallback = std::function<void(DirectionEnum::DirectionCallbackType)>;

  virtual ~IInGameCommonUnitActionController() = default;

  // Once, from the director's own initialisation, before any unit is registered.
  virtual void Initialize(CinemaDirectorCameraPlayableApiController* cameraController, CinemaDirector* director) = 0;
  // The units of the battle and of the current wave; the maps replace the previous ones.
  virtual void UpdateSortieDictionay(const Character3dSortieDic& players, const Character3dSortieDic& enemies) = 0;

  // A normal attack. `attackRange` is the unit's battle data `AttackRange` (Short 1, Long 2);
  // `action` runs when the direction has ended (may be empty).
  virtual void PlayPlayerAttack(const InGameCommandDirectionData& unitDirectionData, int32_t attackRange,
                                std::shared_ptr<engine::TimelineAsset> playableAsset, std::function<void()> action) = 0;
  virtual void PlayEnemyAttack(const InGameCommandDirectionData& unitDirectionData, int32_t attackRange,
                               std::shared_ptr<engine::TimelineAsset> playableAsset, std::function<void()> action) = 0;

  // Skill directions; `action` gets ShowSkillName and EndDirection (may be empty).
  virtual void PlayBuffSkill(const InGameCommandDirectionData& unitDirectionData,
                             std::shared_ptr<engine::TimelineAsset> playableAsset, SkillCallback action) = 0;
  virtual void PlayShortSkill(const InGameCommandDirectionData& unitDirectionData,
                              std::shared_ptr<engine::TimelineAsset> playableAsset, SkillCallback action) = 0;
  virtual void PlayLongSkill(const InGameCommandDirectionData& unitDirectionData,
                             std::shared_ptr<engine::TimelineAsset> playableAsset, SkillCallback action) = 0;

  // An enemy fleeing; `onFinished` runs after the closing fade has started (may be empty).
  virtual void PlayEscape(std::shared_ptr<engine::TimelineAsset> playableAsset, std::function<void()> onFinished) = 0;

  // The overdrive: the pre-load reports whether the timeline's effects, extra units and extra
  // backgrounds arrived; the play reports OverdriveEndFadeIn, then EndDirection.
  virtual engine::Steps PreLoadOverdriveResourcesEnumerator(std::shared_ptr<engine::TimelineAsset> playableAsset,
                                                            std::function<void(bool)> callback) = 0;
  virtual void PlayPlayerOverdrive(const InGameCommandDirectionData& unitDirectionData,
                                   std::shared_ptr<engine::TimelineAsset> playableAsset, SkillCallback callback) = 0;

  // A battle-wide direction (stage start, waves, boss start, result); the director has placed the
  // units already. `callback` gets DirectionStart, NameCutIn and End as the direction reaches
  // them (may be empty).
  virtual void PlayCommonDirection(UnitActionDirectionEnum::DirectionType directionType, CommonDirectionCallback callback) = 0;

  // The camera on the party slot `unitIndex` (the player map's key) whose command is chosen.
  virtual void PlayPlayerFocusDirection(int32_t unitIndex, std::function<void()> endCallBack) = 0;
};

}  // namespace Ludra
