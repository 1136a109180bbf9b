/*
 * Runs the tint and toggle buttons, the switch button, the image groups and small UI helpers in a
 * simulated world. The button tests share a fixture that supplies the world and a canvas, builds
 * buttons from templates and feeds single touch frames with a chosen time step. That control over
 * time lets a test stop in the middle of a 0.1 s fade. The helper tests at the end need no canvas
 * and make their own world.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/image/image_groups.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/framework/widgets/tint_buttons.h"
#include "client/ui/framework/widgets/ui_helpers.h"
#include "engine/game_object.h"

using namespace Ludra;
using namespace engine;
using namespace engine::testing;
using Zel::UI::testing::MakeContainer;

namespace {

// Compares by channel with a tolerance, since faded and multiplied colours are rarely bit-equal.
void ExpectColor(const Color& a, const Color& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.r, b.r, tol);
  EXPECT_NEAR(a.g, b.g, tol);
  EXPECT_NEAR(a.b, b.b, tol);
  EXPECT_NEAR(a.a, b.a, tol);
}

class TintButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  // A button whose own image is white and whose child label is red; both tinted.
  template <class T>
  T* MakeTint(const std::string& name = "Tint") {
    // The button is registered as a template and then instantiated, so the tests work on a clone.
    // The copy constructor carries the flag over but not the base colours; the clone collects both
    // graphics and records their colours in its own Awake.
    Templates::Register(name, [name] {
      GameObject* g = GameObject::CreateUI(name);
      g->rectTransform()->SetSizeDelta({100, 100});
      g->AddComponent<Image>();
      GameObject* label = GameObject::CreateUI("Label", g->transform());
      label->AddComponent<Image>()->SetColor({1, 0, 0, 1});
      auto* b = g->AddComponent<T>();
      b->_isAllButtonColorObjectColorChange = true;
      return g;
    });
    return InstantiateTemplate(name, canvas->transform())->template GetComponent<T>();
  }
  // Queues exactly one frame with one touch and advances the world by dt. Switch auto-run off
  // first, so that the test alone decides when frames pass.
  void TouchFrame(TouchPhase phase, Vector2 at, double dt) {
    InputFrame f;
    Touch t;
    t.position = at;
    t.phase = phase;
    f.touches.push_back(t);
    InputSimulator::Queue(f);
    world.Tick(dt);
  }
  // Auto-run is a static setting of the simulator, so a test that switched it off would otherwise
  // change the tests after it.
  void TearDown() override { InputSimulator::SetAutoRun(true); }
  TestWorld world;
  Canvas* canvas = nullptr;
};

TEST_F(TintButtonTest, PressDarkensReleaseRestoresAndAQuickReleaseTurnsBackFromWhereItStood) {
  auto* b = MakeTint<LudraColorTintButton>();
  ASSERT_EQ(b->ColorObjects().size(), 2u);
  Image* own = b->GetComponent<Image>();
  Image* label = b->transform()->Find("Label")->GetComponent<Image>();
  Vector2 at;
  InputSimulator::ScreenPointOf(b->gameObject(), at);
  InputSimulator::SetAutoRun(false);
  TouchFrame(TouchPhase::Began, at, 1.0 / 60);
  // The Began frame starts the fade, and this one lasts 0.1 s, the whole of
  // ChangeColorTransitionTime, so the target is reached.
  TouchFrame(TouchPhase::Stationary, at, 0.1);
  ExpectColor(own->color(), {0.5f, 0.5f, 0.5f, 1});
  // The label's base is red, so the tint gives (1 * 0.5, 0 * 0.5, 0 * 0.5) and not the grey of the
  // button's own image.
  ExpectColor(label->color(), {0.5f, 0, 0, 1});
  TouchFrame(TouchPhase::Ended, at, 1.0 / 60);
  world.Ticks(2, 0.1);
  ExpectColor(own->color(), Color::white());
  // Press and release inside 0.1 s: the release starts from the half-way colour.
  TouchFrame(TouchPhase::Began, at, 1.0 / 60);
  // Half the transition time leaves the colour between white and the press colour, which is 0.5.
  TouchFrame(TouchPhase::Stationary, at, 0.05);
  float mid = own->color().r;
  EXPECT_LT(mid, 1.0f);
  EXPECT_GT(mid, 0.5f);
  TouchFrame(TouchPhase::Ended, at, 1.0 / 60);
  world.Tick(0.05);
  // Brighter than the half-way value: the release neither finished the darkening first nor jumped
  // to the pressed colour.
  EXPECT_GT(own->color().r, mid);
  world.Ticks(2, 0.1);
  ExpectColor(own->color(), Color::white());
  ExpectColor(label->color(), {1, 0, 0, 1});
}

TEST_F(TintButtonTest, DisabledStateGreysAndOnlyAnExplicitEnableRestores) {
  auto* b = MakeTint<LudraColorTintButton>();
  Image* own = b->GetComponent<Image>();
  // The one-argument form reaches the tint only through the state transition, which fades to grey
  // on disabling and does nothing to the colours on enabling.
  b->SetInteractable(false);
  world.Ticks(3, 0.1);
  ExpectColor(own->color(), {0.5f, 0.5f, 0.5f, 1});
  b->SetInteractable(true);
  world.Ticks(3, 0.1);
  ExpectColor(own->color(), {0.5f, 0.5f, 0.5f, 1});
  // The two-argument form sets the colour itself, and with false it does so without any tick.
  b->SetInteractable(true, false);
  ExpectColor(own->color(), Color::white());
}

TEST_F(TintButtonTest, ToggleButtonOffPressesToAQuarterGreyAndReleasesToHalf) {
  auto* b = MakeTint<LudraColorToggleButton>("Toggle");
  Image* own = b->GetComponent<Image>();
  b->SetIsOn(false, false);
  ExpectColor(own->color(), {0.5f, 0.5f, 0.5f, 1});
  Vector2 at;
  InputSimulator::ScreenPointOf(b->gameObject(), at);
  InputSimulator::SetAutoRun(false);
  TouchFrame(TouchPhase::Began, at, 1.0 / 60);
  TouchFrame(TouchPhase::Stationary, at, 0.1);
  // Off rests at 0.5, and the press multiplies by 0.5 once more.
  ExpectColor(own->color(), {0.25f, 0.25f, 0.25f, 1});
  TouchFrame(TouchPhase::Ended, at, 1.0 / 60);
  world.Ticks(2, 0.1);
  ExpectColor(own->color(), {0.5f, 0.5f, 0.5f, 1});
  EXPECT_FALSE(b->IsOn());  // without the press scale a click does not flip it
  // With the flag set, the same kind of click turns the button from off to on.
  b->_isScalable = true;
  InputSimulator::SetAutoRun(true);
  InputSimulator::Tap(b->gameObject());
  EXPECT_TRUE(b->IsOn());
}

TEST_F(TintButtonTest, EmptyListAndDuplicateEntriesAreHarmless) {
  auto* g = MakeRect("Plain", canvas->transform());
  Image* img = g->AddComponent<Image>();
  auto* b = g->AddComponent<LudraColorTintButton>();
  // The button was added without a graphic list, so there are no base colours and the call changes
  // nothing.
  b->ChangeColor({0.1f, 0.1f, 0.1f, 1}, false);
  ExpectColor(img->color(), Color::white());
  b->AddColorObject(img);
  // AddColorObject would refuse the second entry, so the test writes to the list directly.
  b->_colorObjects.emplace_back(img);  // listed twice, as bad editor data would
  world.ClearLogs();
  b->UpdateColorObjectsInfo();
  EXPECT_TRUE(world.LogContains("twice"));
  b->ChangeColor({0.5f, 0.5f, 0.5f, 1}, false);
  ExpectColor(img->color(), {0.5f, 0.5f, 0.5f, 1});
}

TEST_F(TintButtonTest, SwitchButtonKeepsOnlyTheLastEventAndSwitchesImages) {
  auto* b = MakeButton<LudraColorTintButton>("B", canvas->transform());
  auto* sw = b->gameObject()->AddComponent<SwitchButton>();
  sw->_button = b;
  sw->_defaultImage = MakeRect("Default", b->transform())->AddComponent<LudraImageCustom>();
  sw->_switchImage = MakeRect("Switch", b->transform())->AddComponent<LudraImageCustom>();
  int first = 0, second = 0;
  sw->SetButtonEvent([&] { ++first; });
  sw->SetButtonEvent([&] { ++second; });
  InputSimulator::Tap(b->gameObject());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  sw->EnableSwitchImage(true);
  EXPECT_FALSE(sw->_defaultImage->gameObject()->activeSelf());
  EXPECT_TRUE(sw->_switchImage->gameObject()->activeSelf());
  // This call touches the switch image only. The default image was hidden by EnableSwitchImage, so
  // now neither is shown.
  sw->EnableOverrideImage(false);
  EXPECT_FALSE(sw->_switchImage->gameObject()->activeSelf());
  EXPECT_FALSE(sw->_defaultImage->gameObject()->activeSelf());
}

TEST_F(TintButtonTest, ToggleImageShowsItsStatesSprite) {
  auto* c = MakeContainer({"on", "off"});
  auto* b = MakeButton<LudraColorTintButton>("Toggle", canvas->transform());
  auto* im = MakeRect("Img", b->transform())->AddComponent<LudraImageCustom>();
  im->SetSprite(c, "");
  auto* t = b->gameObject()->AddComponent<ToggleImageCustom>();
  t->_button = b;
  t->_image = im;
  t->_spriteNameAtOn = "on";
  world.Tick();  // starts: the current state (off) is shown
  // Only the on state has been given a sprite name so far, and the image is turned off while the
  // state has none.
  EXPECT_FALSE(im->enabled());
  InputSimulator::Tap(b->gameObject());
  EXPECT_TRUE(t->State().Value());
  EXPECT_TRUE(im->enabled());
  EXPECT_EQ(im->sprite()->name(), "on");
  // The new name is picked up at the next change of state.
  t->_spriteNameAtOff = "off";
  t->State().SetValue(false);
  EXPECT_EQ(im->sprite()->name(), "off");
}

TEST_F(TintButtonTest, LineUpPlacesClonesAlongItsDirectionAndKeepsThemForLater) {
  GameObject* row = MakeRect("Row", canvas->transform(), {}, {400, 100});
  auto* view = row->AddComponent<LineUpImageGroupView>();
  auto* src = MakeRect("Star", row->transform(), {10, 5}, {30, 30})->AddComponent<LudraImageCustom>();
  view->_srcImage = src;
  view->_direction = LineUpImageGroupView::Direction::Left;
  view->_interval = 40;
  view->Initialize();
  view->LineUp(3);
  ASSERT_EQ(view->CachedList().size(), 3u);
  EXPECT_EQ(view->CachedList()[0].get(), src);
  // The interval runs from position to position, and the image width of 30 is not added: 10 - 40 =
  // -30 and 10 - 80 = -70. The y of 5 is kept.
  EXPECT_EQ(view->CachedList()[1]->rectTransform()->anchoredPosition(), (Vector2{-30, 5}));
  EXPECT_EQ(view->CachedList()[2]->rectTransform()->anchoredPosition(), (Vector2{-70, 5}));
  // Asking for fewer images hides the surplus clones instead of dropping them, so the list still
  // has three entries.
  view->LineUp(1);
  EXPECT_EQ(view->CachedList().size(), 3u);
  EXPECT_FALSE(view->CachedList()[1]->gameObject()->activeSelf());
  view->LineUp(0);
  EXPECT_FALSE(src->gameObject()->activeSelf());
  // A second Initialize destroys the clones and keeps the source as the only entry. The reference
  // turns empty once the tick has passed.
  engine::Ref<LudraImageCustom> clone = view->CachedList()[1].get();
  view->Initialize();
  world.Tick();
  EXPECT_FALSE(clone);
  ASSERT_EQ(view->CachedList().size(), 1u);
  EXPECT_EQ(view->CachedList()[0].get(), src);
}

TEST(UiHelpersTest, ColourHelpers) {
  TestWorld world;
  struct Hex {
    uint32_t hex;
    Color c;
  };
  // The bytes are read as red, green, blue, alpha, each divided by 255: 0xF1 is 241, giving 0.945,
  // and 0x80 is 128, giving 0.502.
  for (Hex h : {Hex{0xFFF1D2FF, {1, 0.945f, 0.824f, 1}}, Hex{0x808080FF, {0.502f, 0.502f, 0.502f, 1}}})
    ExpectColor(UiColorHelper::ParseHexColor(h.hex), h.c, 1e-3f);
  // Each colour channel rises by 0.5 and stops at 1, so 0.2 becomes 0.7 and 0.8 becomes 1. Alpha
  // stays.
  ExpectColor(UiColorHelper::GetThinlyColor({0, 0, 0, 0.5f}), {0.5f, 0.5f, 0.5f, 0.5f});
  ExpectColor(UiColorHelper::GetThinlyColor({0.8f, 0.2f, 0, 1}), {1, 0.7f, 0.5f, 1});
  EXPECT_EQ(UiColorHelper::GetTransparentColor({1, 0.5f, 0, 1}), (Color{1, 0.5f, 0, 0}));
  ExpectColor(UiColorHelper::GetPlayerColor(2), {49 / 255.0f, 155 / 255.0f, 252 / 255.0f, 1});
  // Numbers just outside the player range give white and a log entry that names the number.
  for (int bad : {0, 5}) {
    world.ClearLogs();
    EXPECT_EQ(UiColorHelper::GetPlayerColor(bad), Color::white());
    EXPECT_TRUE(world.LogContains("player " + std::to_string(bad)));
  }
}

TEST(UiHelpersTest, SwitcherReportsEverySwitchAndSizeSetterCopiesOnlyWhatItIsAskedFor) {
  TestWorld world;
  GameObject* g = GameObject::CreateUI("Switcher");
  GameObject* main = GameObject::Create("Main");
  GameObject* sub = GameObject::Create("Sub");
  auto* sw = g->AddComponent<ObjectSwitcher>();
  sw->_mainObject = main;
  sw->_subObject = sub;
  std::vector<bool> reports;
  sw->OnSwitchedListener = [&](bool m) { reports.push_back(m); };
  sw->SwitchToMain();
  // The second call changes nothing on screen and is still reported, so the listener hears calls
  // and not only changes. The value false stands for the sub object.
  sw->SwitchToMain();
  sw->Toggle();
  EXPECT_EQ(reports, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(main->activeSelf());
  EXPECT_TRUE(sub->activeSelf());

  GameObject* src = GameObject::CreateUI("Source");
  src->rectTransform()->SetSizeDelta({300, 40});
  auto* setter = GameObject::CreateUI("Follower")->AddComponent<RectTransformSizeSeter>();
  setter->_rectTransform = src->rectTransform();
  // With neither flag set the follower keeps its own 100 by 100; with the width flag it takes the
  // 300 and leaves its height.
  world.Tick();
  EXPECT_EQ(setter->gameObject()->rectTransform()->sizeDelta(), (Vector2{100, 100}));
  setter->_isGetWidth = true;
  world.Tick();
  EXPECT_EQ(setter->gameObject()->rectTransform()->sizeDelta(), (Vector2{300, 100}));
}

TEST(UiHelpersTest, TableKeepsTheFirstOfTwoEqualKeys) {
  TestWorld world;
  OffsetTable t;
  // The third entry repeats the key of the first, so {9, 9} is dropped and logged.
  t._list = {OffsetData(u'、', {1, 2}), OffsetData(u'。', {3, 4}), OffsetData(u'、', {9, 9})};
  const auto& table = t.GetTable();
  EXPECT_EQ(table.size(), 2u);
  EXPECT_EQ(table.at(u'、'), (Vector2{1, 2}));
  EXPECT_TRUE(world.LogContains("duplicate key"));
  // Pins the number behind the name, so a renumbered enum fails here.
  EXPECT_EQ(static_cast<int>(PresetEase::InOutBounce), 31);
}

}  // namespace
