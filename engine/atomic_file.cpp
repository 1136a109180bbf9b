/*
 * Replaces a whole file through a temporary one whose name carries the process id. A failed write
 * or rename unlinks that file and returns false through one small helper.
 */
#include "engine/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace engine {

namespace {

bool WriteAllToFd(int fd, const std::string& data) {
  size_t off = 0;
  while (off < data.size()) {
    // One call may take fewer bytes than asked, so the loop resumes at `off`: 10 bytes taken as 6
    // and then 4 move it from 0 to 6 to 10.
    ssize_t n = ::write(fd, data.data() + off, data.size() - off);
    if (n < 0) return false;
    off += static_cast<size_t>(n);
  }
  return true;
}

bool AtomicWriteFailed(std::string* error, const std::string& what) {
  if (error) *error = what;
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, const std::string& data, std::string* error,
                         const std::function<void()>& beforeRename) {
  std::filesystem::path target(path);
  std::error_code ec;
  // A failure here goes unreported in `ec`; it surfaces when the open below fails.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string tmp = path + ".tmp." + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return AtomicWriteFailed(error, "cannot create " + tmp);
  bool ok = WriteAllToFd(fd, data) && ::fsync(fd) == 0;
  // The close comes first in the expression so that the descriptor is released even after a failed
  // write.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(tmp.c_str());
    return AtomicWriteFailed(error, "write failed");
  }
  if (beforeRename) beforeRename();
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return AtomicWriteFailed(error, "rename failed");
  }
  std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace engine
