// ludra-logconv as the developers use it, against log files the file logger wrote and against
// the openssl command-line tool as a peer for the converted keys.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/core/log/file_logger.h"
#include "client/core/log/rsa_block_cipher.h"
#include "engine/test_world.h"
#include "tests/support/shell.h"

namespace fs = std::filesystem;

namespace Zel::Common {
namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

using Result = ludra::testing::ShellResult;
Result Shell(const std::string& command) { return ludra::testing::RunShell(command, true); }

std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

class CoreLogConv : public ::testing::Test {
 protected:
  CoreLogConv() {
    fs::create_directories(dir);
    auto r = Shell(std::string(LUDRA_LOGCONV) + " keygen " + Q(priv) + " " + Q(pub) + " 2048");
    EXPECT_EQ(r.code, 0) << r.out;
  }
  engine::TestWorld world;
  fs::path dir = fs::path(world.dataDir()) / "conv";
  fs::path priv = dir / "private.xml", pub = dir / "public.xml";
};

TEST_F(CoreLogConv, OpensslReadsTheConvertedKeyPair) {
  ASSERT_EQ(Shell(std::string(LUDRA_LOGCONV) + " pem " + Q(priv) + " " + Q(dir / "private.pem")).code, 0);
  ASSERT_EQ(Shell(std::string(LUDRA_LOGCONV) + " pem " + Q(pub) + " " + Q(dir / "public.pem")).code, 0);
  auto check = Shell("openssl rsa -in " + Q(dir / "private.pem") + " -check -noout");
  EXPECT_EQ(check.code, 0) << check.out;
  EXPECT_NE(check.out.find("RSA key ok"), std::string::npos) << check.out;
  EXPECT_EQ((fs::status(priv).permissions() & fs::perms::others_read), fs::perms::none);
  // The public half derived by openssl from the private PEM is the public PEM we wrote.
  auto derived = Shell("openssl pkey -in " + Q(dir / "private.pem") + " -pubout");
  EXPECT_EQ(derived.out, ReadAll(dir / "public.pem"));
  // openssl enciphers with our public key (PKCS #1 v1.5); our private key in XML form reads it.
  std::ofstream(dir / "plain.txt") << "message from openssl";
  auto enc = Shell("openssl pkeyutl -encrypt -pubin -inkey " + Q(dir / "public.pem") + " -pkeyopt rsa_padding_mode:pkcs1 -in " +
                   Q(dir / "plain.txt") + " -out " + Q(dir / "cipher.bin"));
  ASSERT_EQ(enc.code, 0) << enc.out;
  std::string bin = ReadAll(dir / "cipher.bin");
  RsaBlockCipher cipher(ReadAll(priv));
  EXPECT_EQ(cipher.Decrypt(RsaBlockCipher::ENCRYPT_DATA_SPLITTER + ToBase64(std::vector<uint8_t>(bin.begin(), bin.end()))),
            "message from openssl");
  EXPECT_EQ(RsaBlockCipher(cipher.ToXmlString(true)).ToXmlString(false), ReadAll(pub));
}

TEST_F(CoreLogConv, RestoresEncipheredEntriesInPlace) {
  LoggerConfig c;
  c.ExportPathType = ExportPathType::Custom;
  c.CustomExportPath = (dir / "export").string();
  c.LogFileName = "game";
  c.RsaPublicKey = ReadAll(pub);
  fs::path logs = dir / "export" / "Logs";
  {
    FileLogger log(c);
    log.Log("plain before");
    log.SetWriteMode(LogWriteMode::Encrypt);
    log.Log("tag", "secret entry " + std::string(600, 'z'));  // several RSA blocks
    log.SetWriteMode(LogWriteMode::Normal);
    log.Log("plain after");
  }
  auto files = FileLogger(c).GetLogFileList(true, true);
  ASSERT_TRUE(files && files->size() == 1);
  fs::path logFile = files->front();
  std::string before = ReadAll(logFile);
  ASSERT_EQ(before.find("secret entry"), std::string::npos);
  std::ofstream(logs / "notes.txt") << "#RSA#AAAA\n";  // another extension: left alone
  fs::copy_file(logFile, logs / "copy");               // no extension: converted
  auto r = Shell(std::string(LUDRA_LOGCONV) + " convert --key " + Q(priv) + " " + Q(logs));
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("> Start Convert"), std::string::npos);
  EXPECT_NE(r.out.find("> Finish Convert"), std::string::npos);
  std::string after = ReadAll(logFile);
  EXPECT_NE(after.find("\tLog\ttag\t\nsecret entry " + std::string(600, 'z') + "\n"), std::string::npos);
  EXPECT_NE(after.find("plain before\n"), std::string::npos);
  EXPECT_EQ(after.find(RsaBlockCipher::ENCRYPT_DATA_SPLITTER), std::string::npos);
  EXPECT_EQ(ReadAll(logs / "copy"), after);
  EXPECT_EQ(ReadAll(logs / "notes.txt"), "#RSA#AAAA\n");
}

