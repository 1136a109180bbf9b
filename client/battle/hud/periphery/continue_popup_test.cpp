// The continue offer and its neighbours through the battle's names: the counts and their colour,
// the tapped button as the battle's answer with the offer left open until the battle closes it, the shop and back with the new
// count, the back key left alone, and the co-op fallback's notices.
#include <gtest/gtest.h>

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/periphery/in_game_continue_popup.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/core/log/localization.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popup/common_popup_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/common/ui_color_const.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/ui/input.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;
// Waits below pass this step with a limit of 200, so a wait gives up after 200 x 0.05 = 10 s of
// game time instead of hanging the test run.
constexpr double kDt = 0.05;

// Adds nothing to its base: it exists so the tests have a component on which to start the battle's
// steps as coroutines.
class ContinueTestRunner : public engine::MonoBehaviour {};

class BattleHudContinue : public ::testing::Test {
 protected:
  // The order matters. Popup templates and texts have to be registered before a name is played,
  // and the battle has to be filled in before the presenters are created from it.
  void SetUp() override {
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    // The {0} in the offer's text is the slot that takes the price. The three fallback rows give
    // the notice its title, text and button label.
    Localization::LoadTable("English",
                            "Key,English\nInGameContinuePopupText,Continue for {0} stones?\n"
                            "InGameMultiQuestFallbackNeedRetireTitle,Room closed\n"
                            "InGameMultiQuestFallbackNeedRetireText,The room has to be left.\n"
                            "InGameMultiQuestFallbackNeedRetireOk,Back home\n");
    runner = engine::GameObject::Create("Runner")->AddComponent<ContinueTestRunner>();
    battle.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
    // With a price of 10 and 3 stones the player starts out short, which is the case for the
    // caution colour.
    battle.ContinueStoneCount = 10;
    battle.Stones = 3;
    // Filled in on purpose: creating the presenters has to clear this callback, and if it is still
    // called the test fails with this message.
    battle.Seams.AskContinue = [](const InGameBattleModel&, std::function<void(bool)>) { FAIL() << "the earlier way of asking"; };
    table = std::make_shared<InGameHudSequenceTable>();
    BattleHudRoots roots;
    // Popups is the one root switched on here, so the tests need no scene objects for the other
    // HUD parts.
    roots.Popups = true;
    CreateBattleHudPresenters(roots, battle, table.get());
  }
  // The table is shared between tests, so one with just a header row replaces it and these texts
  // do not leak into later tests.
  void TearDown() override { Localization::LoadTable("English", "Key,English\n"); }
  template <class T>
  T* WaitActive() {
    // Stays null when no popup of the type becomes Active within the limit, so callers assert on
    // the result before they use it.
    T* found = nullptr;
    world.TickUntil(
        [&] {
          // A popup that is still opening or already closing does not count. Taps and checks are
          // made on one in the Active state.
          for (T* p : engine::FindObjectsOfType<T>())
            if (p->CurrentState() == PopupState::Active) found = p;
          return found != nullptr;
        },
        200, kDt);
    return found;
  }
  // Returns false when the coroutine is still running at the limit, so a hang shows up as a failed
  // assertion.
  bool WaitEnd(const engine::Coroutine& c) {
    return world.TickUntil([&] { return !c.IsRunning(); }, 200, kDt);
  }
  // Plays a HUD name just as the battle does, through the sequence table, so the tests cover the
  // name as well as the popup behind it.
  engine::Coroutine Play(const std::string& name) { return runner->StartCoroutine(table->PlayEnumerator(name)); }

  // Declared first and therefore destroyed last, after the battle and the table that are used
  // inside it.
  Zel::UI::testing::GameWorld world;
  ContinueTestRunner* runner = nullptr;
  InGameBattleModel battle;
  std::shared_ptr<InGameHudSequenceTable> table;
};

TEST_F(BattleHudContinue, TheOfferShowsThePriceAndTheShortCountInTheCautionColour) {
  EXPECT_FALSE(battle.Seams.AskContinue) << "the offer answers through the popup now";
  engine::Coroutine offer = Play("ContinuePopup");
  auto* popup = WaitActive<InGameContinuePopup>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->_mainText->text(), "Continue for 10 stones?");
  EXPECT_EQ(popup->_useCountText->text(), "10");
  EXPECT_EQ(popup->_cristalCountText->text(), "3");
  EXPECT_EQ(popup->_cristalCountText->color(), UIColorConst::TextColorCaution);
  EXPECT_FALSE(popup->_isAndroidBack) << "the back key does nothing on the offer";
  // Calls the popup directly with larger numbers: both counts get a thousands separator, and 1,234
  // stones cover a price of 1,000, so the colour goes back to normal.
  popup->SetText(1000, 1234);
  EXPECT_EQ(popup->_useCountText->text(), "1,000");
  EXPECT_EQ(popup->_cristalCountText->text(), "1,234");
  EXPECT_EQ(popup->_cristalCountText->color(), UIColorConst::TextColorMainColor);
  ASSERT_TRUE(engine::InputSimulator::Tap(popup->RetireButton->gameObject()));
  ASSERT_TRUE(WaitEnd(offer)) << "the offer's answer ends the ask";
  // The answer is kept after the ask has ended and is read from the battle's seam: false for the
  // retire button, true for the continue button.
  EXPECT_FALSE(battle.Seams.ContinueAnswer(battle));
  EXPECT_EQ(popup->CurrentState(), PopupState::Active) << "the battle closes the offer, not the tap";
  engine::Coroutine close = Play("ContinuePopup.Close");
  ASSERT_TRUE(WaitEnd(close)) << "the close ends when the popup is gone";
  // The popup object itself has to be gone by now, not merely hidden.
  EXPECT_TRUE(engine::FindObjectsOfType<InGameContinuePopup>().empty());
}

