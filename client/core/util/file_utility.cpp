/*
 * Blocking file reads, writes, copies and deletes, with step sequences that push the slow part
 * onto the worker pool and poll a flag once per frame. Text reads build on the byte read; writes,
 * copies and moves create the target's parent folder before placing the file. A background read
 * fills a shared FileReadResult on a worker, and its finished flag, stored after the other fields,
 * tells the waiting sequence that it may read them. Path helpers compare normalized absolute texts
 * through one whole-component prefix test. The two base folder paths are the only state kept
 * between calls.
 */
#include "client/core/util/file_utility.h"

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <stdexcept>

#include "client/core/log/debug_log.h"
#include "client/core/log/hash_digest_utility.h"
#include "client/core/util/action_extensions.h"
#include "client/core/util/thread_pool.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace fs = std::filesystem;

namespace Zel::Common {
namespace {

// An unset optional means the path has not been asked for yet in this run; the public getters fill
// it on first use.
struct PathCache {
  std::optional<std::string> persistent;
  std::optional<std::string> streaming;
};
PathCache& Cache() {
  static engine::RunResetValue<PathCache> cache;
  return *cache;
}

// The match is by exact spelling: an empty text, "utf-8", "UTF-8" and "utf8" pass, while "Utf-8"
// raises an error. No conversion happens anywhere, since strings here already hold UTF-8 bytes.
void RequireUtf8(const std::string& encoding) {
  if (!encoding.empty() && encoding != kUtf8 && encoding != "UTF-8" && encoding != "utf8")
    throw std::runtime_error("unsupported text encoding: " + encoding);
}

// The casts matter where char is signed: the byte 0xEF would then compare as -17 and never equal
// 0xEF. Texts shorter than three bytes come back as they are.
std::string StripBom(std::string s) {
  if (s.size() >= 3 && static_cast<uint8_t>(s[0]) == 0xEF && static_cast<uint8_t>(s[1]) == 0xBB &&
      static_cast<uint8_t>(s[2]) == 0xBF)
    s.erase(0, 3);
  return s;
}

// Normalizing is purely textual: "/a/b/../c" becomes "/a/c" without touching the disk, so the path
// need not exist and symbolic links are not resolved.
std::string FullPath(const std::string& p) { return fs::absolute(fs::path(p)).lexically_normal().string(); }

// `full` without the leading folder `base` (both absolute texts); nothing when `base` is not a
// whole-component prefix of `full`.
std::optional<std::string> StripFolderPrefix(std::string full, std::string base) {
  while (base.size() > 1 && (base.back() == '/' || base.back() == '\\')) base.pop_back();
  // When `full` is shorter than `base`, compare looks at the shorter text and reports a
  // difference, so the indexing below stays in range.
  if (full.compare(0, base.size(), base) != 0) return std::nullopt;
  if (full.size() == base.size()) return std::string();
  char next = full[base.size()];
  // The character after the prefix must be a separator. With base "/data/app", "/data/app/x.txt"
  // gives "x.txt", but "/data/app2/x.txt" is refused because the next character is '2'. The base
  // "/" is exempt, as it already ends in its separator.
  if (next != '/' && next != '\\' && base != "/") return std::nullopt;
  std::string rest = full.substr(base.size());
  if (!rest.empty() && (rest[0] == '/' || rest[0] == '\\')) rest.erase(0, 1);
  return rest;
}

// Queues the read on the pool; the finish mark reaches the main thread through the engine.
void StartRead(const std::shared_ptr<FileReadResult>& rec) {
  // The engine is noted on the calling thread so that the worker can later tell whether the same
  // one is still current.
  engine::Engine* eng = engine::Engine::Exists() ? &engine::Engine::Current() : nullptr;
  ThreadPool::QueueUserWorkItem([rec, eng] {
    rec->ReadNow();
    // If the engine that started the read is gone or replaced, the mark is set directly on the
    // worker; posting to the old pointer would reach an engine that is no longer current.
    if (eng && engine::Engine::Exists() && &engine::Engine::Current() == eng)
      eng->Post([rec] { rec->MarkFinished(); });
    else
      rec->MarkFinished();
  });
}

// The sequence and the queued work each hold a share of the record, so it outlives whichever ends
// first. `get` picks the result field that matches the read type, and is not called when the read
// failed.
template <class T, class Get>
engine::Steps RunRead(std::shared_ptr<FileReadResult> rec, std::function<void(std::optional<T>)> cb, Get get) {
  StartRead(rec);
  while (!rec->IsFinished()) co_yield engine::NextFrame{};
  SafeCall(cb, rec->IsError() ? std::optional<T>() : get(*rec));
}

}  // namespace

// ----------------------------------------------------------------------------- FileReadResult

FileReadResult::FileReadResult(FileReadType type, std::string path) : fileReadType_(type), filePath_(std::move(path)) {}

// Exceptions become error text here because the waiting sequence learns of a failure only through
// IsError. An exception that escaped would also skip the finish mark, and the sequence would wait
// forever.
void FileReadResult::ReadNow() {
  isFinished_.store(false, std::memory_order_release);
  try {
    switch (fileReadType_) {
      case FileReadType::Byte: resultByte_ = FileUtility::ReadBytes(filePath_); break;
      case FileReadType::Text: resultText_ = FileUtility::ReadText(filePath_, encoding_); break;
      case FileReadType::LineTexts: resultLineTexts_ = FileUtility::ReadTextLines(filePath_, encoding_); break;
      default: errorMessage_ = "FileReadResult: unknown read type " + std::to_string(static_cast<int32_t>(fileReadType_));
    }
  } catch (const std::exception& e) {
    errorMessage_ = std::string("FileReadResult: read failed: ") + e.what();
  }
}

// Unlike the background reads, this sets the finish mark on the thread that did the reading. The
// argument is unused.
void FileReadResult::WorkerProcess(int32_t) {
  ReadNow();
  MarkFinished();
}

// ----------------------------------------------------------------------------- paths

bool FileUtility::isEditor() { return engine::Application::isEditor(); }

// The reference points into the cache, so copy the text if it must outlast the engine run. When
// the lookup throws, the cache stays unset and the next call tries again.
const std::string& FileUtility::PersistentDataPath() {
  auto& c = Cache();
  if (!c.persistent) c.persistent = GetPersistentDataPath();
  return *c.persistent;
}

std::string FileUtility::GetPersistentDataPath() {
  try {
    return engine::Application::persistentDataPath();
  } catch (const std::exception& e) {
    // Logged here and then passed on unchanged, so callers still have to handle the failure.
    DebugLog::LogException(e);
    throw;
  }
}

const std::string& FileUtility::StreamingAssetsPath() {
  auto& c = Cache();
  if (!c.streaming) c.streaming = GetStreamingAssetsPath();
  return *c.streaming;
}

std::string FileUtility::GetStreamingAssetsPath() { return engine::Application::streamingAssetsPath(); }

// ----------------------------------------------------------------------------- background reads

engine::Steps FileUtility::ReadBytesAsync(std::string path,
                                          std::function<void(std::optional<std::vector<uint8_t>>)> resultCallback) {
  auto rec = std::make_shared<FileReadResult>(FileReadType::Byte, std::move(path));
  return RunRead<std::vector<uint8_t>>(rec, std::move(resultCallback), [](FileReadResult& r) { return r.ResultByte(); });
}

engine::Steps FileUtility::ReadTextAsync(std::string path, std::function<void(std::optional<std::string>)> resultCallback,
                                         std::string encode) {
  auto rec = std::make_shared<FileReadResult>(FileReadType::Text, std::move(path));
  // The encoding must be set before RunRead, because the worker reads it without a lock once the
  // work is queued.
  rec->SetEncoding(std::move(encode));
  return RunRead<std::string>(rec, std::move(resultCallback), [](FileReadResult& r) { return r.ResultText(); });
}

engine::Steps FileUtility::ReadTextLinesAsync(std::string path,
                                              std::function<void(std::optional<std::vector<std::string>>)> resultCallback,
                                              std::string encode) {
  auto rec = std::make_shared<FileReadResult>(FileReadType::LineTexts, std::move(path));
  rec->SetEncoding(std::move(encode));
  return RunRead<std::vector<std::string>>(rec, std::move(resultCallback), [](FileReadResult& r) { return r.ResultLineTexts(); });
}

// ----------------------------------------------------------------------------- blocking reads and writes

std::vector<uint8_t> FileUtility::ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  // The extra parentheses around the first iterator stop this line from being parsed as a function
  // declaration. An empty file gives an empty vector, not an error.
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  return data;
}

