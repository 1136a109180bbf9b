// The stamina recovery popup: which entries it lists and in what order, the list width, the
// points each cell restores, using an item (the last one turns the cell into a purchase) and
// the refusals, against the loopback server.
#include "client/features/quest/stamina_recovery_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/features/quest/quest_install.h"
#include "client/features/quest/testing/quest_test_server.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/item_common_confirm_popup.h"
#include "client/screens/common/popups/item_detail_popup.h"
#include "client/screens/common/popups/shared_popup_templates.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "testserver/loopback_server.h"
#include "testserver/tick_until.h"
#include "tools/mdbuild/master_file_builder.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using master_testing::TableOf;
using Zel::UI::Popup::PopupState;

// The fixed server time of these tests. SetUp feeds it to the time source, and the dated item's
// master date and the entries' limits are offsets from it, so no result depends on the real clock.
constexpr int32_t kStaminaNow = 1'700'000'000;

// One entry of the server's list. The defaults describe an item that is merely held: no sale
// package, no time limit, no price. Entry(2, 1, 77, 0, 50) is item 2 with one held, on sale as
// package 77 without a limit, for 50 stones.
ShopStaminaItemInfo Entry(int32_t id, int32_t count, int32_t packageId = 0, int32_t limitTime = 0, int32_t price = 0) {
  ShopStaminaItemInfo e;
  e.ShopPackageId = packageId;
  e.StaminaItemId = id;
  e.Name = "Item " + std::to_string(id);
  e.Count = count;
  e.LimitTime = limitTime;
  e.Price = price;
  return e;
}

// Wraps the entries as an answer that does carry a list, even when it is empty. That differs from
// a default-made response, whose list is absent: the first empties the popup, the second leaves it
// as it was.
ResponseShopStaminanew ListOf(std::vector<ShopStaminaItemInfo> entries) {
  ResponseShopStaminanew r;
  r.ShopStaminaItemList = std::move(entries);
  return r;
}

