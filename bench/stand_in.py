"""A stand-in for the host's game on a shared game's channel: a record
header, then a piece stamped with the monotonic clock at each present,
RATE times a second, so that a follower can tell each piece's delay from the
stamps in its own copy of the record."""

import asyncio
import time

HEADER = b"ZIRBREC\x01"
UNIT = 10  # a present's piece: two bytes, then the stamp (ns, 64 bits little-endian)


async def stand_in_game(path, stop, rate=50):
    """Sends pieces on the channel PATH until STOP is set."""
    reader, writer = await asyncio.open_unix_connection(path)
    writer.write(HEADER)
    while not stop.is_set():
        writer.write(b"\x05\x01" + time.monotonic_ns().to_bytes(8, "little"))
        await writer.drain()
        await asyncio.sleep(1 / rate)
    writer.close()


def stand_in_for(path, seconds, rate=50):
    """The stand-in for SECONDS: the span it sent in (monotonic ns)."""
    async def run():
        stop = asyncio.Event()
        game = asyncio.ensure_future(stand_in_game(path, stop, rate))
        await asyncio.sleep(seconds)
        stop.set()
        await game
    start = time.monotonic_ns()
    asyncio.run(run())
    return start, time.monotonic_ns()
