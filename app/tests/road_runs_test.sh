#!/bin/bash
# The title road against the loopback server, as a player plays it:
#   1. the demo player (the content player "demo", past the tutorial at the name entry, with the
#      grown collection; every case's new player but those of cases 8-10, 12, 15, 20 and 21) reaches
#      home (terms, size question, downloading display, name, the end of the tutorial and the
#      home's top data);
#   2. a second run on the same data folder fetches nothing and asks no terms, size or name;
#   3. against a server with one fault at each fetching level, a player who presses each Retry
#      still reaches home;
#   4. two data folders, one server: the first plays a new player whose account holds a transfer
#      ID, the second takes the account over by ID and password from the title, and the first
#      then finds its account gone and starts over as a new player;
#   5. against a server that refuses the cue-sheet table once, the player is told (the file's
#      download error popup with its error code), and its Retry fetches the table again on the
#      way home;
#   6. the main road to its end (`--until done`): home, the quest choice, the story and episode
#      selects, the party select, a quest battle won by the attack button, its results (the
#      player page skipped, then the reward page, each left by its next button), the episode
#      select with the next episode released, back to the story select and home; the server
#      spends the stamina (100 -> 90) and records the clear; then the same player again
#      (app/play/battle-again.txt): the title, home, the same episode and its results, whose
#      player page begins at the level the first one ended at.
#   7. a draw: home, the gacha screen, the demo 10-draw confirmed, the summon movie, two skips,
#      the result screen with the drawn items and back to the gacha screen; the server charges
#      free stones (paid ones untouched) and keeps ten more pieces of equipment;
#   8. the demo raid: a named player through the raid top, the AP boost and the raid sortie to a
#      battle and back to the raid top with the damage dealt and the AP spent;
#   9. a new player as the demo content starts one (the tutorial at step 0): the title sets step
#      100 and asks the size, the tutorial screen plays scene 1, its skip button's full-skip
#      question is accepted, the title comes again and its wake-up's name entry (790) leads home
#      (990, then 1000), the server answering every tutorial request with 0.
#  10. a new player's real first start (app/play/new-player.txt): scene 1, the opening movie over
#      the first download, scene 2 with the name and the second companion, the tutorial battle,
#      scene 3's part of that companion, the summon's performance and result, scene 4, home at
#      step 900, the guided retry draw kept (910), the guided party formation with the summoned
#      companion saved (990), home again at 1000 with its login bonus, then a drop item and the
#      main road's first episode won with the tutorial's party and home again, the server
#      answering every tutorial request with 0.
#  11. a reinforcement: home, the equipment top, the choice of the base, two ores as materials,
#      the reinforce button, the result and back; the server charges the cost and deletes the ores.
#  12. the demo marathon: a named player through the home banner, the event top, the story and
#      episode selects and the party select to a battle in auto mode, back to the episode select
#      and through the story select to the event top with points.
#  13. the BGM volume: a new player, then home, the footer's settings, the game settings' sound tab
#      and its BGM slider slid to 40, closed (the notification schedules set again); a second run
#      on the same data folder finds 40 on the slider and hears its first BGM at 0.4.
#  14. the help pages: a new player, then home, the footer's settings and the help page served by
#      the loopback server: a support-mail link opens the composer (a mail application scripted
#      in), the official site's link the browser, the FAQ link a page inside, and back.
#  15. two players chatting in a guild: two data folders, one server with the content players
#      alpha and beta; alpha founds a guild with automatic approval and opens its chat, beta
#      (started once the server has answered "/legion/create") finds it in the recruit list,
#      joins, opens the chat and posts; alpha answers; each run shows the other's line.
#  16. the party formation and strengthening: a new player, then home, the footer's character
#      button, the formation, unit 121 chosen for the first party's third slot and saved, the
#      strengthen list's first-visit help, unit 102 with three small pieces strengthened (the
#      flights, the count-up, the success effect); a second run on the same data folder finds the
#      saved party and the new level. The server keeps the party, the level, the stock and the gold.
#  17. the shops: a new player, then the merchant's first entry bought (the price leaves the
#      money), a pack of stones bought through the store after the age question (the ledger shows
#      the charge consumed, the server grants the pack once, the revenue is tracked), the shop
#      entry again, which finds nothing left to credit, and a second pack without the age question
#      (the server kept the answer); no receipt, signature or token in a log. Then, against a server
#      whose clock file sets its day, a new player buys the merchant's second entry on an even
#      server day and another on the next day: the two days sell different lineups. Last, a
#      server that keeps its players (--store) answers the age question of a stone purchase, is
#      restarted on the same store, and the next purchase asks no age.
#  18. the skill strengthening: a new player, then home, the footer's character button, the skill
#      strengthen list's first-visit help, unit 106 and the limit break's first-visit help, its first
#      skill strengthened with three small books (the preview, the flights, the result), then its
#      second skill, at its level cap, limit-broken (the effect and the result popup). The server
#      keeps the skill levels, the limit break and the gold.
#  19. a character quest: a new player to the main road's end, then home, the quest choice's extra
#      quests (their first-visit help), the character quest of Jin, the story and its first episode,
#      the party select's sortie, a battle won by the attack button, the results and back to the
#      episode select with the next episode released, then back through the story select to the
#      character quest list. The server spends the stamina and records the clear.
#  20. two players in one co-op battle: two data folders, one server with the content players
#      alpha and beta and a fixed co-op seed; alpha makes a room for the co-op time quest, beta
#      (started once the server has answered "/multi/makeroom") joins it from the lobby; alpha
#      starts, both load, fight in auto mode (the second wave brought in behind the wave change's
#      gradation) and leave the results with the same result and the same digest of the turns.
#  21. the co-op pair of case 20 against a server that closes the guest's in-game socket as the
#      battle's second round starts: the guest answers the rejoin question, reconnects and resumes
#      where the room stands; the room wins and both leave the results with a clear.
#  22. the main road of scripts/run (the new player's five plays, then the demo player's five, on
#      one server) starting a minute before the server's midnight: every play ends well, the new
#      day's login bonus closed where it came.
#  23. the same road starting a minute before 04:00, when the day's notice page starts again.
#  24. what the program's own installers show, against a server whose player holds a full stack of
#      unit upgrade materials (9999): a new player receives the day's log-in mission alone and sees
#      it in the reward popup; the same player again: the title sends the device token and waits
#      for the server's answer before home, and the first episode's start warns of the full
#      stack in the check-box popup, whose yes goes on to the party select.
#   road_runs_test.sh LUDRA TESTSERVER CONTENT_TOOL CONTENT_FOLDER PLAY_FOLDER [CASES]
# CASES is a comma list of the case numbers to play (all when left out). The cases stand
# unindented inside their `if wants N` so that each reads as the run it is.
set -euo pipefail
ludra="$1" testserver="$2" content="$3" folder="$4" play="$5" cases="${6:-all}"
source "$(dirname "$0")/loopback_servers.sh"
# Each run at the test's pace (`fast_frames`): with fast frames requests and the play scripts'
# waits still count real time.
# play_coop_pair SERVER GUEST_SCRIPT: the co-op pair against the running server SERVER, each on a
# data folder of its own: alpha's app/play/coop-host.txt and, once the server has answered
# "/multi/makeroom", beta's GUEST_SCRIPT, both to `done` ($tmp/run-SERVER-host.out and
# $tmp/run-SERVER-guest.out); fails unless both end with 0.
play_coop_pair() {
  local server="$1" guest="$2" guest_code=0
  play_first "$server" "$tmp/data-$server-alpha" "$play/coop-host.txt" "$tmp/run-$server-host.out" \
    'answer: /multi/makeroom 0' "the host's run made no room"
  play "$server" "$tmp/data-$server-beta" "$play/$guest" "$tmp/run-$server-guest.out" done || guest_code=$?
  second_and_first "$guest_code" "$tmp/run-$server-host.out" "$tmp/run-$server-guest.out"
}

"$content" build "$folder" "$tmp/root" >/dev/null
# The servers of the first five cases start only for the cases played: CTest runs the groups of
# cases side by side, and under the sanitizers each idle server holds a quarter of a gigabyte.
if wants 1 || wants 2; then start_server plain "$tmp/root" --player demo; fi
if wants 3; then start_server faults "$tmp/root" --player demo --faults "$folder/faults-every-level.txt"; fi
transfer_password="Move-Pass-2026"
if wants 4; then start_server transfer "$tmp/root" --player demo --transfer-password "$transfer_password"; fi
if wants 5; then start_server cuesheet "$tmp/root" --player demo --faults "$folder/faults-cue-sheet.txt"; fi

