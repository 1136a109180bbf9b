#!/bin/sh
# ludra-cutscene as a new user runs it: the example's assets packed with ludra-bundle, the
# three-swing scene played at 30 and 60 fps. Each ends in the frame the director's 0.016 s grid
# gives for its 1.2 s timeline (60 fps: two steps a frame, the end when (k-1)/60 + 0.032 > 1.2,
# frame 72; 30 fps: three steps, (k-1)/30 + 0.048 > 1.2, frame 36), the enemy's hurt face and
# first hit come in the frame whose grid step first reaches 0.3 s (60 fps: 17/60 + 0.032, frame
# 18; 30 fps: 8/30 + 0.048, frame 9), the main camera's draws are written from frame 1, and two
# runs give the same bytes. The attack scene plays its 1.6 s timeline through the player's attack
# with a three-hit command result: the action ends after the timeline's last evaluation (the unit
# still walks back), the attacker gives the just-hit signal once (on the target's last hit), the
# hit effects play and are all gone again by the end, and the units' shaders are written at the
# play; the enemy's attack and the three skills play it too and report their end. A bad flag exits 2; a missing timeline, an unreadable scene, a bundle under another key, an
# unknown play operation or hits that do not match the targets exit 1.
set -eu
cutscene="$1"; bundle="$2"; example="$3"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
"$bundle" "$example/assets" "$tmp/cut.bundle" > /dev/null
scene="$example/scenes/three-swing.json"
fail() { echo "$1"; exit 1; }
# The draw lines without the shadow panel and the units' visibility probes, which every camera
# draws too: the checks read the units' and the stage's own renderers.
draws() {
  grep '"kind":"draw"' "$1" | sed -e 's/"ShadowPanel",\{0,1\}//g' -e 's/,"VisibleIsTargetCamera"//g' -e 's/"VisibleIsTargetCamera",\{0,1\}//g'
}
has() { grep -qF -- "$2" "$1" || fail "$1: no $2"; }

for fps in 60 30; do
  "$cutscene" --bundle "$tmp/cut.bundle" --scene "$scene" --fps "$fps" > "$tmp/$fps.json" 2> "$tmp/$fps.err" ||
    { cat "$tmp/$fps.err"; fail "fps $fps: exit $?"; }
  "$cutscene" --bundle "$tmp/cut.bundle" --scene "$scene" --fps "$fps" > "$tmp/$fps.again" 2> /dev/null
  cmp "$tmp/$fps.json" "$tmp/$fps.again" || fail "fps $fps: two runs differ"
  has "$tmp/$fps.json" "{\"timeline\":\"ing_cut_three_swing\",\"fps\":$fps,"
done
out="$tmp/60.json"
has "$out" '"endFrame":72,'
has "$out" '{"frame":1,"time":0.016000,"kind":"evaluate","what":"Evaluate"}'
has "$out" '{"frame":1,"time":0.032000,"kind":"evaluate","what":"Evaluate"}'
has "$out" '{"frame":72,"time":1.200000,"kind":"evaluate","what":"Evaluate"}'
has "$out" '{"frame":72,"time":1.200000,"kind":"end"}'
has "$out" '"kind":"clip","track":"Player1/Motion","clip":"swing2"'
has "$out" '{"frame":18,"time":0.300000,"kind":"face","unit":"Enemy1","face":3}'
has "$out" '{"frame":18,"time":0.300000,"kind":"motion","unit":"Enemy1","motion":6010}'
has "$out" '"kind":"face","unit":"Player1","face":2}'
has "$out" '"kind":"motion","unit":"Player1","motion":3020}'
draws "$out" | grep -qF '{"frame":1,"time":0.016667,"kind":"draw","camera":"InGameMainCamera","renderers":["body_mesh"' ||
  fail "$out: the main camera draws no unit from frame 1"
out="$tmp/30.json"
has "$out" '"endFrame":36,'
has "$out" '{"frame":1,"time":0.048000,"kind":"evaluate","what":"Evaluate"}'
has "$out" '{"frame":36,"time":1.200000,"kind":"end"}'
has "$out" '{"frame":9,"time":0.300000,"kind":"face","unit":"Enemy1","face":3}'

