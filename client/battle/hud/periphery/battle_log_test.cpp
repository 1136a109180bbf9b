// The battle log panel through the battle's names: row heights, the 0.6 s open and close, an open
// over a running close, the close button's stored setting and the rebuild at its bottom.
#include <gtest/gtest.h>

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/hud/periphery/battle_log_panel.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/data/user/local_save_data.h"
#include "client/ui/framework/image/ludra_image_custom.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_test_util.h"

namespace Ludra {
namespace {

// Runs the sequences on an object of its own, so that putting the log away does not stop the
// coroutine being watched.
class BattleLogTestRunner : public engine::MonoBehaviour {};

class BattleHudLog : public ::testing::Test {
 protected:
  void SetUp() override {
    runner = engine::GameObject::Create("Runner")->AddComponent<BattleLogTestRunner>();
    auto* canvas = engine::testing::MakeCanvas("Canvas");
    battle.Party = std::make_shared<InGameCommandInputModel::PlayerUnitList>();
    table = std::make_shared<InGameHudSequenceTable>();
    BattleHudRoots roots;
    roots.BattleLogRoot = canvas->transform();
    log = CreateBattleHudPresenters(roots, battle, table.get()).BattleLog;
    ASSERT_NE(log, nullptr);
    view = log->view.get();
    world.Tick();
  }
  engine::Coroutine Play(const std::string& name) { return runner->StartCoroutine(table->PlayEnumerator(name)); }
  // Steps of 0.01 s, so 0.2 s is 20 ticks. Adding 0.5 rounds to the nearest tick, so a product
  // just under a whole number does not lose one.
  void Ticks(float seconds) { world.Ticks(static_cast<int>(seconds * 100 + 0.5f), 0.01); }
  engine::Vector3 Scale() const { return view->background->transform()->localScale(); }
  float ListAlpha() const { return view->scrollViewCanvasGroup->alpha(); }
  // A decided turn of `commands` entries (each makes a blank row after the turn's title).
  void AddTurn(int32_t wave, int32_t turn, int commands) {
    InGameDecidedTurn decided;
    decided.IsDecided = true;
    decided.Record = InGameTurnCommandResultData(wave, turn);
    decided.Record.OneCommandResultDataList.resize(static_cast<size_t>(commands));
    battle.Turns.push_back(std::move(decided));
  }

