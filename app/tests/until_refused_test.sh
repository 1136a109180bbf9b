#!/bin/bash
# A run that waits for the end of the wake-up (`--until wakeup`) against a server that refuses it
# and sends it back to the title (an API address the server does not serve: code 24): the popup is
# pressed, and the run ends with exit 1 and the reason instead of waiting at nothing for ever.
set -euo pipefail
ludra="$1" testserver="$2"
source "$(dirname "$0")/loopback_servers.sh"
mkdir -p "$tmp/root"
start_server refusing "$tmp/root"
url=$(cat "$tmp/refusing.url")
code=0
timeout 120 "$ludra" --data-dir "$tmp/data" --server "$url/some/path" --ca-file "$tmp/certs-refusing/ca.pem" \
  --until wakeup "${fast_frames[@]}" >"$tmp/run.out" 2>&1 || code=$?
[ "$code" = 1 ] || fail "the refused wake-up ended with $code, not 1" "$tmp/run.out"
grep -qF 'see: popup pressed' "$tmp/run.out" || fail "the refusal's popup was not pressed" "$tmp/run.out"
grep -qF 'ludra: wake-up failed: the server sent the run back to the title' "$tmp/run.out" ||
  fail "the run did not say why it ended" "$tmp/run.out"
echo ok
