#!/usr/bin/env python3
"""The game in a real terminal emulator with a light theme, as a player sees it: xterm under
Xvfb with a white background and black text, TERM=xterm-256color, once without COLORTERM
and xterm's colours by value turned off (the fixed entries of 256 colours), once with
COLORTERM=truecolor (the PC's exact RGB), and once as shipped, TERM=xterm, whose description
has eight colours, where the game asks xterm and gets the PC's exact RGB; side by side; and
rxvt-unicode with the same theme, TERM=rxvt-unicode-256color, whose
cursor cannot be coloured, so the game draws its own (skipped with a message where
/usr/bin/urxvt is missing). A sensible player plays through the course menus and an obstacle to the end,
and screenshots of xterm's window are read pixel by pixel:

- the cursor at the name prompt shows on the game's black, in the light grey it is given,
  the terminal's own or, in rxvt-unicode, the game's underlined cell;
- in a course menu a course held (red) and one not held (light red) differ by more than
  80 in one of red, green and blue, and each is the shade the terminal was asked for;
- the dark grey narration of an obstacle shows on black, in its shade;
- every blank cell of the game area is black, not the theme's white;
- the credits left on the shell after the game are on black and can be read.

The player reads the screen from a mirror: xterm logs every byte it gets (rxvt-unicode runs
the game under `script`, which logs it) and a tmux pane of the same size replays the log. The keys are typed on X's keyboard into xterm.

Usage: emulator_colours.py <drvorn> [--keep FOLDER]  (the screenshots are kept there).
Exits 77 (skipped) when Xvfb, xterm, xdotool, ImageMagick, tmux or faketime is missing,
and fails instead where CI is set.
"""

import os
import shlex
import sys
import tempfile

from answering_player import Play, SensiblePlayer, until_seen
from game_screens import GameChecks, expect
from harness import (HERE, SPEED, faketime_preload, needs_tmux, run_threads, skip,
                     skipped_part)
from palette import PALETTE_RGB, fixed_entry_rgb
from tmux_screen import Tmux
from waits import wait_for_file
from x_display import (URXVT, Unavailable, Urxvt, VirtualDisplay, Xterm, contrast, ink,
                       missing_x_tools)

BLACK = (0, 0, 0)
LEGIBLE = 2.5  # the least contrast ratio taken as readable: dark grey on black is 2.8


class Scenario:
    """The emulator and its description, how the terminal announces its colours, and the
    shades the game's colours and its cursor must take: the nearest fixed entries of 256
    (by their numbers), or the PC's own. `drawn`: the terminal's cursor cannot be coloured,
    so the game draws it."""

    def __init__(self, label, announced, shades, emulator=Xterm, term="xterm-256color",
                 drawn=False, resources=()):
        self.label = label
        self.announced = announced
        self.shades = shades
        self.emulator = emulator
        self.term = term
        self.drawn = drawn
        self.resources = resources  # the emulator's own settings, as -xrm gives them


FIXED_SHADES = {4: fixed_entry_rgb(124), 12: fixed_entry_rgb(203), 8: fixed_entry_rgb(240),
                "cursor": fixed_entry_rgb(248)}
EXACT_SHADES = {c: PALETTE_RGB[c] for c in (4, 12, 8)} | {"cursor": PALETTE_RGB[7]}
SCENARIOS = [
    # xterm asked answers that it takes colours by value: with those turned off, 256.
    Scenario("256 colours", None, dict(FIXED_SHADES, cursor=PALETTE_RGB[7]),
             resources=["XTerm*directColor: false"]),
    Scenario("truecolor", "truecolor", EXACT_SHADES),
    # xterm as shipped: its description has eight colours, xterm itself says it has more.
    Scenario("xterm's own TERM", None, EXACT_SHADES, term="xterm"),
    Scenario("rxvt-unicode", None, FIXED_SHADES, Urxvt, "rxvt-unicode-256color", drawn=True),
]


