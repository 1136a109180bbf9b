# The crawl over the demo world (docs/crawler.md): the demo player is brought home once, then a
# second run starts at the title of that returning player and taps every control of every screen
# and popup it reaches. Its limits are set above what the walk needs, so that it ends by itself,
# having run out of places: a walk stopped by its tap or restart limit has not reached everything
# and fails the test, as it does when the crawl cannot start or end, or reaches no more than the
# title, and on any finding unless LUDRA_CRAWL_FINDINGS_FAIL=0 (CI passes its gate on).
start_server demo "$tmp/root" --player demo
play demo "$tmp/data" "$play/crawl-start.txt" "$tmp/start.out" done || fail "the demo player did not reach home" "$tmp/start.out"
code=0
LUDRA_CRAWL_FINDINGS_FAIL=${LUDRA_CRAWL_FINDINGS_FAIL:-1} timeout "${LUDRA_RUN_TIMEOUT:-240}" "$ludra" "${fast_frames[@]}" \
  --server "$(cat "$tmp/demo.url")" --ca-file "$tmp/certs-demo/ca.pem" --data-dir "$tmp/data" \
  --crawl --crawl-taps "${LUDRA_CRAWL_TAPS:-1500}" --crawl-restarts "${LUDRA_CRAWL_RESTARTS:-60}" >"$tmp/crawl.out" 2>&1 || code=$?
# The report, for the log of the test: the places reached and the findings.
grep '^crawl: ' "$tmp/crawl.out" || true
grep -q '^crawl: [0-9]* findings$' "$tmp/crawl.out" || fail "the crawl did not end with its report (exit $code)" "$tmp/crawl.out"
[ "$code" -eq 0 ] || fail "the crawl exited with $code" "$tmp/crawl.out"
grep -q '^crawl: reached MyPageScreen$' "$tmp/crawl.out" || fail "the crawl did not reach home" "$tmp/crawl.out"
if grep -q '^crawl: reached [0-9]* screens and popups .*(\(stopped at \)\?the limit of' "$tmp/crawl.out"; then
  fail "the crawl stopped at its limit before it ran out of places" "$tmp/crawl.out"
fi
