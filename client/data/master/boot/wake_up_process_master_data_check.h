#pragma once
// The start-up's master-data level: keeps the installed master file when it is current, else
// downloads the file named by the client master tag, checks it against that tag (the SHA-1 of the
// file, lower-case hexadecimal) and puts it in place of the old one.
#include <functional>
#include <memory>
#include <string>

#include "client/core/util/event.h"
#include "engine/steps.h"

namespace Ludra {

// Fetches a master file. Implementations call `done` exactly once: with the empty text when
// the whole file was written to `destPath`, otherwise with the reason of the failure.
class IMasterFileSource {
 public:
  virtual ~IMasterFileSource() = default;
  virtual engine::Steps Download(std::string url, std::string destPath, std::function<void(std::string error)> done) = 0;
};

// Serves files of a local folder for the URLs under a base URL (base + "/" + name).
class LocalFolderMasterFileSource : public IMasterFileSource {
 public:
  LocalFolderMasterFileSource(std::string baseUrl, std::string folder);
  engine::Steps Download(std::string url, std::string destPath, std::function<void(std::string error)> done) override;

 private:
  std::string baseUrl_, folder_;
};

class MasterFileCheck {
 public:
  explicit MasterFileCheck(std::shared_ptr<IMasterFileSource> source);

  // Runs the level; `onEnded` gets true when a current master file is in place and readable.
  engine::Steps Process(std::function<void(bool success)> onEnded);

  // Whether the level will download (no file in place, or the tags differ).
  static bool IsDownloadRequired();
  // The lower-case hexadecimal SHA-1 of a file; empty when it cannot be read.
  static std::string FileSha1(const std::string& path);

  // What follows a current master file in place: the tag saved, the ready flag, the caches
  // cleared and the tables pre-cached, with the hooks below.
  static void Succeeded();

  // The steps other areas add after a success, in this order: restore the quest screen's saved
  // chapter, clear the repositories' caches, pre-cache tables.
  static Zel::Common::Event<>& OnRestoreSavedChapter();
  static Zel::Common::Event<>& OnClearCaches();
  static Zel::Common::Event<>& OnPreCache();

 private:
  bool Install(const std::string& downloaded, std::string& error);

  std::shared_ptr<IMasterFileSource> source_;
};

}  // namespace Ludra
