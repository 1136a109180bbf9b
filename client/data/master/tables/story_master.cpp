/*
 * Implements the lookups over the story master tables and the row models built on them. Most
 * repository getters go through the master_lookup helpers, while the query classes hand predicates
 * straight to MasterDataDatabase. Models take one shared row at construction and create reward
 * info and nested models on first request. Campaign rewards follow a longer path: Retrieve reads
 * the table, Cache groups the rows by period, and the remaining retrieval functions narrow those
 * groups by time, then quest type, then episode id. The main story campaign checks start from
 * these results, and the grouped cache is shared by all of them until ClearCache.
 */
#include "client/data/master/tables/story_master.h"

#include <algorithm>
#include <set>

#include "client/core/log/debug_log.h"
#include "client/data/master/db/master_query_predicate.h"
#include "client/data/master/tables/master_lookup.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace Ludra {

namespace ml = master_lookup;
using MQ = MasterQueryPredicate;
using Zel::Common::DateTime;

namespace {

int32_t StartAsInt(const std::string& text) { return ServerTimeUtility::ConvertUnixTimeTextToInt(text); }
// A start of 0 counts as no start time, so it is never reached. The comparison is inclusive: a row
// opens in the very second its start names.
bool Reached(int32_t start) { return start != 0 && ServerTimeUtility::GetCurrentUnixTime() >= start; }

}  // namespace

// ---- records ----

int32_t MasterMainStory::StartDateAsInt() const { return StartAsInt(start_date); }
bool MasterMainStory::IsOverStartTime() const { return Reached(StartDateAsInt()); }
int32_t MasterMainEpisode::StartDateAsInt() const { return StartAsInt(start_date); }
bool MasterMainEpisode::IsOverStartTime() const { return Reached(StartDateAsInt()); }
int32_t MasterCharacterStory::StartDateAsInt() const { return StartAsInt(start_date); }
bool MasterCharacterStory::IsOverStartTime() const { return Reached(StartDateAsInt()); }
int32_t MasterCharacterEpisode::StartDateAsInt() const { return StartAsInt(start_date); }
bool MasterCharacterEpisode::IsOverStartTime() const { return Reached(StartDateAsInt()); }

namespace {
// Parses both campaign dates at most once per row and keeps the result in the row itself. It
// writes through a const reference, so the three fields it sets have to be mutable members.
void ConvertCampaignDates(const MasterCampaignReward& r) {
  if (r.datesConverted_) return;
  // Set before parsing, so a row with broken dates is logged once and not on every later access.
  r.datesConverted_ = true;
  auto start = master_time::ParseUnixText(r.campaign_start_date, "campaign_start_date");
  auto end = master_time::ParseUnixText(r.campaign_end_date, "campaign_end_date");
  // Both dates are stored or neither is: one unreadable text leaves the two optionals empty, even
  // if the other parsed.
  if (start && end) {
    r.startDate_ = ServerTimeUtility::ConvertToDateTime(*start);
    r.endDate_ = ServerTimeUtility::ConvertToDateTime(*end);
  } else {
    Zel::Common::DebugLog::LogError("campaign reward " + std::to_string(r.campaign_reward_id) +
                                    " has a broken date and is never held");
  }
}
}  // namespace

// The reference points into the row, so it must not be kept longer than the row lives.
const std::optional<DateTime>& MasterCampaignReward::StartDate() const {
  ConvertCampaignDates(*this);
  return startDate_;
}
const std::optional<DateTime>& MasterCampaignReward::EndDate() const {
  ConvertCampaignDates(*this);
  return endDate_;
}
// Both ends are strict, as in Span::Between, so a now equal to the start or to the end is not
// held. A row with broken dates fails the first test and nothing is dereferenced.
bool MasterCampaignReward::IsHolding(const DateTime& now) const {
  ConvertCampaignDates(*this);
  return startDate_ && endDate_ && *startDate_ < now && now < *endDate_;
}
bool MasterCampaignReward::IsHolding() const { return IsHolding(ServerTimeUtility::GetCurrentDateTime()); }

// ---- main story ----

void MainStoryMasterRepository::PreCache() {
  // The returned lists are discarded; the calls matter only for the reading that happens inside
  // ml::All.
  GetAllMainChapter();
  GetAllMainStory();
  GetAllMainEpisode();
  GetAllMainEpisodeCubismSet();
  GetAllMainComingSoon();
}

