/*
 * Walks the matches of the percent tag pattern and builds a new string from the text between them
 * and the rewritten tags.
 */
#include "client/ui/framework/text/size_tag_utility.h"

#include <boost/regex.hpp>
#include <charconv>

namespace Zel::UI {

std::string SizeTagUtility::ReplacePercentSizeTagToSizeTag(int32_t baseFontSize, const std::string& text) {
  static const boost::regex pattern(kPercentSizeTagPattern);
  std::string out;
  auto begin = text.cbegin();
  for (boost::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    const boost::smatch& m = *it;
    out.append(begin, m[0].first);
    int32_t percent = 0;
    const std::string number = m[2].str();
    auto res = std::from_chars(number.data(), number.data() + number.size(), percent);
    if (res.ec != std::errc() || res.ptr != number.data() + number.size()) {
      out.append(m[0].first, m[0].second);  // not an int32: the tag stays as written
    } else {
      // The product is taken in 64 bits because it can pass the int32 range before the division:
      // 100000000 percent of 30 is 3000000000, then 30000000. Group 3, the "%", is left out of the
      // output.
      int64_t size = static_cast<int64_t>(percent) * baseFontSize / 100;
      out += m[1].str() + std::to_string(static_cast<int32_t>(size)) + m[4].str();
    }
    begin = m[0].second;
  }
  // Adds the text behind the last match, or the whole input when nothing matched.
  out.append(begin, text.cend());
  return out;
}

}  // namespace Zel::UI
