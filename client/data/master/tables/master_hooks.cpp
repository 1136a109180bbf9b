#include "client/data/master/tables/master_hooks.h"

#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {
namespace {

struct Hooks {
  std::function<std::shared_ptr<RewardInfoModel>(int32_t, int32_t, int32_t)> reward;
  std::function<bool()> rookie;
  std::function<int32_t()> openedStory;
  std::function<std::vector<MainEpisodeProgress>()> episodes;
  std::function<int32_t()> screenInTime;
  std::function<int32_t()> marathonEventId;
};

Hooks& TheHooks() {
  static engine::RunResetValue<Hooks> h;
  return *h;
}

}  // namespace

std::function<std::shared_ptr<RewardInfoModel>(int32_t, int32_t, int32_t)>& MasterTableHooks::CreateRewardInfoModel() {
  return TheHooks().reward;
}
std::function<bool()>& MasterTableHooks::InStaminaBonusForRookie() { return TheHooks().rookie; }
std::function<int32_t()>& MasterTableHooks::OpenedStoryId() { return TheHooks().openedStory; }
std::function<std::vector<MainEpisodeProgress>()>& MasterTableHooks::MainEpisodeList() { return TheHooks().episodes; }
std::function<int32_t()>& MasterTableHooks::ScreenInTime() { return TheHooks().screenInTime; }
std::function<int32_t()>& MasterTableHooks::MarathonEventId() { return TheHooks().marathonEventId; }

std::shared_ptr<RewardInfoModel> MasterTableHooks::NewRewardInfoModel(int32_t type, int32_t id, int32_t count) {
  auto& f = TheHooks().reward;
  return f ? f(type, id, count) : nullptr;
}
bool MasterTableHooks::IsInStaminaBonusForRookie() {
  auto& f = TheHooks().rookie;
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
