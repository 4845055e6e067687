// The page around the game: loads the font and the program, hands the program the page's
// keyboard and screen (Module.vorn), keeps the screen fitted to the window, and says when
// the game is over.
import { KeyQueue, gameKey } from "./keys.js";
import { HEIGHT, ROWS, COLUMNS, ScreenCanvas } from "./screen_canvas.js";
import { CellPacking } from "./cells.js";
import { ScoreStore } from "./score_store.js";
import { ScreenText } from "./screen_text.js";

const FONT = "VornUnifont";
const game = document.getElementById("game");
const status = document.getElementById("status");
const canvas = new ScreenCanvas(document.getElementById("screen"), `${FONT}, monospace`);
const screenText = document.getElementById("screen-text");
const text = new ScreenText(screenText, ROWS, COLUMNS);
const keys = new KeyQueue();
let playing = false;
let statusHeight = 0;  // the status line's height when the screen was last fitted

function fitToWindow() {
  statusHeight = status.offsetHeight;
  const room = window.innerHeight - statusHeight - 8;  // 8: the status line's margins
  canvas.fit(window.innerWidth, Math.max(room, HEIGHT / 4));
}

function say(message, ...extras) {
  status.replaceChildren(message, ...extras);
  if (status.offsetHeight !== statusHeight) fitToWindow();
}

function stopPlaying(message) {
  playing = false;
  canvas.hideCursor();
  screenText.setAttribute("aria-busy", "false");
  const again = document.createElement("button");
  again.textContent = "New game";
  again.addEventListener("click", () => location.reload());
  say(message, again);
  again.focus();
}

// What the program calls (console/web/page_terminal.cpp, page_tables.cpp).
const vorn = {
  scores: new ScoreStore(),
  start(colours, characterBits) {
    const packing = new CellPacking(characterBits);
    canvas.start(colours, packing);
    text.start(packing);
  },
  show(cells, border, row, column) {
    canvas.show(cells, border, row, column);
    text.show(cells);
  },
  takeKey: () => keys.take(),
  // Waiting with no deadline is waiting for the player: the screen is then worth reading.
  async waitForKey(ms) {
    if (ms < 0) screenText.setAttribute("aria-busy", "false");
    await keys.wait(ms);
    screenText.setAttribute("aria-busy", "true");
  },
  gameOver: () => stopPlaying("The game is over."),
  failed: (what) => stopPlaying(`The game stopped: ${what}.`),
};

document.addEventListener("keydown", (event) => {
  if (!playing || event.target instanceof HTMLButtonElement) return;
  const key = gameKey(event);
  if (key === null) return;
  event.preventDefault();  // Space, Backspace and the arrows would scroll or go back
  keys.push(key);
});
document.addEventListener("pointerdown", () => {
  if (playing) setTimeout(() => game.focus());
});
game.addEventListener("focus", () => say(""));
game.addEventListener("blur", () => {
  if (playing) say("Click the game to go on typing.");
});
window.addEventListener("resize", fitToWindow);

async function loadFont() {
  try {
    const face = new FontFace(FONT, "url(unifont-latin.woff2)");
    document.fonts.add(await face.load());
  } catch (error) {
    console.warn("the game's font did not load; a monospace font stands in", error);
  }
}

function loadProgram() {
  window.Module = {
    vorn,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onAbort: (what) => stopPlaying(`The game stopped: ${what}.`),
  };
  const program = document.createElement("script");
  program.src = "drvorn.js";
  program.addEventListener("error", () => say("The program drvorn.js could not be loaded."));
  document.body.append(program);
}

await loadFont();
fitToWindow();
playing = true;
say("");
game.focus();
loadProgram();
