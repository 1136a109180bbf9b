/*
 * Declares static lookup classes for the story tables and the models that wrap a single row from
 * them. The lookup classes have no data members; a model gets its row at construction, from an id
 * or directly, and adds derived values such as reduced stamina, start checks and reward info. A
 * model may be left without a row, so its date checks test row_ before reading. The order of
 * declarations matters, because MasterMainEpisodeModel holds other models by value and needs their
 * complete types.
 */
#pragma once
// The story tables (story.records): main story, character and unit stories, tutorial episodes,
// motion sets, the campaign rewards being held, daily drop materials and quest-type messages,
// with their repositories, queries and row models.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/master_hooks.h"
#include "client/data/master/tables/master_time.h"
#include "client/data/master/tables/mission.records.h"
#include "client/data/master/tables/story.records.h"

namespace Ludra {

// Holds separately owned pointers to selected rows, for results that pick from a table, whereas a
// RecordList is one shared list containing the rows themselves.
template <class R>
using RowList = std::vector<std::shared_ptr<const R>>;

// ---- main story ----

class MainStoryMasterRepository {
 public:
  // GetMainPart passes this as the column to search, so it has to match the table's column name.
  static constexpr const char* MainPartIdName = "main_part_id";
  static constexpr const char* MainEpisodeCubismSetIdName = "episode_cubism_set_id";

  // Reads chapters, stories, episodes, episode motion sets and announcements, in that order.
  static void PreCache();
  // The list is shared, and GetFirstColumnChapter returns a pointer that keeps all of it alive.
  static RecordList<MasterMainChapter> GetAllMainChapter();
  static RecordList<MasterMainStory> GetAllMainStory();
  static RecordList<MasterMainEpisode> GetAllMainEpisode();
  static RecordList<MasterEpisodeCubismSet> GetAllMainEpisodeCubismSet();
  static RecordList<MasterMainComingSoon> GetAllMainComingSoon();
  static std::shared_ptr<const MasterMainChapter> GetMainChapter(int32_t id);
  static std::shared_ptr<const MasterMainStory> GetMainStory(int32_t id);
  static std::shared_ptr<const MasterMainEpisode> GetMainEpisode(int32_t id);
  static std::shared_ptr<const MasterEpisodeCubismSet> GetMainEpisodeCubismSet(int32_t id);
  static std::shared_ptr<const MasterMainComingSoon> GetMainCommingSoon(int32_t id);
  // The stories of a chapter; empty when no chapter has the id.
  static RowList<MasterMainStory> GetAllMainStory(int32_t chapterId);
  // Matches on the episode's story column alone; no story row has to exist for the id.
  static RowList<MasterMainEpisode> GetAllMainEpisode(int32_t storyId);
  static std::shared_ptr<const MasterMainPart> GetMainPart(int32_t id);
  // The first chapter; logs an error and answers null when there is none.
  static std::shared_ptr<const MasterMainChapter> GetFirstColumnChapter();
  // The story with the highest id whose start has passed.
  static std::shared_ptr<const MasterMainStory> GetLastMainStory();
  // Whether the player has cleared the last released main episode.
  static bool IsClearLastEpisode();
  // True when a campaign held right now names this episode. The exact start and end instants of a
  // campaign do not count.
  static bool IsOpenCampaignEpisode(int32_t episodeId);
  // Overwrites both arguments. Each becomes true if a held campaign of the Main quest type covers
  // a started episode of that difficulty, so both can be true together.
  static void IsInMainStoryCampaign(bool& normal, bool& hard);
};

// Fetches episodes with predicates over the columns named here. MainStoryIdColumnName is also used
// by MainStoryMasterRepository::IsClearLastEpisode for its lookup.
class MainEpisodeMasterQuery {
 public:
  static constexpr const char* MainStoryIdColumnName = "main_story_id";
  static constexpr const char* MainEpisodeIdColumnName = "main_episode_id";
  static constexpr const char* DifficultyColumnName = "difficulty";
  static RecordList<MasterMainEpisode> RetrieveByMainStoryIdAndDifficulty(int32_t mainStoryId, int32_t difficulty);
  static RecordList<MasterMainEpisode> RetrieveByMainStoryIds(const std::vector<int32_t>& mainStoryIds);
  static RecordList<MasterMainEpisode> RetrieveByMainEpisodeIds(const std::vector<int32_t>& mainEpisodeIds);
};

// Goes to the database with an equality predicate, where MainStoryMasterRepository uses the lookup
// helpers for the same columns.
class MainStoryMasterQuery {
 public:
  static std::shared_ptr<const MasterMainStory> RetrieveByMainStoryId(int32_t mainStoryId);
  static RecordList<MasterMainStory> RetrieveByMainChapterId(int32_t mainChapterId);
};

class MasterMainChapterRepository {
 public:
  static std::shared_ptr<const MasterMainChapter> RetrieveByMainChapterId(int32_t mainChapterId);
};

// The quest screens' story model, in the least form the master tables need (the quest layer
// completes it): the chapter of a story.
class MainStoryMasterModel : public MasterMainStoryRowView {
 public:
  // Explicit, so that a plain integer id is not silently converted into a model, which would
  // trigger a lookup.
  explicit MainStoryMasterModel(int32_t storyId);
};

class MasterEpisodeCubismSetModel : public MasterEpisodeCubismSetRowView {
 public:
  explicit MasterEpisodeCubismSetModel(int32_t episodeCubismSetId);
};

class MasterMainChapterModel : public MasterMainChapterRowView {
 public:
  explicit MasterMainChapterModel(int32_t chapterId);
};

class MasterMainPartModel : public MasterMainPartRowView {
 public:
  explicit MasterMainPartModel(int32_t partId);
};

// Takes a row and not an id, and converts both date texts in the constructor, so reading the dates
// later costs no parsing.
class MasterMainComingSoonModel : public MasterMainComingSoonRowView {
 public:
  explicit MasterMainComingSoonModel(std::shared_ptr<const MasterMainComingSoon> row);
  int32_t StartDate() const { return startDate_; }
  int32_t EndDate() const { return endDate_; }

