#!/usr/bin/env python3
"""The built game on a real terminal: tmux gives it a pseudo-terminal of 80 x 25.

Checks that the title picture and the introduction appear and take typed keys, that
Ctrl+C ends the game with status 130 and leaves the terminal in its normal modes, that
Ctrl+Z and fg stop and redraw it, that a crash restores the terminal too, that closing
the terminal ends the game at once, and that a terminal the game cannot use gives a
clear message.

Usage: terminal_session.py <drvorn>. Exits 77 (skipped) when tmux is missing.
"""

import os
import shlex
import sys
import tempfile

from harness import needs_tmux, normal_modes, wait_until_gone
from tmux_screen import Tmux
from waits import Failure, wait_for_file

TITLE = "D R   V O R N"
INTRODUCTION = "MERLIN: Ah hello!"


class Scenarios:
    def __init__(self, tmux, drvorn, work):
        self.tmux = tmux
        self.drvorn = shlex.quote(drvorn)
        self.work = work

    def path(self, name):
        return os.path.join(self.work, name)

    def wrapped(self, name, before=""):
        """Runs the game, then records its status and the terminal's modes after it.
        The pid file holds the game's own pid; the shell outlives a Ctrl+C."""
        pid, status, modes = (shlex.quote(self.path(f"{name}.{kind}"))
                              for kind in ("pid", "status", "modes"))
        game = f"sh -c 'echo $$ > {pid}; exec \"$0\"' {self.drvorn}"
        return (f"cd {shlex.quote(self.work)}; trap true INT; {before} {game}; "
                f"echo $? > {status}; stty -a > {modes}")

    def title_introduction_and_ctrl_c(self):
        name = "ctrl_c"
        self.tmux.start(name, self.wrapped(name))
        self.tmux.wait_for_text(name, TITLE)
        self.tmux.wait_for_text(name, INTRODUCTION)
        self.tmux.wait_for_text(name, "Press Enter")
        self.tmux.keys(name, "Enter")
        self.tmux.wait_for_text(name, "Enter your name:")
        self.tmux.keys(name, "-l", "Zoë")
        self.tmux.wait_for_text(name, "Enter your name:Zoë")
        self.tmux.keys(name, "C-c")
        status = wait_for_file(self.path(f"{name}.status"))
        if status != "130":
            raise Failure(f"Ctrl+C ended the game with status {status}, not 130")
        modes = wait_for_file(self.path(f"{name}.modes"))
        if not normal_modes(modes.split()):
            raise Failure(f"the terminal was left out of its normal modes:\n{modes}")
        screen = self.tmux.view(name)
        if screen.find("MERLIN") is not None:
            raise Failure(f"the game's screen is still up:\n{screen.all_text()}")

    def suspend_and_resume(self):
        """Ctrl+Z hands the terminal back to the shell; fg brings the game back, redrawn."""
        name = "suspend"
        self.tmux.start(name, "env PS1='shell> ' bash --norc --noprofile -i")
        self.tmux.wait_for_text(name, "shell>")
        self.tmux.keys(name, f"cd {shlex.quote(self.work)}; {self.drvorn}", "Enter")
        self.tmux.wait_for_text(name, INTRODUCTION)
        self.tmux.keys(name, "C-z")
        stopped = self.tmux.wait_for_text(name, "Stopped")
        if stopped.find(INTRODUCTION) is not None:
            raise Failure("the game's screen stayed up while it was stopped:\n"
                          + stopped.all_text())
        self.tmux.keys(name, "fg", "Enter")
        self.tmux.wait_for_text(name, INTRODUCTION)
        self.tmux.keys(name, "C-c")
        self.tmux.wait_for(name, lambda view: view.find(INTRODUCTION) is None,
                           f"'{INTRODUCTION}' going away")
        self.tmux.keys(name, "echo EXIT=$?", "Enter")
        self.tmux.wait_for_text(name, "EXIT=130")

    def crash(self):
        name = "crash"
        self.tmux.start(name, self.wrapped(name, before="ulimit -c 0;"))
        self.tmux.wait_for_text(name, TITLE)
        pid = int(wait_for_file(self.path(f"{name}.pid")))
        os.kill(pid, 11)  # SIGSEGV
        status = wait_for_file(self.path(f"{name}.status"))
        if status != str(128 + 11):
            raise Failure(f"the crashed game ended with status {status}, not by the signal")
        modes = wait_for_file(self.path(f"{name}.modes"))
        if not normal_modes(modes.split()):
            raise Failure(f"a crash left the terminal out of its normal modes:\n{modes}")

    def closed_terminal(self, ignore_hangup):
        """Killing the session closes the game's terminal: with the hangup signal, or,
        when that is ignored, through the end of its input."""
        name = "hangup_ignored" if ignore_hangup else "hangup"
        self.tmux.start(name, self.wrapped(name, before="trap '' HUP;" if ignore_hangup else ""))
        self.tmux.wait_for_text(name, TITLE)
        pid = int(wait_for_file(self.path(f"{name}.pid")))
        self.tmux.close(name)
        wait_until_gone(pid, what="its terminal closed")
        if ignore_hangup:
            status = wait_for_file(self.path(f"{name}.status"))
            if status != "0":
                raise Failure(f"the end of input ended the game with status {status}, not 0")

    def unusable_terminals(self):
        cases = [
            ("output_to_a_file", "> /dev/null", "needs an interactive terminal"),
            ("unknown_type", "", "no-such-terminal"),
        ]
        for name, after, says in cases:
            err, status = (shlex.quote(self.path(f"{name}.{k}")) for k in ("err", "status"))
            env = "TERM=no-such-terminal " if name == "unknown_type" else ""
            self.tmux.start(name, f"{env}{self.drvorn} 2> {err} {after}; echo $? > {status}")
            got = wait_for_file(self.path(f"{name}.status"))
            if got != "1":
                raise Failure(f"{name}: exit status {got}, not 1")
            with open(self.path(f"{name}.err"), encoding="utf-8") as f:
                message = f.read()
            if says not in message or message.count("\n") != 1:
                raise Failure(f"{name}: the message should be one line saying '{says}': "
                              f"{message!r}")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    needs_tmux()
    drvorn = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory(prefix="drvorn-e2e-") as work, Tmux(work, "e2e") as tmux:
        scenarios = Scenarios(tmux, drvorn, work)
        checks = [
            ("title, introduction, typing and Ctrl+C", scenarios.title_introduction_and_ctrl_c),
            ("Ctrl+Z and fg", scenarios.suspend_and_resume),
            ("a crash", scenarios.crash),
            ("closing the terminal", lambda: scenarios.closed_terminal(False)),
            ("closing the terminal, hangup ignored", lambda: scenarios.closed_terminal(True)),
            ("terminals the game cannot use", scenarios.unusable_terminals),
        ]
        failed = 0
        for title, check in checks:
            try:
                check()
                print(f"ok   {title}")
            except Failure as failure:
                failed += 1
                print(f"FAIL {title}: {failure}")
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
