# An unread message of the operator: home's notice of it opens the present box on the message tab,
# its subject on the list (once the box opened on the presents, the message out of sight).
python3 - "$tmp/root/presents.json" <<'PY'
import json, os, sys
path = sys.argv[1]
doc = json.load(open(path, encoding="utf-8")) if os.path.exists(path) else {}
doc["messages"] = [{"AgeSeconds": 60, "PeriodSeconds": 604800, "Subject": "メンテナンスのお詫び", "Body": "ご迷惑をおかけしました。"}]
json.dump(doc, open(path, "w", encoding="utf-8"), ensure_ascii=False)
PY
start_server message "$tmp/root" --player demo
play message "$tmp/data" "$play/demo-player.txt" "$tmp/first.out" || fail "the demo player did not reach home" "$tmp/first.out"
play message "$tmp/data" "$play/present-box-message.txt" "$tmp/run.out" done || fail "the message did not show" "$tmp/run.out"
in_order "$tmp/run.out" 'see: popup' 'プレゼントが届いています。' 'play: tap' 'see: PresentBoxScreen' 'play: saw メンテナンスのお詫び' 'play: done'
grep -qF 'answer: /message/list 0' "$tmp/message.out" || fail "the present box did not ask for the messages" "$tmp/message.out"
echo "home's message notice opened the present box on its messages"