if wants 1; then
# 1. A new player. The first download: 12 files (the loading tips among them), the voice-type
# banks (two files each) of the nine characters the demo player holds beyond the first three, and
# the story packs of the thirteen characters the player has met (Jin, of the character quest, and
# the twelve of its collection) with the icons that exist of them.
play plain "$tmp/data" "$play/demo-player.txt" "$tmp/run-new.out" || fail "a new player did not reach home" "$tmp/run-new.out"
for seen in 'see: TitleScreen "' 'see: popup TermsServiceAgreeConfirmPopup' 'see: downloading display shown' \
  'see: downloading 45/45 (100%)' 'see: name taken "Player"' 'ludra: reached home'; do
  grep -qF "$seen" "$tmp/run-new.out" || fail "a new player's run lacks: $seen" "$tmp/run-new.out"
done
# Once the terms stand agreed, the login prepares the purchase store (before the master is there).
in_order "$tmp/run-new.out" 'see: popup TermsServiceAgreeConfirmPopup' 'see: sdk purchase setup' 'see: downloading display shown'
# A clean first start raises no false alarm: no warning, no error.
if grep -E '^\[(Warning|Error|Exception)\]' "$tmp/run-new.out"; then
  fail "a new player's clean run printed a warning or error" "$tmp/run-new.out"
fi
# A new player at the name entry (790): the saved name moves the player to 990, and the first
# home entry ends the tutorial (1000) before it asks for the home's top data.
for seen in 'state: tutorial step=990 from=790' 'answer: /tutorial/updatestep 0' 'state: tutorial step=1000 from=990' 'answer: /mypage/top 0'; do
  grep -qF "$seen" "$tmp/plain.out" || fail "the server's log of a new player's run lacks: $seen" "$tmp/plain.out"
done
echo "a new player reached home"
fi

if wants 2; then
# 2. The same player again.
play plain "$tmp/data" "$play/returning-player.txt" "$tmp/run-again.out" done ||
  fail "a returning player did not reach home" "$tmp/run-again.out"
if grep -E 'see: downloading|see: popup TermsServiceAgreeConfirmPopup|see: popup LudraSimplePopupS|see: name taken' "$tmp/run-again.out"; then
  fail "a returning player was asked or fetched something" "$tmp/run-again.out"
fi
# The first arrival of the day shows the notice page, served by the loopback server, and its
# close ends it.
in_order "$tmp/run-again.out" 'see: MyPageScreen' 'see: popup WebViewPopup' \
  "see: sdk webview load $(cat "$tmp/plain.url")/webview/information/list" 'play: close WebViewPopup' 'play: done'
# The companion at home talks once: its first talk's lines, then home again; the server keeps
# the conversation as heard.
in_order "$tmp/run-again.out" 'play: tap MyPageCharacter_106' 'see: home talk 106 conversation 10601' \
  'see: message "Back already? The gate was quiet while you were out."' \
  'see: message "Come and tell me about it when you have a moment."' 'see: home talk 106 ended' 'play: done'
in_order "$tmp/plain.out" 'state: home Conversation=10601 Unit=106' 'answer: /character/conversation 0'
echo "a returning player fetched nothing, was asked nothing, closed the day's notice page and heard the companion's first talk"
fi

if wants 3; then
# 3. One fault at each fetching level.
play faults "$tmp/data-faults" "$play/faults-every-level.txt" "$tmp/run-faults.out" ||
  fail "with a fault at every level the run did not reach home" "$tmp/run-faults.out"
retries=$(grep -c '^play: tap リトライ' "$tmp/run-faults.out" || true)
[ "$retries" -eq 3 ] || fail "expected three Retry presses, saw $retries" "$tmp/run-faults.out"
faults=$(grep -c '^ludra-testserver: fault on' "$tmp/faults.out" || true)
expected=$(grep -c '^/' "$folder/faults-every-level.txt" || true)
[ "$faults" -eq "$expected" ] || fail "the server dealt $faults of its $expected faults" "$tmp/faults.out"
echo "every fault was met and recovered with Retry"
fi

if wants 4; then
# 4. An account moved by ID and password from data folder A to data folder B.
grouped() { echo "$1" | rev | sed 's/.../&,/g; s/,$//' | rev; }  # 123456789 -> 123,456,789
play transfer "$tmp/data-a" "$play/demo-player.txt" "$tmp/run-a.out" || fail "device A did not reach home" "$tmp/run-a.out"
issued=$(sed -n 's/^ludra-testserver: transfer id \([0-9]*\) issued for player \([0-9]*\)$/\1 \2/p' "$tmp/transfer.out")
[ "$(echo "$issued" | wc -l)" -eq 1 ] && [ -n "$issued" ] || fail "expected one transfer id for device A" "$tmp/transfer.out"
read -r transfer_id player_a <<<"$issued"
sed -e "s/@TRANSFER_ID@/$transfer_id/" -e "s/@TRANSFER_PASSWORD@/$transfer_password/" \
  "$play/transfer-enter-id.txt" >"$tmp/transfer-enter-id.txt"
play transfer "$tmp/data-b" "$tmp/transfer-enter-id.txt" "$tmp/run-b.out" ||
  fail "device B did not take the account over and reach home" "$tmp/run-b.out"
for seen in 'see: popup DataTransferIdInputPopup' 'see: popup LudraSimplePopup "引き継ぎ完了"' \
  "see: TitleScreen \"タップしてスタート\" \"Ver.1.0.0 (1)\" \"$(grouped "$player_a")\"" 'ludra: reached home'; do
  grep -qF "$seen" "$tmp/run-b.out" || fail "device B's run lacks: $seen" "$tmp/run-b.out"
done
# B's login as A's player is not a new player: the server issues no further id for it.
[ "$(grep -c '^ludra-testserver: transfer id' "$tmp/transfer.out")" -eq 1 ] ||
  fail "device B logged in as a new player, not as A's" "$tmp/transfer.out"
echo "device B took device A's account over by ID and password"

play transfer "$tmp/data-a" "$play/transfer-old-device.txt" "$tmp/run-a2.out" ||
  fail "device A did not start over after its account moved" "$tmp/run-a2.out"
grep -qF "\"$(grouped "$player_a")\"" "$tmp/run-a2.out" || fail "device A did not start from its old account" "$tmp/run-a2.out"
grep -q '^see: popup LudraSimplePopupS' "$tmp/run-a2.out" || fail "device A was not told its account moved" "$tmp/run-a2.out"
player_a2=$(sed -n 's/^ludra-testserver: transfer id [0-9]* issued for player //p' "$tmp/transfer.out" | sed -n 2p)
[ -n "$player_a2" ] && [ "$player_a2" != "$player_a" ] || fail "device A did not start over as a new player" "$tmp/transfer.out"
grep -q 'ludra: reached home' "$tmp/run-a2.out" || fail "device A's new player did not reach home" "$tmp/run-a2.out"
# The password reaches no console line and
# no log file of either device.
if grep -F "$transfer_password" "$tmp"/run-*.out "$tmp/transfer.out"; then
  fail "the transfer password reached a console"
fi
if grep -rlF "$transfer_password" "$tmp/data-a" "$tmp/data-b"; then fail "the transfer password reached a saved file"; fi
echo "device A found its account gone and started over as a new player"
fi

if wants 5; then
# 5. The cue-sheet table refused once.
play cuesheet "$tmp/data-cue" "$play/faults-cue-sheet.txt" "$tmp/run-cue.out" ||
  fail "with the cue-sheet table refused once the run did not reach home" "$tmp/run-cue.out"
grep -qF 'see: popup LudraSimplePopupS "エラー"' "$tmp/run-cue.out" || fail "the failed cue-sheet table was not told" "$tmp/run-cue.out"
grep -qF 'エラーコード 0-1' "$tmp/run-cue.out" || fail "the download error popup gave no error code" "$tmp/run-cue.out"
! grep -q '^wake-up: CueSheetLoad end false' "$tmp/run-cue.out" ||
  fail "the wake-up ended at the cue-sheet table though its Retry fetched it again" "$tmp/run-cue.out"
grep -q '^ludra-testserver: fault on' "$tmp/cuesheet.out" || fail "the cue-sheet fault was not dealt" "$tmp/cuesheet.out"
echo "a cue-sheet table that did not arrive was told, and its Retry fetched it on the way home"
fi

if wants 6; then
# 6. The main road to its end.
start_server road "$tmp/root" --player demo
play road "$tmp/data-road" "$play/demo-player.txt" "$tmp/run-road.out" done ||
  fail "the main road did not play to its end" "$tmp/run-road.out"
# The screens in the order the road meets them (each screen line once its move has ended).
order=$(grep -E '^see: ([A-Za-z]+Screen|battle result)' "$tmp/run-road.out" | sed -E 's/^see: ([A-Za-z]+Screen|battle result [a-z]+).*/\1/' |
  grep -vx 'TitleScreen' | tr '\n' ' ')
