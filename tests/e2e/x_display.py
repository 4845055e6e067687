"""A real terminal emulator for the tests: xterm on a virtual X display (Xvfb), keys typed
on X's own keyboard, screenshots read pixel by pixel, and a mirror of what xterm shows in
a tmux pane (xterm logs every byte it is sent, and the pane replays the log), so the
answering player can read the screen.

Everything polls for a condition within the script's limit (waits.LIMIT); nothing
sleeps a fixed time in place of a poll.
"""

import fcntl
import os
import select
import shlex
import shutil
import subprocess
import tempfile
import time
from collections import Counter

from tmux_screen import Key
from waits import POLL, Failure, deadline, remaining, within

TOOLS = {"Xvfb": "xvfb", "xterm": "xterm", "xdotool": "xdotool", "import": "imagemagick",
         "convert": "imagemagick", "identify": "imagemagick"}
URXVT = "/usr/bin/urxvt"
# tmux's names of keys, as X names them.
X_KEYS = {"BSpace": "BackSpace", "Escape": "Escape", "Left": "Left", "Enter": "Return"}


class Unavailable(Exception):
    """The machine cannot run the emulator: the test is to be skipped, saying why."""


def missing_x_tools():
    """What to install for the emulator, or an empty text when it is all here."""
    missing = sorted({package for tool, package in TOOLS.items() if shutil.which(tool) is None})
    return ", ".join(missing)


