#!/usr/bin/env python3
"""Two games in one folder that finish at the same moment both keep their entries.

The test holds the lock the game takes on RORUDO.HST.lock while both games are played
to their ends in parallel, so each comes to wait for it right after its last key before
the high-score save; then it lets go, and the two are released together. Afterwards the
file holds both players' entries and counts two games. A game stopped by a signal while
it waits for the lock ends at once, with the terminal restored and nothing saved.

Usage: simultaneous_games.py <drvorn>. Exits 77 (skipped) when tmux or faketime is missing.
"""

import fcntl
import os
import signal
import sys
import threading
import time

from answering_player import Play, SensiblePlayer
from game_screens import GameChecks, check_table, expect, shown_score
from harness import faketime_preload, needs_tmux, normal_modes, run_checks
from high_score_checks import entries, read_high_score_file
from tmux_screen import Failure

CLOCK = "@2031-06-15 12:00:00 x50"
PLAYERS = ["Amos", "Beth"]


def lock_waiters(lock_file):
    """The games waiting for the lock the test holds: the other processes that have the
    lock file open (a game keeps it open while it waits, asking again between pauses)."""
    waiting = set()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        if int(pid) == os.getpid():
            continue
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                if os.readlink(f"/proc/{pid}/fd/{fd}") == lock_file:
                    waiting.add(int(pid))
        except OSError:
            continue
    return waiting


def on_the_table(view, q):
    return GameChecks(view).row(1).startswith("High Scores")


def both_keep_their_entries(games):
    folder = games.folder("together")
    lock_file = os.path.join(folder, "RORUDO.HST.lock")
    lock = os.open(lock_file, os.O_RDWR | os.O_CREAT, 0o666)
    fcntl.flock(lock, fcntl.LOCK_EX)

    plays, pids, held = {}, {}, {}
    for player in PLAYERS:
        pids[player] = games.start(player, clock=CLOCK, folder=folder)
        plays[player] = Play(games.tmux, player, SensiblePlayer(seed=len(player) * 7,
                                                                name=player))

    def to_the_lock(player):
        try:
            view, _ = plays[player].until(on_the_table,
                                          lambda: pids[player] in lock_waiters(lock_file))
            held[player] = "waits" if view is None else Failure(
                f"{player}'s game showed the table while the test held the lock:\n"
                f"{view.all_text()}")
        except Failure as failure:
            held[player] = failure

    threads = [threading.Thread(target=to_the_lock, args=(p,)) for p in PLAYERS]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for player in PLAYERS:
        if isinstance(held[player], Failure):
            os.close(lock)
            raise held[player]
    expect(not os.path.exists(os.path.join(folder, "RORUDO.HST")),
           "the table was saved while the lock was held")

    os.close(lock)  # both games are released at the same moment
    released_at = time.monotonic()
    shown, scores = {}, {}
    for player in PLAYERS:
        view, _ = plays[player].until(on_the_table)
        shown[player] = check_table(view)
        scores[player] = shown_score(plays[player].seen[-2])
    took = time.monotonic() - released_at

    lines = read_high_score_file(os.path.join(folder, "RORUDO.HST"))
    expect(lines[0] == " 2 ", f"the file counts {lines[0]!r} games, not 2")
    stored = entries(lines)
    for player in PLAYERS:
        expect((f"{player}  (2031)", scores[player]) in stored,
               f"{player}'s entry with{scores[player]} was lost: {stored}")
    both = [p for p in PLAYERS if all((f"{q}  (2031)", scores[q]) in shown[p] for q in PLAYERS)]
    expect(len(both) == 1, f"not exactly one game saw both entries ({both}), so the saves "
           f"did not follow one another; {took:.1f} s after the release: {shown}")
    for player in PLAYERS:
        plays[player].until(lambda v, q: q.prompt.startswith("Press ENTER to finish"))


def a_stop_while_waiting_ends_the_game(games):
    folder = games.folder("stopped")
    lock_file = os.path.join(folder, "RORUDO.HST.lock")
    lock = os.open(lock_file, os.O_RDWR | os.O_CREAT, 0o666)
    fcntl.flock(lock, fcntl.LOCK_EX)
    try:
        pid = games.start("Cora", clock=CLOCK, folder=folder)
        play = Play(games.tmux, "Cora", SensiblePlayer(seed=5, name="Cora"))
        view, _ = play.until(on_the_table, lambda: pid in lock_waiters(lock_file))
        expect(view is None, "the game showed the table while the test held the lock")
        os.kill(pid, signal.SIGTERM)
        status = games.status("Cora", seconds=5)
        expect(status == 128 + signal.SIGTERM,
               f"a game stopped while it waited for the lock ended with {status}")
        expect(normal_modes(games.modes("Cora")), "the terminal was left in the game's modes")
        expect(not os.path.exists(os.path.join(folder, "RORUDO.HST")),
               "a game stopped while it waited saved the table")
    finally:
        os.close(lock)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    needs_tmux()
    preload = faketime_preload()
    return run_checks("together", sys.argv[1],
                      [("two games finishing together", both_keep_their_entries),
                       ("a stop while waiting for the lock", a_stop_while_waiting_ends_the_game)],
                      preload)


if __name__ == "__main__":
    sys.exit(main())
