// The draw buttons made from their records: the kind each cost makes, its cost line, the badges
// and look of each option, the press feedback, and the tutorial's retry look.
#include "client/features/gacha/ui/screen/gacha_buttons.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/testing/master_fixture.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/ui/framework/ui_framework_templates.h"
#include "engine/game_object.h"
#include "engine/test_world.h"

namespace Ludra {
namespace {

// Draw buttons are built from hand-made records and their views are read back, with no server or
// real master data for the gacha itself. The record helper sets cost, option and step counts, the
// fixture's `Make` wraps the record with a gacha and hands both to `Create`, and the tests cast
// the presenter and its view to the kind they expect. Templates, texts and the server clock must
// be in place before the first button is made, since a button takes its prefab, captions and daily
// state from them.
GachaButtonInfo GachaButtonsRecord(int32_t option, int32_t consumeType, int32_t step = 0, int32_t stepMax = 0) {
  // Value-initialised, so the fields left out below, `ConsumeId` and `AppealText` among them,
  // start from defaults; a test sets the ones its case needs.
  GachaButtonInfo b{};
  // The id follows the cost, so cost 1 gives 501 and cost 10 gives 510; records of the same cost
  // share an id.
  b.GachaId = 500 + consumeType;
  b.Option = option;
  // For the limited options these are draws done and draws allowed, so 1 of 4 leaves 3. For
  // step-up they are shown as they stand, 2 of 5 as "2/5".
  b.Step = step;
  b.StepMax = stepMax;
  b.OneTapSummonTimes = 10;
  b.ConsumeType = consumeType;
  b.ConsumeValue = 300;
  b.TodaySummon = 0;
  b.DiscountNumber = 0;
  return b;
}

class GachaButtonsTest : public master_testing::MasterTimeFixture {
 protected:
  // Templates come before any `Make`, because `Create` returns null for a kind without its
  // template. The text table also comes first, as captions are written while the button
  // initialises.
  void SetUp() override {
    MasterTimeFixture::SetUp();
    Zel::UI::RegisterUiFrameworkTemplates();
    RegisterGachaButtonTemplates();
    // `{0}` takes the draw count, so the helper's 10 reads "10 draws". Only captions that the
    // tests compare need a row here.
    Localization::LoadTable("English",
                            "Key,English\nGachaButtonTimesText,{0} draws\nGachaButtonRetryTimesText,{0} draws again\n"
                            "PaidText,Paid\nConsumeText,Stones\nTutorialRetryGachaRetry,Summon again\n"
                            "GachaButtonTicketConsumeText,Tickets\nGachaButtonDailyLimitBatchTitle,Once a day\n");
    // Noon on 10 March is the "today" against which the end times of the badge cases are chosen.
    SetServerTime(Jst(2026, 3, 10, 12));
    parent_ = engine::GameObject::CreateUI("Buttons");
  }
  // Returns null when the cost has no kind, so callers that dereference the result at once must
  // pass a cost known to make a button. The final `false` asks for the ordinary look, not the
  // draw-again one.
  GachaButtonPresenterBase* Make(const GachaButtonInfo& record, int32_t endTime = 0) {
    GachaInfo gacha{};
    gacha.SeriesId = 3;
    gacha.EndTime = endTime;
    return GachaButtonPresenterBase::Create(parent_->transform(), record, std::make_shared<const GachaInfoModel>(gacha), false);
  }
  engine::GameObject* parent_ = nullptr;
};

TEST_F(GachaButtonsTest, EachCostMakesItsKindWithItsCostLine) {
  using C = GachaTypes::ConsumeItemType;
  auto* stone = Make(GachaButtonsRecord(0, static_cast<int32_t>(C::FreeStone)));
  ASSERT_NE(stone, nullptr);
  EXPECT_NE(dynamic_cast<StoneGachaButtonPresenter*>(stone), nullptr);
  auto* sv = dynamic_cast<StoneGachaButtonView*>(stone->_view.get());
  ASSERT_NE(sv, nullptr);
  EXPECT_EQ(sv->_gachaTimesText->text(), "10 draws");
  EXPECT_EQ(sv->_consumeText->text(), "Stones");
  EXPECT_EQ(sv->_consumeValueText->text(), "300");
  // The retry caption belongs to the same stone view, so an ordinary button must leave it blank.
  EXPECT_EQ(sv->_retryGachaText->text(), "");
  EXPECT_NE(sv->OptionView(), nullptr) << "the badges are made under the button";
  EXPECT_EQ(sv->OptionView()->transform()->parent(), sv->Button->transform());
  EXPECT_EQ(sv->OptionView()->_dailyLimitBatchTitleText->text(), "Once a day");

  auto* paid = dynamic_cast<StoneGachaButtonView*>(Make(GachaButtonsRecord(0, static_cast<int32_t>(C::PaidStone)))->_view.get());
  EXPECT_EQ(paid->_consumeText->text(), "Paid");

  // The three ticket costs share one presenter and one view; only the sprite tells them apart.
  struct TicketCase {
    C type;
    std::string sprite;
  } tickets[] = {{C::CopperTicket, SpriteNameUtility::GetCopperTicket()},
                 {C::SilverTicket, SpriteNameUtility::GetSilverTicket()},
                 {C::GoldTicket, SpriteNameUtility::GetGoldTicket()}};
  for (const TicketCase& c : tickets) {
    auto* ticket = Make(GachaButtonsRecord(0, static_cast<int32_t>(c.type)));
    ASSERT_NE(dynamic_cast<TicketGachaButtonPresenter*>(ticket), nullptr);
    auto* tv = dynamic_cast<TicketGachaButtonView*>(ticket->_view.get());
    EXPECT_EQ(tv->_ticketImage->SpriteName(), c.sprite);
    EXPECT_EQ(tv->_consumeText->text(), "Tickets");
    EXPECT_EQ(tv->_consumeTicketCountText->text(), "300");
  }

  auto* friends = Make(GachaButtonsRecord(0, static_cast<int32_t>(C::FriendPoint)));
  ASSERT_NE(dynamic_cast<FriendGachaButtonPresenter*>(friends), nullptr);
  EXPECT_EQ(dynamic_cast<FriendGachaButtonView*>(friends->_view.get())->_consumeValueText->text(), "300");

  GachaButtonInfo event = GachaButtonsRecord(0, static_cast<int32_t>(C::EventTicket));
  // `ConsumeId` selects which event ticket's icon is loaded, here the path for 7.
  event.ConsumeId = 7;
  auto* eventTicket = Make(event);
  ASSERT_NE(dynamic_cast<EventTicketGachaButtonPresenter*>(eventTicket), nullptr);
  auto* ev = dynamic_cast<EventTicketGachaButtonView*>(eventTicket->_view.get());
  EXPECT_EQ(ev->TicketIconPath, ResourcePathUtility::GetEventGachaTicketIconPath(7));
  EXPECT_EQ(ev->_consumeTicketCountText->text(), "300");

  // Free draws left on a stone cost make a free button; used up, a stone one.
  EXPECT_NE(dynamic_cast<FreeGachaButtonPresenter*>(Make(GachaButtonsRecord(10, 1, 0, 1))), nullptr);
  // The last two arguments are draws done and allowed: 0 of 1 leaves a free draw, 1 of 1 leaves
  // none, and the kind falls back to the record's stone cost.
  EXPECT_NE(dynamic_cast<StoneGachaButtonPresenter*>(Make(GachaButtonsRecord(10, 1, 1, 1))), nullptr);
  EXPECT_EQ(Make(GachaButtonsRecord(0, 99)), nullptr) << "a cost without a kind makes no button";
}

TEST_F(GachaButtonsTest, BadgesAndLookFollowTheOption) {
  const int32_t tonight = Jst(2026, 3, 10, 23);  // the gacha ends today: its last day
  // Well past today, so a daily already drawn still has a next day to announce; with `tonight`
  // that info stays hidden.
  const int32_t later = Jst(2026, 4, 1);
  // Each row gives the full expected state, so a badge that wrongly appears fails as well as one
  // that is missing. The daily look and the daily badge are separate columns because the free
  // period row has the look without the badge.
  struct Case {
    const char* name;
    int32_t option, step, stepMax, todaySummon;
    const char* appeal;
    int32_t endTime;
    bool interactable, dailyLimit, dailyEnd, stepBadge, appealShown, freePeriod, timesLimit, dailyLook;
    // Worked from step and maximum: 3 - 1 gives "2" for the free period, 4 - 1 gives "3" for the
    // times limit. Empty where the row shows no digits.
    std::string numbers;  // the badge's digits
  } cases[] = {
      {"daily, done today", 1, 0, 0, 1, "", later, false, true, true, false, false, false, false, true, ""},
      {"daily, done on the last day", 1, 0, 0, 1, "", tonight, false, true, false, false, false, false, false, true, ""},
      {"daily, not yet drawn", 1, 0, 0, 0, "", later, true, true, false, false, false, false, false, true, ""},
      {"step-up keeps its appeal off", 2, 2, 5, 0, "Big", later, true, false, false, true, false, false, false, false, "2/5"},
      {"plain with an appeal", 0, 0, 0, 0, "Big", later, true, false, false, false, true, false, false, false, ""},
      {"free period, two left", 11, 1, 3, 0, "", later, true, false, false, false, false, true, false, true, "2"},
      {"free daily, one left", 10, 0, 1, 1, "", later, false, true, false, false, false, false, false, true, ""},
      {"times limit, three left", 3, 1, 4, 0, "", later, true, false, false, false, false, false, true, false, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cost is always stone, yet rows with free draws left become free buttons, so the checks
    // below use only the view base that every kind shares.
    GachaButtonInfo record = GachaButtonsRecord(c.option, 1, c.step, c.stepMax);
    record.TodaySummon = c.todaySummon;
    record.AppealText = std::string(c.appeal);
    auto* button = Make(record, c.endTime);
    ASSERT_NE(button, nullptr);
    GachaButtonViewBase* v = button->_view.get();
    GachaButtonOptionView* b = v->OptionView();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(v->Button->interactable(), c.interactable);
    // The shade is the exact opposite of `interactable`, so a disabled button can't look
    // pressable.
    EXPECT_EQ(v->_disableImgObj->activeSelf(), !c.interactable);
    EXPECT_EQ(b->_dailyLimitBatchRoot->activeSelf(), c.dailyLimit);
    EXPECT_EQ(b->_dailyEndInfoRoot->activeSelf(), c.dailyEnd);
    EXPECT_EQ(b->_stepRoot->activeSelf(), c.stepBadge);
    EXPECT_EQ(b->_appealText->gameObject()->activeSelf(), c.appealShown);
    EXPECT_EQ(b->_freePeriodLimitInfoRoot->activeSelf(), c.freePeriod);
    EXPECT_EQ(b->_timesLimitInfoRoot->activeSelf(), c.timesLimit);
    EXPECT_FALSE(b->_discountInfoRoot->activeSelf()) << "not a discount gacha";
    auto* image = v->Button->gameObject()->GetComponent<LudraImageCustom>();
    EXPECT_EQ(image->SpriteName(),
              c.dailyLook ? SpriteNameUtility::GetDailyGachaButtonSpriteName() : SpriteNameUtility::GetGachaButtonSpriteName());
    EXPECT_EQ(v->Button->spriteState.pressedSprite, c.dailyLook ? v->_dailyPressSprite : v->_pressSprite);
    if (c.stepBadge) {
      EXPECT_EQ(b->_stepNumeratorText->text() + "/" + b->_stepDenominatorText->text(), c.numbers);
    }
    if (c.freePeriod) {
      EXPECT_EQ(b->_remainFreePeriodLimitTimesText->text(), c.numbers);
    }
    if (c.timesLimit) {
      EXPECT_EQ(b->_remainingTimesText->text(), c.numbers);
    }
    if (c.appealShown) {
      EXPECT_EQ(b->_appealText->text(), "Big");
      // No other badge is on in the appeal row, and the text then sits at the bottom centre with
      // no sideways offset.
      EXPECT_EQ(b->_appealText->alignment(), engine::TextAnchor::LowerCenter);
      EXPECT_FLOAT_EQ(b->_appealText->transform()->localPosition().x, 0.0f);
    }
  }
}

TEST_F(GachaButtonsTest, PressFeedbackShrinksOnlyAnInteractableButton) {
  GachaButtonViewBase* v = Make(GachaButtonsRecord(0, 1))->_view.get();
  v->OnSelect();
  EXPECT_FLOAT_EQ(v->Button->transform()->localScale().x, 0.9f);
  v->OnDeSelect();
  EXPECT_FLOAT_EQ(v->Button->transform()->localScale().x, 1.0f);
  // Option 1 with one draw today is a used-up daily, hence not interactable, and selecting it must
  // leave the scale at 1.
  GachaButtonInfo done = GachaButtonsRecord(1, 1);
  done.TodaySummon = 1;
  GachaButtonViewBase* disabled = Make(done)->_view.get();
  disabled->OnSelect();
  EXPECT_FLOAT_EQ(disabled->Button->transform()->localScale().x, 1.0f);
}

// Cost 10 would give a ticket button through `Create`; the retry path ignores the cost and picks
// the stone presenter itself.
TEST_F(GachaButtonsTest, TheRetryButtonIsAStoneButtonInTheRetryLookWhateverItsCost) {
  GachaInfo gacha{};
  auto* retry = GachaButtonPresenterBase::CreateRetryGachaButton(parent_->transform(), GachaButtonsRecord(0, 10),
                                                                 std::make_shared<const GachaInfoModel>(gacha));
  ASSERT_NE(dynamic_cast<StoneGachaButtonPresenter*>(retry), nullptr) << "a ticket record still makes a stone button";
  auto* v = dynamic_cast<StoneGachaButtonView*>(retry->_view.get());
  EXPECT_TRUE(retry->Model()->IsRetry());
  EXPECT_EQ(v->_gachaTimesText->text(), "");
  EXPECT_EQ(v->_retryGachaText->text(), "Summon again");
  // The caption's parent is the object checked, since the cost line is switched off as a whole
  // rather than blanked text by text.
  EXPECT_FALSE(v->_consumeText->transform()->parent()->gameObject()->activeSelf()) << "the cost line is hidden";
}

}  // namespace
}  // namespace Ludra
