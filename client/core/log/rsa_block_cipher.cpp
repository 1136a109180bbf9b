/*
 * Enciphers text with an RSA public key and deciphers it with the private one through OpenSSL's
 * EVP interface, and moves keys between XML, EVP_PKEY and PEM. The constructor collects the XML
 * values as big numbers, builds one EVP_PKEY from them and notes whether the private part is
 * there; Decrypt and the private exports test that note before they touch the key. Encrypt and
 * Decrypt mirror each other: cut, encipher, encode against split, decode, decipher. Contexts and
 * BIOs are raw OpenSSL handles, so each path that throws has to free them first.
 */
#include "client/core/log/rsa_block_cipher.h"

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>

#include <regex>

namespace Zel::Common {
namespace {

std::string OpenSslError(const std::string& what) {
  // ERR_get_error takes the oldest entry of this thread's error queue and gives 0 when it is
  // empty. The rest is cleared below so that a later failure does not report a stale cause.
  unsigned long e = ERR_get_error();
  char buf[256] = {0};
  if (e) ERR_error_string_n(e, buf, sizeof buf);
  ERR_clear_error();
  return what + (e ? std::string(": ") + buf : std::string());
}

// The Base64 text between <tag> and </tag>; empty when the element is missing.
std::string Element(const std::string& xml, const std::string& tag) {
  // The angle brackets are part of the search, so "P" finds <P> and not the end of <DP>.
  std::string open = "<" + tag + ">", close = "</" + tag + ">";
  size_t a = xml.find(open);
  if (a == std::string::npos) return "";
  a += open.size();
  size_t b = xml.find(close, a);
  if (b == std::string::npos) return "";
  std::string v = xml.substr(a, b - a);
  std::string out;
  // Line breaks and indentation inside an element are dropped here because FromBase64 refuses
  // white space.
  for (char c : v)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t') out.push_back(c);
  return out;
}

// Owns one big number. BN_clear_free wipes the value before it frees it and accepts null, so
// unused slots and early throws need no special care.
struct BnPtr {
  BIGNUM* p = nullptr;
  ~BnPtr() { BN_clear_free(p); }
};

// The XML element names of the key values and their OpenSSL parameters; the first two make
// the public key.
const char* const kNames[] = {"Modulus", "Exponent", "P", "Q", "DP", "DQ", "InverseQ", "D"};
// Entry i belongs to kNames[i]. The order carries meaning: the loops stop at 2 for a public key
// and at 8 for a private one, and the constructor's bit masks count on the same positions.
const char* const kParams[] = {
    OSSL_PKEY_PARAM_RSA_N,         OSSL_PKEY_PARAM_RSA_E,         OSSL_PKEY_PARAM_RSA_FACTOR1,      OSSL_PKEY_PARAM_RSA_FACTOR2,
    OSSL_PKEY_PARAM_RSA_EXPONENT1, OSSL_PKEY_PARAM_RSA_EXPONENT2, OSSL_PKEY_PARAM_RSA_COEFFICIENT1, OSSL_PKEY_PARAM_RSA_D};

std::string XmlOf(EVP_PKEY* pkey, bool includePrivate) {
  std::string xml = "<RSAKeyValue>";
  for (int i = 0; i < (includePrivate ? 8 : 2); ++i) {
    BnPtr bn;
    // With a null pointer passed in, OpenSSL allocates the number and the caller owns it, hence a
    // fresh BnPtr in each round.
    if (EVP_PKEY_get_bn_param(pkey, kParams[i], &bn.p) != 1) throw RsaKeyError(OpenSslError("key value could not be read"));
    std::vector<uint8_t> bytes(static_cast<size_t>(BN_num_bytes(bn.p)));
    // Writes big-endian bytes without leading zeros: the exponent 65537 becomes 01 00 01, which is
    // "AQAB" in Base64.
    BN_bn2bin(bn.p, bytes.data());
    xml += "<" + std::string(kNames[i]) + ">" + ToBase64(bytes) + "</" + kNames[i] + ">";
  }
  return xml + "</RSAKeyValue>";
}

}  // namespace

struct RsaBlockCipher::Key {
  EVP_PKEY* pkey = nullptr;
  ~Key() { EVP_PKEY_free(pkey); }
};

RsaBlockCipher::RsaBlockCipher(const std::string& xmlKey) : key_(std::make_unique<Key>()) {
  if (xmlKey.find("<RSAKeyValue>") == std::string::npos) throw RsaKeyError("not an RSA key in the XML form");
  // These must live until OSSL_PARAM_BLD_to_param has run, since the builder only refers to the
  // pushed numbers until then.
  BnPtr bns[8];
  int present = 0;
  for (int i = 0; i < 8; ++i) {
    std::string b64 = Element(xmlKey, kNames[i]);
    if (b64.empty()) continue;
    std::vector<uint8_t> bytes;
    try {
      bytes = FromBase64(b64);
    } catch (const std::exception&) {
      throw RsaKeyError(std::string("the key's ") + kNames[i] + " is not Base64");
    }
    bns[i].p = BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr);
    if (!bns[i].p) throw RsaKeyError(OpenSslError("key value"));
    // Bit i records that kNames[i] was found. Modulus and Exponent give 3, the six private values
    // give 0xFC, a full private key 0xFF.
    present |= 1 << i;
  }
  if ((present & 3) != 3) throw RsaKeyError("the key has no modulus or exponent");
  hasPrivate_ = (present & 0xFC) == 0xFC;
  // A partly filled private key is refused instead of being used as a public one; with only <D>
  // added, present is 0x83 and ends here.
  if (!hasPrivate_ && (present & 0xFC)) throw RsaKeyError("the key's private part is incomplete");
  OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
  for (int i = 0; i < (hasPrivate_ ? 8 : 2); ++i) OSSL_PARAM_BLD_push_BN(bld, kParams[i], bns[i].p);
  OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(bld);
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
  // The && chain stops at the first failure, and the three frees below run either way because they
  // accept null. The error text is fetched only after them.
  bool ok = params && ctx && EVP_PKEY_fromdata_init(ctx) == 1 &&
            EVP_PKEY_fromdata(ctx, &key_->pkey, hasPrivate_ ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params) == 1;
  EVP_PKEY_CTX_free(ctx);
  OSSL_PARAM_free(params);
  OSSL_PARAM_BLD_free(bld);
  if (!ok) throw RsaKeyError(OpenSslError("the RSA key could not be built"));
  // BlockSize() is the key size less 11, so 12 bytes is the smallest size that leaves room for
  // text. At 11 the position in Encrypt would never advance, and below that the unsigned
  // difference would wrap round.
  if (KeySizeBytes() < 12) throw RsaKeyError("the RSA key is too small");
}

