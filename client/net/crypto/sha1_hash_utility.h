#pragma once
// The request signature digest: SHA-1 as 40 lowercase hexadecimal digits. Safe from any thread.
#include <cstdint>
#include <string>
#include <vector>

namespace Ludra {

class Sha1HashUtility {
 public:
  static std::string GetSha1Hash(const std::vector<uint8_t>& bytes);
  static std::string GetSha1Hash(const std::string& text);  // the text's UTF-8 bytes
  static std::string GetSha1Hash(const char* text) { return GetSha1Hash(std::string(text)); }
};

}  // namespace Ludra
