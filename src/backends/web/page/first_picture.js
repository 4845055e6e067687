// The page's own first picture, before the program has come: the title's castle as the
// program draws it (TITLE, written into the page by the build from the program's own cells),
// in the game's font (FONT_DATA, the font file's bytes, also written in by the build), laid
// out once (screen_layout.js) so that nothing moves when the program takes over: it draws
// on the same canvas, where its first picture is this one. A tab holding a game in progress
// shows nothing until the program has taken it up. The page's modules find the canvas and
// the layout in window.drvornPage.
const FONT = "VornUnifont";

function bytesOf(base64) {
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

function titleCells() {
  const cells = new Uint32Array(COLUMNS * ROWS);
  for (let run = 0, at = 0; run < TITLE.cells.length; run += 2) {
    cells.fill(TITLE.cells[run + 1], at, at + TITLE.cells[run]);
    at += TITLE.cells[run];
  }
  return cells;
}

function gameInProgress() {
  try {
    return sessionStorage.getItem("drvorn game 0") !== null;
  } catch {
    return false;
  }
}

const element = (id) => document.getElementById(id);
const canvas = new ScreenCanvas(element("screen"), `${FONT}, monospace`);
const contrast = matchMedia("(prefers-contrast: more)");
canvas.start(TITLE.palette, new CellPacking(TITLE.packing));
canvas.moreContrast(contrast.matches);
contrast.addEventListener("change", () => canvas.moreContrast(contrast.matches));
const layout = new ScreenLayout(
  { game: element("game"), controls: element("controls"), keys: element("keys"), closer: element("closer") }, canvas);
layout.fit();
const face = new FontFace(FONT, bytesOf(FONT_DATA));
document.fonts.add(face);
const font = face.load().catch((error) => console.warn("the game's font did not load; a monospace font stands in", error));
if (!gameInProgress()) font.then(() => canvas.show(titleCells(), TITLE.border, 0, 0));
window.drvornPage = { canvas, layout, CellPacking, COLUMNS, ROWS };
