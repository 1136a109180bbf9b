/*
 * Checks the cipher, key derivation, Base64 and SHA-1 helpers against fixed answers, then their
 * framing, size limits and exceptions. The known-answer tests pin the exact bytes, so they catch a
 * change that a round trip would miss because both directions moved together. Random-IV output
 * differs per call and is therefore checked by length, by inequality and by decrypting it again.
 */
#include "client/net/crypto/aes_crypt_utility.h"

#include <gtest/gtest.h>

#include "client/net/crypto/sha1_hash_utility.h"

namespace Ludra {
namespace {

// Reads two digits at a time; an odd last digit is ignored, and std::stoi throws if a pair does
// not start with a number.
std::vector<uint8_t> Hex(const std::string& h) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < h.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(h.substr(i, 2), nullptr, 16)));
  return out;
}
std::string Bytes(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
// Sixteen ASCII characters, hence a 16-byte key that selects AES-128.
const std::string kKey = "0123456789abcdef";

TEST(NetCryptoKnownAnswer, AesCbcWithFixedIvMatchesNistVectors) {
  // SP 800-38A F.2.1 (CBC-AES128); our framing adds one full PKCS#7 block after the 64 bytes.
  std::string key = Bytes(Hex("2b7e151628aed2a6abf7158809cf4f3c"));
  auto iv = Hex("000102030405060708090a0b0c0d0e0f");
  auto plain =
      Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52ef"
          "f69f2445df4f9b17ad2b417be66c3710");
  auto expected =
      Hex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b273bed6b8e3c1743b7116e69e22229516"
          "3ff1caa1681fac09120eca307586e1a7");
  auto cipher = AesCryptUtility::Encrypt(plain, key, iv);
  // An assertion rather than an expectation: the next line takes an iterator 64 bytes in, which
  // needs at least that many bytes.
  ASSERT_EQ(cipher.size(), 80u);
  EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + 64), expected);
  EXPECT_EQ(AesCryptUtility::Decrypt(cipher, key, iv), plain);
}

