#!/usr/bin/env python3
"""Two games in one folder that finish at the same moment both keep their entries.

The test holds the lock the game takes on the table's folder while both games are played
to their ends in parallel, so each comes to wait for it right after its last key before
the high-score save. A game waits only ten seconds for another's save, so each is stopped
(SIGSTOP) as soon as it waits, which its wait does not count; then the test lets go and
continues both, and the two are released together. Afterwards the file holds both players'
entries and counts two games, and the folder holds nothing else. A game that waits longer
than a second says so in one plain line below the grade, which is gone once it has saved;
one that has waited its ten seconds shows the table with its entry unsaved and goes on. A
game stopped by a signal while it waits for the lock ends at once, with the terminal
restored and nothing saved.

Usage: simultaneous_games.py <drvorn>. Exits 77 (skipped) when tmux or faketime is missing.
"""

import fcntl
import os
import signal
import threading
import time

from answering_player import Play, SensiblePlayer, read_question
from game_screens import GameChecks, check_table, expect, shown_score
from harness import keeps_holding, normal_modes, run_script
from high_score_checks import entries, read_high_score_file
from waits import Failure

CLOCK = "@2031-06-15 12:00:00 x50"
PLAYERS = ["Amos", "Beth"]
NOTICE = "Waiting for another game to finish saving the high scores..."


def hold_the_lock(folder):
    """Takes the lock a saving game holds: on the folder, so no file of its own is made."""
    lock = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
    fcntl.flock(lock, fcntl.LOCK_EX)
    return lock


def lock_waiters(folder):
    """The games waiting for the lock the test holds: the other processes that have the
    folder open (a game keeps it open while it waits, asking again between pauses)."""
    folder = os.path.realpath(folder)
    waiting = set()
    for pid in filter(str.isdigit, os.listdir("/proc")):
        if int(pid) == os.getpid():
            continue
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                if os.readlink(f"/proc/{pid}/fd/{fd}") == folder:
                    waiting.add(int(pid))
        except OSError:
            continue
    return waiting


def on_the_table(view, q):
    return GameChecks(view).row(1).startswith("High Scores")


def both_keep_their_entries(games):
    folder = games.folder("together")
    lock = hold_the_lock(folder)

    plays, pids, held = {}, {}, {}
    for player in PLAYERS:
        pids[player] = games.start(player, clock=CLOCK, folder=folder)
        plays[player] = Play(games.tmux, player, SensiblePlayer(seed=len(player) * 7,
                                                                name=player))

    def to_the_lock(player):
        try:
            view, _ = plays[player].until(on_the_table,
                                          lambda: pids[player] in lock_waiters(folder))
            if view is None:
                os.kill(pids[player], signal.SIGSTOP)  # its wait stands still until continued
                held[player] = "waits"
            else:
                held[player] = Failure(f"{player}'s game showed the table while the test "
                                       f"held the lock:\n{view.all_text()}")
        except Failure as failure:
            held[player] = failure

    threads = [threading.Thread(target=to_the_lock, args=(p,)) for p in PLAYERS]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    failures = [held[player] for player in PLAYERS if isinstance(held[player], Failure)]
    saved_early = os.path.exists(os.path.join(folder, "RORUDO.HST"))
    os.close(lock)  # both games are released at the same moment
    for player in PLAYERS:
        os.kill(pids[player], signal.SIGCONT)
    released_at = time.monotonic()
    if failures:
        raise failures[0]
    expect(not saved_early, "the table was saved while the lock was held")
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
    expect(os.listdir(folder) == ["RORUDO.HST"], f"the folder holds {os.listdir(folder)}")
    for player in PLAYERS:
        plays[player].until(lambda v, q: q.prompt.startswith("Press ENTER to finish"))


def play_to_the_lock(games, folder, player, seed):
    """Plays one game until it waits for the lock the test holds; returns its pid."""
    pid = games.start(player, clock=CLOCK, folder=folder)
    play = Play(games.tmux, player, SensiblePlayer(seed=seed, name=player))
    view, _ = play.until(on_the_table, lambda: pid in lock_waiters(folder))
    expect(view is None, "the game showed the table while the test held the lock")
    return pid


