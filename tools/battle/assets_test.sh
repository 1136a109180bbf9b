#!/bin/sh
# ludra-battle --assets as a new user runs it: the example's assets entered as downloaded make the
# real field load its models, drop items and death timelines (their "missing" lines are gone),
# the printed battle stays byte for byte the stand-in's for seeds 1 and -2147483648, and a bad
# assets folder is refused.
set -eu
battle="$1"; mdbuild="$2"; example="$3"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
"$mdbuild" --out "$tmp/master.db" "$example"/master/*.csv > /dev/null
run() { "$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" \
          --commands "$example/commands.json" "$@"; }
missing_model="ロードしたIDのリソースがありません"
missing_drop="no drop item template"
missing_death="タイムラインモーションがない"
for seed in 1 -2147483648; do
  run --seed "$seed" > "$tmp/stand-in" 2> /dev/null
  run --seed "$seed" --presentation real --assets "$example/assets" > "$tmp/real" 2> "$tmp/real.err"
  cmp "$tmp/stand-in" "$tmp/real" || { echo "seed $seed: --presentation real --assets differs from stand-in"; exit 1; }
  for line in "$missing_model" "$missing_drop" "$missing_death"; do
    if grep -q "$line" "$tmp/real.err"; then echo "seed $seed: with the assets still \"$line\""; grep "$line" "$tmp/real.err" | head -3; exit 1; fi
  done
done
# The overdrive example on the example's overdrive timeline od_7001 (3 s, an extra unit and an
# extra background): the printed battle is the stand-in's, and the overdrive direction lasts at
# least the timeline's 3 s and 1.1 s of closing fades (246 frames at 60 fps) past its start,
# where the cut-in-only path ends well before.
od() { "$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party-overdrive.json" \
         --commands "$example/commands-overdrive.json" --seed 1 "$@"; }
od > "$tmp/od-stand-in" 2> /dev/null
od --presentation real --assets "$example/assets" --trace "$tmp/od.trace" > "$tmp/od-real" 2> /dev/null
cmp "$tmp/od-stand-in" "$tmp/od-real" || { echo "the overdrive run on the assets differs from the stand-in"; exit 1; }
python3 -c 'import json,sys
d=[json.loads(l) for l in open(sys.argv[1]) if "\"direction\":\"overdrive\"" in l]
assert len(d) == 1 and d[0]["last"] - d[0]["first"] >= 246, d' "$tmp/od.trace" ||
  { echo "the overdrive did not play its timeline"; grep overdrive "$tmp/od.trace" | head -3; exit 1; }
# The trace tells the overdrive timeline the direction played: it plays, then stops, inside the
# direction's frames.
python3 -c 'import json,sys
lines=[json.loads(l) for l in open(sys.argv[1])]
d=[l for l in lines if l.get("direction") == "overdrive"][0]
t=[(l["event"], l["frame"]) for l in lines if l["kind"] == "timeline" and l["asset"] == "od_7001"]
assert [e for e, _ in t] == ["play", "stop"], t
assert d["first"] <= t[0][1] < t[1][1] <= d["last"], (t, d)' "$tmp/od.trace" ||
  { echo "the trace has no timeline lines for od_7001"; grep timeline "$tmp/od.trace" | head -5; exit 1; }
# Without the assets the same field reports each of them missing (so the check above means something).
run --seed 1 --presentation real > /dev/null 2> "$tmp/bare.err"
for line in "$missing_model" "$missing_drop" "$missing_death"; do
  grep -q "$line" "$tmp/bare.err" || { echo "without the assets no \"$line\""; exit 1; }
done
# With the stand-ins the assets are entered and nothing reads them: the same bytes again.
run --seed 1 --assets "$example/assets" > "$tmp/stand-in-assets" 2> /dev/null
run --seed 1 > "$tmp/stand-in" 2> /dev/null
cmp "$tmp/stand-in" "$tmp/stand-in-assets" || { echo "--assets changed the stand-in's output"; exit 1; }
# A folder without assets.json, a bundle folder outside the assets folder, a key given twice.
set +e
mkdir -p "$tmp/none" "$tmp/outside/a" "$tmp/twice/a"
run --assets "$tmp/none" > "$tmp/out" 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && [ ! -s "$tmp/out" ] && grep -q "assets.json" "$tmp/err" || { echo "no assets.json gave $rc"; cat "$tmp/err"; exit 1; }
echo '{"bundles": [{"key": "k", "folder": "../a"}]}' > "$tmp/outside/a/assets.json"
run --assets "$tmp/outside/a" > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -q "not inside" "$tmp/err" || { echo "a folder outside gave $rc"; cat "$tmp/err"; exit 1; }
echo x > "$tmp/twice/a/x.txt"
echo '{"bundles": [{"key": "k", "folder": "a"}, {"key": "k", "folder": "a"}]}' > "$tmp/twice/assets.json"
run --assets "$tmp/twice" > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -q "given twice" "$tmp/err" || { echo "a key given twice gave $rc"; cat "$tmp/err"; exit 1; }
# A plain file outside the assets folder, a plain file that is not there.
mkdir -p "$tmp/file-outside/a" "$tmp/file-missing"
echo '{"files": [{"key": "text/cuesheet", "file": "../x.csv"}]}' > "$tmp/file-outside/a/assets.json"
run --assets "$tmp/file-outside/a" > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -q "not inside" "$tmp/err" || { echo "a file outside gave $rc"; cat "$tmp/err"; exit 1; }
echo '{"files": [{"key": "text/cuesheet", "file": "none.csv"}]}' > "$tmp/file-missing/assets.json"
run --assets "$tmp/file-missing" > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -q "none.csv for text/cuesheet: no such file" "$tmp/err" || { echo "a missing file gave $rc"; cat "$tmp/err"; exit 1; }
run --assets > /dev/null 2>&1; rc=$?
[ "$rc" = 2 ] || { echo "--assets without a folder gave $rc"; exit 1; }
set -e
echo ok