RecordList<MasterMainChapter> MainStoryMasterRepository::GetAllMainChapter() { return ml::All<MasterMainChapter>(); }
RecordList<MasterMainStory> MainStoryMasterRepository::GetAllMainStory() { return ml::All<MasterMainStory>(); }
RecordList<MasterMainEpisode> MainStoryMasterRepository::GetAllMainEpisode() { return ml::All<MasterMainEpisode>(); }
RecordList<MasterEpisodeCubismSet> MainStoryMasterRepository::GetAllMainEpisodeCubismSet() {
  return ml::All<MasterEpisodeCubismSet>();
}
RecordList<MasterMainComingSoon> MainStoryMasterRepository::GetAllMainComingSoon() { return ml::All<MasterMainComingSoon>(); }

// GetAllMainStory with a chapter id relies on the null result here to recognise an unknown
// chapter.
std::shared_ptr<const MasterMainChapter> MainStoryMasterRepository::GetMainChapter(int32_t id) {
  return ml::First<MasterMainChapter>([id](const auto& r) { return r.main_chapter_id == id; });
}
std::shared_ptr<const MasterMainStory> MainStoryMasterRepository::GetMainStory(int32_t id) {
  return ml::First<MasterMainStory>([id](const auto& r) { return r.main_story_id == id; });
}
std::shared_ptr<const MasterMainEpisode> MainStoryMasterRepository::GetMainEpisode(int32_t id) {
  return ml::First<MasterMainEpisode>([id](const auto& r) { return r.main_episode_id == id; });
}
std::shared_ptr<const MasterEpisodeCubismSet> MainStoryMasterRepository::GetMainEpisodeCubismSet(int32_t id) {
  return ml::First<MasterEpisodeCubismSet>([id](const auto& r) { return r.episode_cubism_set_id == id; });
}
std::shared_ptr<const MasterMainComingSoon> MainStoryMasterRepository::GetMainCommingSoon(int32_t id) {
  return ml::First<MasterMainComingSoon>([id](const auto& r) { return r.main_coming_soon_id == id; });
}
RowList<MasterMainStory> MainStoryMasterRepository::GetAllMainStory(int32_t chapterId) {
  // Stories whose main_chapter_id names a chapter that is absent from the table are held back by
  // this check.
  if (!GetMainChapter(chapterId)) return {};
  return ml::Where<MasterMainStory>([chapterId](const auto& r) { return r.main_chapter_id == chapterId; });
}
// Unlike the chapter lookup above, this does not check that the story exists, so episodes are
// matched on their own column alone.
RowList<MasterMainEpisode> MainStoryMasterRepository::GetAllMainEpisode(int32_t storyId) {
  return ml::Where<MasterMainEpisode>([storyId](const auto& r) { return r.main_story_id == storyId; });
}
// Passes a column name and a value where the getters above pass a predicate.
std::shared_ptr<const MasterMainPart> MainStoryMasterRepository::GetMainPart(int32_t id) {
  return ml::One<MasterMainPart>(MainPartIdName, id);
}
std::shared_ptr<const MasterMainChapter> MainStoryMasterRepository::GetFirstColumnChapter() {
  auto all = GetAllMainChapter();
  if (all->empty()) {
    Zel::Common::DebugLog::LogError("MainStoryMasterRepository: there is no main chapter");
    return nullptr;
  }
  // Points at the first row while sharing ownership of the whole list, so the row stays valid for
  // as long as the caller keeps the pointer.
  return std::shared_ptr<const MasterMainChapter>(all, &all->front());
}

// Scans the whole table, so the rows need not be sorted by id. With ids 3 (started), 2 (started),
// 5 (not started) and 4 (started), best goes from 3 to 4 and 4 is returned.
std::shared_ptr<const MasterMainStory> MainStoryMasterRepository::GetLastMainStory() {
  auto all = GetAllMainStory();
  const MasterMainStory* best = nullptr;
  for (const auto& s : *all) {
    // Comparing ids first means the start text is examined only for rows that could replace the
    // current best.
    if (best && s.main_story_id <= best->main_story_id) continue;
    if (master_time::StartReached(s.start_date)) best = &s;
  }
  // Shares ownership of the list, as in GetFirstColumnChapter; null when no story has started.
  return best ? std::shared_ptr<const MasterMainStory>(all, best) : nullptr;
}

