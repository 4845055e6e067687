// The screen's 25 rows as text for screen readers (and tests), in step with the canvas.

export class ScreenText {
  #rows = [];
  #shown = null;  // the cells the rows were last made from
  #shownMarks = new Map();  // and the marks over them
  #packing = null;  // how the program packs its cells, once it has started

  constructor(element, rows, columns) {
    this.columns = columns;
    for (let r = 0; r < rows; ++r) {
      const line = document.createElement("div");
      element.append(line);
      this.#rows.push(line);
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
  // marks over a character follow it.
  show(cells, marks = new Map()) {
    const shown = this.#shown;
    const shownMarks = this.#shownMarks;
    const packing = this.#packing;
    this.#rows.forEach((line, r) => {
      const start = r * this.columns;
      const row = cells.subarray(start, start + this.columns);
      const same = (cell, c) => cell === shown[start + c] &&
        (!packing.marked(cell) || marks.get(start + c) === shownMarks.get(start + c));
      if (shown && row.every(same)) return;
      let text = "";
      row.forEach((cell, c) => {
        text += packing.character(cell) + (packing.marked(cell) ? marks.get(start + c) ?? "" : "");
      });
      text = text.trimEnd();
      if (line.textContent !== text) line.textContent = text;
    });
    this.#shown = Uint32Array.from(cells);
    this.#shownMarks = marks;
  }
}
