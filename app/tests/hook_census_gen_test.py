#!/usr/bin/env python3
"""Runs app/hook_census_gen.py over a small source tree that holds each shape of function slot
and checks which it reads as hooks, which as strays, and which as neither."""
import os
import re
import subprocess
import sys
import tempfile

GEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hook_census_gen.py")

HEADER = """#pragma once
#include <functional>
#include "engine/hook.h"
namespace Area {
using Callback = std::function<void()>;
struct Parts {
  std::function<int()> count;
  std::function<void()> show, hide;
};
struct Kept {
  // unset: nothing opens.
  engine::Hook<void()> open;

  engine::Hook<int(int)> size, width;
};
class Owner {
 public:
  // Moves home; unset: the player stays.
  static engine::Hook<void()>& HomeMove();

  static engine::Hook<Callback>& Aliased() {
    static engine::Hook<Callback> hook;
    return hook;
  }
  static Kept& Get();
  static inline std::function<void()> InlineSlot;
  static std::function<void(int)>& OldAccessor();
  static Callback& AliasAccessor();
  static Parts& PartsAccessor();
  static void SetSink(std::function<void(int)> sink);
  static void SetParts(Parts parts);
  // Not slots of static storage: an object's callback, a call's argument, a value handed out.
  void SetCallback(std::function<void()> callback);
  static void Run(std::function<void()> done);
  static Parts MakeParts();
  std::function<void()> onClick;
};
engine::Hook<bool()>& FreeHook();
inline std::function<void()> NamespaceSlot;
void SetFreeSink(Callback sink);
}  // namespace Area
"""

TESTING = """#pragma once
#include <functional>
namespace Area {
struct Stub {
  static inline std::function<void()> Ignored;
};
}  // namespace Area
"""

HOOKS = {
    "Area::FreeHook()": False,
    "Area::Owner::Aliased()": False,
    "Area::Owner::Get().open": True,
    "Area::Owner::Get().size": False,
    "Area::Owner::Get().width": False,
    "Area::Owner::HomeMove()": True,
}
STRAYS = {
    "Area::NamespaceSlot",
    "Area::Owner::AliasAccessor()",
    "Area::Owner::InlineSlot",
    "Area::Owner::OldAccessor()",
    "Area::Owner::PartsAccessor().count",
    "Area::Owner::PartsAccessor().hide",
    "Area::Owner::PartsAccessor().show",
    "Area::Owner::SetParts(...)",
    "Area::Owner::SetSink(...)",
    "Area::SetFreeSink(...)",
}


def main():
    with tempfile.TemporaryDirectory() as root:
        for relative, text in (("client/area/owner.h", HEADER), ("client/area/testing/stub.h", TESTING),
                               ("client/area/owner_test.h", TESTING)):
            os.makedirs(os.path.dirname(os.path.join(root, relative)), exist_ok=True)
            with open(os.path.join(root, relative), "w", encoding="utf-8") as fh:
                fh.write(text)
        out = os.path.join(root, "table.cpp")
        subprocess.run([sys.executable, GEN, root, out], check=True)
        with open(out, encoding="utf-8") as fh:
            table = fh.read()
    hooks_part, strays_part = table.split("HookCensusStrays()", 1)
    hooks = {m.group(1): m.group(2) == "true"
             for m in re.finditer(r'^\s+\{"([^"]+)", "[^"]+", (true|false), ', hooks_part, re.M)}
    strays = set(re.findall(r'^\s+\{"([^"]+)", "[^"]+", "[^"]+"\}', strays_part, re.M))
    failures = []
    if hooks != HOOKS:
        failures.append(f"hooks: read {sorted(hooks.items())}, expected {sorted(HOOKS.items())}")
    if strays != STRAYS:
        failures.append(f"strays: read {sorted(strays)}, expected {sorted(STRAYS)}")
    if '#include "client/area/owner.h"' not in table:
        failures.append("the table does not include the header that declares the hooks")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
