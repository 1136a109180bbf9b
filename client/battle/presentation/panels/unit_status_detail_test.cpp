// The unit status detail panel: the texts, signs and colours of a row from the status, the extra
// effect line and where the row's content sits, the list model, and the open and close tweens
// frame by frame. Expected values are worked from the panel's rules: scaled values are float
// products rounded to one decimal on their exact value (5 x 0.01f = 0.049999997 -> 0,
// 35 x 0.01f = 0.34999999 -> 0.3, 25 x 0.01f = 0.25 exactly -> 0.3, halves away from zero).
#include "client/battle/presentation/panels/unit_status_detail.h"

#include <gtest/gtest.h>

#include "client/battle/presentation/models/status_icon_name_table.h"
#include "client/battle/presentation/testing/panels_test_fixture.h"
#include "engine/game_object.h"
#include "engine/resources.h"

namespace Ludra {
namespace {

using namespace panels_testing;
using Cell = UnitStatusDetailScrollViewCell;
constexpr engine::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

UnitStatusPtr Status(UnitStatusType type, int32_t id, float value, int32_t remainTurn = 3, int32_t displayTurn = 2,
                     int32_t count = -1) {
  auto s = std::make_shared<UnitStatusData>();
  s->UnitStatus = type;
  s->StatusId = id;
  UnitStatusDetailData d;
  d.RemainTurn = remainTurn;
  d.RemainDisplayTurn = displayTurn;
  d.EffectCount = count;
  d.BaseEffectCount = count;
  d.EffectValue = value;
  s->DetailDataList.push_back(d);
  return s;
}

// A cell as the template builds it.
Cell* MakeCell() {
  engine::GameObject* panel = engine::InstantiateTemplate(UnitStatusDetailPresenter::kTemplatePath);
  return panel->GetComponent<UnitStatusDetailPresenter>()->ScrollView()->cellBase.get();
}

TEST_F(BattlePresentationPanels, EffectValuesShowTheirSignValueAndColour) {
  using U = UnitStatusType;
  struct Case {
    U type;
    int32_t id;
    float value;
    const char* sign;
    const char* text;
    engine::Color color;
  } cases[] = {
      {U::Buff, 100, 2000, "+", "20%", kRed},                                          // AttackUpAll
      {U::Debuff, 100, 2000, "-", "20%", kBlue},                                       // AttackDownAll
      {U::Buff, 220, 2, "+", "Lv2", kRed},                                             // HitUp: the value as it is, a level
      {U::Debuff, 220, 2, "-", "Lv2", kBlue},                                          // HitDown: negated
      {U::Buff, 230, 3, "+", "Lv3", kRed},                                             // AvoidanceUp
      {U::Buff, 210, 7, "+", "7%", kRed},                                              // CriticalUp: unchanged, but a percentage
      {U::Buff, 240, 30, "+", "30", kRed},                                             // FlameResistanceUp: a plain number
      {U::Debuff, 248, 30, "-", "30", kBlue},                                          // PoisonResistanceDown
      {U::Advantage, 150, 3, "+", "3", kRed},                                          // Refresh: a plain number
      {U::Advantage, 330, 50, "", "", kWhite},                                         // Provocation: nothing
      {U::Advantage, 700, 3000, "+", "30%", kRed},                                     // DamageCutAll
      {U::Buff, 370, 15000, "+", "1.5%", kRed},                                        // a killer: e x 0.0001
      {U::Abnormal, 200, 1000, "-", "10%", kBlue},                                     // Poison
      {U::Buff, 101, 1250, "+", "12.5%", kRed},    {U::Buff, 100, 5, "", "", kWhite},  // 0.049999997 rounds to 0
      {U::Buff, 100, 35, "+", "0.3%", kRed},                                           // 0.34999999: below the half
      {U::Buff, 100, 25, "+", "0.3%", kRed},                                           // 0.25 exactly: away from zero
      {U::Debuff, 100, 25, "-", "0.3%", kBlue},                                        // -0.25: away from zero
      {U::Buff, 100, 0, "", "", kWhite},
  };
  for (const Case& c : cases) {
    auto text = Cell::EffectValueText(*Status(c.type, c.id, c.value));
    EXPECT_EQ(text.Sign, c.sign) << static_cast<int>(c.type) << ":" << c.id << " " << c.value;
    EXPECT_EQ(text.Value, c.text) << static_cast<int>(c.type) << ":" << c.id << " " << c.value;
    if (*c.sign) {
      EXPECT_EQ(text.Color, c.color) << static_cast<int>(c.type) << ":" << c.id;
    }
  }
  auto unknown = Status(static_cast<U>(4), 100, 2000);
  EXPECT_EQ(Cell::GetEffectValue(*unknown), 0);
  EXPECT_TRUE(world_->LogContains("効果値が不明"));
}

TEST_F(BattlePresentationPanels, TurnTextsCountTurnsOrUses) {
  EXPECT_EQ(Cell::TurnText(*Status(UnitStatusType::Buff, 100, 10, 3, 2)), "2T");
  EXPECT_EQ(Cell::TurnText(*Status(UnitStatusType::Buff, 100, 10, -1, -1, 3)), "3 uses") << "infinite turns, 3 uses";
  EXPECT_EQ(Cell::TurnText(*Status(UnitStatusType::Buff, 100, 10, -1, -1, -1)), "") << "neither";
}

TEST_F(BattlePresentationPanels, ARowShowsTheStatusAndMovesItsContentByTheExtraBlock) {
  Cell* cell = MakeCell();
  ASSERT_TRUE(cell && cell->_offsetRoot);
  const float templateY = cell->_offsetRoot->anchoredPosition().y;
  const float templateX = cell->_offsetRoot->anchoredPosition().x;
  ASSERT_NE(templateY, Cell::_noExtraEffectOffset);

  auto attackUp = Status(UnitStatusType::Buff, 100, 2000);
  attackUp->SkillName = "Rally";
  attackUp->SkillRuby = "rally";
  attackUp->OverrapCount = 2;
  cell->SetStatusData(*attackUp);
  EXPECT_EQ(cell->_icon->SpriteName(), *StatusIconNameTable::GetStatusIconName(0, 100));
  EXPECT_TRUE(cell->_icon->gameObject()->activeSelf());
  EXPECT_EQ(cell->_turnText->text(), "2T");
  EXPECT_EQ(cell->_overrapCountText->text(), "x2");
  EXPECT_EQ(cell->_skillNameText->text(), "Rally");
  EXPECT_EQ(cell->_skillRubyText->text(), "rally");
  EXPECT_EQ(cell->_skillEffectText->text(), "Attack up");
  EXPECT_EQ(cell->_skillEffectValueSignText->text(), "+");
  EXPECT_EQ(cell->_skillEffectValueText->text(), "20%");
  EXPECT_EQ(cell->_skillEffectValueText->color(), kRed);
  EXPECT_FALSE(cell->_extraEffectRoot->activeSelf());
  EXPECT_EQ(cell->_offsetRoot->anchoredPosition(), (engine::Vector2{templateX, -10}));

  // An extra option of parameter type Recover leaves the block hidden.
  auto withHeal = Status(UnitStatusType::Debuff, 150, 1000);
  withHeal->ExtraOptionInfo = {SkillOption::Active(8, 1)};
  cell->SetStatusData(*withHeal);
  EXPECT_FALSE(cell->_extraEffectRoot->activeSelf());
  EXPECT_EQ(cell->_offsetRoot->anchoredPosition().y, -10);

  // Mended: the same (recycled) row showing an extra block puts its content back where the row
  // template has it. The extra value is the option's level-1 strength, 1500: debuff -15%.
  auto withDebuff = Status(UnitStatusType::Debuff, 150, 1000);
  withDebuff->ExtraOptionInfo = {SkillOption::Active(7, 1)};
  cell->SetStatusData(*withDebuff);
  EXPECT_TRUE(cell->_extraEffectRoot->activeSelf());
  EXPECT_EQ(cell->_offsetRoot->anchoredPosition(), (engine::Vector2{templateX, templateY}));
  EXPECT_EQ(cell->_extraSkillEffectValueSignText->text(), "-");
  EXPECT_EQ(cell->_extraSkillEffectValueText->text(), "15%");
  EXPECT_EQ(cell->_extraSkillEffectValueText->color(), kBlue);
  EXPECT_EQ(cell->_extraSkillEffectText->text(), "Defence down");
  EXPECT_EQ(cell->_skillEffectValueText->text(), "10%");

  // A status without an icon hides the image.
  cell->SetStatusData(*Status(UnitStatusType::Buff, 300, 10));
  EXPECT_FALSE(cell->_icon->gameObject()->activeSelf());
  EXPECT_EQ(cell->_skillEffectValueText->text(), "0.1%");
}

TEST_F(BattlePresentationPanels, RowsAreTheStatusesWithADisplayedIcon) {
  auto shown = Status(UnitStatusType::Buff, 100, 1);
  auto hiddenFlag = Status(UnitStatusType::Buff, 101, 1);  // its icon row has display flag 0
  auto noRecord = Status(UnitStatusType::Buff, 102, 1);    // no icon row
  auto shownToo = Status(UnitStatusType::Debuff, 150, 1);
  auto rows = UnitStatusDetailListModel::CreateCellDataList({shown, hiddenFlag, noRecord, shownToo});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].UnitStatusData, shown);
  EXPECT_EQ(rows[1].UnitStatusData, shownToo);
}

