/*
 * Holds the one list of screens from which both the enumeration and its name texts are generated,
 * so a name and its value cannot drift apart. The list macro takes another macro and applies it to
 * every row: here that yields the enumerators, in the source file the rows of the name table. The
 * two functions then convert between value and text through that table.
 */
#pragma once
// The names of the client's screens. A screen's template asset is registered under its member
// name ("MyPageScreen"), so the name text is also the key its presenter is loaded by.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Ludra {

// Calls X(name, value) once for each screen. The rows must stay in the order of their values, from
// 0 and without gaps or repeats, because ScreenNameText uses the value as the row's index; the
// source file checks this while compiling. A new screen so goes at the end with the next value,
// 81, and a row put in the middle means renumbering all that follow. Renaming a row also changes
// the key its template is loaded by, so the template's name has to change with it.
#define LUDRA_SCREEN_NAMES(X)                \
  X(None, 0)                                 \
  X(InGameScreen, 1)                         \
  X(TitleScreen, 2)                          \
  X(MyPageScreen, 3)                         \
  X(QuestChapterSelectScreen, 4)             \
  X(QuestStorySelectScreen, 5)               \
  X(QuestEpisodeSelectScreen, 6)             \
  X(EquipTopScreen, 7)                       \
  X(CharacterTopScreen, 8)                   \
  X(CharacterInformationScreen, 9)           \
  X(CharacterStrengthenListScreen, 10)       \
  X(CharacterStrengthenScreen, 11)           \
  X(CharacterSkillStrengthenListScreen, 12)  \
  X(CharacterSkillStrengthenScreen, 13)      \
  X(EquipRebirthScreen, 14)                  \
  X(EquipReinforceScreen, 15)                \
  X(EquipListScreen, 16)                     \
  X(EquipInfoScreen, 17)                     \
  X(EquipSellScreen, 18)                     \
  X(CharacterListScreen, 19)                 \
  X(PartyFormationScreen, 20)                \
  X(PartySelectScreen, 21)                   \
  X(CharacterSelectScreen, 22)               \
  X(EquipSelectScreen, 23)                   \
  X(PresentBoxScreen, 24)                    \
  X(FriendScreen, 25)                        \
  X(ShopScreen, 26)                          \
  X(DailyShopScreen, 27)                     \
  X(RecycleMixerScreen, 28)                  \
  X(RecommendedShopScreen, 29)               \
  X(CommonShopScreen, 30)                    \
  X(StoneShopScreen, 31)                     \
  X(AdventureScreen, 32)                     \
  X(TreasureHouseTopScreen, 33)              \
  X(BelongingsScreen, 34)                    \
  X(StoryRecollectionScreen, 35)             \
  X(StoryRecollectionSelectStoryScreen, 36)  \
  X(GachaScreen, 37)                         \
  X(GachaResultScreen, 38)                   \
  X(ConfigTopScreen, 39)                     \
  X(AchievementScreen, 40)                   \
  X(MissionScreen, 41)                       \
  X(ExtraQuestTopScreen, 42)                 \
  X(GuerrillaQuestScreen, 43)                \
  X(DailyQuestScreen, 44)                    \
  X(TimeQuestScreen, 45)                     \
  X(MultiLobbyScreen, 46)                    \
  X(MarathonEventTopScreen, 47)              \
  X(MarathonEventStorySelectScreen, 48)      \
  X(MarathonEventEpisodeSelectScreen, 49)    \
  X(ClosenessCharacterListScreen, 50)        \
  X(ClosenessCharacterInformationScreen, 51) \
  X(CharacterQuestScreen, 52)                \
  X(GachaPerformanceScreen, 53)              \
  X(CharacterStoryScreen, 54)                \
  X(CharacterEpisodeScreen, 55)              \
  X(MultiRoomScreen, 56)                     \
  X(MultiLoadingScreen, 57)                  \
  X(TutorialScreen, 58)                      \
  X(ExchangeTopScreen, 59)                   \
  X(ExchangeItemListScreen, 60)              \
  X(ExtraQuestReleaseScreen, 61)             \
  X(ExtraQuestReleaseEpisodeScreen, 62)      \
  X(AdventScreen, 63)                        \
  X(DownloadScreen, 64)                      \
  X(MovieScreen, 65)                         \
  X(RaidEventTopScreen, 66)                  \
  X(RaidEventExchangeScreen, 67)             \
  X(QuestChapterScreen, 68)                  \
  X(InvestigationTop, 69)                    \
  X(GuildTopScreen, 70)                      \
  X(GuildMemberListScreen, 71)               \
  X(GuildRecruitListScreen, 72)              \
  X(GuildMissionScreen, 73)                  \
  X(Test1, 74)                               \
  X(Test2, 75)                               \
  X(Test3, 76)                               \
  X(TestScreen1, 77)                         \
  X(TestScreen2, 78)                         \
  X(TestScreen3, 79)                         \
  X(CharacterTopScreenTest, 80)

// Each row becomes one enumerator: X(GachaScreen, 37) gives "GachaScreen = 37,". The fixed int32_t
// type lets a variable hold numbers that belong to no screen, which is why ScreenNameText checks
// the range first.
enum class ScreenName : int32_t {
#define LUDRA_SCREEN_NAME_MEMBER(name, value) name = value,
  LUDRA_SCREEN_NAMES(LUDRA_SCREEN_NAME_MEMBER)
#undef LUDRA_SCREEN_NAME_MEMBER
};

// One more than the last value, 80, since the values begin at 0. It is written by hand and must
// grow with the list: if it does not match the number of rows, the source file fails to compile.
inline constexpr int kScreenNameCount = 81;

// The member name of `name` ("MyPageScreen"); empty for a value outside the enumeration.
std::string_view ScreenNameText(ScreenName name);
// The value whose member name is `text` (exact, case-sensitive).
std::optional<ScreenName> ParseScreenName(std::string_view text);

}  // namespace Ludra
