// The gacha screen's side menu and step-up panel on their own, frame-stepped: the menu's cells,
// highlight sizes and colours, selection and scrolling, the beginner countdown; the panel's digits,
// bonus grid alignment, single bonus, appeal line and when it hides.
#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/core/native/server_time_utility.h"
#include "client/data/user/data_manager.h"
#include "client/features/gacha/ui/screen/gacha_menu_table_view.h"
#include "client/features/gacha/ui/screen/gacha_step_state_view.h"
#include "client/resources/paths/resource_path_utility.h"
#include "client/resources/paths/sprite_name_utility.h"
#include "client/screens/common/testing/icon_test_templates.h"
#include "client/screens/common/icons/item_icon_loader.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "sdk/keystore/keystore.h"
#include "engine/ui/tap_test_util.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

// 2026-03-01 00:00:00 UTC.
constexpr int32_t kGachaSideNow = 1772323200;

// Option 2 makes a step-up button and option 0 a plain one. With no bonuses the list stays unset
// instead of empty, and a null appeal leaves the text unset, while an empty string sets an empty
// text. Bonus counts rise by 100, so three bonuses carry 100, 200 and 300. Their item type 4 is
// the one the panel's icon loader knows.
GachaButtonInfo GachaSideButton(int32_t option, int32_t step, int32_t bonuses, const char* appeal = nullptr) {
  GachaButtonInfo b;
  b.GachaId = 10;
  b.Option = option;
  b.Step = step;
  b.ConsumeType = 1;
  b.ConsumeValue = 300;
  if (bonuses > 0) {
    b.BonusList = std::vector<GachaBonusInfo>();
    for (int32_t i = 0; i < bonuses; ++i) {
      GachaBonusInfo bonus;
      bonus.ItemType = 4;
      bonus.ItemId = 1;
      bonus.Count = 100 * (i + 1);
      b.BonusList->push_back(bonus);
    }
  }
  if (appeal) b.AppealText = std::string(appeal);
  return b;
}

// Builds a gacha with a single plain button, whose consume type selects the menu frame. An end
// time of 0 stands for no end, and the cell then shows no end-time label.
std::shared_ptr<const GachaInfoModel> GachaSideGacha(int32_t seriesId, int32_t type, int32_t endTime, int32_t consumeType = 1,
                                                     bool isNew = false) {
  GachaInfo g;
  g.SeriesId = seriesId;
  g.Type = type;
  g.EndTime = endTime;
  g.NewGachaFlg = isNew ? 1 : 0;
  GachaButtonInfo b = GachaSideButton(0, 0, 0);
  b.ConsumeType = consumeType;
  g.ButtonList = std::vector<GachaButtonInfo>{b};
  return std::make_shared<const GachaInfoModel>(g);
}

class GachaSideViews : public ::testing::Test {
 protected:
  // The key store is replaced by one held in memory in the constructor, ahead of everything SetUp
  // does.
  GachaSideViews() { sdk::keystore::KeyStore::Set(std::make_shared<sdk::keystore::MemoryKeyStore>()); }
  void SetUp() override {
    Localization::LoadTable("English",
                            "Key,English\nGachaStep_ManyBonusCaption,Bonuses\nGachaStep_OnlyOneBonusCaption,Bonus\n"
                            "GachaMenu_RemainDays,{0} days left\nGachaMenu_RemainHoursMinutes,{0} h {1} min left\n"
                            "GachaMenu_RemainMinutes,{0} min left\nGachaMenu_Ended,Ended\n");
    SetNow(kGachaSideNow);
  }
  // The time source set by SetNow captures the fixture, so it must be removed before the fixture
  // is gone.
  void TearDown() override { ServerTimeUtility::ApiInfoTimeSource() = nullptr; }
  // Moves the client's clock to the given time. The value and the source are set before the
  // update, because the update is what makes the client take over the new time.
  void SetNow(int32_t t) {
    now_ = t;
    ServerTimeUtility::ApiInfoTimeSource() = [this] { return now_; };
    ServerTimeUtility::UpdateLocalTime();
  }
  // Gives both kinds of bonus cell a loader that knows item type 4 only, the type the test buttons
  // use. A bonus of another type would need its own template here.
  GachaStepStateView* MakePanel() {
    auto* panel = MakeGachaStepStateView(nullptr, {});
    auto loader = std::make_shared<ItemIconLoaderScriptableObject>();
    loader->iconObject.push_back({4, icon_testing::MakeIconTemplate<MoneyIcon>("MoneyTemplate")});
    panel->_manyBaseCell->_itemIconLoaderSO = loader;
    panel->_onlyOneCell->_itemIconLoaderSO = loader;
    return panel;
  }
  // Counts the active cells only, as cells that are no longer needed stay in the list. Each true
  // value adds 1 to the sum.
  static size_t ShownCells(const GachaStepStateView& panel) {
    size_t n = 0;
    for (const auto& c : panel.ManyCells()) n += c->gameObject()->activeSelf();
    return n;
  }
  engine::TestWorld world;
  int32_t now_ = 0;
};

