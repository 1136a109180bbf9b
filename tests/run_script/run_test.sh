#!/bin/sh
# run_test.sh SOURCE-DIR BUILD-DIR: scripts/run takes what its --help says and refuses anything
# else with exit 2 and a one-line reason, before it builds or starts anything; when it stops
# early with a client already playing in the background, no process it started outlives it; and a
# SIGTERM during a foreground play stops it at once.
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

# A SIGTERM while the first play runs in the foreground stops scripts/run at once (exit 143), with
# its client and servers: the play does not run on to its end first.
mkdir "$work/tmp-term"
TMPDIR="$work/tmp-term" "$src/scripts/run" >"$work/term" 2>&1 &
run=$!
for _ in $(seq 1 600); do
  grep -q '^=== play ' "$work/term" && pgrep -f "$work/tmp-term/.*--play" >/dev/null && break
  kill -0 "$run" 2>/dev/null || break
  sleep 0.1
done
pgrep -f "$work/tmp-term/.*--play" >/dev/null || fail "no client was playing: $(tail -n 3 "$work/term")"
kill -TERM "$run"
# A hang guard only: the stop itself takes a moment.
for _ in $(seq 1 300); do
  kill -0 "$run" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$run" 2>/dev/null; then
  fail "scripts/run still ran 30 s after its SIGTERM"
  kill -KILL "$run"
fi
wait "$run"
code=$?
[ "$code" -eq 143 ] || fail "scripts/run stopped by SIGTERM: exit $code, not 143"
! grep -q '^play: done' "$work/term" || fail "the play ran to its end before scripts/run stopped"
sleep 1
left=$(pgrep -f "$work/tmp-term/")
if [ -n "$left" ]; then
  fail "left running after a stopped scripts/run: $(ps -o pid=,args= -p "$(echo "$left" | tr '\n' ',' | sed 's/,$//')")"
  for pid in $left; do kill "$pid" 2>/dev/null; done
fi
exit "$failed"
