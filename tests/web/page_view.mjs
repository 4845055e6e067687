// What the page shows, read back from inside it: the 25 rows of text, whether the game waits
// for the player, canvas pixels; and a clock the test can speed up, as libfaketime does for
// the terminal tests, with the real time kept for the page's figures.
import { mkdirSync } from "node:fs";
import { join } from "node:path";

// Runs in the page before its own scripts, at every load. The clock runs at the speed given
// from the real time now, or, shared by every page given the same `shared`, from its
// realStart, where it showed fakeStart.
function pageHooks(initialSpeed, shared) {
  const realNow = performance.now.bind(performance);
  const realTimeout = window.setTimeout.bind(window);
  const realInterval = window.setInterval.bind(window);
  const epoch = Date.now() - realNow();  // the wall clock's time at realNow() 0
  const realWall = () => epoch + realNow();
  const SAVE_WAIT = "Waiting for another game to finish saving the high scores...";
  let speed = initialSpeed;
  let realAt = shared ? shared.realStart : realWall();
  let fakeAt = shared ? shared.fakeStart : realAt;
  const fakeWall = () => fakeAt + (realWall() - realAt) * speed;
  performance.now = () => fakeWall() - epoch;
  Date.now = () => Math.floor(fakeWall());
  window.setTimeout = (handler, ms = 0, ...rest) => realTimeout(handler, ms / speed, ...rest);
  window.setInterval = (handler, ms = 0, ...rest) => realInterval(handler, ms / speed, ...rest);

  // Key to picture: from a key's event to the screen text changed for it (drawn in the same
  // task as the canvas), and on to the next frame, which shows it.
  const probe = { realNow, changes: 0, castleAt: null, titleAt: null, keyAt: null,
                  drawn: [], framed: [], sawSaveWait: false };
  probe.setSpeed = (factor) => {
    fakeAt = fakeWall();
    realAt = realWall();
    speed = factor;
  };
  window.__probe = probe;
  // Only keys the game is waiting for: one typed ahead during a pause waits on purpose.
  document.addEventListener("keydown", () => {
    const waiting = document.getElementById("screen-text")?.dataset.waiting === "player";
    probe.keyAt = waiting ? realNow() : null;
  }, true);
  document.addEventListener("DOMContentLoaded", () => {
    const text = document.getElementById("screen-text");
    new MutationObserver(() => {
      ++probe.changes;
      const shown = text.textContent;
      if (probe.castleAt === null && shown.includes("###############")) probe.castleAt = realNow();
      if (probe.titleAt === null && shown.includes("D R   V O R N")) probe.titleAt = realNow();
      if (shown.includes(SAVE_WAIT)) probe.sawSaveWait = true;
      if (probe.keyAt === null) return;
      const typed = probe.keyAt;
      probe.keyAt = null;
      probe.drawn.push(realNow() - typed);
      requestAnimationFrame(() => probe.framed.push(realNow() - typed));
    }).observe(text, { subtree: true, childList: true, characterData: true });
  });
}

export async function installHooks(page, { speed = 1, shared = null } = {}) {
  await page.evaluateOnNewDocument(pageHooks, speed, shared);
}

// One clock for several pages, so that they agree on the time: from now, when it shows
// ten in the morning today, far from midnight, which would start the game's pauses again.
export function sharedClock() {
  const morning = new Date();
  morning.setHours(10, 0, 0, 0);
  return { realStart: Date.now(), fakeStart: morning.getTime() };
}

export async function setSpeed(page, factor) {
  await page.evaluate((f) => window.__probe.setSpeed(f), factor);
}

export async function probe(page) {
  return page.evaluate(() => {
    const { castleAt, titleAt, drawn, framed } = window.__probe;
    return { castleAt, titleAt, drawn: [...drawn], framed: [...framed] };
  });
}

// The screen as rows of 80 characters (row 1 first), whether the game waits for the player,
// the status line under the screen, how many times the text has changed so far, and what
// the live region last announced.
export async function view(page) {
  return page.evaluate(() => {
    const text = document.getElementById("screen-text");
    return {
      rows: [...text.children].map((line) => line.textContent.padEnd(80)),
      waiting: text.dataset.waiting === "player",
      status: document.getElementById("status").textContent,
      notice: document.getElementById("notice")?.textContent ?? "",
      changes: window.__probe.changes,
      // What the live region said last, a row a line.
      news: [...(document.getElementById("news").lastElementChild?.children ?? [])]
        .map((line) => line.textContent),
    };
  });
}

