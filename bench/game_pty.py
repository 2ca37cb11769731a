"""The game on a pseudo-terminal of its own, for the benchmarks.

Game starts the binary on an 80 x 50 pty with a timing trace (ZIRBELOT_TRACE),
reads everything the game writes on the master side with the monotonic time
of each read, keeps a pyte model of the terminal for waiting on texts, and
samples the process's CPU time.
"""
import fcntl
import os
import pty
import select
import shutil
import struct
import subprocess
import tempfile
import termios
import time

import pyte

KEYS = {
    "enter": b"\r", "esc": b"\x1b", "space": b" ", "up": b"\x1b[A", "down": b"\x1b[B",
    "right": b"\x1b[C", "left": b"\x1b[D", "f5": b"\x1b[15~",
}


def now_ns():
    return time.monotonic_ns()


class Game:
    def __init__(self, binary, seed=1, rows=50, cols=80, env=None, args=(), pass_fds=()):
        self.dir = tempfile.mkdtemp(prefix="zirbelot-bench-")
        self.trace_path = os.path.join(self.dir, "trace")
        self.master, slave = pty.openpty()
        self.resize(cols, rows)
        e = dict(os.environ, TERM="xterm-256color", SDL_AUDIODRIVER="dummy",
                 ZIRBELOT_SEED=str(seed), ZIRBELOT_TRACE=self.trace_path, LANG="C.UTF-8")
        e.pop("COLORTERM", None)  # the numbered colours, unless a run asks for others
        for name, value in (env or {}).items():  # None removes a variable
            if value is None:
                e.pop(name, None)
            else:
                e[name] = value
        self.chunks = []  # (monotonic ns, bytes) as read from the master
        self.screen = pyte.Screen(cols, rows)
        self.stream = pyte.ByteStream(self.screen)
        self.cpu_samples = []  # (monotonic ns, cpu seconds of all threads, of the main thread)
        self.exec_ns = now_ns()
        self.proc = subprocess.Popen([os.path.abspath(binary), *args], stdin=slave, stdout=slave, stderr=slave,
                                     cwd=self.dir, env=e, start_new_session=True, pass_fds=pass_fds,
                                     preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.closed = False

    def resize(self, cols, rows):
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))

    def cpu_seconds(self):
        """CPU time of all the process's threads (the sound device's too) and of
        the main thread alone, in seconds, at ns resolution."""
        total = main = 0
        task_dir = f"/proc/{self.proc.pid}/task"
        for tid in os.listdir(task_dir):
            try:
                with open(f"{task_dir}/{tid}/schedstat") as f:
                    ns = int(f.read().split()[0])
            except (FileNotFoundError, ProcessLookupError):
                continue  # a thread that just ended
            total += ns
            if int(tid) == self.proc.pid:
                main = ns
        return total / 1e9, main / 1e9

    def sample_cpu(self):
        try:
            self.cpu_samples.append((now_ns(), *self.cpu_seconds()))
        except (FileNotFoundError, ProcessLookupError):
            pass

    def pump(self, seconds, until=None, feed=True):
        """Reads for `seconds` or until until() is true after a read; returns whether it was."""
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0 or self.closed:
                return False
            ready, _, _ = select.select([self.master], [], [], min(left, 0.05))
            if not ready:
                continue
            try:
                data = os.read(self.master, 65536)
            except OSError:
                data = b""
            if not data:
                self.closed = True
                return False
            self.chunks.append((now_ns(), data))
            if feed:
                self.stream.feed(data)
            if until is not None and until():
                return True

    def shows(self, text):
        return any(text in line for line in self.screen.display)

    def wait_for(self, text, seconds=20):
        if self.shows(text) or self.pump(seconds, lambda: self.shows(text)):
            return
        raise RuntimeError(f"the game did not show {text!r}:\n" + "\n".join(self.screen.display))

    def send(self, *keys):
        t = now_ns()
        for k in keys:
            os.write(self.master, KEYS.get(k, k.encode() if isinstance(k, str) else k))
        return t

    def idle(self, seconds, every=0.1):
        """Reads and samples the CPU time for `seconds`."""
        end = time.monotonic() + seconds
        self.sample_cpu()
        while time.monotonic() < end:
            self.pump(min(every, end - time.monotonic()))
            self.sample_cpu()

    def finish(self, seconds=20, keep=False):
        """Waits for the end and returns the trace; the game's directory goes unless kept."""
        self.pump(seconds, lambda: self.proc.poll() is not None)
        try:
            self.proc.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self.proc.terminate()
            self.proc.wait()
        self.pump(0.2)
        os.close(self.master)
        events = read_trace(self.trace_path)
        if not keep:
            self.remove()
        return events

    def remove(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def read_trace(path):
    events = []
    if not os.path.exists(path):
        return events  # a program without the trace
    with open(path) as f:
        for line in f:
            kind, *rest = line.split()
            events.append((kind, *map(int, rest)))
    return events
