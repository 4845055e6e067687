// The screen's 25 rows as text for screen readers (and tests), in step with the canvas.

export class ScreenText {
  #rows = [];
  #shown = null;  // the cells the rows were last made from

  constructor(element, rows, columns) {
    this.columns = columns;
    for (let r = 0; r < rows; ++r) {
      const line = document.createElement("div");
      element.append(line);
      this.#rows.push(line);
    }
  }

  // Only the rows that changed are touched, so a reader announces just them.
  show(cells) {
    const shown = this.#shown;
    this.#rows.forEach((line, r) => {
      const start = r * this.columns;
      const row = cells.subarray(start, start + this.columns);
      if (shown && row.every((cell, c) => cell === shown[start + c])) return;
      let text = "";
      for (const cell of row) text += character(cell);
      text = text.trimEnd();
      if (line.textContent !== text) line.textContent = text;
    });
    this.#shown = Uint32Array.from(cells);
  }
}

// A cell's character: the low 21 bits; control characters show as blanks.
export function character(cell) {
  const code = cell & 0x1fffff;
  return code < 0x20 ? " " : String.fromCodePoint(code);
}

export function colourOf(cell) {
  return cell >>> 21;
}
