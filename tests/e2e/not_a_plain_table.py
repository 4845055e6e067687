#!/usr/bin/env python3
"""RORUDO.HST that is no plain file: a FIFO, or a link to the terminal the game runs on.
Opening either for reading would wait for a writer or for a key for good, and the game
would hold the folder's lock meanwhile. Two games played in that folder at once each come
to their table with the red notice that it could not be saved, neither held up by the
other; both then end normally, and the FIFO and the link are left as they were.

Usage: not_a_plain_table.py <drvorn>. Exits 77 (skipped) when tmux or faketime is missing.
"""

import os
import stat
import threading

from answering_player import Play, SensiblePlayer
from game_screens import GameChecks, check_table, expect, shown_score
from harness import normal_modes, run_script
from waits import Failure

CLOCK = "@2031-06-15 12:00:00 x50"
NOTICE = "The high scores could not be saved."


def play_to_the_end(games, name, folder, seed):
    """One game from its start to its end in `folder`; raises Failure where it goes wrong."""
    games.start(name, clock=CLOCK, folder=folder)
    play = Play(games.tmux, name, SensiblePlayer(seed=seed, name=name))
    view, _ = play.until(lambda v, q: GameChecks(v).row(1).startswith("High Scores"))
    score = shown_score(play.seen[-2])
    expect((f"{name}  (2031)", score) in check_table(view),
           f"the table lacks {name}'s entry with{score}", view)
    screen = GameChecks(view)
    expect(screen.row_holding(NOTICE) == 23 and set(screen.colours(23)) == {"4", "."},
           "the red notice is not the line below the table", view)
    view, q = play.until(lambda v, q: q.prompt.startswith("Press ENTER to finish"))
    play.answer(view, q)
    status = games.status(name)
    expect(status == 0, f"{name}'s game ended with status {status}: {games.errors(name)}")
    expect(normal_modes(games.modes(name)), f"{name}'s terminal was left in the game's modes")


def two_games_in(kind, make, still):
    def check(games):
        folder = games.folder(kind)
        table = os.path.join(folder, "RORUDO.HST")
        make(table)
        failures = []

        def game(name, seed):
            try:
                play_to_the_end(games, name, folder, seed)
            except Failure as failure:
                failures.append(failure)

        threads = [threading.Thread(target=game, args=(f"{kind.capitalize()}{n}", 3 + n))
                   for n in (1, 2)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        if failures:
            raise failures[0]
        expect(still(table), f"RORUDO.HST is no longer the {kind} it was")
        expect(os.listdir(folder) == ["RORUDO.HST"], f"the folder holds {os.listdir(folder)}")
    return check


def is_fifo(path):
    return stat.S_ISFIFO(os.lstat(path).st_mode)


def links_to_the_terminal(path):
    return os.path.islink(path) and os.readlink(path) == "/dev/tty"


if __name__ == "__main__":
    run_script(__doc__, "no-plain-table", [
        ("a FIFO as the table", two_games_in("fifo", os.mkfifo, is_fifo)),
        ("a link to the terminal as the table",
         two_games_in("terminal", lambda path: os.symlink("/dev/tty", path),
                      links_to_the_terminal))])