def a_long_wait_says_so(games):
    folder = games.folder("notice")
    lock = hold_the_lock(folder)
    try:
        pid = play_to_the_lock(games, folder, "Dora", seed=9)
        view = games.tmux.wait_for("Dora", lambda v: v.find(NOTICE) is not None,
                                   "the line saying that the game waits")
        screen = GameChecks(view)
        row = screen.row_holding(NOTICE)
        grade = screen.row_holding("That amounts to a grade ")
        expect(grade is not None and row == grade + 2,
               f"the line is on row {row}, not two below the grade on row {grade}", view)
        expect(screen.row(row).rstrip() == NOTICE, f"row {row} holds {screen.row(row)!r}", view)
        plain = "".join("." if c == " " else "7" for c in NOTICE)
        expect(screen.colours(row) == plain,
               f"the line is not in plain colour 7: {screen.colours(row)}", view)
        # A second through which the game keeps waiting, well within its ten seconds.
        keeps_holding(1.0, lambda: pid in lock_waiters(folder) and
                      games.tmux.view("Dora").find(NOTICE),
                      "the game waiting for the lock held, the line shown,")
    finally:
        os.close(lock)
    view = games.tmux.wait_for(
        "Dora", lambda v: (q := read_question(v)) is not None and q.prompt == "Press Enter",
        "the Press Enter below the grade once the lock was free")
    screen = GameChecks(view)
    expect(view.find(NOTICE) is None, "the line stayed after the save", view)
    # The Press Enter may have scrolled the screen: the rows are counted from the grade again.
    grade = screen.row_holding("That amounts to a grade ")
    expect(grade is not None and screen.row(grade + 1).strip() == "" and
           screen.row(grade + 2).strip() == "" and
           screen.row(grade + 3).startswith("Press Enter"),
           "the rows below the grade are not as a game that never waited leaves them", view)
    lines = read_high_score_file(os.path.join(folder, "RORUDO.HST"))
    expect(lines[0] == " 1 ", f"the file counts {lines[0]!r} games, not 1")


def a_wait_too_long_gives_up(games):
    folder = games.folder("given up")
    lock = hold_the_lock(folder)
    try:
        pid = games.start("Gail", clock=CLOCK, folder=folder)
        play = Play(games.tmux, "Gail", SensiblePlayer(seed=11, name="Gail"))
        view, _ = play.until(on_the_table, lambda: pid in lock_waiters(folder))
        expect(view is None, "the game showed the table while the test held the lock")
        # Still held: the game gives up and asks for Enter below the grade as after a save.
        view, q = play.until(lambda v, q: q.prompt == "Press Enter")
        expect(pid not in lock_waiters(folder), "the game asks for Enter while it waits", view)
        scored = shown_score(view)
        play.answer(view, q)
        view, _ = play.until(on_the_table)
        expect(("Gail  (2031)", scored) in check_table(view),
               f"the table lacks the game's entry with{scored}", view)
        expect(GameChecks(view).row_holding("The high scores could not be saved.") == 23,
               "the table does not say that it could not be saved", view)
        expect(not os.path.exists(os.path.join(folder, "RORUDO.HST")),
               "the table was saved while the lock was held")
        play.until(lambda v, q: q.prompt.startswith("MERLIN: Another go"))
    finally:
        os.close(lock)


def a_stop_while_waiting_ends_the_game(games):
    folder = games.folder("stopped")
    lock = hold_the_lock(folder)
    try:
        pid = play_to_the_lock(games, folder, "Cora", seed=5)
        os.kill(pid, signal.SIGTERM)
        status = games.status("Cora")
        expect(status == 128 + signal.SIGTERM,
               f"a game stopped while it waited for the lock ended with {status}")
        expect(normal_modes(games.modes("Cora")), "the terminal was left in the game's modes")
        expect(not os.path.exists(os.path.join(folder, "RORUDO.HST")),
               "a game stopped while it waited saved the table")
    finally:
        os.close(lock)


if __name__ == "__main__":
    run_script(__doc__, "together", [
        ("two games finishing together", both_keep_their_entries),
        ("a long wait says so", a_long_wait_says_so),
        ("a wait too long gives up", a_wait_too_long_gives_up),
        ("a stop while waiting for the lock", a_stop_while_waiting_ends_the_game)])
