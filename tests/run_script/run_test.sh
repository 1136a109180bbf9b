#!/bin/sh
# run_test.sh SOURCE-DIR BUILD-DIR: scripts/run takes what its --help says and refuses anything
# else with exit 2 and a one-line reason, before it builds or starts anything; and when it stops
# early with a client already playing in the background, no process it started outlives it.
src=$1
build=$2
work=$(mktemp -d)
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
trap 'rm -rf "$work"' EXIT
export LUDRA_RUN_BUILD_DIR="$build"

# expect_refused REASON ARGS...: exit 2, one line on stderr holding REASON, nothing on stdout.
expect_refused() {
  reason=$1
  shift
  "$src/scripts/run" "$@" >"$work/out" 2>"$work/err"
  code=$?
  [ "$code" -eq 2 ] || fail "scripts/run $*: exit $code, not 2"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "scripts/run $*: not one line: $(cat "$work/err")"
  grep -qF -e "$reason" "$work/err" || fail "scripts/run $*: no \"$reason\" in: $(cat "$work/err")"
  [ ! -s "$work/out" ] || fail "scripts/run $*: printed $(cat "$work/out")"
}
mkdir "$work/folder"
expect_refused "unknown argument --until" --until home
expect_refused "unknown argument --server" --guild --server https://localhost:1
expect_refused "--guild and --coop are two runs" --guild --coop
expect_refused "--faults needs a file" --faults
expect_refused "--faults $work/none: no such file" --faults "$work/none"
expect_refused "--faults $work/folder: a folder, not a file" --faults "$work/folder"
expect_refused "--coop-rejoin brings its own faults" --coop-rejoin --faults "$src/scripts/run"
expect_refused "-- needs ludra's arguments" --
expect_refused "-- runs ludra alone" --investigation -- --until home

"$src/scripts/run" --help >"$work/help" 2>&1 || fail "scripts/run --help: exit $?"
for word in --investigation --guild --coop --coop-rejoin --faults "-- ARGS"; do
  grep -qF -e "$word" "$work/help" || fail "scripts/run --help does not name $word"
done
# After --, the arguments are ludra's alone.
"$src/scripts/run" -- --help >"$work/client-help" 2>&1 || fail "scripts/run -- --help: exit $?"
grep -qF -e "--until" "$work/client-help" || fail "scripts/run -- --help is not ludra's help: $(head -n 3 "$work/client-help")"

# A faults file the road's server refuses: scripts/run stops after the tutorial's client has
# started beside it. Every process it started (client, tee, servers) runs with the run's folder,
# under $TMPDIR, on its command line.
echo "not a fault line" >"$work/bad-faults.txt"
mkdir "$work/tmp"
TMPDIR="$work/tmp" "$src/scripts/run" --faults "$work/bad-faults.txt" >"$work/early" 2>&1
code=$?
[ "$code" -ne 0 ] || fail "scripts/run with a refused faults file: exit 0"
grep -qF "the road server did not start" "$work/early" || fail "no cause in the verdict: $(tail -n 3 "$work/early")"
sleep 1
left=$(pgrep -f "$work/tmp/")
if [ -n "$left" ]; then
  fail "left running after scripts/run: $(ps -o pid=,args= -p "$(echo "$left" | tr '\n' ',' | sed 's/,$//')")"
  for pid in $left; do kill "$pid" 2>/dev/null; done
fi
exit "$failed"
