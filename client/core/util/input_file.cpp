/*
 * Checks what a path refers to before opening it, so that common mistakes get a plain reason
 * instead of a stream error. The text reader adds a byte check on top of the plain reader and
 * passes the plain reader's failures through unchanged.
 */
#include "client/core/util/input_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Zel::Common {

std::optional<std::string> ReadInputFile(const std::string& path, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return fail("no such file");
  if (std::filesystem::is_directory(status)) return fail("a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::string("cannot be read: ") + std::strerror(errno));
  std::ostringstream bytes;
  // For an empty file this sets the fail bit on `bytes`, not on `in`, so the result is an empty
  // string and not a failure.
  bytes << in.rdbuf();
  if (in.bad()) return fail("cannot be read");
  return bytes.str();
}

bool IsUtf8Text(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) return false;
      ++i;
      continue;
    }
    // The lead byte gives the sequence length: 0xe2 means 3. Continuation bytes and 0xc0 or 0xc1
    // cannot start a character and give 0.
    const size_t length = c >= 0xf0 && c < 0xf5 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
    // Lead bytes from 0xf5 up were given length 3 above, so they need their own test here.
    if (length == 0 || c >= 0xf5 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return false;
    i += length;
  }
  return true;
}

std::optional<std::string> ReadInputTextFile(const std::string& path, std::string* why) {
  std::optional<std::string> bytes = ReadInputFile(path, why);
  // Tested only after a successful read, so the reader's own reason is not overwritten.
  if (bytes && !IsUtf8Text(*bytes)) {
    if (why) *why = "not a text file";
    return std::nullopt;
  }
  return bytes;
}

std::string ExistingFolderProblem(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) return "no such folder";
  if (!std::filesystem::is_directory(status)) return "a file, not a folder";
  return {};
}

}  // namespace Zel::Common
