#pragma once
// The platform's date, time and list pickers. On the device the native plug-in's pickers show
// them and answer by message; in the editor placeholder pickers (logic only: the headless engine
// draws nothing) take their place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/core/app/zel_singleton.h"
#include "engine/component.h"
#include "engine/ui/selectable.h"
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

// One column of a placeholder picker: rows of text, one of them current (the row at the wheel's
// reference point). The UI framework's picker wheel is one; the placeholders, which stand below
// the UI framework, reach their wheels only through this.
class IPickerWheel {
 public:
  virtual ~IPickerWheel() = default;
  // Shows `rows` with row `current` at the reference point.
  virtual void SetRows(const std::vector<std::string>& rows, int32_t current) = 0;
  // Called with the new current row in each frame in which it changed.
  virtual void SetRowChangedListener(std::function<void(int32_t row)> listener) = 0;
};

// Editor placeholders: popups from the built-in templates of their `PrefabPath` (one wheel per
// column, an OK and a cancel button). Each lives on an object of its own name until OK or
// cancel closes it. The player turns the wheels; OK answers what they show.
class Zel_DummyPickerBase : public engine::MonoBehaviour {
 public:
  Zel_DummyPickerBase() = default;
  Zel_DummyPickerBase(const Zel_DummyPickerBase& o)
      : engine::MonoBehaviour(o), okButton(o.okButton), cancelButton(o.cancelButton) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::Button> okButton, cancelButton;

 protected:
  // The wheel behind a wheel field; none when the field is empty or holds no wheel.
  static IPickerWheel* Wheel(const engine::Ref<engine::MonoBehaviour>& field);
  void BindButtons();
  virtual void OnOkButton() = 0;
  void OnCancelButton();
};

class Zel_DummyDatePicker : public Zel_DummyPickerBase {
 public:
  static constexpr const char* PrefabPath = "Zel_DummyDatePicker";
  Zel_DummyDatePicker() = default;
  Zel_DummyDatePicker(const Zel_DummyDatePicker& o)
      : Zel_DummyPickerBase(o), yearWheel(o.yearWheel), monthWheel(o.monthWheel), dayWheel(o.dayWheel) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::MonoBehaviour> yearWheel, monthWheel, dayWheel;

  void SetUp(int32_t year, int32_t month, int32_t day, Zel_Picker::DateChanged onOk);
  // Years 1900 .. the device's current year; months 1-12; days 1 .. the last of the chosen
  // month (the day wheel is rebuilt whenever the year or month changes, the day kept within it).
  std::vector<int32_t> Years() const;
  std::vector<int32_t> Months() const;
  std::vector<int32_t> Days() const;
  void Select(int32_t year, int32_t month, int32_t day);
  int32_t year() const { return year_; }
  int32_t month() const { return month_; }
  int32_t day() const { return day_; }
  void OnOk();
  void OnCancel() { OnCancelButton(); }

 private:
  void OnOkButton() override { OnOk(); }
  void ShowDays();
  int32_t year_ = 1900, month_ = 1, day_ = 1;
  bool settingWheels_ = false;
  Zel_Picker::DateChanged onOk_;
};

class Zel_DummyTimePicker : public Zel_DummyPickerBase {
 public:
  static constexpr const char* PrefabPath = "Zel_DummyTimePicker";
  Zel_DummyTimePicker() = default;
  Zel_DummyTimePicker(const Zel_DummyTimePicker& o)
      : Zel_DummyPickerBase(o), hourWheel(o.hourWheel), minuteWheel(o.minuteWheel) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::MonoBehaviour> hourWheel, minuteWheel;

  void SetUp(int32_t hour, int32_t minute, Zel_Picker::TimeChanged onOk);
  static std::vector<int32_t> Hours();    // 0-23
  static std::vector<int32_t> Minutes();  // 0-59
  void Select(int32_t hour, int32_t minute);
  int32_t hour() const { return hour_; }
  int32_t minute() const { return minute_; }
  void OnOk();
  void OnCancel() { OnCancelButton(); }

 private:
  void OnOkButton() override { OnOk(); }
  int32_t hour_ = 0, minute_ = 0;
  bool settingWheels_ = false;
  Zel_Picker::TimeChanged onOk_;
};

class Zel_DummyCustomPicker : public Zel_DummyPickerBase {
 public:
  static constexpr const char* PrefabPath = "Zel_DummyCustomPicker";
  Zel_DummyCustomPicker() = default;
  Zel_DummyCustomPicker(const Zel_DummyCustomPicker& o) : Zel_DummyPickerBase(o), listWheel(o.listWheel) {}
  void RemapReferences(const engine::CloneMap& map) override;
  engine::Ref<engine::MonoBehaviour> listWheel;

  void SetUp(std::vector<std::string> contents, Zel_Picker::ListChanged onOk);
  const std::vector<Zel_Picker::DummyCell>& Cells() const { return cells_; }
  void Select(size_t index);
  const std::string& CurrentText() const { return current_; }
  void OnOk();
  void OnCancel() { OnCancelButton(); }

 private:
  void OnOkButton() override { OnOk(); }
  std::vector<Zel_Picker::DummyCell> cells_;
  std::string current_;
  bool settingWheels_ = false;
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
