#!/usr/bin/env python3
"""Midnight on a real terminal: the game starts three seconds before it, so the clock falls
back to 0 during the title picture's last pause (from 1.8 s to 3.6 s after the start), even
when a loaded machine is slow to start the game. "Timing Error! Game continues." shows
once, in red, the pause runs its full length again, and the game goes on. The title
picture's colours are checked on the way, with the clock at its own speed.

How long the pause ran is bounded from above by the moments the screen was looked at (the
last look without the message, the first with the introduction), which a loaded machine
can only widen: the check fails only when even that bound is short of the pause.

Usage: midnight.py <drvorn>. Exits 77 (skipped) when tmux or faketime is missing.
"""

import time

from answering_player import Play, SensiblePlayer
from harness import run_script
from waits import Failure

MESSAGE = "Timing Error! Game continues."
TITLE = "D R   V O R N"
CASTLE = ["          ##    ###    ##", "          ###############", "          ###############",
          "          ###############", "          #### ##### ####", "          #####     #####",
          "          #####     #####"]


def colour_of(view, line, column, length):
    """The one colour of the text there, or the several it has."""
    colours = set(view.colours(line, column, column + length)) - {"."}
    return colours.pop() if len(colours) == 1 else "".join(sorted(colours))


def across_midnight(games):
    name = "midnight"
    started = time.monotonic()  # the message comes after this, whatever else is known
    games.start(name, clock="@2026-12-22 23:59:57")
    tmux = games.tmux
    title = tmux.wait_for_text(name, TITLE)
    if title.find(TITLE) != (4, 30) or colour_of(title, 4, 30, len(TITLE)) != "e":
        raise Failure(f"the title is not yellow in row 5 from column 31:\n{title.all_text()}")
    for k, row in enumerate(CASTLE):
        if title.text(7 + k).rstrip() != " " * 18 + row or colour_of(title, 7 + k, 0, 80) != "8":
            raise Failure(f"castle row {k + 1} is not dark grey in row {8 + k}:\n"
                          f"{title.all_text()}")

    shown = tmux.wait_for_text(name, MESSAGE)
    line, column = shown.find(MESSAGE)
    if colour_of(shown, line, column, len(MESSAGE)) != "4":
        raise Failure(f"the message is not red: {shown.colours(line)}")
    if column != 0 or shown.all_text().count(MESSAGE) != 1:
        raise Failure(f"the message is not one line of its own:\n{shown.all_text()}")

    def introduction_or_second_message(view):
        return "MERLIN: Ah hello!" in view.all_text() or view.all_text().count(MESSAGE) > 1
    after = tmux.wait_for(name, introduction_or_second_message, "the introduction")
    if MESSAGE in after.all_text():
        raise Failure(f"the message came again:\n{after.all_text()}")
    # The pause of 1.8 s starts again from the message.
    if shown.since is not None:
        came_after = shown.since
    else:  # the first look for it showed it: it came after the look at the title, if not on it
        came_after = title.taken_from if title.find(MESSAGE) is None else started
    longest = after.taken_by - came_after
    if longest < 1.5:
        raise Failure(f"the pause went on for at most {longest:.2f} s after the message")

    play = Play(tmux, name, SensiblePlayer(seed=1))
    view, _ = play.until(lambda v, q: q.prompt == "Enter your name:")
    if MESSAGE in view.all_text():
        raise Failure(f"the message came again:\n{view.all_text()}")


if __name__ == "__main__":
    run_script(__doc__, "midnight", [("a pause across midnight", across_midnight)])
