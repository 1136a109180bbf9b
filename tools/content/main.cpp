// ludra-content: builds the loopback server's document root from a content folder.
//
//   ludra-content build <folder> <root>
//
// Prints the master tag and the resource tag (the SHA-1 digests of the two files the login
// names). The bundle and database keys are the client's settings; neither is ever printed.
#include <iostream>
#include <string>

#include "tools/content/content_builder.h"

namespace {
const char* kUsage = "usage: ludra-content build <folder> <root>\n";
}

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 4 || std::string(argv[1]) != "build") {
    std::cerr << kUsage;
    return 2;
  }
  try {
    auto built = Ludra::content::BuildContent(argv[2], argv[3]);
    std::cout << "master " << built.masterTag << "\nresource " << built.resourceTag << "\n"
              << built.resources.size() << " resource files, version " << built.resourceVersion << std::endl;
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "ludra-content: " << e.what() << "\n";
    return 1;
  }
}
