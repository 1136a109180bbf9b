# The shop's exchange tab: the open medal exchanges of the demo content, and an exchange's lineup
# (the tab once stood empty: the content had no exchanges).
start_server exchange "$tmp/root" --player demo
play exchange "$tmp/data" "$play/demo-player.txt" "$tmp/first.out" || fail "the demo player did not reach home" "$tmp/first.out"
play exchange "$tmp/data" "$play/exchange-list.txt" "$tmp/run.out" done || fail "the exchange tab did not list its exchanges" "$tmp/run.out"
in_order "$tmp/run.out" 'play: tap ExchangeTabButton' 'play: saw Exchange1' 'play: saw Exchange2' \
  'play: saw 冒険メダル交換所' 'play: saw イベントメダル交換所' 'play: tap Exchange1' 'play: saw Item101' 'play: saw Item103' 'play: done'
echo "the exchange tab listed the exchanges and showed one's lineup"
