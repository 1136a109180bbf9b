#pragma once
// The raid selection kept across screens for the whole run: the raid to show, the boss rank, the
// AP to spend on the next battle, the player's medals and the episode to play. Written field by
// field (the footer and the resume flow set the raid, the raid top the rank and medals, the AP
// boost the AP and episode); nothing clears it when a raid ends.
#include <cstdint>
#include <memory>
#include <utility>

#include "client/data/master/tables/event_master.h"
#include "client/data/user/episode_info_models.h"

namespace Ludra {

class RaidEventStageStorage {
 public:
  // The run's one storage (the screen manager's RaidEventStorageModel).
  static RaidEventStageStorage& Instance();

  int32_t RaidId() const { return raidId_; }
  void SetRaidId(int32_t v) { raidId_ = v; }
  int32_t Rank() const { return rank_; }
  void SetRank(int32_t v) { rank_ = v; }
  int32_t BP() const { return bp_; }
  void SetBP(int32_t v) { bp_ = v; }
  int32_t Medal() const { return medal_; }
  void SetMedal(int32_t v) { medal_ = v; }
  // The raid episode the next battle plays (none until the AP boost has chosen one).
  const std::shared_ptr<RaidEventEpisodeInfoModel>& EpisodeInfoModel() const { return episode_; }
  void SetEpisodeInfoModel(std::shared_ptr<RaidEventEpisodeInfoModel> v) { episode_ = std::move(v); }
  // The master row of RaidId, read on each access; none when no raid has that id.
  std::shared_ptr<const MasterRaidEvent> Master() const { return RaidEventMasterRepository::GetRaidEvent(raidId_); }

 private:
  int32_t raidId_ = 0;
  int32_t rank_ = 0;
  int32_t bp_ = 0;
  int32_t medal_ = 0;
  std::shared_ptr<RaidEventEpisodeInfoModel> episode_;
};

}  // namespace Ludra
