#!/usr/bin/env node
// The page on a phone (Chromium's own phone emulation: touch, a coarse pointer, 390 x 844 at
// three device pixels to a CSS pixel): a tap opens the keyboard; a whole game is played by
// taps on the page's keys and text from a soft keyboard alone (Android's keydowns of keyCode
// 229, the text inserted into the field); a name typed through an input method's
// composition, with keys pressed while it is open; the screen and keys fitted to the phone
// held upright and sideways, sharp at the phone's pixel ratio.
//
// Usage: node touch_page.mjs <page folder>. Exits 77 (skipped) as play_page.mjs does. With
// VORN_SCREENSHOTS set to a folder, it leaves pictures of the phone there.
import { Play, SensiblePlayer, expect, highScores, rowHolding, shownScore, softType, tapKey,
         typeByTouch, waitFor } from "./page_player.mjs";
import { builtPage, expectNoErrors, runPageTest, step, watchErrors } from "./page_test.mjs";
import { installHooks, picture, sharedClock } from "./page_view.mjs";

const SPEED = 50;
const PORTRAIT = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const LANDSCAPE = { ...PORTRAIT, width: 844, height: 390 };
const KEYS = ["Escape", "ArrowLeft", "ArrowUp", "ArrowDown", "ArrowRight", "Backspace", " ", "Enter"];
const SMALLEST_KEY = 44;  // CSS pixels a finger needs

const folder = builtPage();

// Where the screen, the field and each key stand, in CSS pixels.
async function layout(page) {
  return page.evaluate(() => {
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const canvas = document.getElementById("screen");
    return {
      screen: box(canvas),
      pixels: { width: canvas.width, height: canvas.height },
      status: box(document.getElementById("status")),
      keys: [...document.querySelectorAll("#keys button")].map((b) => ({ key: b.dataset.key, ...box(b) })),
      ratio: devicePixelRatio,
    };
  });
}

// The screen fills the phone's width (upright) or height (sideways), stays sharp, and every
// key is there, large enough for a finger, clear of the screen and inside the window.
async function checkFitted(page, viewport, fills) {
  await page.setViewport(viewport);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  const l = await layout(page);
  const where = `at ${viewport.width}x${viewport.height}: ${JSON.stringify(l)}`;
  const { screen } = l;
  expect(Math.abs(screen.width / screen.height - 672 / 432) < 0.01, `the screen is out of shape ${where}`);
  const filled = fills === "width" ? screen.width / viewport.width : screen.height / viewport.height;
  expect(filled > 0.98, `the screen does not use the phone's ${fills} ${where}`);
  // Sharp: a pixel of the canvas for each pixel of the display it covers.
  expect(Math.abs(l.pixels.width - screen.width * l.ratio) < 1 &&
         Math.abs(l.pixels.height - screen.height * l.ratio) < 1,
         `the canvas is scaled on the display ${where}`);
  expect(l.keys.map((k) => k.key).sort().join() === [...KEYS].sort().join(), `keys are missing ${where}`);
  for (const key of l.keys) {
    expect(key.width >= SMALLEST_KEY && key.height >= SMALLEST_KEY, `the key ${key.key} is too small ${where}`);
    expect(key.left >= 0 && key.top >= 0 && key.right <= viewport.width && key.bottom <= viewport.height,
           `the key ${key.key} is outside the window ${where}`);
    const overlaps = key.left < screen.right && key.right > screen.left &&
                     key.top < screen.bottom && key.bottom > screen.top;
    expect(!overlaps, `the key ${key.key} covers the screen ${where}`);
  }
  expect(l.status.bottom <= viewport.height, `the status line is outside the window ${where}`);
  return (screen.height / 27);  // CSS pixels a row of text is high
}

