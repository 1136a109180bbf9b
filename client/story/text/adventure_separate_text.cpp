/*
 * Cuts a message into segments at its inline tags and answers what the current segment waits for.
 * CreateSeparateList repeatedly takes the first tag off the remaining text until none is left,
 * storing the text before each tag together with the tag's type and number. The queries all read
 * the segment at SeparateTextIndex, which the caller moves on with SetNextTextIndex.
 */
#include "client/story/text/adventure_separate_text.h"

#include <boost/regex.hpp>
#include <charconv>

#include "client/story/script/story_script_constants.h"

namespace Ludra {
namespace {
namespace T = Zel::Adventure::StoryScriptText;
using Type = AdventureSeparateText::SeparateTagType;

const boost::regex& TagPattern() {
  static const boost::regex pattern{std::string(T::SeparateTagPattern)};
  return pattern;
}

const boost::regex& NumberFilter() {
  static const boost::regex pattern{std::string(T::SeparateNumberFilterPattern)};
  return pattern;
}

const AdventureSeparateData& EmptySegment() {
  // Static, so that GetExecutingSeparateData can return a reference to it.
  static const AdventureSeparateData empty;
  return empty;
}

}  // namespace

const std::vector<std::string_view>& AdventureSeparateText::SeparateHeadTag() {
  static const std::vector<std::string_view> heads = {T::SeparatePauseHead, T::SeparateWaitHead, T::SeparateStopHead};
  return heads;
}

AdventureSeparateData AdventureSeparateText::GetSeparateTagData(std::string_view text) {
  AdventureSeparateData data;
  const auto& heads = SeparateHeadTag();
  for (boost::regex_iterator<std::string_view::const_iterator> it(text.begin(), text.end(), TagPattern()), end; it != end; ++it) {
    const std::string match = (*it)[0].str();
    for (size_t kind = 0; kind < heads.size(); ++kind) {
      if (match.find(heads[kind]) == std::string::npos) continue;
      // The position in the head list becomes the enum value, so the list's order must stay that
      // of SeparateTagType: pause 0, wait 1, stop 2.
      data.SeparateTagType = static_cast<Type>(kind);
      data.StartIndex = static_cast<int32_t>(it->position());
      data.EndIndex = data.StartIndex + static_cast<int32_t>(match.size());
      const std::string number = boost::regex_replace(match, NumberFilter(), "");
      int32_t value = 0;
      const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
      // Taken only if all that the filter leaves is one number that fits; an empty, mixed or
      // overflowing remainder keeps Value at 0.
      if (res.ec == std::errc() && res.ptr == number.data() + number.size()) data.Value = value;
      return data;
    }
  }
  return data;
}

void AdventureSeparateText::CreateSeparateList(const std::string& text) {
  SeparateDataList.clear();
  SeparateTextIndex = 0;
  CutSeparate(text);
}

void AdventureSeparateText::CutSeparate(const std::string& text) {
  std::string rest = text;
  for (AdventureSeparateData tag = GetSeparateTagData(rest); tag.SeparateTagType != Type::None; tag = GetSeparateTagData(rest)) {
    // Start and end count from the remaining text, not the whole message. With "Hello", a tag of 7
    // bytes, "you" and another tag, the first starts at 5 and the second at 3, as the rest was cut
    // at 12.
    tag.Text = rest.substr(0, static_cast<size_t>(tag.StartIndex));
    rest = rest.substr(static_cast<size_t>(tag.EndIndex));
    SeparateDataList.push_back(std::move(tag));
  }
  // Added even when nothing is left, so a cut message has at least one segment, and one ending in
  // a tag closes with an empty segment.
  AdventureSeparateData last;
  last.Text = std::move(rest);
  SeparateDataList.push_back(std::move(last));
}

const AdventureSeparateData& AdventureSeparateText::GetExecutingSeparateData() const {
  // The index is advanced without a bounds check, so it can pass the end; it then reads as an
  // empty segment without a tag.
  if (SeparateTextIndex < 0 || SeparateTextIndex >= static_cast<int32_t>(SeparateDataList.size())) return EmptySegment();
  return SeparateDataList[static_cast<size_t>(SeparateTextIndex)];
}

const std::string& AdventureSeparateText::GetExecutingText() const { return GetExecutingSeparateData().Text; }

// A number of 3 gives 1.5 s; without a number the time is 0.
float AdventureSeparateText::GetWaitTime() const { return static_cast<float>(GetExecutingSeparateData().Value) * 0.5f; }

bool AdventureSeparateText::IsSeparateTextFinish() const {
  // The size is cast before subtracting, so an empty list compares with -1 and counts as finished
  // instead of wrapping around.
  return SeparateTextIndex >= static_cast<int32_t>(SeparateDataList.size()) - 1;
}

bool AdventureSeparateText::IsInputWaiting() const {
  const Type type = GetExecutingSeparateData().SeparateTagType;
  // None covers the last segment and also an index out of range, so both count as waiting for a
  // tap.
  return type == Type::None || type == Type::Pause || type == Type::Stop;
}

bool AdventureSeparateText::IsInputPauseWaiting() const { return GetExecutingSeparateData().SeparateTagType == Type::Pause; }
bool AdventureSeparateText::IsWaitTagWaiting() const { return GetExecutingSeparateData().SeparateTagType == Type::Wait; }
bool AdventureSeparateText::IsStopTagWaiting() const { return GetExecutingSeparateData().SeparateTagType == Type::Stop; }
bool AdventureSeparateText::IsStopTagTimeWaiting() const { return IsStopTagWaiting() && GetExecutingSeparateData().Value > 0; }

std::string AdventureSeparateText::GetAllText() const {
  std::string all;
  // Independent of the current index: segments already passed and those still to come are all
  // joined.
  for (const AdventureSeparateData& d : SeparateDataList) all += d.Text;
  return all;
}

}  // namespace Ludra
