# The title's cache clear on a device that has played: cancelled by its question's close button
# (nothing goes), then confirmed: the downloaded files, their lists and the master database go,
# and the report says so (a report, not a second question).
start_server cache "$tmp/root" --player demo
play cache "$tmp/data" "$play/title-first-start.txt" "$tmp/first.out" ||
  fail "the first start did not reach home" "$tmp/first.out"
for kept in md sfd lfd r; do [ -e "$tmp/data/$kept" ] || fail "the first start left no $kept" "$tmp/first.out"; done
play cache "$tmp/data" "$play/title-cache-clear.txt" "$tmp/run.out" done ||
  fail "the cache clear could not be cancelled, done or left" "$tmp/run.out"
in_order "$tmp/run.out" 'see: popup TitleSupportPopup' 'play: tap CashClearButton' \
  'see: popup LudraSimplePopupS "キャッシュクリア" "キャッシュをクリアします。よろしいですか？"' 'play: tap CloseButton' \
  'see: popup TitleSupportPopup' 'play: tap CashClearButton' 'play: tap OkButton' \
  'see: popup LudraSimplePopupS "キャッシュクリア" "キャッシュを削除しました。"' 'play: tap OkButton' \
  'see: popup TitleSupportPopup' 'play: tap CloseButton' 'see: popup closed' 'play: done'
for gone in md sfd lfd r; do
  [ ! -e "$tmp/data/$gone" ] || fail "the cache clear left $gone in the data folder" "$tmp/run.out"
done
# The next start fetches the master database and the file list again and reaches home.
play cache "$tmp/data" "$play/title-after-cache-clear.txt" "$tmp/again.out" ||
  fail "the start after the cache clear did not reach home" "$tmp/again.out"
[ -e "$tmp/data/md" ] || fail "the start after the cache clear fetched no master database" "$tmp/again.out"
