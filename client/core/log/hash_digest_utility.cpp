/*
 * Computes MD5 and SHA-1 digests through OpenSSL's EVP interface and returns them as hexadecimal
 * text. The calls that take an algorithm create a hasher for that one digest and pass it to the
 * matching Calc function, which callers can also use with a hasher of their own. A hasher is reset
 * after each finished digest, and after a failed file read, so it can be used again.
 */
#include "client/core/log/hash_digest_utility.h"

#include <openssl/evp.h>

#include "client/core/native/string_utility.h"

#include <fstream>
#include <stdexcept>

namespace Zel::Common {
namespace {

// Owns the OpenSSL context for its whole life; the algorithm description belongs to OpenSSL and is
// not freed here.
class EvpHash : public HashAlgorithm {
 public:
  explicit EvpHash(const EVP_MD* md) : md_(md), ctx_(EVP_MD_CTX_new()) {
    if (!ctx_) throw std::runtime_error("digest context could not be created");
    Clear();
  }
  ~EvpHash() override { EVP_MD_CTX_free(ctx_); }
  // Empty input is skipped, so a null pointer with size 0 never reaches OpenSSL.
  void Update(const void* data, size_t size) override {
    if (size && EVP_DigestUpdate(ctx_, data, size) != 1) throw std::runtime_error("digest update failed");
  }
  // The buffer starts at the largest size EVP can produce and is cut to the real length, 16 bytes
  // for MD5 or 20 for SHA-1. OpenSSL needs a new init after finalising, hence the Clear.
  std::vector<uint8_t> Final() override {
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(ctx_, out.data(), &n) != 1) throw std::runtime_error("digest final failed");
    out.resize(n);
    Clear();
    return out;
  }
  void Clear() override {
    if (EVP_DigestInit_ex(ctx_, md_, nullptr) != 1) throw std::runtime_error("digest init failed");
  }

 private:
  const EVP_MD* md_;
  EVP_MD_CTX* ctx_;
};

HashAlgorithm* Require(HashAlgorithm* h) {
  if (!h) throw std::invalid_argument("HashDigestUtility: no hasher for this algorithm");
  return h;
}

}  // namespace

std::unique_ptr<HashAlgorithm> HashDigestUtility::GetAlgorism(Algorism type) {
  switch (type) {
    case Algorism::Md5: return std::make_unique<EvpHash>(EVP_md5());
    case Algorism::SHA1: return std::make_unique<EvpHash>(EVP_sha1());
  }
  // Reached by a number cast to the enum that names neither algorithm, such as 2.
  return nullptr;
}

std::string HashDigestUtility::FileHash(Algorism type, const std::string& filePath) {
  auto h = GetAlgorism(type);
  return CalcFileHash(Require(h.get()), filePath);
}

std::string HashDigestUtility::CalcFileHash(HashAlgorithm* hasher, const std::string& filePath) {
  // Stands outside the try block so that a null hasher raises an exception instead of yielding the
  // empty text.
  Require(hasher);
  std::ifstream in(filePath, std::ios::binary);
  if (!in) return "";
  try {
    std::vector<char> buf(1 << 16);
    while (in) {
      in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
      // The last, short read sets the stream's fail state but still delivers bytes, so gcount
      // decides and not the stream's state.
      if (in.gcount() > 0) hasher->Update(buf.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) {
      hasher->Clear();
      return "";
    }
    return ToText(hasher->Final());
  } catch (const std::exception&) {
    // Drops the part already hashed, which would otherwise be mixed into the hasher's next digest.
    hasher->Clear();
    return "";
  }
}

std::string HashDigestUtility::StrHash(Algorism type, std::string_view text) {
  auto h = GetAlgorism(type);
  return CalcStrHash(Require(h.get()), text);
}

std::string HashDigestUtility::CalcStrHash(HashAlgorithm* hasher, std::string_view text) {
  Require(hasher)->Update(text.data(), text.size());
  return ToText(hasher->Final());
}

std::string HashDigestUtility::ToText(const std::vector<uint8_t>& digest) { return HexStringUtility::ConvertHexToString(digest); }

}  // namespace Zel::Common
