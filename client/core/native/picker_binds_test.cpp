/*
 * Drives the picker fields through the native plugin's test side: raise a press, read the
 * arguments of the recorded call, feed in an answer with Choose or Cancel, then tick the world and
 * read the field. Values and views are set before the first tick where the test checks what Start
 * paints.
 */
#include "client/core/native/picker_binds.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/test_world.h"
#include "engine/ui/selectable.h"
#include "sdk/native/native_plugin.h"

namespace Zel::Picker {
namespace {

engine::Text* MakeText(const std::string& name) { return engine::GameObject::CreateUI(name)->AddComponent<engine::Text>(); }

// Handler tests: the fields stand on no canvas; what a press asks of the native picker, and what
// its answer shows, is checked by raising the press.
TEST(PickerBinds, DateFieldHandlerOpensAtItsDateAndShowsTheChoiceInEveryView) {
  engine::TestWorld w;
  engine::GameObject* field = engine::GameObject::CreateUI("DateField");
  auto* button = field->AddComponent<engine::Button>();
  auto* bind = field->AddComponent<Zel_DatePickerBind>();
  bind->Year = 2023;
  bind->Month = 2;
  bind->Day = 31;  // no such day: the picker opens on the 28th
  // The month view stays unset, which covers the skipping of missing views.
  DateTextViews<engine::Text> parts;
  parts.year = MakeText("y");
  parts.day = MakeText("d");
  parts.combined = MakeText("all");
  DateTextViews<engine::Text> plain;
  plain.combined = MakeText("plain");
  plain.format = "";
  DateTextViews<engine::RichText> rich;
  rich.combined = engine::GameObject::CreateUI("rich")->AddComponent<engine::RichText>();
  // The vectors hold copies of these structs, but the copies refer to the same text objects, so
  // the locals can still be used to read the result.
  bind->textViews = {parts, plain};
  bind->richTextViews = {rich};
  std::vector<int32_t> changed;
  bind->ChangeEvnet.Add([&](int32_t y, int32_t m, int32_t d) { changed = {y, m, d}; });
  w.Tick();  // Start: the views show the field's value
  EXPECT_EQ(parts.combined->text(), "2023年2月31日");

  button->onClick.Invoke();
  auto call = sdk::native::Plugin::CallsTo("DatePicker").back();
  EXPECT_EQ(call.args[0], "1677542400000");                    // 2023-02-28 00:00 at offset zero
  // The answer is in milliseconds since 1970, the same unit as the argument checked above.
  sdk::native::Picker::Choose("DatePicker", "1709164800000");  // 2024-02-29
  w.Tick();
  EXPECT_EQ(changed, (std::vector<int32_t>{2024, 2, 29}));
  EXPECT_EQ(parts.year->text(), "2024");
  EXPECT_EQ(parts.day->text(), "29");
  EXPECT_EQ(parts.combined->text(), "2024年2月29日");
  EXPECT_EQ(plain.combined->text(), "2024/2/29");  // an empty format falls back
  EXPECT_EQ(rich.combined->text(), "2024年2月29日");

  // Calls the handler directly this time, without the button.
  bind->OnClick();
  sdk::native::Picker::Cancel("DatePicker");
  w.Tick();
  EXPECT_EQ(bind->Year, 2024);  // a cancel keeps the value
}

TEST(PickerBinds, TimeAndListFieldHandlers) {
  engine::TestWorld w;
  auto* time = engine::GameObject::CreateUI("TimeField")->AddComponent<Zel_TimePickerBind>();
  TimeTextViews<engine::Text> tv;
  tv.combined = MakeText("hm");
  time->textViews = {tv};
  time->Hour = 9;
  time->Minute = 5;
  w.Tick();
  EXPECT_EQ(tv.combined->text(), "09:05");
  time->OnClick();
  // 9:05 is 32700 seconds, which the plugin receives as 32700000 milliseconds.
  EXPECT_EQ(sdk::native::Plugin::CallsTo("TimePicker").back().args[0], std::to_string((9 * 3600 + 5 * 60) * 1000LL));
  sdk::native::Picker::Choose("TimePicker", std::to_string((18 * 3600 + 30 * 60) * 1000LL));
  w.Tick();
  EXPECT_EQ(tv.combined->text(), "18:30");

  auto* list = engine::GameObject::CreateUI("ListField")->AddComponent<Zel_CustomPickerBind>();
  CustomTextViews<engine::Text> lv;
  lv.combined = MakeText("choice");
  lv.format = "[{0}]";
  list->textViews = {lv};
  std::string heard;
  list->ChangeEvnet.Add([&](const std::string& s) { heard = s; });
  // No tick has run since this field was created, so the click works without Start.
  list->OnClick();  // no contents: one empty text
  EXPECT_EQ(sdk::native::Plugin::CallsTo("CustomPicker").back().args[1], "");
  list->MyContents = {"Easy", "Hard"};
  // The list is read afresh at each click, so contents set after the first one are offered now,
  // joined by line breaks.
  list->OnClick();
  EXPECT_EQ(sdk::native::Plugin::CallsTo("CustomPicker").back().args[1], "Easy\nHard");
  sdk::native::Picker::Choose("CustomPicker", "Hard");
  w.Tick();
  // The answer must reach the stored value, the listener and the formatted view alike.
  EXPECT_EQ(list->CurrentContents, "Hard");
  EXPECT_EQ(heard, "Hard");
  EXPECT_EQ(lv.combined->text(), "[Hard]");
}

}  // namespace
}  // namespace Zel::Picker
