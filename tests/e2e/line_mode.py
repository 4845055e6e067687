#!/usr/bin/env python3
"""The line mode on a pseudo-terminal in its normal line mode, as a screen reader or a
plain text window gets it: TERM=dumb chooses it by itself, and a sensible player reads
the lines, answers each question where the line ends, and plays a whole game to the
high-score table and the closing credits, his name typed with the system's own erase.
Not one escape byte may come out, the screens' texts come in the order they appear, the
table is saved, and the terminal's modes are left as they were. Then `--lines` on a
terminal that could draw the screen: the same lines, and the end of input ends the game.
Then `--lines` with standard input and output on pipes, as a script or a chat bridge has
it: nothing echoes the answers, so each question is a whole line, and a whole game is
played the same way, then the end of input ends one.

The clock runs fifty times as fast (libfaketime).

Usage: line_mode.py <drvorn>. Exits 77 (skipped) when faketime is missing.
"""

import fcntl
import os
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time

from answering_player import Question, SensiblePlayer, is_question
from game_screens import expect
from harness import faketime_preload, report, run_threads, version_of
from high_score_checks import read_high_score_file
from waits import POLL, Failure, deadline, within

CLOCK = "@2031-06-15 12:00:00 x50"
SPACE_WAIT = "Press [SPACE]"


