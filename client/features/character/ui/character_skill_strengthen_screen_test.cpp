// The skill strengthen screen against the loopback server's skill answers: the cells (never more
// than the rarity's limit-break maximum), paging that wraps (a one-unit list pages to itself), an
// upgrade chosen in the strengthen popup that updates the cell of its slot, a limit break through
// its popup, and a refused limit break that gives the header back and keeps the skill.
#include "client/features/character/ui/character_skill_strengthen_screen.h"

#include <gtest/gtest.h>

#include "client/core/log/localization.h"
#include "client/data/master/tables/skill.records.h"
#include "client/data/master/testing/master_table_builder.h"
#include "client/features/character/testing/character_screen_scenario.h"
#include "testserver/character_answers.h"

namespace Ludra {
namespace {

using master_testing::TableOf;

// Unit 101: skills 1 (level 1, 30 exp, limit break 1, cap 3) and 3 (at its cap). Unit 102: five
// skills, but rarity 3 allows three limit breaks, so three cells.
std::vector<mdbuild::MasterTable> SkillScreenTables() {
  return {
      TableOf<MasterUnit>({{{"unit_id", "101"}, {"character_id", "1"}, {"rarity", "3"}, {"skill_1", "1001"}, {"skill_3", "1003"}},
                           {{"unit_id", "102"},
                            {"character_id", "2"},
                            {"rarity", "3"},
                            {"skill_1", "1001"},
                            {"skill_2", "1002"},
                            {"skill_3", "1003"},
                            {"skill_4", "1004"},
                            {"skill_5", "1005"}}}),
      TableOf<MasterUnitRarity>({{{"rarity", "3"}, {"limit_break_max", "3"}, {"skill_limit_break_max", "2"}}}),
      TableOf<MasterUnitRarityLimitBreak>({{{"rarity", "3"}, {"limit_break", "0"}, {"level_max", "20"}},
                                           {{"rarity", "3"}, {"limit_break", "1"}, {"level_max", "40"}},
                                           {{"rarity", "3"}, {"limit_break", "2"}, {"level_max", "60"}}}),
      TableOf<MasterSkillActive>({{{"skill_id", "1001"}, {"name", "Slash"}},
                                  {{"skill_id", "1002"}, {"name", "Guard"}},
                                  {{"skill_id", "1003"}, {"name", "Thrust"}},
                                  {{"skill_id", "1004"}, {"name", "Cut"}},
                                  {{"skill_id", "1005"}, {"name", "Blow"}}}),
      TableOf<MasterUnitSkillLevel>({{{"level", "1"}, {"exp_max", "100"}}, {{"level", "2"}, {"exp_max", "100"}}}),
      TableOf<MasterUnitSkillLimitBreak>(
          {{{"limit_break", "1"}, {"level_max", "3"}}, {{"limit_break", "2"}, {"level_max", "5"}}}),
      TableOf<MasterUnitSkillUpgradeMaterial>(
          {{{"unit_skill_upgrade_material_id", "501"}, {"type", "0"}, {"size", "1"}, {"exp", "10"}, {"money", "100"}},
           {{"unit_skill_upgrade_material_id", "502"}, {"type", "0"}, {"size", "2"}, {"exp", "50"}, {"money", "1000"}}}),
      TableOf<MasterSkillActiveLimitBreakConditions>({{{"skill_id", "1001"},
                                                       {"limit_break", "1"},
                                                       {"unit_skill_limit_break_material_id1", "601"},
                                                       {"count1", "1"},
                                                       {"money", "100"},
                                                       {"offense_bonus", "1200"}}}),
  };
}

const char* kSkillScreenLogin = R"({"PlayerInfo":{"Money":20000},"PartyList":[],
  "UnitList":[{"UnitId":101,"LimitBreak":0,"Level":1,"Exp":0,"Luck":1,"Skill1LimitBreak":1,"Skill1Level":1,"Skill1Exp":30,
    "Skill2LimitBreak":0,"Skill2Level":0,"Skill2Exp":0,"Skill3LimitBreak":1,"Skill3Level":3,"Skill3Exp":0,"Skill4LimitBreak":0,
    "Skill4Level":0,"Skill4Exp":0,"Skill5LimitBreak":0,"Skill5Level":0,"Skill5Exp":0,"OverDriveLevel":1,"GetTime":1},
   {"UnitId":102,"LimitBreak":0,"Level":1,"Exp":0,"Luck":1,"Skill1LimitBreak":1,"Skill1Level":1,"Skill1Exp":0,
    "Skill2LimitBreak":1,"Skill2Level":1,"Skill2Exp":0,"Skill3LimitBreak":1,"Skill3Level":1,"Skill3Exp":0,"Skill4LimitBreak":1,
    "Skill4Level":1,"Skill4Exp":0,"Skill5LimitBreak":1,"Skill5Level":1,"Skill5Exp":0,"OverDriveLevel":1,"GetTime":2}],
  "UnitSkillLimitBreakMaterialList":[{"UnitSkillLimitBreakMaterialId":601,"Count":2}],
  "UnitSkillUpgradeMaterialList":[{"UnitSkillUpgradeMaterialId":501,"Count":20},{"UnitSkillUpgradeMaterialId":502,"Count":3}]})";

