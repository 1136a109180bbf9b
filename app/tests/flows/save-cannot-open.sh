# A save that cannot be opened at all (here a folder where its log file should be: neither its
# mirror nor moving it aside mends that) ends the run at once, naming the file and SQLite's
# reason, with exit code 5 (once the title never came, "MoveScreen refused: TitleScreen", and the
# run never ended).
start_server saves "$tmp/root"
mkdir -p "$tmp/data/lsd-wal/kept"
code=0
play saves "$tmp/data" "$play/title-first-start.txt" "$tmp/run.out" title || code=$?
[ "$code" -eq 5 ] || fail "the run with an unopenable save ended with $code, not 5" "$tmp/run.out"
grep -qF "[Error] the save $tmp/data/lsd cannot be opened: database could not be opened: $tmp/data/lsd: disk I/O error" \
  "$tmp/run.out" || fail "the run did not name the save and SQLite's reason" "$tmp/run.out"
if grep -F -e 'MoveScreen refused' -e 'see: TitleScreen' "$tmp/run.out"; then fail "the run went on past its saves" "$tmp/run.out"; fi
[ -d "$tmp/data/lsd-wal/kept" ] || fail "the folder in the log's place was touched" "$tmp/run.out"
echo "a save that could not be opened ended the run with its file and reason, exit 5"
