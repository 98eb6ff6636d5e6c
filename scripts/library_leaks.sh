#!/usr/bin/env bash
# Reads the leak report of a sanitizer log and passes when every leak in it was
# allocated by the own code of a library named below: each frame of its stack
# past the allocator lies in the library, up to the start of one of its threads
# or to Qt's event loop dispatching one of its events (QObject::event), below
# which only the loop's runners lie.
# Used by scripts/sanitize.sh for a test program whose tests all passed and
# whose only finding is leaks.
#
#   scripts/library_leaks.sh LOG
#
# Chromium inside Qt WebEngine leaves some of its objects unfreed at exit (a
# page's, and one of its threads'); Debian ships the library without the names
# of its inner functions, so no suppression (scripts/lsan.supp) can name their
# frames, and one naming the library matches any stack that passes through it:
# a leak of ours in one of its callbacks, or of an object it gave us, would be
# hidden. Here a stack holding a single frame outside the library (one of
# ours, Qt's, the C++ library's) is reported, and so is one that ends in the
# library short of its thread's start and of the event loop: the sanitizer
# unwinds a stack only to a depth (malloc_context_size, which
# scripts/sanitize.sh raises), and what lies below the cut, a frame of ours
# among it, is not in the report.
#
# Exit 0 with the number of leaks; 1 naming each leak that is not the
# library's own with its first frame outside (or the frame where its stack is
# cut), or when the log holds no leak report.
set -euo pipefail
if [[ $# -ne 1 || ! -r $1 ]]; then
    echo "usage: scripts/library_leaks.sh LOG" >&2
    exit 2
fi

# The libraries whose own leaks are theirs, as the report names their file.
libraries=(libQt6WebEngineCore.so.6)

pattern=""
for l in "${libraries[@]}"; do
    pattern+="${pattern:+|}\\(/[^ ()]*/${l//./\\.}\\+0x[0-9a-f]+\\)"
done

awk -v library="$pattern" -v thread_start=' in (start_thread|clone|clone3) ' -v file="$1" '
    function finish() {
        if (header == "") {
            return
        }
        ++leaks
        if (outside == "" && inside == 0) {
            outside = "no frame in the library"
        }
        if (outside == "" && !ended && !dispatched) {
            outside = sprintf("the stack is cut at %s in the library, short of its thread'\''s start (the sanitizer'\''s unwinding depth, malloc_context_size)", last)
        }
        if (outside != "") {
            ++foreign
            printf "%s: not the library'\''s own: %s\n    %s\n", file, header, outside
        }
        header = ""
    }
    /ERROR: LeakSanitizer: detected memory leaks/ { report = 1; next }
    !report { next }
    /^SUMMARY: / { finish(); report = 0; next }
    /^(Direct|Indirect) leak of / {
        finish()
        header = $0
        outside = ""
        inside = 0
        ended = 0
        dispatched = 0
        next
    }
    header != "" && /^ *#[0-9]+ / {
        frame = $0
        sub(/^ +/, "", frame)
        if (outside != "" || dispatched) {
            next
        }
        last = $1
        if ($1 == "#0") {
            # The sanitizer'\''s allocator, which every such stack starts with.
            if (frame !~ / in (operator new|operator new\[\]|malloc|calloc|realloc|aligned_alloc|posix_memalign|memalign|strdup|strndup)[( ]/) {
                outside = frame
            }
        } else if (frame ~ thread_start) {
            # The start of the thread the library runs (clone below
            # start_thread when unwound frame by frame).
            if (inside == 0) {
                outside = frame
            }
            ended = 1
        } else if (ended) {
            outside = frame
        } else if (frame ~ library) {
            ++inside
        } else if (inside > 0 && frame ~ / in QObject::event\(QEvent\*\) \(/) {
            # Qt'\''s event loop running one of the library'\''s own tasks: what
            # runs the loop lies below and made nothing of this.
            dispatched = 1
        } else {
            outside = frame
        }
        next
    }
    END {
        finish()
        if (leaks == 0) {
            printf "%s: no leak report\n", file
            exit 1
        }
        if (foreign > 0) {
            printf "%d of %d leaks are not the library'\''s own\n", foreign, leaks
            exit 1
        }
        printf "%d leaks, each of the library'\''s own\n", leaks
    }
' "$1"