// Gives each test a small master database, a level 5 player and a loopback server. The tests hand
// lists straight to the popup, so the server is needed only for requests that follow a tap.
class StaminaPopupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    // Builds one row of the stamina item table. A recover type of 1 makes the count a percentage
    // of the stamina cap, and 2 makes it a plain number of points.
    auto item = [](int id, int group, int type, int count, int limitType = 0, std::string date = "") -> master_testing::Row {
      return {{"stamina_item_id", std::to_string(id)},        {"group_id", std::to_string(group)},
              {"recover_type", std::to_string(type)},         {"recover_count", std::to_string(count)},
              {"limit_time_type", std::to_string(limitType)}, {"limit_date", date}};
    };
    // Level 5 has a cap of 123, an odd number, so that 50 % of it shows the truncation. Items 3
    // and 6 are in group 2, item 5 is the one with a date, and item 7 has a recover type that
    // restores nothing. The tests rely on these ids, so changing a row changes their expected
    // values.
    mdbuild::WriteMasterFile(
        {TableOf<MasterPlayerLevel>({{{"level", "5"}, {"stamina_max", "123"}, {"stamina_recover_time", "300"}}}),
         TableOf<MasterStaminaItem>({item(1, 1, 1, 50), item(2, 1, 2, 30), item(3, 2, 2, 1), item(4, 1, 1, 100),
                                     item(5, 1, 2, 10, 3, std::to_string(kStaminaNow + 5000)), item(6, 2, 2, 5),
                                     item(7, 1, 9, 5)})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The source has to be in place before the update below, which takes the local time from it.
    ServerTimeUtility::ApiInfoTimeSource() = [] { return kStaminaNow; };
    ServerTimeUtility::UpdateLocalTime();
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nStaminaRecoveryConfirmTitle,Recover\nStaminaMaxDescription,Already full\n");
    Popups::RegisterCommonPopupTemplates();
    RegisterStaminaPopupTemplates();
    // A bare version of the confirmation, with just the parts listed here. The tests run its
    // success callback directly and do not tap its button, so the layout matters little.
    Zel::UI::testing::RegisterGamePopupTemplate<ItemCommonConfirmPopup>(
        ItemCommonConfirmPopup::PrefabPath, [](ItemCommonConfirmPopup* p) {
          auto* inner = p->_innerCanvasGroup->transform();
          p->okButton = engine::testing::MakeButton<LudraButton>("OkButton", inner, {0, -100}, {120, 60});
          p->useGroup = engine::testing::MakeRect("Use", inner);
          p->purchaseGroup = engine::testing::MakeRect("Purchase", inner);
          p->goldPurchaseGroup = engine::testing::MakeRect("GoldPurchase", inner);
          p->iconRoot = engine::testing::MakeRect("IconRoot", inner)->transform();
        });
    quest_testing::StartQuestTestServer(server);
    world.Tick();
    auto& p = DataManager::MutablePlayerData();
    // Level 5 selects the master row with the cap of 123, and 10 points leave room for a recovery.
    // With the update time equal to the current time, no time has passed that could restore
    // points. The 1000 free stones are the "1,000" the purchase confirmation shows.
    p.PlayerInfo.Level = 5;
    p.PlayerInfo.Stamina = 10;
    p.PlayerInfo.StaminaUpdateTime = kStaminaNow;
    p.StoneInfo.Free = 1000;
  }
  void TearDown() override { quest_testing::EndQuestTest(server); }
  // The popup, opened without its list request (the tests hand it their lists).
  StaminaRecoveryPopup* OpenPopup() {
    auto* p = LudraPopupManager::CreateOncePopup<StaminaRecoveryPopup>(StaminaRecoveryPopup::PrefabPath);
    p->Open();
    // EXPECT and not ASSERT: a fatal assertion returns without a value, so it does not compile in
    // a function that returns the popup.
    EXPECT_TRUE(Until([&] { return p->CurrentState() == PopupState::Active; }));
    return p;
  }
  // Reads the popup's data and not its buttons, so a test can check the two against each other.
  std::vector<int32_t> Ids(const StaminaRecoveryPopup* p) {
    std::vector<int32_t> ids;
    for (const auto& c : p->_productListData) ids.push_back(c->StaminaItemId);
    return ids;
  }
  // Finds a popup of the type that has finished opening and has not begun to close, or null.
  // Waiting for null therefore means waiting until none is active, though one may still be on its
  // way out.
  template <class T>
  T* Active() {
    for (auto* p : engine::FindObjectsOfType<T>())
      if (p->CurrentState() == PopupState::Active) return p;
    return nullptr;
  }
  // Popups and requests advance only as the world ticks, so a test must wait through this and
  // check the result: false means the condition was not met in time.
  bool Until(const std::function<bool()>& done) { return testserver::TickUntil(world, done, 20, 1.0 / 30); }

  // Members are destroyed in reverse order, so the server goes before the world. Both still exist
  // while TearDown runs.
  Zel::UI::testing::GameWorld world;
  testserver::LoopbackServer server;
};

TEST_F(StaminaPopupFixture, StaminaListOrderWidthAndFilters) {
  // These limits go into the entry, while item 5's master date stays 5000 seconds ahead. The
  // "dated item past" case is dropped all the same, which shows that the filter goes by the
  // entry's limit.
  const int32_t later = kStaminaNow + 100, earlier = kStaminaNow - 100;
  struct Case {
    const char* name;
    std::vector<ShopStaminaItemInfo> entries;
    std::vector<int32_t> listed;
    float width;
  } cases[] = {
      {"none", {}, {}, 1137},
      {"one", {Entry(1, 2)}, {1}, 500},
      {"two", {Entry(1, 2), Entry(2, 1)}, {1, 2}, 800},
      {"three", {Entry(1, 2), Entry(2, 1), Entry(4, 1)}, {1, 2, 4}, 1100},
      {"four", {Entry(1, 2), Entry(2, 1), Entry(4, 1), Entry(6, 1)}, {1, 2, 4, 6}, 1137},
      // With the attack-point item in the list, only stamina-group entries stay.
      {"attack point item", {Entry(1, 2), Entry(6, 1), Entry(3, 1)}, {1}, 500},
      {"dated item first", {Entry(1, 2), Entry(5, 1, 0, later)}, {5, 1}, 800},
      {"dated item none held", {Entry(1, 2), Entry(5, 0, 0, later)}, {1}, 500},
      {"dated item past", {Entry(1, 2), Entry(5, 1, 0, earlier)}, {1}, 500},
  };
  // All cases share one popup, so each list must also replace the cells of the one before: "attack
  // point item" goes from four cells to one. Width 1137 serves both the empty list and four cells.
  auto* popup = OpenPopup();
  for (const auto& c : cases) {
    popup->ActivateStaminaItemList(ListOf(c.entries));
    EXPECT_EQ(Ids(popup), c.listed) << c.name;
    EXPECT_FLOAT_EQ(popup->_productScrollListRectTrans->sizeDelta().x, c.width) << c.name;
    EXPECT_EQ(popup->CellButtons().size(), c.listed.size()) << c.name;
  }
  // An answer without its list keeps the list shown.
  popup->ActivateStaminaItemList(ResponseShopStaminanew{});
  // The {1} is what the last case of the table left behind.
  EXPECT_EQ(Ids(popup), (std::vector<int32_t>{1}));
  // The dated item's time is the master's date.
  popup->ActivateStaminaItemList(ListOf({Entry(5, 1, 0, later)}));
  // The entry says 100 seconds from now, yet the cell carries the 5000 of item 5's master row.
  EXPECT_TRUE(popup->_productListData[0]->IsLimitedTimeItem);
  EXPECT_EQ(popup->_productListData[0]->LimitTimeUnix, kStaminaNow + 5000);
}

