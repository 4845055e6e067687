// The rows being answered, larger: where the screen's rows are too small to read (a phone
// held upright), the room under the screen shows the rows up to the cursor's where the
// player types, or, at a wait for the space bar, up to the last one holding text, at the
// window's width and in the screen's colours; rows wrap at their blanks. Pictures and pauses
// leave it as it was, but for a cleared screen. The screen itself stays as it is.
const TEXT_ROWS = 24;

export class CloserView {
  #element;
  #columns;
  #packing = null;
  #palette;
  #line = 0;      // CSS pixels a line is high; 0 while the view is not shown
  #shown = null;  // what it was last given

  // palette(): the screen's colours as it draws them now.
  constructor(element, columns, palette) {
    this.#element = element;
    this.#columns = columns;
    this.#palette = palette;
  }

  start(packing) {
    this.#packing = packing;
  }

  // The layout has given the view lines of this height, or none (0).
  fitted(line) {
    this.#line = line;
    this.#render();
  }

  // cursor: { row, column } where the player types, or null; cleared: the screen was.
  show(cells, marks, cursor, cleared = false) {
    if (cursor) {
      this.#shown = [cells, marks, cursor];
    } else if (cleared) {
      this.#shown = null;
      this.#element.replaceChildren();
    }
    this.#render();
  }

  // The game waits for the player with no cursor (the space bar): the rows it leaves.
  waiting(cells, marks) {
    this.#shown = [cells, marks, null];
    this.#render();
  }

  #render() {
    if (this.#line === 0 || this.#packing === null || this.#shown === null) return;
    const [cells, marks, cursor] = this.#shown;
    const palette = this.#palette();
    const bottom = cursor?.row ?? this.#lastWritten(cells);
    if (bottom === 0) {
      this.#element.replaceChildren();
      return;
    }
    // Each row takes one or two lines; more than fit are cut off at the top.
    const rows = Math.ceil(this.#element.clientHeight / this.#line);
    const lines = [];
    for (let row = Math.max(1, bottom - rows + 1); row <= bottom; ++row) {
      lines.push(this.#row(cells, marks, row, cursor?.row === row ? cursor.column : 0, palette));
    }
    this.#element.replaceChildren(...lines);
  }

  #lastWritten(cells) {
    for (let row = TEXT_ROWS; row >= 1; --row) {
      for (let column = 0; column < this.#columns; ++column) {
        if (this.#packing.character(cells[(row - 1) * this.#columns + column]).trim() !== "") return row;
      }
    }
    return 0;
  }

  // A row as runs of one colour, blanks at its end left off but for the cursor's cell.
  #row(cells, marks, row, cursorColumn, palette) {
    const packing = this.#packing;
    const start = (row - 1) * this.#columns;
    const texts = [];
    let rule = false;
    for (let column = 1; column <= this.#columns; ++column) {
      const i = start + column - 1;
      const cell = cells[i];
      rule ||= packing.rule(cell);
      texts.push({ text: packing.character(cell) + (packing.marked(cell) ? marks.get(i) ?? "" : ""),
                   colour: packing.colour(cell), cursor: column === cursorColumn });
    }
    while (texts.length > 0 && !texts.at(-1).cursor && texts.at(-1).text.trim() === "") texts.pop();
    const line = document.createElement("div");
    if (rule) line.className = "rule";  // drawn across once, not wrapped onto a second line
    let run = null;
    for (const { text, colour, cursor } of texts) {
      if (cursor) {
        const at = document.createElement("span");
        at.className = "cursor";
        at.style.color = palette[7];
        at.textContent = text === "" || text === " " ? "\u00a0" : text;
        line.append(at);
        run = null;
      } else if (run && (run.dataset.colour === String(colour) || text.trim() === "")) {
        run.textContent += text;
      } else {
        run = document.createElement("span");
        run.dataset.colour = String(colour);
        run.style.color = palette[colour] ?? palette[7];
        run.textContent = text;
        line.append(run);
      }
    }
    if (line.childNodes.length === 0) line.textContent = " ";
    return line;
  }
}