expected='MyPageScreen QuestStorySelectScreen QuestEpisodeSelectScreen PartySelectScreen InGameScreen battle result clear '
expected+='QuestEpisodeSelectScreen QuestStorySelectScreen MyPageScreen '
[ "$order" = "$expected" ] || fail "the main road's screens were: $order" "$tmp/run-road.out"
# The header's current stamina of its maximum: 100 of 100 up to the party select, 90 after the
# battle (the first header line after the sortie), each after the screen's title.
before=$(sed -n '1,/^see: PartySelectScreen/p' "$tmp/run-road.out" | grep '^see: header' | tail -1)
after=$(sed -n '/^play: tap DecisionButton/,$p' "$tmp/run-road.out" | grep '^see: header' | head -1)
case "$before" in 'see: header "'*'" "100" "100"'*) ;; *) fail "the header before the battle showed: $before" "$tmp/run-road.out" ;; esac
case "$after" in 'see: header "'*'" "90" "100"'*) ;; *) fail "the header after the sortie showed: $after" "$tmp/run-road.out" ;; esac
# The battle's banners: its first wave's and a later turn's.
grep -qE '^see: wave 1/[0-9]+$' "$tmp/run-road.out" || fail "the battle showed no wave banner" "$tmp/run-road.out"
grep -qE '^see: turn [2-9]' "$tmp/run-road.out" || fail "the battle showed no turn banner" "$tmp/run-road.out"
# The battle's digest beside its result: the SHA-1 of its turns document.
grep -qE '^see: battle digest [0-9a-f]{40}$' "$tmp/run-road.out" || fail "the battle printed no digest" "$tmp/run-road.out"
# The first turn as its taps chose it: the first unit's skill on the enemy whose figure was tapped
# (not the default target), the second unit's heal on the ally picked from the list (the first
# cell: the first unit), the third unit's charge (the attack button alone gives attacks).
first_turn=$(sed -n '/^play: tap AttackButton/,/^see: battle turn 2/p' "$tmp/run-road.out" | grep '^see: command ' || true)
echo "$first_turn" | grep -qE '^see: command p[0-9]+101 skill "疾風突き" e121$' ||
  fail "the first unit's skill was not on the tapped enemy e121: $first_turn" "$tmp/run-road.out"
echo "$first_turn" | grep -qE '^see: command p[0-9]+102 skill "癒しの祈り" p[0-9]+101$' ||
  fail "the second unit's heal was not on the ally picked from the list: $first_turn" "$tmp/run-road.out"
echo "$first_turn" | grep -qE '^see: command p[0-9]+103 Charge ' || fail "the third unit's charge was not the tapped command: $first_turn" "$tmp/run-road.out"
# The tuned first episode: its first wave lasts two turns or more, the second is the boss wave.
in_order "$tmp/run-road.out" 'see: wave 1/2' 'see: battle turn 2' 'see: boss'
[ "$(grep -c '^see: boss$' "$tmp/run-road.out")" -eq 1 ] || fail "the battle showed the boss alert other than once" "$tmp/run-road.out"
# The field: the party's units and the enemies as they join it.
grep -qE '^see: unit p[^ ]+ player hp [0-9]+$' "$tmp/run-road.out" || fail "the battle showed no unit of the party" "$tmp/run-road.out"
grep -qE '^see: unit e[^ ]+ enemy hp [0-9]+$' "$tmp/run-road.out" || fail "the battle showed no enemy" "$tmp/run-road.out"
# Their models stand loaded (unit 101's model is its master variation 1, every enemy's 2), the
# first unit's 疾風突き (one enemy, damage: a short skill) plays the player's short skill camera,
# and a direction timeline plays.
for seen in 'see: unit p[0-9]+101 model 1' 'see: unit e121 model 2' 'see: camera ing_cam_mot_player_skill_s_in' 'see: timeline [^ ]+'; do
  grep -qE "^$seen\$" "$tmp/run-road.out" || fail "the battle's presentation did not show: $seen" "$tmp/run-road.out"
done
# The results of the battle: the player page (the level and the experience gained), then the
# reward page (the money gained and the drops), before the episode select.
pages=$(sed -n '/^see: InGameScreen/,/^see: QuestEpisodeSelectScreen/p' "$tmp/run-road.out" |
  { grep -E '^see: result (player|reward)' || true; } | sed -E 's/^see: result (player|reward).*/\1/' | tr '\n' ' ')
[ "$pages" = 'player reward ' ] || fail "the result pages were: $pages" "$tmp/run-road.out"
# One level-up of each kind (values by hand: the player, unit 101 and its character start at 50 of
# the 100 their first level needs, the others at 0; the episode gives 60), a wooden and a silver box.
for seen in 'see: result player level 1 -> 2 exp +60' 'see: result unit 101 level 1 -> 2' 'see: result unit 102 level 1 -> 1' \
  'see: result unit 103 level 1 -> 1' 'see: result unit 105 level 1 -> 1' 'see: popup PlayerLevelUpPopup "レベルアップ" "プレイヤーレベル 1" "2"' \
  'see: popup MyPageFriendshipLevelUpPopup' 'see: result reward money +100 drops 2'; do
  grep -qF "$seen" "$tmp/run-road.out" || fail "the first battle's results lack: $seen" "$tmp/run-road.out"
done
# Each episode cell shows its recommended level (2 and 1) before its stamina (10), each after its label.
grep -qE '^see: QuestEpisodeSelectScreen "50%" "0%" "始まりの浜" .*"岩の番人" "推奨Lv" "Lv\.2" "消費スタミナ" "10" .*"浜辺の魔物" "推奨Lv" "Lv\.1" "消費スタミナ" "10"' "$tmp/run-road.out" ||
  fail "the episode select after the battle does not show the next episode" "$tmp/run-road.out"
for seen in 'answer: /quest/start 0' 'answer: /quest/end 0' 'state: quest Stamina=90 ' \
  'state: quest MainEpisodeId=10101 FirstClearTime='; do
  grep -qF "$seen" "$tmp/road.out" || fail "the server's log of the main road lacks: $seen" "$tmp/road.out"
done
echo "the main road went home, through a quest battle won, and back home"
# The same player again on the same data folder: the title, home, the same episode, its results.
play road "$tmp/data-road" "$play/battle-again.txt" "$tmp/run-battle-again.out" done ||
  fail "the second battle's road did not play to its end" "$tmp/run-battle-again.out"
first=$({ grep -m1 -E '^see: result player level ' "$tmp/run-road.out" || true; } | sed -E 's/^see: result player level [0-9]+ -> ([0-9]+) .*/\1/')
again=$({ grep -m1 -E '^see: result player level ' "$tmp/run-battle-again.out" || true; } | sed -E 's/^see: result player level ([0-9]+) -> .*/\1/')
[ -n "$first" ] && [ "$first" = "$again" ] ||
  fail "the second battle's results began at level $again, the first ended at level $first" "$tmp/run-battle-again.out"
grep -qE '^see: result reward money \+[0-9,]+ drops [0-9]+$' "$tmp/run-battle-again.out" ||
  fail "the second battle showed no reward page" "$tmp/run-battle-again.out"
# From the first battle's after values (the player 2 at 10, unit 101 2 at 10, the others 1 at 60)
# another 60 levels up the three units that had 60 (120 of 100), not the player nor unit 101.
for seen in 'see: result player level 2 -> 2 exp +60' 'see: result unit 101 level 2 -> 2' 'see: result unit 102 level 1 -> 2'; do
  grep -qF "$seen" "$tmp/run-battle-again.out" || fail "the second battle's results lack: $seen" "$tmp/run-battle-again.out"
done
[ "$(grep -c 'state: quest MainEpisodeId=10101 ' "$tmp/road.out")" -ge 2 ] ||
  fail "the server did not record two clears of the first episode" "$tmp/road.out"
echo "a second battle of the same episode began its results where the first ended"
fi

if wants 7; then
# 7. A draw on the gacha, as a returning player.
start_server gacha "$tmp/root" --player demo
play gacha "$tmp/data-gacha" "$play/demo-player.txt" "$tmp/run-gacha-new.out" ||
  fail "a new player did not reach home" "$tmp/run-gacha-new.out"
play gacha "$tmp/data-gacha" "$play/gacha-draw.txt" "$tmp/run-gacha.out" done ||
  fail "the draw did not play to its end" "$tmp/run-gacha.out"
in_order "$tmp/run-gacha.out" 'see: GachaScreen' 'see: popup FreeStoneGachaDetermineConfirmPopup' 'play: tap SummonButton' \
  'see: GachaPerformanceScreen' 'see: movie starts' 'play: tap SkipButton' 'see: movie ends' 'see: GachaResultScreen' \
  'see: GachaScreen' 'play: done'
grep -E '^see: GachaResultScreen' "$tmp/run-gacha.out" | grep -qE '"(Wooden|Iron|Steel|Silver|Dragon) Sword|"(Round Shield|Tower Shield|Aegis)' ||
  fail "the result screen named no drawn item" "$tmp/run-gacha.out"
grep -qE '^state: gacha Action=summon GachaId=110 Free=[0-9]+ Paid=500 .*EquipmentCount=40 ' "$tmp/gacha.out" ||
  fail "the server's log lacks the draw's state" "$tmp/gacha.out"
