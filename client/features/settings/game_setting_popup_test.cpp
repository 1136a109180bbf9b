// The game settings popup on its template: the tabs show one root each, toggles store and mark
// their index, a slider's text follows a drag but its value is taken at the release, the
// notification list is built in its order on each visit, and the close stores what was chosen.
#include "client/features/settings/game_setting_popup.h"

#include <gtest/gtest.h>

#include "client/data/user/data_manager.h"
#include "client/data/user/local_save_data.h"
#include "client/features/settings/settings_install.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/tap_test_util.h"
#include "sdk/keystore/keystore.h"

namespace Ludra {
namespace {

using CellType = GameSettingPopupNotificationCellData::CellTypeEnum;
using Zel::UI::Popup::PopupState;

// Opens the real popup in a test world and works it by taps. SetUp only uses EXPECT for the popup,
// so a failure there does not stop the test; each test therefore asserts the pointer again before
// using it.
class GameSettingPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A new in-memory key store for each test, so what one test puts there is not found by the
    // next.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    // Set before the popup is created, because its models copy the switches once. With raid off,
    // one cell of the list starts unlike the others.
    auto& notice = DataManager::MutablePlayerData().PushNotice;
    notice.ManageFlg = 1;
    notice.EventFlg = 1;
    notice.RaidFlg = 0;
    InstallSettings();
    world.Tick();
    popup = LudraPopupManager::CreateOncePopup<GameSettingPopup>(AssetPathTable::GetGameSettingPopupPrefab());
    EXPECT_NE(popup, nullptr);
    if (popup) popup->Open();
    // Opening takes several frames, and the tests tap only once the popup is active. The lambda
    // checks the pointer again because this line also runs when the creation failed.
    world.TickUntil([&] { return popup && popup->CurrentState() == PopupState::Active; }, 300);
  }
  void TearDown() override {
    // The player data and the singletons outlive the fixture, so they are cleared here for the
    // next test. The world is a member and is destroyed only after this.
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
  }
  GameSettingPopupView& View() { return *popup->_view; }
  // The index of the one toggle marked in a group (-1: none, -2: more than one).
  static int32_t Marked(const ToggleButtonGroupView& g) {
    // The chosen toggle is the one whose button is disabled, so a disabled button counts as
    // marked. Once a second one is found the result stays -2, since it is no longer -1 when a
    // third turns up.
    int32_t marked = -1;
    for (size_t i = 0; i < g._toggleButtonViewList.size(); ++i)
      if (!g._toggleButtonViewList[i]->_button->enabled()) marked = marked == -1 ? static_cast<int32_t>(i) : -2;
    return marked;
  }
  // Goes through a real tap instead of calling the listener, so the button has to be reachable.
  // The tests press toggles that are not marked, as the marked one's button is disabled.
  static void Press(const ToggleButtonGroupView& g, int32_t index) {
    EXPECT_TRUE(engine::testing::Tap(g._toggleButtonViewList[index]->_button));
  }
  int32_t ShownRoot() {
    // Counts like Marked: -1 when no root is active and -2 when more than one is, so a root left
    // showing after a tab change is noticed.
    int32_t shown = -1;
    for (size_t i = 0; i < View()._rootList.size(); ++i)
      if (View()._rootList[i]->activeSelf()) shown = shown == -1 ? static_cast<int32_t>(i) : -2;
    return shown;
  }
  SettingSaveData& Save() { return LudraLocalSaveManager::LocalData().SettingData; }

  Zel::UI::testing::GameWorld world;
  GameSettingPopup* popup = nullptr;
};

TEST_F(GameSettingPopupTest, TabsShowTheirRootAndTogglesStoreAndMarkTheirIndex) {
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(ShownRoot(), 0) << "the environment tab first";
  auto& env = *View()._environmentView;
  EXPECT_EQ(Marked(*env._qualityButtonGroupView), 2) << "Highest by default";
  EXPECT_EQ(Marked(*env._showTextButtonGroupView), 1);
  EXPECT_EQ(Marked(*env._voiceDownloadButtonGroupView), 1);
  // The tap has two effects, checked one by one: the model takes the index and the mark moves from
  // 2 to 0.
  Press(*env._qualityButtonGroupView, 0);
  EXPECT_EQ(popup->Presenter().Environment().Quality.Value(), 0);
  EXPECT_EQ(Marked(*env._qualityButtonGroupView), 0);

  // Tab 2 is the battle tab. Its toggles can be tapped only while their root is active, so the tab
  // is changed before the press.
  EXPECT_TRUE(engine::testing::Tap(View()._tabButtonGroupView->_tabButtonViewList[2]->_button));
  world.Tick();
  EXPECT_EQ(ShownRoot(), 2);
  auto& battle = *View()._battleView->_specialSkillEffectButtonGroupView;
  EXPECT_EQ(Marked(battle), 0);
  Press(battle, 1);
  EXPECT_EQ(popup->Presenter().Battle().SpecialSkillEffectFlag.Value(), 1);
}

