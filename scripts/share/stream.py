"""The live stream of one shared game, inside the relay: the host's game
writes its record into the relay's one channel (a Unix socket only the host
may reach, whose peer is checked) and reads the players' keys from it; every
guest gets the evening so far and then each piece as it comes. A guest that
does not take what it is sent is dropped; the others never wait for it."""

import asyncio
import collections
import os
import socket
import struct
import time

PLAYERS = 8
WATCHERS = 256
BACKLOG_BYTES = 256 * 1024  # what a guest may leave untaken ...
BACKLOG_SECONDS = 1.0       # ... and for how long
KEYS_BACKLOG = 4096         # keys the game has not read yet; more are dropped


def whole_keys(data):
    """Whether DATA is keys as the game takes them: a byte, or 0 and a scan code."""
    i = 0
    while i < len(data):
        if data[i] == 0:
            if i + 1 >= len(data) or not 0x3B <= data[i + 1] <= 0x53:
                return False
            i += 2
        else:
            i += 1
    return True


class Guest:
    """One follower: what it has not been sent yet, and its sender."""

    def __init__(self, stream, websocket, role):
        self.stream = stream
        self.websocket = websocket
        self.role = role
        self.queue = collections.deque()  # (time queued, bytes)
        self.queued = 0
        self.ready = asyncio.Event()
        self.dropped = False
        self.given = 0  # bytes of the record it was given

    def push(self, chunk):
        now = time.monotonic()
        if self.queue and (self.queued + len(chunk) > BACKLOG_BYTES or now - self.queue[0][0] > BACKLOG_SECONDS):
            self.drop()
            return
        self.queue.append((now, chunk))
        self.queued += len(chunk)
        self.given += len(chunk)
        self.ready.set()

    def drop(self):
        """Gone at once, without a closing handshake that could wait on it."""
        self.dropped = True
        self.stream.leave(self)
        transport = getattr(self.websocket, "transport", None)
        if transport is not None:
            transport.abort()
        self.ready.set()

    async def send(self, history):
        await self.websocket.send(history)
        while not self.dropped:
            await self.ready.wait()
            self.ready.clear()
            while self.queue and not self.dropped:
                _, chunk = self.queue.popleft()
                self.queued -= len(chunk)
                await self.websocket.send(chunk)
            if self.stream.ended and not self.queue:
                return

    async def listen(self):
        """A player's keys go to the game; a watcher's go nowhere."""
        async for message in self.websocket:
            if self.role == "play" and isinstance(message, bytes) and whole_keys(message):
                self.stream.key(message)


class Stream:
    def __init__(self):
        self.history = bytearray()
        self.guests = {"play": set(), "watch": set()}
        self.game = None  # the writer of the game's channel
        self.ended = False

    def place(self, role):
        """None when there is room for one more of ROLE, else the reason."""
        if role == "play" and len(self.guests["play"]) >= PLAYERS:
            return "the game has %d players already; join with --watch to watch" % PLAYERS
        if role == "watch" and len(self.guests["watch"]) >= WATCHERS:
            return "the game has %d watchers already" % WATCHERS
        return None

    def leave(self, guest):
        self.guests[guest.role].discard(guest)

    def all_guests(self):
        return list(self.guests["play"]) + list(self.guests["watch"])

    def key(self, keys):
        game = self.game
        if game is not None and not game.is_closing() and game.transport.get_write_buffer_size() < KEYS_BACKLOG:
            game.write(keys)

    async def follow(self, websocket, role):
        """Serves one guest until the game ends, the guest leaves or is dropped."""
        guest = Guest(self, websocket, role)
        self.guests[role].add(guest)
        history = bytes(self.history)
        guest.given = len(history)
        listening = asyncio.ensure_future(guest.listen())
        try:
            sending = asyncio.ensure_future(guest.send(history))
            done, _ = await asyncio.wait([sending, listening], return_when=asyncio.FIRST_COMPLETED)
            for task in done:
                task.exception()
            if sending in done and not guest.dropped:
                await websocket.close(1000, "the game has ended")
        finally:
            listening.cancel()
            self.leave(guest)

    async def serve_game(self, reader, writer):
        """The host's game on the relay's one channel: only a process of the relay's own user."""
        connection = writer.get_extra_info("socket")
        uid = struct.unpack("3i", connection.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED,
                                                        struct.calcsize("3i")))[1]
        if uid != os.geteuid():
            writer.close()
            return
        if self.game is not None:
            self.game.close()
        # The game sends its record from the start on every connection: the
        # guests that have a part of another one start anew; those that have
        # nothing yet get this one from its start.
        for guest in self.all_guests():
            if guest.given > 0:
                guest.drop()
        self.history = bytearray()
        self.ended = False
        self.game = writer
        while True:
            data = await reader.read(65536)
            if not data:
                break
            self.history += data
            for guest in self.all_guests():
                guest.push(bytes(data))
        if self.game is writer:
            self.game = None
            self.ended = True
            for guest in self.all_guests():
                guest.ready.set()
        writer.close()
