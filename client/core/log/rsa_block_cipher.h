#pragma once
// RSA in blocks for enciphered log entries: PKCS #1 v1.5, keys in the XML key-value form
// (<RSAKeyValue><Modulus>...</Modulus><Exponent>...</Exponent>, with <P>, <Q>, <DP>, <DQ>,
// <InverseQ> and <D> for a private key; every value Base64, big-endian).
//
// A text is cut into blocks of (key bytes - 11) UTF-8 bytes; each block is enciphered and
// written as ENCRYPT_DATA_SPLITTER followed by its Base64 text. A cipher is used from one
// thread at a time.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Zel::Common {

class RsaKeyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class RsaBlockCipher {
 public:
  static constexpr const char* ENCRYPT_DATA_SPLITTER = "#RSA#";  // never part of Base64 text
  // The pattern Decrypt splits a text by: the splitter itself.
  static constexpr const char* ENCRYPT_DATA_SPLITTER_REGEX = "#RSA#";

  // Raises RsaKeyError for a text that is not an RSA key in the XML form.
  explicit RsaBlockCipher(const std::string& xmlKey);
  ~RsaBlockCipher();
  RsaBlockCipher(const RsaBlockCipher&) = delete;
  RsaBlockCipher& operator=(const RsaBlockCipher&) = delete;

  bool HasPrivateKey() const { return hasPrivate_; }
  size_t KeySizeBytes() const;
  size_t BlockSize() const { return KeySizeBytes() - 11; }

  // Raises std::runtime_error when the cipher fails.
  std::string Encrypt(const std::string& text);
  // Raises std::logic_error without a private key, std::runtime_error for broken Base64 or a
  // block that does not decipher with this key.
  std::string Decrypt(const std::string& text);

  // A new key pair in the XML form: (private key, public key).
  static std::pair<std::string, std::string> GenerateXmlKeyPair(int bits = 2048);
  // The key as PEM (PKCS #8 private key, or SubjectPublicKeyInfo), for other tools.
  std::string ToPem(bool includePrivate) const;
  std::string ToXmlString(bool includePrivate) const;

 private:
  struct Key;
  std::unique_ptr<Key> key_;
  bool hasPrivate_ = false;
};

// Base64 of the standard alphabet with padding; decoding is strict (raises std::runtime_error).
std::string ToBase64(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> FromBase64(const std::string& text);

}  // namespace Zel::Common