class CharacterSkillStrengthenScenario
    : public character_testing::CharacterScreenScenario<ScreenName::CharacterSkillStrengthenListScreen> {
 protected:
  CharacterSkillStrengthenScenario() : CharacterScreenScenario("skill-screen") {}
  void SetUp() override {
    SetUpScenario(SkillScreenTables(), kSkillScreenLogin,
                  [](testserver::LoopbackServer& server, std::shared_ptr<testserver::EndpointAnswerState> answers) {
                    testserver::InstallCharacterAnswers(server, answers);
                  });
    Localization::LoadTable("English",
                            "Key,English\n"
                            "Level_max_text,Cap {0}\n"
                            "Level_s,Lv {0}\n"
                            "PlusValue,+{0}\n"
                            "StatusOffense,Offense\n");
  }
  CharacterSkillStrengthenScreenPresenter* Open(int32_t unit, std::vector<int32_t> list) {
    return CharacterScreenScenario::Open<CharacterSkillStrengthenScreenPresenter>(ScreenName::CharacterSkillStrengthenScreen,
                                                                                  unit, list);
  }
  // The popup once it is prepared (its counts set).
  template <class P>
  P* Prepared(std::function<P*()> get, std::function<bool(P*)> ready) {
    P* popup = nullptr;
    RunUntil([&] {
      popup = get();
      return popup && ready(popup);
    });
    return popup;
  }
  static int32_t ShownUnit(CharacterSkillStrengthenScreenPresenter* s) { return s->ScreenModel()->UnitData->UnitId; }
};

TEST_F(CharacterSkillStrengthenScenario, CharacterSkillStrengthenCellsAndPaging) {
  auto* screen = Open(101, {101, 102});
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->CellDataList().size(), 2u) << "two filled slots";
  EXPECT_TRUE(screen->View()->_rightButton->gameObject()->activeSelf());
  screen->View()->_rightButton->onClick.Invoke();
  RunUntil([&] { return ShownUnit(screen) == 102; });
  EXPECT_EQ(screen->CellDataList().size(), 3u) << "five skills, three limit breaks";
  screen->View()->_rightButton->onClick.Invoke();  // past the last: the first
  RunUntil([&] { return ShownUnit(screen) == 101; });
  EXPECT_EQ(ShownUnit(screen), 101);
  screen->View()->_leftButton->onClick.Invoke();  // before the first: the last
  RunUntil([&] { return ShownUnit(screen) == 102; });
  EXPECT_EQ(ShownUnit(screen), 102);
  // The detail toggle flips every cell and is kept for the next character.
  screen->OnDetailButtonClicked();
  EXPECT_TRUE(screen->CellDataList()[0].InGameSkillDetailView);
  screen->UnitChangeButtonAction(0);
  world->Tick(30);
  EXPECT_TRUE(screen->CellDataList()[0].InGameSkillDetailView);
}

