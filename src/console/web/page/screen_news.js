// What a screen reader is told each time the game waits for the player: the rows that are
// new since it last waited, ending with the question, rather than the whole screen again.
// The text rows scroll, so the rows of the last wait are looked for where the scroll has
// moved them; the question then answered is found there with the answer typed after it.

const TEXT_ROWS = 24;  // the rows that scroll; the 25th stays where it is

// The last row that holds text, or -1.
function lastWritten(rows) {
  for (let r = rows.length - 1; r >= 0; --r) if (rows[r] !== "") return r;
  return -1;
}

// The rows of `now` that were not on the screen at the last wait (`before`, null at the
// first), top to bottom, blank ones left out; the question at the end, always, unless
// nothing at all is new (the player is typing).
export function newRows(before, now) {
  const question = lastWritten(now);
  if (before === null) return now.filter((row) => row !== "");
  const answered = lastWritten(before);
  // Where row r of the last wait stands now, scrolled up by `shift`: the same text, or for
  // the question answered, the question with the answer after it.
  const kept = (r, shift) => {
    const was = before[r + shift];
    if (r + shift === answered) return now[r].startsWith(was);
    return was !== "" && now[r] === was;
  };
  let bestShift = 0;
  let bestKept = -1;
  for (let shift = 0; shift < TEXT_ROWS; ++shift) {
    let count = 0;
    for (let r = 0; r + shift < TEXT_ROWS; ++r) if (kept(r, shift)) ++count;
    if (count > bestKept) [bestShift, bestKept] = [shift, count];
  }
  const fresh = [];
  for (let r = 0; r < now.length; ++r) {
    if (now[r] === "") continue;
    const old = r < TEXT_ROWS ? r + bestShift < TEXT_ROWS && kept(r, bestShift) : now[r] === before[r];
    if (!old || bestKept === 0) fresh.push(r);
  }
  if (fresh.length === 0) return [];
  if (fresh.at(-1) !== question) fresh.push(question);
  return fresh.map((r) => now[r]);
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
