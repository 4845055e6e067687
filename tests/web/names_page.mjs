#!/usr/bin/env node
// A name in wide characters and a combining mark on the page, as on the terminal: typed key
// by key (the accent a key of its own), shown in the text rows as typed and on the canvas
// over two cells for each wide character and one for the accented letter; then the game
// to the high-score table, where the entry shows the name and the score text stands at
// column 32; another game with a pasted name of 255 characters, which shows on its own row
// only in the table, cut where the row ends, the score text over it from column 32.
//
// Usage: node names_page.mjs <page folder>. Exits 77 (skipped) as play_page.mjs does.
import { Play, SensiblePlayer, expect, highScores, rowHolding, shownScore } from "./page_player.mjs";
import { builtPage, expectNoErrors, runPageTest, step, watchErrors } from "./page_test.mjs";
import { installHooks, installReaders, litCells } from "./page_view.mjs";

const SPEED = 50;
// Two Chinese characters and an emoji two columns each, and e with a combining acute accent.
const NAME = "W\u6f22\u5b57\u{1F600}e\u0301Z";
const PROMPT = "Enter your name:";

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

  const play = new Play(page, cdp, new SensiblePlayer(11, "unused"));
  let { v, q } = await play.until((v, q) => q.prompt === PROMPT);
  await play.answer(v, q, [NAME, "Enter"]);
  ({ v, q } = await play.until((v, q) => q.prompt.startsWith("HUGH: Would you like")));
  const row = rowHolding(v, PROMPT + NAME);
  expect(row !== null, "the name is not in the text rows as typed", v);
  // The prompt's 16 columns, then W, the two wide characters and the emoji over two
  // columns each, the accented e in one, Z; nothing after them.
  const lit = (await litCells(page))[row - 1];
  const name = lit.slice(16, 26);
  expect(name === "#########.", `the name's cells on the canvas are ${name}, not #########.`);
  step(`the name on the canvas over its columns (${lit.slice(0, 30)}) and in the text rows`);

  await play.answer(v, q);
  ({ v, q } = await play.until((v, q) => v.rows[0].startsWith("High Scores")));
  const score = shownScore(play.seen.at(-2));
  const entry = `${NAME}  (${new Date().getFullYear()})`;
  const shown = highScores(v);
  expect(shown.some(([n, s]) => n === entry && s === score),
         `the table lacks ${entry} with${score}: ${JSON.stringify(shown)}`, v);
  step("the entry on the high-score table, its score text at column 32");

  ({ v, q } = await play.until((v, q) => q.prompt.startsWith("MERLIN: Another go")));
  await play.answer(v, q, ["y", "Enter"]);
  const pasted = Array.from({ length: 255 }, (_, k) => String.fromCharCode(97 + (k % 26))).join("");
  ({ v, q } = await play.until((v, q) => q.prompt === PROMPT));
  await play.answer(v, q, [pasted, "Enter"]);
  ({ v, q } = await play.until((v, q) => v.rows[0].startsWith("High Scores")));
  const long = `${pasted}  (${new Date().getFullYear()})`;
  const longScore = shownScore(play.seen.at(-2));
  const at = v.rows.findIndex((r) => r.startsWith(long.slice(0, 31)));
  const text = ` scored  ${longScore} points.  `;
  const expected = (long.slice(0, 31) + text + long.slice(31 + text.length, 80)).slice(0, 80);
  expect(at >= 2 && v.rows[at] === expected.padEnd(80),
         `the long name's row is not the name cut at the row's end under the score text:\n${v.rows[at]}\n${expected}`, v);
  expect(v.rows.every((r, i) => i === at || !r.includes(long.slice(80, 100)) && !r.includes(long.slice(31, 50))),
         "some of the long name runs into other rows", v);
  expect(v.rows[22].trim() === "" && v.rows[23].trim() === "Press Enter", "the rows below the table are not as they were", v);
  step("a pasted name of 255 characters shows on its row only, cut at column 80, the score text over it");
  expectNoErrors(errors);
});
