/*
 * Serves key stories and key episodes out of whole-table reads, and gives the quest screens an
 * episode model that resolves its linked rows on demand. The id lookups walk the same lists that
 * PreCache reads, so running it first moves the reading out of the first lookup. The model's const
 * getters fill mutable members without a lock, so one model belongs to one thread at a time.
 */
#include "client/data/master/tables/key_story_master.h"

#include "client/core/native/server_time_utility.h"
#include "client/data/master/tables/master_lookup.h"

namespace Ludra {

void KeyStoryMasterRepository::PreCache() {
  GetAllKeyStory();
  GetAllKeyEpisode();
}

RecordList<MasterKeyStory> KeyStoryMasterRepository::GetAllKeyStory() {
  return MasterDataDatabase::Instance()->FetchAll<MasterKeyStory>(std::vector<SearchMasterData>{});
}

RecordList<MasterKeyEpisode> KeyStoryMasterRepository::GetAllKeyEpisode() {
  return MasterDataDatabase::Instance()->FetchAll<MasterKeyEpisode>(std::vector<SearchMasterData>{});
}

std::shared_ptr<const MasterKeyStory> KeyStoryMasterRepository::GetKeyStory(int32_t id) {
  auto all = GetAllKeyStory();
  // The returned pointer shares ownership of the whole list while pointing at one row, so the row
  // stays valid as long as the caller holds it.
  for (const auto& s : *all)
    if (s.key_story_id == id) return std::shared_ptr<const MasterKeyStory>(all, &s);
  return nullptr;
}

std::shared_ptr<const MasterKeyEpisode> KeyStoryMasterRepository::GetKeyEpisode(int32_t id) {
  auto all = GetAllKeyEpisode();
  for (const auto& e : *all)
    if (e.key_episode_id == id) return std::shared_ptr<const MasterKeyEpisode>(all, &e);
  return nullptr;
}

}  // namespace Ludra

namespace Ludra {

bool MasterKeyStory::WithinTerm() const { return ServerTimeUtility::CheckInTerm(start_date, end_date); }

FilteredRows<MasterKeyStory> KeyStoryMasterRepository::GetWithinTermKeyStories() {
  // Nothing is filtered here: the lambda is only stored, and runs for a row when an iterator
  // reaches it.
  return FilteredRows<MasterKeyStory>(GetAllKeyStory(), [](const MasterKeyStory& s) { return s.WithinTerm(); });
}

const std::shared_ptr<RewardInfoModel>& MasterKeyEpisodeModel::EvaluationRewardInfoModel() const {
  // While the reward hook gives null, a later call tries again; once a model exists it is reused.
  // The returned reference is to the member, so it must not outlive this object.
  if (!reward_)
    reward_ = MasterTableHooks::NewRewardInfoModel(EvaluationRewardType(), EvaluationRewardId(), EvaluationRewardCount());
  return reward_;
}

std::shared_ptr<const MasterDailyEpisodeDropUnitRoleMaterial> MasterKeyEpisodeModel::MasterDailyEpisodeDropUnitRoleMaterial()
    const {
  // The record type needs its Ludra:: prefix because inside this class the plain name means the
  // method.
  if (!role_)
    role_ = master_lookup::One<Ludra::MasterDailyEpisodeDropUnitRoleMaterial>("daily_episode_drop_unit_role_material_id",
                                                                              DailyEpisodeDropUnitRoleMaterialId());
  return role_;
}
std::shared_ptr<const MasterDailyEpisodeDropUnitTypeMaterial> MasterKeyEpisodeModel::MasterDailyEpisodeDropUnitTypeMaterial()
    const {
  if (!type_)
    type_ = master_lookup::One<Ludra::MasterDailyEpisodeDropUnitTypeMaterial>("daily_episode_drop_unit_type_material_id",
                                                                              DailyEpisodeDropUnitTypeMaterialId());
  return type_;
}
int32_t MasterKeyEpisodeModel::DropRoleType() const {
  auto r = MasterDailyEpisodeDropUnitRoleMaterial();
  return r ? r->unit_role : 0;
}
int32_t MasterKeyEpisodeModel::DropUnitType() const {
  auto r = MasterDailyEpisodeDropUnitTypeMaterial();
  return r ? r->unit_type : 0;
}

}  // namespace Ludra
