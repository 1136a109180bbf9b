// The play script's tap rule: a tap counts only when the event system would hand it to the object
// the line names; what takes it instead is named.
#include "app/play_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

namespace {

using engine::testing::MakeButton;
using engine::testing::MakeCanvas;
using engine::testing::MakeImage;
using engine::testing::MakeScreenCanvas;

// A screen with a button whose label is a text that takes no touch, and an icon inside it that
// does.
struct PlayTapScreen {
  engine::Canvas* canvas = MakeScreenCanvas("Screen");
  engine::Button* button = MakeButton("DropButton", canvas->transform(), {200, -100}, {200, 100});
  engine::GameObject* label = nullptr;
  engine::Image* icon = nullptr;

  PlayTapScreen() {
    label = engine::GameObject::CreateUI("Label", button->transform());
    label->rectTransform()->SetSizeDelta({100, 40});
    label->AddComponent<engine::Text>()->SetRaycastTarget(false);
    icon = MakeImage("Icon", button->transform(), {}, {50, 50});
  }

  std::string Problem(engine::GameObject* target) {
    const std::optional<ludra_app::TapAim> aim = ludra_app::AimTap(target);
    EXPECT_TRUE(aim) << target->name();
    return aim ? ludra_app::TapLandsElsewhere(target, *aim) : "no aim";
  }
};

TEST(PlayScriptTapRule, ATapOnTheObjectItsInsideOrItsLabelLands) {
  engine::TestWorld w;
  PlayTapScreen s;
  w.Ticks(1);
  EXPECT_EQ(s.Problem(s.button->gameObject()), "");  // the icon at its centre is inside it
  EXPECT_EQ(s.Problem(s.label), "");                 // the button that holds the label takes it
  EXPECT_EQ(s.Problem(s.icon->gameObject()), "");
}

TEST(PlayScriptTapRule, WhatTakesTheTapInsteadIsNamed) {
  engine::TestWorld w;
  PlayTapScreen s;
  // A popup's canvas over the button, with a button of its own at the same place.
  engine::Canvas* popup = MakeCanvas("Popup", "Popup", 0);
  engine::GameObject* panel = MakeImage("Panel", popup->transform(), {200, -100}, {400, 300})->gameObject();
  MakeButton("QuestChoice", panel->transform(), {}, {300, 200});
  w.Ticks(1);
  EXPECT_EQ(s.Problem(s.button->gameObject()), "the tap on Screen/DropButton at (1160, 440) goes to Popup/Panel/QuestChoice");
  // A label's tap that a neighbour's handler would take is refused too.
  EXPECT_NE(s.Problem(s.label), "");
  // A plain picture over it takes the touch and hands it to no one.
  popup->gameObject()->SetActive(false);
  engine::Canvas* cover = MakeCanvas("Cover", "Front", 0);
  MakeImage("Shade", cover->transform(), {}, {1920, 1080});
  w.Ticks(1);
  EXPECT_EQ(s.Problem(s.button->gameObject()), "the tap on Screen/DropButton at (1160, 440) goes to Cover/Shade");
}

TEST(PlayScriptTapRule, OffTheScreenOrWhereNothingTakesATap) {
  engine::TestWorld w;
  PlayTapScreen s;
  engine::Button* far = MakeButton("FarButton", s.canvas->transform(), {1200, 0}, {100, 100});
  // A canvas without a raycaster: nothing there takes a touch.
  engine::Canvas* bare = MakeCanvas("Bare", "Default", 1);
  bare->gameObject()->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false);
  engine::Button* unseen = MakeButton("Unseen", bare->transform(), {-500, 0}, {100, 100});
  w.Ticks(1);
  EXPECT_EQ(s.Problem(far->gameObject()), "Screen/FarButton lies at (2160, 540), off the 1920 x 1080 screen");
  // Without the screen's bounds the point off it still reaches the button (as `tap` allows).
  EXPECT_EQ(ludra_app::TapLandsElsewhere(far->gameObject(), *ludra_app::AimTap(far->gameObject()), false), "");
  EXPECT_EQ(s.Problem(unseen->gameObject()), "nothing takes a tap at (460, 540) where Bare/Unseen is");
}

