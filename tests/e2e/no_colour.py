#!/usr/bin/env python3
"""The game without colours, in tmux: on TERM=vt100, whose description has none, and with
NO_COLOR=1 on TERM=tmux-256color. A sensible player plays until a course menu shows a
course the adventurer holds beside ones he does not, into the next games where a term shows
none: the held one (red in colour) is plain, the others (light red) bold, and no cell of
any screen on the way has a colour.

Usage: no_colour.py <drvorn>. Exits 77 (skipped) when tmux or faketime is missing.
"""

from answering_player import Play, SensiblePlayer, until_seen
from game_screens import GameChecks, expect
from harness import run_script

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


def without_colour(term, environment):
    def check(games):
        name = term.replace("-", "_") + ("_no_color" if environment else "")
        games.start(name, term=term, environment=environment)
        play = Play(games.tmux, name, SensiblePlayer(seed=7))
        view, _ = until_seen(play, held_beside_not_held, "course menu showing a course held")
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
        ("a term on TERM=vt100", without_colour("vt100", {})),
        ("a term with NO_COLOR=1", without_colour("tmux-256color", {"NO_COLOR": "1"})),
    ])
