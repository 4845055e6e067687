#!/usr/bin/env python3
"""Whole games on a real terminal: the built game in tmux at 80 x 25 (a terminal of 256
colours) and at 80 x 24 (eight colours, bold for the bright ones), its clock sped up by
libfaketime, played to the high-score table and the closing credits through the real
keyboard path, the line editor's keys and a letter beyond ASCII included, and once with a
name in wide characters and a combining mark. The screens on the way are checked, text and
colours, and so is RORUDO.HST on disk at the end.

libfaketime (0.9.10) speeds up a poll's timeout only from a whole second up, so the title
picture's short pauses still take their own time: about two seconds a game.

Usage: whole_game.py <drvorn>. Exits 77 (skipped) when tmux or faketime is missing.
"""

import os
import time

from answering_player import Play, SensiblePlayer
from game_screens import GameChecks, check_table, expect, shown_score
from harness import line_modes, normal_modes, run_script
from tmux_screen import Key
from high_score_checks import check_file_against_screen, read_high_score_file

# A fixed day, so the entry's year is known, and a clock fifty times as fast.
CLOCK = "@2031-06-15 12:00:00 x50"
# A name typed with the line editor's keys: Esc clears, Backspace and Left take one back.
EDITED = ("junk", Key("Escape"), "Zx", Key("BSpace"), "oq", Key("Left"), "ë\r")
COURSES = {"Magic Code", "Super Strength", "Invisible", "Floating", "Knife",
           "Wheel of Fire", "Lock Pick", "Incantation"}
NAMES = ["Ann", "Bob", "Cy", "Dee", "Ed", "Flo"]
# Two Chinese characters and an emoji two columns each, and e with a combining acute accent.
WIDE = "W\u6f22\u5b57\U0001F600e\u0301Z"


def check_banner(view):
    screen = GameChecks(view)
    expect(screen.row(3).startswith(" " * 21 + "Wizard Hugh's School of Magic"),
           "the school banner's title is not in row 3 from column 22", view)
    expect(screen.colours(3) == "." * 21 +
           "".join("." if ch == " " else "3" for ch in "Wizard Hugh's School of Magic"),
           f"the banner's title is not cyan: {screen.colours(3)}", view)
    for r in (1, 5):
        expect(screen.row(r) == "-" * 80, f"row {r} is not a dash rule", view)
        expect(set(screen.colours(r)) <= {"9", "7"} and len(screen.colours(r)) == 80,
               f"the dash rule of row {r} is not light blue and grey: {screen.colours(r)}", view)
    expect(screen.row(2).strip() == "" and screen.row(4).strip() == "",
           "rows 2 and 4 of the banner are not empty", view)


def check_graduation(view):
    screen = GameChecks(view)
    first = screen.row_holding("HUGH: That is the end of term")
    expect(first is not None, "the graduation is not on the screen", view)
    listed = 0
    for r in range(first, len(screen.rows) + 1):
        row = screen.row(r)
        name, dash, courses = row.partition("- ")
        if name not in NAMES or not dash:
            continue
        listed += 1
        colours = screen.colours(r)
        expect(colours[:len(name) + 1] == "c" * (len(name) + 1),
               f"{name}'s graduation name is not light red: {colours}", view)
        expect(set(colours[len(name) + 2:]) <= {"e", "."},
               f"{name}'s qualifications are not yellow: {colours}", view)
        held = [c for c in courses.rstrip().split(",") if c]
        expect(set(held) <= COURSES and courses.rstrip().endswith(",") == bool(held),
               f"{name} graduates with something that is no course: {courses!r}", view)
    expect(listed == 6, f"the graduation lists {listed} adventurers, not 6", view)


def check_cursor(view, term):
    """tmux can colour its cursor; "screen" cannot, so the game draws one in its place."""
    drawn = view.drawn_cursors()
    if term == "screen":
        expect(view.cursor_drawn and drawn == [(view.cursor_line, view.cursor_column)],
               f"the cursor at the name prompt is not drawn by the game: {drawn}", view)
    else:
        expect(not view.cursor_drawn and not drawn,
               f"the game draws a cursor where the terminal's own shows: {drawn}", view)


