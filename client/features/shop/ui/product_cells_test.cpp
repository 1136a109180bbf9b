// The shop package and daily-shop cells: what each shows of its cell data (prices in stones,
// money or the VIP price, marks, buttons), the stone price's per-frame layout, the info button by
// the package's description, the binding and button of the presenters, and the name fitting.
#include "client/features/shop/ui/product_cells.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/tables/config.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/data/user/player_data_accessor.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/screens/common/popups/scroll_popups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

// Id 10 alone gets description id 5, matching the master rows written in `SetUp`. Other ids get 0,
// which together with package 11 covers the case without a description row.
ShopPackageInfo ProductCellPackage(int32_t id, int32_t moneyType, int32_t price, int32_t limitBuy, int32_t remain) {
  ShopPackageInfo p;
  p.ShopPackageId = id;
  p.Name = "Pack " + std::to_string(id);
  p.ShopPackageDescriptionId = id == 10 ? 5 : 0;
  p.Category = 1;
  p.MoneyType = moneyType;
  p.Price = price;
  p.LimitBuy = limitBuy;
  p.LimitBuyRemain = remain;
  p.EndTime = 0;
  return p;
}

ItemInfo ProductCellItem(int32_t type, int32_t id, int32_t count) {
  ItemInfo i;
  i.ItemType = type;
  i.ItemId = id;
  i.Count = count;
  return i;
}

// Starts as neither recommended nor purchased; tests that need those marks set them afterwards.
// Description id 3 points to the "Daily" row from `SetUp`.
MerchantLineupInfo ProductCellLineup(std::vector<ItemInfo> items, int32_t price, int32_t vipPrice, int32_t vipOnly) {
  MerchantLineupInfo m;
  m.PackId = 7;
  m.Price = price;
  m.VipPrice = vipPrice;
  m.VipOnly = vipOnly;
  m.SortId = 1;
  m.Recommended = 0;
  m.ItemList = std::move(items);
  m.Purchased = 0;
  m.DescriptionId = 3;
  return m;
}

// Gives each test its own master data, texts, popup templates and canvas. The player data, the VIP
// hook and the singletons are process-wide, so `TearDown` puts them back or clears them to keep
// one test from affecting the next.
class ProductCells : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    // Reset before the file is written, so that the lookups work on this test's rows.
    MasterDataEnvironment::Reset();
    using master_testing::TableOf;
    // Package 10 has a description row with an empty detail text; package 11 has none.
    mdbuild::WriteMasterFile(
        {TableOf<MasterShopPackage>({{{"shop_package_id", "10"}, {"name", "Pack 10"}, {"shop_package_description_id", "5"}},
                                     {{"shop_package_id", "11"}, {"name", "Pack 11"}}}),
         TableOf<MasterShopPackageDescription>(
             {{{"shop_package_description_id", "5"}, {"description", "Ten<br>stones"}, {"description_detail", ""}}}),
         TableOf<MasterMerchantLineupDescription>({{{"merchant_lineup_description_id", "3"}, {"description", "Daily"}}})},
        MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The formats are kept short and distinct so that an expected text shows which one was used:
    // "¥" for money, "x" for the count and "<short>" for a daily price above the player's money.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nCommon_PriceOneliner,¥{0}\nShopLimitBuyCount,x{0}\n"
                            "ShopDailyPriceShortage,<short>{0}\nShopPackageInfoTitle,Info\n");
    // `MakeVip` overwrites this hook, so the value from before the test is kept for `TearDown`.
    savedVipOpen = PlayerDataAccessorHooks::VipFeatureOpen();
    Popups::RegisterCommonPopupTemplates();
    world.Tick();
    Zel::UI::testing::RegisterGamePopupTemplate<Popups::LudraScrollCustomPopup>(Popups::LudraScrollCustomPopup::PrefabPath);
    world.Tick();
    root = engine::GameObject::CreateUI("CellRoot", engine::testing::MakeCanvas("Canvas")->transform())->transform();
  }
  void TearDown() override {
    PlayerDataAccessorHooks::VipFeatureOpen() = savedVipOpen;
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // The stones are all free ones and the paid part is zeroed, so the balance the cells compare
  // with is exactly `stones`.
  void Hold(int32_t stones, int32_t money) {
    auto& p = DataManager::MutablePlayerData();
    p.StoneInfo.Free = stones;
    p.StoneInfo.Paid = 0;
    p.PlayerInfo.Money = money;
  }
  // The feature hook returns true either way, so a player who is not a VIP is one whose time ran
  // out an hour ago, not one for whom the feature is closed.
  void MakeVip(bool vip) {
    auto& p = DataManager::MutablePlayerData();
    p.VipInfo.VipClass = 3;
    p.VipInfo.LimitTime = ServerTimeUtility::GetCurrentUnixTime() + (vip ? 3600 : -3600);
    PlayerDataAccessorHooks::VipFeatureOpen() = [] { return true; };
  }
  // A missing object reads as hidden, so a check for "shown" also proves that the object was
  // built.
  static bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }

  Zel::UI::testing::GameWorld world;
  engine::Transform* root = nullptr;
  std::function<bool()> savedVipOpen;
};