// With the cap at 123, 50 % is 61.5 and becomes 61, while item 2 gives its 30 whatever the cap is.
TEST_F(StaminaPopupFixture, StaminaPointsRestoredByEachKind) {
  struct Case {
    int32_t id;
    int32_t points;
  } cases[] = {{4, 123} /* 100 %: the cap */, {1, 61} /* 50 % of 123 */, {2, 30}, {7, 0} /* unknown kind */};
  for (const auto& c : cases) {
    // The count is 1 in every case, so the item id, through its master row, is all that varies.
    StaminaShopScrollViewCellData cell(Entry(c.id, 1), nullptr);
    EXPECT_EQ(StaminaRecoveryPopup::GetStaminaRecoverCount(cell), c.points) << c.id;
  }
}

TEST_F(StaminaPopupFixture, StaminaCellsShowTheirRecoveryPriceAndButton) {
  // The texts expected below come from these formats: 61 points put into "+{0}" give "+61", and a
  // count of 1200 gives "x1,200".
  Localization::LoadTable("Japanese",
                          "Key,Japanese\nStaminaShopFullRecovery,Full\nStaminaShopRecoveryFormat,+{0}\n"
                          "StaminaShopHaveCount,x{0}\nStaminaShopUseButton,Use\nStaminaShopPurchaseButton,Buy\n");
  struct Case {
    const char* name;
    ShopStaminaItemInfo entry;
    const char* description;
    const char* price;  // the price beside the stone icon, when it shows
    bool tappable;
  } cases[] = {
      {"half of the maximum 123, truncated", Entry(1, 1200), "+61", nullptr, true},
      {"full recovery", Entry(4, 1), "Full", nullptr, true},
      {"fixed amount", Entry(2, 2), "+30", nullptr, true},
      {"none held, on sale", Entry(2, 0, 77, 0, 1500), "+30", "1,500", true},
      {"none held, not on sale", Entry(2, 0), "+30", nullptr, false},
  };
  auto* popup = OpenPopup();
  for (const auto& c : cases) {
    popup->ActivateStaminaItemList(ListOf({c.entry}));
    ASSERT_EQ(popup->CellButtons().size(), 1u) << c.name;
    // The view sits on the button's parent object, so it is reached by going up one level from the
    // button.
    auto* view = popup->CellButtons()[0]->transform()->parent()->gameObject()->GetComponent<ProductCellView>();
    ASSERT_NE(view, nullptr) << c.name;
    EXPECT_EQ(view->_productNameText->text(), c.entry.Name.value()) << c.name;
    EXPECT_EQ(view->_productDescriptionText->text(), c.description) << c.name;
    EXPECT_EQ(view->_haveText->text(), "x" + Zel::Common::StringUtility::Get3digitSeparatorString(c.entry.Count)) << c.name;
    // The parent of the price text is what gets shown or hidden, so the icon beside the text goes
    // with it.
    EXPECT_EQ(view->_priceIconText->transform()->parent()->gameObject()->activeSelf(), c.price != nullptr) << c.name;
    if (c.price) {
      EXPECT_EQ(view->_priceIconText->text(), c.price) << c.name;
    }
    EXPECT_EQ(view->_okButton->interactable(), c.tappable) << c.name;
    // An ordinary item keeps the positive sprite and the "Use" text even with none held and a
    // price showing. Whether it can be tapped is what tells an item on sale from one that is not.
    EXPECT_EQ(view->ButtonSpriteName(), SpriteNameUtility::GetPositiveButtonSpriteName()) << c.name;
    EXPECT_EQ(view->_buttonText->text(), "Use") << c.name;
  }

  // Recovery by stones: the purchase button until five are held, then the use button.
  auto stones = std::make_shared<StaminaShopScrollViewCellData>(Entry(1, 4, 0, 0, 100), nullptr);
  // The flag is set before the cell is initialized, which is why this cell is made by hand and not
  // through the popup's list. It also blanks the description: item 1 would otherwise read "+61".
  stones->IsRecoveryStone = true;
  int taps = 0;
  stones->ButtonEvent = [&](StaminaShopScrollViewCellData&) { ++taps; };
  auto* cell = CreateProductCell(popup->transform(), {0, 0});
  cell->Initialize(stones);
  EXPECT_EQ(cell->_view->ButtonSpriteName(), SpriteNameUtility::GetPurchaseButtonSpriteName());
  EXPECT_EQ(cell->_view->_buttonText->text(), "Buy");
  EXPECT_EQ(cell->_view->_productDescriptionText->text(), "");
  EXPECT_EQ(cell->_view->_priceIconText->text(), "100");
  EXPECT_TRUE(cell->_view->_okButton->interactable());
  // Five is the first count that switches the button; the four above still buys. The changed data
  // is handed to the model again before the view is checked.
  stones->HaveCount = 5;
  cell->Model()->UpdateMaterialData(stones);
  EXPECT_EQ(cell->_view->ButtonSpriteName(), SpriteNameUtility::GetPositiveButtonSpriteName());
  EXPECT_EQ(cell->_view->_buttonText->text(), "Use");
  // A new set-up replaces the button's listener, it does not add one.
  cell->Initialize(stones);
  // The cell has been initialized twice by now, so a listener left from the first time would make
  // this two taps.
  EXPECT_TRUE(engine::testing::Tap(cell->_view->_okButton));
  EXPECT_EQ(taps, 1);
}