TEST_F(CharacterSkillStrengthenScenario, CharacterSkillStrengthenOneUnitListPagesToItself) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->View()->_rightButton->gameObject()->activeSelf());
  screen->View()->_rightButton->onClick.Invoke();
  world->Tick(30);
  EXPECT_EQ(ShownUnit(screen), 101);
}

TEST_F(CharacterSkillStrengthenScenario, CharacterSkillStrengthenUpgradeThenLimitBreakThroughThePopups) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  const SkillStrengthenListCellData& cell = screen->CellDataList()[0];
  ASSERT_EQ(cell.SkillData.SkillNo(), 1);
  cell.OnStrengthenButtonClickedListener(cell.SkillData, engine::Vector3{1, 2, 3});
  auto* popup = Prepared<CharacterSkillStrengthenPopup>(
      [&] { return screen->OpenStrengthenPopup(); }, [](CharacterSkillStrengthenPopup* p) { return p->Selection() != nullptr; });
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->_okButton->interactable()) << "nothing chosen yet";
  for (int i = 0; i < 2; ++i) popup->UseMaterialS->_iconButton->onClick.Invoke();
  for (int i = 0; i < 3; ++i) popup->UseMaterialM->_iconButton->onClick.Invoke();
  EXPECT_EQ(popup->Selection()->Preview().AfterLevel, 3);
  EXPECT_TRUE(popup->_okButton->interactable());
  // The panel: 2 × 100 + 3 × 1,000 gold, level 1 of 3 rising to 3 of 3.
  EXPECT_EQ(popup->_moneyText->text(), "3,200");
  EXPECT_EQ(popup->_moneyText->color(), engine::Color::white()) << "20,000 held";
  EXPECT_EQ(popup->_beforeLevelText->text(), "1");
  EXPECT_EQ(popup->_beforeLevelMaxText->text(), "3");
  EXPECT_TRUE(popup->_afterLevelGroup->activeSelf());
  EXPECT_EQ(popup->_afterLevelText->text(), "3");
  EXPECT_EQ(popup->_afterLevelMaxText->text(), "3");
  popup->_okButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return !screen->IsRequesting(); }));
  // The answer plays the exp fill on the slot's cell (level 1 at 0.3 to the cap 3: two fills of
  // 0.5 s) with the header off; the cell then takes the skill after the answer.
  CharacterSkillStrengthenCellView* animated = screen->GetExpProcessingCell(1);
  ASSERT_NE(animated, nullptr);
  EXPECT_TRUE(animated->IsCoroutineStart());
  EXPECT_TRUE(screen->IsEffectPlaying());
  EXPECT_EQ(animated->_levelText->text(), "1");
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.Money, 16800);
  ASSERT_TRUE(screen->SelectSkillStrengthenCell());
  EXPECT_EQ(*screen->SelectSkillStrengthenCell(), 0u);
  ASSERT_TRUE(RunUntil([&] { return !screen->IsEffectPlaying(); }));
  EXPECT_TRUE(HeaderEnabled());
  EXPECT_FALSE(animated->IsCoroutineStart());
  EXPECT_EQ(animated->_levelText->text(), "3");
  EXPECT_EQ(screen->CellDataList()[0].SkillData.SkillLevel(), 3) << "the cell shows the slot's skill after the answer";
  ASSERT_TRUE(screen->ScreenModel()->AfterSkillInfoModel);
  EXPECT_TRUE(screen->ScreenModel()->AfterSkillInfoModel->IsCurrentLevelMax());
  EXPECT_TRUE(animated->_limitBreakButton->gameObject()->activeSelf()) << "at its cap with limit breaks left";
  EXPECT_FALSE(animated->_strengthenButton->gameObject()->activeSelf());

  // At its cap: the limit break (the cell's own button), paid with one 601 and 100 gold.
  animated->_limitBreakButton->onClick.Invoke();
  auto* lb = Prepared<CharacterSkillLimitBreakPopup>([&] { return screen->OpenLimitBreakPopup(); },
                                                     [](CharacterSkillLimitBreakPopup* p) { return !p->Needs().empty(); });
  ASSERT_NE(lb, nullptr);
  ASSERT_EQ(lb->Needs().size(), 1u);
  EXPECT_EQ(lb->Needs()[0].HaveCount, 2);
  EXPECT_TRUE(lb->OkInteractable());
  lb->_okButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return !screen->IsRequesting(); }));
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.Money, 16700);
  // While the new mark lights up: the old level out of the new cap, glowing.
  CharacterSkillStrengthenCellView* broken = screen->GetExpProcessingCell(1);
  ASSERT_NE(broken, nullptr);
  if (screen->IsEffectPlaying()) {
    EXPECT_EQ(broken->_levelText->text(), "3");
    EXPECT_EQ(broken->_levelMaxText->text(), "5");
    EXPECT_TRUE(broken->MaxLevelTextEmission());
  } else {
    ADD_FAILURE() << "the limit break ended with its answer";
  }
  ASSERT_TRUE(RunUntil([&] { return screen->ResultPopup() && !screen->ResultPopup()->_bonusText->text().empty(); }));
  EXPECT_TRUE(HeaderEnabled());
  EXPECT_FALSE(broken->MaxLevelTextEmission());
  EXPECT_EQ(screen->CellDataList()[0].SkillData.LimitBreakCount(), 2);
  EXPECT_EQ(screen->CellDataList()[0].SkillData.CurrentLevelMax(), 5);
  EXPECT_TRUE(broken->_strengthenButton->gameObject()->activeSelf());
  auto* result = screen->ResultPopup();
  EXPECT_EQ(result->_beforeLevelMax->text(), "Cap 3");
  EXPECT_EQ(result->_afterLevelMax->text(), "Lv 5");
  EXPECT_EQ(result->_bonusText->text(), "Offense  +1,200");
}

