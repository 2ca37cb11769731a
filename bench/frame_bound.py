"""The least bytes that show a frame's changes on the terminal, computed from
the frames themselves (the terminal model after each tick): for each run of
changed cells in a row, one shortest cursor motion from where the cursor is
(of the motions the terminal's terminfo entry offers: cup, or a vertical step
and a horizontal one, each absolute, counted, one-cell motions repeated, or a
carriage return and a step forward), one attribute sequence wherever the look
differs from the one before (ESC [ with just the changed parameters m, the
colours in the encoding the game used: numbered, or red, green and blue), and
the glyphs' UTF-8 bytes. The old bound, one motion of the same row or column
or cup per run, is kept beside it.
"""
import curses

_caps = None
NONE = 10 ** 6


def caps():
    global _caps
    if _caps is None:
        curses.setupterm("xterm-256color", 1)
        _caps = {n: curses.tigetstr(n) for n in
                 ("cup", "hpa", "vpa", "cuf", "cub", "cuu", "cud", "cuf1", "cub1", "cuu1", "cud1", "cr")}
    return _caps


def _p(name, *args):
    s = caps()[name]
    return len(curses.tparm(s, *args)) if s else NONE


def _one(name):
    s = caps()[name]
    return len(s) if s else NONE


def _counted(name, one, n):
    """The shorter of the counted motion by n and the one-cell motion n times."""
    return min(_p(name, n), n * _one(one))


def _across(c0, c):
    if c == c0:
        return 0
    best = min(_p("hpa", c), _counted("cuf", "cuf1", c - c0) if c > c0 else _counted("cub", "cub1", c0 - c))
    return min(best, _one("cr") + (_counted("cuf", "cuf1", c) if c else 0))


def _down(r0, r):
    if r == r0:
        return 0
    return min(_p("vpa", r), _counted("cud", "cud1", r - r0) if r > r0 else _counted("cuu", "cuu1", r0 - r))


def motion_bytes(frm, to):
    """The shortest of the terminal's motions from frm to to (row, col, 0-based)."""
    if frm == to:
        return 0
    best = _p("cup", *to)
    if frm is None:
        return best
    (r0, c0), (r, c) = frm, to
    return min(best, _down(r0, r) + _across(c0, c))


def single_motion_bytes(frm, to):
    """The old bound's motion: cup, or one motion along the row or the column."""
    if frm == to:
        return 0
    best = _p("cup", *to)
    if frm is None:
        return best
    (r0, c0), (r, c) = frm, to
    if r == r0:
        best = min(best, _p("hpa", c))
        if c == 0:
            best = min(best, _one("cr"))
        if c > c0:
            best = min(best, _p("cuf", c - c0), _one("cuf1") if c == c0 + 1 else NONE)
        else:
            best = min(best, _p("cub", c0 - c), _one("cub1") if c == c0 - 1 else NONE)
    elif c == c0:
        best = min(best, _p("vpa", r))
        best = min(best, _p("cud", r - r0) if r > r0 else _p("cuu", r0 - r))
    return best


COLOURS = {"black": 0, "red": 1, "green": 2, "brown": 3, "blue": 4, "magenta": 5, "cyan": 6, "white": 7,
           "brightblack": 8, "brightred": 9, "brightgreen": 10, "brightbrown": 11, "brightblue": 12,
           "brightmagenta": 13, "brightcyan": 14, "brightwhite": 15, "default": -1}


def _colour(name):
    """A colour number, or the hex string of one set as red, green and blue
    (pyte names those by their value; the game sets no other of 256)."""
    if name in COLOURS:
        return COLOURS[name]
    return name if len(name) == 6 else -1


def look_of(c):
    return (_colour(c.fg), _colour(c.bg), c.bold, False,  # the model knows no dim
            c.underscore, c.reverse, getattr(c, "blink", False))


def _colour_code(v, base):
    if isinstance(v, str):
        return f"{base + 8};2;{int(v[0:2], 16)};{int(v[2:4], 16)};{int(v[4:6], 16)}"
    if v < 0:
        return str(base + 9)
    if v < 8:
        return str(base + v)
    if v < 16:
        return str(base + 60 + v - 8)
    return f"{base + 8};5;{v}"


def sgr_bytes(old, new):
    if old == new:
        return 0
    if old is None:
        old = (-2, -2, False, False, False, False, False)
    params = []
    if new[0] != old[0]:
        params.append(_colour_code(new[0], 30))
    if new[1] != old[1]:
        params.append(_colour_code(new[1], 40))
    for i, (on, off) in zip(range(2, 7), (("1", "22"), ("2", "22"), ("4", "24"), ("7", "27"), ("5", "25"))):
        if new[i] != old[i]:
            params.append(on if new[i] else off)
    return len("\x1b[" + ";".join(params) + "m")


class Bound:
    """Keeps the terminal model's last frame, the cursor and the look."""

    def __init__(self, screen):
        self.screen = screen
        self.last = self.snapshot()
        self.cursor = None
        self.look = None

    def snapshot(self):
        return [[(self.screen.buffer[y][x].data, look_of(self.screen.buffer[y][x]))
                 for x in range(self.screen.columns)] for y in range(self.screen.lines)]

    def frame(self):
        """The bound of the changes since the last call, the old bound, and the
        changed cells."""
        now = self.snapshot()
        total = old = cells = 0
        for y, (old_row, new_row) in enumerate(zip(self.last, now)):
            if old_row == new_row:
                continue
            x = 0
            while x < len(new_row):
                if old_row[x] == new_row[x]:
                    x += 1
                    continue
                total += motion_bytes(self.cursor, (y, x))
                old += single_motion_bytes(self.cursor, (y, x))
                while x < len(new_row) and old_row[x] != new_row[x]:
                    glyph, look = new_row[x]
                    cell = sgr_bytes(self.look, look) + len(glyph.encode())
                    total += cell
                    old += cell
                    self.look = look
                    cells += 1
                    x += 1
                self.cursor = (y, x) if x < len(new_row) else None
        self.last = now
        return total, old, cells
