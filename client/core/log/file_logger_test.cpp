/*
 * Runs FileLogger against real files and compares what lands on disk with exact names and
 * contents. The fixture supplies a temporary export folder and a manual clock; each test builds
 * its loggers through it, logs, and then reads the folder back. Because entries are written by a
 * worker, a test has to call FlushLog, pack, or destroy the logger before it looks at a file.
 * Rotation, restart, enciphering, packing and shutdown are covered in turn.
 */
#include "client/core/log/file_logger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "client/core/log/rsa_block_cipher.h"
#include "engine/test_world.h"
#include "tests/support/shell.h"

namespace fs = std::filesystem;

namespace Zel::Common {
namespace {

// 2024-03-10 14:59:58 UTC; the device sits in UTC+1.
constexpr int64_t kStartMs = int64_t{1710082798} * 1000;

// Opens in binary mode so that line ends and sizes are compared byte for byte.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The output of a command run by the shell.
std::string Shell(const std::string& command) { return ludra::testing::RunShell(command).out; }

class CoreFileLogger : public ::testing::Test {
 protected:
  // Has to stay ahead of root, whose initialiser asks it for the data folder; members are
  // initialised in order of declaration.
  engine::TestWorld world;
  // The second argument is the device's zone in seconds, one hour east. File names follow this
  // zone, while the time stamps follow the zone in the config, so the two can show different days.
  std::shared_ptr<engine::ManualWallClock> clock = std::make_shared<engine::ManualWallClock>(kStartMs, 3600);
  fs::path root = fs::path(world.dataDir()) / "export";
  fs::path folder = root / "Logs";

