"""A player who answers whatever the game asks by reading the terminal, as a person would:
when the screen has settled on a question, it types a sensible reply, then waits until
the game has taken it (the screen changes) before it looks for the next question.
"""

import random
import time
from dataclasses import dataclass

from tmux_screen import Key
from waits import POLL, Failure, deadline, within

GAME_COLUMNS = 80
GAME_ROWS = 25
NAMES = ["Ann", "Bob", "Cy", "Dee", "Ed", "Flo"]


@dataclass(frozen=True)
class Area:
    """Where the game's row 1, column 1 sits on the terminal (from 0), as the game centres it."""
    top: int
    left: int
    rows: int


def game_area(width, height):
    """None when the terminal is too small and shows the notice instead."""
    if height < 24 or width < GAME_COLUMNS:
        return None
    rows = min(height, GAME_ROWS)
    frame = 1 if height >= GAME_ROWS + 2 and width >= GAME_COLUMNS + 2 else 0
    return Area((height - rows - 2 * frame) // 2 + frame,
                (width - GAME_COLUMNS - 2 * frame) // 2 + frame, rows)


def game_rows(view):
    """The game's rows as text, row 1 first; empty when the notice is shown."""
    area = game_area(view.width, view.height)
    if area is None:
        return []
    return ["".join(cell.ch for cell in view.lines[area.top + r][area.left:area.left + GAME_COLUMNS])
            for r in range(area.rows)]


@dataclass(frozen=True)
class Question:
    prompt: str          # the cursor's row up to the cursor
    above: str           # the row above, without trailing blanks
    space_wait: bool     # the row above says "Press [SPACE]"


def read_question(view):
    area = game_area(view.width, view.height)
    if area is None:
        return None
    if not view.cursor_shown:
        # No cursor: nothing is typed now, and the game waits only if it last wrote
        # "Press [SPACE]".
        written = [r.rstrip() for r in game_rows(view) if r.strip()]
        last = written[-1] if written else ""
        return Question("", last, last == "Press [SPACE]")
    row = view.cursor_line - area.top
    column = view.cursor_column - area.left
    if not (0 <= row < area.rows and 0 <= column <= GAME_COLUMNS):
        return None
    rows = game_rows(view)
    prompt = rows[row][:column]
    above = rows[row - 1].rstrip() if row > 0 else ""
    return Question(prompt, above, above == "Press [SPACE]" and not prompt.strip())


PROMPTS = ("Press Enter", "Press ENTER to finish", "Enter your name:", "Enter a name:",
           "Which route (1-3):")


def is_question(q):
    """Whether the screen shows the game waiting with nothing typed yet: a space wait, a
    known prompt, a question ending in "? ", or one of the castle's assignments."""
    if q is None:
        return False
    if q.space_wait:
        return True
    p = q.prompt
    return p.endswith(PROMPTS) or p.endswith("? ") or ("adventurer" in p and p.endswith(":"))


class SensiblePlayer:
    """Any course, route or adventurer number in range, "N" to the instructions unless
    told otherwise, and `replays` times "y" to another go."""

    def __init__(self, seed, name="Tester", replays=0, instructions="N"):
        self.random = random.Random(seed)
        self.name = name
        self.replays = replays
        self.instructions = instructions
        self.names_given = 0

    def answer(self, q):
        p = q.prompt
        if q.space_wait:
            return " "
        if p.startswith(("Press Enter", "Press ENTER")):
            return "\r"
        if p.startswith("Enter your name:"):
            return self.name + "\r"
        if p.startswith("Enter a name:"):
            self.names_given += 1
            return NAMES[(self.names_given - 1) % 6] + "\r"
        if p.startswith("HUGH: Would you like instructions"):
            return self.instructions + "\r"
        if p.startswith("MERLIN: Another go"):
            if self.replays > 0:
                self.replays -= 1
                self.names_given = 0
                return "y\r"
            return "n\r"
        if p.startswith("Which route"):
            return f"{self.random.randint(1, 3)}\r"
        if "adventurer" in p:
            return f"{self.random.randint(1, 6)}\r"
        return f"{self.random.randint(1, 8)}\r"  # a course or an adventurer; refusals ask again


class Play:
    """Drives one session: finds each question, answers it, and keeps what it saw."""

    def __init__(self, tmux, session, player, key_limit=4000, seconds_per_step=None):
        self.tmux = tmux
        self.session = session
        self.player = player
        self.key_limit = key_limit
        self.seconds_per_step = seconds_per_step
        self.answered = 0
        self.seen = []          # the view at each question, in order
        self.history = []       # (prompt, answer) pairs, for a readable failure
        self._last = None

    def next_question(self, held=None):
        """Waits for the screen to differ from the last answered one and to settle on a
        question; returns (view, question), or (None, None) once held() says the game
        is held up elsewhere."""
        end = deadline(self.seconds_per_step)
        previous = None
        while time.monotonic() < end:
            if held is not None and held():
                return None, None
            view = self.tmux.view(self.session)
            if view.dead:
                raise Failure(f"{self.session}: the game ended at an unexpected point; "
                              f"the last answers: {self.history[-8:]}\n{view.all_text()}")
            settled = view.same_as(previous) and not view.same_as(self._last)
            if settled:
                q = read_question(view)
                if is_question(q):
                    return view, q
            previous = view
            time.sleep(POLL)
        shown = previous.all_text() if previous else "(nothing)"
        raise Failure(f"{self.session}: no question {within(self.seconds_per_step)} after "
                      f"{self.history[-8:]}; the screen:\n{shown}")

    def answer(self, view, q, *keys):
        """The player's answer, or the given text and keys (see Tmux.type)."""
        keys = keys or (self.player.answer(q),)
        self.tmux.type(self.session, *keys)
        typed = "".join(f"<{k}>" if isinstance(k, Key) else k for k in keys)
        self.history.append((q.prompt.strip() or q.above, typed))
        self._last = view
        self.answered += 1
        if self.answered > self.key_limit:
            raise Failure(f"{self.session}: still playing after {self.key_limit} answers")

    def until(self, stop, held=None):
        """Answers questions until stop(view, question) holds at one; returns it unanswered.
        Returns (None, None) when held() finds the game held up between questions."""
        while True:
            view, q = self.next_question(held)
            if view is None:
                return None, None
            self.seen.append(view)
            if stop(view, q):
                return view, q
            self.answer(view, q)


GAMES = 6  # a screen that one game in a few lacks comes in one of six all but surely


def until_seen(play, wanted, what):
    """Answers until wanted(view, question) holds, in this game or the next ones: the draws
    come from the clock, so a game may lack the screen (a term in which nobody passes an
    exam before its end, a party lost on the way to the castle)."""
    for _ in range(GAMES):
        view, q = play.until(lambda v, q: wanted(v, q) or
                             q.prompt.startswith("MERLIN: Another go"))
        if wanted(view, q):
            return view, q
        play.answer(view, q, "y\r")
        play.player.names_given = 0
    raise Failure(f"no {what} in {GAMES} games")