// Finds the highest started episode id of the last story for Normal and for Hard separately, then
// looks for either one among the player's cleared episodes. Clearing one of the two is enough.
bool MainStoryMasterRepository::IsClearLastEpisode() {
  auto last = GetLastMainStory();
  // The last released story must also be the one the hook reports as opened; otherwise the answer
  // is false before any episode is read.
  if (!last || last->main_story_id != MasterTableHooks::GetOpenedStoryId()) return false;
  auto episodes = ml::AllWith<MasterMainEpisode>(MainEpisodeMasterQuery::MainStoryIdColumnName, last->main_story_id);
  std::set<int32_t> kept;
  std::optional<int32_t> normalLast, hardLast;
  for (const auto& e : *episodes) {
    // Episodes that have not started are left out, so an upcoming episode does not become the last
    // one.
    if (!master_time::StartReached(e.start_date)) continue;
    kept.insert(e.main_episode_id);
    // The slot defaults to normalLast for anything that is not Hard. The test below keeps other
    // difficulties from writing to it.
    auto& slot = e.DifficultyAsEnum() == QuestDifficulty::Hard ? hardLast : normalLast;
    // An empty slot takes the episode's own id as its first maximum. Normal ids 11, 13 and 12
    // leave the slot at 11, then 13, then still 13.
    if (e.DifficultyAsEnum() == QuestDifficulty::Hard || e.DifficultyAsEnum() == QuestDifficulty::Normal)
      slot = std::max(slot.value_or(e.main_episode_id), e.main_episode_id);
  }
  for (const auto& p : MasterTableHooks::GetMainEpisodeList()) {
    if (!kept.count(p.MainEpisodeId) || !p.IsCleared) continue;
    // An empty optional never equals an id, so a story without Hard episodes can only match
    // through normalLast.
    if (p.MainEpisodeId == normalLast || p.MainEpisodeId == hardLast) return true;
  }
  return false;
}

bool MainStoryMasterRepository::IsOpenCampaignEpisode(int32_t episodeId) {
  // The list was filtered with a time read before the loop; IsHolding reads the clock again for a
  // matching row, so a period that ends in between no longer counts.
  for (const auto& r : CampaignRewardMasterRepository::RetrieveHolding())
    if (r->episode_id == episodeId && r->IsHolding()) return true;
  return false;
}

void MainStoryMasterRepository::IsInMainStoryCampaign(bool& normal, bool& hard) {
  // Both outputs are cleared first, so the caller's earlier values do not survive when no campaign
  // is held.
  normal = hard = false;
  std::vector<int32_t> ids;
  for (const auto& r : CampaignRewardMasterRepository::RetrieveByQuestType(CampaignQuestType::Main)) ids.push_back(r->episode_id);
  for (const auto& e : *MainEpisodeMasterQuery::RetrieveByMainEpisodeIds(ids)) {
    // A held campaign counts only once its episode has been released.
    if (!e.IsOverStartTime()) continue;
    if (e.DifficultyAsEnum() == QuestDifficulty::Hard) hard = true;
    if (e.DifficultyAsEnum() == QuestDifficulty::Normal) normal = true;
    // Nothing further can change once both flags are set.
    if (normal && hard) return;
  }
}

RecordList<MasterMainEpisode> MainEpisodeMasterQuery::RetrieveByMainStoryIdAndDifficulty(int32_t mainStoryId,
                                                                                         int32_t difficulty) {
  // Both columns must match. The predicates are temporaries that live until the end of the
  // statement, which covers the whole FetchAll call.
  return MasterDataDatabase::Instance()->FetchAll<MasterMainEpisode>(
      *MQ::And(MQ::Equal(MainStoryIdColumnName, mainStoryId, true), MQ::Equal(DifficultyColumnName, difficulty, true)));
}
RecordList<MasterMainEpisode> MainEpisodeMasterQuery::RetrieveByMainStoryIds(const std::vector<int32_t>& ids) {
  return MasterDataDatabase::Instance()->FetchAll<MasterMainEpisode>(*MQ::In(MainStoryIdColumnName, ids, true));
}
// IsInMainStoryCampaign uses this to turn the episode ids of campaign rows into episode rows, from
// which it reads start and difficulty.
RecordList<MasterMainEpisode> MainEpisodeMasterQuery::RetrieveByMainEpisodeIds(const std::vector<int32_t>& ids) {
  return MasterDataDatabase::Instance()->FetchAll<MasterMainEpisode>(*MQ::In(MainEpisodeIdColumnName, ids, true));
}
std::shared_ptr<const MasterMainStory> MainStoryMasterQuery::RetrieveByMainStoryId(int32_t id) {
  return MasterDataDatabase::Instance()->FetchOne<MasterMainStory>(*MQ::Equal("main_story_id", id, true));
}
RecordList<MasterMainStory> MainStoryMasterQuery::RetrieveByMainChapterId(int32_t id) {
  return MasterDataDatabase::Instance()->FetchAll<MasterMainStory>(*MQ::Equal("main_chapter_id", id, true));
}
std::shared_ptr<const MasterMainChapter> MasterMainChapterRepository::RetrieveByMainChapterId(int32_t id) {
  return MasterDataDatabase::Instance()->FetchOne<MasterMainChapter>(*MQ::Equal("main_chapter_id", id, true));
}

