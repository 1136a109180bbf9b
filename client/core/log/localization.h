#pragma once
// The player-facing texts of one language, by key, loaded from a comma-separated UTF-8 table
// in the built-in resources folder. Line 1 is the header: the title "Key", then one language
// name per column. Every further line is a key and its texts; a line starting with "//" is a
// comment. A field may be quoted ("..."), keeping the commas inside it. In the texts, "\n"
// and "\t" written as two characters stand for a line break and a tab.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "client/core/util/string_format.h"

namespace Ludra {

class Localization {
 public:
  static constexpr const char* kResourceName = "Localization";
  static constexpr const char* kTitle = "Key";
  static constexpr const char* kCommentMarker = "//";
  static constexpr const char* kPriceKey = "Common_Price";
  static constexpr const char* kPriceOnelinerKey = "Common_PriceOneliner";

  // Replaces the table with the texts of `language` from the table resource. A language the
  // header does not name makes every text equal to its key.
  static void Load(const std::string& language);
  // The same from a table text.
  static void LoadTable(const std::string& language, const std::string& table);
  // The text, or the empty text for a missing key. Once a table is loaded, a missing key is an
  // error line naming it, once per key and table: a text the player never sees is a fault.
  static std::string Get(const std::string& key);
  // Composite formatting of Get(key); raises Zel::Common::FormatException when the text's
  // placeholders do not fit the arguments.
  template <class... A>
  static std::string Format(const std::string& key, const A&... args) {
    return Format(key, std::vector<Zel::Common::FormatArg>{Zel::Common::FormatArg(args)...});
  }
  static std::string Format(const std::string& key, const std::vector<Zel::Common::FormatArg>& args);
  static std::string Price(int64_t value);
  static std::string PriceOneliner(int64_t value);

  // Appends the fields of `line`, reading quoted fields. False (with an error logged) when a
  // quoted field is not closed.
  static bool GetSplitString(std::vector<std::string>& list, const std::string& line);

  static size_t Count() { return Texts().size(); }

 private:
  static std::unordered_map<std::string, std::string>& Texts();
  static std::unordered_set<std::string>& ReportedMissing();
};

}  // namespace Ludra
