"""A private tmux server: sessions started, resized and typed into, and views of their
panes waited for.

Everything here polls for a condition (waits.py); nothing sleeps a fixed time in place of
a poll.
"""

import os
import re
import subprocess
import time

from pane_view import View, parse_capture
from waits import POLL, Failure, deadline, remaining, within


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
