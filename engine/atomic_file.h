#pragma once
// Replacing a file so that a kill or a power loss at any moment leaves either the old content or
// the new one, never a mix: the data goes to a temporary file beside it, is synced, renamed over
// the target, and the folder is synced.
#include <functional>
#include <string>

namespace engine {

// False with `error` set when the data could not be written (the target is then unchanged).
// `beforeRename` runs between the sync and the rename (tests stop there to simulate a kill).
bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error = nullptr,
                         const std::function<void()>& beforeRename = nullptr);

}  // namespace engine