class LineSession:
    """The game on the slave side of a pty of 80x25, the test on the master side; or, with
    `pipes`, the game's standard input and output on two pipes, and no terminal at all."""

    def __init__(self, drvorn, folder, term, preload, arguments=(), pipes=False):
        self.pipes = pipes
        env = {k: v for k, v in os.environ.items() if k not in ("COLORTERM", "NO_COLOR")}
        env.update(TERM=term, FAKETIME=CLOCK, LD_PRELOAD=preload,
                   ASAN_OPTIONS=":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                       "verify_asan_link_order=0"])))
        self.errors = os.path.join(folder, "errors")
        if pipes:
            with open(self.errors, "w", encoding="utf-8") as errors:
                self.process = subprocess.Popen([drvorn, *arguments], stdin=subprocess.PIPE,
                                                stdout=subprocess.PIPE, stderr=errors,
                                                cwd=folder, env=env, start_new_session=True)
            self.master = self.process.stdout.fileno()
            self.modes = None
        else:
            self.master, slave = os.openpty()
            fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            self.modes = termios.tcgetattr(self.master)
            with open(self.errors, "w", encoding="utf-8") as errors:
                self.process = subprocess.Popen([drvorn, *arguments], stdin=slave,
                                                stdout=slave, stderr=errors, cwd=folder,
                                                env=env, start_new_session=True)
            os.close(slave)
        self.output = b""
        self.answered_at = 0
        self.history = []

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        if self.pipes:
            for stream in (self.process.stdin, self.process.stdout):
                if not stream.closed:
                    stream.close()
        else:
            os.close(self.master)

    def read(self, seconds):
        """Whatever comes within the seconds; False once the game's side has closed."""
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return True
        try:
            chunk = os.read(self.master, 65536)
        except OSError:  # EIO: no process holds the slave side any more
            return False
        self.output += chunk
        return bool(chunk)

    def text(self):
        return self.output.decode("utf-8", "replace").replace("\r", "")

    def question(self, seconds=None):
        """The question the last line asks, once it is written after the last answer and
        nothing more comes."""
        end = deadline(seconds)
        while time.monotonic() < end:
            if not self.read(POLL):
                break
            full = self.text()
            text = full
            if self.pipes:  # the question is a whole line, the last one
                if not text.endswith("\n"):
                    continue
                text = text[:-1]
            start = text.rfind("\n") + 1
            if start < self.answered_at:
                continue
            tail = text[start:]
            lines = text[:start].split("\n")
            q = (Question("", SPACE_WAIT, True) if tail == SPACE_WAIT else
                 Question(tail, lines[-2] if len(lines) >= 2 else "", False))
            if is_question(q) and self.read(POLL) and self.text() == full:
                return q
        raise Failure(f"no question {within(seconds)} after {self.history[-6:]}; the last "
                      f"lines:\n{self.text()[-1500:]}")

    def answer(self, q, typed):
        """Types a line: the system's line editing hands it to the game at its end."""
        self.answered_at = len(self.text())
        self.history.append((q.prompt or q.above, typed))
        if self.pipes:
            self.process.stdin.write(typed.encode())
            self.process.stdin.flush()
        else:
            os.write(self.master, typed.encode())

    def end_input(self):
        """Closes the game's input: a pipe's end, or Ctrl+D at the start of a line."""
        if self.pipes:
            self.process.stdin.close()
        else:
            os.write(self.master, b"\x04")

    def status(self, seconds=None):
        """The game's exit status once it has ended, and all it wrote read."""
        end = deadline(seconds)
        while time.monotonic() < end:
            open_still = self.read(POLL)
            if self.process.poll() is not None:
                while open_still and self.read(0):
                    pass
                return self.process.returncode
        raise Failure(f"the game did not end {within(seconds)} after its last answer")


def in_order(text, parts):
    at = 0
    for part in parts:
        found = text.find(part, at)
        if found < 0:
            return part
        at = found + len(part)
    return None


def whole_game(drvorn, preload, title, pipes=False):
    """TERM=dumb on a terminal; or --lines on pipes, where each line sent ends with a line
    feed and the erase character is the usual DEL."""
    def check(_):
        with tempfile.TemporaryDirectory(prefix="drvorn-lines-") as folder:
            if pipes:
                session = LineSession(drvorn, folder, "xterm-256color", preload, ["--lines"],
                                      pipes=True)
                erase, enter = "\x7f", "\n"
            else:
                session = LineSession(drvorn, folder, "dumb", preload)
                erase, enter = chr(session.modes[6][termios.VERASE][0]), "\r"
            try:
                player = SensiblePlayer(seed=5)
                for _ in range(4000):
                    q = session.question()
                    if q.prompt.startswith("Enter your name:"):
                        typed = "Zx" + erase + "o\r"
                    elif q.space_wait:
                        typed = " \r"
                    else:
                        typed = player.answer(q)
                    session.answer(q, typed.replace("\r", enter))
                    if q.prompt.startswith("Press ENTER to finish"):
                        break
                status = session.status()
                with open(session.errors, encoding="utf-8") as errors:
                    expect(status == 0, f"the game ended with status {status}: {errors.read()}")
                check_lines(session, folder, title)
            finally:
                session.close()
    return check


def check_lines(session, folder, title):
    escape = session.output.find(b"\x1b")
    expect(escape < 0, f"an escape byte at {escape} of the output: "
                       f"{session.output[max(escape - 60, 0):escape + 20]!r}")
    text = session.text()
    lines = text.split("\n")
    # On a terminal its echo shows the name typed; through pipes the question is a line.
    name_question = "Enter your name:\n" if session.pipes else "Enter your name:Zx"
    missing = in_order(text, [
        " " * 28 + "##    ###    ##", " " * 30 + "D R   V O R N", title,
        "MERLIN: Ah hello! I'm so glad you've come! An evil person has captured the Princess "
        "and plots to destroy the world!",
        name_question, "Enter a name:", "HUGH: Would you like instructions Y/N:? ",
        "Wizard Hugh's School of Magic", "HUGH: That is the end of term",
        "High Scores", "Thanks for playing Dr Vorn - I hope you enjoyed it.",
        "Press ENTER to finish"])
    expect(missing is None, f"{missing!r} is not in the lines, or not in its order:\n{text}")
    if session.pipes:
        glued = [line for line in lines
                 if any(question in line and not line.endswith(question)
                        for question in ("Enter a name:", "Press [SPACE]", "Y/N:? "))]
        expect(not glued, f"questions that do not end their lines: {glued[:5]}")
    table = lines.index("High Scores")
    entries = [line for line in lines[table + 1:table + 25] if " scored " in line]
    expect(len(entries) == 20 and all(e.rstrip().endswith("points.") for e in entries),
           f"the table is not twenty lines of scores: {lines[table:table + 24]}")
    expect(any(e.startswith("Zo  (2031)") for e in entries),
           f"the player, his name erased as typed, is not in the table: {entries}")
    saved = read_high_score_file(os.path.join(folder, "RORUDO.HST"))
    expect(saved[0] == " 1 " and "Zo  (2031)" in saved, f"RORUDO.HST holds {saved[:3]}")
    if not session.pipes:
        expect(termios.tcgetattr(session.master) == session.modes,
               "the terminal's modes are not as they were")


def asked_for_lines(drvorn, preload, title, pipes=False):
    """--lines where TERM could draw the screen, on a terminal or on pipes; the end of
    input (Ctrl+D, or the pipe closed) ends the game."""
    def check(_):
        with tempfile.TemporaryDirectory(prefix="drvorn-lines-") as folder:
            session = LineSession(drvorn, folder, "xterm-256color", preload, ["--lines"],
                                  pipes=pipes)
            try:
                q = session.question()
                expect(q.prompt == "Press Enter", f"the first question is {q}")
                session.end_input()
                status = session.status()
                expect(status == 0, f"the game ended with status {status} at the end of input")
                expect(b"\x1b" not in session.output,
                       f"escape bytes in the output: {session.output[:300]!r}")
                expect(title in session.text(), f"the title banner {title!r} is not shown")
            finally:
                session.close()
    return check


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    preload = faketime_preload()
    drvorn = os.path.abspath(sys.argv[1])
    title = f"DR. VORN  v {version_of(drvorn)}"
    checks = [("a whole game with TERM=dumb", whole_game(drvorn, preload, title)),
              ("--lines on a terminal of 256 colours", asked_for_lines(drvorn, preload, title)),
              ("a whole game through pipes", whole_game(drvorn, preload, title, pipes=True)),
              ("the end of a pipe's input", asked_for_lines(drvorn, preload, title,
                                                            pipes=True))]
    return report(checks, run_threads(None, checks))


if __name__ == "__main__":
    sys.exit(main())
