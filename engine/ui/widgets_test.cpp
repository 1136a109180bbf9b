/*
 * Drives toggles, input fields, sliders, scrollbars and event triggers with simulated taps, drags
 * and keys, and checks the resulting state and the order of notifications. Each widget test builds
 * its own TestWorld and canvas, so nothing carries over from one test to the next. Expected slider
 * values follow from the 1920 x 1080 screen, whose centre is (960, 540). UIEvent is tested on its
 * own, without a world.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test_util.h"

using namespace engine;
using namespace engine::testing;

// Runs the same steps with switch-off refused and allowed; only the expectations that depend on
// the flag differ.
TEST(EngineUiWidgets, ToggleGroupKeepsOneOnUnlessSwitchOffIsAllowed) {
  for (bool allow_off : {false, true}) {
    SCOPED_TRACE(allow_off ? "switch-off allowed" : "switch-off refused");
    TestWorld w;
    Canvas* c = MakeCanvas("Canvas");
    auto* group = MakeRect("Group", c->transform(), {}, {600, 200})->AddComponent<ToggleGroup>();
    group->allowSwitchOff = allow_off;
    Toggle* a = MakeButton<Toggle>("A", group->transform(), {-100, 0});
    Toggle* b = MakeButton<Toggle>("B", group->transform(), {100, 0});
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<std::string> changes;
    a->onValueChanged.AddListener([&](bool v) { changes.push_back(std::string("A") + (v ? "1" : "0")); });
    b->onValueChanged.AddListener([&](bool v) { changes.push_back(std::string("B") + (v ? "1" : "0")); });
    w.Tick();
    EXPECT_EQ(group->AnyTogglesOn(), !allow_off);  // without switch-off the group turns one on
    // Puts both runs in the same state, A on, whatever the tick did. Clearing the list then drops
    // any notifications from the set-up.
    a->SetIsOnWithoutNotify(true);
    changes.clear();
    InputSimulator::Tap(b->gameObject());
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    // The order counts: the toggle that loses its place reports before the one that was tapped.
    EXPECT_EQ(changes, (std::vector<std::string>{"A0", "B1"}));
    InputSimulator::Tap(b->gameObject());  // tapping the one that is on
    EXPECT_EQ(b->isOn(), !allow_off);
    EXPECT_EQ(group->ActiveToggles().size(), allow_off ? 0u : 1u);
    // Clears the group even where a tap on the last active toggle was refused.
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(group->AnyTogglesOn());
  }
}

TEST(EngineUiWidgets, ToggleCheckmarkFollowsStateAndNonInteractableToggleIgnoresTaps) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  Toggle* t = MakeButton<Toggle>("Toggle", c->transform());
  Image* check = MakeImage("Check", t->transform());
  // The checkmark covers the toggle exactly, both being 100 x 100 around the same centre, so it is
  // taken out of hit testing to leave the toggle's own image as the target.
  check->SetRaycastTarget(false);
  t->SetGraphic(check);
  // SetGraphic applies the off state at once: no tick has run yet.
  EXPECT_FLOAT_EQ(check->canvasRenderer()->GetAlpha(), 0);
  InputSimulator::Tap(t->gameObject());
  EXPECT_TRUE(t->isOn());
  EXPECT_FLOAT_EQ(check->canvasRenderer()->GetAlpha(), 1);
  t->SetInteractable(false);
  InputSimulator::Tap(t->gameObject());
  // Had the tap been obeyed, the toggle would now be off.
  EXPECT_TRUE(t->isOn());
}

TEST(EngineUiWidgets, InputFieldValidationDropsCharacters) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  auto* field = MakeButton<InputField>("Field", c->transform(), {}, {300, 60});
  Text* label = MakeRect("Label", field->transform(), {}, {300, 60})->AddComponent<Text>();
  label->SetRaycastTarget(false);
  field->SetTextComponent(label);
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });

  // A hook that refuses surrogate units drops an emoji whole.
  field->onValidateInput = [](const std::string&, int, char16_t ch) -> char16_t { return ch >= 0xD800 && ch <= 0xDFFF ? 0 : ch; };
  InputSimulator::Tap(field->gameObject());
  ASSERT_TRUE(field->isFocused());
  // The emoji is one code point but two UTF-16 units, D83D and DE00, and the hook refuses both.
  // The literal is split because a "c" straight after \x80 would be read as another hex digit.
  InputSimulator::TypeText(
      "ab\xF0\x9F\x98\x80"
      "c");
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(label->text(), "abc");
  InputSimulator::PressKey(KeyCode::Return);
  EXPECT_FALSE(field->isFocused());
  // Exactly one entry: Return ends the edit and notifies once.
  EXPECT_EQ(ended, std::vector<std::string>{"abc"});

  struct Case {
    InputField::ContentType type;
    int limit;
    std::string typed, result;
  };
  // A limit of 0 means no limit. A minus sign counts only at the front, so "-7a-3" loses the
  // letter and the second minus; a second decimal point is dropped in the same way. In the last
  // case "ab" takes two of three units and the emoji needs two, so it is left out whole.
  const Case cases[] = {
      {InputField::ContentType::IntegerNumber, 0, "-7a-3", "-73"},
      {InputField::ContentType::DecimalNumber, 0, "1.5.2", "1.52"},
      {InputField::ContentType::Alphanumeric, 0, "a-b_9", "ab9"},
      {InputField::ContentType::Standard, 4, "abcdef", "abcd"},
      {InputField::ContentType::Standard, 3, "ab\xF0\x9F\x98\x80", "ab"},  // a pair does not fit in one unit
  };
  // With the hook still set, the emoji of the last case would be refused by it and the limit would
  // go untested.
  field->onValidateInput = nullptr;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    field->SetText("");
    field->SetContentType(k.type);
    field->SetCharacterLimit(k.limit);
    InputSimulator::Tap(field->gameObject());
    InputSimulator::TypeText(k.typed);
    EXPECT_EQ(field->text(), k.result);
    // Ends the edit, so that the next case starts with a fresh tap on an unfocused field.
    InputSimulator::PressKey(KeyCode::Return);
  }
  // Escape ends the edit and puts back the text from before it.
  field->SetContentType(InputField::ContentType::Standard);
  // Lifts the limit of 3 left by the last case, which would cut "keep" to "kee".
  field->SetCharacterLimit(0);
  field->SetText("keep");
  InputSimulator::Tap(field->gameObject());
  InputSimulator::TypeText("xyz");
  EXPECT_EQ(field->text(), "keepxyz");
  InputSimulator::PressKey(KeyCode::Escape);
  EXPECT_EQ(field->text(), "keep");
  EXPECT_TRUE(field->wasCanceled());
  // Setting text validates it and cuts it to the limit.
  field->SetContentType(InputField::ContentType::IntegerNumber);
  field->SetCharacterLimit(3);
  // Validation comes before the cut: "12a345" becomes "12345" and then "123". Cutting first would
  // leave "12a" and so only "12".
  field->SetText("12a345");
  EXPECT_EQ(field->text(), "123");
}

TEST(EngineUiWidgets, SliderAndScrollbarFollowThePointer) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  auto* slider = MakeButton<Slider>("Slider", c->transform(), {}, {200, 20});
  GameObject* area = MakeRect("Fill Area", slider->transform(), {}, {200, 20});
  // The fill's anchors are fractions of this area, so the area has to span the whole slider for
  // them to equal the value.
  RectTransformUtility::StretchToParent(area->rectTransform());
  GameObject* fill = MakeRect("Fill", area->transform(), {}, {0, 0});
  slider->SetFillRect(fill->rectTransform());
  std::vector<float> values;
  slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
  // The slider is 200 wide and centred at 960, so it runs from 860 to 1060; a tap at 1010 is 150 /
  // 200 = 0.75.
  InputSimulator::Tap(960 + 50, 540);  // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(fill->rectTransform()->anchorMax().x, 0.75f);
  InputSimulator::Drag({{960 - 100, 540}, {960 - 60, 540}}, 0.1f);
  // The drag ends at 900, which is 40 / 200 of the way along.
  EXPECT_FLOAT_EQ(slider->value(), 0.2f);
  slider->SetWholeNumbers(true);
  slider->SetMaxValue(10);
  slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  EXPECT_FALSE(values.empty());

  auto* bar = MakeButton<Scrollbar>("Bar", c->transform(), {0, 200}, {20, 200});
  bar->SetDirection(Scrollbar::Direction::BottomToTop);
  GameObject* handle = MakeRect("Handle", bar->transform(), {}, {0, 0});
  handle->AddComponent<Image>();
  bar->SetHandleRect(handle->rectTransform());
  // A handle of size 0.25 has 0.75 of the bar left to travel: it spans 0 to 0.25 at value 0, and
  // 0.75 to 1 at value 1.
  bar->SetSize(0.25f);
  bar->SetValue(0);
  EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMax().y, 0.25f);
  bar->SetValue(1);
  EXPECT_FLOAT_EQ(handle->rectTransform()->anchorMin().y, 0.75f);
  // Three steps allow the values 0, 0.5 and 1, so 0.3 snaps to 0.5.
  bar->SetNumberOfSteps(3);
  bar->SetValue(0.3f);
  EXPECT_FLOAT_EQ(bar->value(), 0.5f);
}

TEST(EngineUiWidgets, UiEventsAddRemoveInvoke) {
  struct Target {
    int sum = 0;
    void Add(int v) { sum += v; }
    void Twice(int v) { sum += 2 * v; }
  } t;
  UIEvent<int> ev;
  ev.AddListener(&t, &Target::Add);
  ev.AddListener(&t, &Target::Twice);
  int64_t token = ev.AddListener([&](int v) { t.sum += 100 * v; });
  ev.Invoke(1);
  // 1 from Add, 2 from Twice and 100 from the lambda.
  EXPECT_EQ(t.sum, 103);
  EXPECT_TRUE(ev.RemoveListener(&t, &Target::Add));
  // Add was registered once, so a second removal finds no matching key.
  EXPECT_FALSE(ev.RemoveListener(&t, &Target::Add));
  ev.RemoveListener(token);
  ev.Invoke(1);
  // Only Twice is left, adding 2 to 103.
  EXPECT_EQ(t.sum, 105);
  ev.RemoveAllListeners();
  ev.Invoke(1);
  EXPECT_EQ(t.sum, 105);
  // A listener that removes itself while running does not disturb the others of that call.
  UIEvent<> e0;
  int runs = 0;
  int64_t self = 0;
  // The token exists only once AddListener has returned, so the lambda captures `self` by
  // reference and reads it when it runs. Invoke walks a copy of the list, which is why erasing the
  // entry here does not make it skip the next listener.
  self = e0.AddListener([&] {
    ++runs;
    e0.RemoveListener(self);
  });
  e0.AddListener([&] { ++runs; });
  e0.Invoke();
  e0.Invoke();
  // Both listeners run in the first call and only the second one in the next: 2 + 1.
  EXPECT_EQ(runs, 3);
}

TEST(EngineUiWidgets, EventTriggerEntriesReceiveTheirEvents) {
  TestWorld w;
  Canvas* c = MakeCanvas("Canvas");
  Image* im = MakeImage("Target", c->transform());
  auto* trigger = im->gameObject()->AddComponent<EventTrigger>();
  std::vector<std::string> seen;
  trigger->Add(EventTriggerType::PointerDown).AddListener([&](BaseEventData*) { seen.push_back("down"); });
  trigger->Add(EventTriggerType::PointerClick).AddListener([&](BaseEventData* e) {
    // The cast relies on click events carrying PointerEventData.
    seen.push_back("click" + std::to_string(static_cast<PointerEventData*>(e)->clickCount));
  });
  InputSimulator::Tap(im->gameObject());
  InputSimulator::Tap(im->gameObject());  // within the double-click time
  // Each press reports before its click, and the count rises to 2 because the second tap follows
  // in time.
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "click1", "down", "click2"}));
}
