#pragma once
// The party select screen's sortie rules: what the decision button does for the mode and player
// type, its label, the background of each mode, the room settings sent with a new room (and
// dropped when the screen is left for an unrelated screen), the quest start request of a party,
// and the key-release limit and quest time over that stop a sortie before any request.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/data/user/quest_stage_storage.h"
#include "client/net/messages/quest.records.h"
#include "client/screens/screen_name.h"

namespace Ludra {

enum class PartySelectSortieAction : int32_t {
  SaveEdit = 0,     // while editing: the edit is saved, nothing starts
  QuestStart = 1,   // solo (or an event quest, a world raid)
  GuestReturn = 2,  // a co-op guest goes back to the lobby with the party chosen
  MakeRoom = 3,     // a co-op host creates a room
};

// The comment numbers and password a new room is created with.
struct PartySelectRoomSettings {
  int32_t RoomComment1SetNo = 0;
  int32_t RoomComment2SetNo = 0;
  int32_t UsePassword = 0;
  std::string Password;
};

struct PartySelectSortie {
  static constexpr int32_t SoloBackgroundId = 1;
  static constexpr int32_t MultiBackgroundId = 16;
  // The layer (and culling mask) of the other mode's background.
  static constexpr int32_t OtherModeBackgroundLayer = 22;
  static constexpr float LeaderVoiceDelaySeconds = 0.1f;

  static PartySelectSortieAction Decide(bool isEditing, const MultiPlayModeData& data);
  static const char* DecisionLabelKey(bool isMulti, bool isEditing);
  static int32_t BackgroundId(bool isMulti) { return isMulti ? MultiBackgroundId : SoloBackgroundId; }
  // Two comment numbers: the smaller, then the larger; one: it, then 0; none: 0 and 0. The
  // password is sent only when one is set.
  static PartySelectRoomSettings RoomSettings(const std::vector<int32_t>& commentNoList, const std::string& password);
  // The storage's room settings.
  static PartySelectRoomSettings RoomSettings();
  // Leaving for a screen that does not belong to the party screens drops the room settings.
  static void ClearRoomSettingsUnlessPartyRelated(ScreenName destination);
  // The storage's quest with the slots of the player's party `partyNo`; none without that party.
  static std::optional<RequestQuestStart> CreateQuestStartRequest(int32_t partyNo);
  // A key-release quest whose saved limit time is reached: the limit time becomes 0 (saved) and
  // true is answered (the caller opens the popup that leads to the release top).
  static bool TakeKeyReleaseLimitOver();
  // Any quest whose saved limit time the quest area reports over (it shows why): the limit time
  // becomes 0 (saved) and true is answered; no request may follow.
  static bool TakeQuestTimeOver();
  // Stores the party number as the selected party, saved.
  static void SaveSelectingPartyNo(int32_t partyNo);
  // A solo marathon quest keeps the event of the marathon storage as the quest's event (saved),
  // which the quest's end reads to lead back to that event. Other quest types change nothing.
  static void SaveMarathonQuestEvent(QuestType questType);
  // The room settings chosen in the popup go to the storage.
  static void StoreRoomSettings(const std::vector<int32_t>& commentNoList, const std::string& password);
};

}  // namespace Ludra