class Mirror:
    """The player's eyes on the tmux replay of what xterm was sent, its hands on X's keyboard."""

    def __init__(self, tmux, xterm, session):
        self.tmux = tmux
        self.xterm = xterm
        self.session = session

    def view(self, _session):
        return self.tmux.view(self.session)

    def type(self, _session, *parts):
        self.xterm.type(*parts)


def cells_in(view, colour):
    """(line, column) of the game area's cells showing a character in the palette colour."""
    return [(line, column) for line in range(25) for column in range(80)
            if view.lines[line][column].ch != " " and view.lines[line][column].colour == colour]


def check_black_background(view, shot, what):
    """Every blank cell of the game area but the cursor's is black, all its pixels."""
    stray = 0
    for line in range(25):
        for column in range(80):
            cell = view.lines[line][column]
            if cell.ch != " " or cell.reverse or (line, column) == (view.cursor_line,
                                                                    view.cursor_column):
                continue
            stray += sum(1 for p in shot.cell(line, column) if p != BLACK)
    expect(stray == 0, f"{what}: {stray} pixels of blank cells are not black")


def check_cursor(view, shot, scenario):
    colours = shot.colours([(view.cursor_line, view.cursor_column)])
    cursor = ink(colours)
    expect(cursor is not None and contrast(cursor, BLACK) >= LEGIBLE,
           f"the cursor at the name prompt does not show on black: {colours.most_common(3)}")
    # The theme's cursor is black: the game asks for light grey, or draws its own.
    expect(cursor == scenario.shades["cursor"],
           f"the cursor is {cursor}, not the light grey {scenario.shades['cursor']}")
    expect(view.cursor_drawn == scenario.drawn,
           "the game draws its own cursor" if view.cursor_drawn else
           "the terminal's cursor shows where the game should draw its own")


def check_menu(view, shot, shades):
    held = ink(shot.colours(cells_in(view, 4)))
    not_held = ink(shot.colours(cells_in(view, 12)))
    expect(held is not None and not_held is not None, "the menu's courses show no colour")
    gap = max(abs(a - b) for a, b in zip(held, not_held))
    expect(gap > 80, f"a course held shows in {held}, one not held in {not_held}: "
                     f"they differ by only {gap} in any channel")
    expect((held, not_held) == (shades[4], shades[12]),
           f"the courses show in {held} and {not_held}, not {shades[4]} and {shades[12]}")
    check_black_background(view, shot, "the course menu")


def check_obstacle(view, shot, shades):
    grey = ink(shot.colours(cells_in(view, 8)))
    expect(grey is not None and contrast(grey, BLACK) >= LEGIBLE,
           f"the dark grey narration shows as {grey} on black: not legible")
    expect(grey == shades[8], f"the dark grey narration shows as {grey}, not {shades[8]}")
    check_black_background(view, shot, "the obstacle")


def check_credits(view, shot):
    """The rows the game left on the shell's screen, above the launcher's own line."""
    end = view.find("[the game has ended]")
    expect(end is not None, "the launcher's line after the game is not shown", view)
    rows = [line for line in range(end[0]) if view.text(line).strip()]
    expect(view.find("Thanks for playing") is not None and len(rows) >= 8,
           "the credits are not left on the shell", view)
    for line in range(rows[0], rows[-1] + 1):
        colours = shot.colours([(line, column) for column in range(80)])
        paper = colours.most_common(1)[0][0]
        expect(paper == BLACK, f"row {line} of the credits is on {paper}, not black")
        if line in rows:
            text = ink(colours, paper)
            expect(text is not None and contrast(text, paper) >= LEGIBLE,
                   f"row {line} of the credits, {view.text(line).strip()!r}, is {text} on "
                   f"{paper}: not legible")


def obstacle_shown(view, q):
    rows = GameChecks(view)
    narrated = any(rows.colours(r).count("8") >= 15 for r in range(1, 25))
    return q.prompt == "? " and narrated and rows.row_holding("Which route") is None


def menu_with_both(view, q):
    rows = GameChecks(view)
    first = rows.row_holding("HUGH: What course should")
    if first is None or first + 8 > 25:
        return False
    shown = "".join(rows.colours(r) for r in range(first + 1, first + 9))
    return "4" in shown and "c" in shown


