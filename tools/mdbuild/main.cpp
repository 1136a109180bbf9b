// ludra-mdbuild: writes an enciphered master file from plain tables.
//
//   ludra-mdbuild [--key-file FILE] (--out FILE | --out-dir DIR) TABLE.csv|TABLE.json ...
//
// With --out-dir the file is named by its tag (the SHA-1 of its bytes), the name under which the
// master-data server serves it. The tag is printed on standard output. The cipher key is the
// client's built-in default unless --key-file names a file holding another; it is never printed.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "client/data/crypt/crypt_database_settings.h"
#include "client/data/master/boot/wake_up_process_master_data_check.h"
#include "tools/mdbuild/master_file_builder.h"

namespace fs = std::filesystem;

static const char* kUsage = "usage: ludra-mdbuild [--key-file FILE] (--out FILE | --out-dir DIR) TABLE.csv|TABLE.json ...\n";

// A wrong command line: the usage on standard error, exit 2.
static int Usage() {
  std::cerr << kUsage;
  return 2;
}

int main(int argc, char** argv) {
  std::string out, outDir, keyFile;
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    if (a == "--out") {
      if (!value(out)) return Usage();
    } else if (a == "--out-dir") {
      if (!value(outDir)) return Usage();
    } else if (a == "--key-file") {
      if (!value(keyFile)) return Usage();
    } else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      inputs.push_back(a);
    }
  }
  if (inputs.empty() || out.empty() == outDir.empty()) return Usage();
  try {
    std::string key = Ludra::CryptDatabaseSettings::CipherKey();
    if (!keyFile.empty()) {
      std::ifstream in(keyFile, std::ios::binary);
      if (!in || !std::getline(in, key)) throw std::runtime_error(keyFile + ": the key cannot be read");
      while (!key.empty() && (key.back() == '\r' || key.back() == '\n')) key.pop_back();
    }
    std::vector<Ludra::mdbuild::MasterTable> tables;
    for (const auto& p : inputs) tables.push_back(Ludra::mdbuild::ReadTable(p));
    std::string target = out.empty() ? (fs::path(outDir) / "md.new").string() : out;
    Ludra::mdbuild::WriteMasterFile(tables, target, key);
    std::string tag = Ludra::MasterFileCheck::FileSha1(target);
    if (!outDir.empty()) fs::rename(target, fs::path(outDir) / tag);
    std::cout << tag << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "ludra-mdbuild: " << e.what() << "\n";
    return 1;
  }
}