std::string FileUtility::ReadText(const std::string& path, const std::string& encoding) {
  // Checked before the file is opened, so an unsupported encoding is reported even when the path
  // does not exist.
  RequireUtf8(encoding);
  auto bytes = ReadBytes(path);
  return StripBom(std::string(bytes.begin(), bytes.end()));
}

// Accepts "\n", "\r\n" and a lone "\r" as line ends. A final line end adds no empty line, but
// blank lines in between are kept: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> FileUtility::ReadTextLines(const std::string& path, const std::string& encoding) {
  std::string text = ReadText(path, encoding);
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    // Steps over "\r\n" as one line end. For "a\r\nb", end is 1 and pos becomes 3; advancing by 1
    // would produce an extra empty line between "a" and "b".
    pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

void FileUtility::WriteBytes(const std::string& path, const std::vector<uint8_t>& data, bool noBackupFlag) {
  CreateDirectoryFromFilePath(path);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot open " + path + " for writing");
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // Closing flushes the buffer, so the check has to follow it; a full disk may show up only at
  // this point.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
  SetBackUpFlag(path, noBackupFlag);
}

void FileUtility::WriteText(const std::string& path, const std::string& writeStr, const std::string& encoding) {
  RequireUtf8(encoding);
  // Three bytes are reserved in front for the mark, so "hi" is stored as five bytes. ReadText
  // removes them again, while ReadBytes returns them.
  std::vector<uint8_t> data(writeStr.size() + 3);
  data[0] = 0xEF;
  data[1] = 0xBB;
  data[2] = 0xBF;
  std::copy(writeStr.begin(), writeStr.end(), data.begin() + 3);
  WriteBytes(path, data, true);
}

