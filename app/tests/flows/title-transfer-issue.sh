# A transfer ID issued from the title's support menu. A fresh device, on which no tutorial has
# been played through, cannot issue one: its issue or enter choice says so and sends nothing. On
# the device of a player past the tutorial (the demo player's first start) whose player holds no
# ID yet: the ID check's "none issued" brings the state popup alone (no server error dialog), the
# password popup shows its title, caution, captions and button label, the issued ID is shown, and
# every popup of the transfer and the menu closes by its close button.
start_server issue "$tmp/root" --player demo
play issue "$tmp/fresh" "$play/title-transfer-not-yet.txt" "$tmp/fresh.out" done ||
  fail "the transfer's popups could not be opened and left on a fresh device" "$tmp/fresh.out"
grep -q '^see: popup DataTransferSettingTopPopup .*"チュートリアルを終えるとIDを発行できます。"' "$tmp/fresh.out" ||
  fail "a fresh device was offered to issue a transfer ID" "$tmp/fresh.out"
if grep -qF 'answer: /inherit/idpassword/' "$tmp/issue.out"; then fail "a fresh device asked about a transfer ID" "$tmp/issue.out"; fi
play issue "$tmp/data" "$play/demo-player.txt" "$tmp/first.out" || fail "the demo player did not reach home" "$tmp/first.out"
play issue "$tmp/data" "$play/title-transfer-issue.txt" "$tmp/run.out" done ||
  fail "the transfer ID could not be issued, or its popups not left" "$tmp/run.out"
grep -q '^see: popup DataTransferSettingTopPopup .*"この内容でパスワードを設定しますか？"' "$tmp/run.out" ||
  fail "the device past the tutorial was not offered to issue a transfer ID" "$tmp/run.out"
grep -qF 'answer: /inherit/idpassword/check 2400' "$tmp/issue.out" || fail "the ID check found an ID" "$tmp/issue.out"
in_order "$tmp/run.out" 'play: tap SettingButton' 'see: popup closed' \
  'see: popup DataTransferPasswordSettingPopup "データ引き継ぎ"' 'play: tap PasswordButton' \
  'see: popup DataTransferPasswordInputPopup "引き継ぎ設定" "パスワードは半角英数字8～16文字で入力してください。" "パスワード"' \
  'play: tap SettingButton' 'see: popup LudraSimplePopup "引き継ぎ設定"' 'play: tap OkButton' \
  'see: popup DataTransferSettingTopPopup' 'play: tap CloseButton' 'see: popup DataTransferTopPopup' 'play: tap CloseButton' \
  'see: popup TitleSupportPopup' 'play: tap CloseButton' 'see: popup closed' 'play: done'
# Between the setting button and the state popup no other popup (the server's error dialog) shows.
between=$(sed -n '/^play: tap SettingButton/,/^see: popup DataTransferPasswordSettingPopup/p' "$tmp/run.out" |
  sed -n '1,/DataTransferPasswordSettingPopup/p')
if grep '^see: popup ' <<<"$between" | grep -v '^see: popup closed$' | grep -qv 'DataTransferPasswordSettingPopup'; then
  fail "a popup came before the transfer's state popup" "$tmp/run.out"
fi
grep -q '^see: popup DataTransferPasswordInputPopup .*"引き継ぎ確認".*"確認"' "$tmp/run.out" ||
  fail "the password popup lacks its confirmation caption or its button label" "$tmp/run.out"