TEST_F(CoreLogConv, WrongKeyMissingFolderAndBadArguments) {
  fs::path logs = dir / "logs";
  fs::create_directories(logs);
  RsaBlockCipher enc(ReadAll(pub));
  std::string content = "2024\tLog\t\n" + enc.Encrypt("hidden") + "\r\nplain\r\n";
  std::ofstream(logs / "a.log", std::ios::binary) << content;
  std::ofstream(logs / "b.log", std::ios::binary) << "only plain\r\nlines";
  auto [otherPriv, otherPub] = RsaBlockCipher::GenerateXmlKeyPair(2048);
  std::ofstream(dir / "other.xml") << otherPriv;
  auto r = Shell(std::string(LUDRA_LOGCONV) + " convert --key " + Q(dir / "other.xml") + " " + Q(logs));
  EXPECT_NE(r.code, 0);
  EXPECT_EQ(ReadAll(logs / "a.log"), content);                                         // the failing file is left unchanged
  r = Shell(std::string(LUDRA_LOGCONV) + " convert --key " + Q(pub) + " " + Q(logs));  // no private part
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.out.find("invalid operation"), std::string::npos) << r.out;
  r = Shell(std::string(LUDRA_LOGCONV) + " convert --key " + Q(priv) + " " + Q(logs));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(ReadAll(logs / "a.log"), "2024\tLog\t\nhidden\r\nplain\r\n");
  EXPECT_EQ(ReadAll(logs / "b.log"), "only plain\r\nlines");  // no entry: not touched
  r = Shell(std::string(LUDRA_LOGCONV) + " convert --key " + Q(priv) + " " + Q(dir / "absent"));
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.out.find("[Error]Directory Not Found!("), std::string::npos);
  // One damaged entry among good ones: reported with its file and line, kept, the rest converted.
  std::string damaged = enc.Encrypt("broken");
  damaged.replace(damaged.size() / 2, 4, "!!!!");
  std::ofstream(logs / "c.log", std::ios::binary) << "head\n"
                                                  << enc.Encrypt("first") << "\n"
                                                  << damaged << "\n"
                                                  << enc.Encrypt("third") << "\n";
  r = Shell(std::string(LUDRA_LOGCONV) + " convert --key " + Q(priv) + " " + Q(logs));
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("c.log:3) skipped"), std::string::npos) << r.out;
  EXPECT_EQ(ReadAll(logs / "c.log"), "head\nfirst\n" + damaged + "\nthird\n");
  fs::create_directories(dir / "empty");
  r = Shell(std::string(LUDRA_LOGCONV) + " convert --key " + Q(priv) + " " + Q(dir / "empty"));
  EXPECT_NE(r.out.find("[Warning]Log Files Not Found!"), std::string::npos);
  EXPECT_EQ(Shell(std::string(LUDRA_LOGCONV) + " convert " + Q(logs)).code, 2);  // no key file given
  // A key size that is not a whole number is a usage error that names it; no key is written.
  for (const char* bits : {"abc", "2048x", "-1", ""}) {
    r = Shell(std::string(LUDRA_LOGCONV) + " keygen " + Q(dir / "k.xml") + " " + Q(dir / "k.pub.xml") + " '" + bits + "'");
    EXPECT_EQ(r.code, 2) << bits;
    EXPECT_NE(r.out.find("<bits>"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("such as 2048, not '" + std::string(bits) + "'"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir / "k.xml")) << bits;
  }
  // A pair whose second file cannot be written leaves neither: no private key without its public one.
  r = Shell(std::string(LUDRA_LOGCONV) + " keygen " + Q(dir / "k.xml") + " " + Q(dir / "no-folder" / "k.pub.xml") + " 1024");
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("none was written"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(dir / "k.xml"));
  for (const auto& entry : fs::directory_iterator(dir)) EXPECT_EQ(entry.path().string().find(".tmp."), std::string::npos);
  // A whole number outside the sizes a key can usefully have is refused before any work.
  for (const char* bits : {"100000", "16385", "1023"}) {
    r = Shell(std::string(LUDRA_LOGCONV) + " keygen " + Q(dir / "k.xml") + " " + Q(dir / "k.pub.xml") + " " + bits);
    EXPECT_EQ(r.code, 2) << bits;
    EXPECT_NE(r.out.find("from 1024 to 16384 bits, not " + std::string(bits)), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(dir / "k.xml")) << bits;
  }
}

// Only the enciphered entries change: line breaks of both kinds, a last line without a break,
// and files that hold no entry at all (a binary file among them) keep every byte, and a file
// without entries is not even written.
TEST_F(CoreLogConv, OnlyTheEntriesChangeAndOtherFilesAreNotTouched) {
  fs::path logs = dir / "mixed";
  fs::create_directories(logs);
  RsaBlockCipher enc(ReadAll(pub));
  std::string binary;
  for (int i = 0; i < 4096; ++i)
    binary += static_cast<char>((i * 7919 + i / 13) & 0xff);  // every byte value, \r and \n among them
  ASSERT_EQ(binary.find(RsaBlockCipher::ENCRYPT_DATA_SPLITTER), std::string::npos);
  const std::string mixed =
      "a\r\n" + enc.Encrypt("one") + "\r\nb\n\n\rc\nx " + enc.Encrypt("two") + "\ntail " + enc.Encrypt("three");
  struct File {
    const char* name;
    std::string before, after;
  } files[] = {
      {"blob", binary, binary},
      {"plain.log", "p\r\nq\n\nno break at the end", "p\r\nq\n\nno break at the end"},
      {"mixed.log", mixed, "a\r\none\r\nb\n\n\rc\nx two\ntail three"},
  };
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const File& f : files) {
    std::ofstream(logs / f.name, std::ios::binary) << f.before;
    fs::last_write_time(logs / f.name, old);
  }
  auto r = Shell(std::string(LUDRA_LOGCONV) + " convert --key " + Q(priv) + " " + Q(logs));
  ASSERT_EQ(r.code, 0) << r.out;
  for (const File& f : files) {
    EXPECT_EQ(ReadAll(logs / f.name), f.after) << f.name;
    EXPECT_EQ(fs::last_write_time(logs / f.name) == old, f.before == f.after) << f.name << ": written only when changed";
  }
}

}  // namespace
}  // namespace Zel::Common