// A tap on the game gives the focus to a text field a soft keyboard types into.
async function checkTapOpensKeyboard(page) {
  await page.evaluate(() => document.activeElement?.blur());
  const screen = (await layout(page)).screen;
  await page.touchscreen.tap(screen.left + screen.width / 2, screen.top + screen.height / 2);
  const focused = await page.evaluate(() => {
    const e = document.activeElement;
    const style = getComputedStyle(e);
    return { tag: e.tagName, id: e.id, display: style.display, visibility: style.visibility,
             readOnly: e.readOnly, disabled: e.disabled, inputMode: e.inputMode };
  });
  expect(focused.tag === "TEXTAREA" && focused.display !== "none" && focused.visibility !== "hidden" &&
         !focused.readOnly && !focused.disabled && focused.inputMode !== "none",
         `a tap does not focus a text field a keyboard opens for: ${JSON.stringify(focused)}`);
}

// The name through an input method: a composition, keys pressed while it is open, then the
// commit; then a correction as soft keyboards make them, replacing a word already typed.
// The characters the screen cannot show are left out; nothing proposed is typed, nothing
// twice.
async function typeName(page, cdp) {
  const fieldAtCursor = async () => page.evaluate(() => {
    const field = document.getElementById("typing").getBoundingClientRect();
    return { left: field.left, top: field.top, height: field.height };
  });
  await softType(cdp, "Ab");
  await cdp.send("Input.imeSetComposition", { text: "かん", selectionStart: 2, selectionEnd: 2 });
  for (const [key, keyCode] of [["Backspace", 8], ["Enter", 13], ["Escape", 27]]) {
    for (const type of ["rawKeyDown", "keyUp"]) {
      await cdp.send("Input.dispatchKeyEvent", { type, key, code: key, windowsVirtualKeyCode: keyCode });
    }
  }
  await cdp.send("Input.imeSetComposition", { text: "かんじ", selectionStart: 3, selectionEnd: 3 });
  const proposed = await page.evaluate(() => {
    const shown = document.getElementById("composition");
    return { hidden: shown.hidden, text: shown.textContent };
  });
  expect(!proposed.hidden && proposed.text === "かんじ", `the composition is not shown: ${JSON.stringify(proposed)}`);
  const field = await fieldAtCursor();
  await cdp.send("Input.insertText", { text: "漢字" });
  await softType(cdp, "c Tim");
  // The keyboard's correction: the word it typed replaced by another.
  await page.evaluate(() => {
    const f = document.getElementById("typing");
    f.setSelectionRange(f.value.length - 3, f.value.length);
  });
  await cdp.send("Input.insertText", { text: "Tom" });
  return field;
}

// A paste far longer than a line, in several scripts: the line takes what it holds, Esc
// empties it, and the game goes on as before.
async function checkLongPaste(page, cdp, row) {
  const pasted = "Жабо 漢字 e\u0301 😀 ".repeat(3000);
  await cdp.send("Input.insertText", { text: pasted });
  const full = await waitFor(page, "the pasted line", (v) => v.rows[row - 1].startsWith("Enter a name:Жабо"));
  const shown = full.rows.slice(row - 1).join("").replace(/ +$/, "").slice("Enter a name:".length);
  // The wide characters take two columns and the accent joins its letter, so the rows hold
  // fewer than 80 characters each and a row ends where it may have left its last blank (or
  // the column a wide character did not fit in): the characters are compared, in order.
  const letters = (text) => text.replace(/ /g, "");
  expect(shown.length >= 200 && letters(pasted).startsWith(letters(shown)) &&
         shown.includes("漢字 e\u0301 😀"),
         `the pasted line is not what the line can show: ${shown.slice(0, 100)}`, full);
  await tapKey(page, "Escape");
  await waitFor(page, "the line emptied", (v) => v.rows[row - 1].trimEnd() === "Enter a name:" &&
                v.rows.slice(row).every((r) => r.trim() === ""));
  step("a paste of 30,000 characters in four scripts, then Esc: the line holds what it can show and empties");
}

