// ludra-bundle: packs a folder into an asset bundle file.
//
//   ludra-bundle <folder> <output> [--key-file FILE] [--list]
//
// Every file below the folder becomes one asset named after its file (without extension), of
// a type chosen by its extension (a `.template` file is a template record whose entry is its
// document); an optional "bundle.json" in the folder adds or overrides records (sprites,
// templates of code factories, dependencies). The bundle is enciphered with the bundle key of
// the settings, or with the key read from --key-file. --list prints the manifest instead.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "client/core/util/input_file.h"
#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/manager/asset_bundle.h"

namespace {
const char* kUsage = "usage: ludra-bundle <folder> <output> [--key-file FILE] [--list]\n";

// A wrong command line: the usage on standard error, exit 2.
int Usage() {
  std::cerr << kUsage;
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  using Zel::ResourceControl::BundleBuilder;
  std::string folder, output, keyFile;
  bool list = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (a == "--key-file" && i + 1 < argc) {
      keyFile = argv[++i];
    } else if (a == "--list") {
      list = true;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else if (folder.empty()) {
      folder = a;
    } else if (output.empty()) {
      output = a;
    } else {
      return Usage();
    }
  }
  if (folder.empty() || (output.empty() && !list)) return Usage();
  try {
    std::string key = Ludra::LudraResourceSettings::BundleKey();
    if (!keyFile.empty()) {
      std::string why;
      auto read = Zel::Common::ReadInputFile(keyFile, &why);
      if (!read) {
        std::cerr << "ludra-bundle: --key-file " << keyFile << ": " << why << "\n";
        return 1;
      }
      key = std::move(*read);
      while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    }
    BundleBuilder b = BundleBuilder::FromFolder(folder);
    if (list) {
      std::cout << b.manifest.ToJson() << "\n";
      if (output.empty()) return 0;
    }
    b.WriteFile(output, key);
    std::cout << "ludra-bundle: " << b.manifest.assets.size() << " assets -> " << output << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "ludra-bundle: " << e.what() << "\n";
    return 1;
  }
}