TEST_F(ProductCells, AShopPackageCellShowsItsPriceMarksAndButtonByItsData) {
  Hold(100, 0);
  struct Case {
    const char* what;
    int32_t moneyType, price, limitBuy, remain;
    bool runningVip;
    std::string price_;
    bool soldOut, firstMark, countMark, enabled;
  };
  // The expected text comes from the same colour helper as the cell's, so the case checks when red
  // is chosen and not how the markup looks.
  const std::string red = Zel::Common::StringUtility::GetRedColorString("1,200");
  const Case cases[] = {
      {"stones held", 5, 100, 0, 0, false, "100", false, false, false, true},
      {"stones short: red, still buyable", 5, 1200, 0, 0, false, red, false, false, false, true},
      {"real money", 1, 1200, 0, 0, false, "¥1,200", false, false, false, true},
      {"first-time limited: no count mark", 1, 120, 1, 1, false, "¥120", false, true, false, true},
      {"limited to 5 with 2 left", 1, 120, 5, 2, false, "¥120", false, false, true, true},
      {"sold out", 1, 120, 5, 0, false, "¥120", true, false, false, false},
      {"a running VIP", 1, 120, 0, 0, true, "¥120", false, false, false, false},
  };
  // One cell goes through all the cases, so anything left over from the case before would fail the
  // next. The money price, for instance, follows directly after the red stone price.
  ProductShopCellPresenter* cell = CreateProductShopCell(root);
  for (const Case& c : cases) {
    auto data = std::make_shared<ShopProductScrollViewCellData>(
        ProductCellPackage(10, c.moneyType, c.price, c.limitBuy, c.remain), nullptr, std::string());
    // The running-VIP state is set on the cell data itself, because the package built above does
    // not carry it.
    data->IsVip = c.runningVip;
    cell->Initialize(data);
    ProductShopCellView* v = cell->_view.get();
    EXPECT_EQ(v->_packPriceText->text(), c.price_) << c.what;
    EXPECT_EQ(v->_stoneImage->gameObject()->activeSelf(), c.moneyType == 5) << c.what;
    EXPECT_EQ(Shown(v->_soldOutMask), c.soldOut) << c.what;
    EXPECT_EQ(Shown(v->_limitedEditionBatch), c.firstMark) << c.what;
    EXPECT_EQ(Shown(v->_limitedBuyCountBatch), c.countMark) << c.what;
    // The count text is written only when its badge is shown; in the other cases it may still hold
    // an earlier value. "x2" is the 2 purchases left, not the limit of 5.
    if (c.countMark) {
      EXPECT_EQ(v->_limitedBuyCount->text(), "x2") << c.what;
    }
    EXPECT_EQ(Shown(v->_vipPurchaseNotMask), c.runningVip) << c.what;
    EXPECT_EQ(v->_okButton->interactable(), c.enabled) << c.what;
    // The row holds "Ten<br>stones", so this also covers the conversion of line breaks.
    EXPECT_EQ(v->_descriptionText->text(), "Ten\nstones") << c.what;
  }
}

TEST_F(ProductCells, AStonePriceAndItsIconAreCentredAsAPairEachFrame) {
  Hold(100, 0);
  ProductShopCellPresenter* cell = CreateProductShopCell(root);
  cell->Initialize(std::make_shared<ShopProductScrollViewCellData>(ProductCellPackage(10, 5, 100, 0, 0), nullptr, std::string()));
  // `Initialize` leaves the price at x = 0; the pair is placed by `Update`, which needs a frame to
  // run.
  world.Tick();
  // Price 160 wide, icon 40, space 5: icon x = 20 − 205 / 2 = −82.5, price x = 80 + 20 + 5 − 82.5.
  EXPECT_FLOAT_EQ(cell->_view->_stoneImage->rectTransform()->anchoredPosition().x, -82.5f);
  // Together with the icon this puts the outer edges at -102.5 and 102.5, the same distance from
  // the centre.
  EXPECT_FLOAT_EQ(cell->_view->_packPriceText->rectTransform()->anchoredPosition().x, 22.5f);
}

