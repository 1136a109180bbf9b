#include "client/core/util/action_extensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Zel::Common {
namespace {

TEST(SafeCall, EmptyCallbacksAreIgnored) {
  std::function<void()> none;
  std::function<void(int, const std::string&, float, bool)> none4;
  Event<int> empty_list;
  SafeCall(none);
  SafeCall(none4, 1, std::string("x"), 2.0f, true);
  SafeCall(empty_list, 3);
  SafeCallUtility::SafeCall(none);
}

TEST(SafeCall, ListRunsInOrderWithTheSameArgumentsAndErrorsPropagate) {
  std::vector<std::string> seen;
  Event<int, std::string> list;
  list.Add([&](int a, std::string b) { seen.push_back("first " + std::to_string(a) + b); });
  list.Add([&](int a, std::string b) { seen.push_back("second " + std::to_string(a) + b); });
  SafeCall(list, 7, std::string("!"));
  EXPECT_EQ(seen, (std::vector<std::string>{"first 7!", "second 7!"}));

  std::function<void(int)> throws = [](int) { throw std::runtime_error("from callback"); };
  EXPECT_THROW(SafeCall(throws, 1), std::runtime_error);
}

}  // namespace
}  // namespace Zel::Common
