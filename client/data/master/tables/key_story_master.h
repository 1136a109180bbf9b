#pragma once
// Key stories (side stories opened with a key item) and their key episodes.
#include <cstdint>
#include <memory>
#include <string>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/key_story.records.h"

namespace Ludra {

class KeyStoryMasterRepository {
 public:
  // Reads every key story and key episode into the database's cache.
  static void PreCache();
  static RecordList<MasterKeyStory> GetAllKeyStory();
  static RecordList<MasterKeyEpisode> GetAllKeyEpisode();
  // The first row with the id, or null.
  static std::shared_ptr<const MasterKeyStory> GetKeyStory(int32_t id);
  static std::shared_ptr<const MasterKeyEpisode> GetKeyEpisode(int32_t id);
};

}  // namespace Ludra
