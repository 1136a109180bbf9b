#pragma once
// Settings of the game's resource layer. The bundle key and the archive password are shared
// with the content build; they are settings (with these defaults), never literals at their use,
// and are never written to a log.
#include <cstdint>
#include <string>

namespace Ludra {

struct LudraResourceSettings {
  // Key of the payload cipher that enciphers stored bundles (16, 24 or 32 bytes of text).
  static std::string BundleKey();
  static void SetBundleKey(std::string key);
  // Password of every zipped byte asset: 40 upper-case letters and digits.
  static std::string ArchivePassword();
  static void SetArchivePassword(std::string password);
  // A failed write counts as storage full when free storage (MiB) is at most this.
  static int64_t StorageFullThreshold();
  static void SetStorageFullThreshold(int64_t v);
  static constexpr int64_t kDefaultCacheSize = 125829120;
  static void ResetToDefaults();
};

}  // namespace Ludra
