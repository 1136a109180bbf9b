// The battle menu popup over the stored settings: what opening shows, what a moved slider and a
// release store, the overdrive switch solo and in co-op, and what closing saves. Stored values
// are read back from the device store (the settings reloaded from disk).
#include "client/battle/presentation/panels/battle_menu_popup.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/testing/panels_test_fixture.h"
#include "client/sound/ludra_sound_manager.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using panels_testing::BattlePresentationPanels;
using Zel::UI::Popup::PopupState;

// Returns a reference into the local data, so a setter called through it changes the in-memory
// settings only. The device store keeps its old values until SaveLocalData runs.
SettingSaveData& Settings() { return LudraLocalSaveManager::LocalData().SettingData; }
// The settings as the device store holds them.
SettingSaveData Stored() {
  // Loading replaces the in-memory settings with the saved ones, so a change that was never saved
  // is lost here and shows up as a wrong value. The result is a copy, so later changes to the
  // settings do not reach it.
  LudraLocalSaveManager::LoadLocalData();
  return Settings();
}

// Opens the popup and records its callbacks in order as strings in `calls`. The callbacks hold
// `calls` by reference, so the vector must outlive the popup itself, not just this object.
class BattleMenu {
 public:
  BattleMenu(BattlePresentationPanels& t, bool isMulti, std::vector<std::string>& calls) {
    popup = BattleMenuPopup::Show(
        isMulti, [&calls] { calls.push_back("withdraw"); }, [&calls](bool s) { calls.push_back(s ? "showing" : "gone"); });
    // A null popup skips the wait and leaves `ok` false. The predicate tests the reference again
    // on each run because it turns empty if the popup goes away while settling.
    ok = popup && t.Settle([&] { return popup && popup->CurrentState() == PopupState::Active; });
  }
  engine::Ref<BattleMenuPopup> popup;
  bool ok = false;
};

void Click(ToggleButtonGroupView* group, int index) {
  // The tap's own result is checked, so a click that does not land fails at this point and not at
  // a later expectation.
  EXPECT_TRUE(engine::testing::Tap(group->_toggleButtonViewList[index]->_button));
}

TEST_F(BattlePresentationPanels, BattleMenuOpensOnTheStoredSettings) {
  Settings().SetVoiceVolume(53);
  Settings().SetBgmVolume(70);
  // Zero is the lowest volume and must show as "0" like any other stored value.
  Settings().SetSeVolume(0);
  Settings().SetSpecialSkillEffectFlag(1);
  LudraLocalSaveManager::SaveLocalData();
  std::vector<std::string> calls;
  BattleMenu menu(*this, false, calls);
  ASSERT_TRUE(menu.ok);
  BattleMenuPopup* p = menu.popup.get();
  // Mended: 53 shows 53 (floor(0.53f x 100) is 52).
  EXPECT_EQ(p->_voiceText->text(), "53");
  EXPECT_EQ(p->_bgmText->text(), "70");
  EXPECT_EQ(p->_seText->text(), "0");
  // An exact float comparison works here: the view data is the stored number over 100, and 53 /
  // 100 gives the same float as 0.53f.
  EXPECT_EQ(p->_voiceSlider->value(), 0.53f);
  EXPECT_EQ(p->_bgmSlider->value(), 0.7f);
  EXPECT_TRUE(p->ViewData().OverdriveSwitch) << "the stored flag 1";
  // The selected button of the group is the disabled one, so with the switch on button 1 is
  // disabled and button 0 can still be tapped.
  EXPECT_FALSE(p->_overdirveToggle->_toggleButtonViewList[1]->_button->enabled()) << "button 1 (on) selected";
  EXPECT_TRUE(p->_overdirveToggle->_toggleButtonViewList[0]->_button->enabled());
  EXPECT_FALSE(p->_overdriveGrayout->activeSelf());
  EXPECT_TRUE(p->WithdrawButton->interactable());
  // Comparing the whole list also proves that "showing" came once and that nothing else was raised
  // while opening.
  EXPECT_EQ(calls, (std::vector<std::string>{"showing"}));
  EXPECT_TRUE(engine::testing::Tap(p->WithdrawButton));
  EXPECT_EQ(calls.back(), "withdraw");

  // Opening and closing without a change keeps every stored volume as it was.
  p->Close();
  // The reference turns empty when the popup is destroyed, which is also what raises "gone", so
  // the next check has to wait for this.
  ASSERT_TRUE(Settle([&] { return !menu.popup; }));
  EXPECT_EQ(calls.back(), "gone");
  SettingSaveData s = Stored();
  EXPECT_EQ(s.VoiceVolume, 53);
  EXPECT_EQ(s.BgmVolume, 70);
  EXPECT_EQ(s.SpecialSkillEffectFlag, 1);
}

