/*
 * Times how long the battle stays in one state and words a message once that passes the limit.
 * Wrap covers the direction factory and the director with decorators that report to Started and
 * Ended; these keep running_, which Check reads only for its message. The decorators hold the
 * watch weakly, so reports after its end are dropped. The watch must be owned by a shared_ptr
 * before Wrap, or the weak pointers are empty and nothing is reported.
 */
#include "tools/battle/hang_watch.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "tools/battle/forwarding_cinema_director.h"
#include "tools/battle/wrapping_direction_factory.h"

namespace Ludra::battle_tool {

namespace {

// The mode counts only for a Normal command; a skill is "skill" whatever its mode. A null result
// or missing command data gives "none".
const char* ActionOf(const CommandResultPtr& result) {
  const auto& command = result ? result->CommandData : nullptr;
  if (!command) return "none";
  switch (command->CommandType) {
    case CommandTypeEnum::Skill: return "skill";
    case CommandTypeEnum::Overdrive: return "overdrive";
    case CommandTypeEnum::Uncontrollable: return "uncontrollable";
    case CommandTypeEnum::Normal:
      return command->Mode == CommandMode::Attack   ? "attack"
             : command->Mode == CommandMode::Charge ? "charge"
             : command->Mode == CommandMode::Guard  ? "guard"
                                                    : "none";
  }
  return "none";
}

class WatchedDirection : public ICommandResultDirection {
 public:
  WatchedDirection(std::weak_ptr<HangWatch> watch, CommandResultPtr result, std::shared_ptr<ICommandResultDirection> inner)
      : watch_(std::move(watch)), result_(std::move(result)), inner_(std::move(inner)) {}
  // Clears the entry of a direction destroyed before its End report, which would otherwise be
  // named as still running. After an End this removes nothing.
  ~WatchedDirection() override {
    if (auto w = watch_.lock()) w->Ended(this);
  }
  bool IsChargeOrGuardDirection() const override { return inner_->IsChargeOrGuardDirection(); }
  engine::Steps PlayEnumerator(std::function<void(Callback)> onCallback) override {
    return inner_->PlayEnumerator([this, onCallback = std::move(onCallback)](Callback c) {
      if (auto w = watch_.lock()) {
        if (c == Callback::DirectionStart) {
          const auto& command = result_->CommandData;
          std::string unit = command && command->BattleData ? command->BattleData->UniqueUnitId() : "";
          w->Started(this, std::string(ActionOf(result_)) + " of " + unit);
        }
        if (c == Callback::End) w->Ended(this);
      }
      if (onCallback) onCallback(c);
    });
  }

 private:
  std::weak_ptr<HangWatch> watch_;
  CommandResultPtr result_;
  std::shared_ptr<ICommandResultDirection> inner_;
};

// The director's battle-wide directions run from their call to their End report.
class WatchedDirector : public ForwardingCinemaDirector {
 public:
  WatchedDirector(std::weak_ptr<HangWatch> watch, std::shared_ptr<ICinemaDirector> inner)
      : ForwardingCinemaDirector(std::move(inner)), watch_(std::move(watch)) {}
  void PlayCommonDirection(int32_t directionType, std::function<void(ICommandResultDirection::Callback)> callback) override {
    // A common direction has no object here to serve as key, so the token's address does; the
    // callback's copy keeps that address from being reused meanwhile.
    auto token = std::make_shared<int>(0);
    // Recorded before the inner call, so that an End reported during that call finds its entry.
    if (auto w = watch_.lock()) w->Started(token.get(), "common direction " + CommonDirectionName(directionType));
    inner_->PlayCommonDirection(directionType,
                                [watch = watch_, token, callback = std::move(callback)](ICommandResultDirection::Callback c) {
                                  if (c == ICommandResultDirection::Callback::End)
                                    if (auto w = watch.lock()) w->Ended(token.get());
                                  if (callback) callback(c);
                                });
  }

 private:
  std::weak_ptr<HangWatch> watch_;
};

}  // namespace

void HangWatch::Wrap(InGameSeams& seams) {
  if (seams.DirectionFactory)
    seams.DirectionFactory = std::make_shared<WrappingDirectionFactory<WatchedDirection, std::weak_ptr<HangWatch>>>(
        weak_from_this(), seams.DirectionFactory);
  if (seams.Director) seams.Director = std::make_shared<WatchedDirector>(weak_from_this(), seams.Director);
}

void HangWatch::Started(const void* direction, std::string what) { running_.emplace_back(direction, std::move(what)); }

void HangWatch::Ended(const void* direction) {
  // Removes each entry with this address; an unknown address changes nothing, so a repeated Ended
  // is harmless.
  running_.erase(std::remove_if(running_.begin(), running_.end(), [direction](const auto& r) { return r.first == direction; }),
                 running_.end());
}

std::string HangWatch::Check(Progress progress, double now, bool waitingOnServer) {
  const bool waited = seen_ && (waitingOnServer || waiting_);
  const double step = seen_ ? now - last_ : 0;
  last_ = now;
  waiting_ = waitingOnServer;
  // Moving the start along with the clock leaves the state's own time unchanged. With limit 2 and
  // checks at 0, 1.5 (request out), 3 and 5.1, the start moves to 1.5, then 3, and 5.1 counts as
  // 2.1.
  if (waited) since_ += step;
  if (!seen_ || progress != progress_) {
    seen_ = true;
    progress_ = progress;
    since_ = now;
    return {};
  }
  // Exactly the limit still passes. The start is not reset after a message, so later checks in the
  // same state report again.
  if (now - since_ <= limit_) return {};
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", limit_);
  std::string message = "the state " + ProgressName(progress) + " ran for more than " + seconds + " virtual seconds";
  if (running_.empty()) {
    message += "; no direction was running";
  } else {
    message += "; running:";
    for (size_t i = 0; i < running_.size(); ++i) message += (i ? ", " : " ") + running_[i].second;
  }
  return message;
}

}  // namespace Ludra::battle_tool
