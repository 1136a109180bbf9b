#pragma once
// The result screens after a clear: the battle hands over the quest end result and the unit
// whose win voice plays, then waits until the player has gone through every panel. The
// recording stand-in goes through the panels at once, in the order the real screens show them,
// and keeps every call for tests.
#include <cstdint>
#include <memory>
#include <string>

#include "client/battle/sequence/in_game_result_models.h"
#include "client/battle/sequence/in_game_seams.h"
#include "engine/steps.h"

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

class RecordingResultPresenter : public IInGameResultPresenter {
 public:
  explicit RecordingResultPresenter(std::shared_ptr<SeamRecorder> r) : r_(std::move(r)) {}
  void Initialize(int32_t episodeId, int64_t playerSideTotalDamage) override;
  InGameResultModel& Model() override { return model_; }
  engine::Steps BehaviourEnumerator(bool playSe) override;
  void AndroidBack() override;
  // The panels in the order they were shown ("PlayerResult", "RewardResult", "FriendResult").
  static std::vector<std::string> Panels(const QuestEndResultModel& result);

 private:
  std::shared_ptr<SeamRecorder> r_;
  InGameResultModel model_;
};

}  // namespace Ludra
