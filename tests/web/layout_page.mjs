#!/usr/bin/env node
// How the page looks as it loads and as a phone holds it: the title's first cells drawn by
// the page before the program has come, and the program taking over without a pixel of the
// canvas changing; no layout shift at load, on a phone or a desktop; upright, the rows being
// answered shown at 14 CSS pixels or more, with the phone's keyboard open (the layout
// viewport shortened, as Android does) too, where the screen keeps the full width and its
// rows their height; sideways, on a small phone and on a tablet with the keyboard open,
// every key, the status line and the row typed on in view; the more-contrast setting's
// colours on the canvas.
//
// Usage: node layout_page.mjs <page folder>. Exits 77 (skipped) as play_page.mjs does. With
// VORN_SCREENSHOTS set to a folder, it leaves pictures of the phone there.
import { remainingMs } from "./limit.mjs";
import { Play, SensiblePlayer, expect, waitFor } from "./page_player.mjs";
import { builtPage, expectNoErrors, runPageTest, step, watchErrors } from "./page_test.mjs";
import { canvasSum, cellColours, installHooks, installReaders, litCells, picture, setSpeed } from "./page_view.mjs";

const SPEED = 50;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const KEYBOARD_OPEN = { ...PHONE, height: 389 };  // the layout viewport above Android's keyboard
const SIDEWAYS_KEYBOARD_OPEN = { ...PHONE, width: 844, height: 190 };
const SMALL_KEYBOARD_OPEN = { ...PHONE, width: 360, height: 330 };
const TABLET_KEYBOARD_OPEN = { width: 820, height: 527, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const DESKTOP = { width: 1344, height: 924 };
const READABLE = 14;  // CSS pixels

const folder = builtPage();

// The layout shifts the page has seen since it loaded, summed as cumulative layout shift is.
function watchShifts() {
  window.__shifts = [];
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (!entry.hadRecentInput) window.__shifts.push(entry.value);
    }
  }).observe({ type: "layout-shift", buffered: true });
}

const frames = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

// Opens the page with the program held back until `release()`; resolves once the page's own
// first picture is on the canvas.
async function openHeldBack(browser, url, viewport) {
  // A profile of its own: no service worker of an earlier visit serves the program.
  const page = await (await browser.createBrowserContext()).newPage();
  await page.setViewport(viewport);
  // At the real speed: the program's first picture stays a second before the frame flashes.
  await installHooks(page);
  await page.evaluateOnNewDocument(watchShifts);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  await page.setRequestInterception(true);
  page.on("request", async (request) => {
    if (request.url().endsWith("/drvorn.js")) await held;
    await request.continue();
  });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => document.fonts.status === "loaded", { timeout: remainingMs() });
  await installReaders(page);
  return { page, release };
}

async function checkFirstPicture(browser, url, viewport, where) {
  const { page, release } = await openHeldBack(browser, url, viewport);
  let castle = await litCells(page);
  while (castle[7].slice(28, 43) !== "##....###....##") {
    expect(remainingMs() > 1, `the page's own castle did not come:\n${castle.join("\n")}`);
    await new Promise((r) => setTimeout(r, 15));
    castle = await litCells(page);
  }
  const text = await page.evaluate(() => document.getElementById("screen-text").textContent.trim());
  expect(text === "", `the program drew before it was let in: ${text}`);
  expect(castle.slice(8, 14).every((row) => row.slice(28, 43).includes("#")) &&
         castle.slice(0, 7).every((row) => !row.includes("#")),
         `the castle is not where the program draws it:\n${castle.join("\n")}`);
  const colours = await cellColours(page, 8, 29);
  expect(colours["#555555"] > 0, `the castle is not dark grey: ${JSON.stringify(colours)}`);
  await frames(page);
  const before = await canvasSum(page);
  release();
  await waitFor(page, "the program's castle", (v) => v.rows[7].includes("##    ###    ##"));
  await frames(page);
  expect(await canvasSum(page) === before, `${where}: the canvas changed when the program took over`);
  const shifts = await page.evaluate(() => window.__shifts);
  const cls = shifts.reduce((a, b) => a + b, 0);
  expect(cls === 0, `${where}: the layout shifted at load: ${JSON.stringify(shifts)}`);
  step(`${where}: the castle drawn before the program came, taken over to the pixel, layout shift ${cls}`);
  return page;
}

