/*
 * Pins the settings table, the queries on it and the camera size rule to literal expected values.
 * The table tests check the row count, the screens without a row and a selection of notable rows,
 * so adding or removing a screen means updating the numbers here. The last test covers the UI
 * camera and takes its sizes from the same 1334 x 750 base shape.
 */
#include <gtest/gtest.h>

#include <set>

#include "client/screens/screen_setting.h"
#include "engine/test_world.h"

using namespace Ludra;
using S = ScreenName;

namespace {

TEST(ScreenSettingTable, HoldsSeventyTwoRowsAndNoneForTheScreensWithoutOne) {
  engine::TestWorld world;
  const auto& rows = ScreenSettingConst::Rows();
  // An ASSERT, because front() and back() below are undefined on an empty vector.
  ASSERT_EQ(rows.size(), 72u);
  EXPECT_EQ(rows.front().first, S::TitleScreen);
  EXPECT_EQ(rows.back().first, S::GuildMissionScreen);
  // The map having as many entries as the vector proves that no screen name is used by two rows.
  EXPECT_EQ(ScreenSettingConst::ScreenSettingDictionary().size(), 72u);
  for (S missing : {S::None, S::RaidEventExchangeScreen, S::Test1, S::Test2, S::Test3, S::TestScreen1, S::TestScreen2,
                    S::TestScreen3, S::CharacterTopScreenTest}) {
    SCOPED_TRACE(static_cast<int>(missing));
    // Clearing in each round makes the log check count for this screen; otherwise the first
    // screen's error would satisfy the later rounds.
    world.ClearLogs();
    EXPECT_EQ(ScreenSettingRepository::GetParentScreenNameList(missing), nullptr);
    EXPECT_EQ(ScreenSettingRepository::GetBackgroundId(missing), BackgroundId::None);
    EXPECT_TRUE(world.LogContains("ScreenSetting not found"));
    EXPECT_TRUE(ScreenSettingRepository::ParentsOrEmpty(missing).empty());
  }
}

// Compares complete parent lists, so the order of the parents matters as well as their presence.
TEST(ScreenSettingTable, ParentsAndBackgroundsOfTheNotableRows) {
  struct Case {
    S screen;
    std::vector<S> parents;
    BackgroundId bg;
  };
  const Case cases[] = {
      {S::MultiLoadingScreen, {S::MultiLoadingScreen}, BackgroundId::None},
      {S::AdventureScreen, {S::None}, BackgroundId::None},
      {S::MarathonEventTopScreen, {S::ExtraQuestTopScreen, S::GachaScreen, S::MyPageScreen}, BackgroundId::LimitedEvent},
      {S::ClosenessCharacterInformationScreen, {S::ClosenessCharacterListScreen}, BackgroundId::ExtraQuestTop},
      {S::ExtraQuestReleaseEpisodeScreen, {S::ExtraQuestReleaseScreen}, BackgroundId::DailyQuest},
      {S::CharacterSelectScreen, {S::PartyFormationScreen, S::PartySelectScreen}, BackgroundId::Common},
      {S::GuildMissionScreen, {S::GuildTopScreen}, BackgroundId::Guild},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ScreenNameText(c.screen)));
    // The result is dereferenced without a null check, so a screen added to the cases must have a
    // row.
    EXPECT_EQ(*ScreenSettingRepository::GetParentScreenNameList(c.screen), c.parents);
    EXPECT_EQ(ScreenSettingRepository::GetBackgroundId(c.screen), c.bg);
  }
  for (S none : {S::TitleScreen, S::MyPageScreen, S::InGameScreen, S::TutorialScreen, S::DownloadScreen, S::MovieScreen})
    EXPECT_EQ(*ScreenSettingRepository::GetParentScreenNameList(none), std::vector<S>{S::None});
  // The shared rows hold the very list their presenter class holds.
  EXPECT_EQ(ScreenSettingRepository::GetParentScreenNameList(S::PartySelectScreen), SharedParentLists::PartySelectScreen());
  // Sizes guard the long shared lists against a dropped or added parent without spelling the names
  // out again.
  EXPECT_EQ(SharedParentLists::PartySelectScreen()->size(), 10u);
  EXPECT_EQ(SharedParentLists::EquipInfoScreen()->size(), 8u);
  EXPECT_EQ(SharedParentLists::CharacterInformationScreen()->size(), 8u);
}