TEST_F(ProductCells, TheInfoButtonFollowsTheDescriptionRowAndTheButtonsAreReplacedNotAdded) {
  Hold(100, 0);
  int pressed = 0;
  // Counts the presses, so a listener added twice would show up as 2 after one tap.
  auto action = [&](std::shared_ptr<ShopProductScrollViewCellData>) { ++pressed; };
  ProductShopCellPresenter* cell = CreateProductShopCell(root);
  auto withRow = std::make_shared<ShopProductScrollViewCellData>(ProductCellPackage(10, 1, 120, 0, 0), action, std::string());
  cell->Initialize(withRow);
  cell->Initialize(withRow);  // a reused cell: one listener, one notification per set-up
  EXPECT_TRUE(cell->_view->_infoButton->gameObject()->activeSelf()) << "an empty detail text still shows it";
  EXPECT_TRUE(engine::testing::Tap(cell->_view->_okButton));
  EXPECT_EQ(pressed, 1);

  EXPECT_TRUE(engine::testing::Tap(cell->_view->_infoButton));
  Popups::LudraScrollCustomPopup* info = nullptr;
  // A popup object can be found before it has finished opening, so the test waits for the active
  // state and does not stop at the first instance it sees.
  ASSERT_TRUE(world.TickUntil(
      [&] {
        for (auto* p : engine::FindObjectsOfType<Popups::LudraScrollCustomPopup>())
          if (p->CurrentState() == Zel::UI::Popup::PopupState::Active) info = p;
        return info != nullptr;
      },
      200, 0.05));
  EXPECT_EQ(info->GetDepthPriority(), DepthPriority::Front);

  auto withoutRow = std::make_shared<ShopProductScrollViewCellData>(ProductCellPackage(11, 1, 120, 0, 0), action, std::string());
  // The same cell had its info button shown for package 10, so this checks that the button is
  // hidden again and not merely never shown.
  cell->Initialize(withoutRow);
  EXPECT_FALSE(cell->_view->_infoButton->gameObject()->activeSelf());
  EXPECT_EQ(cell->_view->ShownData(), withoutRow);
}

// Covers the choices made from VIP state, prices and money. Each entry holds a single item, so the
// pack image has to stay hidden throughout.
TEST_F(ProductCells, ADailyCellShowsTheVipPriceTheVipOnlyMaskAndTheShortPrice) {
  struct Case {
    const char* what;
    bool vip;
    int32_t money, price, vipPrice, vipOnly;
    std::string priceText;
    bool mask, interactable, discount;
  };
  const Case cases[] = {
      {"plain", false, 1000, 500, 400, 0, "500", false, true, false},
      {"a VIP pays the VIP price", true, 1000, 500, 400, 0, "400", false, true, true},
      {"a VIP price of 0 is the normal price", true, 1000, 500, 0, 0, "500", false, true, false},
      {"VIP only, not a VIP: greyed out", false, 1000, 500, 0, 1, "500", true, false, false},
      {"VIP only, a VIP", true, 1000, 500, 0, 1, "500", false, true, false},
      {"money short", false, 499, 1500, 0, 0, "<short>1,500", false, true, false},
  };
  DailyProductShopCellPresenter* cell = CreateDailyProductShopCell(root);
  for (const Case& c : cases) {
    // Money and VIP state have to be in place before `Initialize`, since the cell reads them while
    // it is being filled and does not follow later changes.
    Hold(0, c.money);
    MakeVip(c.vip);
    cell->Initialize(std::make_shared<DailyShopProductCellData>(
        ProductCellLineup({ProductCellItem(4, 1, 100)}, c.price, c.vipPrice, c.vipOnly), nullptr));
    DailyProductShopCellView* v = cell->_view.get();
    EXPECT_EQ(v->_priceText->text(), c.priceText) << c.what;
    EXPECT_EQ(Shown(v->_vipOnlyMaskObj), c.mask) << c.what;
    EXPECT_EQ(Shown(v->_vipOnlyObj), c.vipOnly == 1) << c.what;
    EXPECT_EQ(v->_okButton->interactable(), c.interactable) << c.what;
    EXPECT_EQ(Shown(v->_vipDiscountObj), c.discount) << c.what;
    // The raised name position is checked for discounted entries alone, as that is the case in
    // which the cell sets it.
    if (c.discount) {
      EXPECT_EQ(v->_productNameText->transform()->localPosition().y, 10.0f) << c.what;
    }
    EXPECT_FALSE(v->_itemIcon->gameObject()->activeSelf()) << "one item: no pack image";
    EXPECT_EQ(v->_description->text(), "Daily") << c.what;
  }
}