 private:
  // Stays 0 when there is no row; a text that is not a number gives 0 as well.
  int32_t startDate_ = 0;
  int32_t endDate_ = 0;
};

// Half the stamina, rounded down, while the rookie bonus runs.
int32_t ActualConsumeStaminaOf(int32_t consumeStamina);

// Wraps an episode and reaches its story, chapter, motion set and reward on demand. The const
// getters fill the mutable members at first use, so calls on one object from several threads need
// outside locking.
class MasterMainEpisodeModel : public MasterMainEpisodeRowView {
 public:
  explicit MasterMainEpisodeModel(int32_t episodeId);
  int32_t ActualConsumeStamina() const { return ActualConsumeStaminaOf(ConsumeStamina()); }
  // Builds a new list of exactly three entries on each call, in column order; unset ids are not
  // filtered out.
  std::vector<int32_t> EvaluationIdList() const { return {EvaluationId1(), EvaluationId2(), EvaluationId3()}; }
  const std::shared_ptr<RewardInfoModel>& EvaluationRewardInfoModel() const;
  // 0 stands for no row as well as for a row without a start time.
  int32_t StartDate() const { return row_ ? row_->StartDateAsInt() : 0; }
  const MainStoryMasterModel& MasterMainStoryModel() const;
  // The type is qualified because this method has the same name and hides it inside the class.
  // Dropping Ludra:: here or in the members below would name the function.
  const Ludra::MasterMainChapterModel& MasterMainChapterModel() const;
  const Ludra::MasterEpisodeCubismSetModel& MasterEpisodeCubismSetModel() const;

