#include "client/core/util/csv_utility.h"

#include <gtest/gtest.h>

namespace Zel::Common {
namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(CoreCsv, QuotedCommasLineBreaksAndDoubledQuotes) {
  std::string text = "\r\n\nid,name,note\r\n1,\"Smith, John\",\"line one\nline two\"\r\n2, plain ,\"say \"\"hi\"\"\"\n3,,\n\n";
  EXPECT_EQ(
      CsvUtility::CsvToList(text),
      (Rows{{"id", "name", "note"}, {"1", "Smith, John", "line one\nline two"}, {"2", "plain", "say \"hi\""}, {"3", "", ""}}));
  EXPECT_EQ(CsvUtility::CsvToList("\r\n"), Rows{});
  // A stray quote keeps the rest of the text in its record, as an unclosed quote does.
  EXPECT_EQ(CsvUtility::CsvToList("a,b\n1,\"x\n2,y\n3,z").size(), 2u);
  EXPECT_EQ(CsvUtility::CsvToList("\"a\nb\",\"c\nd\"\ne,f"), (Rows{{"a\nb", "c\nd"}, {"e", "f"}}));
  EXPECT_EQ(CsvUtility::CountString("aaa", "aa"), 2);
  EXPECT_EQ(CsvUtility::CountString("abc", ""), 0);
}

enum class Column : int32_t { Id = 0, Name = 1 };
struct Row {
  int32_t Id = -1;
  std::string Name;
};

}  // namespace

template <>
struct CsvColumnNames<Column> {
  static constexpr std::pair<const char*, Column> values[] = {{"Id", Column::Id}, {"Name", Column::Name}};
};

namespace {

TEST(CoreCsv, RecordParserFillsRecordsThroughTheSetter) {
  CsvRecordParser::Setter<Row, Column> setter = [](Row r, Column c, const std::string& f) {
    if (c == Column::Id) r.Id = std::stoi(f);
    if (c == Column::Name) r.Name = f;
    return r;
  };
  auto rows = CsvRecordParser::ParseText<Row, Column>(setter, "Id,Name\n1,\"a,b\"\n,empty-id\n");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Id, 1);
  EXPECT_EQ(rows[0].Name, "a,b");
  EXPECT_EQ(rows[1].Id, -1);  // an empty field is skipped
  EXPECT_TRUE((CsvRecordParser::ParseText<Row, Column>(setter, "Id,Name\n").empty()));
  EXPECT_THROW((CsvRecordParser::ParseText<Row, Column>(setter, "Id,Nope\n1,2\n")), std::invalid_argument);
  EXPECT_THROW((CsvRecordParser::ParseText<Row, Column>(setter, "Id,Name\n1\n")), std::out_of_range);
}

}  // namespace
}  // namespace Zel::Common
