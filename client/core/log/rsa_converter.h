#pragma once
// Turns log files written with enciphered entries back into plain text, in place. The private
// key is never part of any shipped configuration: RsaPrivateKey is empty by default and the
// caller fills it at run time (the `ludra-logconv` tool reads the key file named on its command line).
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "client/core/log/rsa_block_cipher.h"

namespace Zel::Common {

struct RsaConverterConfig {
  std::string LogFileDirectory = "Logs";
  std::string RsaPrivateKey;  // the XML key-value form
};

class RsaConverter {
 public:
  static constexpr size_t kMaxMessages = 20;
  static constexpr const char* kMessagePrefix = "> ";

  // Raises RsaKeyError for a text that is not an RSA key; a key without its private part
  // fails each enciphered line with std::logic_error.
  explicit RsaConverter(const RsaConverterConfig& config);

  // Every message also goes here as it is added (the tool prints them).
  std::function<void(const std::string&)> onMessage;
  void AddTextLog(const std::string& message);
  void ClearTextLog() { messages_.clear(); }
  const std::deque<std::string>& Messages() const { return messages_; }
  // Each message with the prefix and a line break.
  std::string Text() const;

  // Converts every ".log" file and every file without an extension directly in `folder`.
  // False when the folder is missing, the key has no private part, a file cannot be written or
  // an entry could not be deciphered (it is reported with its file and line and kept as it was;
  // the rest is converted).
  bool Convert(const std::string& folder);
  // Replaces each enciphered entry by its text and leaves every other byte as it was; a file
  // with no entry deciphered is not written at all. False when an entry was skipped. Raises
  // when the file cannot be read or written.
  bool ConvertFile(const std::string& path);

 private:
  std::unique_ptr<RsaBlockCipher> cipher_;
  std::deque<std::string> messages_;
};

}  // namespace Zel::Common
