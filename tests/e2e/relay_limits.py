"""The embedded relay against guests who misbehave, with a stand-in for the
host's game on its channel that streams 20 kB/s: 1000 bare connections are
closed within a second and cost the game and the guests nothing; a guest that
stops reading is dropped while the others get every byte; watchers never take
players' places and a full game answers with a one-line reason; a wrong
token, a foreign Origin and a watcher's keys reach nothing; a relay started
anew keeps the links and takes the game's stream again; join-game, refused a
place, prints the relay's reason in one line.
Usage: relay_limits.py RELAY_SCRIPT"""

import asyncio
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

import websockets.client
import websockets.exceptions

RELAY = sys.argv[1]
JOIN = os.path.join(os.path.dirname(os.path.abspath(RELAY)), "..", "join-game")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)


class Game:
    """The host's side of the channel: a record that grows in pieces, and the keys that came back."""

    def __init__(self, path):
        self.path = path
        self.sent = bytearray()
        self.keys = bytearray()
        self.writer = None

    async def run(self):
        reader, self.writer = await asyncio.open_unix_connection(self.path)
        self.writer.write(b"ZIRBREC\x01")
        self.sent += b"ZIRBREC\x01"
        keys = asyncio.ensure_future(self.read_keys(reader))
        piece = 0
        try:
            while True:
                data = bytes([piece % 251]) * 400
                self.writer.write(data)
                self.sent += data
                piece += 1
                await self.writer.drain()
                await asyncio.sleep(0.02)
        finally:
            keys.cancel()

    async def read_keys(self, reader):
        while True:
            data = await reader.read(100)
            if not data:
                return
            self.keys += data


async def follower(url, origin, role_bytes=None, seconds=1.0, joined=None, **options):
    """Connects, takes the history and what comes for SECONDS; the bytes, or the reason it was refused.
    JOINED, when given, counts the followers that have their place."""
    async with websockets.client.connect(url, origin=origin, max_size=None, compression=None,
                                         ping_interval=None, open_timeout=30, **options) as websocket:
        first = await websocket.recv()
        if isinstance(first, str):
            return json.loads(first)["reason"]
        if joined is not None:
            joined.append(1)
        got = bytearray(first)
        if role_bytes:
            await websocket.send(role_bytes)
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                got += await asyncio.wait_for(websocket.recv(), end - time.monotonic())
            except asyncio.TimeoutError:
                break
        return bytes(got)


def told(answer):
    """What a follower was told: the reason, or how much of the stream it got."""
    return repr(answer) if isinstance(answer, str) else "a place (%d bytes of the stream)" % len(answer)


async def until(condition, what, seconds=20):
    for _ in range(seconds * 100):
        if condition():
            return
        await asyncio.sleep(0.01)
    check(False, "never came true: " + what)


async def bare(host, port, count):
    """COUNT connections that never say anything; how many the relay had closed after 1.5 s."""
    opened = []
    for _ in range(count):
        try:
            opened.append(await asyncio.open_connection(host, port))
        except OSError:
            pass
    await asyncio.sleep(1.5)
    closed = 0
    for reader, writer in opened:
        try:
            data = await asyncio.wait_for(reader.read(1), 0.05)
            closed += data == b""
        except (asyncio.TimeoutError, ConnectionError):
            closed += 0 if not writer.transport.is_closing() else 1
        writer.close()
    return len(opened), closed


