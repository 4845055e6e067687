#!/usr/bin/env node
// The page in headless Chromium: the title picture with its flashing frame and its colours on
// the canvas, a whole game to the high-score table through real key events (the line
// editor's keys and a letter beyond ASCII included), the closing credits and the offer of a
// new game; a reload at the high-score table comes back to it, and the next game's table
// has the entry once. Prints the page's figures.
//
// Usage: node play_page.mjs <page folder>   (build/web/page). Exits 77 (skipped) when the
// page is not built, or Chromium or puppeteer-core is missing.
import { readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { gzipSync } from "node:zlib";

import { remainingMs } from "./limit.mjs";
import { Play, SensiblePlayer, expect, highScores, rowHolding, shownScore, typeKeys,
         waitFor } from "./page_player.mjs";
import { builtPage, expectNoErrors, runPageTest, step, watchErrors } from "./page_test.mjs";
import { cellColours, frameColour, litCells, frameColoursUntil, installHooks, installReaders, probe,
         setSpeed, view } from "./page_view.mjs";

const SEED = Number(process.env.VORN_PLAYER_SEED ?? 7);  // the player's choices
const SPEED = 50;  // the clock and the pauses fifty times as fast once the title is checked
const DARK_GREY = "#555555";
const YELLOW = "#FFFF55";
const BLACK = "#000000";
// Esc clears, Backspace and Left take one back: "Zoë".
const EDITED_NAME = ["junk", "Escape", "Zx", "Backspace", "oq", "ArrowLeft", "ë", "Enter"];
// How long the page is watched while it waits for a key: a window of observation, not a
// wait for anything; it only sets how much idle time the page's work is measured over.
const IDLE_WINDOW_MS = 2000;

const folder = builtPage();

// The dev build's ctest plays whatever the web preset built last: say when that was.
console.log(`page: ${folder}, built ${statSync(join(folder, "drvorn.wasm")).mtime.toISOString()}`);

// The cell is drawn in the colour on black: nearly every lit pixel is exactly the colour
// (a glyph's edges fall on whole pixels at the test's scale of 2).
function expectCellColour(counts, colour, where) {
  const lit = Object.entries(counts).filter(([c]) => c !== BLACK);
  const total = lit.reduce((n, [, k]) => n + k, 0);
  const exact = counts[colour] ?? 0;
  expect(exact >= 8 && exact >= 0.95 * total,
         `${where} is not drawn in ${colour} on black: ${JSON.stringify(counts)}`);
}

async function checkTitlePicture(page) {
  const focused = await page.evaluate(() => document.activeElement?.id);
  expect(focused === "typing", `the game's typing field does not have the focus: ${focused}`);
  await waitFor(page, "the castle", (v) => v.rows[7].includes("##    ###    ##"));
  const castle = await view(page);
  expect(castle.rows[7].slice(28, 43) === "##    ###    ##", "the castle's top is not in columns 29-43", castle);
  for (const [row, column] of [[8, 29], [9, 35], [14, 43]]) {
    expectCellColour(await cellColours(page, row, column), DARK_GREY, `the castle at row ${row}, column ${column}`);
  }
  await checkInStep(page, castle, false);  // nothing is typed here: no cursor
  const flashes = await frameColoursUntil(page, "D R   V O R N", remainingMs());
  expect(flashes.includes(BLACK) && flashes.includes(YELLOW),
         `the frame did not flash black and yellow: ${flashes}`);
  step("the castle in dark grey with no cursor, the frame flashing black and yellow");
  const titled = await waitFor(page, "the title", (v) => v.rows[4].includes("D R   V O R N"));
  expect(titled.rows[4].indexOf("D R   V O R N") === 30, "the title is not at column 31", titled);
  for (const column of [31, 33, 37, 43]) {
    expectCellColour(await cellColours(page, 5, column), YELLOW, `the title at column ${column}`);
  }
  expect(await frameColour(page) === YELLOW, "the frame is not yellow after the flashing");
  step("the title in yellow, the frame left yellow");
}

// In any window the screen keeps its proportions and fills the window's width or height.
async function checkScaling(page) {
  for (const [width, height] of [[1000, 900], [1600, 600], [500, 400]]) {
    await page.setViewport({ width, height });
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const box = await page.evaluate(() => {
      const r = document.getElementById("screen").getBoundingClientRect();
      const s = document.getElementById("status").getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, below: s.bottom };
    });
    const where = `in a window of ${width}x${height}: ${JSON.stringify(box)}`;
    expect(Math.abs(box.width / box.height - 672 / 432) < 0.01, `the screen is out of shape ${where}`);
    expect(box.left >= 0 && box.top >= 0 && box.below <= height && box.width <= width,
           `the screen or its status line is outside the window ${where}`);
    expect(box.width >= width - 2 || box.below >= height - 20, `the screen leaves room unused ${where}`);
  }
  await page.setViewport({ width: 1344, height: 924 });
  step("the screen keeps its proportions and fills the window");
}

