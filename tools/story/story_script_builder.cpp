/*
 * Collects script rows in memory and turns them into CSV text in one pass. Command rows, labels
 * and jumps go through Row, which places cells by column name, while raw, empty and block rows are
 * appended as ready cell lists. Version rows sit in a list of their own, so Build puts them above
 * the header no matter when they were added. Stored cells are plain text: quoting happens only as
 * Build writes them, so a cell quoted beforehand would be quoted twice.
 */
#include "tools/story/story_script_builder.h"

#include <sstream>

#include "client/story/script/story_script_constants.h"

namespace Ludra {
namespace {

namespace T = Zel::Adventure::StoryScriptText;

// Default stream formatting keeps six significant digits and no trailing zeros: 0.5 gives "0.5",
// 1234567 gives "1.23457e+06".
std::string Number(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string Line(const std::vector<std::string>& cells) {
  std::string line;
  for (size_t i = 0; i < cells.size(); ++i) {
    if (i) line += ',';
    line += StoryScriptBuilder::QuoteCell(cells[i]);
  }
  return line;
}

}  // namespace

StoryScriptBuilder::StoryScriptBuilder()
    : StoryScriptBuilder({std::string(T::KEY_OF_COMMAND), std::string(T::KEY_OF_TEXT), std::string(T::KEY_OF_POSITION),
                          std::string(T::KEY_OF_TIME), std::string(T::KEY_OF_ARG1), std::string(T::KEY_OF_ARG2),
                          std::string(T::KEY_OF_ARG3), std::string(T::KEY_OF_ARG4), std::string(T::KEY_OF_ARG5)}) {}

StoryScriptBuilder::StoryScriptBuilder(std::vector<std::string> columns) : columns_(std::move(columns)) {}

StoryScriptBuilder& StoryScriptBuilder::Version(int32_t version) { return VersionCell(std::to_string(version)); }

StoryScriptBuilder& StoryScriptBuilder::VersionCell(std::string cell) {
  before_.push_back({std::string(1, T::DirectiveMark) + std::string(T::VersionKeyword), std::move(cell)});
  return *this;
}

StoryScriptBuilder& StoryScriptBuilder::Row(const Cells& cells) {
  std::vector<std::string> row(columns_.size());
  for (const auto& [name, value] : cells)
    for (size_t i = 0; i < columns_.size(); ++i)
      if (columns_[i] == name) {
        // A name given twice keeps its last value; if two columns share a name, only the first is
        // filled.
        row[i] = value;
        break;
      }
  rows_.push_back(std::move(row));
  return *this;
}

StoryScriptBuilder& StoryScriptBuilder::Command(const std::string& keyword, const Cells& cells) {
  Cells all = cells;
  // The keyword goes in front, so a command cell already in `cells` is applied after it by Row and
  // replaces it.
  all.insert(all.begin(), {std::string(T::KEY_OF_COMMAND), keyword});
  return Row(all);
}

StoryScriptBuilder& StoryScriptBuilder::RawRow(std::vector<std::string> cells) {
  rows_.push_back(std::move(cells));
  return *this;
}

// The nine standard columns give nine empty cells, written as eight commas.
StoryScriptBuilder& StoryScriptBuilder::EmptyRow() { return RawRow(std::vector<std::string>(columns_.size())); }

StoryScriptBuilder& StoryScriptBuilder::Label(const std::string& name) { return Command(LabelText(name)); }

StoryScriptBuilder& StoryScriptBuilder::Jump(const std::string& label) {
  return Command("Jump", {{std::string(T::KEY_OF_ARG1), LabelText(label)}});
}

// Block markers stand in the first cell, whatever column that is.
StoryScriptBuilder& StoryScriptBuilder::BlockBegin(const std::string& blockId) {
  // Padded to the header's width; front() needs at least one column.
  std::vector<std::string> row(columns_.size());
  row.front() = std::string(T::BlockHeader) + blockId;
  return RawRow(std::move(row));
}

StoryScriptBuilder& StoryScriptBuilder::BlockEnd() {
  std::vector<std::string> row(columns_.size());
  row.front() = std::string(T::BlockEnd);
  return RawRow(std::move(row));
}

std::string StoryScriptBuilder::Build(bool withHeader) const {
  std::string text;
  for (const auto& row : before_) text += Line(row) + "\n";
  if (withHeader) text += Line(columns_) + "\n";
  for (const auto& row : rows_) text += Line(row) + "\n";
  return text;
}

std::string StoryScriptBuilder::LabelText(const std::string& name) { return std::string(1, T::JumpPointMark) + name; }

// The commas make QuoteCell quote this text, so the position stays one cell.
std::string StoryScriptBuilder::PositionText(float x, float y) {
  return std::string(T::POSITION_MODE_ANCHOR_BEGIN) + Number(x) + "," + Number(y) + std::string(T::POSITION_MODE_ANCHOR_END);
}

std::string StoryScriptBuilder::PositionText(float x, float y, float z) {
  return std::string(T::POSITION_MODE_ANCHOR_BEGIN) + Number(x) + "," + Number(y) + "," + Number(z) +
         std::string(T::POSITION_MODE_ANCHOR_END);
}

std::string StoryScriptBuilder::ColorText(int32_t r, int32_t g, int32_t b, int32_t a) {
  return std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + "," + std::to_string(a);
}

std::string StoryScriptBuilder::QuoteCell(const std::string& cell) {
  // The empty check must come before front() and back(), and the cast keeps bytes above 127 from
  // reaching isspace as negative values.
  bool quote = cell.find_first_of(",\"\r\n") != std::string::npos ||
               (!cell.empty() && (std::isspace(static_cast<unsigned char>(cell.front())) ||
                                  std::isspace(static_cast<unsigned char>(cell.back()))));
  if (!quote) return cell;
  std::string out = "\"";
  for (char c : cell) {
    // An inner quote is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace Ludra
