#pragma once
// The run's see-log lines that screens print of their own (a party page, a strengthen result):
// the application's see-log installs the sink; without it (tests, tools) a line goes nowhere.
#include <functional>
#include <string>
#include "engine/hook.h"

namespace Ludra {

struct SeeLine {
  static engine::Hook<void(const std::string&)>& Sink() {
    static engine::Hook<void(const std::string&)> sink;
    return sink;
  }
  // `line` starts with "see: ".
  static void Print(const std::string& line) {
    if (Sink()) Sink()(line);
  }
};

}  // namespace Ludra