TEST(PlayScriptTapRule, AFigureOfTheSceneIsTakenOnlyByAControlOverIt) {
  engine::TestWorld w;
  PlayTapScreen s;
  // A full-screen surface that hands touches on to the scene's camera is no control.
  engine::Canvas* drag = MakeCanvas("DragArea", "Default", -1, s.canvas->transform());
  MakeImage("Surface", drag->transform(), {}, {1920, 1080});
  engine::GameObject* figure = engine::GameObject::Create("Figure");
  w.Ticks(1);
  EXPECT_EQ(ludra_app::TapLandsElsewhere(figure, {{500, 300}, true}), "");
  EXPECT_EQ(ludra_app::TapLandsElsewhere(figure, {{1160, 440}, true}),
            "the tap on Figure at (1160, 440) goes to Screen/DropButton (through Screen/DropButton/Icon), which lies over it");
}

// A list on the screen: a 400 x 300 view at the centre (screen y 390 to 690) whose content of
// twenty 150-high cells hangs from its top, so that cell i's centre lies at 615 - 150 i; the
// cells below the third lie under the view, those past the fifth below the screen's edge. A late
// cell that the list makes only once its content has scrolled 2000 on stands in the nineteenth
// place.
struct PlayScrollList {
  engine::Canvas* canvas = MakeScreenCanvas("Screen");
  engine::ScrollRect* view = nullptr;
  engine::RectTransform* content = nullptr;
  std::vector<int> clicks = std::vector<int>(20, 0);
  engine::Button* late = nullptr;

