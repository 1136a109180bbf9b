#include "client/resources/files/zel_archive_file.h"

#include <filesystem>
#include <mutex>

#include "client/core/util/thread_pool.h"
#include "client/resources/files/zip_utility.h"

namespace fs = std::filesystem;

namespace Zel::ResourceControl {

namespace {
void CreateFolderOf(const std::string& file) {
  fs::path p(file);
  std::error_code ec;
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
}
Zel_ArchiveFileBase::Status Finished(std::string reason) {
  Zel_ArchiveFileBase::Status s;
  s.reason = std::move(reason);
  s.Finish();
  return s;
}
}  // namespace

Zel_ArchiveFileBase::Status Zel_ArchiveFileBase::Compress(const std::vector<std::string>& inputFiles,
                                                          const std::string& outputFile, const std::string& passKey) {
  CreateFolderOf(outputFile);
  return CompressInternal(inputFiles, outputFile, passKey);
}

Zel_ArchiveFileBase::Status Zel_ArchiveFileBase::Decompress(const std::string& inputFile, const std::string& outputPath,
                                                            const std::string& passKey) {
  std::error_code ec;
  fs::create_directories(outputPath, ec);
  return DecompressInternal(inputFile, outputPath, passKey);
}

Zel_ArchiveFileBase::Status Zel_ArchiveFileBase::DecompressToMemory(const std::string& inputFile, const std::string& passKey,
                                                                    std::vector<uint8_t>& out) {
  return DecompressToMemoryInternal(inputFile, passKey, out);
}

Zel_ArchiveFileBase::Status Zel_ArchiveFileBase::DecompressMemoryToMemory(const std::vector<uint8_t>& input,
                                                                          const std::string& passKey, std::vector<uint8_t>& out) {
  return DecompressMemoryToMemoryInternal(input, passKey, out);
}

engine::Steps Zel_ArchiveFileBase::RunOnThread(std::function<Status(std::vector<uint8_t>&)> work, BytesCallback callback) {
  struct Shared {
    std::mutex lock;
    std::shared_ptr<const Status> status = std::make_shared<Status>();
    std::vector<uint8_t> bytes;
  };
  auto shared = std::make_shared<Shared>();
  auto run = [shared, work] {
    std::vector<uint8_t> out;
    Status s;
    try {
      s = work(out);
    } catch (const std::exception& e) {
      s = Finished(e.what());
    }
    s.Finish();
    std::lock_guard<std::mutex> g(shared->lock);
    shared->bytes = std::move(out);
    shared->status = std::make_shared<Status>(std::move(s));
  };
  Zel::Common::ThreadPool::QueueUserWorkItem(run);
  while (true) {
    std::shared_ptr<const Status> now;
    {
      std::lock_guard<std::mutex> g(shared->lock);
      now = shared->status;
    }
    if (now->isFinished) {
      if (callback) callback(*now, shared->bytes);
      co_return;
    }
    co_yield engine::NextFrame{};
  }
}

engine::Steps Zel_ArchiveFileBase::AsyncCompressCoroutine(std::vector<std::string> inputFiles, std::string outputFile,
                                                          std::string passKey, StatusCallback callback) {
  {
    engine::Steps step_ = RunOnThread(
        [this, inputFiles, outputFile, passKey](std::vector<uint8_t>&) { return Compress(inputFiles, outputFile, passKey); },
        [callback](const Status& s, const std::vector<uint8_t>&) {
          if (callback) callback(s);
        });
    co_yield step_;
  }
}

engine::Steps Zel_ArchiveFileBase::AsyncDeompressCoroutine(std::string inputFile, std::string outputPath, std::string passKey,
                                                           StatusCallback callback) {
  {
    engine::Steps step_ = RunOnThread(
        [this, inputFile, outputPath, passKey](std::vector<uint8_t>&) { return Decompress(inputFile, outputPath, passKey); },
        [callback](const Status& s, const std::vector<uint8_t>&) {
          if (callback) callback(s);
        });
    co_yield step_;
  }
}

engine::Steps Zel_ArchiveFileBase::AsyncDeompressToMemoryCoroutine(std::string inputFile, std::string passKey,
                                                                   BytesCallback callback) {
  {
    engine::Steps step_ = RunOnThread(
        [this, inputFile, passKey](std::vector<uint8_t>& out) { return DecompressToMemory(inputFile, passKey, out); }, callback);
    co_yield step_;
  }
}

engine::Steps Zel_ArchiveFileBase::AsyncDeompressMemoryToMemoryCoroutine(std::vector<uint8_t> input, std::string passKey,
                                                                         BytesCallback callback) {
  {
    engine::Steps step_ = RunOnThread(
        [this, input, passKey](std::vector<uint8_t>& out) { return DecompressMemoryToMemory(input, passKey, out); }, callback);
    co_yield step_;
  }
}

Zel_ArchiveFileBase::Status Zel_ArchiveFileZip::CompressInternal(const std::vector<std::string>& inputFiles,
                                                                 const std::string& outputFile, const std::string& passKey) {
  for (auto& f : inputFiles)
    if (!fs::is_regular_file(f)) return Finished(kInputFileNotFound);
  CreateFolderOf(outputFile);
  return Finished(ZipUtility::StatusCodeToReasonString(ZipUtility::Zip(outputFile, inputFiles, passKey)));
}

Zel_ArchiveFileBase::Status Zel_ArchiveFileZip::DecompressInternal(const std::string& inputFile, const std::string& outputPath,
                                                                   const std::string& passKey) {
  if (!fs::is_regular_file(inputFile)) return Finished(kInputFileNotFound);
  std::error_code ec;
  fs::create_directories(outputPath, ec);
  return Finished(ZipUtility::StatusCodeToReasonString(ZipUtility::Unzip(inputFile, outputPath, passKey)));
}

Zel_ArchiveFileBase::Status Zel_ArchiveFileZip::DecompressToMemoryInternal(const std::string& inputFile,
                                                                           const std::string& passKey,
                                                                           std::vector<uint8_t>& out) {
  return Finished(ZipUtility::StatusCodeToReasonString(ZipUtility::UnzipToMemory(inputFile, out, passKey)));
}

Zel_ArchiveFileBase::Status Zel_ArchiveFileZip::DecompressMemoryToMemoryInternal(const std::vector<uint8_t>& input,
                                                                                 const std::string& passKey,
                                                                                 std::vector<uint8_t>& out) {
  return Finished(ZipUtility::StatusCodeToReasonString(ZipUtility::UnzipMemoryToMemory(input, out, passKey)));
}

}  // namespace Zel::ResourceControl