async def stalled(url, origin, seconds):
    """A watcher that reads the handshake and then nothing; whether the relay cut it off."""
    parts = url.split("/", 3)
    host, port = parts[2].split(":")
    connection = socket.socket()
    connection.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    connection.connect((host, int(port)))
    connection.sendall(("GET /%s HTTP/1.1\r\nHost: %s\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                        "Origin: %s\r\n\r\n" % (parts[3], parts[2], origin)).encode())
    await asyncio.sleep(seconds)
    connection.setblocking(False)
    total = 0
    try:
        while True:
            data = connection.recv(1 << 20)
            if not data:
                return True, total
            total += len(data)
    except BlockingIOError:
        return False, total
    except ConnectionError:
        return True, total


async def join_game_told(share):
    """join-game's words and status when the relay has no place for it."""
    environment = dict(os.environ, ZIRBELOT_SHARE_DIR=share, ZIRBELOT_DISPLAY="window")
    process = await asyncio.create_subprocess_exec(
        sys.executable, JOIN, "--game", "/bin/false", "limits", env=environment,
        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, err = await process.communicate()
    return process.returncode, out + err


async def scenario(links, game, relay_pid, share):
    play, watch = links
    origin = play.split("/", 3)[0] + "//" + play.split("/", 3)[2]
    ws_play, ws_watch = play.replace("http:", "ws:") + "ws", watch.replace("http:", "ws:") + "ws"
    host, port = play.split("/")[2].split(":")

    # A wrong token, a missing one and a foreign Origin get 403 and nothing else.
    for url, given in [(ws_play.replace(play.split("/")[3], "x" * 43), origin), (ws_watch, "http://evil.example")]:
        try:
            await follower(url, given)
            check(False, "a websocket was opened with %s from %s" % (url.split("/")[3][:4], given))
        except websockets.exceptions.InvalidStatusCode as refused:
            check(refused.status_code == 403, "not 403 but %d" % refused.status_code)
    try:
        urllib.request.urlopen("http://%s:%s/nothing/" % (host, port), timeout=5)
        check(False, "a page without a token was served")
    except urllib.error.HTTPError as refused:
        check(refused.code == 403, "a page without a token: %d" % refused.code)

    # 1000 bare connections while a watcher follows: the watcher gets every
    # byte the game sent, the bare ones are closed within a second or so.
    watching = asyncio.ensure_future(follower(ws_watch, origin, seconds=3.0))
    await asyncio.sleep(0.3)
    opened, closed = await bare(host, port, 1000)
    got = await watching
    check(opened >= 900, "only %d bare connections could be opened" % opened)
    check(closed >= opened - 5, "%d of %d bare connections were still open after 1.5 s" % (opened - closed, opened))
    check(isinstance(got, bytes) and got == bytes(game.sent[:len(got)]) and len(got) > 40000,
          "the watcher's stream during the flood is not the game's (%s bytes)" % (len(got) if isinstance(got, bytes) else got))
    check(os.path.exists("/proc/%d" % relay_pid), "the relay ended under the flood")

    # A guest that stops reading is dropped; a watcher beside it gets every byte.
    beside = asyncio.ensure_future(follower(ws_watch, origin, seconds=8.0))
    cut, taken = await stalled(ws_watch, origin, 7.0)
    got = await beside
    check(cut, "a guest that took %d bytes and then nothing was not dropped" % taken)
    check(isinstance(got, bytes) and got == bytes(game.sent[:len(got)]), "the watcher beside a stalled guest lost bytes")

    # 17 watchers, then players: 8 get places, the ninth the reason; the
    # watchers' keys never arrive, the players' do, whole keys only.
    keys_before = len(game.keys)
    joined = []
    watchers = [asyncio.ensure_future(follower(ws_watch, origin, b"W", seconds=8.0, joined=joined)) for _ in range(17)]
    await until(lambda: len(joined) == 17, "17 watchers have their places")
    players = [asyncio.ensure_future(follower(ws_play, origin, b"p", seconds=5.0, joined=joined)) for _ in range(8)]
    await until(lambda: len(joined) == 25, "8 players have their places beside 17 watchers")
    ninth = await follower(ws_play, origin)
    status, said = await join_game_told(share)
    check(status == 1 and said == b"join-game: the game has 8 players already; join with --watch to watch\n",
          "join-game refused a place: status %s, %r" % (status, said[:300]))
    results = await asyncio.gather(*players, *watchers)
    check(all(isinstance(r, bytes) for r in results), "a player or a watcher was refused: %s" %
          [r for r in results if isinstance(r, str)])
    check(ninth == "the game has 8 players already; join with --watch to watch", "the ninth player: %s" % told(ninth))
    await follower(ws_play, origin, b"\x00\x01", seconds=0.3)  # not a whole key
    await follower(ws_play, origin, b"\x00\x48", seconds=0.3)
    await asyncio.sleep(0.3)
    came = bytes(game.keys[keys_before:])
    check(b"W" not in came, "a watcher's key reached the game")
    check(sorted(came) == sorted(b"p" * 8 + b"\x00\x48"), "the keys that came: %r" % came)

    # 256 watchers, then the 257th hears why.
    joined = []
    many = [asyncio.ensure_future(follower(ws_watch, origin, seconds=8.0, joined=joined)) for _ in range(256)]
    await until(lambda: len(joined) == 256, "256 watchers have their places")
    extra = await follower(ws_watch, origin)
    await asyncio.gather(*many)
    check(extra == "the game has 256 watchers already", "the 257th watcher: %s" % told(extra))


async def restarted(directory, links, options):
    """A relay started anew serves the same links and the game's stream from its start."""
    os.unlink(os.path.join(directory, "lines"))
    relay = subprocess.Popen(options)
    try:
        for _ in range(100):
            if os.path.exists(os.path.join(directory, "lines")):
                break
            await asyncio.sleep(0.1)
        lines = open(os.path.join(directory, "lines")).read()
        check(links[0] in lines and links[1] in lines, "a relay started anew gave other links")
        game = Game(os.path.join(directory, "game.sock"))
        feeding = asyncio.ensure_future(game.run())
        await asyncio.sleep(0.5)
        origin = links[1].split("/", 3)[0] + "//" + links[1].split("/", 3)[2]
        got = await follower(links[1].replace("http:", "ws:") + "ws", origin, seconds=0.5)
        check(isinstance(got, bytes) and got.startswith(b"ZIRBREC"), "no stream after the relay started anew")
        feeding.cancel()
    finally:
        relay.send_signal(signal.SIGTERM)
        relay.wait(10)


async def main():
    directory = tempfile.mkdtemp()
    os.chmod(directory, 0o700)
    private = os.path.join(directory, "zirbelot-%d" % os.getuid())
    os.mkdir(private, 0o700)
    options = [sys.executable, RELAY, "--channel", os.path.join(directory, "game.sock"), "--web",
               "--unix", os.path.join(private, "limits.sock"),
               "--lines", os.path.join(directory, "lines"), "--state", os.path.join(directory, "state")]
    relay = subprocess.Popen(options, stderr=open(os.path.join(directory, "log"), "w"))
    try:
        for _ in range(100):
            if os.path.exists(os.path.join(directory, "lines")):
                break
            await asyncio.sleep(0.1)
        lines = open(os.path.join(directory, "lines")).read().splitlines()
        links = [line.split()[-1] for line in lines if "browser" in line]
        game = Game(os.path.join(directory, "game.sock"))
        feeding = asyncio.ensure_future(game.run())
        await asyncio.sleep(0.3)
        await scenario(links, game, relay.pid, directory)
        log = open(os.path.join(directory, "log")).read()
        check(all(link.split("/")[3] not in log for link in links), "a token is in the relay's log")
        check(not feeding.done(), "the game's channel was closed")
        feeding.cancel()
        relay.send_signal(signal.SIGTERM)
        relay.wait(10)
        await restarted(directory, links, options)
    finally:
        if relay.poll() is None:
            relay.kill()
        shutil.rmtree(directory)
    if failures:
        sys.exit(1)
    print("relay limits: ok")


asyncio.run(main())
