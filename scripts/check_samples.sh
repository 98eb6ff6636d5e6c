#!/usr/bin/env bash
# Fails when a shipped sample of data/samples/ (or its copy in data/demo/) is
# not what scripts/make_samples.sh writes: BUILD/app/makesamples writes the
# samples into a folder of this run's own, as that script does, and each is
# compared byte for byte with the shipped one; a file of data/samples/ (but
# its README) or a document of data/demo/ that the maker does not write fails
# too. A sample that differs is named
# with the first section that differs, as the path of its tags from the top
# of the file (a section's payload is taken for sections of its own where it
# reads as nothing else), and the byte where it does.
#
#   scripts/check_samples.sh BUILD [SHIPPED]
#
# SHIPPED defaults to the tree's data/ folder (its samples/ and demo/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "$1" && pwd)"
shipped="${2:-$root/data}"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/samples"
# A private settings folder, as make_samples.sh gives the writer.
if ! XDG_CONFIG_HOME="$scratch/config" XDG_DOCUMENTS_DIR="$scratch/documents" \
  "$build/app/makesamples" "$root/data" "$scratch/samples" >"$scratch/run.log" 2>&1; then
  cat "$scratch/run.log" >&2
  echo "check_samples: makesamples failed" >&2
  exit 1
fi
python3 - "$scratch/samples" "$shipped" <<'PY'
import os
import struct
import sys

made_folder, shipped = sys.argv[1:3]


def sections(data, start, end):
    """The (tag, start of payload, end of payload) of the sections that fill
    data[start:end] exactly, or None when the bytes are no such sequence."""
    found = []
    pos = start
    while pos < end:
        if pos + 8 > end:
            return None
        tag, size = struct.unpack_from("<ii", data, pos)
        if size < 0 or pos + 8 + size > end:
            return None
        found.append((tag, pos + 8, pos + 8 + size))
        pos += 8 + size
    return found


def first_difference(a, b, start=0):
    n = min(len(a), len(b))
    return next((i for i in range(start, n) if a[i] != b[i]), n)


def where(old, made):
    """The path of section tags down to the first section whose payload
    differs, and the byte of the shipped file where it does: sections that
    hold the same tags are walked side by side, so that a text grown longer
    is named where it stands, not at the size of each section around it."""
    path = []
    a, b = (6, len(old)), (6, len(made))  # after the header's three shorts
    while True:
        left, right = sections(old, *a), sections(made, *b)
        if not left or not right:
            break
        pair = next(((x, y) for x, y in zip(left, right)
                     if x[0] != y[0] or old[x[1]:x[2]] != made[y[1]:y[2]]), None)
        if pair is None:  # one holds more sections than the other
            extra = left[len(right)] if len(left) > len(right) else None
            at = extra[1] - 8 if extra else a[1]
            return " > ".join(path + [str(extra[0]) if extra else "(end)"]), at
        x, y = pair
        path.append(str(x[0]) if x[0] == y[0] else f"{x[0]} (made: {y[0]})")
        if x[0] != y[0]:
            return " > ".join(path), x[1] - 8
        a, b = (x[1], x[2]), (y[1], y[2])
    at = a[0] + first_difference(old[a[0]:a[1]], made[b[0]:b[1]])
    return (" > ".join(path) if path else "the header"), at


problems = []
made_names = sorted(os.listdir(made_folder))
# A shipped sample that the maker no longer writes (renamed or dropped) is no
# sample of the program's: every file of samples/ but its README, and every
# document of demo/, is one the maker writes.
for folder, kept in (("samples", lambda n: n != "README.md"), ("demo", lambda n: n.endswith(".vsm"))):
    path = os.path.join(shipped, folder)
    for name in sorted(os.listdir(path)) if os.path.isdir(path) else []:
        if kept(name) and name not in made_names:
            problems.append(f"{folder}/{name}: shipped, but not written by the maker"
                            f" (it writes {', '.join(made_names)})")
for name in made_names:
    made = open(os.path.join(made_folder, name), "rb").read()
    copies = [os.path.join(shipped, "samples", name)]
    demo = os.path.join(shipped, "demo", name)
    if os.path.exists(demo):
        copies.append(demo)
    for path in copies:
        shown = os.path.relpath(path, os.path.dirname(shipped))
        if not os.path.exists(path):
            problems.append(f"{shown}: missing")
            continue
        old = open(path, "rb").read()
        if old == made:
            continue
        section, at = where(old, made)
        differing = sum(1 for x, y in zip(old, made) if x != y) + abs(len(old) - len(made))
        problems.append(
            f"{shown}: first differs in section {section} at byte {at} of the shipped file"
            f" ({differing} bytes differ; {len(old)} bytes shipped, {len(made)} made)")
if problems:
    print("samples that are not what scripts/make_samples.sh makes (%d):" % len(problems))
    for line in problems:
        print("  " + line)
    print("run scripts/make_samples.sh, commit the samples it writes and remove those it does not")
    sys.exit(1)
print("%d samples are what scripts/make_samples.sh makes" % len(made_names))
PY
