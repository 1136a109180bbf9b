#!/usr/bin/env python3
"""The run log check (scripts/check-run-log) on small logs and a small list of kept warnings, then
on the list of docs/startup.md itself."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCRIPT = os.path.join(ROOT, "scripts", "check-run-log")

DOCS = """# A page

Some text with `[Warning] not in the list` outside it.
<!-- kept warnings -->
- `Quest: no continue stones left`: the road's second battle is fought to its end without them.
- `Shop: lineup` (the merchant): the day's lineup is read again.
<!-- end of kept warnings -->
- `Outside: after the list`
"""


def run(log, docs=DOCS):
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "run.log"), "w", encoding="utf-8") as f:
            f.write(log)
        with open(os.path.join(d, "docs.md"), "w", encoding="utf-8") as f:
            f.write(docs)
        p = subprocess.run([sys.executable, SCRIPT, os.path.join(d, "run.log"), "--warnings",
                            os.path.join(d, "docs.md")], capture_output=True, text=True)
        return p.returncode, p.stdout


class CheckRunLog(unittest.TestCase):
    def test_a_log_with_kept_warnings_only_passes_and_says_its_counts(self):
        code, out = run("see: title\n[Warning] Quest: no continue stones left (id 3)\n"
                        "[Warning] Shop: lineup of day 2\nplay: done\n[Log] fine\n")
        self.assertEqual(code, 0, out)
        self.assertEqual(out.splitlines(),
                         ["check-run-log: 0 [Error] lines, 2 [Warning] lines (2 of them kept by docs/startup.md)"])

    def test_errors_and_unkept_warnings_fail_and_are_named_once_with_their_counts(self):
        code, out = run("[Error] [LoadAssetInBuiltInResources single] load error 2d/a\n"
                        "[Error] [LoadAssetInBuiltInResources single] load error 2d/a\n"
                        "[Exception] bad cast\n"
                        "[Warning] Outside: after the list\n"
                        "[Warning] not in the list\n"
                        "[Warning] Quest: no continue stones left\n"
                        "  [Error] indented is no log line\n")
        self.assertEqual(code, 1, out)
        self.assertEqual(out.splitlines(), [
            "check-run-log: 3 [Error] lines, 3 [Warning] lines (1 of them kept by docs/startup.md)",
            "  2 x [Error] [LoadAssetInBuiltInResources single] load error 2d/a",
            "  1 x [Exception] bad cast",
            "check-run-log: warnings that docs/startup.md does not keep:",
            "  1 x [Warning] Outside: after the list",
            "  1 x [Warning] not in the list",
        ])

    def test_a_blank_text_and_a_missing_text_key_fail_the_run(self):
        blank = ('[Error] Text: no font for "UIRoot/CharacterInformation/NameText" (no font container named); '
                 'its text stays blank: "Lv.12"')
        missing = '[Error] Localization: no text for the key "RoomSettingHelpText"'
        code, out = run(f"see: home\n{blank}\n{missing}\nplay: done\n")
        self.assertEqual(code, 1, out)
        self.assertIn(f"  1 x {blank}", out.splitlines())
        self.assertIn(f"  1 x {missing}", out.splitlines())

    def test_a_page_without_the_list_is_refused(self):
        code, out = run("play: done\n", docs="# no list here\n")
        self.assertNotEqual(code, 0)

    def test_the_startup_page_holds_the_list(self):
        p = subprocess.run([sys.executable, SCRIPT, os.devnull], capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)


if __name__ == "__main__":
    unittest.main()
