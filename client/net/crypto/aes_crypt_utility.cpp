/*
 * Encrypts and decrypts buffers with AES-CBC through OpenSSL, derives IVs with PBKDF2 and converts
 * to and from Base64. The AesCryptUtility ciphers differ in where the IV comes from (the caller, a
 * random prefix or the key text) and whether they carry Base64, but they all end in Transform,
 * which checks sizes and runs the cipher. AesCbcDecryptor takes a separate path: it keeps one
 * keyed context and undoes chaining and padding by hand, so a change to the padding or error rules
 * has to be made in both.
 */
#include "client/net/crypto/aes_crypt_utility.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace Ludra {
namespace {

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// The cipher starts at a 128-bit key; the key then sets its own size.
const EVP_CIPHER* CipherForKey(size_t key_length) {
  // The length counts bytes, and a key is neither stretched nor cut: 15 or 64 bytes throw here,
  // before a context exists.
  switch (key_length) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw CryptoError("Specified key is not a valid size for this algorithm");
  }
}

// OpenSSL receives the key and IV as bare pointers without lengths, so both sizes must be checked
// before the init call or a short buffer would be read past its end.
std::vector<uint8_t> Transform(bool encrypt, const uint8_t* data, size_t size, const std::string& key, const uint8_t* iv,
                               size_t iv_size) {
  const EVP_CIPHER* cipher = CipherForKey(key.size());
  if (iv_size != AesCryptUtility::kIvLength)
    throw CryptoError("Specified initialization vector (IV) does not match the block size");
  // Encryption takes any length because padding completes the last block. Empty ciphertext passes
  // this test (0 % 16 is 0) and is refused later by EVP_CipherFinal_ex.
  if (!encrypt && size % AesCryptUtility::kBlockLength != 0) throw CryptoError("The input data is not a complete block");
  // The library counts in int; leaving one block spare keeps the padded length within that range
  // too.
  if (size > static_cast<size_t>(INT32_MAX) - AesCryptUtility::kBlockLength) throw CryptoError("The input data is too large");
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) throw CryptoError("Cipher instance could not be created");
  auto key_bytes = reinterpret_cast<const unsigned char*>(key.data());
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key_bytes, iv, encrypt ? 1 : 0) != 1)
    throw CryptoError("Cipher could not be initialised");
  // Padding adds 1 to 16 bytes, so one extra block is always enough: 5 bytes become 16, and 64
  // become 80.
  std::vector<uint8_t> out(size + AesCryptUtility::kBlockLength);
  int n1 = 0, n2 = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &n1, data, static_cast<int>(size)) != 1)
    throw CryptoError("Cipher transform failed");
  // When decrypting, the library holds back the last block until this call so that it can check
  // and strip the padding; the output therefore continues at n1.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + n1, &n2) != 1)
    throw CryptoError(encrypt ? "Cipher transform failed" : "Padding is invalid and cannot be removed");
  out.resize(static_cast<size_t>(n1) + static_cast<size_t>(n2));
  return out;
}

std::vector<uint8_t> RandomIv() {
  std::vector<uint8_t> iv(AesCryptUtility::kIvLength);
  // The vector starts zero-filled, so a failed generator must throw rather than let those zeros
  // serve as the IV.
  if (RAND_bytes(iv.data(), static_cast<int>(iv.size())) != 1) throw CryptoError("Random IV could not be generated");
  return iv;
}

// Indexed by 6-bit value; the lambda in FromBase64 is its inverse, and the two must change
// together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::vector<uint8_t> AesCryptUtility::EncryptBytes(const std::vector<uint8_t>& plain, const std::string& key,
                                                   const std::vector<uint8_t>& iv) {
  return Transform(true, plain.data(), plain.size(), key, iv.data(), iv.size());
}

std::vector<uint8_t> AesCryptUtility::Decrypt(const std::vector<uint8_t>& bytes, const std::string& key,
                                              const std::vector<uint8_t>& iv) {
  return Transform(false, bytes.data(), bytes.size(), key, iv.data(), iv.size());
}

