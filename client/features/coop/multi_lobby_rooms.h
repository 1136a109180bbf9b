#pragma once
// The lobby's list of rooms: the quest information of each listed room (title, recommended
// level, the marathon's event) and the cells built from one room list answer, in the order and
// with the per-type caps the lobby shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/net/messages/multi.records.h"

namespace Ludra {

class MultiRoomInfoModel {
 public:
  explicit MultiRoomInfoModel(const MultiRoominfo& room);
  // A room of the typed list: its own quest type decides the look-up.
  explicit MultiRoomInfoModel(const MultiRoominfoex& entry);

  MultiRoominfo RoomInfo;
  std::optional<MultiRoominfoex> RoomInfoEx;
  std::string EpisodeTitle;
  int32_t RecommendLv = 0;  // 0: the quest was not found
  std::optional<int32_t> EventId;

 private:
  // The story name immediately followed by the episode name, looked up by the room's episode.
  void SetQuestInfo(const MultiRoominfo& room, int32_t questType);
};

// One listed room.
struct MultiLobbyScrollViewCellData {
  MultiRoominfo MultiRoomInfo;
  std::string QuestName;
  int32_t RecommendLevel = 0;
  bool IsFriend = false;
  std::optional<int32_t> EventId;
  std::string PlayerName() const { return MultiRoomInfo.OwnerPlayerName.value_or(""); }
};

struct MultiLobbyRooms {
  // Supporters' rooms first (as friends), then at most 3 marathon, 3 guerrilla, 2 time and
  // 2 daily rooms of the typed list (a skipped room counts), then the others. A room is skipped
  // unless it has 1 to 3 players, and when the filter leaves its recommended level out.
  static std::vector<MultiLobbyScrollViewCellData> CreateRoom(const ResponseMultiRoomlist& response);
  // Offers one room to `rooms`: appended as a cell (a friend's when `isFriend`) unless it has no
  // player or no free seat, or the active level filter leaves it out.
  static void AddRoomListAndRemoveList(std::vector<MultiLobbyScrollViewCellData>& rooms, const MultiRoomInfoModel& model,
                                       bool isFriend);
};

}  // namespace Ludra
