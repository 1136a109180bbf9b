#include "client/resources/files/zip_utility.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "client/resources/files/zel_archive_file.h"
#include "client/resources/testing/resources_test_fixture.h"
#include "engine/test_world.h"
#include "tests/support/shell.h"

namespace Zel::ResourceControl {
namespace {

namespace fs = std::filesystem;
using testing::ReadAll;
using testing::WriteAll;

using testing::Bytes;
using testing::DeclareSize;

std::string Shell(const std::string& cmd) { return ludra::testing::RunShell(cmd).out; }

class ResourcesZip : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/ludra-zip-XXXXXX";
    dir = mkdtemp(tmpl);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string dir;
};

TEST_F(ResourcesZip, ArchiveMadeByTheZipToolWithPasswordIsRead) {
  WriteAll(dir + "/in/a.txt", Bytes("first entry"));
  WriteAll(dir + "/in/b.bin", Bytes(std::string(5000, 'b')));
  ASSERT_EQ(std::system(("cd " + dir + "/in && zip -q -P s3cretPW " + dir + "/tool.zip a.txt b.bin").c_str()), 0);
  ASSERT_EQ(ZipUtility::Unzip(dir + "/tool.zip", dir + "/out", "s3cretPW"), ZipStatus::Success);
  EXPECT_EQ(ReadAll(dir + "/out/a.txt"), Bytes("first entry"));
  EXPECT_EQ(ReadAll(dir + "/out/b.bin").size(), 5000u);
  std::vector<uint8_t> first;
  EXPECT_EQ(ZipUtility::UnzipMemoryToMemory(ReadAll(dir + "/tool.zip"), first, "s3cretPW"), ZipStatus::Success);
  EXPECT_EQ(first, Bytes("first entry"));
  EXPECT_NE(ZipUtility::Unzip(dir + "/tool.zip", dir + "/wrong", "nope"), ZipStatus::Success);
  EXPECT_NE(ZipUtility::UnzipMemoryToMemory(ReadAll(dir + "/tool.zip"), first, "nope"), ZipStatus::Success);
  EXPECT_TRUE(first.empty());
}

// The traditional cipher checks a password by one byte, so about one wrong password in 256 opens
// an entry; what it reads is garbage, and only the entry's checksum tells. A stored entry (no
// inflating to fail first) read with such a password is refused, not handed out.
TEST_F(ResourcesZip, WrongPasswordThatPassesTheCiphersCheckByteIsRefused) {
  WriteAll(dir + "/in/a.txt", Bytes("a stored entry of some length"));
  ASSERT_EQ(std::system(("cd " + dir + "/in && zip -q -0 -P s3cretPW " + dir + "/tool.zip a.txt").c_str()), 0);
  std::string slipping;
  {
    int err = 0;
    zip_t* z = zip_open((dir + "/tool.zip").c_str(), ZIP_RDONLY, &err);
    ASSERT_NE(z, nullptr);
    for (int i = 0; i < 20000 && slipping.empty(); ++i) {
      const std::string candidate = "wrong" + std::to_string(i);
      if (zip_file_t* f = zip_fopen_index_encrypted(z, 0, 0, candidate.c_str())) {
        zip_fclose(f);
        slipping = candidate;
      }
    }
    zip_discard(z);
  }
  ASSERT_FALSE(slipping.empty()) << "no wrong password passed the check byte";
  std::vector<uint8_t> out;
  EXPECT_NE(ZipUtility::UnzipMemoryToMemory(ReadAll(dir + "/tool.zip"), out, slipping), ZipStatus::Success);
  EXPECT_TRUE(out.empty());
  EXPECT_NE(ZipUtility::Unzip(dir + "/tool.zip", dir + "/out", slipping), ZipStatus::Success);
  EXPECT_FALSE(fs::exists(dir + "/out/a.txt"));
  EXPECT_EQ(ZipUtility::UnzipMemoryToMemory(ReadAll(dir + "/tool.zip"), out, "s3cretPW"), ZipStatus::Success);
  EXPECT_EQ(out, Bytes("a stored entry of some length"));
}

TEST_F(ResourcesZip, ArchiveWeWriteIsListedAndExtractedByUnzip) {
  WriteAll(dir + "/src/one.txt", Bytes("one"));
  WriteAll(dir + "/src/two.csv", Bytes("a,b\n1,2\n"));
  ASSERT_EQ(ZipUtility::Zip(dir + "/ours.zip", {dir + "/src/one.txt", dir + "/src/two.csv"}, "PW123"), ZipStatus::Success);
  std::string listing = Shell("unzip -l " + dir + "/ours.zip");
  EXPECT_NE(listing.find("one.txt"), std::string::npos) << listing;
  EXPECT_NE(listing.find("two.csv"), std::string::npos) << listing;
  EXPECT_NE(std::system(("unzip -qq -P wrong -o " + dir + "/ours.zip -d " + dir + "/bad >/dev/null 2>&1").c_str()), 0);
  ASSERT_EQ(std::system(("unzip -qq -P PW123 -o " + dir + "/ours.zip -d " + dir + "/x").c_str()), 0);
  EXPECT_EQ(ReadAll(dir + "/x/one.txt"), Bytes("one"));
  EXPECT_EQ(ReadAll(dir + "/x/two.csv"), Bytes("a,b\n1,2\n"));
  // Asked for protection, the archive is protected: without the password nothing comes out.
  std::vector<uint8_t> out;
  EXPECT_NE(ZipUtility::UnzipToMemory(dir + "/ours.zip", out, ""), ZipStatus::Success);
}

// The sizes an archive declares are checked before anything is allocated, as the bundle reader
// checks them: over the entry limit, or more than the stored bytes can inflate to, is refused.
TEST_F(ResourcesZip, DeclaredEntrySizesAreCheckedBeforeReading) {
  WriteAll(dir + "/src/big.txt", Bytes(std::string(3000, 'z')));  // deflates to a few dozen bytes
  ASSERT_EQ(ZipUtility::Zip(dir + "/one.zip", {dir + "/src/big.txt"}), ZipStatus::Success);
  const auto zip = ReadAll(dir + "/one.zip");
  std::vector<uint8_t> out;
  ASSERT_EQ(ZipUtility::UnzipMemoryToMemory(zip, out, ""), ZipStatus::Success);
  EXPECT_EQ(out.size(), 3000u);
  for (uint32_t declared : {0xFFFFFFF0u, static_cast<uint32_t>(ZipUtility::kMaxEntryBytes + 1), 200000u}) {
    SCOPED_TRACE(declared);
    auto patched = zip;
    DeclareSize(patched, "big.txt", declared);
    EXPECT_EQ(ZipUtility::UnzipMemoryToMemory(patched, out, ""), ZipStatus::Error_Unknown);
    EXPECT_TRUE(out.empty());
    WriteAll(dir + "/patched.zip", patched);
    EXPECT_EQ(ZipUtility::UnzipToMemory(dir + "/patched.zip", out), ZipStatus::Error_Unknown);
    EXPECT_EQ(ZipUtility::Unzip(dir + "/patched.zip", dir + "/out"), ZipStatus::Error_ReadFile);
    EXPECT_FALSE(fs::exists(dir + "/out/big.txt"));
  }
  // The rule itself: stored entries hold their size exactly (less the cipher's header when
  // enciphered); deflated ones at most deflate's ratio; nothing beyond the archive or the limit.
  const uint64_t max = ZipUtility::kMaxEntryBytes;
  EXPECT_TRUE(ZipUtility::EntrySizeFits(100, 100, true, false, 200));
  EXPECT_FALSE(ZipUtility::EntrySizeFits(101, 100, true, false, 200));
  EXPECT_TRUE(ZipUtility::EntrySizeFits(88, 100, true, true, 200));
  EXPECT_FALSE(ZipUtility::EntrySizeFits(101, 100, true, true, 200));
  EXPECT_TRUE(ZipUtility::EntrySizeFits(100 * 1032 + 64, 100, false, false, 200));
  EXPECT_FALSE(ZipUtility::EntrySizeFits(100 * 1032 + 65, 100, false, false, 200));
  EXPECT_FALSE(ZipUtility::EntrySizeFits(10, 300, false, false, 200));
  EXPECT_TRUE(ZipUtility::EntrySizeFits(max, max, true, false, max));
  EXPECT_FALSE(ZipUtility::EntrySizeFits(max + 1, max + 1, true, false, max + 1));
}

// An entry flagged for a cipher the archive library does not know is refused before it is
// opened (opening one with a password set leaks; the sanitizer build of this test sees it).
TEST_F(ResourcesZip, EntriesOfAnUnknownCipherAreRefused) {
  WriteAll(dir + "/src/a.txt", Bytes("protected"));
  ASSERT_EQ(ZipUtility::Zip(dir + "/pw.zip", {dir + "/src/a.txt"}, "PW123"), ZipStatus::Success);
  auto zip = ReadAll(dir + "/pw.zip");
  std::vector<uint8_t> out;
  ASSERT_EQ(ZipUtility::UnzipMemoryToMemory(zip, out, "PW123"), ZipStatus::Success);
  // General-purpose flag bit 6 (strong encryption), in the local and the central header.
  for (size_t i = 0; i + 10 <= zip.size(); ++i) {
    if (zip[i] != 'P' || zip[i + 1] != 'K') continue;
    if (zip[i + 2] == 3 && zip[i + 3] == 4) zip[i + 6] |= 0x40;
    if (zip[i + 2] == 1 && zip[i + 3] == 2) zip[i + 8] |= 0x40;
  }
  EXPECT_EQ(ZipUtility::UnzipMemoryToMemory(zip, out, "PW123"), ZipStatus::Error_Unknown);
  EXPECT_TRUE(out.empty());
  WriteAll(dir + "/strong.zip", zip);
  EXPECT_EQ(ZipUtility::Unzip(dir + "/strong.zip", dir + "/out", "PW123"), ZipStatus::Error_ReadFile);
  EXPECT_FALSE(fs::exists(dir + "/out/a.txt"));
}

TEST_F(ResourcesZip, EntriesLeavingTheTargetFolderAreRefused) {
  for (const char* evil : {"../escape.txt", "sub/../../escape.txt", "/tmp/ludra-zip-absolute.txt"}) {
    SCOPED_TRACE(evil);
    std::string path = dir + "/evil.zip";
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    static const char good[] = "fine", bad[] = "bad";
    zip_file_add(z, "ok.txt", zip_source_buffer(z, good, 4, 0), 0);
    zip_file_add(z, evil, zip_source_buffer(z, bad, 3, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
    EXPECT_NE(ZipUtility::Unzip(path, dir + "/target/inner"), ZipStatus::Success);
    EXPECT_FALSE(fs::exists(dir + "/target/escape.txt"));
    EXPECT_FALSE(fs::exists(dir + "/escape.txt"));
    EXPECT_FALSE(fs::exists("/tmp/ludra-zip-absolute.txt"));
    EXPECT_FALSE(fs::exists(dir + "/target/inner/ok.txt")) << "refused before anything is written";
  }
}

TEST_F(ResourcesZip, ArchiveStepsRunOffTheMainThread) {
  engine::TestWorld world;
  WriteAll(dir + "/f.txt", Bytes("payload"));
  Zel_ArchiveFileZip archive;
  std::optional<std::string> compressed, missing;
  world.engine().StartDetached(archive.AsyncCompressCoroutine(
      {dir + "/f.txt"}, dir + "/made/f.zip", "K", [&](const Zel_ArchiveFileBase::Status& s) { compressed = s.reason; }));
  world.engine().StartDetached(archive.AsyncDeompressCoroutine(
      dir + "/none.zip", dir + "/o", "", [&](const Zel_ArchiveFileBase::Status& s) { missing = s.reason; }));
  for (int i = 0; i < 5000 && !(compressed && missing); ++i) {
    world.Tick();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(compressed && missing);
  EXPECT_EQ(*compressed, "");
  EXPECT_EQ(*missing, Zel_ArchiveFileBase::kInputFileNotFound);
  std::optional<std::vector<uint8_t>> bytes;
  world.engine().StartDetached(archive.AsyncDeompressMemoryToMemoryCoroutine(
      ReadAll(dir + "/made/f.zip"), "K", [&](const Zel_ArchiveFileBase::Status& s, const std::vector<uint8_t>& b) {
        if (s.reason.empty()) bytes = b;
      }));
  for (int i = 0; i < 5000 && !bytes; ++i) {
    world.Tick();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, Bytes("payload"));
  EXPECT_EQ(ZipUtility::StatusCodeToReasonString(ZipStatus::Success), "");
  EXPECT_FALSE(ZipUtility::StatusCodeToReasonString(static_cast<ZipStatus>(7)).empty());
}

}  // namespace
}  // namespace Zel::ResourceControl
