"""What a tmux pane shows, from `capture-pane -p -e`: cells of text with the game's
colours, reverse and underline, by line and column, and the cursor."""

import functools
import re
import unicodedata
from dataclasses import dataclass

from palette import fixed_entry_rgb, palette_colour


@functools.lru_cache(maxsize=None)
def columns_of(ch):
    """The columns a UTF-8 terminal gives the character: 0 for a combining mark, 2 for a
    wide one (Chinese, Japanese, Korean, emoji)."""
    if ch < "\u0300":
        return 1
    category = unicodedata.category(ch)
    if category in ("Mn", "Me") or (category == "Cf" and ch != "\xad"):
        return 0
    return 2 if unicodedata.east_asian_width(ch) in ("W", "F") else 1


@dataclass
class Cell:
    ch: str = " "  # with its combining marks; "" in the right half of a wide character
    colour: int = 7  # the game's palette number
    reverse: bool = False
    underline: bool = False  # the cursor the game draws where the terminal cannot colour its own


@dataclass
class View:
    """One look at a pane: cells by line and column from 0, the cursor from 0 as well. A
    line's text has each character once with its marks, a wide one for its two columns."""
    lines: list
    cursor_line: int
    cursor_column: int
    alternate: bool
    width: int
    height: int
    dead: bool = False
    cursor_shown: bool = True  # the terminal's own cursor, or the game's underlined cell there
    cursor_drawn: bool = False  # the game's: the terminal's own is hidden
    # When the look was taken (time.monotonic()): between taken_from and taken_by; and, for a
    # view that Tmux.wait_for returns, since: when the last look that did not show it began
    # (None if the first look showed it). Something shown first in this view came after
    # `since` and before `taken_by`.
    taken_from: float = None
    taken_by: float = None
    since: float = None

    def drawn_cursors(self):
        """(line, column) of every underlined cell: the game underlines only its cursor."""
        return [(line, column) for line, cells in enumerate(self.lines)
                for column, cell in enumerate(cells) if cell.underline]

    def text(self, line):
        return "".join(cell.ch for cell in self.lines[line]) if line < len(self.lines) else ""

    def all_text(self):
        return "\n".join(self.text(line).rstrip() for line in range(self.height))

    def colours(self, line, start=0, end=None):
        """One hex digit per cell, '.' for blanks, like the in-process screen checks."""
        cells = self.lines[line][start:end]
        return "".join("." if c.ch == " " and not c.reverse else format(c.colour, "x")
                       for c in cells).rstrip(".")

    def find(self, text):
        """(line, column) of the first place showing the text, or None."""
        for line in range(self.height):
            column = self.text(line).find(text)
            if column >= 0:
                return line, column
        return None

    def same_as(self, other):
        return (other is not None and self.lines == other.lines
                and (self.cursor_line, self.cursor_column) ==
                (other.cursor_line, other.cursor_column))


_SGR = re.compile(r"\x1b\[([0-9;:]*)m")
_OTHER_ESCAPE = re.compile(r"\x1b[\[\]][0-9;:?]*[A-Za-z]")


class _Pen:
    def __init__(self):
        self.reset()

    def reset(self):
        self.colour = None
        self.rgb = None  # a colour beyond 0..15
        self.bold = False
        self.reverse = False
        self.underline = False

    def apply(self, parameters):
        codes = [int(p) if p else 0 for p in re.split("[;:]", parameters)] if parameters else [0]
        k = 0
        while k < len(codes):
            code = codes[k]
            if code == 0:
                self.reset()
            elif code == 1:
                self.bold = True
            elif code == 22:
                self.bold = False
            elif code == 7:
                self.reverse = True
            elif code == 27:
                self.reverse = False
            elif code == 4:
                self.underline = True
            elif code == 24:
                self.underline = False
            elif 30 <= code <= 37:
                self.colour, self.rgb = code - 30, None
            elif 90 <= code <= 97:
                self.colour, self.rgb = code - 90 + 8, None
            elif code == 39:
                self.colour, self.rgb = None, None
            elif code in (38, 48) and k + 1 < len(codes):
                if codes[k + 1] == 5 and k + 2 < len(codes):
                    if code == 38 and codes[k + 2] < 16:
                        self.colour, self.rgb = codes[k + 2], None
                    elif code == 38:
                        self.colour, self.rgb = None, fixed_entry_rgb(codes[k + 2])
                    k += 2
                elif codes[k + 1] == 2 and k + 4 < len(codes):
                    if code == 38:
                        self.colour, self.rgb = None, tuple(codes[k + 2:k + 5])
                    k += 4
            k += 1

    def cell(self, ch):
        return Cell(ch, palette_colour(self.colour, self.bold, self.rgb), self.reverse,
                    self.underline)


def parse_capture(text, width, height):
    """The lines of `capture-pane -p -e`; the colour state runs on from line to line."""
    pen = _Pen()
    lines = []
    for raw in text.split("\n")[:height]:
        cells = []
        position = 0
        while position < len(raw):
            if raw[position] == "\x1b":
                sgr = _SGR.match(raw, position)
                if sgr:
                    pen.apply(sgr.group(1))
                    position = sgr.end()
                    continue
                other = _OTHER_ESCAPE.match(raw, position)
                position = other.end() if other else position + 1
                continue
            ch = raw[position]
            columns = columns_of(ch)
            if columns == 0 and cells:
                cells[-1].ch += ch
            else:
                cells.append(pen.cell(ch))
            if columns == 2:
                cells.append(pen.cell(""))
            position += 1
        cells.extend(Cell() for _ in range(width - len(cells)))
        lines.append(cells[:width])
    while len(lines) < height:
        lines.append([Cell() for _ in range(width)])
    return lines