// The IV goes first because DecryptAutoIV reads it from the front. Five plain bytes give 16 + 16 =
// 32 bytes.
std::vector<uint8_t> AesCryptUtility::EncryptAutoIV(const std::vector<uint8_t>& bytes, const std::string& key) {
  std::vector<uint8_t> iv = RandomIv();
  std::vector<uint8_t> cipher = EncryptBytes(bytes, key, iv);
  std::vector<uint8_t> out(iv.size() + cipher.size());
  std::memcpy(out.data(), iv.data(), iv.size());
  std::memcpy(out.data() + iv.size(), cipher.data(), cipher.size());
  return out;
}

std::vector<uint8_t> AesCryptUtility::DecryptAutoIV(const std::vector<uint8_t>& bytes, const std::string& key) {
  // This length test runs before any key check, so short input gives an empty result even with an
  // unusable key. It also keeps the subtraction below from wrapping.
  if (bytes.size() < kIvLength + 1) return {};
  return Transform(false, bytes.data() + kIvLength, bytes.size() - kIvLength, key, bytes.data(), kIvLength);
}

std::string AesCryptUtility::EncryptAutoIV(const std::string& text, const std::string& key) {
  return ToBase64(EncryptAutoIV(ConvertByte(text), key));
}

std::string AesCryptUtility::DecryptAutoIV(const std::string& text, const std::string& key) {
  std::vector<uint8_t> plain = DecryptAutoIV(FromBase64(text), key);
  return std::string(plain.begin(), plain.end());
}

// The IV is not part of the output: DecryptStr derives it again from the same key, so changing the
// derivation makes stored texts unreadable.
std::string AesCryptUtility::EncryptStr(const std::string& text, const std::string& key) {
  return ToBase64(EncryptBytes(ConvertByte(text), key, CriptStrGenerateIV(key)));
}

std::string AesCryptUtility::DecryptStr(const std::string& text, const std::string& key) {
  std::vector<uint8_t> plain = Decrypt(FromBase64(text), key, CriptStrGenerateIV(key));
  return std::string(plain.begin(), plain.end());
}

std::vector<uint8_t> AesCryptUtility::CriptStrGenerateIV(const std::string& key) { return GenerateByteByStr(key, 128); }

std::vector<uint8_t> AesCryptUtility::GenerateByteByStr(const std::string& text, int32_t bits) {
  // Must precede the cast to size_t, which would turn a negative count into a huge length.
  if (bits < 0) throw std::invalid_argument("GenerateByteByStr: negative size");
  std::vector<uint8_t> salt(16, 0);
  std::memcpy(salt.data(), text.data(), std::min<size_t>(text.size(), salt.size()));
  // The division drops leftover bits: 128 gives 16 bytes, 12 gives 1.
  return Pbkdf2HmacSha1(text, salt, 11, static_cast<size_t>(bits / 8));
}

std::vector<uint8_t> AesCryptUtility::Pbkdf2HmacSha1(const std::string& password, const std::vector<uint8_t>& salt,
                                                     int32_t iterations, size_t length) {
  if (iterations < 1) throw std::invalid_argument("PBKDF2: at least one iteration");
  std::vector<uint8_t> out(length);
  if (length == 0) return out;
  // The library call takes int lengths; larger values would be changed by the casts.
  if (length > INT32_MAX || password.size() > INT32_MAX || salt.size() > INT32_MAX)
    throw std::invalid_argument("PBKDF2: input too large");
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                             iterations, static_cast<int>(length), out.data()) != 1)
    throw CryptoError("Key derivation failed");
  return out;
}

