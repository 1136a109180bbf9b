/*
 * Seals small values with AES-256-GCM and supplies two stores that differ mainly in where the key
 * lives: a map in memory or one file per alias. Encrypt and Decrypt of either store find the key
 * and then hand over to Seal or Open, which hold all the cipher work. Those two share one byte
 * layout, so they must change together. The store in use is created on first request unless one
 * was set before.
 */
#include "sdk/keystore/keystore.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace sdk::keystore {
namespace {

constexpr size_t kKeySize = 32, kNonceSize = 12, kTagSize = 16;

// Frees the context on each return path. The allocation can fail, so users test p before the first
// cipher call.
struct CipherCtx {
  EVP_CIPHER_CTX* p = EVP_CIPHER_CTX_new();
  ~CipherCtx() { EVP_CIPHER_CTX_free(p); }
};

std::string Base64(const std::vector<unsigned char>& bytes) {
  // Four characters for each started group of three bytes: 28 bytes give 4 * 10 = 40.
  // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

bool FromBase64(std::string_view text, std::vector<unsigned char>& out) {
  if (text.empty() || text.size() % 4 != 0) return false;
  out.assign(3 * text.size() / 4, 0);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return false;
  // EVP_DecodeBlock counts padding as decoded zero bytes, so one byte is dropped for each trailing
  // '='. "QUI=" decodes to 3 bytes, of which 2 are kept.
  size_t pad = (text.back() == '=') + (text.size() > 1 && text[text.size() - 2] == '=');
  out.resize(static_cast<size_t>(n) - pad);
  return true;
}

// The alias becomes part of a file name, so a path separator must not get through.
bool ValidAlias(const std::string& alias) {
  if (alias.empty() || alias == "." || alias == "..") return false;
  for (char c : alias)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
  return true;
}

// Returns a reference to the slot itself, so Current can fill an empty one in place and Set can
// replace it.
std::shared_ptr<IKeyStore>& Installed() {
  static engine::RunResetValue<std::shared_ptr<IKeyStore>> store;
  return *store;
}

}  // namespace

KeyStoreResult Seal(std::string_view key, std::string_view plain) {
  if (key.size() != kKeySize) return {KeyStoreError::KeyUnavailable, {}};
  // GCM adds no padding, so the enciphered part is as long as the plain text: 3 plain bytes need
  // 12 + 16 + 3 = 31.
  std::vector<unsigned char> out(kNonceSize + kTagSize + plain.size());
  // Every call draws a new nonce, because using one twice under the same key breaks GCM's
  // protection.
  if (RAND_bytes(out.data(), kNonceSize) != 1) return {KeyStoreError::CipherFailure, {}};
  CipherCtx ctx;
  int len = 0;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  // The cipher is chosen first without key or nonce, so that the nonce length is set before the
  // nonce is given. The tag exists only after the final step, so it is fetched last and written
  // into the gap left before the enciphered bytes.
  if (!ctx.p || EVP_EncryptInit_ex(ctx.p, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.p, nullptr, nullptr, k, out.data()) != 1 ||
      EVP_EncryptUpdate(ctx.p, out.data() + kNonceSize + kTagSize, &len, reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.p, out.data() + kNonceSize + kTagSize + len, &len) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_GET_TAG, kTagSize, out.data() + kNonceSize) != 1)
    return {KeyStoreError::CipherFailure, {}};
  return {KeyStoreError::Ok, Base64(out)};
}

KeyStoreResult Open(std::string_view key, std::string_view sealed) {
  if (key.size() != kKeySize) return {KeyStoreError::KeyUnavailable, {}};
  std::vector<unsigned char> in;
  // Fewer than 28 decoded bytes cannot hold nonce and tag, and would make the subtraction below
  // wrap. Exactly 28 is a sealed empty value.
  if (!FromBase64(sealed, in) || in.size() < kNonceSize + kTagSize) return {KeyStoreError::BadCipherText, {}};
  std::string plain(in.size() - kNonceSize - kTagSize, '\0');
  CipherCtx ctx;
  int len = 0;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  auto* p = reinterpret_cast<unsigned char*>(plain.data());
  if (!ctx.p || EVP_DecryptInit_ex(ctx.p, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.p, nullptr, nullptr, k, in.data()) != 1 ||
      EVP_DecryptUpdate(ctx.p, p, &len, in.data() + kNonceSize + kTagSize, static_cast<int>(plain.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.p, EVP_CTRL_GCM_SET_TAG, kTagSize, in.data() + kNonceSize) != 1)
    return {KeyStoreError::CipherFailure, {}};
  // The final step compares the tag. Until it succeeds the bytes in plain are unproven, so a
  // failure returns none of them.
  if (EVP_DecryptFinal_ex(ctx.p, p + len, &len) != 1) return {KeyStoreError::Refused, {}};
  return {KeyStoreError::Ok, std::move(plain)};
}

// ---- in memory ----

struct MemoryKeyStore::Keys {
  // Between calls a key here is a full 32 bytes or absent: Encrypt takes its new entry out again
  // when no random bytes come.
  std::map<std::string, std::string> byAlias;
};

MemoryKeyStore::MemoryKeyStore() : keys_(std::make_unique<Keys>()) {}
MemoryKeyStore::~MemoryKeyStore() = default;

KeyStoreResult MemoryKeyStore::Encrypt(const std::string& alias, std::string_view plain) {
  auto& key = keys_->byAlias[alias];
  if (key.empty()) {
    key.resize(kKeySize);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), kKeySize) != 1) {
      keys_->byAlias.erase(alias);
      return {KeyStoreError::KeyUnavailable, {}};
    }
  }
  return Seal(key, plain);
}

