"""One guest of a shared game: a tmux client of its own, attached to the game's
session in a pseudo-terminal, and the relay of bytes between that client and
the guest's WebSocket. Players' keys go to the client; a watcher's client is
read-only and the keys a watcher sends are dropped here already."""

import asyncio
import fcntl
import json
import os
import pty
import re
import signal
import struct
import termios

import websockets

TERM_NAME = re.compile(r"[A-Za-z0-9][A-Za-z0-9._+-]{0,63}")
SIZE_LIMIT = 1000
FIRST_MESSAGE_SECONDS = 5


def terminal_type(requested):
    """The guest's TERM when it is a plain name that terminfo knows, else xterm-256color."""
    if requested and TERM_NAME.fullmatch(requested):
        for base in ("/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"):
            if os.path.exists(os.path.join(base, requested[0], requested)):
                return requested
    return "xterm-256color"


def set_size(fd, columns, rows):
    """Gives the pseudo-terminal a size; the kernel tells the tmux client."""
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


def parse_size(message):
    """(columns, rows) from a text message {"size": [columns, rows]}, or None."""
    try:
        columns, rows = json.loads(message)["size"]
    except (ValueError, KeyError, TypeError):
        return None
    if not all(isinstance(n, int) and 1 <= n <= SIZE_LIMIT for n in (columns, rows)):
        return None
    return columns, rows


class Guest:
    def __init__(self, game, websocket, watching, term):
        self.game = game
        self.websocket = websocket
        self.watching = watching
        self.term = terminal_type(term)
        self.fd = None
        self.pid = None

    def start(self, columns, rows):
        """Forks the tmux client; the child's only job is to exec it."""
        # A watcher's terminal neither types nor sizes the shared window: a
        # small one does not make the players wait.
        flags = ["-r", "-f", "ignore-size"] if self.watching else []
        command = self.game.tmux("attach-session", *flags, "-t", "=" + self.game.session)
        environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": self.term,
                       "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8", "HOME": os.environ.get("HOME", "/")}
        pid, fd = pty.fork()
        if pid == 0:
            try:
                os.execvpe(command[0], command, environment)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        set_size(fd, columns, rows)
        os.set_blocking(fd, False)

    async def run(self):
        """Relays until the guest leaves or the tmux client ends."""
        # The first message gives the guest's size; a guest that sends none
        # in time gets 80 x 25.
        try:
            first = await asyncio.wait_for(self.websocket.recv(), FIRST_MESSAGE_SECONDS)
        except asyncio.TimeoutError:
            first = None
        size = parse_size(first) if isinstance(first, str) else None
        self.start(*(size or (80, 25)))
        if size is None and first is not None:
            self.keys(first)
        output = asyncio.create_task(self.relay_output())
        keys = asyncio.create_task(self.relay_keys())
        try:
            await asyncio.wait([output, keys], return_when=asyncio.FIRST_COMPLETED)
        finally:
            keys.cancel()
            output.cancel()
            self.stop()

    def keys(self, message):
        if isinstance(message, str):
            size = parse_size(message)
            if size:
                set_size(self.fd, *size)
            return
        if not self.watching:
            try:
                os.write(self.fd, message)
            except BlockingIOError:
                pass

    async def relay_keys(self):
        try:
            async for message in self.websocket:
                self.keys(message)
        except websockets.ConnectionClosed:
            pass

    async def relay_output(self):
        loop = asyncio.get_running_loop()
        readable = asyncio.Event()
        loop.add_reader(self.fd, readable.set)
        try:
            while True:
                await readable.wait()
                readable.clear()
                try:
                    data = os.read(self.fd, 65536)
                except BlockingIOError:
                    continue
                except OSError:
                    data = b""
                if not data:
                    return
                await self.websocket.send(data)
        except websockets.ConnectionClosed:
            pass
        finally:
            loop.remove_reader(self.fd)

    def stop(self):
        """Ends the guest's tmux client; the game and the other clients go on."""
        try:
            os.kill(self.pid, signal.SIGHUP)
        except ProcessLookupError:
            pass
        os.close(self.fd)
        os.waitpid(self.pid, 0)
