// The gacha kinds on their own, frame-stepped: the shared panel filled on show and cleared on
// hide, the pick-up rotation through the featured characters and its pauses, the friend-point
// and ticket kinds' differences, the discount counters, the fixed-draw notice and the title
// fitted to the screen's aspect.
#include "client/features/gacha/ui/screen/gacha_kinds.h"

#include <gtest/gtest.h>

#include "client/data/master/tables/unit.records.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/resources/paths/asset_path_table.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

// A featured unit for the appeal list. `seconds` is how long the rotation stays on it; the
// rotation test expects `appealType` 1 to light the new mark and 2 the revival mark, and `story` 1
// to show the unit story image.
GachaAppealInfo GachaKindAppeal(int32_t unitId, int32_t seconds, int32_t appealType = 0, int32_t story = 0) {
  GachaAppealInfo a{};
  a.ItemType = GachaInfoModel::PickupUnitItemType;
  a.ItemId = unitId;
  a.SecondTime = seconds;
  a.AppealType = appealType;
  a.UnitStoryFlg = story;
  return a;
}

// `ConsumeId` stays 0, so the button names no ticket; the event-ticket case below depends on that
// to get its error logged.
GachaButtonInfo GachaKindButton(int32_t id, int32_t discount = 0, int32_t total = 0) {
  GachaButtonInfo b{};
  b.GachaId = id;
  b.OneTapSummonTimes = 1;
  b.ConsumeType = 1;
  b.ConsumeValue = 30;
  b.DiscountNumber = discount;
  b.DiscountTotalNumber = total;
  b.ConsumeId = 0;
  return b;
}

class GachaKindTest : public master_testing::MasterFixture {
 protected:
  // Units 501 and 502 differ in rarity (5 and 4) and in every text, so a panel left on the wrong
  // character shows up in the checks. One common panel serves every table a test makes, and
  // `Initialize` starts it with its buttons and character panel hidden.
  void SetUp() override {
    MasterFixture::SetUp();
    Install({master_testing::TableOf<MasterUnit>(
        {{{"unit_id", "501"}, {"title", "Flame Knight"}, {"name", "Aria"}, {"variation_id", "50101"}, {"rarity", "5"}},
         {{"unit_id", "502"}, {"title", "Frost Mage"}, {"name", "Bel"}, {"variation_id", "50201"}, {"rarity", "4"}}})});
    RegisterGachaScreenTemplates();
    common_ = MakeGachaCommonView(nullptr);
    common_->Initialize();
  }
  // Builds a table from its registered template and hands it the shared panel before the model,
  // then leaves it hidden. Showing it is thus a separate step for the test. Buttons, the
  // fixed-draw notice and the discount panel are checked without that step, because they are
  // filled when the model is set.
  GachaPresenterBase* Table(GachaTypes::ViewType kind, const GachaInfo& info) {
    engine::GameObject* made = engine::InstantiateTemplate(AssetPathTable::GetGachaTablePrefabPath(GachaViewTypeName(kind)));
    auto* table = made->GetComponent<GachaPresenterBase>();
    table->Initialize();
    table->SetGachaCommonView(common_);
    table->Model()->SetGachcaInfoModel(std::make_shared<const GachaInfoModel>(info));
    table->SetActiveSafe(false);
    return table;
  }
  // Runs whole frames at 60 per second: 1.5 s gives 90. Adding 0.5 before the cast rounds to the
  // nearest frame, so a product that lands just under a whole number doesn't lose one.
  void Step(double seconds) {
    const int frames = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < frames; ++i) world_->Tick(1.0 / 60);
  }
  bool Active(engine::GameObject* g) const { return g->activeSelf(); }
  bool Active(engine::Component* c) const { return c->gameObject()->activeSelf(); }
  GachaCommonView* common_ = nullptr;
};

