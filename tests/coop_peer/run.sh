#!/bin/sh
# A co-op room's second seat played by a peer written apart from the client (Python's
# websockets): the host prints the CA file, the room id and the room socket's address and writes
# the room's hash to a file; the peer joins, exchanges stamps and sees the host's start.
set -eu
host="$1"
peer="$2"
dir=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2> /dev/null || true; wait "$pid" 2> /dev/null || true; fi
  rm -rf "$dir"
}
trap cleanup EXIT
mkfifo "$dir/in"
"$host" "$dir/hash" < "$dir/in" > "$dir/out" 2> "$dir/err" &
pid=$!
exec 3> "$dir/in"
i=0
until grep -q '^socket:' "$dir/out" 2> /dev/null; do
  i=$((i + 1))
  [ $i -le 200 ] || { echo "coop peer host did not start: $(cat "$dir/err")"; exit 1; }
  sleep 0.1
done
ca=$(sed -n 's/^CA file: //p' "$dir/out")
room=$(sed -n 's/^room: //p' "$dir/out")
socket=$(sed -n 's/^socket: //p' "$dir/out")
/usr/bin/python3 "$peer" "$socket" "$ca" 2 "$room" "$dir/hash"
exec 3>&-
wait "$pid"
pid=""
