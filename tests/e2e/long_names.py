#!/usr/bin/env python3
"""Names longer than a row in the high-score table, on a real terminal: a pasted name of
255 characters typed as the player's, one stored at the top, one that falls to the last
row. Each shows on its own row only, cut where the row ends, the score text over it from
column 32; the rows below the table stay as they were, and the file keeps every name whole.

Usage: long_names.py <drvorn>. Exits 77 (skipped) when tmux or faketime is missing.
"""

import os

from answering_player import Play, SensiblePlayer
from game_screens import GameChecks, expect, shown_score
from harness import run_script
from high_score_checks import entries, read_high_score_file

CLOCK = "@2031-06-15 12:00:00 x50"
PASTED = "".join(chr(ord("a") + k % 26) for k in range(255))
STORED_TOP = "Top" + "T" * 120 + "  (2030)"
STORED_LAST = "Last" + "L" * 90 + "  (2030)"


def stored_table():
    """Seven games recorded: a long name at the top and one on the last row, which a new entry
    takes no place from, fillers between."""
    lines = [" 7 ", STORED_TOP, " 72 "]
    for _ in range(18):
        lines += ["Dr.Vorn  (1993)", " 0 "]
    lines += [STORED_LAST, " 0 "]
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def expected_row(name, score):
    """The name cut at column 80, " scored  ", the score and " points.  " from column 32."""
    text = f" scored  {score} points.  "
    row = name[:80].ljust(80)
    return (row[:31] + text + row[31 + len(text):])[:80].rstrip()


def long_names():
    def check(games):
        name = "long_names"
        folder = games.folder(name)
        file = os.path.join(folder, "RORUDO.HST")
        with open(file, "wb") as f:
            f.write(stored_table())
        games.start(name, clock=CLOCK, folder=folder)
        play = Play(games.tmux, name, SensiblePlayer(seed=5, name=PASTED))
        view, q = play.until(lambda v, q: GameChecks(v).row(1).startswith("High Scores"))
        score = shown_score(play.seen[-2])
        stored = entries(read_high_score_file(file))
        player = f"{PASTED}  (2031)"
        expect((player, score) in stored and stored[0][0] == STORED_TOP,
               f"the file does not keep the names whole: {stored}", view)
        expect(stored[19][0] == STORED_LAST,
               f"the last entry is not the one expected: {stored[19]}", view)
        screen = GameChecks(view)
        for k, (entry, entry_score) in enumerate(stored, start=1):
            shown = screen.row(2 + k).rstrip()
            expect(shown == expected_row(entry, entry_score),
                   f"row {2 + k} is not entry {k} alone, cut at the row's end: {shown!r}", view)
        expect(screen.row(1).rstrip() == "High Scores", "the table has scrolled", view)
        expect(screen.row(23).strip() == "" and screen.row(24).rstrip() == "Press Enter",
               f"the rows below the table hold more than the prompt: "
               f"{screen.row(23)!r} {screen.row(24)!r}", view)
        play.until(lambda v, q: q.prompt.startswith("Press ENTER to finish"))
    return check


if __name__ == "__main__":
    run_script(__doc__, "long names", lambda: [
        ("names longer than a row in the table", long_names())])
