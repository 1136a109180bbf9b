/*
 * Turns server answers, or a saved raid setting, into the records a battle starts from. The solo,
 * tutorial and fallback builders copy field by field through `Or`, so a missing field becomes a
 * default instead of an error. Both world raid builders go through `FillWorldRaid`, which rebuilds
 * waves and turn limit from master data, and they return nothing when that fails. `FromRaidStart`
 * also attaches the save that `FromWorldRaidSave` later reads back.
 */
#include "client/battle/sequence/in_game_start_data.h"

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/in_game_save_records.records.h"

namespace Ludra {

namespace {
// A field the answer may leave out reads as its default.
template <class T>
T Or(const std::optional<T>& v) {
  // An empty optional yields a value-initialised `T`: 0 for a number, an empty string or an empty
  // list.
  return v ? *v : T{};
}
// Lets callers wrap a field without knowing whether it is optional; for an optional, overload
// resolution prefers the more specialised version above.
template <class T>
T Or(const T& v) {
  return v;
}

// The raid's own fields and the solo fields it shares, for the rank given.
bool FillWorldRaid(InGameWorldRaidStartData& out, int32_t eventId, int32_t rank) {
  // On failure `out` is left untouched and the caller must drop it.
  auto raid = RaidEventMasterRepository::GetRaidEvent(eventId);
  if (!raid) {
    Zel::Common::DebugLog::LogError("World raid start without the raid event " + std::to_string(eventId));
    return false;
  }
  // The episode is the row's raid id, not the event id the row was looked up by.
  out.EpisodeId = raid->raid_id;
  out.QuestType = QuestTypeValue::Raid;
  // Waves and turn limit must come from the same rank, so a restart has to pass the rank that was
  // saved.
  out.QuestData = CreateWaveInfoList<WaveInfo>(*raid, rank);
  out.FinalTrunCount = raid->GetFinalTrunCountByRank(rank);
  out.BossRank = rank;
  out.IsTutorial = false;
  return true;
}
}  // namespace

InGameSingleStartData InGameStartData::FromQuestStart(const ResponseQuestStart& r, bool isAdvSkip) {
  InGameSingleStartData d;
  d.PartySlotInfoList = Or(r.PartySlotInfoList);
  d.EpisodeId = Or(r.EpisodeId);
  d.QuestType = Or(r.QuestType);
  d.PartyNo = Or(r.PartyNo);
  d.QuestData = Or(r.QuestData);
  d.Token = Or(r.Token);
  d.IsAdvSkip = isAdvSkip;
  return d;
}

InGameSingleStartData InGameStartData::FromQuestPlaying(const QuestPlayingInfo& p, bool isAdvSkip) {
  InGameSingleStartData d;
  d.Token = Or(p.Token);
  d.QuestData = Or(p.QuestData);
  d.PartyNo = Or(p.PartyNo);
  d.EpisodeId = Or(p.EpisodeId);
  d.QuestType = Or(p.QuestType);
  d.PartySlotInfoList = Or(p.PartySlotInfoList);
  // Only the resumed quest sets this; a fresh start keeps the record's default.
  d.LastContinueTurn = Or(p.ContinueTurn);
  d.IsAdvSkip = isAdvSkip;
  return d;
}

InGameSingleStartData InGameStartData::FromTutorialQuestStart(const ResponseTutorialQueststart& r) {
  InGameSingleStartData d;
  // Units come from `TutorialUnitList`; party slots and token keep their defaults.
  d.IsTutorial = true;
  d.QuestData = Or(r.QuestData);
  d.EpisodeId = Or(r.EpisodeId);
  d.QuestType = Or(r.QuestType);
  d.TutorialUnitList = Or(r.TutorialUnitList);
  return d;
}

MultiFallbackStartData InGameStartData::FromFallbackPlaying(const ResponseMultiquestFallbackplaying& r) {
  MultiFallbackStartData d;
  d.QuestData = Or(r.QuestData);
  d.RoomPlayerInfoList = Or(r.RoomPlayerInfoList);
  d.EpisodeId = Or(r.EpisodeId);
  d.QuestType = Or(r.QuestType);
  d.LastContinueTurn = Or(r.ContinueTurn);
  return d;
}

InGameSingleStartData InGameStartData::CreateInGameSingleStartDataForResourceList(int32_t questType, int32_t episodeId,
                                                                                  std::vector<PartySlotInfo> partySlots) {
  InGameSingleStartData d;
  d.IsTutorial = false;
  d.QuestType = questType;
  d.EpisodeId = episodeId;
  d.PartySlotInfoList = std::move(partySlots);
  return d;
}

WorldRaidSaveData InGameStartData::MakeWorldRaidSaveData(const ResponseRaidStart& r, int32_t eventId, bool isAdvSkip,
                                                         int32_t partyNo) {
  WorldRaidSaveData s;
  s.Token = Or(r.Token);
  s.BP = Or(r.BP);
  s.Rank = Or(r.Rank);
  // The boss damage is held as `CurrentHP` in the save and goes back into `DamagedBossHP` on
  // restart, so 5000000000 must survive both copies without narrowing.
  s.CurrentHP = Or(r.DamagedHP);
  s.AttackRate = Or(r.AttackRate);
  s.EventId = eventId;
  s.IsAdvSkip = isAdvSkip;
  s.PartyNo = partyNo;
  return s;
}

std::optional<InGameWorldRaidStartData> InGameStartData::FromRaidStart(int32_t eventId, const ResponseRaidStart& r,
                                                                       bool isAdvSkip, std::vector<PartySlotInfo> partySlots,
                                                                       int32_t partyNo) {
  InGameWorldRaidStartData d;
  // An answer without a rank asks for rank 0.
  if (!FillWorldRaid(d, eventId, Or(r.Rank))) return std::nullopt;
  d.PartySlotInfoList = std::move(partySlots);
  d.PartyNo = partyNo;
  d.Token = Or(r.Token);
  d.AttckBounusRate = Or(r.AttackRate);
  d.DamagedBossHP = Or(r.DamagedHP);
  d.IsAdvSkip = isAdvSkip;
  d.WorldRaidSaveData = std::make_shared<WorldRaidSaveData>(MakeWorldRaidSaveData(r, eventId, isAdvSkip, partyNo));
  return d;
}

std::optional<InGameWorldRaidStartData> InGameStartData::FromWorldRaidSave(const WorldRaidSaveData& saved) {
  InGameWorldRaidStartData d;
  if (!FillWorldRaid(d, saved.EventId, saved.Rank)) return std::nullopt;
  const auto& player = DataManager::PlayerData();
  // Points into the player's `PartyList`, so `player` has to outlive its use. If two parties
  // shared a number, the later one would be taken.
  const PartyInfo* party = nullptr;
  if (player)
    for (const auto& p : player->PartyList)
      if (p.PartyNo == saved.PartyNo) party = &p;
  if (!party) {
    Zel::Common::DebugLog::LogError("World raid restart: party " + std::to_string(saved.PartyNo) +
                                    " is not one of the player's parties");
    return std::nullopt;
  }
  // The slots are those the party has now, since the save keeps only the party number; edits made
  // since the first start take effect.
  d.PartySlotInfoList = Or(party->PartySlotInfoList);
  d.PartyNo = saved.PartyNo;
  d.Token = saved.Token;
  d.IsAdvSkip = saved.IsAdvSkip;
  d.DamagedBossHP = saved.CurrentHP;
  d.AttckBounusRate = saved.AttackRate;
  // The new record carries its own copy of the save, so it can be restarted again in the same way.
  d.WorldRaidSaveData = std::make_shared<WorldRaidSaveData>(saved);
  return d;
}

}  // namespace Ludra
