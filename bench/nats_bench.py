"""A thousand watchers of a shared game across a three-node nats-server
cluster on loopback: the real game plays a level-9 round of three computer
worms on 50 rows, its record going through the host's bridge
(scripts/share/nats/host.mjs) to node 1; the watchers (node processes of
bench/nats_followers.mjs, the watchers spread over the three nodes in turn)
join at the level selection and follow the record as a guest's copy does. For
every piece of the round: the delay from its arrival at a probe on node 1 to
each watcher. Drops: watchers whose connection was lost (the servers' count
of slow consumers beside it) and watchers whose bytes at the end are not the
host's record. Each figure over three runs (seeds 1, 2, 3), min / median / max.
Usage: nats_bench.py BUILD_DIR [watchers]"""

import json
import os
import queue
import subprocess
import sys
import tempfile
import threading
import time
from array import array

import game_pty
import terminal_bench as tb
from nats_cluster import Cluster
from spread import mmm, percentile

HERE = os.path.dirname(os.path.abspath(__file__))
BRIDGE = os.path.join(HERE, "..", "scripts", "share", "nats", "host.mjs")
FOLLOWERS = os.path.join(HERE, "nats_followers.mjs")
NODE = "/usr/bin/node"
PER_PROCESS = 125  # watchers per node process: well inside a default limit of 1024 descriptors


class Lines:
    """A process whose stdout lines are read as they come, and its stdin for commands."""

    def __init__(self, args):
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.lines = queue.Queue()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.process.stdout:
            self.lines.put(line.strip())
        self.lines.put(None)

    def expect(self, word, seconds):
        """The next line that starts with WORD, or None when none came in time
        or the process ended."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            try:
                line = self.lines.get(timeout=max(0.01, end - time.monotonic()))
            except queue.Empty:
                return None
            if line is None:
                return None
            if line.startswith(word):
                return line
        return None

    def say(self, *words):
        self.process.stdin.write(" ".join(words) + "\n")
        self.process.stdin.flush()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(10)


def start_bridge(cluster, game):
    channel = os.path.join(cluster.private, game + ".game")
    bridge = subprocess.Popen([NODE, BRIDGE, "--channel", channel, "--servers", cluster.urls[0], "--game", game,
                               "--credentials", cluster.tokens, "--host-pid", str(os.getpid())])
    for _ in range(200):
        if os.path.exists(channel):
            return bridge, channel
        time.sleep(0.05)
    bridge.kill()
    raise RuntimeError("the host's bridge did not listen on its channel")


def to_selection(g, tries=3):
    """From the prompt after a round through the honour list to the level
    selection; a key the game took before it waited for one is sent again."""
    g.pump(0.3)
    for _ in range(tries):
        g.send("space")
        if g.pump(3, lambda: g.shows("E H R U N G E N")) or g.shows("E H R U N G E N"):
            break
    g.send("space")
    g.wait_for("?¿?¿")


def rounds(g, seconds=10, most=8):
    """Level-9 rounds, one after another, until they lasted SECONDS together
    (a round of three computer worms there lasts a few seconds): the span
    from the first round's start to the last one's end."""
    start, end = tb.play_round(g, 9, False)
    played = end - start
    for _ in range(most - 1):
        if played >= seconds * 1e9:
            break
        to_selection(g)
        t, end = tb.play_round(g, 9, False)
        played += end - t
    return start, end


class Watchers:
    """COUNT watchers in node processes of PER_PROCESS, watcher i on the
    server (FIRST + i) mod the servers' count."""

    def __init__(self, name, servers, count, first, common):
        self.name = name
        self.count = count
        self.processes = [Lines([NODE, FOLLOWERS, "--servers", ",".join(servers), "--first", str(first + at),
                                 "--count", str(min(PER_PROCESS, count - at))] + common)
                          for at in range(0, count, PER_PROCESS)]

    def ready(self):
        for p in self.processes:
            p.expect("ready", 60)

    def ended(self):
        for p in self.processes:
            p.expect("ended", 15)

    def results(self, probe_file, start, work):
        """Each connected watcher's report, the count of those that did not
        connect (or whose process did not report), and all their delays."""
        reports, failed, delays = [], 0, array("f")
        for i, p in enumerate(self.processes):
            out = os.path.join(work, "%s-%d.delays" % (self.name, i))
            p.say("stop", probe_file, str(start), out)
            line = p.expect("{", 30)
            if line is None:
                failed += min(PER_PROCESS, self.count - i * PER_PROCESS)
                continue
            report = json.loads(line)
            failed += report["failed"]
            reports += report["watchers"]
            with open(out, "rb") as d:
                delays.frombytes(d.read())
        return reports, failed, sorted(delays)


def figures(watchers, failed, delays, host):
    same = (host["record_bytes"], host["sha256"])
    dropped = [w for w in watchers if w["disconnects"] > 0 or (w["bytes"], w["sha256"]) != same]
    return {
        "drops": len(dropped),
        "watchers": len(watchers) + failed, "failed": failed, "deliveries": len(delays),
        "p50": percentile(delays, 0.5), "p99": percentile(delays, 0.99), "max": delays[-1] if delays else float("nan"),
        "disconnected": sum(1 for w in watchers if w["disconnects"] > 0),
        "missing": sum(1 for w in watchers if (w["bytes"], w["sha256"]) != same),
        "missed_pieces": sum(w["missed"] for w in watchers),
    }