echo "the 10-draw was confirmed, played, shown and left back to the gacha"
fi

if wants 8; then
# 8. The demo raid (the content's dates follow the build, so it is open now): a named player
# from home through the footer's raid button to the raid top, a boost of 2 AP, the party select's
# raid sortie, the battle to its end and the raid top again with the damage dealt.
start_server raid "$tmp/root" --player alpha
play raid "$tmp/data-raid" "$play/raid-event.txt" "$tmp/run-raid.out" done ||
  fail "the raid road did not play to its end" "$tmp/run-raid.out"
grep -qF 'see: event raid 1 rank 1 state fight ap 6 damage 0' "$tmp/run-raid.out" ||
  fail "the raid top did not show the full AP before the battle" "$tmp/run-raid.out"
grep -qE '^see: event raid 1 rank 1 state fight ap 4 damage [1-9][0-9]*$' "$tmp/run-raid.out" ||
  fail "the raid top after the battle shows no damage or the AP unspent" "$tmp/run-raid.out"
for seen in 'answer: /raid/start 0' 'answer: /raid/end 0' 'state: event Action=start Raid=1 Rank=1 BP=4 '; do
  grep -qF "$seen" "$tmp/raid.out" || fail "the server's log of the raid road lacks: $seen" "$tmp/raid.out"
done
echo "the raid road dealt damage to the demo boss and came back to the raid top"
fi

if wants 9; then
# 9. A new player (the root's own, at step 0) who leaves the tutorial in its first scene.
start_server tutorial "$tmp/root"
play tutorial "$tmp/data-tutorial" "$play/tutorial-skip.txt" "$tmp/run-tutorial.out" done ||
  fail "a new player who skipped the tutorial did not reach home" "$tmp/run-tutorial.out"
for seen in 'see: TutorialScreen' 'see: skip on' 'see: popup LudraSimplePopupS' 'see: name taken "Player"' \
  'see: request MyPageScreen' 'play: done'; do
  grep -qF "$seen" "$tmp/run-tutorial.out" || fail "the tutorial skip's run lacks: $seen" "$tmp/run-tutorial.out"
done
# The server's steps in order, each request answered with 0.
steps=$(grep '^state: tutorial step=' "$tmp/tutorial.out" | tr '\n' ' ')
[ "$steps" = 'state: tutorial step=100 from=0 state: tutorial step=790 from=100 state: tutorial step=990 from=790 state: tutorial step=1000 from=990 ' ] ||
  fail "the server's tutorial steps were: $steps" "$tmp/tutorial.out"
if grep -E '^answer: /tutorial/' "$tmp/tutorial.out" | grep -vE ' 0$'; then
  fail "a tutorial request was refused" "$tmp/tutorial.out"
fi
grep -qF 'answer: /tutorial/skip 0' "$tmp/tutorial.out" || fail "the server saw no skip" "$tmp/tutorial.out"
echo "a new player skipped the tutorial in its first scene and reached home through the name entry"
fi

if wants 10; then
# 10. A new player's real first start: the tutorial through to home, then the main road.
start_server tutorial-play "$tmp/root"
play tutorial-play "$tmp/data-tutorial-play" "$play/new-player.txt" "$tmp/run-tutorial-play.out" done ||
  fail "a new player did not play the tutorial through to home and on through the main road" "$tmp/run-tutorial-play.out"
in_order "$tmp/run-tutorial-play.out" 'see: TutorialScreen' 'see: message "A stranger lay on the sand' 'see: movie starts' \
  'see: movie ends' 'see: popup PlayerNameEditPopup' 'see: chose "Stand beside Sol"' 'see: InGameScreen' \
  'see: battle result clear' 'see: TutorialScreen' 'said Sol."' 'see: GachaPerformanceScreen' 'see: GachaResultScreen' \
  'see: TutorialScreen' 'see: message ""A new companion!' 'see: MyPageScreen' 'see: GachaScreen' \
  'see: GachaPerformanceScreen' 'see: GachaResultScreen' 'see: popup LudraSimpleDynamicFontPopupM' 'see: MyPageScreen' \
  'see: CharacterTopScreen' 'see: PartyFormationScreen' '| 104 Lv1 | saved' 'see: MyPageScreen' 'see: popup LoginBonusPopup' \
  'play: tap MyPageDropItem_1' 'see: QuestStorySelectScreen' 'see: PartySelectScreen' 'see: InGameScreen' \
  'see: battle result clear' 'see: QuestEpisodeSelectScreen' 'see: QuestStorySelectScreen' 'see: MyPageScreen' 'play: done'
# Scene 3 played the chosen companion's part only.
if grep -qF "I'm glad you stood beside me" "$tmp/run-tutorial-play.out"; then
  fail "scene 3 played the part of the companion not chosen" "$tmp/run-tutorial-play.out"
fi
steps=$(grep '^state: tutorial step=' "$tmp/tutorial-play.out" | sed 's/^state: tutorial //' | tr '\n' ' ')
expected='step=100 from=0 step=200 from=100 step=300 from=200 step=310 from=300 step=400 from=310 step=500 from=400 '
expected+='step=600 from=500 step=700 from=600 step=900 from=700 step=910 from=900 step=990 from=910 step=1000 from=990 '
[ "$steps" = "$expected" ] || fail "the server's tutorial steps were: $steps" "$tmp/tutorial-play.out"
if grep -E '^answer: /tutorial/' "$tmp/tutorial-play.out" | grep -vE ' 0$'; then
  fail "a tutorial request was refused" "$tmp/tutorial-play.out"
fi
for seen in 'answer: /tutorial/setchoice 0' 'answer: /tutorial/queststart 0' 'answer: /tutorial/questend 0' \
  'answer: /tutorial/getchoice 0' 'answer: /tutorial/summon 0' 'answer: /profile/playername 0' \
  'answer: /tutorial/gachalist 0' 'answer: /tutorial/tryretrygacha 0' 'answer: /tutorial/confirmretrygacha 0' \
  'answer: /tutorial/partyupdate 0' 'answer: /mypagedropitem/receive 0' 'state: party No=1 Name=パーティ1 Slots=101:,102:,103:,104:'; do
  grep -qF "$seen" "$tmp/tutorial-play.out" || fail "the server's log of the tutorial lacks: $seen" "$tmp/tutorial-play.out"
done
# After the tutorial the main road's first episode is fought with the party the tutorial saved:
# 10 stamina spent, the clear recorded.
in_order "$tmp/tutorial-play.out" 'state: tutorial step=1000 from=990' 'state: quest Stamina=90 ' 'state: quest MainEpisodeId=10101 '
echo "a new player played the tutorial through to its end at home and on through the main road"
fi

if wants 11; then
# 11. A reinforcement, as a returning player.
start_server equipment "$tmp/root" --player demo
play equipment "$tmp/data-equipment" "$play/demo-player.txt" "$tmp/run-equipment-new.out" ||
  fail "a new player did not reach home" "$tmp/run-equipment-new.out"
play equipment "$tmp/data-equipment" "$play/equipment-reinforce.txt" "$tmp/run-equipment.out" done ||
  fail "the reinforcement did not play to its end" "$tmp/run-equipment.out"
in_order "$tmp/run-equipment.out" 'see: EquipTopScreen' 'see: EquipRebirthScreen' 'see: EquipReinforceScreen' \
  'play: tap ReinforceButton' 'see: equipment reinforced pe-0010 level 7 -> ' 'see: EquipRebirthScreen' 'play: done'
grep -qE '^state: equipment Action=upgrade .*EquipmentCount=28' "$tmp/equipment.out" ||
  fail "the server's log lacks the upgrade's state (the two ores gone)" "$tmp/equipment.out"
echo "the Silver Sword was reinforced with two ores and the screen came back to the choice of the base"
fi

if wants 12; then
# 12. The demo marathon (its dates follow the build, so it is open now): a named player from home
# through the marathon banner to the event top at 0 points out of the ranking, the story and
# episode selects, the party select's sortie, the battle in auto mode to its results, back to the
# episode select the first clear returns to, the story select and the event top again: the
# episode's 150 points with unit 101's 20 %, third behind two bots. The episode's Blue Slime and
# Golem each drop their material (100 %): two drops on the result.
start_server marathon "$tmp/root" --player alpha
play marathon "$tmp/data-marathon" "$play/marathon-event.txt" "$tmp/run-marathon.out" done ||
  fail "the marathon road did not play to its end" "$tmp/run-marathon.out"
in_order "$tmp/run-marathon.out" 'see: event marathon 1 points 0 ranking out next 100' 'see: MarathonEventStorySelectScreen' \
  'see: MarathonEventEpisodeSelectScreen' 'see: PartySelectScreen' 'see: InGameScreen' 'see: result reward money +0 drops 2' \
  'see: MarathonEventEpisodeSelectScreen' 'see: MarathonEventStorySelectScreen' \
  'see: event marathon 1 points 180 ranking 3 next 120' 'play: done'
