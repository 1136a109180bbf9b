#pragma once
// The start records a starting screen puts into the battle screen: a solo battle from the quest
// start answer or from an interrupted quest's playing record, a tutorial battle, the record a
// story screen uses only to list a coming battle's assets, and a world raid from its start
// answer or from the raid's saved start setting.
#include <cstdint>
#include <optional>
#include <vector>

#include "client/battle/rules/battle_coop.records.h"
#include "client/battle/rules/battle_info.h"
#include "client/net/messages/multi.records.h"
#include "client/net/messages/event.records.h"
#include "client/net/messages/quest.records.h"
#include "client/net/messages/tutorial.records.h"

namespace Ludra {

struct WorldRaidSaveData;

struct InGameStartData {
  static InGameSingleStartData FromQuestStart(const ResponseQuestStart& response, bool isAdvSkip);
  static InGameSingleStartData FromQuestPlaying(const QuestPlayingInfo& playing, bool isAdvSkip);
  static InGameSingleStartData FromTutorialQuestStart(const ResponseTutorialQueststart& response);
  // A co-op battle continued alone, as the server still holds it (its continue turn as the last).
  static MultiFallbackStartData FromFallbackPlaying(const ResponseMultiquestFallbackplaying& response);
  // Never starts a battle: no waves.
  static InGameSingleStartData CreateInGameSingleStartDataForResourceList(int32_t questType, int32_t episodeId,
                                                                          std::vector<PartySlotInfo> partySlots);

  // The raid event's master row gives the raid id (the episode), the waves and the turn limit of
  // the rank; none when the event is not in the master data.
  static std::optional<InGameWorldRaidStartData> FromRaidStart(int32_t eventId, const ResponseRaidStart& response, bool isAdvSkip,
                                                               std::vector<PartySlotInfo> partySlots, int32_t partyNo);
  // The saved start setting of a raid fought again: the same rank, token and boss damage. None
  // when the event is gone or the saved party is no longer one of the player's parties.
  static std::optional<InGameWorldRaidStartData> FromWorldRaidSave(const WorldRaidSaveData& saved);
  // The start setting a raid start answer leaves to be saved.
  static WorldRaidSaveData MakeWorldRaidSaveData(const ResponseRaidStart& response, int32_t eventId, bool isAdvSkip,
                                                 int32_t partyNo);
};

}  // namespace Ludra
