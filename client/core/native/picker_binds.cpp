/*
 * Opens the native picker over a field's own screen rectangle and writes the answer back into its
 * text views. Start paints the stored value and hooks a button on the same object. A click hands
 * the current value or list to Common::Zel_Picker with two callbacks: the choice callback stores
 * the answer, repaints and raises ChangeEvnet, while the cancel callback is empty and so leaves
 * the value alone.
 */
#include "client/core/native/picker_binds.h"

#include <algorithm>

#include "client/core/native/date_time.h"
#include "client/core/native/date_time_utility.h"
#include "client/core/util/string_format.h"
#include "engine/game_object.h"
#include "engine/ui/selectable.h"

namespace Zel::Picker {

using Common::StringFormatUtility;

namespace {

// A view whose Ref gives null is skipped, so a field may set just the views it needs.
template <class TextT>
void Put(const engine::Ref<TextT>& view, const std::string& text) {
  if (TextT* t = view.get()) t->SetText(text);
}

// Builds position and size from the opposite corners 0 and 2: (10, 20) and (110, 60) give {10, 20,
// 100, 40}. An object without a rect transform gives a default rect.
engine::Rect ScreenRectOf(const engine::Component* c) {
  engine::RectTransform* rt = c->gameObject()->rectTransform();
  if (!rt) return {};
  engine::Vector3 corners[4];
  rt->GetWorldCorners(corners);
  return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

// Without a button on the object nothing is hooked, and OnClick can still be called directly.
template <class B>
void ListenToButton(B* bind) {
  if (auto* button = bind->template GetComponent<engine::Button>()) button->onClick.AddListener([bind] { bind->OnClick(); });
}

}  // namespace

template <class TextT>
void DateTextViews<TextT>::Refresh(int32_t y, int32_t m, int32_t d) const {
  Put(year, std::to_string(y));
  Put(month, std::to_string(m));
  Put(day, std::to_string(d));
  Put(combined, StringFormatUtility::Fmt(format.empty() ? "{0}/{1}/{2}" : format, {y, m, d}));
}
// The single views are unpadded while the default combined format pads: 9 and 5 show as "9", "5"
// and "09:05".
template <class TextT>
void TimeTextViews<TextT>::Refresh(int32_t h, int32_t m) const {
  Put(hour, std::to_string(h));
  Put(minute, std::to_string(m));
  Put(combined, StringFormatUtility::Fmt(format.empty() ? "{0:00}:{1:00}" : format, {h, m}));
}
template <class TextT>
void CustomTextViews<TextT>::Refresh(const std::string& text) const {
  Put(combined, StringFormatUtility::Fmt(format.empty() ? "{0}" : format, {text}));
}
// The Refresh bodies live in this source file, so other files can link only the instantiations
// listed here; another text type needs its own line.
template struct DateTextViews<engine::Text>;
template struct DateTextViews<engine::RichText>;
template struct TimeTextViews<engine::Text>;
template struct TimeTextViews<engine::RichText>;
template struct CustomTextViews<engine::Text>;
template struct CustomTextViews<engine::RichText>;

// ----------------------------------------------------------------------------- date

void Zel_DatePickerBind::Start() {
  // Listeners get the fields by reference and may overwrite them, so this must run before the
  // first Refresh.
  InitialDateEvent.Invoke(Year, Month, Day);
  Refresh();
  ListenToButton(this);
}

void Zel_DatePickerBind::Refresh() const {
  for (const auto& v : textViews) v.Refresh(Year, Month, Day);
  for (const auto& v : richTextViews) v.Refresh(Year, Month, Day);
}

void Zel_DatePickerBind::OnClick() {
  // A field holding no real date (day 31 of a short month, say) opens at the nearest one.
  const int32_t y = std::clamp(Year, 1, 9999), m = std::clamp(Month, 1, 12);
  // Clamped after year and month because the month's length depends on both: 2023-02-31 becomes
  // the 28th.
  const int32_t d = std::clamp(Day, 1, Common::DateTime::DaysInMonth(y, m));
  const Common::DateTimeOffset at(y, m, d, 0, 0, 0, 0, Common::TimeSpan());
  engine::Ref<Zel_DatePickerBind> self(this);
  Common::Zel_Picker::Instance()->ShowDatePicker(
      ScreenRectOf(this), Common::DateTimeUtility::GetUnixTime(at),
      [self](int32_t year, int32_t month, int32_t day) {
        // The answer can arrive after the field is gone; the Ref then gives null and the choice is
        // dropped.
        Zel_DatePickerBind* b = self.get();
        if (!b) return;
        b->Year = year;
        b->Refresh();
        b->Month = month;
        b->Refresh();
        b->Day = day;
        b->Refresh();
        // Listeners run with all three parts already stored, and the Refresh that follows shows
        // whatever they wrote back into the field.
        b->ChangeEvnet.Invoke(year, month, day);
        b->Refresh();
      },
      [] {});
}

// ----------------------------------------------------------------------------- time

void Zel_TimePickerBind::Start() {
  Refresh();
  ListenToButton(this);
}

void Zel_TimePickerBind::Refresh() const {
  for (const auto& v : textViews) v.Refresh(Hour, Minute);
  for (const auto& v : richTextViews) v.Refresh(Hour, Minute);
}

void Zel_TimePickerBind::OnClick() {
  // The time travels as seconds since midnight: 9:05 is 32700. Hour and minute are clamped
  // separately, so 24:10 opens at 23:10.
  const int64_t unix = int64_t{std::clamp(Hour, 0, 23)} * 3600 + int64_t{std::clamp(Minute, 0, 59)} * 60;
  engine::Ref<Zel_TimePickerBind> self(this);
  Common::Zel_Picker::Instance()->ShowTimePicker(
      ScreenRectOf(this), unix,
      [self](int32_t hour, int32_t minute) {
        Zel_TimePickerBind* b = self.get();
        if (!b) return;
        b->Hour = hour;
        b->Refresh();
        b->Minute = minute;
        b->Refresh();
        b->ChangeEvnet.Invoke(hour, minute);
        b->Refresh();
      },
      [] {});
}

// ----------------------------------------------------------------------------- list

void Zel_CustomPickerBind::Start() {
  Refresh();
  ListenToButton(this);
}

void Zel_CustomPickerBind::Refresh() const {
  for (const auto& v : textViews) v.Refresh(CurrentContents);
  for (const auto& v : richTextViews) v.Refresh(CurrentContents);
}

void Zel_CustomPickerBind::OnClick() {
  // An empty list still offers one row, an empty text. CurrentContents is not passed on, so the
  // picker is not told the present choice.
  const std::vector<std::string> contents = MyContents.empty() ? std::vector<std::string>{""} : MyContents;
  engine::Ref<Zel_CustomPickerBind> self(this);
  Common::Zel_Picker::Instance()->ShowCustomPicker(
      ScreenRectOf(this), contents,
      [self](const std::string& text) {
        Zel_CustomPickerBind* b = self.get();
        if (!b) return;
        b->CurrentContents = text;
        b->Refresh();
        b->ChangeEvnet.Invoke(text);
        b->Refresh();
      },
      [] {});
}

}  // namespace Zel::Picker
