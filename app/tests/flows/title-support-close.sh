# The title's support menu closed by its close button, by the back key and after the help pages,
# and the back key's quit question declined by its close button; the start button then reaches
# the start (the terms question), not the menu's help button.
start_server support "$tmp/root"
play support "$tmp/data" "$play/title-support-close.txt" "$tmp/run.out" done ||
  fail "the support menu could not be left, or the start did not start" "$tmp/run.out"
in_order "$tmp/run.out" 'see: popup TitleSupportPopup' 'play: tap CloseButton' 'see: popup closed' \
  'see: popup TitleSupportPopup' 'play: back' 'see: popup closed' \
  'see: popup TitleSupportPopup' 'play: tap HelpButton' 'see: popup WebViewPopup' 'see: popup TitleSupportPopup' \
  'play: tap CloseButton' 'see: popup closed' 'play: back' 'see: popup LudraSimplePopupS "ゲーム終了" "ゲームを終了しますか？"' \
  'play: tap CloseButton' 'see: popup closed' 'play: tap StartButton' 'see: popup TermsServiceAgreeConfirmPopup' 'play: done'
# Nothing of the menu answers the start tap: no help page opens after it.
after_start=$(sed -n '/^play: tap StartButton/,$p' "$tmp/run.out")
if grep -q '^see: popup \(WebViewPopup\|TitleSupportPopup\)' <<<"$after_start"; then
  fail "the start tap reached the support menu" "$tmp/run.out"
fi
