#pragma once
// The reversible text cipher of the local databases: AES-CBC of the UTF-8 text with the IV
// derived from the key, written as lower-case hexadecimal. Deterministic (equal texts give equal
// results, which lets SQL compare enciphered values) and safe inside any SQL quoting.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ludra {

class AesCbcDecryptor;

// The cipher of a table database: names and values pass through it; null means plain text.
class ICryptLogic {
 public:
  virtual ~ICryptLogic() = default;
  virtual std::string Encrypt(const std::string& text) = 0;
  virtual std::string Decrypt(const std::string& text) = 0;
};

// Not for use from several threads at once (it keeps one cipher context for reading).
class DatabaseTextCipher {
 public:
  // Raises CryptoError when the key is not a valid AES key length.
  explicit DatabaseTextCipher(std::string key);
  ~DatabaseTextCipher();
  DatabaseTextCipher(const DatabaseTextCipher&) = delete;
  DatabaseTextCipher& operator=(const DatabaseTextCipher&) = delete;

  std::string Encrypt(std::string_view text) const;
  // Raises CryptoError for text that is not lower- or upper-case hexadecimal of whole blocks,
  // or that does not decipher under this key.
  std::string Decrypt(std::string_view hex) const;

  const std::string& Key() const { return key_; }

 private:
  std::string key_;
  std::vector<uint8_t> iv_;
  std::unique_ptr<AesCbcDecryptor> reader_;
  mutable std::vector<uint8_t> buffer_, plain_;
};

}  // namespace Ludra
