#pragma once
// Payload cipher of the server transport: AES-CBC with PKCS#7 padding, the key being the UTF-8
// bytes of a key text used as they are (16, 24 or 32 bytes). Stateless; safe from any thread.
//
// Failures are exceptions the caller sees: CryptoError for a bad key or IV size, a wrong key or
// corrupt padding; FormatError for text that is not Base64; NotSupportedError for a value type
// ConvertByte does not know.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Ludra {

class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class NotSupportedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AesCryptUtility {
 public:
  static constexpr size_t kIvLength = 16;
  static constexpr size_t kBlockLength = 16;

  // Random-IV framing: the output is the 16 IV bytes followed by the ciphertext.
  static std::vector<uint8_t> EncryptAutoIV(const std::vector<uint8_t>& bytes, const std::string& key);
  // Fewer than 17 bytes give an empty result; anything longer reaches the cipher.
  static std::vector<uint8_t> DecryptAutoIV(const std::vector<uint8_t>& bytes, const std::string& key);
  // The same framing as Base64 text; the plain text is UTF-8.
  static std::string EncryptAutoIV(const std::string& text, const std::string& key);
  static std::string DecryptAutoIV(const std::string& text, const std::string& key);
  static std::string EncryptAutoIV(const char* text, const std::string& key) { return EncryptAutoIV(std::string(text), key); }
  static std::string DecryptAutoIV(const char* text, const std::string& key) { return DecryptAutoIV(std::string(text), key); }

  // Derived-IV framing: the IV comes from the key text; the output is Base64 of the ciphertext.
  static std::string EncryptStr(const std::string& text, const std::string& key);
  static std::string DecryptStr(const std::string& text, const std::string& key);

  // Encrypts a value (converted by ConvertByte) with the given key and 16-byte IV.
  template <class T>
  static std::vector<uint8_t> Encrypt(const T& value, const std::string& key, const std::vector<uint8_t>& iv) {
    return EncryptBytes(ConvertByte(value), key, iv);
  }
  static std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& bytes, const std::string& key, const std::vector<uint8_t>& iv);

  // The 16-byte IV derived from a key text.
  static std::vector<uint8_t> CriptStrGenerateIV(const std::string& key);
  // bits / 8 bytes of PBKDF2-HMAC-SHA1 over the text (salt: its first 16 UTF-8 bytes,
  // zero-filled; 11 iterations).
  static std::vector<uint8_t> GenerateByteByStr(const std::string& text, int32_t bits);

  // PBKDF2 with HMAC-SHA1 (RFC 2898), the primitive behind GenerateByteByStr.
  static std::vector<uint8_t> Pbkdf2HmacSha1(const std::string& password, const std::vector<uint8_t>& salt, int32_t iterations,
                                             size_t length);

  // int32 and float: 4 bytes little-endian; text: UTF-8; bytes: unchanged.
  template <class T>
  static std::vector<uint8_t> ConvertByte(const T& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, std::vector<uint8_t>>) {
      return value;
    } else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>) {
      return std::vector<uint8_t>(value.begin(), value.end());
    } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) {
      std::string_view s(value);
      return std::vector<uint8_t>(s.begin(), s.end());
    } else if constexpr (std::is_same_v<V, int32_t>) {
      return LittleEndian(static_cast<uint32_t>(value));
    } else if constexpr (std::is_same_v<V, float>) {
      uint32_t bits;
      std::memcpy(&bits, &value, sizeof bits);
      return LittleEndian(bits);
    } else {
      throw NotSupportedError("ConvertByte: the value type is not supported");
    }
  }

  // Base64 (standard alphabet, padded). Decoding is strict and raises FormatError.
  static std::string ToBase64(const std::vector<uint8_t>& bytes);
  static std::vector<uint8_t> FromBase64(const std::string& text);

 private:
  static std::vector<uint8_t> EncryptBytes(const std::vector<uint8_t>& plain, const std::string& key,
                                           const std::vector<uint8_t>& iv);
  static std::vector<uint8_t> LittleEndian(uint32_t v) {
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 24)};
  }
};

// Deciphers many values under one key: the key schedule is set up once and only the IV changes
// per value (the database reader deciphers every cell of a table). Same cipher and failures as
// AesCryptUtility::Decrypt. Not for use from several threads at once.
class AesCbcDecryptor {
 public:
  explicit AesCbcDecryptor(const std::string& key);
  ~AesCbcDecryptor();
  AesCbcDecryptor(const AesCbcDecryptor&) = delete;
  AesCbcDecryptor& operator=(const AesCbcDecryptor&) = delete;
  // Deciphers `size` bytes (whole blocks) with a 16-byte IV into `out`, which is resized.
  void Decrypt(const uint8_t* data, size_t size, const uint8_t* iv, std::vector<uint8_t>& out) const;

 private:
  struct Ctx;
  Ctx* ctx_;
};

}  // namespace Ludra
