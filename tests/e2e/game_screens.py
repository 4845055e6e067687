"""The game's screens as the terminal tests read them: the game's area of the terminal,
row by row, and the high-score screen."""

from answering_player import game_area, game_rows
from waits import Failure


def expect(condition, message, view=None):
    if not condition:
        raise Failure(message + ("" if view is None else "; the screen:\n" + view.all_text()))


class GameChecks:
    """The screens of one game, seen through its area on the terminal."""

    def __init__(self, view):
        self.view = view
        self.area = game_area(view.width, view.height)
        self.rows = game_rows(view)

    def row(self, r):
        return self.rows[r - 1]

    def text(self, r, first=1, last=80):
        """The row's columns first..last as text: a wide character in them once, with its marks."""
        line = self.view.lines[self.area.top + r - 1]
        return "".join(cell.ch for cell in line[self.area.left + first - 1:self.area.left + last])

    def colours(self, r, first=1, last=80):
        line = self.area.top + r - 1
        return self.view.colours(line, self.area.left + first - 1, self.area.left + last)

    def row_holding(self, text):
        for r, row in enumerate(self.rows, start=1):
            if text in row:
                return r
        return None


def check_table(view):
    """The "High Scores" screen; returns its (name, score text) rows."""
    screen = GameChecks(view)
    expect(screen.row(1).rstrip() == "High Scores" and screen.colours(1) == "bbbb.bbbbbb",
           f"the heading is not 'High Scores' in light cyan: {screen.colours(1)}", view)
    expect(screen.row(2).strip() == "", "row 2 of the table is not empty", view)
    shown = []
    for r in range(3, 23):
        row = screen.row(r)
        name, scores = screen.text(r, 1, 31).rstrip(), screen.text(r, 32).rstrip()
        expect(scores.startswith(" scored  ") and scores.endswith(" points."),
               f"row {r} of the table is not a score: {row!r}", view)
        expect(set(screen.colours(r, 1, 31)) <= {"e", "."},
               f"the name in row {r} is not yellow: {screen.colours(r, 1, 31)}", view)
        expect(set(screen.colours(r, 32)) == {"c", "."},
               f"the score in row {r} is not light red: {screen.colours(r, 32)}", view)
        shown.append((name, scores[len(" scored  "):-len(" points.")]))
    return shown


def shown_score(view):
    """The score in "Your score is ... out of 72", as the number format shows it."""
    screen = GameChecks(view)
    row = screen.row_holding("Your score is ")
    expect(row is not None, "the score is not on the screen", view)
    return screen.row(row).split("Your score is ")[1].split(" out of")[0]