# The battle was fought in auto mode: no attack button was tapped.
grep -qF 'IsAuto:True' "$tmp/run-marathon.out" || fail "the marathon battle did not go into auto mode" "$tmp/run-marathon.out"
if grep -qF 'AttackButton' <(grep '^play: tap' "$tmp/run-marathon.out"); then
  fail "the marathon battle was fought by the attack button" "$tmp/run-marathon.out"
fi
[ "$(grep -cF 'answer: /limitedevent/marathon/top 0' "$tmp/marathon.out")" -eq 2 ] ||
  fail "the server did not answer the event top twice" "$tmp/marathon.out"
for seen in 'answer: /quest/start 0' 'answer: /quest/end 0' 'state: event Action=marathon-end Event=1 Point=180 Ranking=3'; do
  grep -qF "$seen" "$tmp/marathon.out" || fail "the server's log of the marathon road lacks: $seen" "$tmp/marathon.out"
done
echo "the marathon road earned points in the demo event and came back to its top with a place"
fi

if wants 13; then
# 13. The BGM volume set and kept, as a returning player.
start_server settings "$tmp/root" --player demo
play settings "$tmp/data-settings" "$play/demo-player.txt" "$tmp/run-settings-new.out" ||
  fail "a new player did not reach home" "$tmp/run-settings-new.out"
play settings "$tmp/data-settings" "$play/settings-bgm.txt" "$tmp/run-settings.out" done ||
  fail "the BGM setting did not play to its end" "$tmp/run-settings.out"
in_order "$tmp/run-settings.out" 'see: ConfigTopScreen' 'see: popup GameSettingPopup' 'play: slide BgmSlider 40 ' 'play: saw 40' \
  'see: popup closed' 'see: sdk notify get 100' 'see: sdk notify get 102' 'see: sdk notify get 112' 'play: done'
play settings "$tmp/data-settings" "$play/settings-bgm-check.txt" "$tmp/run-settings-check.out" done ||
  fail "the kept BGM volume was not found on the slider" "$tmp/run-settings-check.out"
first_bgm=$(grep -m1 '^hear: bgm_' "$tmp/run-settings-check.out" || true)
case "$first_bgm" in *' volume 0.4') ;; *) fail "the first BGM of the second run was heard as: $first_bgm" "$tmp/run-settings-check.out" ;; esac
echo "the BGM volume was set to 40 and the next run played its BGM at 0.4"
fi

if wants 14; then
# 14. The served help pages, as a returning player with a mail application.
start_server web "$tmp/root" --player demo
play web "$tmp/data-web" "$play/demo-player.txt" "$tmp/run-web-new.out" || fail "a new player did not reach home" "$tmp/run-web-new.out"
echo '{"mailer": {"canSendMail": true}}' >"$tmp/web-sdk.json"
timeout "${LUDRA_RUN_TIMEOUT:-240}" "$ludra" "${fast_frames[@]}" --server "$(cat "$tmp/web.url")" --ca-file "$tmp/certs-web/ca.pem" --data-dir "$tmp/data-web" \
  --sdk-script "$tmp/web-sdk.json" --play "$play/settings-help.txt" --until done >"$tmp/run-web.out" 2>&1 ||
  fail "the help pages did not play to their end" "$tmp/run-web.out"
url=$(cat "$tmp/web.url")
in_order "$tmp/run-web.out" 'see: popup WebViewPopup' "see: sdk webview load $url/web/help/index.html" \
  'play: weblink 不具合の報告' 'see: sdk native mail to support@ludra.example "【不具合の報告】"' \
  'see: browser https://www.ludra.invalid/news' "see: sdk webview load $url/web/help/faq.html" \
  "see: sdk webview load $url/web/help/index.html" 'see: popup closed' 'play: done'
if grep -F 'see: sdk webview load https://www.ludra.invalid' "$tmp/run-web.out"; then
  fail "another site's page was loaded inside the game" "$tmp/run-web.out"
fi
echo "the served help page started a support mail, sent its outside link to the browser and showed its FAQ inside"
fi

if wants 15; then
# 15. Two players chatting in a guild, each on a data folder of its own against one server.
start_server guild "$tmp/root" --player alpha --player beta
play_first guild "$tmp/data-guild-alpha" "$play/guild-found.txt" "$tmp/run-guild-found.out" \
  'answer: /legion/create 0' "the founder's run made no guild"
join_code=0
play guild "$tmp/data-guild-beta" "$play/guild-join.txt" "$tmp/run-guild-join.out" done || join_code=$?
second_and_first "$join_code" "$tmp/run-guild-found.out" "$tmp/run-guild-join.out"
grep -qE '^see: chat [0-9]+ 1 beta: hello from beta$' "$tmp/run-guild-found.out" ||
  fail "the founder's chat did not show beta's line" "$tmp/run-guild-found.out"
grep -qE '^see: chat [0-9]+ 1 alpha: hello from alpha$' "$tmp/run-guild-join.out" ||
  fail "the joining player's chat did not show alpha's line" "$tmp/run-guild-join.out"
for seen in 'answer: /legion/create 0' 'answer: /legion/applymember/request 0'; do
  grep -qF "$seen" "$tmp/guild.out" || fail "the server's log of the guild road lacks: $seen" "$tmp/guild.out"
done
for seen in 'answer: /legion/chat/join 0' 'answer: /legion/chat/post 0'; do
  [ "$(grep -cF "$seen" "$tmp/guild.out")" -eq 2 ] || fail "the server did not answer two of: $seen" "$tmp/guild.out"
done
echo "alpha founded a guild, beta joined it, and each saw the other's line in the guild chat"
fi

if wants 16; then
# 16. Party formation and strengthening, then the same player again.
start_server party "$tmp/root" --player demo
play party "$tmp/data-party" "$play/demo-player.txt" "$tmp/run-party-new.out" || fail "a new player did not reach home" "$tmp/run-party-new.out"
play party "$tmp/data-party" "$play/party-and-strengthen.txt" "$tmp/run-party.out" done ||
  fail "the party and strengthen road did not play to its end" "$tmp/run-party.out"
# Unit 102 starts at level 1 with no exp; level L needs 100 x L, so the small pieces (100 exp,
# 100 gold each) bring 100, 200 and 300: level 2 with 200 to go, level 2 with 100, level 3 with
# 300, for 100, 200 and 300 gold of the demo player's 200,000.
in_order "$tmp/run-party.out" 'see: CharacterTopScreen' \
  'see: party 1 "パーティ1" | 101 Lv1 | 102 Lv1 | 103 Lv1 | 105 Lv1 | saved' 'see: PartyFormationScreen' \
  'see: CharacterSelectScreen' 'see: party 1 "パーティ1" | 101 Lv1 | 102 Lv1 | 121 Lv30 | 105 Lv1 | editing' \
  'play: tap DecisionButton' 'see: party 1 "パーティ1" | 101 Lv1 | 102 Lv1 | 121 Lv30 | 105 Lv1 | saved' \
  'see: CharacterStrengthenListScreen' 'see: CharacterStrengthenScreen' 'see: strengthen unit 102 level 2 next 200 gold 100' \
  'see: strengthen unit 102 level 2 next 100 gold 200' 'see: strengthen unit 102 level 3 next 300 gold 300' \
  'play: tap ApplyStrengthenButton' 'see: strengthen result unit 102 grade 1 level 1 -> 3' 'play: saw eff_strengthen_light' \
  'play: saw eff_strengthen_absorption' 'play: saw LevelUpObject' 'play: saw AnyTapButton' 'play: done'
# The material lights are heard as they fly and as they are absorbed.
in_order "$tmp/run-party.out" 'play: tap ApplyStrengthenButton' 'hear: se_sys_020 volume 1' 'hear: se_sys_021 volume 1'
for seen in 'answer: /party/update 0' 'state: party No=1 Name=パーティ1 Slots=101:,102:,121:,105:' 'answer: /unit/upgrade 0' \
  'state: unit Action=upgrade Unit=102 Level=3 Exp=0 LimitBreak=0 Material301=27 Money=199700'; do
  grep -qF "$seen" "$tmp/party.out" || fail "the server's log of the party and strengthen road lacks: $seen" "$tmp/party.out"
done
play party "$tmp/data-party" "$play/party-and-strengthen-again.txt" "$tmp/run-party-again.out" done ||
  fail "the second party and strengthen run did not play to its end" "$tmp/run-party-again.out"
in_order "$tmp/run-party-again.out" 'see: party 1 "パーティ1" | 101 Lv1 | 102 Lv3 | 121 Lv30 | 105 Lv1 | saved' \
  'see: CharacterStrengthenScreen' 'see: strengthen unit 102 level 3 next 200 gold 100' 'play: done'
echo "a unit was swapped into the first party and saved, another strengthened, and the next run found both"
fi

