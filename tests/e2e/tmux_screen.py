"""A private tmux server and what its panes show: text, the game's colours and the cursor.

Everything here polls for a condition; nothing sleeps a fixed time in place of a poll. A
script has one generous limit for all it waits for (LIMIT, from the start of the script):
a loaded machine may be slow at any step, and a step that never comes is reported, with
what was awaited, when the limit is reached.
"""

import functools
import os
import re
import subprocess
import time
import unicodedata
from dataclasses import dataclass


class Failure(Exception):
    pass


# The game's palette runs blue, green, cyan, red; the terminal runs red, green, yellow, blue.
PALETTE_OF_TERMINAL = [0, 4, 2, 6, 1, 5, 3, 7]
POLL = 0.02
# ctest gives each script a minute more (tests/e2e/CMakeLists.txt), so that the script itself
# says what it was waiting for.
LIMIT = float(os.environ.get("VORN_E2E_LIMIT") or 540)
_DEADLINE = time.monotonic() + LIMIT


def deadline(seconds=None):
    """When a wait gives up: `seconds` from now where given, else the script's limit."""
    return time.monotonic() + seconds if seconds is not None else _DEADLINE


def remaining():
    """The seconds left of the script's limit, for a command's own timeout."""
    return max(_DEADLINE - time.monotonic(), 1.0)


def within(seconds):
    """How a failure names the limit it reached."""
    return f"within {seconds} s" if seconds is not None else f"within the test's {LIMIT:.0f} s"


# The PC's palette in RGB, by the game's colour numbers.
PALETTE_RGB = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xaa), (0x00, 0xaa, 0x00), (0x00, 0xaa, 0xaa),
               (0xaa, 0x00, 0x00), (0xaa, 0x00, 0xaa), (0xaa, 0x55, 0x00), (0xaa, 0xaa, 0xaa),
               (0x55, 0x55, 0x55), (0x55, 0x55, 0xff), (0x55, 0xff, 0x55), (0x55, 0xff, 0xff),
               (0xff, 0x55, 0x55), (0xff, 0x55, 0xff), (0xff, 0xff, 0x55), (0xff, 0xff, 0xff)]
CUBE_LEVELS = [0, 95, 135, 175, 215, 255]


