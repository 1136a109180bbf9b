#!/bin/bash
# The title road against the loopback server, as a player plays it:
#   1. a new player reaches home (terms, size question, downloading display, name);
#   2. a second run on the same data folder fetches nothing and asks no terms or size question;
#   3. against a server with one fault at each fetching level, a player who presses each Retry
#      still reaches home.
#   road_runs_test.sh LUDRA TESTSERVER CONTENT_TOOL CONTENT_FOLDER PLAY_FOLDER
set -euo pipefail
ludra="$1" testserver="$2" content="$3" folder="$4" play="$5"
tmp=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "$1"
  [ -n "${2:-}" ] && grep -v '^\[Log\]' "$2" | tail -60
  exit 1
}

# start_server NAME CONTENT_ROOT [server flags...]: prints the server's URL into $tmp/NAME.url.
start_server() {
  local name="$1" root="$2"
  shift 2
  "$testserver" --port 0 --root "$root" --cert-dir "$tmp/certs-$name" "$@" >"$tmp/$name.out" 2>&1 &
  pids+=($!)
  local url=""
  for _ in $(seq 1 100); do
    url=$(sed -n 's/^ludra-testserver listening on //p' "$tmp/$name.out")
    [ -n "$url" ] && break
    sleep 0.1
  done
  [ -n "$url" ] || fail "the $name server did not start" "$tmp/$name.out"
  echo "$url" >"$tmp/$name.url"
}
# play SERVER DATA SCRIPT OUT: one run of the title road up to the home request.
play() {
  timeout 120 "$ludra" --server "$(cat "$tmp/$1.url")" --ca-file "$tmp/certs-$1/ca.pem" --data-dir "$2" \
    --play "$3" --until home >"$4" 2>&1
}

"$content" build "$folder" "$tmp/root" >/dev/null
start_server plain "$tmp/root"
start_server faults "$tmp/root" --faults "$folder/faults-every-level.txt"

# 1. A new player.
play plain "$tmp/data" "$play/new-player.txt" "$tmp/run-new.out" || fail "a new player did not reach home" "$tmp/run-new.out"
for seen in 'see: TitleScreen "' 'see: popup TermsServiceAgreeConfirmPopup' 'see: downloading display shown' \
  'see: downloading 5/5 (100%)' 'see: name taken "Player"' 'ludra: reached home'; do
  grep -qF "$seen" "$tmp/run-new.out" || fail "a new player's run lacks: $seen" "$tmp/run-new.out"
done
echo "a new player reached home"

# 2. The same player again.
play plain "$tmp/data" "$play/returning-player.txt" "$tmp/run-again.out" ||
  fail "a returning player did not reach home" "$tmp/run-again.out"
if grep -E 'see: downloading|see: popup TermsServiceAgreeConfirmPopup|see: popup LudraSimplePopupS' "$tmp/run-again.out"; then
  fail "a returning player was asked or fetched something" "$tmp/run-again.out"
fi
echo "a returning player fetched nothing and was asked nothing"

# 3. One fault at each fetching level.
play faults "$tmp/data-faults" "$play/faults-every-level.txt" "$tmp/run-faults.out" ||
  fail "with a fault at every level the run did not reach home" "$tmp/run-faults.out"
retries=$(grep -c '^play: tap リトライ' "$tmp/run-faults.out" || true)
[ "$retries" -eq 3 ] || fail "expected three Retry presses, saw $retries" "$tmp/run-faults.out"
faults=$(grep -c '^ludra-testserver: fault on' "$tmp/faults.out" || true)
expected=$(grep -c '^/' "$folder/faults-every-level.txt" || true)
[ "$faults" -eq "$expected" ] || fail "the server dealt $faults of its $expected faults" "$tmp/faults.out"
echo "every fault was met and recovered with Retry"
