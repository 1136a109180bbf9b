#include "client/core/native/zel_picker.h"

#include <charconv>

#include "client/core/log/debug_log.h"
#include "client/core/native/date_time.h"
#include "client/core/util/action_extensions.h"
#include "engine/application.h"
#include "engine/game_object.h"
#include "sdk/native/native_plugin.h"

namespace Zel::Common {

namespace {
constexpr int64_t kPickerUnixEpochTicks = 621'355'968'000'000'000;

bool ParseMilliseconds(const std::string& text, int64_t& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end && !text.empty();
}
}  // namespace

PickerTime PickerTime::FromUnixSeconds(int64_t seconds) {
  const DateTimeOffset t = DateTimeOffset::FromUtcTicks(kPickerUnixEpochTicks + seconds * TimeSpan::TicksPerSecond, TimeSpan());
  return {t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute()};
}

Zel_Picker::Zel_Picker() = default;
Zel_Picker::~Zel_Picker() = default;

void Zel_Picker::OnInitialize() {
  datePicker_ = std::make_unique<sdk::native::Picker>("DatePicker");
  timePicker_ = std::make_unique<sdk::native::Picker>("TimePicker");
  customPicker_ = std::make_unique<sdk::native::Picker>("CustomPicker");
  RegisterMessage("DatePickerChanged", [this](const std::string& t) { DatePickerChanged(t); });
  RegisterMessage("TimePickerChanged", [this](const std::string& t) { TimePickerChanged(t); });
  RegisterMessage("CustomPickerChanged", [this](const std::string& t) { CustomPickerChanged(t); });
  RegisterMessage("PickerCanceled", [this](const std::string& t) { PickerCanceled(t); });
}

void Zel_Picker::OnFinalize() {
  datePickerChangedAction = nullptr;
  timePickerChangedAction = nullptr;
  customPickerChangedAction = nullptr;
  pickerCanceledAction = nullptr;
}

void Zel_Picker::ShowDatePicker(engine::Rect, int64_t unixTime, DateChanged changedCallback,
                                std::function<void()> cancelCallback) {
  datePickerChangedAction = std::move(changedCallback);
  pickerCanceledAction = std::move(cancelCallback);
  if (engine::Application::isEditor()) {
    EditorPickerLauncher::ShowDatePicker(unixTime, datePickerChangedAction);
    return;
  }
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
  if (!positiveButtonString.empty() || !negativeButtonString.empty())
    customPicker_->SetButtonString(positiveButtonString, negativeButtonString);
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

void Zel_Picker::CustomPickerChanged(const std::string& text) { ActionExtensions::SafeCall(customPickerChangedAction, text); }
void Zel_Picker::PickerCanceled(const std::string&) { ActionExtensions::SafeCall(pickerCanceledAction); }

// ----------------------------------------------------------------------------- placeholders

void Zel_DummyDatePicker::SetUp(int32_t year, int32_t month, int32_t day, Zel_Picker::DateChanged onOk) {
  onOk_ = std::move(onOk);
  Select(year, month, day);
}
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
void Zel_DummyDatePicker::Select(int32_t year, int32_t month, int32_t day) {
  year_ = std::clamp(year, 1900, DateTime::Now().Year());
  month_ = std::clamp(month, 1, 12);
  day_ = std::clamp(day, 1, DateTime::DaysInMonth(year_, month_));
}
void Zel_DummyDatePicker::OnOk() {
  auto cb = onOk_;
  const int32_t y = year_, m = month_, d = day_;
  engine::Object::Destroy(gameObject());
  ActionExtensions::SafeCall(cb, y, m, d);
}
void Zel_DummyDatePicker::OnCancel() { engine::Object::Destroy(gameObject()); }

void Zel_DummyTimePicker::SetUp(int32_t hour, int32_t minute, Zel_Picker::TimeChanged onOk) {
  onOk_ = std::move(onOk);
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
void Zel_DummyTimePicker::Select(int32_t hour, int32_t minute) {
  hour_ = std::clamp(hour, 0, 23);
  minute_ = std::clamp(minute, 0, 59);
}
void Zel_DummyTimePicker::OnOk() {
  auto cb = onOk_;
  const int32_t h = hour_, m = minute_;
  engine::Object::Destroy(gameObject());
  ActionExtensions::SafeCall(cb, h, m);
}
void Zel_DummyTimePicker::OnCancel() { engine::Object::Destroy(gameObject()); }

void Zel_DummyCustomPicker::SetUp(std::vector<std::string> contents, Zel_Picker::ListChanged onOk) {
  onOk_ = std::move(onOk);
  cells_ = Zel_Picker::CreateDummyData(contents);
  current_ = cells_.empty() ? "" : cells_.front().text;
}
void Zel_DummyCustomPicker::Select(size_t index) {
  if (index < cells_.size()) current_ = cells_[index].text;
}
void Zel_DummyCustomPicker::OnOk() {
  auto cb = onOk_;
  const std::string text = current_;
  engine::Object::Destroy(gameObject());
  ActionExtensions::SafeCall(cb, text);
}
void Zel_DummyCustomPicker::OnCancel() { engine::Object::Destroy(gameObject()); }

Zel_DummyDatePicker* EditorPickerLauncher::ShowDatePicker(int64_t unixTime, Zel_Picker::DateChanged onOk) {
  const PickerTime t = PickerTime::FromUnixSeconds(unixTime);
  auto* p = engine::GameObject::Create("Zel_DummyDatePicker")->AddComponent<Zel_DummyDatePicker>();
  p->SetUp(t.year, t.month, t.day, std::move(onOk));
  return p;
}
Zel_DummyTimePicker* EditorPickerLauncher::ShowTimePicker(int64_t unixTime, Zel_Picker::TimeChanged onOk) {
  const PickerTime t = PickerTime::FromUnixSeconds(unixTime);
  auto* p = engine::GameObject::Create("Zel_DummyTimePicker")->AddComponent<Zel_DummyTimePicker>();
  p->SetUp(t.hour, t.minute, std::move(onOk));
  return p;
}
Zel_DummyCustomPicker* EditorPickerLauncher::ShowCustomPicker(const std::vector<std::string>& contents,
                                                              Zel_Picker::ListChanged onOk) {
  auto* p = engine::GameObject::Create("Zel_DummyCustomPicker")->AddComponent<Zel_DummyCustomPicker>();
  p->SetUp(contents, std::move(onOk));
  return p;
}

}  // namespace Zel::Common
