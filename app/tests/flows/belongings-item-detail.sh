# The belongings: a tap on an item's picture opens its detail popup, with the item's name and
# count (the pictures stacked over the icon's button once took the tap).
start_server items "$tmp/root" --player demo
play items "$tmp/data" "$play/demo-player.txt" "$tmp/first.out" || fail "the demo player did not reach home" "$tmp/first.out"
play items "$tmp/data" "$play/belongings-item-detail.txt" "$tmp/run.out" done || fail "the item's detail did not open" "$tmp/run.out"
in_order "$tmp/run.out" 'see: BelongingsScreen' 'see: popup ItemDetailPopup' 'see: popup closed' 'play: done'
echo "a tapped item of the belongings showed its detail"
