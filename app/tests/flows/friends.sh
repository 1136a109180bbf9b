# Two players become friends on one server (the content players alpha and beta, each on a data
# folder of its own): alpha's first start shows the login bonus's day, its profile's log-in count,
# edits shown at once, the banned-word refusal, a title, the gold of the login bonus in the
# present box and its own code; beta searches alpha by that code and asks; alpha approves and
# supports; beta is told what the support earned it. Each sees the other's name.
start_server friends "$tmp/root" --player alpha --player beta
play friends "$tmp/data-alpha" "$play/friends-alpha-first.txt" "$tmp/alpha-first.out" done ||
  fail "alpha's first run did not end" "$tmp/alpha-first.out"
in_order "$tmp/alpha-first.out" 'see: login bonus sheet type=1 stamp=1 "1日目"' \
  'see: popup PlayerInformationPopup' 'see: player information "alpha" "よろしく"' \
  'see: popup LudraSimplePopupS "入力エラー"' 'see: player information "alpha7" "よろしく"' \
  'see: popup PlayerAchievementSelectPopup' 'see: player information "alpha7" "よろしく" "フレンドの輪"' \
  'ゴールド×1000' 'see: friend search | own code'
grep -F 'see: popup PlayerInformationPopup' "$tmp/alpha-first.out" | grep -qF '累計ログイン 1日' ||
  fail "alpha's profile does not show one day logged in" "$tmp/alpha-first.out"
grep -F 'see: popup PlayerAchievementSelectPopup' "$tmp/alpha-first.out" | grep -qF '駆け出しの冒険者' ||
  fail "alpha's title list lacks the owned titles" "$tmp/alpha-first.out"
if grep -q 'LoginBonusNormal\|"-1日目"' "$tmp/alpha-first.out"; then fail "a login bonus text is a key or an unknown day" "$tmp/alpha-first.out"; fi
code=$(sed -n 's/^see: friend search | own code \([0-9,]*\).*/\1/p' "$tmp/alpha-first.out" | head -n 1 | tr -d ,)
[ -n "$code" ] || fail "alpha's own code was not shown" "$tmp/alpha-first.out"

sed "s/@ALPHA_CODE@/$code/" "$play/friends-beta-first.txt" >"$tmp/friends-beta-first.txt"
play friends "$tmp/data-beta" "$tmp/friends-beta-first.txt" "$tmp/beta-first.out" done ||
  fail "beta's first run did not end" "$tmp/beta-first.out"
in_order "$tmp/beta-first.out" 'see: popup FriendSearchResultsPopup "alpha7" "Lv.40" "最終ログイン：' 'see: popup LudraSimplePopupS "フレンド申請"'
grep -m1 '^see: popup FriendSearchResultsPopup "alpha7"' "$tmp/beta-first.out" | grep -qF '"よろしく"' ||
  fail "the found player's comment was not shown" "$tmp/beta-first.out"

play friends "$tmp/data-alpha" "$play/friends-alpha-again.txt" "$tmp/alpha-again.out" done ||
  fail "alpha's second run did not end" "$tmp/alpha-again.out"
in_order "$tmp/alpha-again.out" 'フレンド申請が届いています' 'see: friend requests | beta approve' \
  'see: popup LudraSimplePopupS "申請承認" "betaとフレンドになりました' 'see: friend list 1000pt | beta support' 'see: friend support +10 now 1010pt'

play friends "$tmp/data-beta" "$play/friends-beta-again.txt" "$tmp/beta-again.out" done ||
  fail "beta's second run did not end" "$tmp/beta-again.out"
in_order "$tmp/beta-again.out" 'see: friend list 1010pt | alpha7 support' 'see: popup LudraSimplePopupS "フレンド情報" "サポートで1回使用されました' \
  'フレンドポイントを10獲得しました' '新しいフレンドができました'
if grep -qF 'フレンドポイントを1000獲得しました' "$tmp/beta-again.out"; then
  fail "the notice names the whole balance, not what the visit earned" "$tmp/beta-again.out"
fi
echo "friends: alpha and beta are friends, each seeing the other's name"
