#pragma once
// Test fixtures of the resource layer: bundles and images built by code, file lists in memory
// and a logic whose "server" is a folder, fetching by copying after a set number of frames.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/net/crypto/sha1_hash_utility.h"
#include "client/resources/manager/asset_bundle.h"
#include "client/resources/manager/zel_resource_manager.h"

namespace Zel::ResourceControl::testing {

// A w×h RGBA PNG.
std::vector<uint8_t> MakePng(int w, int h);

inline std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

inline std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline void WriteAll(const std::string& path, const std::vector<uint8_t>& data) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}
inline std::string Sha1Of(const std::vector<uint8_t>& data) { return Ludra::Sha1HashUtility::GetSha1Hash(data); }

inline const std::string& TestBundleKey() {
  static const std::string k = "0123456789abcdef0123456789abcdef";
  return k;
}

// A bundle with one text asset named after the key's file name and, optionally, a texture
// with two sprites ("s0", "s1").
std::vector<uint8_t> MakeBundle(const std::string& assetName, const std::string& text, bool withTexture = false);

// Sets the uncompressed size that the central directory declares for `entry` (a test fails
// when the archive has no such entry).
void DeclareSize(std::vector<uint8_t>& zip, const std::string& entry, uint32_t size);

class MemoryServerFiles : public Zel_ServerFileManagerBase {
 public:
  ServerAssetPtr GetData(const std::string& k) override {
    auto it = rows.find(k);
    return it == rows.end() ? nullptr : it->second;
  }
  bool InsertData(const ServerAssetPtr& d) override {
    rows[d->key] = d;
    return true;
  }
  bool UpdateData(const ServerAssetPtr& d) override {
    rows[d->key] = d;
    return true;
  }
  std::map<std::string, ServerAssetPtr> rows;
};

class MemoryLocalFiles : public Zel_LocalFileManagerBase {
 public:
  explicit MemoryLocalFiles(std::string dir) : dir(std::move(dir)) {}
  LocalAssetPtr GetData(const std::string& k) override {
    auto it = rows.find(k);
    return it == rows.end() ? nullptr : it->second;
  }
  bool InsertData(const LocalAssetPtr& d) override {
    rows[d->key] = d;
    ++writes;
    return true;
  }
  bool UpdateData(const LocalAssetPtr& d) override {
    rows[d->key] = d;
    ++writes;
    return true;
  }
  bool RemoveData(const std::string& k) override {
    rows.erase(k);
    return true;
  }
  std::string GetFilePath(const std::string& k) override { return dir + "/" + GetFileNameBy(k); }
  std::string GetFileNameBy(const std::string& k) override { return Ludra::Sha1HashUtility::GetSha1Hash(k); }
  std::string dir;
  std::map<std::string, LocalAssetPtr> rows;
  int writes = 0;
};

// The "server" is a folder of files by key; a fetch copies after `fetchFrames` frames.
class FixtureLogic : public Zel_ResourceManagerLogicBase {
 public:
  explicit FixtureLogic(const std::string& root) : serverDir(root + "/server"), local(root + "/local") {
    std::filesystem::create_directories(serverDir);
    std::filesystem::create_directories(local.dir);
    SetIsServerFileManagerReady(true);
    SetIsLocalFileManagerReady(true);
  }
  // Puts a file on the "server" and lists it.
  void Publish(const std::string& key, const std::vector<uint8_t>& data) {
    std::string p = serverDir + "/" + Ludra::Sha1HashUtility::GetSha1Hash(key);
    WriteAll(p, data);
    auto d = std::make_shared<Zel_ServerAssetData>();
    d->key = key;
    d->hash = Sha1Of(data);
    server.rows[key] = d;
  }
  Zel_ServerFileManagerBase* ServerFileManager() override { return &server; }
  Zel_LocalFileManagerBase* LocalFileManager() override { return &local; }
  int32_t TryFileValidCount() const override { return validCount; }
  engine::Steps GetServerFileAndUpdateLocalAssetData(ServerAssetPtr s, std::string key, QuePtr,
                                                     DownloadProgressHandler progress) override;
  engine::Steps GetAssetBundleCreateRequest(std::string key, std::string path,
                                            std::function<void(std::shared_ptr<AssetBundleCreateRequest>)> cb) override;

  std::string serverDir;
  MemoryServerFiles server;
  MemoryLocalFiles local;
  int32_t validCount = 0;
  int fetchFrames = 2;
  std::map<std::string, int> fetches;
  int running = 0;
  int maxRunning = 0;
  // Keys whose fetch delivers damaged bytes (once each).
  std::set<std::string> corruptOnce;
};

}  // namespace Zel::ResourceControl::testing