if wants 17; then
# 17. The shops, with the purchase store's ledger, key and catalogue.
start_server shop "$tmp/root" --player demo
shop_play() {
  timeout "${LUDRA_RUN_TIMEOUT:-240}" "$ludra" "${fast_frames[@]}" --server "$(cat "$tmp/shop.url")" --ca-file "$tmp/certs-shop/ca.pem" --data-dir "$tmp/data-shop" \
    --store-dir "$tmp/store-shop" --store-key "$tmp/certs-shop/store-signing.key" \
    --store-catalogue "$tmp/root/store/catalogue.json" --play "$1" --until "${3:-done}" >"$2" 2>&1
}
shop_play "$play/demo-player.txt" "$tmp/run-shop-new.out" || fail "a new player did not reach home" "$tmp/run-shop-new.out"
shop_play "$play/daily-shop-buy.txt" "$tmp/run-shop-daily.out" || fail "the merchant's entry was not bought" "$tmp/run-shop-daily.out"
in_order "$tmp/run-shop-daily.out" 'see: shop tab DailyShopScreen' 'see: popup ItemDailyPurchaseConfirmPopup' \
  'see: popup LudraScrollPopup' 'play: done'
grep -qF 'state: shop Action=merchantbuy SortId=1 Price=5000 Money=195100' "$tmp/shop.out" ||
  fail "the server did not charge the merchant's price" "$tmp/shop.out"
shop_play "$play/stone-purchase.txt" "$tmp/run-shop-stone.out" || fail "the stone pack was not bought" "$tmp/run-shop-stone.out"
in_order "$tmp/run-shop-stone.out" 'see: shop tab StoneShopScreen' 'see: popup PurchaseConfirmPopup "300 Stones"' \
  'see: popup AgeConfirmPopup' 'see: sdk purchase purchase demo.stone.300 -> tx-1' 'see: sdk purchase finish tx-1' \
  'see: sdk attribution revenue' 'see: popup LudraScrollPopup' 'play: done'
for seen in 'answer: /shop/setage 0' 'answer: /purchase/androidregister 0' \
  'state: shop Action=storepurchase ShopPackageId=302 LimitBuyRemain=0 Money=195100 Free=3010 Paid=800'; do
  grep -qF "$seen" "$tmp/shop.out" || fail "the server's log of the stone purchase lacks: $seen" "$tmp/shop.out"
done
grep -qF '"state":"consumed"' "$tmp/store-shop/ledger.json" || fail "the ledger does not show the charge consumed" "$tmp/store-shop/ledger.json"
# The device's purchase database opens in the sqlite3 tool, whole, with nothing named in the clear.
[ "$(sqlite3 "$tmp/data-shop/pd" 'PRAGMA integrity_check')" = ok ] || fail "the purchase database is not whole"
if sqlite3 "$tmp/data-shop/pd" "SELECT name FROM sqlite_master WHERE type = 'table'" | grep -vE '^[0-9a-f]+$'; then
  fail "the purchase database names a table in the clear"
fi
shop_play "$play/purchase-resume.txt" "$tmp/run-shop-resume.out" || fail "the shop entry did not play to its end" "$tmp/run-shop-resume.out"
[ "$(grep -c '^state: shop Action=storepurchase' "$tmp/shop.out")" -eq 1 ] || fail "the pack was granted more than once" "$tmp/shop.out"
# The receipt's token and signature never reach a console.
token=$(sed -n 's/.*"token":"\([0-9a-f]*\)".*/\1/p' "$tmp/store-shop/ledger.json" | head -1)
[ -n "$token" ] || fail "the ledger holds no purchase token" "$tmp/store-shop/ledger.json"
if grep -F "$token" "$tmp"/run-shop-*.out "$tmp/shop.out"; then fail "a purchase token reached a console"; fi
if grep -E 'PurchaseData|DataSignature|"signature"' "$tmp"/run-shop-*.out; then fail "a receipt reached a console"; fi
shop_play "$play/stone-purchase-again.txt" "$tmp/run-shop-again.out" || fail "the second stone pack was not bought" "$tmp/run-shop-again.out"
in_order "$tmp/run-shop-again.out" 'see: popup PurchaseConfirmPopup "300 Stones"' 'see: sdk purchase finish tx-2' 'play: done'
if grep -F 'AgeConfirmPopup' "$tmp/run-shop-again.out"; then fail "the kept age range was asked again" "$tmp/run-shop-again.out"; fi
echo "the merchant's entry and a stone pack were bought, the pack granted once and its charge consumed, and a second pack asked no age"
# The merchant's lineups by server day: day d sells the content's lineup d mod 2. The clock file
# puts the server at noon (UTC+9) of an even day, then of the next.
now=$(date +%s)
local_now=$((now + 9 * 3600))
even_day=$(((local_now / 86400 + 1) / 2 * 2))
echo $((even_day * 86400 + 12 * 3600 - local_now)) >"$tmp/clock-days"
start_server days "$tmp/root" --player demo --clock-file "$tmp/clock-days"
sed 's#/Product1/#/Product2/#' "$play/daily-shop-buy.txt" >"$tmp/daily-shop-second.txt"
for day in even odd; do
  if [ "$day" = odd ]; then
    echo $(($(cat "$tmp/clock-days") + 86400)) >"$tmp/clock-days.next"
    mv "$tmp/clock-days.next" "$tmp/clock-days"
  fi
  play days "$tmp/data-days-$day" "$play/demo-player.txt" "$tmp/run-days-$day-new.out" ||
    fail "a new player did not reach home on the $day day" "$tmp/run-days-$day-new.out"
  play days "$tmp/data-days-$day" "$tmp/daily-shop-second.txt" "$tmp/run-days-$day.out" done ||
    fail "the merchant's second entry was not bought on the $day day" "$tmp/run-days-$day.out"
done
# The even day's second entry is a gacha ticket for 20,000, the odd day's 20 free stones for 12,000.
in_order "$tmp/run-days-even.out" 'see: popup ItemDailyPurchaseConfirmPopup' 'play: done'
grep -F 'see: popup ItemDailyPurchaseConfirmPopup' "$tmp/run-days-even.out" | grep -qF '"20,000"' ||
  fail "the even day's second entry was not the ticket for 20,000" "$tmp/run-days-even.out"
in_order "$tmp/run-days-odd.out" 'see: popup ItemDailyPurchaseConfirmPopup "無償石を購入しますか？" "3,000" "無償石×20" "12,000"' 'play: done'
in_order "$tmp/days.out" 'state: shop Action=merchantbuy SortId=2 Price=20000' 'state: shop Action=merchantbuy SortId=2 Price=12000'
echo "the merchant sold one lineup on an even server day and another on the next"
# kept_play SCRIPT OUT: a run of the kept server's player (its certificates and store key are the
# running server's: a restart makes new ones).
kept_play() {
  timeout "${LUDRA_RUN_TIMEOUT:-240}" "$ludra" "${fast_frames[@]}" --server "$(cat "$tmp/kept.url")" --ca-file "$tmp/certs-kept/ca.pem" \
    --data-dir "$tmp/data-kept" --store-dir "$tmp/store-kept" --store-key "$tmp/certs-kept/store-signing.key" \
    --store-catalogue "$tmp/root/store/catalogue.json" --play "$1" --until done >"$2" 2>&1
}
start_server kept "$tmp/root" --store "$tmp/kept-players"
kept_play "$play/new-player.txt" "$tmp/run-kept-new.out" || fail "a new player did not reach home on the kept server" "$tmp/run-kept-new.out"
kept_play "$play/stone-purchase.txt" "$tmp/run-kept-stone.out" || fail "the kept server's stone pack was not bought" "$tmp/run-kept-stone.out"
in_order "$tmp/run-kept-stone.out" 'see: popup AgeConfirmPopup' 'play: done'
kept_pid=${pids[-1]}
kill "$kept_pid"
wait "$kept_pid" 2>/dev/null || true
mv "$tmp/kept.out" "$tmp/kept-first.out"
start_server kept "$tmp/root" --store "$tmp/kept-players"
kept_play "$play/stone-purchase-again.txt" "$tmp/run-kept-again.out" ||
  fail "the second stone pack was not bought after the restart" "$tmp/run-kept-again.out"
in_order "$tmp/run-kept-again.out" 'see: popup PurchaseConfirmPopup "300 Stones"' 'play: done'
if grep -F 'AgeConfirmPopup' "$tmp/run-kept-again.out"; then fail "the age range did not outlive the restart" "$tmp/run-kept-again.out"; fi
echo "a server that keeps its players kept the age range across a restart"
fi

if wants 18; then
# 18. Skill strengthening and a skill limit break, as a returning player.
start_server skill "$tmp/root" --player demo
play skill "$tmp/data-skill" "$play/demo-player.txt" "$tmp/run-skill-new.out" || fail "a new player did not reach home" "$tmp/run-skill-new.out"
play skill "$tmp/data-skill" "$play/skill-strengthen.txt" "$tmp/run-skill.out" done ||
  fail "the skill strengthen road did not play to its end" "$tmp/run-skill.out"
