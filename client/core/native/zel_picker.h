#pragma once
// The platform's date, time and list pickers. On the device the native plug-in's pickers show
// them and answer by message; in the editor placeholder pickers (logic only: the headless engine
// draws nothing) take their place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "engine/math.h"

namespace sdk::native {
class Picker;
}

namespace Zel::Common {

class Zel_Picker : public Zel_SingletonBehaviour<Zel_Picker> {
 public:
  using DateChanged = std::function<void(int32_t year, int32_t month, int32_t day)>;
  using TimeChanged = std::function<void(int32_t hour, int32_t minute)>;
  using ListChanged = std::function<void(const std::string&)>;

  struct DummyCell {
    std::string text;
    bool value = false;
  };

  Zel_Picker();
  ~Zel_Picker() override;

  // `position` is where the field sits on screen; the plug-in does not take it.
  void ShowDatePicker(engine::Rect position, int64_t unixTime, DateChanged changedCallback, std::function<void()> cancelCallback);
  void ShowTimePicker(engine::Rect position, int64_t unixTime, TimeChanged changedCallback, std::function<void()> cancelCallback);
  void ShowCustomPicker(engine::Rect position, const std::vector<std::string>& contents, const std::string& positiveButtonString,
                        const std::string& negativeButtonString, ListChanged changedCallback,
                        std::function<void()> cancelCallback);
  void ShowCustomPicker(engine::Rect position, const std::vector<std::string>& contents, ListChanged changedCallback,
                        std::function<void()> cancelCallback);
  void HidePicker() {}
  static bool IsIPhone() { return false; }
  static std::vector<DummyCell> CreateDummyData(const std::vector<std::string>& contents);

  // The plug-in's answers (named messages to this object).
  void DatePickerChanged(const std::string& unixMilliseconds);
  void TimePickerChanged(const std::string& unixMilliseconds);
  void CustomPickerChanged(const std::string& text);
  void PickerCanceled(const std::string& ignored);

 protected:
  void OnInitialize() override;
  void OnFinalize() override;

 private:
  std::unique_ptr<sdk::native::Picker> datePicker_, timePicker_, customPicker_;
  DateChanged datePickerChangedAction;
  TimeChanged timePickerChangedAction;
  ListChanged customPickerChangedAction;
  std::function<void()> pickerCanceledAction;
};

// Editor placeholders. Each lives on an object of its own name until OK or cancel closes it.
class Zel_DummyDatePicker : public engine::MonoBehaviour {
 public:
  void SetUp(int32_t year, int32_t month, int32_t day, Zel_Picker::DateChanged onOk);
  // Years 1900 .. the device's current year; months 1-12; days 1 .. the last of the chosen
  // month (rebuilt whenever the year or month changes, the day kept within it).
  std::vector<int32_t> Years() const;
  std::vector<int32_t> Months() const;
  std::vector<int32_t> Days() const;
  void Select(int32_t year, int32_t month, int32_t day);
  int32_t year() const { return year_; }
  int32_t month() const { return month_; }
  int32_t day() const { return day_; }
  void OnOk();
  void OnCancel();

 private:
  int32_t year_ = 1900, month_ = 1, day_ = 1;
  Zel_Picker::DateChanged onOk_;
};

class Zel_DummyTimePicker : public engine::MonoBehaviour {
 public:
  void SetUp(int32_t hour, int32_t minute, Zel_Picker::TimeChanged onOk);
  static std::vector<int32_t> Hours();    // 0-23
  static std::vector<int32_t> Minutes();  // 0-59
  void Select(int32_t hour, int32_t minute);
  void OnOk();
  void OnCancel();

 private:
  int32_t hour_ = 0, minute_ = 0;
  Zel_Picker::TimeChanged onOk_;
};

class Zel_DummyCustomPicker : public engine::MonoBehaviour {
 public:
  void SetUp(std::vector<std::string> contents, Zel_Picker::ListChanged onOk);
  const std::vector<Zel_Picker::DummyCell>& Cells() const { return cells_; }
  void Select(size_t index);
  const std::string& CurrentText() const { return current_; }
  void OnOk();
  void OnCancel();

 private:
  std::vector<Zel_Picker::DummyCell> cells_;
  std::string current_;
  Zel_Picker::ListChanged onOk_;
};

// Opens the editor placeholders.
struct EditorPickerLauncher {
  static Zel_DummyDatePicker* ShowDatePicker(int64_t unixTime, Zel_Picker::DateChanged onOk);
  static Zel_DummyTimePicker* ShowTimePicker(int64_t unixTime, Zel_Picker::TimeChanged onOk);
  static Zel_DummyCustomPicker* ShowCustomPicker(const std::vector<std::string>& contents, Zel_Picker::ListChanged onOk);
};

// Unix seconds as a date-time at offset zero.
struct PickerTime {
  int32_t year, month, day, hour, minute;
  static PickerTime FromUnixSeconds(int64_t seconds);
};

}  // namespace Zel::Common
