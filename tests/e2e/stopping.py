#!/usr/bin/env python3
"""Ways a game on a real terminal is stopped: SIGINT, SIGTERM and SIGHUP during a pause,
at a line prompt and at a Space wait, and Ctrl+C and Ctrl+\\ typed, end it with status
128 + the signal and leave the terminal in its normal modes with the alternate screen
left; closing the terminal and the end of input end it at once, and no wait spins the CPU.

Usage: stopping.py <drvorn>. Exits 77 (skipped) when tmux or faketime is missing.
"""

import os
import signal
import time

from answering_player import Play, SensiblePlayer
from harness import (gone, keeps_holding, line_modes, normal_modes, run_script,
                     wait_until_gone)
from waits import Failure

CASTLE = "          ##    ###    ##"


def cpu_seconds(pid):
    """User and system time so far, from /proc."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle_cpu(pid, seconds=1.0):
    """The CPU time the game uses through `seconds` of waiting, which it must keep doing."""
    before = cpu_seconds(pid)
    keeps_holding(seconds, lambda: not gone(pid), "the game waiting for a key")
    return cpu_seconds(pid) - before


def during_pause(games, name):
    """The title picture: a second's pause, then the flashing border's short ones; the
    clock runs at its own speed here so the pauses last."""
    pid = games.start(name, clock=None)
    games.tmux.wait_for_text(name, CASTLE)
    return pid


def at_line_prompt(games, name):
    pid = games.start(name)
    play = Play(games.tmux, name, SensiblePlayer(seed=1))
    view, q = play.until(lambda v, q: q.prompt == "Enter your name:")
    games.tmux.type(name, "Zo")  # half a name, left in the line editor
    games.tmux.wait_for_text(name, "Enter your name:Zo")
    return pid


def at_space_wait(games, name):
    pid = games.start(name)
    play = Play(games.tmux, name, SensiblePlayer(seed=1, instructions="Y"))
    play.until(lambda v, q: q.space_wait)
    games.tmux.wait_for_text(name, "When you encounter puzzles")
    return pid


PHASES = {"pause": during_pause, "line prompt": at_line_prompt, "space wait": at_space_wait}


def stopped_by(signal_number, phase, key=None):
    """The signal sent to the game, or typed as the key that makes the terminal send it."""
    def check(games):
        name = f"{signal.Signals(signal_number).name}_{phase.replace(' ', '_')}"
        name += "_typed" if key else ""
        pid = PHASES[phase](games, name)
        if not games.tmux.view(name).alternate:
            raise Failure("the game does not use the alternate screen, so leaving it is unseen")
        if key:
            games.tmux.keys(name, key)
        else:
            os.kill(pid, signal_number)
        status = games.status(name)
        if status != 128 + signal_number:
            raise Failure(f"the game ended with status {status}, not {128 + signal_number}; "
                          f"{games.errors(name)}")
        flags = games.modes(name)
        if not normal_modes(flags):
            raise Failure(f"the terminal was left in {line_modes(flags)}")
        view = games.tmux.wait_for_text(name, "[the game has ended]")
        if view.alternate:
            raise Failure("the alternate screen is still in use after the game")
    return check


def closed_terminal(ignore_hangup):
    """Killing the session closes the game's terminal: the hangup signal ends the game,
    or, when the hangup is ignored, the end of its input does."""
    def check(games):
        name = "closed_ignoring_hangup" if ignore_hangup else "closed"
        pid = games.start(name, extra=["--ignore-hangup"] if ignore_hangup else [])
        play = Play(games.tmux, name, SensiblePlayer(seed=1))
        play.until(lambda v, q: q.prompt == "Enter your name:")
        waiting = idle_cpu(pid, 2.0)
        if waiting > 0.03:
            raise Failure(f"the game used {waiting:.2f} s of CPU in a key wait of 2 s")
        used = cpu_seconds(pid)
        games.tmux.close(name)
        closed_at = time.monotonic()
        wait_until_gone(pid, what="its terminal closed")
        took = time.monotonic() - closed_at
        status = games.status(name)
        # The hangup and the end of input arrive together; either may end the game first.
        expected = {0} if ignore_hangup else {0, 128 + signal.SIGHUP}
        if status not in expected:
            raise Failure(f"the game ended with status {status}, not {expected}")
        after = games.cpu_seconds(name) - used
        if after > 0.2:
            raise Failure(f"the game used {after:.2f} s of CPU in the {took:.2f} s it took "
                          "to notice that its terminal had gone")
    return check


if __name__ == "__main__":
    CHECKS = [(f"{signal.Signals(s).name} during a {phase}", stopped_by(s, phase))
              for s in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP) for phase in PHASES]
    CHECKS += [("Ctrl+C at a space wait", stopped_by(signal.SIGINT, "space wait", "C-c")),
               ("Ctrl+\\ at a line prompt", stopped_by(signal.SIGQUIT, "line prompt", "C-\\")),
               ("closing the terminal", closed_terminal(False)),
               ("closing the terminal, hangup ignored: the end of input", closed_terminal(True))]
    run_script(__doc__, "stop", CHECKS)
