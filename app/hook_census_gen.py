#!/usr/bin/env python3
"""Writes the hook census table: every hook the non-test headers of client/, app/, engine/ and sdk/
declare, and every function slot they keep in static storage in some other shape.

A hook is an `engine::Hook<Signature>` (engine/hook.h) handed out by a static accessor: either
the accessor returns it (`static engine::Hook<void()>& HomeMove();`, a static member or a free
function of a namespace), or the accessor returns a struct and the hook is one of its fields
(`static Services& Get();` with `engine::Hook<void()> open;`). The type is what the census reads,
so it finds every hook with certainty. Test sources and testing folders are left out.

A stray is a `std::function` slot kept in static storage in any other shape: a static or
namespace-scope `std::function` variable, a static accessor of a `std::function` (or of an alias
of one), a `std::function` field of a struct that a static accessor hands out, or a static
member or free `Set…` function handed one `std::function` (or one struct of them) to keep. The
test fails naming each, so no slot can hide from the census.

The table is C++: each hook names itself, where it is declared, whether its declaration's
comment states what the program does while it is unset, and asks whether it is filled.

usage: hook_census_gen.py <source root> <output .cpp> [<depfile>]
"""
import os
import re
import sys

AREAS = ("client", "app", "engine", "sdk")
TEST_STEM = re.compile(r"(^|_)tests?(_|$)")


def skipped(relative):
    parts = relative.split("/")
    if any(p in ("testing", "tests") for p in parts[:-1]):
        return True
    return bool(TEST_STEM.search(os.path.splitext(parts[-1])[0]))


