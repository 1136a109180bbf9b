#pragma once
// One story message cut into segments at its inline tags (client/story/script/
// story_script_constants.h): a pause tag waits for a tap and the next segment continues the text
// in the same window, a wait tag continues by itself after its number x 0.5 s, a stop tag waits
// for a tap or, with a number, continues by itself after number x 0.5 s. The last segment ends in
// no tag. The text windows keep one of these per window and ask it every frame what to wait for.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ludra {

struct AdventureSeparateData;

class AdventureSeparateText {
 public:
  enum class SeparateTagType : int32_t { None = -1, Pause = 0, Wait = 1, Stop = 2 };

  // The head texts by tag type: pause, wait, stop (tested in this order).
  static const std::vector<std::string_view>& SeparateHeadTag();

  // Clears the list, starts at the first segment and cuts `text`.
  void CreateSeparateList(const std::string& text);

  const std::string& GetExecutingText() const;
  // The current segment; an empty `None` segment before any text was cut.
  const AdventureSeparateData& GetExecutingSeparateData() const;
  void SetNextTextIndex() { ++SeparateTextIndex; }
  // The current segment's number x 0.5 s.
  float GetWaitTime() const;
  // The current segment is the last (or past it).
  bool IsSeparateTextFinish() const;
  // The current segment ends in no tag, a pause or a stop: a tap may move on.
  bool IsInputWaiting() const;
  bool IsInputPauseWaiting() const;
  bool IsWaitTagWaiting() const;
  bool IsStopTagWaiting() const;
  // A stop tag with a number above 0: it also goes on by itself.
  bool IsStopTagTimeWaiting() const;
  // Every segment's text: the message with its tags removed.
  std::string GetAllText() const;

  // The first tag in `text` (type None, start and end 0 when there is none).
  static AdventureSeparateData GetSeparateTagData(std::string_view text);

  std::vector<AdventureSeparateData> SeparateDataList;
  int32_t SeparateTextIndex = 0;

 private:
  void CutSeparate(const std::string& text);
};

struct AdventureSeparateData {
  int32_t StartIndex = 0;  // where the tag begins, in bytes of the text examined
  int32_t EndIndex = 0;    // just behind the tag
  int32_t Value = 0;       // the tag's number; 0 without one
  std::string Text;        // the segment: the text before the tag
  AdventureSeparateText::SeparateTagType SeparateTagType = AdventureSeparateText::SeparateTagType::None;
};

}  // namespace Ludra