async function layoutOf(page) {
  return page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const closer = document.getElementById("closer");
    const cursor = closer.querySelector(".cursor");
    return {
      screen: box(document.getElementById("screen")),
      status: box(document.getElementById("status")),
      keys: [...document.querySelectorAll("#keys button")].map((b) => ({ key: b.dataset.key, ...box(b) })),
      closer: closer.hidden ? null : { ...box(closer), line: parseFloat(closer.style.fontSize),
                                      text: closer.textContent, cursor: cursor ? box(cursor) : null,
                                      rules: [...closer.querySelectorAll(".rule")].map((e) => box(e).height) },
    };
  });
}

function inView(box, viewport) {
  return box.left >= -0.5 && box.top >= -0.5 && box.right <= viewport.width + 0.5 && box.bottom <= viewport.height + 0.5;
}

function expectKeysInView(l, viewport, where) {
  expect(l.keys.length === 8, `${where}: keys are missing`);
  for (const key of l.keys) {
    expect(inView(key, viewport), `${where}: the key ${key.key} is outside the window: ${JSON.stringify(key)}`);
    expect(key.width >= 44 && key.height >= 44, `${where}: the key ${key.key} is too small`);
    const over = key.left < l.screen.right && key.right > l.screen.left && key.top < l.screen.bottom && key.bottom > l.screen.top;
    expect(!over, `${where}: the key ${key.key} covers the screen`);
  }
  expect(inView(l.status, viewport), `${where}: the status line is outside the window: ${JSON.stringify(l.status)}`);
}

// Upright, at a question of the term: the rows being answered readable in the closer view,
// with the keyboard open too; sideways with the keyboard open, the keys and status in view.
async function checkPhone(page, cdp) {
  const play = new Play(page, cdp, new SensiblePlayer(5, "Phone"));
  let { v, q } = await play.until((v) => v.rows[2].includes("Wizard Hugh's School of Magic"));
  await play.answer(v, q);
  ({ v, q } = await play.nextQuestion());
  // The question and the row above it, where the term asks which course.
  const prompt = q.prompt.trim();
  const asked = v.rows[q.row - 2].trim();
  const row = (l) => l.screen.height / 27;
  const upright = await layoutOf(page);
  await picture(page, "phone-upright-question");
  expect(upright.closer && upright.closer.line >= READABLE && upright.closer.text.includes(asked) &&
         upright.closer.text.includes(prompt) && upright.closer.cursor,
         `upright, the question is not shown at ${READABLE} px or more: ${JSON.stringify(upright.closer)}`, v);
  expect(inView(upright.closer.cursor, PHONE), "upright, the closer view's cursor is out of view");
  // The school's banner above the question: its dash rules drawn across once, not wrapped.
  expect(upright.closer.rules.length > 0 && upright.closer.rules.every((h) => h < upright.closer.line * 1.5),
         `upright, the closer view's rules are missing or wrapped: ${JSON.stringify(upright.closer.rules)}`);
  step(`upright: screen rows ${row(upright).toFixed(1)} px, the question "${asked} ${prompt}" ${upright.closer.line} px below it`);

  await page.setViewport(KEYBOARD_OPEN);
  await frames(page);
  const open = await layoutOf(page);
  await picture(page, "phone-upright-keyboard-open");
  expect(Math.abs(open.screen.width - PHONE.width) < 1 && row(open) >= row(upright) - 0.01,
         `with the keyboard open the screen is ${open.screen.width} px wide, rows ${row(open)} px ` +
         `(without: ${PHONE.width}, ${row(upright)})`);
  expectKeysInView(open, KEYBOARD_OPEN, "upright with the keyboard open");
  expect(open.closer && open.closer.line >= READABLE && open.closer.cursor && inView(open.closer.cursor, KEYBOARD_OPEN) &&
         open.closer.text.includes(asked) && open.closer.text.includes(prompt),
         `with the keyboard open the question's row is not in view at ${READABLE} px: ${JSON.stringify(open.closer)}`);
  await play.typist(page, cdp, ["4"]);
  await waitFor(page, "the typed answer", (v) => v.rows[q.row - 1].trimEnd().endsWith("4"));
  await frames(page);
  const typed = await layoutOf(page);
  expect(typed.closer.text.includes("4") && inView(typed.closer.cursor, KEYBOARD_OPEN),
         `the typed answer is not in view: ${JSON.stringify(typed.closer)}`);
  step(`upright with the keyboard open: the full width, rows ${row(open).toFixed(1)} px, the question and ` +
       `the typed answer at ${open.closer.line} px, every key in view`);

  // Other windows a keyboard leaves: sideways, a small phone upright, a tablet upright.
  for (const [name, viewport] of [["sideways", SIDEWAYS_KEYBOARD_OPEN], ["a 360 px phone upright", SMALL_KEYBOARD_OPEN],
                                  ["a tablet upright", TABLET_KEYBOARD_OPEN]]) {
    await page.setViewport(viewport);
    await frames(page);
    const l = await layoutOf(page);
    await picture(page, `keyboard-open-${viewport.width}x${viewport.height}`);
    expectKeysInView(l, viewport, `${name} with the keyboard open`);
    expect(inView(l.screen, viewport), `${name} with the keyboard open, the screen is cut`);
    const cursor = await page.evaluate((r, c) => {
      const canvas = document.getElementById("screen").getBoundingClientRect();
      const k = canvas.width / 672;
      return { left: canvas.left + (16 + (c - 1) * 8) * k, top: canvas.top + (16 + (r - 1) * 16) * k,
               right: canvas.left + (16 + c * 8) * k, bottom: canvas.top + (16 + r * 16) * k };
    }, q.row, q.prompt.length + 1);
    expect(inView(cursor, viewport), `${name} with the keyboard open, the row typed on is out of view`);
    step(`${name} with the keyboard open (${viewport.width}x${viewport.height}): every key, the status line ` +
         `and the row typed on in view, rows ${row(l).toFixed(1)} px`);
  }
  await page.setViewport(PHONE);
}

