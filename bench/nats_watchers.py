"""The watchers of the NATS bench: node processes of bench/nats_followers.mjs
driven by lines on their stdin and stdout, and the figures of their reports."""

import json
import os
import queue
import subprocess
import threading
import time
from array import array

from spread import percentile

HERE = os.path.dirname(os.path.abspath(__file__))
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
        """Sends a command; to a process that has ended, nothing (what it
        should have answered is then missing)."""
        try:
            self.process.stdin.write(" ".join(words) + "\n")
            self.process.stdin.flush()
        except BrokenPipeError:
            pass

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(10)


def probe(server, common):
    """The probe on SERVER, ready."""
    p = Lines([NODE, FOLLOWERS, "--probe", "--servers", server] + common)
    p.expect("ready", 20)
    return p


class Watchers:
    """COUNT watchers in node processes of PER_PROCESS, watcher i on the
    server (FIRST + i) mod the servers' count."""

    def __init__(self, name, servers, count, first, common):
        self.name = name
        self.count = count
        self.processes = [Lines([NODE, FOLLOWERS, "--servers", ",".join(servers), "--first", str(first + at),
                                 "--count", str(min(PER_PROCESS, count - at))] + common)
                          for at in range(0, count, PER_PROCESS)]

    def wait(self, word, seconds):
        """Until each process said WORD, SECONDS at most for them all."""
        end = time.monotonic() + seconds
        for p in self.processes:
            p.expect(word, end - time.monotonic())

    def ready(self):
        self.wait("ready", 60)

    def ended(self):
        self.wait("ended", 15)

    def results(self, source, start, work):
        """Each connected watcher's report, the count of those that did not
        connect (or whose process did not report), and all their delays: from
        the probe's file SOURCE for the pieces from START on, or, with SOURCE
        "stamped", from the stand-in's stamps."""
        reports, failed, delays = [], 0, array("f")
        for i, p in enumerate(self.processes):
            out = os.path.join(work, "%s-%d.delays" % (self.name, i))
            p.say("stop", source, str(start), out)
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
    """Delays and drops of WATCHERS (their reports), HOST being the probe's
    file: the host's record, its length and hash."""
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