TEST(ScreenSettingRepository, BackAllowedLoadingTypesBackgroundTemplatesAndScreenRatios) {
  EXPECT_EQ(ScreenSettingConst::DeniedBackScreenList(),
            (std::vector<S>{S::TitleScreen, S::MyPageScreen, S::InGameScreen, S::MultiLoadingScreen, S::DownloadScreen,
                            S::MovieScreen}));
  EXPECT_FALSE(ScreenSettingRepository::IsHeaderBack(S::MyPageScreen));
  EXPECT_TRUE(ScreenSettingRepository::IsHeaderBack(S::None));
  EXPECT_TRUE(ScreenSettingRepository::IsHeaderBack(S::GachaScreen));
  EXPECT_TRUE(ScreenSettingRepository::IsAllowedToShowMissionNotiIcon(S::MyPageScreen));
  EXPECT_FALSE(ScreenSettingRepository::IsAllowedToShowMissionNotiIcon(S::MissionScreen));
  using T = LoadingConst::Type;
  // Comparing all four answers as one vector shows the whole pattern on a failure.
  EXPECT_EQ(
      (std::vector<bool>{
          ScreenSettingRepository::IsBlackLoadingType(T::None), ScreenSettingRepository::IsBlackLoadingType(T::Black),
          ScreenSettingRepository::IsBlackLoadingType(T::Tips), ScreenSettingRepository::IsBlackLoadingType(T::RemainBlack)}),
      (std::vector<bool>{false, true, false, true}));
  // One entry for each of the 21 BackgroundId values, 0 to 20.
  EXPECT_EQ(BackgroundConst::BgPrefabLoadDictionary().size(), 21u);
  EXPECT_TRUE(ScreenSettingRepository::IsBackgroundPrefabLoad(BackgroundId::EquipTop));
  EXPECT_FALSE(ScreenSettingRepository::IsBackgroundPrefabLoad(BackgroundId::Guild));

  EXPECT_NEAR(ScreenSettingRepository::GetTargetWidthRatio(2340, 1080), 1.1244f, 1e-4);
  EXPECT_FLOAT_EQ(ScreenSettingRepository::GetTargetWidthRatio(2000, 1080), 1.0f);
  EXPECT_FLOAT_EQ(ScreenSettingRepository::GetAdjustmentScreenRatio(1334, 750), 1.0f);
  // 1536 / 2048 is 0.75, and 0.5622 / 0.75 is 0.7496.
  EXPECT_NEAR(ScreenSettingRepository::GetAdjustmentScreenRatio(2048, 1536), 0.7496f, 1e-4);
}

}  // namespace

#include "client/screens/ui_root_manager.h"

namespace {

// The narrow case is 5 x 1.7787 / 1.3333 = 6.67, the base shape over the shape of 1024 x 768. The
// 2:1 display is wider than the base and the last one equals it, so both keep 5.
TEST(UIRootCamera, DepthSixtyAndOrthographicSizeWidenedOnNarrowScreensOnly) {
  engine::TestWorld world;
  EXPECT_FLOAT_EQ(Ludra::UIRootManager::Instance()->UICamera()->depth, 60.0f);
  EXPECT_NEAR(Ludra::CameraOrthographicSizeChanger::AdjustedSize(5, 1024, 768), 6.67f, 0.01f);
  EXPECT_FLOAT_EQ(Ludra::CameraOrthographicSizeChanger::AdjustedSize(5, 2000, 1000), 5.0f);
  EXPECT_FLOAT_EQ(Ludra::CameraOrthographicSizeChanger::AdjustedSize(5, 1334, 750), 5.0f);
}

}  // namespace
