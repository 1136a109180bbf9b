#!/usr/bin/env python3
"""Writes the hook census table: every hook the client's code declares in a header and calls.

A hook is either a static accessor that hands out a `std::function` slot
(`static std::function<...>& Name();`) or a `std::function` field of a hooks or services struct
that a static accessor hands out (`static Hooks& ReloadHooks();`). Test sources and testing
folders are left out. A hook counts once some source other than the test sources calls it (uses
it other than by filling it). The table is C++: each entry names the hook, where it is declared,
and asks whether it is filled.

usage: hook_census_gen.py <source root> <output .cpp> [<depfile>]
"""
import os
import re
import sys

AREAS = ("client", "app")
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


SCOPE_NAMESPACE = re.compile(r"\bnamespace\s+([\w:]+)\s*$")
SCOPE_CLASS = re.compile(r"(?<!enum )\b(?:class|struct)\s+(\w+)\b[^;{()]*$")
FUNCTION_TYPE = r"std::function\s*<(?:[^<>]|<(?:[^<>]|<(?:[^<>]|<[^<>]*>)*>)*>)*>"
SLOT_ACCESSOR = re.compile(r"^\s*static\s+" + FUNCTION_TYPE + r"\s*&\s*(\w+)\s*\(\s*\)\s*$")
FIELD = re.compile(r"^\s*" + FUNCTION_TYPE + r"\s+(\w+)\s*(?:=.*|\{.*\}\s*)?$", re.S)
ALIAS = re.compile(r"^\s*using\s+(\w+)\s*=\s*" + FUNCTION_TYPE + r"\s*$")
STRUCT_ACCESSOR = re.compile(r"^\s*static\s+([\w:]+)\s*&\s*(\w+)\s*\(\s*\)\s*$")
LABELS = re.compile(r"^(?:\s*(?:(?:public|private|protected)\s*:|#[^\n]*\n))*")
HOOK_STRUCT = re.compile(r"(Hooks?|Services)$")


def scan(relative, text):
    """The slot accessors, hook struct fields and struct accessors a header declares."""
    slots, structs, accessors, aliases, class_lines = [], {}, [], set(), {}
    stack = []  # (kind, name) per open brace: "ns", "class" or "other"
    start = 0

    def qualified():
        return "::".join(name for kind, name in stack if kind in ("ns", "class") and name)

    def line_of(pos):
        return 1 + text.count("\n", 0, pos)

    for i, c in enumerate(text):
        if c not in "{};":
            continue
        raw = text[start:i]
        statement = LABELS.sub("", raw)
        first = start + len(raw) - len(statement.lstrip())
        in_class = bool(stack) and stack[-1][0] == "class"
        if c == "{":
            head = statement.strip()
            m = SCOPE_NAMESPACE.search(head)
            if m or re.search(r"\bnamespace\s*$", head):
                stack.append(("ns", m.group(1) if m else ""))
            elif SCOPE_CLASS.search(head) and not re.search(r"[=(]", head.split("struct")[-1].split("class")[-1]):
                stack.append(("class", SCOPE_CLASS.search(head).group(1)))
                structs.setdefault(qualified(), [])
                class_lines[qualified()] = line_of(first)
            else:
                stack.append(("other", ""))
                if in_class:
                    owner = "::".join(n for k, n in stack[:-1] if k in ("ns", "class") and n)
                    m = FIELD.match(head)
                    if m:
                        structs[owner].append((m.group(1), line_of(first)))
                    m = SLOT_ACCESSOR.match(head)
                    if m:
                        slots.append((owner, m.group(1), line_of(first)))
                    m = STRUCT_ACCESSOR.match(head)
                    if m:
                        accessors.append((owner, m.group(1), m.group(2), line_of(first)))
        elif c == "}":
            if stack:
                stack.pop()
        elif c == ";" and in_class:
            m = SLOT_ACCESSOR.match(statement)
            if m:
                slots.append((qualified(), m.group(1), line_of(first)))
            m = FIELD.match(statement)
            if m:
                structs[qualified()].append((m.group(1), line_of(first)))
            m = STRUCT_ACCESSOR.match(statement)
            if m:
                accessors.append((qualified(), m.group(1), m.group(2), line_of(first)))
        if c == ";":
            m = ALIAS.match(statement)
            if m:
                aliases.add(qualified() + "::" + m.group(1))
        start = i + 1
    return slots, structs, accessors, aliases, class_lines


