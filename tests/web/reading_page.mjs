#!/usr/bin/env node
// What a screen reader is told on the page, in headless Chromium: the live region reads the
// MERLIN's opening speech, which the 80-column wrap splits mid-word, as one line with the word
// whole, and the banner's dash rules as rules; the rows give a rule as a separator, its
// hyphens left out of what is read; in the term, a held course (drawn red on the canvas)
// is said to be held in the rows, in the live region and in what is read, and a course
// drawn light red is not.
//
// Usage: node reading_page.mjs <page folder>. Exits 77 (skipped) as play_page.mjs does.
import { Play, SensiblePlayer, expect } from "./page_player.mjs";
import { builtPage, expectNoErrors, runPageTest, step, watchErrors } from "./page_test.mjs";
import { cellColours, installHooks, installReaders } from "./page_view.mjs";

const SPEED = 50;
const SPEECH = "MERLIN: Ah hello! I'm so glad you've come! An evil person has captured the " +
  "Princess and plots to destroy the world! It sounds silly I know but we have to stop him!";
const RED = "#AA0000";  // colour 4: a course held
const LIGHT_RED = "#FF5555";  // colour 12: one not held
const HELD = "(held)";
const RULE = "(rule)";
const COURSE = /^ [1-8] \. /;

// Magic Code for every course asked: it needs no physique, so nearly every exam of it is
// passed, and the next menu holds it.
class MagicCodePlayer extends SensiblePlayer {
  answer(q) {
    return q.prompt === "?" ? ["1", "Enter"] : super.answer(q);
  }
}

// The colour most of a cell's lit pixels have.
async function inkOf(page, row, column) {
  const counts = Object.entries(await cellColours(page, row, column))
    .filter(([colour]) => colour !== "#000000");
  counts.sort((a, b) => b[1] - a[1]);
  return counts[0]?.[0] ?? null;
}

// What the rows region gives a screen reader: every node's role and name, depth first, as
// the browser hands them to one (a separator's content is no part of it).
async function readOut(page) {
  const root = await page.$("#screen-text");
  const tree = await page.accessibility.snapshot({ root });
  const nodes = [];
  const walk = (node) => {
    nodes.push({ role: node.role, name: node.name ?? "" });
    for (const child of node.children ?? []) walk(child);
  };
  if (tree) walk(tree);
  return nodes;
}

const folder = builtPage();

await runPageTest(async ({ browser, serve }) => {
  const server = await serve(folder);
  const page = await browser.newPage();
  const errors = [];
  watchErrors(page, errors);
  await page.setViewport({ width: 1344, height: 924 });  // a scale of exactly 2
  await installHooks(page, { speed: SPEED });
  const cdp = await page.createCDPSession();
  await page.goto(server.url);
  await installReaders(page);
  const play = new Play(page, cdp, new MagicCodePlayer(3, "Tester"));

  // The introduction's first wait: everything on the screen is news.
  let { v } = await play.until((v, q) => q.prompt === "Press Enter");
  expect(v.news.includes(SPEECH), `the speech is not one line in the news: ${JSON.stringify(v.news)}`, v);
  expect(!v.news.some((line) => line.startsWith("ess and plots")),
         `the wrapped word is told in two: ${JSON.stringify(v.news)}`, v);
  step("the wrapped speech is one line in the live region, its split word whole");
  const rules = v.news.filter((line) => line === RULE).length;
  expect(rules === 2 && !v.news.some((line) => /^-+$/.test(line)),
         `the banner's rules are not told as rules: ${JSON.stringify(v.news)}`, v);
  const roles = await page.evaluate(() =>
    [...document.getElementById("screen-text").children].map((row) => row.getAttribute("role")));
  expect(roles[0] === "separator" && roles[4] === "separator" &&
         roles.filter((role) => role === "separator").length === 2,
         `the rows of the rules are not the only separators: ${JSON.stringify(roles)}`, v);
  const read = await readOut(page);
  expect(read.filter((node) => node.role === "separator" && node.name === RULE).length === 2,
         `no two separators named ${RULE} in what is read: ${JSON.stringify(read.slice(0, 12))}`);
  expect(!read.some((node) => node.name.includes("-----")),
         `the rules' hyphens are read out: ${JSON.stringify(read.filter((n) => n.name.includes("--")))}`);
  expect(read.some((node) => node.name.includes("DR. VORN")),
         `the banner's title is not read: ${JSON.stringify(read.slice(0, 12))}`);
  step("the banner's dash rules are rules in the live region and separators in the rows");

  // The first menu with a course held, before the term is over.
  ({ v } = await play.until((v, q) => q.prompt.startsWith("Which route") ||
                                      (q.prompt === "?" && v.rows.some((row) => row.includes(HELD)))));
  expect(v.rows.some((row) => row.includes(HELD)), "no course was held in the whole term", v);
  const courses = [];
  v.rows.forEach((row, r) => { if (COURSE.test(row)) courses.push(r + 1); });
  const menu = courses.slice(-8);
  expect(menu.length === 8, `no menu of eight courses: rows ${courses}`, v);
  for (const row of menu) {
    const text = v.rows[row - 1].trimEnd();
    const ink = await inkOf(page, row, 2);
    const held = text.endsWith(` ${HELD}`);
    expect((ink === RED && held) || (ink === LIGHT_RED && !held),
           `row ${row}, "${text}", is drawn ${ink} but ${held ? "said" : "not said"} to be held`, v);
    expect(v.news.includes(text), `the news lacks "${text}": ${JSON.stringify(v.news)}`, v);
  }
  const heldRows = menu.filter((row) => v.rows[row - 1].includes(HELD));
  const spoken = await readOut(page);
  for (const row of heldRows) {
    const text = v.rows[row - 1].trimEnd();
    expect(spoken.some((node) => node.name.includes(text)), `"${text}" is not in what is read`);
  }
  step(`a held course is said held exactly where the canvas draws it red (${heldRows.length} of 8)`);
  expectNoErrors(errors);
});
