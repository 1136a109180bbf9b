#pragma once
// Test helper: the lines a loopback server prints (its `printLine`), kept for a test to read.
// The server prints from its I/O threads, and an answer's `answer:` line only once the reply is
// out, so it may come while the client already handles that answer and the test reads the lines:
// the list is held under a lock and read as a copy.
#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Ludra::testserver {

class PrintedLines {
 public:
  // The printer to hand the server's options; it shares this list.
  std::function<void(const std::string&)> Printer() const {
    return [state = state_](const std::string& line) {
      std::lock_guard<std::mutex> held(state->mutex);
      state->lines.push_back(line);
    };
  }
  std::vector<std::string> Snapshot() const {
    std::lock_guard<std::mutex> held(state_->mutex);
    return state_->lines;
  }
  // How many lines hold `part`.
  int Count(const std::string& part) const {
    const std::vector<std::string> lines = Snapshot();
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&part](const std::string& l) { return l.find(part) != std::string::npos; }));
  }
  // Whether a line begins with `prefix`.
  bool Starts(const std::string& prefix) const {
    const std::vector<std::string> lines = Snapshot();
    return std::any_of(lines.begin(), lines.end(), [&prefix](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }

 private:
  struct State {
    std::mutex mutex;
    std::vector<std::string> lines;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Ludra::testserver