# Unit 106's first skill: level 1, no exp, limit break 1, so its cap is 5; level L needs 100 x L.
# A small book gives 100 exp for 200 gold: 100 reach level 2, 200 stay at level 2, 300 reach
# level 3 with nothing over, for 600 of the demo player's 200,000 gold. Its second skill stands at
# its cap of 5; its first limit break takes one knight's tome and 1,000 gold, raises the cap to 10
# and gives 50 defense.
in_order "$tmp/run-skill.out" 'see: CharacterTopScreen' 'see: CharacterSkillStrengthenListScreen' \
  'see: CharacterSkillStrengthenScreen' 'see: popup CharacterSkillStrengthenPopup' \
  'see: skill strengthen preview skill 1 level 1 -> 2 money 200' 'see: skill strengthen preview skill 1 level 1 -> 2 money 400' \
  'see: skill strengthen preview skill 1 level 1 -> 3 money 600' \
  'see: skill strengthen result unit 106 skill 1 grade 1 level 1 -> 3 exp 0 money 199400' 'play: saw AnyTapButton' \
  'see: popup CharacterSkillLimitBreakPopup' 'see: skill limit break result unit 106 skill 2 level 5 cap 5 -> 10 limit break 2 money 198400' \
  'see: popup CharacterSkillLimitBreakResultPopup "最大Lv.5" "Lv.10" "防御力  +50"' 'play: done'
for seen in 'answer: /unit/skillupgrade 0' 'state: unit Id=106 SkillNo=1 Level=3 Exp=0 LimitBreak=1 Money=199400' \
  'answer: /unit/skilllimitbreak 0' 'state: unit Id=106 SkillNo=2 Level=5 Exp=0 LimitBreak=2 Money=198400'; do
  grep -qF "$seen" "$tmp/skill.out" || fail "the server's log of the skill strengthen road lacks: $seen" "$tmp/skill.out"
done
echo "a skill was strengthened with three small books and another broken past its cap, as the server kept them"
fi

if wants 19; then
# 19. A character quest's sortie, after the main road.
start_server character "$tmp/root" --player demo
play character "$tmp/data-character" "$play/demo-player.txt" "$tmp/run-character-new.out" done ||
  fail "the main road did not play to its end" "$tmp/run-character-new.out"
play character "$tmp/data-character" "$play/character-quest-sortie.txt" "$tmp/run-character.out" done ||
  fail "the character quest road did not play to its end" "$tmp/run-character.out"
order=$(grep -E '^see: ([A-Za-z]+Screen|battle result)' "$tmp/run-character.out" |
  sed -E 's/^see: ([A-Za-z]+Screen|battle result [a-z]+).*/\1/' | grep -vx 'TitleScreen' | tr '\n' ' ')
expected='MyPageScreen ExtraQuestTopScreen CharacterQuestScreen CharacterStoryScreen CharacterEpisodeScreen PartySelectScreen '
expected+='InGameScreen battle result clear CharacterEpisodeScreen CharacterStoryScreen CharacterQuestScreen '
[ "$order" = "$expected" ] || fail "the character quest road's screens were: $order" "$tmp/run-character.out"
# Jin's story 11201: episode 1120101 (10 stamina, 150 gold, 20 exp, the main road's enemies) is
# released; the sortie plays the voice of the party leader's character (unit 101: character 101,
# voice type 0); its enemies leave the main road's two boxes; its first clear releases 1120102, listed first. Three stars of the story's six (two
# episodes) read 50 on the normal difficulty.
in_order "$tmp/run-character.out" 'see: CharacterQuestScreen "ジン"' 'see: CharacterStoryScreen "0" "0" "ジン" "最終話" "ジンの祈り"' \
  'see: CharacterEpisodeScreen "0" "0" "最終話 ジンの祈り" "浜辺の祈り"' 'see: PartySelectScreen "パーティ1"' 'play: tap DecisionButton' \
  'hear: voice_type_ingame_sortie_0101_00' \
  'see: result player level 2 -> 2 exp +20' 'see: result reward money +150 drops 2' \
  'see: CharacterEpisodeScreen "50" "0" "最終話 ジンの祈り" "祈りの先" "浜辺の祈り"' 'see: CharacterStoryScreen "50" "0" "ジン" "最終話" "ジンの祈り"' \
  'play: done'
# The main road left 90 stamina, 200,100 gold and level 2 at 10 exp; the character episode takes 10
# and gives 150 gold and 20 exp.
for seen in 'state: quest Stamina=80 ' 'answer: /quest/start 0' \
  'state: quest CharacterEpisodeId=1120101 FirstClearTime=' 'Money=200250 OpenedStoryId=101 Released=1 Level=2 Exp=30' \
  'answer: /quest/end 0'; do
  grep -qF "$seen" "$tmp/character.out" || fail "the server's log of the character quest road lacks: $seen" "$tmp/character.out"
done
echo "a character quest's episode was fought from the party select and its clear released the next episode"
fi

if wants 20; then
# 20. One co-op battle of two players, each on a data folder of its own against one server.
start_server coop "$tmp/root" --player alpha --player beta --coop-seed 7
play_coop_pair coop coop-guest.txt
in_order "$tmp/run-coop-host.out" 'see: coop room 1 host' 'see: coop seats 2 "alpha" "beta"' 'play: tap MultiRoomScreen/StartButton' \
  'see: coop start 1' 'see: MultiLoadingScreen "alpha" "beta"' 'see: InGameScreen' 'see: battle result clear' 'play: done'
in_order "$tmp/run-coop-guest.out" 'see: MultiLobbyScreen "alpha"' 'play: tap MultiLobbyCell1' 'see: coop room 1 guest' \
  'see: coop seats 2 "alpha" "beta"' 'see: coop start 1' 'see: MultiLoadingScreen "alpha" "beta"' 'see: InGameScreen' \
  'see: battle result clear' 'play: done'
# The room's enemies drop their materials (rolled once as the room starts): each player's result
# shows the two drops beside the first clear's gold.
for run in host guest; do
  in_order "$tmp/run-coop-$run.out" 'see: result reward money +500 drops 2' 'play: done'
done
# Its second wave is a normal one: the wave change's gradation sweeps in and out around it.
in_order "$tmp/run-coop-host.out" 'see: wave 1/2' 'see: wave change shown' 'see: wave change hidden at wave 2' 'see: wave 2/2'
for kind in result digest; do
  host_line=$(grep "^see: battle $kind " "$tmp/run-coop-host.out" || true)
  guest_line=$(grep "^see: battle $kind " "$tmp/run-coop-guest.out" || true)
  [ -n "$host_line" ] && [ "$host_line" = "$guest_line" ] ||
    fail "the two runs' battle $kind lines differ: '$host_line' and '$guest_line'" "$tmp/run-coop-guest.out"
done
for seen in 'state: coop room=1 open=1' 'answer: /multi/makeroom 0' 'answer: /multi/joinroomcheck 0' \
  'state: coop room=1 seats=2' 'state: coop room=1 start=2' 'state: coop room=1 turn=1' 'state: coop room=1 end=agree'; do
  grep -qF "$seen" "$tmp/coop.out" || fail "the server's log of the co-op road lacks: $seen" "$tmp/coop.out"
done
for seen in 'answer: /multiquest/start 0' 'answer: /multiquest/end 0'; do
  [ "$(grep -cF "$seen" "$tmp/coop.out")" -eq 2 ] || fail "the server did not answer two of: $seen" "$tmp/coop.out"
done
echo "alpha and beta played one co-op battle to the same result and the same digest of its turns"
fi

if wants 21; then
# 21. Case 20's pair with the guest's in-game socket closed as round 2 starts (once). The rejoined
# seat's quest-end report holds its own counters up to its last save (the room's result that the
# rejoin takes up carries the battle record, not a seat's counters), so the server judges the two
# reports different, and each run's turns digest covers the turns it fought itself (docs/coop.md).
start_server coopdrop "$tmp/root" --player alpha --player beta --coop-seed 7 --faults "$folder/faults-coop-guest-drop.txt"
play_coop_pair coopdrop coop-guest-rejoin.txt
in_order "$tmp/run-coopdrop-host.out" 'see: coop room 1 host' 'see: coop seats 2 "alpha" "beta"' \
  'play: tap MultiRoomScreen/StartButton' 'see: coop start 1' 'see: InGameScreen' 'see: battle result clear' 'play: done'
# The rejoin question answered, a second battle screen takes the room's battle up.
in_order "$tmp/run-coopdrop-guest.out" 'see: coop room 1 guest' 'see: coop start 1' 'see: InGameScreen' \
  'see: popup LudraSimplePopupS' 'play: tap OkButton' 'see: InGameScreen' 'see: battle result clear' 'play: done'
