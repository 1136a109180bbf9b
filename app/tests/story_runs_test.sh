#!/bin/bash
# The demo story read in the game against the loopback server:
#   1. a new player reaches home; then the story from home: the confirmation with its size,
#      the downloading display, the story screen, the scene (background, name, message, choices,
#      the chosen line, its BGM and a voice), the story's end and home again; the server
#      keeps the read report;
#   2. the same story again: no size, nothing downloaded;
#   3. the story left early through its skip button and the skip popup;
#   4. on a server that cuts a story bundle once: the download error popup, its Retry, the story.
#   story_runs_test.sh LUDRA TESTSERVER CONTENT_TOOL CONTENT_FOLDER PLAY_FOLDER [CASES]
# CASES is a comma list of the case numbers to play (all when left out); case 2 reads again
# what case 1 read, so it plays with it.
set -euo pipefail
ludra="$1" testserver="$2" content="$3" folder="$4" play="$5" cases="${6:-all}"
source "$(dirname "$0")/loopback_servers.sh"
"$content" build "$folder" "$tmp/root" >/dev/null
# Each server starts only for the cases that use it (the groups run side by side).
# Their new players start as the content player "demo" (past the tutorial, at the name entry).
if wants 1 || wants 2 || wants 3; then start_server plain "$tmp/root" --player demo; fi
if wants 4; then start_server cut "$tmp/root" --player demo --faults "$folder/faults-story.txt"; fi
server="plain" data="$tmp/data"
pace=()
# A run that reaches its goal is held to the clean log's rule (clean_log), unless it plays against
# the server that cuts a bundle (case 4), whose run checks the lines its fault causes.
run() {
  local code=0
  timeout "${LUDRA_RUN_TIMEOUT:-240}" "$ludra" "${pace[@]}" --server "$(cat "$tmp/$server.url")" --ca-file "$tmp/certs-$server/ca.pem" --data-dir "$data" \
    --play "$1" --until "$2" >"$3" 2>&1 || code=$?
  if [ "$server" != cut ] && [ "$code" -eq 0 ]; then clean_log "$3"; fi
  return "$code"
}
# new_player OUT: the demo player's first start up to home, at the test's pace (`fast_frames`); the stories always
# play in real time: the order of their presentation lines (the downloading display's end before
# the story screen) follows real pacing.
new_player() {
  local code=0
  pace=("${fast_frames[@]}")
  run "$play/demo-player.txt" home "$1" || code=$?
  pace=()
  return "$code"
}
# 1. The story read.
if wants 1; then
new_player "$tmp/new.out" || fail "a new player did not reach home" "$tmp/new.out"
run "$play/story-demo.txt" done "$tmp/demo.out" || fail "the story run did not end well" "$tmp/demo.out"
in_order "$tmp/demo.out" 'see: popup LudraSimplePopupS "ストーリー" "ストーリーを再生しますか？（0.1MBのダウンロードが必要です）"' \
  'see: downloading display shown' 'see: downloading display hidden' \
  'see: AdventureScreen' 'see: background BG_12_0 in' 'see: character CH_3_1_0 in' \
  'see: message "The tide came in early that morning."' 'see: log 4' \
  'see: choice "Follow the shore" | "Climb the cliff"' 'see: chose "Follow the shore"' \
  'see: message "Either way, the lighthouse waited."' 'see: overlay "The film began to roll."' 'see: story end' 'see: MyPageScreen' 'play: done'
# The title card opens the scene as the story screen's move ends (its line may come first).
in_order "$tmp/demo.out" 'see: downloading display hidden' 'see: card story-title start' 'see: card story-title end' \
  'see: background BG_12_0 in'
for heard in 'see: name "Ria"' 'hear: bgm_story_01' 'hear: voice_adv_story_001'; do
  grep -qF "$heard" "$tmp/demo.out" || fail "the story run lacks: $heard" "$tmp/demo.out"
done
grep -qF 'state: adventure-read FileName=demo_shore Referrer=1 IsSkip=false' "$tmp/plain.out" ||
  fail "the server kept no read report" "$tmp/plain.out"
grep -qF 'answer: /adventure/read 0' "$tmp/plain.out" || fail "the server did not answer the report" "$tmp/plain.out"
echo "the story was confirmed with its size, downloaded, read and reported"
fi

# 2. Again: nothing to download.
if wants 2; then
run "$play/story-demo.txt" done "$tmp/again.out" || fail "the second story run did not end well" "$tmp/again.out"
in_order "$tmp/again.out" 'see: popup LudraSimplePopupS "ストーリー" "ストーリーを再生しますか？" "スキップ" "再生"' 'see: story end'
if grep -E 'see: downloading|MBのダウンロード' "$tmp/again.out"; then fail "the second run downloaded again" "$tmp/again.out"; fi
echo "the second reading downloaded nothing"
fi

# 3. Left early (after the reading of case 1 when it plays too, on a player of its own when not).
if wants 3; then
if ! wants 1; then
  data="$tmp/data-skip"
  new_player "$tmp/skip-new.out" || fail "a new player did not reach home" "$tmp/skip-new.out"
fi
run "$play/story-skip.txt" done "$tmp/skip.out" || fail "the skipped story run did not end well" "$tmp/skip.out"
in_order "$tmp/skip.out" 'see: message "The tide came in early that morning."' 'play: tap SKIP' \
  'see: popup LudraSimplePopupS "スキップ" "ストーリーをスキップしますか？"' 'see: story end' 'see: MyPageScreen'
if grep -qF 'see: message "Waves' "$tmp/skip.out"; then fail "the skipped story went on" "$tmp/skip.out"; fi
echo "the skip button ended the story early"
fi

# 4. A story bundle cut once: told, retried, played.
if wants 4; then
server="cut" data="$tmp/data-cut"
new_player "$tmp/cut-new.out" || fail "a new player did not reach home on the cutting server" "$tmp/cut-new.out"
run "$play/story-retry.txt" done "$tmp/cut-story.out" || fail "the cut story run did not end well" "$tmp/cut-story.out"
in_order "$tmp/cut-story.out" 'see: downloading display shown' 'see: popup LudraSimplePopupS "エラー"' \
  'see: background BG_12_0 in' 'see: message "The tide came in early that morning."' 'see: story end'
grep -q '^play: tapped リトライ [1-9]' "$tmp/cut-story.out" || fail "the retry was never tapped" "$tmp/cut-story.out"
grep -q '^ludra-testserver: fault on' "$tmp/cut.out" || fail "the server did not cut the bundle" "$tmp/cut.out"
echo "a story bundle cut mid-download was retried and the story played"
fi
