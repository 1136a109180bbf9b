// The product cell data of a shop package and the purchase confirmation that shows it: the end
// date, limits and VIP marks of the cell; the price in stones (red when short) or in the local
// price format, the detail text, OK handing the package back once, and the payment notice.
#include "client/features/shop/ui/purchase_confirm_popup.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/core/native/string_utility.h"
#include "client/data/master/db/master_data_database.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/data/user/data_manager.h"
#include "client/screens/popups/shop_side_popups.h"
#include "client/screens/common/popup/simple_popups.h"
#include "client/ui/framework/popup/ludra_popup_manager.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/game_object.h"
#include "sdk/keystore/keystore.h"
#include "engine/ui/tap_test_util.h"

namespace Ludra {
namespace {

using Zel::UI::Popup::PopupState;

// Ids 10 and 5 match the master rows written in SetUp; changing one side alone breaks the lookups.
// Money type 5 is the stone price and 1 the real money price in these tests, and category 2 makes
// the cell a VIP one. EndTime 0 gives an empty date text.
ShopPackageInfo PurchaseConfirmPackage(int32_t category, int32_t moneyType, int32_t price) {
  ShopPackageInfo p;
  p.ShopPackageId = 10;
  p.Name = "Ten stones";
  p.ShopPackageDescriptionId = 5;
  p.Category = category;
  p.MoneyType = moneyType;
  p.Price = price;
  p.LimitBuy = 0;
  p.LimitBuyRemain = 0;
  p.EndTime = 0;
  return p;
}

class PurchaseConfirmPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An in-memory store takes the place of the platform's key storage for the test.
    sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>());
    MasterDataEnvironment::Reset();
    using master_testing::TableOf;
    // One row per table is enough: package 10 supplies the 30 available days, description 5 the
    // detail text and the image name that the cell and the popup are checked against.
    mdbuild::WriteMasterFile({TableOf<MasterShopPackage>({{{"shop_package_id", "10"}, {"available_days", "30"}}}),
                              TableOf<MasterShopPackageDescription>({{{"shop_package_description_id", "5"},
                                                                      {"description_detail", "Ten paid stones"},
                                                                      {"image_name", "pack_stone_10"}}})},
                             MasterDataDatabase::MasterDbFilePath(), CryptDatabaseSettings::CipherKey());
    // The expected strings depend on these formats: the date parts fill ShopLimitTime to give
    // 2027/1/15, and 12000 arrives in Common_Price already separated, giving ¥12,000.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nShopLimitTime,{0}/{1}/{2}\nCommon_Price,¥{0}\n"
                            "ShopFundSettlementPopupTitle,資金決済法に基づく表示\n");
    // Popups are created by template path, so registration has to come before the first Open.
    Popups::RegisterCommonPopupTemplates();
    Popups::RegisterShopSidePopupTemplates();
    RegisterPurchaseConfirmPopupTemplate();
    world.Tick();
  }
  // Player data, singletons and master data outlive a fixture object, so they are cleared here to
  // keep one test's holdings out of the next.
  void TearDown() override {
    DataManager::SetPlayerData(std::nullopt);
    Zel::Common::Zel_SingletonBase::RemoveAllSingleton();
    MasterDataEnvironment::Reset();
  }
  // The price check compares against both kinds together: 1000 free and 499 paid count as 1499.
  void Hold(int32_t freeStones, int32_t paidStones) {
    auto& p = DataManager::MutablePlayerData();
    p.StoneInfo.Free = freeStones;
    p.StoneInfo.Paid = paidStones;
  }
  // Returns once the popup is Active, so callers can tap its buttons straight away. A popup that
  // never gets there is recorded as a failure, but the test carries on. The pointer is good only
  // until the popup has closed and been destroyed.
  PurchaseConfirmPopup* Open(std::shared_ptr<ShopProductScrollViewCellData> data) {
    auto* p = LudraPopupManager::CreateOncePopup<PurchaseConfirmPopup>(PurchaseConfirmPopup::PrefabPath);
    p->Initialize(std::move(data));
    p->SetOnOkButtonClickedListener([this](std::shared_ptr<ShopProductScrollViewCellData> d) { accepted.push_back(d); });
    p->Open();
    EXPECT_TRUE(world.TickUntil([&] { return p->CurrentState() == PopupState::Active; }, 200, 0.05));
    return p;
  }
  // A press on the cell lands in pressed, while OK in the popup lands in accepted; keeping the two
  // lists apart shows which callback ran.
  std::shared_ptr<ShopProductScrollViewCellData> Cell(const ShopPackageInfo& package) {
    return std::make_shared<ShopProductScrollViewCellData>(
        package, [this](std::shared_ptr<ShopProductScrollViewCellData> d) { pressed.push_back(d); }, "image");
  }

  Zel::UI::testing::GameWorld world;
  std::vector<std::shared_ptr<ShopProductScrollViewCellData>> accepted, pressed;
};

