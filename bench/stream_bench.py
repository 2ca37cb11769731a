"""A shared game's stream, measured: bytes per second per guest over a
level-9 round for the stream beside the terminal bytes the game writes for
the same round (what the old tmux relay passed on to every guest); key to
guest screen on loopback (a key at the host's keyboard until a guest's copy
shows it, and a player's key until the player's own copy shows it, beside a
key until the host's own terminal shows it); a joining guest catching up an
hour-long evening (bench_stream_catch_up); 200 watchers on the embedded relay
with a stand-in game beside 1000 across a three-node nats-server cluster
(nats_bench.py): delays and drops. Each figure three times (seeds 1, 2, 3),
min / median / max. With --catch-up only the evening is caught up, with the
machine's load (1-minute average) noted before each part.
Usage: stream_bench.py BUILD_DIR [--catch-up]"""

import asyncio
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import websockets.client
import websockets.exceptions

import game_pty
import terminal_bench as tb
import nats_bench
from stand_in import UNIT, stand_in_game
from spread import mmm, percentile

HERE = os.path.dirname(os.path.abspath(__file__))
RELAY = os.path.join(HERE, "..", "scripts", "share", "relay.py")
JOIN = os.path.join(HERE, "..", "scripts", "join-game")


def frame_bytes(payload):
    """A WebSocket message from a server as it goes over the wire: header and payload."""
    return payload + (2 if payload <= 125 else 4 if payload <= 65535 else 10)


