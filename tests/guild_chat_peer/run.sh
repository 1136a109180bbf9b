#!/bin/sh
# The guild chat's socket against a peer written apart from the client (Python's websockets):
# the host prints the CA file and a member's address, the peer connects and checks the pushed post.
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
"$host" < "$dir/in" > "$dir/out" 2> "$dir/err" &
pid=$!
exec 3> "$dir/in"
i=0
until grep -q '^socket:' "$dir/out" 2> /dev/null; do
  i=$((i + 1))
  [ $i -le 200 ] || { echo "chat peer host did not start: $(cat "$dir/err")"; exit 1; }
  sleep 0.1
done
ca=$(sed -n 's/^CA file: //p' "$dir/out")
socket=$(sed -n 's/^socket: //p' "$dir/out")
/usr/bin/python3 "$peer" "$socket" "$ca"
exec 3>&-
wait "$pid"
pid=""
