// The placeholder pickers as the picker service shows them in the editor: built from their
// templates, one wheel per column; turning a wheel changes the choice (the date's day wheel
// follows its month and year), OK answers what the wheels show, cancel answers nothing.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "client/core/native/zel_picker.h"
#include "client/ui/framework/scroll/scroll_utilities.h"
#include "client/ui/framework/testing/ui_framework_test_util.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/ui/tap_test_util.h"

namespace {

using Zel::Common::Zel_DummyCustomPicker;
using Zel::Common::Zel_DummyDatePicker;
using Zel::Common::Zel_DummyTimePicker;
using Zel::Common::Zel_Picker;
using Zel::UI::Zel_DummyPickerScrollView;

constexpr int64_t kPickerJan31 = 1706659200;        // 2024-01-31 00:00:00 at offset zero
constexpr int64_t kPickerJan31At0930 = 1706693400;  // 2024-01-31 09:30:00
constexpr float kPickerRow = 100;                   // the templates' row height

class DummyPickerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetIsEditor(true);
    world.Tick();
  }
  void TearDown() override { engine::Application::SetIsEditor(false); }
  static Zel_DummyPickerScrollView* WheelOf(const engine::Ref<engine::MonoBehaviour>& field) {
    return dynamic_cast<Zel_DummyPickerScrollView*>(field.get());
  }
  static std::string Shown(Zel_DummyPickerScrollView* wheel) {
    const auto* row = wheel ? wheel->GetCurrentData() : nullptr;
    return row ? row->viewText : "(none)";
  }
  // Turns a wheel by whole rows (down the list for positive counts).
  void Turn(Zel_DummyPickerScrollView* wheel, int rows) {
    wheel->SetScrollPosition(wheel->GetScrollPosition() + engine::Vector2{0, kPickerRow * rows}, false);
    world.Ticks(2);
  }
  Zel::UI::testing::FrameworkWorld world;
};

TEST_F(DummyPickerTest, TheDateWheelsChooseTheDateAndTheDaysFollowTheMonthAndYear) {
  std::optional<std::vector<int32_t>> answered;
  Zel_Picker::Instance()->ShowDatePicker({}, kPickerJan31,
                                         [&](int32_t y, int32_t m, int32_t d) {
                                           answered = std::vector<int32_t>{y, m, d};
                                         },
                                         {});
  world.Tick();
  engine::GameObject* shown = engine::GameObject::Find(Zel_DummyDatePicker::PrefabPath);
  ASSERT_NE(shown, nullptr);
  auto* picker = shown->GetComponent<Zel_DummyDatePicker>();
  ASSERT_NE(picker, nullptr);
  Zel_DummyPickerScrollView *year = WheelOf(picker->yearWheel), *month = WheelOf(picker->monthWheel),
                            *day = WheelOf(picker->dayWheel);
  ASSERT_TRUE(year && month && day) << "three wheels from the template";
  EXPECT_EQ(Shown(year), "2024");
  EXPECT_EQ(Shown(month), "1");
  EXPECT_EQ(Shown(day), "31");
  EXPECT_EQ(day->DataSortList().size(), 31u);

  Turn(month, 1);
  EXPECT_EQ(Shown(month), "2");
  EXPECT_EQ(picker->month(), 2);
  EXPECT_EQ(picker->day(), 29) << "the 31st kept within February of a leap year";
  EXPECT_EQ(Shown(day), "29");
  EXPECT_EQ(day->DataSortList().size(), 29u) << "the day wheel rebuilt for February";

  Turn(year, -1);
  EXPECT_EQ(Shown(year), "2023");
  EXPECT_EQ(Shown(day), "28");
  EXPECT_EQ(day->DataSortList().size(), 28u);
  Turn(day, -2);
  EXPECT_EQ(Shown(day), "26");

  EXPECT_TRUE(engine::testing::Tap(picker->okButton));
  EXPECT_EQ(answered, (std::vector<int32_t>{2023, 2, 26}));
  world.Tick();
  EXPECT_EQ(engine::GameObject::Find(Zel_DummyDatePicker::PrefabPath), nullptr) << "closed";
}

TEST_F(DummyPickerTest, TheTimeAndListWheelsAnswerOnOkAndNothingOnCancel) {
  bool timeAnswered = false, cancelled = false;
  Zel_Picker::Instance()->ShowTimePicker(
      {}, kPickerJan31At0930, [&](int32_t, int32_t) { timeAnswered = true; }, [&] { cancelled = true; });
  world.Tick();
  auto* time = engine::GameObject::Find(Zel_DummyTimePicker::PrefabPath)->GetComponent<Zel_DummyTimePicker>();
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(Shown(WheelOf(time->hourWheel)), "9");
  EXPECT_EQ(Shown(WheelOf(time->minuteWheel)), "30");
  Turn(WheelOf(time->minuteWheel), 2);
  EXPECT_EQ(time->minute(), 32);
  EXPECT_TRUE(engine::testing::Tap(time->cancelButton));
  world.Tick();
  EXPECT_FALSE(timeAnswered);
  EXPECT_FALSE(cancelled) << "the placeholder closes without calling back";
  EXPECT_EQ(engine::GameObject::Find(Zel_DummyTimePicker::PrefabPath), nullptr);

  std::string chosen;
  Zel_Picker::Instance()->ShowCustomPicker({}, {"red", "green", "blue"}, [&](const std::string& s) { chosen = s; }, {});
  world.Tick();
  auto* list = engine::GameObject::Find(Zel_DummyCustomPicker::PrefabPath)->GetComponent<Zel_DummyCustomPicker>();
  ASSERT_NE(list, nullptr);
  Zel_DummyPickerScrollView* wheel = WheelOf(list->listWheel);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(Shown(wheel), "red");
  Turn(wheel, 2);
  EXPECT_EQ(Shown(wheel), "blue");
  EXPECT_TRUE(engine::testing::Tap(list->okButton));
  EXPECT_EQ(chosen, "blue");
}

}  // namespace
