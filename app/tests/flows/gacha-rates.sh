# The gacha's rates page: the rates button loads the server's page, which shows (its FAQ link
# loads inside); a page that fails to load names its address in an error line.
start_server rates "$tmp/root" --player demo
play rates "$tmp/data" "$play/demo-player.txt" "$tmp/first.out" || fail "the demo player did not reach home" "$tmp/first.out"
play rates "$tmp/data" "$play/gacha-rates.txt" "$tmp/run.out" done || fail "the rates page did not show" "$tmp/run.out"
url=$(cat "$tmp/rates.url")
in_order "$tmp/run.out" "see: sdk webview load $url/webview/gacha/rate?gacha_id=" 'play: weblink よくある質問' \
  "see: sdk webview load $url/web/help/faq.html" 'see: popup closed' 'play: done'
if grep -F 'the page failed to load' "$tmp/run.out"; then fail "a page of the rates popup failed to load" "$tmp/run.out"; fi
echo "the rates page loaded and its link led on inside"
