#!/usr/bin/env bash
# Lists the romanised Japanese words in the tree's names that docs/glossary.md
# does not explain, and fails when there is one.
#
#   scripts/glossary_check.sh [TREE [GLOSSARY [WORDS]]]
#
# TREE defaults to the source root, GLOSSARY to docs/glossary.md, WORDS to
# scripts/glossary_words.txt. Names are the file stems and the class, struct,
# enum, namespace and declared function names of the C++ sources. Each name is
# cut into runs at case changes, digits and underscores (`TIV_Pnl_Nissyakyodo_frm`
# gives iv, pnl, nissyakyodo, frm; a class's leading T may stand apart). A run is
# covered with the words of the field (the glossary's first column and the word
# list's [field] section); a short word (sen, kei) counts only between known
# pieces or at the run's ends. A piece left over that reads as romanised
# Japanese (syllables such as ka, shi, tsu, kyo, a syllabic n, a doubled
# consonant; three letters or more) must be made of the word list's [plain]
# words, or it is reported. A [field] word that the glossary lacks is reported
# too, and so is a folder of the glossary's folder table that the tree lacks.
#
# So a name that brings a new word of the field needs its row in the glossary;
# an English word that merely reads as romanised (site, make) goes into the
# [plain] section. An all-lower-case file stem that joins a new word to an
# English word which does not read as romanised (kumoframe) slips through; the
# class it holds (TKumoFrame) does not.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="${1:-$here/..}"
glossary="${2:-$here/../docs/glossary.md}"
words="${3:-$here/glossary_words.txt}"
exec python3 - "$root" "$glossary" "$words" <<'PY'
import os
import re
import sys

root, glossary_path, words_path = sys.argv[1:4]

# Folders that hold no names of the code: build trees, version control, the
# check's own fixtures (they hold unknown words on purpose).
SKIP_DIRS = {".git", "glossary_fixtures", "node_modules", "__pycache__"}
CPP_EXTS = {".h", ".hpp", ".cpp", ".cc"}
MIN_REPORTED = 3  # two-letter runs (to, do, no) are noise in English names


def read_glossary(path):
    """Words of the first column of every table whose first header is Word."""
    known = set()
    in_table = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line.startswith("|"):
                in_table = False
                continue
            cells = [c.strip() for c in line.strip("|").split("|")]
            if not in_table:
                in_table = cells[0].lower() == "word"
                continue
            if set(cells[0]) <= set("-: "):
                continue
            known.update(w.lower() for w in re.findall(r"[A-Za-z]+", cells[0]))
    return known


def read_words(path):
    sections = {"field": set(), "plain": set()}
    current = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            m = re.fullmatch(r"\[(\w+)\]", line)
            if m:
                current = m.group(1)
                if current not in sections:
                    sys.exit(f"{path}: unknown section [{current}]")
                continue
            if current is None:
                sys.exit(f"{path}: word before any section: {line}")
            for w in line.split():
                sections[current].add(w.lower())
    return sections["field"], sections["plain"]


# One syllable of romanised Japanese (Hepburn and Kunrei spellings), or a
# syllabic n, or the first half of a doubled consonant.
SYLLABLE = (r"(?:[kgsztdnhbpmr]y|sh|ch|ts|j|f|w|y|[kgsztdnhbpmr])?[aiueo]"
            r"|n(?![aiueoy])|t(?=ch)|([kgstdpbfjzc])(?=\1)")
ROMAJI = re.compile(r"(?:" + SYLLABLE + r")+")


def romanised(word):
    return ROMAJI.fullmatch(word) is not None


def reportable(word):
    return len(word) >= MIN_REPORTED and romanised(word)


NOT_OURS = {"std", "boost", "testing", "fs", "chrono"}
NOT_TYPES = {"return", "else", "new", "delete", "throw", "case", "goto", "sizeof", "typeid",
             "co_return", "co_yield", "co_await", "and", "or", "not", "do", "emit"}


def cpp_names(text):
    text = re.sub(r'R"(\w*)\((?:.|\n)*?\)\1"', '""', text)
    text = re.sub(r'//[^\n]*|/\*(?:.|\n)*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
                  " ", text)
    for m in re.finditer(r"\b(?:class|struct|enum(?:\s+class)?|namespace|union)\s+([A-Za-z_]\w*)",
                         text):
        yield m.group(1)
    # Declared and defined functions (a type or a qualifier before the name), not
    # every call: the names of the standard and Qt libraries are not ours.
    for m in re.finditer(r"([\w*&>]+)(\s+|\s*::\s*)([A-Za-z_]\w*)\s*\(", text):
        prev, sep, name = m.groups()
        if "::" in sep:
            if prev in NOT_OURS:
                continue
        elif prev in NOT_TYPES:
            continue
        yield name


def names_of_tree(top):
    for dirpath, dirnames, filenames in os.walk(top):
        rel_dir = os.path.relpath(dirpath, top)
        dirnames[:] = sorted(d for d in dirnames
                             if d not in SKIP_DIRS and not d.startswith(".")
                             and not (rel_dir == "." and d.startswith("build"))
                             and not os.path.exists(os.path.join(dirpath, d, "CMakeCache.txt")))
        for fn in sorted(filenames):
            path = os.path.join(dirpath, fn)
            rel = os.path.relpath(path, top)
            stem = fn.split(".", 1)[0]
            yield stem, rel
            if os.path.splitext(fn)[1] in CPP_EXTS:
                with open(path, encoding="utf-8", errors="replace") as f:
                    for name in set(cpp_names(f.read())):
                        yield name, rel


