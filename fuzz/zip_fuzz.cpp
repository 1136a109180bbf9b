// Bytes as a zipped byte asset: its first entry read into memory under the archive password, as
// the resource layer reads downloaded byte assets. Seeds: ludra-fuzz-seeds' zip/.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/resources/files/ludra_resource_settings.h"
#include "client/resources/files/zip_utility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Zel::ResourceControl;
  std::vector<uint8_t> out;
  std::vector<uint8_t> bytes(data, data + size);
  ZipUtility::UnzipMemoryToMemory(bytes, out, Ludra::LudraResourceSettings::ArchivePassword());
  ZipUtility::UnzipMemoryToMemory(bytes, out, "");
  return 0;
}
