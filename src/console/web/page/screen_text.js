// The screen's 25 rows as text for screen readers (and tests), in step with the canvas.

export class ScreenText {
  #rows = [];
  #shown = null;  // the cells the rows were last made from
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

  // Only the rows that changed are touched.
  show(cells) {
    const shown = this.#shown;
    this.#rows.forEach((line, r) => {
      const start = r * this.columns;
      const row = cells.subarray(start, start + this.columns);
      if (shown && row.every((cell, c) => cell === shown[start + c])) return;
      let text = "";
      for (const cell of row) text += this.#packing.character(cell);
      text = text.trimEnd();
      if (line.textContent !== text) line.textContent = text;
    });
    this.#shown = Uint32Array.from(cells);
  }
}
