# A talk at home that raises closeness: the demo player owns the companion standing at home
# (character 106), so its first talk gains closeness, and the performance that shows it plays on
# the talk scene's portrait of the character (once it looked for one the scene did not show, and
# only a warning came); a tap ends it and the talk.
start_server talk "$tmp/root" --player demo
play talk "$tmp/data" "$play/demo-player.txt" "$tmp/first.out" || fail "the demo player did not reach home" "$tmp/first.out"
play talk "$tmp/data" "$play/home-talk-closeness.txt" "$tmp/run.out" done || fail "the talk's closeness did not play" "$tmp/run.out"
in_order "$tmp/run.out" 'see: home talk 106 conversation 10601' 'see: home closeness 106 +30 levels 0 on PortraitCharacter' \
  'play: tap TapArea' 'see: home talk 106 ended' 'play: done'
grep -qF 'state: home Friendship=106 Level=1 Point=30' "$tmp/talk.out" || fail "the server did not add the talk's closeness" "$tmp/talk.out"
report=$(python3 "$run_log_check" "$tmp/run.out") || { echo "$report"; fail "the talk printed an error or a warning" "$tmp/run.out"; }
echo "a home talk raised the companion's closeness and played its performance on the talk's portrait"
