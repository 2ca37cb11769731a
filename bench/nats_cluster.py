"""A three-node nats-server cluster on 127.0.0.1 for the benchmarks: free
ports picked at random, routes between the three nodes, the server-wide
settings a shared game relies on (a second to authorise, a bounded backlog
per reader, a write deadline), a websocket listener, and one game's account,
all in a temporary directory that goes with the cluster."""

import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request

import bcrypt

NODES = 3


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def account(private, game):
    """The game's account block for the server's config and the file of its
    tokens in PRIVATE (0600, {"host", "play", "watch"}), as the host makes
    them: one user per role, the passwords stored as bcrypt hashes."""
    tokens = {role: os.urandom(32).hex() for role in ("host", "play", "watch")}
    path = os.path.join(private, game + ".nats")
    with open(os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600), "w") as f:
        json.dump(tokens, f)
    s = "zirbelot.%s." % game
    rights = {
        "host": "publish: [%sstream], subscribe: [%skeys, %shistory], allow_responses: true" % (s, s, s),
        "play": "publish: [%skeys, %shistory], subscribe: [%sstream, _INBOX.>]" % (s, s, s),
        "watch": "publish: [%shistory], subscribe: [%sstream, _INBOX.>]" % (s, s),
    }
    users = ["    {user: %s-%s, password: \"%s\", permissions: {%s}}" %
             (game, role, bcrypt.hashpw(tokens[role].encode(), bcrypt.gensalt(6)).decode(), rights[role])
             for role in ("host", "play", "watch")]
    return "zirbelot-%s: {\n  users: [\n%s\n  ]\n}\n" % (game, "\n".join(users)), path


def node_config(index, ports, account_file):
    me = ports[index]
    routes = ", ".join("nats-route://127.0.0.1:%d" % p["cluster"] for i, p in enumerate(ports) if i != index)
    return """server_name: zirbelot-bench-%d
listen: 127.0.0.1:%d
http: 127.0.0.1:%d
max_connections: 2000
max_pending: 262144
max_payload: 262144
write_deadline: "1s"
authorization { timeout: 1 }
cluster {
  name: zirbelot-bench
  listen: 127.0.0.1:%d
  routes: [%s]
}
websocket {
  listen: "127.0.0.1:%d"
  no_tls: true
  allowed_origins: ["http://127.0.0.1:%d"]
}
accounts { include "%s" }
""" % (index + 1, me["client"], me["http"], me["cluster"], routes, me["websocket"], me["page"],
       os.path.basename(account_file))


class Cluster:
    """Three nats-server nodes with GAME's account; urls[i] is node i's
    client address, tokens the file of the game's tokens."""

    def __init__(self, game):
        self.dir = tempfile.mkdtemp(prefix="zirbelot-nats-bench-")
        self.private = os.path.join(self.dir, "zirbelot-%d" % os.getuid())
        os.mkdir(self.private, 0o700)
        block, self.tokens = account(self.private, game)
        account_file = os.path.join(self.dir, "zirbelot-%s.conf" % game)
        with open(account_file, "w") as f:
            f.write(block)
        self.ports = [{k: free_port() for k in ("client", "cluster", "http", "websocket", "page")}
                      for _ in range(NODES)]
        self.urls = ["nats://127.0.0.1:%d" % p["client"] for p in self.ports]
        self.processes = []
        for i in range(NODES):
            config = os.path.join(self.dir, "node%d.conf" % (i + 1))
            with open(config, "w") as f:
                f.write(node_config(i, self.ports, account_file))
            log = open(os.path.join(self.dir, "node%d.log" % (i + 1)), "w")
            self.processes.append(subprocess.Popen(["nats-server", "-c", config], stdout=log, stderr=log))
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
        """The readers each node dropped as slow consumers."""
        return [self.monitor(i, "varz")["slow_consumers"] for i in range(NODES)]

    def close(self):
        for p in self.processes:
            p.terminate()
        for p in self.processes:
            p.wait(10)
        shutil.rmtree(self.dir, ignore_errors=True)
