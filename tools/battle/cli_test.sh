#!/bin/sh
# ludra-battle as a new user runs it: the example's master file from ludra-mdbuild, two runs per
# seed give the same bytes, --presentation real prints what the stand-ins print, seed 1 gives the
# example's output, a bad flag exits 2, missing start data exits 1;
# a battle killed after a command and resumed from its data folder ends as the uninterrupted one.
# Every step that fails says what failed (under set -e a failing command would end the script
# without a word).
set -eu
battle="$1"; mdbuild="$2"; example="$3"; testserver="$4"
tmp=$(mktemp -d); server_pid=
trap '[ -z "$server_pid" ] || kill "$server_pid" 2>/dev/null; rm -rf "$tmp"' EXIT
command -v python3 > /dev/null || { echo "the program 'python3' is not installed (scripts/setup-deps installs it)"; exit 1; }
"$mdbuild" --out "$tmp/master.db" "$example"/master/*.csv > "$tmp/mdbuild.out" 2>&1 ||
  { echo "ludra-mdbuild failed on $example/master:"; cat "$tmp/mdbuild.out"; exit 1; }
# A run that must succeed: its failure is named on stderr (its stdout is often a file) with what
# the tool printed, and so is an [Error] line (the example holds every table the tool reads).
ok_run() {
  "$@" 2> "$tmp/run.err" || { rc=$?; { echo "exit $rc from: $*"; cat "$tmp/run.err"; } >&2; exit 1; }
  # (The real field without --assets misses every model and clip: its lines are its own.)
  case " $* " in *" real "*) return 0 ;; esac
  if grep -F "[Error]" "$tmp/run.err" >&2; then echo "[Error] lines from: $*" >&2; exit 1; fi
}
run() { ok_run "$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" \
          --commands "$example/commands.json" --seed "$@"; }
# The same for a run that is meant to end otherwise (its status is checked by the caller).
run_raw() { "$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" \
          --commands "$example/commands.json" --seed "$@" 2>/dev/null; }
for seed in 1 -2147483648; do
  run "$seed" > "$tmp/a"; run "$seed" > "$tmp/b"
  cmp "$tmp/a" "$tmp/b" || { echo "seed $seed: outputs differ"; exit 1; }
  grep -q '"result":"clear"' "$tmp/a" || { echo "seed $seed: no clear"; cat "$tmp/a"; exit 1; }
done
# The real field (3D units, banner, HUD router) prints byte for byte what the stand-ins print.
for seed in 1 -2147483648; do
  run "$seed" > "$tmp/stand-in"; run "$seed" --presentation real > "$tmp/real"
  cmp "$tmp/stand-in" "$tmp/real" || { echo "seed $seed: --presentation real differs from stand-in"; exit 1; }
done
# An overdrive (party-overdrive.json's unit 102 holds overdrive 7001; commands-overdrive.json
# charges for seven turns, then asks for it): with seed 1 its gauge is full in turn 8 and the
# overdrive is played; asked in turn 1, below a full gauge, the unit attacks. Both presentations
# print the same bytes.
od() { ok_run "$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party-overdrive.json" \
         --commands "$1" --seed "$2" "$3" "$4"; }
for seed in 1 -2147483648; do
  od "$example/commands-overdrive.json" "$seed" --presentation stand-in > "$tmp/od-stand-in"
  od "$example/commands-overdrive.json" "$seed" --presentation real > "$tmp/od-real"
  cmp "$tmp/od-stand-in" "$tmp/od-real" || { echo "seed $seed: the overdrive run differs between the presentations"; exit 1; }
done
od "$example/commands-overdrive.json" 1 --presentation stand-in > "$tmp/od"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1]))
c=[(t["turn"], c["actor"]) for t in d["turns"] for c in t["commands"] if c["type"] == "overdrive"]
assert c == [(8, "pP1102")], c' "$tmp/od" || { echo "no overdrive in turn 8"; exit 1; }
echo '{"1": {"pP1102": "overdrive"}}' > "$tmp/od-early.json"
od "$tmp/od-early.json" 1 --presentation stand-in > "$tmp/od-early"
python3 -c 'import json,sys; d=json.load(open(sys.argv[1]))
c=[c for c in d["turns"][0]["commands"] if c["actor"] == "pP1102"][0]
assert c["type"] == "normal" and c["mode"] == "attack", c' "$tmp/od-early" || { echo "an early overdrive was not an attack"; exit 1; }
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" --presentation fake > /dev/null 2>&1 && { echo "bad --presentation accepted"; exit 1; }
# A file given as the data folder is refused by name (exit 2), not read as a fault of the master.
: > "$tmp/a-file"
rc=0
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" --data-dir "$tmp/a-file" \
  > /dev/null 2> "$tmp/datadir.err" || rc=$?
[ "$rc" -eq 2 ] && grep -qF -- "--data-dir $tmp/a-file: a file, not a folder" "$tmp/datadir.err" ||
  { echo "a file as --data-dir: exit $rc"; cat "$tmp/datadir.err"; exit 1; }
# A state that runs past the hang limit ends the run with status 1, naming the state and the
# direction it waits on (the real opening direction lasts about four seconds; no stand-in
# state lasts much past the half-second pause after charges and guards, so the stand-ins still
# clear under 0.7).
set +e
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" \
  --commands "$example/commands.json" --seed 1 --presentation real --hang-limit 0.8 > /dev/null 2> "$tmp/hang"; rc=$?
set -e
[ "$rc" = 1 ] && grep -q "ludra-battle: the state StageStartDirection ran for more than 0.8 virtual seconds; running: common direction Start" "$tmp/hang" ||
  { echo "a hang gave $rc"; cat "$tmp/hang"; exit 1; }
run 1 --hang-limit 0.7 > "$tmp/quick"; run 1 > "$tmp/one"
cmp "$tmp/quick" "$tmp/one" || { echo "the stand-ins ran into the hang limit"; exit 1; }
# Seed 1 prints the example's reviewed output (tools/battle/example/output.json).
run 1 > "$tmp/s1"
python3 -c 'import json,sys; assert json.load(open(sys.argv[1])) == json.load(open(sys.argv[2]))' "$tmp/s1" "$example/output.json" 2>/dev/null ||
  { echo "seed 1 differs from the example output"; cat "$tmp/s1"; exit 1; }
# The clear is reported with the quest's token and the battle summary, then leads to the quest's screen.
python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); q=d["questEnd"]
assert q["Token"] == "example-quest-token" and q["BattleInfo"]["LastTurn"] >= 3, q
assert len(q["BattleInfo"]["UnitBattleInfoList"]) == 3 and len(q["BattleInfo"]["ResultWaveInfoList"]) == 2, q
assert d["nextScreen"] == 6, d["nextScreen"]' "$tmp/a" || { echo "no quest end"; exit 1; }
# Only the lines of the result and the battle summary (the turns of a resumed run start later).
ends() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(json.dumps([d["result"], d["battleInfo"]]))' "$1"; }
run 1 > "$tmp/whole"
set +e
run_raw 1 --data-dir "$tmp/d1" --abort-after-command 2 > "$tmp/aborted"; rc=$?
set -e
[ "$rc" = 3 ] && [ ! -s "$tmp/aborted" ] || { echo "abort gave $rc"; exit 1; }
run 1 --data-dir "$tmp/d1" --resume > "$tmp/resumed"
[ "$(ends "$tmp/whole")" = "$(ends "$tmp/resumed")" ] || { echo "resume after command 2 differs"; cat "$tmp/resumed"; exit 1; }
# Killed in the second wave (the first has six commands): two resumes from copies of the folder
# agree with each other; the draws restart from the saved seed, so not with the whole run.
set +e
run_raw 1 --data-dir "$tmp/d2" --abort-after-command 8 > /dev/null; rc=$?
set -e
[ "$rc" = 3 ] || { echo "abort in wave 2 gave $rc"; exit 1; }
cp -r "$tmp/d2" "$tmp/d3"
run 1 --data-dir "$tmp/d2" --resume > "$tmp/r1"; run 1 --data-dir "$tmp/d3" --resume > "$tmp/r2"
cmp "$tmp/r1" "$tmp/r2" || { echo "two resumes differ"; exit 1; }
grep -q '"turns":\[{"wave":2' "$tmp/r1" || { echo "resume did not start in wave 2"; cat "$tmp/r1"; exit 1; }
set +e
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" --data-dir "$tmp/none" --resume > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -q "no battle to resume" "$tmp/err" || { echo "resume without a snapshot gave $rc"; exit 1; }
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" --abort-after-command 0 > /dev/null 2>&1; rc=$?
[ "$rc" = 2 ] || { echo "abort after 0 gave $rc"; exit 1; }
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" --ca-file "$tmp/none.pem" > /dev/null 2>&1; rc=$?
[ "$rc" = 2 ] || { echo "--ca-file without --server gave $rc"; exit 1; }
"$battle" --bogus > /dev/null 2>&1; rc=$?
[ "$rc" = 2 ] || { echo "bad flag gave $rc"; exit 1; }
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" --seed x > /dev/null 2>&1; rc=$?
[ "$rc" = 2 ] || { echo "bad seed gave $rc"; exit 1; }
echo '{"waves": []}' > "$tmp/empty.json"
"$battle" --master "$tmp/master.db" --quest "$tmp/empty.json" --party "$example/party.json" > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -q "no start data" "$tmp/err" || { echo "empty start data gave $rc"; exit 1; }
"$battle" --help | grep -q "usage: ludra-battle" || { echo "no usage"; exit 1; }
# A master that is missing, empty or not a master is the master's fault, and a master given on
# the command line is never said to be downloaded again.
: > "$tmp/empty.md"
head -c 3000 "$battle" > "$tmp/foreign.md"
for bad in "$tmp/none.md|--master $tmp/none.md: no such file" "$tmp/empty.md|--master $tmp/empty.md: holds no enemy table" \
    "$tmp/foreign.md|--master $tmp/foreign.md: not a master file this client can read"; do
  "$battle" --master "${bad%%|*}" --quest "$example/quest.json" --party "$example/party.json" > /dev/null 2> "$tmp/err"; rc=$?
  [ "$rc" = 1 ] && grep -qF -- "${bad#*|}" "$tmp/err" && ! grep -q "downloaded again" "$tmp/err" ||
    { echo "master ${bad%%|*} gave $rc"; cat "$tmp/err"; exit 1; }
done
# A quest server that cannot be reached ends the run at its first failed request (the login),
# naming it.
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" --commands "$example/commands.json" \
  --server https://localhost:1 > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -qF "the quest server at https://localhost:1 gave no answer" "$tmp/err" ||
  { echo "an unreachable server gave $rc"; cat "$tmp/err"; exit 1; }
# A real server is logged in to first, as the client does: every request after it is framed with
# the session the server handed out (the quest end it refuses, since it never started this quest).
"$testserver" --cert-dir "$tmp/certs" > "$tmp/server.out" 2>&1 &
server_pid=$!
for _ in $(seq 1 600); do grep -q "^CA file: " "$tmp/server.out" && break; sleep 0.1; done
url=$(sed -n 's/^ludra-testserver listening on //p' "$tmp/server.out")
[ -n "$url" ] || { echo "the loopback server did not start"; cat "$tmp/server.out"; exit 1; }
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" --commands "$example/commands.json" \
  --server "$url" --ca-file "$tmp/certs/ca.pem" > /dev/null 2> "$tmp/err"; rc=$?
kill "$server_pid"; wait "$server_pid" 2>/dev/null; server_pid=
[ "$rc" = 1 ] && grep -qF "the quest server at $url gave no answer" "$tmp/err" ||
  { echo "a run against a real server gave $rc"; cat "$tmp/err"; exit 1; }
! grep -F "could not be encrypted" "$tmp/err" || { echo "requests to a real server were not framed"; exit 1; }
grep -q "^answer: /manage/login 0$" "$tmp/server.out" && grep -q "^answer: /quest/end 809$" "$tmp/server.out" ||
  { echo "the real server did not see the login and the quest end"; cat "$tmp/server.out"; exit 1; }
# Impossible values, wrong types and unknown commands in the input files.
sh "$(dirname "$0")/input_test.sh" "$battle" "$tmp/master.db" "$example" || { echo "input checks failed"; exit 1; }
echo ok
