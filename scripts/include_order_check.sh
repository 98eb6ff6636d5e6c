#!/usr/bin/env bash
# Checks that the library code includes folders only in the order that the
# layer drawing of docs/architecture.md gives, and fails naming each include
# that breaks it.
#
#   scripts/include_order_check.sh [TREE [PAGE]]
#
# TREE defaults to the source root, PAGE to TREE/docs/architecture.md. The
# drawing is the first fenced block under the page's "Folders and layers":
# folders joined by "<-", each to the right of what it includes; folders
# joined by commas stand side by side and include none of each other; a
# parenthesis is a remark. Everything from "*/ui" on sits on top and is not
# checked. The library code of a folder is its files outside tests/, tools/,
# bench/, fuzz/ and ui/ (those sit on top of their folder). An include of
# another folder's file ("folder/file.h") must name a folder to the left, never
# a ui/ folder or app/; `reportlib/include/` is the report library's C
# interface and may be included anywhere, nothing else of reportlib/ can. A
# folder of the tree that builds a library (it holds a CMakeLists.txt) and is
# missing from the drawing fails too, so a new folder takes its place there.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="${1:-$here/..}"
page="${2:-$root/docs/architecture.md}"
exec python3 - "$root" "$page" <<'PY'
import os
import re
import sys

root, page = sys.argv[1:3]

# Folders that are no library of the layers: the report library beside them,
# the program on top, and the trees of checks, benchmarks and build helpers.
OUTSIDE = {"reportlib", "app", "fuzz", "bench", "cmake", "scripts", "docs", "data", "build"}
ON_TOP = {"tests", "tools", "bench", "fuzz", "ui"}
SOURCE = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def drawing(path):
    """The layers of the page's drawing, lowest first, each a set of folders."""
    lines = open(path, encoding="utf-8").read().splitlines()
    try:
        start = next(i for i, l in enumerate(lines) if l.startswith("## Folders and layers"))
        fence = next(i for i in range(start, len(lines)) if lines[i].startswith("```"))
        end = next(i for i in range(fence + 1, len(lines)) if lines[i].startswith("```"))
    except StopIteration:
        sys.exit(f"{path}: no drawing under \"## Folders and layers\"")
    text = " ".join(lines[fence + 1:end])
    layers = []
    for part in text.split("<-"):
        part = re.sub(r"\([^)]*\)", "", part).strip()
        if part.startswith("*/ui") or part.startswith("app"):
            break
        folders = {f.strip() for f in part.split(",") if f.strip()}
        bad = [f for f in folders if not re.fullmatch(r"[a-z]+", f)]
        if not folders or bad:
            sys.exit(f"{path}: the drawing has a layer that is no list of folders: {part!r}")
        layers.append(folders)
    return layers


OUT_OF_TREE = object()  # what reached() gives for an include that leaves the tree


def leaves(path):
    """Whether a path, its ".." taken away, lies outside the tree's top."""
    return path == ".." or path.startswith("../")


def reached(directory, quoted, angled):
    """The file an include reaches, relative to the tree's top; None for a
    header of the system or of another library; OUT_OF_TREE for one that
    leaves the tree (an absolute path, or a ".." above the tree's top, as the
    compiler would read it beside the including file or from the top)."""
    written = quoted if quoted is not None else angled
    if os.path.isabs(written):
        return OUT_OF_TREE
    if quoted is not None:
        beside = os.path.normpath(os.path.join(directory, quoted))
        if os.path.isfile(beside) or quoted.startswith("../"):
            target = os.path.relpath(beside, root).replace(os.sep, "/")
        else:
            target = os.path.normpath(quoted).replace(os.sep, "/")
        return OUT_OF_TREE if leaves(target) else target
    target = os.path.normpath(angled).replace(os.sep, "/")
    if leaves(target):
        return OUT_OF_TREE
    top = target.split("/")[0]
    if "/" in target and os.path.isdir(os.path.join(root, top)) and not top.startswith("."):
        return target
    return None


layers = drawing(page)
rank = {f: i for i, layer in enumerate(layers) for f in layer}
problems = []

for entry in sorted(os.listdir(root)):
    if entry.startswith(".") or entry in OUTSIDE or entry in rank:
        continue
    if os.path.isfile(os.path.join(root, entry, "CMakeLists.txt")):
        problems.append(f"{entry}/: a library folder the drawing of {os.path.basename(page)} lacks")

checked = 0
for folder in sorted(rank):
    base = os.path.join(root, folder)
    if not os.path.isdir(base):
        problems.append(f"{folder}/: a folder of the drawing that the tree lacks")
        continue
    for directory, subdirs, files in os.walk(base):
        subdirs[:] = sorted(d for d in subdirs if d not in ON_TOP)
        for name in sorted(files):
            if not name.endswith(SOURCE):
                continue
            path = os.path.join(directory, name)
            shown = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = reached(directory, match.group(1), match.group(2))
                    if target is None:
                        continue
                    written = match.group(1) or f"<{match.group(2)}>"
                    shown_target = written if written == target else f"{written} = {target}"
                    if target == OUT_OF_TREE:
                        problems.append(f"{shown}:{number}: {written} (reaches outside the tree)")
                        continue
                    parts = target.split("/")
                    if len(parts) < 2:
                        continue
                    checked += 1
                    top = parts[0]
                    on_top = next((p for p in parts[:-1] if p in ON_TOP and p != "ui"), None)
                    if on_top:
                        problems.append(f"{shown}:{number}: {shown_target} (a {on_top}/ folder sits on top)")
                    elif top == "reportlib":
                        if parts[1] != "include":
                            problems.append(f"{shown}:{number}: {shown_target} (only reportlib/include/ may be included)")
                    elif "ui" in parts[:-1]:
                        problems.append(f"{shown}:{number}: {shown_target} (a ui/ folder sits on top)")
                    elif top == "app":
                        problems.append(f"{shown}:{number}: {shown_target} (app/ sits on top)")
                    elif top == folder:
                        continue
                    elif top in rank and rank[top] >= rank[folder]:
                        where = "beside" if rank[top] == rank[folder] else "above"
                        problems.append(f"{shown}:{number}: {shown_target} ({top}/ stands {where} {folder}/)")

if problems:
    print(f"includes that break the layers ({len(problems)}):")
    for line in problems:
        print("  " + line)
    sys.exit(1)
print(f"{checked} includes of {len(rank)} folders keep the layers")
PY
