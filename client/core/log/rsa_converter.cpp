#include "client/core/log/rsa_converter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "client/core/util/file_utility.h"

namespace fs = std::filesystem;

namespace Zel::Common {

RsaConverter::RsaConverter(const std::string& privateKeyXml) : cipher_(std::make_unique<RsaBlockCipher>(privateKeyXml)) {}

void RsaConverter::AddTextLog(const std::string& message) {
  messages_.push_back(message);
  while (messages_.size() > kMaxMessages) messages_.pop_front();
  if (onMessage) onMessage(message);
}

std::string RsaConverter::Text() const {
  std::string out;
  for (auto& m : messages_) out += kMessagePrefix + m + "\n";
  return out;
}

bool RsaConverter::Convert(const std::string& folder) {
  ClearTextLog();
  AddTextLog("Start Convert");
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    AddTextLog("[Error]Directory Not Found!(" + fs::absolute(folder, ec).string() + ")");
    return false;
  }
  std::vector<fs::path> files;
  for (auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  if (files.empty()) {
    AddTextLog("[Warning]Log Files Not Found!");
    return false;
  }
  std::sort(files.begin(), files.end());
  if (!cipher_->HasPrivateKey()) {
    AddTextLog("[Error]invalid operation: the key holds no private part");
    return false;
  }
  bool allConverted = true;
  for (auto& f : files) {
    std::string name = f.filename().string();
    size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? "" : name.substr(dot);
    std::string base = dot == std::string::npos ? name : name.substr(0, dot);
    if (base.empty() || (!ext.empty() && ext != ".log")) continue;
    try {
      allConverted = ConvertFile(f.string()) && allConverted;
    } catch (const std::exception& e) {
      AddTextLog("[Error]" + std::string(e.what()) + "(" + fs::absolute(f).string() + ")");
      return false;
    }
  }
  AddTextLog("Finish Convert");
  return allConverted;
}

bool RsaConverter::ConvertFile(const std::string& path) {
  const std::string where = fs::absolute(path).string();
  AddTextLog("Convert file(" + where + ")");
  const std::string splitter = RsaBlockCipher::ENCRYPT_DATA_SPLITTER;
  std::string out;
  size_t number = 0, converted = 0, failed = 0;
  for (const auto& line : FileUtility::ReadTextLines(path)) {
    ++number;
    size_t at = line.find(splitter);
    if (at == std::string::npos) {
      out += line;
    } else {
      // One entry that cannot be deciphered stays as it is; the rest of the file goes on.
      try {
        std::string plain = line.substr(0, at) + cipher_->Decrypt(line.substr(at));
        out += plain;
        ++converted;
      } catch (const std::exception& e) {
        AddTextLog("[Error]" + std::string(e.what()) + "(" + where + ":" + std::to_string(number) + ") skipped");
        out += line;
        ++failed;
      }
    }
    out += '\n';
  }
  if (failed > 0 && converted == 0) return false;  // nothing to gain: the file stays as it was
  // Everything is deciphered before the file is touched, so a failure leaves it as it was.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
  return failed == 0;
}

}  // namespace Zel::Common
