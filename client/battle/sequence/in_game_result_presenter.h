#pragma once
// The result screens after a clear: the battle hands over the quest end result and the unit
// whose win voice plays, then waits until the player has gone through every panel.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/battle/sequence/in_game_result_models.h"
#include "client/battle/sequence/in_game_seams.h"
#include "engine/steps.h"
#include "engine/hook.h"

namespace Ludra {

class IInGameResultPresenter {
 public:
  virtual ~IInGameResultPresenter() = default;
  // Makes the model for the episode's result.
  virtual void Initialize(int32_t episodeId, int64_t playerSideTotalDamage) = 0;
  virtual InGameResultModel& Model() = 0;
  // The title, the win voice, then the player result (only when the quest end says so and not
  // in a world raid), the rewards, and the friends (co-op only); ends when the player is done.
  virtual engine::Steps BehaviourEnumerator(bool playSe) = 0;
  virtual void AndroidBack() {}
};

// The result screens a battle plays when its model names none: the default factory's (a test
// program's stand-in), else screens that name the call in an error line and end at once.
std::shared_ptr<IInGameResultPresenter> DefaultResultPresenter();
engine::Hook<std::shared_ptr<IInGameResultPresenter>()>& DefaultResultPresenterFactory();

}  // namespace Ludra