TEST_F(PurchaseConfirmPopupTest, ACellOfAPackageTakesItsEndDateLimitsAndTheStrictVipTest) {
  ShopPackageInfo package = PurchaseConfirmPackage(1, 5, 300);
  package.EndTime = 1'800'000'000;  // 2027-01-15 17:00 server time
  package.LimitBuy = 1;
  package.LimitBuyRemain = 0;
  // One purchase allowed and none remaining: the cell has to be both first-limited and sold out.
  auto cell = Cell(package);
  EXPECT_EQ(cell->LimitTime, "2027/1/15");
  EXPECT_TRUE(cell->IsFirstLimited);
  EXPECT_TRUE(cell->IsSoldOut);
  EXPECT_EQ(cell->LimitBuyCount, 0);
  EXPECT_EQ(cell->AvailableDays, 30);
  EXPECT_TRUE(cell->IsMoneyTypeStone());
  EXPECT_FALSE(cell->IsVipData);
  ASSERT_NE(cell->DescriptionMst, nullptr);
  EXPECT_EQ(cell->DescriptionMst->image_name, "pack_stone_10");
  cell->OnButtonEvent();
  ASSERT_EQ(pressed.size(), 1u);
  // The callback receives the very same cell object, not a copy of it.
  EXPECT_EQ(pressed[0], cell);
  EXPECT_TRUE(Cell(PurchaseConfirmPackage(1, 1, 120))->LimitTime.empty()) << "no end, no date";

  // The VIP package: a membership ending this very second is no longer VIP for the cell.
  const int32_t now = ServerTimeUtility::GetCurrentUnixTime();
  auto& vip = DataManager::MutablePlayerData().VipInfo;
  // The limit is compared strictly with the current second: now + 1 is still VIP, while now and
  // now - 1 are not.
  const std::pair<int32_t, bool> limits[] = {{now + 1, true}, {now, false}, {now - 1, false}};
  for (const auto& [limit, isVip] : limits) {
    vip.LimitTime = limit;
    auto v = Cell(PurchaseConfirmPackage(2, 1, 980));
    // IsVipData follows the package's category and holds in all three cases; only IsVip depends on
    // the membership's end.
    EXPECT_TRUE(v->IsVipData);
    EXPECT_EQ(v->IsVip, isVip) << limit - now;
  }
}

TEST_F(PurchaseConfirmPopupTest, TheStonePriceIsRedWhenShortAndARealMoneyPriceTakesTheLocalFormat) {
  struct Case {
    int32_t moneyType, price, freeStones, paidStones;
    std::string text;
    bool stoneIcon;
  };
  // The first two cases sit on either side of the boundary: 1000 + 499 = 1499 is one short of 1500
  // and turns red, 1000 + 500 meets it and stays plain. The third holds no stones at all, which
  // must not matter for a real money price.
  const Case cases[] = {
      {5, 1500, 1000, 499, Zel::Common::StringUtility::GetRedColorString("1,500"), true},
      {5, 1500, 1000, 500, "1,500", true},
      {1, 12000, 0, 0, "¥12,000", false},
  };
  for (const Case& c : cases) {
    Hold(c.freeStones, c.paidStones);
    PurchaseConfirmPopup* p = Open(Cell(PurchaseConfirmPackage(3, c.moneyType, c.price)));
    EXPECT_EQ(p->_price->text(), c.text);
    EXPECT_EQ(p->_stoneImage->gameObject()->activeSelf(), c.stoneIcon);
    EXPECT_EQ(p->_productName->text(), "Ten stones");
    EXPECT_EQ(p->_description->text(), "Ten paid stones");
    // The price ends at the origin, the stone icon 4 units before it.
    world.Tick();
    // The width is read from the laid-out text instead of being fixed, so the check holds whatever
    // the font measures.
    const float w = p->_price->rectTransform()->rect().width;
    EXPECT_FLOAT_EQ(p->_price->rectTransform()->anchoredPosition().x, -w / 2);
    if (c.stoneIcon) {
      EXPECT_FLOAT_EQ(p->_stoneImage->rectTransform()->anchoredPosition().x,
                      -w - 4 - p->_stoneImage->rectTransform()->rect().width / 2);
    }
    p->Close();
    // Waits until the popup is gone, so the next case opens a fresh one with its own data.
    world.TickUntil([] { return engine::FindObjectsOfType<PurchaseConfirmPopup>().empty(); }, 300, 0.05);
  }
}

TEST_F(PurchaseConfirmPopupTest, OkHandsThePackageBackOnceAndTheSettlementButtonOpensThePaymentNotice) {
  Hold(0, 0);
  auto cell = Cell(PurchaseConfirmPackage(3, 1, 120));
  PurchaseConfirmPopup* p = Open(cell);
  EXPECT_TRUE(engine::testing::Tap(p->_settlementButton));
  Popups::WebViewPopup* page = nullptr;
  // The notice opens over several frames, so the search repeats until one is found Active. The
  // confirmation stays open behind it, which is why its OK button can still be tapped below.
  world.TickUntil(
      [&] {
        for (auto* w : engine::FindObjectsOfType<Popups::WebViewPopup>())
          if (w->CurrentState() == PopupState::Active) page = w;
        return page != nullptr;
      },
      300, 0.05);
  // Stops the test here, because the lines below dereference the page.
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Title(), "資金決済法に基づく表示");
  EXPECT_EQ(page->Url(), Popups::ServiceUrlTable::PaymentUrl());
  page->Close();
  world.TickUntil([] { return engine::FindObjectsOfType<Popups::WebViewPopup>().empty(); }, 300, 0.05);

  EXPECT_TRUE(engine::testing::Tap(p->_okButton));
  world.TickUntil([] { return engine::FindObjectsOfType<PurchaseConfirmPopup>().empty(); }, 300, 0.05);
  // A single entry holding the original cell shows that OK called the listener once and passed the
  // data through unchanged.
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_EQ(accepted[0], cell);
  EXPECT_TRUE(engine::FindObjectsOfType<PurchaseConfirmPopup>().empty());
}

}  // namespace
}  // namespace Ludra
