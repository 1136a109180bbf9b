# The demo player's first start on a new device: while the wake-up runs, the title below the
# popups takes no tap and the wake-up's own popups (the terms, the name entry) take theirs; home
# takes taps again.
start_server wake "$tmp/root" --player demo
play wake "$tmp/data" "$play/title-first-start.txt" "$tmp/run.out" ||
  fail "the first start did not reach home" "$tmp/run.out"
in_order "$tmp/run.out" 'play: tap StartButton' 'see: screens blocked below the popups' 'play: tap AgreeButton' \
  'see: screens blocked below the popups' 'play: tap OkButton' 'see: screens take taps' 'see: MyPageScreen'
