// The investigation top's header: the VIP header in place of the plain one, the counts written
// into the header shown, the automatic exchange's countdown and the slots' model variations.
#include "client/features/investigation/investigation_top_view.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/tables/unit_master.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/ui/framework/popup/popup_layout.h"

namespace Ludra {
namespace {

// The fixed server time lets the VIP limits and the countdown's end be written as offsets from it.
constexpr int32_t kTopNow = 1'800'000'000;

class InvestigationTopHeader : public master_testing::MasterTimeFixture {
 protected:
  void SetUp() override {
    MasterTimeFixture::SetUp();
    // Unit 101 is the only master row, which makes 999 an unknown unit in the variation test.
    Install({master_testing::TableOf<MasterUnit>({{{"unit_id", "101"}, {"variation_id", "7"}}})});
    // The two exchange formats differ by the prefix "VIP", so the text itself shows which of them
    // was used.
    Localization::LoadTable("Japanese",
                            "Key,Japanese\nInvestigationTimeFormat,{0}:{1}:{2}\nInvestigationExchangeCountFormat,{0}/{1}\n"
                            "InvestigationVipExchangeCountFormat,VIP {0}/{1}\n");
    SetServerTime(kTopNow);
    using namespace PopupLayout;
    engine::GameObject* root = MakeRect("InvestigationTop", nullptr, {}, {1920, 1080});
    // The parts are wired by hand and Initialize isn't called. Fields left unset, such as the item
    // labels, are skipped by the view, but the countdown won't start without its text.
    view = root->AddComponent<InvestigationTopView>();
    view->_autoLotteryText = MakeText("AutoLottery", root->transform(), {}, {200, 40});
    view->_exchangeCountText = MakeText("ExchangeCount", root->transform(), {}, {200, 40});
    view->_itemCountText = MakeText("ItemCount", root->transform(), {}, {200, 40});
    view->_vipExchangeCountText = MakeText("VipExchangeCount", root->transform(), {}, {200, 40});
    view->_vipItemCountText = MakeText("VipItemCount", root->transform(), {}, {200, 40});
    view->_vipHeaderRoot = MakeRect("VipHeader", root->transform(), {}, {10, 10});
    view->_nonVipHeaderRoot = MakeRect("Header", root->transform(), {}, {10, 10});
    view->_vipIcon = MakeRect("VipIcon", root->transform(), {}, {10, 10})->AddComponent<VipIcon>();
  }
  static VipInfo Vip(int32_t limit) {
    VipInfo v;
    v.VipClass = 5;
    v.LimitTime = limit;
    return v;
  }
  InvestigationTopView* view = nullptr;
};

TEST_F(InvestigationTopHeader, InvestigationTopVipHeaderTakesTheCounts) {
  struct Case {
    const char* name;
    std::optional<VipInfo> vip;
    bool shown;
  } cases[] = {{"VIP until tomorrow", Vip(kTopNow + 86400), true}, {"VIP ended", Vip(kTopNow - 1), false}};
  for (const auto& c : cases) {
    int actions = 0;
    // The header is set before the counts because they choose their label by its result. The order
    // of the cases matters too: the second must switch back from VIP to plain.
    view->SetVip(c.vip, [&] { ++actions; });
    view->SetUpdateExchangeCount(2, 3);
    view->SetItemCount(4);
    EXPECT_EQ(view->_vipHeaderRoot->activeSelf(), c.shown) << c.name;
    EXPECT_EQ(view->_nonVipHeaderRoot->activeSelf(), !c.shown) << c.name;
    EXPECT_EQ(view->_vipIcon->VipClass(), c.shown ? 5 : 0) << c.name;
    EXPECT_EQ(actions, c.shown ? 1 : 0) << c.name;
    EXPECT_EQ((c.shown ? view->_vipExchangeCountText : view->_exchangeCountText)->text(), c.shown ? "VIP 2/3" : "2/3");
    EXPECT_EQ((c.shown ? view->_vipItemCountText : view->_itemCountText)->text(), "4");
  }
  // The last case left VIP off, so the value kept here is false.
  const bool before = view->IsVipShown();
  view->SetVip(std::nullopt, nullptr);
  EXPECT_EQ(view->IsVipShown(), before) << "no record: nothing changes";
}

TEST_F(InvestigationTopHeader, InvestigationTopAutoExchangeCountdownAndSlotVariations) {
  // 3661 seconds are 3600 + 60 + 1, one in each field, so swapped or wrongly divided units would
  // show unless they gave the same digits.
  view->SetAutoLotteryRemainSeconds(3661);
  world_->Ticks(2);
  EXPECT_EQ(view->_autoLotteryText->text(), "1:1:1");
  // One second beyond the end, where a plain subtraction would give -1.
  SetServerTime(kTopNow + 3662);
  world_->Ticks(2);
  EXPECT_EQ(view->_autoLotteryText->text(), "0:0:0") << "past the exchange: zeros, never negative";

  // The three slots cover a known unit, no unit list at all and a unit without a master row; only
  // the first has a variation, 7.
  InvestigationInfo out, waiting, unknown;
  out.InvestigationingUnitIdList = std::vector<int32_t>{101, 0, 0, 0};
  unknown.InvestigationingUnitIdList = std::vector<int32_t>{999};
  EXPECT_EQ(InvestigationTopView::GetInvestigationVariableIdArray({out, waiting, unknown}), (std::vector<int32_t>{7, 0, 0}));
}

}  // namespace
}  // namespace Ludra
