/*
 * Builds the toggle widgets on a canvas in a simulated world and drives them with taps and direct
 * value changes. The checks compare three things that must agree: the stored state, what is shown
 * or enabled, and what listeners heard. Where a group needs its start-up to run first, the test
 * ticks the world before tapping.
 */
#include <gtest/gtest.h>

#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "client/ui/framework/widgets/toggles.h"
#include "engine/game_object.h"

using namespace Ludra;
using namespace engine;
using namespace engine::testing;
using Zel::UI::ToggleUI::Zel_Toggle;

namespace {

class TogglesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Tick();
    canvas = MakeCanvas("Canvas");
  }
  // A tint button carrying an image toggle, at x.
  static ToggleImageCustom* MakeImageToggle(Transform* parent, float x) {
    // The name comes from x cut to a whole number, so 200.0 gives "T200" and -300 gives "T-300";
    // toggles under one parent therefore need different x values to be told apart.
    auto* b = MakeButton<LudraColorTintButton>("T" + std::to_string(static_cast<int>(x)), parent, {x, 0});
    auto* t = b->gameObject()->AddComponent<ToggleImageCustom>();
    t->_button = b;
    t->_image = MakeRect("Img", b->transform())->AddComponent<LudraImageCustom>();
    return t;
  }
  TestWorld world;
  Canvas* canvas = nullptr;
};

