/*
 * Checks how a story message is cut into segments at its pause, wait and stop tags, and what the
 * splitter reports while a reader steps through them. Cut gives the table test a plain list to
 * compare, and the static tag finder is tested for the exact span it returns. The stepping test
 * keeps one splitter through a whole message and into the next, so the order of its calls matters.
 * The last test guards the tag heads against clashes with label markup.
 */
#include <gtest/gtest.h>

#include "client/story/script/story_script_constants.h"
#include "client/story/text/adventure_separate_text.h"

namespace {

using Ludra::AdventureSeparateText;
using Type = AdventureSeparateText::SeparateTagType;

// Holds just the fields under test, so the defaulted comparison can match whole lists at once. The
// type is that of the tag that ends the text, and None marks the text after the last tag.
struct Segment {
  std::string text;
  Type type;
  int32_t value;
  bool operator==(const Segment&) const = default;
};

std::vector<Segment> Cut(const std::string& message) {
  AdventureSeparateText s;
  s.CreateSeparateList(message);
  std::vector<Segment> out;
  for (const auto& d : s.SeparateDataList) out.push_back({d.Text, d.SeparateTagType, d.Value});
  return out;
}

// Each tag closes the text before it, so two tags give three segments, the last one kept even when
// empty. A tag without a number has value 0, the same as one whose number does not fit.
TEST(StoryTextSeparateTest, CutsAtPauseWaitAndStopTags) {
  struct Case {
    const char* message;
    std::vector<Segment> segments;
  };
  const Case cases[] = {
      {"no tags at all", {{"no tags at all", Type::None, 0}}},
      {"", {{"", Type::None, 0}}},
      {"one{pause}two", {{"one", Type::Pause, 0}, {"two", Type::None, 0}}},
      {"ends in a tag{pause}", {{"ends in a tag", Type::Pause, 0}, {"", Type::None, 0}}},
      {"a{wait3}b{wait}c", {{"a", Type::Wait, 3}, {"b", Type::Wait, 0}, {"c", Type::None, 0}}},
      {"a{stop}b{stop2}c", {{"a", Type::Stop, 0}, {"b", Type::Stop, 2}, {"c", Type::None, 0}}},
      // Adjacent tags leave an empty segment between them.
      {"a{pause}{wait1}b", {{"a", Type::Pause, 0}, {"", Type::Wait, 1}, {"b", Type::None, 0}}},
      // Brace groups without a head text are not tags and stay in the text.
      {"{x}a{player}b{pause}c", {{"{x}a{player}b", Type::Pause, 0}, {"c", Type::None, 0}}},
      // Rich-text and ruby markup never reads as a tag.
      {"<size=50%>a</size><color=#ff0000ff>b</color>{stop}<ruby>漢字:かんじ</ruby>",
       {{"<size=50%>a</size><color=#ff0000ff>b</color>", Type::Stop, 0}, {"<ruby>漢字:かんじ</ruby>", Type::None, 0}}},
      // Upper case and signs are outside the tag form.
      {"{PAUSE}{wait-1}", {{"{PAUSE}{wait-1}", Type::None, 0}}},
      // A number too large for an int is no number.
      {"a{wait99999999999}b", {{"a", Type::Wait, 0}, {"b", Type::None, 0}}},
      {"全角{pause}テキスト", {{"全角", Type::Pause, 0}, {"テキスト", Type::None, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Cut(c.message), c.segments);
  }
}

TEST(StoryTextSeparateTest, TagDataGivesTheFirstTagsSpan) {
  const auto d = AdventureSeparateText::GetSeparateTagData("ab{x}{stop12}c{pause}");
  EXPECT_EQ(d.SeparateTagType, Type::Stop);
  EXPECT_EQ(d.StartIndex, 5);
  // The end is exclusive: "{stop12}" is 8 characters long and starts at 5, after "ab{x}", so it
  // ends at 13.
  EXPECT_EQ(d.EndIndex, 13);
  EXPECT_EQ(d.Value, 12);
  const auto none = AdventureSeparateText::GetSeparateTagData("plain {text}");
  EXPECT_EQ(none.SeparateTagType, Type::None);
  // A tag at the very start would have start index 0 too, so the type, not the index, tells
  // whether one was found.
  EXPECT_EQ(none.StartIndex, 0);
  EXPECT_EQ(none.EndIndex, 0);
}

TEST(StoryTextSeparateTest, AnswersWhatTheCurrentSegmentWaitsFor) {
  AdventureSeparateText s;
  // Before any text: one empty, finished segment that waits for input.
  EXPECT_TRUE(s.IsSeparateTextFinish());
  EXPECT_EQ(s.GetExecutingText(), "");

  s.CreateSeparateList("a{pause}b{wait3}c{stop}d{stop4}e");
  EXPECT_EQ(s.GetAllText(), "abcde");
  struct Expect {
    const char* text;
    bool input, pause, wait, stop, stopTime, finish;
    float waitTime;
  };
  // Times are half the tag's number: {wait3} gives 1.5 and {stop4} gives 2. Only the wait segment
  // does not wait for input; a numbered stop reports both input and time.
  const Expect steps[] = {
      {"a", true, true, false, false, false, false, 0.0f}, {"b", false, false, true, false, false, false, 1.5f},
      {"c", true, false, false, true, false, false, 0.0f}, {"d", true, false, false, true, true, false, 2.0f},
      {"e", true, false, false, false, false, true, 0.0f},
  };
  for (const Expect& e : steps) {
    SCOPED_TRACE(e.text);
    EXPECT_EQ(s.GetExecutingText(), e.text);
    EXPECT_EQ(s.IsInputWaiting(), e.input);
    EXPECT_EQ(s.IsInputPauseWaiting(), e.pause);
    EXPECT_EQ(s.IsWaitTagWaiting(), e.wait);
    EXPECT_EQ(s.IsStopTagWaiting(), e.stop);
    EXPECT_EQ(s.IsStopTagTimeWaiting(), e.stopTime);
    EXPECT_EQ(s.IsSeparateTextFinish(), e.finish);
    EXPECT_FLOAT_EQ(s.GetWaitTime(), e.waitTime);
    // Steps only after the checks, since each row describes the current segment. The fifth step
    // leaves the index past the last segment, which the check after the loop needs.
    s.SetNextTextIndex();
  }
  // Past the end still counts as finished; a new message starts over.
  EXPECT_TRUE(s.IsSeparateTextFinish());
  s.CreateSeparateList("x");
  EXPECT_EQ(s.SeparateTextIndex, 0);
  // Five segments were held before, so a size of 1 shows that the old list was dropped, not added
  // to.
  EXPECT_EQ(s.SeparateDataList.size(), 1u);
  EXPECT_TRUE(s.IsSeparateTextFinish());
  EXPECT_TRUE(s.IsInputWaiting());
}

TEST(StoryTextSeparateTest, TagsCollideWithNoLabelMarkup) {
  namespace T = Zel::Adventure::StoryScriptText;
  for (std::string_view head : AdventureSeparateText::SeparateHeadTag()) {
    for (std::string_view markup : {"<size=", "<color=", "</size>", "</color>", "<ruby>", "</ruby>"}) {
      EXPECT_EQ(std::string_view(markup).find(head), std::string_view::npos);
      EXPECT_EQ(head.find(markup), std::string_view::npos);
    }
    EXPECT_EQ(T::PlayerNameTag.find(head), std::string_view::npos) << "the player tag must not read as a tag";
  }
}

}  // namespace
