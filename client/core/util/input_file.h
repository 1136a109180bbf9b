#pragma once
// Reading a whole file that a person named (on a command line or in a setting file), with a
// reason a person can act on when it cannot be read: the folder or missing path is named as
// such instead of surfacing as a stream error.
#include <optional>
#include <string>

namespace Zel::Common {

// The file's bytes, or nothing with `why` set to "no such file", "a folder, not a file" or
// "cannot be read: <the system's reason>".
std::optional<std::string> ReadInputFile(const std::string& path, std::string* why);

// Whether the bytes are UTF-8 text: no NUL or other control bytes but tabs and line ends, and
// every multi-byte sequence whole.
bool IsUtf8Text(const std::string& bytes);

// The file's text, as ReadInputFile reads it, or nothing with `why` "not a text file" when its
// bytes are not UTF-8 text: a binary file is refused before its bytes reach a message.
std::optional<std::string> ReadInputTextFile(const std::string& path, std::string* why);

// Empty when `path` names a folder that exists, else why not ("no such folder", "a file, not a
// folder").
std::string ExistingFolderProblem(const std::string& path);

}  // namespace Zel::Common
