# The VIP offer from the header's badge: the purchase popup with the class it offers (rank 1) and
# that class's daily and login presents (once "/shop/vip" was refused and nothing showed: the
# content had no VIP package, classes or presents).
start_server vip "$tmp/root" --player demo
play vip "$tmp/data" "$play/demo-player.txt" "$tmp/first.out" || fail "the demo player did not reach home" "$tmp/first.out"
play vip "$tmp/data" "$play/vip-offer.txt" "$tmp/run.out" done || fail "the VIP offer did not show" "$tmp/run.out"
in_order "$tmp/run.out" 'play: tap UIRootManager/Header/HeaderMain/VipIconPlace/VipIcon/IconButton' \
  'see: popup VipPurchaseConfirmPopup "10" "50" "7" "100" "14" "150" "21"' 'play: saw Rank1' 'play: saw VipAppeal' \
  'see: popup closed' 'play: done'
grep -qF 'answer: /shop/vip 0' "$tmp/vip.out" || fail "the server refused the VIP offer" "$tmp/vip.out"
echo "the VIP offer showed its class and package"