TEST_F(BattlePresentationPanels, BattleMenuSlidersStoreWholePercentsOnReleaseAndClose) {
  std::vector<std::string> calls;
  BattleMenu menu(*this, false, calls);
  ASSERT_TRUE(menu.ok);
  BattleMenuPopup* p = menu.popup.get();
  // Counted after opening, so only saves made by the steps below are measured against it.
  int saves = LudraLocalSaveManager::SaveCount();
  // 0.999 x 100 is 99.9, and the floor gives 99; rounding would show 100.
  p->_voiceSlider->SetValue(0.999f);
  EXPECT_EQ(p->_voiceText->text(), "99");
  EXPECT_EQ(Settings().VoiceVolume, 99) << "in memory at once";
  EXPECT_FLOAT_EQ(LudraSoundManager::Instance()->SettingVoiceVolume(), 0.99f) << "the sound manager at once";
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), saves) << "not yet on the device";
  // The first pair of brackets fetches the slider's release listener and the second calls it, so a
  // release is played without moving a pointer.
  p->_voiceSlider->OnPointerUpListener()();
  EXPECT_EQ(LudraLocalSaveManager::SaveCount(), saves + 1) << "released: saved";

  // Moved and not released: closing saves it.
  p->_seSlider->SetValue(0.42f);
  EXPECT_EQ(p->_seText->text(), "42");
  EXPECT_FLOAT_EQ(LudraSoundManager::Instance()->SettingSeVolume(), 0.42f);
  // 0.125 x 100 is exactly 12.5, so the expected 12 tells a floor from rounding up.
  p->_bgmSlider->SetValue(0.125f);
  EXPECT_EQ(p->_bgmText->text(), "12");
  Click(p->_overdirveToggle.get(), 1);
  EXPECT_TRUE(p->ViewData().OverdriveSwitch);
  p->Close();
  ASSERT_TRUE(Settle([&] { return !menu.popup; }));
  SettingSaveData s = Stored();
  EXPECT_EQ(s.VoiceVolume, 99);
  EXPECT_EQ(s.SeVolume, 42);
  EXPECT_EQ(s.BgmVolume, 12);
  EXPECT_EQ(s.SpecialSkillEffectFlag, 1) << "solo: the switch is stored";
}

TEST_F(BattlePresentationPanels, BattleMenuInCoopShowsTheSwitchOnAndNeverStoresIt) {
  // The stored flag is the opposite of what co-op shows. If closing stored the shown switch, the
  // flag would come back as 1 and the last check would fail.
  Settings().SetSpecialSkillEffectFlag(0);
  LudraLocalSaveManager::SaveLocalData();
  std::vector<std::string> calls;
  BattleMenu menu(*this, true, calls);
  ASSERT_TRUE(menu.ok);
  BattleMenuPopup* p = menu.popup.get();
  EXPECT_TRUE(p->ViewData().OverdriveSwitch);
  EXPECT_TRUE(p->ViewData().IsMultiModel);
  EXPECT_TRUE(p->_overdriveGrayout->activeSelf());
  EXPECT_FALSE(p->WithdrawButton->interactable());
  // The grayout lies over the switch: taps there change nothing.
  for (int index : {0, 1}) engine::InputSimulator::Tap(p->_overdirveToggle->_toggleButtonViewList[index]->_button->gameObject());
  EXPECT_TRUE(p->ViewData().OverdriveSwitch);
  p->Close();
  ASSERT_TRUE(Settle([&] { return !menu.popup; }));
  EXPECT_EQ(Stored().SpecialSkillEffectFlag, 0) << "left as it was";
}

}  // namespace
}  // namespace Ludra
