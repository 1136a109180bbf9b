# A lower graphics quality keeps home's controls on the screen: a player lowers the quality in the
# game settings (Normal, then on another player energy saving), starts again on the same data folder
# (1138 x 641 or 800 x 450 from the 1920 x 1080 start), finds every button of home's footer and
# header where a tap reaches it, and puts the quality back to Highest through the footer's settings
# button: back at home the screen is 1920 x 1080 again.
buttons=(MultiButton QuestButton InvestigationButton GuildButton CharacterButton EquipmentButton ShopButton GachaButton
  ItemButton NoticeButton PresentButton FriendButton MissionButton SettingButton StaminaButton StoneButton MenuButton)
for quality in normal:1138x641 energy-saving:800x450; do
  name=${quality%%:*} size=${quality##*:}
  width=${size%%x*} height=${size##*x}
  start_server "quality-$name" "$tmp/root" --player demo
  data="$tmp/data-quality-$name"
  play "quality-$name" "$data" "$play/demo-player.txt" "$tmp/run-quality-$name-new.out" ||
    fail "a new player did not reach home" "$tmp/run-quality-$name-new.out"
  play "quality-$name" "$data" "$play/quality-$name.txt" "$tmp/run-quality-$name.out" done ||
    fail "the quality was not set to $name" "$tmp/run-quality-$name.out"
  in_order "$tmp/run-quality-$name.out" 'see: popup GameSettingPopup' "play: tap LudraPopupStoringObject/GameSettingPopup/Contents/Inner/EnvironmentRoot/Quality/" 'see: popup closed' 'play: done'
  out="$tmp/run-quality-$name-home.out"
  play "quality-$name" "$data" "$play/quality-home-fit.txt" "$out" done ||
    fail "home at the $name quality did not take its taps" "$out"
  expected=('play: reach StartButton at')
  for b in "${buttons[@]}"; do expected+=("play: reach $b at"); done
  in_order "$out" "${expected[@]}" 'play: tap SettingButton' 'see: popup GameSettingPopup' 'play: tap LudraPopupStoringObject/GameSettingPopup/Contents/Inner/EnvironmentRoot/Quality/Highest' \
    'see: popup closed' 'play: back' 'play: reach SettingButton at' 'play: done'
  # Every button up to the undo on the lowered screen, the last one on the full-size screen again.
  lowered=$(grep -c "^play: reach .* on the $width x $height screen$" "$out" || true)
  [ "$lowered" -eq $((${#buttons[@]} + 1)) ] ||
    fail "$lowered of $((${#buttons[@]} + 1)) buttons were reached on the $width x $height screen" "$out"
  grep -q '^play: reach SettingButton at .* on the 1920 x 1080 screen$' "$out" ||
    fail "home did not come back at 1920 x 1080 once the quality was Highest again" "$out"
  echo "at the $name quality ($width x $height) all ${#buttons[@]} buttons of home took a tap and the setting was undone"
done
