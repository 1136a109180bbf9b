/*
 * Checks that the SafeCall forms run a set callback once with its arguments, skip an empty one and
 * let exceptions through. Handlers append text to a vector, so one comparison shows which ran, in
 * what order and with what.
 */
#include "client/core/util/action_extensions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Zel::Common {
namespace {

TEST(SafeCall, EachFormRunsASetCallbackOnceAndSkipsAnEmptyOne) {
  std::vector<std::string> calls;
  // Must be a std::function variable: SafeCall deduces Params from that type, which a bare lambda
  // does not match. Four parameters also rule out SafeCallUtility, which asserts at most three.
  std::function<void(int, const std::string&, float, bool)> four = [&](int a, const std::string& b, float c, bool d) {
    calls.push_back("four " + std::to_string(a) + b + std::to_string(static_cast<int>(c)) + (d ? "T" : "F"));
  };
  std::function<void()> zero = [&] { calls.push_back("zero"); };
  std::function<void(int, int, int)> three = [&](int a, int b, int c) { calls.push_back("three " + std::to_string(a + b + c)); };
  SafeCall(four, 1, std::string("x"), 2.0f, true);
  ActionExtensions::SafeCall(zero);
  SafeCallUtility::SafeCall(three, 1, 2, 3);
  EXPECT_EQ(calls, (std::vector<std::string>{"four 1x2T", "zero", "three 6"}));

  // Emptied callbacks and lists: nothing runs, nothing is raised.
  four = nullptr;
  zero = nullptr;
  Event<int> list;
  int64_t token = list.Add([&](int v) { calls.push_back("list " + std::to_string(v)); });
  SafeCall(list, 3);
  list.Remove(token);
  // Calling an emptied std::function directly would throw std::bad_function_call; the guard turns
  // it into a no-op.
  SafeCall(four, 1, std::string("x"), 2.0f, true);
  SafeCallUtility::SafeCall(zero);
  SafeCall(list, 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"four 1x2T", "zero", "three 6", "list 3"}));
}

TEST(SafeCall, ListRunsInOrderWithTheSameArgumentsAndErrorsPropagate) {
  std::vector<std::string> seen;
  Event<int, std::string> list;
  list.Add([&](int a, std::string b) { seen.push_back("first " + std::to_string(a) + b); });
  list.Add([&](int a, std::string b) { seen.push_back("second " + std::to_string(a) + b); });
  SafeCall(list, 7, std::string("!"));
  // Both handlers see "!", so the first one's by-value string did not use up the argument.
  EXPECT_EQ(seen, (std::vector<std::string>{"first 7!", "second 7!"}));

  std::function<void(int)> throws = [](int) { throw std::runtime_error("from callback"); };
  EXPECT_THROW(SafeCall(throws, 1), std::runtime_error);
}

}  // namespace
}  // namespace Zel::Common
