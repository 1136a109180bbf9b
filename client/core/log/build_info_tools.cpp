/*
 * Stamps product information into a generated source file, gathers commit history for it and looks
 * types up by name. A build first copies the template over the target, then replaces one
 * placeholder per item. The history comes from running git, whose output is cut into marked lines
 * and pages; GetAssemblyData later turns those marks back into line feeds. Attributes and type
 * registries live in static stores, while the look-up object remembers which modules it has tried.
 */
#include "client/core/log/build_info_tools.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "client/core/util/string_format.h"

extern char** environ;

namespace Zel::Common {

namespace {

// Gives null for a value outside the enumeration; Placeholder turns that into an empty text, which
// WriteAssemblyData refuses.
const char* ItemName(AssemblyDataItem item) {
  switch (item) {
    case AssemblyDataItem::Title: return "Title";
    case AssemblyDataItem::Description: return "Description";
    case AssemblyDataItem::Company: return "Company";
    case AssemblyDataItem::Product: return "Product";
    case AssemblyDataItem::Copyright: return "Copyright";
    case AssemblyDataItem::TradeMark: return "TradeMark";
  }
  return nullptr;
}

// The order must follow the values of AssemblyDataItem, which index it. Being a local static, it
// exists from first use, even when that comes during start-up of another source file.
std::array<std::string, 6>& Attributes() {
  static std::array<std::string, 6> a{"ludra", "", "ludra", "ludra", "", ""};
  return a;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // An empty search text matches at every position, and the loop would never end.
  if (from.empty()) return;
  // Searching goes on behind the inserted text, so a backslash replaced by two is not found again.
  for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

// An empty file gives an empty text; nothing is returned only when the file cannot be opened.
std::optional<std::string> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

// ----------------------------------------------------------------------------- AssemblyDataWriter

std::string AssemblyDataWriter::Placeholder(AssemblyDataItem item) {
  const char* n = ItemName(item);
  if (!n) return "";
  std::string lower = n;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return "@@" + lower + "@@";
}

const std::vector<std::pair<std::string, std::string>>& AssemblyDataWriter::EscapeTargetList() {
  // The order counts. Backslashes go first, or those added by later pairs would be doubled; the
  // pair of carriage return and line feed precedes its single characters, or one line end would
  // become two. The zero character is built by length, because a plain literal would end before
  // it.
  static const std::vector<std::pair<std::string, std::string>> pairs = {
      {"\\", "\\\\"}, {"\"", "\\\""}, {"\r\n", "\\n"}, {"\n", "\\n"}, {"\r", "\\n"}, {"\t", "\\t"}, {std::string(1, '\0'), ""}};
  return pairs;
}

std::string AssemblyDataWriter::EscapeAssemblyFileText(const std::string& text) {
  std::string out = text;
  for (const auto& [from, to] : EscapeTargetList()) ReplaceAll(out, from, to);
  return out;
}

std::string AssemblyDataWriter::GetAssemblyData(AssemblyDataItem item) {
  const int32_t i = static_cast<int32_t>(item);
  if (i < 0 || i >= 6) return "";
  std::string text = Attributes()[static_cast<size_t>(i)];
  // Page marks are resolved in the description alone, line marks in every item.
  if (item == AssemblyDataItem::Description) ReplaceAll(text, GitHistoryReader::PagerSplit, "\n\n");
  ReplaceAll(text, GitHistoryReader::NewLine, "\n");
  return text;
}

void AssemblyDataWriter::SetModuleAttribute(AssemblyDataItem item, std::string text) {
  const int32_t i = static_cast<int32_t>(item);
  if (i >= 0 && i < 6) Attributes()[static_cast<size_t>(i)] = std::move(text);
}

// Starting from the template brings all placeholders back, so this must run before the items are
// written.
bool AssemblyDataWriter::WriteAssemblyFilesTemplateBase(const std::string& templatePath, const std::string& targetPath) {
  auto text = ReadAll(templatePath);
  return text && WriteAll(targetPath, *text);
}

bool AssemblyDataWriter::WriteAssemblyData(AssemblyDataItem item, const std::string& text, const std::string& targetPath) {
  const std::string placeholder = Placeholder(item);
  // Read in full before WriteAll empties the same file. If the placeholder does not occur, the
  // text is written back unchanged and the result is still true.
  auto file = ReadAll(targetPath);
  if (placeholder.empty() || !file) return false;
  ReplaceAll(*file, placeholder, EscapeAssemblyFileText(text));
  return WriteAll(targetPath, *file);
}

// ----------------------------------------------------------------------------- GitHistoryReader

std::vector<std::string> GitHistoryReader::CommandArguments() {
  const std::string format = StringFormatUtility::Fmt(
      FormatCommitHistoryMessage, {ComFormatHash, ComFormatDate, ComFormatCommitter, std::string(": ") + ComFormatTitle});
  // Git applies this limit before ShapeHistory drops merges, so fewer than 30 lines may remain.
  const std::string limit = StringFormatUtility::Fmt(GitCommandOrderLimit, {CommitHistoryCount});
  const std::string command = StringFormatUtility::Fmt(GitCommandBase, {format, limit});
  // Split at spaces outside the quotes; the quotes stay, as the tool's argument parser of the
  // original command line kept them.
  std::vector<std::string> args;
  std::string cur;
  bool quoted = false;
  for (char c : command) {
    // Keeps the format, with its inner spaces, as one argument, while "-n 30" becomes two.
    if (c == '\'') quoted = !quoted;
    if (c == ' ' && !quoted) {
      if (!cur.empty()) args.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) args.push_back(cur);
  return args;
}

std::string GitHistoryReader::ShapeHistory(const std::string& output) {
  std::string out;
  int count = 0;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    // Starts at the second character, so the words at the very start of a line do not count;
    // anywhere later, even inside a title, they drop the line.
    if (line.find(CommitMergeMessage, 1) != std::string::npos) continue;  // merge commits
    out += line + NewLine;
    // Counts kept lines only; a history of exactly five or ten lines therefore ends with a page
    // mark.
    if (++count == 5) {
      out += PagerSplit;
      count = 0;
    }
  }
  return out;
}

std::string GitHistoryReader::GetGitCommitHistoryData(const std::string& workingFolder) {
  const std::string exe = std::string(GitBinPath) + "git";
  std::vector<std::string> args = CommandArguments();
  // Inserted at the front before the program path is, which gives path, -C, folder, log and so on.
  if (!workingFolder.empty()) args.insert(args.begin(), {"-C", workingFolder});
  args.insert(args.begin(), exe);
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which must not change until the process is started.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int fds[2];
  if (pipe(fds) != 0) return "";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end, or the read below would never see the end of the
  // output.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return "";
  }
  std::string output;
  char buf[4096];
  // Reads to the end before waiting for the process: a child blocked on a full pipe could not
  // exit, and both sides would wait forever.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    output.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  // Collects the finished child so that it does not linger as a zombie; a signal only restarts the
  // wait.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  return ShapeHistory(output);
}

// ----------------------------------------------------------------------------- Zel_AssemblyCacher

namespace {
// Type registries by module: the calling one (registered with no module), the main one, the
// editor one.
std::array<std::map<std::string, Zel_AssemblyCacher::TypeInfo>, 3>& Registries() {
  static std::array<std::map<std::string, Zel_AssemblyCacher::TypeInfo>, 3> r;
  return r;
}
}  // namespace

// A second registration of a name in the same module replaces the first.
void Zel_AssemblyCacher::RegisterType(TypeInfo info) { Registries()[static_cast<size_t>(info.module)][info.name] = info; }

const Zel_AssemblyCacher::TypeInfo* Zel_AssemblyCacher::Find(Module m, const std::string& name) {
  const auto& reg = Registries()[static_cast<size_t>(m)];
  auto it = reg.find(name);
  return it == reg.end() ? nullptr : &it->second;
}

const Zel_AssemblyCacher::TypeInfo* Zel_AssemblyCacher::GetType(const std::string& typeName) {
  if (const TypeInfo* t = Find(Module::Calling, typeName)) return t;
  for (auto [m, loaded] : {std::pair{Module::Main, &main_}, std::pair{Module::Editor, &editor_}}) {
    if (!loaded->tried) {
      // Each module is judged once, at the first look-up that gets this far. One that is empty
      // then stays unavailable to this object, even if types are registered later; one that has
      // types is searched live, so later additions are found.
      loaded->tried = true;
      const auto& reg = Registries()[static_cast<size_t>(m)];
      loaded->types = reg.empty() ? nullptr : &reg;  // a module with no types cannot be loaded
    }
    if (loaded->types)
      if (const TypeInfo* t = Find(m, typeName)) return t;
  }
  return nullptr;
}

}  // namespace Zel::Common