KeyStoreResult MemoryKeyStore::Decrypt(const std::string& alias, std::string_view sealed) {
  auto it = keys_->byAlias.find(alias);
  // Decrypt makes no key. An unknown alias is answered like a wrong key.
  if (it == keys_->byAlias.end()) return {KeyStoreError::Refused, {}};
  return Open(it->second, sealed);
}

// ---- on the device ----

DeviceKeyStore::DeviceKeyStore(std::string folder) : folder_(std::move(folder)) {}

std::string DeviceKeyStore::KeyFilePath(const std::string& alias) const {
  return (std::filesystem::path(folder_) / "keystore" / (alias + ".key")).string();
}

// Fills key with the alias's 32 bytes, making folder and file when needed. Decrypt comes through
// here too, so deciphering under a new alias creates a key, and a well-formed sealed text is then
// Refused.
bool DeviceKeyStore::LoadKey(const std::string& alias, std::string& key) {
  if (!ValidAlias(alias)) return false;
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path dir = fs::path(folder_) / "keystore";
  fs::create_directories(dir, ec);
  ::chmod(dir.c_str(), 0700);
  std::string path = KeyFilePath(alias);
  // The inode of a key file found cut short (emptied, half written by a disk fault), if any.
  std::optional<std::pair<dev_t, ino_t>> shortFile;
  auto readKey = [&]() -> bool {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    key.assign(kKeySize, '\0');
    ssize_t n = ::read(fd, key.data(), kKeySize);
    struct stat st {};
    if (n >= 0 && n < static_cast<ssize_t>(kKeySize) && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
      shortFile = std::make_pair(st.st_dev, st.st_ino);
    ::close(fd);
    return n == static_cast<ssize_t>(kKeySize);
  };
  if (readKey()) return true;
  // A short key file can never open anything again: it is kept aside and a new key is made as
  // for a missing one. Only the file that was read is moved, so a key another maker has linked
  // into place since is never taken away.
  struct stat now {};
  if (shortFile && ::lstat(path.c_str(), &now) == 0 && std::make_pair(now.st_dev, now.st_ino) == *shortFile)
    ::rename(path.c_str(), (path + ".broken").c_str());
  // Make it: a full temporary file linked into place; link fails when another maker was first.
  std::string fresh(kKeySize, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(fresh.data()), kKeySize) != 1) return false;
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  // Flushed before the link, so the final name is not given to bytes still waiting to be written.
  bool written = ::write(fd, fresh.data(), kKeySize) == static_cast<ssize_t>(kKeySize) && ::fsync(fd) == 0;
  ::close(fd);
  // EEXIST counts as success: another maker's key is in place, and fresh is dropped.
  if (written && ::link(tmp.c_str(), path.c_str()) != 0 && errno != EEXIST) written = false;
  ::unlink(tmp.c_str());
  // Reads the file back instead of returning fresh, so rival makers all end up with the key that
  // was linked first.
  return written && readKey();
}

KeyStoreResult DeviceKeyStore::Encrypt(const std::string& alias, std::string_view plain) {
  std::string key;
  if (!LoadKey(alias, key)) return {KeyStoreError::KeyUnavailable, {}};
  return Seal(key, plain);
}

KeyStoreResult DeviceKeyStore::Decrypt(const std::string& alias, std::string_view sealed) {
  std::string key;
  if (!LoadKey(alias, key)) return {KeyStoreError::KeyUnavailable, {}};
  return Open(key, sealed);
}

IKeyStore& KeyStore::Current() {
  auto& s = Installed();
  if (!s) s = std::make_shared<DeviceKeyStore>(engine::Application::persistentDataPath());
  return *s;
}

// Setting null makes the next Current build the device store.
void KeyStore::Set(std::shared_ptr<IKeyStore> store) { Installed() = std::move(store); }

}  // namespace sdk::keystore
