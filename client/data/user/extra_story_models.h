#pragma once
// The extra quest top's entries as the server sends them: an extra story (the daily, time or
// guerrilla quests of some stories within a period) and a key story (a side story released with a
// key item, with today's free release) and an advent quest, each a snapshot of its record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/key_story_master.h"
#include "client/net/messages/held.records.h"
#include "client/net/messages/quest.records.h"

namespace Ludra {

class ExtraStoryInfoModel {
 public:
  // An empty entry: no stories, every number 0 (the record's own defaults are not).
  ExtraStoryInfoModel() { info_.QuestType = info_.StartTime = info_.EndTime = info_.EventId = 0; }
  explicit ExtraStoryInfoModel(ExtraStoryInfo info) : info_(std::move(info)) {}
  // Empty when the record has none.
  const std::vector<int32_t>& StoryIdList() const {
    static const std::vector<int32_t> kNone;
    return info_.StoryIdList ? *info_.StoryIdList : kNone;
  }
  int32_t QuestType() const { return info_.QuestType; }
  // Unix seconds; 0 leaves that side of the period open.
  int32_t StartTime() const { return info_.StartTime; }
  int32_t EndTime() const { return info_.EndTime; }

 private:
  ExtraStoryInfo info_;
};

// One key story row of the master; without a row every value is 0 or "".
class KeyStoryModel {
 public:
  explicit KeyStoryModel(std::shared_ptr<const MasterKeyStory> row) : row_(std::move(row)) {}
  explicit KeyStoryModel(int32_t keyStoryId) : row_(KeyStoryMasterRepository::GetKeyStory(keyStoryId)) {}
  const std::shared_ptr<const MasterKeyStory>& MasterData() const { return row_; }
  bool IsMasterNull() const { return row_ == nullptr; }
  int32_t KeyStoryId() const { return row_ ? row_->key_story_id : 0; }
  int32_t StoryNo() const { return row_ ? row_->story_no : 0; }
  std::string Name() const { return row_ ? row_->name : ""; }
  int32_t CharacterId() const { return row_ ? row_->character_id : 0; }
  int32_t VariationId() const { return row_ ? row_->variation_id : 0; }
  int32_t EpisodeCubismSetId() const { return row_ ? row_->episode_cubism_set_id : 0; }
  std::string Serif() const { return row_ ? row_->serif : ""; }
  int32_t UnlockKeyItemId() const { return row_ ? row_->unlock_key_item_id : 0; }
  std::string StartDate() const { return row_ ? row_->start_date : ""; }
  std::string EndDate() const { return row_ ? row_->end_date : ""; }

 private:
  std::shared_ptr<const MasterKeyStory> row_;
};

class KeyStoryInfoModel {
 public:
  // A key story the server sent nothing for: start and end 0, so it is locked.
  KeyStoryInfoModel() = default;
  explicit KeyStoryInfoModel(KeyStoryInfo info, std::optional<Ludra::KeyStoryModel> master = std::nullopt)
      : info_(std::move(info)), master_(std::move(master)) {}

  // The master row's id once a master model is set, else the record's.
  int32_t KeyStoryId() const { return master_ ? master_->KeyStoryId() : info_.KeyStoryId; }
  int32_t QuestType() const { return info_.QuestType; }
  int32_t StartTime() const { return info_.StartTime; }
  int32_t EndTime() const { return info_.EndTime; }
  int32_t IsTodayUnlock() const { return info_.IsTodayUnlock; }
  int32_t IsTodayOnceFree() const { return info_.IsTodayOnceFree; }
  // A release always costs one key item.
  int32_t ConsumeNum() const { return 1; }
  // Today's one free release is still unused.
  bool IsFree() const { return info_.IsTodayOnceFree == 1 && info_.IsTodayUnlock == 0; }
  // The server sends an empty window (start equal to end) for a story that is not released.
  bool IsLock() const { return info_.StartTime == info_.EndTime; }
  // Released and within its window on the server clock (a side below 1 is open).
  bool IsOpen() const;
  // Made from the master on first read when none was set, and kept.
  const Ludra::KeyStoryModel& MasterModel() const;
  void SetMasterModel(Ludra::KeyStoryModel model) { master_ = std::move(model); }

 private:
  KeyStoryInfo info_;
  mutable std::optional<Ludra::KeyStoryModel> master_;
};

// The master advent story of an id (neutral values without a row).
class AdventStoryModel {
 public:
  explicit AdventStoryModel(std::shared_ptr<const MasterAdventStory> row) : row_(std::move(row)) {}
  explicit AdventStoryModel(int32_t adventStoryId);
  std::string Name() const { return row_ ? row_->name : ""; }
  int32_t CharacterId() const { return row_ ? row_->character_id : 0; }
  int32_t VariationId() const { return row_ ? row_->variation_id : 0; }
  int32_t AdventStoryId() const { return row_ ? row_->advent_story_id : 0; }
  int32_t EpisodeCubismSetId() const { return row_ ? row_->episode_cubism_set_id : 0; }

 private:
  std::shared_ptr<const MasterAdventStory> row_;
};

// The advent quest the extra quest top lists: the first advent record of its answer, read by the
// advent screen.
class AdventStoryInfoModel {
 public:
  AdventStoryInfoModel() = default;
  explicit AdventStoryInfoModel(AdventStoryInfo info) : info_(std::move(info)) {}
  AdventStoryInfoModel(AdventStoryInfo info, AdventStoryModel master) : info_(std::move(info)), master_(std::move(master)) {}
  // The advent's story, looked up by `AdventId` on first use and kept.
  const AdventStoryModel& MasterModel() const {
    if (!master_) master_.emplace(info_.AdventId);
    return *master_;
  }
  const std::vector<int32_t>& StoryIdList() const {
    static const std::vector<int32_t> kNone;
    return info_.StoryIdList ? *info_.StoryIdList : kNone;
  }
  int32_t QuestType() const { return info_.QuestType; }
  int32_t StartTime() const { return info_.StartTime; }
  int32_t EndTime() const { return info_.EndTime; }
  int32_t AdventId() const { return info_.AdventId; }

 private:
  AdventStoryInfo info_;
  mutable std::optional<AdventStoryModel> master_;
};

}  // namespace Ludra