def round_watched(binary, seed, count):
    """Hosted level-9 rounds watched by COUNT watchers across the cluster
    and, beside them, by one alone on node 3: the figures of one run."""
    cluster = Cluster()
    common = ["--game", cluster.game, "--credentials", cluster.tokens]
    work = tempfile.mkdtemp(prefix="watchers-", dir=cluster.dir)
    processes = []
    g = bridge = None
    try:
        bridge, channel = start_bridge(cluster, cluster.game)
        g = game_pty.Game(binary, seed, 50, 80, {"ZIRBELOT_STREAM": channel, "ZIRBELOT_TRACE": None})
        tb.setup_computers(g)
        probe = Lines([NODE, FOLLOWERS, "--probe", "--servers", cluster.urls[0]] + common)
        processes.append(probe)
        probe.expect("ready", 20)
        crowd = Watchers("crowd", cluster.urls, count, 0, common)
        lone = Watchers("alone", cluster.urls, 1, 2, common)
        for w in (crowd, lone):
            processes += w.processes
            w.ready()
        start, end = rounds(g)
        g.proc.terminate()
        g.finish(5)
        g = None
        crowd.ended()
        lone.ended()
        probe_file = os.path.join(work, "probe.json")
        probe.say("stop", probe_file)
        probe.expect("done", 20)
        host = json.load(open(probe_file))
        run = figures(*crowd.results(probe_file, start, work), host)
        run["alone"] = figures(*lone.results(probe_file, start, work), host)
        run["slow_consumers"] = sum(cluster.slow_consumers())
    finally:
        if g is not None:
            g.proc.kill()
            g.finish(5)
        for p in processes:
            p.stop()
        if bridge is not None:
            bridge.terminate()
            bridge.wait(10)
        cluster.close()
    run.update(pieces=sum(1 for _, t in host["pieces"] if t >= start), record_bytes=host["record_bytes"],
               seconds=(end - start) / 1e9)
    return run


def runs_watched(binary, count=1000):
    """The figures of three runs (seeds 1, 2, 3); a run that failed is told and left out."""
    runs = []
    for seed in (1, 2, 3):
        try:
            runs.append(round_watched(binary, seed, count))
        except (RuntimeError, OSError, subprocess.SubprocessError) as failure:
            print("  run with seed %d failed: %s" % (seed, failure), file=sys.stderr)
    return runs


def side_by_side(nats, relay):
    """The cluster's watchers beside the embedded relay's (the runs of
    stream_bench.many_watchers: p50, p99, max, drops, deliveries), each
    figure min / median / max over the runs."""
    def row(label, ours, theirs=""):
        print("  %-42s %-36s %s" % (label, ours, theirs))
    print("watchers, delay of each piece to each watcher (min / median / max of the runs):")
    row("", "%d on a 3-node nats-server cluster" % (nats[0]["watchers"] if nats else 0),
        "200 on the embedded relay" if relay else "")
    row("runs", str(len(nats)), str(len(relay)) if relay else "")
    row("what the host sends", "level-9 rounds, 50 rows", "stand-in game, 50 pieces/s" if relay else "")
    row("delay measured from", "the piece at a probe on node 1", "the stand-in's stamp" if relay else "")
    row("delay p50, ms", mmm([r["p50"] for r in nats], 2), mmm([r[0] for r in relay], 2) if relay else "")
    row("delay p99, ms", mmm([r["p99"] for r in nats], 2), mmm([r[1] for r in relay], 2) if relay else "")
    row("delay max, ms", mmm([r["max"] for r in nats], 2), mmm([r[2] for r in relay], 2) if relay else "")
    row("one watcher alone on node 3: p50", mmm([r["alone"]["p50"] for r in nats], 2))
    row("                             p99", mmm([r["alone"]["p99"] for r in nats], 2))
    row("                             max", mmm([r["alone"]["max"] for r in nats], 2))
    row("drops", mmm([r["drops"] for r in nats], 0), mmm([r[3] for r in relay], 0) if relay else "")
    row("  of them: connection lost", mmm([r["disconnected"] for r in nats], 0), "(cut off)" if relay else "")
    row("  bytes not the host's record", mmm([r["missing"] for r in nats], 0))
    row("deliveries", mmm([r["deliveries"] for r in nats], 0), mmm([r[4] for r in relay], 0) if relay else "")
    row("slow consumers (the servers' count)", mmm([r["slow_consumers"] for r in nats], 0))
    row("pieces a watcher never got", mmm([r["missed_pieces"] for r in nats], 0))
    row("watchers not connected", mmm([r["failed"] for r in nats], 0))
    row("pieces in the rounds", mmm([r["pieces"] for r in nats], 0))
    row("record bytes", mmm([r["record_bytes"] for r in nats], 0))
    row("seconds from the first round to the last", mmm([r["seconds"] for r in nats], 1))


def main():
    binary = os.path.join(sys.argv[1], "zirbelot")
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    runs = runs_watched(binary, count)
    for r in runs:
        print(json.dumps(r))
    side_by_side(runs, [])


if __name__ == "__main__":
    main()
