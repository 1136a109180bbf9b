#!/usr/bin/env python3
"""The library graph check on small graphs written as `cmake --graphviz` writes them."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "check-graph")


def dot(nodes, edges):
    ids = {name: f"node{i}" for i, (name, _) in enumerate(nodes)}
    lines = ['digraph "ludra" {']
    for name, shape in nodes:
        lines.append(f'    "{ids[name]}" [ label = "{name}", shape = {shape} ];')
    for a, b in edges:
        lines.append(f'    "{ids[a]}" -> "{ids[b]}" [ style = solid ] // {a} -> {b}')
    lines.append("}")
    return "\n".join(lines) + "\n"


def run(nodes, edges, dirs):
    with tempfile.TemporaryDirectory() as d:
        open(os.path.join(d, "g.dot"), "w").write(dot(nodes, edges))
        json.dump(dirs, open(os.path.join(d, "dirs.json"), "w"))
        p = subprocess.run([sys.executable, SCRIPT, "--dot", os.path.join(d, "g.dot"), "--dirs",
                            os.path.join(d, "dirs.json")], capture_output=True, text=True)
        return p.returncode, p.stdout


LIB, SHARED, EXE = "octagon", "doubleoctagon", "egg"
DIRS = {"ludra_core": "client/core", "ludra_screens": "client/screens",
        "ludra_ui_framework": "client/ui/framework", "ludra_shop": "client/features/shop",
        "ludra_shop_ui": "client/features/shop", "ludra_coop": "client/features/coop",
        "ludra_shop_tests": "client/features/shop", "ludra": "app",
        "ludra_battle_hud_ui": "client/battle/hud", "ludra_boot_battle": "client/boot",
        "ludra_cross_feature_testing": "tests"}


class CheckGraph(unittest.TestCase):
    def test_a_layered_graph_passes(self):
        code, out = run([("ludra_core", SHARED), ("ludra_screens", SHARED), ("ludra_shop", SHARED),
                         ("ludra_shop_ui", SHARED), ("ludra_coop", LIB), ("ludra", EXE),
                         ("ludra_shop_tests", EXE)],
                        [("ludra_screens", "ludra_core"), ("ludra_shop", "ludra_core"),
                         ("ludra_shop_ui", "ludra_shop"), ("ludra_shop_ui", "ludra_screens"),
                         ("ludra_coop", "ludra_screens"), ("ludra", "ludra_shop_ui"),
                         ("ludra", "ludra_coop"), ("ludra_shop_tests", "ludra_coop")], DIRS)
        self.assertEqual(code, 0, out)

    def test_a_cycle_names_its_edges(self):
        code, out = run([("ludra_core", LIB), ("ludra_screens", LIB), ("ludra_ui_framework", LIB)],
                        [("ludra_screens", "ludra_ui_framework"), ("ludra_ui_framework", "ludra_screens"),
                         ("ludra_ui_framework", "ludra_core")], DIRS)
        self.assertEqual(code, 1)
        self.assertIn("library cycle: ludra_screens -> ludra_ui_framework, ludra_ui_framework -> ludra_screens", out)
        self.assertNotIn("ludra_core", out)

    def test_a_longer_cycle_and_a_self_link_are_found(self):
        code, out = run([("ludra_core", LIB), ("ludra_screens", LIB), ("ludra_ui_framework", LIB)],
                        [("ludra_core", "ludra_screens"), ("ludra_screens", "ludra_ui_framework"),
                         ("ludra_ui_framework", "ludra_core")], DIRS)
        self.assertEqual(code, 1)
        self.assertIn("ludra_ui_framework -> ludra_core", out)
        code, out = run([("ludra_core", LIB)], [("ludra_core", "ludra_core")], DIRS)
        self.assertEqual(code, 1)
        self.assertIn("ludra_core -> ludra_core", out)

    def test_a_feature_linking_another_feature_is_named(self):
        code, out = run([("ludra_core", LIB), ("ludra_shop", LIB), ("ludra_coop", LIB)],
                        [("ludra_shop", "ludra_core"), ("ludra_coop", "ludra_shop")], DIRS)
        self.assertEqual(code, 1)
        self.assertIn("feature library ludra_coop (client/features/coop) links ludra_shop "
                      "(client/features/shop)", out)

    def test_a_library_below_the_features_linking_one_is_named(self):
        nodes = [("ludra_core", LIB), ("ludra_coop", LIB), ("ludra_shop", LIB), ("ludra_battle_hud_ui", LIB),
                 ("ludra_boot_battle", LIB)]
        code, out = run(nodes, [("ludra_coop", "ludra_battle_hud_ui"), ("ludra_battle_hud_ui", "ludra_core"),
                                ("ludra_boot_battle", "ludra_shop"), ("ludra_boot_battle", "ludra_battle_hud_ui")], DIRS)
        self.assertEqual(code, 1)
        self.assertEqual(out.splitlines(), ["check-graph: library ludra_boot_battle (client/boot) below client/features/ "
                                            "links ludra_shop (client/features/shop) of a feature"])
        # A testing library of the programs' folders sits above the features.
        code, out = run([("ludra_coop", LIB), ("ludra_cross_feature_testing", LIB)],
                        [("ludra_cross_feature_testing", "ludra_coop")], DIRS)
        self.assertEqual(code, 0, out)

    def test_programs_are_not_libraries(self):
        # A feature's test program may link what its scenario needs; only libraries are layered.
        code, out = run([("ludra_shop", LIB), ("ludra_coop", LIB), ("ludra_shop_tests", EXE)],
                        [("ludra_shop_tests", "ludra_coop"), ("ludra_shop_tests", "ludra_shop")], DIRS)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
