#!/usr/bin/env bash
# Runs a command and passes when it exits with the status given and its output
# (standard output and error together) holds the text given; for tests whose
# command must fail in a particular way.
#
#   scripts/expect_run.sh STATUS TEXT COMMAND [ARGUMENT ...]
set -uo pipefail
want_status="$1"
want_text="$2"
shift 2
output="$("$@" 2>&1)"
status=$?
printf '%s\n' "$output"
if [ "$status" -ne "$want_status" ]; then
  echo "expect_run: exit status $status, expected $want_status" >&2
  exit 1
fi
if ! grep -qF -- "$want_text" <<<"$output"; then
  echo "expect_run: the output lacks: $want_text" >&2
  exit 1
fi
