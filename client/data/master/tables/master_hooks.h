#pragma once
// What the master tables read of the player, the screens and the reward models. The master
// data sits below those layers, so they fill these hooks (the user data, the screens); until
// they do, each hook answers as a player with nothing and no screen would.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>
#include "engine/hook.h"

namespace Ludra {

class RewardInfoModel;  // the reward item model of the user data

struct MainEpisodeProgress {
  int32_t MainEpisodeId = 0;
  bool IsCleared = false;
};

class MasterTableHooks {
 public:
  // A new reward item model of item type, id and count (default: none).
  static engine::Hook<std::shared_ptr<RewardInfoModel>(int32_t, int32_t, int32_t)>& CreateRewardInfoModel();
  // Whether the player's rookie stamina bonus runs (default false).
  static engine::Hook<bool()>& InStaminaBonusForRookie();
  // The player's opened main story id (default 0).
  static engine::Hook<int32_t()>& OpenedStoryId();
  // The player's main episode progress (default: none).
  static engine::Hook<std::vector<MainEpisodeProgress>()>& MainEpisodeList();
  // The server Unix time taken when the current screen started (default 0).
  static engine::Hook<int32_t()>& ScreenInTime();
  // The limited event id of the marathon event screen being shown (default 0).
  static engine::Hook<int32_t()>& MarathonEventId();

  // Hook values through their defaults.
  static std::shared_ptr<RewardInfoModel> NewRewardInfoModel(int32_t type, int32_t id, int32_t count);
  static bool IsInStaminaBonusForRookie();
  static int32_t GetOpenedStoryId();
  static std::vector<MainEpisodeProgress> GetMainEpisodeList();
  static int32_t GetScreenInTime();
  static int32_t GetMarathonEventId();
};

}  // namespace Ludra
