/*
 * Drives frames until a condition holds, testing it before each frame and once more after the
 * last.
 */
#include "client/ui/framework/testing/image_test_fixture.h"

#include <chrono>
#include <thread>

namespace Zel::UI::testing {

bool ImageWorld::Until(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Tick();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return done();
}

}  // namespace Zel::UI::testing
