# The closeness list: the collection's characters, each with its name, and a character's
# information with its units and voices (once only one character showed, with none).
start_server closeness "$tmp/root" --player demo
play closeness "$tmp/data" "$play/demo-player.txt" "$tmp/first.out" || fail "the demo player did not reach home" "$tmp/first.out"
play closeness "$tmp/data" "$play/closeness-list.txt" "$tmp/run.out" done || fail "the closeness list did not show" "$tmp/run.out"
in_order "$tmp/run.out" 'see: ClosenessCharacterListScreen' 'play: tap Character_101' 'play: saw Voice_1' 'play: tap AcquiredCharacterTab' 'play: saw Unit_101' 'play: done'
for name in アル ベル シア ルカ ジン; do
  grep -F 'see: ClosenessCharacterListScreen' "$tmp/run.out" | grep -qF "\"$name\"" || fail "the closeness list lacks $name" "$tmp/run.out"
done
grep -F 'see: ClosenessCharacterInformationScreen "アル"' "$tmp/run.out" | grep -qF '"はじめまして"' ||
  fail "the character's information lacks its voices" "$tmp/run.out"
if grep -F 'CubismSize out of the quest-select table' "$tmp/run.out"; then fail "a character has no size" "$tmp/run.out"; fi
echo "the closeness list showed the collection's characters, and a character its units and voices"
