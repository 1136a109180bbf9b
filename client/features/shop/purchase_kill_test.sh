#!/bin/bash
# A stone purchase survives a kill at each step of its flow: `ludra` playing a stone purchase
# (stone-purchase.txt first, with the age question; stone-purchase-again.txt after it) is
# stopped (SIGKILL, LUDRA_PURCHASE_STOP_AT) before the registration, after its answer, after the
# "pd" row, after the store's charge, after the charge reached the game, after the update left,
# after its answer, after the row's removal and after the store's confirmation. After each,
# purchase-resume.txt leaves no unconsumed charge in the store's ledger and no "pd" row, every
# charge is granted exactly once (paid stones = start + 300 per grant), and a second resume plays
# to its end and changes nothing. Three more kills fall at random frames instead
# (LUDRA_PURCHASE_STOP_FRAME), one in each third of the frames the lane's first purchase took
# from its first step to the store's confirmation, and check the same. The frames come from a
# seed, printed; PURCHASE_KILL_SEED=<seed> plays the same draws again. Each lane is its own
# server and player (a new player up to home, then the first purchase); the lanes run side by
# side.
#   purchase_kill_test.sh LUDRA TESTSERVER CONTENT_TOOL CONTENT_FOLDER PLAY_FOLDER [LANE...]
# A LANE is NAME:STEP,STEP... (a random step as "random:I/N"); without one the four lanes below
# play. CTest gives each step a lane of its own, so that the steps run side by side.
set -euo pipefail
ludra="$1" testserver="$2" content="$3" folder="$4" play="$5"
shift 5
lanes=("$@")
[ ${#lanes[@]} -gt 0 ] || lanes=("a:before-register,registered,pd-row" "b:charged,processed,update-sent"
  "c:updated,row-deleted,confirmed" "d:random:0/3,random:1/3,random:2/3")
seed=${PURCHASE_KILL_SEED:-$(( $(date +%s%N) % 1000000007 ))}
echo "purchase kill seed $seed (PURCHASE_KILL_SEED=$seed plays the same random frames again)"
tmp=$(mktemp -d -t ludra-purchase-kill.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$tmp"
}
trap cleanup EXIT
"$content" build "$folder" "$tmp/root" >/dev/null

# lane NAME STEP...: a server, a new player and a first purchase, then each step killed and resumed.
# A step "random:I/N" is a frame drawn in the I-th of N equal parts of the first purchase's flow.
lane() {
  local name=$1
  shift
  # Each lane draws from the seed and its own name.
  RANDOM=$((seed + $(printf '%s' "$name" | cksum | cut -d' ' -f1) % 1000003))
  local dir="$tmp/$name"
  mkdir -p "$dir"
  : >"$dir/server.out"
  # Its player is the content player "demo" (past the tutorial, at the name entry).
  "$testserver" --port 0 --root "$tmp/root" --cert-dir "$dir/certs" --player demo >"$dir/server.out" 2>&1 &
  local server=$!
  # The lane runs in a subshell of its own: its server goes with it, whatever its end.
  trap "kill $server 2>/dev/null || true" EXIT
  local url=""
  for _ in $(seq 1 100); do
    url=$(sed -n 's/^ludra-testserver listening on //p' "$dir/server.out")
    [ -n "$url" ] && break
    sleep 0.1
  done
  [ -n "$url" ] || { echo "$name: the server did not start"; return 1; }
  # run DATA STORE SCRIPT OUT [done|home] [NAME=VALUE...]: one run of `ludra`, to the end of the
  # script unless told home.
  run() {
    local data=$1 store=$2 script=$3 out=$4 until=done
    shift 4
    if [ "${1:-}" = home ]; then
      until=home
      shift
    fi
    timeout "${LUDRA_RUN_TIMEOUT:-240}" env "$@" "$ludra" --server "$url" --ca-file "$dir/certs/ca.pem" --data-dir "$data" --store-dir "$store" \
      --store-key "$dir/certs/store-signing.key" --store-catalogue "$tmp/root/store/catalogue.json" --play "$script" \
      --until "$until" >"$out" 2>&1
  }
  grants() { grep -c '^state: shop Action=storepurchase' "$dir/server.out" || true; }
  charges() { grep -o '"id":"tx-[0-9]*"' "$1/ledger.json" 2>/dev/null | wc -l; }
  pd_rows() {
    local n=0 t
    for t in $(sqlite3 "$1/pd" "SELECT name FROM sqlite_master WHERE type = 'table'"); do
      n=$((n + $(sqlite3 "$1/pd" "SELECT count(*) FROM \"$t\"")))
    done
    echo "$n"
  }
  # A new player up to home: the purchases start from the title.
  run "$dir/base" "$dir/base-store" "$play/demo-player.txt" "$dir/new.out" home || { echo "$name: no new player"; return 1; }
  # The first purchase tells each step's frame, counted from its first step (the count it is
  # given is never reached).
  run "$dir/base" "$dir/base-store" "$play/stone-purchase.txt" "$dir/first.out" LUDRA_PURCHASE_STOP_FRAME=1000000000 ||
    { echo "$name: no first purchase"; tail -20 "$dir/first.out"; return 1; }
  local span
  span=$(sed -n 's/^see: sdk purchase passed confirmed at frame \([0-9]*\)$/\1/p' "$dir/first.out" | tail -1)
  [ -n "$span" ] || { echo "$name: the first purchase never reached its confirmation"; return 1; }
  local step stop
  for step in "$@"; do
    stop=(LUDRA_PURCHASE_STOP_AT="$step")
    local seen="see: sdk purchase stopped at $step"
    if [[ $step == random:* ]]; then
      local part=${step#random:} i n lo hi frame
      i=${part%/*} n=${part#*/}
      # The frames 0 to span in n parts that do not overlap.
      lo=$(((span + 1) * i / n)) hi=$(((span + 1) * (i + 1) / n - 1))
      [ "$hi" -ge "$lo" ] || hi=$lo
      frame=$((lo + ((RANDOM << 15) | RANDOM) % (hi - lo + 1)))
      step="part$((i + 1))-frame-$frame"
      stop=(LUDRA_PURCHASE_STOP_FRAME="$frame")
      seen="see: sdk purchase stopped at frame $frame after"
      echo "$name: frame $frame of the flow's $span (part $((i + 1)) of $n)"
    fi
    # One device and one store go through the steps in turn (each step starts with nothing left),
    # so every charge has its own order id.
    local data="$dir/base" store="$dir/base-store"
    local before charged_before
    before=$(grants)
    charged_before=$(charges "$store")
    # The server keeps the age answered at the first purchase: no age question from here on.
    run "$data" "$store" "$play/stone-purchase-again.txt" "$dir/killed-$step.out" "${stop[@]}" || true
    grep -qF "$seen" "$dir/killed-$step.out" ||
      { echo "$name: the purchase was not stopped at $step"; tail -20 "$dir/killed-$step.out"; return 1; }
    if [[ $step == part*-frame-* ]]; then grep -F "$seen" "$dir/killed-$step.out" | sed "s/^/$name: /"; fi
    # The home entry's restore credits what is left and tells so in a popup, which the script
    # closes when it comes in time: the run's end is not asked for, what it left is.
    run "$data" "$store" "$play/purchase-resume.txt" "$dir/resume-$step.out" || true
    if grep -qE '"state":"(purchased|deferred)"' "$store/ledger.json" 2>/dev/null; then
      echo "$name: a charge is left unconsumed after $step"
      return 1
    fi
    [ "$(pd_rows "$data")" -eq 0 ] || { echo "$name: \"pd\" keeps a row after $step"; return 1; }
    local charged=$(($(charges "$store") - charged_before)) granted=$(($(grants) - before))
    [ "$granted" -eq "$charged" ] || { echo "$name: after $step $charged charge(s) and $granted grant(s)"; return 1; }
    cp "$store/ledger.json" "$dir/ledger-$step.json" 2>/dev/null || true
    local after=$(grants)
    run "$data" "$store" "$play/purchase-resume.txt" "$dir/resume2-$step.out" ||
      { echo "$name: the second resume after $step did not play to its end"; return 1; }
    [ "$(grants)" -eq "$after" ] || { echo "$name: a second resume after $step granted again"; return 1; }
    if [ -f "$dir/ledger-$step.json" ] && ! cmp -s "$dir/ledger-$step.json" "$store/ledger.json"; then
      echo "$name: a second resume after $step changed the ledger"
      return 1
    fi
    echo "$name: stopped at $step: $charged charge(s), $granted grant(s), nothing left"
  done
  local paid
  paid=$(sed -n 's/^state: shop Action=storepurchase .* Paid=\([0-9]*\)$/\1/p' "$dir/server.out" | tail -1)
  [ "$paid" -eq $((500 + 300 * $(grants))) ] || { echo "$name: $paid paid stones after $(grants) grants"; return 1; }
}

for lane_arg in "${lanes[@]}"; do
  steps=${lane_arg#*:}
  lane "${lane_arg%%:*}" ${steps//,/ } >"$tmp/lane-${lane_arg%%:*}.log" 2>&1 &
  pids+=($!)
done
code=0
for pid in "${pids[@]}"; do
  wait "$pid" || code=1
done
pids=()
for lane_arg in "${lanes[@]}"; do cat "$tmp/lane-${lane_arg%%:*}.log"; done
[ "$code" -eq 0 ] || echo "purchase kill seed $seed (PURCHASE_KILL_SEED=$seed plays the same random frames again)"
exit "$code"
