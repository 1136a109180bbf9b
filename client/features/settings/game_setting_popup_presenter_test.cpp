/*
 * Tests the settings presenter alone, with no popup built. The fixture sets the server's switches,
 * prepares an answer for their update and then builds the models. A test edits through the
 * handlers or straight on the models, closes, and looks at the saved record, the request bodies or
 * the pending notifications.
 */
#include "client/features/settings/game_setting_popup_presenter.h"

#include <gtest/gtest.h>

#include "client/data/user/local_save_data.h"
#include "client/features/settings/settings_install.h"
#include "client/protocol/clients/testing/client_test_support.h"
#include "client/sound/sound_asset_naming.h"
#include "sdk/push/push.h"

namespace Ludra {
namespace {

class GameSettingTest : public testing_support::ClientScenario {
 protected:
  // The switches are set before Initialize, because the models copy them once and would miss a
  // later change. Information and event are on and raid is off, so the two states can be told
  // apart.
  void SetUp() override {
    ClientScenario::SetUp();
    auto& notice = DataManager::MutablePlayerData().PushNotice;
    notice.ManageFlg = 1;
    notice.EventFlg = 1;
    notice.RaidFlg = 0;
    Answer("/gamesetting/pushnotice/update", "{}");
    presenter.Initialize();
  }
  SettingSaveData& Save() { return LudraLocalSaveManager::LocalData().SettingData; }
  // Follows the popup's order: the server's switches first, then the stored values. It returns
  // false without storing anything if Idle() fails.
  bool Close() {
    presenter.SetEventAndRaidNotification();
    if (!Idle()) return false;
    return Run(presenter.OnPopupClosedEnumerator());
  }
  GameSettingPopupPresenter presenter;
};

// Apart from the three server switches, the fixture sets no values, so these are the defaults of a
// new record.
TEST_F(GameSettingTest, ANewRecordShowsTheDefaults) {
  EXPECT_EQ(presenter.Tab().TabIndex.Value(), GameSettingTabIndex::Environment);
  EXPECT_EQ(presenter.Environment().Quality.Value(), 2);
  EXPECT_EQ(presenter.Environment().AdvMessageSpeedType.Value(), 1);
  EXPECT_EQ(presenter.Environment().VoiceDownloadFlag.Value(), 1);
  EXPECT_EQ(presenter.Sound().VoiceVolume.Value(), 100.0f);
  EXPECT_EQ(presenter.Sound().BgmVolume.Value(), 70.0f);
  EXPECT_EQ(presenter.Sound().SeVolume.Value(), 100.0f);
  EXPECT_EQ(presenter.Battle().SpecialSkillEffectFlag.Value(), 0);
  auto& n = presenter.Notification();
  for (auto* flag : {&n.StaminaRecoverNotificationFlag, &n.RaidStartNotificationFlag, &n.RaidOpenNotificationFlag,
                     &n.APRecoverNotificationFlag, &n.InvestigationNofiticationFlag})
    EXPECT_EQ(flag->Value(), 1);
  EXPECT_EQ(n.InfomationNotificationFlag.Value(), 1) << "the server's switches";
  EXPECT_EQ(n.EventNotificationFlag.Value(), 1);
  EXPECT_EQ(n.CurrentRaidHPNotificationFlag.Value(), 0);
}

TEST_F(GameSettingTest, OnlyAChangedServerSwitchIsSent) {
  // This switch is kept on the device, so changing it must not cause a request.
  presenter.Notification().RaidStartNotificationFlag.SetValue(0);
  presenter.Notification().EventNotificationFlag.SetValue(0);
  presenter.Notification().EventNotificationFlag.SetValue(1);  // back to the server's value
  ASSERT_TRUE(Close());
  EXPECT_TRUE(Bodies("/gamesetting/pushnotice/update").empty());
  EXPECT_EQ(Save().RaidStartNotificationFlag, 0);

  // A second presenter starts from what the first one stored and from the unchanged server record.
  GameSettingPopupPresenter again;
  again.Initialize();
  // Only this switch differs, yet the body must carry all three: event 1, raid 0 and information
  // 0.
  again.Notification().InfomationNotificationFlag.SetValue(0);
  again.SetEventAndRaidNotification();
  ASSERT_TRUE(Idle());
  ASSERT_EQ(Bodies("/gamesetting/pushnotice/update").size(), 1u);
  const std::string body = LastBody("/gamesetting/pushnotice/update");
  EXPECT_NE(body.find(R"("EventFlg":1)"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("RaidFlg":0)"), std::string::npos) << body;
  EXPECT_NE(body.find(R"("ManageFlg":0)"), std::string::npos) << body;
  // The prepared answer is an empty object, so the new value can only come from what was sent.
  EXPECT_EQ(DataManager::PlayerData()->PushNotice.ManageFlg, 0) << "the answer updates the record";
  ASSERT_TRUE(Run(again.OnPopupClosedEnumerator()));
  EXPECT_EQ(Save().InfomationNotificationFlag, 0) << "the information switch is kept on the device too";
}

TEST_F(GameSettingTest, AVolumeIsStoredAsTheIntegerPartAtRelease) {
  // 69.7 tells rounding down from rounding to nearest: the latter would give 70, which is also the
  // default and would look like no change.
  presenter.OnVolumePointerUp(GameSettingSoundCategory::Bgm, 69.7f);
  presenter.OnVolumePointerUp(GameSettingSoundCategory::Se, 0.4f);
  // The presenter's handlers alone, with no popup built: what each button hands on is stored at the close.
  presenter.OnQualityButtonClicked(0);
  presenter.OnShowTextButtonClicked(2);
  presenter.OnSpecialSkillEffectButtonClicked(1);
  EXPECT_EQ(Save().BgmVolume, 70) << "nothing is stored before the close";
  ASSERT_TRUE(Close());
  EXPECT_EQ(Save().BgmVolume, 69);
  EXPECT_EQ(Save().SeVolume, 0);
  EXPECT_EQ(Save().VoiceVolume, 100);
  EXPECT_EQ(Save().Quality, 0);
  EXPECT_EQ(Save().AdvMessageSpeedType, 2);
  EXPECT_EQ(Save().SpecialSkillEffectFlag, 1);
  // Loading again replaces the values in memory, so the 69 below has to come from the device.
  LudraLocalSaveManager::LoadLocalData();
  EXPECT_EQ(LudraLocalSaveManager::LocalData().SettingData.BgmVolume, 69) << "written to the device";
}

TEST_F(GameSettingTest, TheClosedSwitchesRebuildTheSchedules) {
  // Scheduled by hand so that there is something to cancel; without it the last check would pass
  // even if the close did nothing.
  sdk::push::LocalNotification raidStart;
  raidStart.id = 102;
  sdk::push::LocalPush::Schedule(raidStart);
  presenter.Notification().RaidStartNotificationFlag.SetValue(0);
  ASSERT_TRUE(Close());
  EXPECT_FALSE(sdk::push::LocalPush::Pending(102)) << "switched off: the raid start notification is cancelled";
}

TEST_F(GameSettingTest, NothingIsStoredWithoutTheClose) {
  {
    // The inner scope destroys the presenter before the checks, which shows that its destruction
    // stores nothing either. The expected 2 and 1 are the defaults.
    GameSettingPopupPresenter dropped;
    dropped.Initialize();
    dropped.OnQualityButtonClicked(0);  // the handler alone: a presenter with no popup built
    dropped.Notification().InvestigationNofiticationFlag.SetValue(0);
  }
  EXPECT_EQ(Save().Quality, 2);
  EXPECT_EQ(Save().InvestigationNofiticationFlag, 1);
}

}  // namespace
}  // namespace Ludra

namespace Ludra {
namespace {

// The volumes kept in the device settings are the volumes each category plays at.
TEST_F(GameSettingTest, EachCategoryPlaysAtItsKeptVolume) {
  InstallSettings();
  // The values are set straight on the record, with no presenter or close involved. A kept 40
  // plays at 0.4, and a kept 0 has to stay silent instead of falling back to the default of 100.
  Save().BgmVolume = 40;
  Save().SeVolume = 0;
  Save().VoiceVolume = 100;
  EXPECT_FLOAT_EQ(SoundAssetNaming::GetLocalSaveDataSoundVolume(Sound::SoundCategory::Bgm), 0.4f);
  EXPECT_FLOAT_EQ(SoundAssetNaming::GetLocalSaveDataSoundVolume(Sound::SoundCategory::Se), 0.0f);
  EXPECT_FLOAT_EQ(SoundAssetNaming::GetLocalSaveDataSoundVolume(Sound::SoundCategory::Voice), 1.0f);
}

}  // namespace
}  // namespace Ludra
