// ludra-recordgen: turns schema files into C++ record headers.
//
//   ludra-recordgen --root SRC --out-dir DIR [--instantiate MACRO] [--depfile FILE] SCHEMA...
//       writes DIR/<schema>.h for each schema (paths relative to SRC); with --instantiate also
//       DIR/<schema>.cpp, the explicit instantiations of its records' serialisers, which the
//       header declares `extern` where MACRO is defined
//   ludra-recordgen --root SRC --endpoints HEADER [--depfile FILE] SCHEMA...
//       writes the end-point table of the requests of the schemas to HEADER
//
// A file is only rewritten when its text changes, so an unchanged schema rebuilds nothing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/recordgen/recordgen.h"

namespace fs = std::filesystem;

namespace {

void WriteIfChanged(const fs::path& path, const std::string& text) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::stringstream ss;
      ss << in.rdbuf();
      if (ss.str() == text) return;
    }
  }
  fs::create_directories(path.parent_path());
  fs::path tmp = path;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  fs::rename(tmp, path);
}

std::string DepEscape(const std::string& p) {
  std::string out;
  for (char c : p) {
    if (c == ' ' || c == '#' || c == '$') out += '\\';
    out += c;
  }
  return out;
}

int Usage() {
  std::cerr << "usage: ludra-recordgen --root SRC (--out-dir DIR [--instantiate MACRO] | --endpoints HEADER) [--depfile FILE] "
               "SCHEMA...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string root = ".", outDir, endpoints, depfile, instantiate;
  std::vector<std::string> schemas;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    if (a == "--root") {
      if (!value(root)) return Usage();
    } else if (a == "--out-dir") {
      if (!value(outDir)) return Usage();
    } else if (a == "--endpoints") {
      if (!value(endpoints)) return Usage();
    } else if (a == "--instantiate") {
      if (!value(instantiate)) return Usage();
    } else if (a == "--depfile") {
      if (!value(depfile)) return Usage();
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      schemas.push_back(a);
    }
  }
  if (schemas.empty() || outDir.empty() == endpoints.empty() || (!instantiate.empty() && outDir.empty())) return Usage();
  try {
    Ludra::recordgen::SchemaSet set(root);
    std::vector<std::string> outputs, deps;
    for (const auto& s : schemas) {
      set.Load(s);
      for (const auto& d : set.Dependencies(s))
        if (std::find(deps.begin(), deps.end(), d) == deps.end()) deps.push_back(d);
    }
    if (!outDir.empty()) {
      for (const auto& s : schemas) {
        fs::path out = fs::path(outDir) / (s + ".h");
        WriteIfChanged(out, set.Header(s, instantiate));
        outputs.push_back(out.string());
        // (The depfile names the header only: the source is written by the same command.)
        if (!instantiate.empty()) WriteIfChanged(fs::path(outDir) / (s + ".cpp"), set.Instantiations(s));
      }
    } else {
      WriteIfChanged(endpoints, set.EndpointTable(schemas));
      outputs.push_back(endpoints);
    }
    if (!depfile.empty()) {
      std::string text;
      for (const auto& o : outputs) text += (text.empty() ? "" : " ") + DepEscape(o);
      text += ":";
      for (const auto& d : deps) text += " \\\n  " + DepEscape(d);
      text += "\n";
      WriteIfChanged(depfile, text);
    }
  } catch (const std::exception& e) {
    std::cerr << "ludra-recordgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