TEST_F(GameSettingPopupTest, TheNotificationListIsBuiltInItsOrderOnEachVisit) {
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(engine::testing::Tap(View()._tabButtonGroupView->_tabButtonViewList[3]->_button));
  world.Tick();
  ASSERT_EQ(ShownRoot(), 3);
  // The tab has two roots, and with switches to show only the list's root is active.
  EXPECT_TRUE(View()._notificationView->_ScollViewRoot->activeSelf());
  EXPECT_FALSE(View()._notificationView->_nonSettingRoot->activeSelf());
  const auto& cells = View()._notificationView->_scrollView->Cells();
  ASSERT_EQ(cells.size(), 8u);
  // The order matches the enum's values 0 to 7, so cells[5] below is the current raid HP switch
  // and cells[1] the stamina one.
  const CellType order[] = {CellType::Information, CellType::StaminaRecover, CellType::Event,       CellType::RaidStart,
                            CellType::RaidOpen,    CellType::CurrentRaidHP,  CellType::APRecovered, CellType::Investigation};
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(cells[i]->CellType(), order[i]) << i;
  // Each marks its switch's value: the server's raid switch is off, the rest on.
  EXPECT_EQ(Marked(*cells[5]->_buttonGroupView), 0);
  EXPECT_EQ(Marked(*cells[1]->_buttonGroupView), 1);
  Press(*cells[1]->_buttonGroupView, 0);
  EXPECT_EQ(popup->Presenter().Notification().StaminaRecoverNotificationFlag.Value(), 0);
  // Back on the tab later: the list is made again and shows the value chosen.
  EXPECT_TRUE(engine::testing::Tap(View()._tabButtonGroupView->_tabButtonViewList[0]->_button));
  // Leaving the tab deactivates its object, so coming back enables it again and fills the list
  // anew.
  world.Tick();
  EXPECT_TRUE(engine::testing::Tap(View()._tabButtonGroupView->_tabButtonViewList[3]->_button));
  world.Tick();
  // Still 8 and not 16: the old cells have to go before the new ones are added. The cells are
  // fetched again here because those of the first visit are no longer the list's.
  ASSERT_EQ(View()._notificationView->_scrollView->Cells().size(), 8u);
  // The popup has not closed, so this 0 comes from the model and not from the saved record.
  EXPECT_EQ(Marked(*View()._notificationView->_scrollView->Cells()[1]->_buttonGroupView), 0);
}

// The player reads which switch of a setting is chosen from the switches' images: the chosen
// one shows the "on" sprite and every other the "off" one, before and after a press.
TEST_F(GameSettingPopupTest, EachSwitchShowsByItsImageWhetherItIsTheChosenOne) {
  ASSERT_NE(popup, nullptr);
  // The expected names come from the shared utility, so the test does not depend on how the
  // sprites are named.
  const std::string on = SpriteNameUtility::GetToggleOnButtonSpriteName(),
                    off = SpriteNameUtility::GetToggleOffButtonSpriteName();
  // Gives one character per toggle in order, so "001" means that only the third shows the "on"
  // sprite. Any other sprite gives "?", which fails the comparison instead of passing as "off".
  const auto shown = [&](const ToggleButtonGroupView& g) {
    std::string sprites;
    for (const auto& t : g._toggleButtonViewList) {
      // Built as a std::string because both returns of the lambda must have the same type.
      if (!t->_buttonImage) return std::string("(no image)");
      sprites += (t->_buttonImage->SpriteName() == on ? "1" : t->_buttonImage->SpriteName() == off ? "0" : "?");
    }
    return sprites;
  };
  auto& env = *View()._environmentView;
  EXPECT_EQ(shown(*env._qualityButtonGroupView), "001") << "Highest";
  EXPECT_EQ(shown(*env._showTextButtonGroupView), "010") << "Normal";
  EXPECT_EQ(shown(*env._voiceDownloadButtonGroupView), "01") << "On";
  // From "01" to "10": the press has to change both images, the one chosen and the one left.
  Press(*env._voiceDownloadButtonGroupView, 0);
  EXPECT_EQ(shown(*env._voiceDownloadButtonGroupView), "10");
  Press(*env._showTextButtonGroupView, 0);
  EXPECT_EQ(shown(*env._showTextButtonGroupView), "100");

  EXPECT_TRUE(engine::testing::Tap(View()._tabButtonGroupView->_tabButtonViewList[2]->_button));
  world.Tick();
  auto& battle = *View()._battleView->_specialSkillEffectButtonGroupView;
  EXPECT_EQ(shown(battle), "10") << "Off";
  Press(battle, 1);
  EXPECT_EQ(shown(battle), "01");

  EXPECT_TRUE(engine::testing::Tap(View()._tabButtonGroupView->_tabButtonViewList[3]->_button));
  world.Tick();
  // Each cell has two toggles, off at index 0 and on at index 1, so a switch that is on reads
  // "01".
  const auto& cells = View()._notificationView->_scrollView->Cells();
  ASSERT_EQ(cells.size(), 8u);
  EXPECT_EQ(shown(*cells[0]->_buttonGroupView), "01") << "information: the server's switch is on";
  EXPECT_EQ(shown(*cells[5]->_buttonGroupView), "10") << "current raid HP: the server's switch is off";
  Press(*cells[0]->_buttonGroupView, 0);
  EXPECT_EQ(shown(*cells[0]->_buttonGroupView), "10");
}

