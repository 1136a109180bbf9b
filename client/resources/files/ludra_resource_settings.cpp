/*
 * Keeps the resource layer's settings in one process-wide set of values behind a single mutex.
 * Each getter and setter takes the lock for its own call, and getters return copies, so a value
 * already read does not change when a setter runs later.
 */
#include "client/resources/files/ludra_resource_settings.h"

#include <mutex>

namespace Ludra {

namespace {
constexpr const char* kDefaultBundleKey = "L8dQ2vR7sK4mN1pX6cZ9tB3wY5hJ0gFa";
constexpr const char* kDefaultArchivePassword = "Q7K9P0H7J9A0L2Z9O1I6J4H7E0F4P7N6C6Z2V9A9";
struct Values {
  std::mutex lock;
  std::string bundleKey = kDefaultBundleKey;
  std::string archivePassword = kDefaultArchivePassword;
  // In MiB. ResetToDefaults writes the same number again, so the two have to change together.
  int64_t storageFull = 50;
};
Values& V() {
  // Built on first use, so the settings also work when other static objects ask for them during
  // start-up.
  static Values v;
  return v;
}
}  // namespace

std::string LudraResourceSettings::BundleKey() {
  std::lock_guard<std::mutex> g(V().lock);
  return V().bundleKey;
}
void LudraResourceSettings::SetBundleKey(std::string key) {
  std::lock_guard<std::mutex> g(V().lock);
  V().bundleKey = std::move(key);
}
std::string LudraResourceSettings::ArchivePassword() {
  std::lock_guard<std::mutex> g(V().lock);
  return V().archivePassword;
}
void LudraResourceSettings::SetArchivePassword(std::string password) {
  std::lock_guard<std::mutex> g(V().lock);
  V().archivePassword = std::move(password);
}
int64_t LudraResourceSettings::StorageFullThreshold() {
  std::lock_guard<std::mutex> g(V().lock);
  return V().storageFull;
}
void LudraResourceSettings::SetStorageFullThreshold(int64_t v) {
  std::lock_guard<std::mutex> g(V().lock);
  V().storageFull = v;
}
void LudraResourceSettings::ResetToDefaults() {
  std::lock_guard<std::mutex> g(V().lock);
  V().bundleKey = kDefaultBundleKey;
  V().archivePassword = kDefaultArchivePassword;
  V().storageFull = 50;
}

}  // namespace Ludra
