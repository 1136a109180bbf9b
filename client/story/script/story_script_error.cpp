/*
 * Turns a script problem into its one-line text and delivers it, either to the caller's list or to
 * the engine's error log.
 */
#include "client/story/script/story_script_error.h"

#include "engine/log.h"

namespace Zel::Adventure {

std::string FormatStoryScriptProblem(const StoryScriptProblem& p) {
  std::string line = p.RowId.empty() ? std::string("(script)") : p.RowId;
  if (!p.Keyword.empty()) line += " " + p.Keyword;
  if (!p.Column.empty()) line += " " + p.Column;
  return line + ": " + p.Text;
}

void ReportStoryScriptProblem(StoryScriptProblems* problems, StoryScriptProblem problem) {
  if (problems) {
    problems->push_back(std::move(problem));
    // A collected problem is not logged as well.
    return;
  }
  engine::Debug::LogError("story script " + FormatStoryScriptProblem(problem));
}

}  // namespace Zel::Adventure
