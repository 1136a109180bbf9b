// Response decoding and envelope parsing with arbitrary bytes. Two modes:
// - framed (ludra_fuzz_response): the input is a response body (key byte, IV, ciphertext), and
//   also, as it stands, the decrypted text of an envelope;
// - deciphered (ludra_fuzz_envelope, LUDRA_FUZZ_DECIPHERED): the input is the envelope's JSON
//   text, read as the answer of several end points, so that the parsers of the envelope and of
//   the response records are reached without passing the cipher's padding check first (seed it
//   with the loopback server's answers, ludra-fuzz-seeds).
// Anything may be rejected; nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "client/net/api/api_config.h"
#include "client/net/crypto/response_cipher.h"
#include "client/net/crypto/aes_crypt_utility.h"
#include "client/net/messages/account_messages.h"

namespace {
const std::string kFixed = Ludra::ApiConfig::kDefaultSecureKeyDefault;
const std::string kPersonal = "PersonalKey-0001";

template <class T>
void ParseEnvelope(const std::string& text) {
  try {
    auto main = Ludra::ParseResponseMain<T>(text);
    if (main.Info) (void)main.Info->IsAssigned();
    if (main.SetInfo) (void)main.SetInfo->IsAssigned();
  } catch (const std::exception&) {}
}
}  // namespace

#if LUDRA_FUZZ_DECIPHERED
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  ParseEnvelope<Ludra::ResponseManageLogin>(text);
  ParseEnvelope<Ludra::ResponseManageCheck>(text);
  ParseEnvelope<Ludra::ResponseHomeAgreeterms>(text);
  return 0;
}
#else
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> body(data, data + size);
  try {
    auto plain = Ludra::ResponseCipher::DecryptBody(body, kFixed, kPersonal);
    ParseEnvelope<Ludra::ResponseManageLogin>(std::string(plain.begin(), plain.end()));
  } catch (const std::exception&) {}
  std::string text(reinterpret_cast<const char*>(data), size);
  ParseEnvelope<Ludra::ResponseManageLogin>(text);
  ParseEnvelope<Ludra::ResponseManageCheck>(text);
  // The same text as it would arrive: encrypted under the fixed key, then decoded.
  if (size < 4096) {
    auto enc = Ludra::AesCryptUtility::EncryptAutoIV(body, kFixed);
    enc.insert(enc.begin(), 0);
    auto plain = Ludra::ResponseCipher::DecryptBody(enc, kFixed, kPersonal);
    if (plain != body) __builtin_trap();
  }
  return 0;
}
#endif
