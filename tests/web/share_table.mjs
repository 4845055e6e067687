#!/usr/bin/env node
// Tabs of one site share one high-score table. Two pages finish games one after the other
// (the second opened before the first saved), then both at the same moment, while a third
// tab that held the table's turn dies; a last page's table holds every entry, and one kept
// before tabs shared the table. Played where
// the browser gives Web Locks (a secure context) and where it does not (plain http from a
// host that is not this computer's), where a lease in IndexedDB stands in.
//
// Usage: node share_table.mjs <page folder>. Exits 77 (skipped) as play_page.mjs does.
import { PLAIN_HOST } from "./browser.mjs";
import { remainingMs } from "./limit.mjs";
import { Play, SensiblePlayer, expect, highScores, shownScore } from "./page_player.mjs";
import { builtPage, expectNoErrors, runPageTest, step, watchErrors } from "./page_test.mjs";
import { installHooks, sharedClock } from "./page_view.mjs";

// The clock fifty times as fast; fifteen times where the lease stands in, which the third
// tab renews every 2 s of that clock and which runs out 6 s after: 267 ms of real time to
// spare for a busy machine.
const SPEED = { locks: 50, lease: 15 };

const folder = builtPage();

async function openPage(browser, url, errors, clock, speed) {
  const page = await browser.newPage();
  watchErrors(page, errors, true);
  await page.setViewport({ width: 1008, height: 693 });
  await installHooks(page, { speed, shared: clock });
  await page.goto(url);
  return page;
}

async function startGame(browser, url, errors, clock, speed, seed, name) {
  const page = await openPage(browser, url, errors, clock, speed);
  const play = new Play(page, await page.createCDPSession(), new SensiblePlayer(seed, name));
  return play;
}

// Plays on to the high-score table; the player's entry as the table names it, with the score
// the game announced, and the table.
async function playToTable(play) {
  const { v } = await play.until((v) => v.rows[0].startsWith("High Scores"));
  const year = new Date().getFullYear();
  return { entry: [`${play.player.name}  (${year})`, shownScore(play.seen.at(-2))], table: highScores(v) };
}

// From the table to the next game's name, under a new name.
async function playAgain(play, name) {
  const { v, q } = await play.until((v, q) => q.prompt.startsWith("MERLIN: Another go"));
  await play.answer(v, q, ["y", "Enter"]);
  play.player.name = name;
}

// Once a fresh tab can take the table's turn: at once when a dead tab held a Web Lock, once
// its lease has run out where it held that.
async function untilTheTurnIsFree(browser, url, errors, clock, speed) {
  const page = await openPage(browser, url, errors, clock, speed);
  await page.waitForFunction(async () => {
    const { ScoreStore } = await import("./score_store.js");
    const store = new ScoreStore();
    const taken = await store.takeTurn();
    store.endTurn();
    return taken === 1;
  }, { timeout: remainingMs(), polling: 50 });
  await page.close();
}

function expectEntries(table, entries, where) {
  for (const [name, score] of entries) {
    expect(table.some(([n, s]) => n === name && s === score),
           `${where} lacks ${name} with${score}: ${JSON.stringify(table)}`);
  }
}

// A table as the page kept it before it shared one between tabs: the program's own file
// system wrote the file's bytes into IndexedDB, under the file's path.
const OLD_ENTRY = ["Old  (2020)", " 60 "];
async function keepTableAsBefore(browser, url) {
  const page = await browser.newPage();
  await page.goto(`${url}unifont-LICENCE.txt`);  // the site, without the game
  await page.evaluate((name, score) => new Promise((resolve, reject) => {
    const request = indexedDB.open("/scores", 21);
    request.onupgradeneeded = () => {
      request.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp");
    };
    request.onsuccess = () => {
      const text = ` 3 \r\n${name}\r\n${score}\r\n` + "Dr.Vorn  (1993)\r\n 0 \r\n".repeat(19);
      const transaction = request.result.transaction("FILE_DATA", "readwrite");
      transaction.objectStore("FILE_DATA").put(
        { timestamp: new Date(), mode: 0o100666, contents: new TextEncoder().encode(text) }, "/scores/RORUDO.HST");
      transaction.oncomplete = () => { request.result.close(); resolve(); };
      transaction.onabort = () => reject(transaction.error);
    };
    request.onerror = () => reject(request.error);
  }), ...OLD_ENTRY);
  await page.close();
}

