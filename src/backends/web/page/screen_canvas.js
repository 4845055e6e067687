// The 80 x 25 cells on a canvas in the PC's colours (or, with the system's more-contrast
// setting, in palettes.js's), framed in the border colour, scaled to the room given while
// keeping the screen's proportions. Only changed cells are redrawn. A script of the page
// itself (see first_picture.js): it draws the first picture before the program has come,
// and the program's pictures after it, on the same canvas.
const COLUMNS = 80;
const ROWS = 25;
// In the font's own pixels: a cell is 8 x 16, its baseline 14 down, the frame 16 wide.
const CELL_WIDTH = 8;
const CELL_HEIGHT = 16;
const BASELINE = 14;
const CURSOR_TOP = 14;
const FRAME = 16;
const WIDTH = COLUMNS * CELL_WIDTH + 2 * FRAME;
const HEIGHT = ROWS * CELL_HEIGHT + 2 * FRAME;

class ScreenCanvas {
  #canvas;
  #context;
  #font;
  #scale = 1;  // canvas pixels per font pixel
  #cssScale = 1;  // CSS pixels per font pixel
  #palette = ["#000000"];
  #colours = [0];  // the program's own, as 0xRRGGBB
  #moreContrast = false;
  #packing = null;
  #cells = null;  // nothing from the program yet: a black screen
  #drawn = null;  // what the canvas holds, cell by cell; null: nothing yet
  #border = 0;
  #drawnBorder = -1;
  #cursor = -1;
  #drawnCursor = -1;
  #marks = new Map();  // the combining marks over cells, by index
  #drawnMarks = new Map();
  #watching = false;
  #fitted = { width: 0, height: 0 };  // the canvas's pixels as worked out for its CSS size

  constructor(canvas, fontFamily) {
    this.#canvas = canvas;
    this.#context = canvas.getContext("2d", { alpha: false });
    this.#font = fontFamily;
  }

  // The program has started: its colours, and how its cells are packed.
  start(colours, packing) {
    this.#colours = colours;
    this.#packing = packing;
    this.#choosePalette();
  }

  // The system asks for more contrast (true), or no longer does.
  moreContrast(more) {
    this.#moreContrast = more;
    this.#choosePalette();
    this.#paint();
  }

  // The palette's colours as CSS colours, as the cells are drawn in them.
  palette() {
    return [...this.#palette];
  }

  #choosePalette() {
    const colours = this.#moreContrast ? MORE_CONTRAST : this.#colours;
    this.#palette = colours.map((rgb) => "#" + rgb.toString(16).padStart(6, "0").toUpperCase());
    this.#drawn = null;
  }

  // Sizes the canvas for a box of CSS pixels, then paints everything afresh. The canvas has
  // whole pixels of the display (devicePixelRatio of them to a CSS pixel), so that it is
  // drawn one to one onto them, sharp; where the browser can say how many pixels of the
  // display the canvas covers, it is given exactly those.
  fit(width, height) {
    const css = Math.max(Math.min(width / WIDTH, height / HEIGHT), 0.25);
    const ratio = window.devicePixelRatio || 1;
    const deviceWidth = Math.max(1, Math.floor(WIDTH * css * ratio));
    const deviceHeight = Math.max(1, Math.floor(HEIGHT * css * ratio));
    this.#canvas.style.width = `${deviceWidth / ratio}px`;
    this.#canvas.style.height = `${deviceHeight / ratio}px`;
    this.#cssScale = deviceWidth / ratio / WIDTH;
    this.#fitted = { width: deviceWidth, height: deviceHeight };
    this.#resize(deviceWidth, deviceHeight);
    this.#watchDevicePixels();
  }

  // Where a cell lies on the canvas, in CSS pixels from its top left corner.
  cellBox(row, column) {
    const perFontPixel = this.#cssScale;
    return {
      left: (FRAME + (column - 1) * CELL_WIDTH) * perFontPixel,
      top: (FRAME + (row - 1) * CELL_HEIGHT) * perFontPixel,
      width: CELL_WIDTH * perFontPixel,
      height: CELL_HEIGHT * perFontPixel,
    };
  }

  #resize(deviceWidth, deviceHeight) {
    if (this.#canvas.width === deviceWidth && this.#canvas.height === deviceHeight) return;
    this.#canvas.width = deviceWidth;
    this.#canvas.height = deviceHeight;
    this.#scale = this.#canvas.width / WIDTH;
    this.#drawn = null;
    this.#paint();
  }

