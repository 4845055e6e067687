#!/usr/bin/env python3
"""A game on a real terminal that changes size mid-game: a larger terminal shows the same
screen, text and colours, centred; a terminal too small shows the notice and takes no
keys; made large enough again, it shows the game as it was, and the game goes on.

Usage: resize.py <drvorn>. Exits 77 (skipped) when tmux or faketime is missing.
"""

from answering_player import Play, SensiblePlayer
from harness import run_script
from waits import Failure

NOTICE = ["Please make the terminal at least 80x24.",
          "The game goes on when it is large enough."]
ROWS = 24  # the game never writes row 25


def game_screen(view, top, left):
    """Rows 1 to 24 as (text, colours) with the game's row 1, column 1 at (top, left)."""
    return [(view.text(top + r)[left:left + 80], view.colours(top + r, left, left + 80))
            for r in range(ROWS)]


def find_game(view, wanted):
    """Where the wanted screen stands on the terminal, or None."""
    for top in range(view.height - ROWS + 1):
        for left in range(view.width - 80 + 1):
            if game_screen(view, top, left) == wanted:
                return top, left
    return None


def centred(view, top, left):
    return abs(left - (view.width - left - 80)) <= 1 and abs(top - (view.height - top - 25)) <= 1


def resized_mid_game(games):
    name = "resized"
    games.start(name)
    tmux = games.tmux
    play = Play(tmux, name, SensiblePlayer(seed=3))
    before, q = play.until(lambda v, q: q.prompt == "? ")
    wanted = game_screen(before, 0, 0)
    cursor = (before.cursor_line, before.cursor_column)

    def redrawn_centred(view):
        # Right after the resize the terminal still shows the old picture at the top left,
        # and the cursor may come a moment after the cells.
        at = view.width == 100 and find_game(view, wanted)
        return bool(at) and centred(view, *at) and \
            (view.cursor_line - at[0], view.cursor_column - at[1]) == cursor

    tmux.resize(name, 100, 30)
    tmux.wait_for(name, redrawn_centred,
                  "the same screen, centred, its cursor in place, on 100x30")

    tmux.resize(name, 70, 20)
    # The notice's lines may come one after the other: wait for all of them.
    small = tmux.wait_for(name, lambda v: v.width == 70 and all(v.find(t) for t in NOTICE),
                          "the notice on a terminal of 70x20")
    for k, text in enumerate(NOTICE):
        at = small.find(text)
        if at is None or abs(at[1] - (70 - len(text) - at[1])) > 1 or \
                at[0] != small.find(NOTICE[0])[0] + k:
            raise Failure(f"the notice is not centred:\n{small.all_text()}")
    if "Ann ready to go" in small.all_text():
        raise Failure(f"the game shows through the notice:\n{small.all_text()}")
    tmux.type(name, "5\r")  # typed at the notice: the player cannot see what it answers

    tmux.resize(name, 80, 24)
    again = tmux.wait_for(name, lambda v: v.height == 24 and find_game(v, wanted) == (0, 0) and
                          (v.cursor_line, v.cursor_column) == cursor,
                          "the game as it was, its cursor in place, back on a terminal of 80x24")
    play.answer(again, q, "4\r")
    view, q = play.until(lambda v, q: True)
    if view.find("? 4") is None:
        raise Failure(f"the game did not go on after the resize:\n{view.all_text()}")


if __name__ == "__main__":
    run_script(__doc__, "resize", [("a resize mid-game", resized_mid_game)])