async function playByTouch(page) {
  const cdp = await page.createCDPSession();
  const play = new Play(page, cdp, new SensiblePlayer(21, "Tom"), { typist: typeByTouch });
  let { v, q } = await play.until((v, q) => q.prompt === "Enter your name:");
  const row = q.row;
  const field = await typeName(page, cdp);
  const cell = await page.evaluate((r) => {
    const canvas = document.getElementById("screen").getBoundingClientRect();
    const k = canvas.width / 672;
    return { left: canvas.left + (16 + 16 * 8) * k, top: canvas.top + (16 + (r - 1) * 16) * k, height: 16 * k };
  }, row);
  expect(Math.abs(field.top - cell.top) < 1 && Math.abs(field.height - cell.height) < 1 && field.left >= cell.left - 1,
         `the field for the input method is not at the input line: ${JSON.stringify({ field, cell })}`);
  const typed = await waitFor(page, "the typed name", (v) => v.rows[row - 1].startsWith("Enter your name:Ab"));
  const shown = typed.rows[row - 1].slice("Enter your name:".length).trimEnd();
  expect(shown === "Ab漢字c Tom", `the name through the input method is "${shown}", not "Ab漢字c Tom"`,
         typed);
  step(`a name through an input method, keys pressed during its composition, and a correction: "${shown}"`);
  await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Enter", code: "Enter", windowsVirtualKeyCode: 13 });
  await cdp.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Enter", code: "Enter", windowsVirtualKeyCode: 13 });
  play.history.push([q.prompt, "the name, typed by the soft keyboard"]);
  play.answeredAt = v.changes;
  ({ v, q } = await play.until((v, q) => q.prompt === "Enter a name:"));
  await checkLongPaste(page, cdp, q.row);
  ({ v, q } = await play.until((v) => v.rows[0].startsWith("High Scores")));
  const year = new Date().getFullYear();
  const score = shownScore(play.seen.at(-2));
  expect(highScores(v).some(([name, s]) => name === `${shown}  (${year})` && s === score),
         `the table lacks ${shown} with${score}`, v);
  await picture(page, "phone-upright-table");
  ({ v, q } = await play.until((v, q) => q.prompt.startsWith("Press ENTER to finish")));
  await play.answer(v, q);
  await waitFor(page, "the end of the game", (v) => v.status.includes("The game is over."));
  step(`a whole game by touch alone, ${play.answered} answers: taps on the page's keys, text from the soft keyboard`);
}

await runPageTest(async ({ browser, serve }) => {
  const server = await serve(folder);
  const page = await browser.newPage();
  const errors = [];
  watchErrors(page, errors, true);
  await page.setViewport(PORTRAIT);
  await installHooks(page, { speed: SPEED, shared: sharedClock() });
  await page.goto(server.url);
  await waitFor(page, "the castle", (v) => v.rows[7].includes("##    ###    ##"));
  const coarse = await page.evaluate(() => matchMedia("(pointer: coarse)").matches);
  expect(coarse, "the phone's pointer is not coarse");
  const upright = await checkFitted(page, PORTRAIT, "width");
  await picture(page, "phone-upright-title");
  const sideways = await checkFitted(page, LANDSCAPE, "height");
  await picture(page, "phone-sideways-title");
  step(`the screen across the phone held upright (rows ${upright.toFixed(1)} px high) and down it held ` +
       `sideways (${sideways.toFixed(1)} px), sharp at ${PORTRAIT.deviceScaleFactor} pixels a CSS pixel, ` +
       `the keys beside it, at least ${SMALLEST_KEY} px`);
  // The phone's keyboard open, taking the lower part of the window.
  await checkFitted(page, { ...PORTRAIT, height: 480 }, "width");
  await picture(page, "phone-upright-keyboard-open");
  step("the screen and its keys above the phone's keyboard");
  await checkFitted(page, PORTRAIT, "width");
  const hint = await page.evaluate(() => document.getElementById("status").textContent);
  expect(hint === "Tap the game to type.", `the page does not say how to type: "${hint}"`);
  await checkTapOpensKeyboard(page);
  const after = await page.evaluate(() => document.getElementById("status").textContent);
  expect(after === "", `the hint stays after the tap: "${after}"`);
  step("the page says to tap the game; a tap focuses a text field for the phone's keyboard");
  await playByTouch(page);
  // Nothing here but a desktop's mouse and keys: no keys on the screen.
  await page.setViewport({ width: 1008, height: 693 });
  const shownKeys = await page.evaluate(() => getComputedStyle(document.getElementById("keys")).display);
  expect(shownKeys === "none", `a desktop shows the on-screen keys: ${shownKeys}`);
  step("no on-screen keys for a mouse");
  expectNoErrors(errors);
});
