// ludra-logconv: turns log files with enciphered entries back into plain text, and makes and
// converts the RSA keys the logger uses.
//
//   ludra-logconv convert --key <private-key.xml> [<folder>]
//   ludra-logconv keygen <private-key.xml> <public-key.xml> [<bits>]
//   ludra-logconv pem <key.xml> <out.pem> [--public]
//
// The private key is read from the file given here at run time; it is never part of a build.
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "client/core/util/input_file.h"
#include "client/core/log/rsa_converter.h"

namespace {

using Zel::Common::RsaBlockCipher;

const char* kUsage =
    "usage:\n"
    "  ludra-logconv convert --key <private-key.xml> [<folder>]\n"
    "  ludra-logconv keygen <private-key.xml> <public-key.xml> [<bits>]\n"
    "  ludra-logconv pem <key.xml> <out.pem> [--public]\n";

// A wrong command line: the usage on standard error, exit 2.
int Usage() {
  std::cerr << kUsage;
  return 2;
}

// Writes `text` to a new file beside `path` (owner-only when `secret`, from its creation on, so a
// private key is never readable by others even for a moment); its name, or empty when it could
// not be written (nothing is left behind then).
std::string WriteBeside(const std::string& path, const std::string& text, bool secret) {
  std::string tmp = path + ".tmp." + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, secret ? 0600 : 0644);
  if (fd < 0) return {};
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  const bool ok = done == text.size() && ::fsync(fd) == 0;
  if (::close(fd) != 0 || !ok) {
    ::unlink(tmp.c_str());
    return {};
  }
  return tmp;
}

// Writes each text to its path, all or none: every file is written beside its place first and put
// in place only once all are written, so a failure never leaves half a key pair.
bool WriteFiles(const std::vector<std::tuple<std::string, std::string, bool>>& files) {
  std::vector<std::string> written;
  for (const auto& [path, text, secret] : files) {
    std::string tmp = WriteBeside(path, text, secret);
    if (tmp.empty()) {
      for (const std::string& w : written) ::unlink(w.c_str());
      return false;
    }
    written.push_back(tmp);
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (::rename(written[i].c_str(), std::get<0>(files[i]).c_str()) == 0) continue;
    for (size_t k = i; k < written.size(); ++k) ::unlink(written[k].c_str());
    for (size_t k = 0; k < i; ++k) ::unlink(std::get<0>(files[k]).c_str());
    return false;
  }
  return true;
}

int Convert(const std::vector<std::string>& args) {
  Zel::Common::RsaConverterConfig config;
  std::string keyPath, folder = config.LogFileDirectory;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--key" && i + 1 < args.size())
      keyPath = args[++i];
    else if (!args[i].empty() && args[i][0] != '-')
      folder = args[i];
    else
      return Usage();
  }
  if (keyPath.empty()) return Usage();
  std::string why;
  auto privateKey = Zel::Common::ReadInputFile(keyPath, &why);
  if (!privateKey) {
    std::cerr << "ludra-logconv: --key " << keyPath << ": " << why << "\n";
    return 1;
  }
  config.RsaPrivateKey = std::move(*privateKey);
  Zel::Common::RsaConverter converter(config);
  converter.onMessage = [](const std::string& m) { std::cout << Zel::Common::RsaConverter::kMessagePrefix << m << "\n"; };
  return converter.Convert(folder) ? 0 : 1;
}

constexpr int kMinKeyBits = 1024;
constexpr int kMaxKeyBits = 16384;

int KeyGen(const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 3) return Usage();
  int bits = 2048;
  if (args.size() == 3) {
    const std::string& text = args[2];
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bits);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || bits <= 0) {
      std::cerr << "ludra-logconv keygen: <bits> is the key size, a whole number of bits such as 2048, not '" << text << "'\n"
                << kUsage;
      return 2;
    }
    // Below the floor a key protects nothing; above the ceiling making one takes minutes to
    // hours and every entry grows with it.
    if (bits < kMinKeyBits || bits > kMaxKeyBits) {
      std::cerr << "ludra-logconv keygen: <bits> is the key size, from " << kMinKeyBits << " to " << kMaxKeyBits << " bits, not "
                << bits << "\n"
                << kUsage;
      return 2;
    }
  }
  auto [priv, pub] = RsaBlockCipher::GenerateXmlKeyPair(bits);
  if (!WriteFiles({{args[0], priv, true}, {args[1], pub, false}})) {
    std::cerr << "ludra-logconv keygen: cannot write the key files " << args[0] << " and " << args[1] << "; none was written\n";
    return 1;
  }
  return 0;
}

int Pem(const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 3 || (args.size() == 3 && args[2] != "--public")) return Usage();
  std::string why;
  auto read = Zel::Common::ReadInputFile(args[0], &why);
  if (!read) {
    std::cerr << "ludra-logconv: the key file " << args[0] << ": " << why << "\n";
    return 1;
  }
  const std::string xml = std::move(*read);
  RsaBlockCipher key(xml);
  bool priv = args.size() == 2 && key.HasPrivateKey();
  if (!WriteFiles({{args[1], key.ToPem(priv), priv}})) {
    std::cerr << "cannot write " << args[1] << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
      std::cout << kUsage;
      return 0;
    }
  try {
    if (command == "convert") return Convert(args);
    if (command == "keygen") return KeyGen(args);
    if (command == "pem") return Pem(args);
  } catch (const std::exception& e) {
    std::cerr << "ludra-logconv: " << e.what() << "\n";
    return 1;
  }
  return Usage();
}
