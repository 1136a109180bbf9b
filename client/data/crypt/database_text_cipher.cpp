/*
 * Holds the process-wide cipher settings and turns database text into hexadecimal ciphertext and
 * back. A cipher copies its key when built, so a later change of the setting reaches only ciphers
 * constructed afterwards. Encrypt goes from text through AES to two digits per byte; Decrypt
 * checks and reverses the digits before the kept reader deciphers them.
 */
#include "client/data/crypt/database_text_cipher.h"

#include "client/data/crypt/crypt_database_settings.h"
#include <array>

#include "client/data/crypt/zel_sqlite_database.h"
#include "client/net/crypto/aes_crypt_utility.h"

namespace Ludra {

namespace {

// Built-in defaults of the settings; the builder of master files uses the same values.
const char* const kDefaultCipherKey = "Ld7mQ2xVb9Tr4KwZ";

struct SettingValues {
  std::string cipherKey = kDefaultCipherKey;
  std::string checkColumnKey = Zel_SQLiteDatabaseBase::CREATE_HASH_CHECK_COLUMN_KEY;
};

// Built on the first call, so the defaults are ready whenever a setting is first read. The getters
// return references into this one object, so a later set or reset changes what they refer to.
SettingValues& Values() {
  static SettingValues v;
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

const std::string& CryptDatabaseSettings::CipherKey() { return Values().cipherKey; }
void CryptDatabaseSettings::SetCipherKey(std::string key) { Values().cipherKey = std::move(key); }
const std::string& CryptDatabaseSettings::CheckColumnKey() { return Values().checkColumnKey; }
void CryptDatabaseSettings::SetCheckColumnKey(std::string key) { Values().checkColumnKey = std::move(key); }
void CryptDatabaseSettings::Reset() { Values() = SettingValues{}; }

// The IV and the reader are derived from key_, not from the moved-from parameter; this relies on
// key_ being declared first in the class.
DatabaseTextCipher::DatabaseTextCipher(std::string key)
    : key_(std::move(key)), iv_(AesCryptUtility::CriptStrGenerateIV(key_)), reader_(std::make_unique<AesCbcDecryptor>(key_)) {}

DatabaseTextCipher::~DatabaseTextCipher() = default;

std::string DatabaseTextCipher::Encrypt(std::string_view text) const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::vector<uint8_t> bytes = AesCryptUtility::Encrypt(std::string(text), key_, iv_);
  std::string out;
  out.resize(bytes.size() * 2);
  for (size_t i = 0; i < bytes.size(); ++i) {
    out[2 * i] = kDigits[bytes[i] >> 4];
    out[2 * i + 1] = kDigits[bytes[i] & 0x0f];
  }
  return out;
}

std::string DatabaseTextCipher::Decrypt(std::string_view hex) const {
  constexpr size_t kBlock = AesCryptUtility::kBlockLength;
  // Zero would pass the remainder test, so empty text is refused separately. With 16-byte AES
  // blocks the length must be a multiple of 32 digits.
  if (hex.empty() || hex.size() % (2 * kBlock) != 0) throw CryptoError("enciphered text has a wrong length");
  static const auto kHex = [] {
    std::array<int8_t, 256> t{};
    t.fill(-1);
    for (int c = 0; c < 256; ++c) t[static_cast<size_t>(c)] = static_cast<int8_t>(HexDigit(static_cast<char>(c)));
    return t;
  }();
  const size_t n = hex.size() / 2;
  buffer_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    // The unsigned cast keeps bytes above 127 from becoming negative indexes.
    int hi = kHex[static_cast<unsigned char>(hex[2 * i])];
    int lo = kHex[static_cast<unsigned char>(hex[2 * i + 1])];
    // A bad digit is -1, all bits set, so the OR is negative if either is bad. For "a7", 10 and 7
    // give 167.
    if ((hi | lo) < 0) throw CryptoError("enciphered text is not hexadecimal");
    buffer_[i] = static_cast<uint8_t>(hi << 4 | lo);
  }
  try {
    reader_->Decrypt(buffer_.data(), n, iv_.data(), plain_);
  } catch (const CryptoError&) {
    throw CryptoError("enciphered text does not decipher under this key");
  }
  return std::string(reinterpret_cast<const char*>(plain_.data()), plain_.size());
}

}  // namespace Ludra
