/*
 * Keeps one set of callbacks through which the master tables ask the layers above for player,
 * screen and reward data. The accessors that return a Hook reference are where those layers
 * install a callback, and the Get, Is and New methods are what the tables call. Each of the latter
 * tests its hook before calling it, because an unset one has nothing to run.
 */
#include "client/data/master/tables/master_hooks.h"

#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

struct Hooks {
  engine::Hook<std::shared_ptr<RewardInfoModel>(int32_t, int32_t, int32_t)> reward;
  engine::Hook<bool()> rookie;
  engine::Hook<int32_t()> openedStory;
  engine::Hook<std::vector<MainEpisodeProgress>()> episodes;
  engine::Hook<int32_t()> screenInTime;
  engine::Hook<int32_t()> marathonEventId;
};

Hooks& TheHooks() {
  // Built on first use, so it does not depend on the order in which static objects of other files
  // are initialized. Every accessor reaches this one instance, so a callback installed through one
  // is what the readers call.
  static engine::RunResetValue<Hooks> h;
  return *h;
}

}  // namespace

auto MasterTableHooks::CreateRewardInfoModel() -> engine::Hook<std::shared_ptr<RewardInfoModel>(int32_t, int32_t, int32_t)>& {
  return TheHooks().reward;
}
auto MasterTableHooks::InStaminaBonusForRookie() -> engine::Hook<bool()>& { return TheHooks().rookie; }
auto MasterTableHooks::OpenedStoryId() -> engine::Hook<int32_t()>& { return TheHooks().openedStory; }
auto MasterTableHooks::MainEpisodeList() -> engine::Hook<std::vector<MainEpisodeProgress>()>& { return TheHooks().episodes; }
auto MasterTableHooks::ScreenInTime() -> engine::Hook<int32_t()>& { return TheHooks().screenInTime; }
auto MasterTableHooks::MarathonEventId() -> engine::Hook<int32_t()>& { return TheHooks().marathonEventId; }

std::shared_ptr<RewardInfoModel> MasterTableHooks::NewRewardInfoModel(int32_t type, int32_t id, int32_t count) {
  auto& f = TheHooks().reward;
  return f ? f(type, id, count) : nullptr;
}
bool MasterTableHooks::IsInStaminaBonusForRookie() {
  auto& f = TheHooks().rookie;
  // The && keeps an unset hook from being called and yields false instead.
  return f && f();
}
int32_t MasterTableHooks::GetOpenedStoryId() {
  auto& f = TheHooks().openedStory;
  return f ? f() : 0;
}
std::vector<MainEpisodeProgress> MasterTableHooks::GetMainEpisodeList() {
  auto& f = TheHooks().episodes;
  return f ? f() : std::vector<MainEpisodeProgress>{};
}
int32_t MasterTableHooks::GetScreenInTime() {
  auto& f = TheHooks().screenInTime;
  return f ? f() : 0;
}
int32_t MasterTableHooks::GetMarathonEventId() {
  auto& f = TheHooks().marathonEventId;
  return f ? f() : 0;
}

}  // namespace Ludra
