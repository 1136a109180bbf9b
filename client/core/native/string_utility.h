#pragma once
// Number and text helpers for display texts (digit grouping, new-line conversions, shortening,
// rich-text wrappers, kanji numerals), hexadecimal texts and character classes. A "character"
// is one UTF-16 code unit, as the text input rules count them.
#include <cstdint>
#include <string>
#include <vector>

#include "client/core/util/string_format.h"
#include "engine/math.h"

namespace Zel::Common {

class StringUtility {
 public:
  static constexpr const char* kPlusValueKey = "Common_PlusValue";
  static constexpr const char* kNewLineMarker = "<br>";
  static constexpr const char* kBackSlashNewLine = "\\n";
  static constexpr const char* kNewLine = "\n";
  static constexpr const char* kEllipsis = "…";
  static constexpr const char* kSlash = "/";

  // The value in decimal with a separator every three digits from the right: 1234567 -> "1,234,567".
  static std::string Get3digitSeparatorString(int32_t value);
  static std::string Get3digitSeparatorString(int64_t value);
  // The digits of a number text grouped the same way, from the right ("1234567" -> "1,234,567");
  // a leading sign stays in front.
  static std::string Get3digitSeparatorString(const std::string& value);
  static std::string GetPlus3digitSeparatorString(int64_t value);
  static std::string ConvertNewLine(const std::string& str);
  static std::string ConvertBackSlashNewLine(const std::string& str);
  static std::string ConvertServerAndMasterNewline(const std::string& str);
  static std::string ConvertDeleteNewLine(const std::string& str);
  static int32_t GetNewLineCount(const std::string& text);
  // Raises std::invalid_argument for a count below 1 when the text is longer than it.
  static std::string ToEllipsisText(const std::string& text, int32_t count);
  static std::string ToSubStringText(const std::string& target, int32_t limitNum);
  static std::string GetMatchedString(const std::string& str, const std::string& matchStr, bool isAfter);
  static std::string GetDecimalPointText(int32_t value, int32_t decimalPoint);
  static std::string ToSlashText(const std::string& frontText, const std::string& backText, const std::string& betweenText = "");
  static std::string GetEnclosedBracketsText(const std::string& str);
  static std::string GetRedColorString(const std::string& text);
  static std::string InsertSizeTag(const std::string& value, int32_t size);
  static std::string ToString(const std::vector<std::string>& list, const std::string& format);
  // Words of letters get an upper-case first letter and lower-case rest; words written
  // wholly in capitals are kept (they read as acronyms).
  static std::string ToTitleCase(const std::string& str);
  static std::string HanToZenAlphabet(const std::string& s);
  static std::string NumToKanjiNum(int64_t num);
};

class HexStringUtility {
 public:
  static std::string ConvertHexToString(const std::vector<uint8_t>& bytes);
  static std::string ConvertHexToString(const uint8_t* bytes, size_t size);
  // 0, with an error log naming the text, for a text that is not a 32-bit decimal integer.
  static int32_t ConvertStringToInt(const std::string& value);
};

class CharacterTypeUtility {
 public:
  static bool IsHiragana(char16_t c);
  static bool IsKatakana(char16_t c);
  static bool IsKanji(char16_t c);
  static bool IsBasicLatin(char16_t c);
  static bool IsLatin1Supplement(char16_t c);
  static bool IsAsciiDigit(char16_t c);
  static bool IsFullwidthDigit(char16_t c);
  static bool IsSpace(char16_t c);
  static bool IsCyrillic(char16_t c);
  static bool IsGeneralPunctuation(char16_t c);
  static bool IsNumberForms(char16_t c);
  static bool IsArrows(char16_t c);
  static bool IsMathematicalOperators(char16_t c);
  static bool IsEnclosedAlphanumerics(char16_t c);
  static bool IsBoxDrawing(char16_t c);
  static bool IsCJKSymbolsAndPunctuation(char16_t c);
  static bool IsEnclosedCJKLettersAndMonths(char16_t c);
  static bool IsHalfwidthAndFullwidthForms(char16_t c);
  static bool IsMiscellaneousSymbols(char16_t c);
  static bool IsLineFeedCode(char16_t c);
  // Whether a drag by `delta` (y grows upward) counts as a horizontal flick.
  static bool IsFlickedHorizontal(engine::Vector2 delta);
};

}  // namespace Zel::Common
