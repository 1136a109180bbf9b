/*
 * Keeps what is reported in one state per engine run and mirrors each report to the engine log as
 * a line starting with "crash-report: ". The getters return references into that same state, so a
 * new run begins with nothing recorded.
 */
#include "sdk/crashreport/crash_report.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/run_reset_value.h"

namespace sdk::crashreport {
namespace {
struct State {
  std::string user;
  std::vector<std::pair<std::string, std::string>> values;
  std::vector<std::string> entries;
};
State& S() {
  static engine::RunResetValue<State> s;
  return *s;
}
}  // namespace

void CrashReport::SetUserId(const std::string& id) {
  S().user = id;
  engine::Debug::Log("crash-report: user " + id);
}
// Appends even if the name is already there: setting "api" twice leaves two pairs, in call order.
void CrashReport::SetValue(const std::string& name, const std::string& value) {
  S().values.emplace_back(name, value);
  engine::Debug::Log("crash-report: " + name + " = " + value);
}
void CrashReport::Log(const std::string& entry) {
  S().entries.push_back(entry);
  // An entry that ends its line itself (a breadcrumb) is mirrored as one line of the log.
  std::string line = entry;
  while (!line.empty() && line.back() == '\n') line.pop_back();
  engine::Debug::Log("crash-report: " + line);
}
const std::string& CrashReport::UserId() { return S().user; }
const std::vector<std::pair<std::string, std::string>>& CrashReport::Values() { return S().values; }
const std::vector<std::string>& CrashReport::Entries() { return S().entries; }

}  // namespace sdk::crashreport
