/*
 * Computes a SHA-1 digest through OpenSSL and writes it as hexadecimal text; the text overload
 * copies its bytes and calls the byte overload.
 */
#include "client/net/crypto/sha1_hash_utility.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Ludra {

std::string Sha1HashUtility::GetSha1Hash(const std::vector<uint8_t>& bytes) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  // The checks short-circuit in order, so a null context never reaches the library, and n is set
  // before it is used.
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha1(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), digest, &n) != 1)
    throw std::runtime_error("SHA-1 digest failed");
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(n * 2);
  for (unsigned int i = 0; i < n; ++i) {
    // High half first: 0x0a becomes "0a".
    out += kHex[digest[i] >> 4];
    out += kHex[digest[i] & 15];
  }
  return out;
}

std::string Sha1HashUtility::GetSha1Hash(const std::string& text) {
  return GetSha1Hash(std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace Ludra