void FileUtility::WriteBytesStream(const std::string& path, std::vector<uint8_t> data, std::function<void()> onComplete,
                                   bool noBackupFlag) {
  CreateDirectoryFromFilePath(path);
  // The file is opened on the calling thread, so a bad path throws to the caller. Failures after
  // this point happen on the worker and cannot be thrown to it. The shared pointer keeps the
  // stream alive until the worker has closed it.
  auto out = std::make_shared<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*out) throw std::runtime_error("cannot open " + path + " for writing");
  ThreadPool::QueueUserWorkItem([out, path, data = std::move(data), onComplete = std::move(onComplete), noBackupFlag] {
    out->write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    out->close();
    if (!*out) std::fprintf(stderr, "[Error] FileUtility: cannot write %s\n", path.c_str());
    SetBackUpFlag(path, noBackupFlag);
    // Runs on the worker thread, so `onComplete` must not touch state that belongs to the main
    // thread.
    SafeCall(onComplete);
  });
}

// ----------------------------------------------------------------------------- copies, moves, deletes

void FileUtility::Copy(const std::string& sourceFilePath, const std::string& destFilePath, bool replaceExisting,
                       bool noBackupFlag) {
  CreateDirectoryFromFilePath(destFilePath);
  // Without `replaceExisting`, an existing destination makes copy_file throw.
  fs::copy_file(sourceFilePath, destFilePath, replaceExisting ? fs::copy_options::overwrite_existing : fs::copy_options::none);
  SetBackUpFlag(destFilePath, noBackupFlag);
}

engine::Steps FileUtility::CopyAsync(std::string sourceFileName, std::string destFileName,
                                     std::function<void(std::string)> resultCallbackErrorMessage, bool replaceExisting,
                                     bool noBackupFlag) {
  // Shared by the worker and the waiting sequence. `error` is a plain string because the worker
  // writes it before its release store to `running`, and the sequence reads it only after seeing
  // false.
  struct Job {
    std::atomic<bool> running{true};
    std::string error;
  };
  auto job = std::make_shared<Job>();
  ThreadPool::QueueUserWorkItem([job, sourceFileName, destFileName, replaceExisting, noBackupFlag] {
    // The exception has to be caught here: if it left the work item, `running` would stay true and
    // the sequence would never end.
    try {
      Copy(sourceFileName, destFileName, replaceExisting, noBackupFlag);
    } catch (const std::exception& e) {
      job->error = e.what();
    }
    job->running.store(false, std::memory_order_release);
  });
  while (job->running.load(std::memory_order_acquire)) co_yield engine::NextFrame{};
  SafeCall(resultCallbackErrorMessage, job->error);
}

void FileUtility::CopyStreamingAssetTo(const std::string& fromStreamingAssetPath, const std::string& toPath, bool noBackupFlag) {
  // Tested before Copy, which creates the destination folder first and would leave an empty one
  // behind for a missing source.
  if (!fs::exists(fromStreamingAssetPath)) throw std::runtime_error("streaming assets copy failed: the source does not exist");
  Copy(fromStreamingAssetPath, toPath, true, noBackupFlag);
}

