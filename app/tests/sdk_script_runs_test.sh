#!/bin/sh
# sdk_script_runs_test.sh LUDRA WORKDIR: `--sdk-script` refuses what it cannot apply before
# anything runs, and a run with a scripted push token prints the stand-ins' `see: sdk` lines but
# never the token.
ludra=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
fail() { echo "FAIL: $*"; exit 1; }

refused() {  # refused NAME JSON TEXT
  printf '%s' "$2" > "$work/$1.json"
  out=$("$ludra" --data-dir "$work/data-$1" --sdk-script "$work/$1.json" --until title --seconds 30 2>&1)
  code=$?
  [ "$code" -eq 2 ] || fail "$1: expected exit code 2, got $code: $out"
  printf '%s' "$out" | grep -qF -e "$3" || fail "$1: expected \"$3\" in: $out"
}
refused unknown '{"purchase": {}}' 'no stand-in "purchase"'
refused field '{"push": {"tokn": "x"}}' '"push" has no field "tokn"'
refused type '{"mailer": {"canSendMail": "yes"}}' '"mailer.canSendMail" must be true or false'
refused json '{"push": ' 'malformed JSON'
out=$("$ludra" --sdk-script "$work/none.json" --until title 2>&1)
[ $? -eq 2 ] || fail "a missing script is refused"

token=SCRIPTED-PUSH-TOKEN-4711
printf '{"push": {"token": "%s", "tokenDelay": 0}, "social": {"installed": ["line"]}}' "$token" > "$work/run.json"
out=$("$ludra" --data-dir "$work/data-run" --sdk-script "$work/run.json" --until title --seconds 60 2>&1)
code=$?
printf '%s\n' "$out" | grep '^see: sdk'
[ "$code" -eq 0 ] || fail "the scripted run reaches the title (exit $code)"
printf '%s' "$out" | grep -qF 'see: sdk notify initialize' || fail "the notifications' start is seen"
printf '%s' "$out" | grep -qF 'see: sdk attribution start' || fail "the attribution start is seen"
if printf '%s' "$out" | grep -qF "$token"; then fail "the push token reached the output"; fi
if grep -rqF "$token" "$work/data-run" 2>/dev/null; then
  # The token may be kept by the push stand-in, never in a log file.
  grep -rlF "$token" "$work/data-run" | grep -i 'log' && fail "the push token reached a log file"
fi
echo "sdk script runs: ok"
