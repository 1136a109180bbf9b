#pragma once
// Tools of the build machine: product information stamped into a generated source file and read
// back, the recent commit history for the description, and type look-up by name.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "client/core/app/zel_plain_singleton.h"

namespace Zel::Common {

enum class AssemblyDataItem : int32_t { Title = 0, Description = 1, Company = 2, Product = 3, Copyright = 4, TradeMark = 5 };

class AssemblyDataWriter {
 public:
  static constexpr const char* AssemblyInfoTemplatePath = "./Assets/System/Assembly/AssemblyInfoTemplate.txt";
  static constexpr const char* AssemblyInfoPath = "./Assets/System/Assembly/AssemblyInfo.generated.h";
  // The item's placeholder in the template: "@@" + the item's name in lower case + "@@".
  static std::string Placeholder(AssemblyDataItem item);
  // Makes a text safe inside a C++ string literal of the generated file.
  static const std::vector<std::pair<std::string, std::string>>& EscapeTargetList();
  static std::string EscapeAssemblyFileText(const std::string& text);

  // The product information the program was built with (set by the generated source at start-up,
  // or by a test); an item outside the enumeration gives "". The description's page breaks and
  // line breaks written by the history reader come back as readable text.
  static std::string GetAssemblyData(AssemblyDataItem item);
  static void SetModuleAttribute(AssemblyDataItem item, std::string text);

  // Copies the template into the generated file; false when either cannot be used. The paths
  // default to the ones above (relative to the working folder).
  static bool WriteAssemblyFilesTemplateBase(const std::string& templatePath = AssemblyInfoTemplatePath,
                                             const std::string& targetPath = AssemblyInfoPath);
  // Replaces the item's placeholder in the generated file by the escaped text.
  static bool WriteAssemblyData(AssemblyDataItem item, const std::string& text, const std::string& targetPath = AssemblyInfoPath);
};

class GitHistoryReader {
 public:
  static constexpr const char* GitCommandBase = "log --date=iso --format='{0}' {1}";
  static constexpr const char* GitCommandOrderLimit = "-n {0}";
  static constexpr const char* ComFormatHash = "%h";
  static constexpr const char* ComFormatDate = "%cd";
  static constexpr const char* ComFormatCommitter = "%cn";
  static constexpr const char* ComFormatTitle = "%s";
  static constexpr int32_t CommitHistoryCount = 30;
  static constexpr int32_t CommitHistoryPagerCount = 4;
  static constexpr const char* CommitMergeMessage = "Merge ";
  static constexpr const char* GitBinPath = "/usr/bin/";
  static constexpr const char* NewLine = "<br>";
  static constexpr const char* PagerSplit = "<pager>";
  static constexpr const char* FormatCommitHistoryMessage = "{0} {1} {2}{3}";

  // The command's arguments, split as the tool receives them (no shell is involved).
  static std::vector<std::string> CommandArguments();
  // The last 30 commits without merges, each line followed by NewLine, a PagerSplit after every
  // fifth; "" when the tool cannot run. `workingFolder` empty: the current folder.
  static std::string GetGitCommitHistoryData(const std::string& workingFolder = "");
  // The same shaping over the tool's output (lines separated by line feeds).
  static std::string ShapeHistory(const std::string& output);
};

// Type look-up by name over the types the program registers (C++ keeps no names of its own).
// Types are registered per module: the game's main module and its editor module.
class Zel_AssemblyCacher : public Zel_Singleton<Zel_AssemblyCacher> {
 public:
  enum class Module { Calling = 0, Main = 1, Editor = 2 };
  struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    Module module = Module::Main;
  };

  template <class T>
  static void Register(const std::string& name, Module module = Module::Main) {
    RegisterType(TypeInfo{name, std::type_index(typeid(T)), module});
  }
  static void RegisterType(TypeInfo info);
  // The calling module first, then the main module, then the editor module; null when none has
  // it. A module whose registry cannot be loaded stays empty.
  const TypeInfo* GetType(const std::string& typeName);

 private:
  struct Loaded {
    bool tried = false;
    const std::map<std::string, TypeInfo>* types = nullptr;
  };
  const TypeInfo* Find(Module m, const std::string& name);
  Loaded main_, editor_;
};

}  // namespace Zel::Common
