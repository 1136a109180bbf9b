#pragma once
// MD5 and SHA-1 digests of files and texts as lower-case hexadecimal text (the form the
// server's file lists carry). Safe from any thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zel::Common {

enum class Algorism : int32_t { Md5 = 0, SHA1 = 1 };

// An incremental digest; `Clear` makes it ready for a new input.
class HashAlgorithm {
 public:
  virtual ~HashAlgorithm() = default;
  virtual void Update(const void* data, size_t size) = 0;
  virtual std::vector<uint8_t> Final() = 0;
  virtual void Clear() = 0;
};

class HashDigestUtility {
 public:
  // A new hasher, or null for a value that names no algorithm.
  static std::unique_ptr<HashAlgorithm> GetAlgorism(Algorism type);
  // The empty text when the file is missing or unreadable. An unknown type raises
  // std::invalid_argument.
  static std::string FileHash(Algorism type, const std::string& filePath);
  static std::string CalcFileHash(HashAlgorithm* hasher, const std::string& filePath);
  static std::string StrHash(Algorism type, std::string_view text);
  static std::string CalcStrHash(HashAlgorithm* hasher, std::string_view text);

 private:
  static std::string ToText(const std::vector<uint8_t>& digest);
};

}  // namespace Zel::Common
