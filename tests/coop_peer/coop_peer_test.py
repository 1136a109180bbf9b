"""The co-op peer's reading on a socket stand-in: packets that come before the one awaited (the
host's stamp before this seat's own, a stamp before the joins) are kept for the wait that wants
them, and a packet is handed out once."""
import asyncio
import importlib.util
import json
import os
import sys
import unittest

module_spec = importlib.util.spec_from_file_location("coop_peer", os.path.join(os.path.dirname(__file__), "coop_peer.py"))
coop_peer = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(coop_peer)


class Frames:
    """Hands out the given packets, scrambled as the room socket sends them, then fails."""

    def __init__(self, packets):
        self.frames = [
            coop_peer.scramble(json.dumps({"PlayerCode": code, "RoomId": "r", "Cmd": cmd, "Param": json.dumps(param)}).encode())
            for code, cmd, param in packets
        ]

    async def recv(self):
        if not self.frames:
            raise AssertionError("waited past the last packet")
        return self.frames.pop(0)


ICON, JOIN = coop_peer.PLAYER_ICON, coop_peer.PLAYER_JOIN


def stamp(code, index, icon):
    return ("s", ICON, {"indexNo": index, "iconNo": icon, "playerCode": code})


class SeatReading(unittest.TestCase):
    def run_seat(self, packets, waits):
        seat = coop_peer.Seat(Frames(packets), "2", "r")

        async def go():
            return [await seat.expect(cmd, check) for cmd, check in waits]

        return asyncio.run(go())

    def test_the_hosts_stamp_before_the_seats_own(self):
        mine = (ICON, lambda p: p.get("playerCode") == "2")
        host = (ICON, lambda p: p.get("playerCode") == "1")
        got = self.run_seat([stamp("1", 0, 5), stamp("2", 1, 3)], [mine, host])
        self.assertEqual([(p["indexNo"], p["iconNo"]) for p in got], [(1, 3), (0, 5)])

    def test_a_stamp_before_the_joins(self):
        packets = [stamp("1", 0, 5), ("s", JOIN, {"indexNo": 0}), ("s", JOIN, {"indexNo": 1})]
        got = self.run_seat(packets, [(JOIN, lambda p: True), (JOIN, lambda p: True), (ICON, lambda p: True)])
        self.assertEqual([p["indexNo"] for p in got], [0, 1, 0])

    def test_a_packet_is_handed_out_once(self):
        with self.assertRaises(AssertionError):
            self.run_seat([stamp("1", 0, 5), stamp("2", 1, 3)], [(ICON, lambda p: True)] * 3)


if __name__ == "__main__":
    sys.exit(unittest.main())
