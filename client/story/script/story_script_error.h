#pragma once
// What can be wrong with a story script. A script error is raised where a cell cannot be read
// (StoryScriptError) and caught at the row that holds it: that row makes no command and the rest
// of the script goes on. Readers that want every problem (the check tool) pass a problem list;
// the game passes none and gets one log line per problem instead.
#include <stdexcept>
#include <string>
#include <vector>

namespace Zel::Adventure {

class StoryScriptError : public std::runtime_error {
 public:
  StoryScriptError(std::string column, const std::string& message) : std::runtime_error(message), column_(std::move(column)) {}
  const std::string& Column() const { return column_; }

 private:
  std::string column_;
};

struct StoryScriptProblem {
  std::string RowId;
  std::string Keyword;
  std::string Column;  // empty when the problem is the whole row
  std::string Text;
};

using StoryScriptProblems = std::vector<StoryScriptProblem>;

// "row_3 Message Arg1: text" — the one line a problem is logged and printed as.
std::string FormatStoryScriptProblem(const StoryScriptProblem& problem);
// Appends to `problems` when given, else logs the problem as an error.
void ReportStoryScriptProblem(StoryScriptProblems* problems, StoryScriptProblem problem);

}  // namespace Zel::Adventure
