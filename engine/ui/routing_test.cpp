/*
 * Feeds simulated taps, drags, holds, pinches and keys to small scenes and checks which object
 * receives them. Each test creates a TestWorld before its canvases and objects, wires counters to
 * onClick or to probe components, and then sends input through InputSimulator or asks EventSystem
 * for the raw hit list. Positions given to the Make helpers and to Screen() are offsets from the
 * canvas centre, which is pixel (960, 540) here, with y pointing up. Siblings made later lie on
 * top, so the order of creation is part of most set-ups.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/game_object.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Counts what reaches a button, pointer handlers included.
class ProbeButton : public Button {
 public:
  int downs = 0, ups = 0, clicks = 0, enters = 0, exits = 0;
  // The overrides count first and then forward to Button, so its own press handling and onClick
  // keep working. The counts therefore rise for a non-interactable button as well, where onClick
  // stays silent.
  void OnPointerDown(PointerEventData& e) override {
    ++downs;
    Button::OnPointerDown(e);
  }
  void OnPointerUp(PointerEventData& e) override {
    ++ups;
    Button::OnPointerUp(e);
  }
  void OnPointerClick(PointerEventData& e) override {
    ++clicks;
    Button::OnPointerClick(e);
  }
  void OnPointerEnter(PointerEventData& e) override {
    ++enters;
    Button::OnPointerEnter(e);
  }
  void OnPointerExit(PointerEventData& e) override {
    ++exits;
    Button::OnPointerExit(e);
  }
};

// Rejects each point until a test sets allow, so a freshly added Veto makes its object transparent
// to taps.
class Veto : public MonoBehaviour, public ICanvasRaycastFilter {
 public:
  bool allow = false;
  bool IsRaycastLocationValid(Vector2, const Camera*) const override { return allow; }
};

class DragProbe : public MonoBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  int begins = 0, drags = 0, ends = 0;
  Vector2 last_delta;
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData& e) override {
    ++drags;
    last_delta = e.delta;
  }
  void OnEndDrag(PointerEventData&) override { ++ends; }
};

// Offers an object and a method as a listener, a pair that can be named again to remove it, unlike
// the lambdas used elsewhere.
struct Counter {
  int n = 0;
  void Hit() { ++n; }
};

}  // namespace

TEST(EngineUiRouting, TapReachesTopmostTargetOnly) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  auto* below = MakeButton("Below", c->transform());
  // Shifted right by 20, so the two overlap at x = 10 while x = -40 belongs to Below alone. This
  // holds as long as half the default button width lies between 40 and 60.
  auto* above = MakeButton("Above", c->transform(), {20, 0});
  int below_clicks = 0, above_clicks = 0;
  below->onClick.AddListener([&] { ++below_clicks; });
  above->onClick.AddListener([&] { ++above_clicks; });
  InputSimulator::Tap(Screen({10, 0}).x, Screen({10, 0}).y);  // where both overlap
  EXPECT_EQ(above_clicks, 1);
  EXPECT_EQ(below_clicks, 0);
  InputSimulator::Tap(Screen({-40, 0}).x, Screen({-40, 0}).y);  // only the lower one
  EXPECT_EQ(below_clicks, 1);
  // Tap(object) taps the object's centre: what lies on top there receives it.
  above->transform()->SetAsFirstSibling();
  // Above's centre at x = 20 is also inside Below, which now lies on top. The call still returns
  // true although the click goes to Below.
  EXPECT_TRUE(InputSimulator::Tap(above->gameObject()));
  EXPECT_EQ(below_clicks, 2);
  EXPECT_EQ(above_clicks, 1);
}

// A panel scaled to nothing (say, before it scales open) covers no point: taps anywhere reach
// what lies under it, its own and its children's targets included.
TEST(EngineUiRouting, ZeroScaledPanelCoversNothing) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  auto* below = MakeButton("Below", c->transform(), {300, 0});
  int below_clicks = 0, panel_clicks = 0;
  below->onClick.AddListener([&] { ++below_clicks; });
  GameObject* panel = GameObject::CreateUI("Panel", c->transform());
  // Collapses x and y, so Cover shrinks to a point in spite of its 2000 x 2000 size. The panel
  // comes after Below among the siblings and would otherwise take both taps.
  panel->transform()->SetLocalScale({0, 0, 1});
  auto* cover = MakeButton("Cover", panel->transform());
  cover->rectTransform()->SetSizeDelta({2000, 2000});
  cover->onClick.AddListener([&] { ++panel_clicks; });
  InputSimulator::Tap(Screen({300, 0}).x, Screen({300, 0}).y);
  InputSimulator::Tap(Screen({0, 0}).x, Screen({0, 0}).y);
  // The tap at 300 reaches Below; the one at the centre lands on the collapsed panel's own
  // position and must hit neither button.
  EXPECT_EQ(below_clicks, 1);
  EXPECT_EQ(panel_clicks, 0);
  // At full scale Cover reaches 1000 to each side, so the same tap at 300 now ends on it. This
  // shows that the scale alone caused the earlier misses.
  panel->transform()->SetLocalScale({1, 1, 1});
  InputSimulator::Tap(Screen({300, 0}).x, Screen({300, 0}).y);
  EXPECT_EQ(panel_clicks, 1) << "opened, the panel lies on top";
}

TEST(EngineUiRouting, CanvasGroupsAndActivityDecideWhatIsHit) {
  // The first four flags set up the scene and the last two give the outcome: expect_hit is about
  // the pointer handlers, expect_click about onClick.
  struct Case {
    const char* name;
    bool blocks, interactable, parent_active, ignore_parent;
    bool expect_hit, expect_click;
  };
  // Blocking and interactability act apart: a non-blocking group lets the tap fall through to
  // Under, while a non-interactable one still absorbs it and merely keeps onClick quiet. In the
  // last row the outer group does not block, but the inner group cuts off its influence, so the
  // button is hit.
  const Case cases[] = {
      {"plain", true, true, true, false, true, true},
      {"group does not block", false, true, true, false, false, false},
      {"group not interactable", true, false, true, false, true, false},
      {"inactive parent", true, true, false, false, false, false},
      {"inner group ignores outer", false, true, true, true, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A fresh world for each row keeps objects and input state of one case out of the next.
    TestWorld w;
    Canvas* c = MakeCanvas("Canvas");
    GameObject* outer = MakeRect("Outer", c->transform(), {}, {400, 400});
    auto* group = outer->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(k.blocks);
    group->SetInteractable(k.interactable);
    GameObject* inner = MakeRect("Inner", outer->transform());
    if (k.ignore_parent) inner->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    auto* under = MakeButton("Under", c->transform(), {}, {400, 400});
    // Under is made after Outer and would cover it, so it has to move to the bottom to catch just
    // the taps that Outer lets through.
    under->transform()->SetAsFirstSibling();
    auto* b = MakeButton<ProbeButton>("Button", inner->transform());
    int clicks = 0, under_clicks = 0;
    b->onClick.AddListener([&] { ++clicks; });
    under->onClick.AddListener([&] { ++under_clicks; });
    outer->SetActive(k.parent_active);
    InputSimulator::Tap(960, 540);
    EXPECT_EQ(b->downs, k.expect_hit ? 1 : 0);
    EXPECT_EQ(b->clicks, k.expect_hit ? 1 : 0);  // the handler runs, interactable or not
    EXPECT_EQ(clicks, k.expect_click ? 1 : 0);
    EXPECT_EQ(under_clicks, k.expect_hit ? 0 : 1);  // what is not hit lets the tap through
  }
}

TEST(EngineUiRouting, NonInteractableButtonRunsHandlersButNotOnClick) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  auto* b = MakeButton<ProbeButton>("Button", c->transform());
  Counter counter;
  b->onClick.AddListener(&counter, &Counter::Hit);
  b->SetInteractable(false);
  EXPECT_TRUE(InputSimulator::Tap(b->gameObject()));
  EXPECT_EQ(b->downs, 1);
  EXPECT_EQ(b->ups, 1);
  EXPECT_EQ(b->clicks, 1);
  // The listener was attached before the button was disabled; the single count after enabling it
  // again shows that it stayed attached.
  EXPECT_EQ(counter.n, 0);
  EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
  b->SetInteractable(true);
  InputSimulator::Tap(b->gameObject());
  EXPECT_EQ(counter.n, 1);
  // Removal by target and method.
  EXPECT_TRUE(b->onClick.RemoveListener(&counter, &Counter::Hit));
  InputSimulator::Tap(b->gameObject());
  EXPECT_EQ(counter.n, 1);
  // The secondary mouse button presses but does not click.
  InputSimulator::MouseClick(960, 540, 1);
  EXPECT_EQ(counter.n, 1);
}

TEST(EngineUiRouting, SortingAcrossCanvases) {
  struct Case {
    const char* layer_a;
    int order_a;
    const char* layer_b;
    int order_b;
    bool a_wins;
  };
  // Layer is compared before order, so Front at -5 beats Modal at 5, just as Popup at 0 beats
  // Default at 50. Order decides within one layer, and a full tie goes to B, the canvas made
  // second.
  const Case cases[] = {
      {"Popup", 0, "Default", 50, true},   // layer beats order
      {"Default", 3, "Default", 2, true},  // then order
      {"Default", 2, "Default", 3, false}, {"Front", -5, "Modal", 5, true},
      {"Default", 0, "Default", 0, false},  // same sorting: the later root is on top
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.layer_a) + "/" + std::to_string(k.order_a) + " vs " + k.layer_b + "/" + std::to_string(k.order_b));
    TestWorld w;
    Canvas* a = MakeCanvas("A", k.layer_a, k.order_a);
    Canvas* b = MakeCanvas("B", k.layer_b, k.order_b);
    auto* ba = MakeButton("ButtonA", a->transform());
    auto* bb = MakeButton("ButtonB", b->transform());
    int ca = 0, cb = 0;
    ba->onClick.AddListener([&] { ++ca; });
    bb->onClick.AddListener([&] { ++cb; });
    auto hits = EventSystem::Ensure()->RaycastAll(Vector2{960, 540});
    // The hit list holds the covered button too; sorting decides which comes first, and the tap
    // below must reach that one alone.
    ASSERT_EQ(hits.size(), 2u);
    InputSimulator::Tap(960, 540);
    EXPECT_EQ(ca, k.a_wins ? 1 : 0);
    EXPECT_EQ(cb, k.a_wins ? 0 : 1);
  }
}

TEST(EngineUiRouting, NestedCanvasSortsByOwnOrderOnlyWhenOverriding) {
  TestWorld w;
  Canvas* root = MakeCanvas("Root");
  Canvas* nested = MakeCanvas("Nested", "Default", 10, root->transform());
  auto* inside = MakeButton("Inside", nested->transform());
  // Later follows Nested among the root's children, so by hierarchy alone it would be on top.
  // Inside can win the first tap just because its canvas sorts by its own order.
  auto* later = MakeButton("Later", root->transform());
  int ci = 0, cl = 0;
  inside->onClick.AddListener([&] { ++ci; });
  later->onClick.AddListener([&] { ++cl; });
  InputSimulator::Tap(960, 540);
  EXPECT_EQ(ci, 1);  // order 10 above the root's 0
  nested->SetOverrideSorting(false);
  InputSimulator::Tap(960, 540);
  EXPECT_EQ(cl, 1);  // now hierarchy order: the later sibling is drawn on top
}

TEST(EngineUiRouting, RaycastFiltersAndMasksVetoHits) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  auto* under = MakeButton("Under", c->transform(), {}, {600, 600});
  auto* b = MakeButton("Button", c->transform());
  // Sits on the button's own object, so a rejected tap falls through to the larger Under. The
  // filter is asked again at each hit test, which is why flipping allow takes effect at the next
  // tap.
  auto* veto = b->gameObject()->AddComponent<Veto>();
  int cu = 0, cb = 0;
  under->onClick.AddListener([&] { ++cu; });
  b->onClick.AddListener([&] { ++cb; });
  InputSimulator::Tap(960, 540);
  EXPECT_EQ(cb, 0);
  EXPECT_EQ(cu, 1);
  veto->allow = true;
  InputSimulator::Tap(960, 540);
  EXPECT_EQ(cb, 1);
  // A mask lets hits below it count only inside its rectangle.
  Image* view = MakeImage("View", c->transform(), {0, 300}, {200, 100});
  view->gameObject()->AddComponent<Mask>();
  // View spans y 250 to 350 and the cell, centred at 250, spans 200 to 300. The tap at 230 is in
  // the cell but below the view; the one at 255 is inside both.
  auto* cell = MakeButton("Cell", view->transform(), {0, -50}, {100, 100});  // half outside the view
  int cc = 0;
  cell->onClick.AddListener([&] { ++cc; });
  InputSimulator::Tap(960, 540 + 300 - 70);  // inside the cell, outside the view
  EXPECT_EQ(cc, 0);
  InputSimulator::Tap(960, 540 + 300 - 45);  // inside both
  EXPECT_EQ(cc, 1);
}

TEST(EngineUiRouting, ImageAlphaThresholdLetsTransparentPixelsThrough) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  auto* under = MakeButton("Under", c->transform(), {}, {400, 400});
  auto* b = MakeButton("Button", c->transform(), {}, {100, 100});
  // Two texels stretched over a button 100 wide: x from -50 to 0 shows the transparent one, 0 to
  // 50 the opaque one. The taps at -25 and +25 hit the middle of each half.
  auto tex = Texture2D::Create(2, 1);
  tex->SetPixel(0, 0, {1, 1, 1, 0});  // left half transparent
  tex->SetPixel(1, 0, {1, 1, 1, 1});
  b->image()->SetSprite(Sprite::CreateFromTexture(tex));
  // Lies between the two alphas: 0 falls below it and lets the tap through to Under, 1 passes and
  // counts as a hit.
  b->image()->alphaHitTestMinimumThreshold = 0.5f;
  int cu = 0, cb = 0;
  under->onClick.AddListener([&] { ++cu; });
  b->onClick.AddListener([&] { ++cb; });
  InputSimulator::Tap(960 - 25, 540);
  EXPECT_EQ(cb, 0);
  EXPECT_EQ(cu, 1);
  InputSimulator::Tap(960 + 25, 540);
  EXPECT_EQ(cb, 1);
}

TEST(EngineUiRouting, DragPastThresholdStartsDragAndCancelsClick) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  GameObject* area = MakeRect("Area", c->transform(), {}, {800, 800});
  // The probe is on the button's parent: the press lands on the button, yet the drag events reach
  // the handler further up.
  auto* probe = area->AddComponent<DragProbe>();
  auto* b = MakeButton("Button", area->transform());
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // In pixels. The first drag moves 5 and stays a click; the second moves 100 and becomes a drag.
  EventSystem::Ensure()->pixelDragThreshold = 10;
  InputSimulator::Drag({{960, 540}, {965, 540}}, 0.05f);  // below the threshold
  EXPECT_EQ(probe->begins, 0);
  EXPECT_EQ(clicks, 1);
  InputSimulator::Drag({{960, 540}, {1060, 540}}, 0.1f);
  EXPECT_EQ(probe->begins, 1);
  EXPECT_GT(probe->drags, 1);
  EXPECT_EQ(probe->ends, 1);
  // Still 1 from the first, short drag: once a drag has begun, the release over the button adds no
  // click.
  EXPECT_EQ(clicks, 1);
}

TEST(EngineUiRouting, ScreenSpaceCameraCanvasIsHitThroughItsCamera) {
  TestWorld w;
  GameObject* cam_go = GameObject::Create("Camera");
  auto* cam = cam_go->AddComponent<Camera>();
  cam->orthographicSize = 5.4f;  // 10.8 units over 1080 pixels
  // The camera stands away from the origin, yet the expected pixels do not shift, because the
  // canvas is placed relative to its camera.
  cam_go->transform()->SetPosition({3, 2, -10});
  Canvas* c = MakeCanvas("Canvas");
  c->SetRenderMode(RenderMode::ScreenSpaceCamera);
  c->SetWorldCamera(cam);
  c->SetPlaneDistance(5);
  auto* b = MakeButton("Button", c->transform(), {200, -100});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Vector2 p;
  ASSERT_TRUE(InputSimulator::ScreenPointOf(b->gameObject(), p));
  // From the centre: 960 + 200 = 1160 and 540 - 100 = 440.
  EXPECT_NEAR(p.x, 1160, 0.01);
  EXPECT_NEAR(p.y, 440, 0.01);
  InputSimulator::Tap(1160, 440);
  EXPECT_EQ(clicks, 1);
  InputSimulator::Tap(960, 540);
  EXPECT_EQ(clicks, 1);
  Vector2 local;
  EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(b->rectTransform(), {1170, 460}, cam, local));
  // The point is 1170 - 1160 = 10 right of the button's centre and 460 - 440 = 20 above it; local
  // units equal pixels in this set-up.
  EXPECT_NEAR(local.x, 10, 1e-3);
  EXPECT_NEAR(local.y, 20, 1e-3);
  // A rectangle seen edge-on has no point under the pointer: the conversion reports failure.
  b->transform()->SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(b->rectTransform(), {1160, 440}, cam, local));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(b->rectTransform(), {1160, 440}, cam));
}

TEST(EngineUiRouting, KeysHoldAndEnterExit) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  auto* b = MakeButton<ProbeButton>("Button", c->transform());
  struct BackReader : MonoBehaviour {
    int backs = 0;
    void Update() override {
      // GetKeyDown is true just in the frame of the press, so a count of 1 means one press seen
      // once, not a key held over several frames.
      if (Input::GetKeyDown(KeyCode::Escape)) ++backs;
    }
  };
  auto* reader = GameObject::Create("Reader")->AddComponent<BackReader>();
  InputSimulator::PressBack();
  EXPECT_EQ(reader->backs, 1);
  InputSimulator::Hold(960, 540, 0.5f);
  EXPECT_EQ(b->downs, 1);
  EXPECT_EQ(b->enters, 1);
  EXPECT_EQ(b->exits, 1);  // a lifted finger leaves
  EXPECT_EQ(b->clicks, 1);
  // A finger that slides off the button leaves it, and its release is no click.
  InputSimulator::Drag({{960, 540}, {1300, 540}}, 0.1f);
  // The drag ends 340 pixels to the right. Sliding off adds one exit, and lifting the finger out
  // there adds no second one.
  EXPECT_EQ(b->exits, 2);
  EXPECT_EQ(b->clicks, 1);
}

TEST(EngineUiRouting, CameraDepthOrdersCanvasesOfDifferentCameras) {
  TestWorld w;
  // Both cameras share place and size, so the two buttons cover the same pixels and depth is what
  // tells them apart.
  auto make_cam = [](const char* name, float depth) {
    auto* cam = GameObject::Create(name)->AddComponent<Camera>();
    cam->orthographicSize = 5.4f;
    cam->depth = depth;
    cam->transform()->SetPosition({0, 0, -10});
    return cam;
  };
  Camera* low = make_cam("Low", 0);
  Camera* high = make_cam("High", 60);
  // A has the stronger layer and order but the camera of lower depth, so it would win if layers
  // were compared before cameras.
  Canvas* a = MakeCanvas("A", "Front", 10);
  a->SetRenderMode(RenderMode::ScreenSpaceCamera);
  a->SetWorldCamera(low);
  Canvas* b = MakeCanvas("B", "Default", 0);
  b->SetRenderMode(RenderMode::ScreenSpaceCamera);
  b->SetWorldCamera(high);
  auto* ba = MakeButton("ButtonA", a->transform());
  auto* bb = MakeButton("ButtonB", b->transform());
  int ca = 0, cb = 0;
  ba->onClick.AddListener([&] { ++ca; });
  bb->onClick.AddListener([&] { ++cb; });
  InputSimulator::Tap(960, 540);
  EXPECT_EQ(cb, 1);  // the deeper camera draws last, whatever the layers
  EXPECT_EQ(ca, 0);
  // An overlay canvas lies above both.
  Canvas* o = MakeCanvas("Overlay", "Default", -5);
  auto* bo = MakeButton("ButtonO", o->transform());
  int co = 0;
  bo->onClick.AddListener([&] { ++co; });
  InputSimulator::Tap(960, 540);
  // The overlay wins even with order -5, so being an overlay counts before the sorting order.
  EXPECT_EQ(co, 1);
}

TEST(EngineUiRouting, PinchFeedsTwoTouches) {
  TestWorld w;
  struct Reader : MonoBehaviour {
    int max_touches = 0;
    // A distance cannot be negative, so -1 marks that no frame with two touches has been measured
    // yet.
    float first = -1, last = -1;
    void Update() override {
      if (Input::touchCount() != 2) return;
      max_touches = 2;
      float d = Vector2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position);
      if (first < 0) first = d;
      last = d;
    }
  };
  auto* r = GameObject::Create("Reader")->AddComponent<Reader>();
  InputSimulator::Pinch({960, 540}, 100, 300, 0.25f);
  EXPECT_EQ(r->max_touches, 2);
  // The exact ends, 100 and 300, must each be seen by a frame's Update, not just approached
  // between frames.
  EXPECT_FLOAT_EQ(r->first, 100);
  EXPECT_FLOAT_EQ(r->last, 300);
  EXPECT_EQ(Input::touchCount(), 0);
}

// The hit-test structure of a canvas is kept across frames; every change to what sits where
// shows at the next hit test, in the frame of the change and in later ones, whatever the
// object counts.
TEST(EngineUiRouting, HitsFollowTreeChangesAfterTheStructureWasKept) {
  TestWorld w;
  Canvas* root = MakeCanvas("Root");
  Canvas* nested = MakeCanvas("Nested", "Default", 1, root->transform());
  // Reaches 300 from the centre, so it is the fallback hit at several test points, while (0, 320)
  // and (400, 0) lie beyond it.
  MakeImage("Back", root->transform(), {}, {600, 600});
  Image* a = MakeImage("A", root->transform());
  Image* b = MakeImage("B", root->transform());
  MakeImage("Inside", nested->transform(), {400, 0});
  GameObject* holder = GameObject::CreateUI("Holder");  // outside every canvas
  Image* mover = MakeImage("Mover", holder->transform(), {-200, 0});
  GameObject* bare = MakeRect("Bare", root->transform(), {0, 200});
  // Takes the topmost hit, or an empty result when nothing is there, which top() turns into an
  // empty name.
  auto hitAt = [](Vector2 rel) {
    auto hits = EventSystem::Ensure()->RaycastAll(Screen(rel));
    return hits.empty() ? RaycastResult{} : hits.front();
  };
  auto top = [&](Vector2 rel) {
    GameObject* g = hitAt(rel).gameObject.get();
    return g ? g->name() : std::string();
  };
  BaseRaycaster* rootRaycaster = root->GetComponent<GraphicRaycaster>();
  BaseRaycaster* nestedRaycaster = nested->GetComponent<GraphicRaycaster>();
  w.Ticks(2);
  ASSERT_EQ(top({0, 0}), "B");
  ASSERT_EQ(top({-200, 0}), "Back");
  ASSERT_EQ(top({0, 200}), "Back");
  ASSERT_EQ(top({0, -100}), "Back");
  ASSERT_EQ(top({0, 320}), "");
  // Inside is the one graphic at this point, so the module shows which canvas's raycaster answers
  // for it.
  ASSERT_EQ(hitAt({400, 0}).module.get(), nestedRaycaster);

  struct Step {
    const char* name;
    std::function<void()> change;
    Vector2 at;
    const char* expect;
  };
  // The steps run in order on one scene and build on each other, so moving or removing one changes
  // what later ones start from.
  const Step steps[] = {
      {"sibling order", [&] { b->transform()->SetAsFirstSibling(); }, {0, 0}, "A"},
      {"re-parented into the canvas", [&] { mover->transform()->SetParent(root->transform(), false); }, {-200, 0}, "Mover"},
      {"component added", [&] { bare->AddComponent<Image>(); }, {0, 200}, "Bare"},
      {"negative padding",
       [&] {
         // Grows A's hit area downward by 300, so it takes (0, -100) from Back. This alters no
         // parent, sibling or component.
         a->SetRaycastPadding({0, -300, 0, 0});
       },
       {0, -100},
       "A"},
      {"destroyed and another made",
       [&] {
         // One image goes and another comes, so a comparison of object counts would miss the
         // change. The pointer a is dead from here on, and no later step may use it.
         Object::DestroyImmediate(a->gameObject());
         MakeImage("Again", root->transform(), {0, 320}, {100, 60});
       },
       {0, 320},
       "Again"},
      {"re-parented out of the canvas", [&] { mover->transform()->SetParent(holder->transform(), false); }, {-200, 0}, "Back"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    w.Tick();  // the frame's own hit test has read the structure before the change
    s.change();
    // Checked once in the frame of the change and again after a tick, so a result kept from before
    // the change would show up in either place.
    EXPECT_EQ(top(s.at), s.expect);
    w.Tick();
    EXPECT_EQ(top(s.at), s.expect);
  }
  // A nested canvas switched off hands its graphics to the canvas above it, and back.
  nested->SetEnabled(false);
  EXPECT_EQ(top({400, 0}), "Inside");
  EXPECT_EQ(hitAt({400, 0}).module.get(), rootRaycaster);
  // This frame runs with the nested canvas off; switching it on must then hand Inside back at
  // once, without another tick.
  w.Tick();
  nested->SetEnabled(true);
  EXPECT_EQ(hitAt({400, 0}).module.get(), nestedRaycaster);
}
