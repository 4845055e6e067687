// The page's keys without a browser: which events become which game keys, and the queue
// that keeps every key, in order, until the game asks.
import assert from "node:assert/strict";
import { test } from "node:test";

import { KeyQueue, gameKey } from "../../src/backends/web/page/keys.js";
import { MOST_KEPT, TypedText } from "../../src/backends/web/page/typed_text.js";

const key = (name, modifiers = {}) => ({ key: name, keyCode: 0, isComposing: false, ctrlKey: false,
                                         altKey: false, metaKey: false, ...modifiers });

test("keyboard events become the game's keys", () => {
  const cases = [
    [key("Enter"), "\r"],
    [key("Backspace"), "\b"],
    [key("Escape"), "\x1b"],
    [key(" "), " "],
    [key("ArrowLeft"), "\0K"],
    [key("ArrowRight"), "\0M"],
    [key("ArrowUp"), "\0H"],
    [key("ArrowDown"), "\0P"],
    [key("a"), "a"],
    [key("Z", { shiftKey: true }), "Z"],
    [key("7"), "7"],
    [key("ë"), "ë"],
    [key("€", { ctrlKey: true, altKey: true }), "€"],  // AltGr types characters
    [key("\u{1F600}"), "\u{1F600}"],                     // one character of two UTF-16 units
    [key("c", { ctrlKey: true }), null],                 // the browser's shortcuts stay its own
    [key("r", { metaKey: true }), null],
    [key("Tab"), null],
    [key("Shift"), null],
    [key("F5"), null],
    [key("Dead"), null],
    [key("e", { isComposing: true }), null],
    [key("Unidentified", { keyCode: 229 }), null],   // Android: the text comes as input
    [key("a", { keyCode: 229 }), null],              // an input method's key, whatever it says
    [key("Process", { keyCode: 229 }), null],
  ];
  for (const [event, expected] of cases) {
    assert.equal(gameKey(event), expected, `the event for ${JSON.stringify(event.key)}`);
  }
});

test("keys queued before the game asks come out in order, then none", () => {
  const keys = new KeyQueue();
  for (const k of ["a", "\r", "\0K"]) keys.push(k);
  assert.deepEqual([keys.take(), keys.take(), keys.take(), keys.take()], ["a", "\r", "\0K", null]);
});

// The waits below run on mocked timers, which move only when a test moves them: a wait that
// has ended without a tick needed no timer, and one still pending after a tick outlasted it.
function mockTimers(t) {
  t.mock.timers.enable({ apis: ["setTimeout"] });
  return t.mock.timers;
}

// Whether the promise has settled once everything already queued has run.
async function settled(promise) {
  let done = false;
  promise.then(() => { done = true; });
  await new Promise((r) => setImmediate(r));
  return done;
}

test("a wait ends at once when a key is waiting or no time is given", async (t) => {
  mockTimers(t);
  const keys = new KeyQueue();
  assert.equal(await settled(keys.wait(0)), true, "a wait of no time");
  keys.push("x");
  assert.equal(await settled(keys.wait(-1)), true, "a wait with a key waiting");
  assert.equal(keys.take(), "x");
});

test("a key ends a wait early and is kept for the game, and its time then ends nothing", async (t) => {
  const timers = mockTimers(t);
  const keys = new KeyQueue();
  const early = keys.wait(5000);
  timers.tick(20);
  assert.equal(await settled(early), false, "the wait ended before the key");
  keys.push("y");
  assert.equal(await settled(early), true, "the key did not end the wait");
  assert.equal(keys.take(), "y");
  // The first wait's time runs out during the next one, which only a key may end.
  const next = keys.wait(-1);
  timers.tick(5000);
  assert.equal(await settled(next), false, "the first wait's time ended the next one");
  keys.push("w");
  assert.equal(await settled(next), true, "the key did not end the next wait");
  assert.equal(keys.take(), "w");
});

test("a wait without a key ends when its time is up, and a later key still queues", async (t) => {
  const timers = mockTimers(t);
  const keys = new KeyQueue();
  const waiting = keys.wait(30);
  timers.tick(29);
  assert.equal(await settled(waiting), false, "the wait ended early");
  timers.tick(1);
  assert.equal(await settled(waiting), true, "the wait outlasted its time");
  assert.equal(keys.take(), null);
  keys.push("z");  // no wait is pending: the key only queues
  assert.equal(keys.take(), "z");
});

test("a wait that never times out ends at the next key", async (t) => {
  const timers = mockTimers(t);
  const keys = new KeyQueue();
  const waiting = keys.wait(-1);
  timers.tick(24 * 3600 * 1000);
  assert.equal(await settled(waiting), false, "the wait ended without a key");
  keys.push("q");
  assert.equal(await settled(waiting), true, "the key did not end the wait");
  assert.equal(keys.take(), "q");
});

test("what soft keyboards and input methods put in the text field becomes each key once", () => {
  const B = "\b", E = "\r";
  const cases = [
    // [what happens to the field, in order; the game's keys; the field's text after]
    ["letters one at a time", [["change", "B"], ["change", "Bo"], ["change", "Bob"]], ["B", "o", "b"], "Bob"],
    ["the same text again", [["change", "Bob"], ["change", "Bob"]], ["B", "o", "b"], "Bob"],
    ["a word committed whole", [["change", "漢字"]], ["漢", "字"], "漢字"],
    ["a correction", [["change", "teh"], ["change", "the "]], ["t", "e", "h", B, B, "h", "e", " "], "the "],
    ["a deletion", [["change", "Bob"], ["change", "Bo"]], ["B", "o", "b", B], "Bo"],
    ["an edit before the end", [["change", "Ann"], ["change", "Aon"]], ["A", "n", "n", B, B, "o", "n"], "Aon"],
    ["Enter starts afresh", [["change", "Bo\n"], ["change", "3"]], ["B", "o", E, "3"], "3"],
    ["a paste of lines", [["change", "Ann\r\nBo\nC"]], ["A", "n", "n", E, "B", "o", E, "C"], "C"],
    ["controls left out", [["change", "a\tb\x7f\x1b"]], ["a", "b"], "ab"],
    ["a character of two UTF-16 units", [["change", "\u{1F600}"], ["change", ""]], ["\u{1F600}", B], ""],
    ["keys pressed go to the game alone", [["typed", "a"], ["change", "b"], ["typed", B], ["change", "c"]],
     ["b", "c"], "c"],
    ["Enter and Esc pressed empty it", [["change", "ab"], ["typed", E], ["change", "c"], ["typed", "\x1b"]],
     ["a", "b", "c"], ""],
    ["Left takes one back", [["change", "ab"], ["typed", "\0K"], ["change", "a"]], ["a", "b"], "a"],
    ["a line the game is not at", [["change", "  "], ["clear"], ["change", "1"]], [" ", " ", "1"], "1"],
  ];
  for (const [what, steps, keys, text] of cases) {
    const typed = new TypedText();
    const got = [];
    let shown = "";
    for (const [action, value] of steps) {
      if (action === "change") {
        const change = typed.change(value);
        got.push(...change.keys);
        shown = change.text;
      } else {
        shown = typed[action](value);
      }
    }
    assert.deepEqual(got, keys, what);
    assert.equal(shown, text, what);
  }
});

test("a paste of any length gives at most a bounded number of keys", () => {
  const typed = new TypedText();
  const { keys, text } = typed.change("x".repeat(MOST_KEPT * 3));
  assert.equal(keys.length, MOST_KEPT);
  assert.equal([...text].length, MOST_KEPT);
  assert.deepEqual(typed.change(text + "y").keys, ["y"]);
});
