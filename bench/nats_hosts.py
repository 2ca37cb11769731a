"""What the host sends in the NATS bench: the real game playing level-9
rounds, or the stand-in game of bench/stand_in.py. Each prepares on the
host's channel, plays (the span of what it sent, monotonic ns) and ends;
SOURCE tells the watchers where a piece's time comes from."""

import game_pty
import terminal_bench as tb
from stand_in import stand_in_for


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


class Rounds:
    """The game on an 80 x 50 pty with three computer worms, hosted on the
    channel, waiting at the level selection; it plays level-9 rounds."""
    source = "probe"
    label = "level-9 rounds, 50 rows"

    def __init__(self, binary, seed):
        self.binary, self.seed, self.g = binary, seed, None

    def prepare(self, channel):
        self.g = game_pty.Game(self.binary, self.seed, 50, 80, {"ZIRBELOT_STREAM": channel, "ZIRBELOT_TRACE": None})
        tb.setup_computers(self.g)

    def play(self):
        span = rounds(self.g)
        self.g.proc.terminate()
        self.g.finish(5)
        self.g = None
        return span

    def kill(self):
        if self.g is not None:
            self.g.proc.kill()
            self.g.finish(5)


class StandIn:
    """The stand-in game: a stamped piece 50 times a second for 10 s."""
    source = "stamped"
    label = "stand-in game, 50 pieces/s, 10 s"

    def prepare(self, channel):
        self.channel = channel

    def play(self):
        return stand_in_for(self.channel, 10)

    def kill(self):
        pass