TEST_F(StaminaPopupFixture, StaminaUsingTheLastItemTurnsTheCellIntoAPurchase) {
  auto* popup = OpenPopup();
  std::vector<int32_t> used;
  popup->OnUseStaminaItemListener = [&](int32_t id) { used.push_back(id); };
  // One item held and a package on sale: using it brings the count to 0 and leaves the cell
  // something to buy.
  popup->ActivateStaminaItemList(ListOf({Entry(2, 1, 77, 0, 50)}));
  EXPECT_TRUE(engine::testing::Tap(popup->CellButtons()[0]));
  ASSERT_TRUE(Until([&] { return Active<ItemCommonConfirmPopup>() != nullptr; }));
  // Scripted before the callback below sends the request, so that the answer is ready when it
  // arrives.
  server.Script("/shop/staminarecover", testserver::ScriptedResponse{});
  // The first call fetches the confirmation's callback and the second runs it, standing in for a
  // tap on its button.
  Active<ItemCommonConfirmPopup>()->SuccessEvent()();
  ASSERT_TRUE(Until([&] { return !used.empty(); }));
  EXPECT_EQ(used, (std::vector<int32_t>{2}));
  EXPECT_EQ(popup->_productListData[0]->HaveCount, 0);
  ASSERT_TRUE(Until([&] { return Active<ItemCommonConfirmPopup>() == nullptr; }));

  // Now a purchase with stones: the confirmation names the price and the points. The use closed
  // the popup with its confirmation (their release stack), so this is the cell's handler alone.
  popup->CellButtons()[0]->onClick.Invoke();
  ASSERT_TRUE(Until([&] { return Active<StaminaRepairConfirmPopup>() != nullptr; }));
  // The 50 is the entry's price and the 1,000 the stones set in SetUp.
  EXPECT_EQ(Active<StaminaRepairConfirmPopup>()->_textUseCounter->text(), "50");
  EXPECT_EQ(Active<StaminaRepairConfirmPopup>()->_textHaveCounter->text(), "1,000");
}