// Follows one table from hidden to shown, through a held and then a running rotation, and back to
// hidden, checking at each stage what it wrote into the shared panel.
TEST_F(GachaKindTest, GachaKindRotatesThroughTheFeaturedCharactersAfterTheScreenMovesIn) {
  GachaInfo info{};
  info.SeriesId = 7;
  info.Type = 1;
  info.SeriesText = "Line one<br>line two";
  info.AppealList = std::vector<GachaAppealInfo>{GachaKindAppeal(501, 2, 1), GachaKindAppeal(502, 3, 2, 1)};
  info.ButtonList = std::vector<GachaButtonInfo>{GachaKindButton(1)};
  GachaPresenterBase* table = Table(GachaTypes::ViewType::PeriodLimitGacha, info);
  EXPECT_EQ(table->GachaType(), GachaTypes::ViewType::PeriodLimitGacha);
  EXPECT_FALSE(Active(common_->_characterInfoRoot.get()));

  table->SetActiveSafe(true);
  EXPECT_EQ(table->_view->TitleImagePath, ResourcePathUtility::GetGachaTopPath(7));
  // The `<br>` of the series text reaches the label as a line break.
  EXPECT_EQ(common_->_seriesGachaDetailText->text(), "Line one\nline two");
  EXPECT_TRUE(Active(common_->ProvideListButton.get()));
  EXPECT_TRUE(Active(common_->CharacterDetailButton.get()));
  EXPECT_TRUE(Active(common_->_characterInfoRoot.get()));
  EXPECT_EQ(common_->_characterNameText->text(), "Aria");
  EXPECT_EQ(common_->_characterTitleText->text(), "Flame Knight");
  EXPECT_TRUE(Active(common_->_newImage.get()));
  EXPECT_FALSE(Active(common_->_revivalImage.get()));
  ASSERT_TRUE(table->IsPickUpRotationRunning());

  // The rotation waits for the screen's move-in.
  Step(5);
  EXPECT_EQ(common_->_characterNameText->text(), "Aria");
  // Releases the rotation. The single tick after it gives the rotation a frame to see the flag
  // before the timed samples begin.
  table->IsStartPickupUpdate = true;
  world_->Tick(1.0 / 60);
  struct Mark {
    double after;
    const char* name;
    bool story, revival;
  };
  // Aria for her 2 s, Bel for his 3 s, then Aria again.
  const Mark marks[] = {
      {1.5, "Aria", false, false}, {1.0, "Bel", true, true}, {2.0, "Bel", true, true}, {1.0, "Aria", false, false}};
  // The waits add up, so the samples fall at 1.5, 2.5, 4.5 and 5.5 s. The changes are due at 2 s
  // and 5 s, which leaves every sample half a second away from a change and makes a frame of lag
  // harmless.
  for (const Mark& m : marks) {
    Step(m.after);
    EXPECT_EQ(common_->_characterNameText->text(), m.name) << m.after;
    EXPECT_EQ(Active(common_->_haveUnitStoryImage.get()), m.story) << m.name;
    EXPECT_EQ(Active(common_->_revivalImage.get()), m.revival) << m.name;
  }
  const auto& stars = common_->_rarityLineUpGroupView->CachedList();
  size_t lit = 0;
  // `activeSelf` adds 0 or 1, so a switched-off star still held in the cached list isn't counted.
  for (const auto& s : stars) lit += s->gameObject()->activeSelf();
  EXPECT_EQ(lit, 5u) << "Aria is rarity 5";
  EXPECT_EQ(stars[0]->SpriteName(), SpriteNameUtility::GetRarityStarSpriteName(5));

  // Hiding has to stop the rotation as well as clear the panel; one still running would keep
  // writing into a panel that the next table shares.
  table->SetActiveSafe(false);
  EXPECT_FALSE(table->IsPickUpRotationRunning());
  EXPECT_FALSE(Active(common_->_characterInfoRoot.get()));
  EXPECT_FALSE(Active(common_->CharacterDetailButton.get()));
  EXPECT_FALSE(Active(common_->ProvideListButton.get()));
  EXPECT_FALSE(Active(common_->_haveUnitStoryImage.get()));
}