 private:
  mutable std::shared_ptr<RewardInfoModel> reward_;
  // Optional, because the model has no default constructor and its lookup should wait until the
  // story is asked for.
  mutable std::optional<MainStoryMasterModel> story_;
  mutable std::optional<Ludra::MasterMainChapterModel> chapter_;
  mutable std::optional<Ludra::MasterEpisodeCubismSetModel> cubism_;
};

// ---- character stories ----

class CharacterEpisodeMasterCache {
 public:
  static void PreCache();
  static std::shared_ptr<const MasterCharacterEpisode> GetMasterCharacterEpisode(int32_t id);
  static RowList<MasterCharacterEpisode> GetMasterCharacterEpisodeList(int32_t storyId);
};

class CharacterEpisodeMasterQuery {
 public:
  static RecordList<MasterCharacterEpisode> RetrieveByCharacterStoryIds(const std::vector<int32_t>& characterStoryIds);
};

class MasterCharacterStoryAccessor {
 public:
  static RecordList<MasterCharacterStory> GetCharacterStoryAll();
  static std::shared_ptr<const MasterCharacterStory> GetCharacterStory(int32_t id);
};

class CharacterStoryMasterQuery {
 public:
  static std::shared_ptr<const MasterCharacterStory> RetrieveByCharacterStoryId(int32_t characterStoryId);
  static RecordList<MasterCharacterStory> RetrieveByCharacterId(int32_t characterId);
};

// Whether a start text has been reached: 0 (or a text that is not a number, logged) never has.
bool IsOverStartDateText(const std::string& startDate);

// Wraps a character story found by id or already in the caller's hands.
class MasterCharacterStoryModel : public MasterCharacterStoryRowView {
 public:
  // Looks up the row and delegates to the constructor below, so both ways of building the model
  // share one initialization.
  explicit MasterCharacterStoryModel(int32_t storyId)
      : MasterCharacterStoryModel(MasterCharacterStoryAccessor::GetCharacterStory(storyId)) {}
  explicit MasterCharacterStoryModel(std::shared_ptr<const MasterCharacterStory> row)
      : MasterCharacterStoryRowView(std::move(row)) {}
  // A model without a row reports false and does not read a date.
  bool IsOverStartDate() const { return row_ && IsOverStartDateText(row_->start_date); }
};

// Offers the same stamina, evaluation and reward values as the main episode model, without the
// links to story and chapter.
class MasterCharacterEpisodeModel : public MasterCharacterEpisodeRowView {
 public:
  explicit MasterCharacterEpisodeModel(int32_t episodeId)
      : MasterCharacterEpisodeModel(CharacterEpisodeMasterCache::GetMasterCharacterEpisode(episodeId)) {}
  explicit MasterCharacterEpisodeModel(std::shared_ptr<const MasterCharacterEpisode> row)
      : MasterCharacterEpisodeRowView(std::move(row)) {}
  int32_t ActualConsumeStamina() const { return ActualConsumeStaminaOf(ConsumeStamina()); }
  std::vector<int32_t> EvaluationIdList() const { return {EvaluationId1(), EvaluationId2(), EvaluationId3()}; }
  const std::shared_ptr<RewardInfoModel>& EvaluationRewardInfoModel() const;
  // Uses the same start rule as MasterCharacterStoryModel, applied to the episode's own date; the
  // story's date is not consulted.
  bool IsOverStartDate() const { return row_ && IsOverStartDateText(row_->start_date); }