RsaBlockCipher::~RsaBlockCipher() = default;

size_t RsaBlockCipher::KeySizeBytes() const { return static_cast<size_t>(EVP_PKEY_get_size(key_->pkey)); }

// With a 2048-bit key a block holds 256 - 11 = 245 bytes, so 500 bytes are cut into 245, 245 and
// 10, each giving 344 Base64 characters. A cut may fall inside a UTF-8 character; Decrypt joins
// the bytes again in order.
std::string RsaBlockCipher::Encrypt(const std::string& text) {
  std::string out;
  out.reserve(1024);
  const size_t block = BlockSize();
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->pkey, nullptr);
  if (!ctx || EVP_PKEY_encrypt_init(ctx) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) != 1) {
    EVP_PKEY_CTX_free(ctx);
    throw std::runtime_error(OpenSslError("RSA encryption could not start"));
  }
  std::vector<uint8_t> cipher(KeySizeBytes());
  // The second condition lets an empty text through once, so it still yields one enciphered block,
  // and the break below ends the loop.
  for (size_t pos = 0; pos < text.size() || (pos == 0 && text.empty()); pos += block) {
    size_t n = std::min(block, text.size() - pos);
    // Capacity on the way in, bytes written on the way out, so it has to be set again for each
    // block.
    size_t len = cipher.size();
    if (EVP_PKEY_encrypt(ctx, cipher.data(), &len, reinterpret_cast<const uint8_t*>(text.data()) + pos, n) != 1) {
      EVP_PKEY_CTX_free(ctx);
      throw std::runtime_error(OpenSslError("RSA encryption failed"));
    }
    out += ENCRYPT_DATA_SPLITTER;
    out += ToBase64(std::vector<uint8_t>(cipher.begin(), cipher.begin() + static_cast<long>(len)));
    if (text.empty()) break;
  }
  EVP_PKEY_CTX_free(ctx);
  return out;
}