TEST_F(GachaSideViews, GachaScreenStepStateDigitsAndWhatShowsBelowThem) {
  // The panel column tells whether the panel is visible at all, and the tens column whether the
  // tens digit is. The digits are compared through the sprite names made from them.
  struct Case {
    const char* what;
    GachaButtonInfo button;
    bool panel;
    bool tens;
    int32_t tensDigit, onesDigit;
    const char* shown;  // "many", "one", "appeal" or ""
  };
  const Case cases[] = {
      {"step 3 with an appeal", GachaSideButton(2, 3, 0, "Rare up!"), true, false, 0, 3, "appeal"},
      {"step 12 with one bonus and an appeal: the bonus", GachaSideButton(2, 12, 1, "Rare up!"), true, true, 1, 2, "one"},
      {"step 105 with two bonuses", GachaSideButton(2, 105, 2), true, true, 0, 5, "many"},
      {"a step-up button with nothing below", GachaSideButton(2, 4, 0, ""), false, false, 0, 4, ""},
      {"not a step-up button", GachaSideButton(0, 7, 2, "x"), false, false, 0, 0, ""},
  };
  // Every case gets a panel of its own, destroyed at the end of the pass, so parts left active by
  // one case cannot satisfy the next. The tens digit shows from step 10 on: 12 gives 1 and 2,
  // while 105 gives 0 and 5, as only the last two digits are written.
  for (const Case& c : cases) {
    auto* panel = MakePanel();
    world.Tick();
    panel->Setup(&c.button);
    world.Tick();
    EXPECT_EQ(panel->gameObject()->activeSelf(), c.panel) << c.what;
    if (c.button.IsStepupGacha()) {
      // The digits are written even when the panel then hides.
      EXPECT_EQ(panel->_stepCount10->gameObject()->activeSelf(), c.tens) << c.what;
      if (c.tens) {
        EXPECT_EQ(panel->_stepCount10->SpriteName(), SpriteNameUtility::GetGachaStepNumberSpriteName(c.tensDigit)) << c.what;
      }
      EXPECT_EQ(panel->_stepCount01->SpriteName(), SpriteNameUtility::GetGachaStepNumberSpriteName(c.onesDigit)) << c.what;
    }
    const std::string shown = c.shown;
    // A hidden panel leaves its parts as they were.
    if (!c.panel) {
      engine::Object::DestroyImmediate(panel->gameObject());
      continue;
    }
    // At most one of the three parts is visible. Bonuses win over the appeal line, which is why
    // step 12, having both, shows the single bonus.
    EXPECT_EQ(panel->_menyGridLayout->gameObject()->activeSelf(), shown == "many") << c.what;
    EXPECT_EQ(panel->_onlyOneCell->gameObject()->activeSelf(), shown == "one") << c.what;
    EXPECT_EQ(panel->_appealLabel->gameObject()->activeSelf(), shown == "appeal") << c.what;
    if (shown == "appeal") {
      EXPECT_EQ(panel->_appealLabel->text(), "Rare up!");
    }
    if (shown == "one") {
      EXPECT_EQ(panel->_onlyOneLabel->text(), "Bonus");
      ASSERT_NE(panel->_onlyOneCell->Icon(), nullptr) << c.what;
      // The icon has to hang below the cell itself, so that it moves and hides with it.
      EXPECT_EQ(panel->_onlyOneCell->Icon()->transform()->parent(), panel->_onlyOneCell->transform());
    }
    if (shown == "many") {
      EXPECT_EQ(panel->_manyLabel->text(), "Bonuses");
    }
    engine::Object::DestroyImmediate(panel->gameObject());
  }
  // No button at all hides the panel.
  auto* panel = MakePanel();
  // The panel is made active first, so that the check proves that Setup hides it.
  panel->gameObject()->SetActive(true);
  // The cast chooses the overload that takes a button, since Setup also accepts a gacha model.
  panel->Setup(static_cast<const GachaButtonInfo*>(nullptr));
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(GachaSideViews, GachaScreenStepStateGridCentresUpToFiveAndKeepsItsCells) {
  auto* panel = MakePanel();
  world.Tick();
  // The three buttons are applied to one panel in turn, from five bonuses up to six and down to
  // two, to show what a later Setup keeps from the earlier ones.
  const GachaButtonInfo five = GachaSideButton(2, 1, 5), six = GachaSideButton(2, 2, 6), two = GachaSideButton(2, 3, 2);
  panel->Setup(&five);
  // Up to five bonuses are centred. The sixth switches the grid to the left, and the template cell
  // is never among the cells counted.
  EXPECT_EQ(panel->_menyGridLayout->childAlignment(), engine::TextAnchor::MiddleCenter);
  EXPECT_EQ(ShownCells(*panel), 5u);
  panel->Setup(&six);
  EXPECT_EQ(panel->_menyGridLayout->childAlignment(), engine::TextAnchor::MiddleLeft);
  EXPECT_EQ(ShownCells(*panel), 6u);
  ASSERT_EQ(panel->ManyCells().size(), 6u);
  IconBase* sixth = panel->ManyCells()[5]->Icon();
  ASSERT_NE(sixth, nullptr);
  // Fewer bonuses hide the extra cells and keep them; each cell's icon is replaced.
  IconBase* firstBefore = panel->ManyCells()[0]->Icon();
  panel->Setup(&two);
  // All six cells remain in the list although two are shown, so the list's size says nothing about
  // the number of bonuses.
  EXPECT_EQ(panel->ManyCells().size(), 6u);
  EXPECT_EQ(ShownCells(*panel), 2u);
  EXPECT_NE(panel->ManyCells()[0]->Icon(), firstBefore);
  EXPECT_FALSE(panel->_manyBaseCell->gameObject()->activeSelf()) << "the template stays hidden";
}

TEST_F(GachaSideViews, GachaScreenStepStateOnTheGachaScreenNeedsALoneButton) {
  auto* panel = MakePanel();
  GachaInfo two;
  two.ButtonList = std::vector<GachaButtonInfo>{GachaSideButton(2, 1, 0, "a"), GachaSideButton(2, 1, 0, "b")};
  panel->gameObject()->SetActive(true);
  // Both buttons are step-ups with an appeal text, and either alone would show the panel. Only
  // their number can be the reason it hides.
  panel->Setup(GachaInfoModel(two));
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "two step-up buttons: no panel";
  GachaInfo one;
  one.ButtonList = std::vector<GachaButtonInfo>{GachaSideButton(2, 1, 0, "a")};
  // The same panel, hidden a moment ago, must come back for a lone step-up button.
  panel->Setup(GachaInfoModel(one));
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->_appealLabel->text(), "a");
}

