// The co-op stamp button through the battle's stamp seam, as the co-op root calls it.
#include <gtest/gtest.h>

#include "client/battle/hud/battle_hud_presenters.h"
#include "client/battle/hud/command/battle_hud_command_templates.h"
#include "client/battle/hud/in_game_hud_sequence_table.h"
#include "client/battle/sequence/in_game_solo_battle.h"
#include "client/battle/hud/command/in_game_stamp.h"
#include "client/battle/hud/command/multi_stamp.h"
#include "client/ui/framework/widgets/ludra_button.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_test_util.h"
#include "client/battle/sequence/testing/recording_seams.h"

namespace Ludra {
namespace {

using engine::InputSimulator;

class StampRunner : public engine::MonoBehaviour {};

class BattleHudMenuStamp : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterBattleHudCommandTemplates();
    canvas = engine::testing::MakeCanvas("Canvas");
    button = engine::InstantiateTemplate(BattleHudCommandTemplates::StampButton, canvas->transform())
                 ->GetComponent<InGameStampPresenterPresenter>();
    earlier = std::make_shared<RecordingStampPresenter>(recorder);
    seam = std::make_shared<BattleHudStampSeam>(earlier);
    seam->OnClickStampListener = [this](int32_t n) { stamps.push_back(n); };
    runner = engine::GameObject::Create("Runner")->AddComponent<StampRunner>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60);
  }

  engine::TestWorld world;
  engine::Canvas* canvas = nullptr;
  InGameStampPresenterPresenter* button = nullptr;
  std::shared_ptr<SeamRecorder> recorder = std::make_shared<SeamRecorder>();
  std::shared_ptr<RecordingStampPresenter> earlier;
  std::shared_ptr<BattleHudStampSeam> seam;
  std::vector<int32_t> stamps;
  StampRunner* runner = nullptr;
};

TEST_F(BattleHudMenuStamp, AStampIsRaisedOncePerOpeningAndAHideClosesAnOpenPicker) {
  // Before the button is bound the earlier presenter answers; an early Initialize is kept.
  seam->Initialize();
  EXPECT_EQ(recorder->Calls(), std::vector<std::string>{"Stamp.Initialize"});
  seam->Bind(button);
  Frames(1);
  EXPECT_EQ(button->view->canvasGroup->alpha(), 0.0f);

  // Touches only once the fade-in has ended.
  auto show = runner->StartCoroutine(seam->ShowEnumerator(0.2f));
  Frames(6);
  EXPECT_FALSE(button->view->canvasGroup->blocksRaycasts());
  Frames(10);
  EXPECT_FALSE(show.IsRunning());
  EXPECT_TRUE(button->view->canvasGroup->blocksRaycasts());

  ASSERT_TRUE(InputSimulator::Tap(button->view->StampButtom->gameObject()));
  Frames(20);
  auto* picker = button->Picker();
  ASSERT_NE(picker, nullptr);
  EXPECT_TRUE(button->IsShowing());
  ASSERT_TRUE(picker->view && picker->view->stampView);
  // The panel takes taps once its buttons have their pictures and its fade-in has ended.
  ASSERT_TRUE(world.TickUntil([&] { return picker->view->canvasGroup->blocksRaycasts(); }, 600));
  const auto& icons = picker->view->stampView->Icons();
  ASSERT_EQ(icons.size(), 10u) << "stamps 0 to 9";
  InputSimulator::Tap(icons[2]->button->gameObject());
  InputSimulator::Tap(icons[4]->button->gameObject());
  EXPECT_TRUE(world.TickUntil([&] { return !button->IsShowing(); }, 120)) << "the picker closes itself";
  EXPECT_EQ(stamps, std::vector<int32_t>{2}) << "the wire's number, once per opening";

  // Open again, then hide the HUD: the picker closes with the button.
  InputSimulator::Tap(button->view->StampButtom->gameObject());
  Frames(20);
  ASSERT_TRUE(button->IsShowing());
  runner->StartCoroutine(seam->HideEnumerator(0.2f));
  EXPECT_TRUE(world.TickUntil([&] { return !button->IsShowing(); }, 120));
  Frames(20);
  EXPECT_EQ(button->view->canvasGroup->alpha(), 0.0f);
  EXPECT_FALSE(button->view->canvasGroup->blocksRaycasts());
  EXPECT_EQ(stamps.size(), 1u);

  // A room's stamp over the leader (here under the button's root), marked to ignore the HUD's fades.
  auto stamp = seam->CreateStamp(nullptr, 5, nullptr);
  ASSERT_TRUE(stamp);
  EXPECT_TRUE(stamp->Exists());
  stamp->Destroy();
  EXPECT_FALSE(stamp->Exists());

  // A stamp stands for its time (0.3 s growing, 2.5 s shown, 0.3 s shrinking) and then goes by
  // itself, telling whoever placed it.
  bool removed = false;
  auto shown = seam->CreateStamp(nullptr, 5, [&removed] { removed = true; });
  ASSERT_TRUE(shown);
  Frames(60);
  EXPECT_TRUE(shown->Exists()) << "still shown after 1 s";
  EXPECT_TRUE(world.TickUntil([&] { return !shown->Exists(); }, 240)) << "gone by itself";
  EXPECT_TRUE(removed);
}

// In a co-op battle the HUD's table shows the stamp button for the command wait's "Stamp.Show",
// and an open picker is an overlay that holds unit taps back.
TEST_F(BattleHudMenuStamp, TheTableShowsTheButtonAndAnOpenPickerIsAnOverlay) {
  InGameBattleModel battle;
  battle.Mode = InGameMode::Multi;
  InGameHudSequenceTable table;
  auto* made = CreateBattleHudPresenters({nullptr, nullptr, canvas->transform()}, battle, &table).StampButton;
  ASSERT_NE(made, nullptr);
  made->Initialize();
  ASSERT_TRUE(table.IsRegistered("Stamp.Show"));
  Frames(1);
  EXPECT_EQ(made->view->canvasGroup->alpha(), 0.0f);
  auto show = runner->StartCoroutine(table.PlayEnumerator("Stamp.Show"));
  Frames(16);
  EXPECT_FALSE(show.IsRunning()) << "ends with the button's 0.2 s fade-in";
  EXPECT_EQ(made->view->canvasGroup->alpha(), 1.0f);
  EXPECT_FALSE(table.IsShowingOverlay());
  ASSERT_TRUE(InputSimulator::Tap(made->view->StampButtom->gameObject()));
  Frames(20);
  ASSERT_TRUE(made->IsShowing());
  EXPECT_TRUE(table.IsShowingOverlay());

  // Solo: no stamp button, and the name stays the stand-in's.
  InGameBattleModel solo;
  InGameHudSequenceTable soloTable;
  EXPECT_EQ(CreateBattleHudPresenters({nullptr, nullptr, canvas->transform()}, solo, &soloTable).StampButton, nullptr);
  EXPECT_FALSE(soloTable.IsRegistered("Stamp.Show"));
}

}  // namespace
}  // namespace Ludra
