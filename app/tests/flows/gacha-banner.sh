# A gacha banner on home (of the step-up gacha, the third of the gacha list): its tap opens the
# gacha screen on that gacha, not on the first of the list.
python3 - "$tmp/root/home.json" <<'PY'
import json, sys
path = sys.argv[1]
doc = json.load(open(path, encoding="utf-8"))
doc.setdefault("top", {})["BannerList"] = [
    {"BannerId": 102, "LinkType": 3, "LinkValue": "3", "ImageName": "banner_marathon_0001", "EndTime": 2000000000}]
json.dump(doc, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
start_server banner "$tmp/root" --player demo
play banner "$tmp/data" "$play/demo-player.txt" "$tmp/first.out" || fail "the demo player did not reach home" "$tmp/first.out"
play banner "$tmp/data" "$play/gacha-banner.txt" "$tmp/run.out" done || fail "the gacha banner did not open the gacha screen" "$tmp/run.out"
in_order "$tmp/run.out" 'play: tap MyPageScreen/MyPageUi/BannerUiRoot/BannerSlideView/Strip/MyPageBannerSlideViewContents[1]/BannerImage' \
  'see: GachaScreen' 'play: done'
grep '^see: GachaScreen ' "$tmp/run.out" | grep -qF '"Three steps; the last one costs less."' ||
  fail "the gacha screen did not open on the banner's gacha" "$tmp/run.out"
if grep '^see: GachaScreen ' "$tmp/run.out" | grep -qF '"Swords and shields of every rarity."'; then
  fail "the gacha screen opened on the first gacha of the list" "$tmp/run.out"
fi
echo "the gacha banner opened the gacha screen on its gacha"