  #watchDevicePixels() {
    if (this.#watching || typeof ResizeObserver === "undefined") return;
    this.#watching = true;
    const observer = new ResizeObserver(([entry]) => {
      const box = entry.devicePixelContentBoxSize?.[0];
      if (!box) return;
      const { width, height } = this.#fitted;
      // It corrects the rounding of the sizes worked out; a wholly other size is a browser's
      // slip (as under Chromium's emulation of another device).
      const near = Math.abs(box.inlineSize - width) <= 2 && Math.abs(box.blockSize - height) <= 2;
      if (near && (box.inlineSize !== this.#canvas.width || box.blockSize !== this.#canvas.height)) {
        this.#resize(box.inlineSize, box.blockSize);
      }
    });
    try {
      observer.observe(this.#canvas, { box: "device-pixel-content-box" });
    } catch {
      observer.disconnect();  // a browser that cannot say: the sizes worked out above stand
    }
  }

  // marks: the combining marks over each cell that has them, by the cell's index.
  show(cells, border, row, column, marks = new Map()) {
    this.#cells ??= new Uint32Array(COLUMNS * ROWS);
    this.#cells.set(cells);
    this.#marks = marks;
    this.#border = border;
    const onScreen = row >= 1 && row <= ROWS;
    this.#cursor = onScreen ? (row - 1) * COLUMNS + Math.min(Math.max(column, 1), COLUMNS) - 1 : -1;
    this.#paint();
  }

  // Everything painted afresh: the font has come.
  repaint() {
    this.#drawn = null;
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
    const packing = this.#packing;
    for (let i = 0; i < this.#cells.length; ++i) {
      const cell = this.#cells[i];
      const marksChanged = (packing.marked(cell) || packing.marked(this.#drawn[i])) &&
                           this.#marks.get(i) !== this.#drawnMarks.get(i);
      if (cell !== this.#drawn[i] || marksChanged || stale.has(i)) this.#paintCell(i);
    }
    this.#drawnCursor = this.#cursor;
    this.#drawnMarks = this.#marks;
  }

  #paintFrame() {
    const context = this.#context;
    // A black frame stays black: the more-contrast palette lifts colour 0 for text only.
    context.fillStyle = this.#border === 0 ? "#000000" : this.#palette[this.#border] ?? "#000000";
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

  // A wide character is drawn over its two cells, from either; a character with marks
  // over it as one cluster in its cell. The font holds Latin-1: the browser draws the rest
  // in a font of the system's.
  #paintCell(i) {
    const packing = this.#packing;
    const column = i % COLUMNS;
    if (packing.rightHalf(this.#cells[i]) && column > 0 && packing.leftHalf(this.#cells[i - 1])) {
      this.#drawn[i] = this.#cells[i];
      this.#paintCell(i - 1);
      return;
    }
    const context = this.#context;
    const cell = this.#cells[i];
    const cells = packing.leftHalf(cell) && column < COLUMNS - 1 ? 2 : 1;
    const row = (i - column) / COLUMNS;
    const left = this.#pixels(FRAME + column * CELL_WIDTH);
    const right = this.#pixels(FRAME + (column + cells) * CELL_WIDTH);
    const top = this.#pixels(FRAME + row * CELL_HEIGHT);
    const bottom = this.#pixels(FRAME + (row + 1) * CELL_HEIGHT);
    context.fillStyle = "#000000";
    context.fillRect(left, top, right - left, bottom - top);
    const colour = this.#palette[packing.colour(cell)] ?? this.#palette[7];
    const text = packing.character(cell) + (packing.marked(cell) ? this.#marks.get(i) ?? "" : "");
    context.fillStyle = colour;
    if (text !== " " && text !== "") {
      context.save();
      context.beginPath();
      context.rect(left, top, right - left, bottom - top);
      context.clip();  // a glyph wider than its cells stays inside them
      context.fillText(text, left, this.#pixels(FRAME + row * CELL_HEIGHT + BASELINE));
      context.restore();
    }
    for (let k = 0; k < cells; ++k) {
      if (i + k !== this.#cursor) continue;
      const cursorLeft = this.#pixels(FRAME + (column + k) * CELL_WIDTH);
      const cursorRight = this.#pixels(FRAME + (column + k + 1) * CELL_WIDTH);
      const cursorTop = this.#pixels(FRAME + row * CELL_HEIGHT + CURSOR_TOP);
      context.fillRect(cursorLeft, cursorTop, cursorRight - cursorLeft, bottom - cursorTop);
    }
    this.#drawn[i] = cell;
  }

  // Font pixels to canvas pixels, rounded so that neighbouring cells meet without seams.
  #pixels(fontPixels) {
    return Math.round(fontPixels * this.#scale);
  }
}
