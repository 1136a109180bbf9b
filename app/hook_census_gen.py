#!/usr/bin/env python3
"""Writes the hook census table: every hook the client's code declares in a header and calls.

A hook is either a static accessor that hands out a `std::function` slot
(`static std::function<...>& Name();`), a `std::function` field of a hooks or services struct
that a static accessor hands out (`static Hooks& ReloadHooks();`), or a setter that stores the
one `std::function` it is handed (`static void SetHomeMove(std::function<void()> move);`, a
static member or a free function) into a slot its own source keeps. Test sources and testing
folders are left out. A hook counts once some source other than the test sources calls it (uses
it other than by filling it; for a setter, its slot is used in the setter's source other than by
storing). The table is C++: each entry names the hook, where it is declared, and asks whether it
is filled. A setter's slot is file-local, so whether it is filled is read from the sources: some
source other than its own definition calls the setter (the entry names that call).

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
PARAMETER = r"\s*(?:const\s+)?(" + FUNCTION_TYPE + r"|[\w:]+)\s*&{0,2}\s*(\w+)\s*"
SETTER = re.compile(r"^\s*(static\s+)?void\s+(Set\w+)\s*\(" + PARAMETER + r"\)\s*$", re.S)
LABELS = re.compile(r"^(?:\s*(?:(?:public|private|protected)\s*:|#[^\n]*\n))*")
HOOK_STRUCT = re.compile(r"(Hooks?|Services)$")


def scan(relative, text):
    """The slot accessors, hook struct fields and struct accessors a header declares."""
    slots, structs, accessors, aliases, class_lines, setters = [], {}, [], set(), {}, []
    stack = []  # (kind, name) per open brace: "ns", "class" or "other"
    start = 0

    def qualified():
        return "::".join(name for kind, name in stack if kind in ("ns", "class") and name)

    def line_of(pos):
        return 1 + text.count("\n", 0, pos)

    def setter(statement, owner, in_class, pos):
        # A static member of a class, or a free function of a namespace, handed one function.
        m = SETTER.match(statement)
        if m and bool(m.group(1)) == in_class:
            setters.append((owner, in_class, m.group(2), m.group(3), m.group(4), line_of(pos)))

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
                owner = "::".join(n for k, n in stack[:-1] if k in ("ns", "class") and n)
                if not stack[:-1] or stack[-2][0] in ("ns", "class"):
                    setter(head, owner, in_class, first)
                if in_class:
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
        if c == ";" and (not stack or stack[-1][0] in ("ns", "class")):
            setter(statement, qualified(), in_class, first)
        if c == ";" and in_class:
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
    return slots, structs, accessors, aliases, class_lines, setters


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


def body_at(text, start):
    """The text between the brace at or after `start` and its partner, and where it ends."""
    i = text.find("{", start)
    depth = 0
    for j in range(i, len(text)):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
            if depth == 0:
                return text[i + 1:j], j + 1
    return text[i + 1:], len(text)


def setter_hook(setter, texts, slot_names):
    """What the sources say of a setter handed one function: None when it is no hook (its
    definition stores no slot, or its source never uses that slot), else where it is filled from
    ("path:line" of the first call outside its definition, "" when none)."""
    owner, in_class, name, _, param, _ = setter
    cls = owner.split("::")[-1] if in_class else None
    head = re.compile(r"\bvoid\s+(?:\w+::)*" + (cls + r"::" if cls else "") + name + r"\s*\((?:[^()]|\((?:[^()]|\([^()]*\))*\))*\)\s*\{")
    for relative, text in texts.items():
        d = head.search(text)
        if d:
            break
    else:
        return None
    body, end = body_at(text, d.end() - 1)
    # The definition may name the parameter otherwise than the declaration.
    named = re.search(r"(\w+)\s*\)\s*\{$", d.group(0))
    param = named.group(1) if named else param
    m = re.search(r"([\w:]*(?:\(\))?(?:(?:\.|->)\w+)*)\s*=\s*(?:std::move\(\s*)?" + param + r"\b", body)
    if not m:
        return None
    slot = m.group(1)
    rest = text[:d.start()] + text[end:]
    if slot.endswith("()"):
        accessor = re.sub(r"\(\)$", "", slot).split("::")[-1]
        if accessor in slot_names:
            return None  # the slot is a hook of its own; the setter is one way to fill it
        if not called(accessor, [rest]):
            return None
    else:
        member = re.split(r"\.|->", slot)[-1]
        if not re.search(r"(?:\.|->)" + member + r"\b(?!\s*=[^=])", rest):
            return None
    own = {relative, relative.rsplit(".", 1)[0] + ".h"}
    qualified_call = re.compile(r"\b" + (cls + r"::" if cls else "") + name + r"\s*\(")
    bare_call = re.compile(r"(?<![\w:.>])" + name + r"\s*\(")
    for path, other in texts.items():
        for pattern in (qualified_call, bare_call) if path in own else (qualified_call,):
            for c in pattern.finditer(other):
                if re.search(r"\bvoid\s+(?:\w+::)*$", other[:c.start()]):
                    continue  # its declaration or definition
                return f"{path}:{1 + other.count(chr(10), 0, c.start())}"
    return ""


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
    headers, sources, read, raw, texts = [], [], [], {}, {}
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
                texts[relative] = text
                with open(path, encoding="utf-8") as fh:
                    raw[relative] = fh.read().split("\n")
                if f.endswith(".h"):
                    headers.append((relative, text))

    entries = []  # (name, where, include, expression, accessor or field, whether a field)
    all_structs, all_aliases, pending, all_class_lines, holder, all_setters = {}, set(), [], {}, {}, []
    for relative, text in headers:
        slots, structs, accessors, aliases, class_lines, setters = scan(relative, text)
        all_setters += [(relative, setter) for setter in setters]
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
    filled_at = {}
    slot_names = {e[4] for e in entries if not e[5]}
    for relative, setter in all_setters:
        owner, _, name, parameter_type, _, line = setter
        if not (parameter_type.startswith("std::function") or resolve(owner, parameter_type, all_aliases)):
            continue
        at = setter_hook(setter, texts, slot_names)
        if at is None:
            continue
        hook = f"{owner}::{name}(...)"
        kept.append((hook, f"{relative}:{line}", relative, "true" if at else "false", name, False))
        filled_at[hook] = at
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
        if name in filled_at:
            # A setter's slot is file-local: the sources tell whether something calls it.
            lines.append(f'      {{"{name}", "{where}", {defaulted}, [] {{ return {expression}; }}, "{filled_at[name]}"}},')
        else:
            lines.append(
                f'      {{"{name}", "{where}", {defaulted}, [] {{ return static_cast<bool>({expression}); }}, nullptr}},')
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