TEST(NetCryptoKnownAnswer, Pbkdf2HmacSha1MatchesRfc6070) {
  struct Case {
    std::string password, salt;
    int32_t iterations;
    size_t length;
    std::string hex;
  };
  // The 25-byte case needs more than one 20-byte SHA-1 block. The last case passes explicit
  // lengths so that the embedded NUL bytes stay part of the password and salt.
  const Case cases[] = {
      {"password", "salt", 1, 20, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, 20, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, 20, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 25,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {std::string("pass\0word", 9), std::string("sa\0lt", 5), 4096, 16, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        AesCryptUtility::Pbkdf2HmacSha1(c.password, std::vector<uint8_t>(c.salt.begin(), c.salt.end()), c.iterations, c.length),
        Hex(c.hex))
        << c.password << " / " << c.iterations;
  }
}

TEST(NetCryptoKnownAnswer, DerivedIvIsElevenIterationsSaltedWithTheKeyItself) {
  EXPECT_EQ(AesCryptUtility::CriptStrGenerateIV(kKey), Hex("cc7afb25569bcd557ab0895199c37de1"));
  // Short text: salt zero-filled; long text: only its first 16 bytes salt.
  EXPECT_EQ(AesCryptUtility::CriptStrGenerateIV("abc"), Hex("68d0a7e51eb91687d282c07b8d392509"));
  // A longer request only appends: the first 16 bytes equal the 128-bit result above.
  EXPECT_EQ(AesCryptUtility::GenerateByteByStr("abc", 256),
            Hex("68d0a7e51eb91687d282c07b8d3925092f4f2fc63d7dc5f840f5f774581e6546"));
  // The salt here is the same as for kKey alone, since only 16 bytes are used, but the whole
  // 32-byte text is the password, so the result differs.
  EXPECT_EQ(AesCryptUtility::CriptStrGenerateIV(kKey + kKey), Hex("73bc3a70e79febc9a551109da79bf48e"));
  EXPECT_EQ(AesCryptUtility::GenerateByteByStr("abc", 12).size(), 1u);
}

TEST(NetCryptoKnownAnswer, DerivedIvFramingIsBase64OfCiphertextAlone) {
  // Five bytes are padded to one 16-byte block, which is 24 Base64 characters; no IV is included.
  EXPECT_EQ(AesCryptUtility::EncryptStr("hello", kKey), "Zde0GjZ8xVBDmUkOsdJdUQ==");
  EXPECT_EQ(AesCryptUtility::DecryptStr("Zde0GjZ8xVBDmUkOsdJdUQ==", kKey), "hello");
  // Without the space 10 characters remain, not a multiple of four, so decoding fails before the
  // cipher is reached.
  EXPECT_THROW(AesCryptUtility::DecryptStr("not base64!", kKey), FormatError);
}

TEST(NetCryptoKnownAnswer, Sha1DigestIsLowercaseHex) {
  EXPECT_EQ(Sha1HashUtility::GetSha1Hash("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
  EXPECT_EQ(Sha1HashUtility::GetSha1Hash(std::vector<uint8_t>{}), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
  // Digest bytes below 16 keep their leading zero digit.
  EXPECT_EQ(Sha1HashUtility::GetSha1Hash("The quick brown fox jumps over the lazy dog"),
            "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12");
}

TEST(NetCryptoAutoIv, FramingAndLengths) {
  auto empty = AesCryptUtility::EncryptAutoIV(std::vector<uint8_t>{}, kKey);
  EXPECT_EQ(empty.size(), 32u);  // IV + one padding block
  EXPECT_TRUE(AesCryptUtility::DecryptAutoIV(empty, kKey).empty());
  // Sixteen bytes could hold an IV but no ciphertext, so the result is empty instead of an
  // exception.
  EXPECT_TRUE(AesCryptUtility::DecryptAutoIV(std::vector<uint8_t>(16, 7), kKey).empty());
  EXPECT_TRUE(AesCryptUtility::DecryptAutoIV(std::vector<uint8_t>{}, kKey).empty());
  // 17 bytes reach the cipher, which refuses a partial block.
  EXPECT_THROW(AesCryptUtility::DecryptAutoIV(std::vector<uint8_t>(17, 7), kKey), CryptoError);

  std::vector<uint8_t> plain = {1, 2, 3, 4, 5};
  auto a = AesCryptUtility::EncryptAutoIV(plain, kKey);
  auto b = AesCryptUtility::EncryptAutoIV(plain, kKey);
  EXPECT_NE(a, b);  // a fresh IV each time
  EXPECT_EQ(AesCryptUtility::DecryptAutoIV(a, kKey), plain);
  EXPECT_EQ(AesCryptUtility::DecryptAutoIV(b, kKey), plain);
  // The first 16 bytes really are the IV of the rest.
  std::vector<uint8_t> iv(a.begin(), a.begin() + 16), rest(a.begin() + 16, a.end());
  EXPECT_EQ(AesCryptUtility::Decrypt(rest, kKey, iv), plain);

  std::string text = AesCryptUtility::EncryptAutoIV("héllo wörld", kKey);
  EXPECT_EQ(AesCryptUtility::DecryptAutoIV(text, kKey), "héllo wörld");
  // The text overload follows the same rule: the Base64 decodes to 16 bytes, one short of the
  // minimum.
  EXPECT_EQ(AesCryptUtility::DecryptAutoIV(AesCryptUtility::ToBase64(std::vector<uint8_t>(16, 1)), kKey), "");
}

TEST(NetCryptoAutoIv, KeySizesAndFailures) {
  std::vector<uint8_t> plain = {9, 8, 7};
  for (std::string key : {std::string(16, 'k'), std::string(24, 'k'), std::string(32, 'k')})
    EXPECT_EQ(AesCryptUtility::DecryptAutoIV(AesCryptUtility::EncryptAutoIV(plain, key), key), plain) << key.size();
  for (std::string key : {std::string(), std::string(15, 'k'), std::string(17, 'k'), std::string(64, 'k')}) {
    EXPECT_THROW(AesCryptUtility::EncryptAutoIV(plain, key), CryptoError) << key.size();
    // 32 bytes get past the short-input return, so the failure comes from the key size.
    EXPECT_THROW(AesCryptUtility::DecryptAutoIV(std::vector<uint8_t>(32, 0), key), CryptoError) << key.size();
    // Deriving the IV works for a key of any of these lengths, even the empty one; the cipher's
    // own key check is what throws.
    EXPECT_THROW(AesCryptUtility::EncryptStr("x", key), CryptoError) << key.size();
  }
  // The key is the UTF-8 bytes: 8 two-byte characters are a 16-byte key.
  std::string utf8key = "éééééééé";
  EXPECT_EQ(AesCryptUtility::DecryptAutoIV(AesCryptUtility::EncryptAutoIV(plain, utf8key), utf8key), plain);
  // A block whose plain text does not end in valid padding (the NIST block ends in 0x2a).
  std::string nist_key = Bytes(Hex("2b7e151628aed2a6abf7158809cf4f3c"));
  // The 16 IV bytes followed by the first ciphertext block of the NIST vector, without the padding
  // block that would normally end it.
  auto framed = Hex("000102030405060708090a0b0c0d0e0f7649abac8119b246cee98e9b12e9197d");
  EXPECT_THROW(AesCryptUtility::DecryptAutoIV(framed, nist_key), CryptoError);
  EXPECT_THROW(AesCryptUtility::Encrypt(plain, kKey, std::vector<uint8_t>(8)), CryptoError);
}

TEST(NetCryptoConvertByte, ValueKinds) {
  EXPECT_EQ(AesCryptUtility::ConvertByte(int32_t{0x01020304}), (std::vector<uint8_t>{4, 3, 2, 1}));
  EXPECT_EQ(AesCryptUtility::ConvertByte(int32_t{-1}), (std::vector<uint8_t>{255, 255, 255, 255}));
  // 1.0f has the bit pattern 0x3f800000, stored lowest byte first.
  EXPECT_EQ(AesCryptUtility::ConvertByte(1.0f), (std::vector<uint8_t>{0, 0, 0x80, 0x3f}));
  EXPECT_EQ(AesCryptUtility::ConvertByte(std::string("é")), (std::vector<uint8_t>{0xc3, 0xa9}));
  EXPECT_EQ(AesCryptUtility::ConvertByte("ab"), (std::vector<uint8_t>{'a', 'b'}));
  EXPECT_EQ(AesCryptUtility::ConvertByte(std::vector<uint8_t>{7}), (std::vector<uint8_t>{7}));
  // 2.0 is a double. Unsupported types still compile and fail only when the call runs, which is
  // why this can be tested as an exception.
  EXPECT_THROW(AesCryptUtility::ConvertByte(2.0), NotSupportedError);
  EXPECT_THROW(AesCryptUtility::ConvertByte(int64_t{2}), NotSupportedError);
  // Encrypt applies the same conversion.
  auto iv = AesCryptUtility::CriptStrGenerateIV(kKey);
  // Key and IV are equal on both sides, so equal converted bytes must give equal ciphertext.
  EXPECT_EQ(AesCryptUtility::Encrypt(int32_t{5}, kKey, iv), AesCryptUtility::Encrypt(std::vector<uint8_t>{5, 0, 0, 0}, kKey, iv));
}

TEST(NetCryptoBase64, StrictDecoding) {
  // Lengths 0 to 6 cover each possible remainder of the three-byte groups, including empty input.
  for (std::string s : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
    std::vector<uint8_t> b(s.begin(), s.end());
    EXPECT_EQ(AesCryptUtility::FromBase64(AesCryptUtility::ToBase64(b)), b);
  }
  EXPECT_EQ(AesCryptUtility::ToBase64({'f', 'o', 'o', 'b'}), "Zm9vYg==");
  // In order: a length that is not a multiple of four, a character outside the alphabet, a letter
  // after '=', a leading '=', and padding before the last group.
  for (std::string bad : {"Zm9", "Zm9v!A==", "Zg=a", "=Zg=", "Zg==Zg=="})
    EXPECT_THROW(AesCryptUtility::FromBase64(bad), FormatError) << bad;
}

}  // namespace
}  // namespace Ludra