def stop(process):
    """Ends a process this test started, asking first."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class VirtualDisplay:
    """An Xvfb server on a free display number, for as long as the `with` lasts.

    Servers picking a free number at the same moment (the scenarios' threads, other tests)
    can come to a display that no client can open: one server starts at a time, each once
    its display answers."""

    def __init__(self, seconds=None):
        self.seconds = seconds
        self.process = None
        self.name = None
        self.errors = tempfile.TemporaryFile(mode="w+")

    def __enter__(self):
        with open(os.path.join(tempfile.gettempdir(), "drvorn-xvfb-start.lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            self._start()
        return self

    def _start(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "800x600x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=self.errors)
        os.close(write)
        number = b""
        end = deadline(self.seconds)
        while not number.endswith(b"\n") and time.monotonic() < end:
            ready, _, _ = select.select([read], [], [], max(end - time.monotonic(), 0))
            if not ready:
                break
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip().isdigit():
            self.__exit__()
            raise Unavailable(f"Xvfb did not start, so there is no display to run xterm on: "
                              f"{self.said()}")
        self.name = ":" + number.strip().decode()
        while self.run("xdotool", "getdisplaygeometry", check=False).returncode != 0:
            if self.process.poll() is not None or time.monotonic() >= end:
                raise Failure(f"display {self.name} does not answer (Xvfb "
                              f"{'ended' if self.process.poll() is not None else 'runs'}): "
                              f"{self.said()}")
            time.sleep(POLL)

    def said(self):
        """What Xvfb has written to its standard error, for a failure."""
        self.errors.seek(0)
        return self.errors.read().strip()

    def __exit__(self, *_):
        if self.process is not None:
            stop(self.process)
        self.errors.close()

    def env(self):
        return dict(os.environ, DISPLAY=self.name)

    def run(self, *args, check=True):
        return subprocess.run(list(args), env=self.env(), stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, check=check, timeout=remaining())


class Xterm:
    """One xterm window of 80x25 at the top left, running `command`, logging what it is
    sent to `log`. The window has no border, so cell (line, column) starts at pixel
    (column * width, line * height)."""

    def __init__(self, display, log, command, options=(), cwd=None):
        self.display = display
        self.log = log
        arguments = self.arguments(log, command, options)
        self.errors = log + ".err"
        with open(self.errors, "w", encoding="utf-8") as errors:
            self.process = subprocess.Popen(arguments, env=display.env(),
                                            cwd=cwd, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.DEVNULL, stderr=errors)
        self.window = self._find_window()
        geometry = display.run("xdotool", "getwindowgeometry", self.window).stdout
        width, height = geometry.split("Geometry:")[1].split()[0].split("x")
        self.cell_width = int(width) // 80
        self.cell_height = int(height) // 25
        # Keys go to the window with the focus; with no window manager, this one.
        display.run("xdotool", "mousemove", "40", "40")
        display.run("xdotool", "windowfocus", "--sync", self.window)

    @staticmethod
    def arguments(log, command, options):
        return ["xterm", "-geometry", "80x25+0+0", "-b", "0", "+sb",
                "-xrm", "XTerm*cursorBlink: false", "-l", "-lf", log, *options, "-e", *command]

    def log_start(self):
        """Where in the log the terminal's bytes begin, from 0."""
        return 0

    def _find_window(self, seconds=None):
        end = deadline(seconds)
        while time.monotonic() < end:
            found = self.display.run("xdotool", "search", "--pid", str(self.process.pid),
                                     check=False).stdout.split()
            if found and os.path.exists(self.log):
                return found[0]
            if self.process.poll() is not None:
                with open(self.errors, encoding="utf-8") as f:
                    said = f.read().strip()
                if self.display.process.poll() is not None:
                    raise Failure(f"the display's Xvfb ended ({self.display.said()}), and so "
                                  f"did xterm: {said}")
                # Before the game has started: the machine lacks what xterm needs (fonts).
                raise Unavailable(f"xterm could not start here: {said}")
            time.sleep(POLL)
        raise Failure(f"xterm did not open its window {within(seconds)}")

    def close(self):
        stop(self.process)

    def type(self, *parts):
        """Text as it stands, '\\r' being Enter, and Key parts by their tmux names."""
        for part in parts:
            if isinstance(part, Key):
                self.display.run("xdotool", "key", X_KEYS.get(part, part))
                continue
            for piece in filter(None, _split_enter(part)):
                if piece == "\r":
                    self.display.run("xdotool", "key", "Return")
                else:
                    self.display.run("xdotool", "type", "--delay", "10", "--", piece)

    def screenshot(self, path, view=None, seconds=None):
        """The window once it has settled (two pictures alike in a row) on what `view`, the
        mirror's screen, shows: the emulator may draw a while after the mirror has the
        bytes, the more so on a loaded machine."""
        end = deadline(seconds)
        previous = None
        unlike = []
        while True:
            self.display.run("import", "-window", self.window, path)
            with open(path, "rb") as f:
                picture = f.read()
            if picture == previous:
                shot = Picture(path, self)
                unlike = shot.unlike(view) if view is not None else []
                if not unlike:
                    return shot
            previous = picture
            if time.monotonic() >= end:
                break
            time.sleep(POLL)
        raise Failure(f"the emulator's window did not settle {within(seconds)}" +
                      (f" on the screen it was sent; cells unlike it: {unlike[:8]}"
                       if unlike else ""))


class Urxvt(Xterm):
    """rxvt-unicode in the same way: it keeps no log of its own, so `script` writes one."""


    def log_start(self, seconds=None):
        """After the line in which script says it started, once it is written."""
        end = deadline(seconds)
        while time.monotonic() < end:
            with open(self.log, "rb") as f:
                head = f.read(4096)
            if b"\n" in head:
                return head.index(b"\n") + 1
            time.sleep(POLL)
        raise Failure(f"script did not start its log {within(seconds)}")

    @staticmethod
    def arguments(log, command, options):
        return [URXVT, "-geometry", "80x25+0+0", "-b", "0", "+sb", "+bc", *options,
                "-e", "script", "-q", "-f", "-c", shlex.join(command), log]


def _split_enter(text):
    pieces = []
    for k, piece in enumerate(text.split("\r")):
        if k > 0:
            pieces.append("\r")
        pieces.append(piece)
    return pieces


class Picture:
    """A screenshot of the window, read by terminal cells."""

    def __init__(self, path, xterm):
        self.path = path
        self.cell_width = xterm.cell_width
        self.cell_height = xterm.cell_height
        size = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True,
                              text=True, check=True, timeout=remaining()).stdout.split()
        self.width, self.height = int(size[0]), int(size[1])
        self.rgb = subprocess.run(["convert", path, "-depth", "8", "rgb:-"],
                                  capture_output=True, check=True, timeout=remaining()).stdout

    def pixel(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.rgb[at:at + 3])

    def cell(self, line, column):
        """The pixels of one character cell."""
        x0, y0 = column * self.cell_width, line * self.cell_height
        return [self.pixel(x, y) for y in range(y0, y0 + self.cell_height)
                for x in range(x0, x0 + self.cell_width)]

    def unlike(self, view):
        """(line, column) of the cells where the picture does not show what the view does:
        a character in a colour other than black drawn (more than one colour in the cell),
        a blank drawn plain. The cursor's cell and reversed cells are left out."""
        cells = []
        for line in range(min(view.height, self.height // self.cell_height)):
            for column in range(min(view.width, self.width // self.cell_width)):
                cell = view.lines[line][column]
                if cell.reverse or (line, column) == (view.cursor_line, view.cursor_column):
                    continue
                if cell.ch != " " and cell.colour == 0:
                    continue
                drawn = len(set(self.cell(line, column))) > 1
                if drawn != (cell.ch != " "):
                    cells.append((line, column))
        return cells

    def colours(self, cells):
        """How often each colour is seen over the cells, a Counter."""
        seen = Counter()
        for line, column in cells:
            seen.update(self.cell(line, column))
        return seen


def ink(colours, paper=(0, 0, 0)):
    """The commonest colour other than the paper: the text's own colour."""
    for colour, _ in colours.most_common():
        if colour != paper:
            return colour
    return None


def luminance(rgb):
    def channel(c):
        c /= 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """The contrast ratio of two colours, 1 (none) to 21 (black on white)."""
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)
