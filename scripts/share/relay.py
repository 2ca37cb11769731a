"""The embedded relay of a shared game (started by scripts/host-game): it
moves bytes between the host's game, on the relay's one channel, and the
guests: scripts/join-game over Unix sockets, browsers over a TCP port that
also serves the page. Nothing a guest sends can stop it: a connection that
has not asked for a valid place within a second is closed, connections are
counted and capped below the descriptors the relay has, a guest that does not
read is dropped, and players' places are never given to watchers. Nothing of
the requests is logged; the tokens appear in no log and no answer. For a game
on a NATS server (--nats) it serves only the page, whose links lead it to the
server's websocket listener, with the game's tokens on the server."""

import argparse
import asyncio
import grp
import http
import json
import logging
import os
import resource
import signal
import socket
import sys
from urllib.parse import urlsplit

import websockets.legacy.server
from websockets.connection import State

import web
from stream import Stream

HANDSHAKE_SECONDS = 1.0
MOST_CONNECTIONS = 900  # guests and handshakes together; more are closed at once
GUEST_MESSAGE = 64      # the longest message a guest may send: a few keys
SEND_BUFFER = 64 * 1024


class Connections:
    """Counts the relay's guest connections."""
    open = 0


def make_protocol():
    """The protocol of each connection: capped, given a second to ask for a place."""

    class GuestProtocol(websockets.legacy.server.WebSocketServerProtocol):
        def connection_made(self, transport):
            if Connections.open >= MOST_CONNECTIONS:
                transport.abort()
                return
            Connections.open += 1
            self.counted = True
            connection = transport.get_extra_info("socket")
            if connection is not None:
                try:
                    connection.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, SEND_BUFFER)
                except OSError:
                    pass
            super().connection_made(transport)
            asyncio.get_running_loop().call_later(HANDSHAKE_SECONDS, self.late, transport)

        def late(self, transport):
            if self.state is State.CONNECTING:
                transport.abort()

        def connection_lost(self, exc):
            if getattr(self, "counted", False):
                self.counted = False
                Connections.open -= 1
            super().connection_lost(exc)

    return GuestProtocol


def local_request(stream):
    """Requests on a Unix socket: /play or /watch."""
    async def check(path, headers):
        if urlsplit(path).path not in ("/play", "/watch"):
            return web.answer(http.HTTPStatus.NOT_FOUND, b"404 Not Found\n")
        return None
    return check


def web_request(stream, tokens, options, page):
    """Requests on the TCP port: /TOKEN/ the page, /TOKEN/NAME its files, /TOKEN/ws the stream
    (not for a game on a NATS server, whose pages follow it there)."""
    async def check(path, headers):
        parts = web.split_path(path)
        role = tokens.role(parts[0]) if parts else None
        if role is None:
            return web.forbidden()
        if parts[1] != "ws" or page.nats:
            status, answer_headers, body = web.asset(options.site, parts[1], urlsplit(path).query, page.query(role),
                                                     headers.get("Accept-Encoding"))
            return status, page.policy(answer_headers), body
        if not web.same_origin(headers):
            return web.forbidden()
        return None
    return check


async def serve(stream, websocket, role):
    reason = stream.place(role)
    if reason is not None:
        await websocket.send(json.dumps({"reason": reason}))
        await websocket.close(1013, "full")
        return
    await stream.follow(websocket, role)


def local_handler(stream):
    async def handle(websocket, path=None):
        role = "watch" if urlsplit(websocket.path).path == "/watch" else "play"
        await serve(stream, websocket, role)
    return handle


def web_handler(stream, tokens):
    async def handle(websocket, path=None):
        parts = web.split_path(websocket.path)
        role = tokens.role(parts[0]) if parts else None
        if role is None:
            await websocket.close(1008)
            return
        await serve(stream, websocket, role)
    return handle


def open_to_group(path, group):
    """The socket is made private (umask) and then opened to the group, never to others."""
    os.chown(path, -1, grp.getgrnam(group).gr_gid)
    os.chmod(path, 0o660)


def fresh(path):
    try:
        os.unlink(path)
    except FileNotFoundError:
        pass


def nats_tokens(path):
    """The play and watch tokens of the game's NATS account (host-game --nats-account)."""
    with open(path, "r", opener=lambda p, f: os.open(p, f | os.O_NOFOLLOW)) as file:
        tokens = json.load(file)
    return {"play": tokens["play"], "watch": tokens["watch"]}