// The offer stays open while the battle requests the continue: taps in that time change nothing,
// a second ask (after a refusal) waits on the same popup, and the shop and back shows the new
// count in the normal colour.
TEST_F(BattleHudContinue, TheOfferStaysOpenUntilTheBattleClosesItAndComesBackFromTheShop) {
  engine::Coroutine offer = Play("ContinuePopup");
  auto* popup = WaitActive<InGameContinuePopup>();
  ASSERT_TRUE(popup);
  ASSERT_TRUE(engine::InputSimulator::Tap(popup->ContinueButton->gameObject()));
  ASSERT_TRUE(WaitEnd(offer));
  EXPECT_TRUE(battle.Seams.ContinueAnswer(battle));
  // The other button is tapped on purpose. If this tap were taken as an answer, the stored true
  // would turn into false and the check below would catch it.
  ASSERT_TRUE(engine::InputSimulator::Tap(popup->RetireButton->gameObject()));  // while the request runs
  world.Ticks(3, kDt);
  EXPECT_TRUE(battle.Seams.ContinueAnswer(battle)) << "a tap before the next ask is not an answer";
  EXPECT_EQ(popup->CurrentState(), PopupState::Active);

  engine::Coroutine again = Play("ContinuePopup");  // the request was refused: asked again
  // Three ticks are enough for a leftover answer to end the second ask. It has to keep running, so
  // neither the first answer nor the stray tap is reused.
  world.Ticks(3, kDt);
  EXPECT_TRUE(again.IsRunning()) << "the second ask waits for a tap";
  EXPECT_EQ(engine::FindObjectsOfType<InGameContinuePopup>().size(), 1u) << "on the same popup";
  // The pointer from the first ask is still good, because the second ask did not build a new
  // popup.
  ASSERT_TRUE(engine::InputSimulator::Tap(popup->ContinueButton->gameObject()));
  ASSERT_TRUE(WaitEnd(again));
  EXPECT_TRUE(battle.Seams.ContinueAnswer(battle));
  engine::Coroutine close = Play("ContinuePopup.Close");
  ASSERT_TRUE(WaitEnd(close));
  EXPECT_TRUE(engine::FindObjectsOfType<InGameContinuePopup>().empty());

  // Short of stones the battle opens the shop; it ends when the shop is gone.
  engine::Coroutine shop = Play("StoneShopPopup");
  auto* stoneShop = WaitActive<Popups::StoneShopPopup>();
  ASSERT_TRUE(stoneShop);
  EXPECT_TRUE(shop.IsRunning());
  // Changed while the shop is still open, so the next offer has to read the count afresh when it
  // is played.
  battle.Stones = 12;  // bought in the shop (the battle's own refresh)
  stoneShop->Close();
  ASSERT_TRUE(WaitEnd(shop));
  engine::Coroutine fresh = Play("ContinuePopup");
  // The earlier offer was destroyed by its close, so the pointer has to be fetched again.
  popup = WaitActive<InGameContinuePopup>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->_cristalCountText->text(), "12");
  // 12 stones cover the price of 10.
  EXPECT_EQ(popup->_cristalCountText->color(), UIColorConst::TextColorMainColor);
  ASSERT_TRUE(engine::InputSimulator::Tap(popup->ContinueButton->gameObject()));
  ASSERT_TRUE(WaitEnd(fresh));
  EXPECT_TRUE(battle.Seams.ContinueAnswer(battle));
}

TEST_F(BattleHudContinue, AFallbackNoticeHasNoCloseButtonAndEndsWithItsOkButton) {
  engine::Coroutine notice = Play("FallbackNeedRetirePopup");
  auto* popup = WaitActive<Popups::LudraSimplePopup>();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->_titleText->text(), "Room closed");
  EXPECT_EQ(popup->_text->text(), "The room has to be left.");
  EXPECT_EQ(popup->_okButtonText->text(), "Back home");
  // Without a close button, the OK button is what the notice waits for, and its steps keep running
  // until the tap.
  EXPECT_FALSE(popup->IsCloseButtonExist());
  EXPECT_TRUE(notice.IsRunning());
  ASSERT_TRUE(engine::InputSimulator::Tap(popup->_okButton->gameObject()));
  EXPECT_TRUE(WaitEnd(notice));
}

}  // namespace
}  // namespace Ludra
