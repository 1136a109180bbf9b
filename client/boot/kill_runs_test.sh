#!/bin/bash
# Saves and downloads survive a kill: ludra is killed at spread moments of a new player's
# wake-up; a normal run on the same data folder then reaches the home request, and a run after
# it fetches nothing and asks nothing (every kept file matched its saved tag or hash). Each whole
# run may take one run's bound (LUDRA_RUN_TIMEOUT, longer under the sanitizers), not a fixed minute.
#   kill_runs_test.sh LUDRA TESTSERVER CONTENT_TOOL CONTENT_FOLDER
set -euo pipefail
ludra="$1" testserver="$2" content="$3" folder="$4"
tmp=$(mktemp -d -t ludra-kill.XXXXXX)
server_pid=""
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
"$content" build "$folder" "$tmp/root" >/dev/null
# Made first: the background job opens its redirect on its own time, after the first read.
: >"$tmp/server.out"
# The new players are the content player "demo" (past the tutorial, at the name entry), whose
# wake-up ends at the home request.
"$testserver" --port 0 --root "$tmp/root" --cert-dir "$tmp/certs" --player demo >"$tmp/server.out" 2>&1 &
server_pid=$!
url=""
for _ in $(seq 1 100); do
  url=$(sed -n 's/^ludra-testserver listening on //p' "$tmp/server.out")
  [ -n "$url" ] && break
  sleep 0.1
done
[ -n "$url" ] || { echo "the server did not start"; cat "$tmp/server.out"; exit 1; }
run() { timeout "${LUDRA_RUN_TIMEOUT:-240}" "$ludra" --server "$url" --ca-file "$tmp/certs/ca.pem" --data-dir "$1" --until wakeup; }

for delay in 0.05 0.1 0.15 0.2 0.25 0.3 0.35 0.4 0.5 0.7 0.9 1.2; do
  data="$tmp/data-$delay"
  "$ludra" --server "$url" --ca-file "$tmp/certs/ca.pem" --data-dir "$data" --until wakeup >"$tmp/killed.out" 2>&1 &
  pid=$!
  sleep "$delay"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  reached=$(grep 'wake-up: .* start' "$tmp/killed.out" | tail -1 || true)
  if ! run "$data" >"$tmp/normal.out" 2>&1 || ! grep -q 'see: request MyPageScreen' "$tmp/normal.out"; then
    echo "after a kill at ${delay}s (${reached:-before the first level}) the next run did not reach home:"
    cat "$tmp/normal.out"
    exit 1
  fi
  if ! run "$data" >"$tmp/again.out" 2>&1 || grep -q 'see: downloading\|see: popup "Download"\|see: popup "Error"' "$tmp/again.out"; then
    echo "after a kill at ${delay}s (${reached:-before the first level}) a later run still fetched or asked:"
    cat "$tmp/again.out"
    exit 1
  fi
  echo "killed at ${delay}s (${reached:-before the first level}): recovered"
done
