/*
 * Drives the confirm popup through its three set-ups in a simulated game world, then checks the
 * rise and fade of a reward label in a world of its own. The popup fixture writes a small master
 * file, registers a popup template wired by hand and hands out popups that have finished opening.
 * The tests then call the set-ups on the live popup and read back groups, sprites and icon, or tap
 * OK and count the calls. Time moves on only through the world's ticks, so the waits are exact and
 * do not depend on the machine.
 */
#include "client/screens/common/popups/item_common_confirm_popup.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/item.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/screens/common/effects/reward_text.h"
#include "client/screens/common/testing/icon_test_templates.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"

namespace Ludra {
namespace {

using engine::InputSimulator;
using engine::testing::MakeButton;
using engine::testing::MakeRect;
using Zel::UI::Popup::PopupState;
using Zel::UI::testing::GameWorld;
using Zel::UI::testing::RegisterGamePopupTemplate;

// The template wires just the button, groups and icon root. The title, description and price texts
// stay null, so each set-up is also run with those references missing.
class ItemConfirmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MasterDataEnvironment::Reset();
    using master_testing::TableOf;
    // Two stamina items with different groups. The popup's set-ups look items up by id, so the
    // rows must be on disk before a test opens the popup.
    mdbuild::WriteMasterFile({TableOf<MasterStaminaItem>(
                                 {{{"stamina_item_id", "1"}, {"group_id", "1"}}, {{"stamina_item_id", "2"}, {"group_id", "2"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    auto loader = std::make_shared<ItemIconLoaderScriptableObject>();
    // The loader picks an icon template by item type: 9 gets the stamina icon and 15 the ticket
    // icon. A test that sets up another type with an icon needs an entry here.
    loader->iconObject.push_back({9, icon_testing::MakeIconTemplate<ItemIcon>("StaminaIcon")});
    loader->iconObject.push_back({15, icon_testing::MakeIconTemplate<ItemIcon>("TicketIcon")});
    // The lambda holds its own share of the loader, which therefore outlives SetUp for as long as
    // the template is registered.
    RegisterGamePopupTemplate<ItemCommonConfirmPopup>(ItemCommonConfirmPopup::PrefabPath, [loader](ItemCommonConfirmPopup* p) {
      auto* inner = p->_innerCanvasGroup->transform();
      p->okButton = MakeButton<LudraButton>("OkButton", inner, {0, -100}, {120, 60});
      p->buttonImage = p->okButton->gameObject()->AddComponent<LudraImageCustom>();
      p->useGroup = MakeRect("Use", inner);
      p->purchaseGroup = MakeRect("Purchase", inner);
      p->goldPurchaseGroup = MakeRect("GoldPurchase", inner);
      p->iconRoot = MakeRect("IconRoot", inner)->transform();
      p->itemIconLoaderSO = loader;
    });
    world.Tick();
  }
  // Singletons and the master data environment are global, so they are dropped here and the next
  // test builds its own.
  void TearDown() override {
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // Waits for at most 200 ticks of 0.05 s, which is 10 simulated seconds, until the popup is
  // Active. A gtest ASSERT needs a void function, so a timeout is recorded with EXPECT and the
  // popup is returned anyway.
  engine::Ref<ItemCommonConfirmPopup> Open() {
    engine::Ref<ItemCommonConfirmPopup> p =
        LudraPopupManager::CreateOncePopup<ItemCommonConfirmPopup>(ItemCommonConfirmPopup::PrefabPath);
    p->Open();
    EXPECT_TRUE(world.TickUntil([&] { return p && p->CurrentState() == PopupState::Active; }, 200, 0.05));
    return p;
  }
  GameWorld world;
};

// One popup goes through all three modes in turn, so each step also shows that the group and icon
// of the mode before are gone.
TEST_F(ItemConfirmTest, EachModeShowsItsGroupIconAndButton) {
  engine::Ref<ItemCommonConfirmPopup> p = Open();
  p->InitializeUseRecoveryItem(9, 2, 1200, 1300);
  EXPECT_TRUE(p->useGroup->activeSelf());
  EXPECT_FALSE(p->purchaseGroup->activeSelf() || p->goldPurchaseGroup->activeSelf());
  EXPECT_EQ(p->buttonImage->SpriteName(), ItemCommonConfirmPopup::PositiveButtonSprite);
  auto* stamina = dynamic_cast<ItemIcon*>(p->Icon());
  ASSERT_NE(stamina, nullptr);
  EXPECT_EQ(stamina->transform()->parent(), p->iconRoot.get());
  EXPECT_FALSE(stamina->countText->gameObject()->activeSelf()) << "a stamina item shows no count";
  EXPECT_FALSE(stamina->iconButton->interactable());

  p->InitializePurchaseItem(15, 4, 300);
  EXPECT_EQ(p->confirmType, ItemCommonConfirmPopup::ConfirmType::Purchase);
  EXPECT_TRUE(p->purchaseGroup->activeSelf());
  EXPECT_FALSE(p->useGroup->activeSelf());
  EXPECT_EQ(p->buttonImage->SpriteName(), ItemCommonConfirmPopup::PurchaseButtonSprite);
  ASSERT_NE(p->Icon(), nullptr);
  // The key ends in the item id: ticket 4 gives "gacha_ticket_icon_4".
  EXPECT_EQ(p->Icon()->IconAssetKey(), "Icon/Item/gacha_ticket_icon_4");
  // The children are counted after a tick, which gives the replaced icon a frame to leave the
  // root.
  world.Tick();
  EXPECT_EQ(p->iconRoot->childCount(), 1) << "a new set-up replaces the icon";

  p->InitializeGoldPurchaseItem(4, 12, 5000);
  EXPECT_TRUE(p->goldPurchaseGroup->activeSelf());
  EXPECT_EQ(p->Icon(), nullptr) << "a gold purchase has no icon";
}

TEST_F(ItemConfirmTest, OkCallsTheSuccessEventAndLeavesThePopupOpen) {
  engine::Ref<ItemCommonConfirmPopup> p = Open();
  int successes = 0;
  // The event is still empty here, so the listener must cope with an unset function. The later
  // count of 1 also shows that this tap is not kept and delivered afterwards.
  InputSimulator::Tap(p->okButton->gameObject());  // no event set: nothing
  world.Tick();
  p->SetSuccessEvent([&] { ++successes; });
  InputSimulator::Tap(p->okButton->gameObject());
  // Half a simulated second, so that a close begun by the tap would show in the state below.
  world.Ticks(10, 0.05);
  EXPECT_EQ(successes, 1);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->CurrentState(), PopupState::Active);
}

// Checks one label at 1.0, 1.5 and 2.1 s: risen but opaque, then near its final height and fading,
// then destroyed.
TEST(RewardTextTest, RisesFadesAfterItsDelayAndGoesIgnoringTimeScale) {
  GameWorld world;
  engine::Canvas* canvas = engine::testing::MakeCanvas("Canvas");
  auto* reward = canvas->gameObject()->AddComponent<RewardText>();
  // The label starts from the prefab's position, so y = 20 is the height the rise is measured
  // against.
  engine::GameObject* prefab = MakeRect("RewardLabel", canvas->transform(), {10, 20});
  prefab->SetActive(false);
  reward->textPrefab = prefab->AddComponent<LudraTextMeshProText>();
  reward->textCreateRoot = MakeRect("Root", canvas->transform())->transform();
  world.Tick();
  // With the scale at zero, scaled time stands still. The label can move only if its sequence runs
  // on unscaled time.
  engine::Time::SetTimeScale(0.0f);
  engine::Ref<LudraTextMeshProText> label(reward->CreateRewardText("+100"));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->transform()->parent(), reward->textCreateRoot.get());
  world.Ticks(20, 0.05);  // 1.0 s
  ASSERT_TRUE(label);
  EXPECT_FLOAT_EQ(label->color().a, 1.0f) << "no fade before 1.3 s";
  EXPECT_GT(label->rectTransform()->anchoredPosition().y, 20.0f);
  world.Ticks(10, 0.05);  // 1.5 s
  ASSERT_TRUE(label);
  EXPECT_LT(label->color().a, 1.0f);
  // The rise from 20 has reached 100 by 1.5 s, while the fade is still running.
  EXPECT_NEAR(label->rectTransform()->anchoredPosition().y, 100.0f, 0.01f);
  world.Ticks(12, 0.05);  // 2.1 s
  EXPECT_FALSE(label) << "destroyed once its sequence is done";
  // The time scale is global and would stay at zero for later tests.
  engine::Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace Ludra