def alive(pid):
    try:
        os.kill(pid, 0)
        return True
    except ProcessLookupError:
        return False
    except PermissionError:
        return True


def more_descriptors():
    """As many descriptors as the system lets this process have."""
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if hard == resource.RLIM_INFINITY or hard > 65536:
        hard = 65536
    if soft != resource.RLIM_INFINITY and soft < hard:
        resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    return resource.getrlimit(resource.RLIMIT_NOFILE)[0]


async def main(options):
    os.umask(0o077)
    global MOST_CONNECTIONS
    # Room for the game's channel, the listeners and what the process holds.
    MOST_CONNECTIONS = min(MOST_CONNECTIONS, more_descriptors() - 64)
    stream = Stream()
    servers = []
    if options.channel:
        fresh(options.channel)
        servers.append(await asyncio.start_unix_server(stream.serve_game, options.channel))
    common = dict(max_size=GUEST_MESSAGE, max_queue=4, write_limit=SEND_BUFFER, compression=None,
                  server_header=None, ping_interval=None)
    for path in [options.unix, options.group_socket]:
        if path:
            fresh(path)
            servers.append(await websockets.legacy.server.unix_serve(
                local_handler(stream), path, process_request=local_request(stream),
                create_protocol=make_protocol(), **common))
    if options.group_socket:
        open_to_group(options.group_socket, options.group)
    lines = ""
    if options.intro:
        with open(options.intro, "r", opener=lambda p, f: os.open(p, f | os.O_NOFOLLOW)) as file:
            lines = file.read()
    if options.web:
        state = web.links_state(options.state)
        page = web.FollowPage()
        if options.nats:
            # The game's own tokens on the NATS server are the links' tokens.
            state.update(nats_tokens(options.tokens))
            page = web.FollowPage(options.nats.split(","), options.game)
        tokens = web.Tokens(state["play"], state["watch"])
        server = await websockets.legacy.server.serve(
            web_handler(stream, tokens), options.listen, state.get("port") or options.port,
            process_request=web_request(stream, tokens, options, page), create_protocol=make_protocol(), **common)
        servers.append(server)
        port = server.sockets[0].getsockname()[1]
        web.keep_port(options.state, state, port)
        lines += web.browser_links(options.listen, port, state["play"], state["watch"], page.link_end)
    web.write_lines(options.lines, lines)
    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    loop.add_signal_handler(signal.SIGTERM, stop.set)
    loop.add_signal_handler(signal.SIGHUP, stop.set)
    while not stop.is_set():
        # The relay's life is host-game's: it ends when host-game is gone.
        if options.host_pid and not alive(options.host_pid):
            break
        try:
            await asyncio.wait_for(stop.wait(), 1.0)
        except asyncio.TimeoutError:
            pass
    # The guests have what the game sent; a moment to take the rest.
    for _ in range(20):
        if not stream.all_guests():
            break
        await asyncio.sleep(0.1)
    for server in servers:
        server.close()
    for path in [options.channel, options.unix, options.group_socket]:
        if path:
            fresh(path)


def arguments():
    parser = argparse.ArgumentParser(description="relays a shared game's stream (started by host-game)")
    parser.add_argument("--channel", help="the game's socket, in a directory only the host may enter; "
                        "without it only the page is served (a game on a NATS server)")
    parser.add_argument("--unix", help="the host's own guests' socket")
    parser.add_argument("--group-socket")
    parser.add_argument("--group")
    parser.add_argument("--web", action="store_true")
    parser.add_argument("--site", help="the browser version's files (scripts/web --build)")
    parser.add_argument("--listen", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--nats", help="the NATS server's websocket URLs, comma-separated, for the links")
    parser.add_argument("--game", help="the game's name on the NATS server")
    parser.add_argument("--tokens", help="the game's tokens on the NATS server (host-game --nats-account)")
    parser.add_argument("--state", help="the links' tokens and port, kept for a relay started anew")
    parser.add_argument("--host-pid", type=int, help="host-game's process: the relay ends with it")
    parser.add_argument("--lines", required=True, help="where the lines for the guests go")
    parser.add_argument("--intro", help="a file of the lines before the browser's links (only the host may read it)")
    return parser.parse_args()


if __name__ == "__main__":
    logging.getLogger("websockets").disabled = True
    logging.getLogger("asyncio").setLevel(logging.CRITICAL)
    try:
        asyncio.run(main(arguments()))
    except OSError as error:
        print("host-game: the relay could not start: %s" % error, file=sys.stderr)
        sys.exit(1)
