#!/usr/bin/env python3
"""The game without colours, in tmux: on TERM=vt100, whose description has none, and with
NO_COLOR=1 on TERM=tmux-256color. A sensible player plays the term until a course menu
shows a course the adventurer holds beside ones he does not: the held one (red in colour)
is plain, the others (light red) bold, and no cell of any screen on the way has a colour.

Usage: no_colour.py <drvorn>. Exits 77 (skipped) when tmux or faketime is missing.
"""

import os
import shlex
import sys

from answering_player import Play, SensiblePlayer
from game_screens import GameChecks, expect
from harness import HERE, SPEED, run_script

PLAIN, BOLD = "7", "f"  # how the screen parser reads plain and bold text without colours


def course_menu(view):
    """The colours of the eight course rows below "What course should", or None."""
    rows = GameChecks(view)
    first = rows.row_holding("HUGH: What course should")
    if first is None or first + 8 > len(rows.rows):
        return None
    return [set(rows.colours(r)) - {"."} for r in range(first + 1, first + 9)]


def held_beside_not_held(view, _q):
    menu = course_menu(view)
    return menu is not None and {PLAIN} in menu and {BOLD} in menu


def start(games, name, term, environment):
    """As the harness starts a game, with variables of the game's environment."""
    folder = games.folder(name)
    command = ["env", *environment, sys.executable, os.path.join(HERE, "launch_game.py"),
               os.path.join(games.work, name), "--term", term, "--hold", "--faketime", SPEED,
               "--preload", games.preload, "--", games.drvorn]
    games.tmux.start(name, f"cd {shlex.quote(folder)} && exec {shlex.join(command)}")
    games.started.append(name)


def without_colour(term, environment):
    def check(games):
        name = term.replace("-", "_") + ("_no_color" if environment else "")
        start(games, name, term, environment)
        play = Play(games.tmux, name, SensiblePlayer(seed=7))
        view, _ = play.until(lambda v, q: held_beside_not_held(v, q) or
                             GameChecks(v).row_holding("HUGH: That is the end of term"))
        expect(held_beside_not_held(view, None),
               "no course menu showed a course held before the term ended", view)
        for menu in map(course_menu, play.seen):
            if menu is not None:
                expect(all(row in ({PLAIN}, {BOLD}) for row in menu),
                       f"a course row is neither plain nor bold throughout: {menu}", view)
        for seen in play.seen:
            coloured = {c for line in range(seen.height) for c in seen.colours(line)} - {
                ".", PLAIN, BOLD}
            expect(not coloured, f"colours {sorted(coloured)} shown without colour", seen)
    return check


if __name__ == "__main__":
    run_script(__doc__, "nocolour", [
        ("a term on TERM=vt100", without_colour("vt100", [])),
        ("a term with NO_COLOR=1", without_colour("tmux-256color", ["NO_COLOR=1"])),
    ])
