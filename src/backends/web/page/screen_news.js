// What a screen reader is told each time the game waits for the player: the lines that are
// new since it last waited, ending with the question, rather than the whole screen again.
// What is new comes below the question last answered, which now holds the answer after it;
// the game says how far the rows scrolled since and whether it cleared the screen, so the
// question is found where the scroll has moved it. A row the 80-column wrap ended is read
// on with the next, as one line, so that a word the wrap split is one word.

const TEXT_ROWS = 24;  // the rows that scroll; the 25th stays where it is

// The last row that holds text, or -1.
function lastWritten(rows) {
  for (let r = rows.length - 1; r >= 0; --r) if (rows[r].trim() !== "") return r;
  return -1;
}

const wraps = (screen, r) => r >= 0 && ((screen.wrapped >>> r) & 1) === 1;

// The first row (from 0) to announce: below the answered question where it now stands, or
// from the first row above it that the game wrote over; 0 where it is gone.
function firstNew(before, now) {
  const answered = before === null ? -1 : lastWritten(before.said);
  if (answered < 0 || answered >= TEXT_ROWS || now.cleared) return 0;
  const at = answered - now.scrolled;
  if (at < 0) return 0;
  for (let r = 0; r < at; ++r) if (now.said[r] !== before.said[r + now.scrolled]) return r;
  if (!now.said[at].startsWith(before.said[answered].trimEnd())) return at;
  let first = at + 1;
  while (first < now.said.length && wraps(now, first - 1)) ++first;  // the answer's own rows
  return first;
}

// The lines of `now` that were not on the screen at the last wait (`before`, null at the
// first), top to bottom, empty ones left out: every one where the question answered is
// gone, else those below it, which end with the question. None while the player types.
// A screen is { said: its 25 rows as said, wrapped: bit r set where the wrap ended row
// r + 1 }; `now` also says what the game did since the last wait: { scrolled, cleared }.
export function newLines(before, now) {
  let first = firstNew(before, now);
  while (first > 0 && wraps(now, first - 1)) --first;  // a line begins where its text does
  const lines = [];
  let line = "";
  for (let r = first; r < now.said.length; ++r) {
    line += now.said[r];
    if (wraps(now, r) && r + 1 < now.said.length) continue;
    if (line.trim() !== "") lines.push(line);
    line = "";
  }
  return lines;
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

  // The game waits for the player with this screen (see newLines).
  waiting(screen) {
    const news = newLines(this.#before, screen);
    this.#before = screen;
    if (news.length === 0) return;
    const entry = document.createElement("div");
    for (const text of news) {
      const line = document.createElement("div");
      line.textContent = text;
      entry.append(line);
    }
    this.#log.replaceChildren(entry);
  }
}
