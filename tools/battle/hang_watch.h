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
  // Once a frame with the state now, the virtual (unscaled) time and whether a request to the
  // server is out: the message when the state has run for longer than the limit, else empty.
  // The frames a request is out (or comes back in) do not count: the tool ticks them as real time
  // passes, so their number is the server's and the machine's, not the battle's.
  std::string Check(Progress progress, double now, bool waitingOnServer = false);

  // Called by the wrapped directions as they start and end.
  void Started(const void* direction, std::string what);
  void Ended(const void* direction);

 private:
  double limit_;
  bool seen_ = false;
  Progress progress_ = Progress::Wait;
  double since_ = 0;      // when the state began, moved on by the time spent waiting on the server
  double last_ = 0;       // the time of the last check
  bool waiting_ = false;  // whether a request was out at the last check
  std::vector<std::pair<const void*, std::string>> running_;
};

}  // namespace Ludra::battle_tool
