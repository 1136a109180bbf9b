// ludra-content: builds the loopback server's document root from a content folder.
//
//   ludra-content build [--now T] <folder> <root>
//
// Master cells "now", "now+N", "now-N" are written as the Unix time T (default: the build time)
// plus or minus N seconds.
//
// Prints the master tag and the resource tag (the SHA-1 digests of the two files the login
// names). The bundle and database keys are the client's settings; neither is ever printed.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

#include "tools/content/content_builder.h"

namespace {
const char* kUsage = "usage: ludra-content build [--now UNIX_SECONDS] <folder> <root>\n";
}

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  std::optional<int64_t> now;
  int first = 2;
  if (argc == 6 && std::string(argv[1]) == "build" && std::string(argv[2]) == "--now") {
    const std::string t = argv[3];
    if (t.empty() || t.size() > 12 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      std::cerr << "ludra-content: --now takes Unix seconds\n" << kUsage;
      return 2;
    }
    now = std::stoll(t);
    first = 4;
  } else if (argc != 4 || std::string(argv[1]) != "build") {
    std::cerr << kUsage;
    return 2;
  }
  try {
    auto built = Ludra::content::BuildContent(argv[first], argv[first + 1], now);
    std::cout << "master " << built.masterTag << "\nresource " << built.resourceTag << "\n"
              << built.resources.size() << " resource files, version " << built.resourceVersion << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "ludra-content: " << e.what() << "\n";
    return 1;
  }
}