// Two items switch the cell to the pack image and an empty name. The same cell then gets an entry
// without items, which has to leave the first one's contents in place.
TEST_F(ProductCells, ADailyCellOfSeveralItemsShowsThePackAndAnEmptyEntryShowsNothingNew) {
  Hold(0, 1000);
  DailyProductShopCellPresenter* cell = CreateDailyProductShopCell(root);
  cell->Initialize(std::make_shared<DailyShopProductCellData>(
      ProductCellLineup({ProductCellItem(4, 1, 100), ProductCellItem(6, 2, 10)}, 300, 0, 0), nullptr));
  EXPECT_TRUE(cell->_view->_itemIcon->gameObject()->activeSelf());
  EXPECT_EQ(cell->_view->_productNameText->text(), "");
  EXPECT_EQ(cell->_view->_priceText->text(), "300");

  // The price of 900 differs from the 300 shown before, so a cell that was filled in spite of the
  // empty list would be noticed.
  cell->Initialize(std::make_shared<DailyShopProductCellData>(ProductCellLineup({}, 900, 0, 0), nullptr));
  EXPECT_EQ(cell->_view->_priceText->text(), "300") << "the empty entry changed nothing";
}

TEST_F(ProductCells, DailyCellFlagsFollowTheLineupAndAreWrittenBack) {
  MerchantLineupInfo m = ProductCellLineup({ProductCellItem(4, 1, 1)}, 1, 0, 1);
  m.Recommended = 1;
  // These objects live on the stack, which works because their action is null and no press is
  // made; a press with an action would need a `shared_ptr` owner.
  DailyShopProductCellData open(m, nullptr);
  EXPECT_TRUE(open.IsRecommend);
  EXPECT_TRUE(open.IsVipOnly);
  m.Purchased = 1;
  DailyShopProductCellData sold(m, nullptr);
  EXPECT_TRUE(sold.IsSoldOut);
  EXPECT_FALSE(sold.IsRecommend) << "both marks go with the sale";
  EXPECT_FALSE(sold.IsVipOnly);
  // Recommended and VipOnly were still 1 in the copied entry. The flags cleared by the constructor
  // overwrite them with 0, while Purchased stays 1.
  sold.UpdateBoughtMerchantLineupInfo();
  EXPECT_EQ(sold.MerchantLineupInfoData.Recommended, 0);
  EXPECT_EQ(sold.MerchantLineupInfoData.VipOnly, 0);
  EXPECT_EQ(sold.MerchantLineupInfoData.Purchased, 1);
}

TEST_F(ProductCells, ALongDailyNameShrinksOneSizeAtATimeAndStopsAtTen) {
  Hold(0, 1000);
  DailyProductShopCellPresenter* cell = CreateDailyProductShopCell(root);
  cell->Initialize(std::make_shared<DailyShopProductCellData>(ProductCellLineup({ProductCellItem(4, 1, 1)}, 1, 0, 0), nullptr));
  engine::Text* name = cell->_view->_productNameText.get();
  // The text and size are replaced after the set-up, so the fitting is started again by hand on a
  // name far too wide for its range of 260.
  name->SetText(std::string(400, 'W'));
  name->SetFontSize(30);
  cell->_view->StartCoroutine(cell->_view->FontJustSizeEnumerator());
  // The first steps get past the coroutine's one-frame wait. The whole way from 30 to 10 then
  // happens in one go, so three ticks are enough for 20 reductions.
  world.Ticks(3);
  EXPECT_EQ(name->fontSize(), DailyProductShopCellView::MinimumNameFontSize);

  name->SetText("W");
  // Set back to 30 by hand, because the fitting never enlarges a name and the size would otherwise
  // still be 10.
  name->SetFontSize(30);
  cell->_view->StartCoroutine(cell->_view->FontJustSizeEnumerator());
  world.Ticks(3);
  EXPECT_EQ(name->fontSize(), 30) << "a name that fits keeps its size";
}

}  // namespace
}  // namespace Ludra
