# A transfer ID issued from the title's support menu on a device whose player holds none yet:
# the ID check's "none issued" brings the state popup alone (no server error dialog), the password
# popup shows its title, caution, captions and button label, the issued ID is shown, and every
# popup of the transfer and the menu closes by its close button.
start_server issue "$tmp/root"
play issue "$tmp/data" "$play/title-transfer-issue.txt" "$tmp/run.out" done ||
  fail "the transfer ID could not be issued, or its popups not left" "$tmp/run.out"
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
