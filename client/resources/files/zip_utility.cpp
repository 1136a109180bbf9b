#include "client/resources/files/zip_utility.h"

#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "client/core/log/debug_log.h"

namespace fs = std::filesystem;

namespace Zel::ResourceControl {

namespace {
struct ZipCloser {
  void operator()(zip_t* z) const {
    if (z) zip_discard(z);
  }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

// Reads an entry whole, after checking its declared size against the archive's `archiveBytes`.
bool ReadEntry(zip_t* z, zip_uint64_t index, uint64_t archiveBytes, std::vector<uint8_t>& out) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, index, 0, &st) != 0) return false;
  const zip_uint64_t needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
  if ((st.valid & needed) != needed) return false;
  const bool encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
  if (!ZipUtility::EntrySizeFits(st.size, st.comp_size, st.comp_method == ZIP_CM_STORE, encrypted, archiveBytes)) {
    Zel::Common::DebugLog::LogError("[Unzip] refused an entry of " + std::to_string(st.size) + " declared bytes");
    return false;
  }
  // libzip leaks what it set up for an entry whose cipher it does not know when a password is
  // set (the strong-encryption flag reads as an unknown method): such an entry is refused here.
  if (encrypted && !zip_encryption_method_supported(st.encryption_method, 0)) {
    Zel::Common::DebugLog::LogError("[Unzip] refused an entry of an unsupported cipher");
    return false;
  }
  zip_file_t* f = zip_fopen_index(z, index, 0);
  if (!f) return false;
  return ZipUtility::ReadOpenedEntry(f, st.size, out);
}

uint64_t FileBytes(const std::string& path) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  return ec ? 0 : static_cast<uint64_t>(size);
}

// The entry's path below `folder`, or empty when it would leave it.
fs::path SafeTarget(const fs::path& folder, const std::string& name) {
  if (name.empty()) return {};
  fs::path rel(name);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory() || name[0] == '/' || name[0] == '\\') return {};
  fs::path norm = rel.lexically_normal();
  if (norm.empty() || norm == ".") return {};
  for (auto& part : norm)
    if (part == "..") return {};
  if (name.find('\\') != std::string::npos) return {};
  return folder / norm;
}

ZipStatus FirstEntryToMemory(zip_t* z, uint64_t archiveBytes, std::vector<uint8_t>& result, const std::string& password) {
  if (!password.empty()) zip_set_default_password(z, password.c_str());
  if (zip_get_num_entries(z, 0) < 1) return ZipStatus::Error_ReadFile;
  std::vector<uint8_t> out;
  if (!ReadEntry(z, 0, archiveBytes, out)) return ZipStatus::Error_Unknown;
  result = std::move(out);
  return ZipStatus::Success;
}
}  // namespace

bool ZipUtility::ReadOpenedEntry(zip_file* file, uint64_t size, std::vector<uint8_t>& out) {
  out.assign(static_cast<size_t>(size), 0);
  zip_int64_t n = out.empty() ? 0 : zip_fread(file, out.data(), out.size());
  // One more read must find the end: libzip compares the checksum only there.
  uint8_t past = 0;
  const bool ended = n == static_cast<zip_int64_t>(out.size()) && zip_fread(file, &past, 1) == 0;
  zip_fclose(file);
  if (!ended) out.clear();
  return ended;
}

bool ZipUtility::EntrySizeFits(uint64_t size, uint64_t compSize, bool stored, bool encrypted, uint64_t archiveBytes) {
  if (size > kMaxEntryBytes || compSize > archiveBytes) return false;
  if (stored) return encrypted ? size <= compSize : size == compSize;
  return size <= compSize * kMaxDeflateRatio + kDeflateSlack;
}

std::string ZipUtility::StatusCodeToReasonString(ZipStatus code) {
  switch (code) {
    case ZipStatus::Success: return "";
    case ZipStatus::Error_OpenInputFile: return "cannot open the input file";
    case ZipStatus::Error_OpenOutputFile: return "cannot open the output file";
    case ZipStatus::Error_ReadFile: return "cannot read the archive";
    case ZipStatus::Error_WriteFile: return "cannot write the output";
    case ZipStatus::Error_Unknown: return "unknown archive error";
  }
  return "archive error: " + std::to_string(static_cast<int32_t>(code));
}