  // Declared first, so it is destroyed last, after the battle and the table. The runner, log and
  // view pointers below own nothing.
  engine::TestWorld world;
  BattleLogTestRunner* runner = nullptr;
  InGameBattleModel battle;
  std::shared_ptr<InGameHudSequenceTable> table;
  BattleLogPresenter* log = nullptr;
  BattleLogView* view = nullptr;
};

TEST_F(BattleHudLog, TitleRowsAreSixtyHighAndTheOthersThirtySix) {
  struct Case {
    BattleLogCellType type;
    float height;
  };
  // The last case casts 9 to a row type, to check that a value other than the two titles gets the
  // line height.
  for (const Case& c : {Case{BattleLogCellType::Wave, 60}, Case{BattleLogCellType::Turn, 60},
                        Case{BattleLogCellType::LeftAlign, 36}, Case{BattleLogCellType::RightAlign, 36},
                        Case{BattleLogCellType::Blank, 36}, Case{static_cast<BattleLogCellType>(9), 36}}) {
    BattleLogCellData row;
    row.CellType = c.type;
    // The cell can be null here because the height depends on the row's type alone.
    EXPECT_EQ(log->ScrollView()->GetPrototypeCellSize(nullptr, 0, row), c.height) << static_cast<int>(c.type);
  }
  EXPECT_EQ(log->ScrollView()->GetMinCellSize(), 36);
  EXPECT_EQ(log->ScrollView()->GetMaxCellSize(), 60);
}

TEST_F(BattleHudLog, ItOpensWidthHeightThenListInSixTenthsAndClosesTheOtherWayRound) {
  EXPECT_EQ(Scale().x, 0);
  EXPECT_EQ(Scale().y, 0);
  EXPECT_EQ(view->canvasGroup->alpha(), 0);
  engine::Coroutine show = Play("BattleLog.Show");
  EXPECT_TRUE(log->IsShowing);
  EXPECT_TRUE(battle.BattleLogShowing);
  Ticks(0.2f);
  EXPECT_NEAR(Scale().x, 1, 1e-3);
  // Exactly 0, not nearly: the height must not have begun to grow while the width was still
  // opening.
  EXPECT_EQ(Scale().y, 0);
  Ticks(0.2f);
  EXPECT_NEAR(Scale().y, 1, 1e-3);
  EXPECT_EQ(ListAlpha(), 0);
  Ticks(0.2f);
  EXPECT_NEAR(ListAlpha(), 1, 1e-3);
  // Two ticks beyond the 0.6 s let the waiting coroutines notice that the animation has ended.
  Ticks(0.02f);
  EXPECT_FALSE(show.IsRunning());

  // The HUD's fades move the outer group of an active log.
  engine::Coroutine fade = Play("BattleLog.FadeIn");
  Ticks(0.22f);
  EXPECT_EQ(view->canvasGroup->alpha(), 1);

  engine::Coroutine hide = runner->StartCoroutine(log->HideEnumerator());
  EXPECT_FALSE(log->IsShowing);
  Ticks(0.2f);
  EXPECT_NEAR(ListAlpha(), 0, 1e-3);
  EXPECT_NEAR(Scale().y, 1, 1e-3);
  Ticks(0.2f);
  EXPECT_NEAR(Scale().y, 0, 1e-3);
  EXPECT_NEAR(Scale().x, 1, 1e-3);
  Ticks(0.2f);
  EXPECT_NEAR(Scale().x, 0, 1e-3);
  Ticks(0.02f);
  EXPECT_FALSE(hide.IsRunning());
  EXPECT_FALSE(log->gameObject()->activeSelf()) << "a closed log is put away";
  // A put-away log is left alone by the HUD's fades.
  view->canvasGroup->SetAlpha(1);
  // The alpha was put at 1 by hand just before, so a fade out that did reach the log would show as
  // a lower value.
  Play("BattleLog.FadeOut");
  Ticks(0.3f);
  EXPECT_EQ(view->canvasGroup->alpha(), 1);
}

TEST_F(BattleHudLog, AnOpeningOverARunningCloseCompletesTheCloseFirst) {
  Play("BattleLog.Show");
  Ticks(0.7f);
  bool closed = false;
  // Started on the log itself, as the close button does.
  engine::Coroutine hide = log->StartCoroutine(log->HideEnumerator());
  // Halfway through the 0.6 s close: the list is gone, the height is shrinking and the width is
  // still full.
  Ticks(0.3f);
  ASSERT_TRUE(view->animationCache.IsPlaying());
  // Hooked onto the running sequence, to tell a close that was completed from one that was merely
  // dropped.
  view->animationCache.OnComplete([&closed] { closed = true; });
  engine::Coroutine show = Play("BattleLog.Show");
  EXPECT_TRUE(closed) << "the running close completed with its callbacks";
  // It opens from the closed state.
  EXPECT_NEAR(Scale().x, 0, 1e-3);
  // The width had not begun to shrink at 0.3 s, so zero on both axes shows that the close was
  // taken to its end state before the opening began.
  EXPECT_NEAR(Scale().y, 0, 1e-3);
  EXPECT_EQ(ListAlpha(), 0);
  EXPECT_TRUE(log->gameObject()->activeSelf());
  Ticks(0.62f);
  EXPECT_FALSE(show.IsRunning());
  // The hide's wait ended because a newer animation had taken the next generation number, so it
  // returned before turning the object off.
  EXPECT_FALSE(hide.IsRunning());
  EXPECT_TRUE(log->gameObject()->activeSelf()) << "the taken-over close does not put the open log away";
  EXPECT_NEAR(Scale().y, 1, 1e-3);
  EXPECT_NEAR(ListAlpha(), 1, 1e-3);
}

TEST_F(BattleHudLog, TheCloseButtonStoresTheClosedSettingForTheNextBattle) {
  // Stored as open first, so that the 0 read back at the end can only come from the button.
  LudraLocalSaveManager::LocalData().SettingData.SetBattleLogFlag(1);
  LudraLocalSaveManager::SaveLocalData();
  view->canvasGroup->SetAlpha(1);
  Play("BattleLog.Show");
  Ticks(0.7f);
  ASSERT_TRUE(engine::InputSimulator::Tap(view->CloseButton->gameObject()));
  // Checked with no tick after the tap: the battle's flag and the log's own change at the click,
  // while the panel still has its close to play.
  EXPECT_FALSE(battle.BattleLogShowing);
  EXPECT_FALSE(log->IsShowing);
  Ticks(0.7f);
  EXPECT_FALSE(log->gameObject()->activeSelf());
  // Read back from storage, so the check fails if the button changed the setting only in memory.
  LudraLocalSaveManager::LoadLocalData();
  EXPECT_EQ(LudraLocalSaveManager::LocalData().SettingData.BattleLogFlag, 0);

  // The next battle's stage start with the log left closed: closed, put away, its outer group shown.
  InGameBattleModel next;
  next.Party = battle.Party;
  auto nextTable = std::make_shared<InGameHudSequenceTable>();
  BattleHudRoots roots;
  roots.BattleLogRoot = log->transform()->parent();
  BattleLogPresenter* nextLog = CreateBattleHudPresenters(roots, next, nextTable.get()).BattleLog;
  // A new table and presenter start from nothing, so the closed state checked below comes from the
  // new log's own set-up and this sequence.
  runner->StartCoroutine(nextTable->PlayEnumerator("BattleLog.HideImmediate"));
  EXPECT_FALSE(nextLog->gameObject()->activeSelf());
  EXPECT_EQ(nextLog->view->canvasGroup->alpha(), 1);
  EXPECT_EQ(nextLog->view->background->transform()->localScale().x, 0);
  EXPECT_FALSE(next.BattleLogShowing);
}

TEST_F(BattleHudLog, EachRefreshRebuildsTheWholeListAndShowsItsBottom) {
  AddTurn(1, 1, 2);
  Play("BattleLog.Show");
  Ticks(0.7f);
  auto* list = log->ScrollView();
  // Wave 1, turn 1 and a blank line per command.
  EXPECT_EQ(list->Rows().size(), 4u);
  // Wave 2 is new, so this turn adds a wave title, a turn title and 3 blanks, 5 rows. The next
  // turn is in the same wave and adds a turn title and 6 blanks, 7 rows.
  AddTurn(2, 2, 3);
  AddTurn(2, 3, 6);
  Play("RefreshBattleLog");
  world.Tick();
  const auto& rows = list->Rows();
  ASSERT_EQ(rows.size(), 4u + 5u + 7u);
  // Rows 0 to 3 belong to the first turn, so the second wave's title is at index 4.
  EXPECT_EQ(rows[4].CellType, BattleLogCellType::Wave);
  EXPECT_EQ(rows[4].WaveCount, 2);
  EXPECT_EQ(rows.back().CellType, BattleLogCellType::Blank);
  // At its bottom: the content's end meets the list's lower edge.
  auto* content = list->content();
  const float overflow = content->rect().height - list->gameObject()->rectTransform()->rect().height;
  // Five titles and eleven blanks come to 5 x 60 + 11 x 36 = 696 by row height, against a list 332
  // high. Without an overflow the position check below would prove nothing.
  ASSERT_GT(overflow, 0);
  // The content hangs from its top edge, so showing its bottom means moving it up by the whole
  // overflow.
  EXPECT_NEAR(content->anchoredPosition().y, overflow, 1.0f);
}

}  // namespace
}  // namespace Ludra
