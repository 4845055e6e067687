// The screen's 25 rows as text for screen readers (and tests), in step with the canvas. What
// only colour shows is told as the program says it: a held course has its words after its
// text, and a row of a dash rule is a separator named with the rule's words, so that its 80
// hyphens, a separator's content, are not read out. Beside the rows, what the news at the
// next wait needs: each row as said, the rows the 80-column wrap ended, and what the game
// did since the news last looked (rows scrolled, a clear).

// A row of cells (a Uint32Array) as read: `text` as the rows show it, blanks at its end left
// off; `said`, as the news says it: a rule as its words, and blanks at its end kept where
// the wrap ended the row, so that its text joins the next row's as it was written.
export function readRow(row, packing, marks = () => undefined) {
  let text = "";
  let lastHeld = -1;  // where a held course's words go: after its last character
  let rule = false;
  let other = false;  // a character that is no part of a rule
  row.forEach((cell, c) => {
    const character = packing.character(cell);
    if (character !== " " && character !== "" && packing.held(cell)) lastHeld = c;
    if (packing.rule(cell)) rule = true;
    else if (character !== " " && character !== "") other = true;
  });
  row.forEach((cell, c) => {
    text += packing.character(cell) + (packing.marked(cell) ? marks(c) ?? "" : "");
    if (c === lastHeld) text += ` ${packing.words.held}`;
  });
  const isRule = rule && !other;
  return { text: text.trimEnd(), said: isRule ? packing.words.rule : text, rule: isRule };
}

export class ScreenText {
  #rows = [];
  #said = [];
  #shown = null;  // the cells the rows were last made from
  #shownMarks = new Map();  // and the marks over them
  #packing = null;  // how the program packs its cells, once it has started
  #wrapped = 0;  // bit r - 1: the wrap ended row r
  #since = { scrolled: 0, cleared: false };

  constructor(element, rows, columns) {
    this.columns = columns;
    for (let r = 0; r < rows; ++r) {
      const line = document.createElement("div");
      element.append(line);
      this.#rows.push(line);
      this.#said.push("");
    }
  }

  // The rows as they stand, blanks at their ends left off.
  rows() {
    return this.#rows.map((line) => line.textContent);
  }

  start(packing) {
    this.#packing = packing;
  }

  // Only the rows that changed are touched. A wide character is in its row once, and the
  // marks over a character follow it. `facts`: what the game did since the last show.
  show(cells, marks = new Map(), facts = { scrolled: 0, cleared: false, wrapped: 0 }) {
    if (facts.cleared) this.#since = { scrolled: 0, cleared: true };
    this.#since.scrolled += facts.scrolled;
    this.#wrapped = facts.wrapped;
    const shown = this.#shown;
    const shownMarks = this.#shownMarks;
    const packing = this.#packing;
    this.#rows.forEach((line, r) => {
      const start = r * this.columns;
      const row = cells.subarray(start, start + this.columns);
      const same = (cell, c) => cell === shown[start + c] &&
        (!packing.marked(cell) || marks.get(start + c) === shownMarks.get(start + c));
      if (shown && row.every(same)) return;
      const read = readRow(row, packing, (c) => marks.get(start + c));
      if (line.textContent !== read.text) line.textContent = read.text;
      if (read.rule !== (line.getAttribute("role") === "separator")) {
        if (read.rule) {
          line.setAttribute("role", "separator");
          line.setAttribute("aria-label", packing.words.rule);
        } else {
          line.removeAttribute("role");
          line.removeAttribute("aria-label");
        }
      }
      this.#said[r] = read.said;
    });
    this.#shown = Uint32Array.from(cells);
    this.#shownMarks = marks;
  }

  // The screen as the news reads it at a wait, and what the game did since the last wait.
  sinceLastWait() {
    const said = this.#said.map((text, r) => ((this.#wrapped >>> r) & 1 ? text : text.trimEnd()));
    const since = this.#since;
    this.#since = { scrolled: 0, cleared: false };
    return { said, wrapped: this.#wrapped, ...since };
  }
}
