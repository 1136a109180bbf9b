#pragma once
// Writes story scripts in the client's format (docs/story.md): a header in any column order
// with extra columns, an optional version row, data rows, blocks, labels and jumps, and the
// cell texts for positions and colours, every cell quoted as CSV needs it. Tests, benchmarks
// and fuzz seeds build their scripts with it instead of writing CSV by hand.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Ludra {

class StoryScriptBuilder {
 public:
  using Cells = std::vector<std::pair<std::string, std::string>>;  // column name, cell text

  // The standard columns (command, text, position, time, Arg1..Arg5) in that order.
  StoryScriptBuilder();
  // Any columns, in any order; names outside the standard ones are extra columns.
  explicit StoryScriptBuilder(std::vector<std::string> columns);

  StoryScriptBuilder& Version(int32_t version);       // "@version,N" before the header
  StoryScriptBuilder& VersionCell(std::string cell);  // a version row with any second cell
  // A row of named cells; a column the row does not name is left empty. A name that is not
  // a column is dropped.
  StoryScriptBuilder& Row(const Cells& cells);
  // A command row: the keyword and cells of other columns.
  StoryScriptBuilder& Command(const std::string& keyword, const Cells& cells = {});
  // A row of exactly these cells, whatever the header's width (for malformed scripts).
  StoryScriptBuilder& RawRow(std::vector<std::string> cells);
  StoryScriptBuilder& EmptyRow();                      // only separators
  StoryScriptBuilder& Label(const std::string& name);  // "*name"
  StoryScriptBuilder& Jump(const std::string& label);  // Jump row to "*label"
  StoryScriptBuilder& BlockBegin(const std::string& blockId);
  StoryScriptBuilder& BlockEnd();

  // The script text; with `withHeader` false the header row is left out.
  std::string Build(bool withHeader = true) const;

  static std::string LabelText(const std::string& name);
  static std::string PositionText(float x, float y);                         // "[x,y]"
  static std::string PositionText(float x, float y, float z);                // "[x,y,z]"
  static std::string ColorText(int32_t r, int32_t g, int32_t b, int32_t a);  // "r,g,b,a"
  // A cell as CSV writes it: quoted when it holds a comma, quote, line break or outer blank.
  static std::string QuoteCell(const std::string& cell);

 private:
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> before_;  // version rows
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace Ludra
