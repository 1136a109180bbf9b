/*
 * Builds the header settings of the screens, hands them out by screen name, and puts the header's
 * reactive state back to its start. The first lookup fills one table that lasts as long as the
 * process; localised titles are fixed as it fills, so the text table must be loaded before then.
 * Lookups return shared pointers into that table, while the reset works on one model's values and
 * leaves the table alone.
 */
#include "client/screens/header_setting.h"

#include "client/core/log/debug_log.h"
#include "client/core/log/localization.h"

namespace Ludra {

std::shared_ptr<HeaderSetting> HeaderSetting::CreateNoneHeaderSetting() { return std::make_shared<HeaderSetting>(); }

std::shared_ptr<HeaderSetting> HeaderSetting::CreateMyPageHeaderSetting() {
  auto s = std::make_shared<HeaderSetting>();
  s->SetHeaderType(HeaderTypeEnum::MyPage);
  return s;
}

// Takes the title as given, even an empty one: the setting then holds an empty string, which
// differs from the nullopt that the None and home factories leave.
std::shared_ptr<HeaderSetting> HeaderSetting::CreateTitleAndBackButtonHeaderSetting(std::string titleText) {
  auto s = std::make_shared<HeaderSetting>();
  s->SetHeaderType(HeaderTypeEnum::TitleAndBackButton);
  s->SetHeaderTitle(std::move(titleText));
  return s;
}

std::shared_ptr<HeaderSetting> HeaderSetting::CreateRaidHeaderSetting(std::string titleText) {
  auto s = std::make_shared<HeaderSetting>();
  s->SetHeaderType(HeaderTypeEnum::Raid);
  s->SetHeaderTitle(std::move(titleText));
  return s;
}

// For `FriendScreen` the key is `HeaderTitle_FriendScreen`. It is made from the screen's text
// name, so a renamed screen needs its localisation entry renamed too.
std::string HeaderSettingConst::TitleKey(ScreenName screen) { return "HeaderTitle_" + std::string(ScreenNameText(screen)); }

const std::map<ScreenName, std::shared_ptr<HeaderSetting>>& HeaderSettingConst::HeaderSettingDictionary() {
  // A static local runs the lambda once, on the first call, even with several threads calling. The
  // map is const but the settings it points to are not: a setter called on one changes what later
  // lookups of that screen get.
  static const std::map<ScreenName, std::shared_ptr<HeaderSetting>> table = [] {
    using S = ScreenName;
    std::map<ScreenName, std::shared_ptr<HeaderSetting>> t;
    // One object per screen, not one shared by all eight, so changing one screen's setting leaves
    // the others as they are.
    for (S s : {S::TitleScreen, S::InGameScreen, S::AdventureScreen, S::GachaPerformanceScreen, S::MultiLoadingScreen,
                S::TutorialScreen, S::DownloadScreen, S::MovieScreen})
      t[s] = HeaderSetting::CreateNoneHeaderSetting();
    t[S::MyPageScreen] = HeaderSetting::CreateMyPageHeaderSetting();
    // This entry and the next two hold a title that is present but empty, and look up no key.
    t[S::RaidEventTopScreen] = HeaderSetting::CreateRaidHeaderSetting("");
    t[S::ExtraQuestTopScreen] = HeaderSetting::CreateTitleAndBackButtonHeaderSetting("");
    t[S::DailyQuestScreen] = HeaderSetting::CreateTitleAndBackButtonHeaderSetting("");
    for (S s : {S::CharacterTopScreen,
                S::CharacterListScreen,
                S::CharacterSelectScreen,
                S::CharacterStrengthenListScreen,
                S::CharacterStrengthenScreen,
                S::EquipSelectScreen,
                S::CharacterSkillStrengthenListScreen,
                S::CharacterSkillStrengthenScreen,
                S::CharacterInformationScreen,
                S::PartyFormationScreen,
                S::PartySelectScreen,
                S::EquipTopScreen,
                S::EquipRebirthScreen,
                S::EquipReinforceScreen,
                S::EquipListScreen,
                S::EquipInfoScreen,
                S::EquipSellScreen,
                S::TreasureHouseTopScreen,
                S::StoryRecollectionScreen,
                S::StoryRecollectionSelectStoryScreen,
                S::BelongingsScreen,
                S::AchievementScreen,
                S::ClosenessCharacterListScreen,
                S::ClosenessCharacterInformationScreen,
                S::PresentBoxScreen,
                S::QuestChapterSelectScreen,
                S::QuestStorySelectScreen,
                S::QuestEpisodeSelectScreen,
                S::QuestChapterScreen,
                S::FriendScreen,
                S::ShopScreen,
                S::DailyShopScreen,
                S::RecycleMixerScreen,
                S::RecommendedShopScreen,
                S::StoneShopScreen,
                S::CommonShopScreen,
                S::GachaScreen,
                S::GachaResultScreen,
                S::GuerrillaQuestScreen,
                S::TimeQuestScreen,
                S::ConfigTopScreen,
                S::MissionScreen,
                S::MultiLobbyScreen,
                S::MarathonEventTopScreen,
                S::MarathonEventStorySelectScreen,
                S::MarathonEventEpisodeSelectScreen,
                S::CharacterQuestScreen,
                S::CharacterStoryScreen,
                S::CharacterEpisodeScreen,
                S::MultiRoomScreen,
                S::ExchangeTopScreen,
                S::ExchangeItemListScreen,
                S::ExtraQuestReleaseScreen,
                S::ExtraQuestReleaseEpisodeScreen,
                S::AdventScreen,
                S::InvestigationTop,
                S::GuildTopScreen,
                S::GuildRecruitListScreen,
                S::GuildMemberListScreen,
                S::GuildMissionScreen})
      t[s] = HeaderSetting::CreateTitleAndBackButtonHeaderSetting(Localization::Get(TitleKey(s)));
    return t;
  }();
  return table;
}

std::shared_ptr<HeaderSetting> HeaderSettingConst::GetHeaderSetting(ScreenName screen) {
  const auto& t = HeaderSettingDictionary();
  auto it = t.find(screen);
  if (it != t.end()) return it->second;
  // The caller still gets a setting and needs no null check. It is not added to the table, so each
  // further lookup of that screen logs again.
  Zel::Common::DebugLog::LogError(std::string(ScreenNameText(screen)) + kMissingEntryError);
  return HeaderSetting::CreateNoneHeaderSetting();
}

void HeaderModel::ClearData(std::optional<HeaderVipRecord> vipInfo, std::optional<HeaderVipRecord> vipTrialInfo) {
  HeaderBtnEnabled = true;
  // Set on the property itself, since `SetHeaderType` would keep the old type as the previous one.
  // Subscribers run inside this call, while `PrevHeaderType` and the numbers below still have
  // their old values.
  _headerType.SetValue(Type::None);
  PrevHeaderType = Type::None;
  // Goes round the setters because `SetAchievementId` ignores ids of 0 or below and would keep the
  // old id instead of taking -1.
  for (auto* p : {&_currentStamina, &_maxStamina, &_staminaUpRemainTime, &_money, &_stone, &_level, &_achievementId, &_exp})
    p->SetValue(-1);
  _playerName.SetValue(std::string());
  _vipInfo.SetValue(vipInfo);
  _vipTrialInfo.SetValue(vipTrialInfo);
}

}  // namespace Ludra