// ---- models ----

int32_t ActualConsumeStaminaOf(int32_t consumeStamina) {
  // Integer division drops the remainder: a cost of 9 becomes 4, and a cost of 1 becomes 0 while
  // the bonus runs.
  return MasterTableHooks::IsInStaminaBonusForRookie() ? consumeStamina / 2 : consumeStamina;
}

// The row is looked up once, at construction; the model does not search again when its values are
// read.
MainStoryMasterModel::MainStoryMasterModel(int32_t storyId)
    : MasterMainStoryRowView(MainStoryMasterRepository::GetMainStory(storyId)) {}
MasterEpisodeCubismSetModel::MasterEpisodeCubismSetModel(int32_t id)
    : MasterEpisodeCubismSetRowView(MainStoryMasterRepository::GetMainEpisodeCubismSet(id)) {}
MasterMainChapterModel::MasterMainChapterModel(int32_t id)
    : MasterMainChapterRowView(MainStoryMasterRepository::GetMainChapter(id)) {}
MasterMainPartModel::MasterMainPartModel(int32_t id) : MasterMainPartRowView(MainStoryMasterRepository::GetMainPart(id)) {}
MasterMainComingSoonModel::MasterMainComingSoonModel(std::shared_ptr<const MasterMainComingSoon> row)
    : MasterMainComingSoonRowView(std::move(row)) {
  // Without a row both dates keep their initial 0.
  if (!row_) return;
  // Reads row_ and not the parameter, which has already been moved into the base class.
  startDate_ = ServerTimeUtility::ConvertUnixTimeTextToInt(row_->start_date);
  endDate_ = ServerTimeUtility::ConvertUnixTimeTextToInt(row_->end_date);
}

MasterMainEpisodeModel::MasterMainEpisodeModel(int32_t id)
    : MasterMainEpisodeRowView(MainStoryMasterRepository::GetMainEpisode(id)) {}
const std::shared_ptr<RewardInfoModel>& MasterMainEpisodeModel::EvaluationRewardInfoModel() const {
  // A null pointer marks the reward as not built yet; later calls return the stored object. The
  // reference is to a member, so it is valid only while this model exists.
  if (!reward_)
    reward_ = MasterTableHooks::NewRewardInfoModel(EvaluationRewardType(), EvaluationRewardId(), EvaluationRewardCount());
  return reward_;
}
const MainStoryMasterModel& MasterMainEpisodeModel::MasterMainStoryModel() const {
  // The optional records that the lookup was made, not that it found a row, so an unknown story id
  // is still searched for only once.
  if (!story_) story_.emplace(StoryId());
  return *story_;
}
const MasterMainChapterModel& MasterMainEpisodeModel::MasterMainChapterModel() const {
  // The episode row is asked only for its story, and the chapter id comes from that story. This
  // call therefore also fills story_ if it was still empty.
  if (!chapter_) chapter_.emplace(MasterMainStoryModel().ChapterId());
  return *chapter_;
}
const MasterEpisodeCubismSetModel& MasterMainEpisodeModel::MasterEpisodeCubismSetModel() const {
  if (!cubism_) cubism_.emplace(EpisodeCubismSetId());
  return *cubism_;
}

// ---- character stories ----

