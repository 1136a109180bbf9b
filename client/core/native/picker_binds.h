#pragma once
// UI fields that open a picker when clicked (a button on the same object, or OnClick()) and show
// the chosen value in their text views.
#include <string>
#include <vector>

#include "client/core/native/zel_picker.h"
#include "client/core/util/event.h"
#include "engine/ui/text.h"

namespace Zel::Picker {

// The text views of a date field: one per part (a plain decimal each) and one combined view
// written through `format` ("{0}/{1}/{2}" when it is empty). Missing views are skipped. For the
// plain text renderer (TextT = engine::Text) and the rich one (engine::RichText) alike.
template <class TextT>
struct DateTextViews {
  engine::Ref<TextT> year, month, day, combined;
  std::string format = "{0}年{1}月{2}日";
  void Refresh(int32_t y, int32_t m, int32_t d) const;
};
template <class TextT>
struct TimeTextViews {
  engine::Ref<TextT> hour, minute, combined;
  std::string format = "{0:00}:{1:00}";  // also when empty
  void Refresh(int32_t h, int32_t m) const;
};
template <class TextT>
struct CustomTextViews {
  engine::Ref<TextT> combined;
  std::string format = "{0}";  // also when empty
  void Refresh(const std::string& text) const;
};

class Zel_DatePickerBind : public engine::MonoBehaviour {
 public:
  int32_t Year = 2000, Month = 1, Day = 1;
  std::vector<DateTextViews<engine::Text>> textViews;
  std::vector<DateTextViews<engine::RichText>> richTextViews;
  Common::Event<int32_t, int32_t, int32_t> ChangeEvnet;
  // Asked at Start for the date to show first (year, month, day filled in by the listener).
  Common::Event<int32_t&, int32_t&, int32_t&> InitialDateEvent;

  void Start() override;
  void OnClick();
  void Refresh() const;
};

class Zel_TimePickerBind : public engine::MonoBehaviour {
 public:
  int32_t Hour = 0, Minute = 0;
  std::vector<TimeTextViews<engine::Text>> textViews;
  std::vector<TimeTextViews<engine::RichText>> richTextViews;
  Common::Event<int32_t, int32_t> ChangeEvnet;

  void Start() override;
  void OnClick();
  void Refresh() const;
};

class Zel_CustomPickerBind : public engine::MonoBehaviour {
 public:
  std::vector<std::string> MyContents;
  std::string CurrentContents;
  std::vector<CustomTextViews<engine::Text>> textViews;
  std::vector<CustomTextViews<engine::RichText>> richTextViews;
  Common::Event<const std::string&> ChangeEvnet;

  void Start() override;
  void OnClick();
  void Refresh() const;
};

}  // namespace Zel::Picker
