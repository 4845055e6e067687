#!/usr/bin/env node
// A game outlives its tab's reload: reloaded in the middle of the term, the page comes back
// to the same screen (the text and every pixel of the canvas) without waiting through the
// pauses, and the game goes on to its table with its one entry; reloaded during a pause, it
// goes on from there; a new tab starts a game of its own. Where the kept game cannot be
// taken up (a record another version wrote) or kept (storage that refuses it), the page
// says so in a line and a new game starts or goes on; nothing else is lost.
//
// Usage: node kept_game_page.mjs <page folder>. Exits 77 (skipped) as play_page.mjs does.
import { Play, SensiblePlayer, expect, highScores, rowHolding, shownScore, waitFor } from "./page_player.mjs";
import { builtPage, expectNoErrors, runPageTest, step, watchErrors } from "./page_test.mjs";
import { canvasSum, installHooks, view } from "./page_view.mjs";

const SPEED = 50;
const TAKEN_UP_AFRESH = "The game in progress could not be taken up by this version of the game: a new game starts.";
const NOT_KEPT = "This game will not outlast a reload: the browser keeps no more for the page.";

const folder = builtPage();

// The count of games the kept table has recorded (its first line), as the browser keeps it.
async function gamesRecorded(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/scores");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction("FILE_DATA").objectStore("FILE_DATA").get("/scores/RORUDO.HST");
      get.onsuccess = () => {
        const bytes = get.result?.contents;
        resolve(bytes ? new TextDecoder().decode(bytes).split("\r\n")[0] : null);
      };
    };
  }));
}

const sameRows = (a, b) => a.rows.every((row, i) => row === b.rows[i]);

// Reloads and waits for the game to wait for the player again; the time it took.
async function reload(page) {
  const started = Date.now();
  await page.reload({ waitUntil: "domcontentloaded" });
  const v = await waitFor(page, "the game taken up", (v) => v.waiting && v.rows.some((row) => row.trim() !== ""));
  return { v, ms: Date.now() - started };
}

async function reloadInTheTerm(page, cdp) {
  const play = new Play(page, cdp, new SensiblePlayer(5, "Kept"));
  let { v, q } = await play.until((v) => v.rows[2].includes("Wizard Hugh's School of Magic"));
  for (let answers = 0; answers < 6; ++answers) {
    await play.answer(v, q);
    ({ v, q } = await play.nextQuestion());
  }
  const seen = v;
  const pixels = await canvasSum(page);
  const taken = await reload(page);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  expect(sameRows(taken.v, seen), `the reload did not come back to the same screen; before:\n${seen.rows.join("\n")}`,
         taken.v);
  expect(await canvasSum(page) === pixels, "the canvas after the reload is not the picture seen before it");
  step(`a reload in the term comes back to the same screen in ${taken.ms} ms (real time), to the pixel`);

  // Answered, then reloaded at once, during what the answer shows.
  const after = new Play(page, cdp, new SensiblePlayer(6, "Kept"));
  ({ v, q } = await after.nextQuestion());
  await after.answer(v, q);
  await page.reload({ waitUntil: "domcontentloaded" });
  after.answeredAt = -1;
  ({ v, q } = await after.until((v) => v.rows[0].startsWith("High Scores")));
  const score = shownScore(after.seen.at(-2));
  const year = new Date().getFullYear();
  const entries = highScores(v).filter(([name]) => name === `Kept  (${year})`);
  expect(entries.length === 1 && entries[0][1] === score, `the table does not hold the game's one entry with${score}`, v);
  const recorded = await gamesRecorded(page);
  expect(recorded === " 1 ", `the table recorded "${recorded}" games, not one`);
  expect(!after.seen.some((s) => rowHolding(s, "Timing Error!") !== null), "a reload made a pause's timing error");
  step("reloaded during a pause, the game goes on to its table, with its one entry and one game recorded");
  return v;
}

// The record as another version would have written it: a picture the game shows otherwise.
async function checkAnotherVersion(page) {
  await page.evaluate(() => {
    const record = sessionStorage.getItem("drvorn game 0");
    sessionStorage.setItem("drvorn game 0", record.replace(/\nv(.)/, (_, c) => `\nv${c === "0" ? "1" : "0"}`));
  });
  await page.reload({ waitUntil: "domcontentloaded" });
  const v = await waitFor(page, "a new game", (v) => v.rows[7].includes("##    ###    ##") &&
                          v.notice === TAKEN_UP_AFRESH);
  step(`a game another version kept: "${v.notice}", and a new game at the title`);
}

// Storage that refuses the record: the page says so, the game goes on, and a reload starts afresh.
async function checkStorageRefused(browser, url) {
  const page = await browser.newPage();
  await installHooks(page, { speed: SPEED });
  await page.evaluateOnNewDocument(() => {
    if (performance.getEntriesByType("navigation")[0]?.type === "reload") return;
    const setItem = Storage.prototype.setItem;
    let allowed = 3;
    Storage.prototype.setItem = function (key, value) {
      if (key.startsWith("drvorn game") && --allowed < 0) throw new DOMException("full", "QuotaExceededError");
      return setItem.call(this, key, value);
    };
  });
  const cdp = await page.createCDPSession();
  await page.goto(url);
  const play = new Play(page, cdp, new SensiblePlayer(8, "Full"));
  let { v, q } = await play.until((v, q) => q.prompt === "Enter a name:");
  v = await view(page);
  expect(v.notice === NOT_KEPT, `the page does not say the game will not outlast a reload: "${v.notice}"`, v);
  await play.answer(v, q);
  ({ v, q } = await play.until((v, q) => q.prompt === "Enter a name:"));
  const left = await page.evaluate(() => Object.keys(sessionStorage).filter((k) => k.startsWith("drvorn game")));
  expect(left.length === 0, `a record cut short is left: ${left}`);
  await page.reload({ waitUntil: "domcontentloaded" });
  await waitFor(page, "a new game", (v) => v.rows[7].includes("##    ###    ##"));
  step(`storage that refuses the record: "${NOT_KEPT}", the game goes on, a reload starts a new game`);
  await page.close();
}

await runPageTest(async ({ browser, serve }) => {
  const server = await serve(folder);
  const page = await browser.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.setViewport({ width: 1008, height: 693 });
  await installHooks(page, { speed: SPEED });
  const cdp = await page.createCDPSession();
  await page.goto(server.url);
  await reloadInTheTerm(page, cdp);

  const other = await browser.newPage();
  await installHooks(other, { speed: SPEED });
  await other.goto(server.url);
  await waitFor(other, "the other tab's title", (v) => v.rows[7].includes("##    ###    ##"));
  await other.close();
  step("a new tab starts a game of its own");

  await checkAnotherVersion(page);
  await checkStorageRefused(browser, server.url);
  expectNoErrors(errors);
});