void CharacterEpisodeMasterCache::PreCache() { ml::All<MasterCharacterEpisode>(); }
// The id constructor of MasterCharacterEpisodeModel gets its row from here.
std::shared_ptr<const MasterCharacterEpisode> CharacterEpisodeMasterCache::GetMasterCharacterEpisode(int32_t id) {
  return ml::First<MasterCharacterEpisode>([id](const auto& r) { return r.character_episode_id == id; });
}
// Filters on the episode's own story column and does not check that such a story exists.
RowList<MasterCharacterEpisode> CharacterEpisodeMasterCache::GetMasterCharacterEpisodeList(int32_t storyId) {
  return ml::Where<MasterCharacterEpisode>([storyId](const auto& r) { return r.character_story_id == storyId; });
}
RecordList<MasterCharacterEpisode> CharacterEpisodeMasterQuery::RetrieveByCharacterStoryIds(const std::vector<int32_t>& ids) {
  return MasterDataDatabase::Instance()->FetchAll<MasterCharacterEpisode>(*MQ::In("character_story_id", ids, true));
}
RecordList<MasterCharacterStory> MasterCharacterStoryAccessor::GetCharacterStoryAll() { return ml::All<MasterCharacterStory>(); }
std::shared_ptr<const MasterCharacterStory> MasterCharacterStoryAccessor::GetCharacterStory(int32_t id) {
  return ml::First<MasterCharacterStory>([id](const auto& r) { return r.character_story_id == id; });
}
// Finds a story by the same column as MasterCharacterStoryAccessor::GetCharacterStory, but through
// a database predicate and not the lookup helper.
std::shared_ptr<const MasterCharacterStory> CharacterStoryMasterQuery::RetrieveByCharacterStoryId(int32_t id) {
  return MasterDataDatabase::Instance()->FetchOne<MasterCharacterStory>(*MQ::Equal("character_story_id", id, true));
}
RecordList<MasterCharacterStory> CharacterStoryMasterQuery::RetrieveByCharacterId(int32_t id) {
  return MasterDataDatabase::Instance()->FetchAll<MasterCharacterStory>(*MQ::Equal("character_id", id, true));
}

bool IsOverStartDateText(const std::string& startDate) {
  int32_t t = ServerTimeUtility::ConvertUnixTimeTextToInt(startDate);
  // Without this exit a 0 would convert to the start of Unix time, which lies in the past, and
  // would pass as already reached.
  if (t == 0) return false;
  // Inclusive like Reached, though it compares DateTime values and not integer seconds.
  return ServerTimeUtility::ConvertToDateTime(t) <= ServerTimeUtility::GetCurrentDateTime();
}

const std::shared_ptr<RewardInfoModel>& MasterCharacterEpisodeModel::EvaluationRewardInfoModel() const {
  if (!reward_)
    reward_ = MasterTableHooks::NewRewardInfoModel(EvaluationRewardType(), EvaluationRewardId(), EvaluationRewardCount());
  return reward_;
}

// ---- unit stories, tutorial ----

std::shared_ptr<const MasterUnitStory> UnitStoryMasterRepository::GetUnitStory(int32_t id) {
  return ml::One<MasterUnitStory>(UnitStoryIdName, id);
}
std::shared_ptr<const MasterUnitEpisode> UnitStoryMasterRepository::GetUnitEpisode(int32_t id) {
  return ml::One<MasterUnitEpisode>(UnitEpisodeIdName, id);
}
// Selects on the story column that each episode row carries, so one story id can yield several
// episodes.
RecordList<MasterUnitEpisode> UnitStoryMasterRepository::GetUnitEpisodesFromStoryId(int32_t id) {
  return ml::AllWith<MasterUnitEpisode>(UnitStoryIdName, id);
}
RecordList<MasterUnitStory> UnitStoryMasterRepository::GetAllUnitStory() { return ml::All<MasterUnitStory>(); }

std::shared_ptr<const MasterTutorialEpisode> MasterTutorialEpisodeRepository::GetTutorialEpisode(int32_t id) {
  return ml::One<MasterTutorialEpisode>(TutorialEpisodeIdName, id);
}
const std::shared_ptr<RewardInfoModel>& MasterTutorialEpisodeModel::EvaluationRewardInfoModel() const {
  if (!reward_)
    reward_ = MasterTableHooks::NewRewardInfoModel(EvaluationRewardType(), EvaluationRewardId(), EvaluationRewardCount());
  return reward_;
}
int32_t MasterTutorialEpisodeModel::StartDate() const {
  // A missing row and a start text that cannot be parsed both give 0.
  return row_ ? master_time::ParseUnixText(row_->start_date, "tutorial start_date").value_or(0) : 0;
}

// ---- campaigns ----