async function shareOneTable(browser, url, secure) {
  const errors = [];
  if (secure) await keepTableAsBefore(browser, url);
  const clock = sharedClock();  // the lease's times agree between the pages
  const speed = secure ? SPEED.locks : SPEED.lease;
  const first = await startGame(browser, url, errors, clock, speed, 11, "Amy");
  const second = await startGame(browser, url, errors, clock, speed, 12, "Ben");
  const context = await first.page.evaluate(() => ({ secure: isSecureContext, locks: "locks" in navigator }));
  expect(context.secure === secure && context.locks === secure,
         `the page at ${url} is not the context wanted: ${JSON.stringify(context)}`);
  const where = secure ? "with Web Locks" : "with the lease, no Web Locks";

  const amy = await playToTable(first);
  if (secure) {
    expectEntries(amy.table, [OLD_ENTRY, amy.entry], "the first table after one kept before");
    step("a table the page kept before it was shared between tabs is read");
  }
  // The second page has been at its title since before the first one saved.
  const ben = await playToTable(second);
  expectEntries(ben.table, [amy.entry, ben.entry], "the second page's table");
  step(`${where}: one page's game after the other's, the second table holds both entries`);

  // A third tab takes the table's turn through the page's own store and dies holding it.
  const holder = await openPage(browser, url, errors, clock, speed);
  const taken = await holder.evaluate(async () => {
    const { ScoreStore } = await import("./score_store.js");
    window.__heldStore = new ScoreStore();
    return window.__heldStore.takeTurn();
  });
  expect(taken === 1, `the third tab could not take the table's turn: ${taken}`);
  await playAgain(first, "Ada");
  await playAgain(second, "Bea");
  // Seen by the page itself whenever the line shows, however briefly.
  for (const play of [first, second]) await play.page.evaluate(() => { window.__probe.sawSaveWait = false; });
  // A game waits ten seconds of its clock at most, so each page's scripts stand still from
  // the moment it is seen waiting until the other waits too and the turn is free again.
  const stoppedOnceWaiting = async (play) => {
    await play.page.waitForFunction(() => window.__probe.sawSaveWait,
                                    { timeout: remainingMs(), polling: 10 });
    const debug = await play.page.createCDPSession();
    await debug.send("Debugger.enable");
    await debug.send("Debugger.pause");
    return debug;
  };
  const both = Promise.all([playToTable(first), playToTable(second)]);
  const stopped = await Promise.all([stoppedOnceWaiting(first), stoppedOnceWaiting(second)]);
  const cdp = await holder.createCDPSession();
  cdp.send("Page.crash").catch(() => {});  // it never answers
  await holder.close().catch(() => {});
  await untilTheTurnIsFree(browser, url, errors, clock, speed);
  for (const [k, play] of [first, second].entries()) {
    await stopped[k].send("Debugger.resume");
    // Real time for the rest of the wait: one of the two waits for the other's save.
    await play.page.evaluate(() => window.__probe.setSpeed(1));
  }
  const [ada, bea] = await both;
  for (const play of [first, second]) await play.page.evaluate((s) => window.__probe.setSpeed(s), speed);
  step(`${where}: two pages waited, saying so, while a tab held the turn, and saved once it died`);

  const last = await startGame(browser, url, errors, clock, speed, 13, "Cal");
  const cal = await playToTable(last);
  const all = [amy.entry, ben.entry, ada.entry, bea.entry, cal.entry, ...(secure ? [OLD_ENTRY] : [])];
  expectEntries(cal.table, all, "the last page's table");
  step(`${where}: a third page's table holds every entry: ${JSON.stringify(cal.table.slice(0, all.length))}`);
  for (const play of [first, second, last]) await play.page.close();
  expectNoErrors(errors, "the pages");
}

await runPageTest(async ({ browser, serve }) => {
  const server = await serve(folder);
  await shareOneTable(browser, server.url, true);
  await shareOneTable(browser, `http://${PLAIN_HOST}:${server.port}/`, false);
});
