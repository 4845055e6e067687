// What a screen reader is told each time the game waits for the player: the rows that are
// new since it last waited, ending with the question, rather than the whole screen again.
// What is new comes below the question last answered, which now holds the answer after it:
// the text rows scroll, so it is looked for where the scroll has moved it, with every row
// above it as it was then.

const TEXT_ROWS = 24;  // the rows that scroll; the 25th stays where it is

// The last row that holds text, or -1.
function lastWritten(rows) {
  for (let r = rows.length - 1; r >= 0; --r) if (rows[r] !== "") return r;
  return -1;
}

// Where the row `answered` of the last wait stands now, or -1 where it is gone (a cleared
// screen, or a scroll of more rows than the screen holds): the lowest row that begins with
// it and has above it the rows that were above it then.
function answeredRow(before, now, answered) {
  for (let r = Math.min(lastWritten(now), answered); r >= 0; --r) {
    const shift = answered - r;
    if (!now[r].startsWith(before[answered])) continue;
    let same = true;
    for (let above = 0; above < r && same; ++above) same = now[above] === before[above + shift];
    if (same) return r;
  }
  return -1;
}

// The rows of `now` that were not on the screen at the last wait (`before`, null at the
// first), top to bottom, blank ones left out: all of them where the question answered is
// gone, else those below it, which end with the question. None while the player types.
export function newRows(before, now) {
  const answered = before === null ? -1 : lastWritten(before);
  const at = answered < 0 || answered >= TEXT_ROWS ? -1 : answeredRow(before, now, answered);
  return now.slice(at + 1).filter((row) => row !== "");
}

// The live region: at each wait for the player, the news since the last one, as one entry
// that replaces the one before (which has been read), so that reading the page goes over
// it only once.
export class ScreenNews {
  #log;
  #before = null;

  constructor(log) {
    this.#log = log;
  }

  // The game waits for the player with these rows (25 strings, blanks trimmed) on screen.
  waiting(rows) {
    const news = newRows(this.#before, rows);
    this.#before = [...rows];
    if (news.length === 0) return;
    const entry = document.createElement("div");
    for (const row of news) {
      const line = document.createElement("div");
      line.textContent = row;
      entry.append(line);
    }
    this.#log.replaceChildren(entry);
  }
}
