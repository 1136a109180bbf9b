"""A guild chat member that shares no code with the client: it opens the chat socket at the
address it is given (the join's Uri immediately followed by its Token), trusting the given CA
file, and checks that a pushed text frame is {"messages": [...]} whose messages carry exactly the
ten chat message fields with their JSON types."""
import asyncio
import json
import ssl
import sys

import websockets

FIELDS = {
    "id": int,
    "type": int,
    "player_code": str,
    "player_name": str,
    "leader_unit_id": int,
    "role_type": int,
    "comment": str,
    "legion_stamp_id": int,
    "multi_room_info": (dict, type(None)),
    "sent_at": int,
}


async def main(address, ca_file):
    context = ssl.create_default_context(cafile=ca_file)
    async with websockets.connect(address, ssl=context) as socket:
        frame = await asyncio.wait_for(socket.recv(), timeout=20)
    if not isinstance(frame, str):
        return "the push is not a text frame"
    payload = json.loads(frame)
    messages = payload.get("messages")
    if not isinstance(messages, list) or not messages:
        return "no messages in " + frame
    for message in messages:
        if set(message) != set(FIELDS):
            return "keys %s" % sorted(message)
        for key, kind in FIELDS.items():
            if isinstance(message[key], bool) or not isinstance(message[key], kind):
                return "%s is %r" % (key, message[key])
    if messages[0]["comment"] != "hello peer" or messages[0]["player_name"] != "Poster":
        return "unexpected post " + frame
    return None


if __name__ == "__main__":
    error = asyncio.run(main(sys.argv[1], sys.argv[2]))
    if error:
        print("chat peer: " + error)
        sys.exit(1)
    print("chat peer: post received")