  // Whatever is not set here keeps its default: ten files, no size limit, Japan time stamps,
  // Normal mode and no key.
  LoggerConfig Config() const {
    LoggerConfig c;
    c.ExportPathType = ExportPathType::Custom;
    c.CustomExportPath = root.string();
    c.LogFileName = "game";
    return c;
  }
  // Shares the fixture's clock with the logger, so a test can move time while the logger is
  // running.
  std::unique_ptr<FileLogger> Make(const LoggerConfig& c) { return std::make_unique<FileLogger>(c, clock); }
  // Lists packs as well as logs, and gives an empty list when the folder does not exist. Sorting
  // is needed because directory iteration has no fixed order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (fs::is_directory(folder))
      for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The clock stands at 14:59:58 UTC, so the stamps read 23:59:58 +09:00, while the file's date
// comes from 15:59:58 on the device. The Assert entry is expected in the file: it is logged while
// the filter is still at its default, Log. After the filter is raised to Error, the Log entry is
// missing and the exception still gets through.
TEST_F(CoreFileLogger, EntryFormatTypesTagsAndStamp) {
  auto log = Make(Config());
  log->LogFormat(engine::LogType::Warning, "{0}-{1}", {"a", "b"});
  log->Log("tag", "tagged");
  log->LogException(std::runtime_error("boom"));
  log->Log(engine::LogType::Assert, "filtered out");  // the filter lets Log and above through
  log->SetFilterLogType(engine::LogType::Error);
  log->Log("dropped by the filter");
  log->LogException(std::runtime_error("exceptions always pass"));
  log->FlushLog();
  EXPECT_EQ(Names(), (std::vector<std::string>{"game_20240310_1.log"}));
  EXPECT_EQ(ReadAll(folder / "game_20240310_1.log"),
            "2024-03-10 23:59:58.000 +09:00\tWarning\t\na-b\n"
            "2024-03-10 23:59:58.000 +09:00\tLog\ttag\t\ntagged\n"
            "2024-03-10 23:59:58.000 +09:00\tException\t\nException: boom\n"
            "2024-03-10 23:59:58.000 +09:00\tAssert\t\nfiltered out\n"
            "2024-03-10 23:59:58.000 +09:00\tException\t\nException: exceptions always pass\n");
}

TEST_F(CoreFileLogger, DayChangeSizeLimitAndFileCountRotate) {
  LoggerConfig c = Config();
  c.LogFileSizeLimit = 100;
  c.MaxLogFile = 3;
  c.TimezoneType = TimezoneType::UTC;
  auto log = Make(c);
  log->Log("first day");
  log->FlushLog();
  // 30,000 seconds are 8 h 20 min, which takes the device from 15:59:58 to 00:19:58 on the 11th.
  // In UTC it is still 23:19:58 on the 10th, so the new file name shows that the device's date
  // decides, not the configured zone.
  clock->Advance(int64_t{30000} * 1000);  // past local midnight (UTC+1): the next day
  log->Log("second day");
  log->FlushLog();
  EXPECT_EQ(Names(), (std::vector<std::string>{"game_20240310_1.log", "game_20240311_1.log"}));
  EXPECT_EQ(log->todayLogFileCount(), 1);
  // The day must end at count 3, not 4, so a file is left only once it is already over the limit:
  // the first long entry still joins "second day" in file 1, and the next two open files 2 and 3.
  // Opening file 3 makes four files in all, and the one of the 10th is dropped.
  for (int i = 0; i < 3; ++i) log->Log(std::string(80, 'x'));  // each entry is > 100 bytes with its header
  log->FlushLog();
  // The size limit began counts 2 and 3 of the day; at most three files are kept, the oldest went.
  EXPECT_EQ(Names(), (std::vector<std::string>{"game_20240311_1.log", "game_20240311_2.log", "game_20240311_3.log"}));
  EXPECT_EQ(log->todayLogFileCount(), 3);
}

TEST_F(CoreFileLogger, RestartOnTheSameDayContinuesTheNewestFile) {
  auto c = Config();
  auto first = Make(c);
  first->Log("before restart");
  // The first logger must be gone before the second starts: its destructor writes out the queue
  // and closes the file that the second one continues.
  first.reset();
  auto second = Make(c);
  EXPECT_EQ(second->todayLogFileCount(), 1);
  second->Log("after restart");
  second->FlushLog();
  std::string text = ReadAll(folder / "game_20240310_1.log");
  EXPECT_NE(text.find("before restart"), std::string::npos);  // nothing already logged is lost
  EXPECT_NE(text.find("after restart"), std::string::npos);
  EXPECT_LT(text.find("before restart"), text.find("after restart"));
}

TEST_F(CoreFileLogger, SetUpCountsFromTheNewestFileOfToday) {
  fs::create_directories(folder);
  std::ofstream(folder / "game_20240310_4.log") << "old\n";
  std::ofstream(folder / "game_20240309_9.log") << "older\n";
  // The temporary logger ends with this statement, so it no longer runs when the file is removed
  // below.
  EXPECT_EQ(Make(Config())->todayLogFileCount(), 4);
  fs::remove(folder / "game_20240310_4.log");
  EXPECT_EQ(Make(Config())->todayLogFileCount(), 1);  // the newest is of an earlier day
  // Twelve files with a limit of ten: the two oldest go at set-up.
  for (int i = 1; i <= 11; ++i) std::ofstream(folder / ("game_20240301_" + std::to_string(i) + ".log")) << i;
  std::ofstream(folder / "game_20240301.dat") << "stale pack";
  auto log = Make(Config());
  auto files = log->GetLogFileList(true, true);
  ASSERT_TRUE(files);
  ASSERT_EQ(files->size(), 10u);
  // Counts are compared as numbers: 1 and 2 are the oldest. Sorted as text, 10 and 11 would come
  // before 2, and this would not be file 3.
  EXPECT_EQ(fs::path(files->front()).filename(), "game_20240301_3.log");
  // This file was written before those of 20240301, yet it sorts last, so the date in the name
  // decides and not the time of writing. It also shows that set-up creates no file for today; the
  // first entry does that.
  EXPECT_EQ(fs::path(files->back()).filename(), "game_20240309_9.log");
  EXPECT_FALSE(fs::exists(folder / "game_20240301.dat"));  // packs are removed at set-up
  log->ClearAllLogFiles();
  EXPECT_FALSE(log->GetLogFileList(false, true));
}

// The mode has to be taken when Log is called and travel with the queued entry. If the worker read
// the current mode while writing, the secret could end up in the file as plain text.
TEST_F(CoreFileLogger, EnciphersWithTheModeOfTheCall) {
  auto [priv, pub] = RsaBlockCipher::GenerateXmlKeyPair(1024);
  LoggerConfig c = Config();
  c.RsaPublicKey = pub;
  auto log = Make(c);
  EXPECT_EQ(log->writeMode(), LogWriteMode::Normal);
  std::string secret(300, 's');  // longer than one RSA block
  log->SetWriteMode(LogWriteMode::Encrypt);
  log->Log(secret);
  log->SetWriteMode(LogWriteMode::Normal);  // set back before the worker wrote it
  log->Log("plain");
  log->FlushLog();
  std::string text = ReadAll(folder / "game_20240310_1.log");
  EXPECT_EQ(text.find(secret), std::string::npos);
  EXPECT_NE(text.find("plain"), std::string::npos);
  size_t start = text.find(RsaBlockCipher::ENCRYPT_DATA_SPLITTER);
  ASSERT_NE(start, std::string::npos);
  // The cipher text of all blocks sits on one line, from the first splitter to the line end, and
  // is deciphered as a whole.
  std::string line = text.substr(start, text.find('\n', start) - start);
  RsaBlockCipher decipher(priv);
  EXPECT_EQ(decipher.Decrypt(line), secret);
  RsaBlockCipher publicOnly(pub);
  EXPECT_THROW(publicOnly.Decrypt(line), std::logic_error);
}

// Runs once with no key and once with a key that cannot be parsed. In both cases the placeholder
// must take the message's place, and the plain text must not reach the file.
TEST_F(CoreFileLogger, WithoutAUsableKeyAnEncipheredEntryIsWithheld) {
  for (std::string key : {std::string(), std::string("<RSAKeyValue><Modulus>@@</Modulus></RSAKeyValue>")}) {
    LoggerConfig c = Config();
    c.RsaPublicKey = key;
    c.StartWriteMode = LogWriteMode::Encrypt;
    auto log = Make(c);
    log->SetWriteMode(LogWriteMode::Encrypt);
    log->Log("card number 1234");
    log->FlushLog();
    std::string text = ReadAll(folder / "game_20240310_1.log");
    EXPECT_EQ(text.find("card number"), std::string::npos) << key;
    EXPECT_NE(text.find(FileLogger::ENCRYPT_FAILED_PLACEHOLDER), std::string::npos);
    // Both passes use the same file name, and a file of the same day is continued. Without this,
    // the placeholder left by the first pass would satisfy the second.
    log->ClearAllLogFiles();
  }
  world.Tick();
  EXPECT_TRUE(world.LogContains("withheld: no public key"));
  EXPECT_TRUE(world.LogContains("public key is unusable"));
}

TEST_F(CoreFileLogger, PackIsAGzipOfTheFilesOldestFirst) {
  LoggerConfig c = Config();
  c.LogFileSizeLimit = 200;
  auto log = Make(c);
  // An entry takes 194 bytes with its header and line ends, so six of them pass the 200-byte limit
  // and spread over several files, which makes the order within the pack visible.
  for (int i = 0; i < 6; ++i) log->Log("entry " + std::to_string(i) + std::string(150, '.'));
  // No FlushLog comes first: the pack is compared with files read afterwards, so packing itself
  // must bring in what is still queued.
  auto pack = log->CompressLogFiles();
  ASSERT_TRUE(pack);
  EXPECT_TRUE(std::string(fs::path(*pack).filename()).ends_with(".dat"));
  std::string expected;
  auto files = log->GetLogFileList(true, true);
  ASSERT_TRUE(files);
  for (auto& f : *files) expected += ReadAll(f);
  EXPECT_EQ(Shell("gzip -d -c '" + *pack + "'"), expected);
  EXPECT_NE(expected.find("entry 0"), std::string::npos);
  EXPECT_LT(expected.find("entry 0"), expected.find("entry 5"));
  ASSERT_TRUE(log->CompressLogFiles());
  int packs = 0;
  for (auto& n : Names()) packs += n.ends_with(".dat");
  EXPECT_EQ(packs, 1);  // an earlier pack is replaced
  log->ClearAllLogFiles();
  log->ClearAllCompressionFiles();
  EXPECT_FALSE(log->CompressLogFiles());  // nothing to pack
}

TEST_F(CoreFileLogger, PackKeepsTheNewestSevenMebibytes) {
  fs::create_directories(folder);
  const int64_t mib = 1 << 20;
  auto write = [&](const std::string& name, int64_t size, char fill) {
    std::ofstream(folder / name, std::ios::binary) << std::string(static_cast<size_t>(size), fill);
  };
  write("game_20240301_1.log", 3 * mib, 'a');
  write("game_20240302_1.log", 3 * mib, 'b');
  write("game_20240303_1.log", 3 * mib, 'c');
  auto log = Make(Config());
  auto pack = log->CompressLogFiles();
  ASSERT_TRUE(pack);
  std::string out = Shell("gzip -d -c '" + *pack + "'");
  // Files are taken from the newest back: c and b make 6 MiB, and a would make 9. A file that does
  // not fit is left out whole, and the rest are still packed oldest first.
  EXPECT_EQ(out, std::string(3 * mib, 'b') + std::string(3 * mib, 'c'));  // the third would pass 7 MiB
  log->ClearAllLogFiles();
  std::string big(static_cast<size_t>(20 * mib), 'x');
  // Marks every 4096th byte with a cycling letter. In a file of nothing but x, a part cut from the
  // wrong place would look the same as the right one.
  for (size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>('A' + (i / 4096) % 26);
  std::ofstream(folder / "game_20240304_1.log", std::ios::binary) << big;
  pack = log->CompressLogFiles();
  ASSERT_TRUE(pack);
  out = Shell("gzip -d -c '" + *pack + "'");
  EXPECT_GE(static_cast<int64_t>(out.size()), FileLogger::MAX_LOG_PACK_SIZE);
  // A single file over the limit is cut rather than left out, and the cut may overshoot by up to
  // one buffer of 16 KiB.
  EXPECT_LE(static_cast<int64_t>(out.size()), FileLogger::MAX_LOG_PACK_SIZE + static_cast<int64_t>(FileLogger::BUFFER_SIZE));
  EXPECT_EQ(out, big.substr(big.size() - out.size()));  // the file's last part
}

// There is deliberately no FlushLog, so the destructor alone has to drain the queue. With two
// lines an entry, 20,000 entries give 40,000 line ends, all in one file because no size limit is
// set.
TEST_F(CoreFileLogger, NothingQueuedIsLostWhenTheLoggerEnds) {
  auto log = Make(Config());
  for (int i = 0; i < 20000; ++i) log->Log(std::to_string(i));
  log.reset();
  std::string text = ReadAll(folder / "game_20240310_1.log");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 40000);
  EXPECT_NE(text.find("\n19999\n"), std::string::npos);
}

}  // namespace
}  // namespace Zel::Common