 private:
  // Null until EvaluationRewardInfoModel is first called, which then keeps the object for later
  // calls.
  mutable std::shared_ptr<RewardInfoModel> reward_;
};

// ---- unit stories ----

class UnitStoryMasterRepository {
 public:
  // Serves two tables: it finds a story by its own id, and it finds the episodes that belong to a
  // story.
  static constexpr const char* UnitStoryIdName = "unit_story_id";
  static constexpr const char* UnitEpisodeIdName = "unit_episode_id";
  static std::shared_ptr<const MasterUnitStory> GetUnitStory(int32_t unitStoryId);
  static std::shared_ptr<const MasterUnitEpisode> GetUnitEpisode(int32_t unitEpisodeId);
  static RecordList<MasterUnitEpisode> GetUnitEpisodesFromStoryId(int32_t unitStoryId);
  static RecordList<MasterUnitStory> GetAllUnitStory();
};

class MasterUnitStoryModel : public MasterUnitStoryRowView {
 public:
  explicit MasterUnitStoryModel(int32_t id) : MasterUnitStoryRowView(UnitStoryMasterRepository::GetUnitStory(id)) {}
  explicit MasterUnitStoryModel(std::shared_ptr<const MasterUnitStory> row) : MasterUnitStoryRowView(std::move(row)) {}
  // Uses master_time::StartReached, as GetLastMainStory does, and not the IsOverStartDateText used
  // by the character models.
  bool IsOverStartDate() const { return row_ && master_time::StartReached(row_->start_date); }
};

class MasterUnitEpisodeModel : public MasterUnitEpisodeRowView {
 public:
  explicit MasterUnitEpisodeModel(int32_t id) : MasterUnitEpisodeRowView(UnitStoryMasterRepository::GetUnitEpisode(id)) {}
  // Lets a caller that already has rows, for example from GetUnitEpisodesFromStoryId, build models
  // without another lookup.
  explicit MasterUnitEpisodeModel(std::shared_ptr<const MasterUnitEpisode> row) : MasterUnitEpisodeRowView(std::move(row)) {}
};

// ---- tutorial ----

class MasterTutorialEpisodeRepository {
 public:
  static constexpr const char* TutorialEpisodeIdName = "tutorial_episode_id";
  static std::shared_ptr<const MasterTutorialEpisode> GetTutorialEpisode(int32_t id);
};

// Unlike the character and unit models, this one can only be built from an id. Its reward is
// created on first request and then kept.
class MasterTutorialEpisodeModel : public MasterTutorialEpisodeRowView {
 public:
  explicit MasterTutorialEpisodeModel(int32_t id)
      : MasterTutorialEpisodeRowView(MasterTutorialEpisodeRepository::GetTutorialEpisode(id)) {}
  std::vector<int32_t> EvaluationIdList() const { return {EvaluationId1(), EvaluationId2(), EvaluationId3()}; }
  const std::shared_ptr<RewardInfoModel>& EvaluationRewardInfoModel() const;
  // Parses the text on each call and does not store the result.
  int32_t StartDate() const;

 private:
  mutable std::shared_ptr<RewardInfoModel> reward_;
};

// ---- campaigns, drops, messages ----

class CampaignRewardMasterRepository {
 public:
  // A campaign period. Since neither end belongs to it, back-to-back periods such as 100-200 and
  // 200-300 leave the instant 200 in neither.
  struct Span {
    Zel::Common::DateTime start;
    Zel::Common::DateTime end;
    // start < date < end, both strict.
    bool Between(const Zel::Common::DateTime& date) const { return start < date && end > date; }
  };
  // One period with the campaign rows that share it exactly. Cache creates a group only when it
  // has a row to put in, so rows is not empty there.
  struct SpanRows {
    Span span;
    RowList<MasterCampaignReward> rows;
  };

  // Fetches from the database on each call and bypasses Cache, so it also returns rows with broken
  // dates.
  static RecordList<MasterCampaignReward> Retrieve();
  // The rows grouped by period, periods in order of first occurrence (rows with a broken date
  // belong to none); built on first use and kept until ClearCache.
  static const std::vector<SpanRows>& Cache();
  // Needed before newly loaded campaign rows can show up, since Cache does not rebuild while it
  // holds a result.
  static void ClearCache();
  static RowList<MasterCampaignReward> RetrieveHolding();
  // The overloads that take a date let a caller use one instant for several queries; those without
  // it read the server clock on each call.
  static RowList<MasterCampaignReward> RetrieveHolding(const Zel::Common::DateTime& currentDate);
  static RowList<MasterCampaignReward> RetrieveByQuestType(CampaignQuestType questType);
  // Starts from the campaigns held at the given date, so a row of the right type outside its
  // period is not returned.
  static RowList<MasterCampaignReward> RetrieveByQuestType(CampaignQuestType questType, const Zel::Common::DateTime& currentDate);
  // Considers only campaigns of the Main quest type, so an equal episode id under another type
  // does not match. An empty id list gives an empty result.
  static RowList<MasterCampaignReward> RetrieveByMainEpisodeIds(const std::vector<int32_t>& mainEpisodeIds);
  static RowList<MasterCampaignReward> RetrieveByMainEpisodeIds(const std::vector<int32_t>& mainEpisodeIds,
                                                                const Zel::Common::DateTime& currentDate);
};

class QuestTypeMessageRepository {
 public:
  // The message table is searched by this column, so the quest type itself serves as the key.
  static constexpr const char* QuestTypeMessageTypeName = "quest_type";
  static std::shared_ptr<const MasterQuestTypeMessage> GetQuestTypeMessage(int32_t type);
};

}  // namespace Ludra