  PlayScrollList() {
    engine::Image* port = MakeImage("View", canvas->transform(), {}, {400, 300});
    port->gameObject()->AddComponent<engine::RectMask2D>();
    view = port->gameObject()->AddComponent<engine::ScrollRect>();
    view->SetHorizontal(false);
    content = engine::testing::MakeRect("Content", port->transform(), {}, {400, 3000})->rectTransform();
    content->SetAnchorMin({0.5f, 1});
    content->SetAnchorMax({0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    view->SetContent(content);
    for (int i = 0; i < 20; ++i) {
      engine::Button* cell = MakeButton("Cell" + std::to_string(i), content, {0, 1500 - 75 - 150.0f * i}, {400, 150});
      cell->onClick.AddListener([this, i] { ++clicks[i]; });
    }
    late = MakeButton("Late", content, {0, 1500 - 75 - 150.0f * 18}, {400, 150});
    late->gameObject()->SetActive(false);
    view->onValueChanged.AddListener([this](engine::Vector2) {
      if (content->anchoredPosition().y >= 2000) late->gameObject()->SetActive(true);
    });
  }

  // Plays the script to its end (or its refusal) and returns what it printed.
  std::string Play(engine::TestWorld& w, const std::string& script) {
    std::string error;
    auto actions = ludra_app::ParsePlayScript(script, error);
    EXPECT_TRUE(actions) << error;
    if (!actions) return error;
    ::testing::internal::CaptureStdout();
    ludra_app::StartPlayScript(std::move(*actions));
    w.Ticks(2400);  // 40 s: past every line's time
    engine::InputSimulator::SetAutoRun(true);
    return ::testing::internal::GetCapturedStdout();
  }
};

TEST(PlayScriptScroll, ATapOffTheScreenIsRefusedNamingWhereItLies) {
  engine::TestWorld w;
  PlayScrollList list;
  w.Ticks(1);
  const std::string out = list.Play(w, "tap Cell15\n");
  EXPECT_NE(out.find("play: line 1: Screen/View/Content/Cell15 lies at (960, -1635), off the 1920 x 1080 screen"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("play: done"), std::string::npos) << out;
  EXPECT_EQ(list.clicks[15], 0);
}

TEST(PlayScriptScroll, TheViewIsDraggedUntilTheCellIsInViewThenTheTapLands) {
  engine::TestWorld w;
  PlayScrollList list;
  w.Ticks(1);
  const engine::Vector2 cellAt = w.Find("Screen/View/Content/Cell15")->rectTransform()->anchoredPosition();
  const std::string out = list.Play(w, "scroll View until Cell15\ntap Cell15\n");
  EXPECT_NE(out.find("play: tap Cell15"), std::string::npos) << out;
  EXPECT_NE(out.find("play: done"), std::string::npos) << out;
  EXPECT_EQ(list.clicks[15], 1);
  // The view scrolled its content; the cell kept its place in it.
  EXPECT_EQ(w.Find("Screen/View/Content/Cell15")->rectTransform()->anchoredPosition(), cellAt);
  const float y = list.content->anchoredPosition().y;
  EXPECT_GE(y, 2250 - 225);  // cell 15's centre (615 - 2250 + y) at or above the view's bottom, 390
  EXPECT_LT(y, 2250 + 75);   // and below its top, 690
}

TEST(PlayScriptScroll, ACellTheListMakesLaterIsScrolledOnToOrNamedWhenItNeverComes) {
  {
    engine::TestWorld w;
    PlayScrollList list;
    w.Ticks(1);
    const std::string out = list.Play(w, "scroll View until Late\ntap Late\n");
    EXPECT_NE(out.find("play: tap Late"), std::string::npos) << out;
    EXPECT_GE(list.content->anchoredPosition().y, 2000);
  }
  {
    engine::TestWorld w;
    PlayScrollList list;
    w.Ticks(1);
    const std::string out = list.Play(w, "scroll View until Nowhere 3\n");
    EXPECT_NE(out.find("play: line 1: dragged View "), std::string::npos) << out;
    EXPECT_NE(out.find(" times and Nowhere did not come into it"), std::string::npos) << out;
  }
  {
    engine::TestWorld w;
    PlayScrollList list;
    w.Ticks(1);
    const std::string out = list.Play(w, "scroll Cell3 until Cell4\n");
    EXPECT_NE(out.find("play: line 1: no scroll view named Cell3"), std::string::npos) << out;
  }
}

TEST(PlayScriptTapRule, ReachIsParsedLikeTap) {
  std::string error;
  const auto actions = ludra_app::ParsePlayScript("reach Quality/Normal\ntap Setting Button \n", error);
  ASSERT_TRUE(actions) << error;
  ASSERT_EQ(actions->size(), 2u);
  EXPECT_EQ((*actions)[0].kind, ludra_app::PlayAction::Kind::Reach);
  EXPECT_EQ((*actions)[0].name, "Quality/Normal");
  EXPECT_EQ((*actions)[1].name, "Setting Button");
  EXPECT_FALSE(ludra_app::ParsePlayScript("reach\n", error));
  EXPECT_EQ(error, "line 1: reach needs a name");
}

// Numbers are taken whole or refused: a count or a time the script cannot mean never runs as
// another (1e9 frames as one, 1e18 s as none, nan as a wait); a byte-order mark starts no line.
TEST(PlayScriptParse, NumbersAreTakenWholeOrRefused) {
  struct Case {
    const char* script;
    const char* error;  // empty: parsed
  } cases[] = {
      {"frames 120\n", ""},
      {"frames 1e9\n", "line 1: frames needs a whole number of frames up to 10000000"},
      {"frames 100000000\n", "line 1: frames needs a whole number of frames up to 10000000"},
      {"frames -1\n", "line 1: frames needs a whole number of frames up to 10000000"},
      {"hold Button 1.5\n", ""},
      {"hold Button 1e18\n", "line 1: hold takes a number of seconds above 0 and up to a day"},
      {"hold Button nan\n", "line 1: hold takes a number of seconds above 0 and up to a day"},
      {"wait Button nan\n", "line 1: wait takes a number of seconds above 0 and up to a day"},
      {"wait Button inf\n", "line 1: wait takes a number of seconds above 0 and up to a day"},
      {"wait Some Text 30\n", ""},
      {"taps Next until Done 0\n", "line 1: taps takes a number of seconds above 0 and up to a day"},
      {"close Popup nan\n", "line 1: close takes a number of seconds above 0 and up to a day before a button"},
      {"scroll View until Cell4 0\n", "line 1: scroll takes a number of seconds above 0 and up to a day"},
      {"scroll View until Cell4 20\n", ""},
      {"scroll View Cell4\n", "line 1: scroll needs VIEW until CELL"},
      {"scroll View until\n", "line 1: scroll needs VIEW until CELL"},
      {"scroll View until Cell4 20 more\n", "line 1: scroll takes VIEW until CELL and a number of seconds"},
      {"\xEF\xBB\xBFwait StartButton 60\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::string error;
    const auto actions = ludra_app::ParsePlayScript(c.script, error);
    EXPECT_EQ(actions.has_value(), std::string(c.error).empty());
    EXPECT_EQ(actions ? "" : error, c.error);
  }
  std::string error;
  const auto bom = ludra_app::ParsePlayScript("\xEF\xBB\xBFwait StartButton 60\n", error);
  ASSERT_TRUE(bom && bom->size() == 1u) << error;
  EXPECT_EQ((*bom)[0].name, "StartButton");
  EXPECT_EQ((*bom)[0].seconds, 60);
}

}  // namespace
