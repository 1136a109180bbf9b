#!/bin/sh
# ludra-battle --hud real: the example's commands-hud.json played as taps on the real command
# screen prints byte for byte what the stand-in HUD prints with the same file (also over the real
# field, and over it with the example's assets, whose sound banks make the sounds play), for both
# seeds; the sequence's commands.json, with a per-unit "auto", exits 2 naming it.
set -eu
battle="$1"; mdbuild="$2"; example="$3"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
"$mdbuild" --out "$tmp/master.db" "$example"/master/*.csv > /dev/null
run() { "$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" "$@" 2>/dev/null; }
for seed in 1 -2147483648; do
  run --commands "$example/commands-hud.json" --seed "$seed" --hud stand-in > "$tmp/stand-in"
  grep -q '"result":"clear"' "$tmp/stand-in" || { echo "seed $seed: no clear"; exit 1; }
  run --commands "$example/commands-hud.json" --seed "$seed" --hud real > "$tmp/real"
  cmp "$tmp/stand-in" "$tmp/real" || { echo "seed $seed: --hud real differs from stand-in"; exit 1; }
  run --commands "$example/commands-hud.json" --seed "$seed" --hud real --presentation real > "$tmp/both"
  cmp "$tmp/stand-in" "$tmp/both" || { echo "seed $seed: --hud real --presentation real differs"; exit 1; }
  run --commands "$example/commands-hud.json" --seed "$seed" --hud real --presentation real --assets "$example/assets" > "$tmp/heard"
  cmp "$tmp/stand-in" "$tmp/heard" || { echo "seed $seed: --hud real --presentation real --assets differs"; exit 1; }
done
status=0
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" \
  --commands "$example/commands.json" --hud real > /dev/null 2> "$tmp/err" || status=$?
[ "$status" = 2 ] || { echo "commands.json with --hud real: status $status, not 2"; exit 1; }
grep -q 'turn 2: "auto" for unit pP1101' "$tmp/err" || { echo "the refusal does not name turn 2's unit"; cat "$tmp/err"; exit 1; }
run --hud fake > /dev/null && { echo "bad --hud accepted"; exit 1; }
echo "hud ok"