mkdir "$tmp/scenes"; cp -r "$example/master" "$tmp/master"
attack="$example/scenes/attack.json"
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$attack" > "$tmp/attack.json" 2> "$tmp/attack.err" ||
  { cat "$tmp/attack.err"; fail "attack: exit $?"; }
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$attack" > "$tmp/attack.again" 2> /dev/null
cmp "$tmp/attack.json" "$tmp/attack.again" || fail "attack: two runs differ"
out="$tmp/attack.json"
has "$out" '{"timeline":"ing_cut_attack","fps":60,'
has "$out" '{"frame":0,"time":0.000000,"kind":"shader","unit":"Player1","shaders":['
has "$out" '{"frame":0,"time":0.000000,"kind":"shader","unit":"Enemy1","shaders":['
has "$out" '"kind":"effect","playing":["eff_nor_hit_pre_000"'
[ "$(grep -c '"kind":"signal","unit":"Player1"}' "$out")" = 1 ] || fail "attack: not one just-hit signal"
[ "$(grep -c '"kind":"signal"' "$out")" = 1 ] || fail "attack: a signal from another unit"
grep '"kind":"effect"' "$out" | tail -1 | grep -qF '"playing":[]}' || fail "attack: hit effects still playing"
end=$(sed -n 's/.*"endFrame":\([0-9]*\),.*/\1/p' "$out")
last=$(grep '"time":1.600000,"kind":"evaluate"' "$out" | tail -1 | sed 's/{"frame":\([0-9]*\),.*/\1/')
[ -n "$end" ] && [ -n "$last" ] && [ "$end" -gt "$last" ] || fail "attack: end frame $end is not after the timeline's end ($last)"
[ "$(tail -2 "$out" | head -1)" = "{\"frame\":$end,\"time\":$(awk "BEGIN{printf \"%.6f\", $end/60}"),\"kind\":\"end\"}" ] ||
  fail "attack: the end is not the last event"
# The other unit actions play the same timeline through their own operation and report an end.
for op in enemyAttack buffSkill shortSkill longSkill; do
  sed "s/\"playerAttack\"/\"$op\"/" "$attack" > "$tmp/scenes/$op.json"
  "$cutscene" --bundle "$tmp/cut.bundle" --scene "$tmp/scenes/$op.json" > "$tmp/$op.json" 2> "$tmp/$op.err" ||
    { cat "$tmp/$op.err"; fail "$op: exit $?"; }
  grep -q '"endFrame":[0-9]' "$tmp/$op.json" || fail "$op: no end"
done

# The overdrive (scenes/overdrive.json, a 3 s timeline on the scene's own stage 20010101): its
# resources are pre-loaded first, the action ends 1.1 s after the timeline (4.1 s: frame 246 at
# 60 fps), the extra unit of its "DynamicUnit1" group is drawn while the overdrive plays (a third
# body), and the last draw holds the stage's ground again with the two battle units only. The
# escape (scenes/escape.json, 1 s) calls back 0.1 s before its timeline's end (frame 54 at 60
# fps, 27 at 30).
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$example/scenes/overdrive.json" > "$tmp/od.json" 2> "$tmp/od.err" ||
  { cat "$tmp/od.err"; fail "overdrive: exit $?"; }
has "$tmp/od.json" '"endFrame":246,'
draws "$tmp/od.json" | grep -q '"body_mesh","face","weapon","body_mesh","face","weapon","body_mesh"' ||
  fail "overdrive: the extra unit was never drawn"
draws "$tmp/od.json" | tail -1 | grep -qF '"renderers":["ground","body_mesh","face","weapon","body_mesh","face","weapon"]}' ||
  fail "overdrive: the last draw is not the stage with the two units"
for fps in 60 30; do
  "$cutscene" --bundle "$tmp/cut.bundle" --scene "$example/scenes/escape.json" --fps "$fps" > "$tmp/escape.json" 2> "$tmp/escape.err" ||
    { cat "$tmp/escape.err"; fail "escape: exit $?"; }
  has "$tmp/escape.json" "\"endFrame\":$([ "$fps" = 60 ] && echo 54 || echo 27),"
done