def pieces(name):
    """Lower-case runs of a name, and whether it starts with the T of a class."""
    parts = re.findall(r"[A-Z]+(?=[A-Z][a-z])|[A-Z]?[a-z]+|[A-Z]+", name)
    for i, p in enumerate(parts):
        yield p.lower(), (i == 0 and len(p) > 1 and p[0] == "T" and p[1].islower())


SHORT = 3  # a word this short (sen, kei, den) only counts between known pieces


def cover(run, vocab, class_prefix, _memo={}):
    """Cuts `run` into pieces, each a vocabulary word or a letter left over,
    covering as many letters as possible (ties: fewer pieces). A short word needs
    a known piece or the run's edge on both sides, so that `den` is not cut out of
    "residential" or `sen` out of "chosen". Returns [(piece, covered)]."""
    key = (run, id(vocab), class_prefix)
    if key in _memo:
        return _memo[key]
    n = len(run)
    # state (i, after_known, pending): i letters done; the last piece was known;
    # the last piece was a short word that still needs a known piece after it.
    best = {(0, True, False): ((0, 0), None)}
    if class_prefix:  # Tkage: the T of a class is a known piece of its own
        best[(1, True, False)] = ((0, 1), ((0, True, False), "t", True))
    for i in range(n + 1):
        for after_known in (True, False):
            for pending in (False, True):
                state = (i, after_known, pending)
                if state not in best or i == n:
                    continue
                (cost, count), _ = best[state]

                def offer(nxt, score, piece, known):
                    if nxt not in best or score < best[nxt][0]:
                        best[nxt] = (score, (state, piece, known))

                if not pending:
                    offer((i + 1, False, False), (cost + 1, count + 1), run[i], False)
                for j in range(i + 1, n + 1):
                    word = run[i:j]
                    if word not in vocab:
                        continue
                    short = len(word) <= SHORT
                    if short and not after_known:
                        continue
                    offer((j, True, short), (cost, count + 1), word, True)
    ends = [best[k] for k in best if k[0] == n]
    _, back = min(ends, key=lambda e: e[0])
    out = []
    while back is not None:
        state, piece, known = back
        if not known and out and not out[-1][1]:
            out[-1] = (piece + out[-1][0], False)
        else:
            out.append((piece, known))
        back = best[state][1]
    out.reverse()
    _memo[key] = out
    return out


def plain_only(word, plain, class_prefix):
    """Whether `word` is made of plain words and pieces that do not read as
    romanised."""
    return not any(not ok and reportable(piece)
                   for piece, ok in cover(word, plain, class_prefix))


def missing_folders(path, top):
    """Folders of the glossary's folder table (first header Folder) not in the tree."""
    missing = []
    in_table = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line.startswith("|"):
                in_table = False
                continue
            cells = [c.strip() for c in line.strip("|").split("|")]
            if cells[0] == "Folder":
                in_table = True
                continue
            if in_table and not set(cells[0]) <= set("-: "):
                folder = cells[0].strip("`")
                if not os.path.isdir(os.path.join(top, folder)):
                    missing.append(folder)
    return missing


def main():
    glossary = read_glossary(glossary_path)
    gone = missing_folders(glossary_path, root)
    field, plain = read_words(words_path)
    words_of_field = glossary | field
    unknown = {}
    for name, where in names_of_tree(root):
        if re.fullmatch(r"[0-9a-fA-F]{16,}", name):
            continue  # content-addressed corpus files
        for run, class_prefix in pieces(name):
            # Words of the field first; what is left over and reads as
            # romanised must be made of plain English words.
            # A run that is one plain word is not cut into field words
            # (`tate` is not read out of "unrotate").
            cut = [(run, True)] if run in plain else cover(run, words_of_field, class_prefix)
            for k, (left, known) in enumerate(cut):
                if known:
                    continue
                # After a leading T the word may start with it (Take, Tsikiti)
                # or not (Tkoten): both readings are tried, the first reported.
                forms = [(left, False)]
                if k == 1 and class_prefix and cut[0] == ("t", True):
                    forms.insert(0, ("t" + left, True))
                reading = [f for f, _ in forms if reportable(f)]
                if not reading or any(plain_only(f, plain, t) for f, t in forms):
                    continue
                unknown.setdefault(forms[0][0], (name, where))
            for word in field - glossary:
                if word in run:
                    unknown.setdefault(word, (name, where))
    for word in sorted(unknown):
        name, where = unknown[word]
        print(f"{word}\t{name}\t{where}")
    if gone:
        print(f"glossary_check: folders of the glossary's table that do not exist ({len(gone)}): "
              + " ".join(gone))
    if unknown:
        print(f"glossary_check: words in names that the glossary lacks ({len(unknown)}): "
              + " ".join(sorted(unknown)))
    if unknown or gone:
        return 1
    print("glossary_check: every romanised word in names is in the glossary")
    return 0


sys.exit(main())
PY
