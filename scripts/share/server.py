"""The host's server of a shared game. The game runs in a tmux session on a
socket that only the host may reach; this server attaches one tmux client per
guest and relays bytes between the guest and that client, over WebSockets:
on Unix sockets for scripts/join-game and, with --web, on a TCP port that
also serves the page. It ends with the game, after telling every guest the
game's last lines."""

import argparse
import asyncio
import grp
import http
import json
import logging
import os
import signal
import subprocess
import sys
from urllib.parse import parse_qs, urlsplit

import websockets
import websockets.server

from guest import Guest
import web

MAX_GUESTS = 16


class Game:
    def __init__(self, options):
        self.socket = options.tmux_socket
        self.session = options.session
        self.guests = set()
        self.farewell = ""
        self.farewell_file = options.farewell

    def tmux(self, *arguments):
        return ["tmux", "-u", "-f", "/dev/null", "-S", self.socket, *arguments]

    def ask(self, *arguments):
        """What a tmux command prints, or None when it fails."""
        done = subprocess.run(self.tmux(*arguments), capture_output=True, text=True)
        return done.stdout if done.returncode == 0 else None

    def pane_ended(self):
        state = self.ask("display-message", "-p", "-t", "=" + self.session + ":", "#{pane_dead}")
        return state is None or state.strip() == "1"

    def last_lines(self):
        """The game's farewell: what its dead pane shows, without tmux's own notice."""
        text = self.ask("capture-pane", "-p", "-t", "=" + self.session + ":") or ""
        lines = [line.rstrip() for line in text.splitlines() if not line.startswith("Pane is dead")]
        return "\n".join(lines).strip("\n")

    async def watch_session(self):
        """Polls the pane; when the game has ended, says farewell and ends the session."""
        while not self.pane_ended():
            await asyncio.sleep(0.5)
        self.farewell = self.last_lines()
        if self.farewell_file:
            write_lines(self.farewell_file, self.farewell + "\n")
        self.ask("kill-session", "-t", "=" + self.session)

    async def serve_guest(self, websocket, watching, term):
        if len(self.guests) >= MAX_GUESTS:
            await websocket.close(1013, "the game has 16 guests already")
            return
        guest = Guest(self, websocket, watching, term)
        self.guests.add(guest)
        try:
            await guest.run()
            if self.farewell:
                await websocket.send(json.dumps({"farewell": self.farewell}))
        except websockets.ConnectionClosed:
            pass
        finally:
            self.guests.discard(guest)

    def full(self):
        return len(self.guests) >= MAX_GUESTS


def busy():
    return web.answer(http.HTTPStatus.SERVICE_UNAVAILABLE, b"503: the game has 16 guests already.\n")


def local_request(game):
    """Requests on a Unix socket: /play or /watch, ?term=TERM."""
    async def check(path, headers):
        if urlsplit(path).path not in ("/play", "/watch"):
            return web.answer(http.HTTPStatus.NOT_FOUND, b"404 Not Found\n")
        return busy() if game.full() else None
    return check


def local_handler(game):
    async def handle(websocket, path=None):
        parts = urlsplit(websocket.path)
        term = parse_qs(parts.query).get("term", [""])[0]
        await game.serve_guest(websocket, parts.path == "/watch", term)
    return handle


def web_request(game, tokens):
    """Requests on the TCP port: /TOKEN/ the page, /TOKEN/NAME its files, /TOKEN/ws the terminal."""
    async def check(path, headers):
        parts = web.split_path(path)
        if parts is None or tokens.role(parts[0]) is None:
            return web.forbidden()
        if parts[1] != "ws":
            return web.asset(parts[1])
        if not web.same_origin(headers):
            return web.forbidden()
        return busy() if game.full() else None
    return check


def web_handler(game, tokens):
    async def handle(websocket, path=None):
        parts = web.split_path(websocket.path)
        role = tokens.role(parts[0]) if parts else None
        if role is None:
            await websocket.close(1008)
            return
        await game.serve_guest(websocket, role == "watch", "xterm-256color")
    return handle


def open_to_group(path, group):
    """The socket is made private (umask) and then opened to the group, never to others."""
    os.chown(path, -1, grp.getgrnam(group).gr_gid)
    os.chmod(path, 0o660)


def link_host(address):
    if address in ("0.0.0.0", "::", ""):
        return os.uname().nodename
    return "[" + address + "]" if ":" in address else address


def browser_links(address, port, play, watch):
    base = "http://%s:%d/" % (link_host(address), port)
    return "Play in a browser:  %s%s/\nWatch in a browser: %s%s/\n" % (base, play, base, watch)


def write_lines(path, text):
    """A file only the host may read, for host-game to print: the guests' lines, the farewell.
    Made anew, so that no earlier file, nor a link, is written through."""
    try:
        os.unlink(path)
    except FileNotFoundError:
        pass
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_NOFOLLOW, 0o600)
    with os.fdopen(descriptor, "w") as file:
        file.write(text)


async def main(options):
    game = Game(options)
    servers = []
    lines = options.intro
    os.umask(0o077)
    for path in [options.unix] + ([options.group_socket] if options.group_socket else []):
        servers.append(await websockets.server.unix_serve(
            local_handler(game), path, process_request=local_request(game)))
    if options.group_socket:
        open_to_group(options.group_socket, options.group)
    if options.web:
        play, watch = web.new_token(), web.new_token()
        tokens = web.Tokens(play, watch)
        server = await websockets.server.serve(
            web_handler(game, tokens), options.listen, options.port,
            process_request=web_request(game, tokens), server_header=None)
        servers.append(server)
        lines += browser_links(options.listen, server.sockets[0].getsockname()[1], play, watch)
    write_lines(options.lines, lines)
    loop = asyncio.get_running_loop()
    ended = asyncio.create_task(game.watch_session())
    loop.add_signal_handler(signal.SIGTERM, ended.cancel)
    try:
        await ended
        # The guests' clients end with the session; each hears the farewell.
        while game.guests:
            await asyncio.sleep(0.1)
    except asyncio.CancelledError:
        pass
    for server in servers:
        server.close()
    for path in [options.unix, options.group_socket, options.lines, options.tmux_socket]:
        if path:
            try:
                os.unlink(path)
            except FileNotFoundError:
                pass


def arguments():
    parser = argparse.ArgumentParser(description="relays guests to a shared game (started by host-game)")
    parser.add_argument("--tmux-socket", required=True)
    parser.add_argument("--session", required=True)
    parser.add_argument("--unix", required=True)
    parser.add_argument("--group-socket")
    parser.add_argument("--group")
    parser.add_argument("--web", action="store_true")
    parser.add_argument("--listen", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--lines", required=True, help="where the lines for the guests go")
    parser.add_argument("--farewell", help="where the game's last lines go for the host")
    parser.add_argument("--intro", default="", help="the lines before the browser's links")
    return parser.parse_args()


if __name__ == "__main__":
    # Nothing of the requests is logged: a path holds a token.
    logging.getLogger("websockets").disabled = True
    try:
        asyncio.run(main(arguments()))
    except OSError as error:
        print("host-game: the server could not start: %s" % error, file=sys.stderr)
        sys.exit(1)