TEST_F(GachaSideViews, GachaScreenMenuTableCellsHighlightAndSelect) {
  auto* menu = MakeGachaMenuTableView(engine::testing::MakeCanvas("Canvas")->transform(), {});
  world.Tick();
  std::vector<int32_t> selected;
  // Records each index the menu reports, which is how the test tells a press on a cell from a mere
  // scroll.
  menu->OnSelectGacha = [&](int32_t i) { selected.push_back(i); };

  // An empty list leaves no current cell, and scrolling must then do nothing instead of reaching
  // for a cell at index 0.
  menu->Setup({});
  EXPECT_TRUE(menu->Cells().empty());
  EXPECT_EQ(menu->CurrentCell(), nullptr);
  menu->ScrollTo(0);
  EXPECT_EQ(menu->CurrentCell(), nullptr) << "nothing to scroll to";

  const int32_t end = kGachaSideNow + 10 * 86400;
  // The four gachas cover both choices behind the frame: consume types 1 and 2 cost stones while
  // 20 and 10 do not, and the first and third have an end time. Only the first is marked as new.
  menu->Setup({GachaSideGacha(1, 1, end, 1, true), GachaSideGacha(2, 4, 0, 20), GachaSideGacha(3, 3, end, 10),
               GachaSideGacha(4, 1, 0, 2)});
  world.Tick();
  ASSERT_EQ(menu->Cells().size(), 4u);
  EXPECT_EQ(menu->CurrentCell(), menu->Cells()[0].get());
  const auto size = [](GachaMenuTableCell* c) { return c->gameObject()->rectTransform()->sizeDelta(); };
  // The first cell is highlighted right after Setup, without a press, and the highlighted cell is
  // the larger one.
  EXPECT_EQ(size(menu->Cells()[0].get()), (engine::Vector2{300, 126}));
  EXPECT_EQ(size(menu->Cells()[1].get()), (engine::Vector2{268, 113}));

  // Frames by stone cost and end time; the end time and the new badge where they apply.
  struct Row {
    const char* frame;
    bool endTime, isNew;
  };
  // The frame name is put together from two facts: stone or other by the consume type, with the
  // limited ending when there is an end time. The third gacha, with consume type 10 and an end,
  // gets gacha_menu_frame_other_limited.
  const Row rows[] = {{"gacha_menu_frame_stone_limited", true, true},
                      {"gacha_menu_frame_other", false, false},
                      {"gacha_menu_frame_other_limited", true, false},
                      {"gacha_menu_frame_stone", false, false}};
  for (size_t i = 0; i < 4; ++i) {
    GachaMenuTableCell* c = menu->Cells()[i].get();
    EXPECT_EQ(c->_frameImage->SpriteName(), rows[i].frame) << i;
    EXPECT_EQ(c->_endTimeLabel->gameObject()->activeSelf(), rows[i].endTime) << i;
    EXPECT_EQ(c->_newImage->gameObject()->activeSelf(), rows[i].isNew) << i;
    // The series ids run from 1 to 4 in list order, so the logo belongs to the index plus one.
    EXPECT_EQ(c->LogoPath(), ResourcePathUtility::GetGachaLogoPath(static_cast<int32_t>(i) + 1)) << i;
    EXPECT_EQ(c->_logoImage->SpriteCustom()->AssetKey(), ResourcePathUtility::GetGachaLogoPath(static_cast<int32_t>(i) + 1))
        << "the cell loads its series' logo " << i;
  }
  GachaMenuTableCell* first = menu->Cells()[0].get();
  EXPECT_EQ(first->_endTimeLabel->text(), GachaSideGacha(1, 1, end)->EndTimeText());

  // The highlighted and the normal look.
  GachaMenuTableCell* third = menu->Cells()[2].get();
  EXPECT_FLOAT_EQ(first->_endTimeLabel->fontSize(), 20.0f);
  EXPECT_FLOAT_EQ(third->_endTimeLabel->fontSize(), 17.86f);
  EXPECT_FLOAT_EQ(first->_endTimeLabel->gameObject()->rectTransform()->sizeDelta().x, 250.0f);
  EXPECT_FLOAT_EQ(third->_endTimeLabel->gameObject()->rectTransform()->sizeDelta().x, 217.94f);
  EXPECT_EQ(first->_newImage->gameObject()->rectTransform()->sizeDelta(), (engine::Vector2{73, 22}));
  EXPECT_EQ(third->_logoImage->color(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(first->_frameImage->color(), engine::Color::white());

  // Pressing the highlighted cell does nothing; another cell is selected with its index.
  EXPECT_TRUE(engine::testing::Tap(first->_button));
  // Pressing the current cell must not report a selection, so the screen is not asked to change to
  // the table it already shows.
  EXPECT_TRUE(selected.empty());
  EXPECT_TRUE(engine::testing::Tap(third->_button));
  EXPECT_EQ(selected, (std::vector<int32_t>{2}));
  EXPECT_EQ(menu->CurrentCell(), third);
  EXPECT_EQ(size(first), (engine::Vector2{268, 113}));
  EXPECT_EQ(size(third), (engine::Vector2{300, 126}));
  // The cell that loses the highlight has to shrink in all its parts, not just in its outer size.
  // The new badge follows the cell's width ratio of 268 to 300: 73 becomes 65.21 and 22 becomes
  // 19.65.
  EXPECT_FLOAT_EQ(first->_endTimeLabel->gameObject()->rectTransform()->sizeDelta().x, 217.94f);
  EXPECT_EQ(first->_newImage->gameObject()->rectTransform()->sizeDelta(), (engine::Vector2{65.21f, 19.65f}));

  // Scrolling highlights without telling the screen; an index outside the list changes nothing.
  menu->ScrollTo(3);
  EXPECT_EQ(menu->CurrentCell(), menu->Cells()[3].get());
  menu->ScrollTo(4);
  menu->ScrollTo(-1);
  EXPECT_EQ(menu->CurrentCell(), menu->Cells()[3].get());
  // The only entry is still the one from the press on the third cell, so none of the three scroll
  // calls was reported.
  EXPECT_EQ(selected.size(), 1u);

  // A new list replaces the cells.
  menu->Setup({GachaSideGacha(9, 1, 0)});
  world.Tick();
  ASSERT_EQ(menu->Cells().size(), 1u);
  EXPECT_EQ(menu->Cells()[0]->gameObject()->name(), "GachaMenuCell9");
  EXPECT_FALSE(menu->_baseCell->gameObject()->activeSelf());
}

TEST_F(GachaSideViews, GachaScreenMenuTableCountsDownForBeginnerAndComebackGachas) {
  auto* menu = MakeGachaMenuTableView(nullptr, {});
  world.Tick();
  const int32_t end = kGachaSideNow + 25 * 3600;
  // Types 5 and 7 are the ones that count down, and type 1 is there for contrast. All three share
  // the same end time, so any difference in text comes from the type.
  menu->Setup({GachaSideGacha(1, 5, end), GachaSideGacha(2, 7, end), GachaSideGacha(3, 1, end)});
  // The sentence is taken before the clock moves, and the third cell must keep it through every
  // step, even after the end has passed.
  const std::string sentence = GachaSideGacha(3, 1, end)->EndTimeText();
  struct Step {
    int32_t remaining;
    const char* text;
  };
  // Half a minute over each mark: the frames' own time passes while the clock is read.
  const Step steps[] = {{25 * 3600 + 30, "1 days left"},
                        {90 * 60 + 30, "1 h 30 min left"},
                        {59 * 60 + 30, "59 min left"},
                        {30, "0 min left"},
                        {0, "Ended"},
                        {-120, "Ended"}};
  // The largest unit decides the sentence, and parts of a unit are dropped. 25 hours are one full
  // day, so the odd hour is not shown; 90 minutes give 1 h 30 min; below an hour only minutes
  // remain, and the last 30 seconds read as 0 min. From 0 on, and for negative values too, the
  // text is "Ended".
  for (const Step& s : steps) {
    // The clock is set so that the wanted time is left before the end, and one frame lets the
    // cells write it without a new Setup.
    SetNow(end - s.remaining);
    world.Tick();
    EXPECT_EQ(menu->Cells()[0]->_endTimeLabel->text(), s.text) << "beginner, " << s.remaining << " s";
    EXPECT_EQ(menu->Cells()[1]->_endTimeLabel->text(), s.text) << "comeback, " << s.remaining << " s";
    EXPECT_EQ(menu->Cells()[2]->_endTimeLabel->text(), sentence) << "another kind keeps its sentence";
  }
}

}  // namespace
}  // namespace Ludra