std::string RsaBlockCipher::Decrypt(const std::string& text) {
  if (!hasPrivate_) throw std::logic_error("invalid operation: the key holds no private part");
  EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->pkey, nullptr);
  if (!ctx || EVP_PKEY_decrypt_init(ctx) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) != 1) {
    EVP_PKEY_CTX_free(ctx);
    throw std::runtime_error(OpenSslError("RSA decryption could not start"));
  }
  std::string out;
  out.reserve(1024);
  std::vector<uint8_t> plain(KeySizeBytes());
  static const std::regex splitter(ENCRYPT_DATA_SPLITTER_REGEX);
  // The index -1 selects the pieces between splitters. As Encrypt puts a splitter before each
  // block, the first piece is empty and skipped. Anything else ahead of the first splitter is
  // taken for Base64, so callers pass the text from the splitter on.
  for (std::sregex_token_iterator it(text.begin(), text.end(), splitter, -1), end; it != end; ++it) {
    std::string piece = *it;
    if (piece.empty()) continue;
    std::vector<uint8_t> bytes;
    try {
      bytes = FromBase64(piece);
    } catch (...) {
      // The context has no owner object and must be freed before the Base64 error travels on.
      EVP_PKEY_CTX_free(ctx);
      throw;
    }
    size_t len = plain.size();
    if (EVP_PKEY_decrypt(ctx, plain.data(), &len, bytes.data(), bytes.size()) != 1) {
      EVP_PKEY_CTX_free(ctx);
      throw std::runtime_error(OpenSslError("RSA decryption failed"));
    }
    out.append(reinterpret_cast<const char*>(plain.data()), len);
  }
  EVP_PKEY_CTX_free(ctx);
  return out;
}

std::pair<std::string, std::string> RsaBlockCipher::GenerateXmlKeyPair(int bits) {
  EVP_PKEY* pkey = EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<size_t>(bits));
  if (!pkey) throw RsaKeyError(OpenSslError("key generation failed"));
  std::pair<std::string, std::string> pair;
  try {
    // XmlOf can throw, and pkey is a raw handle, hence the catch that frees it.
    pair = {XmlOf(pkey, true), XmlOf(pkey, false)};
  } catch (...) {
    EVP_PKEY_free(pkey);
    throw;
  }
  EVP_PKEY_free(pkey);
  return pair;
}

// Written anew from the built key, so the layout of the XML given to the constructor is not kept.
std::string RsaBlockCipher::ToXmlString(bool includePrivate) const {
  if (includePrivate && !hasPrivate_) throw std::logic_error("invalid operation: the key holds no private part");
  return XmlOf(key_->pkey, includePrivate);
}

std::string RsaBlockCipher::ToPem(bool includePrivate) const {
  if (includePrivate && !hasPrivate_) throw std::logic_error("invalid operation: the key holds no private part");
  BIO* bio = BIO_new(BIO_s_mem());
  // The null cipher and password arguments mean that the private key is written without
  // encryption.
  int ok = includePrivate ? PEM_write_bio_PrivateKey(bio, key_->pkey, nullptr, nullptr, 0, nullptr, nullptr)
                          : PEM_write_bio_PUBKEY(bio, key_->pkey);
  std::string pem;
  if (ok == 1) {
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    // The data belongs to the BIO, so it is copied before BIO_free.
    pem.assign(data, static_cast<size_t>(n));
  }
  BIO_free(bio);
  if (ok != 1) throw RsaKeyError(OpenSslError("the key could not be written as PEM"));
  return pem;
}

std::string ToBase64(const std::vector<uint8_t>& bytes) {
  // Four characters for each started group of three bytes: 5 bytes give 4 * (7 / 3) = 8.
  // EVP_EncodeBlock also writes a closing NUL, which falls on the string's own terminator.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::vector<uint8_t> FromBase64(const std::string& text) {
  auto valid = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
  };
  if (text.size() % 4 != 0) throw std::runtime_error("Base64: the length is not a multiple of 4");
  size_t pad = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '=') {
      // '=' may stand only in the last two places, and the test on pad below refuses a letter
      // after it, as in "AB=C".
      if (i + 2 < text.size()) throw std::runtime_error("Base64: padding inside the text");
      ++pad;
    } else if (!valid(c) || pad) {
      throw std::runtime_error("Base64: not a Base64 character");
    }
  }
  std::vector<uint8_t> out(text.size() / 4 * 3);
  int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) throw std::runtime_error("Base64: the text could not be decoded");
  // EVP_DecodeBlock counts padding as zero bytes. "TQ==" decodes to 3 bytes, and taking off pad =
  // 2 leaves the single real one.
  out.resize(static_cast<size_t>(n) - pad);
  return out;
}

}  // namespace Zel::Common