def strip(text):
    """Blanks comments and string and character literals, keeping line breaks and offsets."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            out.append('""' + re.sub(r"[^\n]", " ", text[i + 2:j]))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


ANGLES = r"<(?:[^<>]|<(?:[^<>]|<(?:[^<>]|<(?:[^<>]|<[^<>]*>)*>)*>)*>)*>"
FUNCTION_TYPE = r"std::function\s*" + ANGLES
HOOK_TYPE = r"(?:engine::)?Hook\s*" + ANGLES
SCOPE_NAMESPACE = re.compile(r"\bnamespace\s+([\w:]+)\s*$")
SCOPE_CLASS = re.compile(r"(?<!enum )\b(?:class|struct)\s+(\w+)\b[^;{()]*$")
LABELS = re.compile(r"^(?:\s*(?:(?:public|private|protected)\s*:|#[^\n]*\n))*")
# `static engine::Hook<...>& Name()` (in a class) or `engine::Hook<...>& Name()` (in a namespace).
HOOK_ACCESSOR = re.compile(r"^\s*(static\s+)?(?:inline\s+)?" + HOOK_TYPE + r"\s*&\s*(\w+)\s*\(\s*\)\s*(?:const\s*)?$")
# A field, or several of one type (`engine::Hook<void()> open, close;`).
NAMES = r"(\w+(?:\s*,\s*\w+)*)"
HOOK_FIELD = re.compile(r"^\s*" + HOOK_TYPE + r"\s+" + NAMES + r"\s*(?:=.*|\{.*\}\s*)?$", re.S)
FUNCTION_FIELD = re.compile(r"^\s*(?:mutable\s+)?(" + FUNCTION_TYPE + r"|[\w:]+)\s+" + NAMES + r"\s*(?:=.*|\{.*\}\s*)?$", re.S)
FUNCTION_ACCESSOR = re.compile(r"^\s*(static\s+)?(?:inline\s+)?" + FUNCTION_TYPE + r"\s*&\s*(\w+)\s*\(")
FUNCTION_VARIABLE = re.compile(r"^\s*((?:(?:static|inline|extern|thread_local)\s+)*)(?:const\s+)?" + FUNCTION_TYPE + r"\s+(\w+)\s*(?:=.*|\{.*\}\s*)?$", re.S)
ALIAS = re.compile(r"^\s*using\s+(\w+)\s*=\s*(" + FUNCTION_TYPE + r")\s*$")
REF_ACCESSOR = re.compile(r"^\s*(static\s+)?(?:inline\s+)?([\w:]+)\s*&\s*(\w+)\s*\(\s*\)\s*(?:const\s*)?$")
PARAMETER = r"\s*(?:const\s+)?(" + FUNCTION_TYPE + r"|[\w:]+)\s*&{0,2}\s*(\w+)\s*"
SETTER = re.compile(r"^\s*(static\s+)?void\s+(Set\w+)\s*\(" + PARAMETER + r"\)\s*$", re.S)


def scan(text):
    """What one header declares: hook accessors, the hook and function fields of its structs,
    accessors handing out a reference, aliases of `std::function`, and the strays that need no
    other header to be told (function variables, function accessors, setters)."""
    found = {"hooks": [], "hook_fields": {}, "function_fields": {}, "ref_accessors": [], "aliases": {},
             "strays": [], "setters": [], "class_lines": {}}
    stack = []  # (kind, name) per open brace: "ns", "class" or "other"
    start = 0

    def qualified(upto=None):
        frames = stack if upto is None else stack[:upto]
        return "::".join(name for kind, name in frames if kind in ("ns", "class") and name)

    def line_of(pos):
        return 1 + text.count("\n", 0, pos)

    def declaration(statement, pos, in_class, at_scope):
        """A declaration at class or namespace scope (ended by ';' or opening a body)."""
        owner = qualified()
        line = line_of(pos)
        m = HOOK_ACCESSOR.match(statement)
        if m and bool(m.group(1)) == in_class:
            found["hooks"].append((owner, m.group(2), line))
            return
        m = FUNCTION_ACCESSOR.match(statement)
        if m and (m.group(1) or not in_class):
            found["strays"].append((f"{owner}::{m.group(2)}()", line, "a static accessor of a std::function"))
            return
        m = SETTER.match(statement)
        if m and bool(m.group(1)) == in_class:
            found["setters"].append((owner, m.group(2), m.group(3), line))
            return
        m = REF_ACCESSOR.match(statement)
        if m and bool(m.group(1)) == in_class:
            found["ref_accessors"].append((owner, m.group(2), m.group(3), line))
            return
        if not at_scope:
            return
        m = FUNCTION_VARIABLE.match(statement)
        if m and (not in_class or re.search(r"\bstatic\b", m.group(1) or "")):
            found["strays"].append((f"{owner}::{m.group(2)}", line, "a static std::function variable"))
            return
        if in_class:
            m = HOOK_FIELD.match(statement)
            if m:
                for name in re.split(r"\s*,\s*", m.group(1)):
                    found["hook_fields"].setdefault(owner, []).append((name, line))
                return
            m = FUNCTION_FIELD.match(statement)
            if m and not re.search(r"\bstatic\b", statement):
                for name in re.split(r"\s*,\s*", m.group(2)):
                    found["function_fields"].setdefault(owner, []).append((m.group(1), name, line))

    for i, c in enumerate(text):
        if c not in "{};":
            continue
        raw = text[start:i]
        statement = LABELS.sub("", raw)
        first = start + len(raw) - len(statement.lstrip())
        in_class = bool(stack) and stack[-1][0] == "class"
        at_scope = not stack or stack[-1][0] in ("ns", "class")
        if c == "{":
            head = statement.strip()
            m = SCOPE_NAMESPACE.search(head)
            if m or re.search(r"\bnamespace\s*$", head):
                stack.append(("ns", m.group(1) if m else ""))
            elif SCOPE_CLASS.search(head) and not re.search(r"[=(]", head.split("struct")[-1].split("class")[-1]):
                stack.append(("class", SCOPE_CLASS.search(head).group(1)))
                found["class_lines"][qualified()] = line_of(first)
            else:
                if at_scope and "(" in head:
                    declaration(head, first, in_class, False)
                elif at_scope and re.search(r"[\w>]\s*$", head):
                    # A variable with a braced initialiser: `static std::function<void()> f{...};`
                    declaration(head, first, in_class, True)
                stack.append(("other", ""))
        elif c == "}":
            if stack:
                stack.pop()
        elif at_scope:
            m = ALIAS.match(statement)
            if m:
                found["aliases"][qualified() + "::" + m.group(1)] = m.group(2)
            else:
                declaration(statement, first, in_class, True)
        start = i + 1
    return found


def resolve(owner, type_name, known):
    """The qualified name `type_name` means as seen from `owner`, if it is one of `known`."""
    scope = owner.split("::") if owner else []
    type_name = type_name.lstrip(":")
    while True:
        candidate = "::".join(scope + [type_name])
        if candidate in known:
            return candidate
        if not scope:
            return None
        scope = scope[:-1]


DEFAULT_WORDS = re.compile(r"\b(?:unset|default|defaults|unless replaced)\b|\bempty\b.*?:|\bwithout (?:it|one|them)\b", re.I)


def documented_default(raw_lines, line):
    """Whether the comment that documents the declaration at `line` (1-based) says what the program
    does while the hook is unset. That comment is the declaration's own trailing comment or the
    comment block above it and above the declarations that directly follow that block."""
    i = line - 1
    own = raw_lines[i]
    if "//" in own and DEFAULT_WORDS.search(own.split("//", 1)[1]):
        return True
    j = i - 1
    while j >= 0 and raw_lines[j].strip() and not raw_lines[j].strip().startswith("//"):
        # Another declaration of the same group (or the rest of a long one).
        if raw_lines[j].rstrip().endswith(("{", "}", ":")):
            return False
        j -= 1
    block = []
    while j >= 0 and raw_lines[j].strip().startswith("//"):
        block.append(raw_lines[j])
        j -= 1
    return bool(DEFAULT_WORDS.search(" ".join(block)))


def main():
    root, out = sys.argv[1], sys.argv[2]
    depfile = sys.argv[3] if len(sys.argv) > 3 else None
    read, raw, scans = [], {}, {}
    for area in AREAS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, area)):
            dirnames.sort()
            for f in sorted(filenames):
                if not f.endswith(".h"):
                    continue
                path = os.path.join(dirpath, f)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                if skipped(relative):
                    continue
                with open(path, encoding="utf-8") as fh:
                    content = fh.read()
                read.append(path)
                raw[relative] = content.split("\n")
                scans[relative] = scan(strip(content))

    aliases, hook_structs, function_structs, class_lines = {}, {}, {}, {}
    for relative, found in scans.items():
        aliases.update(found["aliases"])
        for qualified, fields in found["hook_fields"].items():
            hook_structs[qualified] = (relative, fields)
        for qualified, fields in found["function_fields"].items():
            function_structs[qualified] = (relative, fields)
        for qualified, line in found["class_lines"].items():
            class_lines[qualified] = f"{relative}:{line}"

    def is_function(owner, type_name):
        return type_name.startswith("std::function") or resolve(owner, type_name, aliases) is not None

    hooks = []  # (name, where, include, expression, holder struct or None)
    strays = []  # (name, where, why)
    for relative, found in scans.items():
        for owner, name, line in found["hooks"]:
            hooks.append((f"{owner}::{name}()", f"{relative}:{line}", relative, f"::{owner}::{name}()", None))
        for name, line, why in found["strays"]:
            strays.append((name, f"{relative}:{line}", why))
        for owner, type_name, name, line in found["ref_accessors"]:
            if resolve(owner, type_name, aliases):
                strays.append((f"{owner}::{name}()", f"{relative}:{line}", "a static accessor of an alias of a std::function"))
                continue
            held = resolve(owner, type_name, hook_structs)
            if held:
                struct_header, fields = hook_structs[held]
                for field, field_line in fields:
                    hooks.append((f"{owner}::{name}().{field}", f"{struct_header}:{field_line}", relative,
                                  f"::{owner}::{name}().{field}", held))
            held = resolve(owner, type_name, function_structs)
            if held:
                struct_header, fields = function_structs[held]
                for field_type, field, field_line in fields:
                    if is_function(held, field_type):
                        strays.append((f"{owner}::{name}().{field}", f"{struct_header}:{field_line}",
                                       "a std::function field of a struct a static accessor hands out"))
        for owner, name, parameter_type, line in found["setters"]:
            if is_function(owner, parameter_type):
                strays.append((f"{owner}::{name}(...)", f"{relative}:{line}", "a setter handed a std::function"))
                continue
            held = resolve(owner, parameter_type, function_structs) or resolve(owner, parameter_type, hook_structs)
            if held and (held in hook_structs or any(is_function(held, t) for t, _, _ in function_structs[held][1])):
                strays.append((f"{owner}::{name}(...)", f"{relative}:{line}", "a setter handed a struct of functions"))

    hooks.sort(key=lambda e: e[0])
    strays.sort(key=lambda e: e[0])
    includes = sorted({e[2] for e in hooks} | {e[2] for e in hooks if False})
    lines = [
        "// Written by app/hook_census_gen.py from the sources; do not edit.",
        '#include "app/hook_census_table.h"',
        "",
    ]
    lines += [f'#include "{inc}"' for inc in includes]
    lines += [
        "",
        "namespace ludra_app {",
        "",
        "const std::vector<HookCensusEntry>& HookCensusTable() {",
        "  static const std::vector<HookCensusEntry> table = {",
    ]
    for name, where, _, expression, held in hooks:
        # The hook's own comment, or the comment of the struct that holds it, states the default.
        places = [where] + ([class_lines[held]] if held in class_lines else [])
        defaulted = "false"
        for place in places:
            path, line = place.rsplit(":", 1)
            if documented_default(raw[path], int(line)):
                defaulted = "true"
        lines.append(f'      {{"{name}", "{where}", {defaulted}, [] {{ return static_cast<bool>({expression}); }}}},')
    lines += ["  };", "  return table;", "}", "",
              "const std::vector<HookCensusStray>& HookCensusStrays() {",
              "  static const std::vector<HookCensusStray> strays = {"]
    for name, where, why in strays:
        lines.append(f'      {{"{name}", "{where}", "{why}"}},')
    lines += ["  };", "  return strays;", "}", "", "}  // namespace ludra_app", ""]
    content = "\n".join(lines)
    old = None
    if os.path.exists(out):
        with open(out, encoding="utf-8") as fh:
            old = fh.read()
    if old != content:
        with open(out, "w", encoding="utf-8") as fh:
            fh.write(content)
    if depfile:
        with open(depfile, "w", encoding="utf-8") as fh:
            fh.write(out + ": " + " ".join(p.replace(" ", "\\ ") for p in read) + "\n")


if __name__ == "__main__":
    main()
