// The page around the game: loads the program, hands it the page's keyboard, screen and high
// scores (Module.vorn), keeps the screen fitted to the visible part of the window (on the
// canvas and in the layout the page's first picture set up, window.drvornPage), shows the
// rows being answered closer where the screen's are small, tells screen readers what is new,
// keeps the game in progress for the tab and the page for visits without a network, and
// says when the game is over.
import { CloserView } from "./closer_view.js";
import { KeyQueue } from "./keys.js";
import { KeptGame } from "./kept_game.js";
import { keepForOffline } from "./offline.js";
import { ScoreStore } from "./score_store.js";
import { ScreenNews } from "./screen_news.js";
import { ScreenText } from "./screen_text.js";
import { Typing } from "./typing.js";

const { canvas, layout, CellPacking, ROWS, COLUMNS } = window.drvornPage;
// A phone opens its keyboard for a tap, never for a page that takes the focus by itself.
const TAP_TO_TYPE = "Tap the game to type.";
const game = document.getElementById("game");
const controls = document.getElementById("controls");
const status = document.getElementById("status");
const field = document.getElementById("typing");
const closer = new CloserView(document.getElementById("closer"), COLUMNS, () => canvas.palette());
const screenText = document.getElementById("screen-text");
const text = new ScreenText(screenText, ROWS, COLUMNS);
const news = new ScreenNews(document.getElementById("news"));
const keys = new KeyQueue();
const typing = new Typing(field, document.getElementById("composition"),
                          document.querySelectorAll("#keys button"), keys);
const touch = window.matchMedia("(pointer: coarse)");
let playing = false;
let controlsHeight = 0;  // the status line's and keys' height when the screen was last fitted
let cursor = null;       // the game's cursor: { row, column }, or null where it shows none
let picture = null;      // the last picture's cells and marks
let shown = false;       // the first picture is on the screen

function fitToWindow() {
  layout.fit();
  controlsHeight = controls.offsetHeight;
  closer.fitted(layout.closerLine);
  placeCursor();
}

function placeCursor() {
  typing.cursorAt(cursor && canvas.cellBox(cursor.row, cursor.column));
}

function say(message, ...extras) {
  status.replaceChildren(message, ...extras);
  if (controls.offsetHeight !== controlsHeight) fitToWindow();
}

// A line of its own, below the status, for what the player should know of the page itself.
function tell(line) {
  const notice = document.getElementById("notice");
  notice.textContent = line;
  notice.hidden = false;
  fitToWindow();
}

function stopPlaying(message) {
  playing = false;
  typing.take(false);
  canvas.hideCursor();
  screenText.dataset.waiting = "player";
  const again = document.createElement("button");
  again.textContent = "New game";
  again.addEventListener("click", () => location.reload());
  say(message, again);
  again.focus();
}

// What the program calls (backends/web/page_terminal.cpp, page_tables.cpp).
const vorn = {
  scores: new ScoreStore(),
  kept: new KeptGame((line) => tell(line)),
  start(colours, layout) {
    const packing = new CellPacking(layout);
    canvas.start(colours, packing);
    text.start(packing);
    closer.start(packing);
  },
  // marks: the combining marks over each cell that has them, by the cell's index; facts:
  // what the game did since the last show (the rows scrolled, a clear, the rows wrapped).
  show(cells, border, row, column, marks, facts) {
    canvas.show(cells, border, row, column, marks);
    text.show(cells, marks, facts);
    cursor = row >= 1 && row <= ROWS ? { row, column: Math.min(Math.max(column, 1), COLUMNS) } : null;
    closer.show(cells, marks, cursor, facts?.cleared);
    picture = { cells, marks };
    placeCursor();
    if (!shown) {
      shown = true;
      // Only now, so that keeping the files for later takes nothing from the first picture.
      keepForOffline(offerNewVersion);
    }
  },
  takeKey: () => keys.take(),
  // Waiting with no deadline is waiting for the player: the live region says what is new,
  // and the rows say that the game waits (data-waiting), for whoever drives the page.
  async waitForKey(ms) {
    if (ms < 0) {
      screenText.dataset.waiting = "player";
      news.waiting(text.sinceLastWait());
      if (!cursor && picture) closer.waiting(picture.cells, picture.marks);
    }
    await keys.wait(ms);
    screenText.dataset.waiting = "";
  },
  gameOver: () => stopPlaying("The game is over."),
  failed: (what) => stopPlaying(`The game stopped: ${what}.`),
};

// A press anywhere but on a button keeps the typing field's focus, or gives it back; on a
// touch screen that opens the phone's keyboard.
document.addEventListener("pointerdown", (event) => {
  if (playing && !(event.target instanceof HTMLButtonElement)) event.preventDefault();
});
document.addEventListener("click", (event) => {
  if (!playing || event.target instanceof HTMLButtonElement) return;
  typing.focus();
  if (status.textContent === TAP_TO_TYPE) say("");
});
field.addEventListener("focus", () => say(""));
field.addEventListener("blur", () => {
  if (playing) say(touch.matches ? TAP_TO_TYPE : "Click the game to go on typing.");
});
window.addEventListener("resize", fitToWindow);
window.visualViewport?.addEventListener("resize", fitToWindow);
window.visualViewport?.addEventListener("scroll", fitToWindow);
touch.addEventListener("change", fitToWindow);
// The screen takes the palette asked for itself (first_picture.js); the closer view follows.
matchMedia("(prefers-contrast: more)").addEventListener("change", fitToWindow);

// A newer build of the page is kept and ready; the game in progress goes on until the
// player loads it (or next opens the page once every tab of this one is closed).
function offerNewVersion(load) {
  const offer = document.getElementById("version");
  const button = document.createElement("button");
  button.textContent = "Load it";
  button.addEventListener("click", load);
  offer.replaceChildren("A new version of the game is ready.", button);
  offer.hidden = false;
  fitToWindow();
}

async function loadProgram() {
  let start;
  try {
    ({ default: start } = await import("./drvorn.js"));
  } catch (error) {
    say("The program drvorn.js could not be loaded.");
    return;
  }
  await start({
    vorn,
    print: (line) => console.log(line),
    printErr: (line) => console.warn(line),
    onAbort: (what) => stopPlaying(`The game stopped: ${what}.`),
  });
}

fitToWindow();
playing = true;
typing.take(true);
typing.focus();
say(touch.matches ? TAP_TO_TYPE : "");
loadProgram();
