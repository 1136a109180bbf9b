# The raid top of the demo raid: its state shown as the state's text, the ranking's "all" tab with
# the content's fighters, and the reward lists' ranking and rank tabs with their rows; both popups
# closed by their close buttons, back on the raid top.
start_server raid "$tmp/root" --player alpha
play raid "$tmp/data-raid" "$play/raid-top-lists.txt" "$tmp/run-raid.out" done ||
  fail "the raid top's lists were not played to their end" "$tmp/run-raid.out"
top=$(grep -m1 '^see: RaidEventTopScreen' "$tmp/run-raid.out" || true)
case "$top" in *'"挑戦可能"'*) ;; *) fail "the raid top does not show its state's text: $top" "$tmp/run-raid.out" ;; esac
case "$top" in *'"fight"'* | *'"cooltime"'* | *'"end"'*) fail "the raid top shows the state's plain word: $top" "$tmp/run-raid.out" ;; esac
in_order "$tmp/run-raid.out" 'play: tap TabAll' 'play: saw RaidRankingCell_3' 'play: close RaidEventRankingListPopup' \
  'play: tap RankingTab' 'play: saw 2位～10位' 'play: tap RankTab' 'play: saw ランク2' 'play: close RaidEventRewardPopup' \
  'play: saw BattleButton' 'play: done'
grep -qF 'answer: /raid/ranking 0' "$tmp/raid.out" || fail "the server was not asked for the ranking" "$tmp/raid.out"
echo "the raid top showed its state, the ranking of its fighters and the reward lists' rows"
