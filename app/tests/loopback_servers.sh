# Shared by the run tests against the loopback server; source it after setting `testserver`.
# It makes the scratch folder $tmp (removed, with every server started, when the script exits)
# and defines `fail`, `start_server`, `wants`, `play` (one run of `ludra`; set `ludra` first) and
# `fast_frames`: the `ludra` option that steps each frame at once (`--fast-frames`) when the test
# asks for it (LUDRA_FAST_FRAMES=1), else none.
tmp=$(mktemp -d -t ludra-road.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$tmp"
}
trap cleanup EXIT
fast_frames=()
if [ "${LUDRA_FAST_FRAMES:-0}" = 1 ]; then fast_frames=(--fast-frames); fi
# A run that is no fault run shows no [Error] line and no warning that docs/startup.md does not
# keep (scripts/check-run-log, the rule of the main run). LUDRA_RUN_LOG_GATE=1 (CI's run_log_gate)
# fails the test on such a line; else its counts are printed and the test goes on.
run_log_gate=${LUDRA_RUN_LOG_GATE:-0}
run_log_check="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/check-run-log"
# clean_log OUT: applies that rule to the output OUT of one run.
clean_log() {
  local report code=0
  report=$(python3 "$run_log_check" "$1") || code=$?
  [ "$code" -eq 0 ] && return 0
  if [ "$run_log_gate" = 1 ]; then
    echo "$report"
    fail "the run $(basename "$1") printed an error or a warning that docs/startup.md does not keep" "$1"
  fi
  echo "$(echo "$report" | head -n 1) in $(basename "$1") (not enforced: LUDRA_RUN_LOG_GATE=0)"
}

# fail MESSAGE [FILE]: says why, shows the end of FILE without its log lines, and stops.
fail() {
  echo "$1"
  [ -n "${2:-}" ] && grep -v '^\[Log\]' "$2" | tail -60
  exit 1
}

# start_server NAME CONTENT_ROOT [server flags...]: prints the server's URL into $tmp/NAME.url.
start_server() {
  local name="$1" root="$2"
  shift 2
  # The file exists before the server starts: the background job opens its redirect on its own
  # time, and the first read below must not find the file missing (under load it can be late).
  : >"$tmp/$name.out"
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

# wants CASE: whether this run plays the numbered case. The run scripts take the cases to play as a
# comma list in $cases ("all" or empty plays each), so that CTest can run them side by side.
wants() {
  [ -z "${cases:-}" ] || [ "$cases" = all ] || [[ ",$cases," == *",$1,"* ]]
}

# in_order OUT LINE...: the lines appear in OUT in this order (other lines between them).
in_order() {
  local out="$1"
  shift
  local from=1
  for seen in "$@"; do
    local at
    at=$(tail -n +"$from" "$out" | grep -nF -m1 -- "$seen" | cut -d: -f1 || true)
    [ -n "$at" ] || fail "the run lacks, in order: $seen" "$out"
    from=$((from + at))
  done
}

# play SERVER DATA SCRIPT OUT: one run of the title road up to the home request. A run whose
# battle asked its HUD for something no HUD part answers fails, naming the names. A run that
# reaches its goal is held to the clean log's rule (clean_log), unless it plays against one of the
# fault servers (the road cases 3, 5 and 21), whose runs check the lines their faults cause.
play() {
  local code=0
  timeout "${LUDRA_RUN_TIMEOUT:-240}" "$ludra" "${fast_frames[@]}" --server "$(cat "$tmp/$1.url")" --ca-file "$tmp/certs-$1/ca.pem" --data-dir "$2" \
    --play "$3" --until "${5:-home}" >"$4" 2>&1 || code=$?
  if grep -qF 'battle HUD: no part answers' "$4"; then
    grep -F 'battle HUD: no part answers' "$4" | sort -u
    echo "$4: the battle's HUD left those names unanswered"
    return 1
  fi
  case "$1" in
    faults | cuesheet | coopdrop) ;;
    *) [ "$code" -ne 0 ] || clean_log "$4" ;;
  esac
  return "$code"
}

# play_first SERVER DATA SCRIPT OUT ANSWER WHAT: the first of two players who meet on one server:
# it plays SCRIPT to its end in the background (its process in $first_pid) and this returns once
# the server has printed ANSWER; a run that ends first, or a server that never answers so, fails
# naming WHAT ("the host's run made no room").
play_first() {
  local server="$1" data="$2" script="$3" out="$4" answer="$5" what="$6"
  play "$server" "$data" "$script" "$out" done &
  first_pid=$!
  for _ in $(seq 1 240); do
    grep -qF "$answer" "$tmp/$server.out" && return 0
    kill -0 "$first_pid" 2>/dev/null || break
    sleep 0.5
  done
  grep -qF "$answer" "$tmp/$server.out" && return 0
  kill "$first_pid" 2>/dev/null || true
  fail "$what" "$out"
}
# second_and_first SECOND_CODE FIRST_OUT SECOND_OUT: waits for the first player of play_first and
# fails unless both runs played to their ends (SECOND_CODE is the second run's exit code).
second_and_first() {
  local second_code="$1" first_out="$2" second_out="$3" first_code=0
  wait "$first_pid" || first_code=$?
  [ "$first_code" -eq 0 ] || fail "the first player's run did not play to its end" "$first_out"
  [ "$second_code" -eq 0 ] || fail "the second player's run did not play to its end" "$second_out"
}
