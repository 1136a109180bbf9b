# A private co-op room, two players each on a data folder of its own against one server: the host
# (alpha) chooses two room comments, asks for a password (one request, one popup with its confirm
# label) and makes the room with the password shown; the guest (beta) finds the room by that
# password and joins; the host leaves, and the guest is told the room was closed.
start_server coop "$tmp/root" --player alpha --player beta --coop-seed 7
play_first coop "$tmp/data-alpha" "$play/coop-password-host.txt" "$tmp/run-host.out" \
  'answer: /multi/makeroom 0' "the host's run made no room"
# The room settings' comment buttons read their texts.
settings=$(grep -m1 '^see: popup RoomSettingPopup' "$tmp/run-host.out" || true)
for comment in 本気で攻略 誰でも歓迎 4人で出撃 2人以上で出撃 助けてください 運極募集 属性を合わせて イベント周回 アタッカー募集 \
  ヒーラー募集 サポーター募集 精神タイプ募集 技巧タイプ募集 肉体タイプ募集 陰タイプ募集 陽タイプ募集; do
  case "$settings" in *"\"$comment\""*) ;; *) fail "the room settings lack the comment button \"$comment\": $settings" "$tmp/run-host.out" ;; esac
done
# One password popup, from one request, with its confirm label; the room keeps its password.
[ "$(grep -c '^see: popup PasswordIssueNotifyPopup' "$tmp/run-host.out")" -eq 1 ] ||
  fail "the password popup did not open exactly once" "$tmp/run-host.out"
[ "$(grep -cF 'answer: /multi/getpassword 0' "$tmp/coop.out")" -eq 1 ] ||
  fail "the server did not issue exactly one password" "$tmp/coop.out"
shown=$(grep -m1 '^see: popup PasswordIssueNotifyPopup' "$tmp/run-host.out")
case "$shown" in *'"確認"'*) ;; *) fail "the password popup's button has no label: $shown" "$tmp/run-host.out" ;; esac
password=$(echo "$shown" | grep -o '"[0-9][0-9][0-9][0-9]"' | head -n 1 | tr -d '"')
[ -n "$password" ] || fail "the password popup showed no password: $shown" "$tmp/run-host.out"

sed "s/@PASSWORD@/$password/" "$play/coop-password-guest.txt" >"$tmp/coop-password-guest.txt"
guest_code=0
play coop "$tmp/data-beta" "$tmp/coop-password-guest.txt" "$tmp/run-guest.out" done || guest_code=$?
second_and_first "$guest_code" "$tmp/run-host.out" "$tmp/run-guest.out"
grep -qF "state: coop room=1 open=1" "$tmp/coop.out" || fail "the server opened no room" "$tmp/coop.out"
grep -q "^see: MultiRoomScreen .*\"$password\"" "$tmp/run-host.out" ||
  fail "the host's room does not show the password $password it was shown" "$tmp/run-host.out"
in_order "$tmp/run-guest.out" 'play: tap LudraPopupStoringObject/MultiSearchRoomPopup/Contents/Inner/OkButton' \
  'see: coop room 1 guest' 'see: popup LudraSimplePopupS "ルーム解散" "ホストがルームを解散しました。"' 'see: popup closed' \
  'see: MultiLobbyScreen' 'play: done'
echo "alpha made a private room with the one password it was shown; beta found it by that password and was told when it closed"
