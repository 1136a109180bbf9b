#!/bin/sh
# expect_exit.sh CODE TEXT COMMAND...: COMMAND ends with CODE and its output holds TEXT.
code=$1 text=$2
shift 2
out=$("$@" 2>&1)
got=$?
printf '%s\n' "$out"
[ "$got" -eq "$code" ] || { echo "expected exit code $code, got $got"; exit 1; }
printf '%s' "$out" | grep -qF -e "$text" || { echo "expected output to contain: $text"; exit 1; }
