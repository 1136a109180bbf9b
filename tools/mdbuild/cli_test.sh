#!/bin/sh
# The command line of ludra-mdbuild: a tagged file that the sqlite3 shell finds intact, and
# failures that leave nothing behind.
set -eu
tool="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'stamina_item_id,name\n1,"Potion, small"\n2,Ether\n' > "$dir/master_stamina_item.csv"
echo '[{"unlock_key_item_id": 5, "name": "Key"}]' > "$dir/master_unlock_key_item.json"
mkdir "$dir/out"
tag=$("$tool" --out-dir "$dir/out" "$dir/master_stamina_item.csv" "$dir/master_unlock_key_item.json")
test -f "$dir/out/$tag" || { echo "no file named by the tag $tag"; exit 1; }
test "$(sha1sum "$dir/out/$tag" | cut -d' ' -f1)" = "$tag" || { echo "the tag is not the file's SHA-1"; exit 1; }
command -v sqlite3 > /dev/null || { echo "the program 'sqlite3' is not installed (scripts/setup-deps installs it)"; exit 1; }
test "$(sqlite3 -readonly "$dir/out/$tag" 'PRAGMA integrity_check;')" = ok || { echo "integrity check failed"; exit 1; }
# A row of the wrong width fails and writes nothing.
printf 'a,b\n1\n' > "$dir/master_bad.csv"
if "$tool" --out "$dir/bad.md" "$dir/master_bad.csv" 2> /dev/null; then echo "a bad table was accepted"; exit 1; fi
test ! -e "$dir/bad.md" && test ! -e "$dir/bad.md.building" || { echo "a failed build left a file"; exit 1; }
# An output that is a folder, and a JSON table with a key twice: exit 1, nothing written.
mkdir "$dir/folder"
printf 'id\n1\n' > "$dir/master_ok.csv"
set +e
"$tool" --out "$dir/folder" "$dir/master_ok.csv" 2> /dev/null
code=$?
set -e
test $code -eq 1 || { echo "an output folder gave exit $code"; exit 1; }
test -z "$(ls -A "$dir/folder")" && test ! -e "$dir/folder.building" || { echo "an output folder got a file"; exit 1; }
echo '[{"id": 1, "id": 2}]' > "$dir/master_dup.json"
set +e
"$tool" --out "$dir/dup.md" "$dir/master_dup.json" 2> "$dir/err"
code=$?
set -e
test $code -eq 1 && grep -q "appears twice" "$dir/err" || { echo "a duplicate key gave exit $code"; exit 1; }
test ! -e "$dir/dup.md" && test ! -e "$dir/dup.md.building" || { echo "a duplicate key left a file"; exit 1; }
# A folder given as a table, whatever its name: exit 1, naming it and what was expected.
mkdir "$dir/tables" "$dir/master_in.csv"
for folder in "$dir/tables" "$dir/master_in.csv"; do
  set +e
  "$tool" --out "$dir/f.md" "$folder" 2> "$dir/err"
  code=$?
  set -e
  test $code -eq 1 && grep -qF "$folder: a folder, not a table; give its table files (TABLE.csv or TABLE.json)" "$dir/err" ||
    { echo "a folder as a table gave exit $code: $(cat "$dir/err")"; exit 1; }
  test ! -e "$dir/f.md" || { echo "a folder as a table left a file"; exit 1; }
done
# A wrong command line is a usage error.
set +e
"$tool" > /dev/null 2>&1
test $? -eq 2 || { echo "no usage error without arguments"; exit 1; }
echo ok