// Eight switches run past the list's view: the list scrolls, and the last cell's switches are
// reached once it is scrolled to the end (before, they are clipped away by the view).
TEST_F(GameSettingPopupTest, TheNotificationListScrollsToItsLastSwitches) {
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(engine::testing::Tap(View()._tabButtonGroupView->_tabButtonViewList[3]->_button));
  world.Tick();
  auto& list = *View()._notificationView->_scrollView;
  ASSERT_EQ(list.Cells().size(), 8u);
  const auto& last = *list.Cells()[7]->_buttonGroupView;
  engine::Vector2 at;
  // The first cell serves as the control: it shows that a tap can reach a toggle in this list, so
  // the failure on the next line is down to the last cell's place. Cells lie 120 apart, which puts
  // the eighth 840 below the first.
  EXPECT_TRUE(engine::testing::TapReaches(list.Cells()[0]->_buttonGroupView->_toggleButtonViewList[0]->gameObject(), at));
  EXPECT_FALSE(engine::testing::TapReaches(last._toggleButtonViewList[0]->gameObject(), at)) << "below the view at first";
  auto* scroll = list.GetComponentInParent<engine::ScrollRect>();
  ASSERT_NE(scroll, nullptr) << "the list scrolls";
  // 0 is the bottom end of the scroll range and 1 the top.
  scroll->SetVerticalNormalizedPosition(0);
  world.Tick();
  // Press expects its tap to land, so this line itself proves that the last switch can be reached
  // now.
  Press(last, 0);
  EXPECT_EQ(popup->Presenter().Notification().InvestigationNofiticationFlag.Value(), 0);
  EXPECT_EQ(Marked(last), 0);
}

TEST_F(GameSettingPopupTest, ASliderIsTakenAtItsReleaseAndTheCloseStoresEverything) {
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(engine::testing::Tap(View()._tabButtonGroupView->_tabButtonViewList[1]->_button));
  world.Tick();
  auto& sound = *View()._soundView;
  EXPECT_EQ(sound._bgmValueText->text(), "70");
  // Moves the slider as a drag would, without a release. The text shows the integer part, 55,
  // where rounding to nearest would give 56.
  sound._bgmSlider->SetValue(55.7f);
  EXPECT_EQ(sound._bgmValueText->text(), "55") << "the text follows the drag";
  EXPECT_EQ(popup->Presenter().Sound().BgmVolume.Value(), 70.0f) << "the value waits for the release";
  engine::PointerEventData up;
  // The release is reported by a component on the slider's own object, called directly here with a
  // default event.
  sound._bgmSlider->GetComponent<GameSettingSliderRelease>()->OnPointerUp(up);
  EXPECT_EQ(popup->Presenter().Sound().BgmVolume.Value(), 55.0f);

  // The message speed lies on the environment tab.
  EXPECT_TRUE(engine::testing::Tap(View()._tabButtonGroupView->_tabButtonViewList[0]->_button));
  world.Tick();
  Press(*View()._environmentView->_showTextButtonGroupView, 2);
  popup->Close();
  // Closing takes several frames and ends with the popup destroyed, so the pointer must not be
  // used after this wait; the checks below read only the saved record.
  ASSERT_TRUE(world.TickUntil([&] { return engine::FindObjectsOfType<GameSettingPopup>().empty(); }, 300));
  EXPECT_EQ(Save().BgmVolume, 55);
  EXPECT_EQ(Save().AdvMessageSpeedType, 2);
  // The voice slider was never touched, and the close writes its value back as it was.
  EXPECT_EQ(Save().VoiceVolume, 100);
}

}  // namespace
}  // namespace Ludra
