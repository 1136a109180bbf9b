#!/usr/bin/env python3
"""The text key check (scripts/check-texts) on a small tree of its own, then on this tree: every key
the client looks up has its texts in app/Resources/Localization.csv."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCRIPT = os.path.join(ROOT, "scripts", "check-texts")

FIXTURE = {
    "client/area/popup.h": """
#pragma once
struct Popup {
  static constexpr const char* kTitleKey = "FixTitle";
  static constexpr const char* kFamilyPrefix = "FixFam_";
  std::string ButtonKey() const { return "FixButton"; }
  static std::string ErrorKeyOf(int error);
  static constexpr const char* kKindOneKey = "FixKindOne";
  static constexpr const char* kKindTwoKey = "FixKindTwo";
  static std::string KindKeyOf(int kind);
  std::string Caption(const std::string& key = "FixDefault") const;
};
inline constexpr const char* kRoleKeys[] = {"FixRoleA", "FixRoleB"};
struct Question {
  std::string TitleKey, NoKey;
  bool IsBackKeyIgnored = false;
  std::string OkKey = "FixFieldInit";
  std::string Describe() const { return TitleKey + ";"; }
};
""",
    "client/area/popup.cpp": """
#include "client/area/popup.h"
namespace {
std::string L(const std::string& key) { return Ui().Localize(key); }
Texts Fixed(const std::string& key) { return {Localization::Get(key + "_Name"), Localization::Get(key + "_Description")}; }
}
std::string Popup::ErrorKeyOf(int error) {
  if (error == 43) return "FixReturnedA";
  switch (error) {
    case 1: return "FixReturnedB";
  }
  return error > 2 ? "FixReturnedC" : "FixTitle";
}
std::string AssetOf(int id) { return "FixNotLookedUp"; }
std::string Popup::KindKeyOf(int kind) {
  switch (kind) {
    case 1: return std::string(kKindOneKey);
  }
  return kKindTwoKey;
}
std::string Popup::Caption(const std::string& key) const { return Localization::Get(key); }
Question Ask(int id) {
  Question first{"FixTitle", id ? "FixFieldNoA" : "FixFieldNoB"};
  return id > 2 ? first : Question{.TitleKey = "FixDesignated"};
}
void Popup::Open(int id, int a, int b) {
  title->SetText(Localization::Get(kTitleKey));
  button->SetText(Localization::Get(ButtonKey()));
  count->SetText(Localization::Format("FixCount", a, b));
  wrapped->SetText(L("FixWrapped"));
  built->SetText(Localization::Get("FixBuilt_" + std::to_string(id)));
  role->SetText(SharedRecordServices::Localize()(kRoleKeys[id]));
  // Localization::Get("FixInComment")
  other->SetText("NotAKey");
  mark->SetText(Localization::Get(id ? "FixYes" : "FixNo"));
  item->SetTexts(Fixed("FixItem"));
  family->SetText(Localization::Get(std::string(kFamilyPrefix) + std::to_string(id)));
  caption->SetText(Caption());
  const char* mode = id > 1 ? "FixModeA"
                   : id     ? "FixModeB"
                            : kTitleKey;
  mode->SetText(Localization::Get(mode));
  const char* side = id ? "FixSideLeft" : "FixSideRight";
  icon->SetSprite(side);
  const std::string kind = KindKeyOf(id);
  kindText->SetText(kind.empty() ? std::string() : Localization::Get(kind));
}
""",
    "client/area/other.cpp": """
