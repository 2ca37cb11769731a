"""Guests a NATS server must keep from the game, spoken to in the server's
own protocol over a bare socket (host_game_nats.sh runs them):

  nats_guests.py silent PORT WSPORT   connections without a valid token
  nats_guests.py refused PORT < LINK  a watcher's keys
  nats_guests.py stalled PORT < LINK  a watcher that asks for the evening
                                      again and again and reads nothing

Each ends with status 0 when the server did what it should, else 1 and why."""

import json
import socket
import sys
import time
from urllib.parse import parse_qs, urlsplit

CLOSED_WITHIN = 3.0  # seconds; the server's own limit is one


def connection(port, receive_buffer=None):
    peer = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if receive_buffer:
        peer.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    peer.connect(("127.0.0.1", port))
    return peer


def closed_within(peer, seconds):
    """Whether the server closes PEER within SECONDS (what it says meanwhile is read and dropped)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        peer.settimeout(max(0.01, deadline - time.monotonic()))
        try:
            if not peer.recv(65536):
                return True
        except socket.timeout:
            return False
        except ConnectionResetError:
            return True
    return False


def log_in(peer, user, password):
    peer.sendall(b"CONNECT %s\r\nPING\r\n" % json.dumps(
        {"verbose": False, "pedantic": False, "user": user, "pass": password, "protocol": 1}).encode())


def answer(peer, seconds=CLOSED_WITHIN):
    """What the server says within SECONDS."""
    peer.settimeout(seconds)
    said = b""
    try:
        while b"PONG" not in said and b"-ERR" not in said:
            data = peer.recv(65536)
            if not data:
                break
            said += data
    except socket.timeout:
        pass
    return said


def answer_header(peer):
    """The header line of the first message PEER is sent, or None."""
    peer.settimeout(CLOSED_WITHIN)
    said = b""
    try:
        while b"MSG " not in said or b"\r\n" not in said[said.index(b"MSG "):]:
            data = peer.recv(1)
            if not data:
                return None
            said += data
    except socket.timeout:
        return None
    start = said.index(b"MSG ")
    return said[start:said.index(b"\r\n", start)]


def read_link():
    link = sys.stdin.readline().strip()
    query = parse_qs(urlsplit(link).query)
    game, role, token = (query[key][0] for key in ("game", "role", "token"))
    return game, "%s-%s" % (game, role), token


UPGRADE = (b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")


def silent(port, websocket_port):
    """Connections that say nothing, and one with a wrong token: all closed."""
    wrong = b"CONNECT %s\r\n" % json.dumps({"user": "duo-play", "pass": "not-the-token"}).encode()
    cases = [("says nothing", port, b""), ("logs in with a wrong token", port, wrong),
             ("says nothing to the websocket listener", websocket_port, b""),
             ("only opens a websocket", websocket_port, UPGRADE)]
    failures = []
    for what, to, says in cases:
        peer = connection(to)
        peer.sendall(says)
        if not closed_within(peer, CLOSED_WITHIN):
            failures.append("a connection that %s was not closed within %g s" % (what, CLOSED_WITHIN))
        peer.close()
    return failures


def refused(port):
    """The watcher's keys: the server answers with a permissions violation."""
    game, user, token = read_link()
    peer = connection(port)
    log_in(peer, user, token)
    if b"PONG" not in answer(peer):
        return ["the watcher was not let in"]
    peer.sendall(b"PUB zirbelot.%s.keys 9\r\nZUSCHAUER\r\nPING\r\n" % game.encode())
    said = answer(peer)
    peer.close()
    return [] if b"Permissions Violation" in said else ["the server took the watcher's keys: %r" % said[:200]]


def stalled(port):
    """History requests by the thousand, their answers never read: the server drops this guest."""
    game, user, token = read_link()
    peer = connection(port, receive_buffer=4096)
    log_in(peer, user, token)
    if b"PONG" not in answer(peer):
        return ["the watcher was not let in"]
    # Each request with an inbox of its own: the host may answer each once.
    def requests(first, count):
        return b"".join(b"PUB zirbelot.%s.history _INBOX.stalled.%d 8\r\n%s\r\n" % (game.encode(), number, bytes(8))
                        for number in range(first, first + count))
    peer.sendall(b"SUB _INBOX.stalled.> 1\r\n" + requests(0, 1))
    # Enough requests that their answers fill far more than the system's
    # buffers between the server and this guest.
    header = answer_header(peer)
    if header is None:
        return ["the history was not answered"]
    size = int(header.split()[-1]) + len(header)
    peer.settimeout(10)
    try:
        peer.sendall(requests(1, min(200000, max(1000, (32 << 20) // size))))
        time.sleep(3)
    except (socket.timeout, ConnectionError):
        pass  # the server no longer reads them: it has dropped this guest, or is about to
    # Reading now takes what the system kept for it, then the server's close.
    dropped = closed_within(peer, 10)
    peer.close()
    return [] if dropped else ["a guest that did not read was not dropped"]


def main():
    check = {"silent": silent, "refused": refused, "stalled": stalled}[sys.argv[1]]
    failures = check(*map(int, sys.argv[2:]))
    for failure in failures:
        print("FAIL: %s" % failure, file=sys.stderr)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
