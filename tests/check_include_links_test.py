#!/usr/bin/env python3
"""The linked-library include check on small source trees and target models of its own."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "check-include-links")

# Three floors: core below battle_rules below sequence; presentation links sequence; an interface
# (header-only) library of sides that rules links; a test program of the sequence.
TARGETS = {
    "ludra_core": {"type": "library", "sources": ["client/core/log.cpp"], "links": []},
    "ludra_battle_sides": {"type": "library", "sources": [], "links": [], "folder": "client/battle/sides"},
    "ludra_battle_rules": {"type": "library", "sources": ["client/battle/rules/unit.cpp", "client/battle/rules/unit.records"],
                           "links": ["ludra_core", "ludra_battle_sides"]},
    "ludra_battle_sequence": {"type": "library", "sources": ["client/battle/sequence/progress.cpp"],
                              "links": ["ludra_battle_rules"]},
    "ludra_presentation": {"type": "library", "sources": ["client/battle/presentation/clip.cpp"],
                           "links": ["ludra_battle_sequence"]},
    "ludra_battle_sequence_tests": {"type": "program",
                                    "sources": ["client/battle/sequence/progress_test.cpp",
                                                "client/battle/sequence/test_helper.cpp"],
                                    "links": ["ludra_battle_sequence"]},
}

FILES = {
    "client/core/log.h": "#pragma once\n",
    "client/core/log.cpp": '#include "client/core/log.h"\n',
    "client/battle/sides/side.h": "#pragma once\n",
    "client/battle/rules/unit.records": "record Unit {}\n",
    "client/battle/rules/unit.h": '#pragma once\n#include "client/core/log.h"\n#include "client/battle/sides/side.h"\n',
    "client/battle/rules/unit.cpp": '#include "unit.h"\n#include "client/battle/rules/unit.records.h"\n',
    "client/battle/sequence/progress.h": '#pragma once\n#include "client/battle/rules/unit.h"\n',
    # Its own header, beside it; a lower library's through it; the core two floors down.
    "client/battle/sequence/progress.cpp": '#include "progress.h"\n#include <client/core/log.h>\n',
    "client/battle/sequence/test_helper.h": "#pragma once\n",
    "client/battle/sequence/test_helper.cpp": '#include "client/battle/sequence/test_helper.h"\n',
    "client/battle/sequence/progress_test.cpp": '#include "client/battle/sequence/progress.h"\n'
                                                '#include "client/battle/sequence/test_helper.h"\n'
                                                '#include <vector>\n',
    "client/battle/presentation/clip.h": '#pragma once\n#include "client/battle/sequence/progress.h"\n',
    "client/battle/presentation/clip.cpp": '#include "client/battle/presentation/clip.h"\n',
}


def run(extra_files=None, targets=None):
    """Writes the tree and its model and checks them: (exit code, printed lines)."""
    with tempfile.TemporaryDirectory() as root:
        files = dict(FILES)
        files.update(extra_files or {})
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        model = os.path.join(root, "model.json")
        with open(model, "w") as f:
            json.dump({"targets": targets or TARGETS}, f)
        p = subprocess.run([sys.executable, SCRIPT, "--model", model, root], capture_output=True, text=True)
        return p.returncode, p.stdout.splitlines()


class CheckIncludeLinks(unittest.TestCase):
    def test_a_tree_that_includes_what_it_links_passes(self):
        code, out = run()
        self.assertEqual(code, 0, out)
        self.assertEqual(out, ["check-include-links: 6 targets, every include is of a library its target links"])

    def test_each_include_of_an_unlinked_library_is_named(self):
        cases = [
            ("a source includes a higher library's header (and casts to its type)",
             {"client/battle/sequence/progress.cpp": '#include "progress.h"\n\n'
                                                     '#include "client/battle/presentation/clip.h"\n'},
             None,
             ["check-include-links: client/battle/sequence/progress.cpp:3: includes "
              "client/battle/presentation/clip.h of library ludra_presentation, which target "
              "ludra_battle_sequence does not link"]),
            ("a header is checked for the targets whose sources reach it",
             {"client/battle/rules/unit.h": '#pragma once\n#include "client/battle/sequence/progress.h"\n'},
             None,
             ["check-include-links: client/battle/rules/unit.h:2: includes client/battle/sequence/progress.h "
              "of library ludra_battle_sequence, which target ludra_battle_rules does not link"]),
            ("a header-only library, owned by the folder of its CMakeLists.txt",
             {},
             {**TARGETS, "ludra_battle_rules": {**TARGETS["ludra_battle_rules"], "links": ["ludra_core"]}},
             ["check-include-links: client/battle/rules/unit.h:3: includes client/battle/sides/side.h of library "
              "ludra_battle_sides, which targets ludra_battle_rules, ludra_battle_sequence, ludra_battle_sequence_tests, "
              "ludra_presentation do not link"]),
            ("a generated records header belongs to the library of its schema",
             {"client/core/log.cpp": '#include "client/core/log.h"\n#include "client/battle/rules/unit.records.h"\n'},
             None,
             ["check-include-links: client/core/log.cpp:2: includes client/battle/rules/unit.records.h of library "
              "ludra_battle_rules, which target ludra_core does not link"]),
        ]
        for name, files, targets, expected in cases:
            with self.subTest(name):
                code, out = run(files, targets)
                self.assertEqual(code, 1, out)
                self.assertEqual(out, expected)


if __name__ == "__main__":
    unittest.main()