#include "client/area/popup.h"
void Other(int e) { text->SetText(Localization::Get(Popup::ErrorKeyOf(e))); }
void Show(const Question& q) {
  title->SetText(Localization::Get(q.TitleKey));
  no->SetText(Localization::Get(q.NoKey));
  ok->SetText(Localization::Get(q.OkKey));
}
""",
    "client/area/popup_test.cpp": 'TEST(P, Q) { Localization::Get("FixOnlyInTest"); }\n',
    "app/Resources/Localization.csv": "\n".join([
        "Key,Japanese,English",
        "// FixRoleB,comment,line",
        'FixTitle,"題,名",Title',
        "FixButton,ボタン,Button",
        "FixCount,{0}と{1},{0} and {2}",
        "FixWrapped,包み",
        "FixRoleA,役A,Role A",
        "FixYes,はい,Yes",
        "FixNo,いいえ,",
        "FixItem_Name,品,Item",
        "FixFam_1,一,One",
    ]) + "\n",
}


def run(root):
    p = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
    return p.returncode, p.stdout


class CheckTexts(unittest.TestCase):
    def test_names_each_key_without_a_text_and_each_text_beyond_its_arguments(self):
        with tempfile.TemporaryDirectory() as d:
            for path, text in FIXTURE.items():
                os.makedirs(os.path.dirname(os.path.join(d, path)), exist_ok=True)
                with open(os.path.join(d, path), "w", encoding="utf-8") as f:
                    f.write(text)
            code, out = run(d)
        self.assertEqual(code, 1, out)
        problems = sorted(re.sub(r" \((used|built) by .*| but .*", "", line) for line in out.splitlines()[:-1])
        self.assertEqual(problems, [
            "FixBuilt_*: no English text for any key of the family",   # built at run time
            "FixBuilt_*: no Japanese text for any key of the family",
            "FixCount: the English text asks for argument 2",
            "FixDefault: no English text",   # a helper's default argument
            "FixDefault: no Japanese text",
            "FixDesignated: no English text",   # a field set by name
            "FixDesignated: no Japanese text",
            "FixFieldInit: no English text",   # a field's own initialiser
            "FixFieldInit: no Japanese text",
            "FixFieldNoA: no English text",   # a field set in order, by a conditional
            "FixFieldNoA: no Japanese text",
            "FixFieldNoB: no English text",
            "FixFieldNoB: no Japanese text",
            "FixItem_Description: no English text",   # handed on with a suffix
            "FixItem_Description: no Japanese text",
            "FixKindOne: no English text",   # returned as named constants, then looked up
            "FixKindOne: no Japanese text",
            "FixKindTwo: no English text",
            "FixKindTwo: no Japanese text",
            "FixModeA: no English text",   # chosen by a conditional into a local
            "FixModeA: no Japanese text",
            "FixModeB: no English text",
            "FixModeB: no Japanese text",
            "FixNo: no English text",
            "FixReturnedA: no English text",   # handed on as return values
            "FixReturnedA: no Japanese text",
            "FixReturnedB: no English text",
            "FixReturnedB: no Japanese text",
            "FixReturnedC: no English text",
            "FixReturnedC: no Japanese text",
            "FixRoleB: no English text",
            "FixRoleB: no Japanese text",
            "FixWrapped: no English text",   # a line short of a column is not read at all
            "FixWrapped: no Japanese text",
        ], out)
        self.assertIn("formats it with 2", out)
        self.assertIn("client/area/popup.cpp", out)
        self.assertIn("FixReturnedA: no Japanese text (used by client/area/other.cpp)", out)
        self.assertIn("FixFieldNoA: no Japanese text (used by client/area/other.cpp)", out)
        # Title, button, count, wrapped, both roles, yes, no, the item's two, the three returned,
        # the default, the two chosen modes, the two kinds and the four fields' keys; not the
        # built, commented, test-only, plain, never looked-up texts or the chosen sprite names.
        self.assertTrue(out.splitlines()[-1].startswith("check-texts: 22 keys used"), out)

    def test_texts_that_report_a_done_action_do_not_ask_again(self):
        texts = {}
        with open(os.path.join(ROOT, "app", "Resources", "Localization.csv"), encoding="utf-8-sig") as f:
            for line in f:
                fields = line.rstrip("\n").split(",")
                texts[fields[0]] = fields[1:]
        for key in ("CashClearPopupSentence", "FriendRequestApplyMessage"):
            for text in texts[key]:
                self.assertFalse(text.endswith(("？", "?")), f"{key}: {text}")

    def test_every_key_the_client_uses_has_its_texts(self):
        code, out = run(ROOT)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