class Relay:
    """The embedded relay on a directory of its own, as host-game starts it."""

    def __init__(self, web=False):
        self.base = tempfile.mkdtemp(prefix="zirbelot-stream-bench-")
        self.private = os.path.join(self.base, "zirbelot-%d" % os.getuid())
        os.mkdir(self.private, 0o700)
        self.channel = os.path.join(self.private, "bench.game")
        self.unix = os.path.join(self.private, "bench.sock")
        lines = os.path.join(self.private, "bench.lines")
        options = [sys.executable, RELAY, "--channel", self.channel, "--unix", self.unix, "--lines", lines,
                   "--state", os.path.join(self.private, "bench.state")] + (["--web"] if web else [])
        self.process = subprocess.Popen(options)
        for _ in range(100):
            if os.path.exists(lines):
                break
            time.sleep(0.05)
        self.links = [line.split()[-1] for line in open(lines) if "browser" in line]

    def close(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait(10)
        shutil.rmtree(self.base, ignore_errors=True)


async def tap(path, until, arrivals):
    """A watcher on the relay's Unix socket: the time and size of every message."""
    async with websockets.client.unix_connect(path, "ws://localhost/watch", max_size=None,
                                              compression=None) as websocket:
        await websocket.recv()
        while not until.is_set():
            try:
                message = await asyncio.wait_for(websocket.recv(), 0.1)
            except asyncio.TimeoutError:
                continue
            arrivals.append((time.monotonic_ns(), len(message)))


def round_bytes(binary, seed):
    """A level-9 round of three computer worms, hosted: stream and terminal bytes per second."""
    relay = Relay()
    arrivals = []

    async def run():
        until = asyncio.Event()
        watching = asyncio.ensure_future(tap(relay.unix, until, arrivals))
        g = await asyncio.to_thread(game_pty.Game, binary, seed, 50, 80, {"ZIRBELOT_STREAM": relay.channel})
        await asyncio.to_thread(tb.setup_computers, g)
        start, end = await asyncio.to_thread(tb.play_round, g, 9, False)
        until.set()
        await watching
        g.proc.terminate()
        g.finish(5)
        return g, start, end
    try:
        g, start, end = asyncio.run(run())
    finally:
        relay.close()
    seconds = (end - start) / 1e9
    stream = sum(frame_bytes(n) for t, n in arrivals if start <= t <= end)
    terminal = sum(len(data) for t, data in g.chunks if start <= t <= end)
    return stream / seconds, terminal / seconds, sum(1 for t, _ in arrivals if start <= t <= end) / seconds


def count_of(g, letter):
    return sum(line.count(letter) for line in g.screen.display)


def wait_count(games, letter, count, seconds=5):
    """The time each of GAMES shows COUNT of LETTER, pumping all of them."""
    seen = {}
    end = time.monotonic() + seconds
    while len(seen) < len(games) and time.monotonic() < end:
        for g in games:
            if g not in seen:
                g.pump(0.0005)
                if count_of(g, letter) == count:
                    seen[g] = time.monotonic_ns()
    return seen


def key_delays(binary, seed, keys=40):
    """On the settings screen, typing into worm 1's name: the host's key until
    the host and the guest show it, and the player's key until the player's
    copy shows it."""
    relay = Relay()
    share = os.path.dirname(relay.private)
    host = game_pty.Game(binary, seed, 50, 80, {"ZIRBELOT_STREAM": relay.channel})
    tb.to_settings(host)
    guest = game_pty.Game(JOIN, seed, 50, 80, {"ZIRBELOT_SHARE_DIR": share, "ZIRBELOT_TRACE": None},
                          args=("--game", binary, "bench"))
    guest.wait_for("INFORMATIONEN:")
    own, seen, played = [], [], []
    letter = "Y"
    base = count_of(host, letter)
    try:
        for i in range(keys):
            typed = i % 2 == 0
            target = base + 1 if typed else base
            t = host.send(letter if typed else b"\x7f")
            shown = wait_count([host, guest], letter, target)
            if host in shown and guest in shown:
                own.append((shown[host] - t) / 1e6)
                seen.append((shown[guest] - t) / 1e6)
            time.sleep(0.02)
        for i in range(keys):
            typed = i % 2 == 0
            t = guest.send(letter if typed else b"\x7f")
            shown = wait_count([guest, host], letter, base + 1 if typed else base)
            if guest in shown:
                played.append((shown[guest] - t) / 1e6)
            time.sleep(0.02)
    finally:
        for g in (guest, host):
            g.proc.terminate()
            g.finish(5)
        relay.close()
    return own, seen, played


def terminal_catch_up(binary, record_path):
    """A guest's copy of the game in a terminal (a pty of 80 x 50) that joins
    at the end of the evening: the whole stream as its first frame; the
    seconds until it has replayed all of it and ended as the host's game did."""
    import socket
    import struct
    here, there = socket.socketpair()
    record = open(record_path, "rb").read()
    g = game_pty.Game(binary, 1, 50, 80, {"ZIRBELOT_FOLLOW": str(there.fileno()), "ZIRBELOT_TRACE": None},
                      pass_fds=(there.fileno(),))
    there.close()
    start = time.monotonic()
    here.sendall(struct.pack("<I", len(record)) + record)
    here.shutdown(socket.SHUT_WR)
    g.pump(60, lambda: g.proc.poll() is not None)
    g.proc.wait(60)
    seconds = time.monotonic() - start
    g.finish(1)
    return seconds


async def watcher(url, origin, stop, delays, drops):
    try:
        async with websockets.client.connect(url, origin=origin, max_size=None, compression=None,
                                             ping_interval=None) as websocket:
            await websocket.recv()
            while not stop.is_set():
                try:
                    message = await asyncio.wait_for(websocket.recv(), 0.2)
                except asyncio.TimeoutError:
                    continue
                now = time.monotonic_ns()
                for at in range(0, len(message) - UNIT + 1, UNIT):
                    delays.append((now - int.from_bytes(message[at + 2:at + 10], "little")) / 1e6)
    except websockets.exceptions.ConnectionClosedOK:
        pass  # the stand-in game ended: the relay closed the stream in order
    except (OSError, websockets.exceptions.WebSocketException):
        drops.append(1)


def many_watchers(count, seconds=10):
    relay = Relay(web=True)
    watch = relay.links[1]
    origin = watch.split("/", 3)[0] + "//" + watch.split("/", 3)[2]
    delays, drops = [], []

    async def run():
        stop = asyncio.Event()
        game = asyncio.ensure_future(stand_in_game(relay.channel, stop))
        await asyncio.sleep(0.3)
        watchers = [asyncio.ensure_future(watcher(watch.replace("http:", "ws:") + "ws", origin, stop, delays, drops))
                    for _ in range(count)]
        await asyncio.sleep(seconds)
        stop.set()
        await asyncio.gather(game, *watchers)
    try:
        asyncio.run(run())
    finally:
        relay.close()
    return percentile(delays, 0.5), percentile(delays, 0.99), max(delays, default=float("nan")), len(drops), len(delays)


def catch_up(build, binary, results):
    """The evening caught up headless (beside a plain replay) and by a guest's copy in a terminal."""
    record_path = os.path.abspath(os.path.join(build, "stream-bench-evening.rec"))
    load = os.getloadavg()[0]
    catch = subprocess.run([os.path.join(build, "bench", "bench_stream_catch_up"), "3600", "3", record_path],
                           capture_output=True, text=True).stdout.strip()
    results["catch_up"] = catch
    fields = dict(item.split("=", 1) for item in catch.split())
    print("an hour-long evening (level 9, three computer worms, virtual clock):")
    print("  record %s bytes in %s pieces; caught up in %s s (min/median/max; goal <= 2 s); plain replay %s s"
          " (load %.1f)" % (fields.get("record_bytes"), fields.get("pieces"), fields.get("catch_up_s"),
                           fields.get("replay_s"), load))
    load = os.getloadavg()[0]
    terminal = [terminal_catch_up(binary, record_path) for _ in range(3)]
    results["catch_up_terminal"] = terminal
    print("  the same evening caught up by a guest's copy in a terminal (pty): %s s (load %.1f)" %
          (mmm(terminal, 2), load))


def main():
    build = sys.argv[1]
    binary = os.path.join(build, "zirbelot")
    results = {}
    if "--catch-up" in sys.argv[2:]:
        catch_up(build, binary, results)
        return
    figures = [round_bytes(binary, seed) for seed in (1, 2, 3)]
    results["round"] = figures
    print("bytes per second per guest, level-9 round (min / median / max of seeds 1-3)")
    print("  stream (WebSocket frames):     %s B/s (goal <= 1000), %s messages/s" %
          (mmm([f[0] for f in figures]), mmm([f[2] for f in figures])))
    print("  terminal bytes of the round:   %s B/s (what the old relay passed on per guest)" %
          mmm([f[1] for f in figures]))
    own, seen, played = [], [], []
    for seed in (1, 2, 3):
        o, s, p = key_delays(binary, seed)
        own += o
        seen += s
        played += p
    results["keys"] = {"host": own, "guest": seen, "player": played}
    print("key to screen on loopback, settings screen (p50 / p99, ms; %d keys)" % len(seen))
    print("  host's key, host's terminal:   %.1f / %.1f   (yardstick)" % (percentile(own, 0.5), percentile(own, 0.99)))
    print("  host's key, guest's copy:      %.1f / %.1f   (goal: 1 tick + 5 ms)" % (percentile(seen, 0.5), percentile(seen, 0.99)))
    print("  player's key, player's copy:   %.1f / %.1f   (through the host's game and back)" %
          (percentile(played, 0.5), percentile(played, 0.99)))
    catch_up(build, binary, results)
    runs = [many_watchers(200) for _ in range(3)]
    results["watchers"] = runs
    results["nats_watchers"] = nats_bench.runs_watched(binary)
    nats_bench.side_by_side(results["nats_watchers"], runs)
    json.dump(results, open(os.path.join(build, "stream-bench.json"), "w"))


if __name__ == "__main__":
    main()
