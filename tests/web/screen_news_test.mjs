// What the page's live region says at a wait for the player, without a browser: the rows
// new since the last wait, where the scroll moved the old ones, ending with the question.
import assert from "node:assert/strict";
import { test } from "node:test";

import { newRows } from "../../src/backends/web/page/screen_news.js";

// 25 rows from { row number: text }.
function screen(rows) {
  const all = Array(25).fill("");
  for (const [row, text] of Object.entries(rows)) all[row - 1] = text;
  return all;
}

// Rows first to last of a screen whose text rows are lines[0], lines[1], ... from row 1.
function lines(...texts) {
  return screen(Object.fromEntries(texts.map((text, i) => [i + 1, text])));
}

const term = Array.from({ length: 20 }, (_, i) => `Day ${i + 1}: lessons`);

test("a wait is announced as the rows new since the last one, then the question", () => {
  const cases = [
    // [what, the screen at the last wait (null: none), the screen now, what is announced]
    ["the first wait: every row with text", null, lines("MERLIN: Hello", "", "Press Enter"),
     ["MERLIN: Hello", "Press Enter"]],
    ["rows written below the answer",
     lines("HUGH: Which course", "Course? "), lines("HUGH: Which course", "Course? 3", "Bob takes it", "Press [SPACE]"),
     ["Bob takes it", "Press [SPACE]"]],
    ["rows written below an answer the screen scrolled up",
     lines(...term, "HUGH: Which course", "", "", "Course? "),
     lines(...term.slice(3), "HUGH: Which course", "", "", "Course? 3", "Bob takes it", "", "Course? "),
     ["Bob takes it", "Course? "]],
    ["a space wait answered, the screen scrolled by a whole page",
     lines(...term.slice(0, 23), "Press [SPACE]"),
     lines("A new page", ...term.slice(0, 22), "Press [SPACE]"),
     ["A new page", ...term.slice(0, 22), "Press [SPACE]"]],
    ["a cleared screen", lines("Old text", "Press Enter"), lines("", "High Scores", "Press Enter"),
     ["High Scores", "Press Enter"]],
    ["the player typing: nothing", lines("Enter your name:"), lines("Enter your name:Zo"), []],
    ["the same question again, refused",
     lines("Which route (1-3):"), lines("Which route (1-3):7", "Which route (1-3):"), ["Which route (1-3):"]],
    ["a cleared screen whose question stands where the last one did",
     lines("Old text", "Press [SPACE]"), lines("New text", "Press [SPACE]"), ["New text", "Press [SPACE]"]],
    ["rows alike in a scroll", lines("-----", "a", "-----", "b", "-----", "Q? "),
     lines("-----", "b", "-----", "Q? 1", "-----", "c"), ["-----", "c"]],
    ["a menu shown again where the last one stood",
     lines("Day 2", " 1 . Magic", " 2 . Knife", "?"),
     lines(" 2 . Knife", "? 1", "Day 3", " 1 . Magic", " 2 . Knife", "?"),
     ["Day 3", " 1 . Magic", " 2 . Knife", "?"]],
    ["an answer written over by the game", lines("Score: 3", "Press Enter"),
     lines("Score: 4", "Press Enter"), ["Score: 4", "Press Enter"]],
  ];
  for (const [what, before, now, announced] of cases) {
    assert.deepEqual(newRows(before, now), announced, what);
  }
});
