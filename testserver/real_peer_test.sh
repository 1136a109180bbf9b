#!/bin/sh
# The wire protocol spoken by peers that share no code with the project: the openssl and curl
# command-line tools send a server check, a login and one request with the session it handed out,
# and read the enciphered answers.
#   body of a request:  IV (16 bytes) | AES-CBC(JSON), the fixed key before a session, then the
#                       personal key; "Http-Req-Session" is SHA-1 (hex) of body + parameter salt
#   body of an answer:  key byte (0 fixed, 1 personal) | IV | AES-CBC(envelope JSON)
set -eu
server="$1"
fixed_key="${2:-Ludra-Fixed-Key1}"
dir=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2> /dev/null || true; wait "$pid" 2> /dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "real peer: $*"; exit 1; }

"$server" --cert-dir "$dir/certs" > "$dir/server.out" 2> "$dir/server.err" &
pid=$!
i=0
until grep -q '^CA file:' "$dir/server.out" 2> /dev/null; do
  i=$((i + 1))
  [ $i -le 100 ] || fail "the server did not start: $(cat "$dir/server.err")"
  sleep 0.1
done
url=$(sed -n 's/^ludra-testserver listening on //p' "$dir/server.out")
ca=$(sed -n 's/^CA file: //p' "$dir/server.out")

hex() { od -An -tx1 | tr -d ' \n'; }
cipher_for() {  # AES key size follows the key's length
  case ${#1} in 16) echo aes-128-cbc ;; 24) echo aes-192-cbc ;; 32) echo aes-256-cbc ;; *) fail "key of ${#1} bytes" ;; esac
}
encipher() {  # key json out
  iv=$(openssl rand -hex 16)
  printf '%s' "$iv" | sed 's/../\\x&/g' | xargs -0 printf '%b' > "$3"
  printf '%s' "$2" | openssl enc -e "-$(cipher_for "$1")" -K "$(printf '%s' "$1" | hex)" -iv "$iv" >> "$3"
}
decipher() {  # answer-file personal-key -> envelope JSON on stdout
  byte=$(head -c 1 "$1" | hex)
  case $byte in 00) key="$fixed_key" ;; 01) key="$2" ;; *) fail "answer key byte '$byte'" ;; esac
  [ -n "$key" ] || fail "an answer enciphered with a personal key before a login"
  tail -c +18 "$1" | openssl enc -d "-$(cipher_for "$key")" -K "$(printf '%s' "$key" | hex)" \
    -iv "$(tail -c +2 "$1" | head -c 16 | hex)"
}
field() { sed -n "s/.*\"$1\":\"\{0,1\}\([^\",}]*\).*/\1/p"; }  # first text or number of that key
post() {  # path body-file answer-file [header...]
  p="$1" b="$2" a="$3"
  shift 3
  code=$(curl -sS --cacert "$ca" -o "$a" -w '%{http_code}' -H 'Content-Type: application/octet-stream' "$@" \
    --data-binary "@$b" "$url$p")
  [ "$code" = 200 ] || fail "$p answered HTTP $code"
}

# The server check, before any session.
encipher "$fixed_key" '{"ClientId":""}' "$dir/check.bin"
post /manage/check "$dir/check.bin" "$dir/check.ans"
check=$(decipher "$dir/check.ans" "")
[ "$(printf '%s' "$check" | field Status)" = 0 ] || fail "check: $check"
printf '%s' "$check" | grep -q '"HostType":1' || fail "check answer without its host: $check"

# The login hands out the session.
encipher "$fixed_key" '{"ClientId":"peer-client","PushDeviceToken":"","IdTokenQuarn":"","ViewerIdVelk":"","OnetimeTokenVelk":""}' \
  "$dir/login.bin"
post /manage/login "$dir/login.bin" "$dir/login.ans"
login=$(decipher "$dir/login.ans" "")
[ "$(printf '%s' "$login" | field Status)" = 0 ] || fail "login: $login"
[ "$(printf '%s' "$login" | field ClientId)" = peer-client ] || fail "login did not echo the client id: $login"
token=$(printf '%s' "$login" | field PlayerToken)
key=$(printf '%s' "$login" | field PersonalKey)
salt=$(printf '%s' "$login" | field ParameterSalt)
onetime=$(printf '%s' "$login" | field OnetimeToken)
[ -n "$token" ] && [ -n "$key" ] && [ -n "$salt" ] && [ -n "$onetime" ] || fail "login values missing: $login"

# One request of the session: personal key, session headers, signature over body and salt.
encipher "$key" '{"Type":1}' "$dir/req.bin"
sig=$({ cat "$dir/req.bin"; printf '%s' "$salt"; } | openssl dgst -sha1 -r | cut -d' ' -f1)
post /present/list "$dir/req.bin" "$dir/req.ans" -H "Http-Req-Unique: $token" -H "Http-Req-Onetime-Token: $onetime" \
  -H "Http-Req-Id: peer-1" -H "Http-Req-Session: $sig"
[ "$(head -c 1 "$dir/req.ans" | hex)" = 01 ] || fail "the session's answer is not under the personal key"
answer=$(decipher "$dir/req.ans" "$key")
[ "$(printf '%s' "$answer" | field Status)" = 0 ] || fail "request refused: $answer"
next=$(printf '%s' "$answer" | field OnetimeToken)
[ -n "$next" ] && [ "$next" != "$onetime" ] || fail "the one-time token did not move on: $answer"

# The same body signed with a wrong salt is refused (code 23), readable with the personal key.
bad=$({ cat "$dir/req.bin"; printf 'x'; } | openssl dgst -sha1 -r | cut -d' ' -f1)
post /present/list "$dir/req.bin" "$dir/bad.ans" -H "Http-Req-Unique: $token" -H "Http-Req-Onetime-Token: $next" \
  -H "Http-Req-Id: peer-2" -H "Http-Req-Session: $bad"
refused=$(decipher "$dir/bad.ans" "$key")
[ "$(printf '%s' "$refused" | field Code)" = 23 ] || fail "a wrong signature was not refused with 23: $refused"
# A web-socket upgrade on a path the server does not serve is answered 404, never opened.
status=$(curl -s --max-time 10 -o /dev/null -w '%{http_code}' --cacert "$ca" --http1.1 -H "Connection: Upgrade" -H "Upgrade: websocket" \
  -H "Sec-WebSocket-Version: 13" -H "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==" "$url/no/such/socket" || true)
[ "$status" = 404 ] || fail "an upgrade on an unserved path got $status"
echo "real peer: check, login and a session request passed"
