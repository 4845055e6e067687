"""RORUDO.HST as the tests read it: 41 lines ended by CRLF, and its entries."""

from pane_view import columns_of
from waits import Failure


def read_high_score_file(path):
    """The file's 41 lines; fails unless every line ends with CR LF and nothing follows."""
    with open(path, "rb") as f:
        data = f.read()
    if not data.endswith(b"\r\n"):
        raise Failure(f"{path} does not end with a line end: {data[-20:]!r}")
    lines = data[:-2].split(b"\r\n")
    if len(lines) != 41 or any(b"\r" in line or b"\n" in line for line in lines):
        raise Failure(f"{path} is not 41 lines ended by CRLF: {data!r}")
    return [line.decode("utf-8") for line in lines]


def entries(lines):
    """(name, score text) of entries 1 to 20."""
    return [(lines[2 * k - 1], lines[2 * k]) for k in range(1, 21)]


def first_columns(text, columns):
    """What of the text stands in its first columns: a wide character cut by the last
    one is not shown."""
    taken = 0
    for end, ch in enumerate(text):
        taken += columns_of(ch)
        if taken > columns:
            return text[:end]
    return text


def check_file_against_screen(lines, shown):
    """The table on the screen is the file's, names cut where the score text begins."""
    stored = [(first_columns(name, 31).rstrip(), score) for name, score in entries(lines)]
    if stored != shown:
        raise Failure(f"the table shown differs from the file:\nshown  {shown}\nstored {stored}")
