#include "client/core/log/rsa_converter.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace Zel::Common {

RsaConverter::RsaConverter(const RsaConverterConfig& config) : cipher_(std::make_unique<RsaBlockCipher>(config.RsaPrivateKey)) {}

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
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  // Only the enciphered entries change: every other byte (line breaks of either kind, a last
  // line without one, a file that is no log at all) stays as it was.
  const std::string splitter = RsaBlockCipher::ENCRYPT_DATA_SPLITTER;
  std::string out;
  out.reserve(text.size());
  size_t number = 0, converted = 0, failed = 0;
  for (size_t begin = 0; begin < text.size();) {
    const size_t lf = text.find('\n', begin);
    const size_t end = lf == std::string::npos ? text.size() : lf + 1;  // the line with its break
    size_t contentEnd = lf == std::string::npos ? text.size() : lf;
    if (contentEnd > begin && text[contentEnd - 1] == '\r') --contentEnd;
    ++number;
    const std::string line = text.substr(begin, contentEnd - begin);
    const size_t at = line.find(splitter);
    bool deciphered = false;
    if (at != std::string::npos) {
      // One entry that cannot be deciphered stays as it is; the rest of the file goes on.
      try {
        std::string plain = cipher_->Decrypt(line.substr(at));
        out += line.substr(0, at);
        out += plain;
        out.append(text, contentEnd, end - contentEnd);
        deciphered = true;
        ++converted;
      } catch (const std::exception& e) {
        AddTextLog("[Error]" + std::string(e.what()) + "(" + where + ":" + std::to_string(number) + ") skipped");
        ++failed;
      }
    }
    if (!deciphered) out.append(text, begin, end - begin);
    begin = end;
  }
  if (converted == 0) return failed == 0;  // nothing deciphered: the file is not touched
  // Everything is deciphered before the file is touched, so a failure leaves it as it was.
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
  return failed == 0;
}

}  // namespace Zel::Common
