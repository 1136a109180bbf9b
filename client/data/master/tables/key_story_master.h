#pragma once
// Key stories (side stories opened with a key item) and their key episodes.
#include <cstdint>
#include <memory>
#include <string>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/key_story.records.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/master/tables/master_time.h"
#include "client/data/master/tables/story.records.h"

namespace Ludra {

class KeyStoryMasterRepository {
 public:
  // Reads every key story and key episode into the database's cache.
  static void PreCache();
  static RecordList<MasterKeyStory> GetAllKeyStory();
  static RecordList<MasterKeyEpisode> GetAllKeyEpisode();
  // The key stories within their term, tested as the sequence is read.
  static FilteredRows<MasterKeyStory> GetWithinTermKeyStories();
  // The first row with the id, or null.
  static std::shared_ptr<const MasterKeyStory> GetKeyStory(int32_t id);
  static std::shared_ptr<const MasterKeyEpisode> GetKeyEpisode(int32_t id);
};

// A key episode for the quest screens. Without a row every value is 0, "" or empty.
class MasterKeyEpisodeModel : public MasterKeyEpisodeRowView {
 public:
  explicit MasterKeyEpisodeModel(int32_t keyEpisodeId)
      : MasterKeyEpisodeRowView(KeyStoryMasterRepository::GetKeyEpisode(keyEpisodeId)) {}
  explicit MasterKeyEpisodeModel(std::shared_ptr<const MasterKeyEpisode> row) : MasterKeyEpisodeRowView(std::move(row)) {}
  bool IsMasterNull() const { return row_ == nullptr; }
  bool IsBossFlg() const { return row_ && row_->IsBossFlg(); }
  std::vector<int32_t> EvaluationIdList() const { return {EvaluationId1(), EvaluationId2(), EvaluationId3()}; }
  const std::shared_ptr<RewardInfoModel>& EvaluationRewardInfoModel() const;
  // Fetched by id on first use and kept; a missing row is fetched again on the next use.
  std::shared_ptr<const Ludra::MasterDailyEpisodeDropUnitRoleMaterial> MasterDailyEpisodeDropUnitRoleMaterial() const;
  std::shared_ptr<const Ludra::MasterDailyEpisodeDropUnitTypeMaterial> MasterDailyEpisodeDropUnitTypeMaterial() const;
  // The unit role and unit type of the two material rows (0 without a row).
  int32_t DropRoleType() const;
  int32_t DropUnitType() const;

 private:
  mutable std::shared_ptr<RewardInfoModel> reward_;
  mutable std::shared_ptr<const Ludra::MasterDailyEpisodeDropUnitRoleMaterial> role_;
  mutable std::shared_ptr<const Ludra::MasterDailyEpisodeDropUnitTypeMaterial> type_;
};

}  // namespace Ludra
