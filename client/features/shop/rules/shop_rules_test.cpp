#include "client/features/shop/rules/shop_rules.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/shop.records.h"
#include "client/screens/common/items/stamina_shop_cell_data.h"

namespace Ludra {
namespace {

using Zel::Common::DateTime;

TEST(VipStatus, ClassRankAndLevelFollowTheRankTable) {
  using C = VipClass;
  using R = VipRank;
  using L = VipLevel;
  struct Case {
    C vipClass;
    R rank;
    L level;
  };
  // 1..15 from the rank-by-level table; the trial (200) and none (0) count as Bronze 1.
  const Case cases[] = {{C::Bronze1, R::Bronze, L::PlayerVipLevel1},     {C::Bronze2, R::Bronze, L::PlayerVipLevel2},
                        {C::Bronze3, R::Bronze, L::PlayerVipLevel3},     {C::Silver1, R::Silver, L::PlayerVipLevel1},
                        {C::Silver2, R::Silver, L::PlayerVipLevel2},     {C::Silver3, R::Silver, L::PlayerVipLevel3},
                        {C::Gold1, R::Gold, L::PlayerVipLevel1},         {C::Gold2, R::Gold, L::PlayerVipLevel2},
                        {C::Gold3, R::Gold, L::PlayerVipLevel3},         {C::Platinum1, R::Platinum, L::PlayerVipLevel1},
                        {C::Platinum2, R::Platinum, L::PlayerVipLevel2}, {C::Platinum3, R::Platinum, L::PlayerVipLevel3},
                        {C::Black1, R::Black, L::PlayerVipLevel1},       {C::Black2, R::Black, L::PlayerVipLevel2},
                        {C::Black3, R::Black, L::PlayerVipLevel3},       {C::Trial, R::Bronze, L::PlayerVipLevel1},
                        {C::None, R::Bronze, L::PlayerVipLevel1}};
  for (const auto& c : cases) {
    const auto vipClass = static_cast<int32_t>(c.vipClass), rank = static_cast<int32_t>(c.rank),
               level = static_cast<int32_t>(c.level);
    EXPECT_EQ(VipStatusHelper::GetVipRank(vipClass), rank) << vipClass;
    EXPECT_EQ(VipStatusHelper::GetVipLevel(vipClass), level) << vipClass;
    if (vipClass >= 1 && vipClass <= 15) {
      EXPECT_EQ(VipStatusHelper::GetVipClass(rank, level), vipClass);
    }
  }
  EXPECT_EQ(VipStatusHelper::GetVipClass(0, 1), 0);
  EXPECT_EQ(VipStatusHelper::GetVipClass(6, 1), 0);
  EXPECT_EQ(VipStatusHelper::GetVipClass(1, 4), 0);
}

TEST(VipStatus, AMembershipRunsThroughItsLimitSecondAndTheNextClassStopsAt15) {
  EXPECT_TRUE(VipStatusHelper::IsRunning(1'800'000'000, 1'800'000'000));
  EXPECT_FALSE(VipStatusHelper::IsRunning(1'800'000'000, 1'800'000'001));
  EXPECT_FALSE(VipStatusHelper::IsRunning(std::nullopt, 0));
  EXPECT_EQ(VipStatusHelper::NextVipClass(0), 1);
  EXPECT_EQ(VipStatusHelper::NextVipClass(200), 1);
  EXPECT_EQ(VipStatusHelper::NextVipClass(7), 8);
  EXPECT_EQ(VipStatusHelper::NextVipClass(14), 15);
  EXPECT_EQ(VipStatusHelper::NextVipClass(15), 15);
}

TEST(ProductCellLimits, SoldOutAndLimitCountOfAPackage) {
  struct Case {
    int32_t limitBuy, remain;
    bool soldOut;
    int32_t count;
  };
  const Case cases[] = {{0, 0, false, 0}, {2, 3, false, 3}, {2, 0, true, 0}, {1, 1, false, 1}, {0, 4, false, 0}};
  for (const auto& c : cases) {
    ShopPackageInfo p;
    p.LimitBuy = c.limitBuy;
    p.LimitBuyRemain = c.remain;
    EXPECT_EQ(ShopUtility::CheckLimitBuyAction(p), c.soldOut) << c.limitBuy << "/" << c.remain;
    EXPECT_EQ(ShopUtility::GetLimitBuyCount(p), c.count) << c.limitBuy << "/" << c.remain;
  }
}

ExchangeCountInput ExchangeInput(int64_t medals, int32_t need, int32_t limit = 0, int32_t used = 0,
                                 std::optional<int32_t> unitCap = std::nullopt) {
  ExchangeCountInput in;
  in.medalsHeld = medals;
  in.needCount = need;
  in.limitCount = limit;
  in.exchangedCount = used;
  in.unitCap = unitCap;
  return in;
}

TEST(ExchangeCount, MedalsLimitAndUnitCapBoundTheCount) {
  // Medals for 12 exchanges, limited to 5 with 2 used: at most 3, and 3 sells the entry out.
  ExchangeCountLimits limited = ComputeExchangeCountLimits(ExchangeInput(120, 10, 5, 2));
  EXPECT_EQ(limited.exchangeMax, 3);
  EXPECT_EQ(limited.exchangeLimitRemainMax, 3);
  EXPECT_TRUE(IsExchangeSoldOut(limited, 3));
  EXPECT_FALSE(IsExchangeSoldOut(limited, 2));

  // Medals for 20000 exchanges of an unlimited entry: the cap 9999; never sold out.
  ExchangeCountLimits many = ComputeExchangeCountLimits(ExchangeInput(200000, 10));
  EXPECT_EQ(many.exchangeMax, 9999);
  EXPECT_EQ(many.exchangeLimitRemainMax, 0);
  EXPECT_FALSE(IsExchangeSoldOut(many, 9999));

  // Exactly the need count: one exchange.
  EXPECT_EQ(ComputeExchangeCountLimits(ExchangeInput(10, 10)).exchangeMax, 1);

  // A new unit with 5 overdrive levels and 3 luck steps left: 1 + 5 = 6 copies.
  int32_t cap = RemainExchangeableUnitCount(false, 0, 0, 30, 10);
  EXPECT_EQ(cap, 6);
  EXPECT_EQ(ComputeExchangeCountLimits(ExchangeInput(1000, 10, 0, 0, cap)).exchangeMax, 6);
  // An owned unit at overdrive 4 with 3 luck steps left: the luck steps.
  EXPECT_EQ(RemainExchangeableUnitCount(true, 4, 0, 30, 10), 3);
}

TEST(MixerRenewal, StepsRenewAtTheNextMidnightMondayOrFirst) {
  struct Case {
    int32_t stepType;
    DateTime now, renewal;
  };
  // 2027-01-04 is a Monday.
  const Case cases[] = {
      {0, DateTime(2027, 1, 1, 23, 59, 59), DateTime(2027, 1, 2)},  // daily: one second later
      {1, DateTime(2027, 1, 4, 10, 0, 0), DateTime(2027, 1, 11)},   // weekly on a Monday: a week ahead
      {1, DateTime(2027, 1, 3, 12, 0, 0), DateTime(2027, 1, 4)},    // weekly on a Sunday: the next day
      {2, DateTime(2027, 2, 1, 0, 0, 0), DateTime(2027, 3, 1)},     // monthly on the 1st: the next 1st
      {2, DateTime(2027, 1, 31, 8, 0, 0), DateTime(2027, 2, 1)},   {2, DateTime(2027, 12, 15), DateTime(2028, 1, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(GetStepTimeLimit(c.stepType, c.now).Ticks(), c.renewal.Ticks()) << c.stepType;
}

TEST(MixerFooter, PiecesFitWhileTheirPointsStayWithinTheStepsLeft) {
  // Consume points 100, step maximum 3 with two steps left, 150 stored points.
  MixerFooterData footer;
  footer.Initialize(1, 150, 100, 300, 500, 7, 2, 3);
  EXPECT_EQ(footer.CurrentStep, 1);
  EXPECT_EQ(footer.CurrentPoint, 50);
  EXPECT_EQ(footer.MaxStep(), 2);
  EXPECT_FALSE(footer.CheckOver(60));  // 210 points: two draws
  footer.AddTotalPoint(60);
  EXPECT_EQ(footer.CurrentStep, 2);
  EXPECT_EQ(footer.CurrentMoney, 1000);
  EXPECT_TRUE(footer.CheckOver(60));  // no further piece
  EXPECT_TRUE(footer.CheckOver(1));
  EXPECT_TRUE(footer.IsOverMoney(999));
  EXPECT_FALSE(footer.IsOverMoney(1000));

  // The gauge is full at an exact multiple and empty at 0.
  footer.Initialize(1, 200, 100, 300, 500, 7, 3, 3);
  EXPECT_EQ(footer.CurrentPoint, 100);
  footer.InitializedTotalPoint(0);
  EXPECT_EQ(footer.CurrentPoint, 0);
  EXPECT_EQ(footer.CurrentStep, 0);

  // Selling: the gold adds up, no step limit applies.
  MixerFooterData sale;
  sale.Initialize(1, 0, 1, 1, 1, 1, std::nullopt, 0);
  EXPECT_FALSE(sale.CheckOver(50));
}

TEST(MixerPopups, RareMaterialsByTypeAndId) {
  struct Case {
    int32_t type, id;
    bool rare;
  };
  const Case cases[] = {{11, 1004, true}, {11, 1003, false}, {14, 2013, true}, {14, 2014, false}, {10, 3, true},
                        {10, 2, false},   {13, 3, true},     {12, 2, true},    {12, 1, false},    {4, 3, false}};
  for (const auto& c : cases) EXPECT_EQ(IsRareMixerMaterial(c.type, c.id), c.rare) << c.type << "/" << c.id;
  EXPECT_EQ(ClampMixerCost(12.7f, 40.0f), 12);
  EXPECT_EQ(ClampMixerCost(55.0f, 40.0f), 40);
  EXPECT_EQ(ClampMixerCost(-3.0f, 40.0f), 0);
}

TEST(MixerEffect, SixLightsFlyFrom04To09SecondsAndASeventhIsIgnored) {
  const float want[] = {0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
  for (int32_t i = 0; i < 6; ++i) {
    auto t = MixerFlightRules::FlightTime(i);
    ASSERT_TRUE(t.has_value());
    EXPECT_NEAR(*t, want[i], 1e-6f);
  }
  EXPECT_FALSE(MixerFlightRules::FlightTime(6).has_value());
}

TEST(ExpBoost, LimitsStonesDurationAndIconRow) {
  EXPECT_EQ(ExpBoostRules::Purchasable(3, 3), 0);
  EXPECT_EQ(ExpBoostRules::Purchasable(3, 1), 2);
  // 40 free and 50 paid stones.
  EXPECT_EQ(ExpBoostRules::Buy(40, 50, 100), ExpBoostRules::BuyStep::StoneShortage);
  EXPECT_EQ(ExpBoostRules::Buy(40, 50, 90), ExpBoostRules::BuyStep::Confirm);
  EXPECT_EQ(ExpBoostRules::Duration(true, "01:00:00", "02:00:00"), "02:00:00");
  EXPECT_EQ(ExpBoostRules::Duration(false, "01:00:00", "02:00:00"), "01:00:00");
  // Width 100, spacing 10: one icon sits a whole step right, four start half a step left.
  EXPECT_FLOAT_EQ(ExpBoostRules::FirstIconX(0, 1, 100, 10), 110);
  EXPECT_FLOAT_EQ(ExpBoostRules::FirstIconX(0, 3, 100, 10), 0);
  EXPECT_FLOAT_EQ(ExpBoostRules::FirstIconX(0, 4, 100, 10), -55);
}

TEST(ProductCellRecovery, PercentRecoveryTruncatesTheStaminaShare) {
  EXPECT_EQ(RecoveryAmount(1, 30, 155), 46);  // 46.5
  EXPECT_EQ(RecoveryAmount(1, 100, 155), 155);
  EXPECT_EQ(RecoveryAmount(0, 50, 155), 50);
}

TEST(DailyShopCell, VipPricesAndVipOnlyEntries) {
  struct Case {
    bool eitherVip, vipOnly;
    int32_t price, vipPrice;
    DailyCellMarks want;
  };
  const Case cases[] = {
      {true, false, 1000, 0, {1000, false, false, true}},  // a VIP price of 0 is no discount
      {true, false, 1000, 800, {800, true, false, true}},  // VIP discount
      {false, false, 1000, 800, {1000, false, false, true}},
      {false, true, 1000, 0, {1000, false, true, false}},  // VIP only, neither VIP nor trial
      {true, true, 1000, 0, {1000, false, false, true}},
  };
  for (const auto& c : cases) {
    DailyCellMarks got = ComputeDailyCellMarks(c.eitherVip, c.vipOnly, c.price, c.vipPrice);
    EXPECT_EQ(got.price, c.want.price);
    EXPECT_EQ(got.vipDiscount, c.want.vipDiscount);
    EXPECT_EQ(got.vipOnlyMask, c.want.vipOnlyMask);
    EXPECT_EQ(got.buttonInteractable, c.want.buttonInteractable);
  }
}

TEST(PaidStoneHistory, APageIsTakenOnlyWithItsAnswerAndPressesWaitForIt) {
  PaidStoneHistoryPaging paging;
  EXPECT_EQ(paging.Open(), 1);
  EXPECT_FALSE(paging.Press(+1).has_value());  // the opening request still runs
  paging.OnAnswer(1, 5);
  EXPECT_FALSE(paging.LeftVisible());
  EXPECT_TRUE(paging.RightVisible());

  EXPECT_EQ(paging.Press(+1), 2);
  EXPECT_FALSE(paging.Press(+1).has_value());  // ignored while page 2 is asked for
  EXPECT_EQ(paging.PageIndex(), 1);
  paging.OnAnswer(2, 5);
  EXPECT_EQ(paging.PageIndex(), 2);
  EXPECT_TRUE(paging.LeftVisible());

  // A failed request leaves the page shown.
  EXPECT_EQ(paging.Press(+1), 3);
  paging.OnFailure();
  EXPECT_EQ(paging.PageIndex(), 2);

  // On the last page only the left button; a single page has neither.
  PaidStoneHistoryPaging last;
  last.Open();
  last.OnAnswer(5, 5);
  EXPECT_TRUE(last.LeftVisible());
  EXPECT_FALSE(last.RightVisible());
  EXPECT_FALSE(last.Press(+1).has_value());
  PaidStoneHistoryPaging single;
  single.Open();
  single.OnAnswer(1, 1);
  EXPECT_FALSE(single.LeftVisible());
  EXPECT_FALSE(single.RightVisible());
}

TEST(PaidStoneHistory, ConsumptionsAreNegated) {
  EXPECT_EQ(StoneHistoryAmount(2, 300), -300);
  EXPECT_EQ(StoneHistoryAmount(2, 0), 0);
  EXPECT_EQ(StoneHistoryAmount(1, 1200), 1200);
}

}  // namespace
}  // namespace Ludra
