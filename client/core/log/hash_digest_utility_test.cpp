/*
 * Checks the digests against published answers for short texts, then checks file hashing against
 * text hashing of the same bytes. Error cases and the reuse of one hasher are covered last.
 */
#include "client/core/log/hash_digest_utility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Zel::Common {
namespace {

// The empty text matters as a case of its own: the hasher skips the update, and finalising must
// still give the digest of no input.
TEST(CoreHashDigest, KnownAnswers) {
  struct Case {
    Algorism type;
    std::string text, hex;
  } cases[] = {
      {Algorism::Md5, "", "d41d8cd98f00b204e9800998ecf8427e"},
      {Algorism::Md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
      {Algorism::SHA1, "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {Algorism::Md5, "The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {Algorism::SHA1, "The quick brown fox jumps over the lazy dog", "2fd4e1c67a2d28fced849ee1bb76e7391b93eb12"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(HashDigestUtility::StrHash(c.type, c.text), c.hex) << c.text;
  }
}

TEST(CoreHashDigest, FileMatchesTextAndMissingFileGivesEmptyText) {
  auto path = std::filesystem::temp_directory_path() / "core_hash_test.bin";
  // At 64 KiB a read, 200,000 bytes take three full reads and a last one of 3,392 bytes, so both
  // the loop and its short end are exercised.
  std::string big(200000, 'x');
  { std::ofstream(path, std::ios::binary) << big; }
  for (auto type : {Algorism::Md5, Algorism::SHA1})
    EXPECT_EQ(HashDigestUtility::FileHash(type, path.string()), HashDigestUtility::StrHash(type, big));
  std::filesystem::remove(path);
  EXPECT_EQ(HashDigestUtility::FileHash(Algorism::SHA1, path.string()), "");
  // A hasher is reusable after each digest.
  auto h = HashDigestUtility::GetAlgorism(Algorism::Md5);
  EXPECT_EQ(HashDigestUtility::CalcStrHash(h.get(), "abc"), HashDigestUtility::CalcStrHash(h.get(), "abc"));
  // 2 is the first value past SHA1. The factory answers with null, while the hashing call turns
  // that null into an exception.
  EXPECT_EQ(HashDigestUtility::GetAlgorism(static_cast<Algorism>(2)), nullptr);
  EXPECT_THROW(HashDigestUtility::StrHash(static_cast<Algorism>(2), "abc"), std::invalid_argument);
}

}  // namespace
}  // namespace Zel::Common
