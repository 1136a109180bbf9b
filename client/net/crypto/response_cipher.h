#pragma once
// The framing of server answers: one key-selector byte (0: the fixed client key, anything else:
// the personal key), then the 16-byte IV and the ciphertext.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Ludra {

struct ResponseCipher {
  // Key byte + IV + one cipher block.
  static constexpr size_t kMinimumBody = 33;
  // A body shorter than kMinimumBody gives nothing; cipher errors raise CryptoError.
  static std::vector<uint8_t> DecryptBody(const std::vector<uint8_t>& body, const std::string& fixedKey,
                                          const std::string& personalKey);
};

}  // namespace Ludra
