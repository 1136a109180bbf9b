#pragma once
// Where the player goes once a battle has ended: back to the screen the quest was chosen from,
// the home screen after a resumed battle, the co-op lobby for a guest.
#include <cstdint>
#include <optional>
#include <vector>

namespace Ludra {

// The screens a battle leaves to, by the screen system's `ScreenName` values (the screen move
// casts). Kept apart because the transport declares a `ScreenName` of its own for its moves,
// and the battle sees both.
enum class InGameExitScreen : int32_t {
  MyPageScreen = 3,
  QuestChapterSelectScreen = 4,
  QuestStorySelectScreen = 5,
  QuestEpisodeSelectScreen = 6,
  AdventureScreen = 32,
  ExtraQuestTopScreen = 42,
  GuerrillaQuestScreen = 43,
  DailyQuestScreen = 44,
  TimeQuestScreen = 45,
  MultiLobbyScreen = 46,
  MarathonEventTopScreen = 47,
  MarathonEventStorySelectScreen = 48,
  MarathonEventEpisodeSelectScreen = 49,
  CharacterStoryScreen = 54,
  CharacterEpisodeScreen = 55,
  TutorialScreen = 58,
  ExtraQuestReleaseEpisodeScreen = 62,
  AdventScreen = 63,
  RaidEventTopScreen = 66,
};

// The marathon event screens' shared parameters, a screen-level storage kept for the whole run:
// the event they show. A marathon quest's end and a marathon co-op fallback offered by the
// server set it.
struct MarathonEventStorageModel {
  int32_t EventId = 0;
  // The event top was entered from a banner (its back move differs).
  bool IsChangeScreenFromBanner = false;
  static MarathonEventStorageModel& Instance();
};

// What the master says about a cleared main episode, as far as its first clear's move reads it.
struct InGameMainClearRoute {
  struct Chapter {
    int32_t ChapterId = 0;
    int32_t ChapterNo = 0;
    int64_t StartDate = 0;  // unix seconds; a text that does not parse counts as 0
  };
  int32_t EpisodeNo = 0;
  int32_t LastEpisodeNo = 0;  // the largest EpisodeNo of the story's episodes of the same difficulty
  int32_t StoryNo = 0;
  int32_t LastStoryNo = 0;  // the largest StoryNo of the chapter's stories
  int32_t ChapterId = 0;
  int32_t ChapterNo = 0;
  int64_t ChapterStartDate = 0;
  std::vector<Chapter> PartChapters;  // every chapter of the chapter's part

  // From the master tables; an unknown episode gives a route whose first clear moves as a repeat.
  static InGameMainClearRoute Read(int32_t mainEpisodeId);
};

// One move after a battle with what the caller writes to the device save before it.
struct InGameNextScreenMove {
  InGameExitScreen Screen = InGameExitScreen::MyPageScreen;
  bool ClearLimitTime = false;                   // the quest select's passed time limit becomes 0
  std::optional<int32_t> SaveChapterId;          // stored as the quest select's chapter
  std::optional<int32_t> AutoMoveFromChapterId;  // the chapter select moves on by itself from here
  bool ClearSavedMarathonEvent = false;          // the saved event model is cleared
  int32_t SelectingStoryId = 0;                  // the story the episode or story select shows
  int32_t MarathonEventId = 0;                   // a marathon quest's event, stored for the event screens
  int32_t MarathonEpisodeId = 0;                 // the episode the marathon episode select finds its story by
  bool IsMulti = false;                          // the marathon story list is the co-op one
};

struct InGameNextScreenInput {
  bool IsReturned = false;  // resumed from saved data
  bool IsMultiMode = false;
  bool IsHost = true;
  int32_t QuestType = 0;
  bool IsFirstClear = false;
  // The quest-select save's time limit (unix seconds, 0 for none) and the server's time now.
  int64_t LimitTime = 0;
  int64_t ServerTime = 0;
  // A marathon event model is kept in the device save.
  bool HasSavedMarathonEvent = false;
  // ... but it is another event than the episode's, or its term is over.
  bool SavedMarathonEventOutOfTerm = false;
  // The cleared event episode is its story's last and the event has a story after it.
  bool MarathonLastEpisodeWithNextStory = false;
  // The marathon episode's limited event; unset: read from the master once one is in place.
  std::optional<int32_t> MarathonEventId;
  int32_t StoryId = 0;
  int32_t EpisodeId = 0;
  // First clears: the main episode's place in its part, and whether a character episode is its
  // story's last.
  std::optional<InGameMainClearRoute> MainRoute;
  bool IsLastCharacterEpisode = false;
};

class InGameNextScreen {
 public:
  // The whole move (first matching rule wins), with its device save writes.
  static InGameNextScreenMove Decide(const InGameNextScreenInput& in);
  // A marathon quest also stores its event in `MarathonEventStorageModel` (the one write that is
  // not left to the caller).
  static InGameNextScreenMove DecideAdjustToQuestType(const InGameNextScreenInput& in);
  // A main quest: the episode select of the story, or after the first clear of a story's last
  // episode the story select or the chapter select that moves on to the next started chapter.
  static InGameNextScreenMove TransitionMainQuest(int32_t storyId, const InGameMainClearRoute& route, bool isFirstClear,
                                                  int64_t now);
  // A character quest: the character's story screen after the first clear of its story's last
  // episode, the story's episode screen otherwise.
  static InGameNextScreenMove TransitionCharacterQuest(int32_t storyId, bool isLastEpisode, bool isFirstClear);
  // A marathon quest (stores its event in `MarathonEventStorageModel`): the event's top without a
  // saved event model, the top with the saved model cleared when it is another event or out of
  // term, the story select after the first clear of a story's last episode that leads to a next
  // story, the episode select otherwise.
  static InGameNextScreenMove TransitionMarathonQuest(const InGameNextScreenInput& in);
  static InGameNextScreenMove TransitionMarathonEventEpisodeSelectScreen(int32_t eventId, int32_t episodeId, bool isMulti);
  static InGameNextScreenMove TransitionMarathonEventStorySelectScreen(int32_t eventId);
  static InGameNextScreenMove TransitionMarathonEventTop();
  // The top after the saved event model is cleared.
  static InGameNextScreenMove TransitionMarathonQuestToMarathonEventTop();
  // A marathon clear's inputs: the episode's event (master), whether its story's last episode
  // leads to a next story, and the quest event the device save keeps, which counts as out of term
  // when it names another event or the server time `in.ServerTime` lies outside the event's
  // period (a bound below 1 is open). Other quest types are left as they are.
  static void ReadMarathonClear(InGameNextScreenInput& in, int32_t savedEventId);
  // Whether a character episode is the last of its story (master tables).
  static bool IsLastCharacterEpisodeOf(int32_t characterEpisodeId);
  static InGameExitScreen MoveScreenOnInGameClearEnd(const InGameNextScreenInput& in);
  // The per-quest-type choice. A quest type without a rule (`Unit` 41, any other) leads home
  // rather than leaving the player on the finished battle screen.
  static InGameExitScreen MoveScreenAdjustToQuestType(const InGameNextScreenInput& in);
  // Whether the time-limited quest's limit has passed (the limit is then cleared by the caller).
  static bool IsLimitTimeOver(const InGameNextScreenInput& in);
};

}  // namespace Ludra