namespace {
// The one place where the grouped campaigns are stored. Cache and ClearCache both work on this
// reference. An empty optional means not built, which differs from a built cache holding no
// groups.
std::optional<std::vector<CampaignRewardMasterRepository::SpanRows>>& CampaignCache() {
  static engine::RunResetValue<std::optional<std::vector<CampaignRewardMasterRepository::SpanRows>>> cache;
  return *cache;
}
}  // namespace

RecordList<MasterCampaignReward> CampaignRewardMasterRepository::Retrieve() {
  // An empty condition list places no restriction on the rows, so the whole table is read.
  return MasterDataDatabase::Instance()->FetchAll<MasterCampaignReward>(std::vector<SearchMasterData>{});
}

const std::vector<CampaignRewardMasterRepository::SpanRows>& CampaignRewardMasterRepository::Cache() {
  auto& cache = CampaignCache();
  if (!cache) {
    // Created before the table is read, so a table without usable rows still counts as built and
    // is not fetched again on each call.
    cache.emplace();
    auto all = Retrieve();
    for (const auto& r : *all) {
      // The first StartDate call parses the row's dates; a row with broken dates is logged there
      // and joins no group.
      if (!r.StartDate() || !r.EndDate()) continue;
      // Rows share a group only if both ends are equal. Periods 100-200, 100-300 and 100-200 give
      // two groups, the first holding two rows.
      auto it = std::find_if(cache->begin(), cache->end(),
                             [&](const SpanRows& s) { return s.span.start == *r.StartDate() && s.span.end == *r.EndDate(); });
      // insert returns an iterator to the new element, so it is usable even when the vector has
      // moved its contents to grow.
      if (it == cache->end()) it = cache->insert(cache->end(), SpanRows{Span{*r.StartDate(), *r.EndDate()}, {}});
      // Each stored pointer shares ownership of the fetched list, which keeps the rows alive after
      // the local variable goes away.
      it->rows.emplace_back(all, &r);
    }
  }
  return *cache;
}

// References obtained from Cache become invalid here. Rows already copied out stay valid, since
// their pointers share ownership.
void CampaignRewardMasterRepository::ClearCache() { CampaignCache().reset(); }

RowList<MasterCampaignReward> CampaignRewardMasterRepository::RetrieveHolding() {
  return RetrieveHolding(ServerTimeUtility::GetCurrentDateTime());
}
// Tests the time once per period and not once per row. The result follows the order of the groups,
// with table order inside each group, and overlapping periods all contribute.
RowList<MasterCampaignReward> CampaignRewardMasterRepository::RetrieveHolding(const DateTime& now) {
  RowList<MasterCampaignReward> out;
  for (const auto& s : Cache())
    if (s.span.Between(now)) out.insert(out.end(), s.rows.begin(), s.rows.end());
  return out;
}
RowList<MasterCampaignReward> CampaignRewardMasterRepository::RetrieveByQuestType(CampaignQuestType type) {
  return RetrieveByQuestType(type, ServerTimeUtility::GetCurrentDateTime());
}
RowList<MasterCampaignReward> CampaignRewardMasterRepository::RetrieveByQuestType(CampaignQuestType type, const DateTime& now) {
  RowList<MasterCampaignReward> out;
  // Moving is fine here because RetrieveHolding returned its own copy of the pointers; the cache
  // is not touched.
  for (auto& r : RetrieveHolding(now))
    if (r->QuestTypeAsEnum() == type) out.push_back(std::move(r));
  return out;
}
RowList<MasterCampaignReward> CampaignRewardMasterRepository::RetrieveByMainEpisodeIds(const std::vector<int32_t>& ids) {
  return RetrieveByMainEpisodeIds(ids, ServerTimeUtility::GetCurrentDateTime());
}
RowList<MasterCampaignReward> CampaignRewardMasterRepository::RetrieveByMainEpisodeIds(const std::vector<int32_t>& ids,
                                                                                       const DateTime& now) {
  // The set makes duplicate ids harmless: each matching campaign row appears once, in campaign
  // order and not in the order of the ids.
  std::set<int32_t> wanted(ids.begin(), ids.end());
  RowList<MasterCampaignReward> out;
  for (auto& r : RetrieveByQuestType(CampaignQuestType::Main, now))
    if (wanted.count(r->episode_id)) out.push_back(std::move(r));
  return out;
}

std::shared_ptr<const MasterQuestTypeMessage> QuestTypeMessageRepository::GetQuestTypeMessage(int32_t type) {
  return ml::One<MasterQuestTypeMessage>(QuestTypeMessageTypeName, type);
}

}  // namespace Ludra