TEST_F(GachaKindTest, GachaKindFriendAndTicketKindsDifferFromTheBase) {
  GachaInfo info{};
  info.SeriesId = 2;
  // The list holds a featured character on purpose: the friend-point table then shows no panel
  // because of its kind and not for want of a character. The ticket table gets the same list and
  // does show it.
  info.AppealList = std::vector<GachaAppealInfo>{GachaKindAppeal(501, 2)};
  info.ButtonList = std::vector<GachaButtonInfo>{GachaKindButton(1)};
  info.Type = 4;
  GachaPresenterBase* friendTable = Table(GachaTypes::ViewType::FriendGacha, info);
  friendTable->SetActiveSafe(true);
  EXPECT_TRUE(Active(common_->CharacterDetailButton.get()));
  EXPECT_FALSE(Active(common_->_characterInfoRoot.get())) << "no character panel";
  EXPECT_FALSE(friendTable->IsPickUpRotationRunning()) << "no rotation";
  EXPECT_FALSE(Active(common_->ProvideListButton.get()));
  // Hidden before the ticket table is shown, since both write into the same common panel.
  friendTable->SetActiveSafe(false);

  info.Type = 3;
  GachaPresenterBase* ticketTable = Table(GachaTypes::ViewType::TicketGacha, info);
  ticketTable->SetActiveSafe(true);
  EXPECT_TRUE(Active(common_->_characterInfoRoot.get()));
  EXPECT_TRUE(ticketTable->IsPickUpRotationRunning());
  EXPECT_FALSE(Active(common_->ProvideListButton.get()));

  // An event-ticket gacha whose buttons name no ticket is logged.
  info.Type = 6;
  auto* eventTable = dynamic_cast<EventTicketGachaPresenter*>(Table(GachaTypes::ViewType::EventTicketGacha, info));
  ASSERT_NE(eventTable, nullptr);
  // Called directly, without showing the table. The only button has `ConsumeId` 0, so the search
  // for a ticket ends in the logged error.
  eventTable->SetEventTicket();
  EXPECT_TRUE(world_->LogContains("ConsumeIdが設定されていません"));
}

// Checks the reversed button order and then the notice, first with `FixedNumber` 0 and then with
// 1. `FixedCount` is 10 both times, so only the second number decides whether the notice appears.
TEST_F(GachaKindTest, GachaKindButtonsAreMadeFromTheLastRecordAndTheFixedNoticeNeedsBothNumbers) {
  GachaInfo info{};
  info.Type = 1;
  info.ButtonList = std::vector<GachaButtonInfo>{GachaKindButton(11), GachaKindButton(12), GachaKindButton(13)};
  info.FixedCount = 10;
  info.FixedNumber = 0;
  GachaPresenterBase* table = Table(GachaTypes::ViewType::PeriodLimitGacha, info);
  engine::Transform* group = table->_view->_gachaButtonGroup.get();
  ASSERT_EQ(group->childCount(), 3);
  EXPECT_EQ(group->GetChild(0)->gameObject()->name(), "GachaButton13");
  EXPECT_EQ(group->GetChild(2)->gameObject()->name(), "GachaButton11");
  EXPECT_FALSE(Active(table->_view->imageNumberRoot.get()));
  EXPECT_FALSE(Active(table->_view->imageNumEffectObj.get()));

  info.FixedNumber = 1;
  GachaPresenterBase* fixed = Table(GachaTypes::ViewType::PeriodLimitGacha, info);
  EXPECT_TRUE(Active(fixed->_view->imageNumberRoot.get()));
  // The silver digits show `FixedCount` and the gold ones `FixedNumber`: 10 takes two images, 1
  // takes one.
  EXPECT_EQ(fixed->_view->silverImageNumberView->ImageNumberList().size(), 2u) << "10 in two digits";
  EXPECT_EQ(fixed->_view->goldImageNumberView->ImageNumberList().size(), 1u);
}

