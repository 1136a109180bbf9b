/*
 * Opens date, time and list pickers and passes the user's choice to a callback. On a device, a
 * Show method stores the callbacks, starts the native picker and names the message to be sent
 * back; the handler registered for that message parses the text and calls the stored callback. In
 * the editor, EditorPickerLauncher instead opens a placeholder built from engine objects, which
 * calls the callback itself when OK is pressed. Times enter as Unix seconds, travel to and from
 * the native picker as milliseconds, and are split into calendar fields in UTC on both routes.
 */
#include "client/core/native/zel_picker.h"

#include <algorithm>
#include <charconv>

#include "client/core/log/debug_log.h"
#include "client/core/native/date_time.h"
#include "client/core/util/action_extensions.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "sdk/native/native_plugin.h"

namespace Zel::Common {

namespace {
// Shifts Unix seconds to the origin from which FromUtcTicks counts; without it, dates would come
// out as if 1970 were the first year.
constexpr int64_t kPickerUnixEpochTicks = 621'355'968'000'000'000;

// Accepts the text just when all of it is one integer, so "12x" and an empty text are refused. A
// minus sign is allowed, as times before 1970 are negative.
bool ParseMilliseconds(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && !text.empty();
}
}  // namespace

// The empty TimeSpan is a zero offset, so the fields are UTC and the device zone plays no part.
// 90060 seconds become January 2, 1970, 01:01; leftover seconds are dropped.
PickerTime PickerTime::FromUnixSeconds(int64_t seconds) {
  const DateTimeOffset t = DateTimeOffset::FromUtcTicks(kPickerUnixEpochTicks + seconds * TimeSpan::TicksPerSecond, TimeSpan());
  return {t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute()};
}

Zel_Picker::Zel_Picker() = default;
// Defined here, where the native picker type is complete, as the unique_ptr members need that to
// delete it.
Zel_Picker::~Zel_Picker() = default;

// Must run before a Show method on a device, because those use the pickers without a null test.
// The message names registered here have to match the ones passed to ShowPicker, or the answer
// finds no handler.
void Zel_Picker::OnInitialize() {
  datePicker_ = std::make_unique<sdk::native::Picker>("DatePicker");
  timePicker_ = std::make_unique<sdk::native::Picker>("TimePicker");
  customPicker_ = std::make_unique<sdk::native::Picker>("CustomPicker");
  RegisterMessage("DatePickerChanged", [this](const std::string& t) { DatePickerChanged(t); });
  RegisterMessage("TimePickerChanged", [this](const std::string& t) { TimePickerChanged(t); });
  RegisterMessage("CustomPickerChanged", [this](const std::string& t) { CustomPickerChanged(t); });
  RegisterMessage("PickerCanceled", [this](const std::string& t) { PickerCanceled(t); });
}

// Drops the stored callbacks together with whatever they captured.
void Zel_Picker::OnFinalize() {
  datePickerChangedAction = nullptr;
  timePickerChangedAction = nullptr;
  customPickerChangedAction = nullptr;
  pickerCanceledAction = nullptr;
}

// The callbacks are stored before the picker opens, since the answer arrives later through a
// message. pickerCanceledAction is one slot shared by the three kinds of picker, so each Show call
// replaces the one before it.
void Zel_Picker::ShowDatePicker(engine::Rect, int64_t unixTime, DateChanged changedCallback,
                                std::function<void()> cancelCallback) {
  datePickerChangedAction = std::move(changedCallback);
  pickerCanceledAction = std::move(cancelCallback);
  if (engine::Application::isEditor()) {
    EditorPickerLauncher::ShowDatePicker(unixTime, datePickerChangedAction);
    return;
  }
  // The native side takes milliseconds, hence the factor 1000. The object's name and the two
  // message names tell it where to send the answer.
  datePicker_->ShowPicker(unixTime * 1000, nullptr, nullptr, gameObject()->name(), "DatePickerChanged", "PickerCanceled");
}

void Zel_Picker::ShowTimePicker(engine::Rect, int64_t unixTime, TimeChanged changedCallback,
                                std::function<void()> cancelCallback) {
  timePickerChangedAction = std::move(changedCallback);
  pickerCanceledAction = std::move(cancelCallback);
  if (engine::Application::isEditor()) {
    EditorPickerLauncher::ShowTimePicker(unixTime, timePickerChangedAction);
    return;
  }
  timePicker_->ShowPicker(unixTime * 1000, nullptr, nullptr, gameObject()->name(), "TimePickerChanged", "PickerCanceled");
}

void Zel_Picker::ShowCustomPicker(engine::Rect, const std::vector<std::string>& contents, const std::string& positiveButtonString,
                                  const std::string& negativeButtonString, ListChanged changedCallback,
                                  std::function<void()> cancelCallback) {
  customPickerChangedAction = std::move(changedCallback);
  pickerCanceledAction = std::move(cancelCallback);
  if (engine::Application::isEditor()) {
    EditorPickerLauncher::ShowCustomPicker(contents, customPickerChangedAction);
    return;
  }
  // With both labels empty, the button texts are not touched. If one is given, both are passed on,
  // including the empty one.
  if (!positiveButtonString.empty() || !negativeButtonString.empty())
    customPicker_->SetButtonString(positiveButtonString, negativeButtonString);
  // The list picker has no start time, so 0 fills that argument and the rows go in through
  // contents.
  customPicker_->ShowPicker(0, &contents, nullptr, gameObject()->name(), "CustomPickerChanged", "PickerCanceled");
}

void Zel_Picker::ShowCustomPicker(engine::Rect position, const std::vector<std::string>& contents, ListChanged changedCallback,
                                  std::function<void()> cancelCallback) {
  ShowCustomPicker(position, contents, "", "", std::move(changedCallback), std::move(cancelCallback));
}

std::vector<Zel_Picker::DummyCell> Zel_Picker::CreateDummyData(const std::vector<std::string>& contents) {
  std::vector<DummyCell> out;
  for (const std::string& c : contents) out.push_back({c, false});
  return out;
}

// The answer is in milliseconds and goes through the same UTC conversion that fills the
// placeholder, so a date keeps its day. An unreadable answer is logged and the callback is not
// called.
void Zel_Picker::DatePickerChanged(const std::string& text) {
  int64_t ms = 0;
  if (!ParseMilliseconds(text, ms)) {
    DebugLog::LogError("Zel_Picker: the date picker answered \"" + text + "\", which is no time");
    return;
  }
  const PickerTime t = PickerTime::FromUnixSeconds(ms / 1000);
  ActionExtensions::SafeCall(datePickerChangedAction, t.year, t.month, t.day);
}

void Zel_Picker::TimePickerChanged(const std::string& text) {
  int64_t ms = 0;
  if (!ParseMilliseconds(text, ms)) {
    DebugLog::LogError("Zel_Picker: the time picker answered \"" + text + "\", which is no time");
    return;
  }
  const PickerTime t = PickerTime::FromUnixSeconds(ms / 1000);
  ActionExtensions::SafeCall(timePickerChangedAction, t.hour, t.minute);
}

// The answer is the text for the callback, so it needs no parsing.
void Zel_Picker::CustomPickerChanged(const std::string& text) { ActionExtensions::SafeCall(customPickerChangedAction, text); }
void Zel_Picker::PickerCanceled(const std::string&) { ActionExtensions::SafeCall(pickerCanceledAction); }

// ----------------------------------------------------------------------------- placeholders

namespace {
// Turns numbers into the row texts that a wheel shows; the overload below does the same for list
// cells. Row order equals input order, which the row listeners rely on when they map a row back to
// its value.
template <class T>
std::vector<std::string> PickerRowTexts(const std::vector<T>& values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (const T& v : values) out.push_back(std::to_string(v));
  return out;
}
std::vector<std::string> PickerRowTexts(const std::vector<Zel_Picker::DummyCell>& cells) {
  std::vector<std::string> out;
  out.reserve(cells.size());
  for (const auto& c : cells) out.push_back(c.text);
  return out;
}
}  // namespace

// Redirects the references after cloning, so that the copy works with its own buttons. Each
// derived picker calls its base version first and then adds its wheels.
void Zel_DummyPickerBase::RemapReferences(const engine::CloneMap& map) {
  engine::MonoBehaviour::RemapReferences(map);
  map.Remap(okButton);
  map.Remap(cancelButton);
}

// The field is typed as a general component, so the wheel interface has to be found by a cast at
// run time. The result is null for an empty field or a component that is no wheel, and callers
// test for that.
IPickerWheel* Zel_DummyPickerBase::Wheel(const engine::Ref<engine::MonoBehaviour>& field) {
  return dynamic_cast<IPickerWheel*>(field.get());
}

// Closes the placeholder without calling a callback.
void Zel_DummyPickerBase::OnCancelButton() { engine::Object::Destroy(gameObject()); }

// The listeners hold a Ref and test it, so that a click after the picker is destroyed does
// nothing. Each call adds listeners, so it should run once per picker; running it twice would make
// one press act twice.
void Zel_DummyPickerBase::BindButtons() {
  engine::Ref<Zel_DummyPickerBase> self = this;
  if (okButton)
    okButton->onClick.AddListener([self] {
      if (self) self->OnOkButton();
    });
  if (cancelButton)
    cancelButton->onClick.AddListener([self] {
      if (self) self->OnCancelButton();
    });
}

void Zel_DummyDatePicker::RemapReferences(const engine::CloneMap& map) {
  Zel_DummyPickerBase::RemapReferences(map);
  map.Remap(yearWheel);
  map.Remap(monthWheel);
  map.Remap(dayWheel);
}

// Listeners are attached before Select fills the wheels. While settingWheels_ is true they ignore
// row changes, so filling a wheel is not mistaken for a choice by the user.
void Zel_DummyDatePicker::SetUp(int32_t year, int32_t month, int32_t day, Zel_Picker::DateChanged onOk) {
  onOk_ = std::move(onOk);
  BindButtons();
  engine::Ref<Zel_DummyDatePicker> self = this;
  if (IPickerWheel* w = Wheel(yearWheel))
    w->SetRowChangedListener([self](int32_t row) {
      if (!self || self->settingWheels_) return;
      // The year list is built again to turn the row into a year; a row outside it is ignored.
      const std::vector<int32_t> years = self->Years();
      if (row < 0 || row >= static_cast<int32_t>(years.size())) return;
      self->year_ = years[static_cast<size_t>(row)];
      self->ShowDays();
    });
  if (IPickerWheel* w = Wheel(monthWheel))
    w->SetRowChangedListener([self](int32_t row) {
      if (!self || self->settingWheels_ || row < 0 || row >= 12) return;
      // Row 0 is January. The number of days may change with the month, so the day wheel is
      // rebuilt.
      self->month_ = row + 1;
      self->ShowDays();
    });
  if (IPickerWheel* w = Wheel(dayWheel))
    w->SetRowChangedListener([self](int32_t row) {
      if (!self || self->settingWheels_) return;
      // The limit is the length of the month selected now, so a row left over from a longer month
      // is refused.
      if (row >= 0 && row < DateTime::DaysInMonth(self->year_, self->month_)) self->day_ = row + 1;
    });
  Select(year, month, day);
}
// Runs from 1900 to the current year, so a year's row is the year minus 1900. Select uses the same
// offset, and both must change together.
std::vector<int32_t> Zel_DummyDatePicker::Years() const {
  std::vector<int32_t> out;
  for (int32_t y = 1900; y <= DateTime::Now().Year(); ++y) out.push_back(y);
  return out;
}
std::vector<int32_t> Zel_DummyDatePicker::Months() const {
  std::vector<int32_t> out;
  for (int32_t m = 1; m <= 12; ++m) out.push_back(m);
  return out;
}
std::vector<int32_t> Zel_DummyDatePicker::Days() const {
  std::vector<int32_t> out;
  for (int32_t d = 1; d <= DateTime::DaysInMonth(year_, month_); ++d) out.push_back(d);
  return out;
}
// Year and month are clamped first because the length of the month depends on them. Dates out of
// range move to the nearest allowed value: month 13 becomes 12.
void Zel_DummyDatePicker::Select(int32_t year, int32_t month, int32_t day) {
  year_ = std::clamp(year, 1900, DateTime::Now().Year());
  month_ = std::clamp(month, 1, 12);
  day_ = std::clamp(day, 1, DateTime::DaysInMonth(year_, month_));
  settingWheels_ = true;
  if (IPickerWheel* w = Wheel(yearWheel)) w->SetRows(PickerRowTexts(Years()), year_ - 1900);
  if (IPickerWheel* w = Wheel(monthWheel)) w->SetRows(PickerRowTexts(Months()), month_ - 1);
  // Lowered before ShowDays, which raises and lowers the flag itself; the flag is a plain bool and
  // does not nest.
  settingWheels_ = false;
  ShowDays();
}
// Pulls the day back into the month: with 31 selected, a change to February 2023 gives 28, in row
// 27. The shorter day stays when a longer month is chosen afterwards.
void Zel_DummyDatePicker::ShowDays() {
  day_ = std::clamp(day_, 1, DateTime::DaysInMonth(year_, month_));
  settingWheels_ = true;
  if (IPickerWheel* w = Wheel(dayWheel)) w->SetRows(PickerRowTexts(Days()), day_ - 1);
  settingWheels_ = false;
}
// Everything needed is copied to locals before the object is destroyed, so the callback does not
// depend on this picker's members. Calling it last lets it open another picker at once.
void Zel_DummyDatePicker::OnOk() {
  auto cb = onOk_;
  const int32_t y = year_, m = month_, d = day_;
  engine::Object::Destroy(gameObject());
  ActionExtensions::SafeCall(cb, y, m, d);
}

void Zel_DummyTimePicker::RemapReferences(const engine::CloneMap& map) {
  Zel_DummyPickerBase::RemapReferences(map);
  map.Remap(hourWheel);
  map.Remap(minuteWheel);
}

// Works like the date picker, but simpler: rows start at 0 and equal the hour or minute, and
// neither wheel affects the other.
void Zel_DummyTimePicker::SetUp(int32_t hour, int32_t minute, Zel_Picker::TimeChanged onOk) {
  onOk_ = std::move(onOk);
  BindButtons();
  engine::Ref<Zel_DummyTimePicker> self = this;
  if (IPickerWheel* w = Wheel(hourWheel))
    w->SetRowChangedListener([self](int32_t row) {
      if (self && !self->settingWheels_ && row >= 0 && row < 24) self->hour_ = row;
    });
  if (IPickerWheel* w = Wheel(minuteWheel))
    w->SetRowChangedListener([self](int32_t row) {
      if (self && !self->settingWheels_ && row >= 0 && row < 60) self->minute_ = row;
    });
  Select(hour, minute);
}
std::vector<int32_t> Zel_DummyTimePicker::Hours() {
  std::vector<int32_t> out;
  for (int32_t h = 0; h < 24; ++h) out.push_back(h);
  return out;
}
std::vector<int32_t> Zel_DummyTimePicker::Minutes() {
  std::vector<int32_t> out;
  for (int32_t m = 0; m < 60; ++m) out.push_back(m);
  return out;
}
// Out-of-range values move to the nearest end: hour 24 becomes 23 and minute -1 becomes 0.
void Zel_DummyTimePicker::Select(int32_t hour, int32_t minute) {
  hour_ = std::clamp(hour, 0, 23);
  minute_ = std::clamp(minute, 0, 59);
  settingWheels_ = true;
  if (IPickerWheel* w = Wheel(hourWheel)) w->SetRows(PickerRowTexts(Hours()), hour_);
  if (IPickerWheel* w = Wheel(minuteWheel)) w->SetRows(PickerRowTexts(Minutes()), minute_);
  settingWheels_ = false;
}
// Follows the same order as the date picker: copy, destroy, then call.
void Zel_DummyTimePicker::OnOk() {
  auto cb = onOk_;
  const int32_t h = hour_, m = minute_;
  engine::Object::Destroy(gameObject());
  ActionExtensions::SafeCall(cb, h, m);
}

void Zel_DummyCustomPicker::RemapReferences(const engine::CloneMap& map) {
  Zel_DummyPickerBase::RemapReferences(map);
  map.Remap(listWheel);
}

// The cells are stored before a row can be chosen, since the listener looks its text up in them.
// With an empty list, Select(0) returns at once and current_ stays empty, so OK then reports an
// empty text.
void Zel_DummyCustomPicker::SetUp(std::vector<std::string> contents, Zel_Picker::ListChanged onOk) {
  onOk_ = std::move(onOk);
  cells_ = Zel_Picker::CreateDummyData(contents);
  BindButtons();
  engine::Ref<Zel_DummyCustomPicker> self = this;
  if (IPickerWheel* w = Wheel(listWheel))
    w->SetRowChangedListener([self](int32_t row) {
      if (self && !self->settingWheels_ && row >= 0 && static_cast<size_t>(row) < self->cells_.size())
        self->current_ = self->cells_[static_cast<size_t>(row)].text;
    });
  current_.clear();
  Select(0);
}
// An index past the end leaves the selection as it was. The text is set here directly because the
// listener is silent while the rows are being filled.
void Zel_DummyCustomPicker::Select(size_t index) {
  if (index >= cells_.size()) return;
  current_ = cells_[index].text;
  settingWheels_ = true;
  if (IPickerWheel* w = Wheel(listWheel)) w->SetRows(PickerRowTexts(cells_), static_cast<int32_t>(index));
  settingWheels_ = false;
}
void Zel_DummyCustomPicker::OnOk() {
  auto cb = onOk_;
  const std::string text = current_;
  engine::Object::Destroy(gameObject());
  ActionExtensions::SafeCall(cb, text);
}

namespace {
// The placeholder of `path` from the built-in templates; without its template, the logic alone
// (no wheels, no buttons) on an object of that name, and an error naming the template.
template <class T>
T* OpenDummyPicker(const char* path) {
  // Each step that fails falls through to the fallback below. Callers use the result without a
  // null test, so every path has to end with a component.
  if (engine::Templates::Has(path))
    if (engine::GameObject* g = engine::InstantiateTemplate(path))
      if (T* p = g->GetComponent<T>()) return p;
  DebugLog::LogError(std::string("EditorPickerLauncher: no placeholder picker template \"") + path +
                     "\" is registered; the picker shows no wheels");
  return engine::GameObject::Create(path)->AddComponent<T>();
}
}  // namespace

// Uses the same conversion as the native route, so both show the same day for one time. The
// returned pointer belongs to the engine object and must not be used after OK or Cancel, which
// destroy it.
Zel_DummyDatePicker* EditorPickerLauncher::ShowDatePicker(int64_t unixTime, Zel_Picker::DateChanged onOk) {
  const PickerTime t = PickerTime::FromUnixSeconds(unixTime);
  auto* p = OpenDummyPicker<Zel_DummyDatePicker>(Zel_DummyDatePicker::PrefabPath);
  p->SetUp(t.year, t.month, t.day, std::move(onOk));
  return p;
}
Zel_DummyTimePicker* EditorPickerLauncher::ShowTimePicker(int64_t unixTime, Zel_Picker::TimeChanged onOk) {
  const PickerTime t = PickerTime::FromUnixSeconds(unixTime);
  auto* p = OpenDummyPicker<Zel_DummyTimePicker>(Zel_DummyTimePicker::PrefabPath);
  p->SetUp(t.hour, t.minute, std::move(onOk));
  return p;
}
// The rows are copied into the picker, so the caller's list need not outlive this call.
Zel_DummyCustomPicker* EditorPickerLauncher::ShowCustomPicker(const std::vector<std::string>& contents,
                                                              Zel_Picker::ListChanged onOk) {
  auto* p = OpenDummyPicker<Zel_DummyCustomPicker>(Zel_DummyCustomPicker::PrefabPath);
  p->SetUp(contents, std::move(onOk));
  return p;
}

}  // namespace Zel::Common
