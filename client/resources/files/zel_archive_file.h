#pragma once
// The framework's archive interface: compress files, decompress to a folder, to memory, or
// memory to memory; each also as a step sequence whose work runs on a thread of its own.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/steps.h"

namespace Zel::ResourceControl {

class Zel_ArchiveFileBase {
 public:
  struct Status {
    bool isFinished = false;
    std::string reason;  // empty: success
    void Finish() { isFinished = true; }
  };
  static constexpr const char* kInputFileNotFound = "Input file was not found";
  using StatusCallback = std::function<void(const Status&)>;
  using BytesCallback = std::function<void(const Status&, const std::vector<uint8_t>&)>;

  virtual ~Zel_ArchiveFileBase() = default;
  virtual Status Compress(const std::vector<std::string>& inputFiles, const std::string& outputFile, const std::string& passKey);
  virtual Status Decompress(const std::string& inputFile, const std::string& outputPath, const std::string& passKey);
  virtual Status DecompressToMemory(const std::string& inputFile, const std::string& passKey, std::vector<uint8_t>& out);
  virtual Status DecompressMemoryToMemory(const std::vector<uint8_t>& input, const std::string& passKey,
                                          std::vector<uint8_t>& out);
  virtual Status CompressInternal(const std::vector<std::string>& inputFiles, const std::string& outputFile,
                                  const std::string& passKey) = 0;
  virtual Status DecompressInternal(const std::string& inputFile, const std::string& outputPath, const std::string& passKey) = 0;
  virtual Status DecompressToMemoryInternal(const std::string& inputFile, const std::string& passKey,
                                            std::vector<uint8_t>& out) = 0;
  virtual Status DecompressMemoryToMemoryInternal(const std::vector<uint8_t>& input, const std::string& passKey,
                                                  std::vector<uint8_t>& out) = 0;
  virtual engine::Steps AsyncCompressCoroutine(std::vector<std::string> inputFiles, std::string outputFile, std::string passKey,
                                               StatusCallback callback);
  virtual engine::Steps AsyncDeompressCoroutine(std::string inputFile, std::string outputPath, std::string passKey,
                                                StatusCallback callback);
  virtual engine::Steps AsyncDeompressToMemoryCoroutine(std::string inputFile, std::string passKey, BytesCallback callback);
  virtual engine::Steps AsyncDeompressMemoryToMemoryCoroutine(std::vector<uint8_t> input, std::string passKey,
                                                              BytesCallback callback);

 protected:
  // Runs `work` on a thread of its own and polls it once per frame.
  static engine::Steps RunOnThread(std::function<Status(std::vector<uint8_t>&)> work, BytesCallback callback);
};

class Zel_ArchiveFileZip : public Zel_ArchiveFileBase {
 public:
  // The archive is protected with `passKey` when one is given.
  Status CompressInternal(const std::vector<std::string>& inputFiles, const std::string& outputFile,
                          const std::string& passKey) override;
  Status DecompressInternal(const std::string& inputFile, const std::string& outputPath, const std::string& passKey) override;
  Status DecompressToMemoryInternal(const std::string& inputFile, const std::string& passKey, std::vector<uint8_t>& out) override;
  Status DecompressMemoryToMemoryInternal(const std::vector<uint8_t>& input, const std::string& passKey,
                                          std::vector<uint8_t>& out) override;
};

}  // namespace Zel::ResourceControl