// The dominant lit colour of a cell.
function litColour(counts) {
  return Object.entries(counts).filter(([c]) => c !== "#000000").sort((x, y) => y[1] - x[1])[0]?.[0];
}

// With the system's more-contrast setting from the start, the page's own castle is drawn in
// the lifted dark grey, and the PC's again once the setting is off.
async function checkContrast(browser, url) {
  const page = await (await browser.createBrowserContext()).newPage();
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setEmulatedMedia", { features: [{ name: "prefers-contrast", value: "more" }] });
  await page.setViewport(DESKTOP);
  await installHooks(page);
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await installReaders(page);
  await waitFor(page, "the program's castle", (v) => v.rows[7].includes("##    ###    ##"));
  const more = litColour(await cellColours(page, 8, 29));
  const frame = await page.evaluate(() => window.__frameColour());
  await cdp.send("Emulation.setEmulatedMedia", { features: [] });
  await frames(page);
  const plain = litColour(await cellColours(page, 8, 29));
  expect(more === "#999999" && plain === "#555555" && frame === "#000000",
         `the castle is ${more} with more contrast (frame ${frame}), ${plain} without`);
  step(`more contrast: the castle's dark grey lifted to ${more}, the frame still black; ${plain} without`);
  await page.close();
}

await runPageTest(async ({ browser, serve }) => {
  const server = await serve(folder);
  const errors = [];
  const desktop = await checkFirstPicture(browser, server.url, DESKTOP, "a desktop");
  watchErrors(desktop, errors);
  await desktop.close();
  const page = await checkFirstPicture(browser, server.url, PHONE, "a phone held upright");
  watchErrors(page, errors);
  await picture(page, "phone-upright-title");
  const cdp = await page.createCDPSession();
  await setSpeed(page, SPEED);
  await checkPhone(page, cdp);
  await checkContrast(browser, server.url);
  expectNoErrors(errors);
});