engine::Steps FileUtility::AsyncCopyStreaminAssetTo(std::string fromStreamingAssetPath, std::string toPath,
                                                    std::function<void(std::string)> resultCallbackErrorMessage,
                                                    bool replaceExisting, bool noBackupFlag) {
  if (!fs::exists(fromStreamingAssetPath)) {
    std::string message = "streaming assets copy failed. dose not exist.";
    // The paths are added to the message only in the editor.
    if (isEditor()) message += " from : " + fromStreamingAssetPath + ", to : " + toPath;
    SafeCall(resultCallbackErrorMessage, message);
    co_return;
  }
  std::string error;
  // The callback writes to `error` by reference. That local lives in this sequence's own frame,
  // which stays in place while it is suspended at the yield below.
  engine::Steps copy = CopyAsync(
      fromStreamingAssetPath, toPath, [&error](std::string e) { error = std::move(e); }, replaceExisting, noBackupFlag);
  co_yield copy;
  SafeCall(resultCallbackErrorMessage, error);
}

void FileUtility::Move(const std::string& sourceFileName, const std::string& destFileName, bool noBackupFlag) {
  // The old destination is removed first, as a plain file or an empty folder; a folder with
  // content makes remove throw.
  if (fs::exists(destFileName)) fs::remove(destFileName);
  CreateDirectoryFromFilePath(destFileName);
  fs::rename(sourceFileName, destFileName);
  SetBackUpFlag(destFileName, noBackupFlag);
}

// Moves by copying and then deleting, not by renaming. The target may already exist: its other
// files stay, and files with equal content are not rewritten. Only regular files are carried over,
// so empty folders are not recreated.
void FileUtility::MoveDirectory(const std::string& sourceDirectoryName, const std::string& destDirectoryName, bool noBackupFlag) {
  if (!fs::is_directory(sourceDirectoryName)) return;
  CopyLookCacheForDirectory(sourceDirectoryName, destDirectoryName, false);
  // Must come after the copy: an exception while copying leaves this function before the source is
  // touched.
  DeleteDirectory(sourceDirectoryName, true);
  // A source without regular files creates no target folder, and iterating over a missing folder
  // would throw.
  if (!fs::is_directory(destDirectoryName)) return;
  for (auto& e : fs::recursive_directory_iterator(destDirectoryName))
    if (e.is_regular_file()) SetBackUpFlag(e.path().string(), noBackupFlag);
}

// Both files are hashed in full on each call, trading reads for fewer writes.
void FileUtility::CopyLookCache(const std::string& sourceFileName, const std::string& destFileName) {
  std::string a = HashDigestUtility::FileHash(Algorism::SHA1, sourceFileName);
  std::string b = HashDigestUtility::FileHash(Algorism::SHA1, destFileName);
  if (a == b) return;
  CreateDirectoryFromFilePath(destFileName);
  Copy(sourceFileName, destFileName, true);
}

void FileUtility::CopyLookCacheForDirectory(const std::string& sourceDirectoryName, const std::string& destDirectoryName,
                                            bool ignoreHiddenFile) {
  if (!fs::is_directory(sourceDirectoryName) || fs::is_regular_file(destDirectoryName)) return;
  std::string src = FullPath(sourceDirectoryName);
  std::string dst = FullPath(destDirectoryName);
  // The list is completed before the first copy, so that files created in a target lying inside
  // the source are not picked up by the walk.
  std::vector<fs::path> files;
  for (auto& e : fs::recursive_directory_iterator(src))
    if (e.is_regular_file()) files.push_back(e.path());
  for (auto& f : files) {
    // Only the file's own name is tested; a normally named file inside a dot folder is still
    // copied.
    if (ignoreHiddenFile && f.filename().string().starts_with(kHiddenMark)) continue;
    auto rel = StripFolderPrefix(FullPath(f.string()), src);
    if (!rel) continue;
    // Keeps the layout: with source "/s" and target "/d", "/s/ui/a.png" goes to "/d/ui/a.png".
    CopyLookCache(f.string(), (fs::path(dst) / *rel).string());
  }
}

// Missing paths and real folders are left alone without an error. A symbolic link is removed
// itself, not what it points to, and the second test also covers links that are broken or lead to
// a folder.
void FileUtility::Delete(const std::string& path) {
  if (fs::is_regular_file(path) || fs::is_symlink(path)) fs::remove(path);
}

// With `sw` true the folder goes with all its content; with false it must be empty, or the call
// throws. A missing folder is ignored.
void FileUtility::DeleteDirectory(const std::string& path, bool sw) {
  if (!fs::is_directory(path)) return;
  try {
    if (sw)
      fs::remove_all(path);
    else
      fs::remove(path);
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("DeleteDirectory failed: ") + e.what());
  }
}