def whole_game(width, height, term, typed_name, player_name, label=""):
    """typed_name: the keys the player types for his name, which give player_name."""
    def check(games):
        name = f"game_{width}x{height}{label}"
        player = player_name + "  (2031)"
        games.start(name, width, height, term, clock=CLOCK)
        play = Play(games.tmux, name, SensiblePlayer(seed=width * height))

        view, q = play.until(lambda v, q: q.prompt == "Enter your name:")
        check_cursor(view, term)
        play.answer(view, q, *typed_name)
        view, q = play.until(lambda v, q: q.prompt.startswith("HUGH: Would you like"))
        expect(view.find("Enter your name:" + player_name) is not None,
               "the name typed is not on the screen as the game took it", view)
        expect(view.alternate, "the game does not use the terminal's alternate screen", view)
        play.answer(view, q)
        asked_at = time.monotonic()
        # Two pauses of 2 s stand between the answer and the first course choice. That
        # the clock is sped up is checked by faketime_preload; this only tells the time.
        view, q = play.until(lambda v, q: True)
        print(f"{name}: two 2 s pauses took {time.monotonic() - asked_at:.2f} s", flush=True)
        check_banner(view)

        view, q = play.until(lambda v, q: q.space_wait and
                             GameChecks(v).row_holding("HUGH: That is the end of term"))
        check_graduation(view)
        expect(not view.drawn_cursors(), f"a cursor is drawn at a Space wait: "
                                         f"{view.drawn_cursors()}", view)

        view, q = play.until(lambda v, q: GameChecks(v).row(1).startswith("High Scores"))
        score = shown_score(play.seen[-2])
        shown = check_table(view)
        expect((player, score) in shown,
               f"the table lacks the player's entry {player!r} with{score}: {shown}", view)

        path = os.path.join(games.folder(name), "RORUDO.HST")
        lines = read_high_score_file(path)
        expect(lines[0] == " 1 ", f"the file counts {lines[0]!r} games, not 1")
        check_file_against_screen(lines, shown)
        with open(path, "rb") as f:
            entry = b"\r\n" + player.encode("utf-8") + b"\r\n"
            expect(entry in f.read(), f"the file lacks the name's bytes {entry!r}")

        view, q = play.until(lambda v, q: q.prompt.startswith("MERLIN: Another go"))
        view, q = play.until(lambda v, q: q.prompt.startswith("Press ENTER to finish"))
        expect(GameChecks(view).row(3).startswith("Thanks for playing Dr Vorn"),
               "the closing credits are not shown", view)
        play.answer(view, q)
        status = games.status(name)
        expect(status == 0, f"the game ended with status {status}: {games.errors(name)}")
        flags = games.modes(name)
        expect(normal_modes(flags), f"the terminal is left in {line_modes(flags)}")
        after = games.tmux.view(name)
        expect(not after.alternate, "the alternate screen is still in use after the game")
        expect(after.find("Thanks for playing Dr Vorn") is not None,
               "the closing credits did not stay on the terminal after the game", after)
        cpu = games.cpu_seconds(name)
        print("CPUFIG", name, cpu, play.answered, flush=True)
        expect(cpu < 3.0, f"the game used {cpu} s of CPU time for {play.answered} answers")
    return check


if __name__ == "__main__":
    run_script(__doc__, "game", [
        ("a whole game at 80x25, 256 colours",
         whole_game(80, 25, "tmux-256color", EDITED, "Zoë")),
        ("a whole game at 80x24, 8 colours",
         whole_game(80, 24, "screen", ("Tester\r",), "Tester")),
        ("a whole game with a name in wide characters and a combining mark",
         whole_game(80, 25, "tmux-256color", (WIDE + "\r",), WIDE, "_wide")),
    ])