def play_in_xterm(drvorn, work, preload, keep, scenario):
    label = scenario.label.replace(" ", "_")
    log = os.path.join(work, f"{label}.log")
    record = os.path.join(work, label)
    folder = os.path.join(work, f"{label}.folder")
    os.makedirs(folder)
    # xterm leaves COLORTERM out of its children's environment: the game gets it by env.
    announce = [f"COLORTERM={scenario.announced}"] if scenario.announced else ["-u", "COLORTERM"]
    command = ["env", *announce, sys.executable, os.path.join(HERE, "launch_game.py"), record,
               "--term", scenario.term, "--faketime", SPEED, "--preload", preload,
               "--hold", "--terminal-up", "--", drvorn]

    def shot(name, view):
        return xterm.screenshot(os.path.join(keep, f"{label}_{name}.png"), view)

    with VirtualDisplay() as display, Tmux(work, label) as tmux:
        resources = [option for r in scenario.resources for option in ("-xrm", r)]
        xterm = scenario.emulator(display, log, command,
                                  ["-bg", "white", "-fg", "black", "-tn", scenario.term,
                                   *resources], cwd=folder)
        try:
            tmux.start(label, f"stty raw -echo; exec tail -c +{xterm.log_start() + 1} -F "
                              f"{shlex.quote(log)}")
            play = Play(Mirror(tmux, xterm, label), label, SensiblePlayer(seed=11))

            view, q = play.until(lambda v, q: q.prompt == "Enter your name:")
            picture = shot("name_prompt", view)
            check_cursor(view, picture, scenario)
            check_black_background(view, picture, "the name prompt")

            view, q = until_seen(play, menu_with_both, "course menu showing a course held")
            check_menu(view, shot("course_menu", view), scenario.shades)

            view, q = until_seen(play, obstacle_shown, "obstacle")
            check_obstacle(view, shot("obstacle", view), scenario.shades)

            view, q = play.until(lambda v, q: q.prompt.startswith("Press ENTER to finish"))
            play.answer(view, q)
            status = int(wait_for_file(record + ".status"))
            expect(status == 0, f"the game ended with status {status}")
            view = tmux.wait_for(label, lambda v: v.find("[the game has ended]"),
                                 "the end of the game")
            check_credits(view, shot("credits", view))
        finally:
            xterm.close()


def main():
    arguments = sys.argv[1:]
    if len(arguments) not in (1, 3) or (len(arguments) == 3 and arguments[1] != "--keep"):
        print(__doc__)
        return 2
    if missing_x_tools():
        skip(f"{missing_x_tools()} not installed, so there is no real terminal emulator here")
    needs_tmux()
    preload = faketime_preload()
    drvorn = os.path.abspath(arguments[0])
    with tempfile.TemporaryDirectory(prefix="drvorn-emulator-") as work:
        keep = os.path.abspath(arguments[2]) if len(arguments) == 3 else work
        os.makedirs(keep, exist_ok=True)
        unavailable = {}  # by title: why that emulator cannot run here

        def check(title, scenario):
            def run(_):
                try:
                    play_in_xterm(drvorn, work, preload, keep, scenario)
                except Unavailable as reason:
                    unavailable[title] = str(reason)
            return title, run

        scenarios = SCENARIOS
        lines = []
        if not os.path.exists(URXVT):
            lines.append(skipped_part("rxvt-unicode", f"{URXVT} is not installed "
                                                      "(package rxvt-unicode)"))
            scenarios = [s for s in SCENARIOS if s.emulator is not Urxvt]
        checks = [check(f"a game in {scenario.emulator.__name__.lower()} with a white theme, "
                        f"{scenario.label}", scenario) for scenario in scenarios]
        results = run_threads(None, checks)
    if len(unavailable) == len(checks):
        skip(next(iter(unavailable.values())))
    for title, _ in checks:
        lines.append(skipped_part(title, unavailable[title]) if title in unavailable
                     else results[title])
    print("\n".join(lines))
    return 1 if any(line.startswith("FAIL") for line in lines) else 0


if __name__ == "__main__":
    sys.exit(main())