// The canvas and the text rows show the same screen: a cell is lit exactly where its text
// holds a character, but for the cursor's underline in one blank cell where one is allowed.
async function checkInStep(page, v, cursorAllowed = true) {
  const lit = await litCells(page);
  const differ = [];
  v.rows.forEach((row, r) => [...row].forEach((ch, c) => {
    if ((ch !== " ") !== (lit[r][c] === "#")) differ.push({ row: r + 1, column: c + 1, ch });
  }));
  const cursor = cursorAllowed && differ.length === 1 && differ[0].ch === " ";
  expect(differ.length === 0 || cursor,
         `the canvas and the text differ at ${JSON.stringify(differ.slice(0, 8))}`, v);
}

// At each of a few answers of the term, the live region says the rows below the answer as
// it stands now on the screen (moved up by the scroll), ending with the question; where the
// answer is off the screen, every row with text. Once, not again while the player types.
async function checkNews(play, v, q, answers) {
  const withText = (rows) => rows.map((row) => row.trimEnd()).filter((row) => row !== "");
  expect(JSON.stringify(v.news) !== JSON.stringify([]), "the live region said nothing at a question", v);
  for (let i = 0; i < answers; ++i) {
    const keys = play.player.answer(q);
    const typed = q.spaceWait ? "" : keys.filter((k) => k !== "Enter").join("");
    // A question mark's prompt ends in a blank, which the rows leave off.
    const answered = [q.prompt + typed, `${q.prompt} ${typed}`];
    await play.answer(v, q, keys);
    ({ v, q } = await play.nextQuestion());
    play.seen.push(v);
    let at = -1;  // the answered row, looked for above the question
    for (let r = q.row - 2; r >= 0 && at < 0; --r) if (answered.includes(v.rows[r].trimEnd())) at = r;
    const expected = withText(v.rows.slice(at + 1));
    expect(JSON.stringify(v.news) === JSON.stringify(expected),
           `after "${answered[0]}" the live region said ${JSON.stringify(v.news)}, ` +
           `not the new rows ${JSON.stringify(expected)}`, v);
  }
  // Typing a reply adds nothing to what was said.
  const said = JSON.stringify(v.news);
  if (!q.spaceWait) {
    await typeKeys(play.page, play.cdp, ["7"]);
    const typed = await waitFor(play.page, "the typed 7", (seen) => seen.rows[q.row - 1].trimEnd().endsWith("7"));
    expect(JSON.stringify(typed.news) === said, `typing was announced: ${JSON.stringify(typed.news)}`, typed);
    await typeKeys(play.page, play.cdp, ["Backspace"]);
    await waitFor(play.page, "the 7 taken back", (seen) => seen.rows[q.row - 1].trimEnd() === q.prompt);
  }
  step(`the live region said just the new rows at ${answers} answers of the term`);
}

// Through a window of waiting for a key the game keeps waiting, the screen stays as it was,
// and the page's script time is next to nothing. Nothing reads the page during the window:
// that would be script time of its own.
async function checkIdleWait(play) {
  await play.cdp.send("Performance.enable");
  const scriptTime = async () => (await play.cdp.send("Performance.getMetrics")).metrics
    .filter((m) => m.name === "ScriptDuration" || m.name === "TaskDuration")
    .reduce((sum, m) => sum + m.value, 0);
  const opened = await view(play.page);
  const before = await scriptTime();
  await new Promise((r) => setTimeout(r, IDLE_WINDOW_MS));
  const busy = (await scriptTime()) - before;
  const closed = await view(play.page);
  expect(opened.waiting && closed.waiting && closed.changes === opened.changes,
         "the game did not keep waiting for the key through the window, as it was", closed);
  const seconds = IDLE_WINDOW_MS / 1000;
  expect(busy < 0.02, `the page worked ${(busy * 1000).toFixed(1)} ms while waiting ${seconds} s for a key`);
  step(`a key wait of ${seconds} s keeps the page busy for ${(busy * 1000).toFixed(2)} ms`);
  return busy;
}

// From the introduction to the table; returns the table and the score the game announced.
async function playToTable(play, typedName, shownName,
                           { idleCheck = false, typedAhead = false, newsCheck = false } = {}) {
  const year = new Date().getFullYear();
  let { v, q } = await play.until((v, q) => q.prompt === "Enter your name:");
  if (typedAhead) {
    expect(play.history.length === 0,
           `the Enter typed during the title's pause was lost: ${JSON.stringify(play.history)}`, v);
    step("the Enter typed during the title's pause answered the introduction's Press Enter");
  }
  if (idleCheck) await checkIdleWait(play);
  await play.answer(v, q, typedName);
  ({ v, q } = await play.until((v, q) => q.prompt.startsWith("HUGH: Would you like")));
  expect(rowHolding(v, `Enter your name:${shownName}`) !== null, "the name is not as typed", v);
  await play.answer(v, q);
  ({ v, q } = await play.until((v, q) => v.rows[2].includes("Wizard Hugh's School of Magic")));
  expectCellColour(await cellColours(play.page, 3, 22), "#00AAAA", "the school's name");
  await checkInStep(play.page, v);
  if (newsCheck) await checkNews(play, v, q, 8);
  ({ v, q } = await play.until((v, q) => v.rows[0].startsWith("High Scores")));
  const score = shownScore(play.seen.at(-2));
  const shown = highScores(v);
  await checkInStep(play.page, v);
  const entry = `${shownName}  (${year})`;
  expect(shown.some(([name, s]) => name === entry && s === score),
         `the table lacks ${entry} with${score}: ${JSON.stringify(shown)}`, v);
  const failed = play.seen.some((seen) => rowHolding(seen, "MERLIN: Oh dear.It seems") !== null);
  step(`a game to the table, ${failed ? "the failure ending" : "the whole adventure"}: ` +
       `${play.answered} answers`);
  return shown;
}

