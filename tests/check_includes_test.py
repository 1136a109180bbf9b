#!/usr/bin/env python3
"""The include layer check on small source trees of its own."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "check-includes")


def run(files, *options):
    """Writes FILES (path -> text) into a fresh tree and checks it: (exit code, printed lines)."""
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "client"))
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        p = subprocess.run([sys.executable, SCRIPT, root, *options], capture_output=True, text=True)
        return p.returncode, p.stdout.splitlines()


# A small floor table of its own: the project's table is the one of the tree the script belongs to.
FLOOR_TABLE = """# Conventions

## Floors

Text around the table is not read.

| Floor | Folders | May include |
|---|---|---|
| 0 | `engine/` | floor 0 |
| 1 | `client/core/`, `client/net/crypto/` | floors 0–1 |
| 2 | `client/net/` | floors 0–2 |
| 3 | `client/features/<area>/` | floors 0–2, and its own area of floor 3 |
| 4 | `app/`, `tests/` | every floor |

## Build

| 9 | `client/net/` | not a floor: another section |
"""

FLOOR_BASE = {
    "docs/conventions.md": FLOOR_TABLE,
    "engine/object.h": "#pragma once\n",
    "client/core/log.h": '#pragma once\n#include "engine/object.h"\n',
    "client/net/crypto/aes.h": '#pragma once\n#include "client/core/log.h"\n',
    "client/net/http/request.h": '#pragma once\n#include "client/net/crypto/aes.h"\n',
    "client/features/shop/shop.h": '#pragma once\n#include "client/net/http/request.h"\n',
}


# The shared pieces the lower layers use, and a feature of each kind.
BASE = {
    "client/features/coop/multi_room_screen.h": "#pragma once\n",
    "client/features/coop/multi_room_screen.cpp": '#include "client/features/coop/multi_room_screen.h"\n',
    "client/features/home/home_install.h": "#pragma once\n",
    "client/battle/multi/multi_data_manager.h": "#pragma once\n",
    "client/features/reward/reward.records": 'import "client/protocol/messages/multi.records"\n',
}


class CheckIncludes(unittest.TestCase):
    def test_a_layered_tree_passes(self):
        files = dict(BASE)
        files.update({
            # A feature includes its own area (by root and beside it) and any lower layer.
            "client/features/coop/multi_lobby.cpp": '#include "client/features/coop/multi_room_screen.h"\n'
                                                    '#include "multi_room_screen.h"\n'
                                                    '#include "client/battle/multi/multi_data_manager.h"\n',
            # The programs above the client include any feature.
            "app/title_wiring.cpp": '#include "client/features/coop/multi_room_screen.h"\n',
            "tests/features/flow_test.cpp": '#include "client/features/home/home_install.h"\n'
                                            '#include <client/features/coop/multi_room_screen.h>\n',
            "bench/coop/coop_bench.cpp": '#include "client/features/coop/multi_room_screen.h"\n',
            "fuzz/coop_fuzz.cpp": '#include "client/features/coop/multi_room_screen.h"\n',
            # A lower layer's neighbours of the name, comments and a build folder's copies are not
            # includes of the features.
            "client/battle/hud/stamp.cpp": '#include "client/featuresque/x.h"\n'
                                           '// #include "client/features/coop/multi_room_screen.h"\n'
                                           '#include "client/features.h"\n',
            "build/default/gen/client/battle/x.cpp": '#include "client/features/coop/multi_room_screen.h"\n',
        })
        code, out = run(files)
        self.assertEqual(code, 0, out)
        self.assertEqual(len(out), 1)
        self.assertIn("nothing below client/features/ includes it", out[0])

    def test_each_offending_line_is_named(self):
        cases = [
            ("a lower layer, quoted",
             "client/battle/hud/result/reward_result.cpp",
             '#include <vector>\n#include "client/features/coop/multi_room_screen.h"\n',
             "check-includes: client/battle/hud/result/reward_result.cpp:2: includes "
             "client/features/coop/multi_room_screen.h of client/features/ from below it"),
            ("the engine, angled",
             "engine/scene.h",
             "#pragma once\n  #  include <client/features/home/home_install.h>\n",
             "check-includes: engine/scene.h:2: includes client/features/home/home_install.h of "
             "client/features/ from below it"),
            ("a path beside the includer that climbs into a feature",
             "client/battle/multi/in_game_multi_battle.cpp",
             '#include "../../features/coop/multi_room_screen.h"\n',
             "check-includes: client/battle/multi/in_game_multi_battle.cpp:1: includes "
             "../../features/coop/multi_room_screen.h of client/features/ from below it"),
            ("a records schema of a lower layer",
             "client/battle/multi/multi_define.records",
             'import "client/features/reward/reward.records"\n',
             "check-includes: client/battle/multi/multi_define.records:1: includes "
             "client/features/reward/reward.records of client/features/ from below it"),
            ("the loopback server",
             "testserver/coop_answers.cpp",
             '#include "client/features/coop/multi_room_screen.h"\n',
             "check-includes: testserver/coop_answers.cpp:1: includes "
             "client/features/coop/multi_room_screen.h of client/features/ from below it"),
            ("one feature area including another",
             "client/features/character/ui/closeness_test.cpp",
             '#include "client/features/character/x.h"\n#include "client/features/home/home_install.h"\n',
             "check-includes: client/features/character/ui/closeness_test.cpp:2: feature character "
             "includes client/features/home/home_install.h of feature home"),
            ("a feature climbing into another beside itself",
             "client/features/home/my_page.cpp",
             '#include "../coop/multi_room_screen.h"\n',
             "check-includes: client/features/home/my_page.cpp:1: feature home includes "
             "../coop/multi_room_screen.h of feature coop"),
        ]
        for name, path, text, line in cases:
            with self.subTest(name):
                files = dict(BASE)
                files[path] = text
                code, out = run(files)
                self.assertEqual(code, 1, out)
                self.assertEqual(out, [line])

    def test_every_offence_of_a_tree_is_listed(self):
        files = dict(BASE)
        files["client/boot/battle/battle_rejoin.cpp"] = ('#include "client/features/coop/multi_room_screen.h"\n'
                                                  '#include "client/features/home/home_install.h"\n')
        files["client/screens/shop_entry.cpp"] = '#include "client/features/home/home_install.h"\n'
        # A source folder whose name begins like the build folder's is the project's own.
        files["client/core/build_info/info.cpp"] = '#include "client/features/home/home_install.h"\n'
        code, out = run(files)
        self.assertEqual(code, 1)
        self.assertEqual([line.split(": includes")[0] for line in out],
                         ["check-includes: client/boot/battle/battle_rejoin.cpp:1", "check-includes: client/boot/battle/battle_rejoin.cpp:2",
                          "check-includes: client/core/build_info/info.cpp:1", "check-includes: client/screens/shop_entry.cpp:1"])

    def test_floors_of_the_table_are_kept(self):
        files = dict(FLOOR_BASE)
        files.update({
            # Its own floor (another folder of it too), lower floors, and test code above its floor.
            "client/core/util.cpp": '#include "client/core/log.h"\n#include "client/net/crypto/aes.h"\n',
            "client/core/log_test.cpp": '#include "client/net/http/request.h"\n',
            "client/core/testing/fake_clock.h": '#include "client/net/http/request.h"\n',
            "app/main.cpp": '#include "client/features/shop/shop.h"\n',
        })
        code, out = run(files)
        self.assertEqual(code, 0, out)
        self.assertIn("on 5 floors", out[0])

    def test_each_include_across_floors_is_named(self):
        cases = [
            ("a lower floor includes a higher one",
             {"client/core/log.cpp": '#include <vector>\n#include "client/net/http/request.h"\n'},
             ["check-includes: client/core/log.cpp:2: includes client/net/http/request.h of floor 2 (client/net/) "
              "from floor 1 (client/core/), which includes floors up to 1 only"]),
            ("a folder's sub-folder of a lower floor includes the folder (the longest folder decides)",
             {"client/net/crypto/keys.cpp": '#include "../http/request.h"\n'},
             ["check-includes: client/net/crypto/keys.cpp:1: includes ../http/request.h of floor 2 (client/net/) "
              "from floor 1 (client/net/crypto/), which includes floors up to 1 only"]),
            ("a source of the client outside every folder of the table",
             {"client/story/player.cpp": '#include "client/core/log.h"\n'},
             ["check-includes: client/story/player.cpp: lies on no floor of the table"]),
            ("test code still keeps the feature rule",
             {"client/net/http/request_test.cpp": '#include "client/features/shop/shop.h"\n'},
             ["check-includes: client/net/http/request_test.cpp:1: includes client/features/shop/shop.h of "
              "client/features/ from below it"]),
        ]
        for name, extra, expected in cases:
            with self.subTest(name):
                files = dict(FLOOR_BASE)
                files.update(extra)
                code, out = run(files)
                self.assertEqual(code, 1, out)
                self.assertEqual(out, expected)

    def test_the_project_tree_keeps_its_floors(self):
        p = subprocess.run([sys.executable, SCRIPT], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stdout)

    def test_a_folder_without_the_client_is_refused(self):
        with tempfile.TemporaryDirectory() as root:
            p = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        self.assertEqual(p.returncode, 2)
        self.assertIn("has no client/ folder", p.stderr)


if __name__ == "__main__":
    unittest.main()
