#pragma once
// The platform's protected key store: it enciphers a small value under a key alias and deciphers
// it again. Values are sealed with AES-256-GCM; the sealed text is Base64 of the 12-byte nonce,
// the 16-byte tag and the enciphered bytes, so any change to it is refused on opening.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace sdk::keystore {

// Error codes of the key store (0 is success).
struct KeyStoreError {
  static constexpr int32_t Ok = 0;
  static constexpr int32_t KeyUnavailable = 2001;  // the device key could not be read or made
  static constexpr int32_t BadCipherText = 2002;   // not Base64 of a sealed value, or too short
  static constexpr int32_t Refused = 2003;         // the tag did not match: altered or another key
  static constexpr int32_t CipherFailure = 2004;   // the cipher library failed
};

struct KeyStoreResult {
  int32_t errorCode = KeyStoreError::Ok;
  std::string value;  // the sealed text of Encrypt, the plain text of Decrypt
  bool ok() const { return errorCode == KeyStoreError::Ok; }
};

class IKeyStore {
 public:
  virtual ~IKeyStore() = default;
  virtual KeyStoreResult Encrypt(const std::string& alias, std::string_view plain) = 0;
  virtual KeyStoreResult Decrypt(const std::string& alias, std::string_view sealed) = 0;
};

// Keys made at random in memory, one per alias; they end with the object.
class MemoryKeyStore : public IKeyStore {
 public:
  MemoryKeyStore();
  ~MemoryKeyStore() override;
  KeyStoreResult Encrypt(const std::string& alias, std::string_view plain) override;
  KeyStoreResult Decrypt(const std::string& alias, std::string_view sealed) override;

 private:
  struct Keys;
  std::unique_ptr<Keys> keys_;
};

// One random 32-byte key per alias in `<folder>/keystore/<alias>.key` (folder mode 0700, file
// mode 0600), made on first use. The file is written under a temporary name and linked into
// place, so two makers never leave a torn key and the first one made is the one kept.
class DeviceKeyStore : public IKeyStore {
 public:
  explicit DeviceKeyStore(std::string folder);
  KeyStoreResult Encrypt(const std::string& alias, std::string_view plain) override;
  KeyStoreResult Decrypt(const std::string& alias, std::string_view sealed) override;
  // The key file of an alias (aliases are limited to letters, digits, '-', '_' and '.').
  std::string KeyFilePath(const std::string& alias) const;

 private:
  bool LoadKey(const std::string& alias, std::string& key);
  std::string folder_;
};

// The store the game uses: set by the start-up code or a test; by default a DeviceKeyStore
// under the engine's persistent data folder, made on first use in each engine run.
class KeyStore {
 public:
  static IKeyStore& Current();
  static void Set(std::shared_ptr<IKeyStore> store);
};

// The sealing itself, for the stores above: key must be 32 bytes.
KeyStoreResult Seal(std::string_view key, std::string_view plain);
KeyStoreResult Open(std::string_view key, std::string_view sealed);

}  // namespace sdk::keystore