def called(name, sources, member=False):
    """Whether some source uses the hook other than by declaring, defining or filling it."""
    if member:
        use = re.compile(r"(?:\.|->)" + name + r"\b(?!\s*=[^=])")
        return any(use.search(text) for text in sources)
    use = re.compile(r"\b(?:\w+::)*" + name + r"\s*\(\s*\)")
    for text in sources:
        for m in use.finditer(text):
            # A declaration or definition: its return type ends with '&' just before the name.
            if text[:m.start()].rstrip().endswith("&"):
                continue
            # Filling the slot.
            if re.match(r"\s*=(?!=)", text[m.end():]):
                continue
            return True
        # The slot is a field of a file-local holder: `Name() { return Holder().field; }`.
        for d in re.finditer(r"\b" + name + r"\s*\(\s*\)\s*\{\s*return\s+\w+\(\)\.(\w+)\s*;\s*\}", text):
            rest = text[:d.start()] + text[d.end():]
            if re.search(r"(?:\.|->)" + d.group(1) + r"\b(?!\s*=[^=])", rest):
                return True
    return False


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
    headers, sources, read, raw = [], [], [], {}
    for area in AREAS:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, area)):
            dirnames.sort()
            for f in sorted(filenames):
                if not f.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, f)
                relative = os.path.relpath(path, root).replace(os.sep, "/")
                if skipped(relative):
                    continue
                with open(path, encoding="utf-8") as fh:
                    text = strip(fh.read())
                read.append(path)
                sources.append(text)
                with open(path, encoding="utf-8") as fh:
                    raw[relative] = fh.read().split("\n")
                if f.endswith(".h"):
                    headers.append((relative, text))

    entries = []  # (name, where, include, expression, accessor or field, whether a field)
    all_structs, all_aliases, pending, all_class_lines, holder = {}, set(), [], {}, {}
    for relative, text in headers:
        slots, structs, accessors, aliases, class_lines = scan(relative, text)
        for qualified, line in class_lines.items():
            all_class_lines[qualified] = f"{relative}:{line}"
        for owner, name, line in slots:
            entries.append((f"{owner}::{name}", f"{relative}:{line}", relative, f"::{owner}::{name}()", name, False))
            holder[entries[-1][0]] = owner
        for qualified, fields in structs.items():
            all_structs[qualified] = (relative, fields)
        all_aliases |= aliases
        pending += [(owner, type_name, name, relative, line) for owner, type_name, name, line in accessors]

    def resolve(owner, type_name, known):
        scope = owner.split("::")
        while True:
            candidate = "::".join(scope + [type_name])
            if candidate in known:
                return candidate
            if not scope:
                return None
            scope = scope[:-1]

    for owner, type_name, name, relative, line in pending:
        if resolve(owner, type_name, all_aliases):
            entries.append((f"{owner}::{name}", f"{relative}:{line}", relative, f"::{owner}::{name}()", name, False))
            continue
        found = resolve(owner, type_name, all_structs)
        if not found or not HOOK_STRUCT.search(found):
            continue
        struct_header, fields = all_structs[found]
        for field, field_line in fields:
            entries.append((f"{owner}::{name}().{field}", f"{struct_header}:{field_line}", relative,
                            f"::{owner}::{name}().{field}", field, True))
            holder[entries[-1][0]] = found

    kept = [e for e in entries if called(e[4], sources, member=e[5])]
    kept.sort(key=lambda e: e[0])
    includes = sorted({e[2] for e in kept})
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
    for name, where, _, expression, _, _ in kept:
        # The hook's own comment, or the comment of the hooks struct that holds it, names the default.
        places = [where] + ([all_class_lines[holder[name]]] if holder.get(name) in all_class_lines else [])
        defaulted = "false"
        for place in places:
            path, line = place.rsplit(":", 1)
            if documented_default(raw[path], int(line)):
                defaulted = "true"
        lines.append(f'      {{"{name}", "{where}", {defaulted}, [] {{ return static_cast<bool>({expression}); }}}},')
    lines += ["  };", "  return table;", "}", "", "}  // namespace ludra_app", ""]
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
