# A guild member started again: alpha joins the bot guild "Veterans" from the recruit list, whose
# cell shows the guild's level limit (30), not the no-limit text; then, on the same data folder
# and the same server, the footer's guild button leads straight to the guild top, not to the
# offer to join or found one.
start_server guild "$tmp/root" --player alpha
play guild "$tmp/data-guild" "$play/guild-member-join.txt" "$tmp/run-join.out" done ||
  fail "the joining run did not play to its end" "$tmp/run-join.out"
grep -qF 'answer: /legion/applymember/request 0' "$tmp/guild.out" || fail "the server seated nobody" "$tmp/guild.out"
# The list's line: the cells' texts in order, "Dawnguard" (no limit) before "Veterans" (30).
list=$(grep -m1 '^see: GuildRecruitListScreen ' "$tmp/run-join.out" || true)
[ -n "$list" ] || fail "the run did not show the recruit list" "$tmp/run-join.out"
veterans=${list#*\"Veterans\"}
[ "$veterans" != "$list" ] || fail "the recruit list did not show Veterans: $list" "$tmp/run-join.out"
case "$veterans" in *'"30"'*) ;; *) fail "the Veterans cell did not show its level limit 30: $list" "$tmp/run-join.out" ;; esac
case "$veterans" in *'"制限なし"'*) fail "the Veterans cell showed no limit: $list" "$tmp/run-join.out" ;; esac
case "${list%%\"Veterans\"*}" in *'"制限なし"'*) ;; *) fail "the Dawnguard cell did not show no limit: $list" "$tmp/run-join.out" ;; esac
in_order "$tmp/run-join.out" 'see: GuildRecruitListScreen' 'see: GuildTopScreen' 'play: done'

play guild "$tmp/data-guild" "$play/guild-member-return.txt" "$tmp/run-return.out" done ||
  fail "the member's second start did not reach its guild top" "$tmp/run-return.out"
in_order "$tmp/run-return.out" 'play: tap GuildButton' 'see: GuildTopScreen' 'play: done'
! grep -qF 'see: popup GuildBeforeJoinPopup' "$tmp/run-return.out" ||
  fail "the member was offered to join or found a guild" "$tmp/run-return.out"
echo "alpha saw the level limit of Veterans, joined it and, started again, went straight to its guild top"
