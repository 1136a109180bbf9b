// The stage title banner through the battle's names: its 1.6 s slide and fade, its two styles and
// the boss name hiding the small line.
#include <gtest/gtest.h>

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/periphery/in_game_stage_title.h"
#include "client/battle/hud/unit/testing/hud_unit_test_util.h"
#include "client/battle/rules/battle_info.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/text/ludra_text_mesh_pro_text.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

// Plays the stage title banner by name through the HUD sequence table and checks position, alpha,
// texts and style at chosen moments. One set of stage data holds both the quest's titles and the
// boss's, and the name played decides which of them is shown. Time moves in steps of a hundredth
// of a second, so the checks can sit just before and just after each phase of the 1.6 s show.
class StageTitleTestRunner : public engine::MonoBehaviour {};

class BattleHudStageTitle : public ::testing::Test {
 protected:
  void SetUp() override {
    runner = engine::GameObject::Create("Runner")->AddComponent<StageTitleTestRunner>();
    auto* canvas = engine::testing::MakeCanvas("Canvas");
    // Every line has a text of its own except the English title, left empty to show that an empty
    // line is kept and not hidden.
    auto stage = std::make_shared<InGameQuestStageData>();
    stage->QuestBattleTitle = "Battle 1";
    stage->QuestStoryTitle = "The Road";
    stage->QuestEnglishTitle = "";
    stage->BossName = "Slime King";
    stage->BossTitle = "Lord of the Marsh";
    battle.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
    table = std::make_shared<InGameHudSequenceTable>();
    BattleHudRoots roots;
    roots.StageTitleUiRoot = canvas->transform();
    roots.StageData = stage;
    title = CreateBattleHudPresenters(roots, battle, table.get()).StageTitle;
    ASSERT_NE(title, nullptr);
    testing::GiveTextsAFont(title->gameObject());
    view = title->view.get();
  }
  float X() const { return view->animationRoot->anchoredPosition().x; }
  float Alpha() const { return view->canvasGroup->alpha(); }
  // Adding one half rounds to the nearest step. Without it a product such as 0.21 x 100 that lands
  // just under 21 in float would lose a whole step.
  void Ticks(float seconds) { world.Ticks(static_cast<int>(seconds * 100 + 0.5f), 0.01); }

  // Declared first, so it is built before the other members and destroyed after them: the table
  // goes while the world still exists.
  engine::TestWorld world;
  InGameBattleModel battle;
  std::shared_ptr<InGameHudSequenceTable> table;
  InGameStageTitlePresenter* title = nullptr;
  InGameStageTitleView* view = nullptr;
  StageTitleTestRunner* runner = nullptr;
};

// The checks fall at 0.2, 1.2, 1.4 and 1.61 s: the fast entry has reached -90, the slow drift has
// reached 0, the fade is under way, and the show is over.
TEST_F(BattleHudStageTitle, AStageTitleSlidesInStopsAndFadesInOnePointSixSeconds) {
  EXPECT_FALSE(title->gameObject()->activeSelf());
  EXPECT_EQ(X(), -1000);
  engine::Coroutine show = runner->StartCoroutine(table->PlayEnumerator("StageTitle"));
  EXPECT_TRUE(title->gameObject()->activeSelf());
  EXPECT_EQ(view->largeText->text(), "Battle 1");
  EXPECT_EQ(view->mediumText->text(), "The Road");
  // An empty English title: the small line empty but shown.
  EXPECT_EQ(view->smallText->text(), "");
  EXPECT_TRUE(view->smallText->gameObject()->activeSelf());
  EXPECT_TRUE(view->vertBar->gameObject()->activeSelf());
  EXPECT_EQ(view->mediumText->transform()->localPosition().y, -165);
  EXPECT_EQ(view->horiBarLight->color(), InGameStageTitleView::StoryTitleColor);
  Ticks(0.2f);
  EXPECT_NEAR(X(), -90, 1e-3);
  EXPECT_EQ(Alpha(), 1);
  Ticks(1.0f);
  EXPECT_NEAR(X(), 0, 1e-3);
  EXPECT_EQ(Alpha(), 1);
  Ticks(0.2f);
  EXPECT_GT(Alpha(), 0);
  EXPECT_TRUE(show.IsRunning());
  // The total is now 0.2 + 1.0 + 0.2 + 0.21 = 1.61 s, one step past the end of the show.
  Ticks(0.21f);
  EXPECT_FALSE(show.IsRunning());
  EXPECT_EQ(Alpha(), 0);
  EXPECT_FALSE(title->gameObject()->activeSelf()) << "the banner goes when its show ends";
}

// Runs a title first so that the boss style has to replace settings left by the title style: the
// bars, the small line and the height of the medium text.
TEST_F(BattleHudStageTitle, ABossNameTakesTheBossStyleAndHidesTheSmallLine) {
  engine::Coroutine first = runner->StartCoroutine(table->PlayEnumerator("StageTitle"));
  Ticks(1.7f);
  ASSERT_FALSE(first.IsRunning());
  // The finished show left the banner at 0. This sequence puts it back to its start at -1000
  // within the call, before any time passes.
  engine::Coroutine init = runner->StartCoroutine(table->PlayEnumerator("StageTitle.Initialize"));
  EXPECT_EQ(X(), -1000);
  engine::Coroutine boss = runner->StartCoroutine(table->PlayEnumerator("BossName"));
  EXPECT_EQ(view->largeText->text(), "Slime King");
  EXPECT_EQ(view->mediumText->text(), "Lord of the Marsh");
  EXPECT_FALSE(view->smallText->gameObject()->activeSelf());
  EXPECT_FALSE(view->vertBar->gameObject()->activeSelf());
  EXPECT_FALSE(view->vertBarLight->gameObject()->activeSelf());
  EXPECT_EQ(view->mediumText->transform()->localPosition().y, -200);
  EXPECT_EQ(view->horiBarLight->color(), InGameStageTitleView::BossTitleColor);
  // The boss style takes the same 1.6 s, and one step more ends it.
  Ticks(1.61f);
  EXPECT_FALSE(boss.IsRunning());
}

}  // namespace
}  // namespace Ludra