// The lit counters are the used discounts, total minus remaining: 3 - 2 = 1 lights the first of
// three. A total of 1 swaps the counters for the single-discount text, and nothing remaining hides
// the panel whatever the total.
TEST_F(GachaKindTest, GachaKindDiscountPanelLightsTheUsedDiscounts) {
  struct Case {
    const char* what;
    int32_t remaining, total;
    bool panel, single;
    std::vector<bool> lights;
  };
  const Case cases[] = {
      {"2 of 3 left: the first lit", 2, 3, true, false, {true, false, false}},
      {"a single discount", 1, 1, true, true, {}},
      {"none left", 0, 3, false, false, {}},
  };
  for (const Case& c : cases) {
    GachaInfo info{};
    info.Type = 8;
    info.TypeValue = 3;
    // The second button's 9 of 9 is a decoy. The panel must take its numbers from the first
    // button; reading the other would give nine unlit counters and a visible panel even in the
    // last case.
    info.ButtonList = std::vector<GachaButtonInfo>{GachaKindButton(1, c.remaining, c.total), GachaKindButton(2, 9, 9)};
    GachaPresenterBase* table = Table(GachaTypes::ViewType::DiscountWithSpecifiedRareGacha, info);
    auto* view = dynamic_cast<DiscountWithSpecifiedRareGachaView*>(table->_view.get());
    ASSERT_NE(view, nullptr) << c.what;
    DiscountInfoView* panel = view->_discountInfoView.get();
    EXPECT_EQ(Active(panel), c.panel) << c.what;
    // A hidden panel's contents carry no meaning, so the remaining checks are skipped.
    if (!c.panel) continue;
    EXPECT_EQ(Active(panel->_discountSingleTextImg.get()), c.single) << c.what;
    EXPECT_EQ(Active(panel->_counterRoot.get()), !c.single) << c.what;
    EXPECT_FALSE(Active(panel->_discountSingleTextImgEng.get()));
    EXPECT_EQ(panel->_titleTextImg->SpriteName(), SpriteNameUtility::GetDisctountInfoTitle(GachaTypes::RewardType::UnitAndRelic));
    EXPECT_EQ(panel->_titleTextImg->rectTransform()->sizeDelta(), (engine::Vector2{300, 29})) << c.what;
    std::vector<bool> lights;
    for (const auto& counter : panel->Counters()) lights.push_back(counter->IsLightActive());
    // Comparing whole vectors checks the number of counters and their order along with the lights;
    // the single discount expects no counters.
    EXPECT_EQ(lights, c.lights) << c.what;
    // The root's width comes to 110: the negative padding makes neighbours overlap by 5, and there
    // is one gap fewer than there are counters.
    if (!c.single) {
      // Three counters of 40 with -5 between them.
      EXPECT_FLOAT_EQ(panel->_counterRoot->sizeDelta().x, 3 * 40.0f + 2 * -5.0f);
      EXPECT_FALSE(Active(panel->_countBase.get()));
    }
  }
}

TEST_F(GachaKindTest, GachaKindTitleRisesOnSquarerScreens) {
  GachaInfo info{};
  info.Type = 1;
  GachaPresenterBase* table = Table(GachaTypes::ViewType::PeriodLimitGacha, info);
  table->SetActiveSafe(true);
  struct Case {
    int w, h;
    float offset;
  };
  // 140 × clamp(1 − (a − 4/3) / (4/9)): 4:3 → 140, 14:9 → 70, 16:9 and wider → 0, 5:4 → 140.
  const Case cases[] = {{1440, 1080, 140}, {1680, 1080, 70}, {1920, 1080, 0}, {2520, 1080, 0}, {1350, 1080, 140}};
  // For 1680x1080 the aspect is 1.556, which is 0.222 above 4:3; divided by 0.444 that is half the
  // range, so 70. 1350x1080 would give 1.19 and 2520x1080 -1.25 before the clamp, so those two
  // cases test its ends.
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.w, c.h, false);
    // One frame lets the view fit the title to the new resolution before its offset is read.
    world_->Tick(0.1);
    EXPECT_NEAR(table->_view->_titleImage->rectTransform()->offsetMin().y, c.offset, 1e-3f) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(table->_view->_titleImage->rectTransform()->offsetMin().x, 0);
  }
  // The resolution is set through a static call and not on the fixture, so it is put back for
  // whatever runs next.
  engine::Screen::SetResolution(1920, 1080, false);
}

}  // namespace
}  // namespace Ludra
