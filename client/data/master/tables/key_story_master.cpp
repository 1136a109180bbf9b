#include "client/data/master/tables/key_story_master.h"

#include "client/core/native/server_time_utility.h"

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

}  // namespace Ludra