async function finish(play) {
  let { v, q } = await play.until((v, q) => q.prompt.startsWith("Press ENTER to finish"));
  expect(v.rows[2].startsWith("Thanks for playing Dr Vorn"), "the closing credits are not shown", v);
  await play.answer(v, q);
  v = await waitFor(play.page, "the end of the game", (v) => v.status.includes("The game is over."));
  expect(v.rows[2].startsWith("Thanks for playing Dr Vorn"), "the credits did not stay", v);
  const offer = await play.page.evaluate(() => document.activeElement?.textContent);
  expect(offer === "New game", `the focus is not on the offer of a new game but on ${offer}`);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// What the page fetched, from the folder: every byte, and gzipped as a host would send it.
function downloadSizes(fetched) {
  const files = [...fetched].map((name) => readFileSync(join(folder, name)));
  const raw = files.reduce((n, body) => n + body.length, 0);
  const gzipped = files.reduce((n, body) => n + gzipSync(body, { level: 9 }).length, 0);
  return { raw, gzipped, count: files.length };
}

await runPageTest(async ({ browser, serve }) => {
  const server = await serve(folder);
  const page = await browser.newPage();
  const errors = [];
  // A response that failed is counted below, with its address.
  watchErrors(page, errors, (text) => !text.startsWith("Failed to load resource"));
  const fetched = new Set();
  page.on("response", (response) => {
    if (response.status() >= 400) errors.push(`${response.url()}: ${response.status()}`);
    const url = new URL(response.url());
    if (url.origin === new URL(server.url).origin) fetched.add(url.pathname.slice(1) || "index.html");
  });
  await page.setViewport({ width: 1344, height: 924 });  // a scale of exactly 2
  await installHooks(page);
  const cdp = await page.createCDPSession();

  await page.goto(server.url);
  await installReaders(page);
  await checkTitlePicture(page);
  const first = await probe(page);
  await page.keyboard.press("Enter");  // typed during a pause: kept for the next question
  await setSpeed(page, SPEED);

  const play = new Play(page, cdp, new SensiblePlayer(SEED, "unused"));
  const before = await playToTable(play, EDITED_NAME, "Zoë",
                                   { idleCheck: true, typedAhead: true, newsCheck: true });
  const { drawn, framed } = await probe(page);

  const table = await view(page);
  await page.reload({ waitUntil: "load" });  // at the table: the game comes back to it
  await installReaders(page);
  await setSpeed(page, SPEED);
  const again = new Play(page, cdp, new SensiblePlayer(SEED + 1, "Tester"));
  let { v, q } = await again.nextQuestion();
  expect(v.rows.every((row, i) => row === table.rows[i]), "the reload did not come back to the table", v);
  ({ v, q } = await again.until((v, q) => q.prompt.startsWith("MERLIN: Another go")));
  await again.answer(v, q, ["y", "Enter"]);
  const after = await playToTable(again, ["Tester", "Enter"], "Tester");
  const kept = before.find(([name]) => name.startsWith("Zoë  ("));
  expect(after.filter(([n, s]) => n === kept[0] && s === kept[1]).length === 1,
         `the first game's ${kept} is not once in the second game's table: ${JSON.stringify(after)}`);
  step("a reload at the table comes back to it; another go's table has the first game's entry once");

  await finish(again);
  step("the closing credits stay; the page says the game is over and offers a new one");
  await checkScaling(page);
  await page.keyboard.press("Enter");  // on the offer: the page again, a new game
  await page.waitForNavigation({ waitUntil: "load" });
  await waitFor(page, "the new game's castle", (v) => v.rows[7].includes("##    ###    ##"));
  step("Enter on the offer starts a new game");
  expectNoErrors(errors);

  const sizes = downloadSizes(fetched);
  console.log(`figure: download ${sizes.raw} bytes, ${sizes.gzipped} gzipped, in ` +
              `${sizes.count} files: ${[...fetched].sort().join(" ")}`);
  console.log(`figure: castle shown ${first.castleAt.toFixed(0)} ms after the navigation, ` +
              `the whole title picture ${first.titleAt.toFixed(0)} ms`);
  for (const [what, times] of [["drawn", drawn], ["on the next frame", framed]]) {
    console.log(`figure: key to picture ${what}, over ${times.length} keys: median ` +
                `${median(times).toFixed(2)} ms, slowest ${Math.max(...times).toFixed(2)} ms`);
  }
});
