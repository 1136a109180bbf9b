#!/bin/sh
# Every program of the project: --help prints its usage on standard output and exits 0; an
# unknown flag prints it on standard error and exits 2.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
for tool in "$@"; do
  name=$(basename "$tool")
  "$tool" --help > "$dir/out" 2> "$dir/err"
  code=$?
  if [ $code -ne 0 ] || ! grep -q "usage" "$dir/out" || [ -s "$dir/err" ]; then
    echo "$name --help: exit $code, usage on stdout: $(grep -c usage "$dir/out"), stderr: $(cat "$dir/err")"
    failed=1
  fi
  "$tool" --no-such-flag > "$dir/out" 2> "$dir/err"
  code=$?
  if [ $code -ne 2 ] || [ -s "$dir/out" ] || ! grep -q "usage" "$dir/err"; then
    echo "$name --no-such-flag: exit $code, stdout: $(cat "$dir/out")"
    failed=1
  fi
done
[ $failed -eq 0 ] && echo ok
exit $failed
