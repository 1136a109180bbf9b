/*
 * Turns one room list answer into the cells of the lobby. CreateRoom wraps each room it offers in
 * a MultiRoomInfoModel, whose constructor looks up title, level and event in the master data, and
 * passes it to AddRoomListAndRemoveList, which appends a cell or drops the room. The look-up has
 * to come first, because the level filter judges the finished model.
 */
#include "client/features/coop/multi_lobby_rooms.h"

#include <utility>

#include "client/core/log/debug_log.h"
#include "client/data/master/tables/event_master.h"
#include "client/data/master/tables/key_story_master.h"
#include "client/data/master/tables/story_master.h"
#include "client/data/user/quest_stage_storage.h"
#include "client/features/coop/multi_filter.h"

namespace Ludra {

MultiRoomInfoModel::MultiRoomInfoModel(const MultiRoominfo& room) : RoomInfo(room) { SetQuestInfo(room, room.QuestType); }

// An entry that carries no room gets a default-constructed one, so RoomInfo can be read without a
// check.
MultiRoomInfoModel::MultiRoomInfoModel(const MultiRoominfoex& entry)
    : RoomInfo(entry.RoomInfo.value_or(MultiRoominfo{})), RoomInfoEx(entry) {
  SetQuestInfo(RoomInfo, entry.QuestType);
}

// Each case writes its results only once its look-ups have succeeded; an early return leaves the
// title empty, the level 0 and the event unset.
void MultiRoomInfoModel::SetQuestInfo(const MultiRoominfo& room, int32_t questType) {
  const int32_t episodeId = room.EpisodeId;
  switch (static_cast<QuestType>(questType)) {
    case QuestType::Daily:
    case QuestType::Time:
    case QuestType::Guerrilla: {
      MasterRotationEventEpisodeModel episode(episodeId);
      if (!episode.MasterData()) return;
      RotationEventStoryMasterModel story(episode.RotationEventStoryId());
      EpisodeTitle = story.Name() + episode.Name();
      RecommendLv = episode.RecommendedLevel();
      return;
    }
    case QuestType::KeyRelease: {
      MasterKeyEpisodeModel episode(episodeId);
      // The story is fetched before the episode is checked; the test below gives up if either is
      // absent.
      auto story = KeyStoryMasterRepository::GetKeyStory(episode.KeyStoryId());
      if (!episode.MasterData() || !story) return;
      EpisodeTitle = story->name + episode.Name();
      RecommendLv = episode.RecommendedLevel();
      return;
    }
    case QuestType::Marathon: {
      MasterLimitedEventEpisodeModel episode(episodeId);
      if (!episode.MasterData()) return;
      MasterLimitedEventStoryModel story(episode.LimitedEventStoryId());
      EpisodeTitle = story.Name() + episode.Name();
      RecommendLv = episode.RecommendedLevel();
      // Only a marathon sets the event, which the lobby screen stores when the room is joined.
      EventId = story.LimitedEventId();
      return;
    }
    case QuestType::Main: {
      MasterMainEpisodeModel episode(episodeId);
      auto story = MainStoryMasterRepository::GetMainStory(episode.StoryId());
      if (!story || !episode.MasterData()) return;
      EpisodeTitle = story->name + episode.Title();
      RecommendLv = episode.RecommendedLevel();
      return;
    }
    default:
      Zel::Common::DebugLog::LogError("co-op lobby: a room of quest type " + std::to_string(questType) +
                                      " has no quest information");
      return;
  }
}

void MultiLobbyRooms::AddRoomListAndRemoveList(std::vector<MultiLobbyScrollViewCellData>& rooms, const MultiRoomInfoModel& model,
                                               bool isFriend) {
  // A missing player list counts as zero players, so such a room is dropped like an empty one.
  const size_t players = model.RoomInfo.PlayerList ? model.RoomInfo.PlayerList->size() : 0;
  if (players < 1 || players > 3) return;
  // True means that the room is to be left out.
  if (MultiFilterUtility::CheckMultiRoomFilter(model)) return;
  MultiLobbyScrollViewCellData cell;
  cell.MultiRoomInfo = model.RoomInfo;
  cell.QuestName = model.EpisodeTitle;
  cell.RecommendLevel = model.RecommendLv;
  cell.IsFriend = isFriend;
  cell.EventId = model.EventId;
  rooms.push_back(std::move(cell));
}

std::vector<MultiLobbyScrollViewCellData> MultiLobbyRooms::CreateRoom(const ResponseMultiRoomlist& response) {
  std::vector<MultiLobbyScrollViewCellData> rooms;
  auto offer = [&rooms](const MultiRoomInfoModel& model, bool isFriend) { AddRoomListAndRemoveList(rooms, model, isFriend); };
  const std::vector<MultiRoominfo> none;
  const std::vector<MultiRoominfoex> noTyped;
  for (const auto& room : response.SupportersRoomList.value_or(none)) offer(MultiRoomInfoModel(room), true);
  // The order of the pairs is the order of display, and within a kind the answer's order stays:
  // d1, m1, d2 come out as m1, d1, d2. Kinds not named here are passed over.
  for (auto [type, cap] : {std::pair{QuestType::Marathon, 3}, std::pair{QuestType::Guerrilla, 3}, std::pair{QuestType::Time, 2},
                           std::pair{QuestType::Daily, 2}}) {
    int offered = 0;
    for (const auto& entry : response.TypesRoomList.value_or(noTyped)) {
      if (offered >= cap) break;
      if (entry.QuestType != static_cast<int32_t>(type)) continue;
      ++offered;  // counts whether or not the room is shown
      offer(MultiRoomInfoModel(entry), false);
    }
  }
  for (const auto& room : response.OthersRoomList.value_or(none)) offer(MultiRoomInfoModel(room), false);
  return rooms;
}

}  // namespace Ludra
