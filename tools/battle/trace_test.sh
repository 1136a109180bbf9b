#!/bin/sh
# ludra-battle --trace and --dump-ui-at: the printed battle keeps its bytes with either flag and
# either presentation; the trace holds one JSON line per thing shown, in frame order, with the
# example's units, gauge fades, counters, actions, numbers, camera and each command's direction
# (its kind, unit, first and last frame); both presentations show the same things; with the
# example's assets the sound layer plays their banks and the trace has a line for each sound
# started; the UI tree is dumped at the asked frame.
set -eu
battle="$1"; mdbuild="$2"; example="$3"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
command -v python3 > /dev/null || { echo "the program 'python3' is not installed (scripts/setup-deps installs it)"; exit 1; }
"$mdbuild" --out "$tmp/master.db" "$example"/master/*.csv > /dev/null
run() { "$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" \
          --commands "$example/commands.json" --seed 1 "$@"; }
run 2>/dev/null > "$tmp/plain"
run --trace "$tmp/stand-in.trace" 2>/dev/null > "$tmp/traced"
run --presentation real --trace "$tmp/real.trace" --dump-ui-at 30 2> "$tmp/real.err" > "$tmp/real"
# The real field and HUD over the example's assets, whose banks hold the battle's sounds.
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" \
  --commands "$example/commands-hud.json" --seed 1 2>/dev/null > "$tmp/hud-plain"
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" \
  --commands "$example/commands-hud.json" --seed 1 --presentation real --hud real --assets "$example/assets" \
  --trace "$tmp/heard.trace" 2>/dev/null > "$tmp/heard"
cmp "$tmp/hud-plain" "$tmp/heard" || { echo "heard: the printed battle differs"; exit 1; }
for f in traced real; do
  cmp "$tmp/plain" "$tmp/$f" || { echo "$f: the printed battle differs"; exit 1; }
done
# Expected lines (frame and time left out; they follow real time): the party's units as
# party.json gives them, the HUD names of the gauges and counters, turn 1's guard and turn 2's
# charge of unit 102, and the command wait's camera.
cat > "$tmp/expected" <<'LINES'
{"kind": "unit", "unit": "pP1101", "side": "player", "hp": 4000, "dead": false}
{"kind": "unit", "unit": "pP1102", "side": "player", "hp": 5200, "dead": false}
{"kind": "unit", "unit": "pP1103", "side": "player", "hp": 3600, "dead": false}
{"kind": "fade", "name": "Units.FadeInGauges"}
{"kind": "fade", "name": "Units.FadeOutGauges"}
{"kind": "unit", "name": "EnemySkillCountReposition"}
{"kind": "unit", "name": "DoEnemySkillCountDown"}
{"kind": "motion", "unit": "pP1102", "action": "guard"}
{"kind": "motion", "unit": "pP1102", "action": "charge"}
{"kind": "camera", "cinema": "ing_cam_mot_cmd_def_loop"}
{"kind": "command", "name": "CommandInput.Show"}
{"kind": "command", "name": "CommandInput.Hide"}
{"kind": "command", "name": "AttackButton.LightThin"}
LINES
python3 - "$tmp/stand-in.trace" "$tmp/real.trace" "$tmp/expected" "$tmp/heard.trace" <<'PY'
import json, sys
kinds = {"unit", "motion", "popup", "sound", "camera", "fade", "notification", "visibility", "log", "command", "direction", "timeline"}
def read(path):
    lines = [json.loads(l) for l in open(path)]
    assert lines, path + ": empty trace"
    last = (-1, -1.0)
    for l in lines:
        assert isinstance(l["frame"], int) and isinstance(l["time"], (int, float)), l
        assert l["kind"] in kinds, l
        assert (l["frame"], l["time"]) >= last, ("out of order", l)
        last = (l["frame"], l["time"])
    # Each command's direction ends after it starts; a timeline stops after it plays.
    for l in lines:
        if l["kind"] == "direction":
            assert l["first"] <= l["last"] == l["frame"], l
    playing = None
    for l in lines:
        if l["kind"] == "timeline":
            assert (l["event"] == "play") == (playing is None), ("a timeline stops before it plays", l)
            playing = l["asset"] if l["event"] == "play" else None
    # What is shown, apart from when (a direction's frames too) and from the log (the real field
    # logs its missing models) and the timelines (only the real director plays them).
    return [{k: v for k, v in l.items() if k not in ("frame", "time", "first", "last")} for l in lines
            if l["kind"] not in ("log", "timeline")]
stand_in, real = read(sys.argv[1]), read(sys.argv[2])
for want in (json.loads(l) for l in open(sys.argv[3])):
    assert want in stand_in, ("missing", want)
assert any(l["kind"] == "popup" and l.get("damage", 0) > 0 for l in stand_in), "no damage number"
assert any(l["kind"] == "visibility" and l.get("visible") is False for l in stand_in), "no unit leaves the field"
# Every kind of the example's directions (attacks, charges, a guard) is traced once per command.
assert {l["direction"] for l in stand_in if l["kind"] == "direction"} == {"attack", "charge", "guard"}, stand_in
assert sum(l["kind"] == "direction" for l in stand_in) == sum(l["kind"] == "motion" for l in stand_in), "a direction per command"
# The units' arrival lines come from the battle's model once a frame, so where they fall among the
# presentation's lines follows how many frames the real loads take; a command's direction line
# comes at its end, which over the real field waits for its gauges' animations (a guard's or
# charge's SP and MP steps outlast the next command's start). Each kind keeps its order.
def split(lines):
    arrivals = [l for l in lines if l["kind"] == "unit" and "hp" in l]
    directions = [l for l in lines if l["kind"] == "direction"]
    return arrivals, directions, [l for l in lines if not (l["kind"] == "unit" and "hp" in l) and l["kind"] != "direction"]
assert split(stand_in) == split(real), "the real field shows other things than the stand-ins"
# Without banks nothing sounds; with them: the battle's start, the first turn's voice, a command
# button's select and its unit's command voice, the attack button's start, the boss's entry and
# the finish, each from its bank.
assert not any(l["kind"] == "sound" for l in stand_in + real), "a sound without a bank"
heard = [l for l in read(sys.argv[4]) if l["kind"] == "sound"]
cues = [l["cue"] for l in heard]
for cue, sheet in (("se_ing_006", "se_ing"), ("voice_type_ingame_start_0000_00", "voice_type_0000_00"), ("se_ing_003", "se_ing"),
                   ("voice_type_ingame_command_0000_00", "voice_type_0000_00"), ("se_ing_004", "se_ing"),
                   ("se_ing_011", "se_ing"), ("se_ing_008", "se_ing")):
    assert {"kind": "sound", "cue": cue, "sheet": sheet} in heard, ("not heard", cue, cues)
assert cues.index("se_ing_006") < cues.index("se_ing_003") < cues.index("se_ing_004") < cues.index("se_ing_008"), cues
assert cues.count("se_ing_008") == 1, cues
PY
grep -q "^ui tree at frame 30:" "$tmp/real.err" && grep -q "InGameCanvas" "$tmp/real.err" ||
  { echo "no UI tree at frame 30"; cat "$tmp/real.err"; exit 1; }
run --dump-ui-at 1000000 > /dev/null 2> "$tmp/late.err"
grep -q "the battle ended before frame 1000000" "$tmp/late.err" || { echo "a frame past the end is not reported"; exit 1; }
set +e
run --dump-ui-at x > /dev/null 2>&1; rc=$?
[ "$rc" = 2 ] || { echo "bad --dump-ui-at gave $rc"; exit 1; }
run --trace > /dev/null 2>&1; rc=$?
[ "$rc" = 2 ] || { echo "--trace without a file gave $rc"; exit 1; }
run --trace "$tmp/none/trace" > /dev/null 2> "$tmp/err"; rc=$?
set -e
[ "$rc" = 1 ] && grep -q "cannot write the trace file" "$tmp/err" || { echo "an unwritable trace gave $rc"; exit 1; }
echo ok