// The open and close sequences frame by frame at 60 and 30 fps: 0.2 s for each of the three
// steps, `IsShowing` changing only at the end, and a close started during an opening taking over.
TEST_F(BattlePresentationPanels, OpeningAndClosingTweenStepByStep) {
  for (double dt : {1.0 / 60, 1.0 / 30}) {
    SCOPED_TRACE(dt);
    engine::GameObject* panel = engine::InstantiateTemplate(UnitStatusDetailPresenter::kTemplatePath);
    auto* p = panel->GetComponent<UnitStatusDetailPresenter>();
    p->Initialize();
    EXPECT_FALSE(panel->activeSelf()) << "closed from the start: its transparent list takes no taps meant for the field";
    world_->Tick(dt);
    auto* bg = p->_view->_background.get();
    auto* list = p->_view->_scrollViewCanvasGroup.get();
    EXPECT_EQ(p->_view->_canvasGroup->alpha(), 0);
    EXPECT_EQ(bg->localScale().x, 0);
    p->_view->SetCanvasGroup(1);

    engine::Coroutine show = p->StartCoroutine(p->ShowEnumerator());
    auto at = [&](double seconds) {
      // Ticks until `seconds` after the step the sequence starts on (tweens start a frame late).
      int frames = static_cast<int>(std::lround(seconds / dt));
      world_->Ticks(frames, dt);
    };
    at(0.1);
    EXPECT_GT(bg->localScale().x, 0);
    EXPECT_LT(bg->localScale().x, 1);
    EXPECT_EQ(bg->localScale().y, 0);
    at(0.2);
    EXPECT_NEAR(bg->localScale().x, 1, 1e-5);
    EXPECT_GT(bg->localScale().y, 0);
    EXPECT_EQ(list->alpha(), 0);
    at(0.2);
    EXPECT_NEAR(bg->localScale().y, 1, 1e-5);
    EXPECT_FALSE(p->IsShowing()) << "still opening";
    at(0.2);
    world_->Tick(dt);
    EXPECT_EQ(list->alpha(), 1);
    EXPECT_TRUE(p->IsShowing());
    EXPECT_FALSE(show.IsRunning());

    // A close, then an open during it, then a close during that: the last one decides.
    engine::Coroutine hide = p->StartCoroutine(p->HideEnumerator());
    at(0.1);
    EXPECT_LT(list->alpha(), 1);
    EXPECT_TRUE(p->IsShowing()) << "still closing";
    float partly = list->alpha();
    engine::Coroutine reopen = p->StartCoroutine(p->ShowEnumerator());
    world_->Tick(dt);
    EXPECT_EQ(list->alpha(), partly) << "stopped where it stood, not run to the closed state";
    EXPECT_EQ(bg->localScale().y, 1);
    world_->Ticks(2, dt);
    EXPECT_FALSE(hide.IsRunning()) << "the close ended when the open took over";
    EXPECT_TRUE(p->IsShowing()) << "the open has not finished";
    engine::Coroutine close = p->StartCoroutine(p->HideEnumerator());
    world_->TickUntil([&] { return !close.IsRunning(); }, 200, dt);
    world_->Ticks(3, dt);
    EXPECT_FALSE(p->IsShowing());
    EXPECT_FALSE(panel->activeSelf()) << "a finished close deactivates the panel";
    EXPECT_EQ(bg->localScale().x, 0);
    EXPECT_EQ(list->alpha(), 0);

    p->ShowImmediate();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(p->IsShowing());
    EXPECT_EQ(bg->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(list->alpha(), 1);
    EXPECT_EQ(p->_view->_canvasGroup->alpha(), 1);
    // The whole panel's fade (the stage start fades it in 0 s; callers may fade it over time).
    engine::Coroutine fade = p->StartCoroutine(p->FadeEnumerator(false, 0.5f));
    world_->Ticks(static_cast<int>(std::lround(0.25 / dt)), dt);
    EXPECT_GT(p->_view->_canvasGroup->alpha(), 0);
    EXPECT_LT(p->_view->_canvasGroup->alpha(), 1);
    world_->Ticks(static_cast<int>(std::lround(0.25 / dt)), dt);
    EXPECT_EQ(p->_view->_canvasGroup->alpha(), 0);
    EXPECT_FALSE(fade.IsRunning());
    p->HideImmediate();
    EXPECT_FALSE(p->IsShowing());
    EXPECT_FALSE(panel->activeSelf());
    engine::Object::Destroy(panel);
    world_->Tick(dt);
  }
}

TEST_F(BattlePresentationPanels, TheListFillsARowPerStatus) {
  engine::GameObject* panel = engine::InstantiateTemplate(UnitStatusDetailPresenter::kTemplatePath);
  auto* p = panel->GetComponent<UnitStatusDetailPresenter>();
  p->Initialize();
  p->ShowImmediate();
  world_->Tick();
  p->ScrollView()->ActivateRows(UnitStatusDetailListModel::CreateCellDataList(
      {Status(UnitStatusType::Buff, 100, 2000), Status(UnitStatusType::Debuff, 150, 1000)}));
  world_->Ticks(3);
  std::vector<std::string> values;
  for (Cell* c : p->ScrollView()->CellList())
    if (c->CellData && c->gameObject()->activeInHierarchy())
      values.push_back(c->_skillEffectValueSignText->text() + c->_skillEffectValueText->text());
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<std::string>{"+20%", "-10%"}));
}

}  // namespace
}  // namespace Ludra