def fixed_entry_rgb(entry):
    """The RGB of a 256-colour terminal's fixed entries 16..255: the cube, then the greys."""
    if entry >= 232:
        grey = 8 + 10 * (entry - 232)
        return grey, grey, grey
    n = entry - 16
    return CUBE_LEVELS[n // 36], CUBE_LEVELS[n // 6 % 6], CUBE_LEVELS[n % 6]


@functools.lru_cache(maxsize=None)  # asked for every cell of every capture
def nearest_palette(rgb):
    """The game's colour number whose RGB is nearest."""
    return min(range(16), key=lambda c: sum((a - b) ** 2 for a, b in zip(PALETTE_RGB[c], rgb)))


def palette_colour(terminal_colour, bold, rgb=None):
    """The game's colour number 0..15 for a terminal colour 0..15 (bold standing for
    bright), or for an RGB colour sent as a fixed entry or as a value."""
    if rgb is not None:
        return nearest_palette(rgb)
    if terminal_colour is None:
        terminal_colour = 7
    base = PALETTE_OF_TERMINAL[terminal_colour & 7]
    return base + 8 if terminal_colour >= 8 or bold else base


@functools.lru_cache(maxsize=None)
def columns_of(ch):
    """The columns a UTF-8 terminal gives the character: 0 for a combining mark, 2 for a
    wide one (Chinese, Japanese, Korean, emoji)."""
    if ch < "\u0300":
        return 1
    category = unicodedata.category(ch)
    if category in ("Mn", "Me") or (category == "Cf" and ch != "\xad"):
        return 0
    return 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1


@dataclass
class Cell:
    ch: str = " "  # with its combining marks; "" in the right half of a wide character
    colour: int = 7  # the game's palette number
    reverse: bool = False
    underline: bool = False  # the cursor the game draws where the terminal cannot colour its own


@dataclass
class View:
    """One look at a pane: cells by line and column from 0, the cursor from 0 as well. A
    line's text has each character once with its marks, a wide one for its two columns."""
    lines: list
    cursor_line: int
    cursor_column: int
    alternate: bool
    width: int
    height: int
    dead: bool = False
    cursor_shown: bool = True  # the terminal's own cursor, or the game's underlined cell there
    cursor_drawn: bool = False  # the game's: the terminal's own is hidden
    # When the look was taken (time.monotonic()): between taken_from and taken_by; and, for a
    # view that Tmux.wait_for returns, since: when the last look that did not show it began
    # (None if the first look showed it). Something shown first in this view came after
    # `since` and before `taken_by`.
    taken_from: float = None
    taken_by: float = None
    since: float = None

    def drawn_cursors(self):
        """(line, column) of every underlined cell: the game underlines only its cursor."""
        return [(line, column) for line, cells in enumerate(self.lines)
                for column, cell in enumerate(cells) if cell.underline]

    def text(self, line):
        return "".join(cell.ch for cell in self.lines[line]) if line < len(self.lines) else ""

    def all_text(self):
        return "\n".join(self.text(line).rstrip() for line in range(self.height))

    def colours(self, line, start=0, end=None):
        """One hex digit per cell, '.' for blanks, like the in-process screen checks."""
        cells = self.lines[line][start:end]
        return "".join("." if c.ch == " " and not c.reverse else format(c.colour, "x")
                       for c in cells).rstrip(".")

    def find(self, text):
        """(line, column) of the first place showing the text, or None."""
        for line in range(self.height):
            column = self.text(line).find(text)
            if column >= 0:
                return line, column
        return None

    def same_as(self, other):
        return (other is not None and self.lines == other.lines
                and (self.cursor_line, self.cursor_column) ==
                (other.cursor_line, other.cursor_column))


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")
_OTHER_ESCAPE = re.compile(r"\x1b[\[\]][0-9;:?]*[A-Za-z]")


class _Pen:
    def __init__(self):
        self.reset()

    def reset(self):
        self.colour = None
        self.rgb = None  # a colour beyond 0..15
        self.bold = False
        self.reverse = False
        self.underline = False

    def apply(self, parameters):
        codes = [int(p) if p else 0 for p in re.split("[;:]", parameters)] if parameters else [0]
        k = 0
        while k < len(codes):
            code = codes[k]
            if code == 0:
                self.reset()
            elif code == 1:
                self.bold = True
            elif code == 22:
                self.bold = False
            elif code == 7:
                self.reverse = True
            elif code == 27:
                self.reverse = False
            elif code == 4:
                self.underline = True
            elif code == 24:
                self.underline = False
            elif 30 <= code <= 37:
                self.colour, self.rgb = code - 30, None
            elif 90 <= code <= 97:
                self.colour, self.rgb = code - 90 + 8, None
            elif code == 39:
                self.colour, self.rgb = None, None
            elif code in (38, 48) and k + 1 < len(codes):
                if codes[k + 1] == 5 and k + 2 < len(codes):
                    if code == 38 and codes[k + 2] < 16:
                        self.colour, self.rgb = codes[k + 2], None
                    elif code == 38:
                        self.colour, self.rgb = None, fixed_entry_rgb(codes[k + 2])
                    k += 2
                elif codes[k + 1] == 2 and k + 4 < len(codes):
                    if code == 38:
                        self.colour, self.rgb = None, tuple(codes[k + 2:k + 5])
                    k += 4
            k += 1

    def cell(self, ch):
        return Cell(ch, palette_colour(self.colour, self.bold, self.rgb), self.reverse,
                    self.underline)


def parse_capture(text, width, height):
    """The lines of `capture-pane -p -e`; the colour state runs on from line to line."""
    pen = _Pen()
    lines = []
    for raw in text.split("\n")[:height]:
        cells = []
        position = 0
        while position < len(raw):
            if raw[position] == "\x1b":
                sgr = _SGR.match(raw, position)
                if sgr:
                    pen.apply(sgr.group(1))
                    position = sgr.end()
                    continue
                other = _OTHER_ESCAPE.match(raw, position)
                position = other.end() if other else position + 1
                continue
            ch = raw[position]
            columns = columns_of(ch)
            if columns == 0 and cells:
                cells[-1].ch += ch
            else:
                cells.append(pen.cell(ch))
            if columns == 2:
                cells.append(pen.cell(""))
            position += 1
        cells.extend(Cell() for _ in range(width - len(cells)))
        lines.append(cells[:width])
    while len(lines) < height:
        lines.append([Cell() for _ in range(width)])
    return lines


class Key(str):
    """A key typed by its tmux name, such as "BSpace" or "Left", which tmux sends the way
    the terminal's current mode wants it."""


def pane(session):
    """The pane of the session with exactly this name: a bare name would first be tried
    as the start of a window's name in whichever session is current."""
    return f"={session}:"


class Tmux:
    """One private tmux server on a socket of its own; each scenario takes a session."""

    def __init__(self, work, label):
        self.socket = f"drvorn-{label}-{os.getpid()}"
        # The socket lives in the scenario's folder and goes with it.
        self.env = dict(os.environ, LC_ALL="C.UTF-8", TMUX_TMPDIR=work)
        self.env.pop("TMUX", None)
        self.work = work

    def run(self, *args, check=True):
        return subprocess.run(
            ["tmux", "-u", "-L", self.socket, "-f", "/dev/null", *args],
            stdin=subprocess.DEVNULL, capture_output=True, text=True,
            env=self.env, cwd=self.work, check=check, timeout=remaining())

    def __enter__(self):
        # A session that idles, so the server and its options outlive each scenario.
        self.run("new-session", "-d", "-s", "idle", "-x", "80", "-y", "25", "cat")
        self.run("set-option", "-g", "remain-on-exit", "on")
        return self

    def __exit__(self, *_):
        self.run("kill-server", check=False)

    def start(self, name, command, width=80, height=25):
        self.run("new-session", "-d", "-s", name, "-x", str(width), "-y", str(height), command)

    def resize(self, name, width, height):
        self.run("resize-window", "-t", pane(name), "-x", str(width), "-y", str(height))

    def close(self, name):
        self.run("kill-session", "-t", f"={name}")

    def keys(self, name, *keys):
        self.run("send-keys", "-t", pane(name), *keys)

    def type(self, name, *parts):
        """Types text as it stands, '\\r' being Enter, and Key parts by their tmux names,
        all in one go: the game never sees half of an answer."""
        commands = []
        for part in parts:
            pieces = [part] if isinstance(part, Key) else re.split("(\r)", part)
            for piece in filter(None, pieces):
                key = isinstance(piece, Key) or piece == "\r"
                commands += [";", "send-keys", "-t", pane(name)] + (
                    ["Enter" if piece == "\r" else piece] if key else ["-l", piece])
        if commands:
            self.run(*commands[1:])

    def view(self, name):
        # One command list, so the text and the cursor come from the same moment.
        taken_from = time.monotonic()
        result = self.run(
            "display-message", "-p", "-t", pane(name),
            "#{cursor_x} #{cursor_y} #{alternate_on} #{pane_width} #{pane_height} #{pane_dead} "
            "#{cursor_flag}",
            ";", "capture-pane", "-p", "-e", "-N", "-t", pane(name))
        head, _, body = result.stdout.partition("\n")
        x, y, alternate, width, height, dead, shown = (int(v or 0) for v in head.split())
        lines = parse_capture(body, width, height)
        # The terminal's cursor may be hidden where the game draws its own in its place.
        drawn = 0 <= y < len(lines) and 0 <= x < width and lines[y][x].underline
        return View(lines, y, x, alternate == 1, width, height, dead == 1,
                    shown == 1 or drawn, drawn and shown != 1, taken_from, time.monotonic())

    def wait_for(self, name, condition, what, seconds=None):
        """Polls the pane until condition(view) holds; returns that view. `seconds` is
        for a limit of its own, and is best left out (the script's limit). A pane whose
        program has ended shows nothing new: it is looked at once more, then given up."""
        end = deadline(seconds)
        view = None
        since = None
        looks_dead = 0
        while True:
            view = self.view(name)
            if condition(view):
                view.since = since
                return view
            since = view.taken_from
            looks_dead = looks_dead + 1 if view.dead else 0
            if time.monotonic() >= end or looks_dead == 2:
                break
            time.sleep(POLL)
        why = "its program ended first" if view.dead else within(seconds)
        raise Failure(f"{name}: {what} did not happen ({why}); the screen:\n{view.all_text()}")

    def wait_for_text(self, name, text, seconds=None):
        return self.wait_for(name, lambda v: v.find(text) is not None, f"'{text}'", seconds)


def wait_for_file(path, seconds=None):
    """The file's text once it is complete (ended by a line end)."""
    end = deadline(seconds)
    while True:
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            if text.endswith("\n"):
                return text.strip()
        if time.monotonic() >= end:
            break
        time.sleep(POLL)
    raise Failure(f"{path} was not written {within(seconds)}")
