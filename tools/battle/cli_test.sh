#!/bin/sh
# ludra-battle as a new user runs it: the example's master file from ludra-mdbuild, two runs per
# seed in separate processes give the same bytes, a bad flag exits 2, missing start data exits 1.
set -eu
battle="$1"; mdbuild="$2"; example="$3"
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
"$mdbuild" --out "$tmp/master.db" "$example"/master/*.csv > /dev/null
run() { "$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" \
          --commands "$example/commands.json" --seed "$1"; }
for seed in 1 -2147483648; do
  run "$seed" > "$tmp/a"; run "$seed" > "$tmp/b"
  cmp "$tmp/a" "$tmp/b" || { echo "seed $seed: outputs differ"; exit 1; }
  grep -q '"result":"clear"' "$tmp/a" || { echo "seed $seed: no clear"; cat "$tmp/a"; exit 1; }
done
set +e
"$battle" --bogus > /dev/null 2>&1; rc=$?
[ "$rc" = 2 ] || { echo "bad flag gave $rc"; exit 1; }
"$battle" --master "$tmp/master.db" --quest "$example/quest.json" --party "$example/party.json" --seed x > /dev/null 2>&1; rc=$?
[ "$rc" = 2 ] || { echo "bad seed gave $rc"; exit 1; }
echo '{"waves": []}' > "$tmp/empty.json"
"$battle" --master "$tmp/master.db" --quest "$tmp/empty.json" --party "$example/party.json" > /dev/null 2> "$tmp/err"; rc=$?
[ "$rc" = 1 ] && grep -q "no start data" "$tmp/err" || { echo "empty start data gave $rc"; exit 1; }
"$battle" --help | grep -q "usage: ludra-battle" || { echo "no usage"; exit 1; }
echo ok
