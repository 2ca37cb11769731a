"""A thousand watchers of a shared game across a three-node nats-server
cluster on loopback. The host's record goes through the host's bridge
(scripts/share/nats/host.mjs) to node 1; the watchers, spread over the three
nodes in turn, join before it starts and follow the record as a guest's copy
does; one more watcher alone on node 3 is the yardstick. Two hosts: the real
game playing level-9 rounds of three computer worms (each piece's delay from
its arrival at a probe on node 1 to each watcher), and the stand-in game of
the embedded relay's 200 watchers (each piece's delay from its stamp, as
there). Drops: watchers whose connection was lost (the servers' count of
slow consumers beside it) and watchers whose bytes at the end are not the
host's record. Each figure over three runs, min / median / max.
Usage: nats_bench.py BUILD_DIR [watchers] (the raw figures go to BUILD_DIR/nats-bench.json)"""

import json
import os
import subprocess
import sys
import tempfile
import time

from nats_cluster import Cluster
from nats_hosts import Rounds, StandIn
from nats_watchers import NODE, Watchers, figures, probe
from spread import mmm

HERE = os.path.dirname(os.path.abspath(__file__))
BRIDGE = os.path.join(HERE, "..", "scripts", "share", "nats", "host.mjs")


def start_bridge(cluster):
    """The host's bridge on its channel, connected to node 1; it ends with the bench."""
    channel = os.path.join(cluster.private, cluster.game + ".game")
    bridge = subprocess.Popen([NODE, BRIDGE, "--channel", channel, "--servers", cluster.urls[0],
                               "--game", cluster.game, "--credentials", cluster.tokens,
                               "--host-pid", str(os.getpid())])
    for _ in range(200):
        if os.path.exists(channel):
            return bridge, channel
        time.sleep(0.05)
    bridge.kill()
    raise RuntimeError("the host's bridge did not listen on its channel")


def watched(host, count):
    """HOST's record watched by COUNT watchers across a new cluster and by
    one alone on node 3: the figures of one run."""
    cluster = Cluster()
    common = ["--game", cluster.game, "--credentials", cluster.tokens]
    work = tempfile.mkdtemp(prefix="watchers-", dir=cluster.dir)
    processes = []
    bridge = None
    try:
        bridge, channel = start_bridge(cluster)
        host.prepare(channel)
        prober = probe(cluster.urls[0], common)
        processes.append(prober)
        crowd = Watchers("crowd", cluster.urls, count, 0, common)
        alone = Watchers("alone", cluster.urls, 1, 2, common)
        for w in (crowd, alone):
            processes += w.processes
            w.ready()
        start, end = host.play()
        crowd.ended()
        alone.ended()
        probe_file = os.path.join(work, "probe.json")
        prober.say("stop", probe_file)
        prober.expect("done", 20)
        record = json.load(open(probe_file))
        source = probe_file if host.source == "probe" else host.source
        run = figures(*crowd.results(source, start, work), record)
        run["alone"] = figures(*alone.results(source, start, work), record)
        run["slow_consumers"], run["nodes_silent"] = cluster.slow_consumers()
    finally:
        host.kill()
        for p in processes:
            p.stop()
        if bridge is not None:
            bridge.terminate()
            bridge.wait(10)
        cluster.close()
    run.update(pieces=sum(1 for _, t in record["pieces"] if t >= start), record_bytes=record["record_bytes"],
               seconds=(end - start) / 1e9)
    return run


def runs_watched(binary, count=1000):
    """Three runs of each host (the rounds with seeds 1, 2, 3); a run that
    failed is told and left out: {label: [figures of a run]}."""
    runs = {}
    for name, host in [("seed %d" % seed, Rounds(binary, seed)) for seed in (1, 2, 3)] + \
                      [("stand-in run %d" % n, StandIn()) for n in (1, 2, 3)]:
        try:
            runs.setdefault(host.label, []).append(watched(host, count))
        except (RuntimeError, OSError, subprocess.SubprocessError) as failure:
            runs.setdefault(host.label, [])
            print("  %s on the cluster failed: %s" % (name, failure), file=sys.stderr)
    return runs


def side_by_side(nats, relay, count=1000):
    """The cluster's watchers for each host beside the embedded relay's (the
    runs of stream_bench.many_watchers: p50, p99, max, drops, deliveries),
    each figure min / median / max over the runs."""
    columns = list(nats.values())

    def heading(label, ours, theirs):
        print("  %-36s" % label + "".join(" %-28s" % c for c in ours + ([theirs] if relay else [])))

    def row(label, figure, theirs=None, digits=2):
        heading(label, [mmm([figure(r) for r in runs], digits) for runs in columns],
                mmm([theirs(r) for r in relay], digits) if theirs else "")
    print("watchers: the delay of each piece to each watcher, and drops (min / median / max of the runs)")
    print("  the machine: %d cores, load %.1f / %.1f / %.1f over the last 1 / 5 / 15 minutes" %
          ((os.cpu_count(),) + os.getloadavg()))
    heading("", ["%d on 3 nats-server nodes" % count] * len(columns), "200 on the embedded relay")
    heading("what the host sends", [label.split(",")[0] for label in nats], "stand-in game")
    heading("runs", [str(len(runs)) for runs in columns], str(len(relay)))
    heading("delay from", ["a probe on node 1" if label == Rounds.label else "the stand-in's stamp"
                           for label in nats], "the stand-in's stamp")
    print("  (the stand-in game: a stamped piece 50 times a second for 10 s)")
    row("delay p50, ms", lambda r: r["p50"], lambda r: r[0])
    row("delay p99, ms", lambda r: r["p99"], lambda r: r[1])
    row("delay max, ms", lambda r: r["max"], lambda r: r[2])
    row("yardstick, one watcher alone: p50", lambda r: r["alone"]["p50"])
    row("                               p99", lambda r: r["alone"]["p99"])
    row("                               max", lambda r: r["alone"]["max"])
    row("drops", lambda r: r["drops"], lambda r: r[3], 0)
    row("  connection lost", lambda r: r["disconnected"], None, 0)
    row("  bytes not the host's record", lambda r: r["missing"], None, 0)
    row("slow consumers (the servers' count)", lambda r: r["slow_consumers"], None, 0)
    row("nodes not answering at the end", lambda r: r["nodes_silent"], None, 0)
    row("pieces a watcher never got", lambda r: r["missed_pieces"], None, 0)
    row("watchers not connected", lambda r: r["failed"], None, 0)
    row("deliveries", lambda r: r["deliveries"], lambda r: r[4], 0)
    row("pieces", lambda r: r["pieces"], None, 0)
    row("record bytes", lambda r: r["record_bytes"], None, 0)
    row("seconds the host sent", lambda r: r["seconds"], None, 1)


def main():
    binary = os.path.join(sys.argv[1], "zirbelot")
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    runs = runs_watched(binary, count)
    json.dump(runs, open(os.path.join(sys.argv[1], "nats-bench.json"), "w"))
    side_by_side(runs, [], count)


if __name__ == "__main__":
    main()
