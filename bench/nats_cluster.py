"""A three-node nats-server cluster on 127.0.0.1 for the benchmarks: each
node the example configuration (scripts/share/nats/server.conf: the settings
a shared game relies on) with the account of its game as host-game prints it,
on free ports picked at random, with routes to the other two; all in a
temporary directory that goes with the cluster."""

import json
import os
import re
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLE = os.path.join(HERE, "..", "scripts", "share", "nats", "server.conf")
HOST_GAME = os.path.join(HERE, "..", "scripts", "host-game")
NODES = 3
LIFETIME = 600  # seconds a node runs at most, should the bench that started it be gone


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def example_game():
    """The game whose account the example configuration includes."""
    return re.search(r'include "zirbelot-([^"]+)\.conf"', open(EXAMPLE).read()).group(1)


def node_config(index, ports):
    """Node INDEX: the example configuration with its addresses put on
    127.0.0.1 (the websocket listener too, which the bench does not use), a
    monitor, and the routes to the other nodes."""
    me = ports[index]
    routes = ", ".join("nats-route://127.0.0.1:%d" % p["cluster"] for i, p in enumerate(ports) if i != index)
    return """include "server.conf"
server_name: zirbelot-bench-%d
listen: 127.0.0.1:%d
http: 127.0.0.1:%d
websocket {
  listen: "127.0.0.1:%d"
  no_tls: true
  allowed_origins: ["http://127.0.0.1:%d"]
}
cluster {
  name: zirbelot-bench
  listen: 127.0.0.1:%d
  routes: [%s]
}
""" % (index + 1, me["client"], me["http"], me["websocket"], me["page"], me["cluster"], routes)


class Cluster:
    """Three nats-server nodes with the account of the example's game (its
    name in game); urls[i] is node i's client address, tokens the file of
    the game's tokens."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="zirbelot-nats-bench-")
        self.game = example_game()
        shutil.copy(EXAMPLE, self.dir)
        with open(os.path.join(self.dir, "zirbelot-%s.conf" % self.game), "w") as f:
            subprocess.run([HOST_GAME, "--nats-account", self.game], stdout=f, check=True,
                           env=dict(os.environ, ZIRBELOT_SHARE_DIR=self.dir))
        self.private = os.path.join(self.dir, "zirbelot-%d" % os.getuid())
        self.tokens = os.path.join(self.private, self.game + ".nats")
        self.ports = [{k: free_port() for k in ("client", "cluster", "http", "websocket", "page")}
                      for _ in range(NODES)]
        self.urls = ["nats://127.0.0.1:%d" % p["client"] for p in self.ports]
        self.processes = []
        for i in range(NODES):
            config = os.path.join(self.dir, "node%d.conf" % (i + 1))
            with open(config, "w") as f:
                f.write(node_config(i, self.ports))
            log = open(os.path.join(self.dir, "node%d.log" % (i + 1)), "w")
            self.processes.append(subprocess.Popen(["timeout", str(LIFETIME), "nats-server", "-c", config],
                                                   stdout=log, stderr=log))
        try:
            self.wait_routed()
        except RuntimeError:
            self.close()
            raise

    def monitor(self, index, page):
        url = "http://127.0.0.1:%d/%s" % (self.ports[index]["http"], page)
        with urllib.request.urlopen(url, timeout=2) as answer:
            return json.load(answer)

    def wait_routed(self, seconds=15):
        """Until every node has its routes to the other two."""
        end = time.monotonic() + seconds
        while time.monotonic() < end and all(p.poll() is None for p in self.processes):
            try:
                if all(self.monitor(i, "routez")["num_routes"] >= NODES - 1 for i in range(NODES)):
                    return
            except OSError:
                pass
            time.sleep(0.1)
        logs = "".join(open(os.path.join(self.dir, "node%d.log" % (i + 1))).read()[-500:] for i in range(NODES))
        raise RuntimeError("the nats-server cluster did not form:\n" + logs)

    def slow_consumers(self):
        """The readers the nodes dropped as slow consumers, and the nodes
        that did not answer."""
        dropped = silent = 0
        for i in range(NODES):
            try:
                dropped += self.monitor(i, "varz")["slow_consumers"]
            except OSError:
                silent += 1
        return dropped, silent

    def close(self):
        for p in self.processes:
            p.terminate()
        for p in self.processes:
            p.wait(10)
        shutil.rmtree(self.dir, ignore_errors=True)