host_line=$(grep '^see: battle result ' "$tmp/run-coopdrop-host.out" || true)
guest_line=$(grep '^see: battle result ' "$tmp/run-coopdrop-guest.out" || true)
[ -n "$host_line" ] && [ "$host_line" = "$guest_line" ] ||
  fail "the two runs' battle result lines differ: '$host_line' and '$guest_line'" "$tmp/run-coopdrop-guest.out"
# The drop and the rejoin name the same player, the guest's.
dropped=$(sed -n 's/^state: coop room=1 drop=//p' "$tmp/coopdrop.out" | head -1)
[ -n "$dropped" ] || fail "the server's log of the co-op fault road shows no drop" "$tmp/coopdrop.out"
in_order "$tmp/coopdrop.out" 'state: coop room=1 turn=1' "state: coop room=1 drop=$dropped" \
  'answer: /multiquest/playingnew 0' "state: coop room=1 rejoin=$dropped" 'state: coop room=1 win=2'
# One answer for each seat's start and end, and one more for each request a client sent again
# after an answer came too late (the server answers a repeated end with the first's answer).
for request in start end; do
  seen="answer: /multiquest/$request 0"
  answers=$(grep -cF "$seen" "$tmp/coopdrop.out" || true)
  retries=$(cat "$tmp/run-coopdrop-host.out" "$tmp/run-coopdrop-guest.out" | grep -c "API Request Retry URL:.*/multiquest/$request\b" || true)
  if [ "$answers" -lt 2 ] || [ "$answers" -gt $((2 + retries)) ]; then
    # Which run sent a request again, and what each run warned of on its way.
    grep -H -e '^\[Warning\]' -e 'API Request Retry' "$tmp/run-coopdrop-host.out" "$tmp/run-coopdrop-guest.out" | uniq -c || true
    fail "the server answered $answers of: $seen (two seats, $retries requests sent again)" "$tmp/coopdrop.out"
  fi
done
# The verdict on the two end reports, given once both came in: different when the room fought a
# turn while the guest was away (its counters stop at its last save), the same when it rejoined
# before the room's next turn was decided; which of the two comes depends on how fast the guest
# comes back, so either is a verdict (docs/coop.md), but exactly one is given.
[ "$(grep -c '^state: coop room=1 end=' "$tmp/coopdrop.out")" -eq 1 ] &&
  grep -qE '^state: coop room=1 end=(differ|agree)$' "$tmp/coopdrop.out" ||
  fail "the server gave no single end verdict on the rejoin road" "$tmp/coopdrop.out"
# Each run digests the turns it fought: the host all of the room's, the rejoined guest those after
# its rejoin, so the two digests are not the same.
host_digest=$(grep '^see: battle digest ' "$tmp/run-coopdrop-host.out" | tail -1 || true)
guest_digest=$(grep '^see: battle digest ' "$tmp/run-coopdrop-guest.out" | tail -1 || true)
[ -n "$host_digest" ] && [ -n "$guest_digest" ] && [ "$host_digest" != "$guest_digest" ] ||
  fail "the rejoin road's digests: '$host_digest' and '$guest_digest'" "$tmp/run-coopdrop-guest.out"
echo "the co-op guest whose socket closed at round 2 rejoined, both runs ended with the room's clear and the server gave its verdict: $(grep -o 'end=[a-z]*' "$tmp/coopdrop.out")"
fi

# 22, 23. The main road of scripts/run (the new player's tutorial, main road, rewards and shops on
# one data folder, then the demo player's first start, party, skill and character quest plays on
# another, one server whose first new account is the root's own and the next "demo") against a
# server whose clock file puts its time of day (UTC+9) a minute before a turn when the road starts:
# 23:59 (case 22: the day turns, and the next arrival at home brings the new day's login bonus)
# and 03:59 (case 23: the day's notice page starts again at 04:00). A fast machine plays the whole
# road within that minute: should the turn not have come by the third play, the clock is moved so
# that it comes ten seconds into that play. Every play ends well, and the turn has passed.
# road_across_a_turn NAME SECONDS: the road with the server's time of day at SECONDS after midnight.
road_across_a_turn() {
  local name="$1" at="$2" now offset turn_at played=0
  now=$(date +%s)
  offset=$((at - (now + 9 * 3600) % 86400))
  echo "$offset" >"$tmp/clock-$name"
  turn_at=$((now + 60))
  start_server "$name" "$tmp/root" --player newcomer --player demo --clock-file "$tmp/clock-$name"
  for script in new-player rewards daily-shop-buy stone-purchase purchase-resume \
    demo:demo-player demo:party-and-strengthen demo:party-and-strengthen-again demo:skill-strengthen \
    demo:character-quest-sortie; do
    local data="$tmp/data-$name"
    if [[ "$script" == demo:* ]]; then
      script=${script#demo:}
      data="$tmp/data-$name-demo"
    fi
    played=$((played + 1))
    now=$(date +%s)
    if [ "$played" -eq 3 ] && [ "$now" -lt "$turn_at" ]; then
      # Written whole, then moved into place: the server re-reads the file when it changes.
      offset=$((offset + turn_at - now - 10))
      echo "$offset" >"$tmp/clock-$name.next"
      mv "$tmp/clock-$name.next" "$tmp/clock-$name"
      turn_at=$((now + 10))
    fi
    timeout "${LUDRA_RUN_TIMEOUT:-240}" "$ludra" "${fast_frames[@]}" --server "$(cat "$tmp/$name.url")" \
      --ca-file "$tmp/certs-$name/ca.pem" --data-dir "$data" --store-dir "$data-store" \
      --store-key "$tmp/certs-$name/store-signing.key" --store-catalogue "$tmp/root/store/catalogue.json" \
      --play "$play/$script.txt" --until done >"$tmp/run-$name-$script.out" 2>&1 ||
      fail "$script did not play to its end across the turn ($name)" "$tmp/run-$name-$script.out"
  done
  [ "$(date +%s)" -ge "$turn_at" ] || fail "the road ended before the server's turn ($name)"
}
if wants 22; then
road_across_a_turn midnight $((24 * 3600 - 60))
# The first day's login bonus, then the new day's.
bonuses=$(cat "$tmp"/run-midnight-*.out | grep -cF 'see: popup LoginBonusPopup' || true)
[ "$bonuses" -ge 2 ] || fail "the new day's login bonus never showed ($bonuses login bonus popups)"
echo "the road played to its end across the server's midnight"
fi
if wants 23; then
road_across_a_turn notice $((4 * 3600 - 60))
echo "the road played to its end across the notice page's 04:00"
fi

if wants 24; then
# 24. The mission reward popup, the device token at the title and the material-limit warning.
cp -r "$tmp/root" "$tmp/root-full"
sed -i 's/"UnitUpgradeMaterialId":301,"Count":30}/"UnitUpgradeMaterialId":301,"Count":9999}/' "$tmp/root-full/login.json"
grep -qF '"UnitUpgradeMaterialId":301,"Count":9999}' "$tmp/root-full/login.json" ||
  fail "the full stack could not be set in the player's login" "$tmp/root-full/login.json"
start_server full "$tmp/root-full" --player demo
play full "$tmp/data-full" "$play/mission-single-reward.txt" "$tmp/run-full-mission.out" done ||
  fail "the single mission reward run did not play to its end" "$tmp/run-full-mission.out"
in_order "$tmp/run-full-mission.out" 'see: effect "チュートリアルクリア！"' 'see: effect "ログインボーナス獲得！"' 'see: popup LoginBonusPopup' \
  'see: MissionScreen' 'play: tap ActionButton' 'see: popup RewardPopup' 'play: done'
grep -qF 'state: mission Action=receive Mission=1 ' "$tmp/full.out" ||
  fail "the server's log lacks the single receipt of the log-in mission" "$tmp/full.out"
# The tutorial ends at the new player's first home; a token is sent at the title only after it.
if grep -qF 'answer: /gamesetting/pushdevicetoken/update' "$tmp/full.out"; then
  fail "the title sent the device token while the tutorial was played" "$tmp/full.out"
fi
lines_before=$(wc -l <"$tmp/full.out")
play full "$tmp/data-full" "$play/material-limit-warning.txt" "$tmp/run-full-warning.out" done ||
  fail "the material-limit run did not play to its end" "$tmp/run-full-warning.out"
tail -n +"$((lines_before + 1))" "$tmp/full.out" >"$tmp/full-again.out"
# The returning player's title sends the token the device holds, and the server keeps it.
in_order "$tmp/full-again.out" 'state: setting PushDeviceToken=kept' 'answer: /gamesetting/pushdevicetoken/update 0'
in_order "$tmp/run-full-warning.out" 'see: MyPageScreen' 'play: tap EpisodeCell_10101' 'see: popup CheckBoxPopup' \
  'see: popup closed' 'see: PartySelectScreen' 'play: done'
echo "the single mission reward showed in the reward popup, the title sent the device token and the full stack was warned of"
fi
