// The tests' tap: a button it reports as reached gets exactly the player's click, and each way a
// player's tap misses it is refused with the reason, nothing touched.
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_test_util.h"

namespace {

using engine::testing::MakeButton;
using engine::testing::MakeCanvas;
using engine::testing::MakeImage;

// Runs each case in a world of its own and expects one of two outcomes: an empty reason means one
// click arrived, any other means the tap failed with that text and the click count stayed at zero.
TEST(EngineUiTestTap, RefusesEachTapAPlayerCouldNotMakeAndNamesWhy) {
  struct Case {
    std::string name;
    // Arranges the canvas around the button; the button sits at the canvas's centre.
    std::function<void(engine::Canvas*, engine::Button*)> arrange;
    std::string reason;  // empty: the tap reaches the button
  };
  const std::vector<Case> cases{
      {"plain", [](engine::Canvas*, engine::Button*) {}, ""},
      {"its own icon on top",
       [](engine::Canvas*, engine::Button* b) {
         // The icon is the button's child, so a touch that meets it first still counts as the
         // button's click.
         MakeImage("Icon", b->transform(), {}, {80, 80});
       },
       ""},
      {"a picture on top, not a raycast target",
       [](engine::Canvas* c, engine::Button*) { MakeImage("Picture", c->transform())->SetRaycastTarget(false); }, ""},
      {"a sibling picture on top",
       [](engine::Canvas* c, engine::Button*) {
         // Made after the button under the same parent, so it lies on top. Unlike the picture in
         // the case before, it still takes raycasts, which is what makes it an obstacle.
         MakeImage("Cover", c->transform(), {}, {300, 300});
       },
       "Canvas/Button is covered at (960, 540) by Canvas/Cover"},
      {"inactive", [](engine::Canvas*, engine::Button* b) { b->gameObject()->SetActive(false); }, "Canvas/Button is inactive"},
      {"not interactable", [](engine::Canvas*, engine::Button* b) { b->SetInteractable(false); },
       "Canvas/Button is not interactable"},
      {"a group that is not interactable",
       [](engine::Canvas* c, engine::Button*) { c->gameObject()->AddComponent<engine::CanvasGroup>()->SetInteractable(false); },
       "Canvas/Button is not interactable"},
      {"off the screen",
       [](engine::Canvas*, engine::Button* b) {
         // The button starts at the centre, x = 960, so 1000 more puts it at 1960, past the 1920
         // wide screen.
         b->rectTransform()->SetAnchoredPosition({1000, 0});
       },
       "Canvas/Button's centre (1960, 540) lies off the 1920 x 1080 screen"},
      {"a canvas without a raycaster",
       [](engine::Canvas* c, engine::Button*) { c->GetComponent<engine::GraphicRaycaster>()->SetEnabled(false); },
       "nothing takes a touch at (960, 540) where Canvas/Button is"},
      {"clipped by its list's mask",
       [](engine::Canvas* c, engine::Button* b) {
         engine::GameObject* list = engine::testing::MakeRect("List", c->transform(), {}, {100, 100});
         list->AddComponent<engine::RectMask2D>();
         // The parent is changed before the position is set, so the 200 counts from the list's
         // centre: 960 + 200 = 1160, while the 100 wide mask ends at 1010.
         b->transform()->SetParent(list->transform(), false);
         b->rectTransform()->SetAnchoredPosition({200, 0});  // scrolled out of the list's window
       },
       "nothing takes a touch at (1160, 540) where Canvas/List/Button is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::TestWorld w;
    engine::Canvas* canvas = MakeCanvas("Canvas");
    auto* button = MakeButton("Button", canvas->transform());
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    c.arrange(canvas, button);
    // Zero seconds means one check and no frames run, so a refused case costs no waiting.
    const ::testing::AssertionResult tapped = engine::testing::Tap(button, 0);
    if (c.reason.empty()) {
      EXPECT_TRUE(tapped);
      EXPECT_EQ(clicks, 1);
    } else {
      EXPECT_FALSE(tapped);
      // Searched for rather than compared whole, because Tap adds how long it waited after the
      // reason.
      EXPECT_NE(std::string(tapped.message()).find(c.reason), std::string::npos) << tapped.message();
      EXPECT_EQ(clicks, 0) << "nothing is touched";
    }
  }
}

// Stands over the button for a number of frames, as an opening popup's modal layer does.
class TapTestPassingCover : public engine::MonoBehaviour {
 public:
  int frames = 0;
  void Update() override {
    // Counts down before testing, so with frames = 5 the cover goes away in its fifth Update.
    if (--frames <= 0) gameObject()->SetActive(false);
  }
};

// The first cover removes itself within the default three seconds, so the tap lands; the wall
// stays, so the second tap gives up after its 0.2 seconds.
TEST(EngineUiTestTap, WaitsForWhatIsOnlyPassingAndNotForWhatStays) {
  engine::TestWorld w;
  engine::Canvas* canvas = MakeCanvas("Canvas");
  auto* button = MakeButton("Button", canvas->transform());
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  engine::Image* cover = MakeImage("Cover", canvas->transform(), {}, {300, 300});
  cover->gameObject()->AddComponent<TapTestPassingCover>()->frames = 5;
  EXPECT_TRUE(engine::testing::Tap(button));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(cover->gameObject()->activeSelf());

  MakeImage("Wall", canvas->transform(), {}, {300, 300});
  const ::testing::AssertionResult tapped = engine::testing::Tap(button, 0.2);
  EXPECT_FALSE(tapped);
  EXPECT_NE(std::string(tapped.message()).find("covered at (960, 540) by Canvas/Wall"), std::string::npos) << tapped.message();
  // Still the one click from the first tap.
  EXPECT_EQ(clicks, 1);
}

TEST(EngineUiTestTap, NoObjectIsRefused) {
  engine::TestWorld w;
  // A typed null is needed to choose the Component overload; a bare nullptr would fit the
  // GameObject one equally well.
  engine::Button* none = nullptr;
  EXPECT_FALSE(engine::testing::Tap(none));
  EXPECT_FALSE(engine::testing::Tap(engine::Ref<engine::Button>()));
}

}  // namespace
