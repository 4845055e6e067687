// What the page's live region says at a wait for the player, without a browser: the lines
// new since the last wait, where the game says the scroll moved the old ones, ending with
// the question; and a row of cells as screen readers are told it.
import assert from "node:assert/strict";
import { test } from "node:test";

import { pageScript } from "./page_script.mjs";
import { newLines } from "../../src/backends/web/page/screen_news.js";
import { readRow } from "../../src/backends/web/page/screen_text.js";

const { CellPacking } = pageScript("cells.js", "CellPacking");

// A screen of 25 rows from its text rows, lines[0] on row 1, and what the game said of it:
// the rows (from 1) the wrap ended, the rows scrolled and a clear since the last wait.
function lines(texts, { wrapped = [], scrolled = 0, cleared = false } = {}) {
  const said = Array(25).fill("");
  texts.forEach((text, i) => { said[i] = text; });
  return { said, wrapped: wrapped.reduce((bits, row) => bits | (1 << (row - 1)), 0), scrolled, cleared };
}

const term = Array.from({ length: 20 }, (_, i) => `Day ${i + 1}: lessons`);

test("a wait is announced as the lines new since the last one, then the question", () => {
  const speech = "MERLIN: Ah hello! I'm so glad you've come! An evil person has captured the Princ";
  const cases = [
    // [what, the screen at the last wait (null: none), the screen now, what is announced]
    ["the first wait: every row with text", null, lines(["MERLIN: Hello", "", "Press Enter"]),
     ["MERLIN: Hello", "Press Enter"]],
    ["rows written below the answer",
     lines(["HUGH: Which course", "Course? "]),
     lines(["HUGH: Which course", "Course? 3", "Bob takes it", "Press [SPACE]"]),
     ["Bob takes it", "Press [SPACE]"]],
    ["rows written below an answer the screen scrolled up",
     lines([...term, "HUGH: Which course", "", "", "Course? "]),
     lines([...term.slice(3), "HUGH: Which course", "", "", "Course? 3", "Bob takes it", "", "Course? "],
           { scrolled: 3 }),
     ["Bob takes it", "Course? "]],
    ["a space wait answered, the screen scrolled by a whole page",
     lines([...term.slice(0, 23), "Press [SPACE]"]),
     lines(["A new page", ...term.slice(0, 22), "Press [SPACE]"], { scrolled: 24 }),
     ["A new page", ...term.slice(0, 22), "Press [SPACE]"]],
    ["a cleared screen", lines(["Old text", "Press Enter"]),
     lines(["", "High Scores", "Press Enter"], { cleared: true }), ["High Scores", "Press Enter"]],
    ["the player typing: nothing", lines(["Enter your name:"]), lines(["Enter your name:Zo"]), []],
    ["the same question again, refused",
     lines(["Which route (1-3):"]), lines(["Which route (1-3):7", "Which route (1-3):"]),
     ["Which route (1-3):"]],
    ["a cleared screen whose question stands where the last one did",
     lines(["Old text", "Press [SPACE]"]), lines(["New text", "Press [SPACE]"], { cleared: true }),
     ["New text", "Press [SPACE]"]],
    ["rows alike in a scroll", lines(["-----", "a", "-----", "b", "-----", "Q? "]),
     lines(["-----", "b", "-----", "Q? 1", "-----", "c"], { scrolled: 2 }), ["-----", "c"]],
    ["a menu shown again where the last one stood",
     lines(["Day 2", " 1 . Magic", " 2 . Knife", "?"]),
     lines([" 2 . Knife", "? 1", "Day 3", " 1 . Magic", " 2 . Knife", "?"], { scrolled: 2 }),
     ["Day 3", " 1 . Magic", " 2 . Knife", "?"]],
    ["an answer written over by the game", lines(["Score: 3", "Press Enter"]),
     lines(["Score: 4", "Press Enter"]), ["Score: 4", "Press Enter"]],
    ["a word the wrap split is one word, in one line", null,
     lines([speech, "ess and plots to destroy the world!", "", "Press Enter"], { wrapped: [1] }),
     [`${speech}ess and plots to destroy the world!`, "Press Enter"]],
    ["a row filled to its end and a line end: one line, the empty row below its end", null,
     lines(["(rule)", "", "   DR. VORN", "(rule)", "", "", "MERLIN: Hi"], { wrapped: [1, 4] }),
     ["(rule)", "   DR. VORN", "(rule)", "MERLIN: Hi"]],
    ["an answer typed past the row's end: its rest is no news",
     lines(["Enter your name:"]),
     lines([`Enter your name:${"a".repeat(64)}`, "aaaa", "Enter a name:"], { wrapped: [1] }),
     ["Enter a name:"]],
    ["written over from the middle of a wrapped line: the whole line",
     lines([`${"x".repeat(80)}`, "yz", "Press Enter"], { wrapped: [1] }),
     lines([`${"x".repeat(80)}`, "yZ", "Press Enter"], { wrapped: [1] }),
     [`${"x".repeat(80)}yZ`, "Press Enter"]],
    ["the answered question scrolled off the top: every line",
     lines(["Q? "]), lines(["other", "Press Enter"], { scrolled: 5 }), ["other", "Press Enter"]],
  ];
  for (const [what, before, now, announced] of cases) {
    assert.deepEqual(newLines(before, now), announced, what);
  }
});

test("a row is read with what only its colour shows said in words", () => {
  const packing = new CellPacking({
    characterBits: 21, colourBits: 4, leftHalf: 1 << 25, rightHalf: 1 << 26, marked: 1 << 27,
    meaningShift: 28, meaningBits: 2, meanings: { held: 1, rule: 2 },
    words: { held: "(held)", rule: "(rule)" },
  });
  // A row of 80 cells holding the text, each of its cells meaning `meaning` (0 none, 1 held,
  // 2 rule); red (4) for a held course, light red (12) for another, as the game paints them.
  const row = (text, meaning = 0, colour = 12) => Uint32Array.from(
    text.padEnd(80).split(""),
    (ch, c) => ch.codePointAt(0) | colour << 21 | (c < text.length ? meaning << 28 : 0));
  const cases = [
    // [what, the row, its text on the page, as the news says it, a separator]
    ["a held course", row(" 5 . Knife", 1, 4), " 5 . Knife (held)", " 5 . Knife (held)", false],
    ["a course not held", row(" 6 . Wheel of Fire"), " 6 . Wheel of Fire", " 6 . Wheel of Fire", false],
    ["a red course that the game does not say is held: colour alone says nothing",
     row(" 5 . Knife", 0, 4), " 5 . Knife", " 5 . Knife", false],
    ["a dash rule", row("-".repeat(80), 2), "-".repeat(80), "(rule)", true],
    ["hyphens that are text", row("----------"), "----------", "----------", false],
  ];
  for (const [what, cells, text, said, separator] of cases) {
    const read = readRow(cells, packing);
    assert.equal(read.text, text, what);
    assert.equal(read.said.trimEnd(), said, what);
    assert.equal(read.rule, separator, what);
  }
});