// Writes, copies and moves all end in this call, so their `noBackupFlag` arguments currently
// change nothing.
void FileUtility::SetBackUpFlag(const std::string&, bool) {
  // No supported platform marks files as excluded from device backup.
}

// ----------------------------------------------------------------------------- folders and path texts

void FileUtility::CreateDirectory(const std::string& directoryName) {
  // The empty case is normal: a bare name such as "log.txt" has an empty parent path and needs no
  // folder.
  if (directoryName.empty() || fs::is_directory(directoryName)) return;
  fs::create_directories(directoryName);
}

void FileUtility::CreateDirectoryFromFilePath(const std::string& filePath) {
  CreateDirectory(fs::path(filePath).parent_path().string());
}

// The pattern may match anywhere in the full path, including the part above the search root, so a
// pattern that fits the root's own path returns every folder below it. The root itself is not
// listed. A malformed pattern throws std::regex_error.
std::vector<std::string> FileUtility::SearchDirectoryByRegrex(const std::string& searchRootPath,
                                                              const std::string& directoryNamePatern) {
  std::vector<std::string> found;
  if (!fs::is_directory(searchRootPath)) return found;
  std::regex pattern(directoryNamePatern);
  for (auto& e : fs::recursive_directory_iterator(searchRootPath)) {
    if (!e.is_directory()) continue;
    std::string full = FullPath(e.path().string());
    if (std::regex_search(full, pattern)) found.push_back(full);
  }
  return found;
}

// Climbs from the file's folder towards the top folder and reports whether a folder on the way
// starts with the hidden mark. With top "/p", "/p/.tmp/a/f.txt" gives true at "/p/.tmp". The
// file's own name is not tested. An empty top means the parent of the application's data path.
bool FileUtility::UnderHideFolder(const std::string& targetFilePath, const std::string& analyzeTopFolderPath) {
  std::string top = analyzeTopFolderPath.empty() ? fs::path(FullPath(engine::Application::dataPath())).parent_path().string()
                                                 : FullPath(analyzeTopFolderPath);
  fs::path folder = fs::path(FullPath(targetFilePath)).parent_path();
  for (;;) {
    std::string full = folder.string();
    // Ends at the top folder, and also at once for a file that lies outside it.
    if (full == top || !StripFolderPrefix(full, top)) return false;
    if (folder.filename().string().starts_with(kHiddenMark)) return true;
    // The file system root is its own parent, so without this test the climb could not end there.
    if (!folder.has_parent_path() || folder.parent_path() == folder) return false;
    folder = folder.parent_path();
  }
}

// Returns the full path of the closest enclosing folder whose name equals `folderPath`, which is a
// single name and not a path. For "/p/Assets/ui/icons/a.png" and "ui" the result is
// "/p/Assets/ui".
std::optional<std::string> FileUtility::GetNearDirectoryByFolderName(const std::string& targetFilePath,
                                                                     const std::string& folderPath) {
  fs::path folder = fs::path(FullPath(targetFilePath)).parent_path();
  for (int i = 0; i < 51; ++i) {
    std::string name = folder.filename().string();
    // The name is empty at the file system root. The stop name is tested before the match, so
    // searching for the stop folder itself finds nothing.
    if (name.empty() || name == kStopFolderName) return std::nullopt;
    if (name == folderPath) return folder.string();
    folder = folder.parent_path();
  }
  return std::nullopt;
}

std::optional<std::string> FileUtility::ConvertRelativePath(const std::string& targetPath, const std::string& baseDirectoryPath) {
  if (targetPath.empty() || baseDirectoryPath.empty()) return std::nullopt;
  std::string full = FullPath(targetPath);
  auto rel = StripFolderPrefix(full, FullPath(baseDirectoryPath));
  // A target equal to the base gives an empty string, which differs from the missing value
  // returned for empty input.
  return rel ? *rel : full;
}

std::string LocalPathUtility::ToEngineLocalPath(const std::string& fInfo) {
  std::string full = FullPath(fInfo);
  auto rel = StripFolderPrefix(full, fs::current_path().string());
  // The working directory itself would give an empty text, so its full path is returned instead.
  return rel && !rel->empty() ? *rel : full;
}

void LocalPathUtility::CreateParentDirectory(const std::string& fInfo) { FileUtility::CreateDirectoryFromFilePath(fInfo); }

std::string FileUtility::ReplaceDirectorySeparator(std::string path) {
  // The separator is a wide character on Windows, hence the cast. Where it is already '/', the
  // text does not change.
  std::replace(path.begin(), path.end(), '/', static_cast<char>(std::filesystem::path::preferred_separator));
  return path;
}

}  // namespace Zel::Common
