# The demo marathon's story and episode selects (the marathon road, a named player): the story
# cell of story 1001 labels its progress (its one released episode never played: NEW) and stands
# one clear mark per episode of the story (two); the reward board shows the next point reward
# (1,000 money) as the money icon; the episode cells are the quest cells' badges (the recommended
# level and the stamina cost beside the episode's name).
start_server marathon "$tmp/root" --player alpha
play marathon "$tmp/data-marathon" "$play/marathon-event.txt" "$tmp/run-marathon.out" done ||
  fail "the marathon road did not play to its end" "$tmp/run-marathon.out"
in_order "$tmp/run-marathon.out" 'see: event marathon story 1001 progress NEW marks 2' \
  'see: event marathon board icon MoneyIcon 4:1 x1000' 'see: MarathonEventEpisodeSelectScreen' 'play: done'
episodes=$(grep -m1 '^see: MarathonEventEpisodeSelectScreen' "$tmp/run-marathon.out" || true)
for shown in '"Wolves at the gate"' '"推奨Lv"' '"消費スタミナ"'; do
  case "$episodes" in *"$shown"*) ;; *) fail "the episode select does not show $shown: $episodes" "$tmp/run-marathon.out" ;; esac
done
echo "the marathon selects showed the story's progress and marks, the board's reward icon and the episodes' badges"
