#pragma once
// Zip archives through libzip: extraction into a folder or memory (password-protected entries
// included) and writing archives, optionally password-protected with the traditional PKWARE
// cipher that every common unzip tool reads.
#include <cstdint>
#include <string>
#include <vector>

struct zip_file;

namespace Zel::ResourceControl {

enum class ZipStatus : int32_t {
  Success = 0,
  Error_OpenInputFile = 1,
  Error_OpenOutputFile = 2,
  Error_ReadFile = 3,
  Error_WriteFile = 4,
  Error_Unknown = 100,
};

struct ZipUtility {
  // The largest entry read into memory; an entry declared larger is not read.
  static constexpr uint64_t kMaxEntryBytes = uint64_t{256} << 20;
  // Deflate expands at most about 1032 times (plus a few bytes of framing).
  static constexpr uint64_t kMaxDeflateRatio = 1032, kDeflateSlack = 64;
  // Whether an entry may be read whole: the sizes come from the archive itself, so before
  // anything is allocated the declared `size` must fit the limit and what the entry's `compSize`
  // stored bytes can hold (stored: the same size, or less when enciphered; otherwise at most
  // deflate's ratio), and those bytes must fit in the archive's `archiveBytes`.
  static bool EntrySizeFits(uint64_t size, uint64_t compSize, bool stored, bool encrypted, uint64_t archiveBytes);

  // Reads an opened entry of `size` declared bytes whole into `out` and closes it. The read goes on
  // to the entry's end, where the checksum is compared: an enciphered entry opened with a wrong
  // password passes the cipher's one-byte check one time in 256 and then reads as garbage, which
  // only the checksum tells apart.
  static bool ReadOpenedEntry(zip_file* file, uint64_t size, std::vector<uint8_t>& out);

  static std::string StatusCodeToReasonString(ZipStatus code);
  // The first entry of the archive bytes (refused when its declared size does not fit, see
  // `EntrySizeFits`).
  static ZipStatus UnzipMemoryToMemory(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& result,
                                       const std::string& password);
  static ZipStatus UnzipToMemory(const std::string& path, std::vector<uint8_t>& result, const std::string& password = "");
  // Every entry into `folder`. An archive with an entry that would land outside the folder
  // (absolute, or climbing out with "..") is refused before anything is written.
  static ZipStatus Unzip(const std::string& path, const std::string& folder, const std::string& password = "");
  // Every file at the archive root, by its file name; with a password every entry is protected.
  static ZipStatus Zip(const std::string& zipFile, const std::vector<std::string>& files, const std::string& password = "");
  // The entry names of an archive, in archive order; empty when it cannot be read.
  static std::vector<std::string> ListEntries(const std::string& path);
};

}  // namespace Zel::ResourceControl