ZipStatus ZipUtility::UnzipMemoryToMemory(const std::vector<uint8_t>& bytes, std::vector<uint8_t>& result,
                                          const std::string& password) {
  result.clear();
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &ze);
  if (!src) {
    zip_error_fini(&ze);
    return ZipStatus::Error_Unknown;
  }
  ZipPtr z(zip_open_from_source(src, ZIP_RDONLY, &ze));
  zip_error_fini(&ze);
  if (!z) {
    zip_source_free(src);
    return ZipStatus::Error_Unknown;
  }
  ZipStatus s = FirstEntryToMemory(z.get(), bytes.size(), result, password);
  return s == ZipStatus::Success ? s : ZipStatus::Error_Unknown;
}

ZipStatus ZipUtility::UnzipToMemory(const std::string& path, std::vector<uint8_t>& result, const std::string& password) {
  result.clear();
  int err = 0;
  ZipPtr z(zip_open(path.c_str(), ZIP_RDONLY, &err));
  if (!z) return ZipStatus::Error_Unknown;
  ZipStatus s = FirstEntryToMemory(z.get(), FileBytes(path), result, password);
  return s == ZipStatus::Success ? s : ZipStatus::Error_Unknown;
}

ZipStatus ZipUtility::Unzip(const std::string& path, const std::string& folder, const std::string& password) {
  int err = 0;
  ZipPtr z(zip_open(path.c_str(), ZIP_RDONLY, &err));
  if (!z) return ZipStatus::Error_OpenInputFile;
  const uint64_t archiveBytes = FileBytes(path);
  if (!password.empty()) zip_set_default_password(z.get(), password.c_str());
  zip_int64_t n = zip_get_num_entries(z.get(), 0);
  fs::path root(folder);
  std::vector<fs::path> targets;
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), 0);
    fs::path t = SafeTarget(root, name ? name : "");
    if (t.empty()) {
      Zel::Common::DebugLog::LogError(std::string("[Unzip] refused an entry outside the target folder: ") + (name ? name : ""));
      return ZipStatus::Error_WriteFile;
    }
    targets.push_back(t);
  }
  std::error_code ec;
  fs::create_directories(root, ec);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), 0);
    const fs::path& t = targets[static_cast<size_t>(i)];
    std::string s = name;
    if (!s.empty() && s.back() == '/') {
      fs::create_directories(t, ec);
      continue;
    }
    std::vector<uint8_t> data;
    if (!ReadEntry(z.get(), static_cast<zip_uint64_t>(i), archiveBytes, data)) return ZipStatus::Error_ReadFile;
    fs::create_directories(t.parent_path(), ec);
    std::ofstream out(t, std::ios::binary | std::ios::trunc);
    if (!out) return ZipStatus::Error_OpenOutputFile;
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!out) return ZipStatus::Error_WriteFile;
  }
  return ZipStatus::Success;
}

ZipStatus ZipUtility::Zip(const std::string& zipFile, const std::vector<std::string>& files, const std::string& password) {
  for (auto& f : files)
    if (!fs::is_regular_file(f)) return ZipStatus::Error_OpenInputFile;
  int err = 0;
  ZipPtr z(zip_open(zipFile.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err));
  if (!z) return ZipStatus::Error_OpenOutputFile;
  for (auto& f : files) {
    zip_source_t* src = zip_source_file(z.get(), f.c_str(), 0, -1);
    if (!src) return ZipStatus::Error_ReadFile;
    std::string name = fs::path(f).filename().string();
    zip_int64_t idx = zip_file_add(z.get(), name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      zip_source_free(src);
      return ZipStatus::Error_WriteFile;
    }
    if (!password.empty() &&
        zip_file_set_encryption(z.get(), static_cast<zip_uint64_t>(idx), ZIP_EM_TRAD_PKWARE, password.c_str()) != 0)
      return ZipStatus::Error_WriteFile;
  }
  zip_t* raw = z.release();
  if (zip_close(raw) != 0) {
    zip_discard(raw);
    return ZipStatus::Error_WriteFile;
  }
  return ZipStatus::Success;
}

std::vector<std::string> ZipUtility::ListEntries(const std::string& path) {
  std::vector<std::string> out;
  int err = 0;
  ZipPtr z(zip_open(path.c_str(), ZIP_RDONLY, &err));
  if (!z) return out;
  zip_int64_t n = zip_get_num_entries(z.get(), 0);
  for (zip_int64_t i = 0; i < n; ++i)
    if (const char* name = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), 0)) out.emplace_back(name);
  return out;
}

}  // namespace Zel::ResourceControl
