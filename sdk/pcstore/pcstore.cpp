/*
 * Keeps the launch arguments, the window state and a text log of window requests in one per-run
 * state that the static methods share.
 */
#include "sdk/pcstore/pcstore.h"

#include "engine/engine.h"
#include "engine/run_reset_value.h"

namespace sdk::pcstore {
namespace {
struct PcStoreState {
  std::vector<std::string> args;
  WindowState window;
  std::vector<std::string> records;
};
PcStoreState& PcStore() {
  static engine::RunResetValue<PcStoreState> s;
  return *s;
}
}  // namespace

const std::vector<std::string>& LaunchArguments::Get() { return PcStore().args; }
void LaunchArguments::Set(std::vector<std::string> args) { PcStore().args = std::move(args); }

void Window::Set(int32_t width, int32_t height, int32_t minWidth, int32_t minHeight) {
  // The last value marks the size as fixed until Reset.
  PcStore().window = {width, height, minWidth, minHeight, true};
  PcStore().records.push_back("set " + std::to_string(width) + "x" + std::to_string(height) + " min " + std::to_string(minWidth) +
                              "x" + std::to_string(minHeight));
}
void Window::Reset() {
  // The sizes keep their last values; only the fixed mark is dropped.
  PcStore().window.fixed = false;
  PcStore().records.push_back("reset");
}
// Adds to the log and leaves State as it was.
void Window::RevertSize() { PcStore().records.push_back("revert size"); }
const WindowState& Window::State() { return PcStore().window; }
const std::vector<std::string>& Window::Records() { return PcStore().records; }

}  // namespace sdk::pcstore