// The exp fill by itself: one 0.5 s fill per level passed, then the part of the last level below
// the cap; the level text follows each fill out of the cap last drawn.
TEST_F(CharacterSkillStrengthenScenario, CharacterSkillStrengthenExpFillRunsLevelByLevel) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  CharacterSkillStrengthenCellView* cell = CharacterSkillStrengthenCellView::Make(screen->View()->_skillListRoot.get(), {});
  struct Case {
    float beforeExp;
    int32_t beforeLevel;
    float afterExp;
    int32_t afterLevel;
    int32_t cap;
    std::vector<std::pair<double, std::string>> levelTexts;  // (seconds, text) at each change
    double total;
  };
  const std::vector<Case> cases = {
      {0.2f, 1, 0.6f, 1, 5, {}, 0.5},
      {0.3f, 1, 0.4f, 3, 5, {{0.5, "2"}, {1.0, "3"}}, 1.5},
      {0.3f, 1, 1.0f, 3, 3, {{0.5, "2"}, {1.0, "3"}}, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.afterLevel * 10 + c.cap);
    cell->levelSkillMaxValue = c.cap;
    bool done = false;
    cell->StartExpProcessing(c.beforeExp, c.beforeLevel, c.afterExp, c.afterLevel, [&] { done = true; });
    EXPECT_EQ(cell->_levelText->text(), std::to_string(c.beforeLevel));
    EXPECT_EQ(cell->_levelMaxText->text(), std::to_string(c.cap));
    std::vector<std::pair<double, std::string>> changes;
    std::string last = cell->_levelText->text();
    double t = 0;
    const double dt = 0.02;
    while (!done && t < 5) {
      world->Tick(dt);
      t += dt;
      if (cell->_levelText->text() != last) changes.emplace_back(t, last = cell->_levelText->text());
    }
    ASSERT_TRUE(done);
    EXPECT_FALSE(cell->IsCoroutineStart());
    EXPECT_NEAR(t, c.total, 0.05);
    ASSERT_EQ(changes.size(), c.levelTexts.size());
    for (size_t i = 0; i < changes.size(); ++i) {
      EXPECT_NEAR(changes[i].first, c.levelTexts[i].first, 0.05);
      EXPECT_EQ(changes[i].second, c.levelTexts[i].second);
    }
    EXPECT_NEAR(cell->_expGauge->_currentGaugeSlider->value(), c.afterExp, 1e-4);
  }
  // Stopped halfway: no completion, no further change.
  bool done = false;
  cell->levelSkillMaxValue = 5;
  cell->StartExpProcessing(0, 1, 0.5f, 2, [&] { done = true; });
  world->Ticks(10, 0.02);
  cell->StopExpProcessing();
  const float stopped = cell->_expGauge->_currentGaugeSlider->value();
  world->Ticks(100, 0.02);
  EXPECT_FALSE(done);
  EXPECT_FALSE(cell->IsCoroutineStart());
  EXPECT_EQ(cell->_expGauge->_currentGaugeSlider->value(), stopped);
}

