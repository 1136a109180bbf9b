#pragma once
// One file of the server file list and its downloaded copy, and the framework's bases of the
// two file lists.
#include <memory>
#include <string>
#include <vector>

namespace Zel::ResourceControl {

class Zel_ServerAssetData {
 public:
  virtual ~Zel_ServerAssetData() = default;
  std::string key;
  std::string hash;
};

class Zel_LocalAssetData {
 public:
  virtual ~Zel_LocalAssetData() = default;
  std::string key;
  std::string hash;
};

using ServerAssetPtr = std::shared_ptr<Zel_ServerAssetData>;
using LocalAssetPtr = std::shared_ptr<Zel_LocalAssetData>;

struct AssetDataValidation {
  static bool Valid(const Zel_LocalAssetData* d) { return d && !d->key.empty() && !d->hash.empty(); }
  static bool Valid(const Zel_ServerAssetData* d) { return d && !d->key.empty() && !d->hash.empty(); }
};

class Zel_ServerFileManagerBase {
 public:
  virtual ~Zel_ServerFileManagerBase() = default;
  virtual ServerAssetPtr GetData(const std::string& assetKey) = 0;
  virtual bool InsertData(const ServerAssetPtr& data) = 0;
  virtual bool UpdateData(const ServerAssetPtr& data) = 0;
  // Reads the records of these keys ahead, so that the `GetData` calls that follow for each of
  // them answer from memory; changes no answer. A list without a cache of its own does nothing.
  virtual void FetchData(const std::vector<std::string>& assetKeys) { (void)assetKeys; }
  bool IsExistData(const std::string& assetKey) { return GetData(assetKey) != nullptr; }
  bool UpdateOrInsertData(const ServerAssetPtr& data) { return IsExistData(data->key) ? UpdateData(data) : InsertData(data); }
};

class Zel_LocalFileManagerBase {
 public:
  virtual ~Zel_LocalFileManagerBase() = default;
  virtual LocalAssetPtr GetData(const std::string& assetKey) = 0;
  virtual bool InsertData(const LocalAssetPtr& data) = 0;
  virtual bool UpdateData(const LocalAssetPtr& data) = 0;
  virtual bool RemoveData(const std::string& assetKey) = 0;
  bool IsExistData(const std::string& assetKey) { return GetData(assetKey) != nullptr; }
  bool UpdateOrInsertData(const LocalAssetPtr& data) { return IsExistData(data->key) ? UpdateData(data) : InsertData(data); }
  virtual std::string GetFilePath(const std::string& assetKey) = 0;
  virtual std::string GetFileNameBy(const std::string& assetKey) = 0;
};

}  // namespace Zel::ResourceControl