TEST_F(StaminaPopupFixture, StaminaRefusedUseKeepsTheConfirmationAndAFullStaminaUsesNothing) {
  auto* popup = OpenPopup();
  popup->ActivateStaminaItemList(ListOf({Entry(2, 3)}));
  EXPECT_TRUE(engine::testing::Tap(popup->CellButtons()[0]));
  ASSERT_TRUE(Until([&] { return Active<ItemCommonConfirmPopup>() != nullptr; }));
  testserver::ScriptedResponse refused;
  refused.info = R"({"Status":0,"Code":2403})";
  server.Script("/shop/staminarecover", refused);
  Active<ItemCommonConfirmPopup>()->SuccessEvent()();
  // A change that must not happen cannot be waited for. The test waits until the request has
  // reached the server, then gives the refusal 30 ticks to be handled before checking that nothing
  // moved.
  ASSERT_TRUE(Until([&] { return server.RequestCount() > 0; }));
  world.Ticks(30);
  EXPECT_NE(Active<ItemCommonConfirmPopup>(), nullptr) << "the confirmation stays open";
  EXPECT_EQ(popup->_productListData[0]->HaveCount, 3);
  // The refusal left the confirmation open, so it is closed by hand; otherwise the last check of
  // this test would find it.
  Active<ItemCommonConfirmPopup>()->Close();
  ASSERT_TRUE(Until([&] { return Active<ItemCommonConfirmPopup>() == nullptr; }));

  // At the cap: the notice alone, no confirmation.
  DataManager::MutablePlayerData().PlayerInfo.Stamina = 123;
  EXPECT_TRUE(engine::testing::Tap(popup->CellButtons()[0]));
  // The text is compared as well as the type, so that some other simple popup does not end the
  // wait.
  ASSERT_TRUE(Until([&] {
    auto* p = Active<Popups::LudraSimplePopup>();
    return p && p->Text() == "Already full";
  }));
  EXPECT_EQ(Active<ItemCommonConfirmPopup>(), nullptr);
}

// A stamina item's detail popup (as the belongings open it): its use button opens the recovery
// popup, whose item use is reported to the detail's opener. A raid AP item (group 2) is not the
// quest area's to answer.
TEST_F(StaminaPopupFixture, StaminaItemDetailUseOpensTheRecoveryPopupForAStaminaGroupItem) {
  InstallQuest();
  RegisterSharedPopupTemplates();
  std::vector<int32_t> used;
  // Opens the detail popup of one item. The model and the listener are set in the creation
  // callback, before Open, and each use reported is collected in `used`.
  auto detailOf = [&](int32_t id) {
    auto item = std::make_shared<StaminaItemModel>(id);
    auto* detail =
        LudraPopupManager::CreateOncePopup<ItemDetailPopup>(ItemDetailPopup::PrefabPath, [&, item](ItemDetailPopup* p) {
          p->Initialize(item);
          p->OnUseItemListener = [&](int32_t usedId) { used.push_back(usedId); };
        });
    detail->Open();
    EXPECT_TRUE(Until([&] { return detail->CurrentState() == PopupState::Active; }));
    return detail;
  };
  // Item 3 is in group 2. Nothing should open, so the test lets 30 ticks pass and then looks.
  EXPECT_TRUE(engine::testing::Tap(detailOf(3)->button));
  world.Ticks(30);
  EXPECT_EQ(Active<StaminaRecoveryPopup>(), nullptr) << "an AP item opened the stamina recovery";

  // Item 1 is in group 1, so the same tap must lead to the recovery popup.
  EXPECT_TRUE(engine::testing::Tap(detailOf(1)->button));
  ASSERT_TRUE(Until([&] { return Active<StaminaRecoveryPopup>() != nullptr; })) << "the use button led nowhere";
  // The recovery popup's own use (its handler alone): the detail's opener hears of it.
  Active<StaminaRecoveryPopup>()->OnUseStaminaItemListener(1);
  EXPECT_EQ(used, (std::vector<int32_t>{1}));
}

}  // namespace
}  // namespace Ludra