// The back key skips a running fill: the result follows at once, with the skill after the answer.
TEST_F(CharacterSkillStrengthenScenario, CharacterSkillStrengthenSkipEndsTheFillAtOnce) {
  auto* screen = Open(102, {102});
  ASSERT_NE(screen, nullptr);
  screen->OnSkip();  // nothing running: nothing happens
  EXPECT_TRUE(HeaderEnabled());
  const SkillStrengthenListCellData& cell = screen->CellDataList()[1];
  ASSERT_EQ(cell.SkillData.SkillNo(), 2);
  screen->GetExpProcessingCell(2)->_strengthenButton->onClick.Invoke();
  auto* popup = Prepared<CharacterSkillStrengthenPopup>(
      [&] { return screen->OpenStrengthenPopup(); }, [](CharacterSkillStrengthenPopup* p) { return p->Selection() != nullptr; });
  ASSERT_NE(popup, nullptr);
  for (int i = 0; i < 2; ++i) popup->UseMaterialS->_iconButton->onClick.Invoke();
  popup->_okButton->onClick.Invoke();
  ASSERT_TRUE(RunUntil([&] { return !screen->IsRequesting(); }));
  CharacterSkillStrengthenCellView* animated = screen->GetExpProcessingCell(2);
  ASSERT_NE(animated, nullptr);
  ASSERT_TRUE(animated->IsCoroutineStart());
  world->Ticks(3, 0.05);
  screen->AndroidBack();
  EXPECT_FALSE(animated->IsCoroutineStart());
  EXPECT_TRUE(HeaderEnabled());
  EXPECT_EQ(screen->CellDataList()[1].SkillData.CurrentExp(), 20);
  EXPECT_NEAR(animated->_expGauge->_currentGaugeSlider->value(), 0.2f, 1e-4) << "the cell drawn with the skill after the answer";
  EXPECT_EQ(screen->CellDataList()[0].SkillData.CurrentExp(), 0) << "other slots untouched";
}

TEST_F(CharacterSkillStrengthenScenario, CharacterSkillStrengthenRefusedLimitBreakKeepsTheSkill) {
  auto* screen = Open(101, {101});
  ASSERT_NE(screen, nullptr);
  const SkillInfoModel skill = screen->CellDataList()[0].SkillData;  // below its cap: refused
  const size_t popupsBefore = ui->popups.size();
  screen->OnStartLimitBreakClicked(skill, SkillLimitBreakConditionsModel(skill));
  ASSERT_TRUE(RunUntil([&] { return !screen->IsRequesting(); }));
  EXPECT_GT(ui->popups.size(), popupsBefore);
  EXPECT_TRUE(HeaderEnabled());
  EXPECT_EQ(screen->CellDataList()[0].SkillData.LimitBreakCount(), 1);
  EXPECT_EQ(DataManager::PlayerData()->PlayerInfo.Money, 20000);
}

}  // namespace
}  // namespace Ludra
