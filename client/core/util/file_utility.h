#pragma once
// File operations shared by the resource manager, the logger, photo storage, cleaners and the
// download code: the device's base folders, blocking and background reads, writes, copies,
// moves, deletes and folder helpers.
//
// Background reads run on the worker pool; the result is handed to the main thread through the
// engine's posted-work queue, and the read's step sequence (run by the caller, one step per
// frame) then calls its callback once: with the result, or with nothing on failure.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/steps.h"

namespace Zel::Common {

enum class FileReadType : int32_t { Byte = 0, Text = 1, LineTexts = 2 };

// Text encodings are named; "utf-8" is the one this client reads and writes.
inline constexpr const char* kUtf8 = "utf-8";

// The work record of one background read: written by the worker, read on the main thread
// once IsFinished holds.
class FileReadResult {
 public:
  FileReadResult(FileReadType type, std::string path);

  FileReadType fileReadType() const { return fileReadType_; }
  const std::string& filePath() const { return filePath_; }
  bool IsFinished() const { return isFinished_.load(std::memory_order_acquire); }
  const std::optional<std::vector<uint8_t>>& ResultByte() const { return resultByte_; }
  const std::optional<std::string>& ResultText() const { return resultText_; }
  const std::optional<std::vector<std::string>>& ResultLineTexts() const { return resultLineTexts_; }
  const std::string& Encoding() const { return encoding_; }
  void SetEncoding(std::string e) { encoding_ = std::move(e); }
  const std::string& ErrorMessage() const { return errorMessage_; }
  void SetErrorMessage(std::string m) { errorMessage_ = std::move(m); }
  bool IsError() const { return !errorMessage_.empty(); }

  // Reads the file into the result (or the error text) and then marks the record finished.
  void WorkerProcess(int32_t state);
  // The worker half without the finish mark (the background reads post the mark to the main
  // thread themselves).
  void ReadNow();
  void MarkFinished() { isFinished_.store(true, std::memory_order_release); }

 private:
  FileReadType fileReadType_;
  std::string filePath_;
  std::string encoding_ = kUtf8;
  std::atomic<bool> isFinished_{false};
  std::optional<std::vector<uint8_t>> resultByte_;
  std::optional<std::string> resultText_;
  std::optional<std::vector<std::string>> resultLineTexts_;
  std::string errorMessage_;
};

class FileUtility {
 public:
  // Paths. The cached values start afresh with each engine run.
  static bool isEditor();
  static const std::string& PersistentDataPath();
  static std::string GetPersistentDataPath();
  static const std::string& StreamingAssetsPath();
  static std::string GetStreamingAssetsPath();

  // Background reads; the callback gets nothing when the read failed.
  static engine::Steps ReadBytesAsync(std::string path, std::function<void(std::optional<std::vector<uint8_t>>)> resultCallback);
  static engine::Steps ReadTextAsync(std::string path, std::function<void(std::optional<std::string>)> resultCallback,
                                     std::string encode = kUtf8);
  static engine::Steps ReadTextLinesAsync(std::string path,
                                          std::function<void(std::optional<std::vector<std::string>>)> resultCallback,
                                          std::string encode = kUtf8);

  // Blocking reads and writes; failures raise std::runtime_error (std::filesystem errors
  // included). An empty encoding means UTF-8; a UTF-8 byte-order mark is skipped on reading.
  static std::vector<uint8_t> ReadBytes(const std::string& path);
  static std::string ReadText(const std::string& path, const std::string& encoding = kUtf8);
  static std::vector<std::string> ReadTextLines(const std::string& path, const std::string& encoding = kUtf8);
  static void WriteBytes(const std::string& path, const std::vector<uint8_t>& data, bool noBackupFlag = true);
  // Replaces the file; UTF-8 text is written with its byte-order mark.
  static void WriteText(const std::string& path, const std::string& writeStr, const std::string& encoding = kUtf8);
  // Starts the write on a worker and returns at once; `onComplete` runs on the worker once
  // the file is written and closed (also when the write failed; the failure is logged).
  static void WriteBytesStream(const std::string& path, std::vector<uint8_t> data, std::function<void()> onComplete,
                               bool noBackupFlag = true);

  // Copies, moves, deletes.
  static void Copy(const std::string& sourceFilePath, const std::string& destFilePath, bool replaceExisting,
                   bool noBackupFlag = true);
  // Copies on a thread of its own; the callback gets the error text, empty on success.
  static engine::Steps CopyAsync(std::string sourceFileName, std::string destFileName,
                                 std::function<void(std::string)> resultCallbackErrorMessage, bool replaceExisting,
                                 bool noBackupFlag = true);
  static void CopyStreamingAssetTo(const std::string& fromStreamingAssetPath, const std::string& toPath,
                                   bool noBackupFlag = true);
  static engine::Steps AsyncCopyStreaminAssetTo(std::string fromStreamingAssetPath, std::string toPath,
                                                std::function<void(std::string)> resultCallbackErrorMessage, bool replaceExisting,
                                                bool noBackupFlag = true);
  static void Move(const std::string& sourceFileName, const std::string& destFileName, bool noBackupFlag = true);
  static void MoveDirectory(const std::string& sourceDirectoryName, const std::string& destDirectoryName,
                            bool noBackupFlag = true);
  // Copies only when the SHA-1 digests of source and target differ (a missing target differs).
  static void CopyLookCache(const std::string& sourceFileName, const std::string& destFileName);
  static void CopyLookCacheForDirectory(const std::string& sourceDirectoryName, const std::string& destDirectoryName,
                                        bool ignoreHiddenFile);
  static void Delete(const std::string& path);
  static void DeleteDirectory(const std::string& path, bool sw);
  static void SetBackUpFlag(const std::string& path, bool noBackupFlag);

  // Folders and path texts.
  static void CreateDirectory(const std::string& directoryName);
  static void CreateDirectoryFromFilePath(const std::string& filePath);
  static std::vector<std::string> SearchDirectoryByRegrex(const std::string& searchRootPath,
                                                          const std::string& directoryNamePatern);
  static bool UnderHideFolder(const std::string& targetFilePath, const std::string& analyzeTopFolderPath);
  static std::optional<std::string> GetNearDirectoryByFolderName(const std::string& targetFilePath,
                                                                 const std::string& folderPath);
  // The target's full path relative to the base folder: nothing when either is empty; the base
  // is removed only as a leading prefix that ends on a path-component boundary (otherwise the
  // full path comes back unchanged).
  static std::optional<std::string> ConvertRelativePath(const std::string& targetPath, const std::string& baseDirectoryPath);
  // `path` with every '/' replaced by the platform's directory separator.
  static std::string ReplaceDirectorySeparator(std::string path);

  // The character that marks hidden files and folders; the folder name that ends an upward search.
  static constexpr char kHiddenMark = '.';
  static constexpr const char* kStopFolderName = "Assets";
  static constexpr const char* kNetTempFolder = "nettemp";
};

class LocalPathUtility {
 public:
  // The file's full path relative to the working directory (unchanged when it lies elsewhere).
  static std::string ToEngineLocalPath(const std::string& fInfo);
  static void CreateParentDirectory(const std::string& fInfo);
};

}  // namespace Zel::Common
