// Where the screen, the closer view of the rows being answered and the keys go in the part of
// the window the player sees: of the arrangements below, the one that leaves the keys and
// the status line in view with the largest screen, whatever the window's shape; among those
// alike, the first that leaves room for the closer view where the screen's rows are too small
// to read. Measured, so that a phone's keyboard taking the window's lower half (the layout
// viewport shortened) or held sideways is met by what fits. A script of the page itself (see
// first_picture.js), so that the page is laid out once, before its first picture.
const ARRANGEMENTS = [
  ["below", "wide"],   // the keys under the screen in two rows
  ["below", "line"],   // in one row, leaving more room above them
  ["beside", "tall"],  // in a column beside the screen
  ["beside", "flat"],  // in two rows beside it, for a short window
];
const READABLE_ROW = 14;   // CSS pixels a row of text needs to be read without zooming in
const CLOSER_COLUMNS = 40;  // a line of the closer view holds half a screen row
const CLOSER_LINES = 2;     // the least worth showing: the row being answered

// The part of the window the player sees: above a phone's keyboard, where the browser says
// so. Zoomed in on purpose, the player looks at a part of the page, which then stays fitted
// to the whole window.
function visibleArea() {
  const view = window.visualViewport;
  if (!view || view.scale > 1.01) return { left: 0, top: 0, width: innerWidth, height: innerHeight };
  return { left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height };
}

class ScreenLayout {
  #game;
  #controls;
  #keys;
  #closer;
  #canvas;

  constructor({ game, controls, keys, closer }, canvas) {
    this.#game = game;
    this.#controls = controls;
    this.#keys = keys;
    this.#closer = closer;
    this.#canvas = canvas;
  }

  // The closer view's lines, in CSS pixels high, at the width of the window: 0 where none.
  closerLine = 0;

  fit(area = visibleArea()) {
    const game = this.#game;
    game.style.transform = area.left || area.top ? `translate(${area.left}px, ${area.top}px)` : "";
    game.style.width = `${area.width}px`;
    game.style.height = `${area.height}px`;
    this.#closer.hidden = true;
    const withKeys = getComputedStyle(this.#keys).display !== "none";
    const line = Math.floor(area.width / CLOSER_COLUMNS * 2);  // the font's cells are half as wide as high
    let best = null;
    for (const [arrangement, keys] of withKeys ? ARRANGEMENTS : ARRANGEMENTS.slice(0, 1)) {
      game.dataset.arrangement = arrangement;
      game.dataset.keys = keys;
      const controls = this.#controls;
      const below = arrangement === "below";
      const fits = controls.scrollWidth <= area.width + 0.5 && controls.scrollHeight <= area.height + 0.5;
      if (!fits && best) continue;
      const width = below ? area.width : area.width - controls.offsetWidth;
      const height = below ? area.height - controls.offsetHeight : area.height;
      const scale = Math.max(Math.min(width / WIDTH, height / HEIGHT), 0.25);
      const room = below ? height - HEIGHT * scale : 0;
      const closer = CELL_HEIGHT * scale < READABLE_ROW && room >= CLOSER_LINES * line ? room : 0;
      const size = Math.round(scale * 100);  // screens within a hundredth of each other are alike
      if (!best || !best.fits && fits || size > best.size || (size === best.size && closer > 0 && best.closer === 0)) {
        best = { arrangement, keys, fits, size, width, height, closer };
      }
    }
    game.dataset.arrangement = best.arrangement;
    game.dataset.keys = best.keys;
    this.#canvas.fit(best.width, best.closer > 0 ? best.height - best.closer : best.height);
    this.closerLine = best.closer > 0 ? line : 0;
    if (best.closer > 0) {
      this.#closer.hidden = false;
      this.#closer.style.height = `${Math.floor(best.closer)}px`;
      this.#closer.style.fontSize = `${line}px`;
    }
  }
}
