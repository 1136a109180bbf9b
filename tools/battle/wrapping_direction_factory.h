#pragma once
// A direction factory that hands out the inner factory's directions wrapped in `Direction`
// (constructed from the observer, the command's result and the inner direction); a missing
// direction or result is passed through unwrapped. The trace and the hang watch both observe the
// battle's directions this way, and only forward, so the printed battle cannot change.
#include <memory>
#include <utility>

#include "client/battle/sequence/in_game_seams.h"

namespace Ludra::battle_tool {

template <class Direction, class Observer>
class WrappingDirectionFactory : public CommandResultDirectionFactory {
 public:
  WrappingDirectionFactory(Observer observer, std::shared_ptr<CommandResultDirectionFactory> inner)
      : observer_(std::move(observer)), inner_(std::move(inner)) {}
  std::shared_ptr<ICommandResultDirection> CreateDirectionData(const CommandResultPtr& result) override {
    auto direction = inner_->CreateDirectionData(result);
    if (!direction || !result) return direction;
    return std::make_shared<Direction>(observer_, result, std::move(direction));
  }
  void SetProgressSource(std::function<InGameDirectionProgress()> source) override {
    inner_->SetProgressSource(std::move(source));
  }

 private:
  Observer observer_;
  std::shared_ptr<CommandResultDirectionFactory> inner_;
};

}  // namespace Ludra::battle_tool
