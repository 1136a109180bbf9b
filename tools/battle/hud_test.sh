#!/bin/sh
# ludra-battle --hud real: the example's commands-hud.json played as taps on the real command
# screen prints byte for byte what the stand-in HUD prints with the same file (also over the real
# field, and over it with the example's assets, whose sound banks make the sounds play), for both
# seeds; so does a weak party that falls, its continue offer answered on the real popup
# (--continue yes, then no), its results the real result screens left by their buttons; over the
# real field no name the battle plays is left unanswered by the HUD; the sequence's commands.json,
# with a per-unit "auto", exits 2 naming it.
set -eu
battle="$1"; mdbuild="$2"; example="$3"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
"$mdbuild" --out "$tmp/master.db" "$example"/master/*.csv > /dev/null
run() { "$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" "$@" 2>/dev/null; }
# Over the real field the real HUD answers every name the battle plays (its normal and boss waves,
# its continue offer): an unanswered one is an error line naming it.
answered() {
  if grep -qF 'battle HUD: no part answers' "$1"; then
    grep -F 'battle HUD: no part answers' "$1" | sort -u
    echo "$2: names no HUD part answers"
    exit 1
  fi
}
for seed in 1 -2147483648; do
  run --commands "$example/commands-hud.json" --seed "$seed" --hud stand-in > "$tmp/stand-in"
  grep -q '"result":"clear"' "$tmp/stand-in" || { echo "seed $seed: no clear"; exit 1; }
  run --commands "$example/commands-hud.json" --seed "$seed" --hud real > "$tmp/real"
  cmp "$tmp/stand-in" "$tmp/real" || { echo "seed $seed: --hud real differs from stand-in"; exit 1; }
  "$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" \
    --commands "$example/commands-hud.json" --seed "$seed" --hud real --presentation real > "$tmp/both" 2> "$tmp/both.err"
  cmp "$tmp/stand-in" "$tmp/both" || { echo "seed $seed: --hud real --presentation real differs"; exit 1; }
  answered "$tmp/both.err" "seed $seed"
  run --commands "$example/commands-hud.json" --seed "$seed" --hud real --presentation real --assets "$example/assets" > "$tmp/heard"
  cmp "$tmp/stand-in" "$tmp/heard" || { echo "seed $seed: --hud real --presentation real --assets differs"; exit 1; }
done
cat > "$tmp/weak.json" <<'PARTY'
{"playerCode": "P1", "stones": 10,
 "units": [{"unitId": 101, "hp": 40, "offense": 5, "defense": 1, "speed": 1, "overdriveLevel": 1, "variationId": 10010101}]}
PARTY
for answer in yes no; do
  for seed in 1 -2147483648; do
    weak() { "$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$tmp/weak.json" \
      --commands "$example/commands-hud.json" --seed "$seed" --continue "$answer" "$@"; }
    weak --hud stand-in > "$tmp/stand-in" 2>/dev/null
    grep -q '"result":"fail"' "$tmp/stand-in" || { echo "weak party, seed $seed: no fall"; exit 1; }
    weak --hud real > "$tmp/real" 2> "$tmp/err"
    cmp "$tmp/stand-in" "$tmp/real" || { echo "weak party, --continue $answer, seed $seed: --hud real differs"; exit 1; }
    clicked=$(grep -c 'Continue Button Clicked' "$tmp/err" || true)
    want=0; [ "$answer" = yes ] && want=1
    [ "$clicked" = "$want" ] || { echo "--continue $answer: the popup's continue button pressed $clicked times"; exit 1; }
    grep -q 'Retire Button Clicked' "$tmp/err" || { echo "--continue $answer: never retired"; exit 1; }
    weak --hud real --presentation real > "$tmp/both" 2> "$tmp/both.err"
    cmp "$tmp/stand-in" "$tmp/both" || { echo "weak party, --continue $answer, seed $seed: over the real field differs"; exit 1; }
    answered "$tmp/both.err" "weak party, --continue $answer, seed $seed"
  done
done
status=0
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" \
  --commands "$example/commands.json" --hud real > /dev/null 2> "$tmp/err" || status=$?
[ "$status" = 2 ] || { echo "commands.json with --hud real: status $status, not 2"; exit 1; }
grep -q 'turn 2: "auto" for unit pP1101' "$tmp/err" || { echo "the refusal does not name turn 2's unit"; cat "$tmp/err"; exit 1; }
# The real HUD has no overdrive tap yet: an "overdrive" command exits 2 naming the unit.
status=0
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party-overdrive.json" \
  --commands "$example/commands-overdrive.json" --hud real > /dev/null 2> "$tmp/err" || status=$?
[ "$status" = 2 ] && grep -q 'turn 8: "overdrive" for unit pP1102' "$tmp/err" ||
  { echo "an overdrive with --hud real: status $status"; cat "$tmp/err"; exit 1; }
run --hud fake > /dev/null && { echo "bad --hud accepted"; exit 1; }
echo "hud ok"
