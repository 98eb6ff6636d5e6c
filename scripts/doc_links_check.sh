#!/usr/bin/env bash
# Checks that the links and pictures of Markdown pages point at files that
# exist, and fails naming each one that does not.
#
#   scripts/doc_links_check.sh [PAGE ...]
#
# Without pages it checks docs/user-guide.md. A link is an inline Markdown link
# or picture, [text](target) or ![text](target); a target with a scheme
# (https:, mailto:) or only an anchor (#part) is not checked, and an anchor or a
# title after a file's name is dropped. A target is relative to its page's
# folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
if [ "$#" -eq 0 ]; then
  set -- "$here/../docs/user-guide.md"
fi
exec python3 - "$@" <<'PY'
import re
import sys
from pathlib import Path

LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
missing = []
checked = 0
for page in sys.argv[1:]:
    path = Path(page)
    if not path.is_file():
        missing.append(f"{page}: the page does not exist")
        continue
    fence = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line.lstrip().startswith("```"):
            fence = not fence
            continue
        if fence:
            continue
        for target in LINK.findall(line):
            if re.match(r"^[A-Za-z][A-Za-z0-9+.-]*:", target) or target.startswith("#"):
                continue
            file = target.split("#", 1)[0]
            checked += 1
            if not (path.parent / file).exists():
                missing.append(f"{page}:{number}: {target}")
if missing:
    print(f"links that point at no file ({len(missing)}):")
    for line in missing:
        print("  " + line)
    sys.exit(1)
print(f"{checked} links resolve")
PY
