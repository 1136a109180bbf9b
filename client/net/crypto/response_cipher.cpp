/*
 * Picks the key for a server answer from its first byte and hands the remainder to
 * AesCryptUtility.
 */
#include "client/net/crypto/response_cipher.h"

#include "client/net/crypto/aes_crypt_utility.h"

namespace Ludra {

static_assert(ResponseCipher::kMinimumBody == 1 + AesCryptUtility::kIvLength + AesCryptUtility::kBlockLength);

std::vector<uint8_t> ResponseCipher::DecryptBody(const std::vector<uint8_t>& body, const std::string& fixedKey,
                                                 const std::string& personalKey) {
  // Also keeps body[0] and body.begin() + 1 valid for an empty body.
  if (body.size() < kMinimumBody) return {};
  std::vector<uint8_t> rest(body.begin() + 1, body.end());
  return AesCryptUtility::DecryptAutoIV(rest, body[0] == 0 ? fixedKey : personalKey);
}

}  // namespace Ludra