export function showView(v) {
  return v.rows.map((row, i) => `${String(i + 1).padStart(2)}|${row.trimEnd()}`).join("\n");
}

// The colours (#RRGGBB) in a cell of the screen, or in a spot of the frame around it, with
// how many canvas pixels each covers. Rows and columns count from 1 as the game's do.
export async function cellColours(page, row, column) {
  return page.evaluate((r, c) => window.__cellColours(r, c), row, column);
}

export async function litCells(page) {
  return page.evaluate(() => window.__litCells());
}

export async function frameColour(page) {
  return page.evaluate(() => window.__frameColour());
}

// Every frame colour seen at animation frames until the screen's text holds the given text,
// or ms of real time have passed.
export async function frameColoursUntil(page, text, ms) {
  return page.evaluate((until, span) => new Promise((done) => {
    const seen = new Set();
    const end = window.__probe.realNow() + span;
    const rows = document.getElementById("screen-text");
    const look = () => {
      seen.add(window.__frameColour());
      if (window.__probe.realNow() < end && !rows.textContent.includes(until)) {
        requestAnimationFrame(look);
      } else {
        done([...seen]);
      }
    };
    requestAnimationFrame(look);
  }), text, ms);
}

// Canvas readers, defined in the page once it has loaded.
export async function installReaders(page) {
  await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const context = canvas.getContext("2d");
    const hex = (d, i) => "#" + [d[i], d[i + 1], d[i + 2]]
      .map((v) => v.toString(16).padStart(2, "0")).join("").toUpperCase();
    const scale = () => canvas.width / (80 * 8 + 32);
    window.__cellColours = (row, column) => {
      const k = scale();
      const x = Math.round((16 + (column - 1) * 8) * k);
      const y = Math.round((16 + (row - 1) * 16) * k);
      const w = Math.round((16 + column * 8) * k) - x;
      const h = Math.round((16 + row * 16) * k) - y;
      const data = context.getImageData(x, y, w, h).data;
      const counts = {};
      for (let i = 0; i < data.length; i += 4) counts[hex(data, i)] = (counts[hex(data, i)] ?? 0) + 1;
      return counts;
    };
    // One character a cell: "#" where the cell has a lit pixel, "." where it is all black.
    window.__litCells = () => {
      const k = scale();
      const { data, width } = context.getImageData(0, 0, canvas.width, canvas.height);
      const rows = [];
      for (let row = 1; row <= 25; ++row) {
        let line = "";
        for (let column = 1; column <= 80; ++column) {
          const x0 = Math.round((16 + (column - 1) * 8) * k), x1 = Math.round((16 + column * 8) * k);
          const y0 = Math.round((16 + (row - 1) * 16) * k), y1 = Math.round((16 + row * 16) * k);
          let lit = false;
          for (let y = y0; y < y1 && !lit; ++y) {
            for (let x = x0; x < x1 && !lit; ++x) {
              const i = (y * width + x) * 4;
              lit = data[i] + data[i + 1] + data[i + 2] > 0;
            }
          }
          line += lit ? "#" : ".";
        }
        rows.push(line);
      }
      return rows;
    };
    window.__frameColour = () => hex(context.getImageData(Math.round(4 * scale()),
                                                          Math.round(4 * scale()), 1, 1).data, 0);
  });
}

// A sum of the canvas's pixels, with its size, to tell that two pictures are the same to the
// pixel.
export async function canvasSum(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const { data } = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
    let sum = 0;
    for (let i = 0; i < data.length; i += 4) sum = (Math.imul(sum, 31) + data[i] + data[i + 1] * 7 + data[i + 2] * 13) | 0;
    return `${canvas.width}x${canvas.height}:${sum}`;
  });
}

// With VORN_SCREENSHOTS set to a folder, a picture of the page there, as a player sees it.
export async function picture(page, name) {
  const folder = process.env.VORN_SCREENSHOTS;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  await page.screenshot({ path: join(folder, `${name}.png`) });
}
