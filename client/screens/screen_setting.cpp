/*
 * Holds the fixed table of screens with their parent lists and backgrounds, and answers lookups on
 * it. The table is built once, on first use: rows are appended to a vector, then a map is filled
 * with pointers into that vector for lookup by name. Some parent lists are shared objects reached
 * through SharedParentLists, and the rows keep references to those same objects. The repository
 * queries read the map and fall back to null, None, false or an empty list for a name or
 * background without an entry. The ratio helpers are independent of the table and compare a
 * display with the base size.
 */
#include "client/screens/screen_setting.h"

#include <algorithm>

#include "client/core/log/debug_log.h"
#include "client/screens/ludra_screen_presenter.h"

namespace Ludra {
namespace {
using S = ScreenName;
using B = BackgroundId;

// Wraps the list in a new shared object on each call, so two rows built from equal lists still own
// separate ones.
std::shared_ptr<ScreenNameList> List(ScreenNameList l) { return std::make_shared<ScreenNameList>(std::move(l)); }

// Owns the rows and an index into them. The index holds raw pointers to elements of this object's
// own vector, so a copied Table would still point into the source's rows; the single instance is
// handed out by reference for that reason.
struct Table {
  std::vector<std::pair<ScreenName, ScreenSetting>> rows;
  std::map<ScreenName, const ScreenSetting*> dictionary;
  // Nothing checks for a repeated name here. A second row for the same screen would stay in the
  // vector, while the index would keep the later one.
  void Row(ScreenName n, std::shared_ptr<ScreenNameList> parents, BackgroundId bg) {
    rows.emplace_back(n, ScreenSetting(std::move(parents), bg));
  }
  Table();
};

Table::Table() {
  Row(S::TitleScreen, List({S::None}), B::None);
  Row(S::MyPageScreen, List({S::None}), B::None);
  Row(S::PresentBoxScreen, List({S::MyPageScreen}), B::MyPageBlur);
  Row(S::QuestChapterSelectScreen, List({S::QuestStorySelectScreen}), B::QuestChapterSelect);
  Row(S::QuestStorySelectScreen, List({S::MyPageScreen}), B::None);
  Row(S::QuestEpisodeSelectScreen, List({S::QuestStorySelectScreen}), B::None);
  Row(S::QuestChapterScreen, List({S::QuestChapterSelectScreen}), B::None);
  Row(S::EquipTopScreen, List({S::MyPageScreen}), B::EquipTop);
  Row(S::EquipRebirthScreen, List({S::EquipTopScreen}), B::Common);
  Row(S::EquipReinforceScreen, List({S::EquipRebirthScreen}), B::Common);
  Row(S::EquipListScreen, List({S::EquipTopScreen}), B::Common);
  // Passing the shared list copies the pointer and not the names, so a change to the list through
  // SharedParentLists is also seen through this row.
  Row(S::EquipInfoScreen, SharedParentLists::EquipInfoScreen(), B::Common);
  Row(S::EquipSellScreen, List({S::EquipTopScreen}), B::Common);
  Row(S::TreasureHouseTopScreen, List({S::MyPageScreen}), B::TreasureHouse);
  Row(S::StoryRecollectionScreen, List({S::TreasureHouseTopScreen}), B::TreasureHouse);
  Row(S::StoryRecollectionSelectStoryScreen, List({S::StoryRecollectionScreen}), B::None);
  Row(S::BelongingsScreen, List({S::MyPageScreen}), B::Common);
  Row(S::AchievementScreen, List({S::TreasureHouseTopScreen}), B::TreasureHouse);
  Row(S::ClosenessCharacterListScreen, List({S::TreasureHouseTopScreen}), B::TreasureHouse);
  Row(S::ClosenessCharacterInformationScreen, List({S::ClosenessCharacterListScreen}), B::ExtraQuestTop);
  Row(S::CharacterTopScreen, List({S::MyPageScreen}), B::Common);
  Row(S::PartyFormationScreen, List({S::CharacterTopScreen}), B::Common);
  Row(S::CharacterSelectScreen, SharedParentLists::CharacterSelectScreen(), B::Common);
  Row(S::EquipSelectScreen, SharedParentLists::EquipSelectScreen(), B::Common);
  Row(S::PartySelectScreen, SharedParentLists::PartySelectScreen(), B::Common);
  Row(S::CharacterListScreen, List({S::CharacterTopScreen}), B::Common);
  Row(S::CharacterStrengthenListScreen, List({S::CharacterTopScreen}), B::Common);
  Row(S::CharacterStrengthenScreen, List({S::CharacterStrengthenListScreen}), B::Common);
  Row(S::CharacterSkillStrengthenListScreen, List({S::CharacterTopScreen}), B::Common);
  Row(S::CharacterSkillStrengthenScreen, List({S::CharacterSkillStrengthenListScreen}), B::Common);
  Row(S::CharacterInformationScreen, SharedParentLists::CharacterInformationScreen(), B::Common);
  Row(S::FriendScreen, List({S::MyPageScreen}), B::MyPageBlur);
  Row(S::ShopScreen, List({S::MyPageScreen}), B::None);
  Row(S::DailyShopScreen, List({S::MyPageScreen}), B::None);
  Row(S::RecycleMixerScreen, List({S::MyPageScreen}), B::None);
  Row(S::StoneShopScreen, List({S::MyPageScreen}), B::None);
  Row(S::RecommendedShopScreen, List({S::MyPageScreen}), B::None);
  Row(S::CommonShopScreen, List({S::MyPageScreen}), B::None);
  Row(S::AdventureScreen, List({S::None}), B::None);
  Row(S::GachaScreen, List({S::MyPageScreen}), B::Gacha);
  Row(S::GachaResultScreen, List({S::GachaScreen}), B::Gacha);
  Row(S::ExtraQuestTopScreen, List({S::MyPageScreen}), B::ExtraQuestTop);
  Row(S::GuerrillaQuestScreen, List({S::ExtraQuestTopScreen}), B::GuerrillaQuest);
  Row(S::DailyQuestScreen, List({S::ExtraQuestTopScreen}), B::DailyQuest);
  Row(S::TimeQuestScreen, List({S::ExtraQuestTopScreen}), B::TimeQuest);
  Row(S::InGameScreen, List({S::None}), B::None);
  Row(S::ConfigTopScreen, List({S::MyPageScreen}), B::Common);
  Row(S::MissionScreen, List({S::MyPageScreen}), B::Mission);
  Row(S::MultiLobbyScreen, List({S::MyPageScreen}), B::MultiLobby);
  // Several parents in a row without a shared list: this list belongs to the row alone and is
  // reached through the table.
  Row(S::MarathonEventTopScreen, List({S::ExtraQuestTopScreen, S::GachaScreen, S::MyPageScreen}), B::LimitedEvent);
  Row(S::MarathonEventStorySelectScreen, List({S::MarathonEventTopScreen}), B::None);
  Row(S::MarathonEventEpisodeSelectScreen, List({S::MarathonEventStorySelectScreen}), B::None);
  Row(S::CharacterQuestScreen, List({S::ExtraQuestTopScreen}), B::CharaQuestTop);
  Row(S::GachaPerformanceScreen, List({S::GachaScreen}), B::GachaResult);
  Row(S::CharacterStoryScreen, List({S::CharacterQuestScreen}), B::None);
  Row(S::CharacterEpisodeScreen, List({S::CharacterStoryScreen}), B::None);
  Row(S::MultiRoomScreen, List({S::PartySelectScreen}), B::MultiLobby);
  Row(S::MultiLoadingScreen, List({S::MultiLoadingScreen}), B::None);
  Row(S::TutorialScreen, List({S::None}), B::None);
  Row(S::ExchangeTopScreen, List({S::MyPageScreen}), B::Shop);
  Row(S::ExchangeItemListScreen, List({S::ExchangeTopScreen}), B::Shop);
  Row(S::ExtraQuestReleaseScreen, List({S::ExtraQuestTopScreen}), B::ExtraQuestTop);
  Row(S::ExtraQuestReleaseEpisodeScreen, List({S::ExtraQuestReleaseScreen}), B::DailyQuest);
  Row(S::AdventScreen, List({S::ExtraQuestTopScreen}), B::GuerrillaQuest);
  Row(S::DownloadScreen, List({S::None}), B::None);
  Row(S::MovieScreen, List({S::None}), B::None);
  Row(S::RaidEventTopScreen, List({S::MyPageScreen}), B::None);
  Row(S::InvestigationTop, List({S::MyPageScreen}), B::MyPageBlur);
  Row(S::GuildTopScreen, List({S::MyPageScreen}), B::Guild);
  Row(S::GuildRecruitListScreen, List({S::MyPageScreen}), B::Guild);
  Row(S::GuildMemberListScreen, List({S::GuildTopScreen}), B::Guild);
  Row(S::GuildMissionScreen, List({S::GuildTopScreen}), B::Guild);
  // Shrinking may move the rows to a new block, so it has to come before the loop below takes
  // their addresses. Appending a row after that loop could leave the index with dangling pointers.
  rows.shrink_to_fit();
  for (const auto& [name, setting] : rows) dictionary[name] = &setting;
}

// The local static is built on the first call, and C++ makes that initialization thread-safe. The
// shared lists are local statics too, so building the table does not depend on the initialization
// order of globals in different source files.
const Table& TheTable() {
  static const Table table;
  return table;
}

}  // namespace

// Defines one accessor with its own local static list. Returning the same shared pointer on each
// call is what lets a presenter class and a settings row hold one object; a new list per call
// would break that link.
#define LUDRA_SHARED_LIST(name, ...)                                                       \
  const std::shared_ptr<ScreenNameList>& SharedParentLists::name() {                       \
    static const std::shared_ptr<ScreenNameList> list = List(ScreenNameList{__VA_ARGS__}); \
    return list;                                                                           \
  }
LUDRA_SHARED_LIST(EquipInfoScreen, S::EquipListScreen, S::EquipSelectScreen, S::EquipRebirthScreen, S::EquipReinforceScreen,
                  S::EquipSellScreen, S::GachaResultScreen, S::PartyFormationScreen, S::PartySelectScreen)
LUDRA_SHARED_LIST(CharacterSelectScreen, S::PartyFormationScreen, S::PartySelectScreen)
LUDRA_SHARED_LIST(EquipSelectScreen, S::PartyFormationScreen, S::PartySelectScreen)
LUDRA_SHARED_LIST(PartySelectScreen, S::QuestEpisodeSelectScreen, S::MarathonEventEpisodeSelectScreen, S::GuerrillaQuestScreen,
                  S::TimeQuestScreen, S::DailyQuestScreen, S::CharacterEpisodeScreen, S::MultiLobbyScreen,
                  S::ExtraQuestReleaseEpisodeScreen, S::AdventScreen, S::RaidEventTopScreen)
LUDRA_SHARED_LIST(CharacterInformationScreen, S::CharacterListScreen, S::CharacterSelectScreen, S::CharacterStrengthenListScreen,
                  S::CharacterSkillStrengthenListScreen, S::ClosenessCharacterInformationScreen, S::GachaResultScreen,
                  S::PartyFormationScreen, S::PartySelectScreen)
#undef LUDRA_SHARED_LIST

const std::vector<std::pair<ScreenName, ScreenSetting>>& ScreenSettingConst::Rows() { return TheTable().rows; }
// The pointers in the map refer to elements of Rows() and stay valid as long as the static table
// does; callers must not delete them.
const std::map<ScreenName, const ScreenSetting*>& ScreenSettingConst::ScreenSettingDictionary() { return TheTable().dictionary; }
// Kept apart from the parent table, and the two do not coincide: AdventureScreen and
// TutorialScreen have None as their parent yet are absent here, while MultiLoadingScreen is listed
// although its row names a parent other than None.
const ScreenNameList& ScreenSettingConst::DeniedBackScreenList() {
  static const ScreenNameList list{S::TitleScreen,        S::MyPageScreen,   S::InGameScreen,
                                   S::MultiLoadingScreen, S::DownloadScreen, S::MovieScreen};
  return list;
}

// Has an entry for each BackgroundId value, including those that answer false. A new enum value
// needs one as well, or IsBackgroundPrefabLoad logs an error for it and answers false.
const std::map<BackgroundId, bool>& BackgroundConst::BgPrefabLoadDictionary() {
  static const std::map<BackgroundId, bool> table{{B::None, false},          {B::Common, true},
                                                  {B::TreasureHouse, true},  {B::Shop, true},
                                                  {B::MultiLobby, true},     {B::Gacha, true},
                                                  {B::Mission, true},        {B::GuerrillaQuest, false},
                                                  {B::ExtraQuestTop, false}, {B::QuestChapterSelect, false},
                                                  {B::DataRoading, false},   {B::GachaResult, false},
                                                  {B::CharaQuestTop, true},  {B::MyPageBlur, false},
                                                  {B::LimitBreak, false},    {B::LimitedEvent, true},
                                                  {B::MultiParty, true},     {B::DailyQuest, false},
                                                  {B::TimeQuest, false},     {B::EquipTop, true},
                                                  {B::Guild, false}};
  return table;
}

// Uses find and not the map's subscript, which would insert a null entry for an unknown name and
// does not compile on a const map.
const ScreenSetting* ScreenSettingRepository::GetScreenSetting(ScreenName screen) {
  const auto& d = ScreenSettingConst::ScreenSettingDictionary();
  auto it = d.find(screen);
  if (it != d.end()) return it->second;
  // The number is logged instead of the name, so a value outside the enum can still be identified.
  Zel::Common::DebugLog::LogError("ScreenSetting not found: " + std::to_string(static_cast<int32_t>(screen)));
  return nullptr;
}

// Returns the row's own list and not a copy, so an edit made through the result changes the table.
// Use ParentsOrEmpty for a private copy.
std::shared_ptr<ScreenNameList> ScreenSettingRepository::GetParentScreenNameList(ScreenName screen) {
  const ScreenSetting* s = GetScreenSetting(screen);
  return s ? s->ParentScreenNameList() : nullptr;
}

// None has two meanings here: MyPageScreen has a row whose background is None, while Test1 has no
// row at all. The logged error is the one thing that tells them apart.
BackgroundId ScreenSettingRepository::GetBackgroundId(ScreenName screen) {
  const ScreenSetting* s = GetScreenSetting(screen);
  return s ? s->BackgroundId() : B::None;
}

// An entry of false answers silently; a missing entry gives the same false but logs an error
// first.
bool ScreenSettingRepository::IsBackgroundPrefabLoad(BackgroundId id) {
  const auto& d = BackgroundConst::BgPrefabLoadDictionary();
  auto it = d.find(id);
  if (it != d.end()) return it->second;
  Zel::Common::DebugLog::LogError("Background not found: " + std::to_string(static_cast<int32_t>(id)));
  return false;
}

// Checks the refusal list alone, so None and screens without a row answer true. A true result does
// not promise that there is a parent to go back to.
bool ScreenSettingRepository::IsHeaderBack(ScreenName screen) {
  const auto& denied = ScreenSettingConst::DeniedBackScreenList();
  return std::find(denied.begin(), denied.end(), screen) == denied.end();
}

float ScreenSettingRepository::GetTargetWidthRatio(int screenWidth, int screenHeight) {
  // Guards the division below; a height of zero or less gives the neutral ratio 1. The maximum at
  // the end keeps the result from falling under 1.
  if (screenHeight <= 0) return 1.0f;
  const float base = ScreenSettingConst::BaseWidth / ScreenSettingConst::BaseHeight;
  return std::max(static_cast<float>(screenWidth / screenHeight) / base, 1.0f);
}

// Gives the scale that shrinks content on displays taller in proportion than the base. The base
// ratio is 750 / 1334 = 0.5622; a 2048 x 1536 display has 0.75, so the result is 0.5622 / 0.75 =
// 0.7496. A display of the base shape or wider gives 1, so the result does not exceed 1.
float ScreenSettingRepository::GetAdjustmentScreenRatio(int screenWidth, int screenHeight) {
  if (screenWidth <= 0) return 1.0f;
  float r = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
  return ScreenSettingConst::BaseAspectRatio < r ? ScreenSettingConst::BaseAspectRatio / r : 1.0f;
}

// Asks the presenter and not the table, so the answer follows whatever the presenter reports. It
// is defined here because the header only forward-declares the presenter class.
BackgroundId ScreenSettingRepository::GetBackgroundIdSafe(const LudraScreenPresenter* presenter) {
  return presenter ? presenter->GetBackgroundId() : BackgroundId::None;
}

// Looks in the map directly instead of calling GetScreenSetting, so a screen without a row yields
// an empty list and no logged error. The null check covers a row that was built with a null list.
// The result is a copy that the caller may change freely.
ScreenNameList ScreenSettingRepository::ParentsOrEmpty(ScreenName screen) {
  const auto& d = ScreenSettingConst::ScreenSettingDictionary();
  auto it = d.find(screen);
  if (it == d.end() || !it->second->ParentScreenNameList()) return {};
  return *it->second->ParentScreenNameList();
}

}  // namespace Ludra