std::string AesCryptUtility::ToBase64(const std::vector<uint8_t>& bytes) {
  std::string out;
  // Rounds up to whole groups of three: 4 bytes reserve 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    uint32_t v = (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes remain, placed at the top of the 24-bit group with zeros below. For "foob"
    // the leftover 'b' (0x62) gives indexes 24 and 32, so the text ends in "Yg==".
    uint32_t v = uint32_t{bytes[i]} << 16;
    if (rest == 2) v |= uint32_t{bytes[i + 1]} << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += rest == 2 ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<uint8_t> AesCryptUtility::FromBase64(const std::string& text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  // White space is ignored, as Base64 readers commonly do; anything else must be well formed.
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') s += c;
  if (s.size() % 4 != 0) throw FormatError("The input is not a valid Base-64 string");
  std::vector<uint8_t> out;
  out.reserve(s.size() / 4 * 3);
  for (size_t i = 0; i < s.size(); i += 4) {
    // Padding is accepted in the final group alone. Below, -2 marks a valid '=' and -1 a bad
    // character, so a '=' anywhere else becomes -1 and throws.
    bool last = i + 4 == s.size();
    int a = value(s[i]), b = value(s[i + 1]);
    int c = s[i + 2] == '=' && last && s[i + 3] == '=' ? -2 : value(s[i + 2]);
    int d = s[i + 3] == '=' && last ? -2 : value(s[i + 3]);
    if (a < 0 || b < 0 || c == -1 || d == -1 || (c == -2 && d != -2))
      throw FormatError("The input is not a valid Base-64 string");
    uint32_t v = (uint32_t(a) << 18) | (uint32_t(b) << 12) | (uint32_t(c < 0 ? 0 : c) << 6) | uint32_t(d < 0 ? 0 : d);
    out.push_back(static_cast<uint8_t>(v >> 16));
    // Each padding mark removes one output byte: "Yg==" yields one byte, a group with a single '='
    // yields two.
    if (c >= 0) out.push_back(static_cast<uint8_t>(v >> 8));
    if (d >= 0) out.push_back(static_cast<uint8_t>(v));
  }
  return out;
}

struct AesCbcDecryptor::Ctx {
  // May be null if allocation fails; the constructor of AesCbcDecryptor checks for that, and
  // freeing null does nothing.
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  ~Ctx() { EVP_CIPHER_CTX_free(ctx); }
};

// The context holds the block cipher alone (ECB, no padding): chaining and padding are undone
// here, so a value costs one call into the library and no per-value context set-up (resetting
// the IV of a CBC context costs about as much as the deciphering itself).
AesCbcDecryptor::AesCbcDecryptor(const std::string& key) : ctx_(new Ctx) {
  const EVP_CIPHER* blocks = key.size() == 16   ? EVP_aes_128_ecb()
                             : key.size() == 24 ? EVP_aes_192_ecb()
                             : key.size() == 32 ? EVP_aes_256_ecb()
                                                : nullptr;
  if (!blocks || !ctx_->ctx ||
      EVP_DecryptInit_ex(ctx_->ctx, blocks, nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx_->ctx, 0) != 1) {
    // The destructor does not run when a constructor throws, so the context is released here.
    delete ctx_;
    throw CryptoError(blocks ? "Cipher could not be initialised" : "Specified key is not a valid size for this algorithm");
  }
}

AesCbcDecryptor::~AesCbcDecryptor() { delete ctx_; }

// `data` must not overlap `out`: the resize may move the buffer, and the chaining step reads the
// ciphertext after the plain text has been written. If this throws, the contents of `out` are not
// a usable result.
void AesCbcDecryptor::Decrypt(const uint8_t* data, size_t size, const uint8_t* iv, std::vector<uint8_t>& out) const {
  constexpr size_t kBlock = AesCryptUtility::kBlockLength;
  // Empty input has to stop here because the padding count is read from out[size - 1].
  if (size == 0 || size % kBlock != 0) throw CryptoError("The input data is not a complete block");
  if (size > static_cast<size_t>(INT32_MAX)) throw CryptoError("The input data is too large");
  out.resize(size);
  int n = 0;
  // With padding off, whole blocks come out completely in one update. Nothing stays buffered in
  // the context, so it can serve the next value without a final call or a reset.
  if (EVP_DecryptUpdate(ctx_->ctx, out.data(), &n, data, static_cast<int>(size)) != 1 || static_cast<size_t>(n) != size)
    throw CryptoError("Cipher transform failed");
  // CBC: each block is XORed with the ciphertext block before it (the IV for the first).
  for (size_t i = 0; i < size; ++i) out[i] ^= i < kBlock ? iv[i] : data[i - kBlock];
  // PKCS#7: 1 to 16 bytes, each holding the count.
  size_t pad = out[size - 1];
  // The upper bound keeps the loop inside the buffer, which holds at least 16 bytes. A last byte
  // of 3 requires the last three bytes to be 3, and then `size - 3` bytes remain.
  bool ok = pad >= 1 && pad <= kBlock;
  for (size_t i = 0; ok && i < pad; ++i) ok = out[size - 1 - i] == pad;
  if (!ok) throw CryptoError("Padding is invalid and cannot be removed");
  out.resize(size - pad);
}

}  // namespace Ludra
