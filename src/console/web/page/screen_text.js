// The screen's 25 rows as text for screen readers (and tests), in step with the canvas.

export class ScreenText {
  #rows = [];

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
    this.#rows.forEach((line, r) => {
      let text = "";
      for (let c = 0; c < this.columns; ++c) text += character(cells[r * this.columns + c]);
      text = text.trimEnd();
      if (line.textContent !== text) line.textContent = text;
    });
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
