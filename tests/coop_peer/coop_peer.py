"""A second co-op seat that shares no code with the client: it opens the room socket it is given
with the "player-code" and "m-hash-code" headers, trusting the given CA file, and speaks the co-op
packets scrambled: each frame is the UTF-8 JSON of a packet {PlayerCode, RoomId, Cmd, Param},
Param being the parameter record's JSON text; the bytes go out as a chained XOR (each byte with
the output byte before it, the first with a random seed of 1 to 127, which is appended) and come
in the same way. It reads the joins of both seats, sends a stamp (Icon 1) and reads the stamps of
both seats (PlayerIcon 1, in whichever order they come), says it is ready (ReadyToStart 7) and reads the host's start
(RoomLocked 8, then Started 6 with the in-game address)."""
import asyncio
import json
import random
import ssl
import sys

import websockets

ICON, READY_TO_START = 1, 7
PLAYER_ICON, PLAYER_JOIN, STARTED, ROOM_LOCKED = 1, 3, 6, 8


def scramble(plain):
    seed = random.randint(1, 127)
    out, before = bytearray(), seed
    for byte in plain:
        before = byte ^ before
        out.append(before)
    out.append(seed)
    return bytes(out)


def unscramble(frame):
    plain, before = bytearray(), frame[-1]
    for byte in frame[:-1]:
        plain.append(byte ^ before)
        before = byte
    return bytes(plain)


class Seat:
    def __init__(self, socket, code, room):
        self.socket, self.code, self.room, self.seen = socket, code, room, []
        # Packets read while waiting for another, in their order: the seats send on their own
        # time, so the host's stamp may come before this seat's own (or before its joins).
        self.unclaimed = []

    async def send(self, cmd, param):
        packet = {"PlayerCode": self.code, "RoomId": self.room, "Cmd": cmd, "Param": json.dumps(param)}
        await self.socket.send(scramble(json.dumps(packet).encode("utf-8")))

    async def expect(self, cmd, check=lambda param: True):
        """The first packet of `cmd` whose parameter passes `check`, among those read and not yet
        claimed and then those still to come; every packet read is listed in `seen`."""
        for i, (got, param) in enumerate(self.unclaimed):
            if got == cmd and check(param):
                del self.unclaimed[i]
                return param
        while True:
            frame = await asyncio.wait_for(self.socket.recv(), timeout=20)
            if not isinstance(frame, bytes):
                raise AssertionError("a text frame: %r" % frame)
            packet = json.loads(unscramble(frame).decode("utf-8"))
            param = json.loads(packet["Param"]) if packet.get("Param") else {}
            self.seen.append(packet["Cmd"])
            if packet["Cmd"] == cmd and check(param):
                return param
            self.unclaimed.append((packet["Cmd"], param))


async def main(address, ca_file, code, room, hash_file):
    with open(hash_file, encoding="utf-8") as f:
        room_hash = f.read().strip()
    context = ssl.create_default_context(cafile=ca_file)
    headers = {"player-code": code, "m-hash-code": room_hash}
    async with websockets.connect(address, ssl=context, extra_headers=headers) as socket:
        seat = Seat(socket, code, room)
        joins = [await seat.expect(PLAYER_JOIN), await seat.expect(PLAYER_JOIN)]
        codes = [(j["indexNo"], j["playerData"]["PlayerCode"]) for j in joins]
        if codes != [(0, "1"), (1, code)]:
            return "joins %s" % codes
        await seat.send(ICON, {"iconNo": 3})
        mine = await seat.expect(PLAYER_ICON, lambda p: p.get("playerCode") == code)
        if (mine["indexNo"], mine["iconNo"]) != (1, 3):
            return "own stamp %s" % mine
        host = await seat.expect(PLAYER_ICON, lambda p: p.get("playerCode") == "1")
        if (host["indexNo"], host["iconNo"]) != (0, 5):
            return "host's stamp %s" % host
        await seat.send(READY_TO_START, {})
        await seat.expect(ROOM_LOCKED)
        started = await seat.expect(STARTED)
        if not started.get("inGameUri", "").endswith("/coop/multi/" + room):
            return "start %s" % started
    return None


if __name__ == "__main__":
    error = asyncio.run(main(*sys.argv[1:6]))
    if error:
        print("coop peer: " + error)
        sys.exit(1)
    print("coop peer: seated, stamps exchanged, started")
