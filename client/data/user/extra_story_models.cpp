/*
 * Defines the story model members that need the server clock or a master table.
 */
#include "client/data/user/extra_story_models.h"

#include "client/core/native/server_time_utility.h"

namespace Ludra {

// The lock test is needed: a 0/0 window is locked, yet both its sides would count as open in the
// term check.
bool KeyStoryInfoModel::IsOpen() const { return !IsLock() && ServerTimeUtility::CheckInTerm(info_.StartTime, info_.EndTime); }

const KeyStoryModel& KeyStoryInfoModel::MasterModel() const {
  if (!master_) master_.emplace(info_.KeyStoryId);
  return *master_;
}

AdventStoryModel::AdventStoryModel(int32_t adventStoryId) : row_(MasterAdventStoryAccessor::GetAdventStory(adventStoryId)) {}

}  // namespace Ludra
