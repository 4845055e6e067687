#!/usr/bin/env python3
"""A game played in a folder where RORUDO.HST cannot be written: the table is still shown,
with the game's entry in it and a one-line notice in red below it, the file is left as
it was, and the game goes on to the replay question.

The game runs as an unprivileged user, since permissions do not hold root back; run as
root without such a user, the check is skipped.

Usage: read_only_folder.py <drvorn>. Exits 77 (skipped) when tmux or faketime is
missing, or the folder cannot be made read-only for the game.
"""

import os
import pwd
import shutil

from answering_player import Play, SensiblePlayer
from game_screens import GameChecks, check_table, expect, shown_score
from harness import run_script, skip

NOTICE = "The high scores could not be saved."
PLAYER = "Tester  (2031)"
CLOCK = "@2031-06-15 12:00:00 x50"


def stored_table():
    """A table of earlier games: 7 recorded, two real entries and fillers."""
    lines = [" 7 ", "Ann  (2030)", " 60 ", "Bob  (2030)", " 12.5 "]
    for _ in range(18):
        lines += ["Dr.Vorn  (1993)", " 0 "]
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def unprivileged_user():
    """None when the game may run as the current user, else a user it can run as."""
    if os.geteuid() != 0:
        return None
    for name in ("nobody", "daemon"):
        try:
            pwd.getpwnam(name)
            return name
        except KeyError:
            continue
    skip("running as root with no unprivileged user to run the game as, so no folder "
         "can be made read-only for it")


def read_only_folder(user):
    def check(games):
        name = "read_only"
        folder = games.folder(name)
        # The game runs as someone else: a copy it may run, in folders it may enter.
        game = os.path.join(games.work, "drvorn")
        shutil.copy(games.drvorn, game)
        os.chmod(games.work, 0o755)
        file = os.path.join(folder, "RORUDO.HST")
        with open(file, "wb") as f:
            f.write(stored_table())
        os.chmod(file, 0o444)
        os.chmod(folder, 0o555)
        before = sorted(os.listdir(folder))

        games.start(name, clock=CLOCK, folder=folder, game=game,
                    extra=["--as-user", user] if user else [])
        play = Play(games.tmux, name, SensiblePlayer(seed=11))
        view, q = play.until(lambda v, q: GameChecks(v).row(1).startswith("High Scores"))
        score = shown_score(play.seen[-2])
        shown = check_table(view)
        expect(shown[:1] == [("Ann  (2030)", " 60 ")] and (PLAYER, score) in shown,
               f"the table lacks the stored entries or the game's {PLAYER!r} with{score}: "
               f"{shown}", view)

        screen = GameChecks(view)
        row = screen.row_holding(NOTICE)
        expect(row == 23 and screen.row(row).rstrip() == NOTICE,
               "the notice is not the one line below the table", view)
        expect(set(screen.colours(row)) == {"4", "."}, "the notice is not red", view)

        view, q = play.until(lambda v, q: q.prompt.startswith("MERLIN: Another go"))
        with open(file, "rb") as f:
            expect(f.read() == stored_table(), "the read-only file was changed")
        expect(sorted(os.listdir(folder)) == before,
               f"the game left files behind: {sorted(os.listdir(folder))}")
        play.until(lambda v, q: q.prompt.startswith("Press ENTER to finish"))
        os.chmod(folder, 0o755)
    return check


if __name__ == "__main__":
    run_script(__doc__, "read-only", lambda: [
        ("a folder where the table cannot be written", read_only_folder(unprivileged_user()))])
