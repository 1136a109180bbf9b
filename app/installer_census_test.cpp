// The census of the template names the client's code asks for, read from the sources as they
// stand: every popup's and view's prefab or template path constant, the path a `PrefabPath()`
// returns, and every literal name handed to a create or load call. Once the app's own installers
// have run (the ones `ludra` runs, in its order), each name must be registered, or be an asset
// the downloaded content carries; the census names each one that is neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/hook_census_table.h"
#include "app/testing/app_installers.h"
#include "engine/resources.h"
#include "engine/test_world.h"

namespace {

namespace fs = std::filesystem;

struct CensusEntry {
  std::string name;
  std::string where;       // the first source that names it, "path:line"
  fs::path source;         // that source
  std::string identifier;  // the constant that holds the name; empty for a literal in a call
};

// Test programs, their fixtures and the testing libraries register stand-ins of their own.
bool CensusSkipsSource(const fs::path& relative) {
  static const std::regex testStem(R"((^|_)tests?(_|$))");
  for (const auto& part : relative.parent_path())
    if (part == "testing" || part == "tests") return true;
  return std::regex_search(relative.stem().string(), testStem);
}

std::string CensusReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The ways the code names a template: a path constant of a popup or view type, the path a
// `PrefabPath()` function keeps or returns, and a literal given to a create or load call.
const std::vector<std::regex>& CensusPatterns() {
  static const std::vector<std::regex> patterns = {
      std::regex(R"re(\b(\w*(?:PrefabPath|PREFAB_PATH\w*|TemplatePath|kPrefab\w*|kTemplate\w*))\s*=\s*"([^"]+)")re"),
      std::regex(
          R"re(PrefabPath\(\)\s*(?:const\s*)?(?:override\s*)?\{\s*static\s+(?:const\s+)?std::string\s+\w+\s*=\s*"([^"]+)")re"),
      std::regex(R"re(PrefabPath\(\)\s*(?:const\s*)?(?:override\s*)?\{\s*return\s+"([^"]+)")re"),
      std::regex(
          R"re(\b(?:InstantiateTemplate|LoadTemplate|CreateOncePopup|CreatePopup|Templates::Has)\s*(?:<[^<>()]*>)?\s*\(\s*"([^"]+)")re"),
  };
  return patterns;
}

std::vector<CensusEntry> CensusReadNames(const fs::path& sourceRoot) {
  static const std::regex fileName(R"re(\.[A-Za-z]+$)re");
  std::map<std::string, CensusEntry> found;
  for (const char* area : {"client", "app"}) {
    const fs::path root = sourceRoot / area;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      const fs::path& path = entry.path();
      if (path.extension() != ".h" && path.extension() != ".cpp") continue;
      const fs::path relative = fs::relative(path, sourceRoot);
      if (CensusSkipsSource(relative)) continue;
      const std::string text = CensusReadFile(path);
      // Every pattern holds one of these words; most sources hold none.
      if (text.find("Prefab") == std::string::npos && text.find("PREFAB") == std::string::npos &&
          text.find("Template") == std::string::npos && text.find("Popup") == std::string::npos)
        continue;
      for (const std::regex& pattern : CensusPatterns()) {
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it) {
          // The constants' pattern captures the constant and its value, the others the value.
          const bool constant = it->size() > 2;
          const std::string name = (*it)[constant ? 2 : 1].str();
          // A name with a file's extension names a file of the resources folder, not a template.
          if (found.count(name) || std::regex_search(name, fileName)) continue;
          const auto line = 1 + std::count(text.begin(), text.begin() + it->position(0), '\n');
          found[name] = {name, relative.generic_string() + ":" + std::to_string(line), path,
                         constant ? (*it)[1].str() : std::string()};
        }
      }
    }
  }
  std::vector<CensusEntry> names;
  for (auto& [name, entry] : found) names.push_back(std::move(entry));
  return names;
}

// Whether the type that holds the name's constant registers its template where it is first used,
// or checks for it and goes on without one: its own header or source passes the constant to
// `Templates::Register` or `Templates::Has`.
bool CensusOwnSourceHandles(const CensusEntry& entry) {
  if (entry.identifier.empty()) return false;
  const std::regex handled("Templates::(?:Register|Has)\\(\\s*(?:\\w+::)*" + entry.identifier + "\\b");
  for (const char* extension : {".h", ".cpp"}) {
    fs::path sibling = entry.source;
    sibling.replace_extension(extension);
    if (fs::exists(sibling) && std::regex_search(CensusReadFile(sibling), handled)) return true;
  }
  return false;
}

// What the demo content carries: the asset keys its content files list, and each bundled
// template's file name and root object's name.
std::set<std::string> CensusContentNames(const fs::path& contentRoot) {
  static const std::regex rootName(R"re("root"\s*:\s*\{\s*"name"\s*:\s*"([^"]+)")re");
  static const std::regex assetKey(R"re("key"\s*:\s*"([^"]+)")re");
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(contentRoot)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& path = entry.path();
    if (path.extension() == ".json") {
      const std::string text = CensusReadFile(path);
      for (auto it = std::sregex_iterator(text.begin(), text.end(), assetKey); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1].str());
    } else if (path.extension() == ".template") {
      names.insert(path.stem().string());
      const std::string text = CensusReadFile(path);
      std::smatch m;
      if (std::regex_search(text, m, rootName)) names.insert(m[1].str());
    }
  }
  return names;
}

TEST(InstallerCensus, EveryTemplateTheCodeNamesIsRegisteredByTheAppsInstallersOrCarriedByTheContent) {
  const std::vector<CensusEntry> names = CensusReadNames(LUDRA_SOURCE_DIR);
  const std::set<std::string> content = CensusContentNames(LUDRA_DEMO_CONTENT);
  ASSERT_FALSE(names.empty()) << "no template names read below " << LUDRA_SOURCE_DIR;

  engine::TestWorld world;
  ASSERT_NO_FATAL_FAILURE(ludra_app::testing::RunTheAppsInstallers(world));

  std::vector<const CensusEntry*> fromContent, whereUsed, missing;
  for (const CensusEntry& entry : names) {
    if (engine::Templates::Has(entry.name)) continue;
    if (content.count(entry.name))
      fromContent.push_back(&entry);
    else if (CensusOwnSourceHandles(entry))
      whereUsed.push_back(&entry);
    else
      missing.push_back(&entry);
  }
  std::cout << "census: " << names.size() << " template names in the code, "
            << names.size() - fromContent.size() - whereUsed.size() - missing.size() << " registered by the installers, "
            << fromContent.size() << " carried by the downloaded content, " << whereUsed.size()
            << " registered or checked for where they are used, " << missing.size() << " unresolved" << std::endl;
  for (const CensusEntry* entry : fromContent)
    std::cout << "census: content-resolved " << entry->name << " (" << entry->where << ")" << std::endl;
  for (const CensusEntry* entry : whereUsed)
    std::cout << "census: registered or checked where used " << entry->name << " (" << entry->where << ")" << std::endl;
  for (const CensusEntry* entry : missing)
    ADD_FAILURE() << "\"" << entry->name << "\" (" << entry->where << ") is registered by none of the app's installers";
}

// The hooks: every `engine::Hook` a non-test header of client/, app/, engine/ or sdk/ declares
// (handed out by a static accessor, on its own or as a field of a struct of hooks), read from the
// sources by app/hook_census_gen.py when the test is built. Once the app's installers have run,
// each must be filled, unless its declaration's comment names what the program does while it is
// unset (a built-in default that tests replace on purpose).
TEST(InstallerCensus, EveryHookTheCodeCallsIsFilledByTheAppsInstallers) {
  const std::vector<ludra_app::HookCensusEntry>& hooks = ludra_app::HookCensusTable();
  ASSERT_FALSE(hooks.empty()) << "no hooks read below " << LUDRA_SOURCE_DIR;

  engine::TestWorld world;
  ASSERT_NO_FATAL_FAILURE(ludra_app::testing::RunTheAppsInstallers(world));

  std::vector<const ludra_app::HookCensusEntry*> defaulted, missing;
  for (const auto& hook : hooks)
    if (!hook.filled()) (hook.defaulted ? defaulted : missing).push_back(&hook);
  std::cout << "census: " << hooks.size() << " hooks, " << hooks.size() - defaulted.size() - missing.size()
            << " filled by the installers, " << defaulted.size() << " left to the built-in default their declaration names, "
            << missing.size() << " unresolved" << std::endl;
  for (const auto* hook : defaulted)
    std::cout << "census: built-in default " << hook->name << " (" << hook->where << ")" << std::endl;
  for (const auto* hook : missing)
    ADD_FAILURE() << hook->name << " (" << hook->where << ") is filled by none of the app's installers";
}

// A function slot kept in static storage in any other shape (a static `std::function`, an
// accessor of one, a function field of a struct an accessor hands out, a setter that keeps the
// function it is handed) would be out of the census's sight: each one fails, named.
TEST(InstallerCensus, EveryFunctionSlotInStaticStorageIsAHook) {
  for (const auto& stray : ludra_app::HookCensusStrays())
    ADD_FAILURE() << stray.name << " (" << stray.where << ") is " << stray.shape << ", not an engine::Hook";
}

}  // namespace
