# An investigation sent by the demo player: the party formation's start effect and then the slot's
# change effect each play their absorption sound before the slot turns out (once neither template
# carried its effect: the start ended at once, silent, and the slot changed without its effect).
# The server's day is put at 12:00 UTC+9 so that no day turns during the run.
now=$(date +%s)
echo $((12 * 3600 - (now + 9 * 3600) % 86400)) >"$tmp/clock"
start_server investigation "$tmp/root" --player demo --clock-file "$tmp/clock"
play investigation "$tmp/data" "$play/demo-player.txt" "$tmp/first.out" || fail "the demo player did not reach home" "$tmp/first.out"
play investigation "$tmp/data" "$play/investigation-send.txt" "$tmp/run.out" done || fail "the investigation was not sent" "$tmp/run.out"
# The slot's change sounds before it turns out; the start effect's sound follows its images'
# download, which keeps the real pace, so it may come on either side of the turn.
in_order "$tmp/run.out" 'play: tap OkButton' 'hear: se_sys_021' 'see: investigation slot 1 Proceeding' 'play: done'
heard=$(sed -n '/^play: tap OkButton/,/^play: done/p' "$tmp/run.out" | grep -c '^hear: se_sys_021' || true)
[ "$heard" -ge 2 ] || fail "the start effect and the slot's change did not both sound ($heard)" "$tmp/run.out"
report=$(python3 "$run_log_check" "$tmp/run.out") || { echo "$report"; fail "the send printed an error or a warning" "$tmp/run.out"; }
echo "the investigation's start and slot change played their effects and sounds"
