#!/bin/sh
# ludra-battle refuses input its records cannot hold or the battle rules do not allow: exit 1 and
# one message naming the file, the field and the value. Valid input written another way (defaults
# spelled out, a whole number with a point) runs exactly as the example.
set -eu
battle="$1"; master="$2"; example="$3"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
command -v python3 > /dev/null || { echo "the program 'python3' is not installed (scripts/setup-deps installs it)"; exit 1; }
# Writes the example's FILE (party, quest or commands) changed by a Python statement on d.
mutate() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); exec(sys.argv[2]); print(json.dumps(d))' "$example/$1.json" "$2" > "$tmp/$1.json"; }
run() {
  party="$example/party.json"; quest="$example/quest.json"; commands="$example/commands.json"
  case "$1" in party) party="$tmp/party.json";; quest) quest="$tmp/quest.json";; commands) commands="$tmp/commands.json";; esac
  "$battle" --master "$master" --quest "$quest" --party "$party" --commands "$commands" --seed 1 > "$tmp/out" 2> "$tmp/err"
}
failed=0
# file | change | the message's field and value (after "FILE: ")
while IFS='|' read -r file change expect; do
  [ -n "$file" ] || continue
  mutate "$file" "$change"
  set +e; run "$file"; rc=$?; set -e
  if [ "$rc" != 1 ] || [ -s "$tmp/out" ] || ! grep -qF "ludra-battle: $tmp/$file.json: $expect" "$tmp/err"; then
    echo "$file: $change: exit $rc, wanted 1 and \"$expect\""; grep "ludra-battle:" "$tmp/err" || true; failed=1
  fi
done <<'CASES'
party|d["units"][0]["hp"]=9223372036854775807|units[0].hp: 9223372036854775807 is out of range (1 to 2147483647)
party|d["units"][0]["hp"]=2147483648|units[0].hp: 2147483648 is out of range
party|d["units"][1]["hp"]=-5|units[1].hp: -5 is out of range (1 to 2147483647)
party|d["units"][1]["hp"]=0|units[1].hp: 0 is out of range
party|d["units"][0]["offense"]=1e308|units[0].offense: 1E308 is out of range (-2147483648 to 2147483647)
party|d["units"][0]["defense"]=260.5|units[0].defense: 2.605E2 is not a whole number
party|d["units"][2]["speed"]="fast"|units[2].speed: "fast" is not a number
party|d["units"][0]["overdriveLevel"]=6|units[0].overdriveLevel: 6 is out of range (1 to 5)
party|d["units"][0]["overdriveLevel"]=0|units[0].overdriveLevel: 0 is out of range
party|d["stones"]=-1|stones: -1 is out of range (0 to 9223372036854775807)
party|d["playerCode"]=7|playerCode: 7 is not a text
party|d["units"]={"unitId": 101}|units: {"unitId":101} is not a list
party|d["units"][0]=101|units[0]: 101 is not an object
party|d["units"][1]["overdriveId"]=7002|units[1].overdriveId: 7002 names no overdrive of the master
quest|d["waves"][1]["enemies"][0]["level"]="one"|waves[1].enemies[0].level: "one" is not a number
quest|d["waves"][0]["enemies"][1]["level"]=11|waves[0].enemies[1].level: 11 is out of range (1 to 10)
quest|d["waves"][0]["enemies"][0]["level"]=0|waves[0].enemies[0].level: 0 is out of range (1 to 10)
quest|d["waves"][0]["enemies"][0]["enemyId"]=99|waves[0].enemies[0].enemyId: 99 names no enemy of the master
quest|d["waves"][0]["enemies"][0]["position"]=-2147483649|waves[0].enemies[0].position: -2147483649 is out of range
quest|d["waves"][0]["boss"]="yes"|waves[0].boss: "yes" is not true or false
quest|d["token"]=5|token: 5 is not a text
quest|d["questType"]=[1]|questType: [1] is not a number
commands|d["2"]["pP1101"]="fly"|2.pP1101: "fly" is not a command (attack, charge, guard, overdrive or auto)
commands|d["1"]["pP1102"]=3|1.pP1102: 3 is not a command
commands|d["x"]={}|x: "x" is not a turn number
commands|d["0"]={}|0: "0" is not a turn number
commands|d["2"]="guard"|2: "guard" is not an object
CASES
# A number beyond every double is read as infinite, and refused as such.
sed 's/"hp": 4000/"hp": 1e400/' "$example/party.json" > "$tmp/party.json"
set +e; run party; rc=$?; set -e
[ "$rc" = 1 ] && grep -qF "$tmp/party.json: units[0].hp: " "$tmp/err" && grep -qF "is not a finite number" "$tmp/err" ||
  { echo "hp 1e400: exit $rc"; failed=1; }
# Valid input runs unchanged: the example, and the example with its defaults written out and a
# whole number with a point, give the same bytes; the edges of the ranges are taken.
mutate party 'd["stones"]=0; d["units"][0]["hp"]=4000.0; [u.setdefault("hateLimit", 100) for u in d["units"]]'
run none; cp "$tmp/out" "$tmp/plain"
run party
cmp "$tmp/plain" "$tmp/out" || { echo "the same party written otherwise ran differently"; failed=1; }
mutate party 'd["units"][0]["hp"]=1; d["units"][0]["overdriveLevel"]=5; d["units"][1]["hp"]=2147483647'
run party || { echo "the edges of the party's ranges were refused"; cat "$tmp/err"; failed=1; }
mutate quest 'd["waves"][0]["enemies"][0]["level"]=10; d["waves"][1]["enemies"][0]["level"]=1'
run quest || { echo "the edges of the levels were refused"; cat "$tmp/err"; failed=1; }
exit "$failed"