// Checks that disabling the component freezes the visuals without freezing the state or the value
// listener.
TEST_F(TogglesTest, FrameworkToggleFollowsItsStateOnlyWhileEnabled) {
  auto* t = MakeImage("Toggle", canvas->transform())->gameObject()->AddComponent<Zel_Toggle>();
  GameObject* on = GameObject::Create("On");
  GameObject* off = GameObject::Create("Off");
  Image* tinted = MakeImage("Tinted", canvas->transform(), {300, 0});
  t->AddActiveObject(on);
  t->AddDeactiveObject(off);
  t->AddColorSetting(tinted, {1, 0, 0, 1}, {0, 0, 1, 1});
  std::vector<bool> heard;
  t->AddValueChangedListener([&](bool v) { heard.push_back(v); });
  t->SetIsOn(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_EQ(tinted->color(), (Color{1, 0, 0, 1}));
  t->SetEnabled(false);
  t->SetIsOn(false);
  EXPECT_TRUE(on->activeSelf());  // stale while disabled
  // The listener got false although the component was disabled, so it does not depend on the
  // visual update.
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  // No value changes here. Enabling alone must apply the stored false, which hides the object and
  // turns the image blue.
  t->SetEnabled(true);
  EXPECT_FALSE(on->activeSelf());
  EXPECT_EQ(tinted->color(), (Color{0, 0, 1, 1}));
  // The null entry comes after the valid one, and the log is cleared so that the message can only
  // come from the next change. The valid image must still turn red.
  t->AddColorSetting(nullptr, {}, {});
  world.ClearLogs();
  t->SetIsOn(true);
  EXPECT_TRUE(world.LogContains("targetImage is null."));
  EXPECT_EQ(tinted->color(), (Color{1, 0, 0, 1}));
}

// Covers two reasons for a tap to have no effect: the toggle is the one that is on in its group,
// or it is marked to ignore taps.
TEST_F(TogglesTest, GroupedToggleThatIsOnIgnoresTapsAndInvalidTapsChangeNothing) {
  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  auto* a = MakeImage("A", canvas->transform(), {-200, 0})->gameObject()->AddComponent<Zel_Toggle>();
  auto* b = MakeImage("B", canvas->transform(), {200, 0})->gameObject()->AddComponent<Zel_Toggle>();
  a->SetGroup(group);
  b->SetGroup(group);
  a->SetIsOn(true);
  int clicks = 0;
  std::vector<bool> heard;
  a->AddOnClickListener([&] { ++clicks; });
  a->AddValueChangedListener([&](bool v) { heard.push_back(v); });
  InputSimulator::Tap(a->gameObject());
  // The toggle's own click event must stay silent too, not just the state.
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(a->isOn());
  // The engine's group keeps it on; at most it re-reports "on".
  for (bool v : heard) EXPECT_TRUE(v);
  b->m_IsInvalidTap = true;
  InputSimulator::Tap(b->gameObject());
  EXPECT_FALSE(b->isOn());
  // The flag blocks taps only; setting the state from code still goes through.
  b->SetIsOn(true);
  EXPECT_TRUE(b->isOn());
}

// Runs on a clone of a template, so the toggles wired and the value chosen before cloning must
// work in the copy.
TEST_F(TogglesTest, SingleSelectKeepsOneSelectedToggleDisabled) {
  Templates::Register("Single", [] {
    GameObject* g = GameObject::CreateUI("Single");
    auto* group = g->AddComponent<SingleSelectToggleGroup>();
    // Values are index plus one, so the preselected value 2 belongs to index 1.
    for (int v = 0; v < 3; ++v) group->_toggles.push_back({MakeImageToggle(g->transform(), v * 200.0f), v + 1});
    group->SelectedValue().SetValue(2);
    return g;
  });
  auto* group = InstantiateTemplate("Single", canvas->transform())->GetComponent<SingleSelectToggleGroup>();
  // Lets the clone's start-up apply the preselected value before anything is checked.
  world.Tick();
  auto toggle = [&](int i) { return group->_toggles[static_cast<size_t>(i)].Toggle.get(); };
  EXPECT_TRUE(toggle(1)->State().Value());
  EXPECT_FALSE(toggle(1)->Button()->enabled());
  EXPECT_TRUE(toggle(0)->Button()->enabled());
  // Index 2 carries value 3. The tap must both select it and release index 1, whose button was
  // disabled while selected.
  InputSimulator::Tap(toggle(2)->gameObject());
  EXPECT_EQ(group->SelectedValue().Value(), 3);
  EXPECT_FALSE(toggle(1)->State().Value());
  EXPECT_TRUE(toggle(1)->Button()->enabled());
  EXPECT_FALSE(toggle(2)->Button()->enabled());
  // Index 2 was selected and disabled, so an unmatched value has to enable it again as well as
  // turn it off.
  group->SelectedValue().SetValue(9);  // no toggle has it
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(toggle(i)->State().Value());
  EXPECT_TRUE(toggle(2)->Button()->enabled());
}

// Follows one group through filling up, a raised limit, a tap that deselects, a late toggle and a
// full clear.
TEST_F(TogglesTest, MultiSelectHonoursItsLimit) {
  auto* group = canvas->gameObject()->AddComponent<MultiSelectToggleGroup>();
  std::vector<ToggleImageCustom*> t;
  for (int v = 0; v < 4; ++v) {
    t.push_back(MakeImageToggle(canvas->transform(), v * 150.0f - 300));
    group->Add(t.back(), v);
  }
  world.Tick();
  std::vector<int> added, removed;
  group->OnAddSelectedValue().Subscribe([&](const int& v) { added.push_back(v); });
  group->OnRemoveSelectedValue().Subscribe([&](const int& v) { removed.push_back(v); });
  // The listeners are already subscribed, so this shows that clearing an empty selection reports
  // nothing.
  group->ClearValues();
  EXPECT_TRUE(removed.empty());
  group->Limit().SetValue(2);
  EXPECT_TRUE(t[0]->Button()->enabled());
  InputSimulator::Tap(t[0]->gameObject());
  InputSimulator::Tap(t[1]->gameObject());
  EXPECT_EQ(group->SelectedValues(), (std::set<int>{0, 1}));
  EXPECT_EQ(added, (std::vector<int>{0, 1}));
  // Two of two values are taken, so a third toggle cannot be tapped.
  EXPECT_FALSE(t[2]->Button()->enabled());
  EXPECT_TRUE(t[0]->Button()->enabled());  // selected ones can be tapped off
  // Two selected values are now below the limit of three, and the change alone must enable the
  // free toggles, without a tap.
  group->Limit().SetValue(3);
  EXPECT_TRUE(t[2]->Button()->enabled());
  // Tapping a selected toggle takes its value out, which leaves only 1 in the set.
  InputSimulator::Tap(t[0]->gameObject());
  EXPECT_EQ(removed, (std::vector<int>{0}));
  // Shares value 1 with t[1], which is still selected, so the newcomer must be switched on as it
  // joins.
  auto* late = MakeImageToggle(canvas->transform(), 400);
  group->Add(late, 1);
  EXPECT_TRUE(late->State().Value());
  // Refused because 1 is already in the set, not because of the limit: one value is selected and
  // three are allowed.
  EXPECT_FALSE(group->AddValue(1));
  group->ClearValues();
  EXPECT_TRUE(group->SelectedValues().empty());
  EXPECT_FALSE(late->State().Value());
}

// Checks the order of events on a tab tap: faces first, listener second.
TEST_F(TogglesTest, TabsReportTheTappedIndexAfterTheFacesChanged) {
  auto* c = Zel::UI::testing::MakeContainer({"tab_button_on", "tab_button_off"});
  auto* row = MakeRect("Tabs", canvas->transform(), {}, {600, 100})->AddComponent<ToggleButtonGroupView>();
  for (int i = 0; i < 3; ++i) {
    auto* b = MakeButton<LudraButton>("Tab" + std::to_string(i), row->transform(), {i * 200.0f - 200, 0});
    auto* v = b->gameObject()->AddComponent<ToggleButtonView>();
    v->_button = b;
    v->_buttonImage = MakeRect("Face", b->transform())->AddComponent<LudraImageCustom>();
    v->_buttonImage->SetSprite(c, "");
    row->_toggleButtonViewList.emplace_back(v);
  }
  std::vector<std::string> seen;
  row->Initialize([&](int i) {
    // Reads the face at the moment of the call, so "2 tab_button_on" can only be recorded if the
    // sprite was switched before the listener ran.
    seen.push_back(std::to_string(i) + " " + row->_toggleButtonViewList[static_cast<size_t>(i)]->_buttonImage->SpriteName());
  });
  row->SetToggleButtonActive(0);
  // Tab 0 is already active, so this tap must leave no entry; only the tap on tab 2 does.
  InputSimulator::Tap(row->_toggleButtonViewList[0]->gameObject());
  InputSimulator::Tap(row->_toggleButtonViewList[2]->gameObject());
  EXPECT_EQ(seen, (std::vector<std::string>{"2 tab_button_on"}));
  EXPECT_EQ(row->_toggleButtonViewList[0]->_buttonImage->SpriteName(), "tab_button_off");
  // The tab that lost the selection must be tappable again.
  EXPECT_TRUE(row->_toggleButtonViewList[0]->_button->enabled());
}

}  // namespace