# The skill (scenes/skill.json, a short skill on `ing_cut_skill` with the scene's cue sheet table):
# the battle music and the user's typed voice start on the sheets the table names (their banks
# lie beside it), the voice after the music, as its clip does; the field effect plays, the radial
# blur's passes are drawn, the user's face changes, the monochrome greys the units, and two runs
# give the same bytes.
skill="$example/scenes/skill.json"
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$skill" > "$tmp/skill.json" 2> "$tmp/skill.err" ||
  { cat "$tmp/skill.err"; fail "skill: exit $?"; }
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$skill" > "$tmp/skill.again" 2> /dev/null
cmp "$tmp/skill.json" "$tmp/skill.again" || fail "skill: two runs differ"
out="$tmp/skill.json"
grep -q '"endFrame":[0-9]' "$out" || fail "skill: no end"
bgm=$(grep -n '"kind":"sound","event":"start","cue":"bgm_0003","sheet":"bgm_battle"}' "$out" | head -1 | cut -d: -f1)
voice=$(grep -n '"kind":"sound","event":"start","cue":"voice_type_ingame_damage_01_0000_00","sheet":"voice_type_0000_00"}' "$out" | head -1 | cut -d: -f1)
[ -n "$bgm" ] && [ -n "$voice" ] && [ "$bgm" -lt "$voice" ] || fail "skill: the music ($bgm) and then the voice ($voice) did not start"
has "$out" '"kind":"effect","playing":["eff_skill_pre_0012_03"]'
has "$out" '"effect":"PostprocessingRadialBlur on InGameMainCamera","shader":"PostEffect/RadialBlur","pass":0}'
has "$out" '"kind":"face","unit":"Player1","face":2}'
# Its monochrome clip (curves from the timeline document) greys the user and the enemy to the
# full rate half-way through the clip and back to none at its end.
for unit in Player1 Enemy1; do
  has "$out" "\"kind\":\"gray\",\"unit\":\"$unit\",\"rate\":1000}"
  grep "\"kind\":\"gray\",\"unit\":\"$unit\"" "$out" | tail -1 | grep -qF '"rate":0}' || fail "skill: $unit is still grey"
done

set +e
sed 's/"playerAttack"/"dance"/' "$attack" > "$tmp/scenes/dance.json"
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$tmp/scenes/dance.json" > "$tmp/out" 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && [ ! -s "$tmp/out" ] && grep -q "play.operation" "$tmp/err" || { cat "$tmp/err"; fail "an unknown operation gave $rc"; }
sed 's/\[100, *200, *300\]/[100], [200]/' "$attack" > "$tmp/scenes/hits.json"
grep -q '\[100\], \[200\]' "$tmp/scenes/hits.json" || fail "the hits fixture was not made"
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$tmp/scenes/hits.json" > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -q "play.hits" "$tmp/err" || { cat "$tmp/err"; fail "hits for two targets of one gave $rc"; }
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$scene" --fps 24 > "$tmp/out" 2> "$tmp/err"; rc=$?
[ "$rc" = 2 ] && [ ! -s "$tmp/out" ] && grep -q usage "$tmp/err" || fail "--fps 24 gave $rc"
# A bad value names its option and what it takes.
for bad in "--fps 45|--fps takes 30 or 60, not '45'" "--frames 2147483648|--frames takes a whole number from 1 to 10000000, not '2147483648'"; do
  "$cutscene" --bundle "$tmp/cut.bundle" --scene "$scene" ${bad%%|*} > /dev/null 2> "$tmp/err"; rc=$?
  [ "$rc" = 2 ] && grep -qF -- "${bad#*|}" "$tmp/err" || { cat "$tmp/err"; fail "${bad%%|*} gave $rc"; }
done
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$scene" --unknown > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 2 ] && grep -qF "unknown option --unknown" "$tmp/err" || fail "an unknown flag gave $rc"
# A folder given as a file names the option and the path.
"$cutscene" --bundle "$tmp" --scene "$scene" > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -qF -- "--bundle $tmp: a folder, not a file" "$tmp/err" || { cat "$tmp/err"; fail "a folder as --bundle gave $rc"; }
"$cutscene" --scene "$scene" > /dev/null 2>&1; rc=$?
[ "$rc" = 2 ] || fail "no --bundle gave $rc"
sed 's#ing_cut_three_swing#ing_cut_missing#' "$scene" > "$tmp/scenes/missing.json"
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$tmp/scenes/missing.json" > "$tmp/out" 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && [ ! -s "$tmp/out" ] && grep -q "ing_cut_missing" "$tmp/err" || { cat "$tmp/err"; fail "a missing timeline gave $rc"; }
echo '{"timeline": 3' > "$tmp/bad.json"
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$tmp/bad.json" > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -q "bad.json" "$tmp/err" || fail "an unreadable scene gave $rc"
printf 'another-key\n' > "$tmp/key"
"$cutscene" --bundle "$tmp/cut.bundle" --scene "$scene" --key-file "$tmp/key" > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -q "bundle key" "$tmp/err" || fail "a bundle under another key gave $rc"
set -e
echo ok
