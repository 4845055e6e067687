// The 80 x 25 cells on a canvas in the PC's colours, framed in the border colour, scaled to
// the room given while keeping the screen's proportions. Only changed cells are redrawn.
export const COLUMNS = 80;
export const ROWS = 25;
// In the font's own pixels: a cell is 8 x 16, its baseline 14 down, the frame 16 wide.
export const CELL_WIDTH = 8;
export const CELL_HEIGHT = 16;
const BASELINE = 14;
const CURSOR_TOP = 14;
export const FRAME = 16;
export const WIDTH = COLUMNS * CELL_WIDTH + 2 * FRAME;
export const HEIGHT = ROWS * CELL_HEIGHT + 2 * FRAME;

export class ScreenCanvas {
  #canvas;
  #context;
  #font;
  #scale = 1;  // canvas pixels per font pixel
  #palette = ["#000000"];
  #packing = null;
  #cells = null;  // nothing from the program yet: a black screen
  #drawn = null;  // what the canvas holds, cell by cell; null: nothing yet
  #border = 0;
  #drawnBorder = -1;
  #cursor = -1;
  #drawnCursor = -1;

  constructor(canvas, fontFamily) {
    this.#canvas = canvas;
    this.#context = canvas.getContext("2d", { alpha: false });
    this.#font = fontFamily;
  }

  // The program has started: its colours, and how its cells are packed.
  start(colours, packing) {
    this.#palette = colours.map((rgb) => "#" + rgb.toString(16).padStart(6, "0").toUpperCase());
    this.#packing = packing;
    this.#drawn = null;
  }

  // Sizes the canvas for a box of CSS pixels, then paints everything afresh.
  fit(width, height) {
    const css = Math.max(Math.min(width / WIDTH, height / HEIGHT), 0.25);
    const ratio = window.devicePixelRatio || 1;
    this.#canvas.style.width = `${Math.floor(WIDTH * css)}px`;
    this.#canvas.style.height = `${Math.floor(HEIGHT * css)}px`;
    this.#canvas.width = Math.max(1, Math.round(Math.floor(WIDTH * css) * ratio));
    this.#canvas.height = Math.max(1, Math.round(Math.floor(HEIGHT * css) * ratio));
    this.#scale = this.#canvas.width / WIDTH;
    this.#drawn = null;
    this.#paint();
  }

  show(cells, border, row, column) {
    this.#cells ??= new Uint32Array(COLUMNS * ROWS);
    this.#cells.set(cells);
    this.#border = border;
    const onScreen = row >= 1 && row <= ROWS;
    this.#cursor = onScreen ? (row - 1) * COLUMNS + Math.min(Math.max(column, 1), COLUMNS) - 1 : -1;
    this.#paint();
  }

  // The program has ended: its last screen stays, without a cursor waiting for keys.
  hideCursor() {
    this.#cursor = -1;
    this.#paint();
  }

  #paint() {
    const context = this.#context;
    const full = this.#drawn === null;
    if (full) {
      this.#drawn = new Uint32Array(COLUMNS * ROWS).fill(0xffffffff);
      this.#drawnBorder = -1;
    }
    if (this.#border !== this.#drawnBorder) this.#paintFrame();
    if (this.#cells === null) return;  // a resized canvas is black already
    context.textBaseline = "alphabetic";
    context.font = `${CELL_HEIGHT * this.#scale}px ${this.#font}`;
    const stale = new Set([this.#drawnCursor, this.#cursor]);
    for (let i = 0; i < this.#cells.length; ++i) {
      if (this.#cells[i] !== this.#drawn[i] || stale.has(i)) this.#paintCell(i);
    }
    this.#drawnCursor = this.#cursor;
  }

  #paintFrame() {
    const context = this.#context;
    context.fillStyle = this.#palette[this.#border] ?? "#000000";
    const { width, height } = this.#canvas;
    const left = this.#pixels(FRAME);
    const right = this.#pixels(FRAME + COLUMNS * CELL_WIDTH);
    const top = this.#pixels(FRAME);
    const bottom = this.#pixels(FRAME + ROWS * CELL_HEIGHT);
    context.fillRect(0, 0, width, top);
    context.fillRect(0, bottom, width, height - bottom);
    context.fillRect(0, top, left, bottom - top);
    context.fillRect(right, top, width - right, bottom - top);
    this.#drawnBorder = this.#border;
  }

  #paintCell(i) {
    const context = this.#context;
    const cell = this.#cells[i];
    const column = i % COLUMNS;
    const row = (i - column) / COLUMNS;
    const left = this.#pixels(FRAME + column * CELL_WIDTH);
    const right = this.#pixels(FRAME + (column + 1) * CELL_WIDTH);
    const top = this.#pixels(FRAME + row * CELL_HEIGHT);
    const bottom = this.#pixels(FRAME + (row + 1) * CELL_HEIGHT);
    context.fillStyle = "#000000";
    context.fillRect(left, top, right - left, bottom - top);
    const colour = this.#palette[this.#packing.colour(cell)] ?? this.#palette[7];
    const text = this.#packing.character(cell);
    context.fillStyle = colour;
    if (text !== " ") {
      context.save();
      context.beginPath();
      context.rect(left, top, right - left, bottom - top);
      context.clip();  // a glyph wider than its cell stays inside it
      context.fillText(text, left, this.#pixels(FRAME + row * CELL_HEIGHT + BASELINE));
      context.restore();
    }
    if (i === this.#cursor) {
      const cursorTop = this.#pixels(FRAME + row * CELL_HEIGHT + CURSOR_TOP);
      context.fillRect(left, cursorTop, right - left, bottom - cursorTop);
    }
    this.#drawn[i] = cell;
  }

  // Font pixels to canvas pixels, rounded so that neighbouring cells meet without seams.
  #pixels(fontPixels) {
    return Math.round(fontPixels * this.#scale);
  }
}
