#pragma once
// ludra-battle's hang check: a battle state that runs for longer than the limit (ten virtual
// minutes) ends the run with a message naming the state and the directions that were running,
// instead of ticking until the wall-clock limit gives up without saying why.
#include <memory>
#include <string>
#include <vector>

#include "client/battle/sequence/in_game_progress.h"
#include "client/battle/sequence/in_game_seams.h"

namespace Ludra::battle_tool {

class HangWatch : public std::enable_shared_from_this<HangWatch> {
 public:
  static constexpr double kLimitSeconds = 600;
  explicit HangWatch(double limitSeconds = kLimitSeconds) : limit_(limitSeconds) {}

  // Wraps the direction factory and the director, so that the running directions are known.
  void Wrap(InGameSeams& seams);
  // Once a frame with the state now and the virtual (unscaled) time: the message when the state
  // has run for longer than the limit, else empty.
  std::string Check(Progress progress, double now);

  // Called by the wrapped directions as they start and end.
  void Started(const void* direction, std::string what);
  void Ended(const void* direction);

 private:
  double limit_;
  bool seen_ = false;
  Progress progress_ = Progress::Wait;
  double since_ = 0;
  std::vector<std::pair<const void*, std::string>> running_;
};

}  // namespace Ludra::battle_tool
